// TAboutForm: the About window.
#pragma once

#include "platform/form.h"
#include "ui_about_form.h"

namespace tessel {

// A form whose widgets setupUi creates when BuildFromDescription is called.
class TAboutForm : public TForm, public Ui::TAboutForm {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

protected:
    void BuildFromDescription() override { setupUi(this); }
};

// Null until the constructor stores the new instance here.
extern TAboutForm* AboutForm;

} // namespace tessel
