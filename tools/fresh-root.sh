#!/usr/bin/env bash
# Follows the README as a newcomer would, on a brand-new minimal Debian: makes a root of the
# given release with debootstrap --variant=minbase from the mirror this machine's apt uses,
# puts a clean clone of the commit in it, and runs there, in a bare environment (env -i with
# PATH and HOME only: no locale, no display, no sudo), exactly the README's steps: install git
# and make, `make run` (until the game's window is up on an X server of this machine; checks
# that none of the test tools came with it, then closes the window), then `make test`.
# Reports each step's time and status.
#
# Usage (as root): tools/fresh-root.sh bookworm|trixie [COMMIT]   (COMMIT defaults to HEAD)
# Exits 0 when every step passed, 1 when one failed, 77 when no root could be made (no
# mirror, no network): that is reported and counts as skipped, not failed.
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 RELEASE [COMMIT]" >&2; exit 2; }
release=$1
tools=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$tools/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "$0: debootstrap and chroot need root" >&2; exit 2; }
bash "$tools/install-deps.sh" fresh-root
commit=$(git -C "$repo" rev-parse --verify "${2:-HEAD}^{commit}")

# The archive this machine installs its own release from, in either sources format.
mirror() {
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    {
        sed -n "s|^deb \+\(\[[^]]*\] \+\)\?\([a-z]\+://[^ ]\+\) \+$codename .*|\2|p" \
            /etc/apt/sources.list 2>/dev/null
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -e "$file" ] || continue
            awk -v release="$codename" '
                /^$/ { if (uri && found) print uri; uri = ""; found = 0; next }
                /^URIs:/ { uri = $2 }
                /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == release) found = 1 }
                END { if (uri && found) print uri }' "$file"
        done
    } | head -n 1
}

source "$tools/xvfb.sh"
root=$(mktemp -d /var/tmp/tessel-fresh-root.XXXXXX)
log=$root.log
: >"$log"
at_exit "rm -rf '$root' '$log'"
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
        echo "$root is still mounted; leaving it" >&2
        xvfb_exit_hooks=() # never remove it
    fi
}
at_exit release_root

printf '%-44s %8s  %s\n' "step ($release, commit ${commit:0:12})" seconds status
failed=0
# Runs a step, timed; a failed step shows the end of its log and ends the run.
step() {
    local name=$1 start status=ok
    shift
    start=$(date +%s)
    "$@" >>"$log" 2>&1 || status=FAILED
    printf '%-44s %8s  %s\n' "$name" $(($(date +%s) - start)) "$status"
    if [ "$status" != ok ]; then
        echo "--- what failed in its output:"
        grep -E -B2 -A8 'Failure|FAIL|\*\*\*Failed|rror' "$log" | head -n 150
        echo "--- the end of its output:"
        tail -n 40 "$log"
        exit 1
    fi
}

source_mirror=$(mirror)
[ -n "$source_mirror" ] || { echo "no Debian mirror in this machine's apt sources: skipped"; exit 77; }
start=$(date +%s)
if ! debootstrap --variant=minbase "$release" "$root" "$source_mirror" >>"$log" 2>&1; then
    printf '%-44s %8s  %s\n' "debootstrap from $source_mirror" $(($(date +%s) - start)) unavailable
    tail -n 5 "$log"
    echo "no $release root could be made (mirror unreachable?): skipped"
    exit 77
fi
printf '%-44s %8s  %s\n' "debootstrap --variant=minbase $release" $(($(date +%s) - start)) ok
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

# make run: the game's window shows on an X server of this machine, which clients in the root
# reach through its abstract socket; a window manager gives it a close box to press.
xvfb_start 1024x768x24
wm_start openbox
start=$(date +%s)
in_root DISPLAY="$DISPLAY" sh -c 'cd /root/tessel && make run' >>"$log" 2>&1 &
make_run=$!
window=
for _ in $(seq 3600); do
    window=$(xdotool search --onlyvisible --classname '^tessel$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 $make_run 2>/dev/null || break
    sleep 0.5
done
if [ -z "$window" ]; then
    printf '%-44s %8s  %s\n' "make run: the game's window" $(($(date +%s) - start)) FAILED
    tail -n 40 "$log"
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

step "make test" in_root sh -c 'cd /root/tessel && make test'
grep -E '^[0-9]+% tests passed' "$log" || true
exit $failed
