// The face of a tile: a raised square of camouflage cloth, lit from the upper left.
#include "artwork.h"
#include "texture.h"

#include <algorithm>
#include <cmath>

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
int FaceLight(int x, int y) {
    const int along = x + y + int(RandomAt(Seed + 1, x, y) % 17) - 8;
    return along < 2 * Size / 3 ? 1 : along > 4 * Size / 3 ? -1 : 0;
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

// A device pixel's place in the tile's 40×40 layout: its centre in layout pixels, measured from
// the lit sides and from the shaded ones. The layout is stretched over the whole picture, so
// that its edges lie on the picture's edges whatever the rounding of its size.
struct Place {
    double x;
    double y;
    double fromRight;
    double fromBottom;
};

Place PlaceOf(int x, int y, int size) {
    const double perDevice = double(Size) / size;
    const double u = (x + 0.5) * perDevice;
    const double v = (y + 0.5) * perDevice;
    return {u, v, Size - u, Size - v};
}

int LayoutPixel(double at) {
    return std::clamp(int(std::floor(at)), 0, Size - 1);
}

// Where the camouflage is sampled, in 1/Precision of a layout pixel: the layout pixel whose
// centre is at (x + 0.5, y + 0.5) takes the value at (x, y), as every pixel does when drawn
// one to a layout pixel.
constexpr int Precision = 1024;
int NoiseCoordinate(double at) {
    return int(std::lround((at - 0.5) * Precision));
}

// The finer grain of a denser tile: a device pixel a shade lighter or darker than its layout
// pixel, as many of each, so a block of them averages to the layout pixel's colour. None at
// one device pixel to a layout pixel; towards three, about a third of them.
int Grain(int x, int y, double density) {
    const double share = 0.5 * (1.0 - 1.0 / (density * density));
    const auto threshold = uint64_t(std::lround(1000.0 * std::max(0.0, share)));
    const uint64_t draw = RandomAt(Seed + 2, x, y) % 1000;
    return draw < threshold / 2 ? -1 : draw < threshold ? 1 : 0;
}

// `shade` moved by the grain, unless it is at either end of 0 to `last`: there it keeps to it,
// or the blocks there would average lighter or darker than their layout pixel.
int Grained(int shade, int grain, int last) {
    return shade > 0 && shade < last ? shade + grain : shade;
}

} // namespace

// The tile is one design at every density: each device pixel takes the mottling, the light and
// the edge shade of the layout pixel it lies in, the patches' borders are drawn at the device
// pixels' own resolution from the same noise, and a fine grain of one shade either way lets
// the denser screens show the cloth's texture down to their pixels.
IndexedImage TilePicture(double density) {
    const int size = int(std::lround(Size * density));
    IndexedImage tile(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Place place = PlaceOf(x, y, size);
            const int lx = LayoutPixel(place.x);
            const int ly = LayoutPixel(place.y);
            const int mottle = MottleAt(Seed, lx, ly, 1);
            const int grain = Grain(x, y, density);
            // The ring a pixel lies in counts from the nearest edge; at the two corners where a
            // lit side meets a shaded one, the diagonal through the corner divides them.
            const int litRing = LayoutPixel(std::min(place.x, place.y));
            const int shadedRing = LayoutPixel(std::min(place.fromRight, place.fromBottom));
            const bool shadedSide = std::min(size - 1 - x, size - 1 - y) <= std::min(x, y);
            const int patch = int(CamouflageAt(Seed, BlobSize, NoiseCoordinate(place.x),
                                               NoiseCoordinate(place.y), Precision));
            Rgb colour = Patches[patch][Grained(1 + mottle + FaceLight(lx, ly), grain, 4)];
            const int nearLitCorner = std::max(lx, ly) < Size / 2 ? 1 : 0;
            const int nearShadedCorner = std::min(lx, ly) >= Size / 2 ? 1 : 0;
            if (shadedSide && shadedRing < EdgeWidth)
                colour = ShadedEdge[shadedRing][Grained(mottle + 1 - nearShadedCorner, grain, 3)];
            else if (!shadedSide && litRing < EdgeWidth)
                colour = x < y ? LeftEdge[litRing][Grained(mottle + nearLitCorner, grain, 3)]
                               : TopEdge[litRing][Grained(mottle + nearLitCorner, grain, 3)];
            tile.At(x, y) = PaletteIndex(colour);
        }
    }
    return tile;
}

} // namespace pictures
