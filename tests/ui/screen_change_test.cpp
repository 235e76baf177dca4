// The windows moved between screens of other device pixel ratios (run with --screens=1,2,1.25,3):
// each picture follows the ratio its new screen calls for, and the field is repainted whole.
#include "densities.h"
#include "window_fixture.h"

#include <QScreen>
#include <cmath>

using namespace tessel;
using namespace tessel::testing_ui;

namespace {

class ScreenChange : public MainWindow {
protected:
    // Moves the window onto the screen, and waits until Qt has it there.
    static bool MoveTo(QWidget* window, QScreen* screen) {
        window->move(screen->geometry().topLeft() + QPoint(60, 60));
        return QTest::qWaitFor([&] { return window->screen() == screen; }, support::WindowDeadline);
    }

    // Slides a tile into the empty place on its layer, shown first if need be.
    void Slide() {
        TPlace empty;
        for (int32_t k = 0; k < PlaceCount(Field.FieldSize); ++k)
            if (Cell(Field, PlaceInReadingOrder(Field.FieldSize, k)) == 0)
                empty = PlaceInReadingOrder(Field.FieldSize, k);
        if (Field.Layer != empty.Layer)
            Press(300, 160);
        const int32_t column = empty.Column == 0 ? 1 : empty.Column - 1;
        const int32_t value = Field.Cells[column][empty.Row][empty.Layer];
        const QPoint at = PlaceCentre(column, empty.Row);
        Press(at.x(), at.y());
        EXPECT_EQ(Cell(Field, empty), value) << "the press slid the tile";
    }
};

} // namespace

// Pins a bitmap left at the ratio of the screen the window came from, pictures left drawn for
// it, and a bitmap rebuilt but not repainted, the background alone: after every move the
// picture is the field's full repaint at the new screen's ratio, with pictures of that ratio,
// shown as large as the window's device pixels, and presses still slide tiles.
TEST_F(ScreenChange, ThePictureFollowsTheScreensDensityAndIsRepaintedWhole) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 4) << "run with --screens=1,2,1.25,3";
    ASSERT_EQ(Main->screen(), screens[0]);
    Key(Qt::Key_F2); // a game: the repaint has numbers to get right
    for (const int i : {1, 3, 2, 0, 3, 1}) {
        const qreal ratio = screens[i]->devicePixelRatio();
        SCOPED_TRACE(testing::Message() << "screen of ratio " << ratio);
        ASSERT_TRUE(MoveTo(Main.get(), screens[i]));
        QCoreApplication::processEvents();
        const double bitmapRatio = Expected(ratio).Bitmap;
        EXPECT_EQ(Main->Image->devicePixelRatioF(), ratio);
        EXPECT_EQ(Main->Image->Ratio(), bitmapRatio);
        EXPECT_EQ(Main->Image->Bitmap().size(),
                  QSize(int(std::lround(390 * bitmapRatio)), int(std::lround(320 * bitmapRatio))));
        EXPECT_EQ(Main->Image->Bitmap(), FreshPicture());
        EXPECT_EQ(Main->Image->grab().size(),
                  QSize(int(std::lround(390 * ratio)), int(std::lround(320 * ratio))));
        EXPECT_EQ(Main->ClientWidth(), 390);
        EXPECT_EQ(Main->ClientHeight(), 320);
        Slide();
        EXPECT_EQ(Main->Image->Bitmap(), FreshPicture());
    }

    About->show();
    for (const int i : {1, 3, 0}) {
        ASSERT_TRUE(MoveTo(About.get(), screens[i]));
        QCoreApplication::processEvents();
        const int32_t density = Expected(screens[i]->devicePixelRatio()).About;
        EXPECT_EQ(About->Image1->Bitmap(), PictureFile("ABOUT", density))
            << "About on the screen of ratio " << screens[i]->devicePixelRatio();
    }
    About->hide();
}
