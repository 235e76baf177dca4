#!/usr/bin/env bash
# Runs an already built suite again and again on two busy cores, as a small CI machine shared
# with other work sees it: ctest and four CPU-bound loops pinned to the same two cores.
# Stops at the first failing run and shows what failed; a flaky test shows up here long before
# it fails someone's CI.
#
# Usage: tools/stress.sh PRESET RUNS [CORES]   e.g. tools/stress.sh asan 20 0,1
#   PRESET: a test preset whose build exists (ci, asan, clang, lto); CORES defaults to 0,1.
# Exits 0 when all RUNS passed in a row, 1 at the first failure.
set -euo pipefail
[ $# -ge 2 ] && [ $# -le 3 ] || { echo "usage: $0 PRESET RUNS [CORES]" >&2; exit 2; }
preset=$1 runs=$2 cores=${3:-0,1}
cd "$(dirname "$0")/.."
[ -d "build/$preset" ] || { echo "$0: build/$preset is not built (cmake --build --preset $preset)" >&2; exit 2; }
command -v taskset >/dev/null || { echo "$0: taskset is missing (util-linux)" >&2; exit 2; }

loops=()
stop_loops() { [ ${#loops[@]} -eq 0 ] || kill "${loops[@]}" 2>/dev/null || true; }
trap stop_loops EXIT
for _ in 1 2 3 4; do
    taskset -c "$cores" sh -c 'while :; do :; done' &
    loops+=($!)
done

log=$(mktemp /tmp/tessel-stress.XXXXXX)
for run in $(seq "$runs"); do
    start=$(date +%s)
    if taskset -c "$cores" ctest --preset "$preset" -j 4 >"$log" 2>&1; then
        echo "run $run/$runs ($preset, cores $cores, busy): passed in $(($(date +%s) - start)) s"
    else
        echo "run $run/$runs ($preset, cores $cores, busy): FAILED after $(($(date +%s) - start)) s"
        sed -n '/The following tests FAILED/,$p' "$log"
        echo "full output: $log"
        exit 1
    fi
done
rm -f "$log"
echo "$runs of $runs runs passed in a row"
