#!/usr/bin/env bash
# The real tessel.exe under Wine when Qt cannot start at all (here: a platform plugin that does
# not exist): a Windows program has no console, so what Qt says is shown in a message box of
# Windows' own, captioned Tessel; once it is answered the game ends with status 1, not with the
# abort that would follow the message. A start the game refuses itself (an unusable
# QT_SCALE_FACTOR, with which Qt would show nothing) is told in a box of its own, captioned
# the same, with status 1 too. Each is one box, with its own text.
# Usage: fatal_test.sh TESSEL_EXE LINUX_TOOLS WORK. Exits 77 (skipped; under CI=true, fails)
# without the tools.
set -euo pipefail
source "$(dirname "$0")/wine_game.sh"
wine_game_setup "$@"

# Runs the game with ENV... and ARGUMENTS...: one box captioned Tessel comes up, saying TEXT (as
# Wine's trace of its message boxes has it), its picture is kept as WORK/PICTURE.png, and once
# it is answered the game ends with status 1.
box_then_status_1() { # WHAT PICTURE TEXT [NAME=VALUE...] [-- ARGUMENT...]
    local what=$1 picture=$2 text=$3 environment=() title boxes
    shift 3
    while [ $# -gt 0 ] && [ "$1" != -- ]; do environment+=("$1"); shift; done
    [ $# -eq 0 ] || shift
    env WINEDEBUG=trace+msgbox "${environment[@]}" wine "$TESSEL_EXE" "$@" \
        >"$XVFB_DIR/game.log" 2>&1 &
    GAME=$!
    BOX=$(game_window $GAME 60) || fail "no box for $what: $(cat "$XVFB_DIR/game.log")"
    wait_painted --while $GAME 30 "the box" "$BOX" || fail "the box for $what was not painted"
    title=$(xprop -id "$BOX" _NET_WM_NAME WM_NAME 2>/dev/null || true)
    [[ $title == *'"Tessel"'* ]] || fail "the box for $what is not captioned Tessel: $title"
    import -silent -window "$BOX" "$WORK/$picture.png"
    focus "$BOX"
    xdotool key Return
    game_status 30
    [ "$GAME_STATUS" = 1 ] || fail "the game ended with status $GAME_STATUS after $what, not 1"
    boxes=$(grep 'msgbox:MSGBOX_OnInit' "$XVFB_DIR/game.log" || true)
    [ "$(grep -c . <<<"$boxes")" = 1 ] && [[ $boxes == *"$text"* ]] ||
        fail "not one box saying '$text' for $what, but: ${boxes:-none}"
    echo "$what shown in a box captioned Tessel; the game then ended with status 1"
}

box_then_status_1 "Qt's fatal message" fatal-box 'no Qt platform plugin could be initialized' \
    -- -platform nonsense
# Wine keeps the caller's QT_ settings from Windows programs, and hands WINEQT_... on as QT_...
box_then_status_1 "the refusal of QT_SCALE_FACTOR=0" scale-factor-box \
    'QT_SCALE_FACTOR=0 is not a factor above 0 and at most 16' WINEQT_SCALE_FACTOR=0
