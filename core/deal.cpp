// Dealing a new game.
#include "core/deal.h"

#include "core/random.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

namespace tessel {

namespace {

void RequireValidSize(const TField& field) {
    if (!IsValidFieldSize(field.FieldSize))
        throw std::invalid_argument("cannot deal a field of size " +
                                    std::to_string(field.FieldSize));
}

} // namespace

uint32_t ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Taken modulo 2^32: the seed only has to change from one second to the next.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

uint32_t (*DealClock)() = ClockSeed;

std::optional<uint64_t> LastDealSeed;

uint64_t NextDealSeed(uint32_t clockReading) {
    // Past 2^32 - 1 the count goes on above every reading the clock can give, so from then on
    // each deal takes the last seed plus one.
    if (LastDealSeed && clockReading <= *LastDealSeed)
        return *LastDealSeed + 1;
    return clockReading;
}

void DealField(TField& field) {
    const uint64_t seed = NextDealSeed(DealClock());
    // The generator takes 32 bits. After the wrap they run through the seeds below the run's
    // first one, none dealt before; a seed comes round again only once a run has dealt all
    // 2^32 of them.
    DealFieldFromSeed(field, static_cast<uint32_t>(seed));
    LastDealSeed = seed;
}

void DealFieldFromSeed(TField& field, uint32_t seed) {
    LayRandomArrangement(field, seed);
    if (!IsSolvable(field))
        ExchangeFirstTwoTiles(field);
}

void LayRandomArrangement(TField& field, uint32_t seed) {
    RequireValidSize(field);
    const int32_t count = PlaceCount(field.FieldSize);

    TRandom random;
    SeedRandom(random, seed);
    int32_t slots[LayerCount * MaxFieldSize * MaxFieldSize] = {}; // 0 marks a free slot
    for (int32_t tile = 1; tile < count; ++tile) {
        const int32_t freeSlots = count - tile + 1;
        int32_t skip = RandomBelow(random, freeSlots); // free slots to pass before ours
        for (int32_t s = 0; s < count; ++s) {
            if (slots[s] != 0)
                continue;
            if (skip == 0) {
                slots[s] = tile;
                break;
            }
            --skip;
        }
    }
    // The one slot still 0 is the empty place. Slot s is the (s+1)-th place in reading order.
    for (int32_t s = 0; s < count; ++s)
        Cell(field, PlaceInReadingOrder(field.FieldSize, s)) = slots[s];
}

// Colour each place by the parity of column + row + layer. The places form an N x N x 2 grid,
// and every move exchanges the empty place with a tile on a neighbouring place, which has the
// other colour. So each move flips both the colour of the empty place and the parity of the
// permutation from the solved arrangement (the empty place counted as a tile of its own).
// Their combination is therefore invariant, and the solved arrangement has an even permutation
// with the empty place on its home colour: an arrangement can only be solved when the
// permutation is odd exactly when the empty place is off its home colour. The grid graph is
// bipartite, 2-connected and neither a cycle nor the exceptional theta graph, so by Wilson's
// theorem on sliding puzzles every arrangement meeting this rule is also reachable.
bool IsSolvable(const TField& field) {
    RequireValidSize(field);
    const int32_t size = field.FieldSize;
    const int32_t count = PlaceCount(size);

    // permutation[k] is the reading-order position, in the solved arrangement, of the value
    // now at position k; the empty place belongs at the last position.
    int32_t permutation[LayerCount * MaxFieldSize * MaxFieldSize];
    bool present[LayerCount * MaxFieldSize * MaxFieldSize] = {};
    int32_t emptyIndex = 0;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t value = Cell(field, PlaceInReadingOrder(size, k));
        if (value < 0 || value >= count || present[value])
            throw std::invalid_argument("the field does not hold each of 0.." +
                                        std::to_string(count - 1) + " exactly once");
        present[value] = true;
        permutation[k] = value == 0 ? count - 1 : value - 1;
        if (value == 0)
            emptyIndex = k;
    }
    // Parity by cycle decomposition: a cycle of length L is L-1 transpositions.
    bool seen[LayerCount * MaxFieldSize * MaxFieldSize] = {};
    int32_t transpositions = 0;
    for (int32_t k = 0; k < count; ++k) {
        int32_t length = 0;
        for (int32_t j = k; !seen[j]; j = permutation[j]) {
            seen[j] = true;
            ++length;
        }
        if (length > 0)
            transpositions += length - 1;
    }
    const TPlace empty = PlaceInReadingOrder(size, emptyIndex);
    const TPlace home = PlaceInReadingOrder(size, count - 1);
    const bool offHomeColour =
        (empty.Column + empty.Row + empty.Layer + home.Column + home.Row + home.Layer) % 2 != 0;
    const bool oddPermutation = transpositions % 2 != 0;
    return oddPermutation == offHomeColour;
}

void ExchangeFirstTwoTiles(TField& field) {
    RequireValidSize(field);
    int32_t* first = nullptr;
    for (int32_t k = 0; k < PlaceCount(field.FieldSize); ++k) {
        int32_t& cell = Cell(field, PlaceInReadingOrder(field.FieldSize, k));
        if (cell == 0)
            continue;
        if (first == nullptr) {
            first = &cell;
            continue;
        }
        std::swap(*first, cell);
        return;
    }
}

} // namespace tessel
