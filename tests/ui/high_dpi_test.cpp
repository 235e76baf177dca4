// High-DPI screens: the client area stays 390x320 logical pixels; between the densities the
// picture holds the screen's own device pixels, drawn with pictures drawn for its ratio, every
// tile a whole tile's width from the one before; at 1, 2 and 3 the pixels of that density, drawn
// with the picture files; below 1 and above 3 those of the nearest density, smoothly scaled.
// Presses land on what is shown, every device pixel of a place on that place. Run under each
// QT_SCALE_FACTOR of the table in densities.h.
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

// The window's: QWidget's own passes through a fixed-point metric (1.1 as 1.09999...).
double Ratio(const QWidget* widget) {
    return widget->window()->windowHandle()->devicePixelRatio();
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

// Pins pictures of one density drawn on a bitmap of another, a bitmap of another ratio than the
// screen calls for, and tiles placed each by its own rounding, which leaves them a pixel apart
// by turns: the bitmap is the logical size times its ratio and holds, from the field's corner
// on, every place's tile one whole tile from the one before, pixel for pixel wherever its number
// leaves it, and the arrow; About's picture is its file of the density stated.
TEST_F(HighDpi, DrawsWithThePicturesOfTheScreensRatio) {
    const TScreenExpectation expected = Expected(Ratio(Main->Image));
    const double ratio = expected.Bitmap;
    SCOPED_TRACE(testing::Message() << "scale " << expected.Ratio << ", bitmap " << ratio);
    ASSERT_EQ(Main->Image->Ratio(), ratio);
    ASSERT_EQ(Main->Image->Bitmap().size(), DeviceSize({390, 320}, ratio));
    EXPECT_EQ(Main->Image->Bitmap(), FreshPicture());

    const QImage tile = PictureAt("BUTTON", ratio);
    const int side = static_cast<int>(std::lround(40 * ratio));
    ASSERT_EQ(tile.size(), QSize(side, side));
    // The field is centred in the area of 320 logical pixels, rounded to whole ones of the bitmap.
    const auto corner = [&](int32_t fieldSize) {
        return (static_cast<int>(std::lround(320 * ratio)) - fieldSize * side) / 2;
    };
    const auto place = [&](int32_t fieldSize, int32_t column, int32_t row) {
        const int at = corner(fieldSize);
        return Main->Image->Bitmap().copy(at + column * side, at + row * side, side, side);
    };
    int white = 0;
    for (int32_t column = 0; column < 4; ++column)
        for (int32_t row = 0; row < 4; ++row) {
            const QImage there = place(4, column, row);
            int foreign = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    if (there.pixel(x, y) == 0xFFFFFFFF)
                        ++white;
                    else
                        foreign += there.pixel(x, y) != tile.pixel(x, y);
                }
            EXPECT_EQ(foreign, 0) << "place " << column << ", " << row;
        }
    EXPECT_GT(white, 0) << "the numbers' strokes";
    // On the second layer the empty place is the bare tile and the arrow points up.
    Press(300, 160);
    EXPECT_EQ(place(4, 3, 3), tile);
    const QImage up = PictureAt("UP", ratio);
    ASSERT_EQ(up.size(), DeviceSize({24, 41}, ratio));
    // At a density the arrow's logical top is halved before it is multiplied.
    const int arrowTop = ratio == std::floor(ratio)
                             ? (320 - 41) / 2 * static_cast<int>(ratio)
                             : (static_cast<int>(std::lround(320 * ratio)) - up.height()) / 2;
    EXPECT_EQ(Main->Image->Bitmap().copy(static_cast<int>(std::lround(290 * ratio)), arrowTop,
                                         up.width(), up.height()),
              up);
    // The largest field lies inside the area's white part: nothing of the frame beside it.
    Key(Qt::Key_F8);
    EXPECT_EQ(Main->Image->Bitmap(), FreshPicture());

    EXPECT_EQ(About->Image1->Density(), expected.About);
    EXPECT_EQ(About->Image1->Bitmap(), PictureFile("ABOUT", expected.About));
    EXPECT_EQ(About->Image1->size(), QSize(236, 200));
}

// Where the screen's ratio is the bitmap's, every shown pixel has the colour of the bitmap pixel
// under it or of a direct neighbour: smoothing would mix colours found in neither.
TEST_F(HighDpi, PictureIsShownCrisp) {
    Key(Qt::Key_F8);
    const QImage shown = Main->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& bitmap = Main->Image->Bitmap();
    const double scale = Ratio(Main->Image);
    const double density = Main->Image->Ratio();
    if (scale != density)
        GTEST_SKIP() << "at " << scale << " the picture is scaled smoothly";
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    ASSERT_EQ(shown.width(), std::lround(390 * scale));
    int mismatches = 0;
    for (int py = 0; py < shown.height(); ++py)
        for (int px = 0; px < shown.width(); ++px) {
            const int x = static_cast<int>(px * density / scale);
            const int y = static_cast<int>(py * density / scale);
            // (one to one here, whatever the ratio)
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

// Where the screen's ratio is not the bitmap's, below 1 and above 3, the bitmap is scaled
// smoothly to the device pixels. Pins a picture shown at another size or place: every shown pixel's
// colour lies within those of the bitmap pixels under it and next to them. Where it is scaled down,
// pins nearest-neighbour scaling, which keeps some of the bitmap's pixels and drops others, drawing
// a one-pixel line one or two device pixels wide by turns: a block of device pixels that
// covers whole bitmap pixels must have their mean colour.
TEST_F(HighDpi, PictureIsScaledSmoothlyOnScreensOfOtherRatios) {
    Key(Qt::Key_F8);
    Key(Qt::Key_F2);
    const double scale = Ratio(Main->Image);
    const double density = Main->Image->Ratio();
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

// Positions that round up to the edge still land inside the picture; between the densities
// presses come in the bitmap's own pixels.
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
    const double ratio = Main->Image->Ratio();
    if (ratio == std::floor(ratio)) {
        EXPECT_EQ(seen, (std::vector<QPoint>{{0, 0}, {389, 319}, {389, 319}, {145, 80}}));
        return;
    }
    // The bitmap is shown from the window's device pixel that the control's corner rounds to.
    const QSize last = Main->Image->Bitmap().size() - QSize(1, 1);
    const QPoint corner = Main->Image->mapTo(Main.get(), QPoint(0, 0));
    const auto pixel = [&](double at, int from, int limit) {
        const int shown = static_cast<int>(std::floor((at + from) * ratio + 1e-6)) -
                          static_cast<int>(std::lround(from * ratio));
        return std::clamp(shown, 0, limit);
    };
    const auto point = [&](QPointF at) {
        return QPoint(pixel(at.x(), corner.x(), last.width()),
                      pixel(at.y(), corner.y(), last.height()));
    };
    EXPECT_EQ(
        seen,
        (std::vector<QPoint>{
            {0, 0}, point({389.6, 319.6}), {last.width(), last.height()}, point({145.5, 80.25})}))
        << "ratio " << ratio;
}

// Pins presses a device pixel off at the edges: Qt rounds the logical position it gives a
// widget, so that at 2 the right half of a place's last column of logical pixels pressed its
// neighbour; between the densities, presses mapped to logical pixels, which miss the tiles'
// whole-pixel edges, and hit tests that place the tiles otherwise than the painting. Each corner
// pixel of every place of every size and of the arrow's area, its margin included, in the
// canvas's units, is pressed at its first and last device pixels, as the windowing system
// reports them; each press must come out on that pixel, on that place, and the window must show
// there the bitmap's pixel of that place.
TEST_F(HighDpi, EveryDevicePixelAtTheEdgesOfAPlaceOrTheArrowPressesIt) {
    std::vector<QPoint> seen;
    QObject::connect(Main->Image, &TImage::OnMouseDown,
                     [&](QObject*, TMouseButton, TShiftState, int x, int y) {
                         seen.push_back({x, y});
                     });
    QWindow* const window = Main->windowHandle();
    const double scale = window->devicePixelRatio();
    const double ratio = Main->Image->Ratio();
    // Units of the canvas to a logical pixel, and pixels of the bitmap to a unit.
    const bool ownPixels = ratio != std::floor(ratio);
    const int pixelsPerUnit = ownPixels ? 1 : static_cast<int>(ratio);
    const auto length = [&](int logical) {
        return ownPixels ? static_cast<int>(std::lround(logical * ratio)) : logical;
    };
    const bool oneToOne = scale == ratio;
    if (scale < 1)
        GTEST_SKIP() << "below 1 a device pixel covers more than one logical pixel";
    const QPoint offset = Main->Image->mapTo(Main.get(), QPoint(0, 0));
    int timestamp = 0;
    // Presses the unit at each of the device pixels of the window that floor to it, the first
    // and the last each way; returns the units the presses came out at.
    const auto pressEdges = [&](QPoint unit) {
        std::vector<QPoint> out;
        // Between the densities the bitmap's first pixel is shown on the window's device pixel
        // its corner's position rounds to.
        const auto first = [&](double at, int shift) {
            if (ownPixels)
                return static_cast<int>(at + std::lround(shift * scale));
            return static_cast<int>(std::ceil((at + shift) * scale - 1e-9));
        };
        const int xs[] = {first(unit.x(), offset.x()), first(unit.x() + 1, offset.x()) - 1};
        const int ys[] = {first(unit.y(), offset.y()), first(unit.y() + 1, offset.y()) - 1};
        const QImage shown =
            oneToOne ? Main->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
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
                if (oneToOne) {
                    const QPoint pixel(unit.x() * pixelsPerUnit + dx - xs[0],
                                       unit.y() * pixelsPerUnit + dy - ys[0]);
                    EXPECT_EQ(shown.pixel(dx, dy), Main->Image->Bitmap().pixel(pixel))
                        << "device pixel " << dx << ", " << dy << " shows another pixel";
                }
            }
        return out;
    };
    const TFieldView view = FieldView(*Main);
    const int side = length(40);
    for (const Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}) {
        Key(key);
        const int32_t n = Field.FieldSize;
        const int corner = (length(320) - n * side) / 2;
        for (int32_t column = 0; column < n; ++column)
            for (int32_t row = 0; row < n; ++row) {
                const TRect rect{corner + column * side, corner + row * side,
                                 corner + (column + 1) * side, corner + (row + 1) * side};
                for (const QPoint edge :
                     {QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Top),
                      QPoint(rect.Left, rect.Bottom - 1), QPoint(rect.Right - 1, rect.Bottom - 1)})
                    for (const QPoint at : pressEdges(edge)) {
                        ASSERT_EQ(at, edge) << "size " << n << " scale " << scale;
                        EXPECT_EQ(CellAt(view, at.x(), at.y()), (TPlaceOnLayer{column, row}));
                    }
            }
    }
    const int arrowHeight = length(41);
    const int arrowTop = (length(320) - arrowHeight) / 2;
    const TRect arrow{length(290), arrowTop, length(290) + length(24) + length(1),
                      arrowTop + arrowHeight + length(1)};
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
// ordinary ones beside the twins, the background twice, the files decoded where the pictures are
// drawn), and a dense screen drawn without its own: exactly the pictures the start-up loads,
// each once, decoded at the screen's density and no other, or drawn for its ratio, About's
// decoded all the same.
TEST(HighDpiStartUp, LoadsDenserPicturesOnlyWhereTheScreenNeedsThem) {
    const TPictureJournal journal;
    TMainForm main;
    main.Build();
    TAboutForm about;
    about.Build();
    main.ShowCentredAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, support::WindowDeadline));
    EXPECT_TRUE(PaintsSettle(&main));
    const QStringList field =
        QStringList{"Background", "Button", "Down"} +
        QStringList{"Or0", "Or1", "Or2", "Or3", "Or4", "Or5", "Or6", "Or7", "Or8", "Or9", "Up"};
    const TScreenExpectation expected = Expected(Ratio(&main));
    const bool drawn = expected.Bitmap != std::floor(expected.Bitmap);
    const int32_t density = static_cast<int32_t>(expected.Bitmap);
    const auto decoded = [&](int32_t at) {
        QStringList names = QStringList{"About"} + (drawn || density != at ? QStringList() : field);
        if (at != expected.About)
            names.removeAll("About");
        names.sort();
        return names;
    };
    QStringList ordinary = journal.Ordinary;
    QStringList twins = journal.Twins;
    QStringList triples = journal.Triples;
    QStringList drawnNames = journal.Drawn;
    ordinary.sort();
    twins.sort();
    triples.sort();
    drawnNames.sort();
    SCOPED_TRACE(testing::Message() << "scale " << Ratio(&main));
    EXPECT_EQ(ordinary, decoded(1));
    EXPECT_EQ(twins, decoded(2));
    EXPECT_EQ(triples, decoded(3));
    EXPECT_EQ(drawnNames, drawn ? field : QStringList());
}

// How soft the edges of the numbers' upright strokes and bars are where the window shows them,
// in device pixels. Along every row and column of device pixels inside the places, at each edge
// that runs straight across it, where the last pixel of pure white stroke and the first one past
// it lie at the same place on the two rows or columns to either side: from there outwards, the
// pixels still brighter than the bare tile there by more than a tenth of the way to white, and of
// those the ones short of nine tenths, the ramp. Its mean over every such edge. `tiles` is the
// field shown the same way with every number left out, so that neither the cloth's shades beside
// a stroke nor their own smoothing count; `places` are the tiles' rectangles as shown.
double MeanNumberEdgeRamp(const QImage& shown, const QImage& tiles, const QList<QRect>& places,
                          double scale) {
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
    for (const QRect& place : places) {
        // Inside the tile's raised edge, which is lit and no part of a number; two lines in from
        // that, so that the lines to either side are inside too.
        const int inset = static_cast<int>(std::ceil(4 * scale)) + 2;
        const int left = place.left() + inset;
        const int right = place.left() + place.width() - inset;
        const int top = place.top() + inset;
        const int bottom = place.top() + place.height() - inset;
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
// blurs every edge, and the picture scaled between the densities: on the start picture the mean
// ramp at a number's edge is at most half a device pixel from 1 to 3, and below one device pixel
// where the nearest density is scaled, below 1 and above 3. Measured: none at 1, 2 and 3, 0.63
// at 1.5 and 2.5 with the twins and triples scaled down to them.
TEST_F(HighDpi, NumberEdgesAreSharpAtEveryRatio) {
    const double scale = Ratio(Main->Image);
    const QImage shown = Main->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), DeviceSize({390, 320}, scale));
    // The bare tiles: every place that shows the tile shows it without its number, and the
    // picture shown as a window of this ratio shows its bitmap, one to one or smoothly scaled.
    const QImage& bitmap = Main->Image->Bitmap();
    const double ratio = Main->Image->Ratio();
    const QImage tile = PictureAt("BUTTON", ratio);
    const int side = tile.width();
    const int corner = (static_cast<int>(std::lround(320 * ratio)) - Field.FieldSize * side) / 2;
    QImage bare = bitmap.copy();
    QList<QRect> places;
    for (int32_t column = 0; column < Field.FieldSize; ++column)
        for (int32_t row = 0; row < Field.FieldSize; ++row) {
            const QRect place(corner + column * side, corner + row * side, side, side);
            if ((bitmap.pixel(place.topLeft() + QPoint(2, 2)) | 0xFF000000) !=
                (tile.pixel(2, 2) | 0xFF000000))
                continue; // no tile there
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    bare.setPixel(place.left() + x, place.top() + y, tile.pixel(x, y));
            const double shownScale = scale / ratio;
            places << QRect(QPoint(static_cast<int>(std::ceil(place.left() * shownScale)),
                                   static_cast<int>(std::ceil(place.top() * shownScale))),
                            QSize(static_cast<int>(std::floor(side * shownScale)),
                                  static_cast<int>(std::floor(side * shownScale))));
        }
    const QImage tiles =
        scale == ratio ? bare
                       : bare.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double ramp = MeanNumberEdgeRamp(shown, tiles, places, scale);
    ASSERT_GE(ramp, 0) << "no number's edge found at scale " << scale;
    EXPECT_LE(ramp, scale >= 1 && scale <= 3 ? 0.5 : 0.9) << "scale " << scale;
}
