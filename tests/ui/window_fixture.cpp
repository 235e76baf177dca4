// The window fixture: the three forms created as at start-up, the main one shown and active.
#include "window_fixture.h"

#include "tests/support/plain_painting.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace tessel::testing_ui {

void MainWindow::SetUp() {
    Main = std::make_unique<TMainForm>();
    Main->Build();
    About = std::make_unique<TAboutForm>(Main.get());
    About->Build();
    Help = std::make_unique<THelpForm>(Main.get());
    Help->Build();
    Main->ShowCentredAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get(), support::WindowDeadline));
    Application->MessageBoxAnswerer = support::TUnexpectedBox{};
}

void MainWindow::TearDown() {
    Application->MessageBoxAnswerer = support::TUnexpectedBox{};
    Help.reset();
    About.reset();
    Main.reset();
}

QImage MainWindow::FreshPicture() {
    const int32_t density = MainForm->Image->Density();
    const double ratio = MainForm->Image->Ratio();
    TBitmap background;
    background.LoadFromResourceName("Background");
    if (IsBetweenDensities(ratio)) {
        QImage bitmap = background.DrawnPicture(ratio);
        support::PlainDrawFieldAt(bitmap, Field, Pictures, ratio);
        return bitmap;
    }
    QImage bitmap = background.Picture(density);
    // Painted by the plain loops, which share nothing with the view's painting.
    support::PlainDrawField(bitmap, Field, Pictures, density);
    return bitmap;
}

void MainWindow::Press(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    QTest::mousePress(Main->Image, button, keys, QPoint(x, y));
    QTest::mouseRelease(Main->Image, button, keys, QPoint(x, y));
}

void MainWindow::DoubleClick(QPoint at) {
    QTest::mouseClick(Main->Image, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(Main->Image, Qt::LeftButton, Qt::NoModifier, at);
}

void MainWindow::Key(Qt::Key key) {
    QTest::keyClick(Main.get(), key);
}

QPoint MainWindow::PlaceCentre(int32_t column, int32_t row) {
    const TRect rect = CellRect(Field.FieldSize, Pictures.TileBitmap->Size(), column, row);
    return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
}

void MainWindow::AnswerBoxesWith(int answer) {
    Application->MessageBoxAnswerer = [this, answer](const QString& text, const QString& caption,
                                                     int type) {
        Boxes.push_back({text, caption, type, Field});
        return answer;
    };
}

void MainWindow::ShowRealBoxes() {
    Application->MessageBoxAnswerer = nullptr;
}

namespace {

// A modal window that takes keys and presses as a person's would reach it: shown, exposed,
// the active window, and with the focus where the window puts it. Under a window manager this
// also lets it finish with the new window before the test asks anything else of it.
bool Ready(QWidget* modal) {
    return modal->isVisible() && modal->windowHandle() && modal->windowHandle()->isExposed() &&
           QApplication::activeWindow() == modal &&
           QApplication::focusWidget() == modal->focusWidget();
}

std::string Name(const QWidget* widget) {
    return widget ? "«" + widget->windowTitle().toStdString() + "» " +
                        widget->metaObject()->className() + " " + widget->objectName().toStdString()
                  : "none";
}

// What a modal window that never became ready lacked.
std::string State(QWidget* modal) {
    return std::string("visible ") + (modal->isVisible() ? "yes" : "no") + ", exposed " +
           (modal->windowHandle() && modal->windowHandle()->isExposed() ? "yes" : "no") +
           ", the active window " + Name(QApplication::activeWindow()) + ", the focus on " +
           Name(QApplication::focusWidget()) + ", its focus widget " + Name(modal->focusWidget());
}

} // namespace

void MainWindow::WithModal(const std::function<void()>& action,
                           const std::function<void(QWidget*)>& onModal) {
    const support::TExpectModal expected;
    QWidget* const wasActive = QApplication::activeWindow();
    bool seen = false, closedHere = false;
    QPointer<QWidget> handled; // the modal window once it is acted on (a box goes with its call)
    QDeadlineTimer deadline(support::WindowDeadline);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* const modal = QApplication::activeModalWidget();
        const bool late = deadline.hasExpired();
        if (!seen && modal && Ready(modal)) {
            seen = true;
            handled = modal;
            onModal(modal);
            deadline.setRemainingTime(support::WindowDeadline);
            if (handled && handled->isVisible()) { // onModal was to end it, and failed first
                ADD_FAILURE() << "the modal window " << support::Describe(handled)
                              << " is still open after it was acted on";
                support::CloseModal(handled);
                closedHere = true;
            }
        } else if (!seen && modal && late) {
            seen = true;
            handled = modal;
            ADD_FAILURE() << "the modal window " << support::Describe(modal)
                          << " came up but was not ready in time: " << State(modal);
            support::CloseModal(modal);
            closedHere = true;
        } else if (seen && modal && modal != handled) {
            ADD_FAILURE() << "another modal window came up: " << support::Describe(modal);
            support::CloseModal(modal);
            closedHere = true;
        } else if (!seen && !modal && late) {
            poll.stop(); // nothing came up: leave the test to fail, not to hang
        }
    });
    poll.start(10);
    action();
    poll.stop();
    EXPECT_TRUE(seen) << "no modal window came up";
    // A window closed here rather than by the program need not give activation back.
    if (wasActive && !closedHere) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(wasActive, support::WindowDeadline))
            << "the window before is not active";
    }
}

bool PaintsSettle(QWidget* window) {
    const TPaintCounter counter(window);
    // Turns of the loop, not time alone: a machine too busy to run the loop for a while has
    // not settled the window in that while.
    int last = -1, quietTurns = 0;
    QElapsedTimer quiet;
    return QTest::qWaitFor(
        [&] {
            if (counter.Paints != last) {
                last = counter.Paints;
                quietTurns = 0;
                quiet.start();
                return false;
            }
            return ++quietTurns >= 5 && quiet.elapsed() >= 100;
        },
        support::WindowDeadline);
}

} // namespace tessel::testing_ui
