// TCanvas: draws pictures and fills rectangles on a persistent bitmap with raster operations,
// in logical pixels whatever the bitmap's density.
#pragma once

#include "platform/bitmap.h"
#include "platform/types.h"

#include <QImage>
#include <cstdint>
#include <functional>

namespace tessel {

// Raster operations by their Windows values.
using TCopyMode = uint32_t;
inline constexpr TCopyMode SRCCOPY = 0x00CC0020;  // destination = source
inline constexpr TCopyMode SRCPAINT = 0x00EE0086; // destination = source OR destination

// Colours as 0x00BBGGRR.
using TColor = uint32_t;
inline constexpr TColor clWhite = 0x00FFFFFF;

struct TBrush {
    TColor Color = clWhite;
};

class TCanvas {
public:
    // Draws on the given bitmap, which must outlive the canvas and be 32-bit RGB. Its device
    // pixel ratio, 1, 2 or 3, is its density: positions and sizes are logical, and pictures are
    // drawn at that density, so that the copy modes act on every pixel of the bitmap.
    explicit TCanvas(QImage& bitmap);

    TCopyMode CopyMode = SRCCOPY;
    TBrush Brush;

    // Fills left..right-1, top..bottom-1 with the brush colour, whatever the copy mode.
    void FillRect(const TRect& rect);
    // Draws the whole picture with its top-left pixel at (x, y), combined by CopyMode.
    void Draw(int32_t x, int32_t y, const TBitmap& graphic);

    // Called after every change to the bitmap, so that whoever shows it can show it anew.
    std::function<void()> OnChange;

private:
    int32_t Density() const;

    QImage& Target;
};

} // namespace tessel
