#!/bin/sh
# Draws the default stamp of a visible PDF signature with ImageMagick. Run it here.
set -e
convert -size 640x320 xc:none \
    -draw "fill none stroke #1f5aa6 stroke-width 14 circle 160,160 160,24" \
    -draw "fill none stroke #1f5aa6 stroke-width 6 circle 160,160 160,48" \
    -draw "fill #1f5aa6 stroke none polygon 120,90 200,90 184,190 160,240 136,190" \
    -draw "fill white stroke none circle 160,140 160,128" \
    -draw "fill none stroke #1f5aa6 stroke-width 12 stroke-linecap round path 'M 330,210 C 360,110 400,110 420,190 S 500,260 530,140 S 590,120 620,180'" \
    -filter Lanczos -resize 160x80 -strip PNG32:default.png
