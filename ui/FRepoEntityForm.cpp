#include "ui/FRepoEntityForm.h"

#include "common/ApplicationExceptions.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_MsgDlg.h"

#include <QAction>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMenu>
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

bool TFRepoEntityForm::RunUserAction(const std::function<void()> &aAction)
{
    try {
        aAction();
        return true;
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Hata"), e.Message(), nullptr, dtOk);
    } catch (const std::exception &e) {
        TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Hata"), QString::fromUtf8(e.what()), nullptr, dtOk);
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
    RunUserAction([this] {
        if (PrepareSave())
            SaveEntity();
    });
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
