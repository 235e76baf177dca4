// Dealing a new game: a random, solvable arrangement from a clock-seeded generator.
#pragma once

#include "core/field.h"

#include <cstdint>
#include <optional>

namespace tessel {

// The calendar time in whole seconds since 1970, as a 32-bit count. The only clock read.
uint32_t ClockSeed();

// The clock DealField reads, ClockSeed unless a test puts a fixed one in its place.
extern uint32_t (*DealClock)();

// The seed of the last deal of this run, if there was one, counted on past 2^32 - 1 rather
// than wrapping; each deal is seeded with the count's lower 32 bits. Tests may clear it.
extern std::optional<uint64_t> LastDealSeed;

// The seed of the next deal for a clock reading: the reading itself when it is later than the
// last deal's seed, else that seed plus one. The seeds of a run therefore strictly increase,
// across the wrap of the 32-bit count too, and a new game within the same second, or after
// the clock was set back, is a new game.
uint64_t NextDealSeed(uint32_t clockReading);

// Deals a game of the current FieldSize, seeded from one reading of the clock by NextDealSeed.
// Changes Cells on the places in use only; FieldSize, Layer, InGame and the spare places stay
// as they are.
void DealField(TField& field);

// The deal as a function of the size and the seed: the raw arrangement, mended when the
// parity rule proves it unsolvable.
void DealFieldFromSeed(TField& field, uint32_t seed);

// The raw arrangement alone: each tile in ascending order goes to a free slot chosen by its
// own draw, and the slots are copied onto the places in reading order.
void LayRandomArrangement(TField& field, uint32_t seed);

// Whether the arrangement on the places in use can reach the solved one.
bool IsSolvable(const TField& field);

// Exchanges the tiles on the first two places in reading order that hold tiles. This flips
// the permutation's parity and leaves the empty place where it is, so it turns an unsolvable
// arrangement into a solvable one.
void ExchangeFirstTwoTiles(TField& field);

} // namespace tessel
