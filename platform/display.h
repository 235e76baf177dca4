// Whether the windowing system Qt would use can be reached, asked before Qt is started: Qt
// itself aborts with a core dump and a generic hint when it cannot open its display.
#pragma once

#include <string>

namespace tessel {

// Asks the platforms Qt would choose from the command line (-platform), QT_QPA_PLATFORM and
// XDG_SESSION_TYPE, in Qt's order, whether their servers answer. The connection that answered
// stays open while the probe lives: an X server whose last client leaves resets itself, and
// would drop Qt's own connection made meanwhile.
class TDisplayProbe {
public:
    TDisplayProbe(int argc, char** argv);
    ~TDisplayProbe();
    TDisplayProbe(const TDisplayProbe&) = delete;
    TDisplayProbe& operator=(const TDisplayProbe&) = delete;

    // Why no display can be opened, with what to do about it; empty when one answered or a
    // platform without a display would be used.
    const std::string& Problem() const { return Reason; }

private:
    std::string XProblem();
    std::string WaylandProblem();

    std::string Reason;
    void* Connection = nullptr;
    void (*Disconnect)(void*) = nullptr;
};

} // namespace tessel
