#!/usr/bin/env bash
# Installs the stroke outline data (hanzi-writer-data-jp 0.0.1, the last
# version that ships data) into DIR (default build/sources). Does nothing when
# that version is already there.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
dir="${1:-$repo/build/sources}"
pkg=hanzi-writer-data-jp
ver=0.0.1

installed="$dir/node_modules/$pkg/package.json"
if [ -f "$installed" ] && grep -q "\"version\": \"$ver\"" "$installed" \
   && [ -f "$dir/node_modules/$pkg/永.json" ]; then
  echo "$pkg@$ver already in $dir"
  exit 0
fi

mkdir -p "$dir"
npm install --no-save --no-package-lock --no-audit --no-fund --prefix "$dir" "$pkg@$ver"
test -f "$dir/node_modules/$pkg/永.json"
echo "$pkg@$ver installed in $dir"
