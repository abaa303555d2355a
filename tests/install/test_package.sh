#!/usr/bin/env bash
# Builds the Debian package with CPack and checks what it holds and what it
# depends on.
# Usage: test_package.sh BUILD_DIR OUT_DIR   (the .deb is left in OUT_DIR)
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
fail=0
check() {  # description, condition
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi
}

rm -rf "$out"
mkdir -p "$out"
(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out") >"$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log"; exit 1; }
debs=("$out"/ordelin_*.deb)
check "one package ordelin_VERSION_ARCH.deb" '[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ]'
deb=${debs[0]}
echo "package: $(basename "$deb")"

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$out/files.txt"
has() { grep -qx "$1" "$out/files.txt"; }
for f in /usr/lib/ordelin/ordelin /usr/lib/ordelin/ordelin-check \
         /usr/lib/ordelin/KanjiDataXP.txt /usr/lib/ordelin/OrdelinKyokasho.ttf \
         /usr/lib/ordelin/seikai.wav /usr/lib/ordelin/miss.wav /usr/lib/ordelin/modules/ordelin-sound.so \
         /usr/lib/ordelin/licenses/LICENSE-Ordelin.txt /usr/lib/ordelin/licenses/README.txt \
         /usr/lib/ordelin/licenses/CC-BY-SA-3.0.txt /usr/lib/ordelin/licenses/KanjiVG-NOTICE.txt \
         /usr/bin/ordelin /usr/bin/ordelin-check \
         /usr/share/applications/ordelin.desktop /usr/share/doc/ordelin/copyright \
         /usr/share/doc/ordelin/changelog.gz /usr/share/metainfo/org.ordelin.Ordelin.metainfo.xml \
         /usr/share/man/man1/ordelin.1.gz /usr/share/man/man1/ordelin-check.1.gz \
         /usr/share/icons/hicolor/32x32/apps/ordelin.png \
         /usr/share/icons/hicolor/256x256/apps/ordelin.png \
         /usr/share/icons/hicolor/scalable/apps/ordelin.svg; do
  check "package holds $f" 'has "$f"'
done
# Every kanji set of the program folder: its data set and its glyph font.
for f in "$build"/bin/KanjiData*.txt "$build"/bin/OrdelinKyokasho*.ttf; do
  check "package holds the kanji set file $(basename "$f")" 'has "/usr/lib/ordelin/$(basename "$f")"'
done
check "package installs under /usr only" '! grep -v "^/usr/\|^/$\|^/usr$" "$out/files.txt"'
check "package holds no build or test files" '! grep -qi "test\|CMake\|\.o$\|\.a$" "$out/files.txt"'
dpkg-deb -c "$deb" | grep ' ./usr/bin/ordelin$' | grep -q '^-rwxr-xr-x' && launcher_ok=1 || launcher_ok=0
check "launcher is executable" '[ "$launcher_ok" -eq 1 ]'

mkdir "$out/root"
dpkg-deb -x "$deb" "$out/root"
for f in ordelin ordelin-check modules/ordelin-sound.so; do
  check "$f is stripped" '! readelf -S "$out/root/usr/lib/ordelin/$f" | grep -q "\.symtab\|\.debug_info"'
done

fields() { dpkg-deb -f "$deb" "$1"; }
echo "Depends: $(fields Depends)"
check "package name" '[ "$(fields Package)" = ordelin ]'
check "version 1.33" '[ "$(fields Version)" = 1.33 ]'
check "architecture of this machine" '[ "$(fields Architecture)" = "$(dpkg --print-architecture)" ]'
depends=$(fields Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libqt6multimedia6 libfreetype6 libc6 libstdc++6 qt6-qpa-plugins fonts-ipafont-gothic fonts-dejavu-core pulseaudio; do
  check "depends on $dep" '[[ ", $depends," == *", $dep"[\ ,]* ]]'
done
exit "$fail"
