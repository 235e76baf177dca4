#!/usr/bin/env bash
# Moves the real game between two screens of one X server (RandR monitors), of the device pixel
# ratios 1 and 2: on each its window must be 390 logical pixels wide scaled by that ratio, and
# on the dense one its picture must carry the detail of the pictures drawn for it.
# Usage: x11_screen_move_test.sh TESSEL. Exits 77 (skipped; under CI=true, fails) without the X tools.
set -uo pipefail
tessel=$1
source "$(dirname "$0")/../support/skip.sh"
needs Xvfb xwininfo xdotool xmodmap xsetroot xrandr import convert
tests=$(dirname "$0")
source "$tests/../../tools/xvfb.sh"
source "$tests/detail.sh"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

xvfb_start 2600x1600x24 && paint_root || exit 1
# The server's one output becomes the left screen; the right one is a monitor of its own.
xrandr --setmonitor LEFT 1000/260x1000/260+0+0 screen >/dev/null || exit 1
xrandr --setmonitor RIGHT 1600/420x1600/420+1000+0 none >/dev/null || exit 1
QT_SCREEN_SCALE_FACTORS="LEFT=1;RIGHT=2" "$tessel" >"$XVFB_DIR/game.log" 2>&1 &
game=$!
at_exit "stop_process $game"
fail() {
    echo "FAIL  $*"
    cat "$XVFB_DIR/game.log"
    exit 1
}
window=$(game_window $game) || fail "no window"
wait_painted --while $game 20 "the start picture" "$window" || fail "no start picture"
start=$PICTURE
# F2 deals a game, which the start picture is not: a key the game never gets fails here.
focus "$window" && keys F2 || fail "F2 not pressed"
wait_painted --while $game 20 "a game dealt by F2" "$window" "$start" || fail "F2 dealt no game"
wide() {
    local size
    size=$(window_size "$window")
    [ "${size%x*}" = "$1" ]
}
# The picture of the game on the screen of each ratio, once seen: shown again there, the same.
declare -A seen=([1]=$PICTURE)

failed=0
for move in "1100 2" "100 1" "1100 2"; do
    read -r x ratio <<<"$move"
    before=$PICTURE
    want=$((390 * ratio))
    xdotool windowmove "$window" "$x" 100
    wait_until --while $game 20 "the window to be $want pixels wide on the screen of ratio $ratio" \
        wide "$want" || fail "on the screen of ratio $ratio: window $(window_size "$window")"
    if [ -n "${seen[$ratio]:-}" ]; then
        wait_until --while $game 20 "the game's picture at ratio $ratio as it was there before" \
            shows "$window" "${seen[$ratio]}" || fail "on the screen of ratio $ratio: not repainted"
        PICTURE=${seen[$ratio]}
    else
        wait_painted --while $game 20 "the picture at ratio $ratio" "$window" "$before" ||
            fail "on the screen of ratio $ratio: not repainted"
        seen[$ratio]=$PICTURE
    fi
    import -silent -window "$window" "$XVFB_DIR/shot.png"
    share=$(detail_share "$XVFB_DIR/shot.png" "$ratio")
    if [ "$ratio" = 2 ] && ! awk -v s="$share" 'BEGIN { exit !(s >= 20) }'; then
        echo "FAIL  on the screen of ratio 2: $share% of the picture's 2x2 blocks carry detail"
        failed=1
    else
        echo "ok    on the screen of ratio $ratio: window $want pixels wide, $share% detail"
    fi
done
exit $failed
