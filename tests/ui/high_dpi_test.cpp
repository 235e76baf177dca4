// High-DPI screens: the client area stays 390x320 logical pixels, the picture is shown crisp
// (nearest-neighbour, no blended colour anywhere), and presses land on picture pixels. Run
// under QT_SCALE_FACTOR 1, 1.5 and 2.
#include "window_fixture.h"

#include <QMouseEvent>
#include <cmath>

using namespace tessel;
using namespace tessel::testing_ui;

class HighDpi : public MainWindow {};

TEST_F(HighDpi, ClientAreaStaysInLogicalPixels) {
    EXPECT_EQ(Main->ClientWidth(), 390);
    EXPECT_EQ(Main->ClientHeight(), 320);
    EXPECT_EQ(Main->Image->size(), QSize(390, 320));
    EXPECT_EQ(Main->NLevel->Left(), 320);
}

// Every shown pixel has the colour of the bitmap pixel under it or of a direct neighbour:
// smoothing would mix colours found in neither.
TEST_F(HighDpi, PictureIsShownCrisp) {
    Key(Qt::Key_F8);
    const QImage shown = Main->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& bitmap = Main->Image->Bitmap();
    const double scale = Main->Image->devicePixelRatioF();
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    ASSERT_EQ(shown.width(), std::lround(390 * scale));
    int mismatches = 0;
    for (int py = 0; py < shown.height(); ++py)
        for (int px = 0; px < shown.width(); ++px) {
            const int x = static_cast<int>(px / scale), y = static_cast<int>(py / scale);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int bx = std::clamp(x + dx, 0, 389), by = std::clamp(y + dy, 0, 319);
                    found = shown.pixel(px, py) == bitmap.pixel(bx, by);
                }
            mismatches += !found;
        }
    EXPECT_EQ(mismatches, 0);
}

// Positions that round up to the edge still land inside the picture.
TEST_F(HighDpi, PressesMapToPicturePixels) {
    std::vector<QPoint> seen;
    QObject::connect(Main->Image, &TImage::OnMouseDown,
                     [&](QObject*, TMouseButton, TShiftState, int x, int y) {
                         seen.push_back({x, y});
                     });
    const QPointF points[] = {{0, 0}, {389.6, 319.6}, {390, 320}, {145.5, 80.25}};
    for (const QPointF& at : points) {
        QMouseEvent press(QEvent::MouseButtonPress, at, Main->Image->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Main->Image, &press);
    }
    EXPECT_EQ(seen, (std::vector<QPoint>{{0, 0}, {389, 319}, {389, 319}, {145, 80}}));
}
