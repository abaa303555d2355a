#!/usr/bin/env bash
# Builds FreeType as a static library for another platform than the build
# machine, from Debian's own source package: the very version the Linux build
# links (libfreetype-dev), with Debian's patches and options, and with
# raster-long.patch, which gives the monochrome rasteriser the 64-bit `long'
# of Linux so that every glyph comes out as on Linux (see the patch).
#   scripts/freetype/build.sh <source folder> <install prefix> [--modules FILE] [--options-off FILE] [cmake options...]
# The cmake options name the platform (its toolchain file). --modules puts
# FILE in place of FreeType's list of modules (include/freetype/config/
# ftmodule.h), so that only the modules it names are linked. --options-off
# leaves out the #define in ftoption.h of each option FILE names (a name a
# line; # begins a comment). The source
# package is fetched once into <source folder> (`apt-get source`, for which
# a deb-src entry is added for the archive the machine already installs
# from: needs root or sudo once). Skips the build when <install
# prefix>/lib/libfreetype.a is newer than the patch, the module list and
# this script, and was built with the same cmake options.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$(mkdir -p "$2" && cd "$2" && pwd)
shift 2
modules=""
if [ "${1:-}" = --modules ]; then
  modules=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
  shift 2
fi
options_off=""
if [ "${1:-}" = --options-off ]; then
  options_off=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
  shift 2
fi
patch=$here/raster-long.patch
lib=$prefix/lib/libfreetype.a
options=$prefix/lib/.ordelin-freetype-options
if [ "$lib" -nt "$patch" ] && [ "$lib" -nt "$0" ] && { [ -z "$modules" ] || [ "$lib" -nt "$modules" ]; } &&
  { [ -z "$options_off" ] || [ "$lib" -nt "$options_off" ]; } &&
  [ "$*" = "$(cat "$options" 2>/dev/null)" ]; then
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
# another version of the patch, the module list or the options left out
# than these.
changes=$(cat "$patch" ${modules:+"$modules"} ${options_off:+"$options_off"})
if [ ! -d "$tree" ] || [ "$changes" != "$(cat "$tree/.ordelin-changes" 2>/dev/null)" ]; then
  rm -rf "$tree" "$src/freetype-build"
  (cd "$src" && dpkg-source -x "$dsc" "$tree")
  patch -d "$tree" -p1 -N <"$patch"
  [ -z "$modules" ] || cp "$modules" "$tree/include/freetype/config/ftmodule.h"
  if [ -n "$options_off" ]; then
    ftoption=$tree/include/freetype/config/ftoption.h
    for option in $(sed -e 's/#.*//' "$options_off"); do
      grep -q "^#define $option\b" "$ftoption" || { echo "build.sh: ftoption.h has no #define $option" >&2; exit 1; }
      sed -i "s|^#define $option\b.*|/* $option: left out (--options-off) */|" "$ftoption"
    done
  fi
  printf '%s' "$changes" >"$tree/.ordelin-changes"
fi

# The options of Debian's build that shape a glyph (ftoption.h as Debian
# patches it: subpixel hinting, the TrueType interpreter); no zlib, PNG,
# HarfBuzz or Brotli, which only bitmap and colour fonts and WOFF2 use.
# The cmake options given come last, so that they may name another build type.
cmake -S "$tree" -B "$src/freetype-build" "${generator[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "$@"
cmake --build "$src/freetype-build" --parallel "$jobs"
cmake --install "$src/freetype-build"
# Its licence, for the folder that ships what links it.
install -D -m 644 "$tree/docs/FTL.TXT" "$prefix/share/licenses/freetype/FTL.TXT"
touch "$lib"
printf '%s' "$*" >"$options"
