#!/usr/bin/env bash
# The window manager tests that read the X server's replies (frames, hints, states) under
# valgrind's memcheck, on Xvfb under openbox. The replies are memory libxcb allocates and reads
# itself, where the sanitizers see nothing: a reply freed and then read through libxcb
# (xcb_get_property_value_length, say) is found only here.
# Usage: x11_memcheck_test.sh TESTS SUPPRESSIONS. Exits 77 (skipped; under CI=true, fails)
# without the tools.
set -uo pipefail
tests=$1
suppressions=$2
source "$(dirname "$0")/../support/skip.sh"
needs Xvfb xprop valgrind openbox dbus-daemon
source "$(dirname "$0")/../../tools/xvfb.sh"
home=$(mktemp -d)
at_exit "rm -rf '$home'"
xvfb_start 1280x1024x24 || exit 1
HOME=$home wm_start openbox || exit 1
env -i PATH="$PATH" HOME="$home" DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 TESSEL_TEST_WM=openbox \
    ${TESSEL_TIME_LIMIT:+TESSEL_TIME_LIMIT="$TESSEL_TIME_LIMIT"} \
    TESSEL_TEST_XVFB="$(dirname "$0")/../../tools/xvfb.sh" \
    valgrind -q --error-exitcode=1 --leak-check=no --suppressions="$suppressions" \
    "$tests" --platform=xcb \
    --gtest_filter='*FramesAreCentredAndReachable*:*DialogsBelongToTheMainWindow*:*FixedSize*'
