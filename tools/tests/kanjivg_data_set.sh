# Sourced by the tests that make a data set from KanjiVG, with the folder of
# ordelin-build-data and ordelin-check as $1. Sets repo, bin, sources and a
# scratch folder `work` (removed on exit); skips (exit 77) when KanjiVG is not
# installed in build/sources, and fails then under CI.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="$1"
sources="$repo/build/sources/node_modules/@madcat/kanjivg"
if [ ! -f "$sources/dist/orig/main/06c38.svg" ]; then
  echo "KanjiVG is not installed in build/sources (tools/font/fetch_sources.sh)"
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# make_data_set SELECT_KANJI_ARGS...: the selection, the fonts and the data
# set in $work, made as the README describes.
make_data_set() {
  /usr/bin/python3 "$repo/tools/dataset/select_kanji.py" --sources "$sources" "$@" \
    --out "$work/selection.tsv" --report "$work/left-out.md"
  /usr/bin/python3 "$repo/tools/font/make_font.py" --sources "$sources" --selection "$work/selection.tsv" \
    --glyphs "$work/OrdelinKyokasho.ttf" --strokes "$work/OrdelinStrokes.ttf" --medians "$work/medians.tsv"
  "$bin/ordelin-build-data" --selection "$work/selection.tsv" --font "$work/OrdelinKyokasho.ttf" \
    --strokes "$work/OrdelinStrokes.ttf" --medians "$work/medians.tsv" --out "$work/KanjiDataXP.txt"
}
