// The window fixture: the three forms created as at start-up, the main one shown and active.
#include "window_fixture.h"

#include "tests/support/plain_painting.h"

#include <QTimer>

namespace tessel::testing_ui {

void MainWindow::SetUp() {
    Main = std::make_unique<TMainForm>();
    Main->Build();
    About = std::make_unique<TAboutForm>();
    About->Build();
    Help = std::make_unique<THelpForm>();
    Help->Build();
    Main->ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    Application->MessageBoxAnswerer = nullptr;
}

void MainWindow::TearDown() {
    Application->MessageBoxAnswerer = nullptr;
    Help.reset();
    About.reset();
    Main.reset();
}

QImage MainWindow::FreshPicture() {
    const int32_t density = MainForm->Image->Density();
    TBitmap background;
    background.LoadFromResourceName("Background");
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

void MainWindow::WithModal(const std::function<void()>& action,
                           const std::function<void(QWidget*)>& onModal) {
    QWidget* const wasActive = QApplication::activeWindow();
    bool seen = false;
    auto* poll = new QTimer;
    int tries = 0;
    QObject::connect(poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && !seen) {
            seen = true;
            poll->stop();
            onModal(modal);
        } else if (++tries > 500) {
            poll->stop(); // nothing came up: leave the test to fail, not to hang
        }
    });
    poll->start(10);
    action();
    poll->stop();
    delete poll;
    EXPECT_TRUE(seen) << "no modal window came up";
    if (wasActive) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(wasActive)) << "the window before is not active";
    }
}

} // namespace tessel::testing_ui
