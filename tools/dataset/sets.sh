# Sourced by the data set scripts: the kanji sets Ordelin ships (named as in
# data/KanjiSets.h) and where the files of each set are, relative to the
# repository.
kanji_sets=(common grade1 grade2 grade3 grade4 grade5 grade6 chugaku1 chugaku2)

# set_files NAME: sets set_dir (the set's tool inputs: selection.tsv,
# left-out.md, OrdelinStrokes.ttf, medians.tsv), data_set and glyph_font (the
# shipped files); returns 1 for a name that is no set.
set_files() {
  local name=$1 known=0 s suffix=""
  for s in "${kanji_sets[@]}"; do [ "$s" = "$name" ] && known=1; done
  [ "$known" = 1 ] || return 1
  set_dir=tools/dataset
  if [ "$name" != common ]; then
    suffix="-$name"
    set_dir=tools/dataset/sets/$name
  fi
  data_set=assets/data/KanjiDataXP$suffix.txt
  glyph_font=assets/fonts/OrdelinKyokasho$suffix.ttf
}
