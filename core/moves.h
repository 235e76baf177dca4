// The rules of play: a press on a place, and the solved test.
#pragma once

#include "core/field.h"

#include <cstdint>

namespace tessel {

// The places a press changed, in the order they are to be repainted: at most two.
struct TChangedPlaces {
    TPlaceOnLayer Items[2];
    int32_t Count = 0;

    const TPlaceOnLayer* begin() const { return Items; }
    const TPlaceOnLayer* end() const { return Items + Count; }
};

// Applies a press on (column, row) of the layer on display: the move between layers when
// either layer holds the empty place there, else a slide from the empty neighbour on the
// layer on display. Changes Cells only. A place outside the field throws std::out_of_range.
TChangedPlaces PressCell(TField& field, int32_t column, int32_t row);

// True when the field holds the solved arrangement of its size.
bool IsSolved(const TField& field);

} // namespace tessel
