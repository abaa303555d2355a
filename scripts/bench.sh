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
