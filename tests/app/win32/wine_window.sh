# Helpers for the tests that play ordelin.exe under Wine on an X display with
# xdotool, sourced by them. They expect WINEPREFIX, $tmp (a scratch folder)
# and $screens (where screenshots go), keep the ids of the programs that
# start() starts in pids, the program's X window in $win and the height of
# its menu bar in $menu_height.

# The start of the tests of the window on the practice data set, which take
#   ordelin.exe <program files folder> <practice data set> <work folder>
# and run under xvfb-run: a scratch folder, the shared Wine prefix
# <work>/wine-window at 96 dots per inch with Wine's own colours, and a
# program folder $folder with the practice data set (group 1: 十 一 二 in a
# 2 x 2 grid, 十 fitted to the glyph font) as its only data set.
begin_window_test() {
  local exe=$1 files=$2 practice=$3 work
  work=$(mkdir -p "$4" && cd "$4" && pwd)
  screens=$work/screens
  mkdir -p "$screens"
  tmp=$(mktemp -d)
  export WINEPREFIX=$work/wine-window WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  trap end_window_test EXIT
  make_prefix
  set_dpi 96
  set_colors
  folder=$tmp/Ordelin
  mkdir -p "$folder"
  cp "$exe" "$folder/ordelin.exe"
  cp "$files"/OrdelinKyokasho.ttf "$folder/"
  cp "$practice" "$folder/KanjiDataXP.txt"
}
end_window_test() {
  set_colors
  wineserver -k 2>/dev/null || true
  rm -rf "$tmp"
}
# The scale the next program starts at: Wine's LogPixels.
set_dpi() { wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
# The window colours (window and menu, then their text, as "R G B") that the
# next program starts with; without them, Wine's own.
set_colors() {
  local name
  for name in Window Menu MenuBar ButtonFace WindowText MenuText ButtonText WindowFrame; do
    wine reg delete 'HKCU\Control Panel\Colors' /v "$name" /f >/dev/null 2>&1 || true
  done
  [ $# -eq 2 ] || return 0
  for name in Window Menu MenuBar ButtonFace; do
    wine reg add 'HKCU\Control Panel\Colors' /v "$name" /d "$1" /f >/dev/null 2>&1
  done
  for name in WindowText MenuText ButtonText WindowFrame; do
    wine reg add 'HKCU\Control Panel\Colors' /v "$name" /d "$2" /f >/dev/null 2>&1
  done
}
# Starts the program in $folder; its process in $pid, its window in $win.
start_program() {
  wine "$folder/ordelin.exe" &
  pid=$!
  find_window
}

fail() {
  echo "FAIL: $*" >&2
  import -window root "$screens/failure.png" 2>/dev/null || true
  exit 1
}

# A Wine prefix at $WINEPREFIX, made once: Wine's own interface font has no
# Japanese, so the menus and message boxes are drawn in IPA P Gothic here
# (Windows links a Japanese font by itself); the relay trace, where a test
# asks for one, is limited to PlaySoundW, which the sound checks read.
make_prefix() {
  [ -f "$WINEPREFIX/.ordelin-prefix-ready" ] && return 0
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /d IPAPGothic /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d winmm.PlaySoundW /f >/dev/null 2>&1
  wineserver --wait
  touch "$WINEPREFIX/.ordelin-prefix-ready"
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
# Finds the window titled Ordelin, and the height of its menu bar: what the
# X window holds above a square surface.
find_window() {
  win=$(wait_window Ordelin) || fail "no window named Ordelin"
  local width height
  read -r width height < <(xwininfo -id "$win" | awk '/ Width:/ { w = $2 } / Height:/ { h = $2 } END { print w, h }')
  menu_height=$((height - width))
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
# A caption that must stay $1 after a press that must change nothing.
expect_caption_stays() {
  sleep 0.5
  [ "$(caption)" = "$1" ] || fail "caption '$(caption)', expected it to stay '$1' ($2)"
}
# A press and release of button $3 (1 left, 2 middle, 3 right) at ($1, $2) in
# the client pixels below the menu bar.
click() {
  xdotool mousemove --window "$win" "$1" $(($2 + menu_height)) click "$3"
  sleep 0.3
}
# A screenshot of the window once it has stopped changing, as $1 (PNG, or
# any name ImageMagick writes).
shot() {
  import -window "$win" "ppm:$tmp/a.ppm"
  for _ in $(seq 20); do
    sleep 0.3
    import -window "$win" "ppm:$tmp/b.ppm"
    cmp -s "$tmp/a.ppm" "$tmp/b.ppm" && break
    mv "$tmp/b.ppm" "$tmp/a.ppm"
  done
  convert "$tmp/a.ppm" -depth 8 "$1"
}

win=""
menu_height=0
# Starts the program in folder $1 with the PlaySoundW trace going to
# $tmp/relay.log; its process joins pids, its window is $win.
start() {
  WINEDEBUG=-all,+relay wine "$1/ordelin.exe" 2>"$tmp/relay.log" &
  pids+=($!)
  find_window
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

# The popup menu window open now, as "width height left top", or nothing.
popup() { xwininfo -root -children | sed -n 's/.*(has no name): ("ordelin.exe" "ordelin.exe")  \([0-9]*\)x\([0-9]*\)+\([0-9-]*\)+\([0-9-]*\).*/\1 \2 \3 \4/p' | awk '$1 > 1' | head -1; }
# Opens the menu at x = $1 of the menu bar; succeeds when it opened within
# two seconds.
open_menu() {
  xdotool mousemove --window "$win" "$1" $((menu_height / 2)) click 1
  for _ in $(seq 10); do
    sleep 0.2
    [ -n "$(popup)" ] && return 0
  done
  return 1
}
close_menu() {
  xdotool key --window "$win" Escape Escape 2>/dev/null
  for _ in $(seq 25); do
    [ -z "$(popup)" ] && break
    sleep 0.2
  done
  sleep 0.2
}
# Clicks item $2 (0-based, of $3 items) of the menu at x = $1.
choose() {
  open_menu "$1" || fail "menu at $1 did not open"
  local w h left top
  read -r w h left top < <(popup)
  xdotool mousemove $((left + w / 2)) $((top + h * (2 * $2 + 1) / (2 * $3))) click 1
  sleep 0.4
}
# The menus' places on the bar at 96 dots per inch: 使用OS, 学年, その他.
os_menu_x=25
grade_menu_x=69
other_menu_x=112
# Expects mnu_OS and mnu_Other to open ($1, $2: on or off) on screen $3;
# mnu_Grade opens on the screens of mnu_OS (the groups).
expect_menus() {
  local os=off grade=off other=off
  if open_menu $os_menu_x; then os=on; fi
  close_menu
  if open_menu $grade_menu_x; then grade=on; fi
  close_menu
  if open_menu $other_menu_x; then other=on; fi
  close_menu
  [ "$os $grade $other" = "$1 $1 $2" ] || fail "$3: mnu_OS $os, mnu_Grade $grade, mnu_Other $other; expected $1 $1 $2"
}
