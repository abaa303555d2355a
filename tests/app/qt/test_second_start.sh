#!/usr/bin/env bash
# Starts PROGRAM twice on the X display in use: while the first runs, the
# second ends at once with status 0, prints nothing and maps no window; the
# first goes on. After the first is killed, a new start shows its window
# again, taking over the lock left behind. A folder in the lock file's place
# does not stop a start. Meant to run under xvfb-run.
# Usage: test_second_start.sh PROGRAM
set -uo pipefail
program=$1
source "$(dirname "$0")/x_session.sh"
cd /
windows() { xdotool search --onlyvisible --name '^Ordelin$' 2>/dev/null | wc -l; }

"$program" &
first=$!
started "$first"
ordelin_window >/dev/null
check "the first start shows its window" '[ "$(windows)" -eq 1 ]'

# Every window mapped on the screen while the second start runs is reported
# by xev as a MapNotify on the root window.
xev -root -event substructure >"$tmp/xev.log" 2>&1 &
xev=$!
started "$xev"
sleep 0.5
timeout 30 "$program" >"$tmp/out" 2>"$tmp/err"
code=$?
sleep 0.5
kill "$xev" 2>/dev/null
check "the second start ends with status 0" '[ "$code" -eq 0 ]'
check "the second start prints nothing to stdout" '[ ! -s "$tmp/out" ]'
check "the second start prints nothing to stderr" '[ ! -s "$tmp/err" ]'
check "the second start maps no window" '! grep -q MapNotify "$tmp/xev.log"'
check "the first instance goes on" 'kill -0 "$first" 2>/dev/null'
check "one window named Ordelin" '[ "$(windows)" -eq 1 ]'

# A killed instance leaves its lock behind; the next start takes it over.
kill -KILL "$first"
wait "$first" 2>/dev/null
"$program" &
last=$!
started "$last"
check "after the first is killed, a new start shows its window" '[ -n "$(ordelin_window)" ]'
kill "$last"
wait "$last" 2>/dev/null

# A folder where the lock file belongs tells nothing of another instance: the
# program says so on stderr and starts.
mkdir -m 700 "$tmp/blocked" && mkdir "$tmp/blocked/ordelin.lock"
XDG_RUNTIME_DIR=$tmp/blocked "$program" 2>"$tmp/blocked.err" &
started $!
check "with a folder in the lock file's place, the program starts" '[ -n "$(ordelin_window)" ]'
check "and says on stderr that it could not check for another instance" \
  'grep -q "^ordelin: cannot check whether Ordelin runs already: $tmp/blocked/ordelin.lock is a folder" "$tmp/blocked.err"'

[ "$fail" -eq 0 ] || { echo "stderr of the second start:"; cat "$tmp/err"; echo "stderr of the blocked start:"; cat "$tmp/blocked.err"; }
exit "$fail"
