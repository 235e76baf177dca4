// Field geometry and hit testing: integer arithmetic on the field size and picture sizes.
#include "view/geometry.h"

#include "core/field.h"

namespace tessel {

TPoint FieldOrigin(int32_t fieldSize, TSize tile) {
    return {Half(AreaSize - tile.Width * fieldSize), Half(AreaSize - tile.Height * fieldSize)};
}

TRect CellRect(int32_t fieldSize, TSize tile, int32_t column, int32_t row) {
    const TPoint origin = FieldOrigin(fieldSize, tile);
    const int32_t left = origin.X + tile.Width * column;
    const int32_t top = origin.Y + tile.Height * row;
    return {left, top, left + tile.Width, top + tile.Height};
}

TRect ClearingRect(TSize tile) {
    const int32_t left = Half(AreaSize - MaxFieldSize * tile.Width);
    const int32_t top = Half(AreaSize - MaxFieldSize * tile.Height);
    return {left, top, left + MaxFieldSize * tile.Width, top + MaxFieldSize * tile.Height};
}

TPoint ArrowPosition(TSize arrow) {
    return {ArrowLeft, Half(AreaSize - arrow.Height)};
}

TRect ArrowRect(TSize arrow) {
    const TPoint position = ArrowPosition(arrow);
    // The arrow's click area is one pixel wider and one higher than its picture.
    constexpr int32_t Margin = 1;
    return {position.X, position.Y, position.X + arrow.Width + Margin,
            position.Y + arrow.Height + Margin};
}

bool ArrowHit(TSize arrow, int32_t x, int32_t y) {
    return Contains(ArrowRect(arrow), x, y);
}

std::optional<TPlaceOnLayer> CellAt(int32_t fieldSize, TSize tile, int32_t x, int32_t y) {
    if (tile.Width <= 0 || tile.Height <= 0)
        return std::nullopt;
    const TPoint origin = FieldOrigin(fieldSize, tile);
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
