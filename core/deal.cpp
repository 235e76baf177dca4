// Dealing a new game.
#include "core/deal.h"

#include "core/random.h"

#include <chrono>
#include <iterator>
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

std::map<uint32_t, uint64_t> DealtSeeds;

namespace {

constexpr uint64_t SeedCount = uint64_t(1) << 32;

// The run of DealtSeeds that holds the seed, or end().
std::map<uint32_t, uint64_t>::iterator RunHolding(uint32_t seed) {
    auto run = DealtSeeds.upper_bound(seed);
    if (run == DealtSeeds.begin())
        return DealtSeeds.end();
    --run;
    return seed < run->second ? run : DealtSeeds.end();
}

} // namespace

// Why not one count that only increases, taking its lower 32 bits: readings of 5, 6, then
// 2^32 - 1 and a frozen clock use the counts up to 2^32 + 4, whose lower halves are 5, 6,
// 2^32 - 1, 0, ..., 4; the next count's lower half is 5 again, while 7 and the 2^32 - 9 seeds
// after it were never dealt. So the run keeps the seeds it dealt, and a reading it has dealt
// moves to the end of the run of consecutive seeds that holds it. That end is free, as runs never
// touch, unless it is 2^32: then the search goes on at 0, where a run [0, e) can only end below
// the reading's run, since the two touching would mean every seed was dealt, and
// RecordDealtSeed never leaves that; so e is free.
uint32_t NextDealSeed(uint32_t clockReading) {
    uint32_t seed = clockReading;
    for (int hop = 0; hop < 2; ++hop) {
        const auto run = RunHolding(seed);
        if (run == DealtSeeds.end())
            break;
        seed = static_cast<uint32_t>(run->second); // 2^32 goes on at 0
    }
    return seed;
}

void RecordDealtSeed(uint32_t seed) {
    if (RunHolding(seed) != DealtSeeds.end())
        return;
    // Joined to the run that starts just above it and to the one that ends just at it.
    uint64_t end = uint64_t(seed) + 1;
    if (end < SeedCount) {
        const auto next = DealtSeeds.find(static_cast<uint32_t>(end));
        if (next != DealtSeeds.end()) {
            end = next->second;
            DealtSeeds.erase(next);
        }
    }
    const auto above = DealtSeeds.upper_bound(seed);
    if (above != DealtSeeds.begin() && std::prev(above)->second == seed)
        std::prev(above)->second = end;
    else
        DealtSeeds.emplace_hint(above, seed, end);
    if (DealtSeeds.begin()->first == 0 && DealtSeeds.begin()->second == SeedCount)
        DealtSeeds = {{seed, uint64_t(seed) + 1}};
}

void DealField(TField& field) {
    const uint32_t seed = NextDealSeed(DealClock());
    DealFieldFromSeed(field, seed);
    RecordDealtSeed(seed);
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
