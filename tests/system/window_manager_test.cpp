// The real windows under a real window manager on an X server: where their frames come up, what
// the window manager is told about them, what it may do to them, the way back from a minimised
// Help, and a run of new games from a stopped clock. window_manager_test.sh runs this under each
// window manager in turn, on Xvfb with the xcb platform.
#include "core/deal.h"
#include "core/moves.h"
#include "tools/solver/solver.h"
#include "window_fixture.h"

#include <QDeadlineTimer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

using namespace tessel;
using namespace tessel::testing_ui;

namespace {

xcb_connection_t* X() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t Id(QWidget* window) {
    return xcb_window_t(window->winId());
}

xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        X(), xcb_intern_atom(X(), 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::vector<uint32_t> Property(xcb_window_t window, const char* name) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        X(), xcb_get_property(X(), 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

xcb_window_t Root() {
    return xcb_setup_roots_iterator(xcb_get_setup(X())).data->root;
}

// The rectangle a window takes on the root window, border included.
QRect Geometry(xcb_window_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(X(), xcb_get_geometry(X(), window), nullptr);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        X(), xcb_translate_coordinates(X(), window, Root(), 0, 0), nullptr);
    QRect rect;
    if (geometry && at)
        rect = QRect(at->dst_x - geometry->border_width, at->dst_y - geometry->border_width,
                     geometry->width + 2 * geometry->border_width,
                     geometry->height + 2 * geometry->border_width);
    std::free(geometry);
    std::free(at);
    return rect;
}

// The window manager's frame: the window's ancestor that is a child of the root window. Found
// this way it does not depend on what the window manager says its frame is.
QRect Frame(xcb_window_t window) {
    for (;;) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(X(), xcb_query_tree(X(), window), nullptr);
        const bool top = !tree || tree->parent == tree->root;
        const xcb_window_t parent = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
        std::free(tree);
        if (top)
            return Geometry(window);
        window = parent;
    }
}

QSize ClientSize(xcb_window_t window) {
    return Geometry(window).size();
}

bool Viewable(xcb_window_t window) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(X(), xcb_get_window_attributes(X(), window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

// The window manager has minimised the window (ICCCM's IconicState).
bool Iconic(xcb_window_t window) {
    const std::vector<uint32_t> state = Property(window, "WM_STATE");
    return !state.empty() && state[0] == 3;
}

// The area windows are placed in, as the window manager publishes it, in device pixels.
QRect WorkArea() {
    const std::vector<uint32_t> area = Property(Root(), "_NET_WORKAREA");
    if (area.size() >= 4)
        return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    return Geometry(Root());
}

// Waits until the window is mapped in a frame that has stopped moving, and returns the frame.
QRect SettledFrame(xcb_window_t window) {
    QRect last;
    int still = 0;
    (void)QTest::qWaitFor(
        [&] {
            const QRect now = Viewable(window) ? Frame(window) : QRect();
            still = now.isValid() && now == last ? still + 1 : 0;
            last = now;
            return still >= 3;
        },
        support::WindowDeadline);
    return last;
}

// Runs one of the X tools, which acts as another client of the X server would. While it runs,
// what this program has written to its own connection keeps going out, as it would from a
// program whose event loop runs: under icewm the tools have been seen to wait, one after
// another, until this program's unsent requests went out, so that a wait that only waited
// ended at the deadline.
void Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    const QDeadlineTimer deadline(static_cast<int>(support::WindowDeadline));
    while (!process.waitForFinished(50)) {
        if (process.state() == QProcess::NotRunning) {
            ASSERT_NE(process.error(), QProcess::FailedToStart) << program.toStdString();
            break;
        }
        xcb_flush(X());
        if (deadline.hasExpired())
            FAIL() << program.toStdString() << " did not end in time";
    }
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
        << process.readAllStandardError().toStdString();
}

// Presses KEY on the X server, by its keycode: by name xdotool may add a modifier that the
// keyboard data ties to the key (Alt with xkb-data 2.48). window_manager_test.sh says where
// the scripts' helper for this is.
void PressOnServer(const QString& key) {
    Tool("bash", {"-c", R"(source "$TESSEL_TEST_XVFB" && keys "$1")", "keys", key});
}

QString Hex(xcb_window_t window) {
    return QStringLiteral("0x%1").arg(window, 0, 16);
}

// Motif function bits.
constexpr uint32_t FuncMove = 1 << 2, FuncMinimize = 1 << 3, FuncClose = 1 << 5;

class WindowManager : public MainWindow {
protected:
    // Runs action, which brings up Help or About, and acts on it once its frame has settled.
    void WithForm(bool help, const std::function<void(TForm*)>& onForm) {
        TForm* const form = help ? static_cast<TForm*>(Help.get()) : About.get();
        WithModal([&] { help ? Key(Qt::Key_F1) : Main->AboutGame->trigger(); },
                  [&](QWidget* modal) {
                      EXPECT_EQ(modal, form);
                      SettledFrame(Id(form));
                      onForm(form);
                      if (form->isVisible())
                          form->close();
                  });
    }
};

// Each window's frame is centred on the work area when the frame fits in it, and its top-left
// corner, frame included, is never outside it, so that title and menu can be reached; a frame
// that does not fit starts at the area's edge. Help and
// About are centred each time they are shown, wherever they were moved before.
TEST_F(WindowManager, FramesAreCentredAndReachable) {
    const QRect area = WorkArea();
    const auto expectPlaced = [&](xcb_window_t window, const char* what) {
        const QRect frame = SettledFrame(window);
        SCOPED_TRACE(testing::Message() << what << ": frame " << frame.x() << "," << frame.y()
                                        << " " << frame.width() << "x" << frame.height()
                                        << ", work area " << area.width() << "x" << area.height());
        EXPECT_GE(frame.left(), area.left());
        EXPECT_GE(frame.top(), area.top());
        // A frame larger than the area starts at its edge, to the device pixel. xfwm4 keeps
        // such a window five pixels in from the edges, wherever it is asked to go (xdotool
        // windowmove 0 0 too).
        const int inset = qEnvironmentVariable("TESSEL_TEST_WM") == "xfwm4" ? 5 : 0;
        if (frame.width() > area.width()) {
            EXPECT_LE(frame.left(), area.left() + inset);
        }
        if (frame.height() > area.height()) {
            EXPECT_LE(frame.top(), area.top() + inset);
        }
        if (frame.width() <= area.width() && frame.height() <= area.height()) {
            // Doubled, so that half pixels count: within a pixel of the centre. fluxbox as
            // Debian 13 builds it (1.3.7) puts a window up to two pixels from where it was asked.
            const int off = qEnvironmentVariable("TESSEL_TEST_WM") == "fluxbox" ? 4 : 2;
            EXPECT_LE(std::abs(2 * frame.x() + frame.width() - 2 * area.x() - area.width()), off);
            EXPECT_LE(std::abs(2 * frame.y() + frame.height() - 2 * area.y() - area.height()), off);
        }
    };
    expectPlaced(Id(Main.get()), "main window");
    for (const bool help : {true, false})
        for (const int time : {1, 2})
            WithForm(help, [&](TForm* form) {
                const std::string what = std::string(help ? "Help" : "About") +
                                         (time == 1 ? ", first shown" : ", shown again");
                expectPlaced(Id(form), what.c_str());
                Tool("xdotool", {"windowmove", Hex(Id(form)), "0", "0"});
            });
}

// Help, About and the message boxes are transient for the main window, so that the window
// manager keeps them over it and never hides one without the other. Help and About are dialogs
// that can be moved and closed only; the main window can be minimised too.
TEST_F(WindowManager, DialogsBelongToTheMainWindow) {
    const xcb_window_t main = Id(Main.get());
    // Exactly these functions: Qt itself always adds resizing, and the first bit would turn
    // the others into the ones withheld.
    const auto expectFunctions = [](xcb_window_t window, uint32_t offered, const char* what) {
        const std::vector<uint32_t> motif = Property(window, "_MOTIF_WM_HINTS");
        ASSERT_GE(motif.size(), 2U) << what;
        EXPECT_TRUE(motif[0] & 1) << what << ": no functions given means all of them";
        EXPECT_EQ(motif[1], offered) << what;
    };
    expectFunctions(main, FuncMove | FuncMinimize | FuncClose, "main window");
    for (const bool help : {true, false})
        WithForm(help, [&](TForm* form) {
            const char* what = help ? "Help" : "About";
            EXPECT_EQ(Property(Id(form), "WM_TRANSIENT_FOR"), std::vector<uint32_t>{main}) << what;
            const std::vector<uint32_t> types = Property(Id(form), "_NET_WM_WINDOW_TYPE");
            ASSERT_FALSE(types.empty()) << what;
            EXPECT_EQ(types[0], Atom("_NET_WM_WINDOW_TYPE_DIALOG")) << what;
            expectFunctions(Id(form), FuncMove | FuncClose, what);
        });

    struct Box {
        const char* what;
        std::function<void()> open;
    };
    const Box boxes[] = {
        {"abandon question",
         [&] {
             Field.InGame = 1;
             Key(Qt::Key_F5);
         }},
        {"solved message",
         [&] {
             ResetField(Field, 5);
             Field.InGame = 1;
             Press(3, 3);
         }},
        {"error box", [] { Application->ShowException(QStringLiteral("Ошибка")); }},
    };
    ShowRealBoxes();
    for (const Box& box : boxes)
        WithModal(box.open, [&](QWidget* modal) {
            SettledFrame(Id(modal));
            EXPECT_EQ(Property(Id(modal), "WM_TRANSIENT_FOR"), std::vector<uint32_t>{main})
                << box.what;
            expectFunctions(Id(modal), FuncMove | FuncClose, box.what);
            modal->close();
        });
}

// A window of fixed size keeps its size and its place whatever the window manager is asked: to
// maximise it, to make it full screen, or to resize it, by either tool. The window manager
// offers neither resizing nor maximising.
TEST_F(WindowManager, FixedSizeSurvivesMaximiseAndResizeRequests) {
    const auto expectKeepsSize = [](QWidget* window, const char* what) {
        const xcb_window_t id = Id(window);
        const QSize logical = window->size();
        const QSize device = ClientSize(id);
        const QRect frame = SettledFrame(id);
        for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                   "_NET_WM_ACTION_MAXIMIZE_VERT"})
            for (const uint32_t allowed : Property(id, "_NET_WM_ALLOWED_ACTIONS"))
                EXPECT_NE(allowed, Atom(action)) << what << " allows " << action;
        const QStringList requests[] = {
            {"wmctrl", "-i", "-r", Hex(id), "-b", "add,maximized_vert,maximized_horz"},
            {"wmctrl", "-i", "-r", Hex(id), "-b", "add,fullscreen"},
            {"xdotool", "windowsize", Hex(id), "600", "500"},
            {"wmctrl", "-i", "-r", Hex(id), "-e", "0,-1,-1,600,500"},
        };
        for (const QStringList& request : requests) {
            SCOPED_TRACE(testing::Message() << what << ": " << request.join(' ').toStdString());
            Tool(request[0], request.mid(1));
            // The window manager's turn, then ours: whatever it does to the window comes within
            // a moment, and once the window is back, or the deadline has passed, it is checked.
            // A fixed wait, as nowhere else: what is tested is that nothing happens, which has
            // no sign to wait for; this gives the window manager the chance to do it wrong.
            QTest::qWait(300);
            (void)QTest::qWaitFor(
                [&] {
                    return SettledFrame(id).topLeft() == frame.topLeft() &&
                           ClientSize(id) == device && window->size() == logical;
                },
                support::WindowDeadline);
            EXPECT_EQ(SettledFrame(id).topLeft(), frame.topLeft());
            EXPECT_EQ(ClientSize(id), device);
            EXPECT_EQ(window->size(), logical);
        }
    };
    expectKeepsSize(Main.get(), "main window");
    EXPECT_EQ(Main->ClientWidth(), 390);
    EXPECT_EQ(Main->ClientHeight(), 320);
    for (const bool help : {true, false})
        WithForm(help, [&](TForm* form) { expectKeepsSize(form, help ? "Help" : "About"); });
}

// A window the player has moved stays where it was put when the window manager is then asked to
// maximise it or make it full screen, however soon after the move: the window comes back to the
// place it had just before, not to one it had earlier.
TEST_F(WindowManager, MovedWindowKeepsItsPlaceThroughMaximiseRequests) {
    const xcb_window_t id = Id(Main.get());
    const QRect centred = SettledFrame(id);
    for (const char* state : {"fullscreen", "maximized_vert,maximized_horz"}) {
        SCOPED_TRACE(state);
        // A place of its own each time, well inside the work area, where no window manager
        // moves it on.
        const QPoint to = WorkArea().topLeft() + QPoint(100, 80) +
                          (std::strcmp(state, "fullscreen") == 0 ? QPoint() : QPoint(60, 40));
        Tool("xdotool", {"windowmove", Hex(id), QString::number(to.x()), QString::number(to.y())});
        ASSERT_TRUE(QTest::qWaitFor([&] { return SettledFrame(id).topLeft() != centred.topLeft(); },
                                    support::WindowDeadline))
            << "the window manager did not move the window";
        const QRect moved = SettledFrame(id);
        Tool("wmctrl", {"-i", "-r", Hex(id), "-b", QStringLiteral("add,") + state});
        // As in the test above: what is tested is that nothing lasting happens.
        QTest::qWait(300);
        (void)QTest::qWaitFor([&] { return SettledFrame(id).topLeft() == moved.topLeft(); },
                              support::WindowDeadline);
        EXPECT_EQ(SettledFrame(id).topLeft(), moved.topLeft());
    }
}

// Help minimised all the same does not leave the main window dead: activating the main window,
// or a press on it, brings Help back, and once Help is closed the main window takes presses and
// keys from the X server again.
TEST_F(WindowManager, MinimisedHelpComesBack) {
    const xcb_window_t main = Id(Main.get());
    // A press in the middle of the main window's picture, as the X server delivers it.
    const auto pressMain = [&](QPoint at) {
        const QRect client = Geometry(main);
        const QPoint pixel = Main->Image->mapTo(Main.get(), at) * Main->devicePixelRatio();
        Tool("xdotool", {"mousemove", QString::number(client.x() + pixel.x()),
                         QString::number(client.y() + pixel.y()), "click", "1"});
    };
    for (const std::string way : {"activate", "press"}) {
        SCOPED_TRACE(way);
        WithForm(true, [&](TForm* help) {
            Tool("xdotool", {"windowminimize", Hex(Id(help))});
            // Iconic once the window manager has done it; icewm declines to minimise a dialog.
            (void)QTest::qWaitFor([&] { return Iconic(Id(help)); }, 3000);
            // openbox minimises the main window with Help: activating it is then the way back.
            if (way == "activate" || !Viewable(main))
                Tool("xdotool", {"windowactivate", Hex(main)});
            else
                pressMain(QPoint(100, 100));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return Viewable(Id(help)) && QApplication::activeWindow() == help; },
                support::WindowDeadline))
                << "Help did not come back";
        });
        ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get(), support::WindowDeadline));
        // Pressed again until it answers: openbox takes no input while it animates a window
        // coming back from being minimised. A dead window never answers.
        const int layer = Field.Layer;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                pressMain(QPoint(300, 160)); // the arrow
                return QTest::qWaitFor([&] { return Field.Layer != layer; }, 200);
            },
            support::WindowDeadline))
            << "the main window took no press";
        const int32_t size = Field.FieldSize;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                PressOnServer(size == 6 ? "F5" : "F8");
                return QTest::qWaitFor([&] { return Field.FieldSize != size; }, 200);
            },
            support::WindowDeadline))
            << "the main window took no key";
    }
}

} // namespace

// A run as a player sees it, with the clock standing still at 10^9: the first game (seed 10^9)
// is won on the window; New game then deals the arrangement of seed 10^9 + 1 without a
// question; New game during that game asks, in a box with plain «Да» and «Нет» buttons, and
// Enter deals seed 10^9 + 2.
TEST_F(WindowManager, NewGamesFromAStoppedClockAreNewGames) {
    uint32_t (*const wasClock)() = DealClock;
    DealClock = [] { return uint32_t(1000000000); };
    DealtSeeds.clear();
    const auto dealOf = [](uint32_t seed) {
        TField field = Field;
        DealFieldFromSeed(field, seed);
        return field;
    };
    Key(Qt::Key_F2);
    ASSERT_EQ(Field, dealOf(1000000000));
    ShowRealBoxes();
    const TField dealt = Field;
    const std::vector<TPress> presses = PressesFor(dealt, Field.Layer, SolveField(dealt));
    for (size_t i = 0; i + 1 < presses.size(); ++i) {
        const TPress& press = presses[i];
        const QPoint at = press.Arrow ? QPoint(300, 160) : PlaceCentre(press.Column, press.Row);
        QTest::mouseClick(Main->Image, Qt::LeftButton, {}, at);
    }
    WithModal(
        [&] {
            const TPress& last = presses.back();
            QTest::mouseClick(Main->Image, Qt::LeftButton, {},
                              last.Arrow ? QPoint(300, 160) : PlaceCentre(last.Column, last.Row));
        },
        [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "Головоломка разгадана успешно !");
            QTest::keyClick(box, Qt::Key_Return);
        });
    ASSERT_EQ(Field.InGame, 0);

    AnswerBoxesWith(IDNO);
    Key(Qt::Key_F2);
    EXPECT_TRUE(Boxes.empty()) << "a question after a win";
    EXPECT_EQ(Field, dealOf(1000000001)) << "the game after a win, without a question";

    ShowRealBoxes();
    WithModal([&] { Key(Qt::Key_F2); },
              [&](QWidget* modal) {
                  auto* box = qobject_cast<QMessageBox*>(modal);
                  ASSERT_NE(box, nullptr);
                  EXPECT_EQ(box->text(), "Вы действительно хотите прервать текущую игру?");
                  ASSERT_EQ(box->buttons().size(), 2);
                  EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "Да");
                  EXPECT_EQ(box->button(QMessageBox::No)->text(), "Нет");
                  for (QAbstractButton* button : box->buttons())
                      EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
                  EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
                  QTest::keyClick(box, Qt::Key_Return);
              });
    EXPECT_EQ(Field, dealOf(1000000002)) << "Enter is Yes: the game after that";
    DealClock = wasClock;
    DealtSeeds.clear();
}
