#!/usr/bin/env bash
# Builds GoogleTest as static libraries for another platform than the build
# machine, from the googletest package's sources (/usr/src/googletest), the
# very version the Linux build links.
#   scripts/googletest/build.sh <build folder> <install prefix> [cmake options...]
# The cmake options name the platform (its toolchain file, threads or not).
# Skips the build when <install prefix>/lib/libgtest.a is there.
set -euo pipefail
build=$1 prefix=$2
shift 2
[ -f "$prefix/lib/libgtest.a" ] && exit 0
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S /usr/src/googletest -B "$build" "${generator[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF "$@"
cmake --build "$build" --parallel "${ORDELIN_JOBS:-$(nproc)}"
cmake --install "$build"
