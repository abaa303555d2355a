#!/usr/bin/env bash
# Runs a Windows program under Wine for the cross build's tests:
#   wine-run.sh program.exe [arguments...]
#   wine-run.sh --init <build folder>   (only makes the prefix)
# The Wine prefix is private to the build folder: $ORDELIN_WINEPREFIX, else
# wine/ in the build folder (the nearest folder with a CMakeCache.txt above
# the current folder or the program), else wine/ beside the program. It is
# made once, by the first run; Wine's own messages are silenced.
set -euo pipefail
build_folder_of() {
  local dir=$1
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ -f "$dir/CMakeCache.txt" ] && echo "$dir"
}
prefix=${ORDELIN_WINEPREFIX:-}
init=false
if [ "${1:-}" = --init ]; then
  init=true
  prefix=$(cd "$2" && pwd)/wine
elif [ -z "$prefix" ]; then
  program_dir=$(cd "$(dirname "$1")" && pwd)
  build=$(build_folder_of "$PWD" || build_folder_of "$program_dir" || echo "$program_dir")
  prefix=$build/wine
fi
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No window of Wine's own (the "Wine configuration is being updated" box) and
# no Mono or Gecko installers: the tests need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
if [ ! -f "$prefix/.ordelin-ready" ]; then
  mkdir -p "$prefix"
  (
    flock 9
    if [ ! -f "$prefix/.ordelin-ready" ]; then
      wineboot --init >/dev/null 2>&1 || true
      wineserver --wait || true
      touch "$prefix/.ordelin-ready"
    fi
  ) 9>"$prefix.lock"
fi
$init && exit 0
exec wine "$@"
