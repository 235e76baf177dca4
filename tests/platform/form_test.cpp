// Forms and labels on their own: a form's client area is its central widget and stays the
// size it is given; shown modally it returns the modal result of the button that closed it,
// or mrCancel for the close box and Escape; a label sizes itself to its caption and hides and
// shows.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/label.h"
#include "tests/support/unexpected_modals.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tessel;

namespace {

// A form described in code: a client area of 200x100 with an OK button and a label.
class TTestForm : public TForm {
public:
    TButton* OK = nullptr;
    TLabel* Caption = nullptr;

protected:
    void BuildFromDescription() override {
        auto* client = new QWidget(this);
        client->setObjectName("Client");
        client->setFixedSize(200, 100);
        OK = new TButton(client);
        OK->setGeometry(10, 60, 80, 25);
        OK->ModalResult = mrOk;
        Caption = new TLabel(client);
    }
};

} // namespace

TEST(Form, TheClientAreaIsFixedAtWhatItIsGiven) {
    TTestForm form;
    form.Build();
    EXPECT_EQ(form.ClientWidth(), 200);
    EXPECT_EQ(form.ClientHeight(), 100);
    form.SetClientWidth(390);
    form.SetClientHeight(320);
    EXPECT_EQ(form.ClientWidth(), 390);
    EXPECT_EQ(form.ClientHeight(), 320);
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "not resizable";
    form.resize(600, 500);
    EXPECT_EQ(form.ClientWidth(), 390);
}

TEST(Form, ShownModallyItReturnsTheResultOfWhatClosedIt) {
    TTestForm form;
    int created = 0, closed = 0;
    QObject::connect(&form, &TForm::OnCreate, [&] { ++created; });
    QObject::connect(&form, &TForm::OnClose, [&] { ++closed; });
    struct Case {
        const char* how;
        std::function<void(TTestForm&)> close;
        int result;
    };
    const Case cases[] = {
        {"OK", [](TTestForm& f) { QTest::mouseClick(f.OK, Qt::LeftButton); }, mrOk},
        {"close box", [](TTestForm& f) { f.close(); }, mrCancel},
        {"Escape", [](TTestForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }, mrCancel},
        {"Enter", [](TTestForm& f) { QTest::keyClick(f.OK, Qt::Key_Return); }, mrOk},
        {"OK again", [](TTestForm& f) { f.OK->click(); }, mrOk},
    };
    const support::TExpectModal expected;
    for (const Case& c : cases) {
        QTimer::singleShot(0, &form, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form, support::WindowDeadline)) << c.how;
            c.close(form);
        });
        const int closedBefore = closed;
        EXPECT_EQ(form.ShowModal(), c.result) << c.how;
        EXPECT_FALSE(form.isVisible()) << c.how;
        EXPECT_EQ(closed, closedBefore + 1) << c.how << ": OnClose once, whatever closed it";
    }
    EXPECT_EQ(created, 1) << "built once, when first shown";
}

// Shown modelessly, as the main form is, a form stays open on Escape and on Enter, with the
// focus on its button or not: a dialog's keys end a modal display only.
TEST(Form, ShownModelesslyItStaysOnEscapeAndEnter) {
    TTestForm form;
    form.Build();
    int closed = 0;
    QObject::connect(&form, &TForm::OnClose, [&] { ++closed; });
    form.ShowCentredAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, support::WindowDeadline));
    for (QWidget* target : {static_cast<QWidget*>(&form), static_cast<QWidget*>(form.OK)})
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            QTest::keyClick(target, key);
            EXPECT_TRUE(form.isVisible()) << QKeySequence(key).toString().toStdString();
        }
    EXPECT_EQ(closed, 0);
}

TEST(Label, SizesItselfToItsCaptionAndHidesAndShows) {
    TTestForm form;
    form.Build();
    TLabel& label = *form.Caption;
    label.SetCaption("1");
    const int narrow = label.width();
    label.SetCaption("Новая игра");
    EXPECT_EQ(label.Caption(), "Новая игра");
    EXPECT_GT(label.width(), narrow);
    EXPECT_EQ(label.size(), label.sizeHint());
    label.SetLeft(37);
    EXPECT_EQ(label.Left(), 37);
    label.SetVisible(false);
    EXPECT_FALSE(label.Visible());
    label.SetVisible(true);
    EXPECT_TRUE(label.Visible());
}
