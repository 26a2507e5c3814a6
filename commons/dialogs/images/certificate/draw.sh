#!/bin/sh
# Draws the certificate dialog's pictures with ImageMagick, at four times their size
# and scaled down, so the small icons keep smooth edges. Run it in this folder.
set -e

# A sheet of paper with text lines, in a box of W x H (scaled by 4).
paper() { # width height -> draw commands
    w=$1; h=$2
    echo "fill white stroke #5a6b7d stroke-width 4 roundrectangle 6,4 $((w-6)),$((h-4)) 6,6
          stroke #9fb1c4 stroke-width 3 line 16,$((h/4)) $((w-16)),$((h/4))
          line 16,$((h*2/5)) $((w-16)),$((h*2/5)) line 16,$((h*11/20)) $((w*3/5)),$((h*11/20))"
}

# A round badge at x,y with radius r: ok (green tick), e (amber exclamation), x (red cross).
badge() { # kind x y r
    k=$1; x=$2; y=$3; r=$4
    case $k in
    ok) echo "fill #2e9d44 stroke white stroke-width 4 circle $x,$y $((x+r)),$y
              fill none stroke white stroke-width $((r/3)) stroke-linecap round stroke-linejoin round
              polyline $((x-r/2)),$y $((x-r/8)),$((y+r*2/5)) $((x+r/2)),$((y-r*2/5))" ;;
    e)  echo "fill #e8a317 stroke white stroke-width 4 circle $x,$y $((x+r)),$y
              fill white stroke none roundrectangle $((x-r/8)),$((y-r*3/5)) $((x+r/8)),$((y+r/6)) 2,2
              circle $x,$((y+r*2/5)) $((x+r/7)),$((y+r*2/5))" ;;
    x)  echo "fill #d0342c stroke white stroke-width 4 circle $x,$y $((x+r)),$y
              fill none stroke white stroke-width $((r/3)) stroke-linecap round
              line $((x-r*2/5)),$((y-r*2/5)) $((x+r*2/5)),$((y+r*2/5))
              line $((x+r*2/5)),$((y-r*2/5)) $((x-r*2/5)),$((y+r*2/5))" ;;
    plus) echo "fill #3b7dd8 stroke white stroke-width 3 circle $x,$y $((x+r)),$y
              fill none stroke white stroke-width $((r/3)) stroke-linecap round
              line $((x-r/2)),$y $((x+r/2)),$y line $x,$((y-r/2)) $x,$((y+r/2))" ;;
    tag) echo "fill #8a63c4 stroke white stroke-width 3 circle $x,$y $((x+r)),$y
              fill white stroke none circle $x,$((y-r/2)) $((x+r/7)),$((y-r/2))
              roundrectangle $((x-r/8)),$((y-r/4)) $((x+r/8)),$((y+r*3/5)) 2,2" ;;
    esac
}

# name width height drawing...
picture() {
    name=$1; w=$2; h=$3; shift 3
    convert -size $((w*4))x$((h*4)) xc:none -draw "$*" -filter Lanczos -resize ${w}x${h}! \
        -strip "PNG32:$name"
}

for kind in ok e x; do
    picture ico_main_$kind.PNG 32 28 "$(paper 96 112) $(badge $kind 92 78 30)"
    picture ico_path_$kind.PNG 16 15 "$(paper 48 60) $(badge $kind 44 40 19)"
done
picture ico_v1.png 16 16 "$(paper 64 64)"
picture ico_ext.png 16 16 "$(paper 48 64) $(badge plus 44 44 18)"
picture ico_ext_cri.png 16 16 "$(paper 48 64) $(badge x 44 44 18)"
picture ico_pro.png 16 16 "$(paper 48 64) $(badge tag 44 44 18)"

# The window icon: a certificate with a seal and ribbons, in three sizes.
seal="fill #d0342c stroke none polygon 76,88 70,120 84,110 96,122 94,88
      fill #b8860b stroke #8a6508 stroke-width 3 circle 84,82 104,82
      fill none stroke #f3d36b stroke-width 3 circle 84,82 97,82"
for s in 16 32 48; do
    picture icon_$s.png $s $s "$(paper 128 128) $seal"
done
convert icon_16.png icon_32.png icon_48.png icon.ico
rm -f icon_16.png icon_32.png icon_48.png
