#!/usr/bin/env bash
# Draws the images of the settings program's resource collection. Run by hand after a
# change; the PNG files are kept in the tree so the build needs no ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
circle() { # name colour
  convert -size 48x48 xc:none -fill "$2" -stroke '#00000055' -strokewidth 2 \
    -draw 'circle 24,24 24,4' "circle-$1.png"
}
circle red '#d2322d'
circle green '#3c9a3c'
circle orange '#f0a020'
# The logo: a pen nib over the word "Opzioni".
convert -size 240x80 xc:none -fill '#1b4f8a' -draw 'roundrectangle 4,8 72,72 12,12' \
  -fill white -draw 'polygon 38,18 54,46 38,62 22,46' -fill '#1b4f8a' -draw 'circle 38,44 38,40' \
  -fill '#1b4f8a' -font DejaVu-Sans-Bold -pointsize 30 -annotate +84+52 'Opzioni' logo.png
# The wizard's side picture and background.
convert -size 164x600 gradient:'#dfe9f5'-'#1b4f8a' -fill '#ffffff30' \
  -draw 'circle 82,420 82,340' -draw 'circle 40,150 40,110' watermark.png
convert -size 800x600 gradient:'#ffffff'-'#eef3f9' sfondo.png
# The window icon, in several sizes.
convert -size 64x64 xc:none -fill '#1b4f8a' -draw 'roundrectangle 2,2 61,61 12,12' \
  -fill white -draw 'polygon 32,10 48,36 32,54 16,36' -fill '#1b4f8a' -draw 'circle 32,34 32,30' \
  icon64.png
convert icon64.png -define icon:auto-resize=64,32,16 icon.ico
rm icon64.png
# The certificate store editor's item and button icons.
convert -size 32x32 xc:none -fill '#fff8e0' -stroke '#8a6d1b' -strokewidth 2 \
  -draw 'rectangle 3,5 28,26' -stroke none -fill '#c0392b' -draw 'circle 22,21 22,17' \
  -stroke '#8a6d1b' -strokewidth 1 -draw 'line 7,11 22,11' -draw 'line 7,15 18,15' cert.png
convert -size 32x32 xc:none -fill '#3c9a3c' -draw 'polygon 4,16 18,5 18,12 28,12 28,20 18,20 18,27' add.png
convert -size 32x32 xc:none -fill '#3c9a3c' -draw 'polygon 2,16 12,7 12,25' \
  -draw 'polygon 13,16 23,7 23,12 30,12 30,20 23,20 23,25' add_all.png
convert -size 32x32 xc:none -fill '#d2322d' -draw 'roundrectangle 5,13 27,19 2,2' remove.png
# 8 bits a channel: 16 take longer to decode at start-up, for nothing a screen shows.
mogrify -depth 8 -strip *.png
# The side picture is opaque and shown in the first frame: without an alpha channel and
# without row filters it decodes in less than half the time.
mogrify -alpha off -define png:compression-filter=1 -strip watermark.png
