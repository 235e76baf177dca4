// The program's icon: two numbered tiles, one of each layer, the second behind the first.
#include "artwork.h"
#include "encode.h"
#include "texture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pictures {

namespace {

constexpr int Size = 32;

// Pixel art in the standard 16 colours, drawn for 32×32 so that it stays crisp: tiles of
// camouflage cloth (dark green, dark yellow, black) with a light edge on the top and left, a
// dark one on the bottom and right, and white digits with a black shadow. '.' is transparent.
// clang-format off
constexpr std::string_view Art[Size] = {
    ".............LLLLLLLLLLLLLLLLLLK",
    ".............LDDDDDDDDDDDDDDDDDK",
    ".............LDGGKKKKGGGGGGKKGDK",
    ".............LDGKKKKKKGGGGKKKKDK",
    ".............LDGGKKKWWWWWKKKKGDK",
    ".............LDKGGGWWWWWWWKKGGDK",
    ".............LDKKGGWWKKKWWKGGKDK",
    ".............LDKKKGKKKGGWWKGKKDK",
    ".............LDKKKKGGGGWWWKKKKDK",
    ".............LDGKKGGGGWWWKKKKKDK",
    ".............LDGGGGGGWWWKKGKKGDK",
    ".............LDGGGGGWWWKKGGGGGDK",
    ".............LDKGGGWWWKKGGGGGGDK",
    "LLLLLLLLLLLLLLLLLLKWWWWWWWKGGKDK",
    "LYYYYYYYYYYYYYYYYDKWWWWWWWKKKKDK",
    "LYGGGGGYYYGGGGGGGDKKKKKKKKKKKKDK",
    "LYGGGGYYYYYGGGKKGDKGGGGGGKKKKGDK",
    "LYGGGGGYWWWKGKKKGDKDDDDDDDDDDDDK",
    "LYGKKGGWWWWKGKKGGDKKKKKKKKKKKKKK",
    "LYKKKKWWWWWKGGGGGDK.............",
    "LYGKKKWKWWWKYYGGGDK.............",
    "LYGGKGKKWWWKYYYGGDK.............",
    "LYGGGGGGWWWKYYYYGDK.............",
    "LYGGGGGGWWWKYYYGGDK.............",
    "LYGYYGGGWWWKGGGGGDK.............",
    "LYYYYYGGWWWKGGKKGDK.............",
    "LYGYYYGGWWWKGKKKKDK.............",
    "LYGGYGGGWWWKGGKKGDK.............",
    "LYGGGGGKKKKKGGGGGDK.............",
    "LYGGGGKKKKGGGGGGGDK.............",
    "LDDDDDDDDDDDDDDDDDK.............",
    "KKKKKKKKKKKKKKKKKKK.............",
};
// clang-format on

uint8_t ColourOf(char code) {
    switch (code) {
    case '.':
        return Transparent;
    case 'K':
        return 0; // black
    case 'G':
        return 2; // dark green
    case 'Y':
        return 3; // dark yellow
    case 'L':
        return 7; // light grey
    case 'D':
        return 8; // dark grey
    case 'W':
        return 15; // white
    }
    throw std::logic_error(std::string("icon: unknown colour code ") + code);
}

// The icon drawn at a finer scale from shapes instead of pixels: the same two tiles in the same
// places, measured in units of the pixel art's pixels, with crisp square edges, cloth of the
// same colours and digits of the same design, so that it stays the same icon with more detail.
constexpr int TileUnits = 19;
struct TilePlace {
    int left;
    int top;
    bool front; // the first layer's tile, numbered 1, in front of the second's
};
// The front tile first: it covers a corner of the one behind.
constexpr TilePlace Tiles[2] = {{0, Size - TileUnits, true}, {Size - TileUnits, 0, false}};

// The digits, in units from the tile's top left corner, as in the pixel art: a stem with a flag,
// and a bowl over a slant over a base.
bool InOne(double x, double y) {
    const bool stem = x >= 8 && x < 11 && y >= 4 && y < 15;
    const bool flag = x >= 6 && x < 8 && x + y >= 12 && x + y < 14;
    return stem || flag;
}

bool InTwo(double x, double y) {
    // The bowl is a ring from the left, over the top, down to its lower right diagonal, where
    // the slant carries on along the ring's tangent down to the base.
    constexpr double CentreX = 9.5;
    constexpr double CentreY = 7.5;
    constexpr double Outer = 3.5;
    constexpr double Inner = 1.6;
    const double dx = x - CentreX;
    const double dy = y - CentreY;
    const double distance = dx * dx + dy * dy;
    const bool ring = distance < Outer * Outer && distance >= Inner * Inner;
    const bool bowl = ring && (dx < 0 ? y < 7.2 : dy < dx);
    const double across = (dx + dy) / std::sqrt(2.0); // from the centre, across the slant
    const bool slant = dy >= dx && across >= Inner && across < Outer && x >= 6 && y < 13;
    const bool base = x >= 6 && x < 13 && y >= 13 && y < 15;
    return bowl || slant || base;
}

// The digit's shadow falls one unit to the right and below.
constexpr double ShadowOffset = 1.0;

// The share of the device pixel (x, y) covered by a digit and by its shadow, from a grid of
// samples; the tile is `scale` device pixels to a unit.
struct DigitCover {
    double white = 0;
    double shadow = 0;
};
DigitCover CoverAt(bool one, int x, int y, int scale) {
    constexpr int Samples = 4;
    int white = 0;
    int shadow = 0;
    for (int j = 0; j < Samples; ++j) {
        for (int i = 0; i < Samples; ++i) {
            const double u = (x + (i + 0.5) / Samples) / scale;
            const double v = (y + (j + 0.5) / Samples) / scale;
            const auto inside = [one](double a, double b) {
                return one ? InOne(a, b) : InTwo(a, b);
            };
            white += inside(u, v) ? 1 : 0;
            shadow += inside(u - ShadowOffset, v - ShadowOffset) ? 1 : 0;
        }
    }
    return {white / double(Samples * Samples), shadow / double(Samples * Samples)};
}

// The parts of a tile: two rings of edge and the cloth inside.
enum class Part { LitRim, ShadedRim, LitBevel, ShadedBevel, Cloth };

// The part of a tile that device pixel (x, y) of it lies in, counted from its top left corner.
// On the outer ring the shaded sides take the two corners where they meet the lit ones.
Part PartAt(int x, int y, int scale) {
    const int last = TileUnits * scale - 1;
    const int ring = std::min({x, y, last - x, last - y}) / scale;
    const bool shaded = last - x < (ring + 1) * scale || last - y < (ring + 1) * scale;
    if (ring == 0)
        return shaded ? Part::ShadedRim : Part::LitRim;
    if (ring == 1)
        return shaded ? Part::ShadedBevel : Part::LitBevel;
    return Part::Cloth;
}

// The tile covering device pixel (x, y) of the icon, the front one first, or none.
const TilePlace* TileAt(int x, int y, int scale) {
    for (const TilePlace* tile : {&Tiles[0], &Tiles[1]}) {
        const int left = tile->left * scale;
        const int top = tile->top * scale;
        if (x >= left && y >= top && x < left + TileUnits * scale && y < top + TileUnits * scale)
            return tile;
    }
    return nullptr;
}

// Device pixel (x, y) of the icon as a place on the tile that covers it.
struct TilePixel {
    const TilePlace* tile = nullptr; // none where the desktop shows through
    int x = 0;
    int y = 0;
    Part part = Part::Cloth;
};

TilePixel TilePixelAt(int x, int y, int scale) {
    TilePixel pixel;
    pixel.tile = TileAt(x, y, scale);
    if (pixel.tile == nullptr)
        return pixel;
    pixel.x = x - pixel.tile->left * scale;
    pixel.y = y - pixel.tile->top * scale;
    pixel.part = PartAt(pixel.x, pixel.y, scale);
    return pixel;
}

// The cloth's patches, in blobs about six units across: the front tile dark green with dark
// yellow and black, the one behind it dark green with black.
constexpr uint64_t FrontSeed = 3;
constexpr uint64_t MottleSeed = 3; // of the cloth in full colour, in the grain of scale 1
constexpr uint64_t BackSeed = 11;
constexpr int BlobUnits = 6;
enum class Cloth { Green, Yellow, Black };
Cloth ClothAt(const TilePlace& tile, int x, int y, int scale) {
    switch (CamouflageAt(tile.front ? FrontSeed : BackSeed, BlobUnits, x, y, scale)) {
    case Patch::Olive:
    case Patch::Green:
        return Cloth::Green;
    case Patch::Grey:
        return tile.front ? Cloth::Yellow : Cloth::Black;
    case Patch::Black:
        break;
    }
    return Cloth::Black;
}

// The 16-colour index of each part and patch.
uint8_t StandardColour(const TilePlace& tile, Part part, Cloth cloth) {
    switch (part) {
    case Part::LitRim:
        return 7; // light grey
    case Part::ShadedRim:
        return 0; // black
    case Part::LitBevel:
        return tile.front ? 3 : 8; // dark yellow, or dark grey behind
    case Part::ShadedBevel:
        return 8; // dark grey
    case Part::Cloth:
        break;
    }
    return cloth == Cloth::Green ? 2 : cloth == Cloth::Yellow ? 3 : 0;
}

// In full colour every part is shaded: the edges fall off from their outer side to their inner
// one, and the cloth takes five shades of each patch's colour, lighter towards the lit corner
// and mottled pixel by pixel; the middle shade is the patch's colour in the 16 colours.
constexpr Rgb ClothShades[3][5] = {
    {{0, 80, 0}, {0, 104, 0}, {0, 128, 0}, {16, 144, 8}, {40, 160, 24}},         // green
    {{88, 88, 0}, {108, 108, 0}, {128, 128, 0}, {144, 144, 16}, {164, 164, 40}}, // yellow
    {{0, 0, 0}, {4, 8, 0}, {12, 20, 8}, {24, 32, 12}, {36, 44, 20}},             // black
};

// An edge's shades at its outer side and at its inner one.
struct EdgeShades {
    Rgb outer;
    Rgb inner;
};
EdgeShades EdgeColours(const TilePlace& tile, Part part) {
    switch (part) {
    case Part::LitRim:
        return {{232, 232, 232}, {176, 176, 176}};
    case Part::ShadedRim:
        return {{0, 0, 0}, {16, 16, 16}};
    case Part::LitBevel:
        if (tile.front)
            return {{156, 156, 32}, {112, 112, 0}};
        return {{152, 152, 152}, {112, 112, 112}};
    case Part::ShadedBevel:
    case Part::Cloth:
        break;
    }
    // Light enough on its outer side, and in the middle where it is one pixel wide, to stand off
    // a dark panel by 3:1, on which the black rim outside it vanishes.
    return {{136, 136, 136}, {104, 104, 104}};
}

// The dark outline outside the lit rim, which stands off a light panel where the lit rim would
// vanish on it; the shaded sides' black rim is the outline there.
constexpr EdgeShades Outline{{8, 8, 8}, {40, 40, 40}};

// The outline's width in device pixels on an icon drawn `scale` device pixels to a unit.
int OutlineWidth(int scale) {
    return std::max(1, scale / 4);
}

uint8_t Mixed(uint8_t from, uint8_t to, double t) {
    return uint8_t(from + (to - from) * t + 0.5);
}
Rgb Mixed(Rgb from, Rgb to, double t) {
    return {Mixed(from.r, to.r, t), Mixed(from.g, to.g, t), Mixed(from.b, to.b, t)};
}

// The full-colour shade of device pixel (x, y) of a tile, beneath the digit.
Rgb ShadedColour(const TilePlace& tile, Part part, int x, int y, int scale) {
    if (part != Part::Cloth) {
        // How far into its ring the pixel lies, from 0 at the outer side to 1 at the inner.
        const int last = TileUnits * scale - 1;
        const int depth = std::min({x, y, last - x, last - y}) % scale;
        const EdgeShades shades = EdgeColours(tile, part);
        return Mixed(shades.outer, shades.inner, depth / double(scale - 1));
    }
    const Cloth cloth = ClothAt(tile, x, y, scale);
    const double light = 1.0 - double(x + y) / (TileUnits * scale); // +1 at the lit corner
    const double shade =
        std::clamp(2.0 + 0.8 * (MottleAt(MottleSeed, x, y, 1) - 1) + light, 0.0, 4.0);
    const int lower = std::min(3, int(shade));
    const Rgb* shadesOf = ClothShades[int(cloth)];
    return Mixed(shadesOf[lower], shadesOf[lower + 1], shade - lower);
}

// The small sizes are not the big icon reduced: each is laid out by hand in whole pixels, with
// thinner edges, no mottling and digits drawn pixel by pixel, so that every edge is sharp and the
// digits stay legible down to 16 pixels. The two tiles keep their places in the corners. A digit's
// art covers the cloth inside the edges: 'W' is white, '+' half white where a curve or slant
// crosses a pixel, '.' the cloth.
struct SmallIcon {
    int size;
    int tile;                    // a tile's side
    int outline;                 // the dark outline's width on the lit sides
    int rim;                     // the lit rim's width inside it
    int bevel;                   // the lit bevel's width inside that
    int shadedRim;               // the widths of the shaded sides' black rim
    int shadedBevel;             // and of their bevel
    int shadow;                  // how far the digits' shadow falls to the right and below
    const std::string_view* one; // the front tile's digit, as many rows as the cloth is high
    const std::string_view* two; // the digit of the tile behind
};

// clang-format off
constexpr std::string_view One16[] = {
    "...W..",
    ".WWW..",
    "..WW..",
    "..WW..",
    "..WW..",
    "..WW..",
};
constexpr std::string_view Two16[] = {
    "..WWW.",
    ".WW.WW",
    "....WW",
    "...WW.",
    "..WW..",
    ".WWWWW",
};
constexpr std::string_view One24[] = {
    "...WW....",
    "..WWW....",
    ".W.WW....",
    "...WW....",
    "...WW....",
    "...WW....",
    "...WW....",
    "...WW....",
    ".........",
};
constexpr std::string_view Two24[] = {
    "..+WWW+..",
    "..WW.+WW.",
    "......WW.",
    ".....WW+.",
    "....WW+..",
    "...WW+...",
    "..WWWWWW.",
    "..WWWWWW.",
    ".........",
};
constexpr std::string_view One32[] = {
    "..............",
    ".....WWW......",
    "....WWWW......",
    "...WWWWW......",
    "...W.WWW......",
    ".....WWW......",
    ".....WWW......",
    ".....WWW......",
    ".....WWW......",
    ".....WWW......",
    ".....WWW......",
    ".....WWW......",
    "..............",
    "..............",
};
constexpr std::string_view Two32[] = {
    "..............",
    "....+WWW+.....",
    "...+WWWWW+....",
    "...WW+.+WW....",
    "........WW....",
    "........WW....",
    ".......WW+....",
    "......WW+.....",
    ".....WW+......",
    "....WW+.......",
    "...WWWWWWW....",
    "...WWWWWWW....",
    "..............",
    "..............",
};
constexpr std::string_view One48[] = {
    ".....................",
    ".....................",
    "........+WWWW........",
    ".......WWWWWW........",
    "......WWWWWWW........",
    ".....WWW.WWWW........",
    ".....WW..WWWW........",
    ".....+...WWWW........",
    ".........WWWW........",
    ".........WWWW........",
    ".........WWWW........",
    ".........WWWW........",
    ".........WWWW........",
    ".........WWWW........",
    ".........WWWW........",
    ".........WWWW........",
    ".........WWWW........",
    ".........WWWW........",
    ".........WWWW........",
    ".....................",
    ".....................",
};
constexpr std::string_view Two48[] = {
    ".....................",
    ".....................",
    ".........+WWW+.......",
    "........WWWWWWW......",
    ".......WWWWWWWWW.....",
    "......+WWW...WWW+....",
    "......WWW+...+WWW....",
    "..............WWW....",
    ".............+WWW....",
    ".............WWW+....",
    "............WWWW.....",
    "...........WWWW......",
    "..........WWWW.......",
    ".........WWWW........",
    "........WWWW.........",
    ".......WWWW+.........",
    "......WWWWWWWWWWW....",
    "......WWWWWWWWWWW....",
    "......WWWWWWWWWWW....",
    ".....................",
    ".....................",
};
// clang-format on

constexpr SmallIcon SmallIcons[] = {
    {16, 10, 1, 1, 0, 1, 1, 1, One16, Two16},
    {24, 14, 1, 1, 1, 1, 1, 1, One24, Two24},
    {32, 19, 1, 1, 1, 1, 1, 1, One32, Two32},
    {48, 29, 1, 1, 2, 2, 2, 2, One48, Two48},
};

// How white a digit's art makes the cloth pixel (x, y), counted from the cloth's top left.
double ArtCover(const std::string_view* art, int cloth, int x, int y) {
    if (x < 0 || y < 0 || x >= cloth || y >= cloth)
        return 0;
    const char code = art[y].at(std::size_t(x));
    return code == 'W' ? 1.0 : code == '+' ? 0.5 : 0.0;
}

// The shade at `depth` of a ring `width` pixels wide, from its outer side to its inner one.
Rgb RingShade(const EdgeShades& shades, int depth, int width) {
    return Mixed(shades.outer, shades.inner, width == 1 ? 0.5 : depth / double(width - 1));
}

// The colour of the edge at (x, y) of a small icon's tile, counted from its top left, or none
// inside the edges. The shaded sides take the corners where they meet the lit ones, as on the
// big icon: each ring's shaded side runs its whole length.
std::optional<Rgb> SmallEdgeAt(const SmallIcon& layout, const TilePlace& tile, int x, int y) {
    const int last = layout.tile - 1;
    const int fromLit = std::min(x, y);
    const int fromShaded = std::min(last - x, last - y);
    if (fromShaded < layout.shadedRim + layout.shadedBevel && fromShaded <= fromLit) {
        if (fromShaded < layout.shadedRim)
            return RingShade(EdgeColours(tile, Part::ShadedRim), fromShaded, layout.shadedRim);
        return RingShade(EdgeColours(tile, Part::ShadedBevel), fromShaded - layout.shadedRim,
                         layout.shadedBevel);
    }
    if (fromLit < layout.outline)
        return RingShade(Outline, fromLit, layout.outline);
    if (fromLit < layout.outline + layout.rim)
        return RingShade(EdgeColours(tile, Part::LitRim), fromLit - layout.outline, layout.rim);
    if (fromLit < layout.outline + layout.rim + layout.bevel)
        return RingShade(EdgeColours(tile, Part::LitBevel), fromLit - layout.outline - layout.rim,
                         layout.bevel);
    return std::nullopt;
}

RgbaImage SmallDesktopIcon(const SmallIcon& layout) {
    const int litEdge = layout.outline + layout.rim + layout.bevel;
    const int cloth = layout.tile - litEdge - layout.shadedRim - layout.shadedBevel;
    for (const std::string_view* art : {layout.one, layout.two}) {
        for (int row = 0; row < cloth; ++row) {
            if (art[row].size() != std::size_t(cloth))
                throw std::logic_error("icon: a digit's art is not as wide as the cloth");
        }
    }
    // The big icon's tile at this many device pixels to a unit: the cloth's patches are taken
    // from it, so that they lie where they lie on the big icons.
    constexpr int FineScale = 8;
    const TilePlace places[2] = {{0, layout.size - layout.tile, true},
                                 {layout.size - layout.tile, 0, false}};
    RgbaImage icon(layout.size, layout.size);
    for (int y = 0; y < layout.size; ++y) {
        for (int x = 0; x < layout.size; ++x) {
            const TilePlace* tile = nullptr;
            for (const TilePlace& place : places) {
                if (tile == nullptr && x >= place.left && y >= place.top &&
                    x < place.left + layout.tile && y < place.top + layout.tile)
                    tile = &place;
            }
            if (tile == nullptr)
                continue;
            const int tx = x - tile->left;
            const int ty = y - tile->top;
            const std::optional<Rgb> edge = SmallEdgeAt(layout, *tile, tx, ty);
            Rgb colour;
            if (edge) {
                colour = *edge;
            } else {
                const int fx = (2 * tx + 1) * TileUnits * FineScale / (2 * layout.tile);
                const int fy = (2 * ty + 1) * TileUnits * FineScale / (2 * layout.tile);
                const Cloth patch = ClothAt(*tile, fx, fy, FineScale);
                const double light = 1.0 - double(tx + ty) / layout.tile;
                const double shade = std::clamp(2.0 + light, 0.0, 4.0);
                const int lower = std::min(3, int(shade));
                const Rgb* shadesOf = ClothShades[int(patch)];
                colour = Mixed(shadesOf[lower], shadesOf[lower + 1], shade - lower);
                const std::string_view* art = tile->front ? layout.one : layout.two;
                const int cx = tx - litEdge;
                const int cy = ty - litEdge;
                colour = Mixed(colour, Black,
                               ArtCover(art, cloth, cx - layout.shadow, cy - layout.shadow));
                colour = Mixed(colour, White, ArtCover(art, cloth, cx, cy));
            }
            icon.At(x, y) = {colour.r, colour.g, colour.b, 255};
        }
    }
    return icon;
}

} // namespace

RgbaImage DesktopIconPicture(int size) {
    for (const SmallIcon& layout : SmallIcons) {
        if (layout.size == size)
            return SmallDesktopIcon(layout);
    }
    const int scale = size / Size;
    if (scale < 2 || scale * Size != size)
        throw std::logic_error("icon: cannot draw at " + std::to_string(size) + " pixels");
    RgbaImage icon(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const auto [tile, tx, ty, part] = TilePixelAt(x, y, scale);
            if (tile == nullptr)
                continue;
            Rgb colour = ShadedColour(*tile, part, tx, ty, scale);
            const int outline = OutlineWidth(scale);
            if (part == Part::LitRim && std::min(tx, ty) < outline)
                colour = RingShade(Outline, std::min(tx, ty), outline);
            if (part == Part::Cloth) {
                const DigitCover digit = CoverAt(tile->front, tx, ty, scale);
                colour = Mixed(colour, Black, digit.shadow);
                colour = Mixed(colour, White, digit.white);
            }
            icon.At(x, y) = {colour.r, colour.g, colour.b, 255};
        }
    }
    return icon;
}

IndexedImage IconPicture(int scale) {
    if (scale == 1) {
        IndexedImage icon(Size, Size);
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x)
                icon.At(x, y) = ColourOf(Art[y].at(std::size_t(x)));
        }
        return icon;
    }
    IndexedImage icon(Size * scale, Size * scale, Transparent);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const auto [tile, tx, ty, part] = TilePixelAt(x, y, scale);
            if (tile == nullptr)
                continue;
            const DigitCover digit = CoverAt(tile->front, tx, ty, scale);
            if (part == Part::Cloth && digit.white >= 0.5)
                icon.At(x, y) = 15; // white
            else if (part == Part::Cloth && digit.shadow >= 0.5)
                icon.At(x, y) = 0; // black
            else
                icon.At(x, y) = StandardColour(*tile, part, ClothAt(*tile, tx, ty, scale));
        }
    }
    return icon;
}

} // namespace pictures
