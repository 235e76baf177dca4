// TApplication on QApplication.
#include "platform/application.h"

#include "platform/bitmap.h"
#include "platform/startup.h"
#include "platform/window_manager.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>
#include <stdexcept>
#include <utility>

namespace tessel {

TApplication* Application = nullptr;

namespace {

// Exceptions thrown from a handler are caught here, before they would cross Qt's event loop,
// and shown; the program goes on.
class TGuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            if (Application)
                Application->ShowException(error);
        } catch (...) {
            if (Application)
                Application->ShowException(QStringLiteral("Неизвестная ошибка"));
        }
        return false;
    }
};

} // namespace

namespace {

// Qt takes any scale factor it can read as a number, and at 0, a negative one, nan, inf or one
// far too large it never shows a window and never says why. 16 is well beyond the densest
// screens made (about 4), and still starts.
constexpr double LargestScaleFactor = 16;

void RefuseUnusableScaleFactor() {
    bool isNumber = false;
    const QByteArray setting = qgetenv("QT_SCALE_FACTOR");
    const double factor = setting.toDouble(&isNumber);
    if (isNumber && !(factor > 0 && factor <= LargestScaleFactor))
        CannotStart(QStringLiteral("QT_SCALE_FACTOR=%1 is not a factor above 0 and at most %2")
                        .arg(QString::fromLocal8Bit(setting))
                        .arg(LargestScaleFactor));
}

// Asking a window for its X id marks it native, and Qt then makes the widgets beside it native
// windows too: for a message box, every child of the main window. Set before Qt starts.
std::unique_ptr<QApplication> MakeQtApplication(int& argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    RefuseUnusableScaleFactor();
    WatchQtStart();
    auto application = std::make_unique<TGuardedApplication>(argc, argv);
    QtStarted();
    return application;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QtApplication(MakeQtApplication(argc, argv)) {
    Application = this;
}

TApplication::~TApplication() {
    // The forms go before the QApplication they need, the main form last.
    while (!Forms.empty())
        Forms.pop_back();
    Application = nullptr;
}

void TApplication::Initialize() {
    // The interface is Russian whatever the system's language, Qt's own texts included.
    // On Windows and in a browser they are built in; elsewhere they come with the system's Qt.
#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
    const QString translations = QStringLiteral(":/translations");
#else
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    auto* translator = new QTranslator(QtApplication.get());
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         translations))
        QApplication::installTranslator(translator);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The window icon at 32 pixels and at 64, from their raw form: no image reader is needed
    // before the first frame. The 64-pixel picture is named as the 32-pixel one's twin of twice
    // the density, but it is added as an image of its own size (the raw form gives every image
    // a device pixel ratio of 1), which every screen has, not only those of that density.
    QIcon icon;
    for (const QString& file :
         {QStringLiteral(":/bitmaps/MAINICON.raw"), QStringLiteral(":/bitmaps/MAINICON@2x.raw")})
        icon.addPixmap(QPixmap::fromImage(RawPicture(file)));
    QApplication::setWindowIcon(icon);
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    TForm* const adopted = form.get();
    Forms.push_back(std::move(form));
    if (!Main) {
        Main = adopted;
        Main->Build();
    }
}

void TApplication::Run() {
    if (!Main)
        throw std::logic_error("no form has been created");
    // Closing the main form ends the application, whatever other windows exist.
    QObject::connect(Main, &TForm::OnClose, QtApplication.get(), &QApplication::quit);
    Main->ShowCentredAndActivate();
    QApplication::exec();
}

void TApplication::Terminate() {
    QApplication::quit();
}

int TApplication::MessageBox(const QString& text, const QString& caption, int type) {
    if (MessageBoxAnswerer)
        return MessageBoxAnswerer(text, caption, type);
    return ShowBox(text, caption, type);
}

int TApplication::ShowBox(const QString& text, const QString& caption, int type) {
    const QPointer<QWidget> wasActive = QApplication::activeWindow();
    // Over the window that was active, or the main form when none is (no window manager).
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton,
                    wasActive ? wasActive.data() : Main);
    box.setWindowModality(Qt::ApplicationModal);
    // Russian button texts even where Qt's translations are missing.
    if (type == MB_YESNO) {
        box.addButton(QMessageBox::Yes)->setText(QStringLiteral("Да"));
        box.addButton(QMessageBox::No)->setText(QStringLiteral("Нет"));
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    }
    // Plain text buttons: styles and platform themes that give standard buttons icons (the
    // generic X11 one does) would put coloured balls and arrows beside the words.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    OfferFrameFunctions(&box, ffMove | ffClose); // Qt's boxes offer resizing too
    const int answer = box.exec();
    // The window that was active before the box is active again.
    if (wasActive)
        wasActive->activateWindow();
    if (type == MB_YESNO)
        return answer == QMessageBox::Yes ? IDYES : IDNO;
    return IDOK;
}

void TApplication::ShowException(const std::exception& error) {
    ShowException(QString::fromUtf8(error.what()));
}

void TApplication::ShowException(const QString& message) {
    const QString caption = QApplication::applicationDisplayName();
    if (MessageBoxAnswerer)
        MessageBoxAnswerer(message, caption, MB_OK | MB_ICONERROR);
    else
        ShowBox(message, caption, MB_OK); // as plain as the others, with no icon either
}

} // namespace tessel
