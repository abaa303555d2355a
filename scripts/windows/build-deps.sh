#!/usr/bin/env bash
# Cross-builds the libraries the Windows build links, as static libraries,
# into <build folder>/deps (the toolchain file's ORDELIN_WINDOWS_DEPS):
#   - FreeType from Debian's own source package, the very version the Linux
#     build links (libfreetype-dev), with Debian's patches and options;
#   - GoogleTest from the googletest package's sources (/usr/src/googletest).
# Usage: scripts/windows/build-deps.sh <build folder>
# Needs root (or sudo) once, to add a deb-src entry for the archive the
# machine already installs from. Skips what is already built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
deps=$build/deps
src=$build/deps-src
mkdir -p "$deps" "$src"
toolchain=$here/../../cmake/mingw-w64-x86_64.cmake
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

freetype() {
  # Built again when the patch is newer than the library.
  [ "$deps/lib/libfreetype.a" -nt "$here/freetype-raster-long.patch" ] && return 0
  local version
  version=$(dpkg-query -W -f='${source:Version}' libfreetype-dev)
  local tree=$src/freetype-${version%-*}  # the upstream version, as dpkg-source names the tree
  if [ ! -d "$tree" ]; then
    add_deb_src
    (cd "$src" && apt-get source -q "freetype=$version")
  fi
  # The monochrome rasteriser's `long' made 64 bits wide, as it is in the
  # Linux library: see the patch.
  local patch=$here/freetype-raster-long.patch
  if ! patch -d "$tree" -p1 -R --dry-run -s -f <"$patch" >/dev/null 2>&1; then
    patch -d "$tree" -p1 -N <"$patch"
  fi
  # The options of Debian's build that shape a glyph (ftoption.h as Debian
  # patches it: subpixel hinting, the TrueType interpreter); no zlib, PNG,
  # HarfBuzz or Brotli, which only bitmap and colour fonts and WOFF2 use.
  cmake -S "$tree" -B "$src/freetype-build" "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORDELIN_WINDOWS_DEPS="$deps" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$deps" \
    -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake --build "$src/freetype-build" --parallel "$jobs"
  cmake --install "$src/freetype-build"
  # Its licence, for the folder that ships the executables linking it.
  install -D -m 644 "$tree/docs/FTL.TXT" "$deps/share/licenses/freetype/FTL.TXT"
}

googletest() {
  [ -f "$deps/lib/libgtest.a" ] && return 0
  cmake -S /usr/src/googletest -B "$src/googletest-build" "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORDELIN_WINDOWS_DEPS="$deps" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$deps" \
    -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
  cmake --build "$src/googletest-build" --parallel "$jobs"
  cmake --install "$src/googletest-build"
}

freetype
googletest
