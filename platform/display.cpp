// Opening Qt's platform: Qt's messages watched while it starts one, and when none starts, why,
// asked through the same client libraries that Qt's X and Wayland plugins use.
#include "platform/display.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QList>
#include <QString>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tessel {

namespace {

// A copy of what a message's context points to, which may be nothing.
using TText = std::optional<std::string>;
TText Copy(const char* text) {
    return text ? TText(text) : std::nullopt;
}
const char* Pointer(const TText& text) {
    return text ? text->c_str() : nullptr;
}

// A message of Qt's kept to be passed on later.
struct THeldMessage {
    QtMsgType Type;
    TText File, Function, Category;
    int Line;
    QString Text;
};

QtMessageHandler Previous = nullptr;
const QByteArray* AskedFor = nullptr; // set while a platform is being opened
std::mutex HeldLock;                  // a plugin may start threads that talk
std::vector<THeldMessage> Held;

std::string XProblem() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return "DISPLAY is not set";
    QLibrary xcb(QStringLiteral("xcb"), 1);
    const auto connect = reinterpret_cast<void* (*)(const char*, int*)>(xcb.resolve("xcb_connect"));
    const auto hasError = reinterpret_cast<int (*)(void*)>(xcb.resolve("xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<void (*)(void*)>(xcb.resolve("xcb_disconnect"));
    if (!connect || !hasError || !disconnect)
        return "the X client library (libxcb) is not installed";
    void* connection = connect(nullptr, nullptr);
    const bool answered = hasError(connection) == 0;
    disconnect(connection); // xcb hands out an object even in its error state, to be freed
    if (!answered)
        return "no X server answers at DISPLAY=" + display.toStdString();
    return {};
}

std::string WaylandProblem() {
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) // a connection handed over, used up by Qt
        return "no Wayland compositor answers on WAYLAND_SOCKET=" +
               qEnvironmentVariable("WAYLAND_SOCKET").toStdString();
    const std::string name = qEnvironmentVariable("WAYLAND_DISPLAY", "wayland-0").toStdString();
    QLibrary wayland(QStringLiteral("wayland-client"), 0);
    const auto connect =
        reinterpret_cast<void* (*)(const char*)>(wayland.resolve("wl_display_connect"));
    const auto disconnect =
        reinterpret_cast<void (*)(void*)>(wayland.resolve("wl_display_disconnect"));
    if (!connect || !disconnect)
        return "Qt's Wayland support (qt6-wayland) is not installed";
    void* connection = connect(nullptr);
    if (!connection)
        return "no Wayland compositor answers at WAYLAND_DISPLAY=" + name;
    disconnect(connection);
    return "Qt's Wayland support (qt6-wayland) is not installed or did not start";
}

// The platforms Qt tried, named as Qt names them (options after the name dropped, in lower case,
// spaces kept): only for saying why none started, once Qt has found that out itself. Asked for
// nothing, Qt tries Wayland first in a Wayland session or where a compositor is named, then X.
QList<QByteArray> PlatformsTried(QByteArray names) {
    if (names.isEmpty())
        names =
            qgetenv("XDG_SESSION_TYPE") == "wayland" || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                ? "wayland;xcb"
                : "xcb";
    QList<QByteArray> platforms;
    for (const QByteArray& entry : names.split(';'))
        for (const QByteArray& part : entry.split(':'))
            if (!part.isEmpty()) {
                platforms << part.toLower(); // the first word of the entry
                break;
            }
    return platforms;
}

std::string NoPlatformStarted(const QByteArray& askedFor) {
    std::string reasons;
    for (const QByteArray& platform : PlatformsTried(askedFor)) {
        std::string reason;
        if (platform == "xcb")
            reason = XProblem();
        else if (platform.startsWith("wayland"))
            reason = WaylandProblem();
        if (reason.empty())
            reason = "Qt's platform \"" + platform.toStdString() + "\" is missing or did not start";
        reasons += (reasons.empty() ? "" : ", and ") + reason;
    }
    return reasons.empty() ? "no platform is named in \"" + askedFor.toStdString() + "\"" : reasons;
}

void WatchOpening(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString started = PlatformStarted();
    if (type == QtFatalMsg) {
        std::string reason;
        if (started.isEmpty()) {
            reason = NoPlatformStarted(AskedFor ? *AskedFor : QByteArray());
        } else {
            const QString said = message.section(QLatin1Char('\n'), 0, 0).trimmed();
            reason = "Qt's platform \"" + started.toStdString() + "\" did not start" +
                     (said.isEmpty() ? "" : ": " + said.toStdString());
        }
        std::fprintf(stderr,
                     "tessel: cannot open a display: %s (start it from a desktop session)\n",
                     reason.c_str());
        std::_Exit(1); // the failure it is, not the abort that would follow
    }
    if (started.isEmpty())
        return; // from a platform tried in vain
    const std::lock_guard lock(HeldLock);
    Held.push_back({type, Copy(context.file), Copy(context.function), Copy(context.category),
                    context.line, message});
}

// libwayland writes its complaints (no XDG_RUNTIME_DIR, say) to standard error itself, past
// Qt: those of a Wayland platform tried in vain are dropped too, and the rest written as
// libwayland would. Once a platform has started this is libwayland's own behaviour, so the
// handler can stay for the program's life.
void WaylandSays(const char* format, va_list arguments) {
    if (!PlatformStarted().isEmpty())
        std::vfprintf(stderr, format, arguments);
}

// Set before Qt can try Wayland, where the client library is there to be set.
void RouteWaylandComplaints() {
    using TLogHandler = void (*)(const char*, va_list);
    QLibrary wayland(QStringLiteral("wayland-client"), 0);
    if (const auto setHandler =
            reinterpret_cast<void (*)(TLogHandler)>(wayland.resolve("wl_log_set_handler_client")))
        setHandler(WaylandSays);
}

} // namespace

// Qt names its platform as soon as one has started, before it sets it up. Before the
// application object is there, recent Qt versions answer with the name of their default.
QString PlatformStarted() {
    return QCoreApplication::instance() ? QGuiApplication::platformName() : QString();
}

TPlatformOpening::TPlatformOpening(int argc, char** argv) : Platforms(qgetenv("QT_QPA_PLATFORM")) {
    // The command line comes before the environment, its last word before the others; Qt takes
    // the option out of argv as it reads it, so it is read here, before.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            Platforms = argv[++i];
    AskedFor = &Platforms;
    Previous = qInstallMessageHandler(WatchOpening);
    RouteWaylandComplaints();
}

TPlatformOpening::~TPlatformOpening() {
    qInstallMessageHandler(Previous);
    AskedFor = nullptr;
    std::vector<THeldMessage> held;
    {
        const std::lock_guard lock(HeldLock);
        held.swap(Held);
    }
    for (const THeldMessage& message : held) {
        const QMessageLogContext context(Pointer(message.File), message.Line,
                                         Pointer(message.Function), Pointer(message.Category));
        Previous(message.Type, context, message.Text);
    }
}

} // namespace tessel
