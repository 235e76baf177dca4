// The main window: start-up, shortcuts, presses of every kind, the abandon question, the
// solved press, closing and exiting.
#include "core/deal.h"
#include "core/moves.h"
#include "tests/support/picture_journal.h"
#include "tests/support/run_command.h"
#include "window_fixture.h"

#include <QAbstractEventDispatcher>
#include <QMenuBar>
#include <QTimer>
#include <sstream>

using namespace tessel;
using namespace tessel::testing_ui;

namespace {

// One press from the solved 3x3 field: tile 9 lies on the second layer under an empty place.
void OnePressFromSolved() {
    ResetField(Field, 3);
    Field.Cells[2][2][1] = 9;
    Field.Cells[2][2][0] = 0;
    Field.InGame = 1;
}

using support::PictureOrder;
using support::TPictureJournal;

} // namespace

// Start-up: the solved 4x4 target on the first layer, no game, hints shown, the client area
// fixed at 390x320 with NLevel at x 320.
TEST_F(MainWindow, StartUpState) {
    EXPECT_EQ(Field.FieldSize, 4);
    EXPECT_EQ(Field.Layer, 0);
    EXPECT_EQ(Field.InGame, 0);
    EXPECT_TRUE(IsSolved(Field));
    EXPECT_EQ(Main->NLevel->Caption(), "1");
    EXPECT_EQ(Main->NLevel->Left(), 320);
    EXPECT_TRUE(Main->Label1->isVisible());
    EXPECT_TRUE(Main->Label2->isVisible());
    EXPECT_EQ(Main->ClientWidth(), 390);
    EXPECT_EQ(Main->ClientHeight(), 320);
    EXPECT_EQ(Main->Image->size(), QSize(390, 320));
    EXPECT_EQ(Main->Image->Bitmap(), FreshPicture());
    EXPECT_EQ(Main->windowTitle(), "Двухслойные пятнашки");
    EXPECT_FALSE(Main->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Main->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(Main->minimumSize(), Main->maximumSize()); // not resizable
}

// The menu as the player sees it: three menus, the items, their shortcuts.
TEST_F(MainWindow, MenuTree) {
    QStringList shown;
    for (QAction* menu : Main->MainMenu->actions()) {
        shown << menu->text();
        for (QAction* item : menu->menu()->actions())
            shown << "  " + item->text() + " " + item->shortcut().toString();
    }
    EXPECT_EQ(shown,
              QStringList({"Файл", "  Новая игра F2", "  Выход ", "Поле", "  3*3 F5", "  4*4 F6",
                           "  5*5 F7", "  6*6 F8", "Помощь", "  Помощь F1", "  О программе "}));
}

// F5 to F8 reset to their sizes at once when no game runs, each on the first layer; F2 deals.
TEST_F(MainWindow, ShortcutsWithoutAGame) {
    AnswerBoxesWith(IDYES);
    const std::pair<Qt::Key, int32_t> sizes[] = {
        {Qt::Key_F5, 3}, {Qt::Key_F8, 6}, {Qt::Key_F7, 5}, {Qt::Key_F6, 4}, {Qt::Key_F6, 4}};
    for (const auto& [key, size] : sizes) {
        Field.Layer = 1;
        Key(key);
        EXPECT_EQ(Field.FieldSize, size);
        EXPECT_EQ(Field.Layer, 0);
        EXPECT_EQ(Field.InGame, 0);
        EXPECT_TRUE(IsSolved(Field));
        EXPECT_EQ(Main->Image->Bitmap(), FreshPicture());
        EXPECT_FALSE(Main->Label1->isVisible());
        EXPECT_FALSE(Main->Label2->isVisible());
    }
    Key(Qt::Key_F2);
    EXPECT_EQ(Field.InGame, 1);
    EXPECT_EQ(Field.FieldSize, 4);
    EXPECT_EQ(Main->Image->Bitmap(), FreshPicture());
    EXPECT_TRUE(Boxes.empty()) << "no game was in progress: nothing to ask";
}

// During a game F2 and F5..F8 ask first; No keeps everything, Yes goes on.
TEST_F(MainWindow, AbandonQuestionAnswers) {
    Key(Qt::Key_F2);
    Field.Layer = 1;
    const Qt::Key keys[] = {Qt::Key_F2, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    for (const Qt::Key key : keys) {
        AnswerBoxesWith(IDNO);
        const TField before = Field;
        Key(key);
        ASSERT_EQ(Boxes.size(), 1U) << key;
        EXPECT_EQ(Boxes[0].Text, "Вы действительно хотите прервать текущую игру?");
        EXPECT_EQ(Boxes[0].Caption, "Tessel");
        EXPECT_EQ(Boxes[0].Type, MB_YESNO);
        EXPECT_EQ(Field, before) << key;
        Boxes.clear();
    }
    AnswerBoxesWith(IDYES);
    Key(Qt::Key_F2);
    EXPECT_EQ(Boxes.size(), 1U);
    EXPECT_EQ(Field.InGame, 1);
    EXPECT_EQ(Field.Layer, 1) << "a new game keeps the layer on display";
    EXPECT_EQ(Main->NLevel->Caption(), "2");
    Key(Qt::Key_F7);
    EXPECT_EQ(Boxes.size(), 2U);
    EXPECT_EQ(Field.InGame, 0);
    EXPECT_EQ(Field.FieldSize, 5);
    EXPECT_EQ(Field.Layer, 0);
    EXPECT_EQ(Main->NLevel->Caption(), "1");
}

// The real question box: Yes is the default and takes Enter; Escape and the close box are No;
// its buttons are labelled in Russian.
TEST_F(MainWindow, RealAbandonQuestionBox) {
    Key(Qt::Key_F2);
    ShowRealBoxes();
    struct Case {
        const char* how;
        std::function<void(QMessageBox*)> answer;
        bool abandons;
    };
    const Case cases[] = {
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"close box", [](QMessageBox* box) { box->close(); }, false},
        {"No button", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, false},
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, true},
        {"Yes button", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
    };
    for (const Case& c : cases) {
        Field.InGame = 1;
        ResetField(Field, 4);
        Field.Cells[0][0][0] = 2;
        Field.Cells[1][0][0] = 1; // a game that IsSolved cannot mistake for the target
        WithModal([&] { Key(Qt::Key_F5); },
                  [&](QWidget* modal) {
                      auto* box = qobject_cast<QMessageBox*>(modal);
                      ASSERT_NE(box, nullptr);
                      EXPECT_EQ(box->windowTitle(), "Tessel");
                      EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "Да");
                      EXPECT_EQ(box->button(QMessageBox::No)->text(), "Нет");
                      EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
                      EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
                      c.answer(box);
                  });
        EXPECT_EQ(Field.FieldSize, c.abandons ? 3 : 4) << c.how;
        EXPECT_EQ(Field.InGame, c.abandons ? 0 : 1) << c.how;
    }
}

// Any button, any modifiers: a press next to the empty place moves the tile there.
TEST_F(MainWindow, EveryButtonAndModifierPressesAlike) {
    const std::pair<Qt::MouseButton, Qt::KeyboardModifiers> presses[] = {
        {Qt::LeftButton, Qt::NoModifier},
        {Qt::RightButton, Qt::NoModifier},
        {Qt::MiddleButton, Qt::NoModifier},
        {Qt::LeftButton, Qt::ShiftModifier},
        {Qt::RightButton, Qt::ControlModifier},
        {Qt::MiddleButton, Qt::AltModifier},
        {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier}};
    for (const auto& [button, keys] : presses) {
        ResetField(Field, 4);
        Field.Cells[3][3][0] = 0; // tile 16 goes to the hidden layer's corner
        Field.Cells[3][3][1] = 16;
        Field.InGame = 1;
        DrawField(FieldView(*Main));
        const QPoint at = PlaceCentre(2, 3);
        Press(at.x(), at.y(), button, keys);
        EXPECT_EQ(Field.Cells[3][3][0], 15) << button << " " << keys;
        EXPECT_EQ(Field.Cells[2][3][0], 0) << button << " " << keys;
        EXPECT_EQ(Main->Image->Bitmap(), FreshPicture());
    }
}

// A double-click is two presses: on the arrow the layer comes back; on a tile the second press
// lands on the place just vacated and brings the other layer's tile up.
TEST_F(MainWindow, DoubleClicksAreTwoPresses) {
    DoubleClick(QPoint(300, 160));
    EXPECT_EQ(Field.Layer, 0);
    EXPECT_EQ(Main->NLevel->Caption(), "1");

    ResetField(Field, 4);
    Field.Cells[3][3][0] = 0;
    Field.Cells[3][3][1] = 16;
    Field.InGame = 1;
    const QPoint at = PlaceCentre(2, 3);
    DoubleClick(at);
    EXPECT_EQ(Field.Cells[3][3][0], 15); // first press: 15 slid right
    EXPECT_EQ(Field.Cells[2][3][0], 31); // second press: 31 came up from the second layer
    EXPECT_EQ(Field.Cells[2][3][1], 0);
    EXPECT_EQ(Main->Image->Bitmap(), FreshPicture());
}

// Without a game, tiles do not move but the arrow still shows the other layer.
TEST_F(MainWindow, PressesWithoutAGame) {
    AnswerBoxesWith(IDOK);
    const TField before = Field;
    for (const QPoint& at : {PlaceCentre(0, 0), PlaceCentre(3, 3), QPoint(5, 5), QPoint(285, 150)})
        Press(at.x(), at.y());
    EXPECT_EQ(Field, before);
    Press(314, 180); // the arrow's one-pixel margin
    EXPECT_EQ(Field.Layer, 1);
    EXPECT_EQ(Main->NLevel->Caption(), "2");
    EXPECT_EQ(Main->Image->Bitmap(), FreshPicture());
    EXPECT_TRUE(Boxes.empty());
}

// The winning press: its place is repainted and the game is over before the message shows;
// then tiles stay put, the arrow works and a new game asks nothing.
TEST_F(MainWindow, SolvedPress) {
    OnePressFromSolved();
    DrawField(FieldView(*Main));
    QImage pictureAtMessage;
    Application->MessageBoxAnswerer = [&](const QString& text, const QString& caption, int type) {
        Boxes.push_back({text, caption, type, Field});
        pictureAtMessage = Main->Image->Bitmap();
        return IDOK;
    };
    const QPoint at = PlaceCentre(2, 2);
    Press(at.x(), at.y());
    ASSERT_EQ(Boxes.size(), 1U);
    EXPECT_EQ(Boxes[0].Text, "Головоломка разгадана успешно !");
    EXPECT_EQ(Boxes[0].Caption, "Tessel");
    EXPECT_EQ(Boxes[0].Type, MB_OK);
    EXPECT_EQ(Boxes[0].FieldAtThatMoment.InGame, 0);
    EXPECT_EQ(pictureAtMessage, FreshPicture());

    const TField after = Field;
    for (int32_t column = 0; column < 3; ++column)
        for (int32_t row = 0; row < 3; ++row) {
            const QPoint place = PlaceCentre(column, row);
            Press(place.x(), place.y());
        }
    EXPECT_EQ(Field, after);
    Press(300, 150);
    EXPECT_EQ(Field.Layer, 1);
    Key(Qt::Key_F2);
    EXPECT_EQ(Boxes.size(), 1U) << "no question once the game is over";
    EXPECT_EQ(Field.InGame, 1);
}

// A deal that comes out solved ends at the first press anywhere: on the frame, on a tile that
// cannot move, and on the layer arrow, whose press switches the layer and still goes on to the
// solved test.
TEST_F(MainWindow, SolvedDealEndsAtTheFirstPress) {
    struct Case {
        const char* where;
        QPoint at;
        int32_t layerAfter;
    };
    const Case cases[] = {
        {"the frame", {3, 3}, 0},
        {"a tile", {70, 70}, 0}, // place (0, 0) of the 5x5 field, far from the empty place
        {"the arrow", {300, 160}, 1},
    };
    for (const Case& c : cases) {
        AnswerBoxesWith(IDOK);
        Boxes.clear();
        ResetField(Field, 5);
        Field.InGame = 1;
        DrawField(FieldView(*Main));
        Press(c.at.x(), c.at.y());
        ASSERT_EQ(Boxes.size(), 1U) << c.where;
        EXPECT_EQ(Boxes[0].Text, "Головоломка разгадана успешно !") << c.where;
        EXPECT_EQ(Boxes[0].FieldAtThatMoment.InGame, 0) << c.where;
        EXPECT_EQ(Boxes[0].FieldAtThatMoment.Layer, c.layerAfter) << c.where;
        EXPECT_EQ(Field.InGame, 0) << c.where;
        EXPECT_EQ(Main->Image->Bitmap(), FreshPicture()) << c.where;
    }
}

// The close box during a game: no question, every picture released once, in order, and
// nothing painted afterwards.
TEST_F(MainWindow, CloseDuringAGameReleasesThePicturesOnce) {
    AnswerBoxesWith(IDNO);
    Key(Qt::Key_F2);
    const TPictureJournal destroyed;
    const QImage before = Main->Image->Bitmap();
    Main->close();
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(destroyed.DestroyedNames, PictureOrder);
    EXPECT_FALSE(Pictures.Loaded());
    // Whatever events still arrive paint nothing and move nothing.
    emit Main->OnPaint(Main.get());
    emit Main->OnActivate(Main.get());
    Press(300, 150);
    EXPECT_EQ(Main->Image->Bitmap(), before);
    Help.reset(); // the forms created over the main one go first, as at the end of a run
    About.reset();
    Main.reset();
    EXPECT_EQ(destroyed.DestroyedNames, PictureOrder) << "the window's end releases nothing twice";
}

// Exit ends the message loop without a question, and the pictures still go once.
TEST_F(MainWindow, ExitEndsTheLoop) {
    AnswerBoxesWith(IDNO);
    Key(Qt::Key_F2);
    const TPictureJournal destroyed;
    QTimer::singleShot(0, Main->ExitGame, &QAction::trigger);
    // A safety net, not expected; it goes with the test, or it would end whatever event loop
    // runs five seconds later, such as a message box's in a later test.
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QApplication::exit(99); });
    safetyNet.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(Boxes.empty());
    Help.reset();
    About.reset();
    Main.reset();
    EXPECT_EQ(destroyed.DestroyedNames, PictureOrder);
}

// An exception from a handler is shown in the error box and the program goes on.
TEST_F(MainWindow, ExceptionFromAHandlerIsShownAndTheProgramGoesOn) {
    AnswerBoxesWith(IDOK);
    QTimer::singleShot(0, Main.get(), [] { throw std::runtime_error("broken on purpose"); });
    (void)QTest::qWaitFor([&] { return !Boxes.empty(); }, support::WindowDeadline);
    ASSERT_EQ(Boxes.size(), 1U);
    EXPECT_EQ(Boxes[0].Text, "broken on purpose");
    EXPECT_EQ(Boxes[0].Type, MB_OK | MB_ICONERROR);
    Key(Qt::Key_F5);
    EXPECT_EQ(Field.FieldSize, 3);
}

// After start-up nothing repaints by itself: no timer, no paint loop.
TEST_F(MainWindow, IdleMeansNoPainting) {
    EXPECT_TRUE(PaintsSettle(Main.get()));
    const TPaintCounter counter(Main.get());
    Main->repaint(); // one full paint of the window, handlers and all
    EXPECT_TRUE(PaintsSettle(Main.get()))
        << "...and what it scheduled for the labels and the picture";
    EXPECT_LT(counter.Paints, 50);
    // Nothing is left to paint it again later: no timer runs for the window or anything in it
    // (the real game's CPU left alone is measured by system.idle).
    QObjectList objects = Main->findChildren<QObject*>();
    objects << Main.get();
    for (QObject* object : objects)
        EXPECT_TRUE(QAbstractEventDispatcher::instance()->registeredTimers(object).isEmpty())
            << object->metaObject()->className() << " «" << object->objectName().toStdString()
            << "» has a timer running";
}

// Every event in the descriptions reaches its handler: a misspelt name would only warn.
TEST(WindowDescriptions, BindEveryHandlerWithoutWarnings) {
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            if (message.contains("connect"))
                warnings << message;
        });
    {
        TMainForm main;
        TAboutForm about;
        THelpForm help;
        main.Build();
        about.Build();
        help.Build();
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

// Qt's own texts (the memo's context menu, standard buttons) are Russian too.
TEST(WindowDescriptions, QtTextsAreRussian) {
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "Select All"),
              QString("Выделить всё"));
}

// Start-up builds the main form at once and the others only when first shown; the instance
// pointers are valid from the start.
TEST(Application, BuildsFormsAfterTheMainOneLater) {
    TMainForm* main = nullptr;
    THelpForm* help = nullptr;
    TAboutForm* about = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(about);
    Application->CreateForm(help);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(Application->MainForm(), main);
    EXPECT_TRUE(main->IsBuilt());
    EXPECT_TRUE(Pictures.Loaded());
    EXPECT_FALSE(about->IsBuilt());
    EXPECT_FALSE(help->IsBuilt());
    bool builtWhenShown = false;
    const support::TExpectModal expected;
    QTimer::singleShot(0, help, [&] {
        builtWhenShown = help->IsBuilt() && help->Memo->Lines().size() == 38;
        help->OK->click();
    });
    help->ShowModal();
    EXPECT_TRUE(builtWhenShown);
    EXPECT_FALSE(about->IsBuilt());
}

// The presses tessel-solve prints for a seed, made in order on the real window after New game
// with the clock at that seed, win the game there: the solved message comes with the last one.
TEST_F(MainWindow, TheSolveToolsPressesWinTheGameOnTheWindow) {
    uint32_t (*const wasClock)() = DealClock;
    DealClock = [] { return uint32_t(1000000000); };
    for (const int32_t size : {3, 4}) {
        SCOPED_TRACE(size);
        DealtSeeds.clear();
        AnswerBoxesWith(IDOK);
        Key(size == 3 ? Qt::Key_F5 : Qt::Key_F6);
        Key(Qt::Key_F2);
        ASSERT_EQ(Field.InGame, 1);
        const support::TRun run =
            support::RunProgram(TESSEL_SOLVE, std::to_string(size) + " 1000000000");
        ASSERT_EQ(run.Status, 0) << run.Output;
        std::istringstream lines(run.Output);
        int presses = 0;
        for (std::string line; std::getline(lines, line); ++presses) {
            ASSERT_TRUE(Boxes.empty()) << "won before press " << presses;
            int column = 0, row = 0;
            std::istringstream(line) >> column >> row;
            const QPoint at = line == "arrow" ? QPoint(300, 160) : PlaceCentre(column, row);
            Press(at.x(), at.y());
        }
        ASSERT_EQ(Boxes.size(), 1U) << presses << " presses";
        EXPECT_EQ(Boxes[0].Text, "Головоломка разгадана успешно !");
        EXPECT_EQ(Field.InGame, 0);
        Boxes.clear();
    }
    DealClock = wasClock;
    DealtSeeds.clear();
}

// The layer number shows in the same frame as the field it belongs to: a layer switch paints
// neither the number nor the picture at once, out of step with each other, but both in the
// next frame, once each.
TEST_F(MainWindow, TheLayerNumberShowsInTheSameFrameAsTheField) {
    EXPECT_TRUE(PaintsSettle(Main.get())); // start-up's own frames are over
    const TPaintCounter counter(Main.get());
    for (const char* caption : {"2", "1"}) {
        const int number = counter.PaintsOf(Main->NLevel), field = counter.PaintsOf(Main->Image);
        Press(300, 160);
        EXPECT_EQ(Main->NLevel->Caption(), caption);
        EXPECT_EQ(counter.PaintsOf(Main->NLevel) - number, 0)
            << "the number was painted before the field";
        EXPECT_EQ(counter.PaintsOf(Main->Image) - field, 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.PaintsOf(Main->NLevel) - number, 1) << "the number, in the next frame";
        EXPECT_EQ(counter.PaintsOf(Main->Image) - field, 1) << "the field, in the same frame";
    }
}
