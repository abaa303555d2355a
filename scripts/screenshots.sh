#!/usr/bin/env bash
# Runs Ordelin under a virtual X server, drives a short practice with xdotool
# and saves screenshots of the window in docs/screenshots/:
#   groups.png         the group cells at start
#   practice.png       a kanji half written
#   completed.png      the kanji completed
#   mistake.png        the last stroke of kanji 3 clicked first
#   kanji-results.png  the kanji cells coloured by those results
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

export QT_QPA_PLATFORM=xcb
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(xdotool search --sync --onlyvisible --name '^Ordelin$' | head -n 1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# The surface fills the bottom 400 x 400 of the client area, under the menu bar.
left=$X
top=$((Y + HEIGHT - 400))

press() {  # button x y, in surface pixels
  xdotool mousemove "$((left + $2))" "$((top + $3))" click "$1"
  sleep 0.4
}
shot() {
  import -window "$window" "$out/$1.png"
  printf '%s: %s\n' "$1.png" "$(xdotool getwindowname "$window")" >> "$out/captions.txt"
}

: > "$out/captions.txt"
shot groups

press 1 100 50                       # group 1
press 1 10 10                        # its first kanji
mapfile -t strokes < <(group1 starts 1)
half=$(((${#strokes[@]} + 1) / 2))
for ((s = 0; s < ${#strokes[@]}; s++)); do
  [ "$s" -eq "$half" ] && shot practice
  read -r x y <<< "${strokes[$s]}"
  press 1 "$x" "$y"
done
shot completed

press 1 390 390                      # back to the kanji cells
# Kanji 3 is the third cell of the top row of a square grid (groups hold
# nine kanji or more, so the top row has three cells at least).
n=$(group1 size)
side=1; while ((side * side < n)); do side=$((side + 1)); done
cell=$((400 / side))
press 1 "$((2 * cell + cell / 2))" "$((cell / 2))"
mapfile -t strokes < <(group1 starts 3)
read -r x y <<< "${strokes[${#strokes[@]} - 1]}"
press 1 "$x" "$y"                    # its last stroke first: a mistake
shot mistake

press 1 390 390                      # back to the kanji cells
shot kanji-results
echo "screenshots in $out"
