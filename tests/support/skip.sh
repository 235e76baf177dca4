# How a test script that cannot run ends: sourced, not run.
#
#   needs TOOL...      # each TOOL on PATH, or the test is skipped (or fails, in CI)
#   skip_test REASON   # the test cannot run here: skipped (status 77), or failed in CI
#
# ctest counts status 77 as skipped (SKIP_RETURN_CODE), which a person running the suite on a
# machine without the X tools may want. In CI (CI=true, decided when the test runs, not when
# the build folder was configured) every tool is installed by `make test`, so a test that
# cannot run is a fault: it fails, saying why. tests/scripts/test_tools_test.sh checks that
# every tool named here is in the packages `make test` installs.

skip_test() {
    if [ "${CI:-}" = true ]; then
        echo "FAILED: $* (CI=true: a test that cannot run fails)"
        exit 1
    fi
    echo "SKIPPED: $*"
    exit 77
}

needs() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || skip_test "$tool is not installed (tools/install-deps.sh)"
    done
}
