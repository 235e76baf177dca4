// Qt started in a browser: the page is there, and so is the platform; nothing can fail to open.
#include "platform/startup.h"

#include <cstdio>
#include <cstdlib>

namespace tessel {

void WatchQtStart() {}

void QtStarted() {}

// Standard error is the browser's console.
void CannotStart(const QString& why) {
    std::fprintf(stderr, "tessel: %s\n", why.toLocal8Bit().constData());
    std::exit(1);
}

} // namespace tessel
