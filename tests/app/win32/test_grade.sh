#!/usr/bin/env bash
# The 学年 menu of ordelin.exe under Wine: a learner switches to 4年, opens
# its first group, completes its first kanji (its cell turns Green), and
# switches back to よく使う漢字, whose kanji are there again; 4年 chosen once
# more starts over, its results cleared. The program folder holds the
# practice data set as the common set and a 4年 set made of the shipped
# data set and glyph font under 4年's names, so that each switch shows
# another group 1.
#   test_grade.sh ordelin.exe <program files folder> <practice data set> <work folder>
# Run it under xvfb-run (see begin_window_test in wine_window.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_window.sh
source "$here/wine_window.sh"
begin_window_test "$@"
files=$2
cp "$files/KanjiDataXP.txt" "$folder/KanjiDataXP-grade4.txt"
cp "$files/OrdelinKyokasho.ttf" "$folder/OrdelinKyokasho-grade4.ttf"
# The 学年 menu's items: よく使う漢字, 1年 to 6年, 中学1, 中学2.
sets=9 common=0 grade4=4
start_program
expect_caption Ordelin "start-up"

# The caption colour of kanji cell 1 (the top-left one, $1 pixels a side)
# on the screen now.
first_cell_colour() {
  shot "$tmp/cells.ppm"
  python3 "$here/window_pixels.py" captions "$tmp/cells.ppm" "$menu_height" "0,0,$1,$1"
}

# --- 4年: its group 1, its first kanji completed, the cell Green.
choose $grade_menu_x $grade4 $sets
expect_caption_stays Ordelin "4年 chosen"
# The window with the 学年 menu open, 4年 checked, as <screens>/grade-menu.png.
open_menu $grade_menu_x || fail "mnu_Grade after choosing 4年"
import -window root "$tmp/root.png"
read -r w h left top < <(popup)
read -r x y < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
right=$((left + w - x)) bottom=$((top + h - y))
convert "$tmp/root.png" -crop "$((right > 400 ? right : 400))x$((bottom > 400 + menu_height ? bottom : 400 + menu_height))+$x+$y" \
  +repage "$screens/grade-menu.png"
close_menu
first_kanji_clicks "$folder/KanjiDataXP-grade4.txt"
click 100 50 1
expect_caption Ordelin "4年's group 1"
click $((cell / 2)) $((cell / 2)) 1
expect_caption "次の画数 1" "4年's first kanji"
write_strokes
click 5 5 1
expect_caption Ordelin "back to 4年's kanji after the completion"
[ "$(first_cell_colour "$cell")" = Green ] || fail "4年's first kanji is $(first_cell_colour "$cell") after its completion"
shot "$screens/grade4-completed.png"
click 5 5 3
expect_menus on on "the groups of 4年"

# --- Back to よく使う漢字: the practice set's group 1 (十 一 二 in a 2 x 2
# grid), 十 by its strokes.
choose $grade_menu_x $common $sets
expect_caption_stays Ordelin "よく使う漢字 chosen"
click 100 50 1
[ "$(first_cell_colour 200)" = Black ] || fail "十 of よく使う漢字 is $(first_cell_colour 200)"
shot "$screens/common-again.png"
click 100 100 1
expect_caption "次の画数 1" "十 of よく使う漢字"
click 100 185 1
expect_caption "次の画数 2" "stroke 1 of 十"
# Back to the groups by two right presses, apart by more than the
# double-click time (the second of a double click would change nothing).
click 5 5 3
sleep 0.6
click 5 5 3
expect_menus on on "the groups of よく使う漢字"

# --- 4年 again: its results were cleared by the switch.
choose $grade_menu_x $grade4 $sets
click 100 50 1
expect_caption Ordelin "4年's group 1 again"
[ "$(first_cell_colour "$cell")" = Black ] || fail "4年's first kanji is $(first_cell_colour "$cell") after two switches"
echo "4年 and back: the set in use switched, its results cleared"
