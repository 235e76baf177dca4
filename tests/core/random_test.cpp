// The generator's worked values: the 64-bit multiplier, the 31-bit result, RandomBelow.
#include "core/random.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace tessel;

namespace {

std::vector<int32_t> Draws(uint32_t seed, int count) {
    TRandom random;
    SeedRandom(random, seed);
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(NextRandom(random));
    return values;
}

} // namespace

// A 32-bit multiplier 0x015A4E35, or a result that keeps bit 63, gives other values.
TEST(Random, WorkedSequences) {
    EXPECT_EQ(Draws(0, 2), (std::vector<int32_t>{0, 346}));
    EXPECT_EQ(Draws(1, 1), (std::vector<int32_t>{346}));
    EXPECT_EQ(Draws(1000000000, 3), (std::vector<int32_t>{255137333, 536066971, 183627504}));
}

// Seeding zero-extends: the state's upper half from an earlier run must not survive.
TEST(Random, SeedingReplacesTheWholeState) {
    TRandom random;
    random.S = 0xFFFFFFFF00000000ULL;
    SeedRandom(random, 1);
    EXPECT_EQ(random.S, 1U);
    EXPECT_EQ(NextRandom(random), 346);
}

// Results stay in 0..2^31-1 even where bit 63 of the state is set.
TEST(Random, ResultIsNeverNegative) {
    TRandom random;
    SeedRandom(random, 0xFFFFFFFFU);
    for (int i = 0; i < 100000; ++i) {
        const uint64_t before = random.S;
        const int32_t value = NextRandom(random);
        ASSERT_GE(value, 0) << "after state " << before;
        ASSERT_EQ(static_cast<uint64_t>(value), (random.S >> 32) & 0x7FFFFFFFU);
    }
}

// The draws of the 3x3 deal at clock reading 10^9, for f = 18 free slots down to 2.
TEST(Random, DrawsOfTheWorkedDeal) {
    TRandom random;
    SeedRandom(random, 1000000000);
    std::vector<int32_t> draws;
    for (int32_t f = 18; f >= 2; --f) {
        const int32_t k = RandomBelow(random, f);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, f);
        draws.push_back(k);
    }
    EXPECT_EQ(draws, (std::vector<int32_t>{5, 4, 0, 5, 13, 1, 9, 7, 3, 2, 4, 2, 0, 0, 2, 2, 0}));
}

TEST(Random, BelowZeroDrawsNothingAndNegativeIsRejected) {
    TRandom random;
    SeedRandom(random, 42);
    EXPECT_EQ(RandomBelow(random, 0), 0);
    EXPECT_EQ(random.S, 42U);
    EXPECT_THROW(RandomBelow(random, -1), std::invalid_argument);
    EXPECT_EQ(random.S, 42U);
    EXPECT_EQ(RandomBelow(random, 1), 0);
    EXPECT_NE(random.S, 42U);
}
