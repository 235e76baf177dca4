// The field record: two square layers of places, and the solved arrangement.
#pragma once

#include <cstdint>

namespace tessel {

// The largest field size; the record is sized by it so a size change allocates nothing.
inline constexpr int32_t MaxFieldSize = 6;
inline constexpr int32_t MinFieldSize = 3;
inline constexpr int32_t LayerCount = 2;

// The whole state of a game. Cells is indexed [column][row][layer]; 0 is the empty place,
// any other value the number of the tile there. Only the top-left FieldSize x FieldSize
// corner of each layer is in use; the rest are spare places that nothing reads.
struct TField {
    int32_t InGame = 0;
    int32_t FieldSize = 0;
    int32_t Layer = 0;
    int32_t Cells[MaxFieldSize][MaxFieldSize][LayerCount] = {};

    // Every field and every place, the spare ones too.
    friend bool operator==(const TField&, const TField&) = default;
};

// A place holds one tile or the empty place. The operations CellAt, CellRect, DrawCell and
// PressCell and the record's Cells keep their long-standing names, in which a cell is a place.

// A place of one layer (in the rules and the view, the layer on display), named by column and
// row.
struct TPlaceOnLayer {
    int32_t Column = 0;
    int32_t Row = 0;

    friend bool operator==(const TPlaceOnLayer&, const TPlaceOnLayer&) = default;
};

// A place of the field: a column and a row of one of its layers. Plain, not a TPlaceOnLayer
// with a layer added, so that it is written as {column, row, layer}.
struct TPlace {
    int32_t Column = 0;
    int32_t Row = 0;
    int32_t Layer = 0;

    friend bool operator==(const TPlace&, const TPlace&) = default;
};

constexpr bool IsValidFieldSize(int32_t size) {
    return size >= MinFieldSize && size <= MaxFieldSize;
}

// Whether (column, row) is a place in use of a field of the given size.
constexpr bool IsPlaceInUse(int32_t size, int32_t column, int32_t row) {
    return IsValidFieldSize(size) && column >= 0 && column < size && row >= 0 && row < size;
}

// Number of places in use on both layers: 2*N*N.
constexpr int32_t PlaceCount(int32_t size) {
    return LayerCount * size * size;
}

// The k-th place in reading order, k counted from 0: the whole first layer, then the second;
// rows from top to bottom, columns from left to right within a row.
constexpr TPlace PlaceInReadingOrder(int32_t size, int32_t index) {
    const int32_t perLayer = size * size;
    return {index % size, (index % perLayer) / size, index / perLayer};
}

inline int32_t& Cell(TField& field, const TPlace& place) {
    return field.Cells[place.Column][place.Row][place.Layer];
}
inline int32_t Cell(const TField& field, const TPlace& place) {
    return field.Cells[place.Column][place.Row][place.Layer];
}

// Lays out the solved arrangement of the given size and shows the first layer. Leaves InGame
// and the spare places alone. A size outside 3..6 throws std::invalid_argument and leaves
// the record untouched.
void ResetField(TField& field, int32_t size);

} // namespace tessel
