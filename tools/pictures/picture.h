// The picture types of the generator and the shared 256-colour palette they are drawn in.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace pictures {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// A colour with its opacity, 0 for none, 255 for full.
struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    bool operator==(const Rgba&) const = default;
};

inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Black{0, 0, 0};

// A picture of width × height pixels stored row by row from the top; T is a palette index,
// a colour or a bit.
template <typename T> struct Image {
    int width = 0;
    int height = 0;
    std::vector<T> pixels;

    Image() = default;
    Image(int w, int h, T fill = T{})
        : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), fill) {}
    T& At(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    const T& At(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

using IndexedImage = Image<uint8_t>; // indices into the shared palette
using RgbImage = Image<Rgb>;
using RgbaImage = Image<Rgba>;
using MonoImage = Image<uint8_t>; // 1 for white, 0 for black

// The shared palette divides colour space 3-3-2: eight levels of red and green, four of blue,
// each ending at full intensity so that index 255 is pure white.
inline constexpr uint8_t Levels8[8] = {0, 32, 64, 96, 128, 160, 192, 255};
inline constexpr uint8_t Levels4[4] = {0, 64, 128, 255};

constexpr Rgb PaletteColour(int index) {
    return {Levels8[index / 32], Levels8[(index / 4) % 8], Levels4[index % 4]};
}

// The index of a colour that the palette holds exactly; the artwork names its colours by
// their components, and a colour outside the palette is a mistake in the artwork.
uint8_t PaletteIndex(Rgb colour);

// Densities are device pixels per logical pixel, from 1 to 3. A picture W × H logical pixels
// large is lround(W · density) × lround(H · density) device pixels at any of them.
inline int DeviceLength(int logical, double density) {
    return int(std::lround(logical * density));
}

} // namespace pictures
