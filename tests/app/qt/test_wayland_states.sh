#!/usr/bin/env bash
# Runs PROGRAM, the window tests of test_wayland_states.cpp, on Wayland in a
# weston compositor of its own that draws on no screen (its headless
# backend): no X server and no pointer are needed.
# Usage: test_wayland_states.sh PROGRAM [test options]
set -uo pipefail
program=$(realpath "$1")
shift
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/weston_session.sh"
start_weston ordelin-states --backend=headless-backend.so --width=1024 --height=768 || exit 1
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=ordelin-states "$program" "$@"
status=$?
[ "$status" -eq 0 ] || { echo "the test program ended with status $status; weston's log:"; cat "$tmp/weston.log"; }
exit "$status"
