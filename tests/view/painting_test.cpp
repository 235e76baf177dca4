// Painting, pixel-exact on the canvas: number placement, the empty place, the start-up
// picture, a layer switch, a smaller size after a larger one, the places a move repaints, and
// incremental repaints against a fresh full repaint; each with the layer numbers handed on.
#include "core/deal.h"
#include "core/moves.h"
#include "view/geometry.h"
#include "view/painting.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <vector>

using namespace tessel;

namespace {

constexpr QRgb White = 0xFFFFFFFF;

class Painting : public testing::Test {
protected:
    Painting()
        : Bitmap(Background()),
          Canvas(Bitmap), View{Canvas, Field, Pictures,
                               [this](const QString& caption) { LayerNumbers << caption; }} {
        LoadPictures(Pictures);
        ResetField(Field, 4);
    }

    static QImage Background() {
        TBitmap background;
        background.LoadFromResourceName("Background");
        return background.Picture();
    }

    QImage PlaceOf(const QImage& image, int32_t column, int32_t row) const {
        const TRect rect = CellRect(Field.FieldSize, {40, 40}, column, row);
        return image.copy(rect.Left, rect.Top, 40, 40);
    }
    QImage Place(int32_t column, int32_t row) const { return PlaceOf(Bitmap, column, row); }

    // Columns (and rows) of a place that hold white, i.e. the strokes of its number.
    static std::pair<int, int> WhiteExtent(const QImage& tile, bool columns) {
        int first = -1, last = -1;
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 40; ++j)
                if ((columns ? tile.pixel(i, j) : tile.pixel(j, i)) == White) {
                    if (first < 0)
                        first = i;
                    last = i;
                }
        return {first, last};
    }

    QImage Bitmap;
    TCanvas Canvas;
    TField Field;
    TPictures Pictures;
    QStringList LayerNumbers; // each layer number given, for the main window's label
    TFieldView View;
};

} // namespace

// Where each number's strokes fall inside its tile: the counted width includes a gap after
// the last digit, so odd widths start one column left of exact centring.
TEST_F(Painting, NumberStrokeColumnsAndRows) {
    struct Case {
        int32_t number, first, last;
    };
    for (const Case& c :
         {Case{1, 16, 22}, Case{2, 12, 26}, Case{5, 11, 26}, Case{8, 11, 27}, Case{10, 8, 30},
          Case{11, 12, 26}, Case{17, 7, 30}, Case{38, 2, 35}, Case{71, 7, 30}}) {
        Field.Cells[1][2][0] = c.number;
        DrawCell(View, 1, 2);
        const QImage tile = Place(1, 2);
        EXPECT_EQ(WhiteExtent(tile, true), std::make_pair(c.first, c.last)) << c.number;
        EXPECT_EQ(WhiteExtent(tile, false), std::make_pair(8, 30)) << c.number;
    }
    // 10: the 1 in columns 8..14, a gap at 15, the 0 from 16.
    Field.Cells[1][2][0] = 10;
    DrawCell(View, 1, 2);
    const QImage tile = Place(1, 2);
    for (int y = 0; y < 40; ++y)
        EXPECT_NE(tile.pixel(15, y), White) << y;
    EXPECT_EQ(WhiteExtent(tile.copy(0, 0, 15, 40), true).second, 14);
}

// A number only adds white to the tile: every other pixel is the tile's own.
TEST_F(Painting, NumbersAreOrOfWhiteOnTheTile) {
    const QImage& tile = Pictures.TileBitmap->Picture();
    for (int32_t number = 0; number <= 71; ++number) {
        Field.Cells[0][0][0] = number;
        DrawCell(View, 0, 0);
        const QImage place = Place(0, 0);
        int white = 0;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y) {
                if (place.pixel(x, y) == White) {
                    ++white;
                } else {
                    ASSERT_EQ(place.pixel(x, y), tile.pixel(x, y)) << number;
                }
            }
        if (number == 0) {
            EXPECT_EQ(place, tile) << "the empty place is a bare tile";
        } else {
            EXPECT_GT(white, 40) << number;
        }
    }
}

// Start-up: the solved 4x4 on the first layer, the downward arrow, "1"; the background is
// untouched outside the field's extent and the arrow.
TEST_F(Painting, StartUpPicture) {
    const QImage background = Bitmap;
    DrawField(View);
    EXPECT_EQ(LayerNumbers, QStringList{"1"});
    const QImage arrow = Bitmap.copy(290, 139, 24, 41);
    EXPECT_EQ(arrow, Pictures.DownBitmap->Picture());
    for (int x = 0; x < 390; ++x)
        for (int y = 0; y < 320; ++y) {
            const bool inClearing = x >= 40 && x < 280 && y >= 40 && y < 280;
            const bool inField = x >= 80 && x < 240 && y >= 80 && y < 240;
            const bool inArrow = x >= 290 && x < 314 && y >= 139 && y < 180;
            if (inArrow || inField)
                continue;
            ASSERT_EQ(Bitmap.pixel(x, y), inClearing ? White : background.pixel(x, y))
                << x << "," << y;
        }
    // Row by row 1 to 16: compare with each number painted alone on a fresh tile.
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t column = 0; column < 4; ++column) {
            const QImage shown = Place(column, row);
            TField single;
            ResetField(single, 3);
            single.Cells[0][0][0] = row * 4 + column + 1;
            QImage scratch = Background();
            TCanvas canvas(scratch);
            DrawCell({canvas, single, Pictures, {}}, 0, 0);
            EXPECT_EQ(shown, scratch.copy(100, 100, 40, 40)) << column << "," << row;
        }
}

// The second layer: 17 to 31, the empty place as a bare tile, the upward arrow, "2".
TEST_F(Painting, LayerSwitch) {
    DrawField(View);
    Field.Layer = 1;
    DrawField(View);
    EXPECT_EQ(LayerNumbers, (QStringList{"1", "2"}));
    EXPECT_EQ(Bitmap.copy(290, 139, 24, 41), Pictures.UpBitmap->Picture());
    EXPECT_EQ(Place(3, 3), Pictures.TileBitmap->Picture());
    EXPECT_EQ(WhiteExtent(Place(0, 0), true), std::make_pair(7, 30)); // 17
    EXPECT_EQ(WhiteExtent(Place(2, 3), true), std::make_pair(7, 30)); // 31 is 16 + 7 wide too
}

// From 6x6 to 3x3 nothing of the larger field is left: only the 3x3 tiles inside 40..279.
TEST_F(Painting, SmallerFieldLeavesNothingOfTheLarger) {
    ResetField(Field, 6);
    DrawField(View);
    ResetField(Field, 3);
    DrawField(View);
    for (int x = 40; x < 280; ++x)
        for (int y = 40; y < 280; ++y) {
            const bool inField = x >= 100 && x < 220 && y >= 100 && y < 220;
            if (!inField) {
                ASSERT_EQ(Bitmap.pixel(x, y), White) << x << "," << y;
            }
        }
    EXPECT_EQ(Place(2, 2).pixel(1, 1), Pictures.TileBitmap->Picture().pixel(1, 1));
}

// A move repaints exactly the places it changed: nothing else of the picture moves.
TEST_F(Painting, MoveRepaintsExactlyItsPlaces) {
    DealFieldFromSeed(Field, 1000000000);
    DrawField(View);
    std::mt19937 random(3);
    for (int press = 0; press < 300; ++press) {
        const QImage before = Bitmap;
        const QStringList numbers = LayerNumbers;
        const int32_t column = static_cast<int32_t>(random() % 4);
        const int32_t row = static_cast<int32_t>(random() % 4);
        const TChangedPlaces changed = PressCell(Field, column, row);
        for (const TPlaceOnLayer& place : changed)
            DrawCell(View, place.Column, place.Row);
        for (int x = 0; x < 390; ++x)
            for (int y = 0; y < 320; ++y) {
                bool inChanged = false;
                for (const TPlaceOnLayer& place : changed) {
                    const TRect rect = CellRect(4, {40, 40}, place.Column, place.Row);
                    inChanged |=
                        x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
                }
                if (!inChanged) {
                    ASSERT_EQ(Bitmap.pixel(x, y), before.pixel(x, y)) << x << "," << y;
                }
            }
        for (const TPlaceOnLayer& place : changed)
            EXPECT_NE(Place(place.Column, place.Row), PlaceOf(before, place.Column, place.Row));
        EXPECT_EQ(LayerNumbers, numbers) << "a place repainted gives no layer number";
    }
}

// The oracle: random presses, layer switches and size changes painted incrementally give the
// same picture as a fresh full repaint of the same field.
TEST_F(Painting, IncrementalRepaintsEqualAFreshFullRepaint) {
    const uint32_t seed = 20261222;
    std::mt19937 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    for (int round = 0; round < 40; ++round) {
        ResetField(Field, 3 + round % 4);
        DealFieldFromSeed(Field, random());
        DrawField(View);
        for (int press = 0; press < 200; ++press) {
            if (random() % 25 == 0) {
                Field.Layer ^= 1;
                DrawField(View);
            }
            const int32_t n = Field.FieldSize;
            for (const TPlaceOnLayer& place : PressCell(Field, static_cast<int32_t>(random() % n),
                                                        static_cast<int32_t>(random() % n)))
                DrawCell(View, place.Column, place.Row);
        }
        QImage fresh = Background();
        TCanvas canvas(fresh);
        QString freshNumber;
        DrawField(
            {canvas, Field, Pictures, [&](const QString& caption) { freshNumber = caption; }});
        ASSERT_EQ(Bitmap, fresh) << "round " << round;
        ASSERT_EQ(LayerNumbers.back(), freshNumber);
    }
}

// Once released, the pictures cannot be drawn with: painting says so instead of touching
// freed memory, and the picture is left as it was.
TEST_F(Painting, NothingPaintsAfterRelease) {
    DrawField(View);
    const QImage before = Bitmap;
    ReleasePictures(Pictures);
    EXPECT_THROW(DrawField(View), std::logic_error);
    EXPECT_THROW(DrawCell(View, 0, 0), std::logic_error);
    EXPECT_THROW(ArrowHit(View, 300, 150), std::logic_error);
    EXPECT_EQ(Bitmap, before);
}

TEST_F(Painting, RejectsPlacesOutsideTheField) {
    for (const auto& [column, row] :
         std::vector<std::pair<int32_t, int32_t>>{{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {6, 6}}) {
        EXPECT_THROW(DrawCell(View, column, row), std::out_of_range);
        EXPECT_THROW(DrawNumber(View, column, row, 5), std::out_of_range);
    }
}
