// tessel-solve: deals a game as the game deals it and prints a way to win it, one press a line.
#include "core/deal.h"
#include "tools/arguments.h"
#include "tools/solver/solver.h"

#include <cstdio>

using namespace tessel;

// Turns a size and a seed from the command line into a dealt field, solves it, and prints the
// empty place's moves translated into the player's presses. Bad arguments end it with status 2
// before anything is dealt.
int main(int argc, char** argv) {
    int32_t size = 0;
    uint32_t seed = 0;
    if (argc != 3 || !ParseNumber(argv[1], size) || !IsValidFieldSize(size) ||
        !ParseNumber(argv[2], seed)) {
        std::fprintf(stderr,
                     "usage: tessel-solve SIZE SEED\n"
                     "  SIZE is 3 to 6; SEED the deal's seed, a count of seconds since 1970\n"
                     "  (0 to 4294967295). Prints the presses that win that deal, one a line,\n"
                     "  starting with the first layer on display: 'C R' presses the place at\n"
                     "  column C, row R (from 0, top left) of the layer on display, 'arrow'\n"
                     "  presses the layer arrow.\n");
        return 2;
    }
    TField field;
    field.FieldSize = size;
    DealFieldFromSeed(field, seed);
    // SolveField takes the field as const, so PressesFor still sees the arrangement as dealt and
    // can read the empty place's starting layer from it; 0 is the layer on display at first.
    for (const TPress& press : PressesFor(field, 0, SolveField(field))) {
        if (press.Arrow)
            std::printf("arrow\n");
        else
            std::printf("%d %d\n", press.Column, press.Row);
    }
    return 0;
}
