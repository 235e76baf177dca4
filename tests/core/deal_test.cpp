// Dealing: the worked deal raw and mended, and over many seeds of every size a permutation
// on the places in use, spare places untouched, always solvable.
#include "core/deal.h"
#include "core/moves.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace tessel;

namespace {

// Rows of a layer from the top, each left to right; 0 is the empty place.
using Layer3 = std::vector<std::vector<int32_t>>;

Layer3 LayerOf(const TField& field, int32_t layer) {
    Layer3 rows(field.FieldSize);
    for (int32_t row = 0; row < field.FieldSize; ++row)
        for (int32_t column = 0; column < field.FieldSize; ++column)
            rows[row].push_back(field.Cells[column][row][layer]);
    return rows;
}

TField FieldOfSize(int32_t size) {
    TField field;
    field.FieldSize = size;
    return field;
}

} // namespace

// The 3x3 deal at clock reading 10^9 is unsolvable as drawn; the mend exchanges the tiles on
// the first two places (3 and 13) and leaves the empty place where it is.
TEST(Deal, WorkedExampleRawAndMended) {
    TField raw = FieldOfSize(3);
    LayRandomArrangement(raw, 1000000000);
    EXPECT_EQ(LayerOf(raw, 0), (Layer3{{3, 13, 6}, {14, 2, 1}, {10, 9, 4}}));
    EXPECT_EQ(LayerOf(raw, 1), (Layer3{{12, 17, 11}, {8, 0, 7}, {15, 16, 5}}));
    EXPECT_FALSE(IsSolvable(raw));

    TField dealt = FieldOfSize(3);
    DealFieldFromSeed(dealt, 1000000000);
    EXPECT_EQ(LayerOf(dealt, 0), (Layer3{{13, 3, 6}, {14, 2, 1}, {10, 9, 4}}));
    EXPECT_EQ(LayerOf(dealt, 1), (Layer3{{12, 17, 11}, {8, 0, 7}, {15, 16, 5}}));
    EXPECT_TRUE(IsSolvable(dealt));
}

// The mend only ever exchanges two tiles and never moves the empty place; when the first place
// is empty, the exchange is between the second and third.
TEST(Deal, MendSkipsTheEmptyPlace) {
    TField field = FieldOfSize(3);
    ResetField(field, 3);
    std::swap(field.Cells[0][0][0], field.Cells[2][2][1]); // empty place first
    const TField before = field;
    ExchangeFirstTwoTiles(field);
    EXPECT_EQ(field.Cells[0][0][0], 0);
    EXPECT_EQ(field.Cells[1][0][0], before.Cells[2][0][0]);
    EXPECT_EQ(field.Cells[2][0][0], before.Cells[1][0][0]);
    EXPECT_EQ(field.Cells[0][1][0], before.Cells[0][1][0]);
}

class DealForEachSize : public testing::TestWithParam<int32_t> {};

// For many seeds: each of 0..2N^2-1 exactly once on the places in use, spare places, FieldSize,
// Layer and InGame untouched, solvable, and unchanged from the raw deal whenever that was
// solvable already. Both parities must turn up among the raw deals.
TEST_P(DealForEachSize, IsASolvablePermutationOnThePlacesInUse) {
    const int32_t n = GetParam();
    const uint32_t seed0 = 20261222;
    std::mt19937 seeds(seed0);
    int unsolvableRaw = 0;
    const int deals = 3000;
    for (int i = 0; i < deals; ++i) {
        const uint32_t seed = i < 3 ? std::vector<uint32_t>{0, 1, 0xFFFFFFFFU}[i] : seeds();
        TField field;
        for (auto& column : field.Cells)
            for (auto& row : column)
                for (auto& cell : row)
                    cell = -7;
        field.FieldSize = n;
        field.Layer = 1;
        field.InGame = 1;
        TField raw = field;
        LayRandomArrangement(raw, seed);
        DealFieldFromSeed(field, seed);

        std::vector<int> seen(2 * n * n, 0);
        for (int32_t column = 0; column < MaxFieldSize; ++column)
            for (int32_t row = 0; row < MaxFieldSize; ++row)
                for (int32_t layer = 0; layer < 2; ++layer) {
                    const int32_t value = field.Cells[column][row][layer];
                    if (column >= n || row >= n) {
                        ASSERT_EQ(value, -7) << "spare place written, seed " << seed;
                        continue;
                    }
                    ASSERT_GE(value, 0) << "seed " << seed;
                    ASSERT_LT(value, 2 * n * n) << "seed " << seed;
                    ++seen[value];
                }
        for (int v = 0; v < 2 * n * n; ++v)
            ASSERT_EQ(seen[v], 1) << "value " << v << ", seed " << seed;
        ASSERT_EQ(field.FieldSize, n);
        ASSERT_EQ(field.Layer, 1);
        ASSERT_EQ(field.InGame, 1);
        ASSERT_TRUE(IsSolvable(field)) << "seed " << seed;
        if (IsSolvable(raw))
            ASSERT_EQ(raw, field) << "seed " << seed;
        else
            ++unsolvableRaw;
    }
    // About half the raw deals break the parity rule.
    EXPECT_GT(unsolvableRaw, deals / 3);
    EXPECT_LT(unsolvableRaw, 2 * deals / 3);
}

// Same size and seed, same deal: the deal keeps nothing between calls.
TEST_P(DealForEachSize, DependsOnlyOnSizeAndSeed) {
    TField first = FieldOfSize(GetParam());
    TField second = FieldOfSize(GetParam());
    DealFieldFromSeed(first, 77);
    DealFieldFromSeed(second, 12345);
    DealFieldFromSeed(second, 77);
    EXPECT_EQ(first, second);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DealForEachSize, testing::Values(3, 4, 5, 6));

// The parity rule against the moves: random presses from the solved arrangement never leave
// the solvable half, and exchanging any two tiles always does.
TEST(Solvability, MovesKeepItAndAnExchangeOfTwoTilesBreaksIt) {
    std::mt19937 random(5);
    for (const int32_t n : {3, 4, 5, 6}) {
        TField field;
        ResetField(field, n);
        for (int press = 0; press < 5000; ++press) {
            if (press % 97 == 0)
                field.Layer ^= 1;
            PressCell(field, static_cast<int32_t>(random() % n),
                      static_cast<int32_t>(random() % n));
            ASSERT_TRUE(IsSolvable(field)) << "n " << n << " press " << press;
        }
        TField swapped = field;
        ExchangeFirstTwoTiles(swapped);
        EXPECT_FALSE(IsSolvable(swapped)) << "n " << n;
    }
}

TEST(Deal, RejectsAFieldThatWasNeverReset) {
    for (const int32_t size : {0, 2, 7}) {
        TField field = FieldOfSize(size);
        EXPECT_THROW(DealFieldFromSeed(field, 1), std::invalid_argument);
        EXPECT_THROW(IsSolvable(field), std::invalid_argument);
    }
}

TEST(Solvability, RejectsAnArrangementThatIsNotAPermutation) {
    TField field;
    ResetField(field, 3);
    field.Cells[0][0][0] = 2; // 2 twice, 1 missing
    EXPECT_THROW(IsSolvable(field), std::invalid_argument);
    field.Cells[0][0][0] = 18; // out of range
    EXPECT_THROW(IsSolvable(field), std::invalid_argument);
}

// DealField takes its seed from the clock it is given, nowhere else.
TEST(Deal, DealFieldSeedsFromTheClock) {
    static uint32_t reading = 1000000000;
    DealtSeeds.clear();
    DealClock = [] { return reading; };
    TField viaClock = FieldOfSize(3);
    DealField(viaClock);
    DealClock = ClockSeed;
    TField viaSeed = FieldOfSize(3);
    DealFieldFromSeed(viaSeed, reading);
    EXPECT_EQ(viaClock, viaSeed);
    EXPECT_EQ(viaClock.Cells[0][0][0], 13);
}

// No seed comes twice in a run: a reading the run has not dealt is used exactly as it reads,
// the clock set back included; a reading it has dealt (the same second, a frozen clock, a clock
// set back onto earlier games) takes the first seed above it not dealt yet, going on from
// 2^32 - 1 to 0 and past the seeds dealt there. Each deal is still the deal of its seed.
TEST(Deal, NoSeedComesTwiceInARun) {
    struct Case {
        const char* what;
        std::vector<uint32_t> readings;
        std::vector<uint32_t> seeds;
        std::map<uint32_t, uint64_t> dealtBefore = {}; // stands for a long run before them
    };
    const uint32_t last = 0xFFFFFFFF;
    const uint64_t all = uint64_t(1) << 32;
    const Case cases[] = {
        {"frozen clock",
         {1000000000, 1000000000, 1000000000},
         {1000000000, 1000000001, 1000000002}},
        {"moving clock", {100, 105, 200}, {100, 105, 200}},
        {"clock set back to seeds not dealt", {500, 400, 450, 1000}, {500, 400, 450, 1000}},
        {"clock set back onto seeds dealt",
         {500, 500, 500, 499, 500, 501},
         {500, 501, 502, 499, 503, 504}},
        {"faster than the clock", {7, 8, 8, 9, 20}, {7, 8, 9, 10, 20}},
        {"frozen at the last second of the count",
         {last, last, last, last, last},
         {last, 0, 1, 2, 3}},
        {"one second before the last, then frozen",
         {last - 1, last - 1, last - 1, last - 1},
         {last - 1, last, 0, 1}},
        {"one second before the last, then frozen at the last",
         {last - 1, last, last, last},
         {last - 1, last, 0, 1}},
        {"the clock wraps with the count", {last - 1, last, 0, 1}, {last - 1, last, 0, 1}},
        {"after the wrap the clock moves on",
         {last, last, 5, 4000000000},
         {last, 0, 5, 4000000000}},
        {"after the wrap the clock is back at the run's first reading",
         {last - 9, last, last, last - 9},
         {last - 9, last, 0, last - 8}},
        {"frozen early, then frozen at the last second: past the wrap onto the early seeds",
         {5, 5, last, last, last, last, last, last, last, last, 5},
         {5, 6, last, 0, 1, 2, 3, 4, 7, 8, 9}},
        {"set back below the run's first seed", {5, 5, 4, 4, 4}, {5, 6, 4, 7, 8}},
        {"every seed dealt but the last: it comes, then the record starts over",
         {3, 3, 3, last},
         {last, 3, 4, 0},
         {{0, last}}},
        {"every seed dealt but one in the middle, reached past the wrap",
         {last, 0, 0},
         {10, 0, 1},
         {{0, 10}, {11, all}}},
    };
    static std::vector<uint32_t> readings;
    static size_t next = 0;
    DealClock = [] { return readings[next++]; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DealtSeeds = c.dealtBefore;
        readings = c.readings;
        next = 0;
        for (const uint32_t seed : c.seeds) {
            TField dealt = FieldOfSize(4);
            DealField(dealt);
            TField expected = FieldOfSize(4);
            DealFieldFromSeed(expected, seed);
            EXPECT_EQ(dealt, expected) << "seed " << seed;
        }
        EXPECT_EQ(next, c.readings.size()) << "one clock reading a deal";
    }
    DealClock = ClockSeed;
    DealtSeeds.clear();
}

// Against the rule stated afresh with every seed kept on its own: readings in bursts around the
// wrap, forward, frozen and set back, so that runs of dealt seeds grow, join and cross 2^32 - 1.
TEST(Deal, NextSeedIsTheFirstNotDealtFromTheReadingOn) {
    const uint32_t seed0 = 20270101;
    std::mt19937 random(seed0);
    DealtSeeds.clear();
    std::set<uint32_t> dealt;
    uint32_t clock = 0xFFFFFFFF - 30;
    for (int deal = 0; deal < 3000; ++deal) {
        switch (random() % 4) {
        case 0:
            clock += random() % 3;
            break;
        case 1:
            clock -= random() % 40;
            break;
        case 2:
            break;
        default:
            clock += random() % 40;
        }
        uint32_t expected = clock;
        while (dealt.count(expected) != 0)
            ++expected;
        const uint32_t seed = NextDealSeed(clock);
        ASSERT_EQ(seed, expected) << "deal " << deal << " at " << clock << ", seed " << seed0;
        RecordDealtSeed(seed);
        dealt.insert(seed);
    }
    DealtSeeds.clear();
}
