// Deterministic randomness and the camouflage texture that the pictures share.
#pragma once

#include <cstdint>

namespace pictures {

// A counter-based generator: every value is a pure function of a seed and a position, so a
// picture comes out the same whatever order its pixels are drawn in, on every machine.
uint64_t Mix(uint64_t value);
uint64_t RandomAt(uint64_t seed, int x, int y);

// Smooth value noise from 0 to NoiseMax: random heights on a square lattice of the given cell
// size, blended between lattice points with a smoothstep. Integer arithmetic only.
inline constexpr int NoiseMax = 4095;

class Noise {
public:
    Noise(uint64_t seed, int cell) : seed_(seed), cell_(cell) {}
    int At(int x, int y) const;

private:
    uint64_t seed_;
    int cell_;
};

// Several octaves of noise summed, the coarse ones weighing most: blobs with ragged edges.
// Coordinates count in 1/scale of a pixel: a picture drawn at `scale` device pixels to each of
// its pixels passes device coordinates, and one that samples between whole device pixels
// passes finer ones; the lattices grow by the scale, so the blobs lie where they lie at scale 1.
int Turbulence(uint64_t seed, int cell, int x, int y, int scale);

// The four patches of the camouflage, painted over each other in this order.
enum class Patch { Olive, Green, Grey, Black };

// Which patch covers (x, y) in a camouflage whose blobs are about `cell` pixels across; the
// scale as for Turbulence.
Patch CamouflageAt(uint64_t seed, int cell, int x, int y, int scale);

// A small mottling inside the patches: 0, 1 or 2, mostly 1, at device pixel (x, y). Its grain
// is three device pixels across at scale 1 and two at a finer scale, so that a screen of twice
// the density shows the cloth's detail down to its device pixels.
int MottleAt(uint64_t seed, int x, int y, int scale);

} // namespace pictures
