#!/usr/bin/env bash
# Moves the real game between two screens of one X server (RandR monitors), of the device pixel
# ratios 1 and 2: on each its window must be 390 logical pixels wide scaled by that ratio, and
# on the dense one its picture must carry the detail of the pictures drawn for it.
# Usage: x11_screen_move_test.sh TESSEL. Exits 77 (skipped) without the X tools.
set -uo pipefail
tessel=$1
for tool in Xvfb xwininfo xdotool xrandr import convert; do
    command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
tests=$(dirname "$0")
source "$tests/../../tools/xvfb.sh"
source "$tests/detail.sh"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

xvfb_start 2600x1600x24 || exit 1
# The server's one output becomes the left screen; the right one is a monitor of its own.
xrandr --setmonitor LEFT 1000/260x1000/260+0+0 screen >/dev/null || exit 1
xrandr --setmonitor RIGHT 1600/420x1600/420+1000+0 none >/dev/null || exit 1
QT_SCREEN_SCALE_FACTORS="LEFT=1;RIGHT=2" "$tessel" >"$XVFB_DIR/game.log" 2>&1 &
game=$!
at_exit "stop_process $game"
window=$(game_window $game) || { echo "FAIL  no window: $(cat "$XVFB_DIR/game.log")"; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key F2

failed=0
for move in "1100 2" "100 1" "1100 2"; do
    read -r x ratio <<<"$move"
    xdotool windowmove "$window" "$x" 100
    sleep 1 # moved, resized and repainted
    width=$(xwininfo -id "$window" | awk '/^ *Width:/ {print $2}')
    want=$((390 * ratio))
    if ! kill -0 $game 2>/dev/null; then
        echo "FAIL  the game ended on the screen of ratio $ratio"; cat "$XVFB_DIR/game.log"; exit 1
    elif [ "$width" != "$want" ]; then
        echo "FAIL  on the screen of ratio $ratio: window width $width, expected $want"; failed=1
        continue
    fi
    import -window "$window" "$XVFB_DIR/shot.png"
    share=$(detail_share "$XVFB_DIR/shot.png" "$ratio")
    if [ "$ratio" = 2 ] && ! awk -v s="$share" 'BEGIN { exit !(s >= 20) }'; then
        echo "FAIL  on the screen of ratio 2: $share% of the picture's 2x2 blocks carry detail"
        failed=1
    else
        echo "ok    on the screen of ratio $ratio: window $width pixels wide, $share% detail"
    fi
done
exit $failed
