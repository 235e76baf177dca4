// THelpForm: the Help window.
#pragma once

#include "platform/form.h"
#include "ui_help_form.h"

namespace tessel {

// A form that gets its widgets from setupUi, through the BuildFromDescription override.
class THelpForm : public TForm, public Ui::THelpForm {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* parent = nullptr);

protected:
    void BuildFromDescription() override { setupUi(this); }
};

// Null until a THelpForm is constructed; a later one replaces it.
extern THelpForm* HelpForm;

} // namespace tessel
