// Whether a form's paint handler is running.
#include "platform/painting_state.h"

namespace tessel {

namespace {
int Depth = 0; // only the user-interface thread paints
} // namespace

bool InsidePaintHandler() {
    return Depth > 0;
}

TPaintHandlerScope::TPaintHandlerScope() {
    ++Depth;
}

TPaintHandlerScope::~TPaintHandlerScope() {
    --Depth;
}

} // namespace tessel
