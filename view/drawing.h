// The pictures drawn for a screen whose ratio lies between the densities of the picture files.
#pragma once

#include "platform/bitmap.h"

namespace tessel {

// The built-in picture of that upper-case name drawn at a ratio from 1 to 3 by the same drawing
// the picture files come from, as a 32-bit RGB image (the background sampled from its file of
// the next density up); null for a picture it does not draw (the About window's, which is shown
// scaled). TBitmap is given it as its Drawing.
QImage DrawPictureAt(const QString& name, double ratio);

} // namespace tessel
