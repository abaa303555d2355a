#!/usr/bin/env bash
# Starts PROGRAM (an installed ordelin launcher) on the X display in use and
# checks that its window shows the seven group cells. Leaves the screenshot
# and what was measured in WORKDIR. Meant to run under xvfb-run.
# Usage: show_groups.sh PROGRAM WORKDIR
set -euo pipefail
program=$1 work=$2
shot=$work/groups.png
# Its own runtime folder keeps the instance lock apart from any other run.
mkdir -p -m 700 "$work/run"
cd /
XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Ordelin$' | head -n 1)
[ -n "$window" ] || { echo "no window named Ordelin" >&2; exit 1; }

# The surface is the bottom 400 x 400 of the client area, under the menu bar;
# the group cells lie on it in 2 columns and 4 rows of 200 x 100, the eighth
# slot empty. Prints the darkest and lightest grey inside each slot, borders
# left out.
slots() {
  local h top i
  h=$(identify -format %h "$shot")
  top=$((h - 400))
  for i in 1 2 3 4 5 6 7 8; do
    convert "$shot" -crop "180x80+$((((i - 1) % 2) * 200 + 10))+$((top + ((i - 1) / 2) * 100 + 10))" +repage \
      -colorspace Gray -format "$i %[fx:minima] %[fx:maxima]\n" info:
  done
}
# Cells 1 to 7 hold a dark digit on a light ground; slot 8 is light only.
# The window may need a moment to paint: look again until it shows them.
for _ in $(seq 1 40); do
  import -window "$window" "$shot"
  slots >"$work/slots.txt"
  if awk '$1 <= 7 && !($2 < 0.3 && $3 > 0.9) { bad = 1 }
          $1 == 8 && $2 < 0.9 { bad = 1 }
          END { exit bad }' "$work/slots.txt"; then
    echo "group cells shown"
    exit 0
  fi
  sleep 0.5
done
echo "the window does not show the group cells; slot, darkest, lightest:" >&2
cat "$work/slots.txt" >&2
exit 1
