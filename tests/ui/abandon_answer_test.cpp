// The abandon question's answer: only an explicit Yes abandons the game in progress. No, and
// whatever else a box may return (0 for a box that failed to open, Cancel, OK), keeps it.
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

TEST_F(MainWindow, OnlyYesAbandonsTheGame) {
    uint32_t (*const wasClock)() = DealClock;
    DealClock = CountingClock;
    const std::pair<int, bool> answers[] = {
        {IDYES, true}, {IDNO, false}, {0, false}, {IDCANCEL, false}, {IDOK, false}};
    for (const auto& [answer, abandons] : answers) {
        AnswerBoxesWith(IDYES);
        Key(Qt::Key_F6);
        Key(Qt::Key_F2);
        AnswerBoxesWith(answer);
        Boxes.clear();
        const TField before = Field;
        const int reads = ClockReads;
        Key(Qt::Key_F2);
        EXPECT_EQ(ClockReads - reads, abandons ? 1 : 0) << "New game, answer " << answer;
        if (!abandons) {
            EXPECT_EQ(Field, before) << answer;
        }
        EXPECT_EQ(Field.InGame, 1);
        Key(Qt::Key_F5);
        EXPECT_EQ(Field.FieldSize, abandons ? 3 : 4) << "field 3x3, answer " << answer;
        EXPECT_EQ(Field.InGame, abandons ? 0 : 1) << "field 3x3, answer " << answer;
        EXPECT_EQ(Boxes.size(), 2U) << answer;
    }
    DealClock = wasClock;
}
