// High-DPI screens: the client area stays 390x320 logical pixels, the picture holds the device
// pixels of the screen's density, drawn with the pictures of that density, and is shown crisp
// where the screen's ratio is that density and smoothly scaled where it is not; presses land on
// logical pixels, every device pixel of a place on that place. Run under QT_SCALE_FACTOR 1, 1.5,
// 2, 2.5 and 3.
#include "densities.h"
#include "tests/support/picture_journal.h"
#include "window_fixture.h"

#include <QMouseEvent>
#include <cmath>
#include <functional>

using namespace tessel;
using namespace tessel::testing_ui;

namespace {

class HighDpi : public MainWindow {};

double Ratio(const QWidget* widget) {
    return widget->devicePixelRatioF();
}

QSize DeviceSize(QSize logical, double ratio) {
    return {static_cast<int>(std::lround(logical.width() * ratio)),
            static_cast<int>(std::lround(logical.height() * ratio))};
}

int Channel(QRgb colour, int channel) {
    return static_cast<int>((colour >> (8 * channel)) & 0xFF);
}

using support::TPictureJournal;

} // namespace

TEST_F(HighDpi, ClientAreaStaysInLogicalPixels) {
    EXPECT_EQ(Main->ClientWidth(), 390);
    EXPECT_EQ(Main->ClientHeight(), 320);
    EXPECT_EQ(Main->Image->size(), QSize(390, 320));
    EXPECT_EQ(Main->NLevel->Left(), 320);
}

// Pins pictures of one density drawn on a bitmap of another, and a bitmap of another density
// than the screen calls for: the bitmap is the logical size times the density the screen calls
// for and holds the pictures of that density pixel for pixel; About's picture too.
TEST_F(HighDpi, DrawsWithThePicturesOfTheScreensDensity) {
    const int32_t d = ExpectedDensity(Ratio(Main->Image));
    SCOPED_TRACE(testing::Message() << "scale " << Ratio(Main->Image) << ", density " << d);
    ASSERT_EQ(Main->Image->Density(), d);
    ASSERT_EQ(Main->Image->Bitmap().size(), QSize(390, 320) * d);
    EXPECT_EQ(Main->Image->Bitmap(), FreshPicture());

    // A numbered place is the tile wherever its number leaves it.
    const QImage tile = PictureFile("BUTTON", d);
    const TRect first = CellRect(4, {40, 40}, 0, 0);
    const QImage place = Main->Image->Bitmap().copy(first.Left * d, first.Top * d, 40 * d, 40 * d);
    int white = 0, foreign = 0;
    for (int y = 0; y < 40 * d; ++y)
        for (int x = 0; x < 40 * d; ++x) {
            if (place.pixel(x, y) == 0xFFFFFFFF)
                ++white;
            else
                foreign += place.pixel(x, y) != tile.pixel(x, y);
        }
    EXPECT_GT(white, 0);
    EXPECT_EQ(foreign, 0);
    // On the second layer the empty place is the bare tile and the arrow points up.
    Press(300, 160);
    const TRect empty = CellRect(4, {40, 40}, 3, 3);
    EXPECT_EQ(Main->Image->Bitmap().copy(empty.Left * d, empty.Top * d, 40 * d, 40 * d), tile);
    EXPECT_EQ(Main->Image->Bitmap().copy(290 * d, 139 * d, 24 * d, 41 * d), PictureFile("UP", d));

    EXPECT_EQ(About->Image1->Density(), d);
    EXPECT_EQ(About->Image1->Bitmap(), PictureFile("ABOUT", d));
    EXPECT_EQ(About->Image1->size(), QSize(236, 200));
}

// Where the screen's ratio is the bitmap's density, every shown pixel has the colour of the
// bitmap pixel under it or of a direct neighbour: smoothing would mix colours found in neither.
TEST_F(HighDpi, PictureIsShownCrisp) {
    Key(Qt::Key_F8);
    const QImage shown = Main->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& bitmap = Main->Image->Bitmap();
    const double scale = Ratio(Main->Image);
    const int32_t density = Main->Image->Density();
    if (scale != density)
        GTEST_SKIP() << "at " << scale << " the picture is scaled smoothly";
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    ASSERT_EQ(shown.width(), std::lround(390 * scale));
    int mismatches = 0;
    for (int py = 0; py < shown.height(); ++py)
        for (int px = 0; px < shown.width(); ++px) {
            const int x = static_cast<int>(px * density / scale);
            const int y = static_cast<int>(py * density / scale);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int bx = std::clamp(x + dx, 0, bitmap.width() - 1);
                    const int by = std::clamp(y + dy, 0, bitmap.height() - 1);
                    found = shown.pixel(px, py) == bitmap.pixel(bx, by);
                }
            mismatches += !found;
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(shown, bitmap) << "one bitmap pixel to each device pixel";
}

// Where the screen's ratio is not the bitmap's density, the bitmap is scaled smoothly to the
// device pixels. Pins a picture shown at another size or place: every shown pixel's colour lies
// within those of the bitmap pixels under it and next to them. Where it is scaled down, pins
// nearest-neighbour scaling, which keeps some of the bitmap's pixels and drops others, drawing
// a one-pixel line one or two device pixels wide by turns: a block of device pixels that
// covers whole bitmap pixels must have their mean colour.
TEST_F(HighDpi, PictureIsScaledSmoothlyOnScreensOfOtherRatios) {
    Key(Qt::Key_F8);
    Key(Qt::Key_F2);
    const double scale = Ratio(Main->Image);
    const int32_t density = Main->Image->Density();
    if (scale == density)
        GTEST_SKIP() << "at " << scale << " the picture is shown one to one";
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    const QImage shown = Main->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& bitmap = Main->Image->Bitmap();
    ASSERT_EQ(shown.size(), DeviceSize({390, 320}, scale));
    const double step = density / scale; // bitmap pixels per device pixel

    int outside = 0;
    for (int py = 0; py < shown.height(); ++py)
        for (int px = 0; px < shown.width(); ++px) {
            const int left = std::max(static_cast<int>(std::floor(px * step)) - 1, 0);
            const int right =
                std::min(static_cast<int>(std::ceil((px + 1) * step)) + 1, bitmap.width());
            const int top = std::max(static_cast<int>(std::floor(py * step)) - 1, 0);
            const int bottom =
                std::min(static_cast<int>(std::ceil((py + 1) * step)) + 1, bitmap.height());
            for (int c = 0; c < 3; ++c) {
                int low = 255, high = 0;
                for (int y = top; y < bottom; ++y)
                    for (int x = left; x < right; ++x) {
                        low = std::min(low, Channel(bitmap.pixel(x, y), c));
                        high = std::max(high, Channel(bitmap.pixel(x, y), c));
                    }
                const int value = Channel(shown.pixel(px, py), c);
                outside += value < low || value > high;
            }
        }
    EXPECT_EQ(outside, 0);

    if (scale > density)
        return;
    // The fewest device pixels that cover a whole number of bitmap pixels: 3 for 4 at 1.5.
    int block = 1;
    while (std::abs(block * step - std::round(block * step)) > 1e-9)
        ++block;
    const int covered = static_cast<int>(std::round(block * step));
    double worst = 0;
    for (int by = 0; by + block <= shown.height(); by += block)
        for (int bx = 0; bx + block <= shown.width(); bx += block)
            for (int c = 0; c < 3; ++c) {
                double mean = 0, under = 0;
                for (int y = 0; y < block; ++y)
                    for (int x = 0; x < block; ++x)
                        mean += Channel(shown.pixel(bx + x, by + y), c);
                const int sx = static_cast<int>(std::round(bx * step));
                const int sy = static_cast<int>(std::round(by * step));
                for (int y = 0; y < covered; ++y)
                    for (int x = 0; x < covered; ++x)
                        under += Channel(bitmap.pixel(sx + x, sy + y), c);
                worst =
                    std::max(worst, std::abs(mean / (block * block) - under / (covered * covered)));
            }
    EXPECT_LE(worst, 2.0) << "the largest difference of a block's mean from the bitmap's";
}

// Positions that round up to the edge still land inside the picture.
TEST_F(HighDpi, PressesMapToPicturePixels) {
    std::vector<QPoint> seen;
    QObject::connect(Main->Image, &TImage::OnMouseDown,
                     [&](QObject*, TMouseButton, TShiftState, int x, int y) {
                         seen.push_back({x, y});
                     });
    const QPointF points[] = {{0, 0}, {389.6, 319.6}, {390, 320}, {145.5, 80.25}};
    for (const QPointF& at : points) {
        QMouseEvent press(QEvent::MouseButtonPress, at, Main->Image->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Main->Image, &press);
    }
    EXPECT_EQ(seen, (std::vector<QPoint>{{0, 0}, {389, 319}, {389, 319}, {145, 80}}));
}

// Pins presses a device pixel off at the edges: Qt rounds the logical position it gives a
// widget, so that at 2 the right half of a place's last column of logical pixels pressed its
// neighbour. Each corner pixel of every place of every size and of the arrow's area, its margin
// included, is pressed at its first and last device pixels, as the windowing system reports
// them; each press must come out on that logical pixel, on that place.
TEST_F(HighDpi, EveryDevicePixelAtTheEdgesOfAPlaceOrTheArrowPressesIt) {
    std::vector<QPoint> seen;
    QObject::connect(Main->Image, &TImage::OnMouseDown,
                     [&](QObject*, TMouseButton, TShiftState, int x, int y) {
                         seen.push_back({x, y});
                     });
    QWindow* const window = Main->windowHandle();
    const double scale = window->devicePixelRatio();
    const QPoint offset = Main->Image->mapTo(Main.get(), QPoint(0, 0));
    int timestamp = 0;
    // Presses the picture's logical pixel at each of the device pixels of the window that
    // floor to it, the first and the last each way; returns the pixels the presses came out at.
    const auto pressEdges = [&](QPoint logical) {
        std::vector<QPoint> out;
        const auto first = [&](int at) { return static_cast<int>(std::ceil(at * scale)); };
        const int xs[] = {first(logical.x() + offset.x()), first(logical.x() + offset.x() + 1) - 1};
        const int ys[] = {first(logical.y() + offset.y()), first(logical.y() + offset.y() + 1) - 1};
        for (const int dy : ys)
            for (const int dx : xs) {
                const QPointF local(dx / scale, dy / scale);
                const QPointF global = window->mapToGlobal(local);
                timestamp += 1000; // never a double-click
                qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                    QEvent::MouseButtonPress, Qt::NoModifier, timestamp);
                qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                                    QEvent::MouseButtonRelease, Qt::NoModifier, timestamp + 1);
                out.push_back(seen.empty() ? QPoint(-1, -1) : seen.back());
                seen.clear();
            }
        return out;
    };
    const TFieldView view = FieldView(*Main);
    for (const Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}) {
        Key(key);
        const int32_t n = Field.FieldSize;
        for (int32_t column = 0; column < n; ++column)
            for (int32_t row = 0; row < n; ++row) {
                const TRect rect = CellRect(n, Pictures.TileBitmap->Size(), column, row);
                for (const QPoint corner :
                     {QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Top),
                      QPoint(rect.Left, rect.Bottom - 1), QPoint(rect.Right - 1, rect.Bottom - 1)})
                    for (const QPoint at : pressEdges(corner)) {
                        ASSERT_EQ(at, corner) << "size " << n << " scale " << scale;
                        EXPECT_EQ(CellAt(view, at.x(), at.y()), (TPlaceOnLayer{column, row}));
                    }
            }
    }
    const TRect arrow = ArrowRect(Pictures.UpBitmap->Size());
    for (const QPoint corner :
         {QPoint(arrow.Left, arrow.Top), QPoint(arrow.Right - 1, arrow.Top),
          QPoint(arrow.Left, arrow.Bottom - 1), QPoint(arrow.Right - 1, arrow.Bottom - 1)})
        for (const QPoint at : pressEdges(corner)) {
            ASSERT_EQ(at, corner) << "scale " << scale;
            EXPECT_TRUE(ArrowHit(view, at.x(), at.y()));
        }
    for (const QPoint beside :
         {QPoint(arrow.Left - 1, arrow.Top), QPoint(arrow.Right, arrow.Top),
          QPoint(arrow.Left, arrow.Top - 1), QPoint(arrow.Left, arrow.Bottom)})
        for (const QPoint at : pressEdges(beside)) {
            ASSERT_EQ(at, beside) << "scale " << scale;
            EXPECT_FALSE(ArrowHit(view, at.x(), at.y()));
        }
}

// Pins pictures decoded at a density the screen does not need, start-up included (the
// ordinary ones beside the twins, the background twice), and a dense screen drawn without its
// own: exactly the pictures the start-up loads, each once, at the screen's density and no
// other.
TEST(HighDpiStartUp, LoadsDenserPicturesOnlyWhereTheScreenNeedsThem) {
    const TPictureJournal journal;
    TMainForm main;
    main.Build();
    TAboutForm about;
    about.Build();
    main.ShowCentredAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, support::WindowDeadline));
    EXPECT_TRUE(PaintsSettle(&main));
    const QStringList loaded =
        QStringList{"About", "Background", "Button", "Down"} +
        QStringList{"Or0", "Or1", "Or2", "Or3", "Or4", "Or5", "Or6", "Or7", "Or8", "Or9", "Up"};
    const int32_t density = ExpectedDensity(Ratio(&main));
    QStringList ordinary = journal.Ordinary;
    QStringList twins = journal.Twins;
    QStringList triples = journal.Triples;
    ordinary.sort();
    twins.sort();
    triples.sort();
    EXPECT_EQ(ordinary, density == 1 ? loaded : QStringList()) << "scale " << Ratio(&main);
    EXPECT_EQ(twins, density == 2 ? loaded : QStringList()) << "scale " << Ratio(&main);
    EXPECT_EQ(triples, density == 3 ? loaded : QStringList()) << "scale " << Ratio(&main);
}

// How soft the edges of the numbers' upright strokes and bars are where the window shows them,
// in device pixels. Along every row and column of device pixels inside the places, at each edge
// that runs straight across it, where the last pixel of pure white stroke and the first one past
// it lie at the same place on the two rows or columns to either side: from there outwards, the
// pixels still brighter than the bare tile there by more than a tenth of the way to white, and of
// those the ones short of nine tenths, the ramp. Its mean over every such edge. `tiles` is the
// field shown the same way with every number left out, so that neither the cloth's shades beside
// a stroke nor their own smoothing count.
double MeanNumberEdgeRamp(const QImage& shown, const QImage& tiles, double scale,
                          int32_t fieldSize) {
    const auto brightness = [](QRgb c) {
        return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
    };
    const auto white = [&](QPoint at) { return shown.pixel(at) == 0xFFFFFFFF; };
    int edges = 0;
    int ramp = 0;
    // One line of device pixels, pixel i of it at(i, 0) for i from 0 to count - 1, and at(i, s)
    // the one s lines to its side.
    const auto line = [&](int count, const std::function<QPoint(int, int)>& at) {
        for (int i = 1; i < count; ++i) {
            bool straight = true;
            for (int side = -2; side <= 2 && straight; ++side)
                straight = white(at(i - 1, side)) && !white(at(i, side));
            if (!straight)
                continue;
            ++edges;
            for (int k = i; k < count; ++k) {
                const double tile = brightness(tiles.pixel(at(k, 0)));
                const double value = brightness(shown.pixel(at(k, 0)));
                if (value <= tile + 0.1 * (255 - tile))
                    break;
                ramp += value < tile + 0.9 * (255 - tile);
            }
        }
    };
    for (int32_t column = 0; column < fieldSize; ++column)
        for (int32_t row = 0; row < fieldSize; ++row) {
            // Inside the tile's raised edge, which is lit and no part of a number; two lines in
            // from that, so that the lines to either side are inside too.
            const TRect place = CellRect(fieldSize, {40, 40}, column, row);
            const int left = static_cast<int>(std::ceil((place.Left + 4) * scale)) + 2;
            const int right = static_cast<int>(std::floor((place.Right - 4) * scale)) - 2;
            const int top = static_cast<int>(std::ceil((place.Top + 4) * scale)) + 2;
            const int bottom = static_cast<int>(std::floor((place.Bottom - 4) * scale)) - 2;
            for (int y = top; y < bottom; ++y) {
                line(right - left, [&](int i, int s) { return QPoint(left + i, y + s); });
                line(right - left, [&](int i, int s) { return QPoint(right - 1 - i, y + s); });
            }
            for (int x = left; x < right; ++x) {
                line(bottom - top, [&](int i, int s) { return QPoint(x + s, top + i); });
                line(bottom - top, [&](int i, int s) { return QPoint(x + s, bottom - 1 - i); });
            }
        }
    return edges == 0 ? -1 : static_cast<double>(ramp) / edges;
}

// Pins the numbers drawn with pictures of less density than the screen and enlarged, which
// blurs every edge: on the start picture the mean ramp at a number's edge is at most half a
// device pixel where the screen's ratio is a density the pictures come in, and below one device
// pixel where denser pictures are scaled down to it. Measured: none at 1, 2 and 3, 0.63 at 1.5
// and 2.5; with the twins enlarged at 2.5 and 3, 1.00 and 1.99.
TEST_F(HighDpi, NumberEdgesAreSharpAtEveryRatio) {
    const double scale = Ratio(Main->Image);
    const QImage shown = Main->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), DeviceSize({390, 320}, scale));
    // The bare tiles: every place that shows the tile shows it without its number, and the
    // picture shown as a window of this ratio shows its bitmap, one to one or smoothly scaled.
    const QImage& bitmap = Main->Image->Bitmap();
    const int32_t d = Main->Image->Density();
    const QImage tile = PictureFile("BUTTON", d);
    QImage bare = bitmap.copy();
    for (int32_t column = 0; column < Field.FieldSize; ++column)
        for (int32_t row = 0; row < Field.FieldSize; ++row) {
            const TRect place = CellRect(Field.FieldSize, {40, 40}, column, row);
            const QImage there = bitmap.copy(place.Left * d, place.Top * d, 40 * d, 40 * d);
            if ((there.pixel(d, d) | 0xFF000000) != (tile.pixel(d, d) | 0xFF000000))
                continue; // no tile there
            for (int y = 0; y < 40 * d; ++y)
                for (int x = 0; x < 40 * d; ++x)
                    bare.setPixel(place.Left * d + x, place.Top * d + y, tile.pixel(x, y));
        }
    const QImage tiles =
        scale == d ? bare
                   : bare.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double ramp = MeanNumberEdgeRamp(shown, tiles, scale, Field.FieldSize);
    ASSERT_GE(ramp, 0) << "no number's edge found at scale " << scale;
    EXPECT_LE(ramp, scale == std::floor(scale) ? 0.5 : 0.9) << "scale " << scale;
}
