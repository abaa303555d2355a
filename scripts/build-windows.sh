#!/usr/bin/env bash
# Builds Ordelin for 64-bit Windows on Debian 12 and makes the portable
# folder as a zip: build-windows/ordelin-<version>-windows-x64.zip, holding
# the folder Ordelin (the program, the data set, the sounds, the glyph font,
# ordelin-check.exe, the licences and a read-me).
#   scripts/build-windows.sh [extra cmake options]
# Installs what it needs with apt-get, cross-builds FreeType and GoogleTest
# from Debian's sources, then Ordelin with cmake/mingw-w64-x86_64.cmake.
# ORDELIN_WINDOWS_BUILD_DIR names another build folder. The tests run after
# it with: ctest --test-dir build-windows (under Wine).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ORDELIN_WINDOWS_BUILD_DIR:-build-windows}

bash scripts/windows/setup.sh
bash scripts/windows/build-deps.sh "$build_dir"

bash scripts/configure-cross.sh "$build_dir" cmake/mingw-w64-x86_64.cmake RelWithDebInfo "$@"
# The Wine prefix first: making it takes half a minute, which would count
# against the time limit of the first test list that the build reads.
bash scripts/windows/wine-run.sh --init "$build_dir"
cmake --build "$build_dir" --parallel "${ORDELIN_JOBS:-$(nproc)}"

# The folder as it ships: stripped executables, then zipped with its name.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
package=$build_dir/package
rm -rf "$package"
cmake --install "$build_dir" --strip --prefix "$package/Ordelin"
[ -f "$package/Ordelin/ordelin.exe" ] ||
  echo "build-windows.sh: no ordelin.exe yet (the target \`ordelin\` of app/win32/); the folder holds the rest" >&2
zip_name=ordelin-$version-windows-x64.zip
rm -f "$build_dir/$zip_name"
(cd "$package" && find Ordelin -print | LC_ALL=C sort | zip -q -X -9 "../$zip_name" -@)
echo "$build_dir/$zip_name: $(stat -c %s "$build_dir/$zip_name") bytes"
