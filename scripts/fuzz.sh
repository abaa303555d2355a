#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (index build, record loader, judging of
# presses) built under ASan and UBSan in build-asan/ (see scripts/sanitize.sh).
#   scripts/fuzz.sh                short run: 60 s per target from the seeds
#                                  alone, fixed -seed (what CI runs)
#   scripts/fuzz.sh --long [SECS]  long run: SECS per target (default 600),
#                                  growing the corpus kept in build-asan/fuzz-corpus
# A crash, a sanitizer report, a failed check or a hang (-timeout) fails the
# run; the input that did it is left in build-asan/fuzz-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ORDELIN_ASAN_DIR:-build-asan}
mode=short
seconds=${ORDELIN_FUZZ_SECONDS:-60}
if [ "${1:-}" = "--long" ]; then
  mode=long
  seconds=${2:-${ORDELIN_FUZZ_SECONDS:-600}}
fi

build_log=$(mktemp)
if ! bash scripts/sanitize.sh --build-only >"$build_log" 2>&1; then
  cat "$build_log"
  exit 1
fi
rm -f "$build_log"

logs=$build_dir/fuzz-logs
mkdir -p "$logs"
if [ "$mode" = long ]; then
  corpus_root=$build_dir/fuzz-corpus
else
  corpus_root=$(mktemp -d)
  trap 'rm -rf "$corpus_root"' EXIT
fi

# Seeds: the test fixtures and the shipped data sets, for every target (the
# judging target reads any bytes as a record and presses).
seeds=(tests/fixtures/*.txt)
for f in assets/data/KanjiData*.txt; do [ -f "$f" ] && seeds+=("$f"); done

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}

declare -A extra=(
  [fuzz_index]="-max_len=65536"
  [fuzz_loader]="-max_len=16384"
  [fuzz_judge]="-max_len=2048 -len_control=0"
)
status=0
for target in fuzz_index fuzz_loader fuzz_judge; do
  corpus=$corpus_root/$target
  mkdir -p "$corpus"
  cp -n "${seeds[@]}" "$corpus"/ 2>/dev/null || true
  log=$logs/$target.log
  # shellcheck disable=SC2086
  if "$build_dir/fuzz/$target" -seed=1 -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$logs/$target-" ${extra[$target]} "$corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "$target: ${runs:-?} inputs in ${seconds} s, corpus $(ls "$corpus" | wc -l) files, no fault"
  else
    echo "$target: FAULT (log: $log)"
    tail -60 "$log"
    status=1
  fi
done
exit $status
