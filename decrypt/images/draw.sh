#!/usr/bin/env bash
# Draws the decryption wizard's logo and its result-page pictures. Run by hand after a
# change; the PNG files are kept in the tree so the build needs no ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
# The logo: an open padlock beside the word "Decifra".
convert -size 240x80 xc:none -fill '#1b4f8a' -draw 'roundrectangle 14,34 62,72 6,6' \
  -fill none -stroke '#1b4f8a' -strokewidth 6 -draw 'arc 20,8 56,44 180,330' -stroke none \
  -fill white -draw 'circle 38,50 38,45' -fill '#1b4f8a' -font DejaVu-Sans-Bold -pointsize 30 \
  -annotate +80+52 'Decifra' logo.png
# The wait view's picture: a clock face.
convert -size 164x600 gradient:'#dfe9f5'-'#1b4f8a' -fill white -stroke '#1b4f8a' -strokewidth 4 \
  -draw 'circle 82,300 82,250' -draw 'line 82,300 82,266' -draw 'line 82,300 106,312' running.png
# The outcome pictures, on the same side band.
convert -size 164x600 gradient:'#dfe9f5'-'#1b4f8a' -fill '#3c9a3c' -draw 'circle 82,300 82,250' \
  -stroke white -strokewidth 8 -draw 'polyline 60,300 76,318 106,282' success.png
convert -size 164x600 gradient:'#dfe9f5'-'#1b4f8a' -fill '#f0a020' -draw 'polygon 82,246 136,340 28,340' \
  -fill white -draw 'rectangle 78,276 86,314' -draw 'rectangle 78,322 86,330' warning.png
# 8 bits a channel: 16 take longer to decode at start-up, for nothing a screen shows.
mogrify -depth 8 -strip *.png
# The window's background is a vertical gradient whose columns are all alike: the style
# sheet repeats a band 50 pixels wide, a sixteenth of the picture to decode; a band of one
# column would cost more to repeat than it saves.
convert sfondo.png -crop 50x600+0+0 +repage -depth 8 -strip sfondo-strip.png
