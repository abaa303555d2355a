#!/usr/bin/env bash
# Times the press cases of the judging core natively and as WebAssembly under
# Node.js, with the same program (bench/press_bench.cpp) on the shipped data
# set and glyph font, and prints both side by side with their ratio (goal:
# the WebAssembly press at most 2 times the native one).
#   scripts/web/bench-press.sh [--rounds N]
# Builds press_bench in Release mode into build-bench/ (or
# $ORDELIN_BENCH_BUILD_DIR) and into the WebAssembly build (build-web/, or
# $ORDELIN_WEB_BUILD_DIR; made by scripts/build-web.sh when missing). The two
# run one after the other, twice, and each figure is the lower of its two runs,
# which a shared machine's load disturbs least.
set -euo pipefail
cd "$(dirname "$0")/../.."
native_dir=${ORDELIN_BENCH_BUILD_DIR:-build-bench}
web_dir=${ORDELIN_WEB_BUILD_DIR:-build-web}
jobs=${ORDELIN_JOBS:-$(nproc)}

bash scripts/setup.sh >/dev/null
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B "$native_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DORDELIN_BUILD_BENCHMARKS=ON \
  -DORDELIN_BUILD_TESTS=OFF >/dev/null
cmake --build "$native_dir" --target press_bench --parallel "$jobs" >/dev/null
if [ -f "$web_dir/CMakeCache.txt" ]; then
  cmake --build "$web_dir" --target press_bench --parallel "$jobs" >/dev/null
else
  bash scripts/build-web.sh >/dev/null
fi

args=(--data assets/data/KanjiDataXP.txt --font assets/fonts/OrdelinKyokasho.ttf "$@")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for run in 1 2; do
  "$native_dir/bin/press_bench" "${args[@]}" >"$out/native$run.txt"
  node "$web_dir/bin/press_bench.js" "${args[@]}" >"$out/web$run.txt"
done
# The lower of the two runs of each case, then both builds side by side.
lower() {
  awk -F '\t' -v OFS='\t' 'NR == FNR { other[$1] = $2; next } { if (other[$1] + 0 < $2 + 0) $2 = other[$1]; print }' "$2" "$1"
}
lower "$out/native1.txt" "$out/native2.txt" >"$out/native.txt"
lower "$out/web1.txt" "$out/web2.txt" >"$out/web.txt"
echo "press_bench, one press in microseconds (lower of two runs; load average $(cut -d ' ' -f 1 /proc/loadavg))"
awk -F '\t' '
  NR == FNR { native[$1] = $2; next }
  FNR == 1 { printf "%10s %10s %11s  %s\n", "native", "web", "web/native", "case" }
  { printf "%10.3f %10.3f %11.2f  %s\n", native[$1], $2, $2 / native[$1], $3 }
' "$out/native.txt" "$out/web.txt"
echo "(goal: web/native at most 2 for every press)"
