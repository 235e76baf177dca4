// Qt's messages that end the program, shown where a person sees them.
#pragma once

namespace tessel {

// From now on, a message of Qt's that ends the program (such as no platform plugin that
// starts) is shown in a message box of the system's own, and the program ends with status 1.
// For Windows, where a program of the desktop has no console to write to; called before Qt
// starts, since that is when such messages come.
void ShowFatalMessagesInABox();

} // namespace tessel
