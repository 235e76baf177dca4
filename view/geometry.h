// Where the field, its places and the layer arrow lie in the picture, and the hit tests.
#pragma once

#include "core/field.h"
#include "platform/types.h"

#include <cstdint>
#include <optional>

namespace tessel {

// The square area at the left of the picture in which the field is centred.
inline constexpr int32_t AreaSize = 320;
// x of the left edge of the layer arrow.
inline constexpr int32_t ArrowLeft = 290;

// All pixel arithmetic is on int32_t, whose division already truncates toward zero: -5 gives
// -2, not the floor -3. That matters only for a tile too large for the area.
constexpr int32_t Half(int32_t value) {
    return value / 2;
}

// Every function below counts in the canvas's units, `scale` of them to a logical pixel (1 at
// the pictures' densities, the screen's ratio between them), and takes the pictures' sizes in
// them. The picture's own lengths (the area, the arrow's left edge, the arrow's margin) are
// rounded to whole units once, and everything else is built on the pictures' whole sizes, so
// that every tile lies on whole pixels, the same distance from the one before.
int32_t Units(int32_t logical, double scale);

// The top-left pixel of the field of the given size.
TPoint FieldOrigin(int32_t fieldSize, TSize tile, double scale = 1);
// The place's tile.
TRect CellRect(int32_t fieldSize, TSize tile, int32_t column, int32_t row, double scale = 1);
// The extent of the largest field, whatever the size.
TRect ClearingRect(TSize tile, double scale = 1);
// The top-left pixel of the arrow picture.
TPoint ArrowPosition(TSize arrow, double scale = 1);
// Where a press counts as the arrow: its picture and a margin of one pixel to its right and
// below it (x 290..314, y 139..180 with the 24x41 arrow).
TRect ArrowRect(TSize arrow, double scale = 1);
bool ArrowHit(TSize arrow, int32_t x, int32_t y, double scale = 1);
// The place whose tile holds the point, if any.
std::optional<TPlaceOnLayer> CellAt(int32_t fieldSize, TSize tile, int32_t x, int32_t y,
                                    double scale = 1);

} // namespace tessel
