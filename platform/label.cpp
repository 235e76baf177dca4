// TLabel on QLabel.
#include "platform/label.h"

#include "platform/fonts.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <cmath>

namespace tessel {

namespace {

// Relative luminance as WCAG 2 defines it.
double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Whether text of one colour on the other has the contrast WCAG 2 asks of ordinary text.
bool Readable(const QColor& text, const QColor& background) {
    const double a = Luminance(text), b = Luminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 4.5;
}

} // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    // Opaque, so that repainting it never has to repaint the picture below first.
    setAutoFillBackground(true);
    ApplyColours();
}

void TLabel::SetTransparent(bool transparent) {
    setAutoFillBackground(!transparent);
    if (transparent)
        setPalette(QPalette()); // the window's colours, no longer a white box's
    ApplyColours();
}

void TLabel::SetFontColor(const QColor& colour) {
    Colour = colour;
    ApplyColours();
}

void TLabel::ApplyColours() {
    QPalette colours;
    if (!Transparent()) {
        // A white box over the game's picture, the same whatever the desktop's colours.
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::WindowText, Colour.isValid() ? Colour : QColor(Qt::black));
        setPalette(colours);
        return;
    }
    // On the window's background, which the desktop's colour scheme may make dark, the label's
    // own colour (the headings' black) is kept while it is readable there; otherwise the label
    // follows the scheme's window text, as one with no colour set does.
    const QColor background = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                             : QApplication::palette().color(QPalette::Window);
    const bool own = Colour.isValid() && Readable(Colour, background);
    // Setting the palette sends a PaletteChange, which comes back here: stop once it is right.
    if (testAttribute(Qt::WA_SetPalette) == own &&
        (!own || palette().color(QPalette::WindowText) == Colour))
        return;
    if (own)
        colours.setColor(QPalette::WindowText, Colour);
    setPalette(colours);
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new colour scheme reaches the label as a PaletteChange once its window has it.
    if (Transparent() && event->type() == QEvent::PaletteChange)
        ApplyColours();
}

void TLabel::SetFontHeight(int pixels) {
    setFont(FontOfHeight(font(), pixels));
    adjustSize();
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption); // which does nothing when the caption stays
    adjustSize();
}

} // namespace tessel
