// Writes pictures as the bytes of Windows BMP and ICO files, and of PNG files.
#pragma once

#include "picture.h"

#include <cstdint>
#include <vector>

namespace pictures {

using Bytes = std::vector<uint8_t>;

// 8 bits per pixel with the whole shared palette.
Bytes EncodeIndexedBmp(const IndexedImage& image);

// 1 bit per pixel, colour table black then white.
Bytes EncodeMonoBmp(const MonoImage& image);

// 24 bits per pixel, no colour table.
Bytes EncodeRgbBmp(const RgbImage& image);

// The standard 16-colour table of icons, in its usual order: black, the dark primaries and
// secondaries, light grey, dark grey, the bright ones, white.
inline constexpr Rgb Vga16[16] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                  {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                  {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                  {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// A pixel of an icon that lets the desktop show through.
inline constexpr uint8_t Transparent = 16;

// One 4-bit image with its AND mask in an icon file; pixels are Vga16 indices or Transparent.
Bytes EncodeIcon(const IndexedImage& image);

// The same icon image in full colour: its pixels' Vga16 colours, opaque, and transparent ones.
RgbaImage IconColours(const IndexedImage& image);

// 8-bit RGBA, not compressed: the pixels are stored in the PNG's deflate stream as they are.
Bytes EncodePng(const RgbaImage& image);

} // namespace pictures
