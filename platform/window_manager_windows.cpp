// The window manager's hints and answers on Windows, where Qt's window flags say all there is
// and Qt knows the frame's size itself.
#include "platform/window_manager.h"

#include <QWidget>

namespace tessel {

// None of the functions is resizing: no sizing border, which Qt's message boxes, not of fixed
// size, would have.
void OfferFrameFunctions(QWidget* window, TFrameFunctions) {
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}

void AskFrameExtents(QWidget*, std::function<void(std::optional<QMargins>)> answered) {
    answered(std::nullopt);
}

void KeepFixedSize(QWidget*) {}

bool IsFocusIn(const QByteArray&, const void*) {
    return false;
}

} // namespace tessel
