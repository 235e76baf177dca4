#!/usr/bin/env bash
# Starts the real game on an X server under openbox at the scale factors 0.5 and 0.75, below the
# ratio Qt's widgets paint at, and checks a screenshot of its window: the window is as high as
# its menu bar and the field's 320 logical pixels at the window's ratio, the menu's text is whole
# (centred in its bar), the field's picture ends at the window's bottom with its whole frame, and
# the layer number shows its digit's dark strokes on the label's white box, not a black block.
# Usage: x11_small_scales_test.sh TESSEL. Exits 77 (skipped; under CI=true, fails) without the
# X tools.
set -uo pipefail
tessel=$1
source "$(dirname "$0")/../support/skip.sh"
needs Xvfb openbox xwininfo xdotool xsetroot xprop import convert
tests=$(dirname "$0")
source "$tests/../../tools/xvfb.sh"
background=$tests/../../resources/pictures/BACKGROUND.bmp
# The game on X, whatever the caller's session says.
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

# The share, from 0 to 1, of the pixels of SHOT's area WxH+X+Y darker than a quarter of white
# (dark) or lighter than three quarters (light).
share() {
    local shot=$1 area=$2 kind=$3 negate=() level=75%
    [ "$kind" = dark ] && negate=(-negate) && level=25%
    convert "$shot" -crop "$area" +repage -colorspace gray -threshold "$level" "${negate[@]}" \
        -format '%[fx:mean]' info:
}
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# The first of SHOT's HEIGHT rows with colour in it: the menu bar is grey, the field's frame
# green.
picture_top() {
    local y
    for ((y = 0; y < $2; y++)); do
        below 0.1 "$(convert "$1" -crop "x1+0+$y" +repage -colorspace HSL -channel G -separate \
            -format '%[fx:mean]' info:)" && { echo $y; return; }
    done
    echo "$2"
}

# The rows of SHOT below the last white pixel of column X: the depth of the field's frame
# under its white middle.
frame_depth() {
    convert "$1" -crop "1x+$2+0" +repage -depth 8 txt:- |
        awk 'NR > 1 { rows++ } NR > 1 && $3 == "#FFFFFF" { last = rows } END { print rows - last }'
}

# Checks the window of the game just started, GAME: says what it saw, and fails on a fault.
check_window() {
    local window size width height ratio field menu top label shot=$XVFB_DIR/shot.png fault=0
    window=$(game_window $game) || return 1
    wait_painted --while $game 20 "the start picture" "$window" || return 1
    import -silent -window "$window" "$shot" || return 1
    size=$(window_size "$window")
    width=${size%x*} height=${size#*x}
    # The window's ratio, from its width of 390 logical pixels.
    ratio=$(awk -v w="$width" 'BEGIN { print w / 390 }')
    field=$(awk -v r="$ratio" 'BEGIN { printf "%d", 320 * r + 0.5 }')
    menu=$((height - field))
    top=$(picture_top "$shot" "$height")
    echo "window ${width}x${height}, ratio $ratio: room for a menu bar of $menu rows, the picture from row $top"
    # A window sized for a menu bar of the smaller ratio, whose own is painted larger, cuts off
    # the bottom of the field's picture.
    if [ "$top" != "$menu" ]; then
        echo "the picture starts at row $top, not below the menu bar the window has room for"
        fault=1
    fi
    # The menu's text, its rows with a pixel darker than half white, centred in the bar: text
    # cut by a bar lower than it is drawn for has the gap above it, none or less below.
    local y darkest text=()
    for ((y = 0; y < top; y++)); do
        darkest=$(convert "$shot" -crop "${width}x1+0+$y" +repage -colorspace gray \
            -format '%[fx:minima*255]' info:)
        below "$darkest" 128 && text+=($y)
    done
    if [ ${#text[@]} = 0 ]; then
        echo "no menu text above row $top"
        fault=1
    else
        local above=${text[0]} under=$((top - 1 - text[-1]))
        if [ $above -lt 1 ] || [ $under -lt 1 ] || [ $((above - under)) -gt 2 ] ||
            [ $((under - above)) -gt 2 ]; then
            echo "the menu's text on rows ${text[0]}-${text[-1]} of $top: cut off, not centred"
            fault=1
        fi
    fi
    # The field's frame below its white middle as deep as the picture's, scaled.
    local depth want
    depth=$(frame_depth "$shot" $((width / 2)))
    want=$(awk -v d="$(frame_depth "$background" 195)" -v r="$ratio" 'BEGIN { print d * r - 1 }')
    if below "$depth" "$want"; then
        echo "the field's frame is $depth rows deep at the bottom, not $want: the picture is cut off"
        fault=1
    fi
    # The level label, at 320, 142 in the field, 18x37 logical pixels: its inside.
    label=$(awk -v r="$ratio" -v m="$menu" \
        'BEGIN { printf "%dx%d+%d+%d", 16 * r, 35 * r, 321 * r + 0.5, m + 143 * r + 0.5 }')
    local dark light
    dark=$(share "$shot" "$label" dark)
    light=$(share "$shot" "$label" light)
    if below "$dark" 0.02 || below "$light" 0.2; then
        echo "the label ($label) is $dark dark and $light light: no digit on a white box"
        fault=1
    fi
    [ $fault = 0 ] || return 1
    echo "menu text whole, the field's frame at the bottom, the label $dark dark and $light light"
}

failed=0
for scale in 0.5 0.75; do
    xvfb_start 1600x1200x24 && paint_root && wm_start openbox || exit 1
    QT_SCALE_FACTOR=$scale "$tessel" >"$XVFB_DIR/game.log" 2>&1 &
    game=$!
    echo "== scale $scale"
    if check_window 2>&1; then
        echo "ok    scale $scale"
    else
        failed=1
        echo "FAIL  scale $scale"
        kill -0 $game 2>/dev/null || { wait $game; echo "the game ended with status $?"; }
        cat "$XVFB_DIR/game.log"
    fi
    stop_process $game
    xvfb_run_exit_hooks
done
exit $failed
