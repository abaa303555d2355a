#!/usr/bin/env bash
# Installs what the WebAssembly build needs on Debian 12: ImageMagick (for
# the maskable icon), emscripten (with
# Debian's clang, lld, binaryen and acorn), what fetches and builds the
# source of FreeType, Node.js and npm to run the tools and the browser tests,
# Chromium, which the browser tests drive headless, and WebKitGTK's WebDriver
# with its MiniBrowser, in which they play the page as Safari's engine does.
# Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build dpkg-dev zip python3 imagemagick
  emscripten libfreetype-dev googletest
  chromium webkit2gtk-driver xvfb xauth
)
# This machine image may ship Node.js with its own npm, which conflicts with
# Debian's npm package: take Debian's only where they are missing.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

bash "$(dirname "$0")/../apt-install.sh" "${packages[@]}"
