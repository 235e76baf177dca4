// Mouse buttons and shift states as the handlers see them.
#pragma once

#include <cstdint>

namespace tessel {

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and buttons held during a press, as a press handler's parameters name them. Every
// press acts alike whatever is held, so no handler reads them and the picture passes none.
using TShiftState = uint32_t;

} // namespace tessel
