#!/usr/bin/env bash
# ordelin-check.exe as a teacher runs it: from the folder of the unpacked zip
# whose path has Japanese in it, in a command prompt whose console prints in
# code page 932 (Japanese Windows' own). It must pass on the data set beside
# it, and the console must be left in code page 932: the checker prints in
# UTF-8 only while it runs. Wine gives a program a console only on a
# terminal, so the command prompt runs on a pseudo-terminal (script).
#   test_tools_console.sh <wine-run.sh> <ordelin-check.exe> <console_code_page.exe> <program files folder>
set -euo pipefail
wine_run=$1 check=$2 probe=$3 files=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
folder="$tmp/漢字 フォルダー/Ordelin"
mkdir -p "$folder"
cp "$check" "$probe" "$files/KanjiDataXP.txt" "$files/OrdelinKyokasho.ttf" "$folder/"
# Wine's prefix is the build folder's (wine-run.sh finds it from the
# current folder, which here is outside the build folder).
export ORDELIN_WINEPREFIX=${ORDELIN_WINEPREFIX:-$(cd "$(dirname "$check")/.." && pwd)/wine}
cd "$folder"
# Each run of the checker, with the status it must end with: a pass, an
# error return (an unknown option), exit() from the middle of the command
# line (an option without its value) and a file that cannot be read.
runs=("--quiet|0" "--no-such-option|2" "--data|2" "--data no-such-file.txt|1")
commands="console_code_page.exe 932"
for run in "${runs[@]}"; do
  commands+=" & ordelin-check.exe ${run%|*} & echo status %ERRORLEVEL% & console_code_page.exe"
done
# The console's cursor moves stand for spaces on the terminal: put them back.
script -qec "$(printf '%q ' "$wine_run" cmd /c "$commands")" /dev/null </dev/null |
  perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g; s/ +$//' >"$tmp/out.txt"
[ "$(head -n 1 "$tmp/out.txt")" = 'code page 932' ] || { echo "FAIL: the console did not take code page 932 first"; exit 1; }
grep -qx 'all records pass' "$tmp/out.txt" || { cat "$tmp/out.txt"; echo "FAIL: ordelin-check did not pass in $folder"; exit 1; }
mapfile -t after < <(grep -A1 '^status' "$tmp/out.txt" | grep -v '^--$')
for i in "${!runs[@]}"; do
  run=${runs[$i]}
  status=${after[$((2 * i))]:-none} page=${after[$((2 * i + 1))]:-none}
  echo "ordelin-check.exe ${run%|*}: $status, then $page"
  [ "$status" = "status ${run#*|}" ] || { echo "FAIL: expected status ${run#*|}"; exit 1; }
  [ "$page" = 'code page 932' ] || { echo "FAIL: the console is left in $page, not in code page 932"; exit 1; }
done
echo "ordelin-check passed in $folder and left the console in code page 932 each time"
