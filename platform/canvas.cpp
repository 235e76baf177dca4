// TCanvas on a QPainter per step: SRCCOPY as the source composition, SRCPAINT as the bitwise OR
// of source and destination. The bitmap's device pixel ratio is the painter's scale, so that a
// picture of the bitmap's density is drawn one to one.
#include "platform/canvas.h"

#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace tessel {

TCanvas::TCanvas(QImage& bitmap) : Target(bitmap) {
    if (Target.format() != QImage::Format_RGB32)
        throw std::invalid_argument("a canvas needs a 32-bit RGB bitmap");
    Density();
}

// Asked at every step: whoever shows the bitmap may give it another density meanwhile.
int32_t TCanvas::Density() const {
    const qreal ratio = Target.devicePixelRatio();
    if (ratio != std::floor(ratio) || !IsDensity(static_cast<int32_t>(ratio)))
        throw std::invalid_argument("a canvas needs a bitmap of density 1, 2 or 3");
    return static_cast<int32_t>(ratio);
}

void TCanvas::FillRect(const TRect& rect) {
    Density();
    // 0x00BBGGRR
    const QColor colour(Brush.Color & 0xFF, (Brush.Color >> 8) & 0xFF, (Brush.Color >> 16) & 0xFF);
    QPainter(&Target).fillRect(
        QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)), colour);
    if (OnChange)
        OnChange();
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& graphic) {
    if (CopyMode != SRCCOPY && CopyMode != SRCPAINT)
        throw std::invalid_argument("unsupported copy mode");
    const QImage& picture = graphic.Picture(Density());
    QPainter painter(&Target);
    painter.setCompositionMode(CopyMode == SRCCOPY ? QPainter::CompositionMode_Source
                                                   : QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(QPoint(x, y), picture);
    painter.end();
    if (OnChange)
        OnChange();
}

} // namespace tessel
