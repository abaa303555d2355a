#!/usr/bin/env bash
# A data set of one's own, as the README describes it, for kanji outside the
# shipped ones: select them, make fonts that hold them, build the data set
# and replay it through the program's judging. Kanji that code page 932, the
# data set's encoding, lacks are left out with their reason, and the builder,
# given one anyway, names that reason.
# Usage: test_other_kanji.sh BINDIR   (where ordelin-build-data and ordelin-check are)
. "$(dirname "${BASH_SOURCE[0]}")/kanjivg_data_set.sh"

make_data_set --kanji 1:日鬱𠮟 --kanji 7:薔剝薇
"$bin/ordelin-check" --data "$work/KanjiDataXP.txt" --font "$work/OrdelinKyokasho.ttf" \
  --strokes "$work/OrdelinStrokes.ttf" --medians "$work/medians.tsv" --quiet \
  --min-start-eighth 90 --max-inverted 0 | tee "$work/check.txt"
grep -q "4 kanji in groups of 2,0,0,0,0,0,2" "$work/check.txt"
grep -q "correct run completed: 4 of 4" "$work/check.txt"
for row in "| 1 | 𠮟 |" "| 7 | 剝 |"; do
  grep -qF "$row - | no code in code page 932, in which data sets are written |" "$work/left-out.md" \
    || { echo "left-out.md does not list $row with its reason"; cat "$work/left-out.md"; exit 1; }
done

# The builder, given 𠮟 and fonts that hold it.
mkdir "$work/raw"
printf '1\t日\t4\n1\t𠮟\t5\n' >"$work/raw/selection.tsv"
/usr/bin/python3 "$repo/tools/font/make_font.py" --sources "$sources" --selection "$work/raw/selection.tsv" \
  --glyphs "$work/raw/glyphs.ttf" --strokes "$work/raw/strokes.ttf" --medians "$work/raw/medians.tsv"
status=0
"$bin/ordelin-build-data" --selection "$work/raw/selection.tsv" --font "$work/raw/glyphs.ttf" \
  --strokes "$work/raw/strokes.ttf" --medians "$work/raw/medians.tsv" --out "$work/raw/KanjiDataXP.txt" \
  >"$work/raw/build.txt" 2>&1 || status=$?
cat "$work/raw/build.txt"
[ "$status" -eq 1 ] || { echo "the builder ended with $status, not 1"; exit 1; }
grep -qF "selection.tsv:2: 𠮟: FAILED: 𠮟 has no code in code page 932" "$work/raw/build.txt"
