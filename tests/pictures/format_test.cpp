// Every built-in picture, read from the resources with Qt, keeps the format the game relies on;
// the digit glyphs also as their "@2x" twins for screens of twice the density.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// The densities the pictures come in: at scale 2 a picture is twice as wide and high, and every
// size of its layout is counted in pixels of its scale, two device pixels each.
constexpr int Scales[] = {1, 2};

// The name of a picture at a scale: Qt's name for a twin of twice the density puts "@2x"
// before the extension.
std::string AtScale(const std::string& file, int scale) {
    if (scale == 1)
        return file;
    const size_t dot = file.rfind('.');
    return file.substr(0, dot) + "@" + std::to_string(scale) + "x" + file.substr(dot);
}

QString ResourcePath(const std::string& file) {
    return QStringLiteral(":/bitmaps/") + QString::fromStdString(file);
}

QImage Load(const std::string& file) {
    return QImage(ResourcePath(file));
}

QByteArray Raw(const std::string& file) {
    QFile in(ResourcePath(file));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

uint32_t U16(const QByteArray& bytes, int at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8;
}

uint32_t U32(const QByteArray& bytes, int at) {
    return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

std::string GlyphFile(int digit) {
    return "OR" + std::to_string(digit) + ".bmp";
}

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Halo = qRgb(192, 192, 255);

bool IsWhite(QRgb colour) {
    return (colour & 0xFFFFFFu) == 0xFFFFFFu;
}

int MaxChannel(QRgb colour) {
    return std::max({qRed(colour), qGreen(colour), qBlue(colour)});
}

// The colours of the pixels with left <= x < right and top <= y < bottom.
std::set<QRgb> Colours(const QImage& image, int left, int top, int right, int bottom) {
    std::set<QRgb> colours;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours;
}

struct BitmapFormat {
    std::string file;
    int width;
    int height;
    int bitsPerPixel;
    QImage::Format loadsAs;
    uint32_t fileSize; // a bitmap resource is the file without its 14-byte file header
    uint32_t imageSize;
    uint32_t pixelOffset;
};

std::vector<BitmapFormat> AllBitmaps() {
    std::vector<BitmapFormat> bitmaps = {
        {"BUTTON.bmp", 40, 40, 8, QImage::Format_Indexed8, 2664 + 14, 1600, 1078},
        {"UP.bmp", 24, 41, 8, QImage::Format_Indexed8, 2048 + 14, 984, 1078},
        {"DOWN.bmp", 24, 41, 8, QImage::Format_Indexed8, 2048 + 14, 984, 1078},
        {"BACKGROUND.bmp", 390, 320, 8, QImage::Format_Indexed8, 126518, 125440, 1078},
        {"ABOUT.bmp", 236, 200, 24, QImage::Format_RGB32, 141654, 141600, 54},
    };
    const int glyphWidths[10] = {15, 7, 15, 16, 15, 16, 16, 16, 17, 16};
    for (int digit = 0; digit < 10; ++digit)
        bitmaps.push_back(
            {GlyphFile(digit), glyphWidths[digit], 23, 1, QImage::Format_Mono, 140 + 14, 92, 62});
    return bitmaps;
}

// Pins the stored format, which Windows bitmap readers and the painting both depend on: a
// wrong depth, a top-down or padded-wrong row layout, a short colour table, a header field
// other than the one given.
TEST(PictureFormat, EveryBitmapIsACompleteBottomUpBmpOfItsSizeAndDepth) {
    for (const BitmapFormat& format : AllBitmaps()) {
        SCOPED_TRACE(format.file);
        const QByteArray bytes = Raw(format.file);
        ASSERT_EQ(uint32_t(bytes.size()), format.fileSize);
        EXPECT_EQ(bytes.left(2), QByteArray("BM"));
        EXPECT_EQ(U32(bytes, 2), format.fileSize);
        EXPECT_EQ(U32(bytes, 10), format.pixelOffset);
        EXPECT_EQ(U32(bytes, 14), 40u); // information header size
        EXPECT_EQ(U32(bytes, 18), uint32_t(format.width));
        EXPECT_EQ(U32(bytes, 22), uint32_t(format.height)); // positive: bottom row first
        EXPECT_EQ(U16(bytes, 26), 1u);                      // planes
        EXPECT_EQ(U16(bytes, 28), uint32_t(format.bitsPerPixel));
        EXPECT_EQ(U32(bytes, 30), 0u); // no compression
        EXPECT_EQ(U32(bytes, 34), format.imageSize);
        EXPECT_EQ(U32(bytes, 38), 3780u); // pixels per metre, across
        EXPECT_EQ(U32(bytes, 42), 3780u); // and down
        EXPECT_EQ(U32(bytes, 46), 0u);    // colours used: the full table
        EXPECT_EQ(U32(bytes, 50), 0u);    // colours important: all

        const QImage image = Load(format.file);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), format.width);
        EXPECT_EQ(image.height(), format.height);
        EXPECT_EQ(image.format(), format.loadsAs);
    }
}

// Pins the palette that makes copying a tile or an arrow onto the background exact and on
// which the OR of the numbers relies: black at 0, white at 255, 3-3-2 in between.
TEST(PictureFormat, EightBitPicturesCarryTheSharedPalette) {
    const int levels8[8] = {0, 32, 64, 96, 128, 160, 192, 255};
    const int levels4[4] = {0, 64, 128, 255};
    QList<QRgb> shared;
    for (int i = 0; i < 256; ++i)
        shared.append(qRgb(levels8[i / 32], levels8[(i / 4) % 8], levels4[i % 4]));
    for (const char* file : {"BUTTON.bmp", "UP.bmp", "DOWN.bmp", "BACKGROUND.bmp"}) {
        SCOPED_TRACE(file);
        const QImage image = Load(file);
        ASSERT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_EQ(image.colorTable(), shared);
    }
}

// Pins the look the numbers depend on: white strokes stay visible on every pixel of the face,
// and the light and dark edges make the tile read as raised.
TEST(PictureFormat, TileIsRaisedCamouflageWithoutWhite) {
    const QImage tile = Load("BUTTON.bmp");
    ASSERT_EQ(tile.size(), QSize(40, 40));
    const std::set<QRgb> colours = Colours(tile, 0, 0, 40, 40);
    EXPECT_EQ(colours.size(), 23u);
    for (const QRgb colour : colours)
        EXPECT_FALSE(IsWhite(colour));
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        if (i < 39) { // the far corners belong to the shaded sides
            EXPECT_GE(qGray(tile.pixel(i, 0)), 128) << "top row";
            EXPECT_GE(qGray(tile.pixel(0, i)), 128) << "left column";
        }
        EXPECT_LE(MaxChannel(tile.pixel(i, 39)), 32) << "bottom row";
        EXPECT_LE(MaxChannel(tile.pixel(39, i)), 32) << "right column";
    }
    // Where numbers are drawn (columns 2 to 35, rows 8 to 30), every channel stays well below
    // white, so a white stroke stands out wherever it falls.
    for (const QRgb colour : Colours(tile, 2, 8, 36, 31))
        EXPECT_LE(MaxChannel(colour), 160) << std::hex << colour;
}

// Pins the arrows' placement rule: the two must cover each other exactly, so Down has to be
// Up turned over, not redrawn.
TEST(PictureFormat, DownArrowIsUpMirroredTopToBottom) {
    const QImage up = Load("UP.bmp");
    const QImage down = Load("DOWN.bmp");
    ASSERT_EQ(up.size(), QSize(24, 41));
    ASSERT_EQ(down.size(), up.size());
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(down.pixelIndex(x, y), up.pixelIndex(x, 40 - y)) << x << ", " << y;
    }
}

// Pins an arrow that points the wrong way or shows a box on the white background.
TEST(PictureFormat, UpArrowPointsUpInsideAHaloOnWhite) {
    const QImage up = Load("UP.bmp");
    ASSERT_EQ(up.size(), QSize(24, 41));
    for (const QPoint corner : {QPoint(0, 0), QPoint(23, 0), QPoint(0, 40), QPoint(23, 40)})
        EXPECT_EQ(up.pixelIndex(corner), 255) << corner.x() << ", " << corner.y();
    const std::set<QRgb> colours = Colours(up, 0, 0, 24, 41);
    EXPECT_TRUE(colours.count(Black)) << "black outline";
    EXPECT_TRUE(colours.count(Halo)) << "halo";

    // The width of the drawn (not white) part of each row.
    std::vector<int> widths;
    for (int y = 0; y < 41; ++y) {
        int first = 24;
        int last = -1;
        for (int x = 0; x < 24; ++x) {
            if (up.pixelIndex(x, y) != 255) {
                first = std::min(first, x);
                last = x;
            }
        }
        widths.push_back(last < 0 ? 0 : last - first + 1);
    }
    const auto widestRow = std::max_element(widths.begin(), widths.end());
    const int widest = int(widestRow - widths.begin());
    const int headBase = int(widths.rend() - std::max_element(widths.rbegin(), widths.rend())) - 1;
    EXPECT_EQ(*widestRow, 24) << "the head fills the width";
    EXPECT_LT(headBase, 20) << "the head is at the top";
    EXPECT_LE(widths[0], 4) << "the tip is pointed";
    for (int y = 1; y <= widest; ++y)
        EXPECT_GE(widths[size_t(y)], widths[size_t(y) - 1])
            << "the head widens downwards, row " << y;
    for (int y = headBase + 1; y < 41; ++y)
        EXPECT_LE(widths[size_t(y)], 14) << "the shaft is narrower, row " << y;
}

// Pins glyphs that the OR could not draw (black strokes on white, grey, a third colour) and
// boxes that are not tight, which would shift every number off its centre.
TEST(PictureFormat, DigitGlyphsAreTightWhiteOnBlack) {
    for (const int scale : Scales) {
        for (int digit = 0; digit < 10; ++digit) {
            const std::string file = AtScale(GlyphFile(digit), scale);
            SCOPED_TRACE(file);
            const QByteArray bytes = Raw(file);
            ASSERT_GE(bytes.size(), 62);
            EXPECT_EQ(bytes.mid(54, 8), QByteArray("\0\0\0\0\xFF\xFF\xFF\0", 8))
                << "colour table black, then white";
            // A 1-bit BMP loads with its table swapped and its bits inverted: compare colours.
            const QImage glyph = Load(file);
            const int h = 23 * scale;
            ASSERT_EQ(glyph.height(), h);
            const int w = glyph.width();
            EXPECT_EQ(w, Load(GlyphFile(digit)).width() * scale);
            const std::set<QRgb> colours = Colours(glyph, 0, 0, w, h);
            EXPECT_EQ(colours, (std::set<QRgb>{Black, White}));
            EXPECT_TRUE(Colours(glyph, 0, 0, w, 1).count(White)) << "first row";
            EXPECT_TRUE(Colours(glyph, 0, h - 1, w, h).count(White)) << "last row";
            EXPECT_TRUE(Colours(glyph, 0, 0, 1, h).count(White)) << "first column";
            EXPECT_TRUE(Colours(glyph, w - 1, 0, w, h).count(White)) << "last column";
        }
    }
}

// The lengths of the white runs along row or column `index` of a glyph.
std::vector<int> WhiteRuns(const QImage& glyph, bool alongColumn, int index) {
    std::vector<int> runs;
    int run = 0;
    const int length = alongColumn ? glyph.height() : glyph.width();
    for (int i = 0; i <= length; ++i) {
        const bool white =
            i < length && IsWhite(alongColumn ? glyph.pixel(index, i) : glyph.pixel(i, index));
        if (white) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// Pins the weight of the digits where it can be read off plainly: upright strokes, crossed by
// a row, are 4 pixels wide; bars, crossed by a column, are 3 pixels thick; in pixels of the
// glyph's scale, so 8 and 6 device pixels at scale 2.
TEST(PictureFormat, StrokesAreFourWideAndBarsThreeThick) {
    enum Along { Rows, Columns };
    enum Part { AllRuns, FirstRun, LastRun };
    struct Probe {
        int digit;
        Along along;
        int from;
        int to;
        Part part;
        std::vector<int> runs;
        const char* what;
    };
    // Rows and columns at scale 1.
    const Probe probes[] = {
        {0, Rows, 4, 18, AllRuns, {4, 4}, "sides"},
        {0, Columns, 5, 9, AllRuns, {3, 3}, "top and bottom"},
        {1, Rows, 6, 22, AllRuns, {4}, "stem"},
        {2, Columns, 5, 9, FirstRun, {3}, "top"},
        {2, Columns, 5, 14, LastRun, {3}, "base"},
        {3, Columns, 5, 10, AllRuns, {3, 3, 3}, "three bars"},
        {3, Rows, 13, 16, AllRuns, {4}, "lower side"},
        {4, Rows, 18, 22, AllRuns, {4}, "stem"},
        {4, Columns, 13, 14, AllRuns, {3}, "crossbar"},
        {5, Columns, 4, 14, FirstRun, {3}, "top bar"},
        {5, Columns, 5, 10, AllRuns, {3, 3, 3}, "three bars"},
        {5, Rows, 11, 16, AllRuns, {4}, "lower side"},
        {6, Rows, 11, 18, AllRuns, {4, 4}, "sides of the bowl"},
        {6, Columns, 6, 9, AllRuns, {3, 3, 3}, "three bars"},
        {7, Columns, 0, 10, FirstRun, {3}, "top bar"},
        {7, Rows, 16, 22, AllRuns, {4}, "stem"},
        {8, Rows, 4, 7, AllRuns, {4, 4}, "sides of the upper bowl"},
        {8, Rows, 14, 18, AllRuns, {4, 4}, "sides of the lower bowl"},
        {8, Columns, 6, 10, AllRuns, {3, 3, 3}, "three bars"},
        {9, Rows, 4, 11, AllRuns, {4, 4}, "sides of the bowl"},
        {9, Columns, 6, 9, AllRuns, {3, 3, 3}, "three bars"},
    };
    for (const int scale : Scales) {
        for (const Probe& probe : probes) {
            const QImage glyph = Load(AtScale(GlyphFile(probe.digit), scale));
            ASSERT_EQ(glyph.height(), 23 * scale);
            // Pixel i at scale 1 covers device pixels scale * i to scale * i + scale - 1. At the
            // finer scale a curve beside a straight stretch may round off into its end by a
            // device pixel, so the first device row or column of the stretch is left out.
            for (int index = scale * probe.from + scale - 1; index <= scale * probe.to; ++index) {
                SCOPED_TRACE(std::to_string(probe.digit) + " at scale " + std::to_string(scale) +
                             " " + probe.what + (probe.along == Columns ? ", column " : ", row ") +
                             std::to_string(index));
                std::vector<int> runs = WhiteRuns(glyph, probe.along == Columns, index);
                ASSERT_FALSE(runs.empty());
                if (probe.part == FirstRun)
                    runs = {runs.front()};
                if (probe.part == LastRun)
                    runs = {runs.back()};
                std::vector<int> expected = probe.runs;
                for (int& run : expected)
                    run *= scale;
                EXPECT_EQ(runs, expected);
            }
        }
    }
}

bool InFrame(int x, int y) {
    return x < 20 || y < 20 || x >= 370 || y >= 300;
}

// Pins the two promises of the background: the painting's white fill restores it exactly
// wherever the field, the arrow and the labels lie, and the frame never looks like that white.
TEST(PictureFormat, BackgroundIsACamouflageFrameAroundPureWhite) {
    const QImage background = Load("BACKGROUND.bmp");
    ASSERT_EQ(background.size(), QSize(390, 320));
    std::set<QRgb> frame;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 390; ++x) {
            if (InFrame(x, y))
                frame.insert(background.pixel(x, y));
        }
    }
    EXPECT_EQ(frame.size(), 35u);
    for (const QRgb colour : frame)
        EXPECT_FALSE(IsWhite(colour)) << std::hex << colour;

    EXPECT_NE(background.pixelIndex(27, 27), 255) << "the bevels' corner pixel";
    int stray = 0;
    for (int y = 27; y <= 299; ++y) {
        for (int x = 27; x <= 369; ++x) {
            if ((x != 27 || y != 27) && background.pixelIndex(x, y) != 255)
                ++stray;
        }
    }
    EXPECT_EQ(stray, 0) << "pixels of the white part that are not palette white";
}

// Pins the bevel's shading from the frame inwards and the staggered ends of its lines.
TEST(PictureFormat, BackgroundBevelsShadeFromTheFrameToTheWhite) {
    const QImage background = Load("BACKGROUND.bmp");
    ASSERT_EQ(background.size(), QSize(390, 320));
    // Each line's shades; a mixed line uses both, a plain one lists its colour twice.
    const QRgb lines[7][2] = {
        {qRgb(64, 64, 64), qRgb(64, 96, 64)},
        {qRgb(96, 96, 64), qRgb(96, 96, 64)},
        {qRgb(128, 128, 128), qRgb(96, 96, 64)},
        {qRgb(128, 128, 128), qRgb(128, 128, 128)},
        {qRgb(160, 160, 128), qRgb(160, 160, 128)},
        {Halo, Halo},
        {Halo, Halo},
    };
    struct Bevel {
        const char* name;
        bool vertical; // the left bevel's lines are columns
        int lineEnd;   // where the white part ends along a line
        int endsFrom;  // the range in which the lines end
        int endsTo;
    };
    for (const Bevel bevel :
         {Bevel{"top", false, 369, 360, 369}, Bevel{"left", true, 299, 290, 297}}) {
        int previousEnd = bevel.lineEnd + 1;
        for (int line = 0; line < 7; ++line) {
            SCOPED_TRACE(std::string(bevel.name) + " bevel, line " + std::to_string(line));
            const auto pixel = [&](int along) {
                return bevel.vertical ? background.pixel(20 + line, along)
                                      : background.pixel(along, 20 + line);
            };
            int end = 26;
            for (int along = 27; along <= bevel.lineEnd; ++along) {
                if (!IsWhite(pixel(along)))
                    end = along;
            }
            EXPECT_GE(end, bevel.endsFrom);
            EXPECT_LE(end, bevel.endsTo);
            EXPECT_LT(end, previousEnd) << "each line ends before the one outside it";
            previousEnd = end;
            std::set<QRgb> seen;
            for (int along = 27; along <= bevel.lineEnd; ++along) {
                const QRgb colour = pixel(along);
                if (along <= end) {
                    EXPECT_TRUE(colour == lines[line][0] || colour == lines[line][1])
                        << "at " << along << ": " << std::hex << colour;
                    seen.insert(colour);
                } else {
                    EXPECT_EQ(background.pixelIndex(bevel.vertical ? 20 + line : along,
                                                    bevel.vertical ? along : 20 + line),
                              255)
                        << "past the line's end, at " << along;
                }
            }
            EXPECT_EQ(seen, (std::set<QRgb>{lines[line][0], lines[line][1]}));
        }
    }
}

// Pins an About picture saved at another depth or left blank.
TEST(PictureFormat, AboutPictureIsAFullColourPicture) {
    const QImage about = Load("ABOUT.bmp");
    ASSERT_EQ(about.size(), QSize(236, 200));
    EXPECT_EQ(Raw("ABOUT.bmp").size(), 141654);
    EXPECT_GT(Colours(about, 0, 0, 236, 200).size(), 256u) << "more than a palette could hold";
}

// Pins an icon that the desktop could not show: the wrong size or depth, no mask, or colours
// outside the standard table.
TEST(PictureFormat, IconIs32By32In16ColoursWithATransparencyMask) {
    const QByteArray bytes = Raw("MAINICON.ico");
    ASSERT_GE(bytes.size(), 22 + 40);
    EXPECT_EQ(U16(bytes, 0), 0u); // reserved
    EXPECT_EQ(U16(bytes, 2), 1u); // an icon
    EXPECT_EQ(U16(bytes, 4), 1u); // one image
    EXPECT_EQ(uint8_t(bytes[6]), 32);
    EXPECT_EQ(uint8_t(bytes[7]), 32);
    EXPECT_EQ(uint8_t(bytes[8]), 16); // colours
    EXPECT_EQ(U16(bytes, 12), 4u);    // bits per pixel
    const int image = int(U32(bytes, 18));
    ASSERT_EQ(U32(bytes, 14), uint32_t(bytes.size() - image));
    EXPECT_EQ(U32(bytes, image), 40u);
    EXPECT_EQ(U32(bytes, image + 4), 32u);
    EXPECT_EQ(U32(bytes, image + 8), 64u); // the colour rows and the mask rows
    EXPECT_EQ(U16(bytes, image + 14), 4u);

    const QImage icon = Load("MAINICON.ico");
    ASSERT_EQ(icon.size(), QSize(32, 32));
    const std::set<QRgb> vga = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    int transparent = 0;
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                ++transparent;
            } else {
                ++opaque;
                EXPECT_EQ(qAlpha(pixel), 255) << x << ", " << y;
                EXPECT_TRUE(vga.count(pixel)) << x << ", " << y << ": " << std::hex << pixel;
            }
        }
    }
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, 0);
}

} // namespace
