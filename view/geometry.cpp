// Field geometry and hit testing: integer arithmetic on the field size and picture sizes.
#include "view/geometry.h"

#include "core/field.h"

#include <cmath>

namespace tessel {

int32_t Units(int32_t logical, double scale) {
    return scale == 1 ? logical : static_cast<int32_t>(std::lround(logical * scale));
}

TPoint FieldOrigin(int32_t fieldSize, TSize tile, double scale) {
    const int32_t area = Units(AreaSize, scale);
    return {Half(area - tile.Width * fieldSize), Half(area - tile.Height * fieldSize)};
}

TRect CellRect(int32_t fieldSize, TSize tile, int32_t column, int32_t row, double scale) {
    const TPoint origin = FieldOrigin(fieldSize, tile, scale);
    const int32_t left = origin.X + tile.Width * column;
    const int32_t top = origin.Y + tile.Height * row;
    return {left, top, left + tile.Width, top + tile.Height};
}

TRect ClearingRect(TSize tile, double scale) {
    const int32_t area = Units(AreaSize, scale);
    const int32_t left = Half(area - MaxFieldSize * tile.Width);
    const int32_t top = Half(area - MaxFieldSize * tile.Height);
    return {left, top, left + MaxFieldSize * tile.Width, top + MaxFieldSize * tile.Height};
}

TPoint ArrowPosition(TSize arrow, double scale) {
    return {Units(ArrowLeft, scale), Half(Units(AreaSize, scale) - arrow.Height)};
}

TRect ArrowRect(TSize arrow, double scale) {
    const TPoint position = ArrowPosition(arrow, scale);
    // The arrow's click area is one pixel wider and one higher than its picture.
    const int32_t Margin = Units(1, scale);
    return {position.X, position.Y, position.X + arrow.Width + Margin,
            position.Y + arrow.Height + Margin};
}

bool ArrowHit(TSize arrow, int32_t x, int32_t y, double scale) {
    return Contains(ArrowRect(arrow, scale), x, y);
}

std::optional<TPlaceOnLayer> CellAt(int32_t fieldSize, TSize tile, int32_t x, int32_t y,
                                    double scale) {
    if (tile.Width <= 0 || tile.Height <= 0)
        return std::nullopt;
    const TPoint origin = FieldOrigin(fieldSize, tile, scale);
    if (x < origin.X || y < origin.Y)
        return std::nullopt;
    // Widened, so that points far outside the picture cannot overflow.
    const int64_t column = (int64_t{x} - origin.X) / tile.Width;
    const int64_t row = (int64_t{y} - origin.Y) / tile.Height;
    if (column >= fieldSize || row >= fieldSize)
        return std::nullopt;
    return TPlaceOnLayer{static_cast<int32_t>(column), static_cast<int32_t>(row)};
}

} // namespace tessel
