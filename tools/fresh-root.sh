#!/usr/bin/env bash
# Follows the README as a newcomer would, on a brand-new minimal Debian: makes a root of the
# given release with debootstrap --variant=minbase from the mirror this machine's apt uses,
# puts a clean clone of the commit in it, and runs there, in a bare environment (env -i with
# PATH and HOME only: no locale, no display, no sudo), exactly the README's steps: install git
# and make, `make run` (until the game's window is up on an X server of this machine; checks
# that none of the test tools came with it, then closes the window), then `make test` (with
# CI=true, so that a test skipped for a missing tool fails it).
# Reports each step's time and status.
#
# Usage (as root): tools/fresh-root.sh [--allow-expired-release] [--windows|--web] RELEASE [COMMIT]
#   RELEASE: bookworm, trixie, forky or sid; COMMIT defaults to HEAD.
#   --allow-expired-release: apt in the root accepts Release files past their Valid-Until, as
#     a snapshot of the archive has; without it such a mirror fails the first apt-get update.
#   --windows: the README's steps for Windows instead: `make windows`, then `make windows-test`
#     (the Qt for Windows is made from nothing, in the root's own cache).
#   --web: the README's steps for the browser instead: `make web`, then `make web-test` (the Qt
#     for WebAssembly is made from nothing, in the root's own cache).
# Or: tools/fresh-root.sh --print-mirror APT_DIR RELEASE   prints the mirror it would use.
# Exits 0 when every step passed, 1 when one failed, 77 when no root could be made (no
# mirror, no network): that is reported and counts as skipped, not failed. Any other way out
# names the command, line and status that ended it.
set -eEuo pipefail
script=${0##*/}
# errexit alone ends a script without a word: say what ended it. Only the script's own shell
# reports (a failure in a command substitution is reported as the assignment that holds it),
# and nothing while errexit is off, as it is while cleaning up. The traps write to the
# script's own standard error: a signal that comes during a step would find it sent to the log.
exec {report}>&2
trap 'err=$?; [[ $- == *e* && $BASHPID == "$$" ]] &&
    echo "$script: line $LINENO: \`$BASH_COMMAND\` failed with status $err" >&$report' ERR
usage() {
    echo "usage: $0 [--allow-expired-release] [--windows|--web] bookworm|trixie|forky|sid [COMMIT]" >&2
    echo "       $0 --print-mirror APT_DIR RELEASE" >&2
    exit 2
}

# The archive apt installs RELEASE from, as apt itself reads APT_DIR (/etc/apt): the first
# enabled binary source, `deb` and not `deb-src`, naming RELEASE as its suite, in
# sources.list and then the *.list and *.sources files of sources.list.d in the order of their
# names, in either format; its first URI if it has several. Prints nothing when none does.
mirror() {
    local apt=$1 release=$2 file files=()
    [ -f "$apt/sources.list" ] && files+=("$apt/sources.list")
    for file in "$apt"/sources.list.d/*; do
        case $file in *.list | *.sources) [ -f "$file" ] && files+=("$file") ;; esac
    done
    [ ${#files[@]} -gt 0 ] || return 0
    awk -v release="$release" '
        function has(list, word, n, words, i) {
            n = split(list, words, " ")
            for (i = 1; i <= n; i++) if (words[i] == word) return 1
            return 0
        }
        function usable(uri) { return uri ~ /^(https?|ftp|file):/ }
        function found(uri) { print uri; done = 1; exit }
        # A deb822 stanza ends at an empty line or at the end of its file.
        function stanza_end(n, uris, i) {
            if (tolower(field["enabled"]) !~ /^ *(no|false|off|disable|without) *$/ &&
                has(field["types"], "deb") &&
                has(field["suites"], release)) {
                n = split(field["uris"], uris, " ")
                for (i = 1; i <= n; i++) if (usable(uris[i])) found(uris[i])
            }
            delete field
            name = ""
        }
        FNR == 1 { stanza_end() }
        # One-line format: deb [options] URI SUITE COMPONENT...
        FILENAME ~ /\.list$/ {
            sub(/#.*/, "")
            if ($1 != "deb") next
            i = 2
            if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
            if ($(i + 1) == release && usable($i)) found($i)
            next
        }
        /^#/ { next }
        /^[ \t]*$/ { stanza_end(); next }
        /^[ \t]/ { if (name != "") field[name] = field[name] " " $0; next }
        {
            colon = index($0, ":")
            name = tolower(substr($0, 1, colon - 1))
            field[name] = substr($0, colon + 1)
        }
        END { if (!done) stanza_end() }' "${files[@]}"
}

# The mirror, or why there is none: the run is then skipped.
find_mirror() {
    local uri
    uri=$(mirror "$1" "$2")
    if [ -z "$uri" ]; then
        echo "no binary (deb) source for $2 in $1/sources.list or $1/sources.list.d:" \
            "no mirror to make a root from: skipped" >&2
        return 77
    fi
    echo "$uri"
}

allow_expired=no
windows=no
web=no
case ${1:-} in
--print-mirror)
    [ $# -eq 3 ] || usage
    status=0
    find_mirror "$2" "$3" || status=$?
    exit $status
    ;;
-h | --help)
    sed -n '2,/^set -eEuo/{/^set/d;s/^# \{0,1\}//;p}' "$0"
    exit 0
    ;;
esac
while [ $# -gt 0 ]; do
    case $1 in
    --allow-expired-release) allow_expired=yes ;;
    --windows) windows=yes ;;
    --web) web=yes ;;
    *) break ;;
    esac
    shift
done
[ $# -ge 1 ] && [ $# -le 2 ] || usage
release=$1
case $release in bookworm | trixie | forky | sid) ;; *) usage ;; esac
tools=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$tools/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "$0: debootstrap and chroot need root" >&2; exit 2; }
bash "$tools/install-deps.sh" fresh-root
commit=$(git -C "$repo" rev-parse --verify "${2:-HEAD}^{commit}")

source "$tools/xvfb.sh"
trap 'echo "$script: interrupted" >&$report; exit 130' INT
trap 'echo "$script: terminated" >&$report; exit 143' TERM
root=$(mktemp -d /var/tmp/tessel-fresh-root.XXXXXX)
log=$root.log
: >"$log"
keep_log=no # a failed step's whole log is kept for reading
at_exit "rm -rf '$root'; [ \$keep_log = yes ] || rm -f '$log'"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
# Everything still running inside the root is ended and every mount under it undone before the
# root is removed: a removal across a mounted /dev would be a disaster.
release_root() {
    local process
    for process in /proc/[0-9]*; do
        [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ] && kill -9 "${process#/proc/}" 2>/dev/null
    done
    sleep 0.2
    for mount in $(awk -v r="$root" '$2 == r || index($2, r "/") == 1 { print $2 }' /proc/mounts | sort -r); do
        umount -l "$mount" 2>/dev/null
    done
    if awk -v r="$root" 'index($2, r) == 1 { found = 1 } END { exit !found }' /proc/mounts; then
        echo "$root is still mounted; leaving it" >&$report
        xvfb_exit_hooks=() # never remove it
    fi
}
at_exit release_root

printf '%-44s %8s  %s\n' "step ($release, commit ${commit:0:12})" seconds status
failed=0
# Runs a step, timed; a failed step shows the end of its log and ends the run.
step() {
    local name=$1 start status=ok offset
    shift
    start=$(date +%s)
    offset=$(stat -c %s "$log")
    "$@" >>"$log" 2>&1 || status=FAILED
    printf '%-44s %8s  %s\n' "$name" $(($(date +%s) - start)) "$status"
    if [ "$status" != ok ]; then
        tail -c +$((offset + 1)) "$log" >"$log.step"
        echo "--- what failed in its output:"
        # (awk reads all its input: a reader that stops early would end grep with SIGPIPE)
        grep -E -B2 -A8 'Failure|FAIL|\*\*\*Failed|(^|[^[:alnum:]])[Ee]rror([^[:alnum:]-]|$)' \
            "$log.step" | awk 'NR <= 150' || true
        echo "--- the end of its output:"
        tail -n 40 "$log.step"
        if grep -qE 'is expired|is not valid yet' "$log.step"; then
            echo "--- the mirror's Release files are past their Valid-Until: a snapshot of the" \
                "archive? --allow-expired-release accepts them"
        fi
        rm -f "$log.step"
        keep_log=yes
        echo "$script: step \"$name\" failed; its whole output is in $log"
        exit 1
    fi
}

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
source_mirror=$(find_mirror /etc/apt "$codename") || exit 77
# Debian 12's debootstrap has no script for a release named after it: sid's makes any later one.
bootstrap_script=/usr/share/debootstrap/scripts/$release
if [ ! -e "$bootstrap_script" ]; then
    echo "debootstrap has no script for $release: using sid's"
    bootstrap_script=/usr/share/debootstrap/scripts/sid
fi
start=$(date +%s)
if ! debootstrap --variant=minbase "$release" "$root" "$source_mirror" "$bootstrap_script" \
    >>"$log" 2>&1; then
    printf '%-44s %8s  %s\n' "debootstrap from $source_mirror" $(($(date +%s) - start)) unavailable
    tail -n 5 "$log"
    echo "no $release root could be made (mirror unreachable?): skipped"
    exit 77
fi
printf '%-44s %8s  %s\n' "debootstrap --variant=minbase $release" $(($(date +%s) - start)) ok
if [ $allow_expired = yes ]; then
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99allow-expired-release"
    echo "--allow-expired-release: apt in the root accepts Release files past their Valid-Until" \
        "(Acquire::Check-Valid-Until false), as a snapshot of the archive has"
fi
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
git clone --quiet --bare --no-local "$repo" "$root/srv/tessel.git"
git -C "$root/srv/tessel.git" update-ref refs/heads/main "$commit"
git -C "$root/srv/tessel.git" symbolic-ref HEAD refs/heads/main

step "apt-get update && apt-get install git make" \
    in_root sh -c 'apt-get update -qq && apt-get install -y -qq git make'
step "git clone" in_root git clone --quiet /srv/tessel.git /root/tessel

if [ $windows = yes ]; then
    step "make windows" in_root sh -c 'cd /root/tessel && make windows'
    step "make windows-test" in_root sh -c 'cd /root/tessel && make windows-test'
    grep -E '^qt\.sh: .*(: [0-9]+ s|made in)|^[0-9]+% tests passed' "$log" || true
    echo "$script: every Windows step passed in $release"
    exit 0
fi
if [ $web = yes ]; then
    step "make web" in_root sh -c 'cd /root/tessel && make web'
    if grep -q '^web-test:' "$root/root/tessel/Makefile"; then
        step "make web-test" in_root sh -c 'cd /root/tessel && make web-test'
    else
        echo "make web-test: not in this commit's Makefile, left out"
    fi
    grep -E '^qt\.sh: .*(: [0-9]+ s|made in)|^[0-9]+% tests passed' "$log" || true
    echo "$script: every web step passed in $release"
    exit 0
fi

# make run: the game's window shows on an X server of this machine, which clients in the root
# reach through its abstract socket; a window manager gives it a close box to press.
xvfb_start 1024x768x24
wm_start openbox
start=$(date +%s)
in_root DISPLAY="$DISPLAY" sh -c 'cd /root/tessel && make run' >>"$log" 2>&1 &
make_run=$!
window=
for _ in $(seq 3600); do
    window=$(xdotool search --onlyvisible --classname '^tessel$' 2>/dev/null) || true
    window=${window%%$'\n'*}
    [ -n "$window" ] && break
    kill -0 $make_run 2>/dev/null || break
    sleep 0.5
done
if [ -z "$window" ]; then
    printf '%-44s %8s  %s\n' "make run: the game's window" $(($(date +%s) - start)) FAILED
    tail -n 40 "$log"
    keep_log=yes
    echo "$script: step \"make run\" failed: the game's window never came up; its whole output is in $log"
    exit 1
fi
printf '%-44s %8s  %s\n' "make run: the game's window is up" $(($(date +%s) - start)) ok
test_tools=$( (in_root dpkg-query -W -f='${db:Status-Status} ${Package}\n' weston xvfb libgtest-dev \
    libbenchmark-dev appstream lintian desktop-file-utils imagemagick 2>/dev/null || true) |
    awk '$1 == "installed" { print $2 }' | tr '\n' ' ')
if [ -n "$test_tools" ]; then
    echo "make run installed test tools: $test_tools"
    failed=1
fi
wmctrl -i -c "$window"
step "make run: closed by its close box" wait $make_run
stop_process "$WM_PID" # make test starts X servers of its own inside the root
stop_process "$XVFB_PID"

# As in CI, a test skipped for a tool that `make test` did not install fails the step.
step "make test" in_root CI=true sh -c 'cd /root/tessel && make test'
grep -E '^[0-9]+% tests passed' "$log" || true
if [ $failed -ne 0 ]; then
    echo "$script: make run installed test tools"
    exit 1
fi
echo "$script: every step passed in $release"
