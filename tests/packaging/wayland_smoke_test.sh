#!/usr/bin/env bash
# Starts the game natively on Wayland under Weston's headless backend and watches the protocol:
# the window must get its title and the application ID, and a painted buffer must be attached
# to a surface and committed. libwayland writes object ids as wl_surface@7 up to 1.22 and as
# wl_surface#7 from 1.23 on (Debian 13); both are read.
# Usage: wayland_smoke_test.sh TESSEL APP_ID. Exits 77 (skipped; under CI=true, fails) without weston or Qt's
# Wayland plugin, saying which.
set -uo pipefail
tessel=$1
id=$2
source "$(dirname "$0")/../../tools/xvfb.sh" # for wait_until and at_exit
source "$(dirname "$0")/../support/skip.sh"
needs weston
# Qt's plugin folders: as qtpaths says, and beside the Qt library the game is linked with. The
# Wayland platform plugin is libqwayland-generic.so up to Qt 6.8, libqwayland.so from 6.11 on.
plugin_dirs() {
    local qtpaths core
    for qtpaths in qtpaths6 /usr/lib/qt6/bin/qtpaths6 /usr/lib/qt6/bin/qtpaths; do
        command -v "$qtpaths" >/dev/null && "$qtpaths" --query QT_INSTALL_PLUGINS 2>/dev/null
    done
    core=$(ldd "$tessel" | awk '$1 ~ /^libQt6Core[.]so/ { print $3 }')
    [ -n "$core" ] && echo "$(dirname "$(realpath "$core")")/qt6/plugins"
}
dirs=$(plugin_dirs | sort -u)
plugin=
for dir in $dirs; do
    for file in "$dir"/platforms/libqwayland-generic.so "$dir"/platforms/libqwayland.so; do
        [ -z "$plugin" ] && [ -e "$file" ] && plugin=$file
    done
done
if [ -z "$plugin" ]; then
    skip_test "Qt's Wayland platform plugin (qt6-wayland) is not installed in" $dirs
fi
echo "Qt's Wayland plugin: $plugin"

runtime=$(mktemp -d)
chmod 700 "$runtime"
at_exit "rm -rf '$runtime'"
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=tessel-test --idle-time=0 \
    >"$runtime/weston.log" 2>&1 &
weston=$!
at_exit "stop_process $weston"
socket() { [ -S "$runtime/tessel-test" ]; }
wait_until --while $weston 20 "weston's socket" socket ||
    { echo "weston did not start"; cat "$runtime/weston.log"; exit 1; }

unset DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
WAYLAND_DISPLAY=tessel-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 LC_ALL=C.UTF-8 "$tessel" \
    >"$runtime/protocol.log" 2>&1 &
game=$!
at_exit "stop_process $game"
id_=$(printf '%s' "$id" | sed 's/[.]/[.]/g')
expected=(
    'set_title\("Двухслойные пятнашки"\)'
    "set_app_id\\(\"$id_\"\\)"
    'wl_surface[@#][0-9]+[.]attach\(wl_buffer[@#][0-9]+'
    'wl_surface[@#][0-9]+[.]commit\(\)'
)
seen() { grep -qE -- "$1" "$runtime/protocol.log"; }
all_seen() {
    local want
    for want in "${expected[@]}"; do seen "$want" || return 1; done
}
wait_until --while $game 30 "the game's window to be named and painted on Wayland" all_seen

failed=0
for want in "${expected[@]}"; do
    if seen "$want"; then echo "ok      $want"; else echo "MISSING $want"; failed=1; fi
done
kill -0 $game 2>/dev/null || { echo "the game exited:"; tail -20 "$runtime/protocol.log"; failed=1; }
exit $failed
