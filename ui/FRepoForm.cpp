/*
 * Shows a window as a modal dialog, an MDI child or a window of its own, and handles its
 * parameters, caption marker, keys and closing. Keys come in through an event filter on the
 * application, before the focused control sees them, and pass through HandleFormKey; one set to 0
 * there is normally swallowed. Esc, F2 and Save all start with PrepareActiveGrid, which takes
 * FActiveGrid anew from the focus. Two ways lead out: CloseWindow asks FormCloseQuery, while
 * SetModalResult stores a code and closes without asking.
 */
#include "ui/FRepoForm.h"
#include "ui/InputProperties.h"

#include "common/ApplicationExceptions.h"
#include "common/FormParametreHatasi.h"
#include "ui/FormResult.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_MsgDlg.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/TurkishKeyFilter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

using kalmora::ui::TDataSetState;
using kalmora::ui::TNorvik_cxGrid;

namespace {

TNorvik_cxGrid *GridAround(QWidget *aControl)
{
    for (QWidget *w = aControl; w; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<TNorvik_cxGrid *>(w))
            return grid;
    }
    return nullptr;
}

// The dialog of a modal run: closing it (Esc, the title bar) asks the window first.
class TFormDialog : public QDialog {
public:
    TFormDialog(QWidget *aParent, TFRepoForm *aForm) : QDialog(aParent), FForm(aForm) {}
    // QDialog sends both Esc and its own close event here, so either one is put to the window.
    // SetModalResult ends the run through done(), which does not come by here. If the window is
    // already gone, nothing is asked.
    void reject() override
    {
        if (!FForm || FForm->FormCloseQuery())
            QDialog::reject();
    }

private:
    QPointer<TFRepoForm> FForm;
};

const QString ModifiedMarker = QStringLiteral("(Düzeltme)");

// What a dialog may take of the screen: its free area less the window frame.
QSize RoomOnScreen(const QScreen *aScreen)
{
    const QScreen *screen = aScreen ? aScreen : QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    constexpr int FrameWidth = 16, FrameHeight = 40; // borders and title bar
    const QSize free = screen->availableGeometry().size();
    return QSize(free.width() - FrameWidth, free.height() - FrameHeight);
}

// Inherited properties are searched too, as propertyCount() includes them. Qt's own lookup by name
// respects case and would not find LoadEntityId under "loadentityid".
int FindProperty(const QMetaObject *aMeta, const QString &aName)
{
    for (int i = 0; i < aMeta->propertyCount(); ++i) {
        if (QString::compare(QLatin1String(aMeta->property(i).name()), aName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void WriteProperty(QObject *aForm, const QString &aName, const QVariant &aValue)
{
    const QMetaObject *meta = aForm->metaObject();
    const int index = FindProperty(meta, aName);
    if (index < 0)
        throw EFormParametreHatasi(aName + QStringLiteral(" Property Name Not Found! Check It Should Be Published Poperty!"));
    const QMetaProperty property = meta->property(index);
    if (!property.isWritable() || !property.write(aForm, aValue))
        throw Exception(QStringLiteral("\"%1\" özelliğine \"%2\" değeri yazılamadı.")
                            .arg(QLatin1String(property.name()), aValue.toString()));
}

} // namespace

// The QWidget parent stays null: aOwner is only remembered and does not free the window, so
// Execute can put it into the frame it chooses. FOwner becomes null by itself if the owner is
// destroyed first.
TFRepoForm::TFRepoForm(QWidget *aOwner)
    : QWidget(nullptr), FOwner(aOwner), FInputControlManager(new TNorvik_InputControlManager(this))
{
    QFont designFont(QStringLiteral("Segoe UI"));
    designFont.setPointSize(9);
    setFont(designFont);
    new TTurkishKeyFilter(this);
    connect(FInputControlManager, &TNorvik_InputControlManager::OnModified, this,
            &TFRepoForm::InputControlManagerModified);
    // Set on the application because keys go to the focused child, not to the window. In return
    // eventFilter sees the events of other windows as well and must sort out its own before it
    // acts.
    qApp->installEventFilter(this);
}

TFRepoForm::~TFRepoForm()
{
    qApp->removeEventFilter(this);
}

void TFRepoForm::SetFormParameters(QObject *aForm, const QVariantList &aPropNamesAndValues)
{
    if (aPropNamesAndValues.isEmpty())
        return;
    // Checked before the first write: "FormStyle", 1, "LoadEntityId" are three entries and raise
    // with no property touched. An error in a later pair leaves the earlier pairs written.
    if (aPropNamesAndValues.size() % 2 != 0)
        throw EFormParametreHatasi(QStringLiteral("Every Property Should Have Name and Value!"));
    for (qsizetype i = 0; i < aPropNamesAndValues.size(); i += 2)
        WriteProperty(aForm, aPropNamesAndValues.at(i).toString(), aPropNamesAndValues.at(i + 1));
}

void TFRepoForm::SetFormParameters(QObject *aForm, const TFormParameters &aParameters)
{
    for (const auto &[name, value] : aParameters)
        WriteProperty(aForm, name, value);
}

QMdiArea *TFRepoForm::MdiAreaOf(QWidget *aOwner)
{
    if (auto *area = qobject_cast<QMdiArea *>(aOwner))
        return area;
    if (auto *mainWindow = qobject_cast<QMainWindow *>(aOwner))
        return qobject_cast<QMdiArea *>(mainWindow->centralWidget());
    return nullptr;
}

int TFRepoForm::Execute(std::unique_ptr<TFRepoForm> aForm, TFormShowKind aShowKind)
{
    if (!aForm)
        return 0;
    QMdiArea *area = MdiAreaOf(aForm->Owner());
    // fskNone is modal only without an MDI area. fskNormal does not block; without an area the
    // window becomes a top-level one.
    const bool modal = aShowKind == fskModal || (aShowKind == fskNone && !area);

    if (modal) {
        TFRepoForm *form = aForm.release(); // the dialog frees it after the run
        TFormDialog dialog(form->Owner() ? form->Owner()->window() : nullptr, form);
        auto *layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        // A window taller or wider than the screen scrolls inside its dialog:
        // none of its controls is out of reach.
        const QSize room = RoomOnScreen(dialog.screen());
        // The smallest usable size decides, not the preferred one. With 688 pixels of room, a
        // minimum height of 650 is laid out directly, while 720 gets the scroll area.
        const QSize least = form->minimumSizeHint().expandedTo(form->minimumSize());
        if (least.width() > room.width() || least.height() > room.height()) {
            auto *scroll = new QScrollArea(&dialog);
            scroll->setObjectName(QStringLiteral("FormScrollArea"));
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            scroll->setWidget(form);
            layout->addWidget(scroll);
        } else {
            layout->addWidget(form);
        }
        dialog.setWindowTitle(form->windowTitle());
        connect(form, &QWidget::windowTitleChanged, &dialog, &QWidget::setWindowTitle);
        dialog.resize(form->size().expandedTo(form->sizeHint()).boundedTo(room));
        dialog.exec();
        // Read while the dialog, and the window inside it, still exist. Closing with Esc leaves
        // the window's code at 0, which is returned as Cancel.
        return form->ModalResult() != 0 ? form->ModalResult() : FormResultCode::Cancel;
    }

    TFRepoForm *form = aForm.release(); // freed when its window closes
    if (area) {
        QMdiSubWindow *sub = area->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        connect(form, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
        sub->show();
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    }
    return 0;
}

TNorvik_cxGrid *TFRepoForm::ActiveGrid() const
{
    return FActiveGrid;
}

// Walks up the parents because the window need not sit directly in its frame: Execute may have put
// a scroll area between them. The walk ends at the first top-level window.
QWidget *TFRepoForm::Frame() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<QDialog *>(w) || qobject_cast<QMdiSubWindow *>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The code is stored before closing, because Execute reads it once the run ends.
// FClosingWithResult is what lets closeEvent skip the question. It can be reset afterwards, since
// WA_DeleteOnClose deletes the window only when control is back in the event loop.
void TFRepoForm::SetModalResult(int aValue)
{
    FModalResult = aValue;
    FClosingWithResult = true;
    QWidget *frame = Frame();
    if (auto *dialog = qobject_cast<QDialog *>(frame))
        dialog->done(aValue);
    else if (frame)
        frame->close();
    else if (isWindow())
        close();
    FClosingWithResult = false;
}

// The question is asked on the way: by TFormDialog::reject() for a dialog, by closeEvent
// otherwise, since an MDI frame closes the widget inside it first.
void TFRepoForm::CloseWindow()
{
    QWidget *frame = Frame();
    if (auto *dialog = qobject_cast<QDialog *>(frame))
        dialog->reject();
    else if (frame)
        frame->close();
    else
        close();
}

void TFRepoForm::closeEvent(QCloseEvent *aEvent)
{
    if (!FClosingWithResult && !FormCloseQuery()) {
        aEvent->ignore();
        return;
    }
    QWidget::closeEvent(aEvent);
}

// The marker is taken off before it is put on, so it does not pile up: "(Düzeltme) Fatura" stays
// the same with aModified true and becomes "Fatura" with false.
QString TFRepoForm::ModifiedCaption(const QString &aCaption, bool aModified)
{
    const QString base = (aCaption.startsWith(ModifiedMarker) ? aCaption.mid(ModifiedMarker.size()) : aCaption).trimmed();
    return aModified ? ModifiedMarker + QLatin1Char(' ') + base : base;
}

void TFRepoForm::showEvent(QShowEvent *aEvent)
{
    QWidget::showEvent(aEvent);
    // Done at the first show only, when the constructors have added their buttons. FIsVisible is
    // not reset on hiding, so it means "has been shown", unlike QWidget::isVisible().
    if (!FIsVisible) {
        if (QObject *bars = findChild<QObject *>(QStringLiteral("BarManager")))
            kalmora::ui::TDevExpressHelpers::PrepareBarManager(bars);
    }
    if (!aEvent->spontaneous())
        Tools::SetInputControlManager(this, FInputControlManager);
    FIsVisible = true;
}

void TFRepoForm::InputControlManagerModified()
{
    if (ShowsModifiedMarker())
        setWindowTitle(ModifiedCaption(windowTitle(), FInputControlManager->Modified()));
}

bool TFRepoForm::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // Plain drop-downs and spin boxes of the window follow the own controls'
    // rule: the wheel changes a value only once the user has gone into it;
    // before that it goes on to the parents (a long card scrolls).
    if (aEvent->type() == QEvent::Polish || aEvent->type() == QEvent::Wheel) {
        auto *w = qobject_cast<QWidget *>(aWatched);
        if (w && TInputProperties::WheelNeedsFocus(w) && isAncestorOf(w)) {
            if (aEvent->type() == QEvent::Polish) {
                // WheelFocus is StrongFocus plus a wheel bit, so the whole mask is compared and
                // narrower policies are left alone. Without this change the wheel itself would
                // focus the control, which would then pass the hasFocus() test below.
                if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                    w->setFocusPolicy(Qt::StrongFocus);
            } else if (!w->hasFocus()) {
                aEvent->ignore();
                return true;
            }
        }
        return false;
    }
    // Once per key typed, at the control that has it: not again on every
    // parent it propagates to, nor when a grid hands it on to the cell editor
    // it opens (sent, not typed).
    if (aEvent->type() != QEvent::KeyPress || !aEvent->spontaneous())
        return false;
    // A window with nothing focused in it (an empty list) gets the keys itself.
    if (aWatched != QApplication::focusWidget() && (QApplication::focusWidget() || aWatched != this))
        return false;
    // The cast holds because the check above lets through only the focus widget or this window; a
    // key event for another kind of object has already returned.
    auto *control = static_cast<QWidget *>(aWatched);
    if (control != this && !isAncestorOf(control))
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(aEvent);
    TNorvik_cxGrid *grid = GridAround(control);
    // Ctrl+M acts as Enter in a grid cell's editor.
    if (grid && control != static_cast<QWidget *>(grid) && keyEvent->key() == Qt::Key_M &&
        keyEvent->modifiers() == Qt::ControlModifier) {
        // Events sent by the program are not spontaneous, so these two pass this filter without
        // being handled as new keys.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(control, &release);
        return true;
    }
    int key = keyEvent->key();
    if (grid && (key == Qt::Key_Plus || key == Qt::Key_Minus) && (keyEvent->modifiers() & Qt::KeypadModifier) &&
        QApplication::activeWindow() == window()) {
        bool handled = false;
        HandleGridPlusMinus(key, handled);
        if (handled)
            return true;
    }
    // Reset for each key: left over from an earlier Esc, it would let a key that was already used
    // through to the control.
    FPassKeyOn = false;
    HandleFormKey(key);
    // Esc that nothing in the window took closes it, whatever frame it has
    // (an MDI child has none that would); a window inside another leaves it
    // to the outer one.
    if (key == Qt::Key_Escape && !FPassKeyOn && !IsInsideAnotherForm()) {
        key = 0;
        CloseWindow();
    }
    // A key the window used is not acted on again by the control or by the
    // window around it (a dialog would close on Esc).
    return key == 0 && !FPassKeyOn;
}

bool TFRepoForm::IsInsideAnotherForm() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<TFRepoForm *>(w))
            return true;
    return false;
}

void TFRepoForm::HandleFormKey(int &aKey)
{
    QWidget *focused = QApplication::focusWidget();
    if (aKey == Qt::Key_Escape) {
        if (!PrepareActiveGrid(focused, false))
            return;
        kalmora::ui::TGridModel *model = FActiveGrid->DataSource();
        if (!model)
            return;
        aKey = 0;
        // A new row is cancelled at the first Esc, even with an editor open. In an existing row
        // that is being edited, the first Esc closes the cell editor, the second cancels the row
        // and a third closes the window.
        if (model->State() == TDataSetState::dsInsert)
            model->Cancel();
        else if (FActiveGrid->ActiveEditor())
            FPassKeyOn = true; // its delegate closes it without taking the value
        else
            model->Cancel();
    } else if (aKey == Qt::Key_F2) {
        // An open editor has been written into its row by now, so IsEditing() tells whether there
        // is a row to post. If there is, F2 is used up even when the row is refused, and an
        // override will not save on it.
        if (PrepareActiveGrid(focused, true) && FActiveGrid->DataSource()) {
            if (FActiveGrid->DataSource()->IsEditing()) {
                aKey = 0;
                // A refused row is told and stays in edit; nothing leaves the key's handler.
                FActiveGrid->DataSource()->PostShown();
            }
        } else {
            CommitActiveEdit(focused);
        }
    }
}

void TFRepoForm::HandleGridPlusMinus(int &aKey, bool &aHandled)
{
    Q_UNUSED(aKey);
    Q_UNUSED(aHandled);
    QCoreApplication::processEvents();
}

void TFRepoForm::ScaleForSmallScreen()
{
    const QScreen *shown = screen();
    if (!shown || shown->size() != QSize(1366, 768))
        return;
    // About 0.813: a width of 1000 becomes 813 and a 9 point font about 7.3. It works from the
    // current size and font, so a second call would shrink the window again.
    const double factor = 1366.0 / 1680.0;
    QFont scaled = font();
    scaled.setPointSizeF(scaled.pointSizeF() * factor);
    setFont(scaled);
    resize(int(width() * factor), int(height() * factor));
}

// Post() lets a refusal out as an exception, unlike the PostShown() of F2, so that a caller about
// to save learns that the row was not accepted.
void TFRepoForm::btnSaveClick()
{
    QWidget *focused = QApplication::focusWidget();
    if (!PrepareActiveGrid(focused, true))
        CommitActiveEdit(focused);
    else if (FActiveGrid->DataSource() && FActiveGrid->DataSource()->IsEditing())
        FActiveGrid->DataSource()->Post();
}

// FActiveGrid is replaced on each call, with null when aControl is in no grid, so it may be used
// unchecked only after true. An open editor counts by itself, because what is typed may not have
// reached the row yet.
bool TFRepoForm::PrepareActiveGrid(QWidget *aControl, bool aCommit)
{
    FActiveGrid = GridAround(aControl);
    if (!FActiveGrid)
        return false;
    QWidget *editor = FActiveGrid->ActiveEditor();
    const bool result = (FActiveGrid->DataSource() && FActiveGrid->DataSource()->IsEditing()) || editor;
    if (result && editor && aCommit)
        FActiveGrid->PostEditor();
    return result;
}

bool TFRepoForm::CommitActiveEdit(QWidget *aControl)
{
    if (!aControl)
        return true;
    if (TNorvik_cxGrid *grid = GridAround(aControl)) {
        if (aControl != static_cast<QWidget *>(grid) && grid->ActiveEditor())
            grid->PostEditor();
        return true;
    }
    // The focus may be on an inner part of the editor, so the editor is looked for among the
    // parents, up to this window.
    for (QWidget *w = aControl; w && w != this; w = w->parentWidget()) {
        if (auto *date = qobject_cast<TNorvik_cxDateEdit *>(w)) {
            QString errorText;
            if (date->ValidateEdit(&errorText))
                return true;
            TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Uyarı"), errorText, date, dtOk);
            return false;
        }
        if (auto *amount = qobject_cast<TNorvik_cxCurrencyEdit *>(w)) {
            amount->Validate();
            return true;
        }
    }
    return true;
}

// The buttons belong to this window, but the returned row has no parent yet: the caller must add
// it to a layout. "Tamam" does not close anything by itself; aTamam does that, with
// SetModalResult. It is kept for later clicks, so whatever it captures must outlive this call.
QHBoxLayout *TFRepoForm::TamamVazgecSatiri(std::function<void()> aTamam, QPushButton *&aTamamButton,
                                           QPushButton *&aVazgecButton)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    aTamamButton = new QPushButton(QStringLiteral("Tamam"), this);
    aTamamButton->setObjectName(QStringLiteral("btnTamam"));
    aVazgecButton = new QPushButton(QStringLiteral("Vazgeç"), this);
    aVazgecButton->setObjectName(QStringLiteral("btnVazgec"));
    buttons->addWidget(aTamamButton);
    buttons->addWidget(aVazgecButton);
    connect(aTamamButton, &QPushButton::clicked, this, [aTamam = std::move(aTamam)] {
        try {
            aTamam();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });
    connect(aVazgecButton, &QPushButton::clicked, this, [this] { SetModalResult(FormResultCode::Cancel); });
    return buttons;
}
