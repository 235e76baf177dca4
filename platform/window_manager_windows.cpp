// The window manager's hints and answers on Windows, where Qt's window flags say all there is:
// Qt gives a window of fixed size neither a maximise box nor a sizing border, and knows the
// frame's size itself. Nothing to add, and nothing to ask.
#include "platform/window_manager.h"

namespace tessel {

void OfferFrameFunctions(QWidget*, TFrameFunctions) {}

std::optional<QMargins> FrameExtents(QWidget*) {
    return std::nullopt;
}

std::optional<QMargins> AskFrameExtents(QWidget*) {
    return std::nullopt;
}

bool IsFrameExtentsChange(const QByteArray&, const void*) {
    return false;
}

bool IsMaximised(QWidget*) {
    return false;
}

void Unmaximise(QWidget*) {}

bool IsFocusIn(const QByteArray&, const void*) {
    return false;
}

} // namespace tessel
