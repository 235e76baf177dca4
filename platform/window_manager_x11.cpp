// The window manager's hints and answers on X11 through Qt's xcb connection.
#include "platform/window_manager.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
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

// Owns one reply from xcb, which allocates it with malloc and leaves the caller to free it. Value
// is null when the request failed, so test the reply before using the arrow. Copying is deleted
// because two owners would free the same memory twice.
template <typename T> struct TReply {
    T* Value;
    explicit TReply(T* value) : Value(value) {}
    ~TReply() { std::free(Value); }
    TReply(const TReply&) = delete;
    TReply& operator=(const TReply&) = delete;
    T* operator->() const { return Value; }
    explicit operator bool() const { return Value != nullptr; }
};

// Waits for the server's answer, one round trip a call. The 0 makes the server create the atom if
// nobody has used the name yet.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const TReply reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property, as many as asked for at most.
std::vector<uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                               uint32_t count) {
    const TReply reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, count),
        nullptr));
    // A property the window does not have comes back with format 0, so it too ends as an empty
    // list.
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.Value));
    // The length is in bytes: a frame's 16 bytes make 4 values.
    return {values, values + xcb_get_property_value_length(reply.Value) / 4};
}

xcb_window_t Root(xcb_connection_t* connection, xcb_window_t window) {
    const TReply reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Whether a window manager runs that says it supports the given hint or request.
bool Supported(xcb_connection_t* connection, xcb_window_t root, const char* name) {
    // With no window manager to set the list on the root window, it is empty and the answer is no.
    const xcb_atom_t wanted = Atom(connection, name);
    for (const uint32_t atom : Property(connection, root, Atom(connection, "_NET_SUPPORTED"), 4096))
        if (atom == wanted)
            return true;
    return false;
}

} // namespace

void OfferFrameFunctions(QWidget* window, TFrameFunctions functions) {
    xcb_connection_t* const connection = Connection();
    if (!connection)
        return;
    // The decoration bits are numbered differently from the function bits: 1 << 3 is the title
    // here but minimising in TFrameFunctions, so one cannot be passed for the other.
    enum : uint32_t {
        HintsFunctions = 1 << 0,
        HintsDecorations = 1 << 1,
        DecorBorder = 1 << 1,
        DecorTitle = 1 << 3,
        DecorMenu = 1 << 4,
        DecorMinimize = 1 << 5,
    };
    // Move, minimise and close (4 + 8 + 32 = 44) give decorations 2 + 8 + 16 + 32 = 58; without
    // minimise they are 26. No resize or maximise bit is added.
    uint32_t decorations = DecorBorder | DecorTitle | DecorMenu;
    if (functions & ffMinimize)
        decorations |= DecorMinimize;
    // flags, functions, decorations, input mode, status: the layout Qt and the window managers use
    const uint32_t hints[5] = {HintsFunctions | HintsDecorations, functions, decorations, 0, 0};
    const xcb_atom_t name = Atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), name,
                        name, 32, 5, hints);
    // A property change has no reply to wait for, so unflushed it could stay in xcb's buffer.
    xcb_flush(connection);
}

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

std::optional<QMargins> AskFrameExtents(QWidget* window) {
    // A window manager that left the question unanswered once is not asked again: every
    // window would wait for nothing.
    static bool unanswered = false;
    xcb_connection_t* const connection = Connection();
    if (!connection || unanswered)
        return {};
    const auto id = xcb_window_t(window->winId());
    // Asking only where the request is supported spares other window managers' users the wait
    // below, and leaves unanswered as it was.
    const xcb_window_t root = Root(connection, id);
    if (!root || !Supported(connection, root, "_NET_REQUEST_FRAME_EXTENTS"))
        return {};
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Goes to the root window, where the window manager listens through these two masks; the
    // message's window field says which window is meant.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    // The answer is the property, set within a round trip through the window manager. Reading
    // it again and again leaves Qt's event queue alone, which waiting for the event would not.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    // Reads before it sleeps, so a property already there returns at once.
    while (std::chrono::steady_clock::now() < giveUp) {
        if (const std::optional<QMargins> frame = FrameExtents(window))
            return frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Holds for the rest of the process, for all windows.
    unanswered = true;
    return {};
}

bool IsFrameExtentsChange(const QByteArray& eventType, const void* message) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_property_notify_event_t*>(message);
    // The top bit marks an event sent by another client, so 28 and 156 both count as a property
    // change. The type is the first byte of any event; atom may be read only once it matches.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    // Looked up once, sparing a round trip at each property event.
    static const xcb_atom_t extents = Atom(Connection(), "_NET_FRAME_EXTENTS");
    return event->atom == extents;
}

namespace {

const char* const EnlargedStates[] = {"_NET_WM_STATE_MAXIMIZED_VERT",
                                      "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"};

} // namespace

bool IsMaximised(QWidget* window) {
    xcb_connection_t* const connection = Connection();
    if (!connection)
        return false;
    // Any one state is enough: a window maximised only vertically counts.
    const std::vector<uint32_t> states =
        Property(connection, xcb_window_t(window->winId()), Atom(connection, "_NET_WM_STATE"), 64);
    for (const char* name : EnlargedStates)
        if (std::find(states.begin(), states.end(), Atom(connection, name)) != states.end())
            return true;
    return false;
}

void Unmaximise(QWidget* window) {
    xcb_connection_t* const connection = Connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId());
    // One message for each state, whether or not the window has it. Nothing waits for the outcome,
    // so IsMaximised may still say yes just afterwards.
    for (const char* name : EnlargedStates) {
        xcb_client_message_event_t request = {};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = id;
        request.type = Atom(connection, "_NET_WM_STATE");
        request.data.data32[0] = 0; // remove
        request.data.data32[1] = Atom(connection, name);
        request.data.data32[3] = 1; // on behalf of an application
        xcb_send_event(connection, 0, Root(connection, id),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
    }
    xcb_flush(connection);
}

bool IsFocusIn(const QByteArray& eventType, const void* message) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The event's mode is not examined, so focus returning after a keyboard grab counts too.
    return (event->response_type & ~0x80) == XCB_FOCUS_IN;
}

} // namespace tessel
