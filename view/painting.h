// Painting the field, its numbers, the layer arrow and the layer number.
#pragma once

#include "core/field.h"
#include "core/moves.h"
#include "platform/canvas.h"
#include "view/pictures.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace tessel {

// What the painting draws on and from, bound once by the main window.
struct TFieldView {
    TCanvas& Canvas;
    const TField& Field;
    const TPictures& Pictures;
    // Takes the layer number DrawField shows, "1" or "2": the main window puts it in its label
    // beside the picture. Empty where nothing shows it.
    std::function<void(const QString& caption)> ShowLayerNumber;
};

// Draws the tile picture on the place.
void DrawTile(const TFieldView& view, int32_t column, int32_t row);
// Draws the digits of value centred on the place by OR, white strokes on the tile; nothing
// for 0.
void DrawNumber(const TFieldView& view, int32_t column, int32_t row, int32_t value);
// The tile, then the number the place holds on the layer on display.
void DrawCell(const TFieldView& view, int32_t column, int32_t row);
// Clears the extent of the largest field, draws every place, the arrow and the layer number.
void DrawField(const TFieldView& view);

// The hit tests, with sizes asked of the pictures.
bool ArrowHit(const TFieldView& view, int32_t x, int32_t y);
std::optional<TPlaceOnLayer> CellAt(const TFieldView& view, int32_t x, int32_t y);

} // namespace tessel
