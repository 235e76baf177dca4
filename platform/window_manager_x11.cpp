// The window manager's hints and answers on X11 through Qt's xcb connection.
#include "platform/window_manager.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace tessel {

namespace {

// Qt's connection to the X server, or null on any other platform.
xcb_connection_t* Connection() {
    // qGuiApp is null until the application object exists, and nativeInterface gives null when Qt
    // runs on another platform plugin; both end as a null connection, which the functions taking a
    // widget check before doing anything.
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A reply of libxcb's, freed with the C library's free().
struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> std::unique_ptr<T, TFree> Owned(T* reply) {
    return std::unique_ptr<T, TFree>(reply);
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto reply = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property, as many as asked for at most.
std::vector<uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                               uint32_t count) {
    const auto reply = Owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, count),
        nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t Root(xcb_connection_t* connection, xcb_window_t window) {
    const auto reply =
        Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Asks the window manager, through the root window, for something about the window.
void Request(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root, const char* type,
             std::initializer_list<uint32_t> data = {}) {
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = Atom(connection, type);
    std::copy(data.begin(), data.end(), request.data.data32);
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
}

// The type of a native event from the X server; none for any other.
uint8_t XEventType(const QByteArray& eventType, const void* message) {
    return eventType == "xcb_generic_event_t"
               ? static_cast<const xcb_generic_event_t*>(message)->response_type & ~0x80
               : 0;
}

// The frame the window manager has put around the window, as it says; none while it has not.
std::optional<QMargins> FrameExtents(QWidget* window) {
    xcb_connection_t* const connection = Connection();
    if (!connection)
        return {};
    const std::vector<uint32_t> frame = Property(connection, xcb_window_t(window->winId()),
                                                 Atom(connection, "_NET_FRAME_EXTENTS"), 4);
    // An unset property gives no values. Values 1, 2, 30, 4 become left 1, top 30, right 2, bottom
    // 4.
    if (frame.size() != 4)
        return {};
    // left, right, top, bottom
    return QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
}

bool IsFrameExtentsChange(const QByteArray& eventType, const void* message) {
    static const xcb_atom_t extents = Atom(Connection(), "_NET_FRAME_EXTENTS");
    return XEventType(eventType, message) == XCB_PROPERTY_NOTIFY &&
           static_cast<const xcb_property_notify_event_t*>(message)->atom == extents;
}

// A question about a window's frame, answered once the window manager sets the property, which
// it does within a round trip of the request. One that has not answered in a moment is taken to
// answer only once it frames the window (fluxbox), and is not asked again: the window is shown
// unframed, and placed again once framed.
class TFrameQuestion : public QObject, public QAbstractNativeEventFilter {
public:
    TFrameQuestion(QWidget* window, std::function<void(std::optional<QMargins>)> answered)
        : QObject(window), Window(window), Answered(std::move(answered)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        if (Unanswered)
            Answered({});
        else
            QTimer::singleShot(100, this, [this] {
                // The answer may be in already, its event still queued behind the timer.
                const std::optional<QMargins> frame = FrameExtents(Window);
                Unanswered = !frame;
                if (frame)
                    deleteLater();
                Answered(frame);
            });
    }

    static inline bool Unanswered = false;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (IsFrameExtentsChange(eventType, message))
            if (const std::optional<QMargins> frame = FrameExtents(Window))
                QTimer::singleShot(0, this, [this, frame] {
                    deleteLater();
                    Answered(frame);
                });
        return false;
    }

private:
    QWidget* Window;
    std::function<void(std::optional<QMargins>)> Answered;
};

// Puts a window of fixed size back, once the window manager's own change has come through.
class TFixedSizeKeeper : public QObject {
public:
    explicit TFixedSizeKeeper(QWidget* window) : QObject(window), Window(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const bool fixed = Window->minimumSize() == Window->maximumSize();
        // openbox makes such a window full screen without resizing it: moved to the corner,
        // without its frame.
        const bool enlarged =
            event->type() == QEvent::WindowStateChange &&
            (Window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        const bool resized = event->type() == QEvent::Resize && event->spontaneous() &&
                             Window->size() != Window->minimumSize();
        if (fixed && (enlarged || resized))
            QTimer::singleShot(0, this, &TFixedSizeKeeper::PutBack);
        return false;
    }

private:
    // Out of an enlarged state the window manager gives back the size and the place the window
    // had, and a size asked for alone leaves the window where it is. Asked in this order, the
    // window goes back whether or not the window manager has yet said that it enlarged it. The
    // states are taken off whatever Qt last heard of them: setWindowState() asks only for a
    // change from the state Qt knows, and icewm at times keeps a window in the corner then.
    void PutBack() {
        xcb_connection_t* const connection = Connection();
        const auto id = xcb_window_t(Window->winId());
        const xcb_window_t root = Root(connection, id);
        for (const char* state : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                                  "_NET_WM_STATE_FULLSCREEN"})
            // remove, the state, none, on behalf of an application
            Request(connection, id, root, "_NET_WM_STATE", {0, Atom(connection, state), 0, 1});
        const QSize size = (QSizeF(Window->minimumSize()) * Window->devicePixelRatioF()).toSize();
        const uint32_t values[] = {uint32_t(size.width()), uint32_t(size.height())};
        xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        xcb_flush(connection);
    }

    QWidget* Window;
};

} // namespace

void OfferFrameFunctions(QWidget* window, TFrameFunctions functions) {
    xcb_connection_t* const connection = Connection();
    if (!connection)
        return;
    // The Motif hints: flags (functions and decorations given), functions, decorations (border,
    // title, menu, and the minimise box with its function), input mode, status.
    const uint32_t decorations = 1 << 1 | 1 << 3 | 1 << 4 | (functions & ffMinimize ? 1 << 5 : 0);
    const uint32_t hints[5] = {1 << 0 | 1 << 1, functions, decorations, 0, 0};
    const xcb_atom_t name = Atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), name,
                        name, 32, 5, hints);
    xcb_flush(connection);
}

void AskFrameExtents(QWidget* window, std::function<void(std::optional<QMargins>)> answered) {
    xcb_connection_t* const connection = Connection();
    const std::optional<QMargins> frame = FrameExtents(window);
    if (frame || !connection)
        return answered(frame);
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = Root(connection, id);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const std::vector<uint32_t> supported =
        root ? Property(connection, root, Atom(connection, "_NET_SUPPORTED"), 4096)
             : std::vector<uint32_t>();
    if (std::find(supported.begin(), supported.end(), request) == supported.end())
        return answered({});
    new TFrameQuestion(window, std::move(answered));
    if (TFrameQuestion::Unanswered)
        return;
    Request(connection, id, root, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_flush(connection);
}

void KeepFixedSize(QWidget* window) {
    if (Connection())
        new TFixedSizeKeeper(window);
}

bool IsFocusIn(const QByteArray& eventType, const void* message) {
    return XEventType(eventType, message) == XCB_FOCUS_IN;
}

} // namespace tessel
