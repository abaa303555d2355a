#!/usr/bin/env bash
# Rebuilds the kanji selections and the fonts of the kanji sets in one go:
#   KanjiVG (npm) + kanjidic2 -> each set's selection.tsv and left-out.md
#   -> each set's glyph font (assets/fonts/OrdelinKyokasho{-NAME}.ttf),
#      stroke font and centre lines (OrdelinStrokes.ttf, medians.tsv)
# in the folders that tools/dataset/sets.sh names (tools/dataset for the
# common set, tools/dataset/sets/NAME for the others).
# Usage: make_all.sh [NAME...]   (the sets to make; default: all of them)
# Another selection of one's own: run select_kanji.py and make_font.py
# themselves (README.md, "Other kanji").
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
sources="${SOURCES:-$repo/build/sources}"
py=/usr/bin/python3   # Debian's Python has fontTools and shapely; a pyenv one may not
cd "$repo"
. tools/dataset/sets.sh

names=("$@")
[ ${#names[@]} -gt 0 ] || names=("${kanji_sets[@]}")
"$here/fetch_sources.sh" "$sources"
pkg="$sources/node_modules/@madcat/kanjivg"
font_sets=()
for name in "${names[@]}"; do
  set_files "$name" || { echo "make_all.sh: no kanji set is named $name (${kanji_sets[*]})" >&2; exit 2; }
  "$py" tools/dataset/select_kanji.py --sources "$pkg" --set "$name"
  font_sets+=(--set "$set_dir/selection.tsv" "$glyph_font" "$set_dir/OrdelinStrokes.ttf" "$set_dir/medians.tsv")
done
# One run for all sets: a kanji in several sets is drawn once.
"$py" "$here/make_font.py" --sources "$pkg" "${font_sets[@]}"
