// Qt's platform opened with one clear line and status 1 when none can be, in place of Qt's abort
// with a core dump, its plugin loader's noise and a hint about reinstalling that does not apply.
#include "platform/startup.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace tessel {

namespace {

// While Qt opens its platform it says why each one it tries fails, and these are passed on when
// none starts. The rest of what it says then is the noise of platforms tried in vain (a Wayland
// session without a compositor, then X), dropped, or said once one has started: held back, and
// passed on when the application object is made. So is what the client libraries beneath Qt
// write to standard error themselves: the X server's refusal, libwayland's complaints.

// A copy of what a message's context points to, which may be nothing.
using TText = std::optional<std::string>;
TText Copy(const char* text) {
    return text ? TText(text) : std::nullopt;
}
const char* Pointer(const TText& text) {
    return text ? text->c_str() : nullptr;
}

struct THeldMessage {
    QtMsgType Type;
    TText File, Function, Category;
    int Line;
    QString Text;
};

QtMessageHandler Previous = nullptr;
std::mutex Lock;     // a platform may start threads that talk
QStringList Reasons; // what Qt said before a platform started
std::vector<THeldMessage> Held;
int Terminal = STDERR_FILENO; // standard error as it was, while the libraries' is caught
int Caught = -1;              // what they wrote meanwhile

QString PlatformStarted() {
    return QCoreApplication::instance() ? QGuiApplication::platformName() : QString();
}

// The first line of a fatal message: Qt adds paragraphs to its own, such as the list of platforms.
QString Caption(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// A name that came from outside (a setting, an argument) cannot break the line.
std::string OneLine(const QString& text) {
    QString line;
    for (const QChar c : text)
        if (c == QLatin1Char('\n'))
            line += QLatin1String("\\n");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            line += c;
    return line.toStdString();
}

// What the libraries wrote to standard error while Qt opened its platform, lines joined.
QString CaughtText() {
    if (Caught < 0)
        return {};
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t got = pread(Caught, buffer, sizeof buffer, at);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
        at += got;
    }
    return QString::fromLocal8Bit(text);
}

// libwayland takes WAYLAND_SOCKET out of the environment as it uses it.
std::optional<QString> WaylandSocket;

// The settings that name where the platform was to be found, where Qt does not say them.
QString Explained(const QString& reason) {
    if (reason.startsWith(QLatin1String("could not connect to display")) &&
        reason.endsWith(QLatin1String("display")) && qEnvironmentVariableIsEmpty("DISPLAY"))
        return reason + QLatin1String(": DISPLAY is not set");
    if (reason.contains(QLatin1String("wl_display")) || reason.contains(QLatin1String("Wayland")))
        return reason + (WaylandSocket ? QLatin1String(" at WAYLAND_SOCKET=") + *WaylandSocket
                                       : QLatin1String(" at WAYLAND_DISPLAY=") +
                                             qEnvironmentVariable("WAYLAND_DISPLAY",
                                                                  QStringLiteral("wayland-0")));
    return reason;
}

[[noreturn]] void Say(const QString& why) {
    const std::string line = "tessel: " + OneLine(why) + "\n";
    [[maybe_unused]] const ssize_t written = write(Terminal, line.data(), line.size());
    std::_Exit(1); // the failure it is, not the abort that would follow
}

[[noreturn]] void Fail(const QString& why) {
    Say("cannot open a display: " + why + " (start it from a desktop session)");
}

// Why the platform did not start, or none did: what Qt and the libraries beneath it said, with
// the settings that named the displays.
[[noreturn]] void StartFailed(const QString& started, QStringList reasons) {
    for (QString& reason : reasons)
        reason = Explained(reason);
    for (const QString& line : CaughtText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        reasons << line.trimmed();
    if (!started.isEmpty())
        Fail(QStringLiteral("Qt's platform \"%1\" did not start: %2")
                 .arg(started, reasons.join("; ")));
    Fail(reasons.isEmpty() ? QStringLiteral("no platform is named in -platform or QT_QPA_PLATFORM")
                           : reasons.join("; "));
}

// Set as Qt reads it: a number other than 0, or any other word.
bool IsOn(const char* setting) {
    bool number = false;
    const int value = qEnvironmentVariableIntValue(setting, &number);
    return number ? value != 0 : !qEnvironmentVariableIsEmpty(setting);
}

// Fatal warnings, a developer's setting: Qt aborts right after the first.
bool MadeFatal(QtMsgType type) {
    return ((type == QtWarningMsg || type == QtCriticalMsg) && IsOn("QT_FATAL_WARNINGS")) ||
           (type == QtCriticalMsg && IsOn("QT_FATAL_CRITICALS"));
}

// What Qt's X and Wayland platforms say as they end the program themselves, at any time: the
// server or compositor hung up, or the connection handed over is none. Beneath Qt, Xlib then
// writes two lines more.
bool IsConnectionLost(const QString& message) {
    return message.startsWith(QLatin1String("The Wayland connection")) ||
           message.startsWith(QLatin1String("The X11 connection broke"));
}

bool Watching = false;

void Watch(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::lock_guard lock(Lock);
    if (!Watching) {
        if (IsConnectionLost(message))
            Say("the display is gone: " + message.trimmed());
        Previous(type, context, message);
        return;
    }
    const QString started = PlatformStarted();
    if (IsConnectionLost(message))
        StartFailed(QString(), {message.trimmed()});
    if (started.isEmpty()) {
        if (type == QtFatalMsg) // Qt's own words: a hint about reinstalling that does not apply
            StartFailed(started, Reasons);
        // Qt's infos name each platform it tried, after the platform's own reason.
        if (type != QtDebugMsg && type != QtInfoMsg)
            Reasons << message.trimmed();
        if (MadeFatal(type))
            StartFailed(started, {message.trimmed()});
        return;
    }
    if (type == QtFatalMsg)
        StartFailed(started, {Caption(message)});
    if (MadeFatal(type)) { // said as a warning, as Qt would, before its abort
        Previous(type, context, message);
        return;
    }
    Held.push_back({type, Copy(context.file), Copy(context.function), Copy(context.category),
                    context.line, message});
}

// A library that ends the program while Qt opens its platform (Xlib, when the X server hangs
// up in the middle) has written why to standard error, which is caught.
void ExitWhileWatched() {
    const std::lock_guard lock(Lock);
    if (Watching)
        StartFailed(PlatformStarted(), Reasons);
}

} // namespace

void WatchQtStart() {
    Watching = true;
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        WaylandSocket = qEnvironmentVariable("WAYLAND_SOCKET");
    Previous = qInstallMessageHandler(Watch);
    std::atexit(ExitWhileWatched);
    // Standard error is caught in a file in memory, and written where it was once a platform
    // has started; a failure writes there too.
    Caught = memfd_create("tessel-start", MFD_CLOEXEC);
    Terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 100);
    if (Caught < 0 || Terminal < 0 || dup2(Caught, STDERR_FILENO) < 0) {
        Terminal = STDERR_FILENO;
        if (Caught >= 0)
            close(Caught);
        Caught = -1;
    }
}

// The handler stays, for the connection lost later.
void QtStarted() {
    // A connection that broke while the platform started is found out here, still watched:
    // Qt's Wayland platform otherwise finds out on a thread of its own, at any time.
    QGuiApplication::sync();
    std::vector<THeldMessage> held;
    QString caught;
    {
        const std::lock_guard lock(Lock);
        Watching = false;
        caught = CaughtText();
        if (Caught >= 0) {
            dup2(Terminal, STDERR_FILENO);
            close(Terminal);
            close(Caught);
            Terminal = STDERR_FILENO;
            Caught = -1;
        }
        held.swap(Held);
        // The libraries' words, where no platform was tried in vain before: the last of them
        // were its noise.
        if (!Reasons.isEmpty())
            caught.clear();
        Reasons.clear();
    }
    // A platform may start with no screen at all (linuxfb without a framebuffer): nothing
    // could be shown on it.
    if (!QGuiApplication::primaryScreen())
        Fail(QStringLiteral("Qt's platform \"%1\" has no screen%2")
                 .arg(PlatformStarted(),
                      held.empty() ? QString() : ": " + held.front().Text.trimmed()));
    std::fputs(caught.toLocal8Bit().constData(), stderr);
    for (const THeldMessage& message : held) {
        const QMessageLogContext context(Pointer(message.File), message.Line,
                                         Pointer(message.Function), Pointer(message.Category));
        Previous(message.Type, context, message.Text);
    }
}

void CannotStart(const QString& why) {
    Say(why);
}

} // namespace tessel
