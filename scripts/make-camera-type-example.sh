#!/usr/bin/env bash
# Usage: scripts/make-camera-type-example.sh [output.jpg]
# Draws the example picture of the camera-type dialog: the top of a remote-control window
# whose title bar reads "EOS 500D", the title ringed in red, 270 x 110 pixels, as a baseline
# JPEG (resources/CameraTypeExample.jpg by default). Needs ImageMagick 6 (convert) with the
# DejaVu fonts; the output is committed, so only changing the picture needs this script.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$repo/resources/CameraTypeExample.jpg}

convert -size 270x110 xc:'#d4d0c8' \
  \( -size 270x22 gradient:'#0a246a-#a6caf0' -rotate -90 -resize 270x22\! \) -geometry +0+0 -composite \
  -fill '#e8e8e8' -stroke '#404040' -strokewidth 1 -draw 'rectangle 4,4 17,17' \
  -fill '#3060c0' -stroke none -draw 'rectangle 7,7 14,14' \
  -fill '#d4d0c8' -stroke '#404040' \
  -draw 'rectangle 214,4 229,17' -draw 'rectangle 232,4 247,17' -draw 'rectangle 250,4 265,17' \
  -stroke '#000000' -strokewidth 2 -draw 'line 254,8 261,14' -draw 'line 261,8 254,14' \
  -draw 'line 218,14 225,14' \
  -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 12 -annotate +24+16 'EOS 500D' \
  -fill none -stroke '#e00000' -strokewidth 3 -draw 'roundrectangle 19,1 94,21 6,6' \
  -stroke '#808080' -strokewidth 1 -fill '#202020' -draw 'rectangle 8,30 150,102' \
  -fill '#4a4a4a' -stroke none -draw 'rectangle 14,36 144,96' \
  -fill '#9a9a9a' -font DejaVu-Sans -pointsize 9 -annotate +20+50 'Tv 1/250' -annotate +20+64 'Av 5.6' \
  -annotate +20+78 'ISO 400' -annotate +80+50 'AWB' -annotate +80+64 'ONE SHOT' \
  -fill '#c0c0c0' -stroke '#606060' -strokewidth 1 \
  -draw 'roundrectangle 160,32 206,50 4,4' -draw 'roundrectangle 160,56 206,74 4,4' \
  -draw 'roundrectangle 160,80 206,98 4,4' \
  -fill '#d8d8d8' -stroke '#505050' -strokewidth 2 -draw 'circle 238,66 238,44' \
  -fill '#b02020' -stroke none -draw 'circle 238,66 238,54' \
  -fill '#303030' -font DejaVu-Sans -pointsize 8 -annotate +167+44 'Drive' -annotate +165+68 'Meter' \
  -annotate +167+92 'Live' \
  -interlace none -sampling-factor 1x1 -quality 92 -strip "$out"
echo "$out"
