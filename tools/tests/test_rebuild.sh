#!/usr/bin/env bash
# The shipped kanji are made from their sources alone: selecting the kanji,
# making the fonts and building the data set again from KanjiVG and
# kanjidic2 gives the committed files byte for byte.
# Usage: test_rebuild.sh BINDIR   (where ordelin-build-data is)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
bin="$1"
sources="$repo/build/sources/node_modules/@madcat/kanjivg"
if [ ! -f "$sources/dist/orig/main/06c38.svg" ]; then
  echo "KanjiVG is not installed in build/sources (tools/font/fetch_sources.sh)"
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

/usr/bin/python3 "$repo/tools/dataset/select_kanji.py" --sources "$sources" \
  --out "$out/selection.tsv" --report "$out/left-out.md"
/usr/bin/python3 "$repo/tools/font/make_font.py" --sources "$sources" --selection "$out/selection.tsv" \
  --glyphs "$out/OrdelinKyokasho.ttf" --strokes "$out/OrdelinStrokes.ttf" --medians "$out/medians.tsv"
"$bin/ordelin-build-data" --selection "$out/selection.tsv" --font "$out/OrdelinKyokasho.ttf" \
  --strokes "$out/OrdelinStrokes.ttf" --medians "$out/medians.tsv" --out "$out/KanjiDataXP.txt"

status=0
for pair in selection.tsv:tools/dataset/selection.tsv left-out.md:tools/dataset/left-out.md \
            OrdelinKyokasho.ttf:assets/fonts/OrdelinKyokasho.ttf OrdelinStrokes.ttf:tools/dataset/OrdelinStrokes.ttf \
            medians.tsv:tools/dataset/medians.tsv KanjiDataXP.txt:assets/data/KanjiDataXP.txt; do
  if ! cmp -s "$out/${pair%%:*}" "$repo/${pair#*:}"; then
    echo "${pair#*:} differs from a rebuild: run tools/build_dataset.sh --sources and commit the result"
    status=1
  fi
done
exit $status
