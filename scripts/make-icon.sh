#!/usr/bin/env bash
# Draws the application icon (a camera with a bird in its lens) into resources/kestrelview.ico.
# Needs ImageMagick; the icon is committed, so this only runs when the design changes.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp --suffix=.png)
trap 'rm -f "$tmp"' EXIT
convert -size 256x256 xc:none \
  -fill '#2b4a6f' -draw 'roundrectangle 16,64 240,224 28,28' \
  -fill '#2b4a6f' -draw 'roundrectangle 80,36 176,80 12,12' \
  -fill '#d9e4ef' -draw 'circle 128,144 128,76' \
  -fill '#1d2f45' -draw 'circle 128,144 128,92' \
  -fill '#c8772e' -draw 'polygon 92,150 128,112 170,126 196,112 176,140 140,150 124,178 112,158' \
  -fill '#f5c542' -draw 'circle 206,92 206,82' "$tmp"
convert "$tmp" -define icon:auto-resize=256,48,32,16 resources/kestrelview.ico
