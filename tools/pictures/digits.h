// The ten digit glyphs that the tile numbers are drawn with.
#pragma once

#include "picture.h"

namespace pictures {

inline constexpr int GlyphHeight = 23;

// The glyph of a digit from 0 to 9: white strokes on black in a tight box, GlyphHeight logical
// rows high, at a density from 1 to 3.
MonoImage DigitGlyph(int digit, double density);

} // namespace pictures
