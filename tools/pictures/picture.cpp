// The shared palette's reverse lookup.
#include "picture.h"

#include <stdexcept>
#include <string>

namespace pictures {

namespace {

// Turns a colour into its palette index by finding each component's exact position in its level
// table and combining the three; a component that matches no level gives -1, which makes the
// lookup throw.
int LevelIndex(const uint8_t* levels, int count, uint8_t value) {
    for (int i = 0; i < count; ++i) {
        if (levels[i] == value)
            return i;
    }
    return -1;
}

} // namespace

uint8_t PaletteIndex(Rgb colour) {
    const int r = LevelIndex(Levels8, 8, colour.r);
    const int g = LevelIndex(Levels8, 8, colour.g);
    const int b = LevelIndex(Levels4, 4, colour.b);
    if (r < 0 || g < 0 || b < 0)
        throw std::logic_error("colour (" + std::to_string(colour.r) + ", " +
                               std::to_string(colour.g) + ", " + std::to_string(colour.b) +
                               ") is not in the shared palette");
    // Inverts PaletteColour: (96, 128, 64) sits at positions 3, 4 and 1, so the index is 3 * 32 +
    // 4 * 4 + 1 = 113.
    return uint8_t(r * 32 + g * 4 + b);
}

} // namespace pictures
