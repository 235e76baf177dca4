// The pictures of the game, each drawn procedurally and the same on every run.
#pragma once

#include "picture.h"

namespace pictures {

// Each picture is drawn at a density from 1 to 3, device pixels per logical pixel, for screens
// of that ratio: the sizes below are logical, and at a density a picture is that many times as
// wide and high, rounded to whole device pixels (DeviceLength).

// The face of a tile, 40×40, on the shared palette.
IndexedImage TilePicture(double density);

// The layer arrow pointing up, 24×41, on the shared palette; the one pointing down is its
// mirror image.
IndexedImage UpArrowPicture(double density);
IndexedImage FlippedTopToBottom(const IndexedImage& image);

// The main window's picture, 390×320, on the shared palette: a camouflage frame around a white
// area with a sunken bevel along its top and left.
IndexedImage BackgroundPicture(double density);

// The About window's picture, 236×200: the two layers of a field in perspective.
RgbImage AboutPicture(double density);

// The program's icon, 32×32 in the standard 16 colours, with transparent pixels: pixel art at
// scale 1, drawn from shapes at scale 2 (and only at those two).
IndexedImage IconPicture(int scale);

// The icon for desktops at `size` pixels, drawn at that size in full colour with transparency:
// laid out by hand in whole pixels at 16, 24, 32 and 48, from shapes at multiples of 32 from 64.
RgbaImage DesktopIconPicture(int size);

} // namespace pictures
