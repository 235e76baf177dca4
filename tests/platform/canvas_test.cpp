// The canvas against a per-pixel statement of what it must do: SRCCOPY copies, SRCPAINT ORs,
// FillRect fills with the brush whatever the copy mode, and whatever falls outside the bitmap
// is left out, at every edge and from negative origins; a picture drawn onto a copy of itself
// reads the picture as it was. On a bitmap of density 2 the same logical positions land on
// twice their pixel positions, with the pictures at that density.
#include "platform/canvas.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace tessel;

namespace {

// A picture in which every pixel differs from its neighbours, so that any shift shows.
QImage Pattern(int width, int height, uint32_t salt) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           0xFF000000u |
                               ((uint32_t(x * 37 + y * 101) * 2654435761u ^ salt) & 0xFFFFFFu));
    return image;
}

std::unique_ptr<TBitmap> PictureOf(const QImage& image, int32_t density = 1) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromImage(image, density);
    return bitmap;
}

// A bitmap to draw on at a density: its device pixel ratio says so.
QImage AtDensity(QImage image, int32_t density) {
    image.setDevicePixelRatio(density);
    return image;
}

const int32_t Densities[] = {1, 2, 3};

// What drawing `picture` at (x, y) onto `before` must give, pixel by pixel.
QImage Expected(const QImage& before, const QImage& picture, int x, int y, bool copy) {
    QImage after = before.copy();
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) {
            const int tx = x + px, ty = y + py;
            if (tx < 0 || ty < 0 || tx >= after.width() || ty >= after.height())
                continue;
            const QRgb source = picture.pixel(px, py);
            after.setPixel(tx, ty, copy ? source : (source | after.pixel(tx, ty)));
        }
    return after;
}

struct Placement {
    const char* where;
    int x, y;
};
// Inside, across each edge, past each corner, from negative origins, and wholly outside.
const Placement Placements[] = {{"inside", 5, 4},
                                {"across the left edge", -3, 5},
                                {"across the top edge", 6, -2},
                                {"across the right edge", 27, 6},
                                {"across the bottom edge", 4, 18},
                                {"past the top-left corner", -5, -4},
                                {"past the bottom-right corner", 26, 17},
                                {"covering all", -4, -3},
                                {"wholly left", -20, 3},
                                {"wholly below", 3, 40}};

} // namespace

// Pins a source offset lost when the picture is clipped (a picture drawn from its own top-left
// whatever part of it lands on the bitmap), and copy and OR mixed up; at density 2, logical
// positions taken as the bitmap's pixels and clipping to the logical size.
TEST(Canvas, DrawCopiesOrORsAndClipsAtEveryEdge) {
    for (const int32_t d : Densities) {
        const QImage start = AtDensity(Pattern(30 * d, 20 * d, 0x5A5A5A), d);
        for (const bool copy : {true, false}) {
            for (const Placement& at : Placements) {
                SCOPED_TRACE(testing::Message() << (copy ? "SRCCOPY " : "SRCPAINT ") << at.where
                                                << " at density " << d);
                const bool all = at.where == std::string("covering all");
                const QImage picture = Pattern((all ? 40 : 12) * d, (all ? 30 : 9) * d, 0x00A5C3);
                QImage target = start.copy();
                TCanvas canvas(target);
                canvas.CopyMode = copy ? SRCCOPY : SRCPAINT;
                canvas.Draw(at.x, at.y, *PictureOf(picture, d));
                EXPECT_EQ(target, Expected(start, picture, at.x * d, at.y * d, copy));
            }
        }
    }
}

// Pins a built-in picture drawn at density 1 onto a bitmap of density 2 or 3, enlarged or not:
// there the place gets the picture's twin or triple, pixel for pixel, at that many times the
// position.
TEST(Canvas, ABuiltInPictureIsDrawnAtTheBitmapsDensity) {
    TBitmap tile;
    tile.LoadFromResourceName("Button");
    for (const int32_t d : Densities) {
        QImage target = AtDensity(Pattern(100 * d, 90 * d, 0x777777), d);
        TCanvas canvas(target);
        canvas.Draw(7, 5, tile);
        const QString file = d == 1 ? QStringLiteral(":/bitmaps/BUTTON.bmp")
                                    : QStringLiteral(":/bitmaps/BUTTON@%1x.bmp").arg(d);
        EXPECT_EQ(target.copy(7 * d, 5 * d, 40 * d, 40 * d),
                  QImage(file).convertToFormat(QImage::Format_RGB32))
            << d;
    }
}

// Pins a fill that uses the copy mode, the wrong channel order of the brush colour, or reaches
// past the rectangle's right and bottom (which are exclusive) or past the bitmap.
TEST(Canvas, FillRectFillsWithTheBrushInsideTheBitmapWhateverTheCopyMode) {
    const TRect rects[] = {{5, 4, 9, 7},       {-3, -2, 4, 3}, {25, 15, 40, 30},
                           {-10, -10, 50, 50}, {8, 8, 8, 12},  {40, 0, 50, 10}};
    for (const int32_t d : Densities) {
        const QImage start = AtDensity(Pattern(30 * d, 20 * d, 0x123456), d);
        for (const TCopyMode mode : {SRCCOPY, SRCPAINT}) {
            for (const TRect& rect : rects) {
                SCOPED_TRACE(testing::Message()
                             << "mode " << std::hex << mode << std::dec << " rect " << rect.Left
                             << "," << rect.Top << "-" << rect.Right << "," << rect.Bottom
                             << " at density " << d);
                QImage target = start.copy();
                TCanvas canvas(target);
                canvas.CopyMode = mode;
                canvas.Brush.Color = 0x00336699; // 0x00BBGGRR: red 0x99, green 0x66, blue 0x33
                canvas.FillRect(rect);
                QImage expected = start.copy();
                for (int y = std::max(rect.Top * d, 0); y < std::min(rect.Bottom * d, 20 * d); ++y)
                    for (int x = std::max(rect.Left * d, 0); x < std::min(rect.Right * d, 30 * d);
                         ++x)
                        expected.setPixel(x, y, qRgb(0x99, 0x66, 0x33));
                EXPECT_EQ(target, expected);
            }
        }
    }
}

// Pins a canvas that reads a picture while writing it: drawn onto a bitmap that shares its
// pixels, the picture must be read as it was before the drawing began.
TEST(Canvas, DrawingAPictureOntoACopyOfItselfReadsItAsItWas) {
    const QImage original = Pattern(20, 16, 0x0F0F0F);
    const std::unique_ptr<TBitmap> bitmap = PictureOf(original);
    const TBitmap& picture = *bitmap;
    for (const bool copy : {true, false}) {
        QImage target = picture.Picture(); // shares the picture's pixels until written
        TCanvas canvas(target);
        canvas.CopyMode = copy ? SRCCOPY : SRCPAINT;
        canvas.Draw(3, 2, picture);
        EXPECT_EQ(target, Expected(original, original, 3, 2, copy)) << copy;
        EXPECT_EQ(picture.Picture(), original) << "the picture itself is unchanged";
    }
}

// Pins a change nobody hears of: whoever shows the bitmap is told after every drawing step.
TEST(Canvas, TellsOfEveryChangeAndRefusesWhatItCannotDraw) {
    QImage target = Pattern(10, 10, 1);
    TCanvas canvas(target);
    int changes = 0;
    canvas.OnChange = [&] { ++changes; };
    canvas.FillRect({0, 0, 2, 2});
    canvas.Draw(1, 1, *PictureOf(Pattern(3, 3, 2)));
    EXPECT_EQ(changes, 2);
    canvas.CopyMode = 0x00660046; // SRCINVERT, which the game never uses
    EXPECT_THROW(canvas.Draw(0, 0, *PictureOf(Pattern(2, 2, 3))), std::invalid_argument);
    QImage indexed(4, 4, QImage::Format_Indexed8);
    EXPECT_THROW(TCanvas{indexed}, std::invalid_argument);
    // Pictures come at ratios from 1 to 3 only, and a picture given at one density only cannot
    // be drawn at another, nor at a ratio between the densities, where only drawn ones can.
    for (const double ratio : {0.5, 4.0}) {
        QImage other = AtDensity(Pattern(12, 12, 4), 1);
        other.setDevicePixelRatio(ratio);
        EXPECT_THROW(TCanvas{other}, std::invalid_argument) << ratio;
    }
    QImage between = AtDensity(Pattern(15, 15, 4), 1);
    between.setDevicePixelRatio(1.5);
    TCanvas drawnOnly(between);
    EXPECT_THROW(drawnOnly.Draw(0, 0, *PictureOf(Pattern(2, 2, 6))), std::invalid_argument);
    QImage twice = AtDensity(Pattern(20, 20, 5), 2);
    TCanvas dense(twice);
    EXPECT_THROW(dense.Draw(0, 0, *PictureOf(Pattern(2, 2, 6))), std::invalid_argument);
}
