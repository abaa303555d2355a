#!/usr/bin/env bash
# The command line of ordelin-check: --help prints the usage to stdout and
# exits 0; a wrong command line, and a --kanji that the data set does not
# hold, are named on stderr with exit status 2 and no contact sheet.
# Runs on the first two records of the shipped data set (日 and 一).
# Usage: test_check_command_line.sh ORDELIN_CHECK PROGRAM_DIR
set -uo pipefail
check_program=$1
dir=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

# The first two records: each spans its separator and marker counts (items
# 2 and 5 of its second line) plus 7 lines.
LC_ALL=C awk -F, -v want=2 'NR == next_start { if (++count > want) exit; start = NR }
  NR == start + 1 { next_start = start + $2 + $5 + 7 } { print }' next_start=1 \
  "$dir/KanjiDataXP.txt" >"$tmp/two.txt"

run() {
  rm -f "$tmp/sheet.png"
  "$check_program" --data "$tmp/two.txt" --font "$dir/OrdelinKyokasho.ttf" --quiet "$@" >"$tmp/out" 2>"$tmp/err"
  code=$?
  out=$(cat "$tmp/out")
  err=$(cat "$tmp/err")
}
check() {  # description, condition
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; printf '%s\n' "$out" "$err" | sed 's/^/  | /'; fi
}

run --help
check "--help exits 0" '[ "$code" -eq 0 ]'
check "--help prints the usage to stdout" '[[ "$out" == "usage: ordelin-check "* ]] && [ -z "$err" ]'
check "--help explains --kanji" '[[ "$out" == *"--kanji    the kanji of the contact sheet"*"each must be in the data set"* ]]'

run --sheet "$tmp/sheet.png" --kanji 一日
check "kanji of the set: exit 0" '[ "$code" -eq 0 ]'
check "kanji of the set: the sheet is written" '[ -s "$tmp/sheet.png" ] && [[ "$out" == *"contact sheet of 2 kanji"* ]]'

# arguments | what stderr must name
while IFS='|' read -r args named; do
  # shellcheck disable=SC2086
  run --sheet "$tmp/sheet.png" $args
  check "'$args' exits 2" '[ "$code" -eq 2 ]'
  check "'$args' names $named on stderr" '[[ "$err" == "ordelin-check: "*"$named"* ]]'
  check "'$args' checks nothing and draws no sheet" '[ -z "$out" ] && [ ! -e "$tmp/sheet.png" ]'
done <<'EOF'
--kanji 鬱|鬱 (--kanji) is not in
--kanji 日鬱一|鬱 (--kanji) is not in
--bogus|--bogus
EOF

run --data
check "an option without its value exits 2" '[ "$code" -eq 2 ] && [[ "$err" == "usage: ordelin-check "* ]]'
exit "$fail"
