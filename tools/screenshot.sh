#!/usr/bin/env bash
# Screenshots of the real game under its own Xvfb: main.png (the start), game.png (a game),
# question.png (the abandon question), help.png, about.png, and screenshot.png, the game
# window alone with a game in progress: the README's picture (docs/screenshot.png; taken at
# SCALE 2, docs/screenshot@2x.png). With WINDOW_MANAGER (openbox, say) the windows have frames.
# Usage: tools/screenshot.sh TESSEL_BINARY OUTDIR [SCALE [WINDOW_MANAGER]]
# It installs nothing: tools/install-deps.sh screenshot installs what it needs.
set -euo pipefail
[ $# -ge 2 ] && [ $# -le 4 ] ||
    { echo "usage: $0 TESSEL_BINARY OUTDIR [SCALE [WINDOW_MANAGER]]" >&2; exit 2; }
binary=$(realpath "$1")
out=$2
scale=${3:-1}
wm=${4:-}
# A length in logical pixels, in the screen's device pixels.
device() { awk -v n="$1" -v s="$scale" 'BEGIN { printf "%d", n * s + 0.5 }'; }
tools=$(dirname "$0")
for tool in Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils xmodmap:x11-xserver-utils \
    xsetroot:x11-xserver-utils import:imagemagick convert:imagemagick; do
    command -v "${tool%%:*}" >/dev/null || {
        echo "${tool%%:*} is not installed (apt-get install ${tool#*:}, or tools/install-deps.sh screenshot)" >&2
        exit 1
    }
done
mkdir -p "$out"
source "$tools/xvfb.sh"

unset WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS QT_STYLE_OVERRIDE
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 QT_SCALE_FACTOR=$scale
xvfb_start "$(device 640)x$(device 480)x24"
paint_root
[ -z "$wm" ] || wm_start "$wm"
"$binary" >"$XVFB_DIR/game.log" 2>&1 &
game=$!
at_exit "stop_process $game"
fail() {
    echo "$*: $(cat "$XVFB_DIR/game.log")" >&2
    exit 1
}
window=$(game_window $game) || fail "the game window did not appear"

# Where a window lies on the screen, "X Y", from what xwininfo says of it: the top-left corner
# of its client area. (xdotool getwindowgeometry adds the frame's offset to that once more.)
origin_of() {
    awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }' <<<"$1"
}
# The one window of the game's besides the main one: a box, a dialog or a menu.
other_window() { windows_of $game | grep -vx "$window" || true; }
# Waits until the game shows a window over the main one, mapped and painted, and sets BOX to
# it. Until it is painted, the box shows what was under it: what the screen showed before
# the box was asked for, in BEFORE.
wait_box() {
    local what=$1 info x y size old
    wait_until --while $game 20 "the $what to come up" window_count_is $game 2 || fail "no $what"
    BOX=$(other_window)
    wait_until 20 "the $what to be mapped" viewable "$BOX" || fail "the $what was not mapped"
    info=$(xwininfo -id "$BOX")
    read -r x y < <(origin_of "$info")
    size=$(window_size_of "$info")
    old=$(convert "$XVFB_DIR/before.miff" -crop "$size+$x+$y" +repage -format '%#' info:)
    wait_painted --while $game 20 "the $what to be painted" "$BOX" "$old" || fail "the $what"
}
# The screen as it is now, for wait_box.
remember_screen() { import -silent -window root "$XVFB_DIR/before.miff"; }
# Waits until the main window alone is shown, with the picture of signature EXPECTED.
wait_main() {
    wait_until --while $game 20 "$1 to close" window_count_is $game 1 || fail "$1 stayed open"
    wait_until 20 "the main window to show its picture again after $1" shows "$window" "$2" ||
        fail "the main window was not repainted after $1"
}
# The whole screen, on black.
shot() {
    import -silent -window root miff:- | convert - -fill black -opaque "$XVFB_UNPAINTED" "$out/$1.png"
}

wait_painted --while $game 20 "the main window to be painted" "$window" || fail "no picture"
start=$PICTURE
shot main
focus "$window"
keys F2
wait_painted --while $game 20 "a game to be dealt (F2)" "$window" "$start" ||
    fail "F2 dealt no game"
game_picture=$PICTURE
shot game
import -silent -window "$window" "$out/screenshot.png"
remember_screen
focus "$window"
keys F2
wait_box "abandon question (F2 during a game)"
shot question
focus "$BOX"
keys Escape
wait_main "the abandon question" "$game_picture"
remember_screen
focus "$window"
keys F1
wait_box "Help window (F1)"
shot help
focus "$BOX"
keys Return
wait_main "Help" "$game_picture"
# The About command has no shortcut: open the Help menu and choose its second item. The
# screen before the menu opened is what the About window shows until it is painted.
focus "$window"
read -r x y < <(origin_of "$(xwininfo -id "$window")")
remember_screen
xdotool mousemove $((x + $(device 95))) $((y + $(device 8))) click 1
wait_box "Help menu"
menu=$BOX
keys Down Down Return
closed() { ! viewable "$menu"; }
wait_until 20 "the Help menu to close" closed || fail "the Help menu stayed open"
wait_box "About window"
shot about
echo "screenshots in $out"
