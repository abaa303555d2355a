#!/usr/bin/env bash
# Cross-builds the libraries the Windows build links, as static libraries,
# into <build folder>/deps (the toolchain file's ORDELIN_WINDOWS_DEPS):
#   - FreeType from Debian's own source package, the very version the Linux
#     build links (libfreetype-dev), with Debian's patches and options
#     (scripts/freetype/build.sh);
#   - GoogleTest from the googletest package's sources (/usr/src/googletest,
#     scripts/googletest/build.sh).
# Usage: scripts/windows/build-deps.sh <build folder>
# Needs root (or sudo) once, to add a deb-src entry for the archive the
# machine already installs from. Skips what is already built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
deps=$build/deps
src=$build/deps-src
mkdir -p "$deps" "$src"
toolchain=$here/../../cmake/mingw-w64-x86_64.cmake

freetype() {
  bash "$here/../freetype/build.sh" "$src" "$deps" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORDELIN_WINDOWS_DEPS="$deps"
}

googletest() {
  bash "$here/../googletest/build.sh" "$src/googletest-build" "$deps" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORDELIN_WINDOWS_DEPS="$deps" -Dgtest_disable_pthreads=OFF
}

freetype
googletest
