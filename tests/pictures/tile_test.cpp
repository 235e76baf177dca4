// The tile as the generator draws it at any density from 1 to 3, the fractional ones a screen's
// exact ratio asks for among them: one design, lit from the upper left, on the same colours,
// dark enough for white numbers wherever they fall.
#include "tests/support/contrast.h"
#include "tools/pictures/artwork.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int Size = 40; // the tile's side in layout pixels

const double Densities[] = {1, 1.1, 1.25, 1.33, 1.5, 1.67, 1.75, 2, 2.25, 2.5, 2.75, 3};

QImage AsImage(const pictures::IndexedImage& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const pictures::Rgb colour = pictures::PaletteColour(picture.At(x, y));
            image.setPixel(x, y, qRgb(colour.r, colour.g, colour.b));
        }
    }
    return image;
}

QImage Tile(double density) {
    return AsImage(pictures::TilePicture(density));
}

std::string At(double density) {
    return "density " + std::to_string(density);
}

// The tile shrunk to its 40×40 layout by the mean of the device pixels over each layout pixel,
// each weighted by the share of it that lies there, so that it works at fractional densities
// too. Channels in 0 to 255, as doubles.
using Mean = std::array<double, 3>;
std::vector<Mean> BoxFiltered(const QImage& tile) {
    const double per = double(tile.width()) / Size; // device pixels to a layout pixel
    std::vector<Mean> means(Size * Size, Mean{});
    const auto overlap = [per](int device, int layout) {
        const double from = std::max(double(device), layout * per);
        const double to = std::min(device + 1.0, (layout + 1) * per);
        return std::max(0.0, to - from);
    };
    for (int ly = 0; ly < Size; ++ly) {
        for (int lx = 0; lx < Size; ++lx) {
            Mean& mean = means[size_t(ly * Size + lx)];
            double weight = 0;
            for (int y = int(ly * per); y < std::min(tile.height(), int((ly + 1) * per) + 1); ++y) {
                for (int x = int(lx * per); x < std::min(tile.width(), int((lx + 1) * per) + 1);
                     ++x) {
                    const double w = overlap(x, lx) * overlap(y, ly);
                    const QRgb pixel = tile.pixel(x, y);
                    mean[0] += w * qRed(pixel);
                    mean[1] += w * qGreen(pixel);
                    mean[2] += w * qBlue(pixel);
                    weight += w;
                }
            }
            for (double& channel : mean)
                channel /= weight;
        }
    }
    return means;
}

// How far a tile shrunk to its layout is from the tile drawn one device pixel to a layout
// pixel: the mean over the layout pixels of the largest difference in a channel.
double DistanceFromTheLayout(const QImage& tile) {
    const QImage original = Tile(1);
    const std::vector<Mean> means = BoxFiltered(tile);
    double sum = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const QRgb pixel = original.pixel(x, y);
            const Mean& mean = means[size_t(y * Size + x)];
            sum += std::max({std::abs(mean[0] - qRed(pixel)), std::abs(mean[1] - qGreen(pixel)),
                             std::abs(mean[2] - qBlue(pixel))});
        }
    }
    return sum / (Size * Size);
}

// The mean colour of a tile, channel by channel.
Mean MeanColour(const QImage& tile) {
    Mean mean{};
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            const QRgb pixel = tile.pixel(x, y);
            mean[0] += qRed(pixel);
            mean[1] += qGreen(pixel);
            mean[2] += qBlue(pixel);
        }
    }
    for (double& channel : mean)
        channel /= tile.width() * tile.height();
    return mean;
}

// The cloth's colours by patch, dark to light: a colour may belong to more than one.
const std::vector<std::vector<QRgb>> PatchColours = {
    {qRgb(32, 32, 0), qRgb(64, 64, 0), qRgb(96, 96, 0), qRgb(96, 128, 0), qRgb(96, 128, 64)},
    {qRgb(0, 32, 0), qRgb(0, 64, 0), qRgb(32, 64, 0), qRgb(32, 96, 0), qRgb(64, 96, 64)},
    {qRgb(32, 32, 64), qRgb(64, 64, 64), qRgb(96, 96, 64), qRgb(96, 96, 128)},
    {qRgb(0, 0, 0), qRgb(0, 32, 0), qRgb(32, 32, 0), qRgb(64, 64, 0)},
};

// The patches a colour of the cloth can belong to, one bit each.
int PatchesOf(QRgb colour) {
    int patches = 0;
    for (size_t patch = 0; patch < PatchColours.size(); ++patch) {
        const std::vector<QRgb>& colours = PatchColours[patch];
        if (std::find(colours.begin(), colours.end(), colour) != colours.end())
            patches |= 1 << patch;
    }
    return patches;
}

// The share of the cloth's device pixels, inside the edges, whose colour can belong to none of
// the patches its layout pixel's colour at density 1 belongs to.
double ShareOnAnotherPatch(const QImage& tile) {
    const QImage original = Tile(1);
    const double per = double(tile.width()) / Size;
    int pixels = 0;
    int elsewhere = 0;
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            const int lx = int((x + 0.5) / per);
            const int ly = int((y + 0.5) / per);
            if (std::min({lx, ly, Size - 1 - lx, Size - 1 - ly}) < 3)
                continue;
            ++pixels;
            elsewhere += (PatchesOf(tile.pixel(x, y)) & PatchesOf(original.pixel(lx, ly))) ? 0 : 1;
        }
    }
    return double(elsewhere) / pixels;
}

// Pins a denser tile that is another drawing than the one at density 1 (lighter, speckled,
// another hue), and one whose patches lie elsewhere. Shrunk by a box filter to its layout, each
// tile differs from density 1 by a mean of at most 16 in a channel: measured, 0 at 1, 10.2 and
// 10.3 at 2 and 3, 11.0 to 13.1 at the fractional densities, whose device pixels straddle the
// layout's; the previous drawings at 2 and 3, lighter and more yellow, differed by 25.5 and 24.9
// and the tile at density 1 mirrored by 53. At most 8% of the cloth's device pixels lie on a
// patch that their layout pixel's colour cannot belong to: those where a patch's ragged border,
// drawn finer, crosses a layout pixel (measured: 4.3% to 6.2%; 49% for the tile mirrored). And
// the whole tile is as light as at density 1, within 3 in each channel (measured: within 2.0),
// which a grain that lightened more pixels than it darkened would not be.
TEST(Tile, IsOneDesignAtEveryDensity) {
    const Mean atOne = MeanColour(Tile(1));
    for (const double density : Densities) {
        SCOPED_TRACE(At(density));
        const QImage tile = Tile(density);
        EXPECT_LE(DistanceFromTheLayout(tile), 16.0);
        EXPECT_LE(ShareOnAnotherPatch(tile), 0.08);
        const Mean mean = MeanColour(tile);
        for (size_t channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(mean[channel], atOne[channel], 3.0) << "channel " << channel;
    }
}

// Pins a picture of another size than the tile's 40 layout pixels at the density, rounded; a
// colour the tile at density 1 does not use (outside the shared palette it cannot be), and
// white above all, on which a number's white strokes would vanish.
TEST(Tile, TakesTheColoursOfDensityOneWithoutWhiteAtEveryDensity) {
    std::set<uint8_t> atOne;
    for (const uint8_t index : pictures::TilePicture(1).pixels)
        atOne.insert(index);
    EXPECT_EQ(atOne.size(), 23u);
    EXPECT_EQ(atOne.count(pictures::PaletteIndex(pictures::White)), 0u);
    for (const double density : Densities) {
        SCOPED_TRACE(At(density));
        const pictures::IndexedImage tile = pictures::TilePicture(density);
        EXPECT_EQ(tile.width, std::lround(Size * density));
        EXPECT_EQ(tile.height, tile.width);
        const std::set<uint8_t> colours(tile.pixels.begin(), tile.pixels.end());
        EXPECT_EQ(colours, atOne);
    }
}

// Pins a tile lit from elsewhere than the upper left, and an edge not as wide as a layout pixel
// at the density: along the middle of each side, the outermost ring is light on the top and
// the left, at least as many device pixels wide as the density, rounded (on the left exactly as
// many, the darker ring after it), and nearly black on the bottom and the right, at least as
// wide.
TEST(Tile, IsLitFromTheUpperLeftByRingsAsWideAsTheDensity) {
    for (const double density : Densities) {
        SCOPED_TRACE(At(density));
        const QImage tile = Tile(density);
        const int size = tile.width();
        const auto light = [](QRgb c) { return qGray(c) >= 128; };
        const auto dark = [](QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) <= 32; };
        // A run of light or dark pixels inwards from (x, y), a step (dx, dy) at a time.
        const auto run = [&](int x, int y, int dx, int dy, auto is) {
            int length = 0;
            while (length < size && is(tile.pixel(x + length * dx, y + length * dy)))
                ++length;
            return length;
        };
        for (int i = size / 4; i < size - size / 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_LE(std::abs(run(0, i, 1, 0, light) - density), 0.5) << "left";
            EXPECT_GE(run(i, 0, 0, 1, light), density - 0.5) << "top";
            EXPECT_GE(run(size - 1, i, -1, 0, dark), density - 0.5) << "right";
            EXPECT_GE(run(i, size - 1, 0, -1, dark), density - 0.5) << "bottom";
        }
    }
}

// Pins a tile on which a number's white strokes could fade into the cloth at some density:
// every device pixel where a number can fall (layout columns 2 to 35, rows 8 to 30) and one
// device pixel round it stands off white by at least 4.5:1, whatever the rounding of the
// number's place at a fractional density.
TEST(Tile, StandsOffWhiteEverywhereANumberCanFallAtEveryDensity) {
    for (const double density : Densities) {
        SCOPED_TRACE(At(density));
        const QImage tile = Tile(density);
        const int left = int(std::floor(2 * density)) - 1;
        const int top = int(std::floor(8 * density)) - 1;
        const int right = std::min(tile.width(), int(std::ceil(36 * density)) + 1);
        const int bottom = std::min(tile.height(), int(std::ceil(31 * density)) + 1);
        int below = 0;
        double worst = 21;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const double contrast =
                    tessel::support::Contrast(QColor(tile.pixel(x, y)), Qt::white);
                worst = std::min(worst, contrast);
                below += contrast < 4.5 ? 1 : 0;
            }
        }
        EXPECT_EQ(below, 0) << "pixels below 4.5:1, the worst " << worst << ":1";
    }
}

} // namespace
