// TApplication: the application object that creates the windows, runs the message loop,
// shows message boxes and shows exceptions that would otherwise end the program.
#pragma once

#include "platform/form.h"

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace tessel {

// Message box types and results, by their Windows values.
inline constexpr int MB_OK = 0x0;
inline constexpr int MB_YESNO = 0x4;
inline constexpr int MB_ICONERROR = 0x10;
inline constexpr int IDOK = 1;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

class TApplication {
public:
    // Starts Qt. When Qt cannot open a display the program ends there with status 1, saying
    // why in one line on standard error (on Windows, in a box).
    TApplication(int& argc, char** argv);
    ~TApplication();

    // The name of the program's desktop entry, which the platform matches windows to.
    void SetDesktopFileName(const QString& name) { QGuiApplication::setDesktopFileName(name); }

    // Installs the Russian texts of Qt's own dialogs and menus, and the program's icon.
    void Initialize();

    // Creates a form of class T, stores it in instance and has it built from its description,
    // which runs its creation handler. The first form created is the main form, built at once;
    // the others are created over it, which keeps them over it when shown.
    // The others are built when first shown, so that start-up builds and keeps nothing the
    // first frame does not show. The application owns its forms.
    template <typename T> void CreateForm(T*& instance) {
        auto form = std::make_unique<T>(Main);
        instance = form.get();
        Adopt(std::move(form));
    }

    // Shows the main form and runs the message loop until Terminate or the main form closes.
    void Run();
    void Terminate();

    // A modal box over all of the application's windows, without icon and with plain text
    // buttons; returns IDOK, IDYES or IDNO. Yes is the default of MB_YESNO; Escape, the close
    // box and a box that could not be shown count as No.
    int MessageBox(const QString& text, const QString& caption, int type);

    // The error box with the exception's message: a box like the others, with OK alone.
    void ShowException(const std::exception& error);
    void ShowException(const QString& message);

    TForm* MainForm() const { return Main; }

    // Answers message boxes in place of a person when set (tests); gets text, caption, type.
    // Exceptions shown come to it as MB_OK | MB_ICONERROR.
    std::function<int(const QString&, const QString&, int)> MessageBoxAnswerer;

private:
    void Adopt(std::unique_ptr<TForm> form);
    int ShowBox(const QString& text, const QString& caption, int type);

    // The Qt application object under ours, made first and gone last.
    std::unique_ptr<QApplication> QtApplication;
    std::vector<std::unique_ptr<TForm>> Forms;
    TForm* Main = nullptr;
};

// The one application object, set while it exists.
extern TApplication* Application;

} // namespace tessel
