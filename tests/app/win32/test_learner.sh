#!/usr/bin/env bash
# The real ordelin.exe under Wine on this X display, clicked by xdotool as a
# learner would: the screens, the strokes of a kanji, a mistake, the way back,
# the menus per screen, the version box, the data set switch, sound on and
# off, a second start, a folder without data and closing with Alt+F4. A
# screenshot of every screen goes to <work>/screens.
#   test_learner.sh ordelin.exe <program files folder> <second data set> <work folder>
# Run it under xvfb-run. Wine's prefix is made once in <work>/wine.
set -euo pipefail
exe=$1 files=$2 second_set=$3 work=$4
screens=$work/screens
mkdir -p "$screens"
rm -f "$screens"/*.png
tmp=$(mktemp -d)
export WINEPREFIX=$work/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
pids=()
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
# shellcheck source=wine_window.sh
source "$(dirname "$0")/wine_window.sh"

make_prefix

# The program folder: what the zip holds beside the program, plus a second
# data set (as 2000) to switch to, in a folder whose path has Japanese in it,
# as a learner's desktop folder does; and a folder without any data set.
folder="$tmp/漢字 練習/Ordelin"
mkdir -p "$folder" "$tmp/NoData"
cp "$exe" "$folder/ordelin.exe"
cp "$files"/KanjiDataXP.txt "$files"/OrdelinKyokasho.ttf "$files"/seikai.wav "$files"/miss.wav "$folder/"
cp "$second_set" "$folder/KanjiData2000.txt"
cp "$exe" "$files"/OrdelinKyokasho.ttf "$files"/seikai.wav "$tmp/NoData/"

first_kanji_clicks "$folder/KanjiDataXP.txt"
echo "group 1: a ${side} x ${side} grid; the first kanji has ${#seeds[@]} strokes"

sound_calls() { grep -c 'Ret  winmm.PlaySoundW() retval=00000001' "$tmp/relay.log" || true; }

# --- A kanji by clicks: the group grid, group 1, its first kanji, every stroke.
start "$folder"
expect_caption Ordelin "start-up"
# What Wine tells the X display of the window's frame: it can be moved,
# minimised and closed but neither resized nor maximised (Motif functions
# move 0x4, minimise 0x8, close 0x20), its size is fixed, it is centred
# across the screen, and it has its own icon, 32 x 32 first.
read -r _ _ _ functions _ < <(xprop -id "$win" _MOTIF_WM_HINTS | tr -d ',')
[ "$functions" = 0x2c ] || fail "window functions $functions, expected 0x2c"
hints=$(xprop -id "$win" WM_NORMAL_HINTS)
min=$(sed -n 's/.*minimum size: //p' <<<"$hints")
max=$(sed -n 's/.*maximum size: //p' <<<"$hints")
[ -n "$min" ] && [ "$min" = "$max" ] || fail "the window's size is not fixed: $min to $max"
read -r left _ < <(sed -n 's/.*location: \([0-9]*\), \([0-9]*\)/\1 \2/p' <<<"$hints")
screen_width=$(xwininfo -root | sed -n 's/ *Width: //p')
[ $((2 * left + 400 - screen_width)) -le 2 ] && [ $((2 * left + 400 - screen_width)) -ge -2 ] ||
  fail "the window is not centred: left edge $left on a screen $screen_width wide"
xprop -id "$win" _NET_WM_ICON | head -n 2 | grep -q 'Icon (32 x 32)' || fail "no 32 x 32 icon"
shot "$screens/1-groups.png"
expect_menus on on "groups"
click 100 50 1
expect_caption Ordelin "kanji cells"
shot "$screens/2-kanji.png"
expect_menus off on "kanji cells"
click $((cell / 2)) $((cell / 2)) 1
expect_caption "次の画数 1" "practice"
shot "$screens/3-practice.png"
expect_menus off off "practice"
write_strokes
shot "$screens/4-completed.png"
expect_menus off off "attempt over"
[ "$(sound_calls)" = 1 ] || fail "PlaySoundW succeeded $(sound_calls) times after the completion, expected once"
grep -q 'Call winmm.PlaySoundW(.*SND\|Call winmm.PlaySoundW(' "$tmp/relay.log" || fail "no PlaySoundW call"

# --- Any press leads back to the kanji cells; then a wrong stroke.
click 5 5 1
expect_caption Ordelin "back after completion"
shot "$screens/5-kanji-after-pass.png"
click $((cell / 2)) $((cell / 2)) 1
expect_caption "次の画数 1" "practice again"
click "${seeds[1]%,*}" "${seeds[1]#*,}" 1
expect_caption "間違い" "stroke 2 while stroke 1 is due"
shot "$screens/6-mistake.png"
[ "$(sound_calls)" = 2 ] || fail "PlaySoundW succeeded $(sound_calls) times after the mistake, expected twice"

# --- Right presses lead back: practice -> kanji cells -> groups.
click 5 5 2   # the middle button in AttemptOver leads back too
expect_caption Ordelin "middle press after the mistake"
click $((cell / 2)) $((cell / 2)) 1
expect_caption "次の画数 1" "practice a third time"
click 5 5 3
expect_caption Ordelin "right press in practice"
expect_menus off on "kanji cells after a right press"
click $((cell / 2)) $((cell / 2)) 3
sleep 0.3
expect_menus on on "groups after a right press on a kanji cell"
shot "$screens/7-groups-again.png"

# --- The version box, over the window, closed with OK. その他's items:
# 書き始め判定を厳しくする, なぞって書く, 間違えたら正しい画を見せる, 効果音, バージョン情報.
choose $other_menu_x 4 5
box=$(wait_window バージョン情報) || fail "no box titled バージョン情報"
import -window "$box" "$screens/11-version.png"
press_ok "$box" || fail "the version box stayed open after OK"
expect_menus on on "groups after the version box"

# --- Sound off: a mistake is silent.
choose $other_menu_x 3 5
click 100 50 1
click $((cell / 2)) $((cell / 2)) 1
expect_caption "次の画数 1" "practice with sound off"
click "${seeds[1]%,*}" "${seeds[1]#*,}" 1
expect_caption "間違い" "a mistake with sound off"
[ "$(sound_calls)" = 2 ] || fail "a sound played while sound was off"
click 5 5 1
click 5 5 3

# --- A second start ends at once and leaves the first alone.
before=$(xdotool search --class ordelin.exe 2>/dev/null | wc -l)
timeout 60 wine "$folder/ordelin.exe" || fail "the second start did not end by itself"
sleep 0.5
[ "$(xdotool search --class ordelin.exe 2>/dev/null | wc -l)" = "$before" ] || fail "the second start made windows"
expect_caption Ordelin "the first instance after a second start"

# --- The data set switch: 2000 (the practice set: group 1 is 十 一 二).
choose $os_menu_x 2 3
open_menu $os_menu_x || fail "mnu_OS after the switch"
import -window root "$tmp/root.png"
read -r w h left top < <(popup)
convert "$tmp/root.png" -crop "$((w + 2))x$((h + menu_height + 2))+$((left - 1))+$((top - menu_height - 1))" +repage "$screens/8-data-set-menu.png"
close_menu
click 100 50 1
click 100 100 1
expect_caption "次の画数 1" "十 of the second data set"
click 100 185 1
expect_caption "次の画数 2" "stroke 1 of 十"
click 200 60 1
expect_caption "正解 総画数 2" "十 of the second data set completed"
shot "$screens/9-second-data-set.png"

# --- Alt+F4 closes the window and ends the program.
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --window "$win" alt+F4 2>/dev/null
wait_exit "${pids[0]}" || fail "Alt+F4 did not end the program"

# --- A folder without data: the message box, and no window.
wine "$tmp/NoData/ordelin.exe" &
nodata=$!
box=$(wait_window エラー) || fail "no message box titled エラー"
sleep 0.5
import -window "$box" "$screens/10-no-data.png"
[ -z "$(xdotool search --onlyvisible --name '^Ordelin$' 2>/dev/null)" ] || fail "the window showed without data"
press_ok "$box" || fail "the message box stayed open after OK"
wait_exit "$nodata" || fail "the program went on after the message box"
echo "all screens passed; screenshots in $screens"
