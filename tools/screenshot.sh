#!/usr/bin/env bash
# Screenshots of the real game under its own Xvfb: main.png (the start), game.png (a game),
# question.png (the abandon question), help.png, about.png, and screenshot.png, the game
# window alone with a game in progress: the README's picture (docs/screenshot.png; taken at
# SCALE 2, docs/screenshot@2x.png).
# Usage: tools/screenshot.sh TESSEL_BINARY OUTDIR [SCALE]
set -euo pipefail
[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 TESSEL_BINARY OUTDIR [SCALE]" >&2; exit 2; }
binary=$(realpath "$1")
out=$2
scale=${3:-1}
# A length in logical pixels, in the screen's device pixels.
device() { awk -v n="$1" -v s="$scale" 'BEGIN { printf "%d", n * s + 0.5 }'; }
tools=$(dirname "$0")
mkdir -p "$out"
bash "$tools/install-deps.sh" screenshot
source "$tools/xvfb.sh"

unset WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS QT_STYLE_OVERRIDE
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 QT_SCALE_FACTOR=$scale
xvfb_start "$(device 640)x$(device 480)x24"
"$binary" >"$XVFB_DIR/game.log" 2>&1 &
game=$!
at_exit "stop_process $game"
window=$(game_window $game) ||
    { echo "the game window did not appear: $(cat "$XVFB_DIR/game.log")" >&2; exit 1; }

windows() { xdotool search --onlyvisible --pid $game 2>/dev/null | wc -l; }
# Waits until the game shows COUNT windows: the main one, and a box or a dialog over it.
wait_windows() {
    for _ in $(seq 100); do
        [ "$(windows)" -eq "$1" ] && { sleep 0.3; return 0; } # and painted
        sleep 0.05
    done
    echo "the game did not show $1 window(s): $(cat "$XVFB_DIR/game.log")" >&2
    exit 1
}
shot() { import -window root "$out/$1.png"; }
key() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key "$1"
}

wait_windows 1
shot main
key F2
sleep 0.3
shot game
import -window "$window" "$out/screenshot.png"
key F2
wait_windows 2
shot question
xdotool key Escape
wait_windows 1
key F1
wait_windows 2
shot help
xdotool key Return
wait_windows 1
# The About command has no shortcut: open the Help menu and choose its second item.
xdotool windowfocus --sync "$window" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + $(device 95))) $((Y + $(device 8))) click 1
sleep 0.3
xdotool key Down Down Return
wait_windows 2
shot about
echo "screenshots in $out"
