#pragma once

#include "common/ApplicationConsts.h"
#include "ui/FRepoForm.h"
#include "ui/FormResult.h"
#include "ui/Norvik_cxGrid.h"

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;

namespace kalmora::ui {
class TGridModel;
class TNorvik_cxPopupMenu;
} // namespace kalmora::ui

// Offered Enter first (to post a row edited in place); false ends the Enter.
using TFuncOfExecuteEnterKey = std::function<bool()>;

// Base of the browse-and-select lists. One window serves two uses: a browser
// (non-modal, records are created, edited and deleted from it) and a selector
// (modal, hands back the ids of the chosen rows in its SelectionResult).
// A list supplies LoadBrowseList and the handlers btnNewClick, btnEditClick,
// btnDeleteClick and btnSelectClick; every route to them (buttons, Insert,
// F3, Enter, double click, the Delete key, the context menu) goes through
// PressNew/PressEdit/PressDelete/PressSelect, which check the active user's
// right for the list's section code each time — a hidden button is not the
// only guard.
class TFRepoSecim : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(bool MultiSelect MEMBER FMultiSelect)
    Q_PROPERTY(bool SelectionMode MEMBER FSelectionMode)
public:
    explicit TFRepoSecim(QWidget *aOwner = nullptr);
    ~TFRepoSecim() override;

    // Opens a list non-modally (an MDI child of an MDI owner); it frees itself when closed.
    template <typename TList>
    static void ExecuteAsBrowser(QWidget *aOwner, QVariantList aPropNamesAndValues = {})
    {
        aPropNamesAndValues << QStringLiteral("SelectionMode") << false;
        TFRepoForm::Execute(CreateAndSetupForm<TList>(aOwner, aPropNamesAndValues), fskNormal);
    }
    // Runs a list modally as a selector and hands back its result: code 1
    // with the chosen ids, or code 2 and no ids.
    template <typename TList>
    static std::shared_ptr<TSelectionResult<int>> ExecuteAsSelector(QWidget *aOwner,
                                                                    QVariantList aPropNamesAndValues = {})
    {
        aPropNamesAndValues << QStringLiteral("SelectionMode") << true;
        return RunSelector(CreateAndSetupForm<TList>(aOwner, aPropNamesAndValues));
    }
    // The same for a list registered in the window registry; nullptr (the
    // user told so) when the class is not registered or is not a list.
    static QString NotAListMessage(const QString &aClassName);
    static void ExecuteAsBrowser(const QString &aClassName, QWidget *aOwner, TFormParameters aParameters = {});
    static std::shared_ptr<TSelectionResult<int>> ExecuteAsSelector(const QString &aClassName, QWidget *aOwner,
                                                                    TFormParameters aParameters = {});

    bool MultiSelect() const { return FMultiSelect; }
    bool SelectionMode() const { return FSelectionMode; }
    const std::shared_ptr<TSelectionResult<int>> &SelectionResult() const { return FSelectionResult; }

    // Shows New, Edit and Delete by the active user's rights for the section
    // code and keeps the code for the checks inside the actions. A blank
    // code changes nothing.
    void ApplyBolumYetkisi(const QString &aBolumKodu);
    const QString &BolumKodu() const { return FBolumKodu; }

    // The actions, whichever key, button or click asks for them. New, Edit
    // and Delete run only with the active user's right (else its message is
    // shown); Select only in selection mode. Errors are shown, never passed on.
    void PressNew();
    void PressEdit();
    void PressDelete();
    void PressSelect();
    // Enter: the list's Enter function first, then Select (selector) or Edit (browser).
    void ExecuteEnter();

    // Search box keys: Page Up/Down and Up/Down move in the list (the text
    // keeps the focus), Enter runs the Enter action; aKey is 0 when used.
    void SearchTextKeyDown(int &aKey);

    // (Re)loads the list; reloads only when forced or when the search changed.
    virtual void LoadBrowseList(bool aforceLoadBrowseList) = 0;

    // The controls of the design.
    QToolBar *BarManager() const { return FBar; }
    QAction *btnNew() const { return FbtnNew; }
    QAction *btnEdit() const { return FbtnEdit; }
    QAction *btnDelete() const { return FbtnDelete; }
    QAction *btnGridMode() const { return FbtnGridMode; }
    QAction *btnDetailsMonitor() const { return FbtnDetailsMonitor; }
    QAction *btnPrint() const { return FbtnPrint; }
    QAction *btnDetail() const { return FbtnDetail; }
    QAction *btnSelect() const { return FbtnSelect; }
    QAction *btnHelp() const { return FbtnHelp; }
    QAction *btnClose() const { return FbtnClose; }
    QAction *btnLocal() const { return FbtnLocal; }
    QMenu *popOzel() const { return FpopOzel; }
    kalmora::ui::TNorvik_cxPopupMenu *popMain() const { return FpopMain; }
    // The page the list puts its search fields on.
    QWidget *cxTabSheet1() const { return FSearchPage; }
    kalmora::ui::TNorvik_cxGrid *BrowseGrid() const { return FBrowseGrid; }
    kalmora::ui::TGridModel *BrowseGridModel() const { return FBrowseGridModel.get(); }
    QTabWidget *pcAdditionalInfo() const { return FpcAdditionalInfo; }
    QWidget *pnlClientBottom() const { return FpnlClientBottom; }
    QTabWidget *pcAdditionalInfoBottom() const { return FpcAdditionalInfoBottom; }

    // The id (column "ID") of the focused row, -1 without one.
    int FocusedId() const;
    // Hands back the ids of the marked rows, or the focused row's when none
    // is marked, as the selection and closes with Ok; nothing without an id.
    void ReturnMarkedOrFocused();

    // Opens a card by class name through the card base, modally, for id
    // (below 1: a new record), closing after its save; reloads the list when
    // it was saved; aParameters go to the card. Returns the card's result
    // code; 0 when the card is not registered (the user is told).
    int ExecuteKart(const QString &aKartClassName, int aId, const TFormParameters &aParameters = {});

    // Per-user settings key of this list: its class name, "." and aName.
    QString AyarKey(const QString &aName) const;

protected:
    // The list's handlers; the base's do nothing.
    virtual void btnNewClick() {}
    virtual void btnEditClick() {}
    virtual void btnDeleteClick() {}
    virtual void btnSelectClick() {}
    virtual void btnCloseClick();
    void btnGridModeClick();
    void btnDetailsMonitorClick();
    // Keys of the list grid: F5 reloads (not forced), Delete deletes.
    void BrowseGridViewKeyDown(QKeyEvent *aEvent);

    void HandleFormKey(int &aKey) override;
    bool ShowsModifiedMarker() const override { return false; }
    void showEvent(QShowEvent *aEvent) override;

    bool isShiftPressed = false;
    TFuncOfExecuteEnterKey FExecuteEnterKey;

    // A handler of a user's action: what it raises is shown, the list goes on.
    void RunAction(const std::function<void()> &aAction);

private:
    static std::shared_ptr<TSelectionResult<int>> RunSelector(std::unique_ptr<TFRepoSecim> aList);
    static std::unique_ptr<QWidget> CreateRegistered(const QString &aClassName, QWidget *aOwner,
                                                     const TFormParameters &aParameters);
    // Raises the missing-right exception of the action for the list's section code.
    void CheckRight(TYetkiAksiyonTipi aAksiyon) const;
    void RestoreSettings();
    void StoreSettings();

    bool FMultiSelect = false;
    bool FSelectionMode = false;
    bool FSettingsRestored = false;
    QString FBolumKodu;
    QString FAyarClassName;
    std::shared_ptr<TSelectionResult<int>> FSelectionResult;
    std::unique_ptr<kalmora::ui::TGridModel> FBrowseGridModel;

    QToolBar *FBar;
    QAction *FbtnNew, *FbtnEdit, *FbtnDelete, *FbtnGridMode, *FbtnDetailsMonitor, *FbtnPrint, *FbtnDetail,
        *FbtnSelect, *FbtnHelp, *FbtnClose, *FbtnLocal;
    QMenu *FpopOzel;
    kalmora::ui::TNorvik_cxPopupMenu *FpopMain;
    QWidget *FSearchPage;
    kalmora::ui::TNorvik_cxGrid *FBrowseGrid;
    QSplitter *FsplRight;
    QTabWidget *FpcAdditionalInfo;
    QSplitter *FsplClientTop;
    QWidget *FpnlClientBottom;
    QTabWidget *FpcAdditionalInfoBottom;
};
