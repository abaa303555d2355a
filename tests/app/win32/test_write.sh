#!/usr/bin/env bash
# なぞって書く in ordelin.exe under Wine, at 96 and 144 dots per inch: checked
# from the その他 menu, 十's horizontal stroke is written with the left button
# held from its left end to its right end (the X server's own pointer, so
# the window's capture, moves and release are Windows' own as Wine makes
# them); while the button is down the trail shows over the surface, and
# after the release it is gone and the stroke is judged. The window with
# the button held is kept as <work>/screens/write-<dpi>dpi.png.
#   test_write.sh ordelin.exe <program files folder> <practice data set> <work folder>
# Run it under xvfb-run (see begin_window_test in wine_window.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_window.sh
source "$here/wine_window.sh"
begin_window_test "$@"
pixels() { python3 "$here/window_pixels.py" "$@"; }
device() { python3 -c "import math; print(math.ceil($1 * $2 / 96 - 0.5))"; }
# その他's items: 書き始め判定を厳しくする, なぞって書く, 間違えたら正しい画を見せる, 効果音, バージョン情報.
other_items=5 write_item=1

for dpi in 96 144; do
  echo "--- $dpi dpi"
  ratio=$(python3 -c "print($dpi / 96)")
  set_dpi "$dpi"
  start_program
  choose "$(python3 -c "print(round($other_menu_x * $ratio))")" $write_item $other_items
  click "$(device 100 "$dpi")" "$(device 50 "$dpi")" 1
  click "$(device 100 "$dpi")" "$(device 100 "$dpi")" 1
  expect_caption "次の画数 1" "$dpi dpi: 十 opened"
  shot "$tmp/kanji.ppm"
  read -r -a points < <(pixels bar "$tmp/kanji.ppm" "$menu_height" "$ratio")
  echo "stroke 1 along ${points[*]}"

  xdotool mousemove --window "$win" "${points[0]%,*}" $((${points[0]#*,} + menu_height)) mousedown 1
  for p in "${points[@]:1}"; do
    xdotool mousemove --window "$win" "${p%,*}" $((${p#*,} + menu_height))
    sleep 0.05
  done
  shot "$screens/write-${dpi}dpi.png"
  convert "$screens/write-${dpi}dpi.png" "$tmp/held.ppm"
  drawn=$(pixels trail "$tmp/held.ppm" "$menu_height" "$ratio")
  length=$((${points[-1]%,*} - ${points[0]%,*}))
  [ "$drawn" -gt $((length * 2)) ] || fail "$dpi dpi: $drawn pixels of trail while the button is held"
  expect_caption_stays "次の画数 1" "$dpi dpi: the button still held"
  xdotool mouseup 1
  expect_caption "次の画数 2" "$dpi dpi: stroke 1 written"
  shot "$tmp/written.ppm"
  drawn=$(pixels trail "$tmp/written.ppm" "$menu_height" "$ratio")
  [ "$drawn" = 0 ] || fail "$dpi dpi: $drawn pixels of trail after the release"
  echo "trail shown while held, gone after the release; stroke 1 judged"

  xdotool key --window "$win" alt+F4 2>/dev/null
  wait_exit "$pid" || fail "$dpi dpi: Alt+F4 did not end the program"
done
echo "written strokes passed"
