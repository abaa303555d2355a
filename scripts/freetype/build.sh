#!/usr/bin/env bash
# Builds FreeType as a static library for another platform than the build
# machine, from Debian's own source package: the very version the Linux build
# links (libfreetype-dev), with Debian's patches and options, and with
# raster-long.patch, which gives the monochrome rasteriser the 64-bit `long'
# of Linux so that every glyph comes out as on Linux (see the patch).
#   scripts/freetype/build.sh <source folder> <install prefix> [cmake options...]
# The cmake options name the platform (its toolchain file). The source
# package is fetched once into <source folder> (`apt-get source`, for which
# a deb-src entry is added for the archive the machine already installs
# from: needs root or sudo once). Skips the build when <install
# prefix>/lib/libfreetype.a is newer than the patch and this script.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$(mkdir -p "$2" && cd "$2" && pwd)
shift 2
patch=$here/raster-long.patch
if [ "$prefix/lib/libfreetype.a" -nt "$patch" ] && [ "$prefix/lib/libfreetype.a" -nt "$0" ]; then
  exit 0
fi
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
jobs=${ORDELIN_JOBS:-$(nproc)}

# deb-src entries for the archives the machine's deb entries name, so that
# `apt-get source` finds the source of exactly what is installed.
add_deb_src() {
  local list=/etc/apt/sources.list.d/ordelin-deb-src.sources
  [ -f "$list" ] && return 0
  local SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  local tmp
  tmp=$(mktemp)
  # deb822 files: every stanza whose Types name deb, again as deb-src.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && !/Enabled: *no/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  # One-line lists.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[ \t]*deb[ \t]/deb-src /p' "$f" >>"$tmp.list"
  done
  $SUDO install -m 644 "$tmp" "$list"
  if [ -s "$tmp.list" ]; then $SUDO install -m 644 "$tmp.list" "${list%.sources}.list"; fi
  rm -f "$tmp" "$tmp.list"
  $SUDO apt-get update -q
}

version=$(dpkg-query -W -f='${source:Version}' libfreetype-dev)
tree=$src/freetype-${version%-*}  # the upstream version, as dpkg-source names the tree
dsc=$src/freetype_${version#*:}.dsc
if [ ! -f "$dsc" ]; then
  add_deb_src
  rm -rf "$tree"
  (cd "$src" && apt-get source -q --download-only "freetype=$version")
fi
# The tree is unpacked again from the downloaded package when it carries
# another version of the patch than this one.
if [ ! -d "$tree" ] || ! cmp -s "$patch" "$tree/.ordelin-raster-long.patch"; then
  rm -rf "$tree" "$src/freetype-build"
  (cd "$src" && dpkg-source -x "$dsc" "$tree")
  patch -d "$tree" -p1 -N <"$patch"
  cp "$patch" "$tree/.ordelin-raster-long.patch"
fi

# The options of Debian's build that shape a glyph (ftoption.h as Debian
# patches it: subpixel hinting, the TrueType interpreter); no zlib, PNG,
# HarfBuzz or Brotli, which only bitmap and colour fonts and WOFF2 use.
cmake -S "$tree" -B "$src/freetype-build" "${generator[@]}" "$@" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake --build "$src/freetype-build" --parallel "$jobs"
cmake --install "$src/freetype-build"
# Its licence, for the folder that ships what links it.
install -D -m 644 "$tree/docs/FTL.TXT" "$prefix/share/licenses/freetype/FTL.TXT"
touch "$prefix/lib/libfreetype.a"
