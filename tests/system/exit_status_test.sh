#!/usr/bin/env bash
# The real game's exit status tells whoever started it how it ended: 0 after Exit or the close
# box; 1, with one line saying why and what to do, whenever Qt cannot open a display (no
# DISPLAY, no X server there, Wayland chosen and no compositor, a platform that does not exist
# or fails as it starts) instead of Qt's abort; and 1 when start-up fails (every picture
# missing), after the error has been shown and acknowledged.
# Usage: exit_status_test.sh TESSEL MISSING_PICTURES_LIBRARY. Exits 77 (skipped; under CI=true, fails) without the X tools.
set -uo pipefail
shopt -s extglob # the patterns of what the game may say
tessel=$1
missing_pictures=$2
source "$(dirname "$0")/../support/skip.sh"
needs Xvfb xdotool xmodmap openbox wmctrl
source "$(dirname "$0")/../../tools/xvfb.sh"
unset WAYLAND_DISPLAY WAYLAND_SOCKET DISPLAY QT_SCALE_FACTOR XDG_SESSION_TYPE QT_FATAL_WARNINGS
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
# In the sanitized build: the preloaded library comes before the sanitizer's runtime; and the
# leaks are not counted here, where the game ends on the X platform, whose services (libdbus,
# and Qt 6.8's own) leave objects at exit that the leak checker cannot trace past Qt. The
# offscreen suites check the program's own code for leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0
work=$(mktemp -d)
at_exit "rm -rf '$work'"
# A home of its own: the window manager keeps its log and session there.
export HOME=$work/home
mkdir "$HOME"
failed=0
report() { # WHAT WANTED GOT [DETAIL]
    if [ "$2" = "$3" ]; then echo "ok    $1: status $3"; else echo "FAIL  $1: status $3, expected $2 ${4:-}"; failed=1; fi
}

xvfb_start 1024x768x24 || exit 1
wm_start openbox || exit 1

# No display that Qt can open: one line on standard error saying why, status 1, no core dump.
# Whatever the platform setting names; X is x where this test's X server is at DISPLAY, and -
# where DISPLAY is not set. The eglfs platform is sent to a device that does not exist: it must
# not take a real screen, and there it warns before it fails.
runtime=$(mktemp -d)
at_exit "rm -rf '$runtime'"
echo '{ "device": "/nonexistent/dri/card0" }' >"$work/kms.json"
eglfs=(QT_QPA_PLATFORM=eglfs QT_QPA_EGLFS_INTEGRATION=eglfs_kms QT_QPA_EGLFS_KMS_CONFIG="$work/kms.json")
cannot_open() { # WHAT X REASON(a pattern) [VARIABLE=VALUE...] [-- ARGUMENT...]
    local what=$1 x=$2 reason=$3 unset=() settings=() arguments=() first lines status
    shift 3
    while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
    [ $# -gt 0 ] && shift && arguments=("$@")
    [ "$x" = x ] || unset=(-u DISPLAY)
    env "${unset[@]}" XDG_RUNTIME_DIR="$runtime" "${settings[@]}" "$tessel" "${arguments[@]}" \
        >"$work/out" 2>"$work/err"
    status=$?
    lines=$(wc -l <"$work/err")
    first=$(head -n 1 "$work/err")
    # shellcheck disable=SC2027 # the reason is a pattern, unquoted on purpose
    if [ $status -eq 1 ] && [ "$lines" -eq 1 ] &&
        [[ $first == "tessel: cannot open a display: "$reason" (start it from a desktop session)" ]]; then
        echo "ok    $what: $first"
    else
        echo "FAIL  $what: status $status, said:"; cat "$work/err"; failed=1
    fi
}
cannot_open no-DISPLAY                 - '*: DISPLAY is not set'          QT_QPA_PLATFORM=xcb
cannot_open no-DISPLAY,-platform       - '*: DISPLAY is not set'          QT_QPA_PLATFORM=nonsense -- -platform xcb
cannot_open no-DISPLAY,XCB             - '*: DISPLAY is not set'          QT_QPA_PLATFORM=XCB
cannot_open DISPLAY-empty              - '*: DISPLAY is not set'          QT_QPA_PLATFORM=xcb DISPLAY=
cannot_open no-DISPLAY,-display        - 'could not connect to display :dead' QT_QPA_PLATFORM=xcb -- -display :dead
cannot_open no-X-server-there          - 'could not connect to display :64999' QT_QPA_PLATFORM=xcb DISPLAY=:64999
cannot_open no-Wayland-compositor      - '* at WAYLAND_DISPLAY=tessel-nowhere' \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tessel-nowhere
cannot_open no-WAYLAND_DISPLAY         - '* at WAYLAND_DISPLAY=wayland-0'  QT_QPA_PLATFORM=wayland
cannot_open Wayland-session-no-X       - '* at WAYLAND_DISPLAY=tessel-nowhere; *: DISPLAY is not set' \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=tessel-nowhere QT_QPA_PLATFORM=
cannot_open Wayland-session-no-runtime-dir - '* at WAYLAND_DISPLAY=tessel-nowhere; *: DISPLAY is not set; *XDG_RUNTIME_DIR*' \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=tessel-nowhere QT_QPA_PLATFORM= XDG_RUNTIME_DIR=
cannot_open Wayland-socket-handed-over - '*WAYLAND_SOCKET=99, no live*' QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=99
cannot_open no-such-platform           - '*"nonsense"*'                QT_QPA_PLATFORM=nonsense
cannot_open no-such-platform,X         x '*"nonsense"*'                QT_QPA_PLATFORM=nonsense
cannot_open no-such-platform,-platform x '*"nonsense"*'                QT_QPA_PLATFORM=xcb -- -platform nonsense
# Qt's own reading of the arguments: --platform as -platform, the last one named wins, and
# -platform=NAME is no platform's name (the argument is left to the game).
cannot_open --platform,X               x '*"nonsense"*'                QT_QPA_PLATFORM=xcb -- --platform nonsense
cannot_open last-platform-wins,X       x '*"nonsense"*'                QT_QPA_PLATFORM=xcb -- -platform xcb -platform nonsense
cannot_open last-platform-wins         - '*: DISPLAY is not set'       QT_QPA_PLATFORM=xcb -- -platform nonsense -platform xcb
cannot_open -platform=NAME,not-read    - '*: DISPLAY is not set'       QT_QPA_PLATFORM=xcb -- -platform=nonsense
# A list: each tried in turn, and every reason said.
cannot_open no-compositor-then-no-DISPLAY - '* at WAYLAND_DISPLAY=tessel-nowhere; *: DISPLAY is not set' \
    'QT_QPA_PLATFORM=wayland;xcb' WAYLAND_DISPLAY=tessel-nowhere
cannot_open no-DISPLAY-then-no-such    - '*: DISPLAY is not set; *"nonsense"*' 'QT_QPA_PLATFORM=xcb;nonsense'
cannot_open a-space-before-xcb,X       x '*" xcb"*'                    'QT_QPA_PLATFORM= xcb'
cannot_open a-space-after-xcb,X        x '*"xcb "*'                    'QT_QPA_PLATFORM=xcb '
cannot_open QT_QPA_PLATFORM-empty      - '*: DISPLAY is not set'       QT_QPA_PLATFORM=
# Control characters in a name passed on are escaped (see system.start_faults for more).
cannot_open tab-in-platform            - '*"xcb\\x09x"*'                 $'QT_QPA_PLATFORM=xcb\tx'
cannot_open DEL-in-platform            - '*"xcb\\x7f"*'                  $'QT_QPA_PLATFORM=xcb\x7f'
cannot_open no-platform-named          - 'no platform is named in *'     'QT_QPA_PLATFORM=;'
cannot_open eglfs-fails-as-it-starts   - '*"eglfs"*'                   "${eglfs[@]}"
cannot_open eglfs-fails-as-it-starts,X x '*"eglfs"*'                   "${eglfs[@]}"

# Started on X, the game says what Qt says once its platform has started, once (here Qt's
# warning of a style it does not have), and nothing of the platforms it tried before: a Wayland
# session with no compositor is tried first.
starts_on_x() { # WHAT SAYS(a pattern, or nothing) [VARIABLE=VALUE...] [-- ARGUMENT...]
    local what=$1 says=$2 settings=() arguments=() status said
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
    [ $# -gt 0 ] && shift && arguments=("$@")
    env XDG_RUNTIME_DIR="$runtime" "${settings[@]}" "$tessel" "${arguments[@]}" \
        >"$work/out" 2>"$work/err" &
    game=$!
    if ! window=$(game_window $game); then
        stop_process $game
        echo "FAIL  $what: no window, said:"; cat "$work/err"; failed=1
        return
    fi
    wmctrl -i -c "$window"
    wait_until 20 "the game to end after the close box" ended $game || stop_process $game
    wait $game
    status=$?
    said=$(cat "$work/err")
    # shellcheck disable=SC2053 # what it says is a pattern
    if [ $status -eq 0 ] && [[ $said == $says ]] && [ "$(grep -c nonsense "$work/err")" -le 1 ]; then
        echo "ok    $what: started, said: ${said:-nothing}"
    else
        echo "FAIL  $what: status $status, said:"; cat "$work/err"; failed=1
    fi
}
starts_on_x Wayland-session,no-compositor,X '' \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=tessel-nowhere QT_QPA_PLATFORM=
# Without XDG_RUNTIME_DIR, Qt 6.4 warns of it once started, as it does on X alone; Qt 6.8 not.
starts_on_x Wayland-session,no-runtime-dir,X "@(|QStandardPaths: XDG_RUNTIME_DIR not set*)" \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=tessel-nowhere QT_QPA_PLATFORM= XDG_RUNTIME_DIR=
starts_on_x no-compositor-then-X '' 'QT_QPA_PLATFORM=wayland;xcb' WAYLAND_DISPLAY=tessel-nowhere
# Warnings are fatal only at QT_FATAL_WARNINGS other than 0: at 0 the failed Wayland platform
# is left for X as ever.
starts_on_x fatal-warnings-0,Wayland-session,no-compositor,X '' QT_FATAL_WARNINGS=0 \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=tessel-nowhere QT_QPA_PLATFORM=
starts_on_x no-such-style,X "*'nonsense'*" -- -style nonsense

# Waits for the game to end after WHAT, and reports its status; one still running is ended.
report_end() { # WHAT WANTED
    if ! wait_until 20 "the game to end after $1" ended $game; then
        stop_process $game
        report "$1" "$2" "none" "(still running)"
        return
    fi
    wait $game
    report "$1" "$2" $?
}

# The close box.
"$tessel" >"$work/game.log" 2>&1 &
game=$!
if window=$(game_window $game); then
    wmctrl -i -c "$window"
    report_end "the close box" 0
else
    report "the close box" 0 "none" "(no window: $(cat "$work/game.log"))"
fi

# Exit, from the Файл menu: its second item.
"$tessel" >"$work/game.log" 2>&1 &
game=$!
if window=$(game_window $game); then
    xdotool windowactivate --sync "$window" mousemove --window "$window" 20 8 click 1
    if wait_until --while $game 20 "the Файл menu to open" window_count_is $game 2; then
        keys Down Down Return
        report_end "Выход" 0
    else
        stop_process $game
        report "Выход" 0 "none" "(no menu)"
    fi
else
    report "Выход" 0 "none" "(no window: $(cat "$work/game.log"))"
fi

# A start-up that fails: the error is shown, and once it is acknowledged the status is 1.
LD_PRELOAD=$missing_pictures "$tessel" >"$work/game.log" 2>&1 &
game=$!
if box=$(game_window $game); then
    xdotool windowactivate --sync "$box"
    keys Return
    report_end "a failed start-up, shown" 1
else
    wait $game; report "a failed start-up, shown" 1 "$? without a box" "$(cat "$work/game.log")"
fi
exit $failed
