#!/usr/bin/env bash
# Runs a tool of another build (Windows under Wine, WebAssembly under
# Node.js) and the same tool of the Linux build with the same arguments;
# their outputs must be equal, line for line (the Windows C runtime's CR LF
# line ends aside).
#   same_as_linux.sh <where> <runner> <tool> <Linux tool> [arguments...]
# <where> names the other build in the messages ("under Wine"); <runner>
# starts its tool (scripts/windows/wine-run.sh, node).
# Exits 77 (skipped) when the Linux build has no such tool.
set -euo pipefail
where=$1 runner=$2 other_tool=$3 linux_tool=$4
shift 4
if [ ! -x "$linux_tool" ]; then
  echo "no Linux build of $(basename "$linux_tool") at $linux_tool: nothing to compare with" >&2
  exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$linux_tool" "$@" >"$out/linux.txt" &
linux=$!
"$runner" "$other_tool" "$@" | tr -d '\r' >"$out/other.txt"
wait "$linux"
if ! diff -u "$out/linux.txt" "$out/other.txt" >"$out/diff.txt"; then
  echo "$(basename "$other_tool") $where differs from Linux in $(grep -c '^+[^+]' "$out/diff.txt") lines:"
  head -n 60 "$out/diff.txt"
  exit 1
fi
echo "$(wc -l <"$out/linux.txt") lines, the same on Linux and $where; the last:"
tail -n 3 "$out/linux.txt"
