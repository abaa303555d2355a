#!/usr/bin/env bash
# The Debian package is reproducible: a second build of the same commit, in
# another folder, later, with another umask, time zone and locale, makes a
# byte-identical .deb. The first build is the build folder under test (its
# package made by test_package.sh); the second is a fresh clone of the same
# commit, with the working tree's uncommitted changes and new files, built
# with the same generator and build type (without the tests, which the
# package does not hold). Where the two packages differ, diffoscope shows how.
# Usage: test_reproducible.sh BUILD_DIR DEB_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
debs=("$2"/ordelin_*.deb)
first=${debs[0]}
[ -f "$first" ] || { echo "no package in $2"; exit 1; }
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
repo=$(cache CMAKE_HOME_DIRECTORY)
if ! commit=$(git -C "$repo" rev-parse --verify -q HEAD); then
  echo "$repo is not a git checkout: nothing to build a second time from"
  exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
started=$SECONDS
# Another folder, under another name: the build folder is build/ in both, as
# in a checkout built by scripts/build.sh.
src="$tmp/second-checkout/ordelin"
git clone -q --shared --no-checkout "$repo" "$src"
git -C "$src" checkout -q --detach "$commit"
git -C "$repo" diff --binary HEAD >"$tmp/uncommitted.patch"
if [ -s "$tmp/uncommitted.patch" ]; then
  git -C "$src" apply --whitespace=nowarn "$tmp/uncommitted.patch"
fi
(cd "$repo" && git ls-files -z --others --exclude-standard | xargs -0 -r cp --parents -t "$src")

(
  umask 0002
  export TZ=KIR-14 LC_ALL=C.UTF-8 LANG=C.UTF-8
  cmake -S "$src" -B "$src/build" -G "$(cache CMAKE_GENERATOR)" -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" \
    -DORDELIN_BUILD_TESTS=OFF >"$tmp/configure.log"
  cmake --build "$src/build" --parallel "$(nproc)" >"$tmp/build.log"
  cd "$tmp" && cpack -G DEB --config "$src/build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log"
) || { cat "$tmp"/*.log; exit 1; }
second=("$tmp"/deb/ordelin_*.deb)
echo "second build and package: $((SECONDS - started)) s"

sha256sum "$first" "${second[0]}"
if cmp -s "$first" "${second[0]}"; then
  echo "ok: two builds in different folders make the same package"
  exit 0
fi
echo "FAILED: the two packages differ (or $build is not built from its checkout as it is now)"
diffoscope --no-progress --text - "$first" "${second[0]}" || true
exit 1
