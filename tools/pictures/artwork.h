// The pictures of the game, each drawn procedurally and the same on every run.
#pragma once

#include "picture.h"

namespace pictures {

// The face of a tile, 40×40, on the shared palette.
IndexedImage TilePicture();

// The layer arrow pointing up, 24×41, on the shared palette; the one pointing down is its
// mirror image.
IndexedImage UpArrowPicture();
IndexedImage FlippedTopToBottom(const IndexedImage& image);

// The main window's picture, 390×320, on the shared palette: a camouflage frame around a white
// area with a sunken bevel along its top and left.
IndexedImage BackgroundPicture();

// The About window's picture, 236×200: the two layers of a field in perspective.
RgbImage AboutPicture();

// The program's icon, 32×32 in the standard 16 colours, with transparent pixels.
IndexedImage IconPicture();

} // namespace pictures
