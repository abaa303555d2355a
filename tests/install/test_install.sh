#!/usr/bin/env bash
# Installs the build to a temporary prefix and starts the installed program:
# the program folder holds everything the program reads, the launchers find
# it from anywhere, the desktop entry and icons are in place, and the
# program, started through its launcher under a virtual X server, shows the
# seven group cells.
# Usage: test_install.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail=0
check() {  # description, condition
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi
}

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"

folder=$prefix/lib/ordelin
for f in ordelin ordelin-check; do
  check "program folder holds $f" '[ -x "$folder/$f" ]'
  check "launcher bin/$f" '[ -x "$prefix/bin/$f" ]'
done
for f in KanjiDataXP.txt OrdelinKyokasho.ttf seikai.wav miss.wav modules/ordelin-sound.so \
         licenses/LICENSE-Ordelin.txt licenses/README.txt licenses/CC-BY-SA-3.0.txt \
         licenses/KanjiVG-NOTICE.txt licenses/kanjidic2-EDRDG-copyright.txt; do
  check "program folder holds $f" '[ -s "$folder/$f" ]'
done
check "data set installed unchanged" 'cmp -s "$folder/KanjiDataXP.txt" "$build/bin/KanjiDataXP.txt"'
desktop=$prefix/share/applications/ordelin.desktop
check "desktop entry" '[ -s "$desktop" ]'
check "desktop entry starts ordelin" 'grep -qx "Exec=ordelin" "$desktop"'
check "desktop entry names its icon" 'grep -qx "Icon=ordelin" "$desktop"'
check "desktop entry is valid" 'desktop-file-validate "$desktop"'
# Software centres list the program from its AppStream metadata, which must
# validate without a warning (and without the network).
metainfo=$prefix/share/metainfo/org.ordelin.Ordelin.metainfo.xml
check "AppStream metadata is valid" 'appstreamcli validate --no-net "$metainfo"'
check "AppStream metadata launches the desktop entry" \
  'grep -q "<launchable type=\"desktop-id\">ordelin.desktop</launchable>" "$metainfo"'
# The manual pages, shown by man from the prefix.
for page in ordelin ordelin-check; do
  check "man $page" 'MANPATH="$prefix/share/man" man -P cat "$page" 2>"$tmp/man.err" | grep -q "^NAME" && [ ! -s "$tmp/man.err" ]'
done
for size in 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/ordelin.png
  check "icon ${size}x${size}" '[ "$(identify -format "%wx%h" "$icon")" = "${size}x${size}" ]'
done
check "scalable icon" '[ -s "$prefix/share/icons/hicolor/scalable/apps/ordelin.svg" ]'

# The launchers work from any folder and through a link to them.
mkdir "$tmp/elsewhere"
ln -s "$prefix/bin/ordelin" "$tmp/elsewhere/kanji"
ln -s "$prefix/bin/ordelin-check" "$tmp/elsewhere/check"
check "installed ordelin --version" '[ "$(cd / && "$prefix/bin/ordelin" --version)" = "Ordelin ver1.33" ]'
check "ordelin --version through a link of another name" '[ "$(cd / && "$tmp/elsewhere/kanji" --version)" = "Ordelin ver1.33" ]'
check "ordelin-check through a link of another name" '(cd / && "$tmp/elsewhere/check" --quiet --kanji 日) >/dev/null 2>&1'
# The checker finds the data set and font beside itself.
check "installed ordelin-check replays kanji of the installed data set" \
  '(cd / && "$prefix/bin/ordelin-check" --quiet --kanji 日右森) >"$tmp/check.log" 2>&1'

# Start the installed program through its launcher on a virtual X server.
check "installed program shows the seven group cells under X" \
  'xvfb-run -a -s "-screen 0 800x600x24" bash "$here/show_groups.sh" "$prefix/bin/ordelin" "$tmp/x"'

[ "$fail" -eq 0 ] || cat "$tmp/check.log" 2>/dev/null || true
exit "$fail"
