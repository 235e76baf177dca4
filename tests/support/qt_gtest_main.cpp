// GoogleTest main for the tests that need Qt: our application object on the offscreen platform,
// in an environment the tests set themselves.
#include "platform/application.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The offscreen platform's description of screens side by side, 1000 pixels square, with the
// device pixel ratios listed ("1,2,1.5"), in a file that lasts as long as the program.
QString ScreensFile(const QString& ratios) {
    QJsonArray screens;
    int x = 0;
    for (const QString& ratio : ratios.split(u',')) {
        screens.append(QJsonObject{{"name", QStringLiteral("screen%1").arg(screens.size())},
                                   {"x", x},
                                   {"y", 0},
                                   {"width", 1000},
                                   {"height", 1000},
                                   {"dpr", ratio.toDouble()}});
        x += 1000;
    }
    static QTemporaryFile file;
    if (!file.open() || file.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson()) < 0)
        std::abort();
    file.flush();
    return file.fileName();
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
            setenv("QT_QPA_PLATFORM",
                   qPrintable("offscreen:configfile=" + ScreensFile(QString(argv[i] + 10))), 1);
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
    return RUN_ALL_TESTS();
}
