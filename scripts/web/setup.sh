#!/usr/bin/env bash
# Installs what the WebAssembly build needs on Debian 12: emscripten (with
# Debian's clang, lld, binaryen and acorn), what fetches and builds the
# source of FreeType, Node.js and npm to run the tools and the browser tests,
# and Chromium, which the browser tests drive headless. Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build dpkg-dev zip python3
  emscripten libfreetype-dev googletest
  chromium
)
# This machine image may ship Node.js with its own npm, which conflicts with
# Debian's npm package: take Debian's only where they are missing.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

bash "$(dirname "$0")/../apt-install.sh" "${packages[@]}"
