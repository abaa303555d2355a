#!/usr/bin/env bash
# Start-ups of PROGRAM that end on an error: each shows a message box titled
# エラー and no window of its own, and once the box is closed (Enter presses
# its OK button) the program ends with status 1. The program reads its files
# from its own folder, so each case runs a copy of it in a folder of its own.
# Meant to run under xvfb-run.
# Usage: test_exit_status.sh PROGRAM
set -uo pipefail
program=$1
beside=$(dirname "$program")
source "$(dirname "$0")/x_session.sh"
cd /

# Makes the program folder of a case: the program and the glyph font, then
# runs the given commands in it.
case_folder() {  # name, commands
  dir=$tmp/$1
  mkdir -p "$dir"
  cp "$program" "$beside/OrdelinKyokasho.ttf" "$dir/"
  (cd "$dir" && eval "$2")
}

# Starts the case's program and closes its message box; sets box, windows
# (the number of the program's own windows shown) and code.
run_case() {  # name
  "$tmp/$1/$(basename "$program")" >/dev/null 2>&1 &
  local pid=$!
  started "$pid"
  box=$(timeout 30 xdotool search --sync --onlyvisible --name '^エラー$' | head -n 1)
  windows=$(xdotool search --onlyvisible --name '^Ordelin$' 2>/dev/null | wc -l)
  if [ -n "$box" ]; then
    xdotool windowfocus --sync "$box"
    xdotool key Return
  fi
  timeout 30 tail --pid="$pid" -f /dev/null
  wait "$pid"
  code=$?
}

case_folder no-data-set true
case_folder damaged-data-set "printf '9\r\n' >KanjiDataXP.txt"
case_folder font-cut-short "cp '$beside/KanjiDataXP.txt' . && head -c 400000 '$beside/OrdelinKyokasho.ttf' >OrdelinKyokasho.ttf"
for name in no-data-set damaged-data-set font-cut-short; do
  run_case "$name"
  check "$name: the message box shows" '[ -n "$box" ]'
  check "$name: no window of the program shows" '[ "$windows" -eq 0 ]'
  check "$name: the program ends with status 1" '[ "$code" -eq 1 ]'
done
exit "$fail"
