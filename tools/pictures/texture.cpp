// Deterministic randomness and the camouflage texture that the pictures share.
#include "texture.h"

namespace pictures {

namespace {

constexpr int64_t One = NoiseMax + 1; // fixed-point 1.0 of the blending weights

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// 3t² − 2t³: the blend starts and ends flat, so the lattice leaves no creases.
int64_t Smooth(int64_t t) {
    return t * t * (3 * One - 2 * t) / (One * One);
}

int64_t Blend(int64_t a, int64_t b, int64_t t) {
    return a + (b - a) * t / One;
}

} // namespace

// The finaliser of SplitMix64: a cheap bijection that spreads every input bit over the output.
uint64_t Mix(uint64_t value) {
    value += 0x9E3779B97F4A7C15u;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9u;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBu;
    return value ^ (value >> 31);
}

uint64_t RandomAt(uint64_t seed, int x, int y) {
    return Mix(Mix(seed ^ uint64_t(uint32_t(x))) ^ (uint64_t(uint32_t(y)) << 32));
}

int Noise::At(int x, int y) const {
    const int ix = FloorDiv(x, cell_);
    const int iy = FloorDiv(y, cell_);
    const int64_t tx = Smooth(int64_t(x - ix * cell_) * One / cell_);
    const int64_t ty = Smooth(int64_t(y - iy * cell_) * One / cell_);
    const auto height = [this](int i, int j) { return int64_t(RandomAt(seed_, i, j) % One); };
    const int64_t top = Blend(height(ix, iy), height(ix + 1, iy), tx);
    const int64_t bottom = Blend(height(ix, iy + 1), height(ix + 1, iy + 1), tx);
    return int(Blend(top, bottom, ty));
}

int Turbulence(uint64_t seed, int cell, int x, int y, int scale) {
    const int coarse = Noise(Mix(seed), scale * cell).At(x, y);
    const int middle = Noise(Mix(seed + 1), scale * (cell > 2 ? cell / 2 : 1)).At(x, y);
    const int fine = Noise(Mix(seed + 2), scale * (cell > 4 ? cell / 4 : 1)).At(x, y);
    return (4 * coarse + 2 * middle + fine) / 7;
}

// Woodland camouflage is printed in layers: green, grey and black blobs over an olive ground,
// each from its own noise, so the patches overlap at random instead of nesting like contour
// lines.
Patch CamouflageAt(uint64_t seed, int cell, int x, int y, int scale) {
    if (Turbulence(seed * 4 + 3, cell * 3 / 4, x, y, scale) > 2550)
        return Patch::Black;
    if (Turbulence(seed * 4 + 2, cell, x, y, scale) > 2300)
        return Patch::Grey;
    if (Turbulence(seed * 4 + 1, cell, x, y, scale) > 2050)
        return Patch::Green;
    return Patch::Olive;
}

int MottleAt(uint64_t seed, int x, int y, int scale) {
    const int grain = scale == 1 ? 3 : 2;
    const int smooth = Noise(Mix(seed ^ 0x6D6F74746C65u), grain).At(x, y);
    const int speckle = int(RandomAt(seed, x, y) % 600) - 300;
    const int value = smooth + speckle;
    return value < 1650 ? 0 : value > 2450 ? 2 : 1;
}

} // namespace pictures
