// Qt's messages that end the program, in a Windows message box.
#include "platform/display.h"
#include "platform/fatal_messages.h"

#include <QCoreApplication>
#include <QString>
#include <cstdlib>
#include <windows.h>

namespace tessel {

namespace {

QtMessageHandler QtsOwnHandler = nullptr;

void ShowFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        QtsOwnHandler(type, context, message);
        return;
    }
    // Windows' own box: Qt's may be what failed. When no platform plugin starts, which is
    // before Qt has named one, Qt has shown its message in a box already.
    if (!PlatformStarted().isEmpty())
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(message.utf16()), L"Tessel",
                    MB_OK | MB_ICONERROR);
    std::_Exit(1); // the failure it is, not the abort that would follow
}

} // namespace

void ShowFatalMessagesInABox() {
    QtsOwnHandler = qInstallMessageHandler(ShowFatalMessage);
    // Qt captions its own box with the application's name, by default the executable's.
    QCoreApplication::setApplicationName(QStringLiteral("Tessel"));
}

} // namespace tessel
