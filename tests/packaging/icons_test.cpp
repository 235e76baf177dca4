// The hicolor renderings of the icon are the 32x32 icon scaled by whole factors, every pixel
// a sharp copy: launchers never show a blurred icon.
#include <QImage>

#include <gtest/gtest.h>

TEST(Icons, RenderingsAreCrispCopiesOfTheIcon) {
    const QImage icon = QImage(ICON_FILE).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    for (const int size : {32, 64, 128, 256}) {
        const QImage rendered =
            QImage(QStringLiteral(RENDERED_DIR "/%1x%1.png").arg(size))
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(rendered.size(), QSize(size, size)) << size;
        const int factor = size / 32;
        int different = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb want = icon.pixel(x / factor, y / factor);
                const QRgb got = rendered.pixel(x, y);
                // Fully transparent pixels may carry any colour.
                if (qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want)
                    ++different;
            }
        EXPECT_EQ(different, 0) << size;
    }
}
