#!/usr/bin/env bash
# A data set of one's own, as the README describes it, for kanji outside the
# shipped ones: select them, make fonts that hold them, build the data set
# and replay it through the program's judging.
# Usage: test_other_kanji.sh BINDIR   (where ordelin-build-data and ordelin-check are)
. "$(dirname "${BASH_SOURCE[0]}")/kanjivg_data_set.sh"

make_data_set --kanji 1:日鬱 --kanji 7:薔薇
"$bin/ordelin-check" --data "$work/KanjiDataXP.txt" --font "$work/OrdelinKyokasho.ttf" \
  --strokes "$work/OrdelinStrokes.ttf" --medians "$work/medians.tsv" --quiet \
  --min-start-eighth 90 --max-inverted 0 | tee "$work/check.txt"
grep -q "4 kanji in groups of 2,0,0,0,0,0,2" "$work/check.txt"
grep -q "correct run completed: 4 of 4" "$work/check.txt"
