// The layer arrow: a pointed head above a straight shaft, outlined, shaded and haloed.
#include "artwork.h"

#include <algorithm>

namespace pictures {

namespace {

constexpr int Width = 24;
constexpr int Height = 41;
constexpr int TipRow = 1;
constexpr int HeadBaseRow = 17;
constexpr int ShaftLeft = 7;
constexpr int ShaftRight = 16;
constexpr int ShaftBottom = 39;

constexpr Rgb Halo{192, 192, 255};

// The arrow is ridged down its middle and lit from the upper left: its left half shines pale
// yellow, its right half falls off through olive to grey. Each half is shaded from the ridge
// outwards.
constexpr int ShadesPerHalf = 4;
constexpr Rgb LitHalf[ShadesPerHalf] = {
    {255, 255, 128}, {255, 255, 128}, {192, 192, 128}, {160, 160, 128}};
constexpr Rgb ShadedHalf[ShadesPerHalf] = {
    {192, 192, 128}, {128, 128, 128}, {128, 128, 64}, {96, 96, 64}};

// The arrow's extent in row y as [left, right], empty when left > right, at `scale` device
// pixels to a pixel. From a two-pixel tip each side of the head moves out two pixels every
// three rows, until the head fills the width but for the halo; at a finer scale the sides step
// on the finer grid.
void RowExtent(int y, int scale, int& left, int& right) {
    const int width = Width * scale;
    left = 1;
    right = 0;
    if (y >= TipRow * scale && y < HeadBaseRow * scale) {
        const int halfWidth = scale + (y - TipRow * scale) * 2 / 3;
        left = width / 2 - halfWidth;
        right = width / 2 - 1 + halfWidth;
    } else if (y >= HeadBaseRow * scale && y < (HeadBaseRow + 1) * scale) {
        left = scale;
        right = width - 1 - scale;
    } else if (y >= (HeadBaseRow + 1) * scale && y < (ShaftBottom + 1) * scale) {
        left = ShaftLeft * scale;
        right = (ShaftRight + 1) * scale - 1;
    }
}

bool Inside(int x, int y, int scale) {
    int left = 0;
    int right = 0;
    RowExtent(y, scale, left, right);
    return x >= left && x <= right;
}

} // namespace

// The outline and the halo are one pixel wide at every scale: `scale` device pixels.
static IndexedImage UpArrowAtScale(int scale) {
    const int width = Width * scale;
    IndexedImage arrow(width, Height * scale, PaletteIndex(White));
    for (int y = 0; y < arrow.height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool edge = false; // inside, with an outside pixel beside, above or below
            bool near = false; // outside, with the arrow among its neighbours
            for (int dy = -scale; dy <= scale; ++dy) {
                for (int dx = -scale; dx <= scale; ++dx) {
                    const bool in = Inside(x + dx, y + dy, scale);
                    edge = edge || (!in && (dx == 0 || dy == 0));
                    near = near || in;
                }
            }
            if (!Inside(x, y, scale)) {
                if (near)
                    arrow.At(x, y) = PaletteIndex(Halo);
            } else if (edge) {
                arrow.At(x, y) = PaletteIndex(Black);
            } else {
                int left = 0;
                int right = 0;
                RowExtent(y, scale, left, right);
                // The inner pixels run from left + scale to right - scale; the ridge lies
                // between the middle two columns.
                const int ridge = width / 2;
                if (x < ridge) {
                    const int step =
                        (ridge - 1 - x) * ShadesPerHalf / std::max(1, ridge - left - scale);
                    arrow.At(x, y) = PaletteIndex(LitHalf[step]);
                } else {
                    const int step =
                        (x - ridge) * ShadesPerHalf / std::max(1, right - ridge - scale + 1);
                    arrow.At(x, y) = PaletteIndex(ShadedHalf[step]);
                }
            }
        }
    }
    return arrow;
}

IndexedImage FlippedTopToBottom(const IndexedImage& image) {
    IndexedImage flipped(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            flipped.At(x, y) = image.At(x, image.height - 1 - y);
    }
    return flipped;
}

IndexedImage UpArrowPicture(double density) {
    return AtDensity(density, UpArrowAtScale);
}

} // namespace pictures
