#!/usr/bin/env bash
# Times a kanji set switch on the web page (4年 chosen: from the server, from
# the service worker's cache, from the module's memory) in Debian's
# Chromium, headless, and counts the bytes of a first visit, with
# scripts/web/bench-sets.js; with BEFORE_SITE_DIR, an earlier build's folder,
# its first visit is counted too.
#   scripts/web/bench-sets.sh [RUNS] [BEFORE_SITE_DIR]
# Needs the site folder of build-web/ (or $ORDELIN_WEB_BUILD_DIR) made by
# scripts/build-web.sh, and installs puppeteer-core (pinned by
# tests/web/browser/package-lock.json) into the build folder as the browser
# tests do.
set -euo pipefail
cd "$(dirname "$0")/../.."
web_dir=${ORDELIN_WEB_BUILD_DIR:-build-web}
# A finished folder: its page lists the folder's files.
if ! grep -q 'id="site-files">\["' "$web_dir/site/index.html" 2>/dev/null; then
  echo "bench-sets.sh: no finished $web_dir/site/index.html (scripts/build-web.sh makes it)" >&2
  exit 2
fi
npm_dir=$web_dir/tests/web/browser-npm
bash tests/web/browser/install.sh "$npm_dir" >/dev/null
NODE_PATH=$npm_dir/node_modules node scripts/web/bench-sets.js "$web_dir/site" "${1:-7}" ${2:+"$2"}
