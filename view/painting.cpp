// Painting the field into the main window's picture.
#include "view/painting.h"

#include "view/geometry.h"

#include <stdexcept>

namespace tessel {

namespace {

// Painting after the pictures are released would draw with pictures that are gone.
const TPictures& LoadedPictures(const TFieldView& view) {
    if (!view.Pictures.Loaded())
        throw std::logic_error("the field's pictures are not loaded");
    return view.Pictures;
}

void RequirePlaceInUse(const TFieldView& view, int32_t column, int32_t row) {
    // Tested before any drawing or lookup, so a bad place throws with the canvas untouched.
    if (!IsPlaceInUse(view.Field.FieldSize, column, row))
        throw std::out_of_range("no such place to paint");
}

// The pictures' sizes in the canvas's units, which the geometry counts in.
TSize SizeOf(const TFieldView& view, const TBitmap& picture) {
    return view.Canvas.SizeOf(picture);
}

TPoint Corner(const TFieldView& view, int32_t column, int32_t row) {
    const TRect rect =
        CellRect(view.Field.FieldSize, SizeOf(view, *LoadedPictures(view).TileBitmap), column, row,
                 view.Canvas.Scale());
    return {rect.Left, rect.Top};
}

} // namespace

void DrawTile(const TFieldView& view, int32_t column, int32_t row) {
    RequirePlaceInUse(view, column, row);
    // Corner goes through LoadedPictures, so missing pictures throw here, before TileBitmap is
    // dereferenced below.
    const TPoint corner = Corner(view, column, row);
    // The copy mode stays set on the canvas, and DrawNumber leaves it at SRCPAINT. Without this
    // reset the next tile would be ORed over what is already there.
    view.Canvas.CopyMode = SRCCOPY;
    view.Canvas.Draw(corner.X, corner.Y, *view.Pictures.TileBitmap);
}

void DrawNumber(const TFieldView& view, int32_t column, int32_t row, int32_t value) {
    RequirePlaceInUse(view, column, row);
    if (value <= 0)
        return;
    const TPictures& pictures = LoadedPictures(view);

    int32_t digits[10];
    int32_t count = 0;
    for (int32_t rest = value; rest > 0; rest /= 10)
        digits[count++] = rest % 10;

    // The counted width includes a one-pixel gap after every digit, the last one too, so a
    // number sits as if it were a pixel wider on the right.
    const int32_t gap = Units(1, view.Canvas.Scale());
    int32_t width = 0;
    int32_t height = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TSize glyph = SizeOf(view, *pictures.DigitBitmaps[digits[i]]);
        width += glyph.Width + gap;
        if (glyph.Height > height)
            height = glyph.Height;
    }
    const TPoint corner = Corner(view, column, row);
    const TSize tile = SizeOf(view, *pictures.TileBitmap);
    int32_t x = corner.X + (tile.Width - width) / 2;
    const int32_t y = corner.Y + (tile.Height - height) / 2;

    view.Canvas.CopyMode = SRCPAINT;
    for (int32_t i = count - 1; i >= 0; --i) {
        const TBitmap& glyph = *pictures.DigitBitmaps[digits[i]];
        view.Canvas.Draw(x, y, glyph);
        x += SizeOf(view, glyph).Width + gap;
    }
}

void DrawCell(const TFieldView& view, int32_t column, int32_t row) {
    DrawTile(view, column, row);
    // DrawTile has already rejected places outside the field, so Cells is indexed only after that
    // check; the mask keeps the layer index at 0 or 1.
    DrawNumber(view, column, row, view.Field.Cells[column][row][view.Field.Layer & 1]);
}

void DrawField(const TFieldView& view) {
    const TPictures& pictures = LoadedPictures(view);
    view.Canvas.Brush.Color = clWhite;
    const double scale = view.Canvas.Scale();
    view.Canvas.FillRect(ClearingRect(SizeOf(view, *pictures.TileBitmap), scale));
    const int32_t size = view.Field.FieldSize;
    for (int32_t column = 0; column < size; ++column)
        for (int32_t row = 0; row < size; ++row)
            DrawCell(view, column, row);

    view.Canvas.CopyMode = SRCCOPY;
    const TPoint arrow = ArrowPosition(SizeOf(view, *pictures.UpBitmap), scale);
    const bool firstLayer = view.Field.Layer == 0;
    view.Canvas.Draw(arrow.X, arrow.Y, firstLayer ? *pictures.DownBitmap : *pictures.UpBitmap);
    if (view.ShowLayerNumber)
        view.ShowLayerNumber(firstLayer ? QStringLiteral("1") : QStringLiteral("2"));
}

bool ArrowHit(const TFieldView& view, int32_t x, int32_t y) {
    return ArrowHit(SizeOf(view, *LoadedPictures(view).UpBitmap), x, y, view.Canvas.Scale());
}

std::optional<TPlaceOnLayer> CellAt(const TFieldView& view, int32_t x, int32_t y) {
    return CellAt(view.Field.FieldSize, SizeOf(view, *LoadedPictures(view).TileBitmap), x, y,
                  view.Canvas.Scale());
}

} // namespace tessel
