// Random play through the real main window: seeded presses of every kind, commands answered
// every way, Help and About, and whole games won by the solver; after every event the window is
// checked against a small model of what the event should have done and against a fresh repaint
// of the field, at the density of the screen. TESSEL_RANDOM_SEED replays a run (the suite's is
// fixed), TESSEL_RANDOM_EVENTS sets its length; `make soak` plays a long one from a fresh seed.
#include "core/deal.h"
#include "tools/solver/solver.h"
#include "window_fixture.h"

#include <QElapsedTimer>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

using namespace tessel;
using namespace tessel::testing_ui;

namespace {

// SplitMix64: small, and the same sequence on every platform, so that a seed replays anywhere.
class TDice {
public:
    explicit TDice(uint64_t seed) : State(seed) {}
    uint64_t Next() {
        uint64_t z = State += 0x9E3779B97F4A7C15;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    int Below(int n) { return int(Next() % uint64_t(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    template <typename T> T Pick(std::initializer_list<T> items) {
        return items.begin()[Below(int(items.size()))];
    }

private:
    uint64_t State;
};

// The offscreen platform says at every raise of a window and every change of its size hints
// that it does neither: thousands of lines in a long run, over the line that replays it. While
// one of these lives, those two are dropped; every other message is passed on.
class TQuietOffscreenPlatform {
public:
    TQuietOffscreenPlatform() { Previous = qInstallMessageHandler(&Handle); }
    ~TQuietOffscreenPlatform() { qInstallMessageHandler(Previous); }
    TQuietOffscreenPlatform(const TQuietOffscreenPlatform&) = delete;
    TQuietOffscreenPlatform& operator=(const TQuietOffscreenPlatform&) = delete;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && (text == u"This plugin does not support raise()" ||
                                     text == u"This plugin does not support propagateSizeHints()"))
            return;
        if (Previous)
            Previous(type, context, text);
    }
    static inline QtMessageHandler Previous = nullptr;
};

uint64_t FromEnvironment(const char* name, uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
}

// The clock reading the deal gets during the run, drawn by the test for the next deal.
uint32_t ClockReading = 0;
int DealClockReads = 0;
uint32_t TestClock() {
    ++DealClockReads;
    return ClockReading;
}

QString BoxSeen(const QString& caption, const QString& text, int type) {
    return QStringLiteral("%1: %2 (type %3)").arg(caption, text).arg(type);
}
const QString AbandonBox =
    BoxSeen("Tessel", QStringLiteral("Вы действительно хотите прервать текущую игру?"), MB_YESNO);
const QString SolvedBox =
    BoxSeen("Tessel", QStringLiteral("Головоломка разгадана успешно !"), MB_OK);

// The picture's layout with the 40x40 tile and the 24x41 arrow.
constexpr int TileSide = 40;
int Origin(int32_t size) {
    return (320 - TileSide * size) / 2;
}
bool OnArrow(int x, int y) {
    return x >= 290 && x <= 314 && y >= 139 && y <= 180; // one pixel wider and higher
}

// What the window should hold after each event, from the rules stated afresh: the places in
// use, the size, the layer, whether a game runs, the hints, the boxes the event shows.
struct TModel {
    TField Field;
    bool HintsHidden = false;
    QStringList Boxes;
    int DealReads = 0;
    std::set<uint32_t> Dealt;

    void LaySolved(int32_t size) {
        Field.FieldSize = size;
        Field.Layer = 0;
        int32_t next = 1;
        for (int32_t layer = 0; layer < 2; ++layer)
            for (int32_t row = 0; row < size; ++row)
                for (int32_t column = 0; column < size; ++column)
                    Field.Cells[column][row][layer] = next++;
        Field.Cells[size - 1][size - 1][1] = 0;
    }
    bool Solved() const {
        TModel solved;
        solved.LaySolved(Field.FieldSize);
        return Differs(solved.Field).empty();
    }
    TPlace Empty() const {
        const int32_t n = Field.FieldSize;
        for (int32_t layer = 0; layer < 2; ++layer)
            for (int32_t row = 0; row < n; ++row)
                for (int32_t column = 0; column < n; ++column)
                    if (Field.Cells[column][row][layer] == 0)
                        return {column, row, layer};
        return {};
    }
    // The first place in use where the other field holds something else.
    std::string Differs(const TField& other) const {
        const int32_t n = Field.FieldSize;
        for (int32_t layer = 0; layer < 2; ++layer)
            for (int32_t row = 0; row < n; ++row)
                for (int32_t column = 0; column < n; ++column)
                    if (other.Cells[column][row][layer] != Field.Cells[column][row][layer])
                        return "place (" + std::to_string(column) + ", " + std::to_string(row) +
                               ", " + std::to_string(layer) + ") holds " +
                               std::to_string(other.Cells[column][row][layer]) + ", not " +
                               std::to_string(Field.Cells[column][row][layer]);
        return {};
    }

    // A press anywhere on the picture: the arrow switches the layer, game or not; during a game
    // the tile shown on the place pressed goes into the empty place when that is its twin or
    // its neighbour on the layer shown, and a press on the empty place brings up its twin; and
    // any press during a game may be the one that finds it solved.
    void Press(int x, int y) {
        if (OnArrow(x, y))
            Field.Layer = 1 - Field.Layer;
        if (!Field.InGame)
            return;
        const int32_t n = Field.FieldSize;
        const int origin = Origin(n);
        if (x >= origin && y >= origin && x < origin + TileSide * n && y < origin + TileSide * n)
            Move((x - origin) / TileSide, (y - origin) / TileSide);
        if (Solved()) {
            Field.InGame = 0;
            Boxes << SolvedBox;
        }
    }
    void Move(int32_t column, int32_t row) {
        const TPlace empty = Empty();
        const int32_t layer = Field.Layer;
        if (empty.Column == column && empty.Row == row)
            std::swap(Field.Cells[column][row][0], Field.Cells[column][row][1]);
        else if (empty.Layer == layer &&
                 std::abs(empty.Column - column) + std::abs(empty.Row - row) == 1)
            std::swap(Field.Cells[column][row][layer], Field.Cells[empty.Column][empty.Row][layer]);
    }

    // New game (size 0) or a field size, with the answer the question would get during a game:
    // only Yes abandons it.
    void Command(int32_t size, int answer, uint32_t dealSeed) {
        HintsHidden = true;
        if (Field.InGame) {
            Boxes << AbandonBox;
            if (answer != IDYES)
                return;
        }
        if (size == 0) {
            // A reading dealt before in the run deals the first seed above it not dealt yet.
            while (Dealt.count(dealSeed) != 0)
                ++dealSeed;
            DealFieldFromSeed(Field, dealSeed);
            Dealt.insert(dealSeed);
            ++DealReads;
            Field.InGame = 1;
        } else {
            LaySolved(size);
            Field.InGame = 0;
        }
    }
};

struct TStatistics {
    int Presses = 0, DoubleClicks = 0, Commands = 0, Questions = 0, RealBoxes = 0, Modals = 0,
        OtherKeys = 0, Wins = 0, SolverPresses = 0;
};

class RandomPlay : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        TBitmap background;
        background.LoadFromResourceName("Background");
        Background = background.Picture(Main->Image->Density());
        Scratch = Background.copy();
        Model.LaySolved(4); // the start-up target
        WasClock = DealClock;
        DealClock = TestClock;
        DealtSeeds.clear();
        DealClockReads = 0;
        AnswerWithDice();
    }
    void TearDown() override {
        DealClock = WasClock;
        MainWindow::TearDown();
    }

    void AnswerWithDice() {
        Application->MessageBoxAnswerer = [this](const QString& text, const QString& caption,
                                                 int type) {
            Seen << BoxShown(caption, text, type);
            // The solved message's result is not read: any answer must do.
            return type == MB_YESNO ? NextAnswer : Dice.Pick({IDOK, IDYES, IDNO, 0});
        };
    }

    // A box as it came up, with what was wrong at that moment: the question comes before the
    // command changes anything, the solved message once the game is over and painted.
    QString BoxShown(const QString& caption, const QString& text, int type) {
        QString shown = BoxSeen(caption, text, type);
        if (type == MB_YESNO && Field != FieldBefore)
            shown += " after the field changed";
        if (type != MB_YESNO && (Field.InGame != 0 || Main->Image->Bitmap() != RepaintedAfresh()))
            shown += " before the game was over and painted";
        return shown;
    }

    // One random event, or a whole game to its win.
    void Step() {
        const int roll = Dice.Below(1000);
        if (roll < 600)
            Press(RandomPoint(), false);
        else if (roll < 680)
            Press(RandomPoint(), true);
        else if (roll < 780)
            Command(0);
        else if (roll < 860)
            Command(Dice.Pick({3, 4, 5, 6}));
        else if (roll < 880)
            OtherKey();
        else if (roll < 883)
            HelpOrAbout();
        else if (roll < 885)
            PlayToWin();
        else
            Press(MovingPoint(), false);
    }

    void Press(QPoint at, bool twice) {
        const Qt::MouseButton button =
            Dice.Pick({Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
        Qt::KeyboardModifiers keys;
        if (Dice.OneIn(3)) {
            const int held = Dice.Below(8);
            keys.setFlag(Qt::ShiftModifier, held & 1);
            keys.setFlag(Qt::ControlModifier, held & 2);
            keys.setFlag(Qt::AltModifier, held & 4);
        }
        Model.Press(at.x(), at.y());
        if (twice) {
            // As X delivers a double-click: a press, and the second press as a double-click.
            Model.Press(at.x(), at.y());
            QTest::mouseClick(Main->Image, button, keys, at);
            QTest::mouseDClick(Main->Image, button, keys, at);
            QTest::mouseRelease(Main->Image, button, keys, at);
            ++Counts.DoubleClicks;
        } else {
            QTest::mousePress(Main->Image, button, keys, at);
            QTest::mouseRelease(Main->Image, button, keys, at);
            ++Counts.Presses;
        }
        Check([&] {
            std::ostringstream what;
            what << (twice ? "double-click " : "press ") << int(button) << " with keys "
                 << int(keys) << " at (" << at.x() << ", " << at.y() << ")";
            return what.str();
        });
    }

    // F2 (size 0) or F5..F8, by key or menu item; during a game the question is answered Yes,
    // No, dismissed, or with what a box that failed to open returns; now and then by a person
    // at the real box.
    void Command(int32_t size) {
        QAction* const items[] = {Main->NewGame, nullptr,     nullptr,    Main->pole3,
                                  Main->pole4,   Main->pole5, Main->pole6};
        const Qt::Key keys[] = {Qt::Key_F2, Qt::Key_unknown, Qt::Key_unknown, Qt::Key_F5,
                                Qt::Key_F6, Qt::Key_F7,      Qt::Key_F8};
        const bool byKey = !Dice.OneIn(5);
        auto command = [&] { byKey ? Key(keys[size]) : items[size]->trigger(); };

        const bool asked = Model.Field.InGame == 1;
        const bool real = asked && Dice.OneIn(40);
        const int way = Dice.Below(5); // at the real box: Escape, close, No, Enter, Yes
        const int answer =
            real ? (way < 3 ? IDNO : IDYES) : Dice.Pick({IDYES, IDYES, IDNO, IDNO, IDCANCEL, 0});
        ClockReading = uint32_t(Dice.Next());
        Model.Command(size, answer, ClockReading);
        FieldBefore = Field;
        if (real) {
            ShowRealBoxes();
            WithModal(command, [&](QWidget* modal) { AnswerQuestion(modal, way); });
            AnswerWithDice();
            ++Counts.RealBoxes;
        } else {
            NextAnswer = answer;
            command();
        }
        Counts.Commands += 1;
        Counts.Questions += asked;
        Check([&] {
            return std::string(size == 0 ? "New game" : "field " + std::to_string(size)) +
                   (byKey ? " by key" : " from the menu") +
                   (asked ? (real ? ", real box way " + std::to_string(way)
                                  : ", answered " + std::to_string(answer))
                          : "");
        });
    }

    void AnswerQuestion(QWidget* modal, int way) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            ModalProblem = "the question is no message box";
            modal->close();
            return;
        }
        const bool yesNo = box->button(QMessageBox::Yes) && box->button(QMessageBox::No);
        Seen << BoxShown(box->windowTitle(), box->text(), yesNo ? MB_YESNO : MB_OK);
        // The OK box has four ways out, the question a fifth: its Yes button.
        switch (yesNo ? way : way % 4) {
        case 0:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case 1:
            box->close();
            break;
        case 2:
            box->button(yesNo ? QMessageBox::No : QMessageBox::Ok)->click();
            break;
        case 3:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        default:
            box->button(QMessageBox::Yes)->click();
        }
    }

    // Keys the main window has no command for.
    void OtherKey() {
        const Qt::Key key = Dice.Pick({Qt::Key_F3, Qt::Key_F4, Qt::Key_F9, Qt::Key_F11, Qt::Key_F12,
                                       Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space});
        Key(key);
        ++Counts.OtherKeys;
        Check([&] { return "key " + QKeySequence(key).toString().toStdString(); });
    }

    // Help by F1 or its menu item, About by its menu item; closed by OK, Enter, Space or the
    // close box. Neither touches the game.
    void HelpOrAbout() {
        const bool help = Dice.OneIn(2);
        const bool byKey = Dice.OneIn(2);
        const int way = Dice.Below(4);
        TForm* const form = help ? static_cast<TForm*>(Help.get()) : About.get();
        TButton* const ok = help ? Help->OK : About->Button1;
        WithModal(
            [&] {
                if (help && byKey)
                    Key(Qt::Key_F1);
                else
                    (help ? Main->HelpGame : Main->AboutGame)->trigger();
            },
            [&](QWidget* modal) {
                if (modal != form)
                    ModalProblem = "another window came up";
                if (way == 0)
                    QTest::mouseClick(ok, Qt::LeftButton);
                else if (way == 1)
                    QTest::keyClick(ok, Qt::Key_Return);
                else if (way == 2)
                    QTest::keyClick(ok, Qt::Key_Space);
                else
                    modal->close();
            });
        ++Counts.Modals;
        Check([&] {
            return std::string(help ? "Help" : "About") + " closed way " + std::to_string(way);
        });
    }

    // A whole game won by the solver from wherever it stands, by presses on the places and on
    // the arrow where the next move is on the other layer; a new game first if none runs. The
    // winning press is now and then a double-click or answered at the real box.
    void PlayToWin() {
        if (!Model.Field.InGame)
            Command(0);
        const std::vector<TPlace> moves = SolveField(Model.Field);
        const int finish = Dice.Below(4); // 0: double-click, 1: the real box, else a press
        const int way = Dice.Below(4);
        for (size_t i = 0; i < moves.size() && Model.Field.InGame && !Failed; ++i) {
            const TPlace to = moves[i];
            const bool across = to.Layer != Model.Empty().Layer;
            if ((!across && Model.Field.Layer != to.Layer) || (across && Dice.OneIn(8))) {
                Press(ArrowPoint(), false);
                ++Counts.SolverPresses;
            }
            const QPoint at = PlacePoint(to.Column, to.Row);
            ++Counts.SolverPresses;
            if (i + 1 < moves.size() || finish > 1) {
                Press(at, false);
            } else if (finish == 0) {
                Press(at, true);
            } else {
                Model.Press(at.x(), at.y());
                ShowRealBoxes();
                WithModal([&] { QTest::mouseClick(Main->Image, Qt::LeftButton, {}, at); },
                          [&](QWidget* modal) { AnswerQuestion(modal, way); });
                AnswerWithDice();
                ++Counts.RealBoxes;
                Check([] { return std::string("the winning press, real box"); });
            }
        }
        if (moves.empty() && Model.Field.InGame && !Failed)
            Press(ArrowPoint(), false); // a solved deal ends at the first press
        Counts.Wins += !Failed && !Model.Field.InGame;
    }

    QPoint PlacePoint(int32_t column, int32_t row) {
        const int origin = Origin(Model.Field.FieldSize);
        auto offset = [&] {
            return Dice.OneIn(4) ? Dice.Pick({0, TileSide - 1}) : Dice.Below(TileSide);
        };
        return {origin + TileSide * column + offset(), origin + TileSide * row + offset()};
    }
    QPoint ArrowPoint() {
        QPoint at(290 + Dice.Below(25), 139 + Dice.Below(42));
        if (Dice.OneIn(3))
            Dice.OneIn(2) ? at.setX(314) : at.setY(180); // the margin beside the picture
        return at;
    }
    // A point on a place whose press moves a tile, on the layer shown: beside the empty place, over
    // it, or the empty place itself.
    QPoint MovingPoint() {
        const TPlace empty = Model.Empty();
        const int32_t n = Model.Field.FieldSize;
        if (empty.Layer != Model.Field.Layer)
            return PlacePoint(empty.Column, empty.Row);
        const int step = Dice.Below(5);
        const int32_t column = empty.Column + (step == 1) - (step == 2);
        const int32_t row = empty.Row + (step == 3) - (step == 4);
        if (column < 0 || row < 0 || column >= n || row >= n)
            return PlacePoint(empty.Column, empty.Row);
        return PlacePoint(column, row);
    }
    QPoint RandomPoint() {
        const int32_t n = Model.Field.FieldSize;
        const int origin = Origin(n), end = origin + TileSide * n;
        switch (Dice.Below(10)) {
        case 0:
        case 1:
            return PlacePoint(Dice.Below(n), Dice.Below(n));
        case 2:
        case 3:
            return ArrowPoint();
        case 4: // just off the arrow
            if (Dice.OneIn(2))
                return {Dice.Pick({289, 315}), 139 + Dice.Below(42)};
            return {290 + Dice.Below(25), Dice.Pick({138, 181})};
        case 5: // between the largest field and the arrow
            return {280 + Dice.Below(10), Dice.Below(320)};
        case 6: // just off the field
            if (Dice.OneIn(2))
                return {Dice.Pick({origin - 1, end}), origin + Dice.Below(end - origin)};
            return {origin + Dice.Below(end - origin), Dice.Pick({origin - 1, end})};
        default: // anywhere: the frame, the layer number, the field
            return {Dice.Below(390), Dice.Below(320)};
        }
    }

    // After every event: the field is a field, agrees with the model, and the picture is what
    // a full repaint of it paints.
    template <typename Describe> void Check(Describe what) {
        ++Events;
        QCoreApplication::processEvents(); // the paints a real event loop would run now
        const std::string problem = Mismatch();
        Seen.clear();
        Model.Boxes.clear();
        ModalProblem.clear();
        Recent.push_back(what());
        if (Recent.size() > 12)
            Recent.pop_front();
        if (problem.empty() && !HasFailure())
            return;
        Failed = true;
        std::string recent;
        for (const std::string& event : Recent)
            recent += "\n  " + event;
        ADD_FAILURE() << "event " << Events << " of the run with TESSEL_RANDOM_SEED=" << Seed
                      << ": " << problem << "\nthe events up to it:" << recent;
    }

    // What FreshPicture gives, without its costs: the background is decoded once and the
    // repaint goes into the same image every time, so that a check allocates nothing.
    const QImage& RepaintedAfresh() {
        std::memcpy(Scratch.bits(), Background.constBits(), size_t(Background.sizeInBytes()));
        TCanvas canvas(Scratch);
        DrawField({canvas, Field, Pictures, {}});
        return Scratch;
    }

    std::string Mismatch() {
        const int32_t n = Field.FieldSize;
        if (!IsValidFieldSize(n))
            return "FieldSize is " + std::to_string(n);
        if (Field.Layer != 0 && Field.Layer != 1)
            return "Layer is " + std::to_string(Field.Layer);
        if (Field.InGame != 0 && Field.InGame != 1)
            return "InGame is " + std::to_string(Field.InGame);
        std::vector<bool> held(PlaceCount(n), false);
        for (int32_t k = 0; k < PlaceCount(n); ++k) {
            const int32_t value = Cell(Field, PlaceInReadingOrder(n, k));
            if (value < 0 || value >= PlaceCount(n) || held[value])
                return "place " + std::to_string(k) + " holds " + std::to_string(value) +
                       ": the field is no arrangement";
            held[value] = true;
        }
        if (n != Model.Field.FieldSize)
            return "FieldSize is " + std::to_string(n) + ", not " +
                   std::to_string(Model.Field.FieldSize);
        if (Field.InGame != Model.Field.InGame)
            return "InGame is " + std::to_string(Field.InGame);
        if (Field.Layer != Model.Field.Layer)
            return "Layer is " + std::to_string(Field.Layer);
        if (const std::string differs = Model.Differs(Field); !differs.empty())
            return differs;
        if (Main->NLevel->Caption() != QString::number(Field.Layer + 1))
            return "NLevel shows " + Main->NLevel->Caption().toStdString();
        if (Main->Label1->isVisible() == Model.HintsHidden ||
            Main->Label2->isVisible() == Model.HintsHidden)
            return Model.HintsHidden ? "the hints are shown" : "the hints are hidden";
        if (Seen != Model.Boxes)
            return "the boxes shown were [" + Seen.join("; ").toStdString() + "], not [" +
                   Model.Boxes.join("; ").toStdString() + "]";
        if (!ModalProblem.empty())
            return ModalProblem;
        if (DealClockReads != Model.DealReads)
            return "the deal read the clock " + std::to_string(DealClockReads) + " times, not " +
                   std::to_string(Model.DealReads);
        if (QApplication::activeModalWidget())
            return "a modal window is still open";
        const QImage& shown = Main->Image->Bitmap();
        const QImage& fresh = RepaintedAfresh();
        if (shown != fresh) {
            QRect wrong;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (shown.pixel(x, y) != fresh.pixel(x, y))
                        wrong |= QRect(x, y, 1, 1);
            return "the picture differs from a fresh repaint within (" +
                   std::to_string(wrong.left()) + ", " + std::to_string(wrong.top()) + ")-(" +
                   std::to_string(wrong.right()) + ", " + std::to_string(wrong.bottom()) + ")";
        }
        return {};
    }

    uint64_t Seed = 0;
    TDice Dice{0};
    TModel Model;
    TStatistics Counts;
    int Events = 0;
    bool Failed = false;
    int NextAnswer = IDYES;
    QStringList Seen;
    TField FieldBefore;
    std::string ModalProblem;
    std::deque<std::string> Recent;
    uint32_t (*WasClock)() = nullptr;
    QImage Background, Scratch;
};

} // namespace

TEST_F(RandomPlay, EveryEventDoesWhatItShouldAndRepaintsExactly) {
    // The ordinary suite plays the same run every time, so that a rare failure cannot block an
    // unrelated change; `make soak` plays long runs from fresh seeds.
    Seed = FromEnvironment("TESSEL_RANDOM_SEED", 20261222);
    // On a scaled screen, where every repaint has more pixels to check, a shorter run.
    const bool scaled = Main->devicePixelRatioF() != 1;
    const int length = int(FromEnvironment("TESSEL_RANDOM_EVENTS", scaled ? 1000 : 3000));
    const std::string replay = "TESSEL_RANDOM_SEED=" + std::to_string(Seed) +
                               " TESSEL_RANDOM_EVENTS=" + std::to_string(length);
    std::cout << "random play: " << replay << std::endl;
    // Said again at the end, however the run ends, where the reader of a long run looks.
    struct TSayAtEnd {
        std::string Line;
        ~TSayAtEnd() { std::cout << Line << std::endl; }
    } const sayAtEnd{"random play replays with " + replay};
    const TQuietOffscreenPlatform quiet;
    Dice = TDice(Seed);
    QElapsedTimer clock;
    clock.start();

    ASSERT_EQ(RepaintedAfresh(), FreshPicture());
    Check([] { return std::string("start-up"); });
    while (Events < length && !Failed)
        Step();
    if (!Failed)
        PlayToWin(); // at least one game to its win in every run
    ASSERT_FALSE(Failed);
    ASSERT_GE(Counts.Wins, 1);
    std::cout << "random play: " << Events << " events in " << clock.elapsed()
              << " ms: " << Counts.Presses << " presses (" << Counts.SolverPresses
              << " of them the solver's), " << Counts.DoubleClicks << " double-clicks, "
              << Counts.Commands << " commands (" << Counts.Questions << " asked, "
              << Counts.RealBoxes << " real boxes), " << Counts.Modals << " Help/About, "
              << Counts.OtherKeys << " other keys, " << Counts.Wins << " games won" << std::endl;
}
