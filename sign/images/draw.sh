#!/bin/sh
# Draws the signing wizard's pictures with ImageMagick, at four times their size and
# scaled down, so edges stay smooth. Run it in this folder; it writes res/ and icon.ico.
set -e
mkdir -p res

# name width height drawing... (coordinates at four times the size)
picture() {
    name=$1; w=$2; h=$3; shift 3
    convert -size $((w*4))x$((h*4)) xc:none -draw "$*" -filter Lanczos -resize ${w}x${h}! \
        -strip "PNG32:$name"
}

# A fountain-pen nib centred on x,y, pointing down, r tall.
nib() { # x y r colour
    x=$1; y=$2; r=$3; c=$4
    echo "fill $c stroke none polygon $((x-r/3)),$((y-r/2)) $((x+r/3)),$((y-r/2)) $((x+r/5)),$((y+r/5)) $x,$((y+r/2)) $((x-r/5)),$((y+r/5))
          fill white circle $x,$((y-r/8)) $((x+r/14)),$((y-r/8))
          stroke white stroke-width $((r/30+1)) line $x,$((y-r/8)) $x,$((y+r/2))"
}

# A round badge at x,y with radius r: ok (tick), warn (exclamation), err (cross).
badge() { # kind x y r
    k=$1; x=$2; y=$3; r=$4
    case $k in
    ok) echo "fill #2e9d44 stroke white stroke-width $((r/8)) circle $x,$y $((x+r)),$y
              fill none stroke white stroke-width $((r/4)) stroke-linecap round stroke-linejoin round
              polyline $((x-r/2)),$y $((x-r/8)),$((y+r*2/5)) $((x+r/2)),$((y-r*2/5))" ;;
    warn) echo "fill #e8a317 stroke white stroke-width $((r/8)) polygon $x,$((y-r)) $((x+r)),$((y+r*4/5)) $((x-r)),$((y+r*4/5))
              fill white stroke none roundrectangle $((x-r/10)),$((y-r/2)) $((x+r/10)),$((y+r/4)) 3,3
              circle $x,$((y+r/2)) $((x+r/9)),$((y+r/2))" ;;
    err) echo "fill #d0342c stroke white stroke-width $((r/8)) circle $x,$y $((x+r)),$y
              fill none stroke white stroke-width $((r/4)) stroke-linecap round
              line $((x-r*2/5)),$((y-r*2/5)) $((x+r*2/5)),$((y+r*2/5))
              line $((x+r*2/5)),$((y-r*2/5)) $((x-r*2/5)),$((y+r*2/5))" ;;
    esac
}

# A certificate sheet with a seal; the seal is gold for a legally valid one.
certificate() { # seal-colour
    echo "fill white stroke #5a6b7d stroke-width 4 roundrectangle 6,10 90,80 6,6
          stroke #9fb1c4 stroke-width 4 line 18,28 78,28 line 18,42 78,42 line 18,56 50,56
          fill $1 stroke white stroke-width 3 circle 72,70 86,70
          fill $1 stroke none polygon 64,80 70,96 74,84 80,96 84,80"
}

# Logo: a blue seal with a nib and a signature stroke beside it.
picture res/logo.png 120 40 \
    "fill #1f5aa6 stroke none circle 80,80 80,8 $(nib 80 80 100 white)
     fill none stroke #1f5aa6 stroke-width 9 stroke-linecap round
     path 'M 176,110 C 200,40 230,40 240,100 S 290,150 310,70 S 360,40 380,100 S 430,120 460,80'"

# Watermark: the tall picture beside the pages, a deep gradient with a large nib.
convert -size 150x450 gradient:'#2f6db5-#123a6b' \
    -draw "fill #ffffff22 stroke none circle 75,300 75,190" \
    -draw "fill #ffffff30 stroke none polygon 50,240 100,240 90,330 75,375 60,330" \
    -draw "fill none stroke #ffffff40 stroke-width 5 stroke-linecap round path 'M 20,410 C 45,380 60,380 70,405 S 110,430 130,395'" \
    -strip PNG32:res/watermark.png

# Background of the wizard and its dialogs: a very light gradient.
convert -size 800x630 gradient:'#ffffff-#e9eff6' -strip PNG32:res/sfondo.png

# Signature with a device: a smart card with its chip.
picture res/hw-sig.png 48 48 \
    "fill #3b7dd8 stroke #1f4f91 stroke-width 5 roundrectangle 10,40 182,152 14,14
     fill #f2c94c stroke #a07d16 stroke-width 4 roundrectangle 34,72 82,112 6,6
     stroke #a07d16 stroke-width 3 line 34,92 82,92 line 58,72 58,112
     fill #ffffffaa stroke none roundrectangle 104,118 166,128 4,4"

# Remote signature: a cloud with a key.
picture res/rm-sig.png 48 48 \
    "fill #3b7dd8 stroke none circle 70,104 70,64 circle 118,88 118,40 circle 150,116 150,84
     roundrectangle 36,104 176,148 30,30
     fill white circle 84,122 84,108 roundrectangle 92,117 140,127 3,3
     rectangle 124,126 132,138"

picture res/cert.png 24 24 "$(certificate '#8a9bb0')"
picture res/cert-lv.png 24 24 "$(certificate '#e0a800')"
picture res/succes.png 48 48 "$(badge ok 96 96 88)"
picture res/warning.png 48 48 "$(badge warn 96 100 88)"
picture res/error.png 48 48 "$(badge err 96 96 88)"
picture res/previous.png 24 24 "fill #1f5aa6 stroke none polygon 64,16 24,48 64,80 fill #1f5aa6 rectangle 56,38 80,58"
picture res/next.png 24 24 "fill #1f5aa6 stroke none polygon 32,16 72,48 32,80 fill #1f5aa6 rectangle 16,38 40,58"
# The transform list's buttons: move up, remove, move down.
picture res/up.png 16 16 "fill #1f5aa6 stroke none polygon 32,8 58,36 6,36 fill #1f5aa6 rectangle 24,34 40,56"
picture res/remove.png 16 16 "fill #c0392b stroke none rectangle 8,26 56,38"
picture res/down.png 16 16 "fill #1f5aa6 stroke none polygon 32,56 58,28 6,28 fill #1f5aa6 rectangle 24,8 40,30"

for s in 16 32 48; do
    picture icon_$s.png $s $s "fill #1f5aa6 stroke none circle $((s*2)),$((s*2)) $((s*2)),2 $(nib $((s*2)) $((s*2)) $((s*5/2)) white)"
done
convert icon_16.png icon_32.png icon_48.png icon.ico
rm -f icon_16.png icon_32.png icon_48.png
