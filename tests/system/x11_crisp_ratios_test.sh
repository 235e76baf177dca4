#!/usr/bin/env bash
# Starts the real game under Xvfb and openbox at every ratio a desktop or a browser offers from
# 1 to 3 (QT_SCALE_FACTOR), takes a screenshot of its window with the start field of 4 and with
# the field of 6 (F8), and has MEASURE find the field in it: no column or row of a foreign colour
# beside the field, every tile the tile picture wherever its number leaves it, the numbers'
# straight edges ramping over at most half a device pixel, and no tile pixel beside a stroke
# below 4.5:1 against it. The screenshots stay in $TESSEL_SHOTS if that names a folder.
# Usage: x11_crisp_ratios_test.sh TESSEL MEASURE. Exits 77 (skipped; under CI=true, fails)
# without the X tools.
set -uo pipefail
tessel=$1
measure=$2
source "$(dirname "$0")/../support/skip.sh"
needs Xvfb openbox xwininfo xdotool xmodmap xsetroot xprop import convert
source "$(dirname "$0")/../../tools/xvfb.sh"
# The game on X, whatever the caller's session says.
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_STYLE_OVERRIDE
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 HOME=$(mktemp -d)
at_exit "rm -rf '$HOME'"

# Shoots window WINDOW as NAME.png and measures a field of SIZE in it at RATIO.
shoot() {
    local window=$1 name=$2 ratio=$3 size=$4
    import -silent -window "$window" "$XVFB_DIR/$name.png" || return 1
    [ -z "${TESSEL_SHOTS:-}" ] || cp "$XVFB_DIR/$name.png" "$TESSEL_SHOTS/"
    "$measure" "$XVFB_DIR/$name.png" "$ratio" "$size"
}

check_ratio() {
    local ratio=$1 window start
    window=$(game_window $game) || return 1
    wait_painted --while $game 20 "the start picture" "$window" || return 1
    start=$PICTURE
    shoot "$window" "start-$ratio" "$ratio" 4 || return 1
    focus "$window" && keys F8 || return 1
    wait_painted --while $game 20 "the field of 6" "$window" "$start" || return 1
    shoot "$window" "six-$ratio" "$ratio" 6
}

# The first ratio that fails ends the run: a fault that keeps the game from painting would have
# every ratio wait out its deadline, past the test's time.
failed=0
for ratio in 1 1.1 1.25 1.33 1.5 1.67 1.75 2 2.25 2.5 2.75 3; do
    xvfb_start 1600x1200x24 && paint_root && wm_start openbox || exit 1
    QT_SCALE_FACTOR=$ratio "$tessel" >"$XVFB_DIR/game.log" 2>&1 &
    game=$!
    echo "== ratio $ratio"
    if check_ratio "$ratio" 2>&1; then
        echo "ok    ratio $ratio"
    else
        failed=1
        echo "FAIL  ratio $ratio"
        cat "$XVFB_DIR/game.log"
    fi
    stop_process $game
    xvfb_run_exit_hooks
    [ $failed = 0 ] || break
done
exit $failed
