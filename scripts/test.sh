#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# KanjiVG, for the tests that make fonts and data sets from it.
bash tools/font/fetch_sources.sh
build_dir=${ORDELIN_BUILD_DIR:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"

# The Windows build: cross-built with MinGW-w64 into build-windows/ with the
# portable zip, its tests run under Wine, its glyphs and checker compared with
# the Linux build's (ORDELIN_WINDOWS=0 leaves it out of a local run).
if [ "${ORDELIN_WINDOWS:-1}" != 0 ]; then
  bash scripts/build-windows.sh -DORDELIN_LINUX_BUILD_DIR="$(cd "$build_dir" && pwd)"
  # A failed test is run once more: under load Wine's server now and then
  # dies under whichever test is talking to it ("wine client error:
  # recvmsg: Connection reset by peer"). A test that fails twice fails.
  ctest --test-dir "${ORDELIN_WINDOWS_BUILD_DIR:-build-windows}" --output-on-failure --parallel "$(nproc)" \
    --repeat until-pass:2
fi

# The WebAssembly build: built with emscripten into build-web/ with the web
# page's folder site/, the core's tests run under Node.js, its glyphs and
# checker compared with the Linux build's, and the page driven in Chromium
# and WebKit on localhost (ORDELIN_WEB=0 leaves it out of a local run).
if [ "${ORDELIN_WEB:-1}" != 0 ]; then
  bash scripts/build-web.sh -DORDELIN_LINUX_BUILD_DIR="$(cd "$build_dir" && pwd)"
  ctest --test-dir "${ORDELIN_WEB_BUILD_DIR:-build-web}" --output-on-failure --parallel "$(nproc)"
fi

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer, then a
# short run of every fuzz target (about 10 minutes together on two cores;
# ORDELIN_SANITIZE=0 leaves both out of a local run).
if [ "${ORDELIN_SANITIZE:-1}" != 0 ]; then
  bash scripts/sanitize.sh
  bash scripts/fuzz.sh
fi
