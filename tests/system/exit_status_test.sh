#!/usr/bin/env bash
# The real game's exit status tells whoever started it how it ended: 0 after Exit or the close
# box; 1, with one line saying why and what to do, when no display can be opened (no DISPLAY,
# no X server there, Wayland chosen and no compositor) instead of Qt's abort; and 1 when start-up
# fails (every picture missing), after the error has been shown and acknowledged.
# Usage: exit_status_test.sh TESSEL MISSING_PICTURES_LIBRARY. Exits 77 without the X tools.
set -uo pipefail
tessel=$1
missing_pictures=$2
for tool in Xvfb xdotool xmodmap openbox wmctrl; do
    command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
source "$(dirname "$0")/../../tools/xvfb.sh"
unset WAYLAND_DISPLAY DISPLAY QT_SCALE_FACTOR XDG_SESSION_TYPE
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
# In the sanitized build: the preloaded library comes before the sanitizer's runtime; and the
# leaks are not counted here, where the game ends on the X platform, whose services (libdbus,
# and Qt 6.8's own) leave objects at exit that the leak checker cannot trace past Qt. The
# offscreen suites check the program's own code for leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0
work=$(mktemp -d)
at_exit "rm -rf '$work'"
failed=0
report() { # WHAT WANTED GOT [DETAIL]
    if [ "$2" = "$3" ]; then echo "ok    $1: status $3"; else echo "FAIL  $1: status $3, expected $2 ${4:-}"; failed=1; fi
}

# No display: one line on standard error, status 1, no core dump.
runtime=$(mktemp -d)
at_exit "rm -rf '$runtime'"
while read -r what settings; do
    env $settings XDG_RUNTIME_DIR="$runtime" "$tessel" >"$work/out" 2>"$work/err"
    status=$?
    lines=$(wc -l <"$work/err")
    first=$(head -n 1 "$work/err")
    if [ $status -eq 1 ] && [ "$lines" -eq 1 ] && [[ $first == "tessel: cannot open a display: "* ]]; then
        echo "ok    $what: $first"
    else
        echo "FAIL  $what: status $status, said:"; cat "$work/err"; failed=1
    fi
done <<'CASES'
no-DISPLAY              QT_QPA_PLATFORM=xcb
no-X-server-there       QT_QPA_PLATFORM=xcb DISPLAY=:64999
no-Wayland-compositor   QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tessel-nowhere
Wayland-session-no-X    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=tessel-nowhere QT_QPA_PLATFORM=
CASES

xvfb_start 1024x768x24 || exit 1
wm_start openbox || exit 1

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
