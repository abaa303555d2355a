#!/usr/bin/env bash
# Installs what the Windows cross build needs on Debian 12: MinGW-w64 (GCC
# with posix threads), Wine to run the tests, what fetches and builds the
# sources of FreeType and GoogleTest, wixl (msitools) for the installer,
# osslsigncode and openssl for signing. Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build dpkg-dev zip unzip
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64
  googletest libfreetype-dev
  wixl msitools osslsigncode openssl
)

bash "$(dirname "$0")/../apt-install.sh" "${packages[@]}"
