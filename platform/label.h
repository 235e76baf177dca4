// TLabel: a text label over the picture, with a caption it sizes itself to.
#pragma once

#include <QLabel>
#include <cstdint>

namespace tessel {

class TLabel : public QLabel {
    Q_OBJECT
    // Character height of the font in pixels.
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
    // A transparent label shows its window's background instead of its own white.
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    // The text's colour; when none is set, black on white, or the window-text colour of the
    // palette on a transparent label.
    Q_PROPERTY(QColor FontColor READ FontColor WRITE SetFontColor)
public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    // Sets the caption and sizes the label to it.
    void SetCaption(const QString& caption);

    int32_t Left() const { return x(); }
    void SetLeft(int32_t left) { move(left, y()); }

    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }

    int FontHeight() const { return font().pixelSize(); }
    void SetFontHeight(int pixels);
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool transparent);
    QColor FontColor() const { return Colour; }
    void SetFontColor(const QColor& colour);

    // Draws the label anew in the frame that shows the window's next change, as the picture
    // shows what is drawn on it: a caption set with a drawing shows together with it.
    void ScheduleRepaint() { update(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyColours();

    QColor Colour;
};

} // namespace tessel
