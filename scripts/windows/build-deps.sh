#!/usr/bin/env bash
# Cross-builds the libraries the Windows build links, as static libraries,
# into <build folder>/deps (the toolchain file's ORDELIN_WINDOWS_DEPS):
#   - FreeType from Debian's own source package, the very version the Linux
#     build links (libfreetype-dev), with Debian's patches and options
#     (scripts/freetype/build.sh);
#   - GoogleTest from the googletest package's sources (/usr/src/googletest).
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
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
jobs=${ORDELIN_JOBS:-$(nproc)}

freetype() {
  bash "$here/../freetype/build.sh" "$src" "$deps" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORDELIN_WINDOWS_DEPS="$deps"
}

googletest() {
  [ -f "$deps/lib/libgtest.a" ] && return 0
  cmake -S /usr/src/googletest -B "$src/googletest-build" "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORDELIN_WINDOWS_DEPS="$deps" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$deps" \
    -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
  cmake --build "$src/googletest-build" --parallel "$jobs"
  cmake --install "$src/googletest-build"
}

freetype
googletest
