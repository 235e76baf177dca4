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
int FoldLight(int x, int y) {
    const int fold = Noise(Mix(Seed + 7), 40).At(x, y);
    return fold < 1500 ? -1 : fold > 2600 ? 1 : 0;
}

// The frame is raised: its outer rim is lit on the top and left and shaded on the bottom and
// right, and its inner rim, towards the white area, the other way round.
int RimLight(int x, int y) {
    const int toLit = std::min(x, y);
    const int toShaded = std::min(Width - 1 - x, Height - 1 - y);
    if (toShaded < 3 && toShaded <= toLit)
        return -6 + 2 * toShaded;
    if (toLit < 3)
        return 6 - 2 * toLit;
    const bool besideInterior = x >= FrameWidth - 2 && y >= FrameWidth - 2 &&
                                x < Width - FrameWidth + 2 && y < Height - FrameWidth + 2;
    if (!besideInterior)
        return 0;
    const int innerLit = std::max(x - (Width - FrameWidth), y - (Height - FrameWidth));
    if (innerLit >= 0)
        return 4 - 2 * innerLit;
    return -3 + 2 * std::max(FrameWidth - 1 - x, FrameWidth - 1 - y);
}

Rgb FrameColour(int x, int y) {
    const int patch = int(CamouflageAt(Seed, BlobSize, x, y, 1));
    const int shade = ClothShade + MottleAt(Seed, x, y, 1) + FoldLight(x, y) + RimLight(x, y);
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
// bottom, the outer lines running furthest, so the ends form a slanted cut.
int TopBevelEnd(int line) {
    return Width - FrameWidth - 1 - (3 * line + 1) / 2;
}
int LeftBevelEnd(int line) {
    return Height - FrameWidth - 3 - (7 * line + 3) / 6;
}

Rgb BevelColour(int line, int x, int y) {
    const BevelLine& shades = Bevel[line];
    return RandomAt(Seed + 1, x, y) % 2 ? shades.colour : shades.mixedWith;
}

} // namespace

IndexedImage BackgroundPicture() {
    IndexedImage background(Width, Height, PaletteIndex(White));
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const bool frame = x < FrameWidth || y < FrameWidth || x >= Width - FrameWidth ||
                               y >= Height - FrameWidth;
            if (frame) {
                background.At(x, y) = PaletteIndex(FrameColour(x, y));
                continue;
            }
            // In the corner where the bevels meet, the nearer side owns the pixel.
            const int top = y - FrameWidth;
            const int left = x - FrameWidth;
            if (top < BevelWidth && top <= left && x <= TopBevelEnd(top))
                background.At(x, y) = PaletteIndex(BevelColour(top, x, y));
            else if (left < BevelWidth && left < top && y <= LeftBevelEnd(left))
                background.At(x, y) = PaletteIndex(BevelColour(left, x, y));
        }
    }
    // The inner corner of the bevels is rounded off by one pixel.
    background.At(FrameWidth + BevelWidth, FrameWidth + BevelWidth) =
        PaletteIndex(Bevel[BevelWidth - 1].colour);
    return background;
}

} // namespace pictures
