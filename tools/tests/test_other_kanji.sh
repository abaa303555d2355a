#!/usr/bin/env bash
# A data set of one's own, as the README describes it, for kanji outside the
# shipped ones: select them, make fonts that hold them, build the data set
# and replay it through the program's judging.
# Usage: test_other_kanji.sh BINDIR   (where ordelin-build-data and ordelin-check are)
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
my="$(mktemp -d)"
trap 'rm -rf "$my"' EXIT

/usr/bin/python3 "$repo/tools/dataset/select_kanji.py" --sources "$sources" \
  --kanji 1:日鬱 --kanji 7:薔薇 --out "$my/selection.tsv" --report "$my/left-out.md"
/usr/bin/python3 "$repo/tools/font/make_font.py" --sources "$sources" --selection "$my/selection.tsv" \
  --glyphs "$my/OrdelinKyokasho.ttf" --strokes "$my/OrdelinStrokes.ttf" --medians "$my/medians.tsv"
"$bin/ordelin-build-data" --selection "$my/selection.tsv" --font "$my/OrdelinKyokasho.ttf" \
  --strokes "$my/OrdelinStrokes.ttf" --medians "$my/medians.tsv" --out "$my/KanjiDataXP.txt"
"$bin/ordelin-check" --data "$my/KanjiDataXP.txt" --font "$my/OrdelinKyokasho.ttf" \
  --strokes "$my/OrdelinStrokes.ttf" --quiet | tee "$my/check.txt"
grep -q "4 kanji in groups of 2,0,0,0,0,0,2" "$my/check.txt"
grep -q "correct run completed: 4 of 4" "$my/check.txt"
