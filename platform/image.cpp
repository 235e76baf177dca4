// TImage on QWidget: the bitmap holds the device pixels of its screen, at the screen's own ratio
// where that lies between the densities and the picture is drawn for it, else at the density
// the screen calls for; shown one to one, or smoothly scaled where the screen's ratio is none
// of those; rebuilt when the window moves to a screen of another ratio. Presses are mapped back
// to the canvas's units.
#include "platform/image.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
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

} // namespace

TImage::TImage(QWidget* parent)
    : QWidget(parent), Pixels(1, 1, QImage::Format_RGB32), Logical(1, 1) {
    Pixels.fill(Qt::white);
    Surface = std::make_unique<TCanvas>(Pixels);
    // The control paints every one of its pixels. Without this, a change to it would make Qt
    // repaint the window beneath first, whose paint handler repaints the field: a loop.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Surface->OnChange = [this] {
        ScaledIsStale = true;
        update();
    };
}

namespace {

// The bitmap's ratio on a screen of that device pixel ratio: the screen's own between the
// densities where the picture is drawn for it, so that it is shown one to one; else the
// density the screen calls for.
double BitmapRatio(const TBitmap& picture, double screen) {
    if (IsBetweenDensities(screen) && !picture.DrawnPicture(screen).isNull())
        return screen;
    return DensityFor(screen);
}

// The picture in pixels of the control's own, to draw on. An ordinary picture lies over the
// resource's read-only bytes, which QImage would copy at the first drawing in one memcpy of
// them all, moved a byte at a time (rep movsb): copied a row at a time, they move in vector
// registers, with a seventh of the instructions. A denser picture owns its pixels already.
QImage OwnCopy(const QImage& picture) {
    if (picture.devicePixelRatio() != 1)
        return picture;
    QImage own(picture.size(), picture.format());
    uchar* out = own.bits();
    const uchar* in = picture.constBits();
    const auto row = static_cast<size_t>(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(out + y * own.bytesPerLine(), in + y * picture.bytesPerLine(), row);
    return own;
}

} // namespace

// QWidget's ratio passes through a fixed-point metric (1.1 comes out as 1.09999...); its
// window's, or before it has one the application's, is the screen's exact ratio.
double TImage::ScreenRatio() const {
    if (const QWindow* shownIn = window()->windowHandle())
        return shownIn->devicePixelRatio();
    return qApp->devicePixelRatio();
}

void TImage::SetPictureName(const QString& name) {
    Rebuild(name, ScreenRatio());
    setFixedSize(Logical);
}

void TImage::Rebuild(const QString& name, double screen) {
    TBitmap picture;
    picture.LoadFromResourceName(name);
    const double ratio = BitmapRatio(picture, screen);
    Name = name;
    // The canvas keeps drawing on this same image.
    Pixels = IsBetweenDensities(ratio) ? picture.DrawnPicture(ratio)
                                       : OwnCopy(picture.Picture(static_cast<int32_t>(ratio)));
    Logical = QSize(picture.Width(), picture.Height());
    ScaledIsStale = true;
    update();
}

// On a screen of another ratio the bitmap starts again from its picture, and the window's
// paint handlers draw whatever else it showed: Qt repaints the whole window once it has told
// its widgets of a new screen, and the update asks for that in any case.
void TImage::FollowScreen() {
    const double screen = ScreenRatio();
    if (Name.isEmpty() || screen == Ratio() ||
        (!IsBetweenDensities(screen) && DensityFor(screen) == Ratio()))
        return;
    Rebuild(Name, screen);
    window()->update();
}

void TImage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window exists once it is shown: from then on it says when it moves to another
    // screen. Shown on another screen than the one the bitmap was made for, it is made again.
    if (QWindow* shownIn = window()->windowHandle(); shownIn && shownIn != Watched) {
        if (Watched)
            disconnect(Watched, &QWindow::screenChanged, this, &TImage::FollowScreen);
        Watched = shownIn;
        connect(shownIn, &QWindow::screenChanged, this, &TImage::FollowScreen);
    }
    FollowScreen();
}

bool TImage::event(QEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange) // from Qt 6.6: the screen's ratio changed
        FollowScreen();
#endif
    return QWidget::event(event);
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal ratio = ScreenRatio();
    if (ratio == Ratio()) {
        // One bitmap pixel to each device pixel: with the default hints, an exact copy.
        painter.drawImage(QPointF(0, 0), Pixels);
        return;
    }
    // Nearest-neighbour scaling would draw the picture's one-pixel lines one or two device
    // pixels wide by turns, so the bitmap is scaled smoothly to the exact device size, once for
    // every change, and that is copied one to one.
    if (ScaledIsStale || Scaled.devicePixelRatio() != ratio) {
        const QSize device(static_cast<int>(std::lround(Logical.width() * ratio)),
                           static_cast<int>(std::lround(Logical.height() * ratio)));
        Scaled = Pixels.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        Scaled.setDevicePixelRatio(ratio);
        ScaledIsStale = false;
    }
    painter.drawImage(QPointF(0, 0), Scaled);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    Press(event);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    Press(event);
}

void TImage::Press(QMouseEvent* event) {
    // Qt 6.4 rounds the position it gives a widget to whole logical pixels (6.8 no longer does):
    // at 2 the right half of a pixel would press the next one. A press that came through the
    // window also carries its exact position in the window, the one the widget's was rounded
    // from: that is floored.
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    const QPointF inWindow = event->scenePosition();
    const QPointF at = inWindow.toPoint() - offset == event->position() ? inWindow - QPointF(offset)
                                                                        : event->position();
    // A device pixel's position divided by a fractional ratio can land a hair below the whole
    // pixel it is on (Qt 6.8 gives 120 / 1.5 as 79.99999...), and a rounded one can come out at
    // width(): floor with a margin far below any pixel's fraction, and keep inside the bitmap.
    constexpr double Margin = 1e-6;
    const double scale = Surface->Scale();
    int x = 0;
    int y = 0;
    if (scale == 1) {
        const auto pixel = [](double position, int logical, int shown) {
            return std::clamp(static_cast<int>(std::floor(position * logical / shown + Margin)), 0,
                              logical - 1);
        };
        x = pixel(at.x(), Logical.width(), width());
        y = pixel(at.y(), Logical.height(), height());
    } else {
        // Between the densities, in the bitmap's own pixels. The control's corner lies between
        // two device pixels of the window where its logical position times the ratio is not
        // whole; the bitmap is shown one to one from the device pixel that rounds to.
        const auto pixel = [scale](double position, int corner, int pixels) {
            const int first = static_cast<int>(std::lround(corner * scale));
            return std::clamp(static_cast<int>(std::floor((position + corner) * scale + Margin)) -
                                  first,
                              0, pixels - 1);
        };
        x = pixel(at.x(), offset.x(), Pixels.width());
        y = pixel(at.y(), offset.y(), Pixels.height());
    }
    event->accept();
    emit OnMouseDown(this, ToMouseButton(event->button()), TShiftState{}, x, y);
}

} // namespace tessel
