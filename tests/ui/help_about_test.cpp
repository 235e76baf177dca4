// The Help and About windows: their texts, opening them, every way of closing them, and the
// field repainted when the main window is active again.
#include "window_fixture.h"

#include <QScrollBar>

using namespace tessel;
using namespace tessel::testing_ui;

namespace {

const QStringList HelpLines = {
    "      ПОМОЩЬ ПО ПРОГРАММЕ TESSEL",
    "      -----------------------------------------------------------",
    "      ",
    "      Эта программа - известная головоломка \"пятнашки\", но с некоторыми ",
    "дополнениями (вы можете играть на поле произвольного размера, но самое ",
    "главное - поле двухслойное).",
    "      После загрузки появится стандартное поле 4*4. Для изменения размеров ",
    "поля служит меню \"Поле\" или клавиши с F5 по F8. Для начала игры - ",
    "\"Файл\\Новая игра\" или просто F2.",
    "",
    "      ПРАВИЛА ИГРЫ",
    "      ----------------------------",
    "      На поле размером N*N в два слоя произвольно расположены ",
    "2*N*N-1клеток с написанными на них подряд идущими натуральными числами ",
    "начиная с 1. Одна клетка на поле пустая. Игроку разрешается сдвигать на ",
    "место пустой клетки одну из клеток с числами, в том числе и перемещая ",
    "клетки между слоями. Задача головоломки состоит в том, чтобы расположить ",
    "все числа в порядке возрастания, а пустую клетку за всеми числами (в ",
    "правом нижнем углу второго слоя). Расположение, которого необходимо ",
    "добиться, показывается перед игрой.",
    "",
    "      СЛОЖНОСТЬ",
    "      -----------------------",
    "      В программе, в отличие от стандартных \"пятнашек\", предусмотрены ",
    "игровые поля различной величины (от 3*3 до 6*6).",
    "      Поле 3*3 - очень простое и скорее всего может быть интересно либо ",
    "детям, младше 7 лет, либо в качестве тренировочного.",
    "      Поле 4*4 - стандартное поле \"пятнашек\". Сложность этого поля - ",
    "умеренная.",
    "      Поле 5*5 - игра на таком поле несколько более сложная, чем на ",
    "стандартном, но вполне реальна.",
    "      Поле 6*6 - поле для истинных ценителей. И не столько потому, что ",
    "остальные не смогут его пройти, сколько потому, что прохождение этого поля ",
    "займет достаточно много времени, даже при хорошей сноровке.",
    "",
    "      СИСТЕМНЫЕ ТРЕБОВАНИЯ",
    "      ------------------------------------------------",
    "      Windows 9x/NT и выше",
};

// Spoils the shown picture so that a repaint can be seen to have happened.
void Scribble() {
    TCanvas& canvas = MainForm->Image->Canvas();
    canvas.Brush.Color = clBlack;
    canvas.FillRect({40, 40, 280, 280});
}

} // namespace

TEST_F(MainWindow, HelpTextIsExactReadOnlyAndScrollsVertically) {
    EXPECT_EQ(Help->windowTitle(), "Помощь");
    EXPECT_EQ(Help->Memo->Lines(), HelpLines);
    EXPECT_TRUE(Help->Memo->isReadOnly());
    EXPECT_EQ(Help->Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Help->Memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Help->Memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(Help->ClientWidth(), 427);
    EXPECT_EQ(Help->ClientHeight(), 277);
    EXPECT_EQ(Help->OK->geometry(), QRect(0, 248, 425, 25));
}

TEST_F(MainWindow, AboutTexts) {
    EXPECT_EQ(About->windowTitle(), "О программе");
    const std::pair<TLabel*, QString> labels[] = {
        {About->Label1, "Tessel"},
        {About->Label2, "(пятнашки на двухслойном поле)"},
        {About->Label6, "Версия"},
        {About->Label7, "Tessel 1.0"},
        {About->Label13, "Статус"},
        {About->Label9, "Описание"},
        {About->Label10, "Головоломка \"пятнашки\""},
        {About->Label11, "на 17, 31, 49 и 71 фишку, стандартные пра-"},
        {About->Label12, "вила, двухслойное поле."}};
    for (const auto& [label, text] : labels) {
        EXPECT_EQ(label->Caption(), text);
        EXPECT_GE(label->width(), label->sizeHint().width()) << text.toStdString();
    }
    EXPECT_TRUE(About->Label1->font().bold());
    EXPECT_TRUE(About->Label1->font().underline());
    EXPECT_EQ(About->Label1->font().pixelSize(), 19);
    EXPECT_TRUE(About->Label6->font().underline());
    EXPECT_FALSE(About->Label7->font().bold());
    EXPECT_EQ(About->Image1->size(), QSize(236, 200));
    EXPECT_EQ(About->ClientWidth(), 487);
    EXPECT_EQ(About->ClientHeight(), 233);
}

// F1 and the About command open their windows modally; OK, Enter, Space and the close box all
// close them, and the main window, active again, repaints the field.
TEST_F(MainWindow, HelpAndAboutOpenAndCloseEveryWay) {
    struct Way {
        const char* how;
        std::function<void(TForm*, TButton*)> close;
    };
    const Way ways[] = {
        {"OK", [](TForm*, TButton* ok) { QTest::mouseClick(ok, Qt::LeftButton); }},
        {"Enter", [](TForm*, TButton* ok) { QTest::keyClick(ok, Qt::Key_Return); }},
        {"Space", [](TForm*, TButton* ok) { QTest::keyClick(ok, Qt::Key_Space); }},
        {"close box", [](TForm* form, TButton*) { form->close(); }},
    };
    Key(Qt::Key_F2);
    for (const Way& way : ways) {
        for (const bool help : {true, false}) {
            Scribble();
            const TField before = Field;
            TForm* form = help ? static_cast<TForm*>(Help.get()) : About.get();
            TButton* ok = help ? Help->OK : About->Button1;
            WithModal([&] { help ? Key(Qt::Key_F1) : Main->AboutGame->trigger(); },
                      [&](QWidget* modal) {
                          EXPECT_EQ(modal, form) << way.how;
                          EXPECT_TRUE(ok->hasFocus()) << way.how;
                          EXPECT_FALSE(Main->isActiveWindow());
                          way.close(form, ok);
                      });
            EXPECT_FALSE(form->isVisible()) << way.how;
            EXPECT_TRUE(QTest::qWaitForWindowActive(Main.get()));
            QTest::qWait(10);
            EXPECT_EQ(Main->Image->Bitmap(), FreshPicture()) << way.how << " help " << help;
            EXPECT_EQ(std::memcmp(&Field, &before, sizeof Field), 0);
        }
    }
}
