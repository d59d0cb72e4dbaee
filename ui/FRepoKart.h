#pragma once

#include "ui/FRepoEntityForm.h"

class QFrame;
class QListWidget;
class TNorvik_PageControl;

// Base of the windows that show and edit one record ("cards"). The card
// owns the service of its entity and, in this order:
//   NewEntity: TFRepoKart::NewEntity, the service's New, mapEntityToControl,
//              the card's defaults, the modified flag cleared;
//   LoadEntity: TFRepoKart::LoadEntity, the service's Load, the card's
//              preparation, mapEntityToControl, the modified flag cleared;
//   SaveEntity: mapControlToEntity, the card's checks, the service's Save,
//              the modified flag cleared, FinishSave with the entity's id.
// The base gives the tool bar, the section navigator at the left (one item
// per enabled, visible page of PageControl, under "Bölümler"), Esc to close
// and F2 to save, and the launcher.
class TFRepoKart : public TFRepoEntityForm {
    Q_OBJECT
    // Code and name an opener passes to prefill a new record.
    Q_PROPERTY(QString Kod MEMBER FKod)
    Q_PROPERTY(QString Ad MEMBER FAd)
public:
    explicit TFRepoKart(QWidget *aOwner = nullptr);

    // Opens the card TCard for a new record (aLoadEntityId below 1) or the
    // record aLoadEntityId. Without a forced kind it runs as an MDI child
    // when aOwner is the main window (or its MDI area) and returns at once,
    // else modally, returning after it closed. The result when
    // aReturnFormResult (shared with the window), else nullptr.
    template <class TCard>
    static std::shared_ptr<TFormResult> Execute(QWidget *aOwner, int aLoadEntityId, bool aCloseAfterSave,
                                                bool aReturnFormResult, const QVariantList &aPropNamesAndValues = {},
                                                TFormShowKind aForceFormShowKind = fskNone)
    {
        auto card = CreateAndSetupForm<TCard>(aOwner, aPropNamesAndValues);
        SetFormParameters(card.get(), LauncherParameters(MdiAreaOf(aOwner) ? 1 : 0, aLoadEntityId, aCloseAfterSave,
                                                         aReturnFormResult));
        return Launch(std::move(card), aForceFormShowKind);
    }
    // The same for a card class registered in the window registry (record
    // actions and menus open cards by name). Raises for a class that is not
    // registered or is no card.
    static std::shared_ptr<TFormResult> Execute(const QString &aClassName, QWidget *aOwner, int aLoadEntityId,
                                                bool aCloseAfterSave, bool aReturnFormResult,
                                                const TFormParameters &aParameters = {},
                                                TFormShowKind aForceFormShowKind = fskNone);

    // The base selects the first page; every card extends them.
    void NewEntity() override;
    void LoadEntity(int aId) override;

    QString Kod() const { return FKod; }
    QString Ad() const { return FAd; }

    TNorvik_PageControl *PageControl() const { return FPageControl; }
    // The first page, "Genel".
    QWidget *tsGenel() const { return FGenel; }
    QFrame *NavBar() const { return FNavBar; }
    // The navigator's items (one per page shown in it).
    QListWidget *NavBarItems() const { return FNavItems; }
    static constexpr int NavBarWidth = 204;

protected:
    void HandleFormKey(int &aKey) override;
    bool ClearModifiedOnNo() const override { return true; }
    void showEvent(QShowEvent *aEvent) override;

private:
    // The first field of the shown page takes the keys, unless the card chose one.
    void FocusFirstField();
    void BuildNavigator();

    QString FKod;
    QString FAd;
    QFrame *FNavBar;
    QListWidget *FNavItems;
    TNorvik_PageControl *FPageControl;
    QWidget *FGenel;
    bool FNavigatorBuilt = false;
};
