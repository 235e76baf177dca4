// TCanvas on QPainter: SRCCOPY is Source composition, SRCPAINT the bitwise OR raster op.
#include "platform/canvas.h"

#include <QPainter>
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

} // namespace

TCanvas::TCanvas(QImage& bitmap) : Target(bitmap) {
    if (Target.format() != QImage::Format_RGB32)
        throw std::invalid_argument("a canvas needs a 32-bit RGB bitmap");
}

void TCanvas::FillRect(const TRect& rect) {
    QPainter painter(&Target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)),
                     ToQColor(Brush.Color));
    painter.end();
    if (OnChange)
        OnChange();
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& graphic) {
    QPainter painter(&Target);
    painter.setCompositionMode(ToComposition(CopyMode));
    painter.drawImage(QPoint(x, y), graphic.Picture());
    painter.end();
    if (OnChange)
        OnChange();
}

} // namespace tessel
