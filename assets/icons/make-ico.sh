#!/usr/bin/env bash
# Makes ordelin.ico, the Windows program's icon, from the PNG images: the
# 32 x 32 image in 16 colours, and 48 x 48 and 256 x 256 for Explorer.
# Needs ImageMagick. Run it again after changing the images.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp --suffix=.bmp)
trap 'rm -f "$tmp"' EXIT
convert ordelin-32.png -background white -alpha remove -colors 16 -type Palette "BMP3:$tmp"
convert "$tmp" ordelin-48.png ordelin-256.png ordelin.ico
