#!/usr/bin/env bash
# The real tessel.exe under Wine: its main window's title and size, the start picture, the
# pictures F5-F8 give and the second layer, each the same, pixel for pixel, as the Linux build's
# tessel-paint paints that field (but for the places of text, which the fonts draw); and the
# window kept at its size and place when the window manager is asked to maximise it.
# Usage: window_test.sh TESSEL_EXE LINUX_TOOLS WORK. Exits 77 (skipped; under CI=true, fails) without the tools.
set -euo pipefail
source "$(dirname "$0")/wine_game.sh"
wine_game_setup "$@"
paint() { "$LINUX_TOOLS/tessel-paint" "$XVFB_DIR/$1.png" "${@:2}" 2>/dev/null || fail "tessel-paint $*"; }

game_start
title=$(xdotool getwindowname "$GAME_WINDOW")
[ "$title" = "Двухслойные пятнашки" ] || fail "the window's title is '$title'"
size=$(window_size "$GAME_WINDOW")
[ "$RATIO" = 1 ] && [ "$size" = "390x$((320 + MENU_HEIGHT))" ] && [ "$MENU_HEIGHT" -gt 10 ] ||
    fail "the window is $size, not 390x320 below a menu bar"
echo "title '$title', $size: a menu bar of $MENU_HEIGHT pixels above 390x320"

import -silent -window root "$WORK/screenshot-100.png"
paint start # the solved field of 4, the first layer: what the game starts with
client_shot "$XVFB_DIR/shot.png"
expect_picture "the start picture" "$XVFB_DIR/shot.png" "$XVFB_DIR/start.png"
# The hints are shown at the start, over the field's white.
hints=$(convert "$XVFB_DIR/shot.png" -crop 253x32+68+248 +repage -format %k info:)
[ "$hints" -gt 2 ] || fail "the hints are not shown: $hints colours where they are"

# Once a size is chosen the hints are gone for good: only the layer number's text is left out.
LABELS=("${LABELS[2]}")
focus "$GAME_WINDOW"
for key in F5:3 F6:4 F7:5 F8:6; do
    paint size${key#*:} ${key#*:}
    keys ${key%:*}
    wait_picture "${key%:*}, the field of ${key#*:}" "$XVFB_DIR/shot.png" "$XVFB_DIR/size${key#*:}.png"
done
paint layer2 6 0 1
press 300 160 # the layer arrow
wait_picture "the arrow, the second layer" "$XVFB_DIR/shot.png" "$XVFB_DIR/layer2.png"

# Windows gives a window of Qt's a sizing border unless told it is of fixed size; Wine then lets
# the window manager resize and maximise it. It says what it lets the window manager do when the
# window is mapped, and openbox honours that.
[[ $(xprop -id "$GAME_WINDOW" _NET_WM_ALLOWED_ACTIONS) != *MAXIMIZE* ]] ||
    fail "the window manager may maximise the window"
place=$(xwininfo -id "$GAME_WINDOW" | awk '/Absolute upper-left [XY]:/ { printf "%s ", $4 }')
wmctrl -i -r "$GAME_WINDOW" -b add,maximized_vert,maximized_horz
# A request the window manager handles after this one is handled after it.
wmctrl -i -r "$GAME_WINDOW" -b add,above
above() { [[ $(xprop -id "$GAME_WINDOW" _NET_WM_STATE) == *ABOVE* ]]; }
wait_until --while $GAME 20 "the window manager to handle the requests" above ||
    fail "the window manager handled no request"
[ "$(window_size "$GAME_WINDOW")" = "$size" ] || fail "maximised to $(window_size "$GAME_WINDOW")"
[ "$(xwininfo -id "$GAME_WINDOW" | awk '/Absolute upper-left [XY]:/ { printf "%s ", $4 }')" = "$place" ] ||
    fail "the window moved when asked to maximise"
echo "a request to maximise: refused, the window kept at $size"
