// The window manager of the browser's page is Qt's own: its window flags say all there is.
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
