#!/usr/bin/env bash
# Runs a tool of the Windows build under Wine and the same tool of the Linux
# build with the same arguments; their outputs must be equal, line for line
# (the Windows C runtime's CR LF line ends aside).
#   same_as_linux.sh <wine-run.sh> <tool.exe> <Linux tool> [arguments...]
# Exits 77 (skipped) when the Linux build has no such tool.
set -euo pipefail
wine_run=$1 windows_tool=$2 linux_tool=$3
shift 3
if [ ! -x "$linux_tool" ]; then
  echo "no Linux build of $(basename "$linux_tool") at $linux_tool: nothing to compare with" >&2
  exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$linux_tool" "$@" >"$out/linux.txt" &
linux=$!
"$wine_run" "$windows_tool" "$@" | tr -d '\r' >"$out/windows.txt"
wait "$linux"
if ! diff -u "$out/linux.txt" "$out/windows.txt" >"$out/diff.txt"; then
  echo "$(basename "$windows_tool") under Wine differs from Linux in $(grep -c '^+[^+]' "$out/diff.txt") lines:"
  head -n 60 "$out/diff.txt"
  exit 1
fi
echo "$(wc -l <"$out/linux.txt") lines, the same on Linux and under Wine; the last:"
tail -n 3 "$out/linux.txt"
