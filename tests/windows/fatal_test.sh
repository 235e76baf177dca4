#!/usr/bin/env bash
# The real tessel.exe under Wine when Qt cannot start at all (here: a platform plugin that does
# not exist): a Windows program has no console, so what Qt says is shown in a message box of
# Windows' own, captioned Tessel; once it is answered the game ends with status 1, not with the
# abort that would follow the message. A start the game refuses itself (an unusable
# QT_SCALE_FACTOR, with which Qt would show nothing) is told in a box of its own, captioned
# the same, with status 1 too.
# Usage: fatal_test.sh TESSEL_EXE LINUX_TOOLS WORK. Exits 77 (skipped; under CI=true, fails)
# without the tools.
set -euo pipefail
source "$(dirname "$0")/wine_game.sh"
wine_game_setup "$@"

wine "$TESSEL_EXE" -platform nonsense >"$XVFB_DIR/game.log" 2>&1 &
GAME=$!
BOX=$(game_window $GAME 60) || fail "no box: $(cat "$XVFB_DIR/game.log")"
wait_painted --while $GAME 30 "the box" "$BOX" || fail "the box was not painted"
title=$(xprop -id "$BOX" _NET_WM_NAME WM_NAME 2>/dev/null || true)
[[ $title == *'"Tessel"'* ]] || fail "the box is not captioned Tessel: $title"
import -silent -window "$BOX" "$WORK/fatal-box.png"
focus "$BOX"
xdotool key Return
game_status 30
[ "$GAME_STATUS" = 1 ] || fail "the game ended with status $GAME_STATUS after the box, not 1"
echo "Qt's fatal message shown in a box captioned Tessel; the game then ended with status 1"

# Wine keeps the caller's QT_ settings from Windows programs, and hands WINEQT_... on as QT_...
WINEQT_SCALE_FACTOR=0 wine "$TESSEL_EXE" >"$XVFB_DIR/game.log" 2>&1 &
GAME=$!
BOX=$(game_window $GAME 60) || fail "no box for QT_SCALE_FACTOR=0: $(cat "$XVFB_DIR/game.log")"
wait_painted --while $GAME 30 "the box" "$BOX" || fail "the box was not painted"
title=$(xprop -id "$BOX" _NET_WM_NAME WM_NAME 2>/dev/null || true)
[[ $title == *'"Tessel"'* ]] || fail "the refusal's box is not captioned Tessel: $title"
import -silent -window "$BOX" "$WORK/scale-factor-box.png"
focus "$BOX"
xdotool key Return
game_status 30
[ "$GAME_STATUS" = 1 ] || fail "the game ended with status $GAME_STATUS after the refusal, not 1"
echo "QT_SCALE_FACTOR=0 refused in a box captioned Tessel; the game then ended with status 1"
