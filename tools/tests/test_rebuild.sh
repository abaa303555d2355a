#!/usr/bin/env bash
# The shipped kanji sets are made from their sources alone: selecting the
# kanji of every set, making the fonts (once for all sets) and building each
# data set again from KanjiVG and kanjidic2 gives the committed files byte for
# byte.
# Usage: test_rebuild.sh BINDIR   (where ordelin-build-data is)
. "$(dirname "${BASH_SOURCE[0]}")/kanjivg_data_set.sh"
. "$repo/tools/dataset/sets.sh"

font_sets=()
for name in "${kanji_sets[@]}"; do
  mkdir -p "$work/$name"
  /usr/bin/python3 "$repo/tools/dataset/select_kanji.py" --sources "$sources" --set "$name" \
    --out "$work/$name/selection.tsv" --report "$work/$name/left-out.md" >/dev/null
  font_sets+=(--set "$work/$name/selection.tsv" "$work/$name/OrdelinKyokasho.ttf"
              "$work/$name/OrdelinStrokes.ttf" "$work/$name/medians.tsv")
done
/usr/bin/python3 "$repo/tools/font/make_font.py" --sources "$sources" "${font_sets[@]}" >/dev/null

status=0
for name in "${kanji_sets[@]}"; do
  set_files "$name"
  w=$work/$name
  "$bin/ordelin-build-data" --selection "$w/selection.tsv" --font "$w/OrdelinKyokasho.ttf" \
    --strokes "$w/OrdelinStrokes.ttf" --medians "$w/medians.tsv" --out "$w/KanjiDataXP.txt"
  for pair in selection.tsv:$set_dir/selection.tsv left-out.md:$set_dir/left-out.md \
              OrdelinKyokasho.ttf:$glyph_font OrdelinStrokes.ttf:$set_dir/OrdelinStrokes.ttf \
              medians.tsv:$set_dir/medians.tsv KanjiDataXP.txt:$data_set; do
    if ! cmp -s "$w/${pair%%:*}" "$repo/${pair#*:}"; then
      echo "${pair#*:} differs from a rebuild: run tools/build_dataset.sh --sources and commit the result"
      status=1
    fi
  done
done
exit $status
