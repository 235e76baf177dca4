// The message box's answers in the handlers' terms, from the real box: Yes is IDYES; No, Escape,
// the close box and a box ended any other way are IDNO; Enter takes the default, Yes; the OK box
// answers IDOK every way.
#include "platform/application.h"
#include "tests/support/unexpected_modals.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace tessel;

namespace {

// Shows a box of the type and answers it the way given, once it is up and active.
int Answer(int type, const std::function<void(QMessageBox*)>& how) {
    const support::TExpectModal expected;
    bool answered = false;
    QDeadlineTimer deadline(support::WindowDeadline);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && !answered && box->isVisible() && QApplication::activeWindow() == box) {
            answered = true;
            how(box);
            deadline.setRemainingTime(support::WindowDeadline);
        } else if (QWidget* modal = QApplication::activeModalWidget();
                   modal && deadline.hasExpired()) {
            ADD_FAILURE() << (answered ? "still open after the answer: " : "never active: ")
                          << support::Describe(modal);
            support::CloseModal(modal); // rather than hang
        }
    });
    poll.start(5);
    const int answer =
        Application->MessageBox(QStringLiteral("Текст"), QStringLiteral("Tessel"), type);
    EXPECT_TRUE(answered) << "no box came up";
    return answer;
}

} // namespace

TEST(MessageBox, AnswersInTheHandlersTerms) {
    Application->MessageBoxAnswerer = nullptr;
    struct Case {
        const char* how;
        int type;
        std::function<void(QMessageBox*)> answer;
        int expected;
    };
    const Case cases[] = {
        {"Yes", MB_YESNO, [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, IDYES},
        {"Enter", MB_YESNO, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, IDYES},
        {"No", MB_YESNO, [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, IDNO},
        {"Escape", MB_YESNO, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, IDNO},
        {"close box", MB_YESNO, [](QMessageBox* box) { box->close(); }, IDNO},
        // Ended other than by a button: only an explicit Yes may abandon a game.
        {"done(0)", MB_YESNO, [](QMessageBox* box) { box->done(0); }, IDNO},
        {"done(Accepted)", MB_YESNO, [](QMessageBox* box) { box->done(QDialog::Accepted); }, IDNO},
        {"done(Ok)", MB_YESNO, [](QMessageBox* box) { box->done(QMessageBox::Ok); }, IDNO},
        {"reject()", MB_YESNO, [](QMessageBox* box) { box->reject(); }, IDNO},
        {"accept()", MB_YESNO, [](QMessageBox* box) { box->accept(); }, IDNO},
        {"hidden", MB_YESNO, [](QMessageBox* box) { box->hide(); }, IDNO},
        {"OK", MB_OK, [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); }, IDOK},
        {"Escape on OK", MB_OK, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
         IDOK},
        {"close box on OK", MB_OK, [](QMessageBox* box) { box->close(); }, IDOK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Answer(c.type, c.answer), c.expected) << c.how;
}

// The answerer stands in for a person: the box is not shown and its answer is returned as is.
TEST(MessageBox, AnAnswererStandsInForAPerson) {
    int asked = 0;
    Application->MessageBoxAnswerer = [&](const QString& text, const QString& caption, int type) {
        ++asked;
        EXPECT_EQ(text, "Текст");
        EXPECT_EQ(caption, "Tessel");
        return type == MB_YESNO ? IDNO : 0;
    };
    EXPECT_EQ(Application->MessageBox("Текст", "Tessel", MB_YESNO), IDNO);
    EXPECT_EQ(Application->MessageBox("Текст", "Tessel", MB_OK), 0);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    Application->MessageBoxAnswerer = nullptr;
}
