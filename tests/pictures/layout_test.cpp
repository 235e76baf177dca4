// The main window's and the About window's pictures as the generator draws them at fractional
// densities: each the size of its layout at the density, rounded, with its parts where they
// lie at density 1, rounded to device pixels.
#include "tools/pictures/artwork.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

const double Densities[] = {1.1, 1.25, 1.33, 1.5, 1.67, 1.75, 2.25, 2.5, 2.75};

std::string At(double density) {
    return "density " + std::to_string(density);
}

// Pins a background whose white part, frame or bevels are out of place at a fractional density:
// every device pixel that lies wholly inside pixels of one kind of the background at density 1,
// white or drawn, is of that kind, and the background is round(390 × density) by
// round(320 × density) device pixels.
TEST(Layout, BackgroundIsItsLayoutRoundedToDevicePixels) {
    const pictures::IndexedImage atOne = pictures::BackgroundPicture(1);
    const uint8_t white = pictures::PaletteIndex(pictures::White);
    const auto whiteAtOne = [&](double x, double y) { return atOne.At(int(x), int(y)) == white; };
    for (const double density : Densities) {
        SCOPED_TRACE(At(density));
        const pictures::IndexedImage background = pictures::BackgroundPicture(density);
        ASSERT_EQ(background.width, std::lround(390 * density));
        ASSERT_EQ(background.height, std::lround(320 * density));
        int misplaced = 0;
        std::string first;
        for (int y = 0; y < background.height; ++y) {
            for (int x = 0; x < background.width; ++x) {
                // The device pixel's corners, a little inside it, at density 1.
                constexpr double Inside = 1e-6;
                const double left = (x + Inside) / density;
                const double right = std::min(389.999, (x + 1 - Inside) / density);
                const double top = (y + Inside) / density;
                const double bottom = std::min(319.999, (y + 1 - Inside) / density);
                const bool kind = whiteAtOne(left, top);
                if (whiteAtOne(right, top) != kind || whiteAtOne(left, bottom) != kind ||
                    whiteAtOne(right, bottom) != kind)
                    continue;
                if ((background.At(x, y) == white) != kind && ++misplaced == 1)
                    first = std::to_string(x) + "," + std::to_string(y);
            }
        }
        EXPECT_EQ(misplaced, 0) << "device pixels of another kind than at density 1, the first at "
                                << first;
    }
}

// The mean colour of a picture, channel by channel.
std::array<double, 3> MeanColour(const pictures::RgbImage& picture) {
    std::array<double, 3> mean{};
    for (const pictures::Rgb& pixel : picture.pixels) {
        mean[0] += pixel.r;
        mean[1] += pixel.g;
        mean[2] += pixel.b;
    }
    for (double& channel : mean)
        channel /= double(picture.pixels.size());
    return mean;
}

// Pins an About picture that comes out the wrong size or blank at a fractional density, or with
// its scene out of scale: the camera's screen not measured in device pixels draws the field
// too small or too large on the sky. Its mean colour stays within 5 of density 1's in each
// channel: measured, within 0.9 at 2 and 3 and 3.6 at most between them, where the numbers'
// glyphs were those of the whole density below; 10 to 70 with the camera's focal length left at
// density 1's.
TEST(Layout, AboutPictureIsItsLayoutAtTheDensity) {
    const std::array<double, 3> atOne = MeanColour(pictures::AboutPicture(1));
    for (const double density : Densities) {
        SCOPED_TRACE(At(density));
        const pictures::RgbImage about = pictures::AboutPicture(density);
        ASSERT_EQ(about.width, std::lround(236 * density));
        ASSERT_EQ(about.height, std::lround(200 * density));
        std::set<uint32_t> colours;
        for (const pictures::Rgb& pixel : about.pixels)
            colours.insert(uint32_t(pixel.r) << 16 | uint32_t(pixel.g) << 8 | pixel.b);
        EXPECT_GT(colours.size(), 256u) << "a rendered picture";
        const std::array<double, 3> mean = MeanColour(about);
        for (size_t channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(mean[channel], atOne[channel], 5.0) << "channel " << channel;
    }
}

} // namespace
