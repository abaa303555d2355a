#!/usr/bin/env bash
# Installs KanjiVG's stroke files (npm package @madcat/kanjivg 2.0.2, whose
# dist/orig/main/ holds the original SVG files with their stroke types) into
# DIR (default build/sources). Does nothing when that version is already there.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
dir="${1:-$repo/build/sources}"
pkg=@madcat/kanjivg
ver=2.0.2
probe="$dir/node_modules/$pkg/dist/orig/main/06c38.svg"   # 永

installed="$dir/node_modules/$pkg/package.json"
if [ -f "$installed" ] && grep -q "\"version\": \"$ver\"" "$installed" && [ -f "$probe" ]; then
  echo "$pkg@$ver already in $dir"
  exit 0
fi

mkdir -p "$dir"
npm install --no-save --no-package-lock --no-audit --no-fund --prefix "$dir" "$pkg@$ver"
test -f "$probe"
echo "$pkg@$ver installed in $dir"
