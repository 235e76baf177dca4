// Message boxes and modal windows that a test did not ask for: each fails the test at once,
// named by what it showed, and goes away, so that the test goes on and ends.
#pragma once

#include "tests/support/deadline.h"

#include <QString>
#include <string>

class QWidget;

namespace tessel::support {

// Windows' Cancel answer: the program's boxes never give it, but a handler must take it as No.
inline constexpr int IDCANCEL = 2;

// The message box answerer every test starts with: a box that comes up fails the test, naming
// its text and caption, and is answered as a person who keeps things as they are would: No to
// a question, OK to a message.
struct TUnexpectedBox {
    int operator()(const QString& text, const QString& caption, int type) const;
};

// Modal windows are expected while one of these lives: the test brings one up and ends it.
// Any other modal window fails the test, named by its title (and its text, for a message
// box), and is closed.
class TExpectModal {
public:
    TExpectModal();
    ~TExpectModal();
    TExpectModal(const TExpectModal&) = delete;
    TExpectModal& operator=(const TExpectModal&) = delete;
    static bool Any();
};

// A modal window as a failing test names it.
std::string Describe(const QWidget* modal);

// Closes a modal window that nobody will: its event loop ends and the call that opened it
// returns.
void CloseModal(QWidget* modal);

// Gives every test the answerer above and watches for modal windows while it runs.
void WatchForUnexpectedModals();

} // namespace tessel::support
