// The real windows on the offscreen platform, driven by real key and mouse events.
#pragma once

#include "platform/application.h"
#include "tests/support/paint_counter.h"
#include "tests/support/printers.h"
#include "tests/support/unexpected_modals.h"
#include "ui/about_form.h"
#include "ui/help_form.h"
#include "ui/main_form.h"
#include "view/geometry.h"
#include "view/painting.h"

#include <QMessageBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tessel::testing_ui {

// What a message box showed, as the program asked for it.
struct TBoxSeen {
    QString Text, Caption;
    int Type = -1;
    TField FieldAtThatMoment;
};

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The bitmap as a fresh full repaint of the current field would paint it, at the density
    // the main window's picture has, painted independently of the view's code.
    static QImage FreshPicture();
    // Presses on the picture at (x, y) in picture pixels.
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = Qt::NoModifier);
    // A double-click as X delivers it: a press, then the second press as a double-click.
    void DoubleClick(QPoint at);
    void Key(Qt::Key key);
    // The point at the middle of a place of the current field.
    static QPoint PlaceCentre(int32_t column, int32_t row);
    // Answers program message boxes without showing them; records each one. Until a test
    // says how boxes are answered, a box fails it, naming its text.
    void AnswerBoxesWith(int answer);
    // Shows real message boxes, for a test that answers them itself within WithModal.
    void ShowRealBoxes();
    // Runs action, which is to bring up a modal window, and acts on that window once it is up:
    // shown, exposed, active, and its focus where the window puts it. Fails the test if none
    // comes up, if another comes up, or if onModal, which is to end it, leaves it open; in each
    // case the test goes on. Once the modal window is gone, waits for the window that was active
    // before to be active again.
    static void WithModal(const std::function<void()>& action,
                          const std::function<void(QWidget*)>& onModal);

    std::unique_ptr<TMainForm> Main;
    std::unique_ptr<TAboutForm> About;
    std::unique_ptr<THelpForm> Help;
    std::vector<TBoxSeen> Boxes;
};

using support::IDCANCEL;
using support::TPaintCounter;

// Waits until the window and its widgets have had no paint for several turns of the event loop
// and a tenth of a second: the frames asked for before are over. False if they never stop.
bool PaintsSettle(QWidget* window);

} // namespace tessel::testing_ui
