#!/usr/bin/env bash
# Runs the window manager tests (TESTS, the gtest binary) under one window manager WM on Xvfb:
# everything on a 1280x1024 screen, then the placement again on a 1024x768 screen at scale 3 and
# on a 400x300 screen, where the windows do not fit. Each run has an X server and a window manager
# of its own, and an environment of its own, whatever the caller's. The tests press keys on the
# X server with the keys helper of tools/xvfb.sh, which TESSEL_TEST_XVFB names.
# Usage: window_manager_test.sh TESTS WM   (exit 77, skipped, or under CI=true 1, when a program it needs is missing)
set -uo pipefail
tests=$1
wm=$2
tools=$(cd "$(dirname "$0")/../../tools" && pwd)

source "$(dirname "$0")/../support/skip.sh"
needs Xvfb xprop xdotool xmodmap wmctrl dbus-daemon "$wm"
# Sourced here first, it sets the deadline the three runs share (TESSEL_TEST_DEADLINE).
source "$tools/xvfb.sh"

wm_home

# run SCREEN SCALE [GTEST ARGUMENTS...]
run() {
    local screen=$1 scale=$2
    shift 2
    if ! time_left; then
        echo "== $wm, screen $screen, scale $scale: not run, the test's time has run out"
        return 1
    fi
    (
        source "$tools/xvfb.sh"
        export HOME=$home LC_ALL=C.UTF-8
        unset WAYLAND_DISPLAY XDG_CONFIG_HOME
        xvfb_start "$screen" || exit 1
        # A session bus of its own, as every desktop has: xfwm4 reads its settings over it, and
        # without one Qt's look for a global menu leaks in libdbus, which fails the ASan run.
        dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$home/bus" \
            4>"$home/bus.pid" || exit 1
        at_exit "kill $(cat "$home/bus.pid")"
        export DBUS_SESSION_BUS_ADDRESS=$(cat "$home/bus") NO_AT_BRIDGE=1
        if [ "$wm" = xfwm4 ]; then
            wm_start xfwm4 --compositor=off || exit 1
        else
            wm_start "$wm" || exit 1
        fi
        # The work area, with the edge a panel reserves, comes a moment after the window manager
        # takes over the screen, as it did long before a person starts the game: waited for.
        work_area() { [[ $(xprop -root _NET_WORKAREA 2>/dev/null) == *=* ]]; }
        wait_until --while "$WM_PID" 20 "$wm to set the work area" work_area || exit 1
        echo "== $wm, screen $screen, scale $scale"
        # The sanitized build's settings come through, nothing else does; leaks are not counted
        # on the X platform, whose services (libdbus, and Qt 6.8's own) leave objects at exit
        # that the leak checker cannot trace past Qt. The offscreen suites count them.
        env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" DISPLAY="$DISPLAY" \
            DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" LC_ALL=C.UTF-8 TESSEL_TEST_WM="$wm" \
            TESSEL_TEST_XVFB="$tools/xvfb.sh" TESSEL_TEST_DEADLINE="${TESSEL_TEST_DEADLINE:-}" \
            ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"} \
            ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
            "$tests" --platform=xcb --scale="$scale" "$@" && exit 0
        # A failure here may be the window manager's own: whether it still runs, and what it
        # does, tell a stuck or busy one from a slow test.
        echo "-- after the failure, $wm and the X server:"
        ps -o pid,stat,time,wchan:24,args -p "$WM_PID,$XVFB_PID"
        timeout 2 xprop -root _NET_ACTIVE_WINDOW >/dev/null 2>&1 &&
            echo "a new client is answered" || echo "a new client is not answered within 2 s"
        cat "$XVFB_DIR/wm.log"
        exit 1
    )
}

failed=0
run 1280x1024x24 1 || failed=1
run 1024x768x24 3 --gtest_filter='*FramesAreCentredAndReachable*' || failed=1
run 400x300x24 1 --gtest_filter='*FramesAreCentredAndReachable*' || failed=1
exit $failed
