#!/usr/bin/env bash
# Starts the real game on an X server (Xvfb) at the scale factors 1, 1.5, 2 and 3: each time its
# window must come up as wide as 390 logical pixels scaled, and the game must still be running
# after painting it. At 2, with a game dealt, at least a fifth of the 2x2 blocks of the picture's
# device pixels must carry detail, which the pictures drawn for such screens give and enlarged
# ones do not. Usage: x11_scaled_start_test.sh TESSEL. Exits 77 (skipped) without the X tools.
set -uo pipefail
tessel=$1
for tool in Xvfb xwininfo xdotool import convert; do
    command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
tests=$(dirname "$0")
source "$tests/../../tools/xvfb.sh"
source "$tests/detail.sh"
# The game on X, whatever the caller's session says.
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

failed=0
for scale in 1 1.5 2 3; do
    xvfb_start 1600x1200x24 || exit 1
    QT_SCALE_FACTOR=$scale "$tessel" >"$XVFB_DIR/game.log" 2>&1 &
    game=$!
    width=
    if window=$(game_window $game); then
        width=$(xwininfo -id "$window" | awk '/^ *Width:/ {print $2}')
        sleep 0.5
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        xdotool key F2
    fi
    sleep 1 # it paints, and would have crashed by now
    want=$(awk -v s="$scale" 'BEGIN { printf "%d", 390 * s + 0.5 }')
    if ! kill -0 $game 2>/dev/null; then
        wait $game; echo "FAIL  scale $scale: the game ended with status $?"; failed=1
        cat "$XVFB_DIR/game.log"
    elif [ "$width" != "$want" ]; then
        echo "FAIL  scale $scale: window width '${width}', expected $want"; failed=1
    else
        import -window "$window" "$XVFB_DIR/shot.png"
        share=$(detail_share "$XVFB_DIR/shot.png" "$scale")
        if [ "$scale" = 2 ] && ! awk -v s="$share" 'BEGIN { exit !(s >= 20) }'; then
            echo "FAIL  scale 2: $share% of the picture's 2x2 blocks carry detail"; failed=1
        else
            echo "ok    scale $scale: window $width pixels wide, still running, $share% detail"
        fi
    fi
    stop_process $game
    xvfb_run_exit_hooks
done
exit $failed
