#!/usr/bin/env bash
# Builds Ordelin with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (or $ORDELIN_ASAN_DIR), together with the fuzz targets, and
# runs the whole test suite there. Any sanitizer report fails the run.
#   scripts/sanitize.sh               build and test
#   scripts/sanitize.sh --build-only  build only (scripts/fuzz.sh uses this)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ORDELIN_ASAN_DIR:-build-asan}
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-O1 $flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
    -DORDELIN_FUZZ=ON
fi
cmake --build "$build_dir" --parallel "$(nproc)"
[ "${1:-}" = "--build-only" ] && exit 0

# halt_on_error and abort_on_error make every report a failed test.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
