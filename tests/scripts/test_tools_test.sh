#!/usr/bin/env bash
# Every program the tests run comes with the packages the command that runs them installs:
# `make test` (tools/install-deps.sh with the groups its rule names in the Makefile) for the
# suites, `make windows-test` for the Windows ones. A program missing from those groups would
# only be noticed on a machine without it, as a skipped test (tests/support/skip.sh). The
# programs are found in the tests' shell code and CMake files (comments left out), in the
# quoted program names of the C++ tests, and in the `needs` lines, each of whose names must
# be in the table below. So do the programs of the tools that have a group of their own
# (tools/screenshot.sh, tools/fresh-root.sh, the Qt builds, tools/web/compress.sh) come with
# that group.
# Usage: test_tools_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
cd "$source_dir"

# The programs the tests may run, and the Debian package of each.
declare -A package_of=(
    [Xvfb]=xvfb [xvfb-run]=xvfb
    [xdotool]=xdotool [wmctrl]=wmctrl
    [xprop]=x11-utils [xwininfo]=x11-utils
    [xrandr]=x11-xserver-utils [xmodmap]=x11-xserver-utils [xsetroot]=x11-xserver-utils
    [weston]=weston [dbus-daemon]=dbus-daemon
    [openbox]=openbox [icewm]=icewm [fluxbox]=fluxbox [xfwm4]=xfwm4
    [import]=imagemagick [convert]=imagemagick [compare]=imagemagick
    [desktop-file-validate]=desktop-file-utils [appstreamcli]=appstream
    [wine]=wine [wineserver]=wine [cpack]=cmake [python3]=python3 [valgrind]=valgrind
    [x86_64-w64-mingw32-objdump]=binutils-mingw-w64-x86-64 [wrestool]=icoutils
    [icotool]=icoutils [unzip]=unzip
    [debootstrap]=debootstrap [git]=git [xvfb_start]=xvfb
    [dpkg-source]=dpkg-dev [x86_64-w64-mingw32-g++-posix]=g++-mingw-w64-x86-64-posix
    [emcc]=emscripten [brotli]=brotli
)

# The groups a rule of the Makefile installs: the words after install-deps.sh in its recipe.
groups_of_rule() {
    awk -v rule="$1" '
        $0 ~ "^" rule ":" { inside = 1; next }
        inside && /^[^\t]/ { exit }
        inside && /install-deps\.sh/ {
            for (i = 1; i <= NF; i++) if ($i ~ /install-deps\.sh$/) break
            for (i++; i <= NF; i++) print $i
            exit
        }' Makefile
}
declare -A installed_by
for rule in test windows-test; do
    groups=$(groups_of_rule "$rule" | tr '\n' ' ')
    [ -n "$groups" ] || { echo "FAILED  the Makefile's $rule rule runs no install-deps.sh"; exit 1; }
    installed_by[$rule]=" $(bash tools/install-deps.sh --list $groups | tr '\n' ' ') "
    echo "make $rule installs the groups: $groups"
done

# The files of the tests and of the helpers they run, each with the rule that runs it.
rule_of() {
    case $1 in tests/windows/* | packaging/windows/* | tools/windows/*) echo windows-test ;; *) echo test ;; esac
}
files=$(find tests \( -name '*.sh' -o -name CMakeLists.txt -o -name '*.cmake' -o -name '*.cpp' \
    -o -name '*.h' \) -type f ! -path tests/scripts/test_tools_test.sh | sort)
files+=" packaging/windows/installer_test.sh tools/xvfb.sh tools/screenshot.sh tools/windows/wine.sh"

# The words of a file that may name a program: shell and CMake code without its comments, or
# the quoted words of C++.
words_of() {
    case $1 in
    *.cpp | *.h) grep -o '"[A-Za-z0-9_.+-]*"' "$1" | tr -d '"' ;;
    # A path is no program's name, nor is what dpkg-query is asked about.
    *) sed -E 's/(^|[[:space:]])#.*//' "$1" |
        awk '/dpkg-query/ { asked = 1 } !asked { print } !/\\$/ { asked = 0 }' |
        tr -cs 'A-Za-z0-9_.+/${}-' '\n' ;;
    esac
}

failed=0
checked=0
for file in $files; do
    rule=$(rule_of "$file")
    for word in $(words_of "$file" | sort -u); do
        package=${package_of[$word]:-}
        [ -n "$package" ] || continue
        checked=$((checked + 1))
        if [[ ${installed_by[$rule]} != *" $package "* ]]; then
            echo "FAILED  $file runs $word, whose package $package is not among what" \
                "\`make $rule\` installs"
            failed=1
        fi
    done
    # Every program a test says it needs is one this check knows.
    while read -r tool; do
        [[ $tool == *'$'* ]] && continue # a variable: its values are in the file's CMake
        if [ -z "${package_of[$tool]:-}" ]; then
            echo "FAILED  $file needs $tool, which has no package in $0's table"
            failed=1
        fi
    done < <(sed -nE 's/^[[:space:]]*needs[[:space:]]+//p' "$file" | tr ' ' '\n' | tr -d '"' | grep .)
done

# The tools whose own group of install-deps.sh installs what they run, as their headers say.
declare -A groups_of_tool=(
    [tools/screenshot.sh]=screenshot
    [tools/fresh-root.sh]=fresh-root
    [tools/windows/qt.sh]="run windows"
    [tools/web/qt.sh]="run web"
    [tools/web/compress.sh]=web
)
for file in "${!groups_of_tool[@]}"; do
    groups=${groups_of_tool[$file]}
    installed=" $(bash tools/install-deps.sh --list $groups | tr '\n' ' ') "
    uses=0
    for word in $(words_of "$file" | sort -u); do
        package=${package_of[$word]:-}
        [ -n "$package" ] || continue
        uses=$((uses + 1))
        if [[ $installed != *" $package "* ]]; then
            echo "FAILED  $file runs $word, whose package $package is not in install-deps.sh $groups"
            failed=1
        fi
    done
    [ $uses -gt 0 ] || { echo "FAILED  no program found in $file: the search is broken"; failed=1; }
done
[ $checked -gt 0 ] || { echo "FAILED  no program found in the tests: the search is broken"; exit 1; }
[ $failed -eq 0 ] && echo "ok      every program the tests run ($checked uses) is installed with them"
exit $failed
