// The static controls on Qt's widgets.
#include "platform/controls.h"

#include "platform/form.h"

#include <QTextDocument>

namespace tessel {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(true); // Enter presses the focused button outside a QDialog too
    connect(this, &QPushButton::clicked, this, [this] {
        if (Result == mrNone)
            return;
        if (auto* form = qobject_cast<TForm*>(window()))
            form->SetModalResult(Result);
    });
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(2); // a memo's narrow margin, not a text editor's
}

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

} // namespace tessel
