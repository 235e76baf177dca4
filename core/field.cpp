// The solved arrangement and the reset to it.
#include "core/field.h"

#include <stdexcept>
#include <string>

namespace tessel {

void ResetField(TField& field, int32_t size) {
    if (!IsValidFieldSize(size))
        throw std::invalid_argument("field size must be 3 to 6, not " + std::to_string(size));
    field.FieldSize = size;
    field.Layer = 0;
    const int32_t count = PlaceCount(size);
    // Place k in reading order holds tile k+1; the last place is the empty one.
    for (int32_t k = 0; k < count; ++k)
        Cell(field, PlaceInReadingOrder(size, k)) = k + 1 < count ? k + 1 : 0;
}

} // namespace tessel
