#!/usr/bin/env bash
# Double clicks on ordelin.exe under Wine, as pupils double-click by habit
# (xdotool: two clicks 100 ms apart, within Wine's double-click time of
# 500 ms): the second press after a press that changed the screen changes
# nothing; quick single presses all act.
#   test_double_click.sh ordelin.exe <program files folder> <practice data set> <work folder>
# Run it under xvfb-run (see begin_window_test in wine_window.sh). The
# practice data set: 十's stroke 1 (the horizontal bar) lies at (100, 185),
# inside kanji cell 1, and stroke 2 begins at (200, 60).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_window.sh
source "$here/wine_window.sh"
begin_window_test "$@"
start_program

# A double click with button $3 at ($1, $2) below the menu bar.
double_click() {
  xdotool mousemove --window "$win" "$1" $(($2 + menu_height)) click --repeat 2 --delay 100 "$3"
  sleep 0.5
}
# Two clicks at once with button 1, at ($1, $2) and ($3, $4).
two_clicks() {
  xdotool mousemove --window "$win" "$1" $(($2 + menu_height)) click 1 \
    mousemove --window "$win" "$3" $(($4 + menu_height)) click 1
  sleep 0.5
}

# A group cell opens the kanji grid, whose cell 1 the second press meets.
double_click 100 50 1
expect_caption_stays Ordelin "a double click on group cell 1"
expect_menus off on "the kanji grid after a double click on a group cell"
shot "$screens/double-click-group.png"

# A kanji cell opens 十; the second press lands on stroke 1.
double_click 100 185 1
expect_caption_stays "次の画数 1" "a double click on kanji cell 1, over stroke 1"
shot "$screens/double-click-kanji.png"

# Two quick single presses on the surface at two strokes: both judged.
two_clicks 100 185 200 60
expect_caption "正解 総画数 2" "two quick presses at strokes 1 and 2"

# A double click after the attempt: the first press leads back to the kanji
# grid, the second would open 十 again.
double_click 100 185 1
expect_caption_stays Ordelin "a double click after the attempt"
expect_menus off on "the kanji grid after a double click after the attempt"

# A quick press on a kanji cell and one on a stroke away from it: both act.
two_clicks 100 100 100 185
expect_caption "次の画数 2" "a quick press on kanji cell 1, then on stroke 1"

# A double click on the surface itself (one window, which Wine pairs) on the
# last stroke: the verdict stays, rather than the second press leading back.
double_click 200 60 1
expect_caption_stays "正解 総画数 2" "a double click on the last stroke"

# A right double click during practice: back to the kanji grid, and the
# second press (on a kanji cell) does not go on to the groups.
click 5 5 1
click 100 100 1
expect_caption "次の画数 1" "十 again"
double_click 100 100 3
expect_caption_stays Ordelin "a right double click during practice"
expect_menus off on "the kanji grid after a right double click"
# A double click on kanji cell 1 that drifts a pixel onto the surface below
# it: one double click across two windows.
xdotool mousemove --window "$win" 100 $((185 + menu_height)) click 1 mousemove_relative 1 0 click 1
sleep 0.5
expect_caption_stays "次の画数 1" "a double click from kanji cell 1 drifting 1 pixel onto stroke 1"
# At 144 dots per inch (150 %) Wine's double-click rectangle is still 4
# device pixels wide, which the program takes as 2.67 device-independent
# pixels: from kanji cell 1 over stroke 1, a second click 1 device pixel to
# the left is a double click, one 3 to the left is a click of its own, as
# Wine counts them on one window.
xdotool key --window "$win" alt+F4 2>/dev/null
wait_exit "$pid" || fail "Alt+F4 did not end the program"
set_dpi 144
start_program
click 150 75 1
for drift in 1 3; do
  xdotool mousemove --window "$win" 150 $((278 + menu_height)) click 1 mousemove_relative -- "-$drift" 0 click 1
  sleep 0.5
  if [ "$drift" = 1 ]; then expected="次の画数 1"; else expected="次の画数 2"; fi
  expect_caption_stays "$expected" "a double click from kanji cell 1 drifting $drift device pixels left at 144 dpi"
  click 5 5 3
  expect_caption Ordelin "back to the kanji grid at 144 dpi"
done
echo "all double clicks passed"
