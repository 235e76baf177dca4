#!/usr/bin/env bash
# The desktop entry's StartupWMClass is the class the game's window really has on X (WM_CLASS):
# desktops match a running window to its entry by it, for the entry's name and icon in the task
# bar and the dock. The built game is started under an X server of its own and its window read.
# Usage: wm_class_test.sh TESSEL DESKTOP_FILE   (exit 77, which ctest counts as skipped, or under CI=true 1, without
# Xvfb)
set -euo pipefail

tessel=$1
entry=$2

fail() {
    echo "FAILED: $*"
    exit 1
}
source "$(dirname "$0")/../support/skip.sh"
needs Xvfb
for tool in xdotool xprop; do
    command -v "$tool" >/dev/null || fail "$tool is missing (apt-get install xdotool x11-utils)"
done

wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || fail "$entry names no StartupWMClass"

source "$(dirname "$0")/../../tools/xvfb.sh"
work=$(mktemp -d)
at_exit "rm -rf '$work'"
xvfb_start 480x400x24 || fail "no X server"

env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$tessel" >"$work/game.log" 2>&1 &
game=$!
at_exit "stop_process $game"
window=$(game_window "$game" 20) ||
    fail "the game's window did not appear within 20 s: $(cat "$work/game.log")"

# WM_CLASS(STRING) = "instance", "class"
property=$(xprop -id "$window" WM_CLASS)
class=$(printf '%s\n' "$property" | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ -n "$class" ] || fail "the game's window has no WM_CLASS: $property"
echo "window $window: $property; the desktop entry: StartupWMClass=$wanted"
[ "$class" = "$wanted" ] || fail "StartupWMClass=$wanted is not the window's class \"$class\""
echo "PASSED"
