// The face of a tile: a raised square of camouflage cloth, lit from the upper left.
#include "artwork.h"
#include "texture.h"

#include <algorithm>

namespace pictures {

namespace {

constexpr int Size = 40;
constexpr uint64_t Seed = 4;
constexpr int BlobSize = 14;

// Each camouflage patch in five shades, dark to light: the face takes three of them by the
// mottling, one step lighter towards the upper left and one darker towards the lower right.
// Even the lightest gives at least 4.5:1 against white, so a number's white strokes stand out
// wherever they fall. The palette has no lighter olive or grey that does: the olive lightens
// towards green, and the grey stays one level, warm with specks of a cooler grey, since a
// grey of its cool shade alone would read blue.
constexpr Rgb Patches[4][5] = {
    {{32, 32, 0}, {64, 64, 0}, {96, 96, 0}, {96, 128, 0}, {96, 128, 64}},    // olive
    {{0, 32, 0}, {0, 64, 0}, {32, 64, 0}, {32, 96, 0}, {64, 96, 64}},        // green
    {{32, 32, 64}, {64, 64, 64}, {96, 96, 64}, {96, 96, 64}, {96, 96, 128}}, // grey
    {{0, 0, 0}, {0, 0, 0}, {0, 32, 0}, {32, 32, 0}, {64, 64, 0}},            // black
};

// -1, 0 or +1 along the diagonal from the lit corner to the shaded one, dithered so that the
// steps leave no visible line.
int FaceLight(int x, int y, int scale) {
    const int along = x + y + int(RandomAt(Seed + 1, x, y) % uint64_t(16 * scale + 1)) - 8 * scale;
    return along < 2 * Size * scale / 3 ? 1 : along > 4 * Size * scale / 3 ? -1 : 0;
}

// The raised edge: three rings whose shades do not depend on the patch beneath, lit ones on
// the top and left, shaded ones on the bottom and right, outermost first. Each is mottled, and
// shines a step brighter near the lit corner and falls a step darker near the shaded one.
// Numbers reach to the left edge's inner rings but not to the top's, so on the left those two
// are as dark as the face's lightest shades: the strokes stand out there too, and the edge
// still reads lit from its light outer ring. Face and edges together use 23 colours of the
// palette.
constexpr int EdgeWidth = 3;
constexpr Rgb TopEdge[EdgeWidth][4] = {
    {{160, 160, 64}, {160, 160, 128}, {192, 192, 128}, {192, 192, 64}},
    {{128, 128, 64}, {128, 160, 64}, {160, 160, 128}, {160, 192, 128}},
    {{64, 96, 0}, {96, 128, 64}, {128, 128, 64}, {160, 160, 64}},
};
constexpr Rgb LeftEdge[EdgeWidth][4] = {
    {{160, 160, 64}, {160, 160, 128}, {192, 192, 128}, {192, 192, 64}},
    {{96, 96, 0}, {96, 96, 64}, {96, 128, 0}, {96, 128, 64}},
    {{64, 64, 0}, {64, 96, 0}, {96, 96, 0}, {96, 128, 0}},
};
constexpr Rgb ShadedEdge[EdgeWidth][4] = {
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 32, 0}},
    {{0, 0, 0}, {0, 32, 0}, {0, 32, 0}, {32, 32, 0}},
    {{0, 32, 0}, {32, 32, 0}, {32, 64, 0}, {64, 64, 64}},
};

} // namespace

// At a finer scale the camouflage's blobs stay where they are, while the mottling, the dither
// and the edges' shades vary from device pixel to device pixel.
static IndexedImage TileAtScale(int scale) {
    const int size = Size * scale;
    IndexedImage tile(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int mottle = MottleAt(Seed, x, y, scale);
            // The ring a pixel lies in counts from the nearest edge; at the two corners where a
            // lit side meets a shaded one, the diagonal through the corner divides them.
            const int toLit = std::min(x, y);
            const int toShaded = std::min(size - 1 - x, size - 1 - y);
            const int patch = int(CamouflageAt(Seed, BlobSize, x, y, scale));
            Rgb colour = Patches[patch][1 + mottle + FaceLight(x, y, scale)];
            const int nearLitCorner = std::max(x, y) < size / 2 ? 1 : 0;
            const int nearShadedCorner = std::min(x, y) >= size / 2 ? 1 : 0;
            if (toShaded <= toLit && toShaded < EdgeWidth * scale)
                colour = ShadedEdge[toShaded / scale][mottle + 1 - nearShadedCorner];
            else if (toLit < toShaded && toLit < EdgeWidth * scale)
                colour = x < y ? LeftEdge[toLit / scale][mottle + nearLitCorner]
                               : TopEdge[toLit / scale][mottle + nearLitCorner];
            tile.At(x, y) = PaletteIndex(colour);
        }
    }
    return tile;
}

IndexedImage TilePicture(double density) {
    return AtDensity(density, TileAtScale);
}

} // namespace pictures
