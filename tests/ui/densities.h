// The density of pictures each screen the window tests run on must get, stated here rather than
// asked of the program: the ordinary pictures at a device pixel ratio of 1, their twins of twice
// the density at 1.5, 2 and 3.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>

namespace tessel::testing_ui {

inline int32_t ExpectedDensity(double ratio) {
    struct TScreen {
        double Ratio;
        int32_t Density;
    };
    constexpr TScreen screens[] = {{1.0, 1}, {1.5, 2}, {2.0, 2}, {3.0, 2}};
    for (const TScreen& screen : screens)
        if (screen.Ratio == ratio)
            return screen.Density;
    ADD_FAILURE() << "no density is stated for a screen of ratio " << ratio;
    return 0;
}

} // namespace tessel::testing_ui
