// The window manager's hints and answers on Windows, where Qt's window flags say all there is:
// Qt gives a window of fixed size neither a maximise box nor a sizing border, and knows the
// frame's size itself. Nothing to ask.
#include "platform/window_manager.h"

#include <QWidget>

namespace tessel {

// None of the functions is resizing: a window offered them has a thin frame without a sizing
// border. Qt's message boxes are not of fixed size, and would have one.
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
