#!/usr/bin/env bash
# The real tessel.exe under Wine, played: F2 deals the game of one of the seconds around the
# press (found by comparing the window with tessel-paint's pictures of their deals), and
# tessel-solve's presses for that deal, clicked on the window, win it: the solved message comes
# and the field is the solved one. Then the question before abandoning a new game: Нет keeps
# the game, Да gives the new field; Выход in the File menu ends the program with status 0.
# Usage: play_test.sh TESSEL_EXE LINUX_TOOLS WORK. Exits 77 (skipped; under CI=true, fails) without the tools.
set -euo pipefail
source "$(dirname "$0")/wine_game.sh"
wine_game_setup "$@"
paint() { "$LINUX_TOOLS/tessel-paint" "$XVFB_DIR/$1.png" "${@:2}" 2>/dev/null || fail "tessel-paint $*"; }
LABELS=("${LABELS[2]}") # the hints go with the first command; the layer number's text stays

# F2 and the seconds it may have read the clock in; prints the seed whose deal is shown. A new
# game keeps the layer on display, LAYER.
layer=0
deal() {
    local before after seed found=
    client_shot "$XVFB_DIR/before.png"
    before=$(date +%s)
    keys F2
    changed() { client_shot "$XVFB_DIR/dealt.png" && [ "$(differing_pixels "$XVFB_DIR/dealt.png" "$XVFB_DIR/before.png")" != 0 ]; }
    wait_until --while $GAME 30 "F2 to deal" changed || fail "F2 dealt nothing"
    after=$(date +%s)
    for ((seed = before - 1; seed <= after + 1; seed++)); do
        paint deal$seed 4 $seed $layer
        [ "$(differing_pixels "$XVFB_DIR/dealt.png" "$XVFB_DIR/deal$seed.png")" = 0 ] || continue
        [ -z "$found" ] || fail "the deals of $found and $seed look the same"
        found=$seed
    done
    [ -n "$found" ] || fail "the window shows none of the deals of the seconds $((before - 1)) to $((after + 1))"
    echo "$found"
}

game_start
focus "$GAME_WINDOW"
seed=$(deal)
echo "F2 dealt the game of seed $seed"
# Every press in one run of xdotool, in order: the centres of the places of the field of 4
# (40 pixels each, from 80, 80) and the layer arrow. xdotool waits 100 ms after each click:
# with 1 ms instead, on two busy cores, presses were lost under Wine.
clicks=() presses=0
while read -r column row; do
    if [ "$column" = arrow ]; then
        clicks+=(mousemove --window "$GAME_WINDOW" 300 $((160 + MENU_HEIGHT)) click 1)
        layer=$((1 - layer))
    else
        clicks+=(mousemove --window "$GAME_WINDOW" $((100 + 40 * column)) $((100 + 40 * row + MENU_HEIGHT)) click 1)
    fi
    presses=$((presses + 1))
done < <("$LINUX_TOOLS/tessel-solve" 4 "$seed")
echo "tessel-solve: $presses presses"
xdotool "${clicks[@]}"
box=$(box_window)
[ "$(xdotool getwindowname "$box")" = Tessel ] || fail "the box after the last press is '$(xdotool getwindowname "$box")'"
wait_painted --while $GAME 30 "the solved message" "$box" || fail "the box was not painted"
import -silent -window "$box" "$XVFB_DIR/solved-box.png"
focus "$box"
keys Return
wait_until --while $GAME 30 "the solved message to close" window_count_is $GAME 1 ||
    fail "the solved message stays"
echo "the solved message 'Tessel' came with the last press and closed"
# The box lay over the field: seen once it is gone.
paint solved 4 0 $layer
wait_picture "won, the field" "$XVFB_DIR/shot.png" "$XVFB_DIR/solved.png"

# A new game, then a field size: the question, answered by its buttons (Да is the left one).
focus "$GAME_WINDOW"
seed=$(deal)
echo "F2 dealt the game of seed $seed"
paint new4 4
for answer in Нет Да; do
    keys F6
    box=$(box_window)
    [ "$(xdotool getwindowname "$box")" = Tessel ] || fail "the question is '$(xdotool getwindowname "$box")'"
    wait_painted --while $GAME 30 "the question" "$box" || fail "the question was not painted"
    # A thin frame, as the other windows': Wine lets the window manager resize and maximise a
    # window with a sizing border.
    actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
    [[ $actions != *RESIZE* && $actions != *MAXIMIZE* ]] ||
        fail "the question may be resized or maximised: $actions"
    read -r width height < <(window_size "$box" | tr x ' ')
    [ $answer = Нет ] && x=$((width - 48)) || x=$((width - 130))
    xdotool mousemove --window "$box" $x $((height - 24)) click 1
    wait_until --while $GAME 30 "the question to close on $answer" window_count_is $GAME 1 ||
        fail "the question stays after a click on $answer"
    focus "$GAME_WINDOW"
    if [ $answer = Нет ]; then
        # Kept: the game's picture is back once the box is gone, and the next command asks again.
        wait_picture "Нет, the game kept" "$XVFB_DIR/shot.png" "$XVFB_DIR/deal$seed.png"
    else
        wait_picture "Да, the new field of 4" "$XVFB_DIR/shot.png" "$XVFB_DIR/new4.png"
    fi
done

menu_choose 1 2 # Файл, Выход
game_status 30
[ "$GAME_STATUS" = 0 ] || fail "Выход ended the game with status $GAME_STATUS"
echo "Выход: the game ended with status 0"
