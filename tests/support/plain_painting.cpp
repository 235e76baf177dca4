// Plain-loop painting: the pictures are RGB32 like the bitmap, so every step is one loop over
// rows, each row a memcpy, a fill or an OR loop, with no clipping and no dispatch. At density 2
// the positions are doubled and the pictures' twins moved. Nothing is taken from the view's
// geometry or painting: a fault there must show as a difference from this.
#include "tests/support/plain_painting.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessel::support {

namespace {

// The field is centred in the square of this side at the left of the picture, the arrow
// vertically too, with its left edge at ArrowX; the clearing fill covers the largest field.
// Halves truncate toward zero, as int32_t division does.
constexpr int32_t Area = 320;
constexpr int32_t ArrowX = 290;

// The top-left pixel of a place, in logical pixels.
TPoint Corner(int32_t fieldSize, TSize tile, int32_t column, int32_t row) {
    return {(Area - tile.Width * fieldSize) / 2 + tile.Width * column,
            (Area - tile.Height * fieldSize) / 2 + tile.Height * row};
}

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
    const TPoint place = Corner(field.FieldSize, tile, column, row);
    PlainCopy(bitmap, place.X * d, place.Y * d, pictures.TileBitmap->Picture(d));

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
    int32_t x = place.X + (tile.Width - width) / 2;
    const int32_t y = place.Y + (tile.Height - height) / 2;
    for (int32_t i = 0; i < count; ++i) {
        PlainOr(bitmap, x * d, y * d, glyphs[i]->Picture(d));
        x += glyphs[i]->Width() + 1;
    }
}

QString PlainDrawField(QImage& bitmap, const TField& field, const TPictures& pictures,
                       int32_t density) {
    const int32_t d = density;
    const TSize tile = pictures.TileBitmap->Size();
    const TPoint clearing = {(Area - MaxFieldSize * tile.Width) / 2,
                             (Area - MaxFieldSize * tile.Height) / 2};
    PlainFill(bitmap,
              {clearing.X * d, clearing.Y * d, (clearing.X + MaxFieldSize * tile.Width) * d,
               (clearing.Y + MaxFieldSize * tile.Height) * d},
              0xFFFFFFFF);
    for (int32_t column = 0; column < field.FieldSize; ++column)
        for (int32_t row = 0; row < field.FieldSize; ++row)
            PlainDrawCell(bitmap, field, pictures, column, row, d);
    // Both arrows are placed by the upward one's height.
    const int32_t arrowTop = (Area - pictures.UpBitmap->Height()) / 2;
    const TBitmap& arrow = field.Layer == 0 ? *pictures.DownBitmap : *pictures.UpBitmap;
    PlainCopy(bitmap, ArrowX * d, arrowTop * d, arrow.Picture(d));
    return field.Layer == 0 ? QStringLiteral("1") : QStringLiteral("2");
}

QString PlainDrawFieldAt(QImage& bitmap, const TField& field, const TPictures& pictures,
                         double ratio) {
    const auto device = [ratio](int32_t logical) {
        return static_cast<int32_t>(std::lround(logical * ratio));
    };
    const auto drawn = [ratio](const TBitmap& picture) -> const QImage& {
        return picture.DrawnPicture(ratio);
    };
    const int32_t area = device(Area);
    const int32_t gap = device(1);
    const QImage& tile = drawn(*pictures.TileBitmap);
    const int32_t side = tile.width();
    const int32_t clearing = (area - MaxFieldSize * side) / 2;
    PlainFill(bitmap,
              {clearing, clearing, clearing + MaxFieldSize * side, clearing + MaxFieldSize * side},
              0xFFFFFFFF);
    const int32_t origin = (area - field.FieldSize * side) / 2;
    for (int32_t column = 0; column < field.FieldSize; ++column)
        for (int32_t row = 0; row < field.FieldSize; ++row) {
            const int32_t left = origin + side * column;
            const int32_t top = origin + side * row;
            PlainCopy(bitmap, left, top, tile);
            const int32_t value = field.Cells[column][row][field.Layer & 1];
            if (value <= 0)
                continue;
            const QImage* glyphs[2] = {};
            int32_t count = 0;
            if (value >= 10)
                glyphs[count++] = &drawn(*pictures.DigitBitmaps[value / 10]);
            glyphs[count++] = &drawn(*pictures.DigitBitmaps[value % 10]);
            int32_t width = 0;
            int32_t height = 0;
            for (int32_t i = 0; i < count; ++i) {
                width += glyphs[i]->width() + gap;
                height = std::max(height, glyphs[i]->height());
            }
            int32_t x = left + (side - width) / 2;
            for (int32_t i = 0; i < count; ++i) {
                PlainOr(bitmap, x, top + (side - height) / 2, *glyphs[i]);
                x += glyphs[i]->width() + gap;
            }
        }
    const QImage& arrow = drawn(field.Layer == 0 ? *pictures.DownBitmap : *pictures.UpBitmap);
    PlainCopy(bitmap, device(ArrowX), (area - drawn(*pictures.UpBitmap).height()) / 2, arrow);
    return field.Layer == 0 ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace tessel::support
