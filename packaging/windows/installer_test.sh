#!/usr/bin/env bash
# The Windows installer as a player meets it, under Wine on Xvfb: it installs silently into the
# 64-bit Program Files with a Start-menu entry and an entry in Add/Remove Programs; the game
# starts from that entry and from the folder, and ends with status 0 when its window is closed;
# the uninstaller, run silently, leaves no file, folder, menu entry or registry key behind.
# Usage: installer_test.sh BUILD_DIR WORK_DIR
#   BUILD_DIR: a Windows build folder (its CPackConfig.cmake makes the installer, here afresh)
#   WORK_DIR:  the test's own folder: the installer, a new Wine prefix, logs; emptied first
#   TESSEL_TEST_DISPLAY: a display number such as :130 for its X server (default: a free one)
# Exits 77 (skipped; under CI=true, fails) when Wine or the X tools are missing.
set -uo pipefail
build=$(realpath -m "$1")
work=$(realpath -m "$2")
source "$(dirname "$0")/../../tests/support/skip.sh"
needs wine wineserver cpack Xvfb xdotool xwininfo xsetroot import
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/xvfb.sh"
source "$here/../../tools/windows/wine.sh"
unset WAYLAND_DISPLAY DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR XDG_SESSION_TYPE
export LC_ALL=C.UTF-8

failed=0
check() { # WHAT COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok    $what"; else echo "FAIL  $what"; failed=1; fi
}
die() { echo "FAIL  $*"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack -G NSIS --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    die "cpack could not make the installer: $(cat "$work/cpack.log")"
installers=("$work"/package/*.exe)
[ -f "${installers[0]}" ] || die "cpack made no installer in $work/package"
installer=${installers[0]}
# What the installer holds, as CPack laid it out for it: each file must be installed, and go.
staged=$(ls -d "$work"/package/_CPack_Packages/*/NSIS/*/)
expected=$(cd "$staged" && find . -type f | sort)

# A Windows of its own, made now: nothing left from an earlier install can pass for this one.
wine_prefix "$work/prefix"
at_exit wine_stop
xvfb_start 1024x768x24 ${TESSEL_TEST_DISPLAY:-} || exit 1
paint_root

drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Tessel"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Tessel"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessel'
vendor_key='HKLM\Software\The Tessel developers'
has_key() { wine reg query "$1" >/dev/null 2>&1; }
lacks_key() { ! has_key "$1"; }
key_value() { wine reg query "$1" /v "$2" 2>/dev/null | awk -v name="$2" '$1 == name { $1 = $2 = ""; sub(/^ +/, ""); print }' | tr -d '\r'; }

timeout 120 wine "$installer" /S >"$work/install.log" 2>&1
status=$?
check "the installer /S ends with status 0 (status $status)" [ $status -eq 0 ]
timeout 60 wineserver --wait
[ -f "$folder/tessel.exe" ] || die "no tessel.exe in the 64-bit Program Files: $(cat "$work/install.log")"
echo "ok    installed in the 64-bit Program Files"
installed=$(cd "$folder" 2>/dev/null && find . -type f | sort)
check "every file the installer holds is installed, with its uninstaller alone besides" \
    [ "$installed" = "$(printf '%s\n' "$expected" ./Uninstall.exe | sort)" ]
check "the Start menu's entry for the game" [ -f "$menu/Tessel.lnk" ]
check "Add/Remove Programs lists Tessel" has_key "$uninstall_key"
check "...with its version" [ "$(key_value "$uninstall_key" DisplayVersion)" = 1.0.0 ]
check "...and the uninstaller" \
    [ "$(key_value "$uninstall_key" UninstallString)" = '"C:\Program Files\Tessel\Uninstall.exe"' ]

# The game's window comes up and is painted; closed as Windows closes a program's windows
# (taskkill without /F posts WM_CLOSE to them), the game ends.
title='Двухслойные пятнашки'
game_windows() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null; }
one_window() { [ "$(game_windows | wc -l)" -eq 1 ]; }
no_window() { ! game_windows >/dev/null; }
game_shown() { # HOW [PID]: the game started HOW (as process PID, while it runs) shows its window
    local while=()
    [ -z "${2:-}" ] || while=(--while "$2")
    wait_until "${while[@]}" 120 "the game's window ($1)" one_window || return 1
    wait_painted "${while[@]}" 30 "the game's window painted ($1)" "$(game_windows)"
}
close_game() { timeout 30 wine taskkill /im tessel.exe >>"$work/taskkill.log" 2>&1; }

# From the folder: the game's own exit status comes back through wine.
wine 'C:\Program Files\Tessel\tessel.exe' >"$work/game.log" 2>&1 &
game=$!
if game_shown "from Program Files" $game; then
    echo "ok    the installed game shows its window"
    close_game
    if wait_until 30 "the game to end after its window was closed" ended $game; then
        wait $game
        status=$?
        check "the game ends with status 0 (status $status)" [ $status -eq 0 ]
    else
        stop_process $game
        check "the game ends after its window is closed" false
    fi
else
    check "the installed game shows its window" false
    stop_process $game
fi
wine_stop

# From the Start menu: Windows opens the shortcut, whose game is not a child of this script.
# start returns as soon as it has opened the shortcut.
timeout 120 wine start /unix "$menu/Tessel.lnk" >"$work/start.log" 2>&1 &
starter=$!
if game_shown "from the Start menu"; then
    echo "ok    the Start menu's entry starts the game"
    close_game
    check "...which ends when its window is closed" wait_until 30 "the game to end" no_window
else
    check "the Start menu's entry starts the game" false
fi
wait $starter 2>/dev/null
wine_stop

# The uninstaller copies itself out of the folder it removes and runs from there: the Wine
# server outlives the copy, and waiting for it waits for the copy.
timeout 60 wine 'C:\Program Files\Tessel\Uninstall.exe' /S >"$work/uninstall.log" 2>&1
status=$?
check "the uninstaller /S ends with status 0 (status $status)" [ $status -eq 0 ]
timeout 120 wineserver --wait
check "the uninstaller removes every file and the folder" [ ! -e "$folder" ]
[ ! -e "$folder" ] || (cd "$folder" && find . | sed 's/^/      left: /')
check "...and the Start menu's entry" [ ! -e "$menu" ]
check "...and the entry in Add/Remove Programs" lacks_key "$uninstall_key"
check "...and the installer's own key" lacks_key "$vendor_key"

# A passing run leaves no Wine prefix behind: it takes most of a gigabyte.
if [ $failed -eq 0 ]; then
    wine_stop
    rm -rf "$work/prefix"
fi
exit $failed
