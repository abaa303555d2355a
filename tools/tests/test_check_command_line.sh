#!/usr/bin/env bash
# The command line of ordelin-check: --help prints the usage to stdout and
# exits 0; a wrong command line (an unknown option or set, a value that is
# not a number), and a --kanji that the data set does not hold, are named on
# stderr with exit status 2 and no contact sheet; a picture that cannot be
# written is named with exit status 1 before anything is checked. And that of
# ordelin-build-data: the same for its numbers and its --out.
# Runs on the first two records of the shipped data set (日 and 一).
# Usage: test_check_command_line.sh ORDELIN_CHECK PROGRAM_DIR [ORDELIN_BUILD_DATA]
set -uo pipefail
check_program=$1
dir=$2
build_program=${3:+$(realpath "$3")}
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
--set grade9|no kanji set is named grade9 (--set)
--min-start-eighth abc|--min-start-eighth wants a number, not abc
--max-inverted 1x|--max-inverted wants a number, not 1x
--min-red nan|--min-red wants a number, not nan
EOF

# A picture that cannot be written: named before the check, exit status 1.
while IFS='|' read -r args; do
  # shellcheck disable=SC2086
  run --medians /dev/null $args
  check "'$args' exits 1" '[ "$code" -eq 1 ]'
  check "'$args' is named on stderr" '[[ "$err" == "ordelin-check: $tmp"*": cannot be written" ]]'
  check "'$args' checks nothing" '[ -z "$out" ]'
done <<EOF
--sheet $tmp/none/sheet.png
--start-sheet $tmp/none/start.png
--sheet $tmp
EOF

# --set picks the set's data set and glyph font beside the program: the
# common set's are those of the default.
run_beside() { "$check_program" --quiet "$@" >"$tmp/out" 2>"$tmp/err"; code=$?; out=$(cat "$tmp/out"); err=$(cat "$tmp/err"); }
run_beside --set grade1 --kanji 鬱
check "--set grade1 reads KanjiDataXP-grade1.txt" '[ "$code" -eq 2 ] && [[ "$err" == *"is not in "*"/KanjiDataXP-grade1.txt" ]]'
run_beside --set common --kanji 鬱
check "--set common reads KanjiDataXP.txt" '[ "$code" -eq 2 ] && [[ "$err" == *"is not in "*"/KanjiDataXP.txt" ]]'

# ordelin-build-data: arguments | exit status | what stderr must name
if [ -n "$build_program" ]; then
  while IFS='|' read -r args want named; do
    rm -f "$tmp/built.txt"
    # From the scratch folder, where the builder's default inputs are not.
    # shellcheck disable=SC2086
    (cd "$tmp" && exec "$build_program" --out "$tmp/built.txt" $args) >"$tmp/out" 2>"$tmp/err"
    code=$?
    out=$(cat "$tmp/out")
    err=$(cat "$tmp/err")
    check "ordelin-build-data '$args' exits $want" '[ "$code" -eq "$want" ]'
    check "ordelin-build-data '$args' names $named on stderr" '[[ "$err" == "ordelin-build-data: $named"* ]]'
    check "ordelin-build-data '$args' builds nothing" '[ -z "$out" ] && [ ! -e "$tmp/built.txt" ]'
  done <<EOF
--jobs x|2|--jobs wants a whole number of at least 1, not x
--jobs 0|2|--jobs wants a whole number of at least 1, not 0
--jobs 2.5|2|--jobs wants a whole number of at least 1, not 2.5
--explain-stroke abc|2|--explain-stroke wants a whole number of at least 1, not abc
--bogus|2|unknown option --bogus
--out $tmp/none/KanjiDataXP.txt|1|$tmp/none/KanjiDataXP.txt: cannot be written
--out $tmp|1|$tmp: cannot be written
EOF
fi

run --data
check "an option without its value exits 2" '[ "$code" -eq 2 ] && [[ "$err" == "usage: ordelin-check "* ]]'
exit "$fail"
