// The desktop's icons: at every hicolor size the rendering installed is the icon drawn at that
// size, pixel for pixel; each is two tiles on transparency in the format desktops expect, drawn
// at its own size rather than scaled from another, and the large ones are the program's icon in
// full colour with finer detail.
#include "tests/support/contrast.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

QImage Argb(const QString& file) {
    return QImage(file).convertToFormat(QImage::Format_ARGB32);
}

QString Drawn(int size) {
    return QStringLiteral(DRAWN_DIR "/ICON%1.png").arg(size);
}

const int Sizes[] = {16, 24, 32, 48, 64, 128, 256};
const int LargeSizes[] = {64, 128, 256};

// The program's own icon is drawn in these; the desktop's are shaded in full colour.
const std::set<QRgb> Vga16 = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                              0x008080, 0xc0c0c0, 0x808080, 0xff0000, 0x00ff00, 0xffff00,
                              0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};

bool Opaque(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y)) == 255;
}

} // namespace

TEST(Icons, RenderingsAreTheDrawnIcons) {
    for (const int size : Sizes) {
        const QImage source = Argb(Drawn(size));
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

// Pins an icon a desktop would show blurred, framed or as another picture: a PNG of 8-bit RGBA
// at its size, with edges on whole pixels (every pixel fully opaque or fully transparent), whose
// opaque pixels are exactly two tiles of one size in the bottom left and top right corners,
// overlapping like the program's icon (19 of 32 pixels a side), lit from the upper left: light
// grey along the top and left of each, inside a dark outline, nearly black along the bottom and
// right; with a white digit on each tile; and shaded in full colour, mostly outside the 16
// colours of the program's own icon.
TEST(Icons, EachIsTwoSharpTilesLitFromTheUpperLeftOnTransparency) {
    for (const int size : Sizes) {
        SCOPED_TRACE(size);
        QFile file(Drawn(size));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(26);
        ASSERT_EQ(header.size(), 26);
        ASSERT_TRUE(header.startsWith("\x89PNG\r\n\x1a\n")) << "not a PNG";
        const auto u32 = [&header](int at) {
            return uint32_t(uint8_t(header[at])) << 24 | uint32_t(uint8_t(header[at + 1])) << 16 |
                   uint32_t(uint8_t(header[at + 2])) << 8 | uint32_t(uint8_t(header[at + 3]));
        };
        EXPECT_EQ(u32(16), uint32_t(size));
        EXPECT_EQ(u32(20), uint32_t(size));
        EXPECT_EQ(int(header[24]), 8) << "bits per channel";
        EXPECT_EQ(int(header[25]), 6) << "colour type: RGB with alpha";

        const QImage icon = Argb(Drawn(size));
        ASSERT_EQ(icon.size(), QSize(size, size));
        // The tiles' side, from the front tile's bottom row.
        int tile = 0;
        while (tile < size && Opaque(icon, tile, size - 1))
            ++tile;
        EXPECT_GE(tile, 0.55 * size);
        EXPECT_LE(tile, 0.65 * size);
        const int far = size - tile; // where the other tile starts, across and down
        const auto inFront = [&](int x, int y) { return x < tile && y >= far; };
        const auto behind = [&](int x, int y) { return x >= far && y < tile && !inFront(x, y); };
        int partlyTransparent = 0;
        int misplaced = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int alpha = qAlpha(icon.pixel(x, y));
                partlyTransparent += alpha != 0 && alpha != 255 ? 1 : 0;
                misplaced += (alpha == 255) != (inFront(x, y) || behind(x, y)) ? 1 : 0;
            }
        }
        EXPECT_EQ(partlyTransparent, 0);
        ASSERT_EQ(misplaced, 0) << "the opaque pixels are not two tiles of " << tile;

        // The outer edge of each tile where it shows: the lit sides light and nearly grey inside
        // a dark outline of a pixel or two (from (x, y) inwards by (dx, dy)), the shaded ones
        // nearly black.
        const auto dark = [&](int x, int y) { return qGray(icon.pixel(x, y)) <= 40; };
        const auto grey = [&](int x, int y) {
            const QRgb c = icon.pixel(x, y);
            return qGray(c) >= 150 && std::abs(qRed(c) - qBlue(c)) <= 24;
        };
        const auto litInside = [&](int x, int y, int dx, int dy) {
            return dark(x, y) &&
                   (grey(x + dx, y + dy) || (dark(x + dx, y + dy) && grey(x + 2 * dx, y + 2 * dy)));
        };
        int wrongEdges = 0;
        // Away from the corners, where the shaded sides' rings run across the lit ones.
        for (int i = tile / 8 + 1; i < tile - tile / 8 - 1; ++i) {
            wrongEdges += litInside(i, far, 0, 1) && litInside(0, far + i, 1, 0) ? 0 : 1; // front
            wrongEdges += dark(i, size - 1) && dark(tile - 1, far + i) ? 0 : 1; // front, shaded
            wrongEdges += litInside(far + i, 0, 0, 1) ? 0 : 1;                  // behind, top
            wrongEdges += dark(size - 1, i) ? 0 : 1;                            // behind, right
            if (i < far) // the left side of the tile behind, down to the front one
                wrongEdges += litInside(far, i, 1, 0) ? 0 : 1;
            if (far + i >= tile) // its bottom, right of the front one
                wrongEdges += dark(far + i, tile - 1) ? 0 : 1;
        }
        EXPECT_EQ(wrongEdges, 0);

        int frontWhite = 0;
        int behindWhite = 0;
        int opaque = 0;
        int standard = 0; // in the program's own icon's 16 colours
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                if (qAlpha(pixel) == 0)
                    continue;
                ++opaque;
                standard += Vga16.count(pixel & 0xffffffu) > 0 ? 1 : 0;
                if (pixel != qRgb(255, 255, 255))
                    continue;
                frontWhite += inFront(x, y) ? 1 : 0;
                behindWhite += behind(x, y) ? 1 : 0;
            }
        }
        EXPECT_GE(frontWhite, 0.02 * size * size) << "no digit on the front tile";
        EXPECT_GE(behindWhite, 0.02 * size * size) << "no digit on the tile behind";
        EXPECT_LT(standard, opaque / 2) << "drawn in the 16 colours, not shaded in full colour";
    }
}

// Pins an icon that is another size's scaled to this one. Scaled smoothly, down or up, an
// icon blends its neighbouring pixels into many colours where one drawn at its size has few:
// set beside every other size scaled smoothly to its size, each has fewer than half as many
// (measured, from 0.11 of them at 256 pixels to 0.41 at 64, 0.38 at 16). Enlarged without
// smoothing, it repeats whole rows and columns, which no drawn icon does: its tiles are shaded
// pixel by pixel from the lit corner.
TEST(Icons, EachSizeIsDrawnAtItsSize) {
    const auto colours = [](const QImage& image) {
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    seen.insert(image.pixel(x, y));
        return seen.size();
    };
    for (const int size : Sizes) {
        SCOPED_TRACE(size);
        const QImage icon = Argb(Drawn(size));
        ASSERT_EQ(icon.size(), QSize(size, size));
        for (const int other : Sizes) {
            if (other == size)
                continue;
            const QImage scaled =
                Argb(Drawn(other))
                    .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            EXPECT_LT(2 * colours(icon), colours(scaled)) << "beside " << other << " scaled";
        }
        int repeated = 0;
        for (int i = 0; i + 1 < size; ++i) {
            bool sameRow = true;
            bool sameColumn = true;
            for (int j = 0; j < size; ++j) {
                sameRow = sameRow && icon.pixel(j, i) == icon.pixel(j, i + 1);
                sameColumn = sameColumn && icon.pixel(i, j) == icon.pixel(i + 1, j);
            }
            repeated += (sameRow ? 1 : 0) + (sameColumn ? 1 : 0);
        }
        EXPECT_EQ(repeated, 0) << "rows or columns repeated";
    }
}

// Pins a large icon that has lost its transparency, has moved its tiles, is the 32-pixel icon
// enlarged, or has become another picture. Each pixel of the 32-pixel icon stands for a block
// of N/32 × N/32 pixels of the drawn one: the blocks have exactly its transparency, most of
// them carry detail (an enlargement has none; measured, 57% at 64 pixels to 59% at 256), and
// their mean colour comes within 48 of its pixel's on most of them (80% measured, the cloth's
// patches being drawn anew; the lit rim, outlined on the desktop's icons, left out).
TEST(Icons, LargeIconsAreTheProgramIconInFullColourWithFinerDetail) {
    const QImage icon = Argb(QStringLiteral(ICON_FILE));
    ASSERT_EQ(icon.size(), QSize(32, 32));
    for (const int size : LargeSizes) {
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
                // The light grey rim of the program's icon is where the desktop's icons have
                // their dark outline, which it lacks.
                const bool outlined = want == qRgb(192, 192, 192);
                close += qAlpha(want) == 0 || near || outlined ? 1 : 0;
            }
        }
        EXPECT_EQ(transparencyDiffers, 0) << "transparent around the tiles, opaque on them";
        EXPECT_GE(detailed, 0.4 * 32 * 32);
        EXPECT_GE(close, 0.75 * 32 * 32);
    }
}

// Pins an icon whose tiles lose their outline on a light panel or on a dark one, as a light edge
// alone does on a light panel and a black one on a dark panel: set on a light panel (#ececec)
// and on a dark one (#2d2d2d), every pixel of a tile's outline that the panel touches has near
// it a pixel of the tile that stands off the panel by at least 3:1, the least for graphics that
// must be made out. Near: closer than a nineteenth of the tile's side (a unit of its layout, the
// width of its outer ring) and a pixel more, so that a light ring further in, behind a faint
// one, does not count.
TEST(Icons, TilesKeepTheirOutlineOnLightAndDarkPanels) {
    const QColor panels[] = {QColor(0xec, 0xec, 0xec), QColor(0x2d, 0x2d, 0x2d)};
    for (const int size : Sizes) {
        const QImage icon = Argb(Drawn(size));
        ASSERT_EQ(icon.size(), QSize(size, size));
        int tile = 0;
        while (tile < size && Opaque(icon, tile, size - 1))
            ++tile;
        ASSERT_GT(tile, 0) << size;
        const int depth = (tile + 18) / 19 + 1;
        const auto panelAt = [&](int x, int y) {
            return !icon.rect().contains(x, y) || !Opaque(icon, x, y);
        };
        // The front tile is the one in the bottom left corner.
        const auto inFront = [&](int x, int y) { return x < tile && y >= size - tile; };
        for (const QColor& panel : panels) {
            SCOPED_TRACE(std::to_string(size) + " on " + panel.name().toStdString());
            int faint = 0;
            double worst = 21;
            std::string worstAt;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const bool onOutline =
                        !panelAt(x, y) && (panelAt(x - 1, y) || panelAt(x + 1, y) ||
                                           panelAt(x, y - 1) || panelAt(x, y + 1));
                    if (!onOutline)
                        continue;
                    double best = 1;
                    for (int iy = y - depth + 1; iy < y + depth; ++iy) {
                        for (int ix = x - depth + 1; ix < x + depth; ++ix) {
                            if (!panelAt(ix, iy) && inFront(ix, iy) == inFront(x, y))
                                best = std::max(best, tessel::support::Contrast(
                                                          QColor(icon.pixel(ix, iy)), panel));
                        }
                    }
                    if (best < worst) {
                        worst = best;
                        worstAt = std::to_string(x) + "," + std::to_string(y);
                    }
                    faint += best < 3.0 ? 1 : 0;
                }
            }
            EXPECT_EQ(faint, 0) << "pixels of the outline below 3:1, the worst " << worst
                                << ":1 at " << worstAt;
        }
    }
}
