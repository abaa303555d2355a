#!/usr/bin/env bash
# The shipped kanji are made from their sources alone: selecting the kanji,
# making the fonts and building the data set again from KanjiVG and
# kanjidic2 gives the committed files byte for byte.
# Usage: test_rebuild.sh BINDIR   (where ordelin-build-data is)
. "$(dirname "${BASH_SOURCE[0]}")/kanjivg_data_set.sh"

make_data_set
status=0
for pair in selection.tsv:tools/dataset/selection.tsv left-out.md:tools/dataset/left-out.md \
            OrdelinKyokasho.ttf:assets/fonts/OrdelinKyokasho.ttf OrdelinStrokes.ttf:tools/dataset/OrdelinStrokes.ttf \
            medians.tsv:tools/dataset/medians.tsv KanjiDataXP.txt:assets/data/KanjiDataXP.txt; do
  if ! cmp -s "$work/${pair%%:*}" "$repo/${pair#*:}"; then
    echo "${pair#*:} differs from a rebuild: run tools/build_dataset.sh --sources and commit the result"
    status=1
  fi
done
exit $status
