#!/usr/bin/env bash
# How ordelin.exe starts from the folders a school's PCs put it in, under
# Wine on this X display:
#   - from inside the zip, where Explorer copies ordelin.exe alone to a
#     folder like %TEMP%\Temp1_ordelin-1.33-windows-x64.zip\Ordelin: a message
#     that the zip must be extracted (展開) first, and status 1;
#   - from a folder whose path is 300 characters long: the window, group 1
#     and its first kanji ready to practise;
#   - while an instance started as administrator runs, whose mutex this one
#     may not open (hold_mutex.exe stands for it): it ends at once, status 0,
#     without a window.
#   test_start_folders.sh ordelin.exe <program files folder> <folder of hold_mutex.exe and window_text.exe> <work folder>
# Run it under xvfb-run. Wine's prefix is <work>/wine, shared with the learner's test.
set -euo pipefail
exe=$1 files=$2 helpers=$3 work=$4
screens=$work/screens-start
mkdir -p "$screens"
rm -f "$screens"/*.png
tmp=$(mktemp -d)
export WINEPREFIX=$work/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
pids=()
holder=""
cleanup() {
  [ -z "$holder" ] || exec 8>&-
  wineserver -k 2>/dev/null || true
  rm -rf "$tmp" "${copy:-}"
}
trap cleanup EXIT
source "$(dirname "$0")/wine_window.sh"
make_prefix

# --- From inside the zip: Explorer's copy of ordelin.exe alone, in the
# user's temporary folder.
temp=$(winepath -u "$(wine cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')")
copy="$temp/Temp1_ordelin-1.33-windows-x64.zip"
mkdir -p "$copy/Ordelin"
cp "$exe" "$copy/Ordelin/ordelin.exe"
wine "$copy/Ordelin/ordelin.exe" &
started=$!
box=$(wait_window エラー) || fail "no message box titled エラー from inside the zip"
sleep 0.5
import -window "$box" "$screens/from-zip.png"
text=$(message_text "$helpers")
echo "message from inside the zip:"
echo "$text"
grep -q '展開' <<<"$text" || fail "the message does not say to extract (展開) the zip: $text"
grep -q 'Extract' <<<"$text" || fail "the message has no English: $text"
[ -z "$(xdotool search --onlyvisible --name '^Ordelin$' 2>/dev/null)" ] || fail "the window showed from inside the zip"
press_ok "$box" || fail "the message box stayed open after OK"
status=0
wait "$started" || status=$?
[ "$status" = 1 ] || fail "from inside the zip the program ended with status $status, not 1"
rm -rf "$copy"

# --- A folder whose path is 300 characters long: the program, its data set
# and glyph font, and the sounds.
long=$tmp/Ordelin
while [ ${#long} -lt 300 ]; do long+=/folder-of-a-long-path-0123456789; done
mkdir -p "$long"
cp "$exe" "$long/ordelin.exe"
cp "$files"/KanjiDataXP.txt "$files"/OrdelinKyokasho.ttf "$files"/seikai.wav "$files"/miss.wav "$long/"
echo "a folder of $((${#long} + 2)) characters: Z:${long//\//\\}"
first_kanji_clicks "$long/KanjiDataXP.txt"
start "$long"
expect_caption Ordelin "start-up in the long folder"
click 100 50 1
expect_caption Ordelin "kanji cells in the long folder"
click $((cell / 2)) $((cell / 2)) 1
expect_caption "次の画数 1" "practice in the long folder"
shot "$screens/long-folder.png"
xdotool key --window "$win" alt+F4 2>/dev/null
wait_exit "${pids[0]}" || fail "Alt+F4 did not end the program"

# --- The mutex of an instance that this one may not open.
exec 8> >(wine "$helpers/hold_mutex.exe" >"$tmp/holder.txt" 2>&1)
holder=$!
for _ in $(seq 50); do
  grep -q holding "$tmp/holder.txt" 2>/dev/null && break
  sleep 0.2
done
grep -q holding "$tmp/holder.txt" || fail "hold_mutex.exe: $(cat "$tmp/holder.txt")"
status=0
timeout 60 wine "$long/ordelin.exe" || status=$?
[ "$status" = 0 ] || fail "beside an instance it may not open, the program ended with status $status, not at once with 0"
[ -z "$(xdotool search --onlyvisible --name '^Ordelin$' 2>/dev/null)" ] || fail "a second window showed"
echo "all start folders passed; screenshots in $screens"
