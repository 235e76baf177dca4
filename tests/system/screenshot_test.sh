#!/usr/bin/env bash
# tools/screenshot.sh, which makes the README's picture, still works: run on the real game it
# writes every screenshot, and the game window's one shows the 390x320 picture below the menu
# bar, not one flat colour; so too under a window manager. Usage: screenshot_test.sh TESSEL.
# Exits 77 (skipped; under CI=true, fails) without the screenshot tools.
set -euo pipefail
tessel=$1
source "$(dirname "$0")/../support/skip.sh"
needs Xvfb xdotool xwininfo xmodmap import convert
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A home of its own: the window manager keeps its log and session there.
export HOME=$out/home
mkdir "$HOME"

# Takes the screenshots into DIR, with the window manager WM if given, and checks them.
check() {
    local dir=$1 wm=${2:-} failed=0 width height colours shot
    mkdir -p "$dir"
    bash "$(dirname "$0")/../../tools/screenshot.sh" "$tessel" "$dir" 1 $wm || return 1
    for shot in main game question help about screenshot; do
        [ -s "$dir/$shot.png" ] || { echo "MISSING $shot.png"; failed=1; }
    done
    read -r width height < <(identify -format '%w %h\n' "$dir/screenshot.png")
    colours=$(convert "$dir/screenshot.png" -crop "390x320+0+$((height - 320))" +repage -format %k info:)
    echo "screenshot.png: ${width}x${height}, $colours colours in the picture below the menu bar"
    [ "$width" -eq 390 ] && [ "$height" -gt 320 ] || { echo "FAIL: not the game window"; failed=1; }
    [ "$colours" -gt 1 ] || { echo "FAIL: the picture is one flat colour"; failed=1; }
    return $failed
}

failed=0
check "$out/bare" || failed=1
# Under a window manager the frame lies between the screen's corner and the window: the menu
# is found all the same.
if command -v openbox >/dev/null; then
    check "$out/openbox" openbox || failed=1
elif [ "${CI:-}" = true ]; then
    echo "FAILED: openbox is not installed (CI=true: a run that cannot be made fails)"
    failed=1
else
    echo "openbox is not installed: the run under a window manager is skipped"
fi
exit $failed
