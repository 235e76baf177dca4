#!/usr/bin/env bash
# The real tessel.exe under Wine at the scales between that Windows offers, 125, 150 and 175 %
# (LogPixels 120, 144, 168): the window is 390 logical pixels wide at that scale, and the
# background's border above the field is, pixel for pixel, the one the Linux build's game shows
# at that ratio (QT_SCALE_FACTOR on the same X server): both draw it for the exact ratio.
# Usage: fractional_test.sh TESSEL_EXE LINUX_TOOLS WORK, with the Linux game beside the tools'
# folder. Exits 77 (skipped; under CI=true, fails) without the tools.
set -euo pipefail
here=$(dirname "$0")
source "$here/wine_game.sh"
wine_game_setup "$@" 1600x1200x24
linux_game=$LINUX_TOOLS/../tessel
[ -x "$linux_game" ] || fail "no $linux_game: build the Linux game first"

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
    # The border above the field: 20 logical rows from the second, below the menu bar.
    border() {
        import -silent -window "$1" -gravity south -crop "${width}x${height}+0+0" +repage \
            -gravity northwest -crop "${width}x$(device 20)+0+$(device 2)" +repage "$2"
    }
    border "$GAME_WINDOW" "$XVFB_DIR/border.png"
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$linux_game" >"$XVFB_DIR/linux.log" 2>&1 &
    linux=$!
    window=$(game_window $linux 30) || fail "no window of the Linux game: $(cat "$XVFB_DIR/linux.log")"
    wait_painted --while $linux 30 "the Linux game's first picture" "$window" ||
        fail "the Linux game's window was not painted"
    border "$window" "$XVFB_DIR/expected.png"
    stop_process $linux
    differing=$({ compare -metric AE "$XVFB_DIR/border.png" "$XVFB_DIR/expected.png" null: 2>&1 || true; })
    [ "$differing" = 0 ] ||
        fail "at $dpi dpi $differing pixels of the border differ from the Linux game's at $scale"
    echo "at $dpi dpi: $size, the border the Linux game's at $scale pixel for pixel"
done
