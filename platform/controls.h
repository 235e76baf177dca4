// The static controls of the windows: buttons with modal results and the memo.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>

namespace tessel {

// A push button that, when its ModalResult is set, ends the modal display of its form. Space
// presses it while it has the focus, Enter too, and Enter elsewhere on the form presses the
// form's default button: Qt's own for a button on a dialog.
class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int ModalResult MEMBER ModalResult)
public:
    explicit TButton(QWidget* parent = nullptr);

    int ModalResult = 0;
};

// Read-only text of many lines that wraps at word boundaries and scrolls vertically only.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    QStringList Lines() const { return toPlainText().split(QLatin1Char('\n')); }
};

} // namespace tessel
