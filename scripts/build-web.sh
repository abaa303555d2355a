#!/usr/bin/env bash
# Builds Ordelin's core for WebAssembly on Debian 12 with emscripten, into
# build-web/ (or $ORDELIN_WEB_BUILD_DIR): the web page's folder site/ (made
# by app/web/), and the checker, the glyph digests and the press benchmark
# for Node.js in bin/.
#   scripts/build-web.sh [extra cmake options]
# Installs what it needs with apt-get (scripts/web/setup.sh), builds FreeType
# from Debian's sources (scripts/web/build-deps.sh), then Ordelin with
# cmake/wasm32-emscripten.cmake. The tests run after it with:
# ctest --test-dir build-web (against the Linux build in build/).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ORDELIN_WEB_BUILD_DIR:-build-web}

bash scripts/web/setup.sh
bash scripts/web/build-deps.sh "$build_dir"

bash scripts/configure-cross.sh "$build_dir" cmake/wasm32-emscripten.cmake Release "$@"
cmake --build "$build_dir" --parallel "${ORDELIN_JOBS:-$(nproc)}"
