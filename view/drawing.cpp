// The pictures drawn for a screen whose ratio lies between the densities of the picture files.
#include "view/drawing.h"

#include "tools/pictures/artwork.h"
#include "tools/pictures/digits.h"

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

} // namespace

QImage DrawPictureAt(const QString& name, double ratio) {
    if (name == QLatin1String("BUTTON"))
        return ToImage(pictures::TilePicture(ratio));
    if (name == QLatin1String("UP"))
        return ToImage(pictures::UpArrowPicture(ratio));
    if (name == QLatin1String("DOWN"))
        return ToImage(pictures::FlippedTopToBottom(pictures::UpArrowPicture(ratio)));
    if (name == QLatin1String("BACKGROUND"))
        return ToImage(pictures::BackgroundPicture(ratio));
    if (name.size() == 3 && name.startsWith(QLatin1String("OR")) && name[2].isDigit())
        return GlyphImage(pictures::DigitGlyph(name[2].digitValue(), ratio));
    return QImage();
}

} // namespace tessel
