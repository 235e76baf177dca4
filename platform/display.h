// Whether the windowing system Qt would use can be reached, asked before Qt is started: Qt
// itself aborts with a core dump and a generic hint when it cannot open its display.
#pragma once

#include <string>

namespace tessel {

// Why no display can be opened for the platform Qt would choose from the command line
// (-platform), QT_QPA_PLATFORM and XDG_SESSION_TYPE, with what to do about it; empty when
// one of the platforms it would try answers, or when it would use one without a display.
std::string DisplayProblem(int argc, char** argv);

} // namespace tessel
