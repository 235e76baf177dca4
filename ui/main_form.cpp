// The main window's handlers: start-up, painting, the commands and the mouse.
#include "ui/main_form.h"

#include "core/deal.h"
#include "core/moves.h"
#include "platform/application.h"
#include "ui/about_form.h"
#include "ui/help_form.h"
#include "view/painting.h"

namespace tessel {

TField Field;
TPictures Pictures;
TMainForm* MainForm = nullptr;

namespace {

const QString Title = QStringLiteral("Tessel");

TFieldView View() {
    return FieldView(*MainForm);
}

// The full repaint asked for by activation and painting; once the pictures are released on
// close, there is nothing left to paint with. Showing the window paints it, so the first frame
// has the field drawn once, by the paint handler.
void RepaintWhileOpen() {
    if (Pictures.Loaded())
        DrawField(View());
}

// The new-game and field-size commands hide the hints for good, whatever the answer to the
// question after.
void HideHints() {
    MainForm->Label1->SetVisible(false);
    MainForm->Label2->SetVisible(false);
}

// Whether the game in progress may be abandoned: with no game in progress it may, else the
// player is asked. Only an explicit Yes abandons the game; No, Escape, the close box or a box
// that failed to show all keep it.
bool MayAbandonGame() {
    if (Field.InGame != 1)
        return true;
    return Application->MessageBox(QStringLiteral("Вы действительно хотите прервать текущую игру?"),
                                   Title, MB_YESNO) == IDYES;
}

void ChangeFieldSize(int32_t size) {
    HideHints();
    if (!MayAbandonGame())
        return;
    Field.InGame = 0;
    ResetField(Field, size);
    DrawField(View());
}

} // namespace

TFieldView FieldView(TMainForm& form) {
    TLabel* const level = form.NLevel;
    return {form.Image->Canvas(), Field, Pictures, [level](const QString& caption) {
                level->SetCaption(caption);
                level->ScheduleRepaint();
            }};
}

TMainForm::TMainForm(QWidget* parent) : TForm(parent) {}

TMainForm::~TMainForm() {
    // The Exit command ends the program without closing the window: release here instead.
    ReleasePictures(Pictures);
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::FormCreate(QObject*) {
    MainForm = this;
    if (ClientHeight() != 320)
        SetClientHeight(320);
    if (ClientWidth() != 390)
        SetClientWidth(390);
    if (NLevel->Left() != 320)
        NLevel->SetLeft(320);
    LoadPictures(Pictures);
    Field.Layer = 0;
    ResetField(Field, 4);
    Field.InGame = 0;
}

void TMainForm::FormActivate(QObject*) {
    RepaintWhileOpen();
}

void TMainForm::FormPaint(QObject*) {
    RepaintWhileOpen();
}

void TMainForm::FormClose(QObject*) {
    ReleasePictures(Pictures);
}

void TMainForm::NewGameClick() {
    HideHints();
    if (!MayAbandonGame())
        return;
    DealField(Field);
    Field.InGame = 1;
    DrawField(View());
}

void TMainForm::ExitGameClick() {
    Application->Terminate();
}

void TMainForm::HelpGameClick() {
    HelpForm->ShowModal();
}

void TMainForm::AboutGameClick() {
    AboutForm->ShowModal();
}

void TMainForm::pole3Click() {
    ChangeFieldSize(3);
}
void TMainForm::pole4Click() {
    ChangeFieldSize(4);
}
void TMainForm::pole5Click() {
    ChangeFieldSize(5);
}
void TMainForm::pole6Click() {
    ChangeFieldSize(6);
}

void TMainForm::ImageMouseDown(QObject*, TMouseButton, TShiftState, int X, int Y) {
    if (!Pictures.Loaded())
        return;
    const TFieldView view = View();
    if (ArrowHit(view, X, Y)) {
        Field.Layer = (Field.Layer + 1) % 2;
        DrawField(view);
    }
    if (Field.InGame == 0)
        return;
    if (const auto place = CellAt(view, X, Y))
        for (const TPlaceOnLayer& changed : PressCell(Field, place->Column, place->Row))
            DrawCell(view, changed.Column, changed.Row);
    if (IsSolved(Field)) {
        Field.InGame = 0;
        Application->MessageBox(QStringLiteral("Головоломка разгадана успешно !"), Title, MB_OK);
    }
}

} // namespace tessel
