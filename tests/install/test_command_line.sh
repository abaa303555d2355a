#!/usr/bin/env bash
# The command line of ordelin: --help and --version print to stdout and exit 0;
# anything else prints a short error and the help to stderr and exits 2. All
# of it happens before any window: the runs below have no display and ask for
# the X11 platform, which would abort a program that had opened one. Qt's own
# options are passed over by these checks and work as in every Qt program.
# Usage: test_command_line.sh PROGRAM
set -uo pipefail
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

# Runs the program with the given arguments; sets code, out and err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >"$tmp/out" 2>"$tmp/err"
  code=$?
  out=$(cat "$tmp/out")
  err=$(cat "$tmp/err")
}
check() {  # description, condition
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi
}

run --version
check "--version exits 0" '[ "$code" -eq 0 ]'
check "--version prints exactly the version" '[ "$out" = "Ordelin ver1.33" ]'
check "--version writes nothing to stderr" '[ -z "$err" ]'

run --help
check "--help exits 0" '[ "$code" -eq 0 ]'
check "--help prints the usage" '[[ "$out" == "Usage: ordelin [--help | --version]"* ]]'
check "--help names both options" '[[ "$out" == *"--help "*"show this help"* && "$out" == *"--version "*"show the version"* ]]'
check "--help writes nothing to stderr" '[ -z "$err" ]'
help=$out

# Qt's options around --version and --help.
for args in "-platform offscreen --version" "-reverse --version -style fusion" "--style=fusion --version"; do
  # shellcheck disable=SC2086
  run $args
  check "'$args' prints the version" '[ "$code" -eq 0 ] && [ "$out" = "Ordelin ver1.33" ] && [ -z "$err" ]'
done

for args in "--bogus" "-h" "--version --help" "kanji.txt" "-platform" "-reverse kanji.txt" "-style fusion -bogus"; do
  # shellcheck disable=SC2086
  run $args
  check "'$args' exits 2" '[ "$code" -eq 2 ]'
  check "'$args' writes nothing to stdout" '[ -z "$out" ]'
  check "'$args' names the problem first on stderr" '[[ "$(head -n 1 "$tmp/err")" == "ordelin: "* ]]'
  check "'$args' ends with the help on stderr" '[[ "$err" == *"$help" ]]'
done
run --bogus
check "an unknown argument is named" '[[ "$err" == *"--bogus"* ]]'


# With Qt's options only, the program starts: here -platform offscreen
# replaces the X11 platform asked for, which has no display and would abort.
# The window runs until the timeout ends it (status 124). A private runtime
# folder keeps the single-instance lock away from any other Ordelin.
mkdir -m 700 "$tmp/runtime"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" \
  timeout 5 "$program" -platform offscreen -reverse -style fusion >"$tmp/out" 2>"$tmp/err"
code=$?
check "'-platform offscreen -reverse -style fusion' starts the window" '[ "$code" -eq 124 ]'

exit "$fail"
