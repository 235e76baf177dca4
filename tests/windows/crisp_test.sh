#!/usr/bin/env bash
# The real tessel.exe under Wine at 100, 125, 150, 175 and 200 % (LogPixels 96 to 192): a
# screenshot of its window with the start field of 4 and with the field of 6 (F8), each measured
# by the Linux build's tessel-field-shot at that ratio: the tiles on a grid of whole device
# pixels, no seam beside the field, every tile pixel for pixel the tile the Linux build draws for
# that ratio wherever its number leaves it, the numbers' edges ramping over at most half a device
# pixel, and no tile pixel beside a stroke below 4.5:1. The screenshots stay in WORK.
# Usage: crisp_test.sh TESSEL_EXE LINUX_TOOLS WORK FIELD_SHOT. Exits 77 (skipped; under CI=true,
# fails) without the tools.
set -euo pipefail
here=$(dirname "$0")
field_shot=$4
source "$here/wine_game.sh"
wine_game_setup "$1" "$2" "$3" 1600x1200x24
[ -x "$field_shot" ] || fail "no $field_shot: build the Linux build's tessel-field-shot first"

# Shoots the game's window as NAME.png in WORK and measures a field of SIZE in it at RATIO.
measure() {
    local name=$1 ratio=$2 size=$3
    import -silent -window "$GAME_WINDOW" "$WORK/$name.png" || fail "no screenshot $name"
    "$field_shot" "$WORK/$name.png" "$ratio" "$size" || fail "$name: the field is not crisp"
}

for dpi in 96 120 144 168 192; do
    ratio=$(awk -v d=$dpi 'BEGIN { print d / 96 }')
    # As the test at 200 % sets it: Wine 8 reads it for the machine, Wine 10 for the user.
    for key in 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        'HKCU\Control Panel\Desktop'; do
        wine reg add "$key" /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null ||
            fail "LogPixels not set in $key"
    done
    wine_stop # the game before, and Wine 10 takes the scale as its server starts
    game_start
    echo "== $dpi dpi, ratio $ratio: the window is $(window_size "$GAME_WINDOW")"
    measure "crisp-$dpi-start" "$ratio" 4
    start=$PICTURE
    focus "$GAME_WINDOW" && keys F8 || fail "F8 not pressed"
    wait_painted --while $GAME 30 "the field of 6" "$GAME_WINDOW" "$start" ||
        fail "at $dpi dpi F8 showed no field of 6"
    measure "crisp-$dpi-six" "$ratio" 6
done
