// tessel-deal: prints the deal for a field size and a seed, raw and mended, for tests, bug
// reports and review.
#include "core/deal.h"

#include "tools/arguments.h"

#include <cstdio>
#include <cstring>

using namespace tessel;

namespace {

// Solvability is worked out from the field as it stands at the call, so the raw and the dealt
// arrangement each get their own verdict.
void PrintArrangement(const char* title, const TField& field) {
    std::printf("%s (%s):\n", title, IsSolvable(field) ? "solvable" : "unsolvable");
    const int32_t size = field.FieldSize;
    for (int32_t row = 0; row < size; ++row) {
        for (int32_t layer = 0; layer < LayerCount; ++layer) {
            std::printf(layer == 0 ? "  " : "   |");
            for (int32_t column = 0; column < size; ++column) {
                // Cells is indexed column first, so the loops run by row, then layer, to put both
                // layers of a row on one printed line. Each cell takes three characters; the
                // largest value, 71 at size 6, still fits.
                const int32_t value = field.Cells[column][row][layer];
                if (value == 0)
                    std::printf("  .");
                else
                    std::printf(" %2d", value);
            }
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    int32_t size = 0;
    uint32_t seed = 0;
    const bool fromClock = argc == 3 && std::strcmp(argv[2], "--now") == 0;
    // The order matters: the count is checked before argv is read, and the size is parsed before
    // its range is tested. A seed such as 12x, -1 or 4294967296 is refused.
    if (argc != 3 || !ParseNumber(argv[1], size) || !IsValidFieldSize(size) ||
        (!fromClock && !ParseNumber(argv[2], seed))) {
        std::fprintf(stderr,
                     "usage: tessel-deal SIZE SEED | tessel-deal SIZE --now\n"
                     "  SIZE is 3 to 6; SEED a count of seconds since 1970 (0 to 4294967295)\n"
                     "  Prints the raw deal and the dealt one: first layer | second layer,\n"
                     "  '.' for the empty place.\n");
        return 2;
    }
    if (fromClock)
        seed = ClockSeed();

    TField field;
    field.FieldSize = size;
    // Printing the seed lets a deal made with --now be repeated later.
    std::printf("size %d, seed %u\n", size, seed);
    LayRandomArrangement(field, seed);
    // Printed before the next call, which deals into the same field from the same seed.
    PrintArrangement("raw", field);
    DealFieldFromSeed(field, seed);
    PrintArrangement("dealt", field);
    return 0;
}
