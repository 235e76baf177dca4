// Plain geometry records shared by the windowing layer and the field view, and the mouse
// buttons and shift states as the handlers see them.
#pragma once

#include <cstdint>

namespace tessel {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Left, top, right, bottom, half-open everywhere: the pixels left..right-1, top..bottom-1.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr bool Contains(const TRect& rect, int32_t x, int32_t y) {
    return x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
}

struct TSize {
    int32_t Width = 0;
    int32_t Height = 0;

    friend bool operator==(const TSize&, const TSize&) = default;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and buttons held during a press, as a press handler's parameters name them. Every
// press acts alike whatever is held, so no handler reads them and the picture passes none.
using TShiftState = uint32_t;

} // namespace tessel
