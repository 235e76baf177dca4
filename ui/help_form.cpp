// THelpForm: everything it shows comes from its description.
#include "ui/help_form.h"

namespace tessel {

THelpForm* HelpForm = nullptr;

THelpForm::THelpForm(QWidget* parent) : TForm(parent) {
    HelpForm = this;
}

} // namespace tessel
