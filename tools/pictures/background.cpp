// The main window's picture: a raised camouflage frame around a white, bevelled area.
#include "artwork.h"
#include "texture.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

constexpr int Width = 390;
constexpr int Height = 320;
constexpr int FrameWidth = 20;
constexpr uint64_t Seed = 2;
constexpr int BlobSize = 22;

// The frame's shades of each patch from dark to light. The cloth takes the middle five by its
// mottling and its folds; the frame's rims take the darker and lighter ends.
constexpr int RampLength = 14;
constexpr int ClothShade = 4;
// clang-format off
constexpr Rgb Ramps[4][RampLength] = {
    // olive
    {{0, 0, 0}, {32, 32, 0}, {32, 32, 0},  // rim shadows
     {64, 64, 0}, {64, 64, 0}, {96, 96, 64}, {96, 96, 0}, {128, 128, 64},  // cloth
     {128, 128, 0}, {160, 160, 64}, {160, 160, 128},  // rim highlights
     {192, 192, 64}, {192, 192, 128}, {192, 192, 128}},
    // green
    {{0, 0, 0}, {0, 0, 0}, {0, 32, 0},  // rim shadows
     {0, 32, 0}, {0, 64, 0}, {32, 64, 0}, {32, 96, 0}, {64, 96, 0},  // cloth
     {64, 128, 0}, {96, 128, 0}, {96, 160, 64},  // rim highlights
     {128, 160, 0}, {128, 192, 64}, {160, 192, 64}},
    // grey-green
    {{0, 0, 0}, {0, 32, 0}, {32, 32, 64},  // rim shadows
     {32, 64, 0}, {64, 64, 64}, {64, 96, 64}, {64, 96, 64}, {96, 128, 64},  // cloth
     {64, 128, 64}, {96, 128, 128}, {128, 128, 128},  // rim highlights
     {128, 160, 128}, {96, 160, 128}, {160, 192, 128}},
    // black
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0},  // rim shadows
     {0, 0, 0}, {0, 0, 0}, {0, 32, 0}, {32, 32, 0}, {32, 64, 0},  // cloth
     {32, 64, 64}, {64, 96, 64}, {96, 96, 64},  // rim highlights
     {128, 128, 64}, {128, 160, 64}, {128, 192, 128}},
};
// clang-format on

// The noise is sampled at each device pixel's top left corner, in 1/Precision of a pixel of
// the layout: a multiple of 2 and 3, so that at those densities it falls on what a lattice of
// device pixels gives.
constexpr int Precision = 3072;
int NoiseCoordinate(int device, double density) {
    return int(std::lround(device * Precision / density));
}

// The first device pixel whose centre lies at or past `layout` pixels of density 1: where a
// part of the layout starts at a fractional density.
int DeviceStart(int layout, double density) {
    return int(std::ceil(layout * density - 0.5));
}

// Broad, gentle folds of the cloth: one shade up or down.
int FoldLight(int x, int y, double density) {
    const int fold = Noise(Mix(Seed + 7), 40 * Precision)
                         .At(NoiseCoordinate(x, density), NoiseCoordinate(y, density));
    return fold < 1500 ? -1 : fold > 2600 ? 1 : 0;
}

// The frame is raised: its outer rim is lit on the top and left and shaded on the bottom and
// right, and its inner rim, towards the white area, the other way round. The rims fall off by
// two shades a pixel: at a finer density, by one shade a device pixel, or as near as it gets.
int RimLight(int x, int y, double density) {
    const int width = int(std::lround(Width * density));
    const int height = int(std::lround(Height * density));
    const int frame = DeviceStart(FrameWidth, density);
    const int right =
        DeviceStart(Width - FrameWidth, density); // where the frame's right side starts
    const int bottom = DeviceStart(Height - FrameWidth, density);
    const int toLit = std::min(x, y);
    const int toShaded = std::min(width - 1 - x, height - 1 - y);
    const auto steps = [density](int distance) { return int(std::floor(2 * distance / density)); };
    if (toShaded < 3 * density && toShaded <= toLit)
        return -6 + steps(toShaded);
    if (toLit < 3 * density)
        return 6 - steps(toLit);
    const double rim = 2 * density;
    const bool besideInterior =
        x >= frame - rim && y >= frame - rim && x < right + rim && y < bottom + rim;
    if (!besideInterior)
        return 0;
    const int innerLit = std::max(x - right, y - bottom);
    if (innerLit >= 0)
        return 4 - steps(innerLit);
    return -3 + steps(std::max(frame - 1 - x, frame - 1 - y));
}

Rgb FrameColour(int x, int y, double density) {
    const int patch = int(CamouflageAt(Seed, BlobSize, NoiseCoordinate(x, density),
                                       NoiseCoordinate(y, density), Precision));
    // The mottling has its grain in device pixels, finer on any denser screen.
    const int mottle = MottleAt(Seed, x, y, density > 1 ? 2 : 1);
    const int shade = ClothShade + mottle + FoldLight(x, y, density) + RimLight(x, y, density);
    return Ramps[patch][std::clamp(shade, 0, RampLength - 1)];
}

// The bevel's seven lines from the frame inwards, dark to light. Two of them mix a pair of
// shades pixel by pixel.
struct BevelLine {
    Rgb colour;
    Rgb mixedWith;
};
constexpr int BevelWidth = 7;
constexpr BevelLine Bevel[BevelWidth] = {
    {{64, 64, 64}, {64, 96, 64}},       {{96, 96, 64}, {96, 96, 64}},
    {{128, 128, 128}, {96, 96, 64}},    {{128, 128, 128}, {128, 128, 128}},
    {{160, 160, 128}, {160, 160, 128}}, {{192, 192, 255}, {192, 192, 255}},
    {{192, 192, 255}, {192, 192, 255}},
};

// Where each line ends: the top bevel's lines towards the right, the left bevel's towards the
// bottom, the outer lines running furthest, so the ends form a slanted cut. At a finer density
// a line ends where it does at density 1, on the last device pixel of that pixel.
int DeviceEnd(int end, double density) {
    return DeviceStart(end + 1, density) - 1;
}
int TopBevelEnd(int line, double density) {
    return DeviceEnd(Width - FrameWidth - (3 * line + 1) / 2 - 1, density);
}
int LeftBevelEnd(int line, double density) {
    return DeviceEnd(Height - FrameWidth - 2 - (7 * line + 3) / 6 - 1, density);
}

Rgb BevelColour(int line, int x, int y) {
    const BevelLine& shades = Bevel[line];
    return RandomAt(Seed + 1, x, y) % 2 ? shades.colour : shades.mixedWith;
}

} // namespace

// At a finer density every pixel of the layout becomes density × density device pixels, as
// near as whole ones come: the frame, the bevel's lines and the white part keep their places,
// while the cloth and the mixed lines get the finer grain.
IndexedImage BackgroundPicture(double density) {
    const int width = int(std::lround(Width * density));
    const int height = int(std::lround(Height * density));
    const int frame = DeviceStart(FrameWidth, density);
    const int right =
        DeviceStart(Width - FrameWidth, density); // where the frame's right side starts
    const int bottom = DeviceStart(Height - FrameWidth, density);
    // The bevel's line that device row or column `at` lies in, counted from the frame, as its
    // centre lies in the layout: at a fractional density the frame's edge is rounded to a device
    // pixel, and the lines keep to the layout beside it.
    const auto line = [density](int at) {
        return int(std::floor((at + 0.5) / density)) - FrameWidth;
    };
    IndexedImage background(width, height, PaletteIndex(White));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x < frame || y < frame || x >= right || y >= bottom) {
                background.At(x, y) = PaletteIndex(FrameColour(x, y, density));
                continue;
            }
            // In the corner where the bevels meet, the nearer side owns the pixel.
            const int top = y - frame;
            const int left = x - frame;
            const int topLine = line(y);
            const int leftLine = line(x);
            if (topLine < BevelWidth && top <= left && x <= TopBevelEnd(topLine, density))
                background.At(x, y) = PaletteIndex(BevelColour(topLine, x, y));
            else if (leftLine < BevelWidth && left < top && y <= LeftBevelEnd(leftLine, density))
                background.At(x, y) = PaletteIndex(BevelColour(leftLine, x, y));
        }
    }
    // The inner corner of the bevels is rounded off by one pixel.
    const int from = DeviceStart(FrameWidth + BevelWidth, density);
    const int to = DeviceStart(FrameWidth + BevelWidth + 1, density);
    for (int y = from; y < to; ++y) {
        for (int x = from; x < to; ++x)
            background.At(x, y) = PaletteIndex(Bevel[BevelWidth - 1].colour);
    }
    return background;
}

} // namespace pictures
