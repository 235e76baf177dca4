// The Help and About windows: their texts, opening them, every way of closing them, and the
// field repainted when the main window is active again.
#include "tests/support/contrast.h"
#include "window_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <cmath>
#include <map>
#include <set>

using namespace tessel;
using namespace tessel::testing_ui;
using tessel::support::Contrast;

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

std::string Name(QColor colour) {
    return colour.name().toStdString();
}

// The most common colour of a label's area in the window's picture, which is its background,
// and the contrast of the label's most distinct pixel with it, which is its ink.
std::pair<QColor, double> BackgroundAndInk(const QImage& window, const TLabel* label) {
    const qreal scale = window.devicePixelRatio();
    const QRect area(label->mapTo(label->window(), QPoint(0, 0)) * scale, label->size() * scale);
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[window.pixel(x, y)];
    const QColor background(std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                                return a.second < b.second;
                            })->first);
    double ink = 1;
    for (const auto& [rgb, count] : counts)
        ink = std::max(ink, Contrast(QColor(rgb), background));
    return {background, ink};
}

// Restores the application's palette when the test ends, however it ends.
struct PaletteRestorer {
    QPalette Saved = QApplication::palette();
    ~PaletteRestorer() { QApplication::setPalette(Saved); }
};

// Spoils the shown picture so that a repaint can be seen to have happened.
void Scribble() {
    TCanvas& canvas = MainForm->Image->Canvas();
    canvas.Brush.Color = 0x00000000; // black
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

// The Help lines were broken by hand to fit the memo, and the About labels to fit the window,
// at the design's 11 px: in the face that stands in for the design's, no line wraps and no
// label has to shrink or runs past the window's edge.
TEST_F(MainWindow, HelpLinesAndAboutLabelsFitAtTheirSize) {
    Help->show(); // the memo's viewport has its real width once the window is shown
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Help.get(), support::WindowDeadline));
    TMemo* memo = Help->Memo;
    const QFontMetrics metrics(memo->font());
    EXPECT_EQ(memo->font().pixelSize(), 11);
    const int textArea = memo->viewport()->width() - 2 * qRound(memo->document()->documentMargin());
    EXPECT_EQ(memo->document()->blockCount(), HelpLines.size());
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        memo->document()->documentLayout()->blockBoundingRect(block); // lays the block out
        const QString line = block.text();
        // A line's closing space may run past the edge without breaking it.
        const int width =
            metrics.horizontalAdvance(QString(line).remove(QRegularExpression(" +$")));
        EXPECT_LE(width, textArea) << line.toStdString();
        EXPECT_EQ(block.layout()->lineCount(), 1) << line.toStdString();
    }
    const std::pair<TLabel*, int> labels[] = {
        {About->Label1, 19},  {About->Label2, 11},  {About->Label6, 11},
        {About->Label7, 11},  {About->Label13, 11}, {About->Label9, 11},
        {About->Label10, 11}, {About->Label11, 11}, {About->Label12, 11}};
    for (const auto& [label, height] : labels) {
        const std::string caption = label->Caption().toStdString();
        EXPECT_EQ(label->FontHeight(), height) << caption;
        EXPECT_LE(label->mapTo(About->Client, QPoint(label->width(), 0)).x(), About->ClientWidth())
            << caption;
    }
}

// The plain labels are in the window-text colour; the headings and the title are black on a
// light window and in the window-text colour on a dark one. Each is readable on the background
// it is drawn on, whether the palette was in force when About was built or changed after.
TEST_F(MainWindow, AboutLabelsAreReadableInAnyPalette) {
    const PaletteRestorer restorer;
    QPalette tinted = restorer.Saved; // light, with a window text that is not black
    tinted.setColor(QPalette::Window, QColor(0xf4, 0xf0, 0xe0));
    tinted.setColor(QPalette::WindowText, QColor(0x20, 0x30, 0x70));
    QPalette dark(QColor(0x3a, 0x3a, 0x3a), QColor(0x2a, 0x2a, 0x2a)); // like qt6ct's "darker"
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    QPalette amber = dark; // the same dark window, another text colour
    amber.setColor(QPalette::WindowText, QColor(0xff, 0xc0, 0x60));
    struct Case {
        const char* name;
        QPalette palette;
        bool light;
    };
    const Case cases[] = {{"default", restorer.Saved, true},
                          {"tinted", tinted, true},
                          {"dark", dark, false},
                          {"amber", amber, false},
                          {"default again", restorer.Saved, true}};
    const std::set<QString> headings = {"Label1", "Label6", "Label13", "Label9"};
    for (const Case& c : cases) {
        for (const bool builtAfter : {false, true}) {
            const std::string name = std::string(c.name) + (builtAfter ? ", built after" : "");
            QApplication::setPalette(c.palette);
            QCoreApplication::processEvents(); // the widgets learn of it through posted events
            std::unique_ptr<TAboutForm> fresh;
            TAboutForm* about = About.get();
            if (builtAfter) {
                fresh = std::make_unique<TAboutForm>();
                fresh->Build();
                about = fresh.get();
            }
            const QImage picture = about->grab().toImage();
            const QColor windowText = c.palette.color(QPalette::WindowText);
            for (TLabel* label : about->findChildren<TLabel*>()) {
                const QString what = label->objectName() + " " + QString::fromStdString(name);
                const QColor text = label->palette().color(label->foregroundRole());
                const bool heading = headings.count(label->objectName()) > 0;
                EXPECT_EQ(Name(text), Name(heading && c.light ? QColor(Qt::black) : windowText))
                    << what.toStdString();
                const auto [background, ink] = BackgroundAndInk(picture, label);
                EXPECT_EQ(Name(background), Name(c.palette.color(QPalette::Window)))
                    << what.toStdString();
                EXPECT_GE(ink, 4.5) << what.toStdString();
            }
        }
        // The main window's labels stay white boxes with black text over the picture.
        for (TLabel* label : Main->Client->findChildren<TLabel*>()) {
            EXPECT_EQ(Name(label->palette().color(QPalette::Window)), "#ffffff") << c.name;
            EXPECT_EQ(Name(label->palette().color(QPalette::WindowText)), "#000000") << c.name;
        }
    }
}

// F1 and the About command open their windows modally; OK, Enter, Space, the close box and
// Escape all close them, and the main window, active again, repaints the field.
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
        {"Escape", [](TForm* form, TButton*) { QTest::keyClick(form, Qt::Key_Escape); }},
        {"Enter on the form, its default button",
         [](TForm* form, TButton*) { QTest::keyClick(form, Qt::Key_Return); }},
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
            EXPECT_TRUE(QTest::qWaitForWindowActive(Main.get(), support::WindowDeadline));
            (void)QTest::qWaitFor([&] { return Main->Image->Bitmap() == FreshPicture(); },
                                  support::WindowDeadline); // checked just below
            EXPECT_EQ(Main->Image->Bitmap(), FreshPicture()) << way.how << " help " << help;
            EXPECT_EQ(Field, before);
        }
    }
}
