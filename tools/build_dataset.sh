#!/usr/bin/env bash
# Rebuilds the shipped data sets, one per kanji set, in one go:
#   [--sources: fetch the stroke data, select the kanji, make the fonts]
#   -> build the tools -> ordelin-build-data -> ordelin-check with a contact
#   sheet and the figures of presses along the stroke centre lines, per set.
# Usage: tools/build_dataset.sh [--sources] [--set NAME] [BUILDER OPTIONS]
#   --set NAME   only that set (common, grade1 ... grade6, chugaku1, chugaku2)
# Further arguments go to ordelin-build-data (e.g. --jobs 1).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
cd "$repo"
. tools/dataset/sets.sh
build_dir=${ORDELIN_BUILD_DIR:-build}

sources=0
names=("${kanji_sets[@]}")
while [ $# -gt 0 ]; do
  case "$1" in
    --sources) sources=1; shift ;;
    --set)
      [ $# -ge 2 ] && set_files "$2" || { echo "build_dataset.sh: --set wants one of: ${kanji_sets[*]}" >&2; exit 2; }
      names=("$2"); shift 2 ;;
    *) break ;;
  esac
done

[ "$sources" = 1 ] && tools/font/make_all.sh "${names[@]}"

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build_dir" --parallel "$(nproc)" --target ordelin-build-data ordelin-check

for name in "${names[@]}"; do
  set_files "$name"
  echo "== $name: $data_set"
  time "$build_dir/bin/ordelin-build-data" --selection "$set_dir/selection.tsv" --font "$glyph_font" \
    --strokes "$set_dir/OrdelinStrokes.ttf" --medians "$set_dir/medians.tsv" --out "$data_set" "$@"
  suffix=${data_set#assets/data/KanjiDataXP}
  "$build_dir/bin/ordelin-check" --quiet --data "$data_set" --font "$glyph_font" \
    --strokes "$set_dir/OrdelinStrokes.ttf" --medians "$set_dir/medians.tsv" \
    --sheet "$build_dir/contact-sheet${suffix%.txt}.png"
done
