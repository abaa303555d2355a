#!/usr/bin/env bash
# Checks the Debian package made by test_package.sh as a Debian maintainer
# would: lintian must report no error and no warning. Information and
# pedantic tags are printed, not counted.
# Usage: test_lintian.sh DEB_DIR
set -euo pipefail
debs=("$1"/ordelin_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "no package in $1"; exit 1; }

set +e
report=$(lintian --display-info --tag-display-limit 0 "$deb" 2>&1)
status=$?
set -e
printf '%s\n' "$report"
problems=$(grep -E '^[EW]: ' <<<"$report" || true)
if [ -n "$problems" ]; then
  echo "FAILED: lintian reports errors or warnings"
  exit 1
fi
# Status 1 without any E: or W: line means lintian itself failed.
[ "$status" -eq 0 ] || { echo "FAILED: lintian ended with status $status"; exit 1; }
echo "ok: lintian reports no error and no warning on $(basename "$deb")"
