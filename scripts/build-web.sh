#!/usr/bin/env bash
# Builds Ordelin's core for WebAssembly on Debian 12 with emscripten, into
# build-web/ (or $ORDELIN_WEB_BUILD_DIR): the web page's folder site/ (made
# by app/web/, finished by scripts/web/finish-site.sh), the same folder as
# ordelin-<version>-web.zip (in one top folder ordelin-web/), and the
# checker, the glyph digests and the press benchmark for Node.js in bin/.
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

# The served folder, finished: the icons, the page's and the service
# worker's lists of files. Then the folder as it ships, in a zip whose order
# and times depend on the sources alone (the time of the last commit, or of
# the build).
bash scripts/web/finish-site.sh "$build_dir/site"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)
package=$build_dir/package
rm -rf "$package"
mkdir -p "$package"
cp -R "$build_dir/site" "$package/ordelin-web"
find "$package/ordelin-web" -exec touch -h -d "@$stamp" {} +
zip_name=ordelin-$version-web.zip
rm -f "$build_dir/$zip_name"
(cd "$package" && find ordelin-web -print | LC_ALL=C sort | zip -q -X -9 "../$zip_name" -@)
echo "$build_dir/$zip_name: $(stat -c %s "$build_dir/$zip_name") bytes"
