#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine and starts Ordelin with the
# shipped data set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec "${ORDELIN_BUILD_DIR:-build}/bin/ordelin" "$@"
