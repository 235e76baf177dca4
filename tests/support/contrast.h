// The contrast of two colours by WCAG 2's measure of legibility, from 1 to 21, which the tests
// of pictures and windows judge text and strokes by.
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

namespace tessel::support {

// The relative luminance of a colour on an sRGB screen, from 0 for black to 1 for white.
inline double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

inline double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace tessel::support
