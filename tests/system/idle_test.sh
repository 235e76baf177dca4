#!/usr/bin/env bash
# The real game, left alone after start-up, uses no CPU: started under its own Xvfb, it must
# map its window and paint it within the time allowed, and then spend no more than two clock
# ticks of CPU in two seconds. A timer, an animation or a repaint loop would fail this.
# Usage: idle_test.sh TESSEL_BINARY   (exit 77, which ctest counts as skipped, or under CI=true 1, without Xvfb)
set -euo pipefail

binary=$1
allowed_ticks=2
idle_seconds=2

source "$(dirname "$0")/../support/skip.sh"
needs Xvfb
for tool in xdotool od md5sum; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing (xdotool, coreutils)"; exit 1; }
done

source "$(dirname "$0")/../../tools/xvfb.sh"
fail() {
    echo "FAILED: $*"
    exit 1
}
work=$(mktemp -d)
at_exit "rm -rf '$work'"

# A display of its own, with the screen kept in a file (-fbdir) so that what is on it can be
# read without any other X client.
xvfb_start 480x400x24 -fbdir "$work" || fail "no X server"
screen=$work/Xvfb_screen0

# Distinct pixel values on the screen: one for the bare screen, three or more
# once a window shows anything but one flat colour. The file is an XWD dump: a header of
# header_size bytes, then ncolors colour entries of 12 bytes, then the pixels.
screen_colours() {
    local header colours
    header=$(od -An -tu4 --endian=big -N4 "$screen" | tr -d ' ')
    colours=$(od -An -tu4 --endian=big -j76 -N4 "$screen" | tr -d ' ')
    tail -c +$((header + colours * 12 + 1)) "$screen" | od -An -v -tx4 -w4 | sort -u | wc -l
}

cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) } # the fields after the command name, from the state on
    read -r -a fields <<<"$stat"
    echo $((fields[11] + fields[12])) # utime and stime, all threads
}

env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM=xcb \
    LC_ALL=C.UTF-8 "$binary" >"$work/game.log" 2>&1 &
game=$!
at_exit "stop_process $game"
game_window "$game" 20 >/dev/null ||
    fail "the game's window did not appear within 20 s: $(cat "$work/game.log")"

painted() { [ "$(screen_colours)" -ge 3 ]; }
wait_until --while "$game" 20 "the game's window to be painted" painted ||
    fail "the game's window was mapped but not painted: $(cat "$work/game.log")"

# Start-up is over once the screen has stood still for half a second.
last= since=
still() {
    local now
    now=$(md5sum <"$screen")
    [ "$now" = "$last" ] && [ $((${EPOCHREALTIME/[.,]/} - since)) -ge 500000 ] && return 0
    [ "$now" = "$last" ] || { last=$now; since=${EPOCHREALTIME/[.,]/}; }
    return 1
}
wait_until --while "$game" 20 "the screen to stand still for half a second after the first paint" \
    still || fail "the game's window kept changing after its first paint"

before=$(cpu_ticks "$game")
sleep "$idle_seconds"
kill -0 "$game" 2>/dev/null || fail "the game ended while idle: $(cat "$work/game.log")"
used=$(($(cpu_ticks "$game") - before))
echo "idle for ${idle_seconds} s: $used clock ticks of CPU (allowed $allowed_ticks)"
[ "$used" -le "$allowed_ticks" ] || fail "the game used CPU while idle"
echo "PASSED"
