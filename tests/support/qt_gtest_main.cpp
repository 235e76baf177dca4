// GoogleTest main for the tests that need Qt: our application object on the offscreen platform,
// in an environment the tests set themselves, and no test left blocked by a modal window.
#include "platform/application.h"
#include "tests/support/unexpected_modals.h"

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

// A static Qt links in only the platform the system's programs use; the tests run offscreen.
#ifdef QT_STATIC
#include <QtPlugin>
Q_IMPORT_PLUGIN(QOffscreenIntegrationPlugin)
#endif

namespace {

// The offscreen platform's description of screens side by side, 1000 logical pixels square,
// named screen0, screen1, ..., in a file that lasts as long as the program. It is named
// relative to the current folder: the platform's options end at a colon, as in a drive letter.
QString ScreensFile(int count) {
    QJsonArray screens;
    for (int i = 0; i < count; ++i)
        screens.append(QJsonObject{{"name", QStringLiteral("screen%1").arg(i)},
                                   {"x", 1000 * i},
                                   {"y", 0},
                                   {"width", 1000},
                                   {"height", 1000}});
    static QTemporaryFile file(QStringLiteral("tessel-screens-XXXXXX.json"));
    if (!file.open() || file.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson()) < 0)
        std::abort();
    file.flush();
    return QDir::current().relativeFilePath(file.fileName());
}

// Screens of the device pixel ratios listed ("1,2,1.5"): offscreen ones, scaled by Qt itself
// as QT_SCREEN_SCALE_FACTORS scales a desktop's monitors. Qt 6.8's offscreen platform gives
// a window no ratio of its own screen's.
void UseScreens(const QString& ratios) {
    const QStringList list = ratios.split(u',');
    QStringList factors;
    for (int i = 0; i < list.size(); ++i)
        factors << QStringLiteral("screen%1=%2").arg(i).arg(list[i]);
    qputenv("QT_QPA_PLATFORM",
            ("offscreen:configfile=" + ScreensFile(int(list.size()))).toLocal8Bit());
    qputenv("QT_SCREEN_SCALE_FACTORS", factors.join(u';').toLocal8Bit());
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
        qunsetenv(name);
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TESSEL_TEST_FONT_DIR
    // The offscreen platform outside Unix has no fontconfig: it reads the faces of one folder.
    qputenv("QT_QPA_FONTDIR", TESSEL_TEST_FONT_DIR);
#endif
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0) {
            qputenv("QT_SCALE_FACTOR", argv[i] + 8);
        } else if (std::strcmp(argv[i], "--platform=xcb") == 0) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            qputenv("DISPLAY", display);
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
