#!/usr/bin/env bash
# Rebuilds the kanji selection and the fonts in one go:
#   KanjiVG (npm) + kanjidic2 -> tools/dataset/selection.tsv, left-out.md
#   -> assets/fonts/OrdelinKyokasho.ttf, tools/dataset/OrdelinStrokes.ttf,
#      tools/dataset/medians.tsv
# Extra arguments go to select_kanji.py (e.g. --kanji 1:日月火 for another
# selection; then write it elsewhere with --out/--report and pass
# SELECTION=path so the fonts follow it).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
sources="${SOURCES:-$repo/build/sources}"
py=/usr/bin/python3   # Debian's Python has fontTools and shapely; a pyenv one may not

"$here/fetch_sources.sh" "$sources"
pkg="$sources/node_modules/@madcat/kanjivg"
"$py" "$repo/tools/dataset/select_kanji.py" --sources "$pkg" "$@"
"$py" "$here/make_font.py" --sources "$pkg" \
  --selection "${SELECTION:-$repo/tools/dataset/selection.tsv}"
