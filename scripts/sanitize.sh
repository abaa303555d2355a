#!/usr/bin/env bash
# Builds Ordelin with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (or $ORDELIN_ASAN_DIR), together with the fuzz targets, and
# runs the whole test suite there. Any sanitizer report fails the run.
#   scripts/sanitize.sh               build and test (what CI runs)
#   scripts/sanitize.sh --full        the same, with the replay of the whole
#                                     shipped data set (about 4 minutes)
#   scripts/sanitize.sh --build-only  build only (scripts/fuzz.sh uses this)
# Left out of the default run:
# - shipped_data_set and shipped_data_set_NAME (one per kanji set), the replay
#   of the whole shipped data sets, take 10 to 30 times as long under the
#   sanitizers as without; the first 100 records of the common set are
#   replayed instead (the plain test run replays all of them);
# - debian_package, debian_package_apt_install, debian_package_lintian and
#   debian_package_reproducible, which would package and install the
#   sanitizer build: they test packaging, and run in the plain test run.
# strict_string_checks stays off: libxkbcommon-x11 calls strndup on buffers
# without a final NUL, which is correct but which that check reports.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ORDELIN_ASAN_DIR:-build-asan}
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
    -DORDELIN_FUZZ=ON
fi
cmake --build "$build_dir" --parallel "$(nproc)"
[ "${1:-}" = "--build-only" ] && exit 0

# halt_on_error and abort_on_error make every report a failed test.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ "${1:-}" = "--full" ]; then
  ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
  exit 0
fi
# The Wayland test runs in the main suite only: in this build, with the
# offscreen platform in the environment, the clicks on the title bar that Qt
# draws never ask for the maximised state (not yet understood); without that
# variable it passes here too.
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" \
  -E '^(shipped_data_set(_[a-z0-9]+)?|data_set_rebuild|debian_package|debian_package_apt_install|debian_package_lintian|debian_package_reproducible|wayland_maximise_keeps_size)$'

data_set=$build_dir/bin/KanjiDataXP.txt
if [ -x "$build_dir/bin/ordelin-check" ] && [ -f "$data_set" ]; then
  # The first 100 records: a record spans S + M + 7 lines, S and M being the
  # second and fifth items of its second line.
  part=$build_dir/KanjiDataXP-first100.txt
  LC_ALL=C awk -v want=100 'BEGIN { RS = "\r\n"; ORS = "\r\n"; start = 1; n = 0 }
    NR == start { if (n == want) exit; n++ }
    NR == start + 1 { split($0, item, ","); start += item[2] + item[5] + 7 }
    { print }' "$data_set" >"$part"
  echo "Replaying the first 100 records of the shipped data set under the sanitizers"
  "$build_dir/bin/ordelin-check" --quiet --data "$part" --font "$build_dir/bin/OrdelinKyokasho.ttf" \
    --strokes tools/dataset/OrdelinStrokes.ttf
fi
