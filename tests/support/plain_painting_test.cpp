// The tests' reference painting against positions worked out by hand from the painting rules,
// at densities 1 and 2. Flat pictures of the game's sizes make every pixel tell what covers it:
// a tile of one colour, arrows of two others, digit glyphs white but for one black row.
#include "tests/support/plain_painting.h"

#include <gtest/gtest.h>
#include <initializer_list>

using namespace tessel;
using namespace tessel::support;

namespace {

constexpr QRgb Ground = 0xFF808080; // what the bitmap held before
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Tile = 0xFF305020;
constexpr QRgb Up = 0xFF2040C0;
constexpr QRgb Down = 0xFFC04020;
// The glyphs' widths as drawn for the game, digits 0 to 9; all are 23 high.
constexpr int32_t GlyphWidths[DigitCount] = {15, 7, 15, 16, 15, 16, 16, 16, 17, 16};
// The row of every glyph left black: ORed onto the tile, it leaves the tile showing.
constexpr int32_t BlackRow = 11;

std::unique_ptr<TBitmap> Flat(int32_t width, int32_t height, QRgb colour, int32_t density) {
    QImage image(width * density, height * density, QImage::Format_RGB32);
    image.fill(colour);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromImage(image, density);
    return bitmap;
}

TPictures FlatPictures(int32_t density) {
    TPictures pictures;
    pictures.UpBitmap = Flat(24, 41, Up, density);
    pictures.DownBitmap = Flat(24, 41, Down, density);
    pictures.TileBitmap = Flat(40, 40, Tile, density);
    for (int32_t digit = 0; digit < DigitCount; ++digit) {
        QImage glyph(GlyphWidths[digit] * density, 23 * density, QImage::Format_RGB32);
        glyph.fill(White);
        for (int32_t y = BlackRow * density; y < (BlackRow + 1) * density; ++y)
            for (int32_t x = 0; x < glyph.width(); ++x)
                glyph.setPixel(x, y, 0xFF000000);
        pictures.DigitBitmaps[digit] = std::make_unique<TBitmap>();
        pictures.DigitBitmaps[digit]->LoadFromImage(glyph, density);
    }
    return pictures;
}

// A painting at one density, read in logical pixels.
struct TPainting {
    explicit TPainting(int32_t density)
        : Density(density), Pictures(FlatPictures(density)),
          Bitmap(390 * density, 320 * density, QImage::Format_RGB32) {
        Bitmap.fill(Ground);
    }

    QString Paint(int32_t size, int32_t layer) {
        ResetField(Field, size);
        Field.Layer = layer;
        return PlainDrawField(Bitmap, Field, Pictures, Density);
    }

    // The colour of a logical pixel, or 0 (no colour of RGB32) when its device pixels differ.
    QRgb At(int32_t x, int32_t y) const {
        const QRgb first = Bitmap.pixel(x * Density, y * Density);
        for (int32_t dy = 0; dy < Density; ++dy)
            for (int32_t dx = 0; dx < Density; ++dx)
                if (Bitmap.pixel(x * Density + dx, y * Density + dy) != first)
                    return 0;
        return first;
    }

    int32_t Density;
    TPictures Pictures;
    QImage Bitmap;
    TField Field;
};

struct TPixel {
    int32_t x, y;
    QRgb colour;
    const char* what;
};

void ExpectPixels(const TPainting& painting, std::initializer_list<TPixel> pixels) {
    for (const TPixel& p : pixels)
        EXPECT_EQ(painting.At(p.x, p.y), p.colour)
            << p.what << " at (" << p.x << ", " << p.y << "), density " << painting.Density;
}

class PlainPainting : public ::testing::TestWithParam<int32_t> {};

} // namespace

// The solved 4x4 field on the first layer: places 40 pixels square from (80, 80), the numbers
// at the columns the painting rules give (1 from column 16 of its tile, 5 from 11, 10 from 8
// with its 0 from 16; 16 from 7 with its 6 from 15), every number from row 8 to row 30, the
// downward arrow at (290, 139), and the caption "1".
TEST_P(PlainPainting, TheSolvedFieldOnTheFirstLayer) {
    TPainting painting(GetParam());
    EXPECT_EQ(painting.Paint(4, 0), "1");
    ExpectPixels(painting, {
                               {39, 100, Ground, "left of the clearing fill"},
                               {40, 40, White, "the clearing fill's first pixel"},
                               {279, 279, White, "the clearing fill's last pixel"},
                               {280, 100, Ground, "right of the clearing fill"},
                               {79, 100, White, "left of the field"},
                               {80, 80, Tile, "place (0, 0)'s first pixel"},
                               {95, 90, Tile, "before the number 1"},
                               {96, 88, White, "the number 1's first pixel"},
                               {102, 110, White, "the number 1's last pixel"},
                               {103, 90, Tile, "after the number 1"},
                               {96, 87, Tile, "above the number 1"},
                               {96, 111, Tile, "below the number 1"},
                               {100, 99, Tile, "the glyph's black row, ORed"},
                               {90, 130, Tile, "before the number 5 on place (0, 1)"},
                               {91, 130, White, "the number 5's first column"},
                               {106, 130, White, "the number 5's last column"},
                               {107, 130, Tile, "after the number 5"},
                               {127, 170, Tile, "before the number 10 on place (1, 2)"},
                               {128, 170, White, "the 1 of 10, first column"},
                               {134, 170, White, "the 1 of 10, last column"},
                               {135, 170, Tile, "the gap between the digits of 10"},
                               {136, 170, White, "the 0 of 10, first column"},
                               {150, 170, White, "the 0 of 10, last column"},
                               {151, 170, Tile, "after the number 10"},
                               {206, 210, Tile, "before the number 16 on place (3, 3)"},
                               {207, 210, White, "the 1 of 16"},
                               {214, 210, Tile, "the gap between the digits of 16"},
                               {215, 210, White, "the 6 of 16"},
                               {239, 239, Tile, "place (3, 3)'s last pixel"},
                               {240, 239, White, "right of the field"},
                               {289, 139, Ground, "left of the arrow"},
                               {290, 139, Down, "the arrow's first pixel"},
                               {313, 179, Down, "the arrow's last pixel"},
                               {314, 179, Ground, "right of the arrow"},
                               {290, 138, Ground, "above the arrow"},
                               {290, 180, Ground, "below the arrow"},
                           });
}

// The second layer of a 3x3 field painted over a 6x6 one: the clearing fill takes the larger
// field away, the 3x3 field covers 100..219, 10 heads it from column 8 of its tile, the empty
// place (2, 2) is the bare tile, the upward arrow replaces the downward one, the caption is "2".
TEST_P(PlainPainting, ASmallerFieldOnTheSecondLayer) {
    TPainting painting(GetParam());
    painting.Paint(6, 0);
    EXPECT_EQ(painting.Paint(3, 1), "2");
    ExpectPixels(painting, {
                               {40, 40, White, "where the 6x6 field began"},
                               {279, 279, White, "where the 6x6 field ended"},
                               {99, 150, White, "left of the 3x3 field"},
                               {100, 100, Tile, "place (0, 0)'s first pixel"},
                               {107, 110, Tile, "before the number 10"},
                               {108, 110, White, "the number 10's first column"},
                               {219, 219, Tile, "place (2, 2)'s last pixel"},
                               {220, 150, White, "right of the 3x3 field"},
                               {290, 139, Up, "the arrow's first pixel"},
                               {313, 179, Up, "the arrow's last pixel"},
                           });
    for (int32_t y = 180; y < 220; ++y)
        for (int32_t x = 180; x < 220; ++x)
            ASSERT_EQ(painting.At(x, y), Tile) << "the empty place at (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Densities, PlainPainting, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "density" + std::to_string(info.param);
                         });
