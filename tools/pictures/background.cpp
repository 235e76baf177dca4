// The main window's picture: a raised camouflage frame around a white, bevelled area.
#include "artwork.h"
#include "texture.h"

#include <algorithm>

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

// Broad, gentle folds of the cloth: one shade up or down.
int FoldLight(int x, int y, int scale) {
    const int fold = Noise(Mix(Seed + 7), 40 * scale).At(x, y);
    return fold < 1500 ? -1 : fold > 2600 ? 1 : 0;
}

// The frame is raised: its outer rim is lit on the top and left and shaded on the bottom and
// right, and its inner rim, towards the white area, the other way round. The rims fall off by
// two shades a pixel: at a finer scale, by one shade a device pixel.
int RimLight(int x, int y, int scale) {
    const int width = Width * scale;
    const int height = Height * scale;
    const int frame = FrameWidth * scale;
    const int toLit = std::min(x, y);
    const int toShaded = std::min(width - 1 - x, height - 1 - y);
    if (toShaded < 3 * scale && toShaded <= toLit)
        return -6 + 2 * toShaded / scale;
    if (toLit < 3 * scale)
        return 6 - 2 * toLit / scale;
    const int rim = 2 * scale;
    const bool besideInterior =
        x >= frame - rim && y >= frame - rim && x < width - frame + rim && y < height - frame + rim;
    if (!besideInterior)
        return 0;
    const int innerLit = std::max(x - (width - frame), y - (height - frame));
    if (innerLit >= 0)
        return 4 - 2 * innerLit / scale;
    return -3 + 2 * std::max(frame - 1 - x, frame - 1 - y) / scale;
}

Rgb FrameColour(int x, int y, int scale) {
    const int patch = int(CamouflageAt(Seed, BlobSize, x, y, scale));
    const int shade =
        ClothShade + MottleAt(Seed, x, y, scale) + FoldLight(x, y, scale) + RimLight(x, y, scale);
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
// bottom, the outer lines running furthest, so the ends form a slanted cut. At a finer scale a
// line ends where it does at scale 1, on the last device pixel of that pixel.
int TopBevelEnd(int line, int scale) {
    return (Width - FrameWidth - (3 * line + 1) / 2) * scale - 1;
}
int LeftBevelEnd(int line, int scale) {
    return (Height - FrameWidth - 2 - (7 * line + 3) / 6) * scale - 1;
}

Rgb BevelColour(int line, int x, int y) {
    const BevelLine& shades = Bevel[line];
    return RandomAt(Seed + 1, x, y) % 2 ? shades.colour : shades.mixedWith;
}

} // namespace

// At a finer scale every pixel of the layout becomes scale × scale device pixels: the frame,
// the bevel's lines and the white part keep their places, while the cloth and the mixed lines
// get the finer grain.
static IndexedImage BackgroundAtScale(int scale) {
    const int width = Width * scale;
    const int height = Height * scale;
    const int frame = FrameWidth * scale;
    const int bevel = BevelWidth * scale;
    IndexedImage background(width, height, PaletteIndex(White));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x < frame || y < frame || x >= width - frame || y >= height - frame) {
                background.At(x, y) = PaletteIndex(FrameColour(x, y, scale));
                continue;
            }
            // In the corner where the bevels meet, the nearer side owns the pixel.
            const int top = y - frame;
            const int left = x - frame;
            if (top < bevel && top <= left && x <= TopBevelEnd(top / scale, scale))
                background.At(x, y) = PaletteIndex(BevelColour(top / scale, x, y));
            else if (left < bevel && left < top && y <= LeftBevelEnd(left / scale, scale))
                background.At(x, y) = PaletteIndex(BevelColour(left / scale, x, y));
        }
    }
    // The inner corner of the bevels is rounded off by one pixel.
    for (int y = frame + bevel; y < frame + bevel + scale; ++y) {
        for (int x = frame + bevel; x < frame + bevel + scale; ++x)
            background.At(x, y) = PaletteIndex(Bevel[BevelWidth - 1].colour);
    }
    return background;
}

IndexedImage BackgroundPicture(double density) {
    return AtDensity(density, BackgroundAtScale);
}

} // namespace pictures
