#!/usr/bin/env bash
# The real tessel.exe under Wine at 200 % (LogPixels 192): the window is twice 390x320 below
# its menu bar, and the field is painted from the pictures drawn for twice the density, not
# from the ordinary ones enlarged: the background's border and the layer arrow are those
# pictures pixel for pixel, and at least a fifth of the 2x2 blocks of the dealt field carry
# detail. Usage: scaled_test.sh TESSEL_EXE LINUX_TOOLS WORK. Exits 77 (skipped; under CI=true, fails) without the tools.
set -euo pipefail
here=$(dirname "$0")
pictures=$here/../../resources/pictures
source "$here/wine_game.sh"
source "$here/../system/detail.sh"
wine_game_setup "$@" 1600x1200x24
"$LINUX_TOOLS/tessel-paint" "$XVFB_DIR/start.png" 2>/dev/null || fail "tessel-paint"

# Wine's screen resolution, which it reports to the programs as the monitor's: Wine 8 reads it
# for the machine, Wine 10 for the user, as Windows keeps the user's scale.
for key in 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    'HKCU\Control Panel\Desktop'; do
    wine reg add "$key" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null || fail "LogPixels not set in $key"
done
wine_stop # Wine 10 takes the scale once, as its server and desktop start
game_start
size=$(window_size "$GAME_WINDOW")
[ "$RATIO" = 2 ] && [ "$size" = "780x$((2 * (320 + MENU_HEIGHT)))" ] ||
    fail "at 200 % the window is $size (menu bar $MENU_HEIGHT)"
echo "at 200 %: the window is $size, a menu bar of $((2 * MENU_HEIGHT)) device pixels"
client_shot "$XVFB_DIR/shot.png"
import -silent -window root "$WORK/screenshot-200.png"

# The border: wherever the ordinary painting shows the background's own pixels (but for the
# labels, the arrow, checked below, and the start field of 4, whose white numbers the twin
# glyphs draw anew rather than enlarge: windows.game.crisp measures the field), the window shows
# the twin background's.
LABELS+=("290,139 314,180" "80,80 240,240")
RATIO=1 without_labels "$XVFB_DIR/start.png" "$XVFB_DIR/start-masked.png"
RATIO=1 without_labels "$pictures/BACKGROUND.bmp" "$XVFB_DIR/background-masked.png"
without_labels "$XVFB_DIR/shot.png" "$XVFB_DIR/shot-masked.png"
without_labels "$pictures/BACKGROUND@2x.bmp" "$XVFB_DIR/background2-masked.png"
read -r border differing < <(convert \
    \( "$XVFB_DIR/start-masked.png" "$XVFB_DIR/background-masked.png" -compose difference -composite \
       -colorspace gray -threshold 0 -negate -sample 200% \) \
    \( "$XVFB_DIR/shot-masked.png" "$XVFB_DIR/background2-masked.png" -compose difference -composite \
       -colorspace gray -threshold 0 \) \
    \( -clone 0 -format '%[fx:int(mean*w*h+0.5)] ' -write info:- \) -delete 2 \
    -compose multiply -composite -format '%[fx:int(mean*w*h+0.5)]\n' info:)
[ "$border" -gt 100000 ] || fail "only $border pixels of the background to compare"
[ "$differing" = 0 ] || fail "$differing of the $border pixels of the border are not the twin background's"
echo "the border: $border device pixels compared (the labels, the arrow and the field blacked out in both), all the twin background's"

# The arrow, where the ordinary painting has the ordinary one.
[ "$(compare -metric AE "$pictures/DOWN.bmp" \( "$XVFB_DIR/start.png" -crop 24x41+290+139 +repage \) null: 2>&1)" = 0 ] ||
    fail "tessel-paint's arrow is not at 290, 139"
arrow=$(compare -metric AE "$pictures/DOWN@2x.bmp" \( "$XVFB_DIR/shot.png" -crop 48x82+580+278 +repage \) null: 2>&1 || true)
[ "$arrow" = 0 ] || fail "the arrow at 200 %: $arrow pixels are not the twin picture's"
echo "the arrow: the twin picture"

focus "$GAME_WINDOW"
keys F2
wait_painted --while $GAME 30 "a game dealt by F2" "$GAME_WINDOW" "$PICTURE" || fail "F2 dealt nothing"
import -silent -window "$GAME_WINDOW" "$XVFB_DIR/dealt.png"
share=$(detail_share "$XVFB_DIR/dealt.png" 2)
awk -v s="$share" 'BEGIN { exit !(s >= 20) }' || fail "$share% of the 2x2 blocks carry detail"
echo "dealt: $share% of the picture's 2x2 blocks carry detail"
