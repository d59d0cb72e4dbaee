#pragma once

#include "ui/FRepoForm.h"
#include "ui/FormResult.h"

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QToolBar;

// What cards and document windows share: the launcher's parameters
// (FormStyle, LoadEntityId, CloseAfterSave, ReturnFormResult), the result
// they hand back, new or loaded record before showing, the tool bar's
// handlers, closing with a result after a save, and the unsaved-changes
// prompt before a new record or closing.
//
// The result is shared between window and opener: a window running
// non-modally hands it over at once (code 8) and still writes it when it is
// saved later; neither side can free it under the other.
class TFRepoEntityForm : public TFRepoForm {
    Q_OBJECT
    // 0: a window of its own (run modally), 1: an MDI child of the main window.
    Q_PROPERTY(int FormStyle MEMBER FFormStyle)
    Q_PROPERTY(int LoadEntityId MEMBER FLoadEntityId)
    Q_PROPERTY(bool CloseAfterSave MEMBER FCloseAfterSave)
    Q_PROPERTY(bool ReturnFormResult MEMBER FReturnFormResult)
public:
    explicit TFRepoEntityForm(QWidget *aOwner = nullptr);

    int FormStyle() const { return FFormStyle; }
    int LoadEntityId() const { return FLoadEntityId; }
    bool CloseAfterSave() const { return FCloseAfterSave; }
    bool ReturnFormResult() const { return FReturnFormResult; }
    const std::shared_ptr<TFormResult> &FormResult() const { return FFormResult; }

    // Starts a new record / loads the record aId (below 1: new).
    virtual void NewEntity() = 0;
    virtual void LoadEntity(int aId) = 0;

    // After a successful save: with CloseAfterSave the result becomes 1 with
    // the saved id under "EntityId" and a modal run ends; a window shown
    // non-modally stays open (only its result changes).
    void FinishSave(int aId);

    // The tool bar's handlers. Save and New run under the window's error
    // display: what they raise is shown and the window stays as it was.
    void btnSaveClick() override;
    virtual void btnNewClick();
    virtual void btnCloseClick();
    virtual void btnDeleteClick() {}
    virtual void btnCancelClick() {}
    virtual void btnHelpClick() {}
    virtual void btnSelectClick() {}

    bool FormCloseQuery() override;

    // A refused save takes the user to the field: aMessage under aTitle,
    // then the field's page made current (every tab or stack holding it,
    // scrolled into view) and the field focused. Without a field only the
    // message.
    void ShowFieldError(QWidget *aField, const QString &aTitle, const QString &aMessage);
    static void GoToField(QWidget *aField);
    // The control bound to a property of the window's record by its
    // MapControlName (the property the services' required and unique checks
    // name); nullptr when this window shows none.
    virtual QWidget *FieldControl(const QString &aPropertyName) const;

    // The tool bar ("BarManager") and its buttons by name ("btnSave", …).
    QToolBar *BarManager() const { return FBarManager; }
    QAction *Button(const QString &aName) const;
    QMenu *popMain() const { return FPopMain; }
    QMenu *popOzel() const { return FPopOzel; }

protected:
    // The window's own save: map the controls into the entity, check, have
    // the service save it, clear the modified flag and call FinishSave.
    // Raises to refuse (the window stays open and modified).
    virtual void SaveEntity() {}
    // The base step of Save before SaveEntity: commits what is being typed;
    // false stops the save silently.
    virtual bool PrepareSave();
    // Asks "Yapılan değişiklikleri kaydetmek istiyor musunuz?" when the
    // window holds unsaved changes; false when the action must stop (Cancel,
    // or Yes with a save that did not go through).
    bool ConfirmUnsavedChanges();
    // A card forgets its changes on No; a document leaves the flag to the
    // new document it sets up.
    virtual bool ClearModifiedOnNo() const = 0;

    // Runs a user's action; what it raises is shown in the message dialog
    // (EAbort silently). False when it raised.
    // A refused field (required or unique check) takes the user to its
    // control in aForm, when given.
    static bool RunUserAction(const std::function<void()> &aAction, TFRepoEntityForm *aForm = nullptr);
    // aAction as a slot for a button: run through RunUserAction.
    static std::function<void()> UserAction(std::function<void()> aAction)
    {
        return [aAction = std::move(aAction)] { RunUserAction(aAction); };
    }

    // Adds a button of the tool bar (or, with aOnBar false, one kept for
    // descendants to place), named aName.
    QAction *AddButton(const QString &aName, const QString &aCaption, bool aOnBar = true);
    // The button runs aHandler as a user's action of this window: what it
    // raises is shown and the window goes on (RunUserAction).
    void ConnectButton(QAction *aButton, std::function<void()> aHandler);

    // The launchers' common part: the four pairs that a launcher writes
    // behind the caller's (so that they win), then the window's new or loaded
    // record, showing it, and its result when asked for.
    static TFormParameters LauncherParameters(int aFormStyle, int aLoadEntityId, bool aCloseAfterSave,
                                              bool aReturnFormResult);
    static std::shared_ptr<TFormResult> Launch(std::unique_ptr<TFRepoEntityForm> aForm, TFormShowKind aShowKind);
    // A window of a class registered in the window registry, its parameters
    // written; raises when the class is not registered or is no such window.
    static std::unique_ptr<TFRepoEntityForm> CreateRegistered(const QString &aClassName, QWidget *aOwner,
                                                              const TFormParameters &aParameters);

    std::shared_ptr<TFormResult> FFormResult = std::make_shared<TFormResult>();

private:
    int FFormStyle = 0;
    int FLoadEntityId = 0;
    bool FCloseAfterSave = false;
    bool FReturnFormResult = false;
    QToolBar *FBarManager;
    QMenu *FPopMain;
    QMenu *FPopOzel;
};
