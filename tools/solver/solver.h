// A solver for any solvable arrangement of any size: for tests, bug reports and checking by hand.
#pragma once

#include "core/field.h"

#include <vector>

namespace tessel {

// The places the empty place moves to, one move at a time, that take the arrangement on the
// places in use to the solved one; empty when it is solved already. Layer and InGame are not
// read. Throws std::invalid_argument when the places in use do not hold each of 0..2N*N-1
// once, and std::runtime_error when the arrangement cannot be solved.
std::vector<TPlace> SolveField(const TField& field);

// One press of the player: on the layer arrow, or on a place of the layer on display.
struct TPress {
    bool Arrow = false;
    int32_t Column = 0;
    int32_t Row = 0;

    friend bool operator==(const TPress&, const TPress&) = default;
};

// The moves as the player makes them, starting with the given layer on display: a move within
// a layer is a press on the tile that goes into the empty place, with that layer on display
// (an arrow press first when it is not); a move between the layers is a press on the place,
// whichever layer is on display.
std::vector<TPress> PressesFor(const TField& field, int32_t layerShown,
                               const std::vector<TPlace>& moves);

} // namespace tessel
