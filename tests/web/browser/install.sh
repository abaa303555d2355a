#!/usr/bin/env bash
# Installs the browser tests' npm packages, pinned by package-lock.json
# (puppeteer-core and what it needs), into DIR/node_modules with `npm ci`.
# Does nothing when DIR already holds what this lock file names.
#   tests/web/browser/install.sh DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mkdir -p "$1" && cd "$1" && pwd)
if cmp -s "$here/package-lock.json" "$dir/node_modules/.ordelin-package-lock.json"; then
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$here/.npmrc" "$dir/"
(cd "$dir" && npm ci --no-audit --no-fund)
cp "$here/package-lock.json" "$dir/node_modules/.ordelin-package-lock.json"
echo "browser test packages installed in $dir"
