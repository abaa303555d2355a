#!/usr/bin/env bash
# Starts PROGRAM on Wayland, in a weston compositor that runs in a window of
# the X display in use, and clicks the maximise button of the title bar that
# Qt draws for it, three times. After each click the program must still run,
# with its window at its own size: a compositor that maximises a window ends
# the connection of a client whose next frame has another size.
# The program's Wayland requests are logged (WAYLAND_DEBUG) to check that the
# click did ask for the maximised state. Meant to run under xvfb-run.
# Usage: test_wayland_maximise.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/weston_session.sh"
cd /

# A black desktop without a panel, so that the only thing drawn is the window.
cat >"$tmp/weston.ini" <<'EOF'
[shell]
background-color=0xff000000
panel-position=none
EOF
socket=ordelin-test
start_weston "$socket" --backend=x11-backend.so --width=640 --height=560 --config="$tmp/weston.ini" || exit 1

QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$socket WAYLAND_DEBUG=client "$program" 2>"$tmp/wayland.log" &
pid=$!
started "$pid"

# The box of the window, title bar included, on the screen as "left top right
# bottom" (right and bottom exclusive): the widest box of light pixels, joined
# with their neighbours, on the black desktop. Weston's cursor stands apart.
window_box() {
  import -window root "$tmp/screen.png" 2>/dev/null || return 1
  convert "$tmp/screen.png" -colorspace gray -threshold 6% -define connected-components:verbose=true \
      -define connected-components:area-threshold=1000 -connected-components 8 null: 2>/dev/null |
    awk '$NF == "gray(255)" && split($2, g, /[x+]/) == 4 && g[1] * g[2] > best {
           best = g[1] * g[2]; box = g[3] " " g[4] " " g[3] + g[1] " " g[4] + g[2] }
         END { print (box == "" ? "none" : box) }'
}
# Waits until the window is drawn at a size that holds the 400 x 400 surface
# and stays so for two readings.
settled_box() {
  local previous="" current
  for _ in $(seq 1 100); do
    sleep 0.2
    current=$(window_box) || continue
    read -r l t r b <<<"$current"
    if [ "$current" != none ] && [ $((r - l)) -ge 400 ] && [ $((b - t)) -ge 400 ] && [ "$current" = "$previous" ]; then
      echo "$current"
      return 0
    fi
    previous=$current
  done
  echo "${current:-none}"
}
maximise_requests() { grep -c 'xdg_toplevel@[0-9]*\.set_maximized()' "$tmp/wayland.log"; }

shown=$(settled_box)
echo "window drawn at (left top right bottom): $shown"
read -r left top right bottom <<<"$shown"
[ "$shown" != none ] && [ $((right - left)) -ge 400 ] || { echo "FAILED: the window was never drawn"; cat "$tmp/wayland.log" | tail -20; exit 1; }
# Qt 6.4's title bar: buttons 18 pixels square, 6 pixels below the top; the
# maximise button's right edge 31 pixels left of the window's.
button_x=$((right - 40)) button_y=$((top + 15))
# Weston's X11 backend places its pointer where the X pointer comes into
# its window. The X pointer starts in the middle of the screen, over that
# window before weston maps it, so weston's pointer stays where weston put it
# (at the left edge), whatever the X pointer does, and no click would reach
# the program. It is taken out of the window first, so that it comes in
# where it is moved to.
xdotool mousemove 1000 700
sleep 0.2

for try in 1 2 3; do
  before=$(maximise_requests)
  xdotool mousemove "$button_x" "$button_y"
  sleep 0.3
  xdotool click 1
  sleep 0.3
  # A first click may only give the window the focus.
  for _ in $(seq 1 20); do [ "$(maximise_requests)" -gt "$before" ] && break; sleep 0.1; done
  if [ "$(maximise_requests)" -eq "$before" ]; then xdotool click 1; sleep 1; fi
  check "click $try on the maximise button asked for the maximised state" '[ "$(maximise_requests)" -gt "$before" ]'
  after=$(settled_box)
  check "the program still runs after click $try" 'kill -0 "$pid" 2>/dev/null'
  check "the window is drawn at its own size after click $try ($after, was $shown)" '[ "$after" = "$shown" ]'
done

check "the compositor reported no error" '! grep "wl_display@[0-9]*\.error" "$tmp/wayland.log"'
# The size the window last gave the compositor is its own.
last=$(grep -o 'set_window_geometry([^)]*)' "$tmp/wayland.log" | tail -n 1)
first=$(grep -o 'set_window_geometry([^)]*)' "$tmp/wayland.log" | head -n 1)
check "the last window geometry is the first one ($last, $first)" '[ -n "$last" ] && [ "$last" = "$first" ]'
[ "$fail" -eq 0 ] && echo "ok: the window stayed at its size through three maximise clicks"
exit "$fail"
