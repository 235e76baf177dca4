#!/usr/bin/env bash
# The place asked for on the command line (-geometry, -qwindowgeometry), which Qt gives the first
# window: one off the screen leaves the window centred, its frame all on the screen and its title
# within reach. One on the screen is Qt's to keep; bare it is kept, while under a window manager
# that states the frame only once the window is mapped the window may be centred again then, so
# there it is only held to stay on the screen. Bare on Xvfb and under openbox.
# Usage: x11_geometry_option_test.sh TESSEL. Exits 77 (skipped; under CI=true, fails) without the
# X tools.
set -uo pipefail
tessel=$1
source "$(dirname "$0")/../support/skip.sh"
needs Xvfb xwininfo xdotool xprop openbox
source "$(dirname "$0")/../../tools/xvfb.sh"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 HOME=$(mktemp -d)
at_exit "rm -rf '$HOME'"

# The frame of window WINDOW: X Y WIDTH HEIGHT.
frame_of() {
    xwininfo -frame -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $4 }
        /Absolute upper-left Y/ { y = $4 } /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
        END { print x, y, w, h }'
}
# WANT is "on screen" (the whole frame on the 1280x1024 screen) or "near X Y" (the frame's corner
# no more than a frame's width and title away: the client or the frame may be put there).
placed() {
    local x y w h
    read -r x y w h <<<"$(frame_of "$1")"
    [ -n "$h" ] || return 1
    if [ "$2" = "on screen" ]; then
        ((x >= 0 && y >= 0 && x + w <= 1280 && y + h <= 1024))
    else
        local want=(${2#near })
        ((x >= want[0] - 30 && x <= want[0] + 30 && y >= want[1] - 30 && y <= want[1] + 30))
    fi
}

failed=0
check() { # WM ARGUMENTS WANT
    local wm=$1 args=$2 want=$3 game window
    "$tessel" $args >"$XVFB_DIR/game.log" 2>&1 &
    game=$!
    if ! window=$(game_window $game) ||
        ! wait_until --while $game 8 "the window $want" placed "$window" "$want"; then
        echo "FAIL  $wm, $args: the frame is at $(frame_of "${window:-0}"), not $want"
        cat "$XVFB_DIR/game.log"
        failed=1
    else
        echo "ok    $wm, $args: $want"
    fi
    stop_process $game
}

xvfb_start 1280x1024x24 || exit 1
for wm in none openbox; do
    [ $wm = none ] || wm_start $wm || exit 1
    check $wm "-qwindowgeometry 10x10+5000+5000" "on screen"
    check $wm "-geometry 10x10+99999+99999" "on screen"
    check $wm "-geometry +100+100" "$([ $wm = none ] && echo "near 100 100" || echo "on screen")"
done
exit $failed
