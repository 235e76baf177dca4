// The deal's pseudo-random generator: a 64-bit linear congruential generator.
#pragma once

#include <cstdint>

namespace tessel {

struct TRandom {
    uint64_t S = 0;
};

// S <- seed, zero-extended to 64 bits.
void SeedRandom(TRandom& random, uint32_t seed);

// S <- S * 0x0000015A00004E35 + 1 (mod 2^64); the result is bits 32..62 of the new S.
int32_t NextRandom(TRandom& random);

// NextRandom() mod n for n > 0; 0 without a draw for n == 0. A negative n throws
// std::invalid_argument.
int32_t RandomBelow(TRandom& random, int32_t n);

} // namespace tessel
