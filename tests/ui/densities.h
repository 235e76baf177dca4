// The density of pictures each screen the window tests run on must get, stated here rather than
// asked of the program: the ordinary pictures at a device pixel ratio of 1, their twins of twice
// the density at 1.5 and 2, their triples of three times the density at 2.5 and 3.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <gtest/gtest.h>

namespace tessel::testing_ui {

inline int32_t ExpectedDensity(double ratio) {
    struct TScreen {
        double Ratio;
        int32_t Density;
    };
    constexpr TScreen screens[] = {{1.0, 1}, {1.5, 2}, {2.0, 2}, {2.5, 3}, {3.0, 3}};
    for (const TScreen& screen : screens)
        if (screen.Ratio == ratio)
            return screen.Density;
    ADD_FAILURE() << "no density is stated for a screen of ratio " << ratio;
    return 0;
}

// A built-in picture file at a density, as it was drawn, in the bitmaps' 32-bit format.
inline QImage PictureFile(const QString& name, int32_t density) {
    const QString suffix = density == 1 ? QString() : QStringLiteral("@%1x").arg(density);
    return QImage(QStringLiteral(":/bitmaps/%1%2.bmp").arg(name, suffix))
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace tessel::testing_ui
