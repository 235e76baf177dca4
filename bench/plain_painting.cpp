// Plain-loop painting: the pictures are RGB32 like the bitmap, so every step is one loop over
// rows, each row a memcpy, a fill or an OR loop, with no clipping and no dispatch. At density 2
// the positions are doubled and the pictures' twins moved.
#include "bench/plain_painting.h"

#include "view/geometry.h"

#include <algorithm>
#include <cstring>

namespace tessel::bench {

namespace {

// Rows are addressed from bits() and sizes read once per picture: scanLine() would check for
// sharing on every row and width() is a call the loop could not hoist, neither pixel work.
uint32_t* Row(uchar* bits, qsizetype stride, int32_t y) {
    return reinterpret_cast<uint32_t*>(bits + stride * y);
}

const uint32_t* Row(const uchar* bits, qsizetype stride, int32_t y) {
    return reinterpret_cast<const uint32_t*>(bits + stride * y);
}

} // namespace

void PlainFill(QImage& bitmap, const TRect& rect, QRgb colour) {
    uchar* bits = bitmap.bits();
    const qsizetype stride = bitmap.bytesPerLine();
    // Copies of the bounds: the pixels are 32-bit too, so the compiler would have to assume
    // every store could change them.
    const int32_t left = rect.Left;
    const int32_t right = rect.Right;
    for (int32_t y = rect.Top; y < rect.Bottom; ++y) {
        uint32_t* out = Row(bits, stride, y);
        std::fill(out + left, out + right, colour);
    }
}

void PlainCopy(QImage& bitmap, int32_t x, int32_t y, const QImage& picture) {
    uchar* bits = bitmap.bits();
    const qsizetype stride = bitmap.bytesPerLine();
    const uchar* from = picture.constBits();
    const qsizetype fromStride = picture.bytesPerLine();
    const int32_t width = picture.width();
    const int32_t height = picture.height();
    for (int32_t j = 0; j < height; ++j) {
        uint32_t* out = Row(bits, stride, y + j) + x;
        const uint32_t* in = Row(from, fromStride, j);
        std::memcpy(out, in, sizeof(uint32_t) * static_cast<size_t>(width));
    }
}

void PlainOr(QImage& bitmap, int32_t x, int32_t y, const QImage& picture) {
    uchar* bits = bitmap.bits();
    const qsizetype stride = bitmap.bytesPerLine();
    const uchar* from = picture.constBits();
    const qsizetype fromStride = picture.bytesPerLine();
    const int32_t width = picture.width();
    const int32_t height = picture.height();
    for (int32_t j = 0; j < height; ++j) {
        uint32_t* out = Row(bits, stride, y + j) + x;
        const uint32_t* in = Row(from, fromStride, j);
        for (int32_t i = 0; i < width; ++i)
            out[i] |= in[i];
    }
}

void PlainDrawCell(QImage& bitmap, const TField& field, const TPictures& pictures, int32_t column,
                   int32_t row, int32_t density) {
    // Positions and sizes in logical pixels, as the painting measures them, then in the
    // bitmap's pixels: density times as many.
    const int32_t d = density;
    const TSize tile = pictures.TileBitmap->Size();
    const TRect place = CellRect(field.FieldSize, tile, column, row);
    PlainCopy(bitmap, place.Left * d, place.Top * d, pictures.TileBitmap->Picture(d));

    const int32_t value = field.Cells[column][row][field.Layer & 1];
    if (value <= 0)
        return;
    // The same placement as the number's: a gap counted after every digit, the last too.
    const TBitmap* glyphs[2] = {};
    int32_t count = 0;
    if (value >= 10)
        glyphs[count++] = pictures.DigitBitmaps[value / 10].get();
    glyphs[count++] = pictures.DigitBitmaps[value % 10].get();
    int32_t width = 0;
    int32_t height = 0;
    for (int32_t i = 0; i < count; ++i) {
        width += glyphs[i]->Width() + 1;
        height = std::max(height, glyphs[i]->Height());
    }
    int32_t x = place.Left + (tile.Width - width) / 2;
    const int32_t y = place.Top + (tile.Height - height) / 2;
    for (int32_t i = 0; i < count; ++i) {
        PlainOr(bitmap, x * d, y * d, glyphs[i]->Picture(d));
        x += glyphs[i]->Width() + 1;
    }
}

void PlainDrawField(QImage& bitmap, const TField& field, const TPictures& pictures,
                    int32_t density) {
    const int32_t d = density;
    const TRect clearing = ClearingRect(pictures.TileBitmap->Size());
    PlainFill(bitmap,
              {clearing.Left * d, clearing.Top * d, clearing.Right * d, clearing.Bottom * d},
              0xFFFFFFFF);
    for (int32_t column = 0; column < field.FieldSize; ++column)
        for (int32_t row = 0; row < field.FieldSize; ++row)
            PlainDrawCell(bitmap, field, pictures, column, row, d);
    const TPoint arrow = ArrowPosition(pictures.UpBitmap->Size());
    const TBitmap& picture = field.Layer == 0 ? *pictures.DownBitmap : *pictures.UpBitmap;
    PlainCopy(bitmap, arrow.X * d, arrow.Y * d, picture.Picture(d));
}

} // namespace tessel::bench
