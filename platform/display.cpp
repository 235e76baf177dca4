// Whether the windowing system can be reached, asked through the same client libraries that
// Qt's X and Wayland plugins use, loaded only for the question.
#include "platform/display.h"

#include <QByteArray>
#include <QLibrary>
#include <QList>
#include <cstring>

namespace tessel {

namespace {

// The platforms Qt would try, in its order; a name may carry options after a colon.
QList<QByteArray> PlatformsToTry(int argc, char** argv) {
    QByteArray names = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            names = argv[i + 1];
    if (names.isEmpty())
        names = qgetenv("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb";
    QList<QByteArray> platforms;
    for (const QByteArray& name : names.split(';'))
        platforms << name.split(':').first().trimmed();
    return platforms;
}

} // namespace

TDisplayProbe::TDisplayProbe(int argc, char** argv) {
#ifdef Q_OS_WIN
    // A program on Windows is started from a desktop or not at all: nothing to ask.
    return;
#endif
    std::string problems;
    for (const QByteArray& platform : PlatformsToTry(argc, argv)) {
        std::string problem;
        if (platform == "xcb")
            problem = XProblem();
        else if (platform == "wayland" || platform.startsWith("wayland-"))
            problem = WaylandProblem();
        if (problem.empty())
            return; // this one will do, or it needs no display
        problems += (problems.empty() ? "" : ", and ") + problem;
    }
    Reason = problems + " (start it from a desktop session)";
}

TDisplayProbe::~TDisplayProbe() {
    if (Connection)
        Disconnect(Connection);
}

std::string TDisplayProbe::XProblem() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return "DISPLAY is not set";
    // A QLibrary leaves its library loaded when it goes, so what it resolved stays valid.
    QLibrary xcb(QStringLiteral("xcb"), 1);
    const auto connect = reinterpret_cast<void* (*)(const char*, int*)>(xcb.resolve("xcb_connect"));
    const auto hasError = reinterpret_cast<int (*)(void*)>(xcb.resolve("xcb_connection_has_error"));
    Disconnect = reinterpret_cast<void (*)(void*)>(xcb.resolve("xcb_disconnect"));
    if (!connect || !hasError || !Disconnect)
        return {}; // nothing to ask with: Qt will find out itself
    void* connection = connect(nullptr, nullptr);
    if (hasError(connection) != 0) {
        Disconnect(connection); // xcb hands out an object in its error state, to be freed
        return "no X server answers at DISPLAY=" + display.toStdString();
    }
    Connection = connection;
    return {};
}

std::string TDisplayProbe::WaylandProblem() {
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return {}; // a connection handed over: asking would use it up
    const std::string name = qEnvironmentVariable("WAYLAND_DISPLAY", "wayland-0").toStdString();
    QLibrary wayland(QStringLiteral("wayland-client"), 0);
    const auto connect =
        reinterpret_cast<void* (*)(const char*)>(wayland.resolve("wl_display_connect"));
    Disconnect = reinterpret_cast<void (*)(void*)>(wayland.resolve("wl_display_disconnect"));
    if (!connect || !Disconnect)
        return "Qt's Wayland support (qt6-wayland) is not installed";
    Connection = connect(nullptr);
    if (!Connection)
        return "no Wayland compositor answers at WAYLAND_DISPLAY=" + name;
    return {};
}

} // namespace tessel
