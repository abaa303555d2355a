# Drives a running Ordelin window on an X display with xdotool: sourced by
# scripts/screenshots.sh and by the sound test. Needs `data`, the data set the
# program loads; `find_window` sets `window`, `left` and `top`.

# Reads group 1 of the data set: "size" prints its number of kanji; "starts K"
# prints the first-region seed of every stroke of its kanji K, one "x y" line
# per stroke, in writing order.
group1() {
  python3 - "$data" "$@" <<'PY'
import sys
lines = open(sys.argv[1], encoding="cp932", newline="").read().split("\r\n")
records, i = [], 0
while i < len(lines) and lines[i]:
    glyph, s, r, t, m = lines[i + 1].split(",")
    s, m = int(s), int(m)
    if int(lines[i]) == 1:
        records.append(i)
    i += s + m + 7
if sys.argv[2] == "size":
    print(len(records))
    sys.exit(0)
i = records[int(sys.argv[3]) - 1]
s, m = int(lines[i + 1].split(",")[1]), int(lines[i + 1].split(",")[4])
base = i + 2 + m + s
xs = [int(v) for v in lines[base].split(",")]
ys = [int(v) for v in lines[base + 1].split(",")]
first = 0
for count in lines[base + 2].split(","):
    print(xs[first], ys[first])
    first += int(count)
PY
}

# Waits for the window named Ordelin. The surface fills the bottom 400 x 400
# of its client area, under the menu bar; `left` and `top` are its corner.
find_window() {
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Ordelin$' | head -n 1)
  [ -n "$window" ] || { echo "no window named Ordelin" >&2; return 1; }
  sleep 1
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  left=$X
  top=$((Y + HEIGHT - 400))
  menu_y=$((Y + (HEIGHT - 400) / 2))
}

press() {  # button x y, in surface pixels
  xdotool mousemove "$((left + $2))" "$((top + $3))" click "$1"
  sleep 0.4
}

caption() { xdotool getwindowname "$window"; }

# Presses the cell of kanji K of group 1 in the square grid of the group.
press_kanji_cell() {
  local n side cell
  n=$(group1 size)
  side=1; while ((side * side < n)); do side=$((side + 1)); done
  cell=$((400 / side))
  press 1 "$((($1 - 1) % side * cell + cell / 2))" "$((($1 - 1) / side * cell + cell / 2))"
}

# Presses the strokes of kanji K of group 1 where they begin, in writing
# order: all of them, or strokes FIRST to LAST (from 1; LAST defaults to the
# last stroke).
write_strokes() {
  local strokes s x y
  mapfile -t strokes < <(group1 starts "$1")
  for ((s = ${2:-1}; s <= ${3:-${#strokes[@]}}; s++)); do
    read -r x y <<< "${strokes[$s - 1]}"
    press 1 "$x" "$y"
  done
}

# Presses the last stroke of kanji K of group 1 first: a mistake.
press_last_stroke() {
  local strokes x y
  mapfile -t strokes < <(group1 starts "$1")
  read -r x y <<< "${strokes[${#strokes[@]} - 1]}"
  press 1 "$x" "$y"
}
