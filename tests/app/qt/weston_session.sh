# Sourced after x_session.sh by the tests that run the program on Wayland.
# start_weston SOCKET OPTIONS...: starts weston with OPTIONS, listening on
# SOCKET in the test's runtime folder, its log in $tmp/weston.log, and waits
# until the socket is there; fails, showing the log, when it never comes.
start_weston() {
  local socket=$1
  shift
  weston --socket="$socket" --idle-time=0 "$@" >"$tmp/weston.log" 2>&1 &
  started $!
  for _ in $(seq 1 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0; sleep 0.1; done
  echo "weston did not start" >&2
  cat "$tmp/weston.log" >&2
  return 1
}

# Under LeakSanitizer (scripts/sanitize.sh): Qt's Wayland plugin sets up
# Mesa's EGL, which keeps memory to the end of the process in a driver it
# unloads before the leak check. The fast unwinder stops in the driver's
# frames, so such a report names no library that a suppression could
# match: on Wayland, leaks are traced with the full unwinder.
if [ -n "${LSAN_OPTIONS:-}" ]; then
  export LSAN_OPTIONS=$LSAN_OPTIONS:fast_unwind_on_malloc=0
fi
