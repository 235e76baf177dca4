// Pictures by name: any spelling of a built-in name finds it, and a name that is not built in,
// or one that would reach outside the pictures, fails clearly instead of giving an empty picture.
// Each has a twin and a triple of two and three times the density, each loaded only once asked
// for; sizes stay logical.
#include "platform/bitmap.h"
#include "tests/support/picture_journal.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

using namespace tessel;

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

using support::TPictureJournal;

} // namespace

// Pins a picture decoded at a density nothing asks for (on an ordinary screen nothing ever asks
// for the twins and triples), decoded again on every request, decoded for another density, or
// not the picture's own; and a size reported in the denser picture's pixels instead of logical
// ones. The tests' screens are ordinary: loading decodes the ordinary picture.
TEST(Bitmap, EachDensityIsDecodedOnceWhenNeededAndTheSizeStaysLogical) {
    const TPictureJournal journal;
    TBitmap bitmap;
    bitmap.LoadFromResourceName("bUtToN");
    EXPECT_EQ(journal.Ordinary, QStringList{"bUtToN"}) << "the density these screens need";
    EXPECT_EQ(bitmap.Picture().size(), QSize(40, 40));
    EXPECT_EQ(bitmap.Picture().devicePixelRatio(), 1.0);
    EXPECT_TRUE(journal.Twins.isEmpty() && journal.Triples.isEmpty())
        << "the picture at density 1 is neither";

    struct Case {
        int32_t density;
        const char* file;
        QStringList twins, triples; // loaded so far
    };
    const Case cases[] = {
        {3, ":/bitmaps/BUTTON@3x.bmp", {}, {"bUtToN"}},
        {2, ":/bitmaps/BUTTON@2x.bmp", {"bUtToN"}, {"bUtToN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.density);
        const QImage& picture = bitmap.Picture(c.density);
        EXPECT_EQ(journal.Twins, c.twins);
        EXPECT_EQ(journal.Triples, c.triples);
        EXPECT_EQ(picture.size(), QSize(40, 40) * c.density);
        EXPECT_EQ(picture.devicePixelRatio(), c.density);
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        EXPECT_EQ(picture, QImage(c.file).convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(bitmap.Size(), (TSize{40, 40}));
    }
    bitmap.Picture(1);
    bitmap.Picture(2);
    bitmap.Picture(3);
    EXPECT_EQ(journal.Ordinary.size() + journal.Twins.size() + journal.Triples.size(), 3)
        << "each decoded once";
}

// Pins a picture given at twice or three times the density whose size is reported in its own
// pixels, or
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
    EXPECT_THROW(bitmap.LoadFromImage(image.copy(0, 0, 24, 16), 3), std::invalid_argument);
    EXPECT_THROW(bitmap.LoadFromImage(image, 4), std::invalid_argument);
    bitmap.LoadFromImage(image, 3);
    EXPECT_EQ(bitmap.Size(), (TSize{8, 6}));
    EXPECT_EQ(bitmap.Picture(3).devicePixelRatio(), 3.0);
    EXPECT_THROW(bitmap.Picture(2), std::invalid_argument);
}

// Pins the screens the twins and triples are for: the twins from a device pixel ratio of 1.25
// up to 2, the triples above 2, however far.
TEST(Bitmap, ScreensFromAQuarterDenserUseTheTwinsAndAboveTwiceTheTriples) {
    const std::pair<double, int32_t> cases[] = {{0.5, 1},  {1.0, 1},  {1.2, 1}, {1.25, 2},
                                                {1.5, 2},  {1.75, 2}, {2.0, 2}, {2.01, 3},
                                                {2.25, 3}, {2.5, 3},  {3.0, 3}, {4.0, 3}};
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

// Pins a twin or triple of the wrong size taken as it is, which would draw the picture larger
// or smaller than the places it is meant for. The test program carries 4x3 pictures with twins
// and triples of each size below (tests/platform/pictures): those of "TwinThrice" swapped.
TEST(Bitmap, ADenserPictureThatIsNotTwiceOrThriceThePicturesSizeIsRejected) {
    for (const int32_t density : {2, 3}) {
        SCOPED_TRACE(density);
        TBitmap good;
        good.LoadFromResourceName("TwinTrue");
        EXPECT_EQ(good.Picture(density).size(), QSize(4, 3) * density)
            << "a picture of the right size is taken";

        for (const char* name : {"TwinSame", "TwinWide", "TwinTall", "TwinThrice"}) {
            TBitmap bitmap;
            bitmap.LoadFromResourceName(name);
            EXPECT_EQ(bitmap.Picture(1).size(), QSize(4, 3)) << name;
            // Built with QString: GCC 12 at -O3 wrongly warns of overlapping copies in
            // std::string's operator+ here.
            const QString expected = QStringLiteral("%1@%2x\" is not %3 the size of \"%1\"")
                                         .arg(name)
                                         .arg(density)
                                         .arg(density == 2 ? "twice" : "three times");
            try {
                bitmap.Picture(density);
                ADD_FAILURE() << name << "@" << density << "x was taken";
            } catch (const std::runtime_error& error) {
                EXPECT_TRUE(QString::fromUtf8(error.what()).contains(expected))
                    << name << ": " << error.what();
            }
            EXPECT_EQ(bitmap.Size(), (TSize{4, 3})) << name;
        }
    }
}

// Pins a raw form that differs from the committed picture in any pixel: rows upside down or
// shifted, a colour table read wrongly, a 1-bit picture's bits taken in the wrong order, red and
// blue swapped, alpha lost or premultiplied. The test holds the committed files too, under the
// same names with their own suffixes, read here by Qt's own readers.
TEST(Bitmap, EveryRawPictureHasExactlyThePixelsOfItsCommittedFile) {
    const QStringList files = QDir(QStringLiteral(":/bitmaps"))
                                  .entryList({QStringLiteral("*.bmp"), QStringLiteral("*.png")});
    ASSERT_TRUE(files.contains(QStringLiteral("BACKGROUND@3x.bmp")) &&
                files.contains(QStringLiteral("MAINICON.png")))
        << files.join(u' ').toStdString();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QImage committed(QStringLiteral(":/bitmaps/") + file);
        const QImage raw =
            RawPicture(QStringLiteral(":/bitmaps/") + QFileInfo(file).completeBaseName() + ".raw");
        ASSERT_FALSE(raw.isNull());
        // The pictures as 32-bit RGB, the icon with its alpha as it is.
        const QImage::Format format =
            file.endsWith(QLatin1String(".png")) ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        EXPECT_EQ(raw.format(), format);
        EXPECT_EQ(raw, committed.convertToFormat(format));
    }
}

// Pins the copy the raw form is there to avoid: a picture stored unpacked is wrapped in place,
// over the resource's own bytes, and one that is packed is unpacked once, into the image's own
// bytes, which drawing changes in place. What is no raw picture gives none.
TEST(Bitmap, ARawPictureIsWrappedWithNoCopyAndAnythingElseGivesNone) {
    const QString unpacked = QStringLiteral(":/bitmaps/BACKGROUND.raw");
    const QImage background = RawPicture(unpacked);
    EXPECT_EQ(background.constBits(), QResource(unpacked).data() + 16);

    QImage packed = RawPicture(QStringLiteral(":/bitmaps/BACKGROUND@2x.raw"));
    const uchar* const unpackedOnce = packed.constBits();
    packed.bits()[0] = 0;
    EXPECT_EQ(packed.constBits(), unpackedOnce);

    for (const char* none : {":/bitmaps/BUTTON.bmp", ":/bitmaps/MISSING.raw", ":/bitmaps", ""})
        EXPECT_TRUE(RawPicture(QString::fromLatin1(none)).isNull()) << none;
}

// Pins how the pictures are stored in the resources: those that every start reads (the
// ordinary pictures, whose headers give the sizes even on denser screens, and both window
// icons) are stored as they are and wrapped in place, since unpacking them cost the start more
// than all the rest of the pictures' work, while the denser twins, many times larger, stay
// packed to keep the executable small.
TEST(Bitmap, ThePicturesReadAtEveryStartAreStoredUnpackedTheDenserPacked) {
    for (const char* unpacked :
         {":/bitmaps/BACKGROUND.raw", ":/bitmaps/BUTTON.raw", ":/bitmaps/OR0.raw",
          ":/bitmaps/MAINICON.raw", ":/bitmaps/MAINICON@2x.raw"}) {
        const QResource resource{QString::fromLatin1(unpacked)};
        EXPECT_TRUE(resource.isValid()) << unpacked;
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::Compression::NoCompression)
            << unpacked;
    }
    for (const char* packed : {":/bitmaps/BACKGROUND@2x.raw", ":/bitmaps/BACKGROUND@3x.raw"})
        EXPECT_NE(QResource(QString::fromLatin1(packed)).compressionAlgorithm(),
                  QResource::Compression::NoCompression)
            << packed;
}
