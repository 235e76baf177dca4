// Every built-in picture, read from the resources with Qt, keeps the format the game relies on,
// both as drawn for ordinary screens and as its "@2x" twin and "@3x" triple for screens of two
// and three times the density.
#include "tests/pictures/coarse_steps.h"
#include "tests/support/contrast.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The densities the pictures come in: at scale 2 or 3 a picture is that many times as wide and
// high, and every size of its layout is counted in pixels of its scale, that many device pixels
// each. The program's icon comes at the first two only.
constexpr int Scales[] = {1, 2, 3};
constexpr int DenserScales[] = {2, 3};
constexpr int IconScales[] = {1, 2};

// The name of a picture at a scale: Qt's name for a picture of twice the density puts "@2x"
// before the extension, and of three times "@3x".
std::string AtScale(const std::string& file, int scale) {
    if (scale == 1)
        return file;
    const size_t dot = file.rfind('.');
    return file.substr(0, dot) + "@" + std::to_string(scale) + "x" + file.substr(dot);
}

// The committed file, which the program's resources are built from; the window icon's .ico
// files are the executable's icon on Windows and are not among the resources.
QString ResourcePath(const std::string& file) {
    return QStringLiteral(TESSEL_PICTURES_DIR "/") + QString::fromStdString(file);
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

// A BMP row is padded to a multiple of four bytes.
uint32_t RowBytes(int width, int bitsPerPixel) {
    return uint32_t((width * bitsPerPixel + 31) / 32 * 4);
}

// The format of a bitmap's twin at a scale: every side `scale` times as long, the same depth
// and colour table, and the sizes that follow from those.
BitmapFormat AtScale(const BitmapFormat& format, int scale) {
    BitmapFormat twin = format;
    twin.file = AtScale(format.file, scale);
    twin.width = format.width * scale;
    twin.height = format.height * scale;
    twin.imageSize = RowBytes(twin.width, twin.bitsPerPixel) * uint32_t(twin.height);
    twin.fileSize = twin.pixelOffset + twin.imageSize;
    return twin;
}

// Pins the stored format, which Windows bitmap readers and the painting both depend on: a
// wrong depth, a top-down or padded-wrong row layout, a short colour table, a header field
// other than the one given. The twins of twice the density are exactly twice as wide and high,
// glyphs included, in the same depth.
TEST(PictureFormat, EveryBitmapIsACompleteBottomUpBmpOfItsSizeAndDepth) {
    for (const BitmapFormat& original : AllBitmaps()) {
        // The sizes worked out at scale 1 are the ones listed, so they can be trusted at 2.
        EXPECT_EQ(AtScale(original, 1).fileSize, original.fileSize) << original.file;
        EXPECT_EQ(AtScale(original, 1).imageSize, original.imageSize) << original.file;
        for (const int scale : Scales) {
            const BitmapFormat format = AtScale(original, scale);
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
        for (const int scale : Scales) {
            SCOPED_TRACE(AtScale(file, scale));
            const QImage image = Load(AtScale(file, scale));
            ASSERT_EQ(image.format(), QImage::Format_Indexed8);
            EXPECT_EQ(image.colorTable(), shared);
        }
    }
}

// Pins the look the numbers depend on: white strokes stay visible on every pixel of the face,
// and the light and dark edges make the tile read as raised. The finer tile is the same cloth:
// it uses exactly the colours of the tile at scale 1.
TEST(PictureFormat, TileIsRaisedCamouflageWithoutWhite) {
    std::set<QRgb> cloth;
    for (const int scale : Scales) {
        SCOPED_TRACE(scale);
        const QImage tile = Load(AtScale("BUTTON.bmp", scale));
        const int size = 40 * scale;
        ASSERT_EQ(tile.size(), QSize(size, size));
        const std::set<QRgb> colours = Colours(tile, 0, 0, size, size);
        if (scale == 1) {
            EXPECT_EQ(colours.size(), 23u);
            cloth = colours;
        } else {
            EXPECT_EQ(colours, cloth);
        }
        for (const QRgb colour : colours)
            EXPECT_FALSE(IsWhite(colour));
        // The outermost pixel of each side: `scale` device rows or columns, each of which gives
        // the corners where a lit side meets a shaded one to the shaded side.
        for (int depth = 0; depth < scale; ++depth) {
            const int far = size - 1 - depth;
            for (int i = 0; i < size; ++i) {
                SCOPED_TRACE(std::to_string(depth) + ", " + std::to_string(i));
                if (i < far) {
                    EXPECT_GE(qGray(tile.pixel(i, depth)), 128) << "top row";
                    EXPECT_GE(qGray(tile.pixel(depth, i)), 128) << "left column";
                }
                if (i >= depth) {
                    EXPECT_LE(MaxChannel(tile.pixel(i, far)), 32) << "bottom row";
                    EXPECT_LE(MaxChannel(tile.pixel(far, i)), 32) << "right column";
                }
            }
        }
        // Where numbers are drawn (columns 2 to 35, rows 8 to 30), every channel stays well
        // below white, so a white stroke stands out wherever it falls.
        for (const QRgb colour : Colours(tile, 2 * scale, 8 * scale, 36 * scale, 31 * scale))
            EXPECT_LE(MaxChannel(colour), 160) << std::hex << colour;
    }
}

// The scales whose tile and glyphs the resources hold: every one listed, and any finer set.
std::set<int> TileScales() {
    std::set<int> scales(std::begin(Scales), std::end(Scales));
    for (int scale = 3; QFile::exists(ResourcePath(AtScale("BUTTON.bmp", scale))); ++scale)
        scales.insert(scale);
    return scales;
}

// The tile with `number` ORed onto it as the painting lays it: the glyphs side by side, each
// followed by a gap of one pixel that counts into the width the number is centred by, their
// top at (40 - 23) / 2; at a finer scale at `scale` times those positions, in the glyphs'
// twins. The painting's own tests pin that placement on the canvas.
QImage NumberOnTile(const QImage& tile, int number, int scale) {
    std::vector<QImage> glyphs;
    int width = 0;
    for (const char digit : std::to_string(number)) {
        glyphs.push_back(Load(AtScale(GlyphFile(digit - '0'), scale)));
        width += glyphs.back().width() / scale + 1;
    }
    QImage painted = tile.convertToFormat(QImage::Format_RGB32);
    int left = (40 - width) / 2 * scale;
    const int top = (40 - 23) / 2 * scale;
    for (const QImage& glyph : glyphs) {
        for (int y = 0; y < glyph.height(); ++y) {
            for (int x = 0; x < glyph.width(); ++x) {
                if (IsWhite(glyph.pixel(x, y)))
                    painted.setPixel(left + x, top + y, White);
            }
        }
        left += glyph.width() + scale;
    }
    return painted;
}

// Pins a tile on which a number's strokes fade into the cloth somewhere: laying every number
// 1 to 71 on it, each pixel of the tile that touches a white stroke pixel, diagonally too, is
// dark enough for at least 4.5:1 against white, at every density. A light patch of the
// camouflage or a light bevel beside the strokes fails it; the whole face's colours do not
// have to, only those that a stroke can reach.
TEST(PictureFormat, EveryPixelBesideANumberStandsOffItsWhite) {
    constexpr double Least = 4.5;
    for (const int scale : TileScales()) {
        SCOPED_TRACE(scale);
        const QImage tile = Load(AtScale("BUTTON.bmp", scale));
        ASSERT_EQ(tile.size(), QSize(40 * scale, 40 * scale));
        int beside = 0;
        int below = 0;
        double worst = 21;
        std::string worstAt;
        double sum = 0;
        std::string examples;
        for (int number = 1; number <= 71; ++number) {
            const QImage painted = NumberOnTile(tile, number, scale);
            const auto stroke = [&](int x, int y) {
                return painted.rect().contains(x, y) && IsWhite(painted.pixel(x, y));
            };
            for (int y = 0; y < painted.height(); ++y) {
                for (int x = 0; x < painted.width(); ++x) {
                    bool touches = false;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx)
                            touches = touches || stroke(x + dx, y + dy);
                    }
                    if (stroke(x, y) || !touches)
                        continue;
                    const double contrast =
                        tessel::support::Contrast(QColor(painted.pixel(x, y)), Qt::white);
                    ++beside;
                    sum += contrast;
                    // Appended piece by piece: MinGW's GCC 12 at -O3 wrongly warns of an
                    // overlapping copy in " " + std::string.
                    const std::string where = std::to_string(number) + " at " + std::to_string(x) +
                                              "," + std::to_string(y);
                    if (contrast < worst) {
                        worst = contrast;
                        worstAt = where;
                    }
                    if (contrast < Least && ++below <= 5) {
                        examples += ' ';
                        examples += where;
                    }
                }
            }
        }
        ASSERT_GT(beside, 0);
        RecordProperty("worst_at_" + std::to_string(scale), std::to_string(worst));
        RecordProperty("mean_at_" + std::to_string(scale), std::to_string(sum / beside));
        EXPECT_EQ(below, 0) << below << " of " << beside << " pixels beside a stroke below "
                            << Least << ":1, the worst " << worst << ":1 beside " << worstAt
                            << ", the mean " << sum / beside << ":1; such as" << examples;
    }
}

// Pins the arrows' placement rule: the two must cover each other exactly, so Down has to be
// Up turned over, not redrawn.
TEST(PictureFormat, DownArrowIsUpMirroredTopToBottom) {
    for (const int scale : Scales) {
        SCOPED_TRACE(scale);
        const QImage up = Load(AtScale("UP.bmp", scale));
        const QImage down = Load(AtScale("DOWN.bmp", scale));
        ASSERT_EQ(up.size(), QSize(24 * scale, 41 * scale));
        ASSERT_EQ(down.size(), up.size());
        for (int y = 0; y < up.height(); ++y) {
            for (int x = 0; x < up.width(); ++x)
                ASSERT_EQ(down.pixelIndex(x, y), up.pixelIndex(x, up.height() - 1 - y))
                    << x << ", " << y;
        }
    }
}

// Pins an arrow that points the wrong way or shows a box on the white background, and a halo
// of another width than one pixel of the arrow's scale.
TEST(PictureFormat, UpArrowPointsUpInsideAHaloOnWhite) {
    for (const int scale : Scales) {
        SCOPED_TRACE(scale);
        const QImage up = Load(AtScale("UP.bmp", scale));
        const int width = 24 * scale;
        const int height = 41 * scale;
        ASSERT_EQ(up.size(), QSize(width, height));
        for (const QPoint corner : {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1),
                                    QPoint(width - 1, height - 1)})
            EXPECT_EQ(up.pixelIndex(corner), 255) << corner.x() << ", " << corner.y();
        const std::set<QRgb> colours = Colours(up, 0, 0, width, height);
        EXPECT_TRUE(colours.count(Black)) << "black outline";
        EXPECT_TRUE(colours.count(Halo)) << "halo";

        // The halo is exactly the pixels outside the arrow within one pixel of the scale of it,
        // diagonals included; everything else outside is white.
        const auto isArrow = [&](int x, int y) {
            return up.rect().contains(x, y) && up.pixelIndex(x, y) != 255 && up.pixel(x, y) != Halo;
        };
        int misplaced = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (isArrow(x, y))
                    continue;
                bool near = false;
                for (int dy = -scale; dy <= scale; ++dy) {
                    for (int dx = -scale; dx <= scale; ++dx)
                        near = near || isArrow(x + dx, y + dy);
                }
                const bool halo = up.pixel(x, y) == Halo;
                if (halo != near)
                    ++misplaced;
            }
        }
        EXPECT_EQ(misplaced, 0) << "pixels of the halo too far out, or white ones too close";
        // Across the shaft, the halo and then the outline are one pixel of the scale wide.
        const int shaftRow = 30 * scale;
        int first = 0;
        while (first < width && up.pixelIndex(first, shaftRow) == 255)
            ++first;
        for (int i = 0; i < scale; ++i) {
            EXPECT_EQ(up.pixel(first + i, shaftRow), Halo) << "halo at " << first + i;
            EXPECT_EQ(up.pixel(first + scale + i, shaftRow), Black) << "outline at " << first + i;
        }
        EXPECT_NE(up.pixel(first + 2 * scale, shaftRow), Black) << "the outline is no wider";

        // The width of the drawn (not white) part of each row.
        std::vector<int> widths;
        for (int y = 0; y < height; ++y) {
            int left = width;
            int last = -1;
            for (int x = 0; x < width; ++x) {
                if (up.pixelIndex(x, y) != 255) {
                    left = std::min(left, x);
                    last = x;
                }
            }
            widths.push_back(last < 0 ? 0 : last - left + 1);
        }
        const auto widestRow = std::max_element(widths.begin(), widths.end());
        const int widest = int(widestRow - widths.begin());
        const int headBase =
            int(widths.rend() - std::max_element(widths.rbegin(), widths.rend())) - 1;
        EXPECT_EQ(*widestRow, width) << "the head fills the width";
        EXPECT_LT(headBase, 20 * scale) << "the head is at the top";
        EXPECT_LE(widths[0], 4 * scale) << "the tip is pointed";
        for (int y = 1; y <= widest; ++y)
            EXPECT_GE(widths[size_t(y)], widths[size_t(y) - 1])
                << "the head widens downwards, row " << y;
        for (int y = headBase + 1; y < height; ++y)
            EXPECT_LE(widths[size_t(y)], 14 * scale) << "the shaft is narrower, row " << y;
    }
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
                // Erased, not assigned a list of the element kept: GCC 14 at -O2 wrongly warns
                // of a read out of bounds there.
                if (probe.part == FirstRun)
                    runs.erase(runs.begin() + 1, runs.end());
                if (probe.part == LastRun)
                    runs.erase(runs.begin(), runs.end() - 1);
                std::vector<int> expected = probe.runs;
                for (int& run : expected)
                    run *= scale;
                EXPECT_EQ(runs, expected);
            }
        }
    }
}

// The frame of the background at a scale: 20 pixels of the scale along every side.
bool InFrame(int x, int y, int scale = 1) {
    return x < 20 * scale || y < 20 * scale || x >= 370 * scale || y >= 300 * scale;
}

// Pins the two promises of the background: the painting's white fill restores it exactly
// wherever the field, the arrow and the labels lie, and the frame never looks like that white.
// The finer frame is the same cloth, in exactly the colours of the frame at scale 1.
TEST(PictureFormat, BackgroundIsACamouflageFrameAroundPureWhite) {
    std::set<QRgb> cloth;
    for (const int scale : Scales) {
        SCOPED_TRACE(scale);
        const QImage background = Load(AtScale("BACKGROUND.bmp", scale));
        ASSERT_EQ(background.size(), QSize(390 * scale, 320 * scale));
        std::set<QRgb> frame;
        for (int y = 0; y < background.height(); ++y) {
            for (int x = 0; x < background.width(); ++x) {
                if (InFrame(x, y, scale))
                    frame.insert(background.pixel(x, y));
            }
        }
        if (scale == 1) {
            EXPECT_EQ(frame.size(), 35u);
            cloth = frame;
        } else {
            EXPECT_EQ(frame, cloth);
        }
        for (const QRgb colour : frame)
            EXPECT_FALSE(IsWhite(colour)) << std::hex << colour;

        // The white part runs from pixel 27 to 369 across and to 299 down, but for the bevels'
        // corner pixel at (27, 27): at scale 2, from device pixel 54 to 739 and 599, and the
        // corner is the 2×2 block at (54, 54).
        const int start = 27 * scale;
        const auto inCorner = [&](int x, int y) { return x < start + scale && y < start + scale; };
        int stray = 0;
        for (int y = start; y < 300 * scale; ++y) {
            for (int x = start; x < 370 * scale; ++x) {
                if (inCorner(x, y))
                    EXPECT_NE(background.pixelIndex(x, y), 255)
                        << "the bevels' corner " << x << ", " << y;
                else if (background.pixelIndex(x, y) != 255)
                    ++stray;
            }
        }
        EXPECT_EQ(stray, 0) << "pixels of the white part that are not palette white";
    }
}

// Pins the bevel's shading from the frame inwards and the staggered ends of its lines. At the
// finer scale each line is `scale` device lines of its shades, all ending where the line ends
// at scale 1.
TEST(PictureFormat, BackgroundBevelsShadeFromTheFrameToTheWhite) {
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
    const Bevel bevels[] = {{"top", false, 369, 360, 369}, {"left", true, 299, 290, 297}};
    std::vector<int> endsAtScale1[2];
    for (const int scale : Scales) {
        const QImage background = Load(AtScale("BACKGROUND.bmp", scale));
        ASSERT_EQ(background.size(), QSize(390 * scale, 320 * scale));
        for (int b = 0; b < 2; ++b) {
            const Bevel& bevel = bevels[b];
            if (scale > 1) {
                ASSERT_EQ(endsAtScale1[b].size(), 7u);
            }
            const int start = 27 * scale;
            const int lineEnd = (bevel.lineEnd + 1) * scale - 1;
            int previousEnd = lineEnd + 1;
            for (int device = 0; device < 7 * scale; ++device) {
                const int line = device / scale;
                SCOPED_TRACE(std::string(bevel.name) + " bevel at scale " + std::to_string(scale) +
                             ", device line " + std::to_string(device));
                const int across = 20 * scale + device;
                const auto at = [&](int along) {
                    return bevel.vertical ? QPoint(across, along) : QPoint(along, across);
                };
                int end = start - 1;
                for (int along = start; along <= lineEnd; ++along) {
                    if (!IsWhite(background.pixel(at(along))))
                        end = along;
                }
                if (scale == 1) {
                    EXPECT_GE(end, bevel.endsFrom);
                    EXPECT_LE(end, bevel.endsTo);
                    EXPECT_LT(end, previousEnd) << "each line ends before the one outside it";
                    endsAtScale1[b].push_back(end);
                } else {
                    EXPECT_EQ(end, (endsAtScale1[b][size_t(line)] + 1) * scale - 1)
                        << "the line ends where it ends at scale 1";
                }
                previousEnd = end;
                std::set<QRgb> seen;
                for (int along = start; along <= lineEnd; ++along) {
                    const QRgb colour = background.pixel(at(along));
                    if (along <= end) {
                        EXPECT_TRUE(colour == lines[line][0] || colour == lines[line][1])
                            << "at " << along << ": " << std::hex << colour;
                        seen.insert(colour);
                    } else {
                        EXPECT_EQ(background.pixelIndex(at(along)), 255)
                            << "past the line's end, at " << along;
                    }
                }
                EXPECT_EQ(seen, (std::set<QRgb>{lines[line][0], lines[line][1]}));
            }
        }
    }
}

// Pins an About picture saved at another depth or left blank.
TEST(PictureFormat, AboutPictureIsAFullColourPicture) {
    for (const int scale : Scales) {
        SCOPED_TRACE(scale);
        const QImage about = Load(AtScale("ABOUT.bmp", scale));
        ASSERT_EQ(about.size(), QSize(236 * scale, 200 * scale));
        EXPECT_EQ(Raw(AtScale("ABOUT.bmp", scale)).size(),
                  54 + RowBytes(236 * scale, 24) * 200 * scale);
        EXPECT_GT(Colours(about, 0, 0, about.width(), about.height()).size(), 256u)
            << "more than a palette could hold";
    }
}

// Pins an icon that the desktop could not show: the wrong size or depth, no mask, or colours
// outside the standard table. Its twin is 64×64 in the same format.
TEST(PictureFormat, IconIs32By32In16ColoursWithATransparencyMask) {
    EXPECT_TRUE(Raw(AtScale("MAINICON.ico", 3)).isEmpty()) << "the window system scales the icon";
    for (const int scale : IconScales) {
        const std::string file = AtScale("MAINICON.ico", scale);
        SCOPED_TRACE(file);
        const int size = 32 * scale;
        const QByteArray bytes = Raw(file);
        ASSERT_GE(bytes.size(), 22 + 40);
        EXPECT_EQ(U16(bytes, 0), 0u); // reserved
        EXPECT_EQ(U16(bytes, 2), 1u); // an icon
        EXPECT_EQ(U16(bytes, 4), 1u); // one image
        EXPECT_EQ(uint8_t(bytes[6]), size);
        EXPECT_EQ(uint8_t(bytes[7]), size);
        EXPECT_EQ(uint8_t(bytes[8]), 16); // colours
        EXPECT_EQ(U16(bytes, 12), 4u);    // bits per pixel
        const int image = int(U32(bytes, 18));
        ASSERT_EQ(U32(bytes, 14), uint32_t(bytes.size() - image));
        EXPECT_EQ(U32(bytes, 14), 40 + 16 * 4 + (RowBytes(size, 4) + RowBytes(size, 1)) * size)
            << "header, colour table, colour rows and mask rows";
        EXPECT_EQ(U32(bytes, image), 40u);
        EXPECT_EQ(U32(bytes, image + 4), uint32_t(size));
        EXPECT_EQ(U32(bytes, image + 8), uint32_t(2 * size)); // the colour rows and the mask rows
        EXPECT_EQ(U16(bytes, image + 14), 4u);

        const QImage icon = Load(file);
        ASSERT_EQ(icon.size(), QSize(size, size));
        const std::set<QRgb> vga = {
            qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
        int transparent = 0;
        int opaque = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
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
}

// The share of the blocks of scale × scale device pixels, aligned to multiples of the scale,
// whose pixels are not all the same colour, counting the blocks whose top left pixel `counts`.
double DetailedShare(const QImage& image, int scale, const std::function<bool(int, int)>& counts) {
    int blocks = 0;
    int detailed = 0;
    for (int y = 0; y + scale <= image.height(); y += scale) {
        for (int x = 0; x + scale <= image.width(); x += scale) {
            if (!counts(x, y))
                continue;
            const QRgb colour = image.pixel(x, y);
            bool flat = true;
            for (int dy = 0; dy < scale && flat; ++dy) {
                for (int dx = 0; dx < scale && flat; ++dx)
                    flat = image.pixel(x + dx, y + dy) == colour;
            }
            ++blocks;
            detailed += flat ? 0 : 1;
        }
    }
    return blocks == 0 ? 0.0 : double(detailed) / blocks;
}

bool Everywhere(int, int) {
    return true;
}

// Pins a twin or triple that is its original enlarged, or that has lost the fine detail it is
// for: an enlarged picture has no block of scale × scale device pixels with more than one
// colour, and such a block on a screen of that density is the size of one pixel on an ordinary
// one. At scale 1 the cloth changes from pixel to pixel: 85% of the tile's 2×2 blocks and 69% of
// the frame's are not flat. The twins' cloth has its grain in device pixels, 67% of the tile's
// blocks and 72% of the frame's measured, and the triples' 3×3 blocks more still: 80% and 90%.
// They are where a window's detail comes from: with 65% of each, even the window with the
// smallest field keeps a fifth of its blocks detailed. The other pictures are flat areas with
// finer edges and curves; they need only show those.
TEST(PictureFormat, DenserPicturesAreDrawnFinerNotEnlarged) {
    struct Expectation {
        std::string file;
        std::function<bool(int, int, int)> counts; // x, y, scale
        double atLeast;
    };
    const auto everywhere = [](int, int, int) { return true; };
    std::vector<Expectation> expectations = {
        {"BUTTON.bmp", everywhere, 0.65},
        {"BACKGROUND.bmp", [](int x, int y, int scale) { return InFrame(x, y, scale); }, 0.65},
        {"UP.bmp", everywhere, 0.05},
        {"DOWN.bmp", everywhere, 0.05},
        {"ABOUT.bmp", everywhere, 0.2},
    };
    for (int digit = 0; digit < 10; ++digit)
        expectations.push_back({GlyphFile(digit), everywhere, 0.02});
    for (const int scale : DenserScales) {
        for (const Expectation& expectation : expectations) {
            const std::string file = AtScale(expectation.file, scale);
            const auto counts = [&](int x, int y) { return expectation.counts(x, y, scale); };
            EXPECT_GE(DetailedShare(Load(file), scale, counts), expectation.atLeast) << file;
        }
    }
    EXPECT_GE(DetailedShare(Load(AtScale("MAINICON.ico", 2)), 2, Everywhere), 0.05);
}

// The mean of the block of scale × scale device pixels of `fine` that pixel (x, y) at scale 1
// covers.
QRgb BlockMean(const QImage& fine, int scale, int x, int y) {
    int sums[4] = {};
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
            const QRgb pixel = fine.pixel(scale * x + dx, scale * y + dy);
            sums[0] += qRed(pixel);
            sums[1] += qGreen(pixel);
            sums[2] += qBlue(pixel);
            sums[3] += qAlpha(pixel);
        }
    }
    const int n = scale * scale;
    return qRgba((sums[0] + n / 2) / n, (sums[1] + n / 2) / n, (sums[2] + n / 2) / n,
                 (sums[3] + n / 2) / n);
}

bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance &&
           std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

// Pins a twin or triple that is not the same picture: shrunk to scale 1 by the mean of each
// block of scale × scale pixels, it has to come close to its original on most pixels. Within 48
// of every channel, a step and a half of the palette's red and green: the mottling of the denser
// frame is its own, so blocks and pixels differ by up to a shade. Measured, the twins' tile comes
// that close on 99.9% of its pixels and the frame on 94% (the triples' on 99.5% and 92%), against
// 55% for the tile mirrored and 38% for the frame's top band shifted along by 50 pixels; the
// arrows and the About picture on 97% and 98% (the triples' on 95% and 99%). The icon's twin is
// drawn from shapes instead of its pixel art, so it matches on its edges and digits, 80% of it,
// and its transparency exactly.
TEST(PictureFormat, DenserPicturesLookLikeTheirOriginals) {
    struct Expectation {
        std::string file;
        std::function<bool(int, int)> counts;
        double atLeast;
        std::vector<int> scales;
    };
    const std::vector<int> denser(std::begin(DenserScales), std::end(DenserScales));
    const Expectation expectations[] = {
        {"BUTTON.bmp", Everywhere, 0.8, denser},
        {"BACKGROUND.bmp", [](int x, int y) { return InFrame(x, y); }, 0.85, denser},
        {"BACKGROUND.bmp", Everywhere, 0.95, denser},
        {"UP.bmp", Everywhere, 0.95, denser},
        {"DOWN.bmp", Everywhere, 0.95, denser},
        {"ABOUT.bmp", Everywhere, 0.95, denser},
        {"MAINICON.ico", Everywhere, 0.75, {2}},
    };
    for (const Expectation& expectation : expectations) {
        for (const int scale : expectation.scales) {
            SCOPED_TRACE(AtScale(expectation.file, scale));
            const QImage original = Load(expectation.file).convertToFormat(QImage::Format_ARGB32);
            const QImage fine =
                Load(AtScale(expectation.file, scale)).convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(fine.size(), scale * original.size());
            int pixels = 0;
            int close = 0;
            int transparencyDiffers = 0;
            for (int y = 0; y < original.height(); ++y) {
                for (int x = 0; x < original.width(); ++x) {
                    if (!expectation.counts(x, y))
                        continue;
                    const QRgb mean = BlockMean(fine, scale, x, y);
                    ++pixels;
                    close += Near(mean, original.pixel(x, y), 48) ? 1 : 0;
                    transparencyDiffers += qAlpha(mean) != qAlpha(original.pixel(x, y)) ? 1 : 0;
                }
            }
            EXPECT_GE(close, expectation.atLeast * pixels) << close << " of " << pixels;
            EXPECT_EQ(transparencyDiffers, 0);
        }
    }
    // A glyph's twin is the same digit drawn finer: shrunk back by taking in each block of
    // scale × scale device pixels the colour of most of them, it is its original but along the
    // curves, which the shapes trace a little differently from the pixel art. Measured: on
    // 97.4% of the blocks or more at both scales (the 8's waist), on 99% for most digits; a
    // digit moved by a pixel of the scale comes to 89% or less.
    for (const int scale : DenserScales) {
        for (int digit = 0; digit < 10; ++digit) {
            SCOPED_TRACE(AtScale(GlyphFile(digit), scale));
            const QImage original = Load(GlyphFile(digit));
            const QImage fine = Load(AtScale(GlyphFile(digit), scale));
            ASSERT_EQ(fine.size(), scale * original.size());
            int faithful = 0;
            for (int y = 0; y < original.height(); ++y) {
                for (int x = 0; x < original.width(); ++x) {
                    int white = 0;
                    for (int dy = 0; dy < scale; ++dy) {
                        for (int dx = 0; dx < scale; ++dx)
                            white += IsWhite(fine.pixel(scale * x + dx, scale * y + dy)) ? 1 : 0;
                    }
                    faithful += (2 * white > scale * scale) == IsWhite(original.pixel(x, y));
                }
            }
            EXPECT_GE(faithful, 0.96 * original.width() * original.height());
        }
    }
}

// Pins glyphs and arrows that are their coarser selves enlarged, whose curves and slants show
// stair steps as large as a pixel of the scale: on their outlines no three steps of at least
// two device pixels across and two down follow each other, as no drawn line or curve has them.
TEST(PictureFormat, DenserOutlinesStepLikeLinesNotEnlargedPixels) {
    std::vector<std::string> files = {"UP.bmp", "DOWN.bmp"};
    for (int digit = 0; digit < 10; ++digit)
        files.push_back(GlyphFile(digit));
    for (const int scale : DenserScales) {
        for (const std::string& original : files) {
            const std::string file = AtScale(original, scale);
            const QImage image = Load(file);
            ASSERT_FALSE(image.isNull()) << file;
            // The glyphs' shape is their white; the arrows' is what is drawn on the white.
            const bool glyph = original.rfind("OR", 0) == 0;
            const auto inside = [&](int x, int y) { return IsWhite(image.pixel(x, y)) == glyph; };
            const auto staircases =
                tessel::pictures_test::CoarseStaircases(image.width(), image.height(), inside);
            EXPECT_TRUE(staircases.empty()) << file << ": coarse stair steps ending at"
                                            << tessel::pictures_test::Describe(staircases);
        }
    }
}

} // namespace
