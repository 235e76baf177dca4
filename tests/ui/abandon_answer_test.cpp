// The abandon question's answer: only No keeps the game. Whatever else the box returns, the 0
// of a box that failed to open included, lets New game and the field sizes go on.
#include "core/deal.h"
#include "window_fixture.h"

using namespace tessel;
using namespace tessel::testing_ui;

namespace {

int ClockReads = 0;
uint32_t CountingClock() {
    return uint32_t(++ClockReads);
}

} // namespace

// Pins the check that once went on only for an explicit Yes, so that a box returning 0 or
// IDCANCEL kept the game.
TEST_F(MainWindow, OnlyNoKeepsTheGame) {
    uint32_t (*const wasClock)() = DealClock;
    DealClock = CountingClock;
    const std::pair<int, bool> answers[] = {
        {IDNO, false}, {IDYES, true}, {0, true}, {IDCANCEL, true}, {IDOK, true}};
    for (const auto& [answer, goesOn] : answers) {
        AnswerBoxesWith(IDYES);
        Key(Qt::Key_F6);
        Key(Qt::Key_F2);
        AnswerBoxesWith(answer);
        Boxes.clear();
        const int reads = ClockReads;
        Key(Qt::Key_F2);
        EXPECT_EQ(ClockReads - reads, goesOn ? 1 : 0) << "New game, answer " << answer;
        EXPECT_EQ(Field.InGame, 1);
        Key(Qt::Key_F5);
        EXPECT_EQ(Field.FieldSize, goesOn ? 3 : 4) << "field 3x3, answer " << answer;
        EXPECT_EQ(Field.InGame, goesOn ? 0 : 1) << "field 3x3, answer " << answer;
        EXPECT_EQ(Boxes.size(), 2U) << answer;
    }
    DealClock = wasClock;
}
