// The digit glyphs and the layer arrow drawn at any density from 1 to 3, as they are drawn for
// a screen of that ratio.
#include "artwork.h"
#include "digits.h"
#include "tests/pictures/coarse_steps.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using pictures::DigitGlyph;
using pictures::MonoImage;

// The ratios desktops and browsers use, the whole ones among them.
constexpr double Densities[] = {1, 1.1, 1.25, 1.33, 1.5, 1.67, 1.75, 2, 2.25, 2.5, 2.75, 3};

// The glyphs' widths in the pixel art.
constexpr int TableWidths[10] = {15, 7, 15, 16, 15, 16, 16, 16, 17, 16};

int Device(int pixels, double density) {
    return int(std::lround(pixels * density));
}

// Pins a glyph drawn at a size the painting does not expect, one that is not tight in its box,
// and glyphs too wide or high for the tile's face at a fractional density: a number is laid out
// as its glyphs with a gap of a pixel between them, and must keep the tile's margins of two
// pixels at either side and eight at the top and bottom. The tiles carry the numbers 1 to 71.
TEST(DrawnDigits, AreTheirWidthAtOneTimesTheDensityAndFitTheTile) {
    for (const double density : Densities) {
        SCOPED_TRACE("density " + std::to_string(density));
        std::vector<MonoImage> glyphs;
        for (int digit = 0; digit < 10; ++digit) {
            SCOPED_TRACE(digit);
            const MonoImage glyph = DigitGlyph(digit, density);
            ASSERT_EQ(glyph.width, Device(TableWidths[digit], density));
            ASSERT_EQ(glyph.height, Device(pictures::GlyphHeight, density));
            bool top = false, bottom = false, left = false, right = false;
            for (int x = 0; x < glyph.width; ++x) {
                top = top || glyph.At(x, 0) == 1;
                bottom = bottom || glyph.At(x, glyph.height - 1) == 1;
            }
            for (int y = 0; y < glyph.height; ++y) {
                left = left || glyph.At(0, y) == 1;
                right = right || glyph.At(glyph.width - 1, y) == 1;
            }
            EXPECT_TRUE(top && bottom && left && right) << "the box is not tight";
            glyphs.push_back(glyph);
        }
        const int tile = Device(40, density);
        EXPECT_LE(glyphs[0].height, tile - 2 * Device(8, density));
        for (int number = 1; number <= 71; ++number) {
            const std::string digits = std::to_string(number);
            int width = Device(1, density) * int(digits.size() - 1);
            for (const char digit : digits)
                width += glyphs[std::size_t(digit - '0')].width;
            EXPECT_LE(width, tile - 2 * Device(2, density)) << number;
        }
    }
}

// The lengths of the white runs along row or column `index` of a glyph.
std::vector<int> WhiteRuns(const MonoImage& glyph, bool alongColumn, int index) {
    std::vector<int> runs;
    int run = 0;
    const int length = alongColumn ? glyph.height : glyph.width;
    for (int i = 0; i <= length; ++i) {
        if (i < length && (alongColumn ? glyph.At(index, i) : glyph.At(i, index)) == 1) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// Pins strokes that lose or gain weight between the whole densities: across each upright
// stroke (4 pixels of the art) and each bar (3), the run is that times the density, rounded up
// or down, at every density.
TEST(DrawnDigits, StrokesKeepTheirWeightAtEveryDensity) {
    enum Along { Row, Column };
    struct Probe {
        int digit;
        Along along;
        int at; // the row or column in the pixel art, in the middle of the strokes it crosses
        std::vector<int> runs;
        const char* what;
    };
    const Probe probes[] = {
        {0, Row, 11, {4, 4}, "sides"},
        {0, Column, 7, {3, 3}, "top and bottom"},
        {1, Row, 14, {4}, "stem"},
        {3, Column, 8, {3, 3, 3}, "three bars"},
        {4, Row, 20, {4}, "stem"},
        {4, Column, 14, {3}, "crossbar"},
        {5, Column, 8, {3, 3, 3}, "three bars"},
        {6, Column, 7, {3, 3, 3}, "three bars"},
        {6, Row, 14, {4, 4}, "sides of the bowl"},
        {7, Column, 2, {3}, "top bar"},
        {7, Row, 19, {4}, "stem"},
        {8, Column, 8, {3, 3, 3}, "three bars"},
        {8, Row, 16, {4, 4}, "sides of the lower bowl"},
        {9, Row, 7, {4, 4}, "sides of the bowl"},
    };
    for (const double density : Densities) {
        for (const Probe& probe : probes) {
            SCOPED_TRACE(std::to_string(probe.digit) + " " + probe.what + " at density " +
                         std::to_string(density));
            const MonoImage glyph = DigitGlyph(probe.digit, density);
            const int index = int(std::floor((probe.at + 0.5) * density));
            const std::vector<int> runs = WhiteRuns(glyph, probe.along == Column, index);
            ASSERT_EQ(runs.size(), probe.runs.size());
            for (std::size_t i = 0; i < runs.size(); ++i) {
                EXPECT_GE(runs[i], int(std::floor(probe.runs[i] * density))) << i;
                EXPECT_LE(runs[i], int(std::ceil(probe.runs[i] * density))) << i;
            }
        }
    }
}

// Pins curves and slants drawn by enlarging a coarser glyph, at the ratios between the whole
// ones as at those.
TEST(DrawnDigits, OutlinesStepLikeLinesAtEveryDensity) {
    for (const double density : Densities) {
        for (int digit = 0; digit < 10; ++digit) {
            const MonoImage glyph = DigitGlyph(digit, density);
            const auto staircases = tessel::pictures_test::CoarseStaircases(
                glyph.width, glyph.height, [&](int x, int y) { return glyph.At(x, y) == 1; });
            EXPECT_TRUE(staircases.empty())
                << digit << " at density " << density << ": coarse stair steps ending at"
                << tessel::pictures_test::Describe(staircases);
        }
    }
}

// Pins an arrow of the wrong size at a fractional density, one whose outline and halo are not
// a pixel of the density, rounded, wide across its shaft, and a head that outgrows its halo
// before it reaches its base.
TEST(DrawnArrow, IsItsSizeTimesTheDensityWithAnOutlineAndHaloOfAPixel) {
    const uint8_t white = pictures::PaletteIndex(pictures::White);
    const uint8_t black = pictures::PaletteIndex(pictures::Black);
    for (const double density : Densities) {
        SCOPED_TRACE("density " + std::to_string(density));
        const pictures::IndexedImage up = pictures::UpArrowPicture(density);
        ASSERT_EQ(up.width, Device(24, density));
        ASSERT_EQ(up.height, Device(41, density));
        const int line = std::max(1, Device(1, density));
        // Across the shaft, and across the head in the row above its base where it is widest:
        // there the outline beneath the head runs along the row, and only the halo is measured.
        const int shaftRow = Device(30, density);
        for (const int row : {shaftRow, Device(17, density) - 1}) {
            SCOPED_TRACE("row " + std::to_string(row));
            int x = 0;
            while (x < up.width && up.At(x, row) == white)
                ++x;
            int halo = 0;
            while (x < up.width && up.At(x, row) != white && up.At(x, row) != black) {
                ++halo;
                ++x;
            }
            int outline = 0;
            while (x < up.width && up.At(x, row) == black) {
                ++outline;
                ++x;
            }
            EXPECT_EQ(halo, line);
            if (row == shaftRow) {
                EXPECT_EQ(outline, line);
            }
        }
        const auto staircases = tessel::pictures_test::CoarseStaircases(
            up.width, up.height, [&](int px, int py) { return up.At(px, py) != white; });
        EXPECT_TRUE(staircases.empty()) << tessel::pictures_test::Describe(staircases);
    }
}

} // namespace
