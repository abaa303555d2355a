#!/usr/bin/env bash
# Starts PROGRAM under a real window manager (openbox) on the X display in use
# and checks that the window, its frame included, is centred on the screen's
# work area: the frame's left and right margins to the work area differ by at
# most one pixel, and so do its top and bottom margins. Meant to run under
# xvfb-run.
# Usage: test_centred_under_window_manager.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/x_session.sh"
# Its own home keeps the window manager's files apart from any other run.
mkdir -p -m 700 "$tmp/home"
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_CACHE_HOME=$tmp/home/.cache

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
started $!
# The window manager is up once it has announced itself on the root window.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "openbox did not start" >&2; cat "$tmp/openbox.log" >&2; exit 1; }

cd /
"$program" &
started $!
window=$(ordelin_window)
[ -n "$window" ] || { echo "no window named Ordelin" >&2; exit 1; }

# Where the client area lies on the screen and how wide the frame is around
# it on each side; the window manager may still be placing the window, so
# measure until two readings a moment apart agree.
measure() {
  local x y w h
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $NF }')
  y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $NF }')
  w=$(xwininfo -id "$window" | awk '/^ *Width:/ { print $NF }')
  h=$(xwininfo -id "$window" | awk '/^ *Height:/ { print $NF }')
  local extents
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  echo "$x $y $w $h ${extents:-none}"
}
previous=""
for _ in $(seq 1 50); do
  sleep 0.2
  current=$(measure)
  [[ "$current" != *none ]] && [ "$current" = "$previous" ] && break
  previous=$current
done
read -r x y w h extents <<<"$current"
[ "$extents" != none ] || { echo "the window manager gave the window no frame extents" >&2; exit 1; }
IFS=, read -r left right top bottom <<<"$extents"
# The work area: the screen less what panels keep (openbox alone keeps none).
read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d ' ' | cut -d, -f1-4 | tr , ' ')

frame_x=$((x - left)) frame_y=$((y - top))
frame_w=$((w + left + right)) frame_h=$((h + top + bottom))
margin_left=$((frame_x - ax)) margin_right=$((ax + aw - frame_x - frame_w))
margin_top=$((frame_y - ay)) margin_bottom=$((ay + ah - frame_y - frame_h))
echo "work area ${aw}x${ah}+${ax}+${ay}; client ${w}x${h}+${x}+${y}; frame extents left $left right $right top $top bottom $bottom"
echo "frame ${frame_w}x${frame_h}+${frame_x}+${frame_y}; margins left $margin_left right $margin_right top $margin_top bottom $margin_bottom"

fail=0
if [ "$top" -le 0 ]; then echo "FAILED: the frame has no title bar, so this run cannot tell a centred frame from a centred client area"; fail=1; fi
diff_x=$((margin_left - margin_right)) diff_y=$((margin_top - margin_bottom))
if [ "${diff_x#-}" -gt 1 ]; then echo "FAILED: not centred across: left margin $margin_left, right margin $margin_right"; fail=1; fi
if [ "${diff_y#-}" -gt 1 ]; then echo "FAILED: not centred down: top margin $margin_top, bottom margin $margin_bottom"; fail=1; fi
[ "$fail" -eq 0 ] && echo "ok: the framed window is centred on the work area"
exit "$fail"
