// How this system is told that Qt cannot start: a file per system, chosen by the build.
#pragma once

#include <QString>

namespace tessel {

// Called before the Qt application object is made, which is where Qt opens its platform (from
// -platform, QT_QPA_PLATFORM or the session), and when it is made. Between the two, a display
// that cannot be opened ends the program with status 1 and why, in place of Qt's abort: on
// Linux in one line on standard error, on Windows, whose programs have no console, in a box.
void WatchQtStart();
void QtStarted();

// Ends the program there with status 1, saying why as above.
[[noreturn]] void CannotStart(const QString& why);

} // namespace tessel
