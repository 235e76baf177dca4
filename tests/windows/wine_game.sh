# The real tessel.exe under Wine on an X server of its own, for the tests: sourced, not run.
#
#   wine_game_setup TESSEL_EXE LINUX_TOOLS WORK [SCREEN]
#       an X server with openbox, and a Wine prefix of the test's own copied from WORK/base
#       (made there once); LINUX_TOOLS holds the Linux build's tessel-paint and tessel-solve
#   game_start [COMMAND...]    starts the game (wine TESSEL_EXE, or COMMAND) and waits for its
#                              painted window: GAME, GAME_WINDOW, MENU_HEIGHT, RATIO
#   client_shot FILE           the picture below the menu bar, in device pixels
#   expect_picture WHAT SHOT EXPECTED   the two the same, but for the text labels' places
#   press X Y                  a left click at logical X, Y of the picture
#   menu_choose N ITEM         picks ITEM (from 1) of menu N (from 1) of the menu bar
#   box_window                 waits for the one box of the game's and prints its id
#   game_status SECONDS        waits for the game to end: its exit status in GAME_STATUS (in
#                              this shell: a command substitution's cannot wait for the game)
#
# Wine's X11 driver gives every Windows window an X window of its own, which the window manager
# frames: the close box is openbox's. Every wait has a deadline; none waits for a fixed time.

source "$(dirname "${BASH_SOURCE[0]}")/../support/skip.sh"
needs Xvfb openbox wmctrl xdotool xwininfo xmodmap xsetroot import convert compare wine wineserver
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/windows/wine.sh"

# Says what failed, keeps a screenshot of the whole screen beside the prefixes, and ends.
fail() {
    echo "FAIL: $*" >&2
    local shot=${WORK:-/tmp}/$(basename "$0" .sh)-failed.png
    [ -n "${DISPLAY:-}" ] && import -silent -window root "$shot" 2>/dev/null &&
        echo "the screen then: $shot" >&2
    exit 1
}

# The places of the text labels on the picture (hints, layer number), in logical pixels: their
# text is drawn by the system's fonts, which the field's own pictures do not depend on.
LABELS=("136,248 251,264" "68,264 321,280" "320,142 338,179")

wine_game_setup() {
    TESSEL_EXE=$1 LINUX_TOOLS=$2
    mkdir -p "$3"
    WORK=$(realpath "$3") # Wine takes only an absolute prefix
    local screen=${4:-1024x768x24}
    for tool in tessel-paint tessel-solve; do
        [ -x "$LINUX_TOOLS/$tool" ] || fail "no $LINUX_TOOLS/$tool: build the Linux tools first"
    done
    [ -f "$TESSEL_EXE" ] || fail "no $TESSEL_EXE"
    # The Windows game sees the environment through Wine: no platform, scale or style of the
    # caller's may reach it.
    unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING \
        QT_SCALE_FACTOR_ROUNDING_POLICY QT_FONT_DPI QT_STYLE_OVERRIDE WAYLAND_DISPLAY
    export LC_ALL=C.UTF-8
    # A home of the test's own for the window manager and the tools (Wine gets the prefix's).
    export HOME
    HOME=$(mktemp -d "$WORK/home.XXXXXX")
    at_exit "rm -rf '$HOME'"
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share \
        XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
    xvfb_start "$screen" || exit 1
    wm_start openbox --sm-disable || exit 1
    paint_root
    # A prefix is made once (about 10 s) and copied for each test (under a second).
    wine_prefix "$WORK/base" || fail "no Wine prefix made in $WORK/base"
    local own
    own=$(mktemp -d "$WORK/prefix.XXXXXX")
    at_exit "rm -rf '$own' '$own.lock' '$own.home'"
    cp -a "$WORK/base/." "$own/"
    wine_prefix "$own"
    at_exit wine_stop
}

game_start() {
    local command=("$@")
    [ $# -gt 0 ] || command=(wine "$TESSEL_EXE")
    "${command[@]}" >"$XVFB_DIR/game.log" 2>&1 &
    GAME=$!
    GAME_WINDOW=$(game_window $GAME 60) || fail "no window: $(cat "$XVFB_DIR/game.log")"
    wait_painted --while $GAME 30 "the game's first picture" "$GAME_WINDOW" ||
        fail "the window was not painted"
    local size width height
    size=$(window_size "$GAME_WINDOW")
    width=${size%x*} height=${size#*x}
    RATIO=$((width / 390))
    MENU_HEIGHT=$((height / RATIO - 320))
}

client_shot() {
    import -silent -window "$GAME_WINDOW" -gravity south \
        -crop "$((390 * RATIO))x$((320 * RATIO))+0+0" +repage "$1"
}

# Blacks out the labels' places in picture FILE (of RATIO device pixels a logical one).
without_labels() {
    local draw=() label
    for label in "${LABELS[@]}"; do
        read -r from to <<<"$label"
        draw+=(-draw "rectangle $((${from%,*} * RATIO)),$((${from#*,} * RATIO)) \
$(((${to%,*} - 1) * RATIO + RATIO - 1)),$(((${to#*,} - 1) * RATIO + RATIO - 1))")
    done
    convert "$1" -fill black "${draw[@]}" "$2"
}

# The count of pixels in which pictures SHOT and EXPECTED differ outside the labels' places.
differing_pixels() {
    without_labels "$1" "$XVFB_DIR/a.png" && without_labels "$2" "$XVFB_DIR/b.png" &&
        { compare -metric AE "$XVFB_DIR/a.png" "$XVFB_DIR/b.png" null: 2>&1 || true; }
}

expect_picture() {
    local what=$1 differing
    differing=$(differing_pixels "$2" "$3")
    [ "$differing" = 0 ] || fail "$what: $differing pixels differ from $(basename "$3")"
    echo "$what: the same as $(basename "$3")"
}

# Waits until the picture below the menu bar is EXPECTED (outside the labels) and keeps it in
# SHOT.
wait_picture() {
    local what=$1 shot=$2 expected=$3
    shows_expected() { client_shot "$shot" && [ "$(differing_pixels "$shot" "$expected")" = 0 ]; }
    wait_until --while $GAME 30 "$what" shows_expected || expect_picture "$what" "$shot" "$expected"
    echo "$what: the same as $(basename "$expected")"
}

press() {
    xdotool mousemove --window "$GAME_WINDOW" $(($1 * RATIO)) $((($2 + MENU_HEIGHT) * RATIO)) \
        click 1
}

# The menu bar's titles, in logical pixels from the window's left, and an item's height.
MENU_TITLES=(20 62 112)
MENU_ITEM_HEIGHT=22
menu_choose() {
    local x=${MENU_TITLES[$1 - 1]} before menu
    before=$(windows_of $GAME)
    xdotool mousemove --window "$GAME_WINDOW" $((x * RATIO)) $((MENU_HEIGHT * RATIO / 2)) click 1
    # The menu's window is one of the game's shown since the click: a window closed just before
    # (Help, say) may still be listed for a moment, and be gone when clicked.
    popup() {
        local window
        for window in $(windows_of $GAME); do
            grep -qxF "$window" <<<"$before" && continue
            viewable "$window" && menu=$window && return 0
        done
        return 1
    }
    wait_until --while $GAME 20 "menu $1 to open" popup || fail "menu $1 did not open"
    xdotool mousemove --window "$menu" $((20 * RATIO)) $(((MENU_ITEM_HEIGHT * ($2 - 1) + 12) * RATIO)) \
        click 1
}

# The one window of the game's other than the main one, once it is shown.
box_window() {
    local box
    other() { box=$(windows_of $GAME | grep -vx "$GAME_WINDOW") && [ "$(wc -l <<<"$box")" = 1 ]; }
    wait_until --while $GAME 30 "a box over the main window" other || fail "no box came up"
    echo "$box"
}

game_status() {
    wait_until "$1" "the game to end" ended $GAME || fail "the game did not end"
    GAME_STATUS=0
    wait $GAME || GAME_STATUS=$?
}
