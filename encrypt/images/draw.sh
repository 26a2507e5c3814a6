#!/bin/sh
# Draws the encryption wizard's own pictures with ImageMagick: the tool-button arrows
# (towards the chosen list on the right) and the padlock of the window icon. The rest of
# its look (logo, watermark, background, result badges, certificate) is the signing
# wizard's, so the suite's wizards look alike. Run it in this folder.
set -e
green='#3c9a3c'; red='#d2322d'
convert -size 32x32 xc:none -fill $green -draw 'polygon 28,16 14,5 14,12 4,12 4,20 14,20 14,27' add.png
convert -size 32x32 xc:none -fill $green -draw 'polygon 19,16 9,7 9,12 2,12 2,20 9,20 9,25' \
  -draw 'polygon 30,16 20,7 20,25' add_all.png
convert -size 32x32 xc:none -fill $red -draw 'polygon 4,16 18,5 18,12 28,12 28,20 18,20 18,27' remove.png
convert -size 32x32 xc:none -fill $red -draw 'polygon 13,16 23,7 23,12 30,12 30,20 23,20 23,25' \
  -draw 'polygon 2,16 12,7 12,25' remove_all.png
# A padlock: shackle, body, keyhole; drawn at four times the size and scaled down.
convert -size 256x256 xc:none \
  -fill none -stroke '#5a6470' -strokewidth 22 -draw 'roundrectangle 76,28 180,150 52,52' \
  -stroke none -fill '#e0a526' -draw 'roundrectangle 40,110 216,236 18,18' \
  -fill '#6b4a0c' -draw 'circle 128,158 128,138' -draw 'polygon 118,160 138,160 146,210 110,210' \
  -filter Lanczos -resize 64x64 -strip PNG32:lock.png
convert lock.png -define icon:auto-resize=64,32,16 icon.ico
rm lock.png
