#!/usr/bin/env bash
# Builds the libraries the WebAssembly build links, as static libraries for
# wasm32 with emscripten, into <build folder>/deps (the toolchain file's
# ORDELIN_WEB_DEPS):
#   - FreeType from Debian's own source package, the very version the Linux
#     build links (scripts/freetype/build.sh), with only the modules and
#     options that draw the glyph font (ftmodule.h, ftoption-off.txt),
#     optimised for size (it draws a glyph once per kanji, in no press) and
#     without debugging information, which the links would only have to
#     strip;
#   - GoogleTest from the googletest package's sources, without threads and
#     without GoogleMock (scripts/googletest/build.sh), for the core's tests
#     under Node.js.
# Usage: scripts/web/build-deps.sh <build folder>
# Needs root (or sudo) once, to add a deb-src entry for the archive the
# machine already installs from. Skips what is already built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
deps=$build/deps
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/wasm32-emscripten.cmake" -DORDELIN_WEB_DEPS="$deps")
bash "$here/../freetype/build.sh" "$build/deps-src" "$deps" --modules "$here/ftmodule.h" \
  --options-off "$here/ftoption-off.txt" \
  "${toolchain[@]}" -DCMAKE_BUILD_TYPE=MinSizeRel
bash "$here/../googletest/build.sh" "$build/deps-src/googletest-build" "$deps" \
  "${toolchain[@]}" -DCMAKE_BUILD_TYPE=MinSizeRel -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=OFF
