#include "ui/FRepoEntityForm.h"

#include "common/ApplicationExceptions.h"
#include "data/VeritabaniHatasi.h"
#include "ui/EntityControlMapper.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_MsgDlg.h"

#include <QAction>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString UnsavedChangesQuestion = QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?");

} // namespace

TFRepoEntityForm::TFRepoEntityForm(QWidget *aOwner)
    : TFRepoForm(aOwner), FBarManager(new QToolBar(this)), FPopMain(new QMenu(this)), FPopOzel(new QMenu(this))
{
    FBarManager->setObjectName(QStringLiteral("BarManager"));
    FBarManager->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    FPopMain->setObjectName(QStringLiteral("popMain"));
    FPopOzel->setObjectName(QStringLiteral("popOzel"));
    FFormResult->SetResult(FormResultCode::Closed);
}

QAction *TFRepoEntityForm::AddButton(const QString &aName, const QString &aCaption, bool aOnBar)
{
    auto *action = new QAction(aCaption, this);
    action->setObjectName(aName);
    if (aOnBar)
        FBarManager->addAction(action);
    return action;
}

QAction *TFRepoEntityForm::Button(const QString &aName) const
{
    return findChild<QAction *>(aName, Qt::FindDirectChildrenOnly);
}

TFormParameters TFRepoEntityForm::LauncherParameters(int aFormStyle, int aLoadEntityId, bool aCloseAfterSave,
                                                     bool aReturnFormResult)
{
    return {{QStringLiteral("FormStyle"), aFormStyle},
            {QStringLiteral("LoadEntityId"), aLoadEntityId},
            {QStringLiteral("CloseAfterSave"), aCloseAfterSave},
            {QStringLiteral("ReturnFormResult"), aReturnFormResult}};
}

std::shared_ptr<TFormResult> TFRepoEntityForm::Launch(std::unique_ptr<TFRepoEntityForm> aForm,
                                                      TFormShowKind aShowKind)
{
    if (aForm->LoadEntityId() < 1)
        aForm->NewEntity();
    else
        aForm->LoadEntity(aForm->LoadEntityId());
    std::shared_ptr<TFormResult> result = aForm->ReturnFormResult() ? aForm->FormResult() : nullptr;
    TFRepoForm::Execute(std::move(aForm), aShowKind);
    return result;
}

std::unique_ptr<TFRepoEntityForm> TFRepoEntityForm::CreateRegistered(const QString &aClassName, QWidget *aOwner,
                                                                     const TFormParameters &aParameters)
{
    std::unique_ptr<QWidget> window = TWindowRegistry::Instance().Create(aClassName, aOwner, aParameters, false);
    if (!window)
        throw Exception(TWindowRegistry::NotRegisteredMessage(aClassName));
    auto *form = qobject_cast<TFRepoEntityForm *>(window.get());
    if (!form)
        throw Exception(QStringLiteral("%1 bir kart ya da belge penceresi değil.").arg(aClassName));
    window.release();
    return std::unique_ptr<TFRepoEntityForm>(form);
}

void TFRepoEntityForm::FinishSave(int aId)
{
    if (!FCloseAfterSave)
        return;
    FFormResult->SetResult(FormResultCode::Ok);
    FFormResult->SetValue(QStringLiteral("EntityId"), aId);
    if (qobject_cast<QDialog *>(Frame()))
        SetModalResult(FormResultCode::Ok);
}

void TFRepoEntityForm::GoToField(QWidget *aField)
{
    if (!aField)
        return;
    for (QWidget *child = aField, *parent = aField->parentWidget(); parent;
         child = parent, parent = parent->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(parent);
        if (!stack || stack->indexOf(child) < 0)
            continue;
        // A tab widget's pages sit in its own stack: the tab bar must follow.
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(child);
        else
            stack->setCurrentWidget(child);
    }
    for (QWidget *parent = aField->parentWidget(); parent; parent = parent->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(parent))
            scroll->ensureWidgetVisible(aField);
    aField->window()->activateWindow();
    aField->setFocus(Qt::OtherFocusReason);
}

void TFRepoEntityForm::ShowFieldError(QWidget *aField, const QString &aTitle, const QString &aMessage)
{
    TNorvik_MsgDlg::ShowMsgDlg(aTitle, aMessage, nullptr, dtOk);
    GoToField(aField);
}

QWidget *TFRepoEntityForm::FieldControl(const QString &aPropertyName) const
{
    return TEntityControlMapper::controlOfMember(const_cast<TFRepoEntityForm *>(this), aPropertyName);
}

void TFRepoEntityForm::ConnectButton(QAction *aButton, std::function<void()> aHandler)
{
    connect(aButton, &QAction::triggered, this,
            [this, aHandler = std::move(aHandler)] { RunUserAction(aHandler, this); });
}

bool TFRepoEntityForm::RunUserAction(const std::function<void()> &aAction, TFRepoEntityForm *aForm)
{
    try {
        aAction();
        return true;
    } catch (const EAbort &) {
    } catch (const EEntityFieldCannotBeEmpty &e) {
        TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Hata"), e.Message(), nullptr, dtOk);
        if (aForm)
            GoToField(aForm->FieldControl(e.PropertyName));
    } catch (const EEntityAlreadyExist &e) {
        TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Hata"), e.Message(), nullptr, dtOk);
        if (aForm)
            GoToField(aForm->FieldControl(e.PropertyName));
    } catch (const Exception &e) {
        TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Hata"), e.Message(), nullptr, dtOk);
    } catch (const std::exception &e) {
        TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Hata"), HataMesaji(e), nullptr, dtOk);
    }
    return false;
}

bool TFRepoEntityForm::PrepareSave()
{
    TFRepoForm::btnSaveClick();
    return true;
}

void TFRepoEntityForm::btnSaveClick()
{
    RunUserAction(
        [this] {
            if (PrepareSave())
                SaveEntity();
        },
        this);
}

bool TFRepoEntityForm::ConfirmUnsavedChanges()
{
    if (!InputControlManager()->Modified())
        return true;
    switch (TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Onay"), UnsavedChangesQuestion, nullptr, dtYesNoCancel)) {
    case mrYes:
        btnSaveClick();
        // A save that was refused keeps the changes, and the window with them.
        return !InputControlManager()->Modified();
    case mrNo:
        if (ClearModifiedOnNo())
            InputControlManager()->SetModified(false);
        return true;
    default:
        return false;
    }
}

void TFRepoEntityForm::btnNewClick()
{
    if (!ConfirmUnsavedChanges())
        return;
    RunUserAction([this] { NewEntity(); });
}

void TFRepoEntityForm::btnCloseClick()
{
    CloseWindow();
}

bool TFRepoEntityForm::FormCloseQuery()
{
    return ConfirmUnsavedChanges();
}
