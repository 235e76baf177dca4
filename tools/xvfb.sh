# A private X server for the scripts and tests that run the real game: sourced, not run.
#
#   source tools/xvfb.sh
#   xvfb_start [WIDTHxHEIGHTxDEPTH [Xvfb options...]]  # exports DISPLAY; sets XVFB_PID
#                                   # (on a display of XVFB_DISPLAYS=FIRST-LAST, if set)
#   wm_start openbox|icewm|fluxbox|...                 # a window manager on it; sets WM_PID
#   window=$(game_window PID [SECONDS])                # the visible window of a process
#   at_exit COMMAND...                                 # run when the script ends, any way
#   wait_until [--while PID] SECONDS WHAT COMMAND...   # polls COMMAND until it succeeds
#                                   # (within the test's own time, TESSEL_TEST_DEADLINE)
#   paint_root                                         # the unpainted colour on the root
#   wait_painted [--while PID] SECONDS WHAT WINDOW [OLD] # a picture shown; sets PICTURE
#   focus WINDOW; keys KEY...                           # keys pressed, each by its keycode
#
# Every wait is for a condition with a deadline, never for a fixed time: on a busy machine
# anything can take many times longer than usual, and a passing run should not wait at all.
#
# Xvfb picks a free display itself (-displayfd) and reports it once it accepts clients, and a
# client then makes sure it does. On a machine whose display numbers are shared out among
# several users, XVFB_DISPLAYS=FIRST-LAST keeps it to that range: each number is tried in turn,
# and one already taken makes Xvfb end at once. Whatever is started here is stopped when the script exits,
# by an error, a signal or normally; scripts register their own clean-up with at_exit rather
# than trap, which would replace this one.

# A test run by ctest is given its time limit (TESSEL_TIME_LIMIT, in seconds), and its waits
# end within four fifths of it from the first time this is sourced, so that a wait that fails
# says what it waited for before ctest ends the test without a word. The deadline, in
# milliseconds since the epoch, goes to whatever the test starts, the test programs'
# own waits included (tests/support/deadline.h).
if [ -z "${TESSEL_TEST_DEADLINE:-}" ] && [ -n "${TESSEL_TIME_LIMIT:-}" ]; then
    export TESSEL_TEST_DEADLINE=$((${EPOCHREALTIME/[.,]/} / 1000 + TESSEL_TIME_LIMIT * 800))
fi
# True while the test has time left.
time_left() { [ -z "${TESSEL_TEST_DEADLINE:-}" ] || [ "${EPOCHREALTIME/[.,]/}" -lt $((TESSEL_TEST_DEADLINE * 1000)) ]; }

# Only the shell that sourced this cleans up: a process started in the background is a copy of
# it until it execs, and a TERM that reaches it then (a test stopping a game it has just
# started) would otherwise run the hooks there, removing the test's files under it.
xvfb_exit_hooks=()
xvfb_owner=$BASHPID
at_exit() { xvfb_exit_hooks+=("$*"); }

# A home of its own for a window manager, in home: the caller's settings kept out, and fluxbox
# kept from setting a wallpaper, which fails on Xvfb with a message box.
wm_home() {
    home=$(mktemp -d)
    at_exit "rm -rf '$home'"
    mkdir -m 700 "$home/runtime"
    mkdir "$home/.fluxbox"
    echo 'background: none' >"$home/.fluxbox/overlay"
}
xvfb_run_exit_hooks() {
    local i
    [ "$BASHPID" = "$xvfb_owner" ] || return 0
    set +e # a process that has already ended must not stop the cleaning up
    for ((i = ${#xvfb_exit_hooks[@]} - 1; i >= 0; i--)); do
        eval "${xvfb_exit_hooks[i]}"
    done
    xvfb_exit_hooks=()
}
trap xvfb_run_exit_hooks EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Ends a process and waits for it, quietly, whether or not it is still running. One still
# there two seconds after TERM is killed outright: fluxbox can hang in its TERM handler, and
# waiting for it would hang the script.
stop_process() {
    [ -n "${1:-}" ] || return 0
    kill "$1" 2>/dev/null || true # callers may run with errexit: a process gone is no error
    local _
    for _ in $(seq 40); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# True once process PID has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# Runs COMMAND... until it succeeds, every 50 ms, for at most SECONDS, and never past the test's
# own deadline. Past either, or once process PID has ended (--while PID), it says what it was
# waiting for and fails.
wait_until() {
    local pid=
    if [ "$1" = --while ]; then
        pid=$2
        shift 2
    fi
    local seconds=$1 what=$2 deadline
    shift 2
    deadline=$((${EPOCHREALTIME/[.,]/} + seconds * 1000000))
    until "$@"; do
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
            echo "process $pid ended while waiting for $what" >&2
            return 1
        fi
        if [ "${EPOCHREALTIME/[.,]/}" -gt "$deadline" ]; then
            echo "timed out after $seconds s waiting for $what" >&2
            return 1
        fi
        if ! time_left; then
            echo "the test's time ran out waiting for $what" >&2
            return 1
        fi
        sleep 0.05
    done
}

xvfb_start() {
    local screen=${1:-1280x1024x24}
    [ $# -gt 0 ] && shift
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)" >&2; return 1; }
    XVFB_DIR=$(mktemp -d)
    at_exit "rm -rf '$XVFB_DIR'"
    # A server that does not answer a client is replaced. -noreset: by default the server
    # resets when its last client leaves, and drops a client that connects meanwhile, as the
    # check below and the game's own do one after the other. Each attempt names the display
    # to take: any free one (Xvfb's choice), or the next of the range given.
    local attempt number attempts=(any any any)
    if [[ ${XVFB_DISPLAYS:-} =~ ^([0-9]+)-([0-9]+)$ ]]; then
        attempts=($(seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"))
    elif [ -n "${XVFB_DISPLAYS:-}" ]; then
        echo "XVFB_DISPLAYS must be FIRST-LAST, not '$XVFB_DISPLAYS'" >&2
        return 1
    fi
    for attempt in "${attempts[@]}"; do
        : >"$XVFB_DIR/display"
        local name=()
        [ "$attempt" = any ] || name=(":$attempt")
        Xvfb "${name[@]}" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" \
            3>"$XVFB_DIR/display" >"$XVFB_DIR/log" 2>&1 &
        XVFB_PID=$!
        at_exit "stop_process $XVFB_PID"
        if wait_until --while "$XVFB_PID" 20 "Xvfb to report its display" xvfb_reported; then
            number=$(tr -d '[:space:]' <"$XVFB_DIR/display")
            if wait_until --while "$XVFB_PID" 5 "Xvfb on :$number to accept a client" \
                xvfb_answers "$number"; then
                export DISPLAY=:$number
                return 0
            fi
        fi
        stop_process "$XVFB_PID"
    done
    echo "Xvfb did not start: $(cat "$XVFB_DIR/log")" >&2
    return 1
}

# The display number is written whole, ended by a newline.
xvfb_reported() { [[ $(od -An -c "$XVFB_DIR/display") == *'\n' ]]; }
xvfb_answers() { DISPLAY=":$1" xdotool getdisplaygeometry >/dev/null 2>&1; }

# Starts a window manager on DISPLAY and waits until it has taken over the screen.
wm_start() {
    command -v "$1" >/dev/null || { echo "$1 is not installed (apt-get install $1)" >&2; return 1; }
    "$@" >"$XVFB_DIR/wm.log" 2>&1 &
    WM_PID=$!
    at_exit "stop_process $WM_PID"
    wait_until --while "$WM_PID" 20 "$1 to take over the screen" wm_running && return 0
    echo "$1 did not take over the screen: $(cat "$XVFB_DIR/wm.log")" >&2
    return 1
}
wm_running() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *'window id'* ]]; }

# The visible top-level windows of process PID, one id a line: found by their _NET_WM_PID, the
# same whatever the locale and the titles. xdotool fails when there are none; this does not.
windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null || true; }
window_count_is() { [ "$(windows_of "$1" | wc -l)" -eq "$2" ]; }

# The first visible top-level window of process PID. Waits up to SECONDS (20); prints nothing
# and fails, saying why, when none comes up or the process ends.
game_window() {
    local windows
    first_window() { windows=$(windows_of "$1") && [ -n "$windows" ]; }
    wait_until --while "$1" "${2:-20}" "a window of process $1 to be shown" first_window "$1" ||
        return 1
    echo "${windows%%$'\n'*}"
}

# True when window WINDOW is mapped and viewable.
viewable() { [[ $(xwininfo -id "$1" 2>/dev/null) == *"Map State: IsViewable"* ]]; }
# The size of a window, WIDTHxHEIGHT, from what xwininfo says of it.
window_size_of() { awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }' <<<"$1"; }
window_size() { window_size_of "$(xwininfo -id "$1" 2>/dev/null)"; }

# The root window's colour once paint_root has painted it: one that no picture of the game's
# has, which the part of a window that has not been painted yet shows.
XVFB_UNPAINTED='#ff00ff'
paint_root() { xsetroot -solid "$XVFB_UNPAINTED"; }

# The signature of what window WINDOW (an id, or root) shows now: a checksum of its pixels,
# then a space and 0 when none of them has the unpainted colour.
picture() {
    import -silent -window "$1" miff:- 2>/dev/null |
        convert - -format '%# ' -write info:- -fill black +opaque "$XVFB_UNPAINTED" \
            -format '%[max]' info:-
}

# Waits until window WINDOW shows a picture: none of it unpainted, other than OLD (the
# signature of what it or the screen under it showed before, if given), and the same in two
# readings in a row. Sets PICTURE to its signature. A window not yet painted shows the screen
# under it, and one being painted changes.
wait_painted() {
    local while=()
    if [ "$1" = --while ]; then
        while=(--while "$2")
        shift 2
    fi
    local seconds=$1 what=$2 window=$3 old=${4:-} last=
    PICTURE=
    painted() {
        local now
        now=$(picture "$window") || return 1
        [ "${now#* }" = 0 ] && [ "${now%% *}" != "${old%% *}" ] && [ "$now" = "$last" ] &&
            PICTURE=$now && return 0
        last=$now
        return 1
    }
    wait_until "${while[@]}" "$seconds" "$what" painted
}
# True when window WINDOW shows the picture of signature EXPECTED.
shows() { [ "$(picture "$1")" = "$2" ]; }

# Gives window WINDOW the keyboard focus, and waits until it has it: asked again while it has
# not, as a window just mapped may not take it yet.
focus() {
    focused() {
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        xdotool windowfocus "$1" 2>/dev/null
        return 1
    }
    wait_until 20 "window $1 to have the keyboard focus" focused "$1"
}

# Presses and releases each key KEY (F2, Escape, Return, Down...) in turn, where the keyboard
# focus is, each by the keycode of the key that gives it unshifted. Pressed by name, xdotool
# may add a modifier: with xkb-data 2.48 its F1 arrives as Alt+F1. A keycode written with three
# digits is taken as one, where 9 could be taken for the key of that digit.
keys() {
    local map key code codes=()
    command -v xmodmap >/dev/null ||
        { echo "xmodmap is not installed (apt-get install x11-xserver-utils)" >&2; return 1; }
    map=$(xmodmap -pke) || return 1
    for key; do
        code=$(awk -v key="$key" '$4 == key && !code { code = $2 } END { print code }' <<<"$map")
        [ -n "$code" ] || { echo "no key of the keyboard gives $key" >&2; return 1; }
        codes+=("$(printf '%03d' "$code")")
    done
    xdotool key "${codes[@]}"
}
