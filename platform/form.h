// TForm: a top-level window built from its description, with a fixed client area, the five
// form events, and modal display.
#pragma once

#include "platform/window_manager.h"

#include <QDialog>
#include <cstdint>

namespace tessel {

// Modal results, by their component-library values. No result is Qt's Rejected.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// Every form is a QDialog, so that a form shown modally has Qt's modality, nested loop, default
// button and transient parent (the form it was created over); the main form is one shown
// modelessly. Its description holds the client area, a child named Client, and may hold a menu
// bar.
class TForm : public QDialog {
    Q_OBJECT
    // The child that has the input focus when the form is shown.
    Q_PROPERTY(QString ActiveControl MEMBER ActiveControl)
    // Whether the frame offers a minimise box besides the close box.
    Q_PROPERTY(bool MinimizeBox READ MinimizeBox WRITE SetMinimizeBox)
    // A dialog's frame: the form is typed as a dialog, kept over the form it was created over,
    // and can be moved and closed only, whatever MinimizeBox says.
    Q_PROPERTY(bool DialogFrame READ DialogFrame WRITE SetDialogFrame)
    // Character height in pixels of the form's font, which its controls inherit.
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
public:
    explicit TForm(QWidget* parent = nullptr);

    int32_t ClientWidth() const;
    int32_t ClientHeight() const;
    void SetClientWidth(int32_t width);
    void SetClientHeight(int32_t height);

    bool MinimizeBox() const { return HasMinimizeBox; }
    void SetMinimizeBox(bool on);
    bool DialogFrame() const { return IsDialog; }
    void SetDialogFrame(bool on);
    int FontHeight() const { return font().pixelSize(); }
    void SetFontHeight(int pixels);

    // Shows the form over the application's other windows, which take no input meanwhile, and
    // returns once its modal result is set (an OK button) or it is closed (the close box or
    // Escape: mrCancel).
    int ShowModal();
    // Ends a modal display with this result, through the close event as the close box does. A
    // form shown modelessly stays: Escape does not close the main form.
    void done(int result) override;
    // Shown, the form comes up once the window manager has said how large its frame will be.
    void setVisible(bool visible) override;

    // Builds the form from its description and runs its creation handler, once. A form shown
    // modally is built first if it has not been yet.
    void Build();
    bool IsBuilt() const { return Built; }

    // Shows the form, not minimised, centred frame and all on the available area of its screen
    // (its top-left corner inside that area even when the form does not fit), raised and
    // active; a place given on the command line is kept where it is on the screens.
    void ShowCentredAndActivate();

signals:
    void OnCreate(QObject* Sender);
    void OnShow(QObject* Sender);
    void OnActivate(QObject* Sender);
    void OnPaint(QObject* Sender);
    void OnClose(QObject* Sender);

protected:
    // Applies the window description; each form class does it with its generated setupUi.
    virtual void BuildFromDescription() = 0;

    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FixSize();
    void SetFrameFlags();
    // Fixes the size, tells the frame what it may offer, and places the form centred, not
    // minimised: everything before it is shown.
    void PrepareToShow();
    // Places the form centred with a frame of these margins, in device pixels, around it.
    void Centre(const QMargins& deviceFrame);
    TFrameFunctions FrameFunctions() const;

    QWidget* ClientArea = nullptr;
    QString ActiveControl;
    bool HasMinimizeBox = false;
    bool IsDialog = false;
    bool Built = false;
    QMargins PlacedFrame; // the frame, in device pixels, the form was last centred with
    bool KeepOnScreen = false;
    bool FrameAsked = false;     // the window manager is asked for the frame
    bool ShowWhenFramed = false; // and the form is to be shown once it has answered
};

} // namespace tessel
