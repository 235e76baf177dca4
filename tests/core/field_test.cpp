// The solved arrangement and ResetField: sizes, the spare places, the layer, rejection.
#include "core/field.h"
#include "core/moves.h"
#include "tests/support/printers.h"

#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tessel;

namespace {

TField FilledWith(int32_t value) {
    TField field;
    for (auto& column : field.Cells)
        for (auto& row : column)
            for (auto& cell : row)
                cell = value;
    return field;
}

} // namespace

class ResetFieldForEachSize : public testing::TestWithParam<int32_t> {};

// Every size: 1..N^2 on the first layer and N^2+1..2N^2-1 on the second in reading order,
// the empty place bottom right of the second layer, and the highest tile just left of it.
TEST_P(ResetFieldForEachSize, LaysOutTheSolvedArrangement) {
    const int32_t n = GetParam();
    TField field;
    ResetField(field, n);
    EXPECT_EQ(field.FieldSize, n);
    int32_t expected = 1;
    for (int32_t layer = 0; layer < 2; ++layer)
        for (int32_t row = 0; row < n; ++row)
            for (int32_t column = 0; column < n; ++column) {
                const bool last = layer == 1 && row == n - 1 && column == n - 1;
                EXPECT_EQ(field.Cells[column][row][layer], last ? 0 : expected++)
                    << "column " << column << " row " << row << " layer " << layer;
            }
    EXPECT_EQ(field.Cells[n - 2][n - 1][1], 2 * n * n - 1);
    EXPECT_TRUE(IsSolved(field));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResetFieldForEachSize, testing::Values(3, 4, 5, 6));

// After a 6x6 game, ResetField(3) writes only the 3x3 corners; the rest keep their values.
TEST(ResetField, LeavesSparePlacesOfALargerGameAlone) {
    TField field = FilledWith(99);
    ResetField(field, 3);
    for (int32_t column = 0; column < MaxFieldSize; ++column)
        for (int32_t row = 0; row < MaxFieldSize; ++row)
            for (int32_t layer = 0; layer < 2; ++layer)
                if (column >= 3 || row >= 3) {
                    EXPECT_EQ(field.Cells[column][row][layer], 99);
                }
    EXPECT_EQ(field.Cells[0][0][0], 1);
    EXPECT_EQ(field.Cells[1][2][1], 17);
    EXPECT_EQ(field.Cells[2][2][1], 0);
}

// The first layer comes back on display; InGame is the caller's business.
TEST(ResetField, ShowsTheFirstLayerAndKeepsInGame) {
    TField field;
    field.Layer = 1;
    field.InGame = 1;
    ResetField(field, 5);
    EXPECT_EQ(field.Layer, 0);
    EXPECT_EQ(field.InGame, 1);
    field.Cells[0][0][0] = 7;
    ResetField(field, 5); // the same size lays the arrangement out again
    EXPECT_EQ(field.Cells[0][0][0], 1);
}

// A size the field has no room for is refused before anything is written.
TEST(ResetField, RejectsSizesOutsideThreeToSix) {
    for (const int32_t size : {INT_MIN, -4, 0, 1, 2, 7, 8, 36, INT_MAX}) {
        TField field = FilledWith(5);
        field.FieldSize = 4;
        field.Layer = 1;
        const TField before = field;
        EXPECT_THROW(ResetField(field, size), std::invalid_argument) << size;
        EXPECT_EQ(field, before) << size;
    }
}

TEST(ReadingOrder, RunsThroughTheFirstLayerThenTheSecond) {
    EXPECT_EQ(PlaceInReadingOrder(3, 0), (TPlace{0, 0, 0}));
    EXPECT_EQ(PlaceInReadingOrder(3, 5), (TPlace{2, 1, 0}));
    EXPECT_EQ(PlaceInReadingOrder(3, 9), (TPlace{0, 0, 1}));
    EXPECT_EQ(PlaceInReadingOrder(3, 17), (TPlace{2, 2, 1}));
    EXPECT_EQ(PlaceInReadingOrder(6, 71), (TPlace{5, 5, 1}));
}
