// TLabel on QLabel.
#include "platform/label.h"

#include "platform/fonts.h"
#include "platform/painting_state.h"

namespace tessel {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    // Opaque, so that repainting it never has to repaint the picture below first.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
}

void TLabel::SetFontHeight(int pixels) {
    setFont(FontOfHeight(font(), pixels));
    adjustSize();
}

void TLabel::SetCaption(const QString& caption) {
    if (caption == text())
        return;
    setText(caption);
    adjustSize();
}

void TLabel::Repaint() {
    if (!isVisible())
        return;
    if (InsidePaintHandler())
        update(); // painted with the rest of the frame that is being painted now
    else
        repaint();
}

} // namespace tessel
