#!/usr/bin/env bash
# ordelin.exe under Wine at 96, 120, 144 and 192 dots per inch (Wine's
# LogPixels, the scale of 100, 125, 150 and 200 %): the client area is the
# surface at that scale below the menu bar, the surface is drawn unsmoothed,
# the cells and their captions are laid out at that scale, and a press on a
# device pixel at the edge of a stroke is judged on the surface pixel drawn
# there. Screenshots at 144 go to <work>/screens/scale-144dpi*.png.
#   test_scale.sh ordelin.exe <program files folder> <practice data set> <work folder>
# Run it under xvfb-run (see begin_window_test in wine_window.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_window.sh
source "$here/wine_window.sh"
begin_window_test "$@"
pixels() { python3 "$here/window_pixels.py" "$@"; }

# Surface pixel $1 starts at this device pixel at dpi $2.
device() { python3 -c "import math; print(math.ceil($1 * $2 / 96 - 0.5))"; }

caption_at_96=0 menu_at_96=0
for dpi in 96 120 144 192; do
  echo "--- $dpi dpi"
  ratio=$(python3 -c "print($dpi / 96)")
  set_dpi "$dpi"
  start_program
  side=$(device 400 "$dpi")
  width=$(xwininfo -id "$win" | sed -n 's/ *Width: //p')
  [ "$width" = "$side" ] || fail "$dpi dpi: the window is $width device pixels wide, expected $side"
  [ "$menu_height" -gt 0 ] || fail "$dpi dpi: no menu bar above the surface"
  echo "client area ${side} x $((side + menu_height)), menu bar $menu_height"

  # The group cells at the scale: borders where the scaled slots meet,
  # captions as high as the scale makes them.
  shot "$tmp/groups.ppm"
  read -r columns caption < <(pixels borders "$tmp/groups.ppm" "$menu_height" "$ratio")
  expected="0,$(($(device 200 "$dpi") - 1)),$(device 200 "$dpi"),$((side - 1))"
  [ "$columns" = "$expected" ] || fail "$dpi dpi: cell borders at columns $columns, expected $expected"
  if [ "$dpi" = 96 ]; then
    caption_at_96=$caption menu_at_96=$menu_height
  else
    python3 -c "import sys; sys.exit(not abs($caption / $caption_at_96 - $ratio) <= 0.1 * $ratio)" ||
      fail "$dpi dpi: caption 1 is $caption device pixels high, $caption_at_96 at 96 dpi"
    [ "$menu_height" -gt "$menu_at_96" ] || fail "$dpi dpi: the menu bar is no higher than at 96 dpi"
  fi
  echo "caption 1: $caption device pixels high"

  # 十, unsmoothed; presses beside and on the edges of its strokes.
  click "$(device 100 "$dpi")" "$(device 50 "$dpi")" 1
  expect_caption Ordelin "$dpi dpi: group 1"
  if [ "$dpi" = 144 ]; then shot "$screens/scale-144dpi-kanji-grid.png"; fi
  click "$(device 100 "$dpi")" "$(device 100 "$dpi")" 1
  expect_caption "次の画数 1" "$dpi dpi: 十 opened"
  shot "$tmp/kanji.ppm"
  pixels surface "$tmp/kanji.ppm" "$menu_height" "$ratio" || fail "$dpi dpi: the surface is not drawn as it is"
  read -r column top bottom row left < <(pixels edges "$tmp/kanji.ppm" "$menu_height" "$ratio")
  echo "stroke 1 from device row $top to $((bottom - 1)) in column $column; stroke 2 from column $left in row $row"
  click "$column" $((top - 1)) 1
  expect_caption_stays "次の画数 1" "$dpi dpi: the white pixel above stroke 1"
  click "$column" "$bottom" 1
  expect_caption_stays "次の画数 1" "$dpi dpi: the white pixel below stroke 1"
  click "$column" "$top" 1
  expect_caption "次の画数 2" "$dpi dpi: the top edge of stroke 1"
  if [ "$dpi" = 144 ]; then shot "$screens/scale-144dpi.png"; fi
  click $((left - 1)) "$row" 1
  expect_caption_stays "次の画数 2" "$dpi dpi: the white pixel left of stroke 2"
  click "$left" "$row" 1
  expect_caption "正解 総画数 2" "$dpi dpi: the left edge of stroke 2"

  xdotool key --window "$win" alt+F4 2>/dev/null
  wait_exit "$pid" || fail "$dpi dpi: Alt+F4 did not end the program"
done
echo "all scales passed"
