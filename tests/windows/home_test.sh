#!/usr/bin/env bash
# The caller's home stays as it was while the Windows build runs under Wine: nothing new in the
# places where Wine and its menu builder write, the default prefix, the desktop's menus, file
# types and icons. Run first with "mark", last with "check".
# Usage: home_test.sh mark|check STAMP
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 mark|check STAMP" >&2; exit 2; }
stamp=$2
home=${HOME:?no HOME}
places=("$home/.wine" "$home/.local/share/applications" "$home/.local/share/mime"
    "$home/.local/share/icons" "$home/.local/share/desktop-directories" "$home/.config/menus")
case $1 in
mark)
    mkdir -p "$(dirname "$stamp")"
    touch "$stamp"
    echo "the home: $home"
    ;;
check)
    [ -f "$stamp" ] || { echo "FAIL: no $stamp: the mark was not made" >&2; exit 1; }
    existing=()
    for place in "${places[@]}"; do [ -e "$place" ] && existing+=("$place"); done
    new=$([ ${#existing[@]} = 0 ] || find "${existing[@]}" -newer "$stamp" -print)
    if [ -n "$new" ]; then
        echo "FAIL: written into $home while the tests ran:" >&2
        echo "$new" | head -20 >&2
        exit 1
    fi
    echo "nothing new in ${home}'s Wine and menu places since the tests began"
    ;;
*) echo "$0: no command '$1'" >&2; exit 2 ;;
esac
