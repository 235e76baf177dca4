// TImage: a picture control that shows a persistent bitmap pixel for pixel and reports presses.
#pragma once

#include "platform/canvas.h"
#include "platform/input.h"

#include <QImage>
#include <QWidget>
#include <memory>

namespace tessel {

class TImage : public QWidget {
    Q_OBJECT
    // The built-in picture the bitmap starts as; the control sizes itself to it.
    Q_PROPERTY(QString Picture READ PictureName WRITE SetPictureName)
public:
    explicit TImage(QWidget* parent = nullptr);

    QString PictureName() const { return Name; }
    void SetPictureName(const QString& name);

    // Drawing on the canvas changes the bitmap, and the control shows the change.
    TCanvas& Canvas() { return *Surface; }
    const QImage& Bitmap() const { return Pixels; }

    QSize sizeHint() const override { return Pixels.size(); }

signals:
    // Every press of any button, the second press of a double-click included, at the pixel of
    // the bitmap under the pointer.
    void OnMouseDown(QObject* Sender, tessel::TMouseButton Button, tessel::TShiftState Shift, int X,
                     int Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Press(QMouseEvent* event, bool doubleClick);

    QString Name;
    QImage Pixels;
    std::unique_ptr<TCanvas> Surface;
};

} // namespace tessel
