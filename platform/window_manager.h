// What the forms tell and ask an X11 window manager beyond Qt's window flags; nothing elsewhere.
#pragma once

#include <QByteArray>
#include <QMargins>
#include <cstdint>
#include <optional>

class QWidget;

namespace tessel {

// The frame the window manager has put around the window, as it says, in device pixels; none
// while it has not said, with no window manager, or on another platform.
std::optional<QMargins> FrameExtents(QWidget* window);

// The same asked for before the window is mapped, so that it can be placed frame and all from
// the start. Waits a moment for the answer, which some window managers (fluxbox) never give.
std::optional<QMargins> AskFrameExtents(QWidget* window);

// Whether a native event of a window says that the frame around it has changed.
bool IsFrameExtentsChange(const QByteArray& eventType, const void* message);

} // namespace tessel
