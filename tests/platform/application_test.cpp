// The application object's start-up settings that every window shares: the window icon.
#include "platform/application.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Pixels that differ between two icons, leaving out the colour of fully transparent ones.
int Differences(const QImage& shown, const QImage& drawn) {
    if (shown.size() != drawn.size())
        return shown.width() * shown.height() + 1;
    int different = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb want = drawn.pixel(x, y), got = shown.pixel(x, y);
            different += qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want;
        }
    return different;
}

} // namespace

// Pins a window icon without its 64-pixel picture, or with it only as the 32-pixel one's twin
// for screens of twice the density, which a window system at scale 1 is never given: asked
// for 32 and for 64 pixels at a device pixel ratio of 1, the icon gives those pictures.
TEST(Application, TheWindowIconHasItsPicturesOf32And64Pixels) {
    const QIcon icon = QApplication::windowIcon();
    for (const int size : {32, 64}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage();
        // The same pixels as the executable's icon on Windows.
        const QString file =
            QStringLiteral(PICTURES_DIR) + (size == 32 ? "/MAINICON.ico" : "/MAINICON@2x.ico");
        EXPECT_EQ(shown.size(), QSize(size, size));
        EXPECT_EQ(Differences(shown.convertToFormat(QImage::Format_ARGB32),
                              QImage(file).convertToFormat(QImage::Format_ARGB32)),
                  0)
            << size;
    }
}
