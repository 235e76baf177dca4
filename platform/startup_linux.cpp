// Qt's platform opened with one clear line and status 1 when none can be, in place of Qt's abort
// with a core dump, its plugin loader's noise and a hint about reinstalling that does not apply.
#include "platform/startup.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tessel {

namespace {

// While Qt opens its platform it says why each one it tries fails: passed on when none starts,
// dropped as noise when another does. What it says once one has started is held back until the
// application object is made, and so is what the libraries beneath Qt write to standard error
// themselves (an X server's refusal, libwayland's complaints), caught meanwhile.
QtMessageHandler Previous = nullptr; // Qt's own, which writes to standard error
std::mutex Lock;                     // a platform may start threads that talk
std::atomic<bool> Watching = false;
QStringList Reasons;
QByteArray LastCategory;      // of the last reason
QStringList Held;             // as Qt's handler would write them
int Terminal = STDERR_FILENO; // standard error itself, while the libraries' is caught
QFile Caught;
QString WaylandPeer; // where libwayland connects, said before it takes WAYLAND_SOCKET away
bool HungUp = false; // seen as Qt said why its platform failed, while the connection was open
std::vector<int> Inherited; // descriptors open before Qt started
std::condition_variable Started;
std::thread HangUpWatch;

QString PlatformStarted() {
    return QCoreApplication::instance() ? QGuiApplication::platformName() : QString();
}

QString CaughtText() {
    return Caught.isOpen() && Caught.seek(0) ? QString::fromLocal8Bit(Caught.readAll()) : QString();
}

// Whether a descriptor is a socket whose other end has hung up; none when it is no socket.
std::optional<bool> SocketHungUp(int descriptor) {
    struct stat file {};
    if (fstat(descriptor, &file) != 0 || !S_ISSOCK(file.st_mode))
        return std::nullopt;
    pollfd hung_up{descriptor, 0, 0};
    return poll(&hung_up, 1, 0) == 1 && (hung_up.revents & POLLHUP);
}

// Read with the C library, not QDir: the watch looks every 100 ms while Qt starts, and a
// listing through QDir costs some twenty times as much.
std::vector<int> OpenDescriptors() {
    std::vector<int> open;
    if (DIR* listing = opendir("/proc/self/fd")) {
        const int own = dirfd(listing);
        while (const dirent* entry = readdir(listing))
            if (const int descriptor = std::atoi(entry->d_name);
                entry->d_name[0] != '.' && descriptor != own)
                open.push_back(descriptor);
        closedir(listing);
    }
    return open;
}

// A connection Qt opened as its platform started, which its server has hung up.
bool ConnectionHungUp() {
    const std::vector<int> open = OpenDescriptors();
    return std::any_of(open.begin(), open.end(), [](int descriptor) {
        return std::find(Inherited.begin(), Inherited.end(), descriptor) == Inherited.end() &&
               SocketHungUp(descriptor).value_or(false);
    });
}

[[noreturn]] void Fail(const QString& why) {
    CannotStart("cannot open a display: " + why + " (start it from a desktop session)");
}

// Qt's reason, with the setting that named the display where Qt does not say it.
QString Explained(const QString& reason) {
    if (reason.startsWith(QLatin1String("Could not find the Qt platform plugin")))
        return reason;
    if (reason.startsWith(QLatin1String("could not connect to display")) &&
        reason.endsWith(QLatin1String("display")) && qEnvironmentVariableIsEmpty("DISPLAY"))
        return reason + QLatin1String(": DISPLAY is not set");
    if (reason.contains(QLatin1String("wl_display")) ||
        reason.contains(QLatin1String("wayland"), Qt::CaseInsensitive) ||
        reason.startsWith(QLatin1String("Loading shell integration")))
        return reason + WaylandPeer;
    return reason;
}

// What Qt's X and Wayland platforms say as they end the program themselves, at any time: the
// server or compositor hung up, or the connection handed over is none. Xlib then adds two lines.
bool IsConnectionLost(const QString& message) {
    return message.startsWith(QLatin1String("The Wayland connection")) ||
           message.startsWith(QLatin1String("The X11 connection broke"));
}

// The platform that started failed, or none did: why, in Qt's words and the libraries'. Qt 6.8's
// Wayland platform does not look whether its compositor hung up before it gives up.
[[noreturn]] void StartFailed(const QString& started, QStringList reasons) {
    if (std::none_of(reasons.begin(), reasons.end(), IsConnectionLost) &&
        (HungUp || ConnectionHungUp()))
        reasons.prepend(QStringLiteral("the display's server hung up"));
    for (QString& reason : reasons)
        reason = Explained(reason);
    for (const QString& line : CaughtText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        reasons << line.trimmed();
    const QString why = reasons.join("; ");
    if (!started.isEmpty())
        Fail(QStringLiteral("Qt's platform \"%1\" did not start: %2").arg(started, why));
    Fail(why.isEmpty() ? QStringLiteral("no platform is named in -platform or QT_QPA_PLATFORM")
                       : why);
}

// Hints of Qt 6.5 and later that do not apply: that a missing xcb-cursor library may be why the
// X platform failed, after its own reason (it had loaded), and which shell Wayland should use.
bool IsNeedlessHint(const QMessageLogContext& context, const QString& message) {
    return (LastCategory == "qt.qpa.xcb" && qstrcmp(context.category, "qt.qpa.plugin") == 0 &&
            message.contains(QLatin1String("xcb-cursor"))) ||
           (qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
            message.contains(QLatin1String("QT_WAYLAND_SHELL_INTEGRATION")));
}

void Watch(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    std::unique_lock lock(Lock, std::defer_lock);
    if (Watching)
        lock.lock(); // and the start may have ended meanwhile
    if (!Watching) {
        if (IsConnectionLost(message))
            CannotStart("the display is gone: " + message.trimmed());
        Previous(type, context, message);
        return;
    }
    const QString started = PlatformStarted();
    const bool warns = type == QtWarningMsg || type == QtCriticalMsg;
    // A developer's setting: Qt aborts after a warning (the first, at the usual 1).
    const QByteArray fatalWarnings = qgetenv("QT_FATAL_WARNINGS");
    const bool fatal =
        type == QtFatalMsg || (warns && !fatalWarnings.isEmpty() && fatalWarnings != "0");
    if (IsConnectionLost(message))
        StartFailed(QString(), {message.trimmed()});
    if (started.isEmpty()) {
        if (type == QtFatalMsg) // Qt's words here: a hint about reinstalling
            StartFailed(started, Reasons);
        if (IsNeedlessHint(context, message))
            return;
        if (warns) { // Qt's infos name the platforms it tried
            Reasons << message.trimmed();
            LastCategory = context.category;
            HungUp = HungUp || ConnectionHungUp();
        }
        if (fatal)
            StartFailed(started, {message.trimmed()});
    } else if (type == QtFatalMsg) {
        StartFailed(started, {message.section(QLatin1Char('\n'), 0, 0).trimmed()});
    } else if (fatal) {
        dup2(Terminal, STDERR_FILENO); // not caught: said, as Qt would before its abort
        Previous(type, context, message);
    } else {
        Held << qFormatLogMessage(type, context, message);
    }
}

// Xlib ends the program with exit() when the X server hangs up in the middle of its
// handshake, having written why to the standard error caught.
void ExitWhileWatched() {
    const std::lock_guard lock(Lock);
    if (Watching)
        StartFailed(PlatformStarted(), Reasons);
}

// libwayland 1.23 never returns when its compositor hangs up in the middle of a message, and Qt's
// platform never starts: a connection hung up for a second while Qt opens its platform is such a
// one (Qt itself says within milliseconds of one it finds).
void WatchHangUps() {
    std::unique_lock lock(Lock);
    int seen = 0;
    while (!Started.wait_for(lock, std::chrono::milliseconds(100), [] { return !Watching; }))
        if ((seen = ConnectionHungUp() ? seen + 1 : 0) == 10)
            StartFailed(PlatformStarted(), Reasons);
}

} // namespace

void WatchQtStart() {
    // An X server or compositor that hangs up would end the program without a word as Qt
    // writes to it: ignored, the write fails, and Qt says the connection broke.
    std::signal(SIGPIPE, SIG_IGN);
    Inherited = OpenDescriptors();
    Watching = true;
    WaylandPeer = " at WAYLAND_DISPLAY=" + qEnvironmentVariable("WAYLAND_DISPLAY", "wayland-0");
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
        const QString socket = qEnvironmentVariable("WAYLAND_SOCKET");
        bool number = false;
        const int descriptor = socket.toInt(&number);
        const bool live = number && SocketHungUp(descriptor) == false; // its other end is there
        WaylandPeer = " at WAYLAND_SOCKET=" + socket + (live ? "" : ", no live connection");
    }
    HangUpWatch = std::thread(WatchHangUps);
    if (const QtMessageHandler was = qInstallMessageHandler(Watch); was != Watch)
        Previous = was; // a second application object finds the handler still there
    std::atexit(ExitWhileWatched);
    const int caught = memfd_create("tessel-start", MFD_CLOEXEC);
    Terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 100);
    if (caught >= 0 && Terminal >= 0 && dup2(caught, STDERR_FILENO) >= 0)
        Caught.open(caught, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    else if (caught >= 0)
        close(caught);
    if (!Caught.isOpen())
        Terminal = STDERR_FILENO;
}

// The handler stays, for a connection lost later.
void QtStarted() {
    // A connection that broke as the platform started is found out here, still watched: Qt's
    // Wayland platform otherwise finds out on a thread of its own, at times only later.
    QGuiApplication::sync();
    QString said;
    QStringList held;
    {
        const std::lock_guard lock(Lock);
        Watching = false;
        // The libraries' words, unless a platform was tried in vain before: its noise.
        if (Reasons.isEmpty())
            said = CaughtText();
        if (Caught.isOpen()) {
            dup2(Terminal, STDERR_FILENO);
            close(Terminal);
            Caught.close();
            Terminal = STDERR_FILENO;
        }
        held.swap(Held);
        Reasons.clear();
    }
    Started.notify_all();
    HangUpWatch.join();
    // A platform may start with no screen at all (linuxfb without a framebuffer), where nothing
    // can be shown.
    if (!QGuiApplication::primaryScreen())
        Fail(QStringLiteral("Qt's platform \"%1\" has no screen%2")
                 .arg(PlatformStarted(), held.isEmpty() ? QString() : ": " + held.front()));
    for (const QString& message : held)
        said += message + QLatin1Char('\n');
    std::fputs(said.toLocal8Bit().constData(), stderr);
}

// "tessel: WHY". A name from outside (a setting, an argument) may hold control characters:
// escaped, they cannot break the line.
void CannotStart(const QString& why) {
    QString line = QStringLiteral("tessel: ");
    for (const QChar c : why)
        if (c == QLatin1Char('\n'))
            line += QLatin1String("\\n");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            line += c;
    const QByteArray text = (line + QLatin1Char('\n')).toUtf8();
    [[maybe_unused]] const ssize_t written = write(Terminal, text.constData(), text.size());
    std::_Exit(1); // the failure it is, not the abort that would follow
}

} // namespace tessel
