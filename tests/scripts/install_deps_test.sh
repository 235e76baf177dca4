#!/usr/bin/env bash
# tools/install-deps.sh against a fake Debian: dpkg-query answers from a list of installed
# packages, and apt-get, sudo and id are stand-ins that write down how they were called, so
# nothing is installed. apt-get is run so that it asks no questions. Every group its usage names works; an unknown group or none stops it
# with status 2 before it asks about anything; only what is missing is installed, each package
# once, as root directly and through sudo otherwise, and without either it says what to run.
# Usage: install_deps_test.sh INSTALL_DEPS_SH
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The fake machine: the programs the script may call, and nothing else, on PATH.
bin=$work/bin
mkdir "$bin"
for tool in env awk; do ln -s "$(command -v $tool)" "$bin/$tool"; done
cat >"$bin/dpkg-query" <<'FAKE'
#!/bin/bash
echo "dpkg-query ${*: -1}" >>"$FAKE/calls"
status=$(awk -v p="${*: -1}" '$1 == p { print $2 }' "$FAKE/status")
[ -n "$status" ] || { echo "dpkg-query: no packages found matching ${*: -1}" >&2; exit 1; }
printf '%s' "$status"
FAKE
# An apt-get that may ask questions would stop a script that runs it unattended.
cat >"$bin/apt-get" <<'FAKE'
#!/bin/bash
if [ "${DEBIAN_FRONTEND:-}" = noninteractive ]; then
    echo "apt-get $*" >>"$FAKE/calls"
else
    echo "apt-get, free to ask questions: $*" >>"$FAKE/calls"
fi
FAKE
printf '#!/bin/bash\necho "sudo" >>"$FAKE/calls"\nexec "$@"\n' >"$bin/sudo"
printf '#!/bin/bash\necho "${FAKE_UID:-0}"\n' >"$bin/id"
chmod +x "$bin"/*
export FAKE=$work

failed=0
fail() { echo "FAILED  $*"; failed=1; }
# run ARGUMENTS...: runs the script on the fake machine; sets status, out (its output, both
# streams) and calls (what it called, one a line).
run() {
    : >"$work/calls"
    status=0
    out=$(env -u DEBIAN_FRONTEND PATH=$bin /bin/bash "$script" "$@" 2>&1) || status=$?
    calls=$(cat "$work/calls")
}
# installed PACKAGE...: the machine has these packages and no others.
installed() { printf '%s installed\n' "$@" >"$work/status"; }

# Usage errors: nothing is asked, nothing installed.
installed
for arguments in "" "tests" "run bogus" "--list nonsense"; do
    run $arguments
    if [ $status -ne 2 ] || [ -n "$calls" ]; then
        fail "'$arguments': status $status (wanted 2), called: $calls"
    elif [ -n "$arguments" ] && [[ $out != *"no package group '${arguments##* }'"* ]]; then
        fail "'$arguments' does not name the unknown group: $out"
    else
        echo "ok      '$arguments' stops with status 2 and asks about nothing"
    fi
done

# Every group the usage line and the header name works, and asks about its packages alone.
usage=$(sed -n 's/.*usage: \$0 \[--list\] \([a-z|-]*\).*/\1/p' "$script" | tr '|' ' ')
header=$(sed -n 's/^#   GROUP: //p' "$script" | tr -d ',' | sed 's/ or / /')
[ -n "$usage" ] && [ -n "$header" ] || fail "no groups read from the usage ('$usage') or header ('$header')"
[ "$(tr ' ' '\n' <<<"$usage" | sort)" = "$(tr ' ' '\n' <<<"$header" | sort)" ] ||
    fail "the usage line names '$usage', the header '$header'"
every=$(PATH=$bin /bin/bash "$script" --list $usage)
installed $every
for group in $usage; do
    run "$group"
    asked=$(sed -n 's/^dpkg-query //p' <<<"$calls" | sort -u)
    wanted=$(PATH=$bin /bin/bash "$script" --list "$group" | sort -u)
    if [ $status -ne 0 ] || [ -n "$out" ] || [ -z "$asked" ] || [ "$asked" != "$wanted" ] ||
        grep -q '^apt-get' <<<"$calls"; then
        fail "group $group, everything present: status $status, said '$out', called: $calls"
    else
        echo "ok      group $group: everything present, nothing installed"
    fi
done

# What is missing, as root: apt-get update, then one install of exactly the missing packages,
# in the order the groups name them, each once though both groups name it: the first and the
# last of the test group, and the first of the screenshot group's that the test group has too.
# A package removed but for its settings is missing.
test_group=$(PATH=$bin /bin/bash "$script" --list test)
both=$(grep -Fx -f <(PATH=$bin /bin/bash "$script" --list screenshot) <<<"$test_group" | head -n 1)
first=$(head -n 1 <<<"$test_group") last=$(tail -n 1 <<<"$test_group")
[ -n "$both" ] && [ "$both" != "$first" ] && [ "$both" != "$last" ] ||
    fail "the test and screenshot groups no longer share a package besides the test group's ends"
missing=$(grep -Fx -e "$first" -e "$both" -e "$last" <<<"$test_group" | tr '\n' ' ')
missing=${missing% }
installed $(grep -vx -e "$first" -e "$both" -e "$last" <<<"$every")
echo "$last config-files" >>"$work/status"
run test screenshot
install='apt-get install -y -qq --no-install-recommends'
if [ $status -ne 0 ] ||
    [ "$(grep -v '^dpkg-query' <<<"$calls")" != "apt-get update -qq"$'\n'"$install $missing" ]; then
    fail "as root, three missing: status $status, called: $(grep -v '^dpkg-query' <<<"$calls")"
else
    echo "ok      as root: only the missing packages, each once"
fi

# Not root: through sudo; without sudo, the command to run as root, and status 1.
FAKE_UID=1000 run test
if [ $status -ne 0 ] || [ "$(grep -c '^sudo' <<<"$calls")" -ne 2 ] ||
    ! grep -qx "$install $missing" <<<"$calls"; then
    fail "not root, with sudo: status $status, called: $calls"
else
    echo "ok      not root: apt-get through sudo"
fi
rm "$bin/sudo"
FAKE_UID=1000 run test
if [ $status -ne 1 ] || grep -q '^apt-get' <<<"$calls" ||
    [[ $out != *"apt-get update && $install $missing"* ]]; then
    fail "not root, no sudo: status $status, said '$out', called: $calls"
else
    echo "ok      not root, no sudo: says what to run as root, installs nothing"
fi
exit $failed
