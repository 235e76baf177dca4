#!/usr/bin/env bash
# The real tessel.exe under Wine hands Qt's messages that do not end the program on to Qt's own
# handler as they are, once each, and starts normally: here Qt's warning of a style it does not
# have, which Qt writes to standard error when asked to (QT_FORCE_STDERR_LOGGING, handed on by
# Wine as WINEQT_...) rather than to a debugger.
# Usage: messages_test.sh TESSEL_EXE LINUX_TOOLS WORK. Exits 77 (skipped; under CI=true, fails)
# without the tools.
set -euo pipefail
source "$(dirname "$0")/wine_game.sh"
wine_game_setup "$@"

game_start env WINEQT_FORCE_STDERR_LOGGING=1 wine "$TESSEL_EXE" -style nonsense
focus "$GAME_WINDOW"
xdotool key alt+F4
game_status 30
[ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS after Alt+F4, not 0"
said=$(tr -d '\r' <"$XVFB_DIR/game.log")
warning="QApplication: invalid style override 'nonsense' passed, ignoring it."
[ "$(grep -cxF "$warning" <<<"$said")" = 1 ] &&
    grep -A1 -xF "$warning" <<<"$said" | tail -n 1 | grep -q $'^\tAvailable styles: .*Fusion' ||
    fail "Qt's warning of the style was not passed on once, as Qt words it; the game said: $said"
echo "Qt's warning passed on once, as Qt words it; the game then ended with status 0"
