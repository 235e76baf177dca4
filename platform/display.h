// Qt's platform opened with one clear line and status 1 when none can be, in place of Qt's abort
// with a core dump, its plugin loader's noise and a hint about reinstalling that does not apply.
#pragma once

#include <QByteArray>
#include <QString>

namespace tessel {

// Lives while the Qt application object is made: that is where Qt chooses its platform from
// the command line (-platform), QT_QPA_PLATFORM and the session, loads it and starts it. Rather
// than predict Qt's choice, it watches what Qt says meanwhile:
// - a fatal message (none of the platforms tried started, or the one chosen failed as it
//   started) ends the program with one line on standard error saying why, and status 1;
// - what Qt, or the Wayland client library beneath it, says before a platform has started is
//   the noise of those it tried in vain (a Wayland session without a compositor, then X):
//   dropped;
// - what it says once one has started is held back, and passed on when the object is made.
// From then on Qt's messages go to the handler that was there before. Not for Windows, whose
// programs have no console (ShowFatalMessagesInABox).
// The platform Qt has started, empty while it has started none, the sign that Qt's messages
// then come from platforms it tried in vain.
QString PlatformStarted();

class TPlatformOpening {
public:
    TPlatformOpening(int argc, char** argv);
    ~TPlatformOpening();
    TPlatformOpening(const TPlatformOpening&) = delete;
    TPlatformOpening& operator=(const TPlatformOpening&) = delete;

private:
    QByteArray Platforms; // as asked for on the command line or in the environment
};

} // namespace tessel
