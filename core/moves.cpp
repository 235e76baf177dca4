// The rules of play.
#include "core/moves.h"

#include <stdexcept>
#include <utility>

namespace tessel {

namespace {

void Append(TChangedPlaces& changed, int32_t column, int32_t row) {
    changed.Items[changed.Count++] = {column, row};
}

// Slides the tile at (column, row) into (toColumn, toRow) if that place is empty.
bool SlideFrom(TField& field, TChangedPlaces& changed, int32_t column, int32_t row,
               int32_t toColumn, int32_t toRow) {
    const int32_t layer = field.Layer;
    if (field.Cells[toColumn][toRow][layer] != 0)
        return false;
    std::swap(field.Cells[toColumn][toRow][layer], field.Cells[column][row][layer]);
    Append(changed, toColumn, toRow);
    Append(changed, column, row);
    return true;
}

} // namespace

TChangedPlaces PressCell(TField& field, int32_t column, int32_t row) {
    const int32_t size = field.FieldSize;
    if (!IsPlaceInUse(size, column, row))
        throw std::out_of_range("press outside the field");
    if (field.Layer != 0 && field.Layer != 1)
        throw std::out_of_range("no such layer on display");

    // The tests in their order: between layers, then left, up, right, down. The places in use
    // hold exactly one 0, and after any move it lies on (column, row), where none of the later
    // tests looks; so stopping at the first move that happens changes nothing.
    TChangedPlaces changed;
    int32_t(&place)[LayerCount] = field.Cells[column][row];
    if (place[0] == 0 || place[1] == 0) {
        std::swap(place[0], place[1]);
        Append(changed, column, row);
        return changed;
    }
    if (column > 0 && SlideFrom(field, changed, column, row, column - 1, row))
        return changed;
    if (row > 0 && SlideFrom(field, changed, column, row, column, row - 1))
        return changed;
    if (column < size - 1 && SlideFrom(field, changed, column, row, column + 1, row))
        return changed;
    if (row < size - 1)
        SlideFrom(field, changed, column, row, column, row + 1);
    return changed;
}

bool IsSolved(const TField& field) {
    const int32_t size = field.FieldSize;
    if (!IsValidFieldSize(size))
        return false;
    // The last place is not examined: once the others hold 1..2N^2-1 it can only hold 0.
    const int32_t count = PlaceCount(size);
    for (int32_t k = 0; k + 1 < count; ++k)
        if (Cell(field, PlaceInReadingOrder(size, k)) != k + 1)
            return false;
    return true;
}

} // namespace tessel
