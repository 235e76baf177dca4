// The time a test has for its waits: what its time limit leaves, less a reserve to end in.
#pragma once

namespace tessel::support {

// How long a wait may last, in milliseconds, read as the wait starts: what is left of the
// test's time. ctest ends a test at its TIMEOUT without a word of what it was waiting for, so
// the waits end before, and the one that failed says so. The tests' CMake passes the limit
// (TESSEL_TIME_LIMIT, in seconds) and the waits have four fifths of it from the start of the
// program, or from the start of the script that runs it (TESSEL_TEST_DEADLINE, milliseconds
// since the epoch, which tools/xvfb.sh sets). Without either, as when run by hand, each wait
// may last 20 s.
struct TTimeLeft {
    operator int() const; // NOLINT(google-explicit-constructor): passed where Qt takes an int
};
inline constexpr TTimeLeft WindowDeadline{};

} // namespace tessel::support
