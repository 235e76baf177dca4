// tessel-field-shot: measures the field in a screenshot of the game's window at a device pixel
// ratio: the tiles found on a grid of whole tiles, no seam beside the field, every tile the tile
// picture wherever its number leaves it, the numbers' straight edges sharp, and every tile pixel
// beside a stroke legible against it. Prints what it measured; exits 1 on a fault.
// Usage: tessel-field-shot SHOT.png RATIO FIELDSIZE
#include "tests/support/contrast.h"
#include "view/drawing.h"

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr QRgb White = 0xFFFFFFFF;

// The tile picture as the bitmap of that ratio holds it: the file at a density, else drawn.
QImage TileAt(double ratio) {
    if (ratio == std::floor(ratio))
        return tessel::RawPicture(tessel::BitmapResourcePath(QStringLiteral("BUTTON"), int(ratio)))
            .convertToFormat(QImage::Format_RGB32);
    return tessel::DrawPictureAt(QStringLiteral("BUTTON"), ratio);
}

// The top-left pixel of the first tile: the first place, in reading order, where the tile's
// numberless upper-left quarter shows exactly.
std::optional<QPoint> FirstTile(const QImage& shot, const QImage& tile) {
    const int probe = tile.width() / 4;
    for (int y = 0; y + tile.height() <= shot.height(); ++y)
        for (int x = 0; x + tile.width() <= shot.width(); ++x) {
            bool same = true;
            for (int j = 0; j < probe && same; ++j)
                for (int i = 0; i < probe && same; ++i)
                    same = shot.pixel(x + i, y + j) == tile.pixel(i, j);
            if (same)
                return QPoint(x, y);
        }
    return std::nullopt;
}

double Brightness(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tessel-field-shot SHOT.png RATIO FIELDSIZE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QImage shot =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const double ratio = std::atof(argv[2]);
    const int size = std::atoi(argv[3]);
    const QImage tile = TileAt(ratio);
    if (shot.isNull() || tile.isNull() || size < 3 || size > 6) {
        std::fprintf(stderr, "tessel-field-shot: no screenshot, tile or field size\n");
        return 2;
    }
    const int side = tile.width();
    const std::optional<QPoint> first = FirstTile(shot, tile);
    if (!first) {
        std::printf("no tile found at ratio %g\n", ratio);
        return 1;
    }
    const QRect field(*first, QSize(side, side) * size);
    if (!shot.rect().contains(field.adjusted(-1, -1, 1, 1))) {
        std::printf("the field runs out of the screenshot\n");
        return 1;
    }
    bool ok = true;

    // A seam: any pixel of the column or row just outside the field's four edges that is not
    // the white of the area around it.
    int seam = 0;
    for (int i = -1; i <= field.width(); ++i) {
        seam += shot.pixel(field.left() + i, field.top() - 1) != White;
        seam += shot.pixel(field.left() + i, field.bottom() + 1) != White;
    }
    for (int j = -1; j <= field.height(); ++j) {
        seam += shot.pixel(field.left() - 1, field.top() + j) != White;
        seam += shot.pixel(field.right() + 1, field.top() + j) != White;
    }
    std::printf("field of %d at %d,%d, tiles %d px: %d foreign pixels beside it\n", size,
                field.left(), field.top(), side, seam);
    ok = ok && seam == 0;

    // Every place against the tile picture outside its number's box (the white strokes' extent
    // and a pixel around it): any difference is a tile not alike the others.
    int unlike = 0, edges = 0, ramp = 0, beside = 0, illegible = 0;
    double worst = 21;
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            const QPoint corner = field.topLeft() + QPoint(column, row) * side;
            QRect box;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    if (shot.pixel(corner + QPoint(x, y)) == White)
                        box |= QRect(x, y, 1, 1);
            const QRect number = box.adjusted(-1, -1, 1, 1);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    if (!number.contains(x, y))
                        unlike += shot.pixel(corner + QPoint(x, y)) != tile.pixel(x, y);
            if (box.isEmpty())
                continue;
            const auto at = [&](int x, int y) { return shot.pixel(corner + QPoint(x, y)); };
            // Beside a stroke: the four neighbours of every white pixel that are not white.
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    if (at(x, y) != White)
                        continue;
                    for (const QPoint step :
                         {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                        const QRgb next = at(x + step.x(), y + step.y());
                        if (next == White)
                            continue;
                        ++beside;
                        const double contrast = tessel::support::Contrast(QColor(next), Qt::white);
                        worst = std::min(worst, contrast);
                        illegible += contrast < 4.5;
                    }
                }
            // The ramp: from each straight edge of a stroke across a row or a column (the same
            // edge on the two lines to either side), the pixels that are brighter than the bare
            // tile by more than a tenth of the way to white and short of nine tenths.
            const auto line = [&](int count, auto pixel) {
                for (int i = 1; i < count; ++i) {
                    bool straight = true;
                    for (int s = -2; s <= 2 && straight; ++s)
                        straight = pixel(i - 1, s).first == White && pixel(i, s).first != White;
                    if (!straight)
                        continue;
                    ++edges;
                    for (int k = i; k < count; ++k) {
                        const auto [shown, bare] = pixel(k, 0);
                        const double floor = Brightness(bare), value = Brightness(shown);
                        if (value <= floor + 0.1 * (255 - floor))
                            break;
                        ramp += value < floor + 0.9 * (255 - floor);
                    }
                }
            };
            const int inset = 2;
            for (int y = number.top() + inset; y <= number.bottom() - inset; ++y) {
                line(number.width(), [&](int i, int s) {
                    const int x = number.left() + i;
                    return std::pair(at(x, y + s), tile.pixel(x, y));
                });
                line(number.width(), [&](int i, int s) {
                    const int x = number.right() - i;
                    return std::pair(at(x, y + s), tile.pixel(x, y));
                });
            }
            for (int x = number.left() + inset; x <= number.right() - inset; ++x) {
                line(number.height(), [&](int i, int s) {
                    const int y = number.top() + i;
                    return std::pair(at(x + s, y), tile.pixel(x, y));
                });
                line(number.height(), [&](int i, int s) {
                    const int y = number.bottom() - i;
                    return std::pair(at(x + s, y), tile.pixel(x, y));
                });
            }
        }
    const double meanRamp = edges == 0 ? -1 : double(ramp) / edges;
    std::printf("%d pixels unlike the tile outside the numbers; numbers' edges ramp %.2f px over "
                "%d edges; %d of %d pixels beside a stroke below 4.5:1 (least %.2f)\n",
                unlike, meanRamp, edges, illegible, beside, worst);
    ok = ok && unlike == 0 && edges > 0 && meanRamp <= 0.5 && beside > 0 && illegible == 0;
    return ok ? 0 : 1;
}
