// Pictures by name: any spelling of a built-in name finds it, and a name that is not built in,
// or one that would reach outside the pictures, fails clearly instead of giving an empty picture.
// Each has a twin of twice the density, loaded only once asked for; sizes stay logical.
#include "platform/bitmap.h"
#include "tests/support/twin_journal.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <utility>

using namespace tessel;

namespace tessel {
void PrintTo(const TSize& size, std::ostream* out) {
    *out << size.Width << "x" << size.Height;
}
} // namespace tessel

TEST(Bitmap, LoadsABuiltInPictureByNameInAnyLetterCase) {
    for (const char* name : {"Button", "BUTTON", "button", "bUtToN"}) {
        TBitmap bitmap;
        bitmap.LoadFromResourceName(name);
        EXPECT_EQ(bitmap.Size().Width, 40) << name;
        EXPECT_EQ(bitmap.Size().Height, 40) << name;
        EXPECT_EQ(bitmap.Picture().format(), QImage::Format_RGB32) << name;
        EXPECT_EQ(bitmap.Name(), QString(name));
    }
}

TEST(Bitmap, ANameThatIsNotBuiltInFailsNamingIt) {
    for (const char* name :
         {"Missing", "", "Or10", "../pictures/UP", ":/bitmaps/UP.bmp", "UP.bmp", "U P"}) {
        TBitmap bitmap;
        try {
            bitmap.LoadFromResourceName(name);
            ADD_FAILURE() << "\"" << name << "\" loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + name + "\""),
                      std::string::npos)
                << error.what();
        }
        EXPECT_TRUE(bitmap.Picture().isNull()) << name;
    }
}

namespace {

using support::TwinJournal;

} // namespace

// Pins a twin loaded before anything asks for it (on an ordinary screen nothing ever does),
// loaded again on every request, or not the picture's own; and a size reported in the twin's
// pixels instead of logical ones.
TEST(Bitmap, ATwinIsLoadedWhenFirstAskedForAndTheSizeStaysLogical) {
    const TwinJournal twins;
    TBitmap bitmap;
    bitmap.LoadFromResourceName("bUtToN");
    EXPECT_TRUE(twins.Names.isEmpty());
    EXPECT_EQ(bitmap.Picture().size(), QSize(40, 40));
    EXPECT_EQ(bitmap.Picture().devicePixelRatio(), 1.0);
    EXPECT_TRUE(twins.Names.isEmpty()) << "the picture at density 1 is no twin";

    const QImage& twin = bitmap.Picture(2);
    EXPECT_EQ(twins.Names, QStringList{"bUtToN"});
    EXPECT_EQ(twin.size(), QSize(80, 80));
    EXPECT_EQ(twin.devicePixelRatio(), 2.0);
    EXPECT_EQ(twin.format(), QImage::Format_RGB32);
    EXPECT_EQ(twin, QImage(":/bitmaps/BUTTON@2x.bmp").convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(bitmap.Size(), (TSize{40, 40}));
    bitmap.Picture(2);
    EXPECT_EQ(twins.Names.size(), 1) << "loaded once";
}

// Pins a picture given at twice the density whose size is reported in its own pixels, or
// that is handed out at a density it was never given at.
TEST(Bitmap, APictureGivenAtTwiceTheDensityIsHalfAsLargeInLogicalPixels) {
    QImage image(24, 18, QImage::Format_RGB32);
    image.fill(0x123456);
    TBitmap bitmap;
    bitmap.LoadFromImage(image, 2);
    EXPECT_EQ(bitmap.Size(), (TSize{12, 9}));
    EXPECT_EQ(bitmap.Picture(2), image);
    EXPECT_EQ(bitmap.Picture(2).devicePixelRatio(), 2.0);
    EXPECT_THROW(bitmap.Picture(1), std::invalid_argument);
    EXPECT_THROW(bitmap.Picture(3), std::invalid_argument);
    EXPECT_THROW(bitmap.LoadFromImage(image.copy(0, 0, 23, 18), 2), std::invalid_argument);
    EXPECT_THROW(bitmap.LoadFromImage(image, 3), std::invalid_argument);
}

// Pins the screens the twins are for: from a device pixel ratio of 1.25 up.
TEST(Bitmap, ScreensFromAQuarterDenserUseTheTwins) {
    const std::pair<double, int32_t> cases[] = {{0.5, 1}, {1.0, 1}, {1.2, 1}, {1.25, 2},
                                                {1.5, 2}, {2.0, 2}, {3.0, 2}};
    for (const auto& [ratio, density] : cases)
        EXPECT_EQ(DensityFor(ratio), density) << ratio;
}

// Pins a load that keeps the picture of the other density from before: the new picture's own
// twin must be loaded, not the old one's handed out, and a picture given at one density has
// none at the other.
TEST(Bitmap, LoadingAgainReplacesThePictureAtEveryDensity) {
    TBitmap bitmap;
    bitmap.LoadFromResourceName("Button");
    ASSERT_EQ(bitmap.Picture(2).size(), QSize(80, 80));
    bitmap.LoadFromResourceName("Up");
    EXPECT_EQ(bitmap.Picture(1).size(), QSize(24, 41));
    EXPECT_EQ(bitmap.Picture(2),
              QImage(":/bitmaps/UP@2x.bmp").convertToFormat(QImage::Format_RGB32));

    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(0x123456);
    bitmap.LoadFromImage(image, 2);
    EXPECT_THROW(bitmap.Picture(1), std::invalid_argument) << "the 24x41 picture of \"Up\" stayed";
    bitmap.LoadFromImage(image, 1);
    EXPECT_EQ(bitmap.Picture(1), image);
    EXPECT_THROW(bitmap.Picture(2), std::invalid_argument) << "the picture at 2 stayed";
}

// Pins a twin of the wrong size taken as it is, which would draw the picture larger or smaller
// than the places it is meant for. The test program carries 4x3 pictures with twins of each
// size below (tests/platform/pictures).
TEST(Bitmap, ATwinThatIsNotTwiceThePicturesSizeIsRejected) {
    TBitmap good;
    good.LoadFromResourceName("TwinTrue");
    EXPECT_EQ(good.Picture(2).size(), QSize(8, 6)) << "a twin of the right size is taken";

    for (const char* name : {"TwinSame", "TwinWide", "TwinTall", "TwinThrice"}) {
        TBitmap bitmap;
        bitmap.LoadFromResourceName(name);
        EXPECT_EQ(bitmap.Picture(1).size(), QSize(4, 3)) << name;
        try {
            bitmap.Picture(2);
            ADD_FAILURE() << name << "@2x was taken as its twin";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("is not twice the size"), std::string::npos)
                << name << ": " << error.what();
        }
        EXPECT_EQ(bitmap.Size(), (TSize{4, 3})) << name;
    }
}
