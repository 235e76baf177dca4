// Loading and releasing the field's pictures: names, order, each destroyed once; their drawing
// for a screen between the densities.
#include "tests/support/picture_journal.h"
#include "view/pictures.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace tessel;

namespace {

using support::PictureOrder;
using support::TPictureJournal;

} // namespace

TEST(Pictures, LoadInOrderAndReleaseEachOnceInTheSameOrder) {
    TPictureJournal journal;
    TPictures pictures;
    LoadPictures(pictures);
    EXPECT_TRUE(pictures.Loaded());
    EXPECT_EQ(journal.Loaded, PictureOrder);
    EXPECT_TRUE(journal.Twins.isEmpty() && journal.Triples.isEmpty())
        << "denser pictures are loaded only for screens that need them";
    ASSERT_EQ(journal.Created.size(), 13U);
    EXPECT_EQ(journal.Created[0], pictures.UpBitmap.get());
    EXPECT_EQ(journal.Created[2], pictures.TileBitmap.get());
    EXPECT_EQ(journal.Created[12], pictures.DigitBitmaps[9].get());

    ReleasePictures(pictures);
    EXPECT_EQ(journal.Destroyed, journal.Created);
    EXPECT_FALSE(pictures.Loaded());
    EXPECT_EQ(pictures.UpBitmap, nullptr);
    EXPECT_EQ(pictures.DigitBitmaps[9], nullptr);

    ReleasePictures(pictures); // a second release finds nothing to destroy
    EXPECT_EQ(journal.Destroyed.size(), 13U);
}

// A partly loaded set releases just what it has.
TEST(Pictures, ReleaseSkipsMissingPictures) {
    TPictureJournal journal;
    TPictures pictures;
    pictures.TileBitmap = std::make_unique<TBitmap>();
    pictures.DigitBitmaps[4] = std::make_unique<TBitmap>();
    ReleasePictures(pictures);
    EXPECT_EQ(journal.Destroyed, journal.Created);
}

TEST(Pictures, SizesComeFromThePictures) {
    TPictures pictures;
    LoadPictures(pictures);
    EXPECT_EQ(pictures.TileBitmap->Width(), 40);
    EXPECT_EQ(pictures.TileBitmap->Height(), 40);
    for (const auto* arrow : {pictures.UpBitmap.get(), pictures.DownBitmap.get()}) {
        EXPECT_EQ(arrow->Width(), 24);
        EXPECT_EQ(arrow->Height(), 41);
    }
    // Indexed by digit, so it needs an entry for each of the DigitCount digits; the widths vary,
    // from 7 for the 1 to 17 for the 8, while the height is the same.
    const int32_t widths[] = {15, 7, 15, 16, 15, 16, 16, 16, 17, 16};
    for (int digit = 0; digit < DigitCount; ++digit) {
        EXPECT_EQ(pictures.DigitBitmaps[digit]->Width(), widths[digit]) << digit;
        EXPECT_EQ(pictures.DigitBitmaps[digit]->Height(), 23) << digit;
    }
}

// Names match without regard to case; a name that is not built in says which one.
TEST(Pictures, NamesIgnoreCaseAndMissingOnesAreNamed) {
    // Background is not among the names LoadPictures loads, but can be loaded by name like the
    // rest.
    for (const char* name : {"Up", "UP", "up", "Or7", "OR7", "or7", "bUtToN", "Background"}) {
        TBitmap bitmap;
        EXPECT_NO_THROW(bitmap.LoadFromResourceName(name)) << name;
        EXPECT_GT(bitmap.Width(), 0) << name;
    }
    TBitmap bitmap;
    try {
        bitmap.LoadFromResourceName("Or10");
        FAIL() << "a missing picture loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Or10"), std::string::npos) << error.what();
    }
    // Names are not paths: a directory, a parent step or an extension makes the name unknown, even
    // around one that exists.
    for (const char* name : {"", "../UP", "UP.bmp", "/bitmaps/UP"})
        EXPECT_THROW(bitmap.LoadFromResourceName(name), std::runtime_error) << name;
    // The same bitmap went through every failed load above and is still empty.
    EXPECT_EQ(bitmap.Width(), 0);
}

// Pins a drawing between the densities of another size than the picture's at that ratio (a
// side floored instead of rounded), digits that are not white strokes on black alone, a tile
// with white in it, a picture drawn anew for every use and one kept after its ratio changed: at
// each ratio every field picture is its logical size times the ratio, each side rounded; a
// bitmap draws it once for a ratio and again for another; a picture made from an image is drawn
// at none, and a drawing of the wrong size is refused.
TEST(Pictures, AreDrawnForAScreenBetweenTheDensitiesAtTheirSizeThere) {
    TPictures pictures;
    LoadPictures(pictures);
    const TBitmap* all[] = {pictures.UpBitmap.get(), pictures.DownBitmap.get(),
                            pictures.TileBitmap.get()};
    for (const double ratio : {1.1, 1.33, 1.67, 2.25, 2.75}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        TPictureJournal journal;
        const auto device = [ratio](int32_t logical) {
            return static_cast<int>(std::lround(logical * ratio));
        };
        for (int pass = 0; pass < 2; ++pass) {
            for (const TBitmap* picture : all) {
                const QImage& drawn = picture->DrawnPicture(ratio);
                EXPECT_EQ(drawn.size(), QSize(device(picture->Width()), device(picture->Height())))
                    << picture->Name().toStdString();
                EXPECT_EQ(drawn.devicePixelRatio(), ratio);
            }
            for (const auto& digit : pictures.DigitBitmaps) {
                const QImage& glyph = digit->DrawnPicture(ratio);
                ASSERT_EQ(glyph.size(), QSize(device(digit->Width()), device(digit->Height())))
                    << digit->Name().toStdString();
                bool stroke = false, plain = true;
                for (int y = 0; y < glyph.height(); ++y)
                    for (int x = 0; x < glyph.width(); ++x) {
                        const QRgb pixel = glyph.pixel(x, y);
                        stroke = stroke || pixel == 0xFFFFFFFF;
                        plain = plain && (pixel == 0xFFFFFFFF || pixel == 0xFF000000);
                    }
                EXPECT_TRUE(stroke && plain) << digit->Name().toStdString();
            }
        }
        const QImage& tile = pictures.TileBitmap->DrawnPicture(ratio);
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x)
                ASSERT_NE(tile.pixel(x, y), 0xFFFFFFFF)
                    << "white in the tile at " << x << ", " << y;
        EXPECT_EQ(journal.Drawn, (QStringList{"Up", "Down", "Button"} +
                                  QStringList{"Or0", "Or1", "Or2", "Or3", "Or4", "Or5", "Or6",
                                              "Or7", "Or8", "Or9"}))
            << "each drawn once for the ratio";
    }

    TBitmap made;
    made.LoadFromImage(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_TRUE(made.DrawnPicture(1.5).isNull());
    EXPECT_THROW(made.DrawnPicture(2.0), std::invalid_argument);

    const TBitmap::TDrawing given = TBitmap::Drawing;
    TBitmap::Drawing = [](const QString&, double) { return QImage(3, 3, QImage::Format_RGB32); };
    TBitmap tile;
    tile.LoadFromResourceName("Button");
    EXPECT_THROW(tile.DrawnPicture(1.5), std::runtime_error);
    TBitmap::Drawing = given;
}
