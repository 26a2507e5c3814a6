#!/bin/sh
# Draws the verification window's pictures with ImageMagick. Run it in this folder; it
# writes ../res/ and ../icon.ico.
set -e
out=../res
mkdir -p $out

# A round badge: ok (tick), warn (exclamation), err (cross), at size s.
badge() { # file kind size
    f=$1; k=$2; s=$3; S=$((s*4)); r=$((S/2-4)); c=$((S/2)); w=$((S/10))
    case $k in
    ok) set -- -fill '#2e9d44' -draw "circle $c,$c $((c+r)),$c" -fill none -stroke white \
            -strokewidth $w -draw "polyline $((c-r/2)),$c $((c-r/8)),$((c+r*2/5)) $((c+r/2)),$((c-r*2/5))" ;;
    warn) set -- -fill '#e8a317' -draw "polygon $c,4 $((S-4)),$((S-6)) 4,$((S-6))" -fill white \
            -draw "rectangle $((c-S/16)),$((S/3)) $((c+S/16)),$((S*2/3))" \
            -draw "circle $c,$((S*4/5)) $((c+S/14)),$((S*4/5))" ;;
    err) set -- -fill '#d0342c' -draw "circle $c,$c $((c+r)),$c" -fill none -stroke white \
            -strokewidth $w -draw "line $((c-r*2/5)),$((c-r*2/5)) $((c+r*2/5)),$((c+r*2/5))" \
            -draw "line $((c+r*2/5)),$((c-r*2/5)) $((c-r*2/5)),$((c+r*2/5))" ;;
    esac
    convert -size ${S}x${S} xc:none "$@" -resize ${s}x${s} -strip "PNG32:$f"
}

# A 48-pixel tool picture: a coloured sheet with a glyph.
tool() { # file colour glyph
    convert -size 192x192 xc:none -fill white -stroke "$2" -strokewidth 8 \
        -draw "roundrectangle 36,16 156,176 14,14" -fill "$2" -stroke none \
        -font DejaVu-Sans-Bold -pointsize 72 -gravity center -annotate +0+6 "$3" \
        -resize 48x48 -strip "PNG32:$out/$1"
}

badge $out/ok.png ok 16
badge $out/warn.png warn 16
badge $out/err.png err 16
badge $out/end_op.png ok 16
tool addsignature.png '#1f5fa8' '+'
tool addcsignature.png '#1f5fa8' '++'
tool open.png '#2e7d32' '▶'
tool save.png '#2e7d32' '↓'
tool verify.png '#6a1b9a' '31'
tool dividets.png '#ad6800' '÷'
tool aggcertstore.png '#00695c' '@'
tool printreport.png '#37474f' 'P'
tool savereport.png '#37474f' 'R'
tool viewsign.png '#1f5fa8' '?'
tool viewrevision.png '#1f5fa8' 'v'
tool addltvinfo.png '#1f5fa8' 'L'

# The banner: a blue band with the program's name on the left.
convert -size 260x56 gradient:'#123c6e'-'#1f5fa8' -rotate 90 -resize 260x56! \
    -fill white -font DejaVu-Sans-Bold -pointsize 22 -gravity west -annotate +16+0 'Verifica firme' \
    -strip "PNG24:$out/verify_left.png"
convert -size 56x8 gradient:'#1f5fa8'-'#123c6e' -rotate 90 -resize 8x56! -strip "PNG24:$out/verify_center.png"
convert -size 56x40 gradient:'#1f5fa8'-'#123c6e' -rotate 90 -resize 40x56! -strip "PNG24:$out/verify_right.png"
convert -size 64x64 xc:'#f4f6f9' -strip "PNG24:$out/sfondo.png"

# The busy picture: a turning arc, eight frames.
frames=""
for a in 0 45 90 135 180 225 270 315; do
    convert -size 64x64 xc:white -fill none -stroke '#1f5fa8' -strokewidth 7 \
        -draw "arc 8,8 56,56 $a,$((a+270))" -resize 16x16 /tmp/verify-loader-$a.gif
    frames="$frames /tmp/verify-loader-$a.gif"
done
convert -delay 10 -loop 0 $frames "$out/loader.gif"
rm -f $frames

convert -size 256x256 xc:none -fill '#1f5fa8' -draw "roundrectangle 16,16 240,240 40,40" \
    -fill white -font DejaVu-Sans-Bold -pointsize 170 -gravity center -annotate +0+10 '✓' \
    -define icon:auto-resize=48,32,16 ../icon.ico
