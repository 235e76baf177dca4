// The pictures drawn for a screen whose ratio lies between the densities of the picture files.
#include "view/drawing.h"

#include "tools/pictures/artwork.h"
#include "tools/pictures/digits.h"

#include <algorithm>
#include <cmath>

namespace tessel {

namespace {

QImage ToImage(const pictures::IndexedImage& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            const pictures::Rgb colour = pictures::PaletteColour(picture.At(x, y));
            row[x] = qRgb(colour.r, colour.g, colour.b);
        }
    }
    return image;
}

// A glyph's white strokes on black, as the picture files hold them.
QImage GlyphImage(const pictures::MonoImage& glyph) {
    QImage image(glyph.width, glyph.height, QImage::Format_RGB32);
    for (int y = 0; y < glyph.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < glyph.width; ++x)
            row[x] = glyph.At(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return image;
}

// The background, the frame around the field, costs some hundreds of instructions a pixel to
// draw: between the densities, some hundreds of millions for a start. Its file of the next
// density up is sampled instead, at the centre of every device pixel, for a few millions: that
// keeps its colours and its sharp edges, and the field on it is drawn for the ratio.
QImage SampledFile(const QString& name, double ratio) {
    const int density = static_cast<int>(std::ceil(ratio));
    const QImage file =
        RawPicture(BitmapResourcePath(name, density)).convertToFormat(QImage::Format_RGB32);
    if (file.isNull())
        return file;
    const auto device = [ratio](int pixels, int density) {
        return static_cast<int>(std::lround(pixels / density * ratio));
    };
    QImage image(device(file.width(), density), device(file.height(), density),
                 QImage::Format_RGB32);
    const auto source = [&](int at, int limit) {
        return std::min(limit - 1, static_cast<int>((at + 0.5) * density / ratio));
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* from =
            reinterpret_cast<const QRgb*>(file.constScanLine(source(y, file.height())));
        for (int x = 0; x < image.width(); ++x)
            row[x] = from[source(x, file.width())];
    }
    return image;
}

} // namespace

QImage DrawPictureAt(const QString& name, double ratio) {
    if (name == QLatin1String("BUTTON"))
        return ToImage(pictures::TilePicture(ratio));
    if (name == QLatin1String("UP"))
        return ToImage(pictures::UpArrowPicture(ratio));
    if (name == QLatin1String("DOWN"))
        return ToImage(pictures::FlippedTopToBottom(pictures::UpArrowPicture(ratio)));
    if (name == QLatin1String("BACKGROUND"))
        return SampledFile(name, ratio);
    if (name.size() == 3 && name.startsWith(QLatin1String("OR")) && name[2].isDigit())
        return GlyphImage(pictures::DigitGlyph(name[2].digitValue(), ratio));
    return QImage();
}

} // namespace tessel
