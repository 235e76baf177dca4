#!/usr/bin/env bash
# Starts the game natively on Wayland under Weston's headless backend and watches the protocol:
# the window must get its title and the application ID, and a painted buffer must be attached
# to a surface and committed. libwayland writes object ids as wl_surface@7 up to 1.22 and as
# wl_surface#7 from 1.23 on (Debian 13); both are read.
# Usage: wayland_smoke_test.sh TESSEL APP_ID. Exits 77 (skipped) without weston or Qt's
# Wayland plugin.
set -uo pipefail
tessel=$1
id=$2
if ! command -v weston >/dev/null || ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so \
        >/dev/null 2>&1; then
    echo "weston or qt6-wayland is not installed: skipped"
    exit 77
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=tessel-test --idle-time=0 \
    >"$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill $weston $game 2>/dev/null; wait 2>/dev/null; rm -rf "$runtime"' EXIT
game=
for _ in $(seq 100); do [ -S "$runtime/tessel-test" ] && break; sleep 0.1; done
[ -S "$runtime/tessel-test" ] || { echo "weston did not start"; cat "$runtime/weston.log"; exit 1; }

unset DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
WAYLAND_DISPLAY=tessel-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 LC_ALL=C.UTF-8 "$tessel" \
    >"$runtime/protocol.log" 2>&1 &
game=$!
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
for _ in $(seq 150); do
    all_seen && break
    kill -0 $game 2>/dev/null || break
    sleep 0.1
done

failed=0
for want in "${expected[@]}"; do
    if seen "$want"; then echo "ok      $want"; else echo "MISSING $want"; failed=1; fi
done
kill -0 $game 2>/dev/null || { echo "the game exited:"; tail -20 "$runtime/protocol.log"; failed=1; }
exit $failed
