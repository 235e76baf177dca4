#!/usr/bin/env bash
# The real game started against broken displays, each built here: compositors and X servers
# that hang up, refuse or are cut off by a proxy in the middle, connections handed over that
# are none, settings that carry control characters or unusable values, a platform with no
# screen. Each case either says why in exactly one line on standard error and ends with status
# 1, or starts normally, says nothing, and ends with status 0 after the close box (Qt's fatal
# warnings, once its platform has started, are Qt's to say and abort on). A Wayland session
# whose compositor is broken is not left for X: the line says what broke.
# Usage: start_faults_test.sh TESSEL QT_VERSION. Exits 77 (skipped; under CI=true, fails) without the X
# tools, weston or python3.
set -uo pipefail
shopt -s extglob
tessel=$1
qt_version=$2
peer=$(dirname "$0")/fake_peer.py
source "$(dirname "$0")/../support/skip.sh"
needs Xvfb xdotool xmodmap openbox wmctrl weston python3
source "$(dirname "$0")/../../tools/xvfb.sh"
unset WAYLAND_DISPLAY WAYLAND_SOCKET DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    XDG_SESSION_TYPE QT_FATAL_WARNINGS QT_FATAL_CRITICALS XAUTHORITY
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
# As in system.exit_status: the X platform's services leave objects at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0
work=$(mktemp -d)
chmod 700 "$work"
at_exit "rm -rf '$work'"
export XDG_RUNTIME_DIR=$work
# A home of its own: the window manager keeps its log and session there.
export HOME=$work/home
mkdir "$HOME"
failed=0

xvfb_start 1024x768x24 || exit 1
wm_start openbox || exit 1
x=$DISPLAY

# Servers and proxies of this test: each a process stopped at the end, its socket waited for.
serve() { # SOCKET MODE [ARGUMENT...]
    python3 "$peer" "$2" "$1" "${@:3}" >>"$work/peers.log" 2>&1 &
    at_exit "stop_process $!; rm -f '$1'"
    wait_until --while $! 10 "the socket $1" test -S "$1" || exit 1
}
# A display number no X server has here, for a fake one's socket.
free_display() {
    local n
    for n in $(seq $((60000 + $$ % 4000)) 64999); do
        [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { echo $n; return; }
    done
}
mkdir -p /tmp/.X11-unix

weston --backend=headless-backend.so --socket=weston --idle-time=0 >"$work/weston.log" 2>&1 &
at_exit "stop_process $!"
wait_until --while $! 20 "weston's socket" test -S "$work/weston" ||
    { echo "weston did not start: $(cat "$work/weston.log")"; exit 1; }
serve "$work/hangs-up" close
for cut in up:1 up:24 up:100 down:1 down:100 down:800; do
    serve "$work/cut-${cut/:/-}" cut "$work/weston" "${cut#*:}" "${cut%:*}"
done

# An X server that refuses a client without its cookie, as one does after su or sudo.
python3 "$peer" cookie "$work/cookie"
Xvfb -displayfd 3 -auth "$work/cookie" -nolisten tcp -noreset 3>"$work/refusing" \
    >"$work/refusing.log" 2>&1 &
at_exit "stop_process $!"
reported() { [[ $(od -An -c "$work/refusing") == *'\n' ]]; }
wait_until --while $! 20 "the refusing X server's display" reported || exit 1
refusing=:$(tr -d '[:space:]' <"$work/refusing")
hangs_up=$(free_display)
serve /tmp/.X11-unix/X$hangs_up close
x_cut=$(free_display)
serve /tmp/.X11-unix/X$x_cut cut "/tmp/.X11-unix/X${x#:}" 40 up
x_cut_later=$(free_display)
serve /tmp/.X11-unix/X$x_cut_later cut "/tmp/.X11-unix/X${x#:}" 20000 up
printf 'not a socket' >"$work/file"

# A write to a display that has hung up fails, and the game says so, rather than ending it
# silently with SIGPIPE. Whether a write comes after the hang-up is a race (under ASan, an X
# server that hangs up ended 18 of 100 starts so), so every game that starts is asked.
ignores_sigpipe() { # PID
    local ignored
    ignored=$(awk '$1 == "SigIgn:" { print $2 }' "/proc/$1/status") && (((16#$ignored >> 12) & 1))
}

# Runs COMMAND...: WANT is 'line PATTERN', exactly one line on standard error that matches
# "tessel: PATTERN", and status 1; or 'starts', a window closed by its close box, status 0.
check() { # WHAT WANT COMMAND...
    local what=$1 want=$2 status said
    shift 2
    "$@" </dev/null >"$work/out" 2>"$work/err" &
    local game=$!
    if [ "$want" = starts ]; then
        local window
        if window=$(game_window $game); then
            ignores_sigpipe $game || { echo "FAIL  $what: SIGPIPE is not ignored"; failed=1; }
            wmctrl -i -c "$window"
        fi
    fi
    if ! wait_until 20 "the game to end ($what)" ended $game; then
        stop_process $game
        echo "FAIL  $what: still running, said:"; cat "$work/err"; failed=1
        return
    fi
    wait $game
    status=$?
    said=$(cat "$work/err")
    local pattern="tessel: ${want#line }" matches=false
    # shellcheck disable=SC2053 # the pattern is meant
    [[ $said == $pattern ]] && matches=true
    if [ "$want" = starts ]; then
        # A good start says nothing.
        if [ $status -eq 0 ] && [ -z "$said" ]; then echo "ok    $what: started"; return; fi
    elif [ $status -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && $matches; then
        echo "ok    $what: $said"
        return
    fi
    echo "FAIL  $what: status $status, said:"; cat "$work/err"; failed=1
}
# The game itself in place of the shell that runs it, so that its window is found by its id.
game() { # [VARIABLE=VALUE...] [-- ARGUMENT...]: without X
    local settings=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    exec env -u DISPLAY "${settings[@]}" "$tessel" "$@"
}
on_x() { game DISPLAY="$x" "$@"; } # with this test's X server and window manager

wl=(QT_QPA_PLATFORM=wayland)
# Compositors that hang up at once, or are cut off after some bytes either way: Qt's Wayland
# platform ends the program as it finds out, before or after it has named itself. Where a cut
# falls in Qt's start depends on Qt's version: the line is not matched.
# Qt 6.4 says the connection broke; Qt 6.8 does not look, and fails for want of a shell: the
# hang-up is then the game's own finding.
# Either says it, once: the game adds its finding only where Qt has not said the connection
# broke. The pattern of a line that names the compositor at WAYLAND_DISPLAY=NAME so:
broke_at() { # NAME
    local at="WAYLAND_DISPLAY=$1@( |;)*"
    echo "cannot open a display: @(The Wayland connection broke*$at|the display's server hung up; !(*connection broke*|!(*$at)))"
}
check compositor-hangs-up "line $(broke_at hangs-up)" game "${wl[@]}" WAYLAND_DISPLAY=hangs-up
# Qt 6.4's Wayland platform ends the program as it finds the connection broken; Qt 6.8's fails
# and leaves the session to X, where the game starts.
if [[ $qt_version == 6.[0-4].* ]]; then
    check Wayland-session-with-X,compositor-hangs-up "line $(broke_at hangs-up)" \
        on_x QT_QPA_PLATFORM= XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=hangs-up
else
    check Wayland-session-with-X,compositor-hangs-up starts \
        on_x QT_QPA_PLATFORM= XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=hangs-up
fi
for cut in up-1 up-24 up-100 down-1 down-100 down-800; do
    check compositor-cut-off-$cut 'line *' \
        game "${wl[@]}" WAYLAND_DISPLAY=cut-$cut
done
# Connections handed over that are none: standard input, output and error, a descriptor
# number that wraps round to 0, a file, a pipe, a socket whose other end is closed, nothing.
for fd in 0 1 2 4294967296; do
    check WAYLAND_SOCKET=$fd "line *WAYLAND_SOCKET=$fd, no live connection*" \
        game "${wl[@]}" WAYLAND_SOCKET=$fd
done
file_on_5() { "$@" 5<"$work/file"; }
pipe_on_5() { "$@" 5< <(:); }
check WAYLAND_SOCKET=a-file 'line *WAYLAND_SOCKET=5, no live connection*' file_on_5 game "${wl[@]}" WAYLAND_SOCKET=5
check WAYLAND_SOCKET=a-pipe 'line *WAYLAND_SOCKET=5, no live connection*' pipe_on_5 game "${wl[@]}" WAYLAND_SOCKET=5
check WAYLAND_SOCKET=a-closed-socket-pair 'line *WAYLAND_SOCKET=+([0-9]), no live connection*' \
    python3 "$peer" socketpair env -u DISPLAY "${wl[@]}" "$tessel"
check WAYLAND_SOCKET=closed 'line *WAYLAND_SOCKET=99, no live connection*' game "${wl[@]}" WAYLAND_SOCKET=99

# X servers that refuse, hang up, or are cut off within Xlib's handshake; displays and
# screens that are not there.
check X-refuses "line cannot open a display: could not connect to display $refusing; Authoriz* (*)" \
    game DISPLAY=$refusing
# On two busy cores the game was seen, once in each, to be told only after its start that the
# connection broke: one line and status 1 all the same, which is what is held here. Why Xlib's
# handshake got through then is not known yet.
gone='the display is gone: The X11 connection broke*'
check X-hangs-up "line @(cannot open a display: could not connect to display :$hangs_up (*)|$gone)" \
    game DISPLAY=:$hangs_up
check X-cut-off "line @(cannot open a display: *:$x_cut* (*)|$gone)" game DISPLAY=:$x_cut
# Cut later, once the application object is made (so with Qt 6.4).
check X-cut-off-once-started 'line *' game DISPLAY=:$x_cut_later
# A socket whose other end is gone, open before the start, is not the display's: the line
# does not say the display's server hung up.
nobody=$(free_display)
check X-absent,a-hung-up-socket-inherited \
    "line cannot open a display: could not connect to display :$nobody (start it from a desktop session)" \
    python3 "$peer" socketpair env -u WAYLAND_SOCKET DISPLAY=:$nobody "$tessel"
check -display-dead "line *could not connect to display :dead (*)" on_x -- -display :dead
check no-such-screen "line *could not connect to display $x.5 (*)" game DISPLAY=$x.5
check -platform-empty 'line cannot open a display: no platform is named* (*)' on_x -- -platform ''
check wayland-brcm 'line cannot open a display: *"wayland-brcm" in "*" (*)' \
    on_x QT_QPA_PLATFORM=wayland-brcm
# A control character in a name passed on cannot break the line.
check newline-in-QT_QPA_PLATFORM 'line *"xcb\\nfoo"* (*)' on_x QT_QPA_PLATFORM=$'xcb\nfoo'
check newline-in-platform 'line *"xcb\\nfoo"* (*)' on_x -- -platform $'xcb\nfoo'
check newline-in-DISPLAY 'line *display :0\\n1 (*)' game DISPLAY=$':0\n1'
check escape-in-DISPLAY 'line *display :0\\x1b[2J (*)' game DISPLAY=$':0\e[2J'
check newline-in-WAYLAND_DISPLAY 'line *WAYLAND_DISPLAY=a\\nb (*)' game "${wl[@]}" WAYLAND_DISPLAY=$'a\nb'
# Qt's fatal warnings make the first of its reasons end the program: still in the line.
check fatal-warnings,no-DISPLAY 'line cannot open a display: *DISPLAY is not set (*)' \
    game QT_FATAL_WARNINGS=1
# Once the platform has started, a fatal warning is Qt's own: its words, then its abort.
(ulimit -c 0 && exec timeout 20 env DISPLAY="$x" QT_FATAL_WARNINGS=1 "$tessel" -style nonsense) \
    </dev/null >"$work/out" 2>"$work/err"
status=$?
if [ $status -eq 134 ] && grep -q "style override 'nonsense'" "$work/err"; then
    echo "ok    fatal-warnings,started: Qt's warning, then status 134"
else
    echo "FAIL  fatal-warnings,started: status $status, said:"; cat "$work/err"; failed=1
fi
# A platform that starts with no screen.
# Why is what the platform said as it started.
check linuxfb,no-framebuffer 'line *"linuxfb" has no screen: *framebuffer /nonexistent/fb0* (*)' \
    game QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0
check linuxfb,not-a-framebuffer 'line *"linuxfb" has no screen: ?* (*)' \
    game QT_QPA_PLATFORM=linuxfb:fb=/dev/null

# Scale factors: with none above 0 or a huge one Qt would show nothing and say nothing.
for factor in 0 -1 nan inf 1e9 17; do
    check QT_SCALE_FACTOR=$factor "line QT_SCALE_FACTOR=$factor is not a factor*" \
        on_x QT_SCALE_FACTOR=$factor
done
# One that is no number Qt passes over, as the game does.
for factor in 0.5 1.25 2 3 16 abc ''; do
    check "QT_SCALE_FACTOR=$factor" starts on_x QT_SCALE_FACTOR=$factor
done
exit $failed
