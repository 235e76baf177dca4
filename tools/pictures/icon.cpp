// The program's icon: two numbered tiles, one of each layer, the second behind the first.
#include "artwork.h"
#include "encode.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace pictures {

namespace {

constexpr int Size = 32;

// Pixel art in the standard 16 colours, drawn for 32×32 so that it stays crisp: tiles of
// camouflage cloth (dark green, dark yellow, black) with a light edge on the top and left, a
// dark one on the bottom and right, and white digits with a black shadow. '.' is transparent.
// clang-format off
constexpr std::string_view Art[Size] = {
    ".............LLLLLLLLLLLLLLLLLLK",
    ".............LDDDDDDDDDDDDDDDDDK",
    ".............LDGGKKKKGGGGGGKKGDK",
    ".............LDGKKKKKKGGGGKKKKDK",
    ".............LDGGKKKWWWWWKKKKGDK",
    ".............LDKGGGWWWWWWWKKGGDK",
    ".............LDKKGGWWKKKWWKGGKDK",
    ".............LDKKKGKKKGGWWKGKKDK",
    ".............LDKKKKGGGGWWWKKKKDK",
    ".............LDGKKGGGGWWWKKKKKDK",
    ".............LDGGGGGGWWWKKGKKGDK",
    ".............LDGGGGGWWWKKGGGGGDK",
    ".............LDKGGGWWWKKGGGGGGDK",
    "LLLLLLLLLLLLLLLLLLKWWWWWWWKGGKDK",
    "LYYYYYYYYYYYYYYYYDKWWWWWWWKKKKDK",
    "LYGGGGGYYYGGGGGGGDKKKKKKKKKKKKDK",
    "LYGGGGYYYYYGGGKKGDKGGGGGGKKKKGDK",
    "LYGGGGGYWWWKGKKKGDKDDDDDDDDDDDDK",
    "LYGKKGGWWWWKGKKGGDKKKKKKKKKKKKKK",
    "LYKKKKWWWWWKGGGGGDK.............",
    "LYGKKKWKWWWKYYGGGDK.............",
    "LYGGKGKKWWWKYYYGGDK.............",
    "LYGGGGGGWWWKYYYYGDK.............",
    "LYGGGGGGWWWKYYYGGDK.............",
    "LYGYYGGGWWWKGGGGGDK.............",
    "LYYYYYGGWWWKGGKKGDK.............",
    "LYGYYYGGWWWKGKKKKDK.............",
    "LYGGYGGGWWWKGGKKGDK.............",
    "LYGGGGGKKKKKGGGGGDK.............",
    "LYGGGGKKKKGGGGGGGDK.............",
    "LDDDDDDDDDDDDDDDDDK.............",
    "KKKKKKKKKKKKKKKKKKK.............",
};
// clang-format on

uint8_t ColourOf(char code) {
    switch (code) {
    case '.':
        return Transparent;
    case 'K':
        return 0; // black
    case 'G':
        return 2; // dark green
    case 'Y':
        return 3; // dark yellow
    case 'L':
        return 7; // light grey
    case 'D':
        return 8; // dark grey
    case 'W':
        return 15; // white
    }
    throw std::logic_error(std::string("icon: unknown colour code ") + code);
}

} // namespace

IndexedImage IconPicture() {
    IndexedImage icon(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x)
            icon.At(x, y) = ColourOf(Art[y].at(std::size_t(x)));
    }
    return icon;
}

} // namespace pictures
