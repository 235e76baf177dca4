// What the forms tell and ask an X11 window manager beyond Qt's window flags; nothing elsewhere.
#pragma once

#include <QByteArray>
#include <QMargins>
#include <cstdint>
#include <optional>

class QWidget;

namespace tessel {

// What a frame lets the person do with its window, by the Motif window manager's bits.
using TFrameFunctions = uint32_t;
inline constexpr TFrameFunctions ffMove = 1 << 2;
inline constexpr TFrameFunctions ffMinimize = 1 << 3;
inline constexpr TFrameFunctions ffClose = 1 << 5;

// Offers the window manager exactly these functions for the window, and only the decorations
// that go with them. Qt always offers resizing besides whatever its flags say, and some window
// managers then resize or maximise a window of fixed size. Creates the native window on X11.
void OfferFrameFunctions(QWidget* window, TFrameFunctions functions);

// The frame the window manager has put around the window, as it says, in device pixels; none
// while it has not said, with no window manager, or on another platform.
std::optional<QMargins> FrameExtents(QWidget* window);

// The same asked for before the window is mapped, so that it can be placed frame and all from
// the start. Waits a moment for the answer, which some window managers (fluxbox) never give.
std::optional<QMargins> AskFrameExtents(QWidget* window);

// Whether a native event of a window says that the frame around it has changed.
bool IsFrameExtentsChange(const QByteArray& eventType, const void* message);

// Whether the window manager has the window maximised, either way, or full screen, as it says
// on the X server now rather than as Qt last heard.
bool IsMaximised(QWidget* window);

// Asks the window manager to take the window out of those states.
void Unmaximise(QWidget* window);

// Whether a native event of a window is the input focus arriving at it from the X server.
bool IsFocusIn(const QByteArray& eventType, const void* message);

} // namespace tessel
