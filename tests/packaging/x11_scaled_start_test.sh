#!/usr/bin/env bash
# Starts the real game on an X server (Xvfb) at the scale factors 1, 1.5 and 2: each time its
# window must come up as wide as 390 logical pixels scaled, and the game must still be running
# after painting it. Usage: x11_scaled_start_test.sh TESSEL. Exits 77 (skipped) without Xvfb.
set -uo pipefail
tessel=$1
command -v Xvfb >/dev/null && command -v xwininfo >/dev/null ||
    { echo "Xvfb or xwininfo is not installed: skipped"; exit 77; }

failed=0
for scale in 1 1.5 2; do
    display=
    for n in $(seq $((RANDOM % 300 + 300)) 1000); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=:$n; break; }
    done
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do DISPLAY=$display xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done
    DISPLAY=$display QT_SCALE_FACTOR=$scale "$tessel" >/dev/null 2>&1 &
    game=$!
    width=
    for _ in $(seq 100); do
        line=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -F '"Двухслойные пятнашки"' | head -n 1)
        [ -n "$line" ] && width=$(sed -E 's/.* ([0-9]+)x[0-9]+[+-].*/\1/' <<<"$line") && break
        sleep 0.1
    done
    sleep 1 # it paints, and would have crashed by now
    want=$(awk -v s="$scale" 'BEGIN { printf "%d", 390 * s + 0.5 }')
    if ! kill -0 $game 2>/dev/null; then
        wait $game; echo "FAIL  scale $scale: the game ended with status $?"; failed=1
    elif [ "$width" != "$want" ]; then
        echo "FAIL  scale $scale: window width '${width}', expected $want"; failed=1
    else
        echo "ok    scale $scale: window $width pixels wide, still running"
    fi
    kill $game 2>/dev/null; kill $xvfb 2>/dev/null; wait 2>/dev/null
done
exit $failed
