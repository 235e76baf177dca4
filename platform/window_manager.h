// What the forms tell and ask an X11 window manager beyond Qt's window flags; nothing elsewhere.
#pragma once

#include <QByteArray>
#include <QMargins>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace tessel {

// What a frame lets the person do with its window, by the Motif window manager's bits.
using TFrameFunctions = uint32_t;
inline constexpr TFrameFunctions ffMove = 1 << 2;
inline constexpr TFrameFunctions ffMinimize = 1 << 3;
inline constexpr TFrameFunctions ffClose = 1 << 5;

// Offers the window manager exactly these functions for the window, and only their decorations:
// Qt always offers resizing besides, and some window managers then resize or maximise a window
// of fixed size. Creates the native window on X11.
void OfferFrameFunctions(QWidget* window, TFrameFunctions functions);

// Asks the window manager how large the frame of a window not yet mapped will be, so that it can
// be placed frame and all from the start. Calls answered with the frame in device pixels (Qt's
// frame margins are rounded to logical ones) once it says, or with none where there is no window
// manager or it will not say before it frames the window (fluxbox): then again once it has.
// Never waits: the answer comes through the event loop.
void AskFrameExtents(QWidget* window, std::function<void(std::optional<QMargins>)> answered);

// Keeps a window of fixed size at its size, neither maximised nor full screen, where a window
// manager resizes or enlarges it all the same when asked to (openbox, icewm, fluxbox).
void KeepFixedSize(QWidget* window);

// Whether a native event of a window is the input focus arriving at it from the X server.
bool IsFocusIn(const QByteArray& eventType, const void* message);

} // namespace tessel
