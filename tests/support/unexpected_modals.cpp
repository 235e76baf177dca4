// The answerer and the watch for modal windows that every test of the windows starts with.
#include "tests/support/unexpected_modals.h"

#include "platform/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace tessel::support {

namespace {

int Expected = 0;

// Polls for a modal window while a test runs. A timer fires in whatever event loop runs, the
// modal window's own included, so a window that blocks the test is seen while it blocks.
class TModalWatch : public ::testing::EmptyTestEventListener {
public:
    TModalWatch() : Timer(new QTimer(qApp)) { // goes with the application, not with gtest
        Timer->setInterval(10);
        QObject::connect(Timer, &QTimer::timeout, [] {
            QWidget* const modal = QApplication::activeModalWidget();
            if (!modal || TExpectModal::Any())
                return;
            ADD_FAILURE() << "a modal window came up that the test did not expect: "
                          << Describe(modal);
            CloseModal(modal);
        });
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        Application->MessageBoxAnswerer = TUnexpectedBox{};
        if (Timer)
            Timer->start();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (Timer)
            Timer->stop();
        if (Application)
            Application->MessageBoxAnswerer = TUnexpectedBox{};
    }

private:
    QPointer<QTimer> Timer;
};

} // namespace

int TUnexpectedBox::operator()(const QString& text, const QString& caption, int type) const {
    ADD_FAILURE() << "a message box came up that the test did not expect: «" << text.toStdString()
                  << "», caption «" << caption.toStdString() << "»";
    return type == MB_YESNO ? IDNO : IDOK;
}

TExpectModal::TExpectModal() {
    ++Expected;
}

TExpectModal::~TExpectModal() {
    --Expected;
}

bool TExpectModal::Any() {
    return Expected > 0;
}

std::string Describe(const QWidget* modal) {
    std::string name = "«" + modal->windowTitle().toStdString() + "»";
    if (const auto* box = qobject_cast<const QMessageBox*>(modal))
        name += " saying «" + box->text().toStdString() + "»";
    return name;
}

void CloseModal(QWidget* modal) {
    const QPointer<QWidget> window = modal;
    window->close();
    if (window && window->isVisible())
        window->hide(); // a box with no way out by its close box still ends when hidden
}

void WatchForUnexpectedModals() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TModalWatch);
}

} // namespace tessel::support
