// tessel-solve: its presses, made in order through the game's rules from the deal of its size
// and seed, win that game; and it refuses what it cannot solve a deal for.
#include "core/deal.h"
#include "core/moves.h"
#include "tests/support/run_command.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace tessel;

namespace {

support::TRun Solve(const std::string& arguments) {
    return support::RunProgram(TESSEL_SOLVE, arguments);
}

} // namespace

// Pins presses on the wrong layer, a missing arrow press, moves printed in another form than
// the one documented, and a deal other than the game's (the mend left out).
TEST(SolveTool, ItsPressesWinTheGameDealtFromItsSeed) {
    const std::pair<int32_t, uint32_t> deals[] = {
        {3, 1000000000}, {4, 1000000001}, {5, 7}, {6, 42}};
    for (const auto& [size, seed] : deals) {
        SCOPED_TRACE("size " + std::to_string(size) + ", seed " + std::to_string(seed));
        const support::TRun run = Solve(std::to_string(size) + " " + std::to_string(seed));
        ASSERT_EQ(run.Status, 0) << run.Output;
        TField field;
        field.FieldSize = size;
        DealFieldFromSeed(field, seed);
        field.Layer = 0; // the first layer on display, as after start-up
        ASSERT_FALSE(IsSolved(field));
        size_t start = 0, presses = 0;
        while (start < run.Output.size()) {
            const size_t end = run.Output.find('\n', start);
            ASSERT_NE(end, std::string::npos) << "an unfinished last line";
            const std::string line = run.Output.substr(start, end - start);
            start = end + 1;
            ASSERT_FALSE(IsSolved(field)) << "presses after the win, from: " << line;
            int column = -1, row = -1;
            if (line == "arrow") {
                field.Layer = 1 - field.Layer;
            } else {
                char rest = 0;
                ASSERT_EQ(std::sscanf(line.c_str(), "%d %d%c", &column, &row, &rest), 2) << line;
                ASSERT_GT(PressCell(field, column, row).Count, 0)
                    << "a press that moves nothing: " << line;
            }
            ++presses;
        }
        EXPECT_TRUE(IsSolved(field)) << presses << " presses";
    }
}

// Pins a tool that prints nothing, or a solution, for what it cannot have a deal for.
TEST(SolveTool, RefusesABadSizeOrSeedClearly) {
    for (const char* arguments :
         {"", "4", "2 100", "7 100", "4 -1", "4 4294967296", "4 12x", "x 1", "4 1 extra"}) {
        SCOPED_TRACE(arguments);
        const support::TRun run = Solve(arguments);
        EXPECT_NE(run.Status, 0);
        EXPECT_NE(run.Output.find("usage: tessel-solve SIZE SEED"), std::string::npos)
            << run.Output;
    }
}
