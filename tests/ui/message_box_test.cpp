// The real message boxes show plain text buttons and no icon even under a style that gives
// dialog buttons icons, as the generic X11 platform theme does: the abandon question, the solved
// message and the error box shown for an exception.
#include "core/moves.h"
#include "window_fixture.h"

#include <QProxyStyle>
#include <QStyleFactory>

using namespace tessel;
using namespace tessel::testing_ui;

namespace {

class ButtonsWithIcons : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Answering 1 here makes QDialogButtonBox put icons on its standard buttons, whatever the
        // wrapped style says; the other hints go through to it unchanged.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class MessageBoxes : public MainWindow {
protected:
    void SetUp() override {
        // The name is read first because setStyle deletes the style it replaces; TearDown can then
        // only create a new one from the name.
        StyleBefore = QApplication::style()->name();
        // The proxy owns the created style and the application owns the proxy, so neither is
        // deleted here.
        QApplication::setStyle(new ButtonsWithIcons(QStyleFactory::create(StyleBefore)));
        // Runs after the style change, so that the window is set up under the icon-giving style.
        MainWindow::SetUp();
    }
    void TearDown() override {
        MainWindow::TearDown();
        QApplication::setStyle(QStyleFactory::create(StyleBefore));
    }
    QString StyleBefore;
};

} // namespace

TEST_F(MessageBoxes, PlainButtonsAndNoIconWhateverTheStyle) {
    // If the style had no Yes icon, the check for null button icons below would pass without
    // proving anything.
    const QIcon yesIcon = QApplication::style()->standardIcon(QStyle::SP_DialogYesButton);
    ASSERT_FALSE(yesIcon.isNull()) << "the style must give standard buttons icons to test this";
    struct Box {
        const char* what;
        std::function<void()> open;
        QString text, caption;
        QStringList buttons;
    };
    const Box boxes[] = {
        {"abandon question",
         [this] {
             // F5 asks the abandon question only while a game is running.
             Field.InGame = 1;
             Key(Qt::Key_F5);
         },
         "Вы действительно хотите прервать текущую игру?",
         "Tessel",
         {"Да", "Нет"}},
        {"solved message",
         [this] {
             ResetField(Field, 5);
             Field.InGame = 1;
             Press(3, 3);
         },
         "Головоломка разгадана успешно !",
         "Tessel",
         {"OK"}},
        {"error box",
         [] { Application->ShowException(QStringLiteral("Файл не найден")); },
         "Файл не найден",
         QApplication::applicationDisplayName(),
         {"OK"}},
    };
    ShowRealBoxes();
    for (const Box& box : boxes) {
        WithModal(box.open, [&](QWidget* modal) {
            auto* shown = qobject_cast<QMessageBox*>(modal);
            // Fatal, because the lines below dereference the pointer.
            ASSERT_NE(shown, nullptr) << box.what;
            EXPECT_EQ(shown->text(), box.text) << box.what;
            EXPECT_EQ(shown->windowTitle(), box.caption) << box.what;
            EXPECT_EQ(shown->icon(), QMessageBox::NoIcon) << box.what;
            // setIconPixmap leaves icon() at NoIcon, so a custom picture would show up only here.
            EXPECT_TRUE(shown->iconPixmap().isNull()) << box.what;
            QStringList texts;
            for (QAbstractButton* button : shown->buttons()) {
                texts << button->text();
                EXPECT_TRUE(button->icon().isNull())
                    << box.what << ": " << button->text().toStdString();
            }
            // Button order depends on the platform's layout: "Нет", "Да" sorts to "Да", "Нет" and
            // still matches.
            texts.sort();
            QStringList wanted = box.buttons;
            wanted.sort();
            EXPECT_EQ(texts, wanted) << box.what;
            // Closing ends the modal loop, so that box.open can return and the next box can be
            // tried.
            shown->close();
        });
    }
}
