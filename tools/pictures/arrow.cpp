// The layer arrow: a pointed head above a straight shaft, outlined, shaded and haloed.
#include "artwork.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// The arrow's rows and columns at a density, in device pixels: `line` is the width of the
// outline and of the halo, one pixel rounded, and each edge of the layout lies at its place at
// 1× times the density, rounded.
struct Layout {
    int width;
    int height;
    int line;
    int tipTop;
    int headBaseTop;
    int shaftTop;
    int shaftEnd;
    int shaftLeft;
    int shaftEndX;
};

int Device(int pixels, double density) {
    return int(std::lround(pixels * density));
}

// The head's base is one outline thick.
Layout LayoutAt(double density) {
    Layout layout;
    layout.width = Device(Width, density);
    layout.height = Device(Height, density);
    layout.line = std::max(1, Device(1, density));
    layout.tipTop = Device(TipRow, density);
    layout.headBaseTop = Device(HeadBaseRow, density);
    layout.shaftTop = layout.headBaseTop + layout.line;
    layout.shaftEnd = Device(ShaftBottom + 1, density);
    layout.shaftLeft = Device(ShaftLeft, density);
    layout.shaftEndX = Device(ShaftRight + 1, density);
    return layout;
}

// The arrow's extent in row y as [left, right], empty when left > right. From a tip two
// outline widths wide each side of the head moves out along a straight line, about two device
// pixels every three rows, to fill the width but for the halo in the row above the head's base.
void RowExtent(int y, const Layout& layout, int& left, int& right) {
    left = 1;
    right = 0;
    if (y >= layout.tipTop && y < layout.headBaseTop) {
        const int widening = layout.width / 2 - 2 * layout.line;
        const int rows = layout.headBaseTop - 1 - layout.tipTop;
        const int halfWidth = layout.line + (y - layout.tipTop) * widening / rows;
        left = layout.width / 2 - halfWidth;
        right = layout.width / 2 - 1 + halfWidth;
    } else if (y >= layout.headBaseTop && y < layout.shaftTop) {
        left = layout.line;
        right = layout.width - 1 - layout.line;
    } else if (y >= layout.shaftTop && y < layout.shaftEnd) {
        left = layout.shaftLeft;
        right = layout.shaftEndX - 1;
    }
}

// The arrow's extent in every row, looked up many times for the outline and the halo.
class Extents {
public:
    explicit Extents(const Layout& layout) {
        for (int y = 0; y < layout.height; ++y) {
            Extent extent;
            RowExtent(y, layout, extent.left, extent.right);
            rows_.push_back(extent);
        }
    }
    bool Inside(int x, int y) const {
        if (y < 0 || y >= int(rows_.size()))
            return false;
        const Extent& extent = rows_[std::size_t(y)];
        return x >= extent.left && x <= extent.right;
    }

private:
    struct Extent {
        int left = 1;
        int right = 0;
    };
    std::vector<Extent> rows_;
};

} // namespace

IndexedImage UpArrowPicture(double density) {
    const Layout layout = LayoutAt(density);
    const int width = layout.width;
    const int line = layout.line;
    const Extents extents(layout);
    IndexedImage arrow(width, layout.height, PaletteIndex(White));
    for (int y = 0; y < arrow.height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool edge = false; // inside, with an outside pixel beside, above or below
            bool near = false; // outside, with the arrow among its neighbours
            for (int dy = -line; dy <= line; ++dy) {
                for (int dx = -line; dx <= line; ++dx) {
                    const bool in = extents.Inside(x + dx, y + dy);
                    edge = edge || (!in && (dx == 0 || dy == 0));
                    near = near || in;
                }
            }
            if (!extents.Inside(x, y)) {
                if (near)
                    arrow.At(x, y) = PaletteIndex(Halo);
            } else if (edge) {
                arrow.At(x, y) = PaletteIndex(Black);
            } else {
                int left = 0;
                int right = 0;
                RowExtent(y, layout, left, right);
                // The inner pixels run from left + line to right - line; the ridge lies
                // between the middle two columns.
                const int ridge = width / 2;
                if (x < ridge) {
                    const int step =
                        (ridge - 1 - x) * ShadesPerHalf / std::max(1, ridge - left - line);
                    arrow.At(x, y) = PaletteIndex(LitHalf[step]);
                } else {
                    const int step =
                        (x - ridge) * ShadesPerHalf / std::max(1, right - ridge - line + 1);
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

} // namespace pictures
