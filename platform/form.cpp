// TForm on QDialog.
#include "platform/form.h"

#include "platform/fonts.h"
#include "platform/label.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tessel {

TForm::TForm(QWidget* parent) : QDialog(parent) {
    SetMinimizeBox(false);
    KeepFixedSize(this);
}

void TForm::Build() {
    if (Built)
        return;
    Built = true;
    BuildFromDescription();
    // The menu bar, if any, over the client area, and nothing around them.
    ClientArea = findChild<QWidget*>(QStringLiteral("Client"), Qt::FindDirectChildrenOnly);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(QMargins());
    layout->setSpacing(0);
    layout->setMenuBar(findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly));
    layout->addWidget(ClientArea);
    // Labels, which do not wrap, size themselves to their captions; where only a face wider
    // than the stand-in is installed, one that would run past the window takes a pixel or two
    // less rather than being cut off at the edge.
    const int32_t clientWidth = ClientWidth();
    for (TLabel* label : findChildren<TLabel*>()) {
        label->adjustSize();
        const int smallest = label->FontHeight() - 2;
        while (label->mapTo(this, QPoint(label->width(), 0)).x() > clientWidth &&
               label->FontHeight() > smallest)
            label->SetFontHeight(label->FontHeight() - 1);
    }
    FixSize();
    emit OnCreate(this);
}

void TForm::SetFontHeight(int pixels) {
    setFont(FontOfHeight(font(), pixels));
}

void TForm::SetMinimizeBox(bool on) {
    HasMinimizeBox = on;
    SetFrameFlags();
}

void TForm::SetDialogFrame(bool on) {
    IsDialog = on;
    SetFrameFlags();
}

void TForm::SetFrameFlags() {
    // A fixed frame: title, system menu and close box, a minimise box if asked, never maximise.
    // A dialog's type has the window manager keep it over the window it belongs to; without the
    // last hint Windows would add a sizing border.
    setWindowFlags((IsDialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint |
                   (FrameFunctions() & ffMinimize ? Qt::WindowMinimizeButtonHint : Qt::Widget));
}

TFrameFunctions TForm::FrameFunctions() const {
    return ffMove | ffClose | (HasMinimizeBox && !IsDialog ? ffMinimize : 0);
}

int32_t TForm::ClientWidth() const {
    return ClientArea ? ClientArea->width() : width();
}

int32_t TForm::ClientHeight() const {
    return ClientArea ? ClientArea->height() : height();
}

void TForm::SetClientWidth(int32_t width) {
    if (ClientArea)
        ClientArea->setFixedWidth(width);
    FixSize();
}

void TForm::SetClientHeight(int32_t height) {
    if (ClientArea)
        ClientArea->setFixedHeight(height);
    FixSize();
}

// The window is as large as its client area and menu, and cannot be resized.
void TForm::FixSize() {
    if (layout()) {
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        adjustSize();
    }
}

void TForm::ShowCentredAndActivate() {
    PrepareToShow();
    // Not show(): where the platform shows windows full screen by default (the browser's),
    // the fixed-size window would fill the page with its contents in the corner.
    showNormal();
    // Qt puts the first window shown where -geometry or -qwindowgeometry says, once it is
    // shown; one left off the screens, its title out of reach, comes back centred.
    KeepOnScreen = true;
}

void TForm::PrepareToShow() {
    FixSize();
    // The frame cannot resize or maximise the window, which Qt offers whatever its flags say.
    OfferFrameFunctions(this, FrameFunctions());
    // Shown once the window manager has said how large its frame will be, the window comes up
    // in place; one that will not say has it placed again once it has framed it.
    FrameAsked = true;
    AskFrameExtents(this, [this](std::optional<QMargins> frame) {
        FrameAsked = false;
        PlacedFrame = frame.value_or(QMargins());
        Centre(PlacedFrame);
        if (std::exchange(ShowWhenFramed, false))
            QDialog::setVisible(true);
    });
    // A form closed while minimised (Help, from the task bar) keeps that state, and would come
    // up minimised, blocking the main window out of sight.
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void TForm::Centre(const QMargins& deviceFrame) {
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // Qt asks the window manager for sizes in steps of one logical pixel rounded to device
    // pixels (two at a ratio of 1.5) from no base size: a window manager that keeps to the steps
    // (icewm) takes a pixel off an odd size, and the window that does not fit then comes up by
    // its client area, its title off the screen. From a base of its own size it is a step.
    setBaseSize(size());
    // Worked out in device pixels, where the frame is measured. Qt scales about the screen's
    // top-left corner, and places a window only at whole logical pixels, each at the device
    // pixel it rounds to: this is the first that Qt puts at the device pixel or beyond it.
    const qreal ratio = devicePixelRatioF();
    const QPoint origin = screen->geometry().topLeft();
    const auto toLogical = [&](QPoint device) {
        const QPointF scaled = (QPointF(device - origin) - QPointF(0.5, 0.5)) / ratio;
        return origin + QPoint(int(std::ceil(scaled.x())), int(std::ceil(scaled.y())));
    };
    // Qt rounds the work area to whole logical pixels: an edge that a panel leaves, rather than
    // the screen's own, may lie up to half a logical pixel further in. The area starts at the
    // furthest in it may, so that a window that does not fit never starts on the panel.
    const QRect logicalArea = screen->availableGeometry();
    const auto inward = [&](int edge, int screenEdge) {
        return edge == screenEdge
                   ? edge
                   : screenEdge + int(std::ceil((edge - screenEdge + 0.5) * ratio)) - 1;
    };
    const QPoint areaCorner(inward(logicalArea.x(), origin.x()),
                            inward(logicalArea.y(), origin.y()));
    const QPoint areaEnd = origin + (QPointF(logicalArea.topLeft() - origin) * ratio).toPoint() +
                           (QPointF(logicalArea.width(), logicalArea.height()) * ratio).toPoint();
    const QSize outer = (QSizeF(size()) * ratio).toSize().grownBy(deviceFrame);
    // A window larger than the area keeps its top-left corner inside it, so that its title and
    // menu can still be reached.
    const auto centred = [](int start, int end, int length) {
        return start + std::max(0, (end - start - length) / 2);
    };
    const QPoint corner(centred(areaCorner.x(), areaEnd.x(), outer.width()),
                        centred(areaCorner.y(), areaEnd.y(), outer.height()));
    const QPoint frameCorner = toLogical(corner);
    if (deviceFrame.isNull() || !windowHandle()) {
        setGeometry(QRect(frameCorner, size()));
        return;
    }
    // Placed by its frame, the window manager puts the frame's corner on the point, to the
    // device pixel; by its client area, in whole logical pixels, a window that does not fit
    // would be left a pixel or two in from the edge at a ratio of 3.
    if (!isVisible())
        setGeometry(QRect(frameCorner, size()));
    windowHandle()->setFramePosition(frameCorner);
}

int TForm::ShowModal() {
    Build();
    PrepareToShow();
    const QPointer<QWidget> wasActive = QApplication::activeWindow();
    const int result = exec();
    // The window that was active before is active again, and repaints on its activation.
    if (wasActive)
        wasActive->activateWindow();
    return result == mrNone ? mrCancel : result;
}

void TForm::done(int result) {
    if (!isModal())
        return;
    setResult(result);
    close();
}

void TForm::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Off the screens: its top-left corner outside them, or a frame that would fit not on them.
    const QRect screens = screen() ? screen()->availableVirtualGeometry() : QRect();
    const QRect frame = frameGeometry();
    const bool fits = frame.width() <= screens.width() && frame.height() <= screens.height();
    if (KeepOnScreen && event->spontaneous() &&
        (!screens.contains(frame.topLeft()) || (fits && !screens.contains(frame))))
        Centre(PlacedFrame);
}

// The window manager gave this form the input focus (a press on it, or activating it from a task
// bar) while a modal window, perhaps minimised or hidden, blocks it: that window comes back,
// rather than this one staying on screen taking no input (fluxbox on a busy machine leaves a
// minimised Help out of sight otherwise).
bool TForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    QWidget* const modal = QApplication::activeModalWidget();
    if (modal && modal != this && IsFocusIn(eventType, message))
        QTimer::singleShot(0, modal, [modal] {
            // Focus often comes twice: a modal window closed meanwhile stays closed.
            if (QApplication::activeModalWidget() != modal)
                return;
            modal->showNormal();
            modal->raise();
            modal->activateWindow();
        });
    return QDialog::nativeEvent(eventType, message, result);
}

void TForm::setVisible(bool visible) {
    ShowWhenFramed = visible && FrameAsked;
    if (!ShowWhenFramed)
        QDialog::setVisible(visible);
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Moved to a screen of another device pixel ratio, a window on X keeps its size in device
    // pixels, and so its logical size changes: the form takes its own size back once the move
    // is done.
    connect(windowHandle(), &QWindow::screenChanged, this, &TForm::FixSize,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    if (auto* control = findChild<QWidget*>(ActiveControl); control && !ActiveControl.isEmpty())
        control->setFocus(Qt::ActiveWindowFocusReason);
    // Raised and active: with no window manager to do it, nothing else would.
    raise();
    activateWindow();
    emit OnShow(this);
}

void TForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        KeepOnScreen = false; // from now on, where the player puts it
        emit OnActivate(this);
    }
}

void TForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    emit OnPaint(this);
}

void TForm::closeEvent(QCloseEvent* event) {
    emit OnClose(this);
    event->accept();
}

} // namespace tessel
