// TAboutForm: everything it shows comes from its description.
#include "ui/about_form.h"

namespace tessel {

TAboutForm* AboutForm = nullptr;

TAboutForm::TAboutForm(QWidget* parent) : TForm(parent) {
    AboutForm = this;
}

} // namespace tessel
