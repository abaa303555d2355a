#!/usr/bin/env bash
# Builds Ordelin for 64-bit Windows on Debian 12 and makes the portable
# folder as a zip: build-windows/ordelin-<version>-windows-x64.zip, holding
# the folder Ordelin (the program, the data set, the sounds, the glyph font,
# ordelin-check.exe, the licences and a read-me), and the installer
# build-windows/ordelin-<version>-x64.msi (scripts/windows/package.sh).
#   scripts/build-windows.sh [--sign CERT.pfx] [extra cmake options]
# --sign signs the executables and the MSI with the certificate of the
# PKCS#12 file; its password is taken from ORDELIN_SIGN_PASSWORD.
# Installs what it needs with apt-get, cross-builds FreeType and GoogleTest
# from Debian's sources, then Ordelin with cmake/mingw-w64-x86_64.cmake.
# ORDELIN_WINDOWS_BUILD_DIR names another build folder. The tests run after
# it with: ctest --test-dir build-windows (under Wine).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ORDELIN_WINDOWS_BUILD_DIR:-build-windows}
sign=()
if [ "${1:-}" = --sign ]; then
  [ -f "${2:-}" ] || { echo "build-windows.sh: --sign needs a PKCS#12 file" >&2; exit 2; }
  sign=(--sign "$2")
  shift 2
fi

bash scripts/windows/setup.sh
bash scripts/windows/build-deps.sh "$build_dir"

bash scripts/configure-cross.sh "$build_dir" cmake/mingw-w64-x86_64.cmake RelWithDebInfo "$@"
# The Wine prefix first: making it takes half a minute, which would count
# against the time limit of the first test list that the build reads.
bash scripts/windows/wine-run.sh --init "$build_dir"
cmake --build "$build_dir" --parallel "${ORDELIN_JOBS:-$(nproc)}"

# The folder, its zip and the MSI.
bash scripts/windows/package.sh "$build_dir" "$build_dir" "${sign[@]}"
