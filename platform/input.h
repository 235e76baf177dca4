// Mouse buttons and shift states as the handlers see them.
#pragma once

#include <cstdint>

namespace tessel {

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Flags of the keys and buttons held during a press.
using TShiftState = uint32_t;
inline constexpr TShiftState ssShift = 1 << 0;
inline constexpr TShiftState ssAlt = 1 << 1;
inline constexpr TShiftState ssCtrl = 1 << 2;
inline constexpr TShiftState ssLeft = 1 << 3;
inline constexpr TShiftState ssRight = 1 << 4;
inline constexpr TShiftState ssMiddle = 1 << 5;
inline constexpr TShiftState ssDouble = 1 << 6;

} // namespace tessel
