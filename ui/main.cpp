// Tessel's entry point: the application object, the three windows, the message loop.
#include "platform/application.h"
#include "ui/about_form.h"
#include "ui/help_form.h"
#include "ui/main_form.h"

#include <exception>

using namespace tessel;

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    try {
        Application->SetDesktopFileName(QStringLiteral(TESSEL_APP_ID));
        Application->Initialize();
        Application->CreateForm(MainForm);
        Application->CreateForm(AboutForm);
        Application->CreateForm(HelpForm);
        Application->Run();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
    return 0;
}
