#!/usr/bin/env bash
# Runs Ordelin under a virtual X server, drives a short practice with xdotool
# and saves screenshots of the window in docs/screenshots/:
#   groups.png         the group cells at start
#   practice.png       a kanji half written
#   completed.png      the kanji completed
#   mistake.png        the last stroke of kanji 3 clicked first
#   kanji-results.png  the kanji cells coloured by those results
#   grade-menu.png     the 学年 menu open on the group screen
#   groups-dark.png, kanji-results-dark.png
#                      the same practice on GNOME's dark style (Adwaita dark
#                      through Qt's GTK platform theme), where the cells keep
#                      a background that their black captions read on
# The practice is group 1, kanji 1 and 3 of the data set in the program
# folder (build/bin); the presses come from the seeds of their records.
# The window captions are written to docs/screenshots/captions.txt, since the
# virtual screen has no window manager to draw a title bar.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--inside" ]; then
  bash scripts/setup.sh
  bash scripts/build.sh
  exec xvfb-run -a -s "-screen 0 800x600x24" bash "$0" --inside
fi

build_dir=${ORDELIN_BUILD_DIR:-build}
program=$build_dir/bin/ordelin
out=docs/screenshots
mkdir -p "$out"
# The data set the program loads: XP, else 2000, else 98/ME.
data=
for name in KanjiDataXP.txt KanjiData2000.txt KanjiData.txt; do
  if [ -f "$build_dir/bin/$name" ]; then data=$build_dir/bin/$name; break; fi
done
[ -n "$data" ] || { echo "no data set in $build_dir/bin" >&2; exit 1; }

source scripts/xdrive.sh

export QT_QPA_PLATFORM=xcb
: > "$out/captions.txt"

# One run of the program: the practice, with a shot at each step named with
# SUFFIX; only the shots named after SUFFIX are kept.
practice_run() {  # suffix shot...
  local suffix=$1
  shift
  local keep=" $* "
  "$program" &
  pid=$!
  find_window
  shot() {
    [[ "$keep" == *" $1 "* ]] || return 0
    import -window "$window" "$out/$1$suffix.png"
    printf '%s: %s\n' "$1$suffix.png" "$(caption)" >> "$out/captions.txt"
  }

  shot groups

  press 1 100 50                       # group 1
  press_kanji_cell 1                   # its first kanji
  half=$((($(group1 starts 1 | wc -l) + 1) / 2))
  write_strokes 1 1 "$half"
  shot practice
  write_strokes 1 "$((half + 1))"
  shot completed

  press 1 390 390                      # back to the kanji cells
  press_kanji_cell 3
  press_last_stroke 3                  # its last stroke first: a mistake
  shot mistake

  press 1 390 390                      # back to the kanji cells
  shot kanji-results
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
trap 'kill "$pid" 2>/dev/null || true' EXIT

practice_run "" groups practice completed mistake kanji-results
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark practice_run -dark groups kanji-results
# The 学年 menu open: its title is the second of the menu bar, above the
# surface. The menu is a window of its own, so the shot is of the screen,
# cut to the window and the menu below it.
"$program" &
pid=$!
find_window
xdotool mousemove $((left + 85)) $((top - 10)) click 1
sleep 1
import -window root -crop "400x430+${left}+$((top - 30))" +repage "$out/grade-menu.png"
kill "$pid"
wait "$pid" 2>/dev/null || true

echo "screenshots in $out"
