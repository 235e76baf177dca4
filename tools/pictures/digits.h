// The ten digit glyphs that the tile numbers are drawn with.
#pragma once

#include "picture.h"

namespace pictures {

inline constexpr int GlyphHeight = 23;

// The glyph of a digit from 0 to 9: white strokes on black in a tight box, drawn for `density`
// device pixels to a pixel, from 1 to 3. It is GlyphHeight × density rows high and its width at
// 1× times density wide, both rounded; at 1× it is the pixel art, finer it is drawn from shapes.
MonoImage DigitGlyph(int digit, double density);

} // namespace pictures
