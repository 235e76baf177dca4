#!/usr/bin/env bash
# tools/screenshot.sh, which makes the README's picture, still works: run on the real game it
# writes every screenshot, and the game window's one shows the 390x320 picture below the menu
# bar, not one flat colour. Usage: screenshot_test.sh TESSEL. Exits 77 (skipped) without the
# screenshot tools.
set -euo pipefail
tessel=$1
for tool in Xvfb xdotool xwininfo xmodmap import convert; do
    command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bash "$(dirname "$0")/../../tools/screenshot.sh" "$tessel" "$out"

failed=0
for shot in main game question help about screenshot; do
    [ -s "$out/$shot.png" ] || { echo "MISSING $shot.png"; failed=1; }
done
read -r width height < <(identify -format '%w %h\n' "$out/screenshot.png")
colours=$(convert "$out/screenshot.png" -crop "390x320+0+$((height - 320))" +repage -format %k info:)
echo "screenshot.png: ${width}x${height}, $colours colours in the picture below the menu bar"
[ "$width" -eq 390 ] && [ "$height" -gt 320 ] || { echo "FAIL: not the game window"; failed=1; }
[ "$colours" -gt 1 ] || { echo "FAIL: the picture is one flat colour"; failed=1; }
exit $failed
