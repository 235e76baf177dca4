// Whether a form's paint handler is running: widgets must not be repainted at once from there.
#pragma once

namespace tessel {

// True while a form's OnPaint handlers run. A repaint requested then is only scheduled:
// painting a widget synchronously from inside another widget's paint event corrupts Qt's
// state on scaled screens and crashes.
bool InsidePaintHandler();

// Marks the paint handlers of a form as running for its lifetime.
class TPaintHandlerScope {
public:
    TPaintHandlerScope();
    ~TPaintHandlerScope();
    TPaintHandlerScope(const TPaintHandlerScope&) = delete;
    TPaintHandlerScope& operator=(const TPaintHandlerScope&) = delete;
};

} // namespace tessel
