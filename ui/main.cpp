// Tessel's entry point: the application object, the three windows, the message loop.
#include "platform/application.h"
#include "platform/display.h"
#include "ui/about_form.h"
#include "ui/help_form.h"
#include "ui/main_form.h"

#include <cstdio>
#include <exception>
#include <memory>

using namespace tessel;

int main(int argc, char** argv) {
    // Without a display Qt would abort with a core dump and a hint that does not apply.
    auto probe = std::make_unique<TDisplayProbe>(argc, argv);
    if (!probe->Problem().empty()) {
        std::fprintf(stderr, "tessel: cannot open a display: %s\n", probe->Problem().c_str());
        return 1;
    }
    TApplication application(argc, argv);
    probe.reset(); // Qt holds its own connection now
    try {
        Application->SetDesktopFileName(QStringLiteral(TESSEL_APP_ID));
        Application->Initialize();
        Application->CreateForm(MainForm);
        Application->CreateForm(AboutForm);
        Application->CreateForm(HelpForm);
        Application->Run();
    } catch (const std::exception& error) {
        // Shown, and reported as the failure it is to whoever started the program.
        Application->ShowException(error);
        return 1;
    }
    return 0;
}
