#!/usr/bin/env bash
# Configures the build folder of a cross build (Windows, WebAssembly) with its
# CMake toolchain file the first time, and again only when cmake options are
# given (a configured folder keeps its options).
#   scripts/configure-cross.sh <build folder> <toolchain file> <build type> [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$1 toolchain=$2 build_type=$3
shift 3
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/$toolchain" -DCMAKE_BUILD_TYPE="$build_type" "$@"
elif (($#)); then
  cmake -S . -B "$build_dir" "$@"
fi
