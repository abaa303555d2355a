#!/usr/bin/env bash
# Installs everything Ordelin needs to build, test and run on Debian 12.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-multimedia-dev libqt6svg6 qt6-qpa-plugins
  libgl-dev libxkbcommon-dev libx11-dev
  libfreetype-dev
  dpkg-dev desktop-file-utils lintian appstream man-db diffoscope-minimal
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils openbox imagemagick sox libsox-fmt-base
  weston qt6-wayland qt6-gtk-platformtheme
  pulseaudio pulseaudio-utils
  python3 python3-fonttools python3-shapely python3-pil kanjidic-xml
  fonts-dejavu-core fonts-ipafont-gothic fonts-ipafont-mincho
)

# KanjiVG's stroke files come from the npm registry; this machine image usually
# ships Node.js with its own npm, which conflicts with Debian's npm package.
command -v npm >/dev/null 2>&1 || packages+=(npm)

bash "$(dirname "$0")/apt-install.sh" "${packages[@]}"
