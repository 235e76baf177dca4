#!/usr/bin/env bash
# The real tessel.exe under Wine, with Wine's own fonts (fonts-wine: a face named MS Sans Serif
# without Cyrillic, and Tahoma) or without them: the texts are written in a face that has
# Russian letters, at their sizes and inside their windows. The layer number is as tall as its
# 32-pixel bold face makes a digit, every line of Help's text is laid out on one line, and no
# label of About reaches the window's right edge.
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
    # A Wine that reads its own fonts from its data folder (Debian's 8.0 looks beside it) finds
    # none there: hidden under an empty one here.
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
# Debian's Wine 8 looks for its own fonts beside its data folder, not in it: they are put where
# Windows keeps its fonts, as a Windows that has them would.
[ "$4" = no-wine-fonts ] || cp "$wine_fonts"/* "$WINEPREFIX/drive_c/windows/Fonts/"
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

# Help: every line of its text on one line. The memo scrolls a laid-out line at a time: from the
# top, End scrolls by the laid-out lines less those of its last page, Page Down by the lines of
# that page, so the two together are the laid-out lines, which a wrapped line makes more than
# the text's. Each is counted in presses of Down, each waited for until the memo has moved.
text_lines=$(awk '/name="plainText"/ { on = 1; next } on { n++ } on && /<\/string>/ { print n; exit }' \
    "$here/../../resources/forms/help_form.ui")
focus "$GAME_WINDOW"
menu_choose 3 1 # Помощь, Помощь
help=$(box_window)
wait_painted --while $GAME 30 "Help to be painted" "$help" || fail "Help was not painted"
# The memo alone is judged (427x241 at the window's corner, at 100 %): the OK button, the
# default one, may change as the style animates it.
memo_picture() {
    import -silent -window "$help" -crop 427x241+0+0 +repage miff:- 2>/dev/null |
        convert - -format '%#' info:-
}
# Presses KEY and waits until the memo shows a picture other than PICTURE, the same in two
# readings in a row: into PICTURE.
scroll() {
    local before=$PICTURE last=
    moved() {
        local now
        now=$(memo_picture) || return 1
        [ "$now" != "$before" ] && [ "$now" = "$last" ] && PICTURE=$now && return 0
        last=$now
        return 1
    }
    keys "$1"
    wait_until --while $GAME 10 "the memo to scroll at $1" moved || fail "the memo did not scroll at $1"
}
# Tab takes the keyboard from the OK button to the memo (the keys reach it in the order sent).
# The bottom is kept from a second End, once whatever the focus changes is long painted.
focus "$help"
keys Tab
PICTURE=$(memo_picture)
scroll End
scroll Home
scroll End
bottom=$PICTURE
scroll Home
scroll Next # Page Down
page=$PICTURE
scroll Home
presses=0 page_presses=
while [ "$PICTURE" != "$bottom" ]; do
    [ "$presses" -lt "$text_lines" ] || fail "Help scrolls past its $text_lines lines"
    scroll Down
    presses=$((presses + 1))
    [ "$PICTURE" != "$page" ] || page_presses=$presses
done
[ -n "$page_presses" ] || fail "Page Down scrolled to no line that Down reached"
laid_out=$((presses + page_presses))
[ "$laid_out" = "$text_lines" ] ||
    fail "Help's $text_lines lines take $laid_out laid out: $((laid_out - text_lines)) wrap"
echo "Help: its $text_lines lines each on one, $page_presses on a page"
keys Escape
game_window_only() { [ "$(windows_of $GAME)" = "$GAME_WINDOW" ]; }
wait_until --while $GAME 10 "Help to close" game_window_only || fail "Help did not close"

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
