// The ten digit glyphs that the tile numbers are drawn with.
#pragma once

#include "picture.h"

namespace pictures {

inline constexpr int GlyphHeight = 23;

// The glyph of a digit from 0 to 9: white strokes on black in a tight box, GlyphHeight × scale
// rows high, for scale 1, 2 or 3.
MonoImage DigitGlyph(int digit, int scale);

} // namespace pictures
