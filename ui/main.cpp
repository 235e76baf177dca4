// Tessel's entry point: the application object, the three windows, the message loop.
#include "platform/application.h"
#include "ui/about_form.h"
#include "ui/help_form.h"
#include "ui/main_form.h"

#include <exception>

using namespace tessel;

int main(int argc, char** argv) {
    // Ends the program with one line and status 1 when Qt cannot open a display.
    TApplication application(argc, argv);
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
