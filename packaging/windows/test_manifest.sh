#!/usr/bin/env bash
# Every shipped executable carries the one manifest of app/win32/ordelin.manifest
# among its resources, once: UTF-8 as its code page and long paths hold for
# the tools as for the program.
#   test_manifest.sh <objcopy> <ordelin.manifest> <program.exe>...
set -euo pipefail
objcopy=$1 manifest=$2
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for exe in "$@"; do
  "$objcopy" -O binary --only-section=.rsrc "$exe" "$tmp/rsrc.bin"
  count=$(python3 -c 'import sys; print(open(sys.argv[2], "rb").read().count(open(sys.argv[1], "rb").read()))' \
    "$manifest" "$tmp/rsrc.bin")
  echo "$(basename "$exe"): the manifest $count time(s) among its resources"
  [ "$count" = 1 ] || status=1
done
exit $status
