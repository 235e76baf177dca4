// TCanvas: RGB32 onto RGB32 by row loops, SRCCOPY a copy and SRCPAINT a bitwise OR of each
// row; any other format through QPainter's Source composition and OR raster op, which give
// the same pixels.
#include "platform/canvas.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tessel {

namespace {

QColor ToQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QPainter::CompositionMode ToComposition(TCopyMode mode) {
    switch (mode) {
    case SRCCOPY:
        return QPainter::CompositionMode_Source;
    case SRCPAINT:
        return QPainter::RasterOp_SourceOrDestination;
    }
    throw std::invalid_argument("unsupported copy mode");
}

bool IsRgb32(const QImage& image) {
    return image.format() == QImage::Format_RGB32;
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
    if (!IsRgb32(Target))
        throw std::invalid_argument("a canvas needs a 32-bit RGB bitmap");
}

// Beginning and ending a QPainter costs more than the tile or glyph it would draw, and a full
// repaint is a hundred such steps; the row loops keep it near the cost of its pixels.
void TCanvas::FillRect(const TRect& rect) {
    const QRect area(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
    if (IsRgb32(Target)) {
        if (const QRect inside = area & Target.rect(); !inside.isEmpty())
            FillRows(Target, inside, ToQColor(Brush.Color).rgb());
    } else {
        QPainter painter(&Target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(area, ToQColor(Brush.Color));
    }
    if (OnChange)
        OnChange();
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& graphic) {
    const QImage& picture = graphic.Picture();
    const QPainter::CompositionMode mode = ToComposition(CopyMode);
    if (IsRgb32(Target) && IsRgb32(picture)) {
        const QRect inside = QRect(x, y, picture.width(), picture.height()) & Target.rect();
        if (!inside.isEmpty())
            DrawRows(Target, inside, picture, inside.topLeft() - QPoint(x, y),
                     mode == QPainter::CompositionMode_Source);
    } else {
        QPainter painter(&Target);
        painter.setCompositionMode(mode);
        painter.drawImage(QPoint(x, y), picture);
    }
    if (OnChange)
        OnChange();
}

} // namespace tessel
