#!/usr/bin/env bash
# Times the web page's start-up in Debian's Chromium, headless, from the
# navigation to the group cells shown (document.documentElement.dataset.ready
# = "1"), median of 11: with a cold cache (a new browser profile each time),
# and with the service worker's cache warm, each against a bare page that
# instantiates an empty WebAssembly module and draws one canvas
# (scripts/web/bare-page/); prints the ratios (goal: cold at most 2 times
# the bare page). Both are served on 127.0.0.1.
#   scripts/web/bench-startup.sh [RUNS]
# Builds the site folder first with scripts/build-web.sh (into build-web/, or
# $ORDELIN_WEB_BUILD_DIR) unless ORDELIN_BENCH_NO_BUILD=1, and installs
# puppeteer-core (pinned by tests/web/browser/package-lock.json) into the
# build folder as the browser tests do.
set -euo pipefail
cd "$(dirname "$0")/../.."
web_dir=${ORDELIN_WEB_BUILD_DIR:-build-web}
runs=${1:-11}

if [ "${ORDELIN_BENCH_NO_BUILD:-0}" != 1 ]; then
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  bash scripts/build-web.sh >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
fi
if [ ! -f "$web_dir/site/index.html" ]; then
  echo "bench-startup.sh: no $web_dir/site/index.html (scripts/build-web.sh makes it)" >&2
  exit 2
fi
npm_dir=$web_dir/tests/web/browser-npm
bash tests/web/browser/install.sh "$npm_dir" >/dev/null
echo "start-up in headless Chromium: navigation to the group cells shown (median of $runs, served on 127.0.0.1)"
NODE_PATH=$npm_dir/node_modules node scripts/web/bench-startup.js "$web_dir/site" scripts/web/bare-page "$runs"
