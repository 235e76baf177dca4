#!/usr/bin/env bash
# The real tessel.exe under Wine, with Wine's own fonts (fonts-wine: a face named MS Sans Serif
# without Cyrillic) or without them: the texts are written in a face that has Russian letters,
# at their sizes and inside their windows. The layer number is as tall as its 32-pixel bold
# face makes a digit, and no label of About reaches the window's right edge.
# Usage: text_test.sh TESSEL_EXE LINUX_TOOLS WORK wine-fonts|no-wine-fonts
# Exits 77 (skipped; under CI=true, fails) without the tools, without fonts-wine for the first
# case, or, for the second where fonts-wine is installed, where its folder cannot be hidden
# (a mount namespace of the test's own).
set -euo pipefail
here=$(dirname "$0")
source "$here/../support/skip.sh"
wine_fonts=/usr/share/wine/fonts
case ${4-} in
wine-fonts)
    [ -f "$wine_fonts/sserife.fon" ] || skip_test "no Wine fonts in $wine_fonts (apt-get install fonts-wine)"
    echo "with Wine's fonts, MS Sans Serif among them"
    ;;
no-wine-fonts)
    # Wine reads its fonts from its data folder alone: hidden under an empty one here.
    if [ -d "$wine_fonts" ] && [ -z "${TESSEL_WINE_FONTS_HIDDEN-}" ]; then
        unshare --mount --propagation private mount -t tmpfs none "$wine_fonts" 2>/dev/null ||
            skip_test "Wine's fonts in $wine_fonts cannot be hidden in a mount namespace"
        TESSEL_WINE_FONTS_HIDDEN=1 exec unshare --mount --propagation private bash -c \
            'mount -t tmpfs none "$1" && shift && exec bash "$@"' - "$wine_fonts" "$0" "$@"
    fi
    ! ls "$wine_fonts"/* >/dev/null 2>&1 || { echo "FAIL: Wine's fonts are not hidden" >&2; exit 1; }
    echo "without Wine's fonts"
    ;;
*) echo "usage: $0 TESSEL_EXE LINUX_TOOLS WORK wine-fonts|no-wine-fonts" >&2; exit 2 ;;
esac
source "$here/wine_game.sh"
wine_game_setup "${@:1:3}"
"$LINUX_TOOLS/tessel-paint" "$XVFB_DIR/start.png" 2>/dev/null || fail "tessel-paint"

# The bounding box of the pixels in which pictures A and B differ, within GEOMETRY: WxH+X+Y.
text_box() {
    convert "$1" "$2" -crop "$3" +repage -compose difference -composite -colorspace gray \
        -threshold 0 -trim -format '%wx%h%X%Y' info: 2>/dev/null
}

game_start
client_shot "$XVFB_DIR/shot.png"
# The layer number "1": its place is 18x37 at 320,142; a digit of a 32-pixel face is over 20 tall.
box=$(text_box "$XVFB_DIR/shot.png" "$XVFB_DIR/start.png" 18x37+320+142)
height=${box#*x} height=${height%%+*}
[ "$height" -ge 20 ] || fail "the layer number is $height pixels tall, not as its 32-pixel face"
echo "the layer number: ${height} pixels tall"

# About: its labels are sized to their texts; none may run past the window's right edge, where
# the last columns above the OK button show the window's background alone.
focus "$GAME_WINDOW"
menu_choose 3 2 # Помощь, О программе
about=$(box_window)
wait_painted --while $GAME 30 "About to be painted" "$about" || fail "About was not painted"
import -silent -window "$about" "$XVFB_DIR/about.png"
read -r width height < <(window_size "$about" | tr x ' ')
[ "$width" = 487 ] || fail "About is $width pixels wide, not 487"
colours=$(convert "$XVFB_DIR/about.png" -crop "3x190+$((width - 3))+0" +repage -format %k info:)
[ "$colours" = 1 ] || fail "a label of About reaches its right edge ($colours colours in its last columns)"
echo "About: nothing but the background in its last columns"
