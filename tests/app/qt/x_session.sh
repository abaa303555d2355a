# Sourced by the tests that run the program on a virtual X server: a
# temporary folder with its own runtime folder (which holds the instance
# lock), the Qt platform for X, and every process started with `started`
# ended when the test ends.
tmp=$(mktemp -d)
pids=()
end_session() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap end_session EXIT
mkdir -p -m 700 "$tmp/run"
export XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=xcb
started() { pids+=("$1"); }
# Waits until a window named Ordelin is shown and prints its id.
ordelin_window() { timeout 60 xdotool search --sync --onlyvisible --name '^Ordelin$' | head -n 1; }
# Prints "ok: DESCRIPTION" or "FAILED: DESCRIPTION" as CONDITION holds, and
# remembers a failure in $fail, which the test ends with.
fail=0
check() {  # description, condition
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi
}
