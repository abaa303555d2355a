#!/usr/bin/env bash
# Builds the benchmarks in Release mode and runs them all, printing each
# figure as a ratio to its floor measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir=${ORDELIN_BENCH_BUILD_DIR:-build-bench}
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DORDELIN_BUILD_BENCHMARKS=ON -DORDELIN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
echo "== Judging core"
"$build_dir/bin/core_bench" "$@"

bin="$build_dir/bin"
if [ -x "$bin/ordelin" ] && [ -f "$bin/KanjiDataXP.txt" ]; then
  echo
  echo "== Start-up: process start to the first painted window (Xvfb, median of 11)"
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  probe() { xvfb-run -a -s "-screen 0 1024x768x24" "$bin/startup_probe" 11 "$@" | tail -n 1; }
  bare=$(probe "$bin/bare_window")
  program=$(probe "$bin/ordelin")
  echo "bare Qt window: $bare"
  echo "ordelin:        $program"
  ms() { sed -E 's/median: ([0-9.]+) ms.*/\1/' <<<"$1"; }
  cpu() { sed -E 's/.*cpu ([0-9.]+) ms.*/\1/' <<<"$1"; }
  kib() { sed -E 's/.*peak ([0-9]+) KiB/\1/' <<<"$1"; }
  awk -v a="$(ms "$program")" -v b="$(ms "$bare")" -v c="$(kib "$program")" -v d="$(kib "$bare")" \
    -v e="$(cpu "$program")" -v f="$(cpu "$bare")" -v load="$(cut -d ' ' -f 1 /proc/loadavg)" \
    'BEGIN { printf "start-up ordelin / bare window                %.3f   goal <= 1.3\nprocessor time to that point, ordelin / bare   %.3f   (%.1f ms vs %.1f ms)\npeak memory ordelin / bare window             %.3f   (%d KiB vs %d KiB)\nload average at the end                       %s\n", a / b, e / f, e, f, c / d, c, d, load }'
fi

if [ -x "$bin/ordelin-build-data" ]; then
  echo
  echo "== Data set builder: the whole shipped set"
  out=$(mktemp -d)
  start=$(date +%s.%N)
  "$bin/ordelin-build-data" --out "$out/KanjiDataXP.txt" >/dev/null
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v n="$(nproc)" 'BEGIN { printf "builder: %.1f s on %d cores\n", e - s, n }'
  rm -rf "$out"
fi

# The web page (ORDELIN_WEB=0 leaves it out): the WebAssembly build's zip,
# its press against the native one, and its start-up in headless Chromium.
if [ "${ORDELIN_WEB:-1}" != 0 ]; then
  echo
  echo "== Web: the WebAssembly build (build-web/)"
  web_log=$(mktemp)
  bash scripts/build-web.sh >"$web_log" 2>&1 || { cat "$web_log" >&2; exit 1; }
  zip_line=$(grep -- '-web.zip: ' "$web_log" | tail -n 1)
  rm -f "$web_log"
  awk -v bytes="$(sed -E 's/.*: ([0-9]+) bytes/\1/' <<<"$zip_line")" -v line="$zip_line" \
    'BEGIN { printf "%s (%.2f MB)   goal <= 1.5 MB, stretch 1 MB\n", line, bytes / 1e6 }'
  echo
  bash scripts/web/bench-press.sh
  echo
  ORDELIN_BENCH_NO_BUILD=1 bash scripts/web/bench-startup.sh
fi
