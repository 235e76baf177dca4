// The hicolor renderings of the icon are the program's own 32x32 icon and, at 64, 128 and 256
// pixels, the icons drawn at those sizes, pixel for pixel; the drawn ones are the same icon in
// full colour with transparency, finer than the 32-pixel grid.
#include <QImage>
#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QImage Argb(const QString& file) {
    return QImage(file).convertToFormat(QImage::Format_ARGB32);
}

QString Drawn(int size) {
    return QStringLiteral(DRAWN_DIR "/ICON%1.png").arg(size);
}

const int DrawnSizes[] = {64, 128, 256};

} // namespace

TEST(Icons, RenderingsAreTheProgramIconAndTheDrawnIcons) {
    for (const int size : {32, 64, 128, 256}) {
        const QImage source = Argb(size == 32 ? QStringLiteral(ICON_FILE) : Drawn(size));
        ASSERT_EQ(source.size(), QSize(size, size)) << size;
        const QImage rendered = Argb(QStringLiteral(RENDERED_DIR "/%1x%1.png").arg(size));
        ASSERT_EQ(rendered.size(), QSize(size, size)) << size;
        int different = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb want = source.pixel(x, y);
                const QRgb got = rendered.pixel(x, y);
                // Fully transparent pixels may carry any colour.
                if (qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want)
                    ++different;
            }
        EXPECT_EQ(different, 0) << size;
    }
}

// Pins a drawn icon that has lost its transparency, has moved its tiles, is the 32-pixel icon
// enlarged, or has become another picture. Each pixel of the 32-pixel icon stands for a block
// of N/32 × N/32 pixels of the drawn one: the blocks have exactly its transparency, most of
// them carry detail (an enlargement has none; measured, 57% at 64 pixels to 59% at 256), and
// their mean colour comes within 48 of its pixel's on most of them (80% measured, the cloth's
// patches being drawn anew).
TEST(Icons, DrawnIconsAreTheIconInFullColourWithFinerDetail) {
    const QImage icon = Argb(QStringLiteral(ICON_FILE));
    ASSERT_EQ(icon.size(), QSize(32, 32));
    for (const int size : DrawnSizes) {
        SCOPED_TRACE(size);
        const QImage original(Drawn(size));
        ASSERT_EQ(original.size(), QSize(size, size));
        EXPECT_TRUE(original.hasAlphaChannel());
        const QImage drawn = original.convertToFormat(QImage::Format_ARGB32);
        const int block = size / 32;
        int transparencyDiffers = 0;
        int detailed = 0;
        int close = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb want = icon.pixel(x, y);
                const QRgb first = drawn.pixel(x * block, y * block);
                bool flat = true;
                long sums[3] = {};
                for (int dy = 0; dy < block; ++dy) {
                    for (int dx = 0; dx < block; ++dx) {
                        const QRgb pixel = drawn.pixel(x * block + dx, y * block + dy);
                        flat = flat && pixel == first;
                        transparencyDiffers += qAlpha(pixel) != qAlpha(want) ? 1 : 0;
                        sums[0] += qRed(pixel);
                        sums[1] += qGreen(pixel);
                        sums[2] += qBlue(pixel);
                    }
                }
                detailed += flat ? 0 : 1;
                const long count = block * block;
                const bool near = std::abs(sums[0] / count - qRed(want)) <= 48 &&
                                  std::abs(sums[1] / count - qGreen(want)) <= 48 &&
                                  std::abs(sums[2] / count - qBlue(want)) <= 48;
                close += qAlpha(want) == 0 || near ? 1 : 0;
            }
        }
        EXPECT_EQ(transparencyDiffers, 0) << "transparent around the tiles, opaque on them";
        EXPECT_GE(detailed, 0.4 * 32 * 32);
        EXPECT_GE(close, 0.75 * 32 * 32);
    }
}
