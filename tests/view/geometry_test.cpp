// Field geometry and hit tests: positions for every size, the arrow's margin, truncation, and
// tiles that are not square.
#include "tests/support/printers.h"
#include "view/geometry.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace tessel;

namespace {

constexpr TSize Tile{40, 40};
constexpr TSize Arrow{24, 41};

struct PointCase {
    int32_t size, x, y;
    std::optional<TPlaceOnLayer> place;
};

} // namespace

TEST(Geometry, FieldPositionsForEverySize) {
    struct Case {
        int32_t size;
        TPoint origin;
        TRect lastCell;
    };
    for (const Case& c :
         {Case{3, {100, 100}, {180, 180, 220, 220}}, Case{4, {80, 80}, {200, 200, 240, 240}},
          Case{5, {60, 60}, {220, 220, 260, 260}}, Case{6, {40, 40}, {240, 240, 280, 280}}}) {
        EXPECT_EQ(FieldOrigin(c.size, Tile), c.origin) << c.size;
        EXPECT_EQ(CellRect(c.size, Tile, c.size - 1, c.size - 1), c.lastCell) << c.size;
        for (int32_t i = 0; i < c.size; ++i) {
            const TRect cell = CellRect(c.size, Tile, i, i);
            EXPECT_EQ(cell.Left, c.origin.X + 40 * i);
            EXPECT_EQ(cell.Top, c.origin.Y + 40 * i);
        }
        EXPECT_EQ(ClearingRect(Tile), (TRect{40, 40, 280, 280})) << c.size;
    }
}

TEST(Geometry, ArrowPositionAndItsOnePixelMargin) {
    EXPECT_EQ(ArrowPosition(Arrow), (TPoint{290, 139}));
    EXPECT_EQ(ArrowRect(Arrow), (TRect{290, 139, 315, 181})); // x 290..314, y 139..180
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
             {290, 139}, {313, 179}, {314, 180}, {314, 139}, {290, 180}})
        EXPECT_TRUE(ArrowHit(Arrow, x, y)) << x << "," << y;
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
             {289, 160}, {315, 160}, {300, 138}, {300, 181}, {320, 150}, {-1, -1}})
        EXPECT_FALSE(ArrowHit(Arrow, x, y)) << x << "," << y;
}

TEST(Geometry, CellAtPoints) {
    const std::vector<PointCase> cases = {
        {4, 80, 80, TPlaceOnLayer{0, 0}},   {4, 119, 119, TPlaceOnLayer{0, 0}},
        {4, 120, 80, TPlaceOnLayer{1, 0}},  {4, 239, 239, TPlaceOnLayer{3, 3}},
        {4, 240, 239, std::nullopt},        {4, 79, 100, std::nullopt},
        {4, 100, 79, std::nullopt},         {6, 40, 40, TPlaceOnLayer{0, 0}},
        {6, 279, 279, TPlaceOnLayer{5, 5}}, {3, 99, 150, std::nullopt},
        {3, 220, 150, std::nullopt},        {3, 100, 100, TPlaceOnLayer{0, 0}},
        {3, 219, 219, TPlaceOnLayer{2, 2}}, {5, 259, 60, TPlaceOnLayer{4, 0}},
        {5, 60, 260, std::nullopt},         {4, -40, -40, std::nullopt},
        {4, INT32_MAX, 100, std::nullopt},  {4, 100, INT32_MIN, std::nullopt},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(CellAt(c.size, Tile, c.x, c.y), c.place)
            << "size " << c.size << " at " << c.x << "," << c.y;
}

// Between the largest field and the arrow lies a gap that is neither.
TEST(Geometry, GapBetweenFieldAndArrow) {
    for (int32_t x = 280; x <= 289; ++x)
        for (int32_t y = 0; y < 320; ++y) {
            ASSERT_FALSE(CellAt(6, Tile, x, y).has_value()) << x << "," << y;
            ASSERT_FALSE(ArrowHit(Arrow, x, y)) << x << "," << y;
        }
}

// Every pixel of a field maps back to the place whose rectangle holds it, for every size.
TEST(Geometry, CellAtInvertsCellRect) {
    for (int32_t size = 3; size <= 6; ++size)
        for (int32_t column = 0; column < size; ++column)
            for (int32_t row = 0; row < size; ++row) {
                const TRect rect = CellRect(size, Tile, column, row);
                for (const auto& [x, y] :
                     std::vector<std::pair<int32_t, int32_t>>{{rect.Left, rect.Top},
                                                              {rect.Right - 1, rect.Bottom - 1},
                                                              {rect.Left, rect.Bottom - 1},
                                                              {rect.Right - 1, rect.Top}})
                    ASSERT_EQ(CellAt(size, Tile, x, y), (TPlaceOnLayer{column, row}));
            }
}

// Halving truncates toward zero: a 41-pixel tile at size 3 starts at 98 (197 halved), a
// 65-pixel tile at size 5 at -2 (-5 halved toward zero, not -3).
TEST(Geometry, HalvingTruncatesTowardZero) {
    EXPECT_EQ(Half(279), 139);
    EXPECT_EQ(Half(-1), 0);
    EXPECT_EQ(Half(-3), -1);
    EXPECT_EQ(Half(-5), -2);
    EXPECT_EQ(FieldOrigin(3, TSize{41, 41}), (TPoint{98, 98}));
    EXPECT_EQ(FieldOrigin(5, TSize{65, 65}), (TPoint{-2, -2}));
    EXPECT_EQ(CellAt(5, TSize{65, 65}, -2, -2), (TPlaceOnLayer{0, 0}));
    EXPECT_EQ(CellAt(5, TSize{65, 65}, -3, 0), std::nullopt);
    EXPECT_EQ(ClearingRect(TSize{65, 65}), (TRect{-35, -35, 355, 355}));
}

// Every picture drawn for the game has square tiles, so a width taken for a height would pass
// everything above. These tiles are not square; each expectation is worked out from the rules:
// origin x = (320 - W*N) / 2 and y = (320 - H*N) / 2, truncated; a place W wide and H high;
// the clearing rectangle six tiles each way, centred the same way.
TEST(Geometry, TilesThatAreNotSquareKeepWidthAndHeightApart) {
    struct Case {
        TSize tile;
        int32_t size;
        TPoint origin;
        TPlaceOnLayer place;
        TRect rect;
        TRect clearing;
    };
    const Case cases[] = {
        // x (320-120)/2, y (320-200)/2; place (2,1) at 100+2*30, 60+1*50.
        {{30, 50}, 4, {100, 60}, {2, 1}, {160, 110, 190, 160}, {70, 10, 250, 310}},
        // x (320-250)/2, y (320-150)/2; place (4,4) at 35+4*50, 85+4*30.
        {{50, 30}, 5, {35, 85}, {4, 4}, {235, 205, 285, 235}, {10, 70, 310, 250}},
        // x 197/2, y 203/2, both truncated; place (2,2) at 98+2*41, 101+2*39.
        {{41, 39}, 3, {98, 101}, {2, 2}, {180, 179, 221, 218}, {37, 43, 283, 277}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.tile.Width << "x" << c.tile.Height << " tile, size " << c.size);
        EXPECT_EQ(FieldOrigin(c.size, c.tile), c.origin);
        EXPECT_EQ(CellRect(c.size, c.tile, c.place.Column, c.place.Row), c.rect);
        EXPECT_EQ(ClearingRect(c.tile), c.clearing);
    }

    // The 30x50 tile at size 4: the field covers x 100..219 and y 60..259.
    const std::vector<PointCase> points = {
        {4, 100, 60, TPlaceOnLayer{0, 0}},  {4, 129, 109, TPlaceOnLayer{0, 0}},
        {4, 130, 109, TPlaceOnLayer{1, 0}}, {4, 129, 110, TPlaceOnLayer{0, 1}},
        {4, 219, 259, TPlaceOnLayer{3, 3}}, {4, 220, 100, std::nullopt},
        {4, 150, 260, std::nullopt},        {4, 99, 100, std::nullopt},
        {4, 150, 59, std::nullopt},
    };
    for (const PointCase& c : points)
        EXPECT_EQ(CellAt(c.size, TSize{30, 50}, c.x, c.y), c.place) << "at " << c.x << "," << c.y;
}
