// The solver on its own: seeded deals and scrambles of every size, played through the
// game's own press rule to the solved arrangement, and the arrangements it must refuse.
#include "core/deal.h"
#include "core/moves.h"
#include "tools/solver/solver.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <stdexcept>

using namespace tessel;

namespace {

TPlace EmptyPlace(const TField& field) {
    for (int32_t k = 0; k < PlaceCount(field.FieldSize); ++k)
        if (Cell(field, PlaceInReadingOrder(field.FieldSize, k)) == 0)
            return PlaceInReadingOrder(field.FieldSize, k);
    return {-1, -1, -1};
}

// Plays the moves with the game's own rule: each is a press on the place the empty place goes
// to, with that place's layer on display, and must move that place's tile into the empty one.
::testing::AssertionResult PlaysToSolved(TField field, const std::vector<TPlace>& moves) {
    const int32_t n = field.FieldSize;
    for (size_t i = 0; i < moves.size(); ++i) {
        const TPlace to = moves[i];
        if (to.Column < 0 || to.Column >= n || to.Row < 0 || to.Row >= n || to.Layer < 0 ||
            to.Layer > 1)
            return ::testing::AssertionFailure() << "move " << i << " leaves the field";
        const TPlace from = EmptyPlace(field);
        const int32_t tile = Cell(field, to);
        field.Layer = to.Layer;
        const TChangedPlaces changed = PressCell(field, to.Column, to.Row);
        if (changed.Count == 0 || Cell(field, to) != 0 || Cell(field, from) != tile)
            return ::testing::AssertionFailure()
                   << "move " << i << " to (" << to.Column << ", " << to.Row << ", " << to.Layer
                   << ") is not a move from (" << from.Column << ", " << from.Row << ", "
                   << from.Layer << ")";
    }
    if (!IsSolved(field))
        return ::testing::AssertionFailure() << "not solved after " << moves.size() << " moves";
    return ::testing::AssertionSuccess();
}

uint32_t TestSeed() {
    const char* given = std::getenv("TESSEL_SOLVER_SEED");
    // A fixed seed by default, so that every run of the suite is the same run.
    const uint32_t seed = given ? uint32_t(std::stoul(given)) : 20261222;
    std::cout << "solver test seed " << seed << " (replay with TESSEL_SOLVER_SEED=" << seed
              << ")\n";
    return seed;
}

} // namespace

// Deals of every size, from seeds drawn by a seeded generator: every move legal, the last one
// solving, and a 6x6 deal in well under a second.
TEST(Solver, SolvesDealsOfEverySize) {
    const uint32_t seed = TestSeed();
    std::mt19937 seeds(seed);
    for (int32_t size = MinFieldSize; size <= MaxFieldSize; ++size) {
        double slowest = 0, seconds = 0;
        size_t moves = 0;
        const int deals = 40;
        for (int d = 0; d < deals; ++d) {
            TField field;
            field.FieldSize = size;
            const uint32_t dealSeed = seeds();
            DealFieldFromSeed(field, dealSeed);
            const std::clock_t begin = std::clock();
            const std::vector<TPlace> solution = SolveField(field);
            const double took = double(std::clock() - begin) / CLOCKS_PER_SEC;
            slowest = std::max(slowest, took);
            seconds += took;
            moves += solution.size();
            ASSERT_TRUE(PlaysToSolved(field, solution))
                << "size " << size << ", deal seed " << dealSeed;
        }
        std::cout << size << "x" << size << ": " << moves / deals << " moves and "
                  << seconds / deals * 1000 << " ms CPU a deal on average, slowest "
                  << slowest * 1000 << " ms\n";
        EXPECT_LT(slowest, 1.0) << "size " << size;
    }
}

// Arrangements a few random moves from the solved one put the empty place anywhere, the last
// places filled among them; none of length 0 or 1 needs more moves than it took to make.
TEST(Solver, SolvesScramblesOfEveryLength) {
    const uint32_t seed = TestSeed();
    std::mt19937 random(seed);
    for (int32_t size = MinFieldSize; size <= MaxFieldSize; ++size) {
        for (int walk = 0; walk < 60; ++walk) {
            TField field;
            ResetField(field, size);
            const int length = walk < 10 ? walk : int(random() % 400);
            for (int step = 0; step < length; ++step) {
                field.Layer = int32_t(random() % 2);
                PressCell(field, int32_t(random() % size), int32_t(random() % size));
            }
            const std::vector<TPlace> solution = SolveField(field);
            ASSERT_TRUE(PlaysToSolved(field, solution)) << "size " << size << ", walk " << walk;
            if (length <= 1) {
                EXPECT_LE(solution.size(), size_t(length)) << "size " << size;
            }
        }
    }
}

// Half of all arrangements cannot be solved, and a field that is no arrangement at all is no
// puzzle: both are refused rather than searched for ever or misread.
TEST(Solver, RefusesWhatCannotBeSolved) {
    for (int32_t size = MinFieldSize; size <= MaxFieldSize; ++size) {
        TField field;
        ResetField(field, size);
        ExchangeFirstTwoTiles(field);
        EXPECT_THROW(SolveField(field), std::runtime_error) << size;
        field.Cells[0][0][0] = field.Cells[1][0][0];
        EXPECT_THROW(SolveField(field), std::invalid_argument) << size;
    }
    TField empty;
    EXPECT_THROW(SolveField(empty), std::invalid_argument);
}
