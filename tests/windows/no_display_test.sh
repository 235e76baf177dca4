#!/usr/bin/env bash
# The real tessel.exe under Wine, started by cmd with DISPLAY removed from its environment, as
# Windows starts programs: it starts all the same (Wine keeps its own connection to the X
# server), paints its start picture and ends with status 0 from Alt+F4.
# Usage: no_display_test.sh TESSEL_EXE LINUX_TOOLS WORK. Exits 77 (skipped; under CI=true, fails) without the tools.
set -euo pipefail
source "$(dirname "$0")/wine_game.sh"
wine_game_setup "$@"
"$LINUX_TOOLS/tessel-paint" "$XVFB_DIR/start.png" 2>/dev/null || fail "tessel-paint"

# cmd waits for the game and then says the status it ended with (!...! is read when it runs).
cd "$(dirname "$TESSEL_EXE")"
wine cmd /v:on /c "set DISPLAY=&& $(basename "$TESSEL_EXE") & echo ended with !ERRORLEVEL!" \
    >"$XVFB_DIR/cmd.log" 2>&1 &
CMD=$!
titled() { GAME_WINDOW=$(xdotool search --onlyvisible --name '^Двухслойные пятнашки$' 2>/dev/null | head -1) && [ -n "$GAME_WINDOW" ]; }
wait_until --while $CMD 60 "the game's window" titled || fail "no window: $(cat "$XVFB_DIR/cmd.log")"
GAME=$(xprop -id "$GAME_WINDOW" _NET_WM_PID | tr -dc 0-9)
RATIO=1 MENU_HEIGHT=$(($(window_size "$GAME_WINDOW" | cut -dx -f2) - 320))
wait_picture "without DISPLAY, the start picture" "$XVFB_DIR/shot.png" "$XVFB_DIR/start.png"
focus "$GAME_WINDOW"
xdotool key alt+F4
wait_until 30 "the game and cmd to end" ended $CMD || fail "the game did not end"
wait $CMD || fail "cmd ended with status $?"
grep -q "ended with 0" "$XVFB_DIR/cmd.log" || fail "cmd says: $(cat "$XVFB_DIR/cmd.log")"
echo "Alt+F4: the game ended with status 0"
