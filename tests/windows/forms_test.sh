#!/usr/bin/env bash
# The real tessel.exe under Wine: Help (F1) and About (the Help menu) open over the main window
# and close with their OK, and the window frame's close box ends the program with status 0.
# Usage: forms_test.sh TESSEL_EXE LINUX_TOOLS WORK. Exits 77 (skipped; under CI=true, fails) without the tools.
set -euo pipefail
source "$(dirname "$0")/wine_game.sh"
wine_game_setup "$@"

# Waits for the window titled TITLE to open over the main one, then closes it with Return (its
# OK has the focus) and waits for it to be gone.
open_and_close() {
    local how=$1 title=$2 window name
    window=$(box_window)
    name=$(xdotool getwindowname "$window")
    [ "$name" = "$title" ] || fail "$how opened '$name', not '$title'"
    wait_painted --while $GAME 30 "$title to be painted" "$window" || fail "$title was not painted"
    import -silent -window "$window" "$XVFB_DIR/$title.png"
    echo "$how: '$title' opened, $(window_size "$window")"
    focus "$window"
    keys Return
    wait_until --while $GAME 30 "$title to close" window_count_is $GAME 1 ||
        fail "$title stays open after Return"
    echo "$title closed with its OK"
}

game_start
focus "$GAME_WINDOW"
keys F1
open_and_close F1 Помощь
focus "$GAME_WINDOW"
menu_choose 3 2 # Помощь, О программе
open_and_close "the Help menu" "О программе"

# The close box: the rightmost button of openbox's title bar, at the frame's top right.
read -r left right top _ < <(xprop -id "$GAME_WINDOW" _NET_FRAME_EXTENTS | tr -dc '0-9 \n' | tr -s ' ')
read -r x y < <(xwininfo -id "$GAME_WINDOW" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { print x, $NF }')
[ "$top" -gt 10 ] || fail "the window has no title bar ($top pixels above it)"
xdotool mousemove $((x + 390 + right - 11)) $((y - top / 2)) click 1
game_status 30
[ "$GAME_STATUS" = 0 ] || fail "the close box ended the game with status $GAME_STATUS"
echo "the close box: the game ended with status 0"
