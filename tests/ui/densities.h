// What each screen the window tests run on must get, stated here rather than asked of the
// program: at a ratio between the densities the bitmap and the field's pictures at that very
// ratio, drawn for it; at 1, 2 and 3 the picture files of that density; below 1 the ordinary
// ones and above 3 the triples, scaled smoothly.
#pragma once

#include "view/drawing.h"

#include <QImage>
#include <QString>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

namespace tessel::testing_ui {

struct TScreenExpectation {
    double Ratio;
    // The bitmap's ratio, and the density of the About picture's file, which is never drawn.
    double Bitmap;
    int32_t About;
};

inline TScreenExpectation Expected(double ratio) {
    constexpr TScreenExpectation screens[] = {
        {0.75, 1, 1},  {1.0, 1, 1},     {1.1, 1.1, 1},   {1.25, 1.25, 2}, {1.33, 1.33, 2},
        {1.5, 1.5, 2}, {1.67, 1.67, 2}, {1.75, 1.75, 2}, {2.0, 2, 2},     {2.25, 2.25, 3},
        {2.5, 2.5, 3}, {2.75, 2.75, 3}, {3.0, 3, 3},     {3.5, 3, 3}};
    for (const TScreenExpectation& screen : screens)
        if (screen.Ratio == ratio)
            return screen;
    ADD_FAILURE() << "nothing is stated for a screen of ratio " << ratio;
    return {ratio, 0, 0};
}

// A built-in picture file at a density, as it was drawn, in the bitmaps' 32-bit format.
inline QImage PictureFile(const QString& name, int32_t density) {
    const QString suffix = density == 1 ? QString() : QStringLiteral("@%1x").arg(density);
    return QImage(QStringLiteral(":/bitmaps/%1%2.bmp").arg(name, suffix))
        .convertToFormat(QImage::Format_RGB32);
}

// A field picture as the bitmap of that ratio holds it: the file at a density, else drawn.
inline QImage PictureAt(const QString& name, double ratio) {
    if (ratio == std::floor(ratio))
        return PictureFile(name, static_cast<int32_t>(ratio));
    return DrawPictureAt(name, ratio);
}

} // namespace tessel::testing_ui
