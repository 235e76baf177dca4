#!/usr/bin/env bash
# Starts the real game on an X server (Xvfb) at the scale factors 1, 1.5, 2 and 3: each time its
# window must come up as wide as 390 logical pixels scaled, F2 must deal a game, and the game
# must still be running after painting it. At 2, with a game dealt, at least a fifth of the 2x2
# blocks of the picture's device pixels must carry detail, which the pictures drawn for such
# screens give and enlarged ones do not. Usage: x11_scaled_start_test.sh TESSEL. Exits 77 (skipped; under CI=true, fails) without the X tools.
set -uo pipefail
tessel=$1
source "$(dirname "$0")/../support/skip.sh"
needs Xvfb xwininfo xdotool xmodmap xsetroot import convert
tests=$(dirname "$0")
source "$tests/../../tools/xvfb.sh"
source "$tests/detail.sh"
# The game on X, whatever the caller's session says.
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

# Checks the game just started, GAME, at SCALE: says what it saw, and fails on a fault.
check_start() {
    local scale=$1 window width want share start
    want=$(awk -v s="$scale" 'BEGIN { printf "%d", 390 * s + 0.5 }')
    window=$(game_window $game) || return 1
    wait_painted --while $game 20 "the start picture" "$window" || return 1
    start=$PICTURE
    # F2 deals a game, which the start picture is not: a key the game never gets fails here.
    focus "$window" && keys F2 || return 1
    wait_painted --while $game 20 "a game dealt by F2" "$window" "$start" || return 1
    kill -0 $game 2>/dev/null || return 1 # it paints, and would have crashed by now
    width=$(window_size "$window")
    width=${width%x*}
    [ "$width" = "$want" ] || { echo "window width '${width}', expected $want"; return 1; }
    import -silent -window "$window" "$XVFB_DIR/shot.png"
    share=$(detail_share "$XVFB_DIR/shot.png" "$scale")
    if [ "$scale" = 2 ] && ! awk -v s="$share" 'BEGIN { exit !(s >= 20) }'; then
        echo "$share% of the picture's 2x2 blocks carry detail"
        return 1
    fi
    echo "window $width pixels wide, a game dealt, still running, $share% detail"
}

# The first scale that fails ends the run: a fault that keeps the game from doing what a wait
# waits for would have every scale wait out its deadline, past the test's time.
failed=0
for scale in 1 1.5 2 3; do
    xvfb_start 1600x1200x24 && paint_root || exit 1
    QT_SCALE_FACTOR=$scale "$tessel" >"$XVFB_DIR/game.log" 2>&1 &
    game=$!
    echo "== scale $scale"
    if check_start "$scale" 2>&1; then
        echo "ok    scale $scale"
    else
        failed=1
        echo "FAIL  scale $scale"
        kill -0 $game 2>/dev/null || { wait $game; echo "the game ended with status $?"; }
        cat "$XVFB_DIR/game.log"
    fi
    stop_process $game
    xvfb_run_exit_hooks
    [ $failed = 0 ] || break
done
exit $failed
