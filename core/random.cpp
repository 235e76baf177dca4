// The deal's pseudo-random generator.
#include "core/random.h"

#include <stdexcept>

namespace tessel {

namespace {
// 346 * 2^32 + 20021: the upper half is 0x15A, the lower half 0x4E35. This is a 64-bit
// constant, not the 32-bit 0x015A4E35 written with the same digits.
constexpr uint64_t Multiplier = 0x0000015A00004E35ULL;
constexpr uint64_t Increment = 1;
} // namespace

void SeedRandom(TRandom& random, uint32_t seed) {
    random.S = seed;
}

int32_t NextRandom(TRandom& random) {
    random.S = random.S * Multiplier + Increment; // unsigned arithmetic wraps mod 2^64
    return static_cast<int32_t>((random.S >> 32) & 0x7FFFFFFFU);
}

int32_t RandomBelow(TRandom& random, int32_t n) {
    if (n < 0)
        throw std::invalid_argument("RandomBelow needs a bound that is not negative");
    if (n == 0)
        return 0;
    return NextRandom(random) % n;
}

} // namespace tessel
