// The static controls on Qt's widgets.
#include "platform/controls.h"

#include <QDialog>
#include <QTextDocument>

namespace tessel {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [this] {
        if (auto* dialog = qobject_cast<QDialog*>(window()); dialog && ModalResult != 0)
            dialog->done(ModalResult);
    });
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setWordWrapMode(QTextOption::WordWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(2); // a memo's narrow margin, not a text editor's
}

} // namespace tessel
