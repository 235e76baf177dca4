// TCanvas: 32-bit RGB onto 32-bit RGB by row loops, SRCCOPY a copy and SRCPAINT a bitwise OR
// of each row. Both the canvas's bitmap and every TBitmap are kept in that one format. At
// density 2 or 3 logical positions are multiplied by it and the pictures of that density drawn,
// one to one; at a ratio between the densities positions are the bitmap's own pixels and the
// pictures those drawn for that ratio.
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace tessel {

namespace {

// 0x00BBGGRR as Qt's 0xFFRRGGBB.
QRgb ToQRgb(TColor color) {
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The rows of area, which lies inside target, set to colour. The image is asked for its
// pixels once, not per row: each call checks whether to detach from copies.
void FillRows(QImage& target, const QRect& area, uint32_t colour) {
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(bits + stride * y) + area.left();
        std::fill(out, out + area.width(), colour);
    }
}

// The rows of area, which lies inside target, copied or ORed from picture, whose pixel at
// from lands on the top-left of area.
void DrawRows(QImage& target, const QRect& area, const QImage& picture, QPoint from, bool copy) {
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const uchar* source = picture.constBits();
    const qsizetype sourceStride = picture.bytesPerLine();
    const auto width = static_cast<size_t>(area.width());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(bits + stride * y) + area.left();
        const auto* in =
            reinterpret_cast<const uint32_t*>(source + sourceStride * (from.y() + y - area.top())) +
            from.x();
        if (copy)
            std::memcpy(out, in, sizeof(uint32_t) * width);
        else
            for (size_t i = 0; i < width; ++i)
                out[i] |= in[i];
    }
}

} // namespace

TCanvas::TCanvas(QImage& bitmap) : Target(bitmap) {
    if (Target.format() != QImage::Format_RGB32)
        throw std::invalid_argument("a canvas needs a 32-bit RGB bitmap");
    Density();
}

// Asked at every step: whoever shows the bitmap may give it another density meanwhile.
int32_t TCanvas::Density() const {
    const qreal ratio = Target.devicePixelRatio();
    if (IsBetweenDensities(ratio))
        return 1;
    if (ratio != std::floor(ratio) || !IsDensity(static_cast<int32_t>(ratio)))
        throw std::invalid_argument("a canvas needs a bitmap of a ratio from 1 to 3");
    return static_cast<int32_t>(ratio);
}

double TCanvas::Scale() const {
    return Density() == 1 ? Target.devicePixelRatio() : 1;
}

const QImage& TCanvas::PictureOf(const TBitmap& graphic) const {
    const qreal ratio = Target.devicePixelRatio();
    if (!IsBetweenDensities(ratio))
        return graphic.Picture(Density());
    const QImage& drawn = graphic.DrawnPicture(ratio);
    if (drawn.isNull())
        throw std::invalid_argument("the picture is not drawn at the bitmap's ratio");
    return drawn;
}

TSize TCanvas::SizeOf(const TBitmap& graphic) const {
    if (Scale() == 1)
        return graphic.Size();
    const QImage& picture = PictureOf(graphic);
    return {picture.width(), picture.height()};
}

// Beginning and ending a QPainter costs more than the tile or glyph it would draw, and a full
// repaint is a hundred such steps; the row loops keep it near the cost of its pixels. Whatever
// of a rectangle or a picture falls outside the bitmap is left out.
void TCanvas::FillRect(const TRect& rect) {
    const int32_t d = Density();
    const QRect area(QPoint(rect.Left * d, rect.Top * d),
                     QPoint(rect.Right * d - 1, rect.Bottom * d - 1));
    if (const QRect inside = area & Target.rect(); !inside.isEmpty())
        FillRows(Target, inside, ToQRgb(Brush.Color));
    if (OnChange)
        OnChange();
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& graphic) {
    if (CopyMode != SRCCOPY && CopyMode != SRCPAINT)
        throw std::invalid_argument("unsupported copy mode");
    const int32_t d = Density();
    const QImage& picture = PictureOf(graphic);
    if (picture.format() != QImage::Format_RGB32)
        throw std::invalid_argument("a picture to draw must be 32-bit RGB");
    const QPoint at(x * d, y * d);
    const QRect inside = QRect(at, picture.size()) & Target.rect();
    if (!inside.isEmpty())
        DrawRows(Target, inside, picture, inside.topLeft() - at, CopyMode == SRCCOPY);
    if (OnChange)
        OnChange();
}

} // namespace tessel
