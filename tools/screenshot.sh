#!/usr/bin/env bash
# Screenshots of the real game under Xvfb: the main window, a game in progress, the abandon
# question, Help and About, and window.png, the game window alone (the README's picture).
# Usage: tools/screenshot.sh TESSEL_BINARY OUTDIR
set -euo pipefail
binary=$(realpath "$1")
out=$2
mkdir -p "$out"
bash "$(dirname "$0")/install-deps.sh" xvfb imagemagick xdotool >/dev/null

display=:$((RANDOM % 400 + 100))
Xvfb "$display" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=
cleanup() { [ -n "$game" ] && kill "$game" 2>/dev/null; kill "$xvfb" 2>/dev/null; true; }
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$binary" >/dev/null 2>&1 &
game=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --name 'Двухслойные пятнашки' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the game window did not appear" >&2; exit 1; }

shot() { sleep 0.4; import -window root "$out/$1.png"; }
key() { xdotool windowfocus --sync "$window" 2>/dev/null || true; xdotool key "$1"; }

shot main
key F2
shot game
import -window "$window" "$out/window.png"
key F2
shot question
xdotool key Escape
key F1
shot help
xdotool key Return
xdotool windowfocus "$window"; sleep 0.2
# The About command has no shortcut: open the Help menu and choose its second item.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 95)) $((Y + 8)) click 1
sleep 0.3
xdotool key Down Down Return
shot about
echo "screenshots in $out"
