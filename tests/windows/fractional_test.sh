#!/usr/bin/env bash
# The real tessel.exe under Wine at the scales between that Windows offers, 125, 150 and 175 %
# (LogPixels 120, 144, 168): the window is 390 logical pixels wide at that scale, and the field
# is painted from the pictures drawn for twice the density, scaled down, not from the ordinary
# ones enlarged: the background's border above the field is, within a small error, the twin
# background scaled to the window, and far from the ordinary one scaled so.
# Usage: fractional_test.sh TESSEL_EXE LINUX_TOOLS WORK. Exits 77 (skipped; under CI=true,
# fails) without the tools.
set -euo pipefail
here=$(dirname "$0")
pictures=$here/../../resources/pictures
source "$here/wine_game.sh"
wine_game_setup "$@" 1600x1200x24

device() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
for dpi in 120 144 168; do
    scale=$(awk -v d=$dpi 'BEGIN { print d / 96 }')
    # As the test at 200 % sets it: Wine 8 reads it for the machine, Wine 10 for the user.
    for key in 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        'HKCU\Control Panel\Desktop'; do
        wine reg add "$key" /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null ||
            fail "LogPixels not set in $key"
    done
    wine_stop # the game before, and Wine 10 takes the scale as its server starts
    game_start
    width=$(device 390) height=$(device 320)
    size=$(window_size "$GAME_WINDOW")
    [ "${size%x*}" = "$width" ] && [ "${size#*x}" -gt "$height" ] ||
        fail "at $dpi dpi the window is $size, not $width wide above ${height} for the field"
    # The border above the field: 20 logical rows from the second.
    import -silent -window "$GAME_WINDOW" -gravity south -crop "${width}x${height}+0+0" +repage \
        -gravity northwest -crop "${width}x$(device 20)+0+$(device 2)" +repage "$XVFB_DIR/border.png"
    error() {
        convert "$pictures/$1.bmp" -resize "${width}x${height}!" \
            -crop "${width}x$(device 20)+0+$(device 2)" +repage "$XVFB_DIR/expected.png"
        { compare -metric RMSE "$XVFB_DIR/border.png" "$XVFB_DIR/expected.png" null: 2>&1 || true; } |
            sed -E 's/.*\((.*)\)/\1/'
    }
    twin=$(error BACKGROUND@2x) ordinary=$(error BACKGROUND)
    awk -v t="$twin" -v o="$ordinary" 'BEGIN { exit !(t < 0.03 && t * 3 < o) }' ||
        fail "at $dpi dpi the border is off the twin background by $twin, the ordinary by $ordinary"
    echo "at $dpi dpi: $size, the border the twin background's within $twin (the ordinary's: $ordinary)"
done
