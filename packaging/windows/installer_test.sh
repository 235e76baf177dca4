#!/usr/bin/env bash
# The Windows installer as players and administrators meet it, under Wine on Xvfb: each run
# ends with exactly one correct install, or with a refusal (status 2, a message) that changed
# nothing. While the game runs, installing, upgrading and uninstalling refuse, silently or
# after asking to close it; an earlier install, for all users or one, wherever it went, and one
# by the game's first installer, is removed before the next; the entry in Add/Remove Programs is complete; the game starts from
# the folder and the Start menu; uninstalling leaves nothing behind. The installer file itself
# carries a version resource and declares DPI awareness, and two makings of it are identical.
# Usage: installer_test.sh BUILD_DIR WORK_DIR
#   BUILD_DIR: a Windows build folder (its CPackConfig.cmake makes the installer, here afresh)
#   WORK_DIR:  the test's own folder: the installer, a new Wine prefix, a home, logs; emptied first
#   TESSEL_TEST_DISPLAY: a display number such as :130 for its X server (default: a free one)
# Exits 77 (skipped; under CI=true, fails) when Wine or the X tools are missing.
# Wine runs as an administrator, so an install without administrator rights is not tried here:
# the per-user install is chosen by its switch.
set -uo pipefail
build=$(realpath -m "$1")
work=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/support/skip.sh"
needs wine wineserver cpack python3 Xvfb openbox xdotool xwininfo xsetroot xmodmap import
source "$here/../../tools/xvfb.sh"
source "$here/../../tools/windows/wine.sh"
unset WAYLAND_DISPLAY DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR XDG_SESSION_TYPE LANGUAGE
export LC_ALL=C.UTF-8 LANG=C.UTF-8

failed=0
check() { # WHAT COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok    $what"; else echo "FAIL  $what"; failed=1; fi
}
die() { echo "FAIL  $*"; exit 1; }
same() { # WHAT EXPECTED ACTUAL: compared, the difference shown when they differ
    if [ "$2" = "$3" ]; then
        echo "ok    $1"
    else
        echo "FAIL  $1"
        diff <(echo "$2") <(echo "$3") | sed 's/^/      /'
        failed=1
    fi
}

rm -rf "$work"
mkdir -p "$work/home"
# Wine links the user's desktop and documents into HOME and its menu builder writes into the
# XDG folders: all of them the test's own, and the menu builder off.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
    XDG_CACHE_HOME=$work/home/.cache XDG_STATE_HOME=$work/home/.local/state \
    XDG_RUNTIME_DIR=$work/home/runtime XDG_DATA_DIRS=/usr/share XDG_CONFIG_DIRS=/etc/xdg
mkdir -m 700 "$XDG_RUNTIME_DIR"

make_installer() { # FOLDER: the installer, made by CPack into FOLDER
    cpack -G NSIS --config "$build/CPackConfig.cmake" -B "$1" >"$1.log" 2>&1 ||
        die "cpack could not make the installer: $(cat "$1.log")"
}
make_installer "$work/package"
installers=("$work"/package/*.exe)
[ -f "${installers[0]}" ] || die "cpack made no installer in $work/package"
installer=${installers[0]}
# What the installer holds, as CPack laid it out for it: each file must be installed, and go.
staged=$(ls -d "$work"/package/_CPack_Packages/*/NSIS/*/)
expected=$( (cd "$staged" && find . -type f && echo ./Uninstall.exe) | sort)

# The installer file, read as Windows reads it.
version=$(python3 "$here/version_info.py" "$installer")
for value in FIXED_PRODUCT=1.0.0.0 ProductName=Tessel ProductVersion=1.0.0 FileVersion=1.0.0 \
    "CompanyName=The Tessel developers"; do
    check "the installer's version resource: $value" grep -qxF "$value" <<<"$version"
done
check "the installer declares per-monitor DPI awareness" \
    grep -qaF '>PerMonitorV2,System</dpiAwareness>' "$installer"
check "...and Windows 10 and 11 among its systems" \
    grep -qaF '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' "$installer"
# Made again, as from a build of the same commit at a later time.
touch "$build/tessel.exe"
make_installer "$work/again"
check "two makings of the installer are identical" cmp -s "$installer" "$work"/again/*.exe
rm -rf "$work/again"

# The installer as the game's first Windows release had it, CPack's own, for players upgrading
# from it: into Program Files\Tessel, a Start-menu folder, a key of the vendor's beside the
# entry in Add/Remove Programs.
cat "$build/CPackConfig.cmake" - >"$work/earlier.cmake" <<'EOF'
set(CPACK_MODULE_PATH "")
set(CPACK_NSIS_DEFINES "Target amd64-unicode\nFunction un.onUninstSuccess\n  DeleteRegKey /ifempty SHCTX \"Software\\The Tessel developers\"\nFunctionEnd")
set(CPACK_NSIS_INSTALL_ROOT "\$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tessel")
set(CPACK_PACKAGE_EXECUTABLES "tessel;Tessel")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_NSIS_DISPLAY_NAME "Tessel")
set(CPACK_PACKAGE_FILE_NAME "tessel-earlier-win64")
EOF
cpack -G NSIS --config "$work/earlier.cmake" -B "$work/earlier" >"$work/earlier.log" 2>&1 ||
    die "cpack could not make the earlier installer: $(cat "$work/earlier.log")"
earlier_installer=$work/earlier/tessel-earlier-win64.exe

# A Windows of its own, made now: nothing left from an earlier install can pass for this one.
# Its display comes first: Wine's desktop process, started with the first program, keeps the
# display it found.
xvfb_start 1024x768x24 ${TESSEL_TEST_DISPLAY:-} || exit 1
paint_root
wm_start openbox || exit 1
wine_prefix "$work/prefix"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
at_exit wine_stop

drive=$WINEPREFIX/drive_c
user=$drive/users/$(id -un)
all_users_folder="$drive/Program Files/Tessel"
other_folder=$drive/Games/Tessel
user_folder=$user/AppData/Local/Programs/Tessel
all_users_menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
user_menu="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
all_users_desktop=$drive/users/Public/Desktop
user_desktop=$user/Desktop
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessel'
all_users_entry="HKLM\\$entry"
user_entry="HKCU\\$entry"

# The registry key's values, NAME TYPE VALUE a line, sorted ("" when there is no key).
values() { wine reg query "$1" 2>/dev/null | tr -d '\r' | awk -F '    ' 'NF >= 4 { print $2, $3, $4 }' | sort; }
# Everything an install is made of, each file with its checksum: what a refusal must not touch.
state() {
    local folder link
    for folder in "$all_users_folder" "$other_folder" "$user_folder"; do
        [ ! -e "$folder" ] || (cd "$folder" && find . -type f -exec md5sum {} + | sort -k 2 | sed "s|^|$folder |")
    done
    for link in "$all_users_menu" "$user_menu" "$all_users_desktop" "$user_desktop"; do
        [ ! -e "$link/Tessel.lnk" ] || md5sum "$link/Tessel.lnk"
    done
    values "$all_users_entry"
    values "$user_entry"
}
files_in() { (cd "$1" 2>/dev/null && find . -type f | sort); }
# A shortcut holds its target's path (in the system's code page: here, ASCII).
points_to() { [ -f "$1" ] && grep -qaF -- "$2" "$1"; } # LINK PATH
no_desktop_shortcut() { [ ! -e "$all_users_desktop/Tessel.lnk" ] && [ ! -e "$user_desktop/Tessel.lnk" ]; }
# The command an entry in Add/Remove Programs gives (UninstallString, QuietUninstallString), run
# as Windows runs it: cmd.exe takes the line as it is. Its status in $status.
run_entry_command() { # KEY VALUE LOG
    local command
    command=$(values "$1" | awk -v name="$2" '$1 == name { $1 = $2 = ""; sub(/^ +/, ""); print }')
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$command" >"$drive/entry-command.bat"
    timeout 60 wine cmd /c 'C:\entry-command.bat' >"$3" 2>&1
    status=$?
}
install() { # LOG ARGUMENT...: the installer run with ARGUMENTs; its status in $status
    local log=$work/$1.log
    shift
    timeout 120 wine "$installer" "$@" >"$log" 2>&1
    status=$?
}

# One install in FOLDER (a Windows path WINDOWS) for MODE (AllUsers or CurrentUser), with or
# without a desktop shortcut, and nothing of any other.
exactly_one_install() { # WHAT FOLDER WINDOWS MODE DESKTOP(yes|no)
    local what=$1 folder=$2 windows=$3 mode=$4 desktop=$5 place
    local key=$all_users_entry other_key=$user_entry menu=$all_users_menu other_menu=$user_menu
    local desktop_folder=$all_users_desktop
    if [ "$mode" = CurrentUser ]; then
        key=$user_entry other_key=$all_users_entry menu=$user_menu other_menu=$all_users_menu
        desktop_folder=$user_desktop
    fi
    same "$what: every file the installer holds, with its uninstaller" "$expected" "$(files_in "$folder")"
    for place in "$all_users_folder" "$other_folder" "$user_folder"; do
        [ "$place" = "$folder" ] || check "...and no other install in $place" [ ! -e "$place" ]
    done
    check "...the Start menu's entry starts it" points_to "$menu/Tessel.lnk" "$windows\\tessel.exe"
    check "...and there is no other" [ ! -e "$other_menu/Tessel.lnk" ]
    if [ "$desktop" = yes ]; then
        check "...the desktop's shortcut starts it" points_to "$desktop_folder/Tessel.lnk" "$windows\\tessel.exe"
    else
        check "...no desktop shortcut" no_desktop_shortcut
    fi
    # Windows counts the size in KiB; the files' sizes are rounded each.
    local size
    size=$(cd "$folder" && find . -type f -printf '%s\n' | awk '{ k += int(($1 + 1023) / 1024); b += $1 } END { printf "%d %d\n", b / 1024, k }')
    local estimated
    estimated=$(values "$key" | awk '$1 == "EstimatedSize" && $2 == "REG_DWORD" { print $3 }')
    estimated=$((${estimated:-0}))
    check "...its estimated size, $estimated KiB, is the files' (${size% *} to ${size#* } KiB)" \
        [ "$estimated" -ge "${size% *}" -a "$estimated" -le "${size#* }" ]
    same "...the entry in Add/Remove Programs" "$(sort <<EOF
Contact REG_SZ maintainers@tesselpuzzle.github.io
DisplayIcon REG_SZ $windows\\tessel.exe
DisplayName REG_SZ Tessel
DisplayVersion REG_SZ 1.0.0
InstallLocation REG_SZ $windows
NoModify REG_DWORD 0x1
NoRepair REG_DWORD 0x1
Publisher REG_SZ The Tessel developers
QuietUninstallString REG_SZ "$windows\\Uninstall.exe" /$mode /S
URLInfoAbout REG_SZ https://tesselpuzzle.github.io/
UninstallString REG_SZ "$windows\\Uninstall.exe" /$mode
EOF
)" "$(values "$key" | grep -v '^EstimatedSize ')"
    same "...and no entry for the other kind of install" "" "$(values "$other_key")"
}

nothing_installed() { # WHAT
    same "$1: no file, shortcut or entry of the game is left" "" "$(state)"
}

# An install by the earlier installer, moved to another folder, is replaced by the first install
# of this one: for all users, as an administrator's /S gives, with a desktop shortcut.
timeout 120 wine "$earlier_installer" /S '/D=C:\Games\Tessel' >"$work/earlier-install.log" 2>&1
timeout 60 wineserver --wait
[ -f "$other_folder/tessel.exe" ] || die "the earlier installer installed nothing: $(cat "$work/earlier-install.log")"
install first /S /DesktopShortcut
check "the first install /S /DesktopShortcut ends with status 0 (status $status)" [ $status -eq 0 ]
exactly_one_install "installed for all users, the earlier installer's install gone" \
    "$all_users_folder" 'C:\Program Files\Tessel' AllUsers yes
check "...with its Start-menu folder" [ ! -e "$all_users_menu/Tessel" ]
check "...and its vendor's key" eval '! wine reg query "HKLM\Software\The Tessel developers" >/dev/null 2>&1'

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

# From the Start menu: Windows opens the shortcut, whose game is not a child of this script.
timeout 120 wine start /unix "$all_users_menu/Tessel.lnk" >"$work/start.log" 2>&1 &
starter=$!
if game_shown "from the Start menu"; then
    echo "ok    the Start menu's entry starts the game"
    close_game
    check "...which ends when its window is closed" wait_until 30 "the game to end" no_window
else
    check "the Start menu's entry starts the game" false
fi
wait $starter 2>/dev/null

# The installer's and uninstaller's windows: a question is a small box, a page is larger. The
# pages' title ends in a space, the questions' not.
setup_windows() { xdotool search --onlyvisible --name '^(Установка|Удаление) Tessel *$' 2>/dev/null; }
width_of() { xwininfo -id "$1" 2>/dev/null | awk '/^ *Width:/ { print $2 }'; }
shows_question() { local w; w=$(setup_windows) && [ "$(wc -l <<<"$w")" -eq 1 ] && [ "$(width_of "$w")" -lt 400 ]; }
shows_page() { local w; w=$(setup_windows) && [ "$(wc -l <<<"$w")" -eq 1 ] && [ "$(width_of "$w")" -ge 400 ]; }
answer() { # KEY: pressed in the installer's window
    local w
    w=$(setup_windows) && focus "$w" && keys "$1"
}
said_running() { grep -qF 'Tessel запущен из папки «C:\Program Files\Tessel». Закройте игру и повторите.' "$1"; }

# While the game runs from the folder, nothing may touch it. Its own exit status comes back.
wine 'C:\Program Files\Tessel\tessel.exe' >"$work/game.log" 2>&1 &
game=$!
game_shown "from Program Files" $game || die "the installed game shows no window"
echo "ok    the installed game shows its window"
before=$(state)
install upgrade-running /S
check "an upgrade /S while the game runs refuses with status 2 (status $status)" [ $status -eq 2 ]
check "...saying why on its standard error" said_running "$work/upgrade-running.log"
same "...and changes nothing" "$before" "$(state)"
install elsewhere-running /S '/D=C:\Games\Tessel'
check "an install /S elsewhere while the game runs refuses with status 2 (status $status)" [ $status -eq 2 ]
same "...and changes nothing" "$before" "$(state)"
install user-running /S /CurrentUser
check "an install /S /CurrentUser while the game runs refuses with status 2 (status $status)" [ $status -eq 2 ]
same "...and changes nothing" "$before" "$(state)"

# The uninstaller, run in place, gives its status; as Windows runs it, it works on from a copy
# of itself, which keeps the standard error.
printf '@"C:\\Program Files\\Tessel\\Uninstall.exe" /S _?=C:\\Program Files\\Tessel\r\n@exit /b %%errorlevel%%\r\n' >"$drive/uninstall-in-place.bat"
timeout 60 wine cmd /c 'C:\uninstall-in-place.bat' >"$work/uninstall-running.log" 2>&1
status=$?
check "the uninstaller /S while the game runs refuses with status 2 (status $status)" [ $status -eq 2 ]
check "...saying why on its standard error" said_running "$work/uninstall-running.log"
same "...and changes nothing" "$before" "$(state)"
run_entry_command "$all_users_entry" QuietUninstallString "$work/uninstall-copy-running.log"
check "the uninstaller as Windows runs it, while the game runs, says why" \
    wait_until 60 "the uninstaller's refusal" said_running "$work/uninstall-copy-running.log"
same "...and changes nothing" "$before" "$(state)"

# Run by a player, the installer asks to close the game: cancelled, it refuses; retried once
# the game is closed, it goes on to its first page.
timeout 120 wine "$installer" >"$work/asked-cancel.log" 2>&1 &
asked=$!
if check "the installer asks to close the game" wait_until --while $asked 60 "the question" shows_question; then
    answer Escape
    check "...and, cancelled, ends" wait_until 30 "the installer to end" ended $asked
    wait $asked
    status=$?
    check "...with status 2 (status $status)" [ $status -eq 2 ]
fi
stop_process $asked
same "...and changes nothing" "$before" "$(state)"
timeout 120 wine 'C:\Program Files\Tessel\Uninstall.exe' >"$work/asked-uninstall.log" 2>&1 &
asked=$!
check "the uninstaller asks to close the game" wait_until 60 "the question" shows_question
answer Escape
check "...and, cancelled, ends" wait_until 30 "the question to go" eval '! setup_windows >/dev/null'
same "...and changes nothing" "$before" "$(state)"
wait $asked 2>/dev/null

timeout 120 wine "$installer" >"$work/asked-retry.log" 2>&1 &
asked=$!
check "asked again" wait_until --while $asked 60 "the question" shows_question
close_game
if wait_until 30 "the game to end after its window was closed" ended $game; then
    wait $game
    status=$?
    check "the game ends with status 0 when its window is closed (status $status)" [ $status -eq 0 ]
else
    stop_process $game
    check "the game ends after its window is closed" false
fi
answer Return
check "...and, retried once the game is closed, shows its first page" \
    wait_until --while $asked 60 "the first page" shows_page
timeout 30 wine taskkill /f /im "$(basename "$installer")" >>"$work/taskkill.log" 2>&1
wait_until 30 "the installer to end" ended $asked || stop_process $asked
same "...where it has changed nothing yet" "$before" "$(state)"
wine_stop

# Upgrades and moves: whatever was there before goes, whatever the new install's kind or folder.
install upgrade /S
check "an upgrade /S ends with status 0 (status $status)" [ $status -eq 0 ]
exactly_one_install "upgraded in place" "$all_users_folder" 'C:\Program Files\Tessel' AllUsers yes
install elsewhere /S '/D=C:\Games\Tessel'
check "an install /S /D= into another folder ends with status 0 (status $status)" [ $status -eq 0 ]
exactly_one_install "moved to another folder" "$other_folder" 'C:\Games\Tessel' AllUsers yes
install user /S /CurrentUser
check "an install /S /CurrentUser ends with status 0 (status $status)" [ $status -eq 0 ]
exactly_one_install "installed for the current user, keeping the desktop shortcut" "$user_folder" \
    "C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Tessel" CurrentUser yes

# Uninstalled as Add/Remove Programs does it, by the command the entry gives: the uninstaller
# copies itself out of the folder it removes and runs from there: the Wine server outlives the
# copy, and waiting for it waits for the copy.
uninstall() { # WHAT KEY
    run_entry_command "$2" QuietUninstallString "$work/uninstall.log"
    timeout 120 wineserver --wait
    check "$1: the uninstaller /S ends with status 0 (status $status)" [ $status -eq 0 ]
    nothing_installed "$1"
}
uninstall "uninstalled for the current user" "$user_entry"

install all-users /S /AllUsers
check "an install /S /AllUsers ends with status 0 (status $status)" [ $status -eq 0 ]
exactly_one_install "installed for all users" "$all_users_folder" 'C:\Program Files\Tessel' AllUsers no
install per-user-then /S /CurrentUser /DesktopShortcut
install all-users-again /S /AllUsers
check "an install /S /AllUsers over one for the current user ends with status 0 (status $status)" [ $status -eq 0 ]
exactly_one_install "for all users again, keeping the desktop shortcut" "$all_users_folder" \
    'C:\Program Files\Tessel' AllUsers yes
uninstall "uninstalled for all users" "$all_users_entry"
same "...and Wine's menu builder wrote nothing into the home" "" "$(find "$HOME" -iname '*tessel*')"

# A passing run leaves no Wine prefix behind: it takes most of a gigabyte.
if [ $failed -eq 0 ]; then
    wine_stop
    rm -rf "$work/prefix"
fi
exit $failed
