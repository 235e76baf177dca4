// The window manager's hints and answers on Windows, where Qt's window flags say all there is:
// Qt gives a window of fixed size neither a maximise box nor a sizing border, and knows the
// frame's size itself. Nothing to add, and nothing to ask.
#include "platform/window_manager.h"

namespace tessel {

void OfferFrameFunctions(QWidget*, TFrameFunctions) {}

void AskFrameExtents(QWidget*, std::function<void(std::optional<QMargins>)> answered) {
    answered(std::nullopt);
}

void KeepFixedSize(QWidget*) {}

bool IsFocusIn(const QByteArray&, const void*) {
    return false;
}

} // namespace tessel
