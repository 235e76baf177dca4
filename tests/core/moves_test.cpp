// PressCell and IsSolved: the press table, the worked game to its end, border places.
#include "core/moves.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace tessel;

namespace {

// Builds a field from its two layers written row by row, '.' for the empty place. Spare places
// are set to 0, so a test that reaches past the border finds a false empty place there.
TField FieldFrom(int32_t n, const std::string& first, const std::string& second,
                 int32_t layer = 0) {
    TField field;
    field.FieldSize = n;
    field.Layer = layer;
    field.InGame = 1;
    const std::string layers[2] = {first, second};
    for (int32_t l = 0; l < 2; ++l) {
        std::istringstream words(layers[l]);
        for (int32_t k = 0; k < n * n; ++k) {
            std::string word;
            words >> word;
            field.Cells[k % n][k / n][l] = word == "." ? 0 : std::stoi(word);
        }
    }
    return field;
}

std::vector<TPlaceOnLayer> Changed(const TChangedPlaces& changed) {
    return {changed.begin(), changed.end()};
}

} // namespace

// The worked game: tile 8 slides left, then the empty place takes 9 up from the second layer
// and the field is solved.
TEST(PressCell, WorkedGameToTheSolvedArrangement) {
    TField field = FieldFrom(3, "1 2 3  4 5 6  7 . 8", "10 11 12  13 14 15  16 17 9");
    EXPECT_EQ(Changed(PressCell(field, 2, 2)), (std::vector<TPlaceOnLayer>{{1, 2}, {2, 2}}));
    EXPECT_EQ(field.Cells[1][2][0], 8);
    EXPECT_EQ(field.Cells[2][2][0], 0);
    EXPECT_FALSE(IsSolved(field));

    EXPECT_EQ(Changed(PressCell(field, 2, 2)), (std::vector<TPlaceOnLayer>{{2, 2}}));
    EXPECT_EQ(field.Cells[2][2][0], 9);
    EXPECT_EQ(field.Cells[2][2][1], 0);
    EXPECT_TRUE(IsSolved(field));
    EXPECT_EQ(field.InGame, 1); // ending the game is the caller's step
}

// The same position seen from the second layer: only the place above the empty one moves.
TEST(PressCell, BetweenLayersFromTheSecondLayer) {
    const std::string first = "1 2 3  4 5 6  7 8 .", second = "10 11 12  13 14 15  16 17 9";
    for (int32_t column = 0; column < 3; ++column)
        for (int32_t row = 0; row < 3; ++row) {
            if (column == 2 && row == 2)
                continue;
            TField field = FieldFrom(3, first, second, 1);
            const TField before = field;
            EXPECT_EQ(PressCell(field, column, row).Count, 0) << column << "," << row;
            EXPECT_EQ(field, before);
        }
    TField field = FieldFrom(3, first, second, 1);
    EXPECT_EQ(Changed(PressCell(field, 2, 2)), (std::vector<TPlaceOnLayer>{{2, 2}}));
    EXPECT_EQ(field.Layer, 1);
    EXPECT_TRUE(IsSolved(field));
}

// The four rows of the press table, each in every direction it can arise.
TEST(PressCell, PressTable) {
    struct Case {
        const char* what;
        std::string first, second;
        int32_t layer, column, row;
        std::vector<TPlaceOnLayer> changed;
        int32_t newFirst, newSecond; // values at the pressed place afterwards
    };
    const std::vector<Case> cases = {
        {"empty place: tile comes up",
         "1 2 3 4 . 6 7 8 9",
         "10 11 12 13 5 15 16 17 14",
         0,
         1,
         1,
         {{1, 1}},
         5,
         0},
        {"tile over empty: goes down",
         "1 2 3 4 5 6 7 8 9",
         "10 11 12 13 . 15 16 17 14",
         0,
         1,
         1,
         {{1, 1}},
         0,
         5},
        {"slide left",
         ". 2 3 4 5 6 7 8 9",
         "10 11 12 13 1 15 16 17 14",
         0,
         1,
         0,
         {{0, 0}, {1, 0}},
         0,
         11},
        {"slide up",
         "1 2 3 . 5 6 7 8 9",
         "10 11 12 13 4 15 16 17 14",
         0,
         0,
         2,
         {{0, 1}, {0, 2}},
         0,
         16},
        {"slide right",
         "1 2 3 4 5 . 7 8 9",
         "10 11 12 13 6 15 16 17 14",
         0,
         1,
         1,
         {{2, 1}, {1, 1}},
         0,
         6},
        {"slide down",
         "1 2 3 4 5 6 7 8 9",
         "10 11 12 13 . 15 16 17 14",
         1,
         1,
         0,
         {{1, 1}, {1, 0}},
         2,
         0},
        {"no empty neighbour",
         "1 2 3 4 5 6 7 8 9",
         "10 11 12 13 14 15 16 17 .",
         0,
         0,
         0,
         {},
         1,
         10},
        {"row end is not next to the next row's start",
         "1 2 . 4 5 6 7 8 9",
         "10 11 12 13 14 15 16 17 3",
         0,
         0,
         1,
         {},
         4,
         13},
        {"empty on the hidden layer",
         "1 2 3 4 5 6 7 8 9",
         ". 11 12 13 14 15 16 17 10",
         0,
         1,
         0,
         {},
         2,
         11},
    };
    for (const Case& c : cases) {
        TField field = FieldFrom(3, c.first, c.second, c.layer);
        EXPECT_EQ(Changed(PressCell(field, c.column, c.row)), c.changed) << c.what;
        EXPECT_EQ(field.Cells[c.column][c.row][0], c.newFirst) << c.what;
        EXPECT_EQ(field.Cells[c.column][c.row][1], c.newSecond) << c.what;
        EXPECT_EQ(field.Layer, c.layer) << c.what;
    }
}

// With zeros in the spare places, a press on the last column or row must not slide a tile
// out of the field; each border corner of a 6x6 field allows only its three moves.
TEST(PressCell, BorderPlacesLookNoFurtherThanTheField) {
    for (const int32_t n : {3, 6}) {
        TField field;
        ResetField(field, n);
        field.Cells[n - 1][n - 1][1] = 1000; // no empty place in use: every press moves nothing
        field.Cells[0][0][0] = 0;            // ...but one empty at the top-left, first layer
        field.Cells[0][0][1] = 1001;
        for (int32_t i = 0; i < n; ++i) {
            for (const TPlaceOnLayer place :
                 {TPlaceOnLayer{n - 1, i}, TPlaceOnLayer{i, n - 1}, TPlaceOnLayer{n - 1, n - 1}}) {
                TField copy = field;
                if (place.Column <= 1 && place.Row <= 1)
                    continue; // next to the empty place
                EXPECT_EQ(PressCell(copy, place.Column, place.Row).Count, 0)
                    << "n " << n << " at " << place.Column << "," << place.Row;
            }
        }
    }
    TField corner;
    ResetField(corner, 6);
    corner.Cells[4][5][0] = 0; // left of (5, 5)
    corner.Cells[5][5][1] = 5 * 6 + 5;
    EXPECT_EQ(Changed(PressCell(corner, 5, 5)), (std::vector<TPlaceOnLayer>{{4, 5}, {5, 5}}));
}

TEST(PressCell, RejectsPlacesOutsideTheField) {
    TField field;
    ResetField(field, 4);
    const TField before = field;
    for (const auto& [column, row] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {6, 6}})
        EXPECT_THROW(PressCell(field, column, row), std::out_of_range);
    EXPECT_EQ(field, before);
}

// IsSolved needs the whole reading order; the last place is never looked at, and the layer
// on display does not matter.
TEST(IsSolved, ChecksEveryPlaceButTheLast) {
    TField field;
    ResetField(field, 4);
    EXPECT_TRUE(IsSolved(field));
    field.Layer = 1;
    EXPECT_TRUE(IsSolved(field));
    for (int32_t k = 0; k + 1 < 32; ++k) {
        TField broken = field;
        int32_t& cell = broken.Cells[k % 4][(k % 16) / 4][k / 16];
        cell = cell == 1 ? 2 : 1;
        EXPECT_FALSE(IsSolved(broken)) << "place " << k;
    }
}
