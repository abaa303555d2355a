#!/usr/bin/env bash
# Rebuilds the shipped data set in one go:
#   [--sources: fetch the stroke data, select the kanji, make the fonts]
#   -> build the tools -> ordelin-build-data -> ordelin-check with a contact sheet
#   and the figures of presses along the stroke centre lines.
# Further arguments go to ordelin-build-data (e.g. --selection FILE --out FILE
# for a data set of other kanji).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
cd "$repo"
build_dir=${ORDELIN_BUILD_DIR:-build}

if [ "${1:-}" = "--sources" ]; then
  shift
  tools/font/make_all.sh
fi

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build_dir" --parallel "$(nproc)" --target ordelin-build-data ordelin-check

out=assets/data/KanjiDataXP.txt
medians=tools/dataset/medians.tsv
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  [ "${args[$i]}" = "--out" ] && out="${args[$((i + 1))]}"
  [ "${args[$i]}" = "--medians" ] && medians="${args[$((i + 1))]}"
done

time "$build_dir/bin/ordelin-build-data" "$@"
"$build_dir/bin/ordelin-check" --quiet --data "$out" --font assets/fonts/OrdelinKyokasho.ttf \
  --strokes tools/dataset/OrdelinStrokes.ttf --medians "$medians" --sheet "$build_dir/contact-sheet.png"
