// TImage on QWidget: the bitmap is drawn unscaled in logical pixels, nearest-neighbour on
// high-DPI screens, and presses are mapped back to bitmap pixels.
#include "platform/image.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tessel {

namespace {

TMouseButton ToMouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

TShiftState ToShiftState(const QMouseEvent& event, bool doubleClick) {
    TShiftState shift = doubleClick ? ssDouble : 0;
    const Qt::KeyboardModifiers keys = event.modifiers();
    if (keys & Qt::ShiftModifier)
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
    const Qt::MouseButtons buttons = event.buttons() | event.button();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent), Pixels(1, 1, QImage::Format_RGB32) {
    Pixels.fill(Qt::white);
    Surface = std::make_unique<TCanvas>(Pixels);
    // The control paints every one of its pixels. Without this, a change to it would make Qt
    // repaint the window beneath first, whose paint handler repaints the field: a loop.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Surface->OnChange = [this] { update(); };
}

void TImage::SetPictureName(const QString& name) {
    TBitmap picture;
    picture.LoadFromResourceName(name);
    Name = name;
    Pixels = picture.Picture(); // the canvas keeps drawing on this same image
    setFixedSize(Pixels.size());
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    // Into the logical rectangle with the default hints: exact nearest-neighbour at any scale.
    QPainter painter(this);
    painter.drawImage(rect(), Pixels);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    Press(event, false);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    Press(event, true);
}

void TImage::Press(QMouseEvent* event, bool doubleClick) {
    // Logical positions are rounded, so at fractional scales the last pixel can come out as
    // width(); keep every press inside the bitmap.
    const QPointF at = event->position();
    const int x = std::clamp(static_cast<int>(std::floor(at.x() * Pixels.width() / width())), 0,
                             Pixels.width() - 1);
    const int y = std::clamp(static_cast<int>(std::floor(at.y() * Pixels.height() / height())), 0,
                             Pixels.height() - 1);
    event->accept();
    emit OnMouseDown(this, ToMouseButton(event->button()), ToShiftState(*event, doubleClick), x, y);
}

} // namespace tessel
