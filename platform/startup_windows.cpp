// Qt's messages that end the program, in a Windows message box: a program of the Windows
// desktop has no console to write them to.
#include "platform/startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <windows.h>

namespace tessel {

namespace {

QtMessageHandler QtsOwnHandler = nullptr;

void ShowBox(const QString& message) {
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(message.utf16()), L"Tessel",
                MB_OK | MB_ICONERROR);
}

void ShowFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        QtsOwnHandler(type, context, message);
        return;
    }
    // Windows' own box: Qt's may be what failed. When no platform starts Qt has shown its
    // message in a box already.
    if (QCoreApplication::instance() && !QGuiApplication::platformName().isEmpty())
        ShowBox(message);
    std::_Exit(1); // the failure it is, not the abort that would follow
}

} // namespace

// The handler stays for the program's life: a fatal message at any time is shown.
void WatchQtStart() {
    QtsOwnHandler = qInstallMessageHandler(ShowFatalMessage);
    // Qt captions its own box with the application's name, by default the executable's.
    QCoreApplication::setApplicationName(QStringLiteral("Tessel"));
}

void QtStarted() {}

void CannotStart(const QString& why) {
    ShowBox(why);
    std::_Exit(1);
}

} // namespace tessel
