// TImage: a picture control that shows a persistent bitmap at the density of its screen and
// reports presses.
#pragma once

#include "platform/canvas.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <QWindow>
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
    // In the device pixels of its screen where its picture is drawn for the screen's ratio
    // between the densities, otherwise in pixels of the density that ratio calls for
    // (DensityFor): the control's logical size times that ratio or density, with it as its
    // device pixel ratio.
    const QImage& Bitmap() const { return Pixels; }
    double Ratio() const { return Pixels.devicePixelRatio(); }
    // 1, 2 or 3; 1 for a bitmap at a ratio between them, which the canvas draws on pixel by pixel.
    int32_t Density() const {
        return IsBetweenDensities(Ratio()) ? 1 : static_cast<int32_t>(Ratio());
    }

    QSize sizeHint() const override { return Logical; }

signals:
    // Every press of any button, the second press of a double-click included, at the pixel of
    // the bitmap under the pointer in the canvas's units: logical pixels at a density, the
    // bitmap's own at a ratio between them.
    void OnMouseDown(QObject* Sender, tessel::TMouseButton Button, tessel::TShiftState Shift, int X,
                     int Y);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Rebuild(const QString& name, double ratio);
    void FollowScreen();
    void Press(QMouseEvent* event);
    double ScreenRatio() const;

    // The window whose moves between screens the control follows.
    QPointer<QWindow> Watched;
    QString Name;
    QImage Pixels;
    QSize Logical;
    // The bitmap smoothly scaled to the device pixels of a screen whose ratio is not its
    // density, made again once the bitmap has changed.
    QImage Scaled;
    bool ScaledIsStale = true;
    std::unique_ptr<TCanvas> Surface;
};

} // namespace tessel
