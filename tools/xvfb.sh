# A private X server for the scripts and tests that run the real game: sourced, not run.
#
#   source tools/xvfb.sh
#   xvfb_start [WIDTHxHEIGHTxDEPTH [Xvfb options...]]  # exports DISPLAY; sets XVFB_PID
#   wm_start openbox|icewm|fluxbox|...                 # a window manager on it; sets WM_PID
#   window=$(game_window PID [SECONDS])                # the visible window of a process
#   at_exit COMMAND...                                 # run when the script ends, any way
#
# Xvfb picks a free display itself (-displayfd) and reports it once it accepts clients, and a
# client then makes sure it does. Whatever is started here is stopped when the script exits,
# by an error, a signal or normally; scripts register their own clean-up with at_exit rather
# than trap, which would replace this one.

xvfb_exit_hooks=()
at_exit() { xvfb_exit_hooks+=("$*"); }
xvfb_run_exit_hooks() {
    local i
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

xvfb_start() {
    local screen=${1:-1280x1024x24}
    [ $# -gt 0 ] && shift
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)" >&2; return 1; }
    XVFB_DIR=$(mktemp -d)
    at_exit "rm -rf '$XVFB_DIR'"
    # A server that does not answer a client is replaced. -noreset: by default the server
    # resets when its last client leaves, and drops a client that connects meanwhile, as the
    # check below and the game's own do one after the other.
    local attempt number _
    for attempt in 1 2 3; do
        : >"$XVFB_DIR/display"
        Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$XVFB_DIR/display" \
            >"$XVFB_DIR/log" 2>&1 &
        XVFB_PID=$!
        at_exit "stop_process $XVFB_PID"
        for _ in $(seq 200); do
            [ "$(tail -c 1 "$XVFB_DIR/display" | od -An -c | tr -d ' ')" = '\n' ] && break
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.05
        done
        number=$(tr -d '[:space:]' <"$XVFB_DIR/display")
        for _ in $(seq 20); do
            [ -n "$number" ] || break
            if DISPLAY=:$number xdotool getdisplaygeometry >/dev/null 2>&1; then
                export DISPLAY=:$number
                return 0
            fi
            sleep 0.05
        done
        stop_process "$XVFB_PID"
    done
    echo "Xvfb did not start: $(cat "$XVFB_DIR/log")" >&2
    return 1
}

# Starts a window manager on DISPLAY and waits until it has taken over the screen.
wm_start() {
    command -v "$1" >/dev/null || { echo "$1 is not installed (apt-get install $1)" >&2; return 1; }
    "$@" >"$XVFB_DIR/wm.log" 2>&1 &
    WM_PID=$!
    local pid=$WM_PID _
    at_exit "stop_process $pid"
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "$1 did not take over the screen: $(cat "$XVFB_DIR/wm.log")" >&2
    return 1
}

# The id of the first visible top-level window of process PID, found by its _NET_WM_PID: the
# same whatever the locale and the window's title. Waits up to SECONDS (10); prints nothing
# and fails when none comes up or the process ends.
game_window() {
    local pid=$1 tries=$((${2:-10} * 10)) id
    for _ in $(seq "$tries"); do
        kill -0 "$pid" 2>/dev/null || return 1
        id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
