# Sourced by the Wine tests of ordelin.exe on an X display (run under
# xvfb-run): the Wine prefix, where the first kanji wants its clicks, the
# program's window and caption, clicks, screenshots and message boxes.
# The sourcing script sets WINEPREFIX, $tmp (a scratch folder) and $screens
# (where screenshots go), and keeps the ids of the programs it starts in pids.

fail() {
  echo "FAIL: $*" >&2
  import -window root "$screens/failure.png" 2>/dev/null || true
  exit 1
}

# The prefix, made once: Wine's own interface font has no Japanese, so the
# menus and message boxes are drawn in IPA P Gothic here (Windows links a
# Japanese font by itself); the relay trace is limited to PlaySoundW, which
# the sound checks read.
prepare_prefix() {
  if [ ! -f "$WINEPREFIX/.ordelin-learner-ready" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /d IPAPGothic /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d winmm.PlaySoundW /f >/dev/null 2>&1
    wineserver --wait
    touch "$WINEPREFIX/.ordelin-learner-ready"
  fi
}

# Where the first kanji of group 1 of data set $1 wants its clicks: sets side
# (of the kanji grid), cell (its cells' size) and seeds (the seed of each
# stroke's first region, as x,y).
first_kanji_clicks() {
  local strokes
  read -r side strokes < <(python3 - "$1" <<'PY'
import sys
lines = open(sys.argv[1], 'rb').read().decode('cp932').split('\r\n')
i, count, first = 0, 0, None
while i + 1 < len(lines) and lines[i]:
    s, r, t, m = map(int, lines[i + 1].split(',')[1:5])
    if lines[i] == '1':
        count += 1
        if first is None:
            xs = lines[i + 2 + m + s].split(',')
            ys = lines[i + 3 + m + s].split(',')
            counts = list(map(int, lines[i + 4 + m + s].split(',')))
            region, seeds = 0, []
            for c in counts:
                seeds.append(f'{xs[region]},{ys[region]}')
                region += c
            first = seeds
    i += s + m + 7
side = 1
while side * side < count:
    side += 1
print(side, ' '.join(first))
PY
)
  read -r -a seeds <<<"$strokes"
  cell=$((400 / side))
}

# The X window of the visible window titled exactly $1, once it shows.
wait_window() {
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && echo "$id" && return 0
    sleep 0.2
  done
  return 1
}
# Succeeds once process $1 has ended, within 10 seconds.
wait_exit() {
  for _ in $(seq 50); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.2
  done
  return 1
}

win=""
menu_height=0
# Starts the program in `folder` with the PlaySoundW trace going to relay.log.
start() {
  WINEDEBUG=-all,+relay wine "$1/ordelin.exe" 2>"$tmp/relay.log" &
  pids+=($!)
  win=$(wait_window Ordelin) || fail "no window named Ordelin"
  local height
  height=$(xwininfo -id "$win" | sed -n 's/ *Height: //p')
  menu_height=$((height - 400))
  sleep 0.5
}
caption() { xdotool getwindowname "$win"; }
# Waits until the caption reads $1.
expect_caption() {
  for _ in $(seq 50); do
    [ "$(caption)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "caption '$(caption)', expected '$1' ($2)"
}
# A press and release of button $3 (1 left, 2 middle, 3 right) at ($1, $2) in
# surface pixels.
click() {
  xdotool mousemove --window "$win" "$1" $(($2 + menu_height)) click "$3"
  sleep 0.3
}
# A screenshot of the window once it has stopped changing.
shot() {
  import -window "$win" "ppm:$tmp/a.ppm"
  for _ in $(seq 20); do
    sleep 0.3
    import -window "$win" "ppm:$tmp/b.ppm"
    cmp -s "$tmp/a.ppm" "$tmp/b.ppm" && break
    mv "$tmp/b.ppm" "$tmp/a.ppm"
  done
  convert "$tmp/a.ppm" "$screens/$1.png"
}
# Every stroke of the first kanji in order, to the caption of completion
# (first_kanji_clicks first, and the kanji on the surface).
write_strokes() {
  local n=0 seed
  for seed in "${seeds[@]}"; do
    n=$((n + 1))
    click "${seed%,*}" "${seed#*,}" 1
    if [ "$n" -lt "${#seeds[@]}" ]; then expect_caption "次の画数 $((n + 1))" "stroke $n"; fi
  done
  expect_caption "正解 総画数 ${#seeds[@]}" "the last stroke"
}

# Clicks OK, the only button of message box $1, centred near its bottom edge.
press_ok() {
  local w h
  read -r w h < <(xwininfo -id "$1" | awk '/ Width:/ { w = $2 } / Height:/ { h = $2 } END { print w, h }')
  xdotool mousemove --window "$1" $((w / 2)) $((h - 21))
  sleep 0.2
  xdotool click 1
  for _ in $(seq 25); do
    xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
    sleep 0.2
  done
  return 1
}

# What the message boxes on the screen say (title, then text and button),
# read by window_text.exe in the folder $1.
message_text() {
  wine "$1/window_text.exe" 2>/dev/null | tr -d '\r'
}
