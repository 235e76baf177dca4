// Dealing a new game: a random, solvable arrangement from a clock-seeded generator.
#pragma once

#include "core/field.h"

#include <cstdint>
#include <map>

namespace tessel {

// The calendar time in whole seconds since 1970, as a 32-bit count. The only clock read.
uint32_t ClockSeed();

// The clock DealField reads, ClockSeed unless a test puts a fixed one in its place.
extern uint32_t (*DealClock)();

// The seeds this run has dealt, as runs of consecutive seeds: the first seed of each run mapped
// to one past its last (2^32 for a run that ends at 2^32 - 1). Runs neither touch nor overlap.
// One entry a deal at most. Tests may clear it, or fill it to stand for a long run.
extern std::map<uint32_t, uint64_t> DealtSeeds;

// The seed of the next deal for a clock reading: the reading itself when this run has not dealt
// it, else the first seed above it that the run has not dealt, going on from 2^32 - 1 to 0. So
// no seed comes twice in a run, whatever the clock does, until the run has dealt all 2^32; a
// new game within the same second, or after the clock was set back, is a new game.
uint32_t NextDealSeed(uint32_t clockReading);

// Adds a seed the run has not dealt to DealtSeeds; once that makes every seed dealt, the record
// starts over with this one alone, so the next deal still differs from the last.
void RecordDealtSeed(uint32_t seed);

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
