// TMainForm: the main window, its handlers, and the game's module-level state.
#pragma once

#include "core/field.h"
#include "platform/form.h"
#include "platform/types.h"
#include "ui_main_form.h"
#include "view/painting.h"
#include "view/pictures.h"

namespace tessel {

// The one game-state record and the field's pictures, for the whole run.
extern TField Field;
extern TPictures Pictures;

class TMainForm : public TForm, public Ui::TMainForm {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

protected:
    void BuildFromDescription() override { setupUi(this); }

public slots:
    void FormActivate(QObject* Sender);
    void ExitGameClick();
    void HelpGameClick();
    void AboutGameClick();
    void FormClose(QObject* Sender);
    void FormCreate(QObject* Sender);
    void FormPaint(QObject* Sender);
    void ImageMouseDown(QObject* Sender, tessel::TMouseButton Button, tessel::TShiftState Shift,
                        int X, int Y);
    void NewGameClick();
    void pole3Click();
    void pole4Click();
    void pole5Click();
    void pole6Click();
};

extern TMainForm* MainForm;

// The painting bound to the form: its picture's canvas and its NLevel label, the game's field
// and pictures.
TFieldView FieldView(TMainForm& form);

} // namespace tessel
