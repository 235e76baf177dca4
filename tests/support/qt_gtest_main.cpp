// GoogleTest main for the tests that need Qt: our application object on the offscreen platform,
// in an environment the tests set themselves, and no test left blocked by a modal window.
#include "platform/application.h"
#include "tests/support/unexpected_modals.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The offscreen platform's description of screens side by side, 1000 logical pixels square,
// named screen0, screen1, ..., in a file that lasts as long as the program.
QString ScreensFile(int count) {
    QJsonArray screens;
    for (int i = 0; i < count; ++i)
        screens.append(QJsonObject{{"name", QStringLiteral("screen%1").arg(i)},
                                   {"x", 1000 * i},
                                   {"y", 0},
                                   {"width", 1000},
                                   {"height", 1000}});
    static QTemporaryFile file;
    if (!file.open() || file.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson()) < 0)
        std::abort();
    file.flush();
    return file.fileName();
}

// Screens of the device pixel ratios listed ("1,2,1.5"): offscreen ones, scaled by Qt itself
// as QT_SCREEN_SCALE_FACTORS scales a desktop's monitors. Qt 6.8's offscreen platform gives
// a window no ratio of its own screen's.
void UseScreens(const QString& ratios) {
    const QStringList list = ratios.split(u',');
    QStringList factors;
    for (int i = 0; i < list.size(); ++i)
        factors << QStringLiteral("screen%1=%2").arg(i).arg(list[i]);
    setenv("QT_QPA_PLATFORM", qPrintable("offscreen:configfile=" + ScreensFile(int(list.size()))),
           1);
    setenv("QT_SCREEN_SCALE_FACTORS", qPrintable(factors.join(u';')), 1);
}

// What the tests see must not depend on the caller's session: its locale (or none), display,
// platform plugin, scale factor, style or theme. --scale=F runs them on a screen scaled by F,
// --screens=R1,R2,... on offscreen screens of those device pixel ratios, --platform=xcb on the
// X server in DISPLAY, which their runner started for them.
void PinEnvironment(int& argc, char** argv) {
    const QByteArray display = qgetenv("DISPLAY");
    for (const char* name :
         {"LANGUAGE", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_SCALE_FACTOR",
          "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY",
          "QT_FONT_DPI", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_LOGGING_RULES"})
        unsetenv(name);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0) {
            setenv("QT_SCALE_FACTOR", argv[i] + 8, 1);
        } else if (std::strcmp(argv[i], "--platform=xcb") == 0) {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            setenv("DISPLAY", display.constData(), 1);
        } else if (std::strncmp(argv[i], "--screens=", 10) == 0) {
            UseScreens(QString(argv[i] + 10));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Test discovery runs this binary at build time, with no display and none of the test's
    // environment: listing needs no application.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    PinEnvironment(argc, argv);
    tessel::TApplication application(argc, argv);
    tessel::Application->Initialize();
    tessel::support::WatchForUnexpectedModals();
    return RUN_ALL_TESTS();
}
