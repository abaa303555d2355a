#!/usr/bin/env bash
# ordelin.exe under Wine with a high-contrast colour scheme (window colour
# black, text white, as Windows' High Contrast Black sets them): every cell
# caption reaches 4.5:1 against its background, every border 3:1, read from
# screenshots of the group and kanji grids. The screenshot of the kanji grid
# goes to <work>/screens/high-contrast.png.
#   test_contrast.sh ordelin.exe <program files folder> <practice data set> <work folder>
# Run it under xvfb-run (see begin_window_test in wine_window.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_window.sh
source "$here/wine_window.sh"
begin_window_test "$@"
set_colors '0 0 0' '255 255 255'
start_program

# The seven group cells, 200 x 100, and the kanji cells of group 1, 200 x
# 200 (three of a 2 x 2 grid), as left,top,right,bottom.
group_cells=()
for i in 0 1 2 3 4 5 6; do
  group_cells+=("$((i % 2 * 200)),$((i / 2 * 100)),$((i % 2 * 200 + 200)),$((i / 2 * 100 + 100))")
done
shot "$tmp/groups.ppm"
python3 "$here/window_pixels.py" contrast "$tmp/groups.ppm" "$menu_height" "${group_cells[@]}" ||
  fail "a group cell does not read under high contrast"
click 100 50 1
expect_caption Ordelin "group 1"
shot "$tmp/kanji.ppm"
python3 "$here/window_pixels.py" contrast "$tmp/kanji.ppm" "$menu_height" 0,0,200,200 200,0,400,200 0,200,200,400 ||
  fail "a kanji cell does not read under high contrast"
convert "$tmp/kanji.ppm" "$screens/high-contrast.png"
echo "every cell reads under high contrast"
