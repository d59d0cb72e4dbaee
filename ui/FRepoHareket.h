#pragma once

#include "ui/FRepoEntityForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>

class QTabWidget;
namespace kalmora::ui {
class TNorvik_cxGrid;
}

// Base of the windows that work on a document with lines or on a list of
// rows: a header page (tsFisBilgileri), the line grid (MasterGrid) in the
// middle and a footer page (tsAltToplamlar), the tool bar, the
// unsaved-changes prompt, a Save step that posts the line being edited (a
// line without a product is dropped), Esc to close, and two deferred grid
// steps (focus the first column after a line is complete, append a line).
// Descendants implement NewEntity, LoadEntity and SaveEntity (the base's
// Save step has run by then).
class TFRepoHareket : public TFRepoEntityForm {
    Q_OBJECT
public:
    explicit TFRepoHareket(QWidget *aOwner = nullptr);
    ~TFRepoHareket() override;

    // Opens the document window TForm for a new document (aLoadEntityId
    // below 1) or the document aLoadEntityId. fskNormal runs it as an MDI
    // child of aOwner's area, fskModal modally, fskNone by the owner. With
    // aOnlyOneInstance an open window of the class (or a descendant) among
    // the MDI children of aOwner is brought to the front instead, and nothing
    // is returned. The result when aReturnFormResult (shared with the
    // window), else nullptr.
    template <class TForm>
    static std::shared_ptr<TFormResult> Execute(QWidget *aOwner, int aLoadEntityId, bool aCloseAfterSave,
                                                bool aReturnFormResult, const QVariantList &aPropNamesAndValues = {},
                                                TFormShowKind aForceFormShowKind = fskNone,
                                                bool aOnlyOneInstance = false)
    {
        if (aOnlyOneInstance && BringToFront(aOwner, [](QWidget *w) { return qobject_cast<TForm *>(w) != nullptr; }))
            return nullptr;
        auto form = CreateAndSetupForm<TForm>(aOwner, aPropNamesAndValues);
        SetFormParameters(form.get(), LauncherParameters(FormStyleFor(aOwner, aForceFormShowKind), aLoadEntityId,
                                                         aCloseAfterSave, aReturnFormResult));
        return Launch(std::move(form), aForceFormShowKind);
    }
    // The same for a window class registered in the window registry.
    static std::shared_ptr<TFormResult> Execute(const QString &aClassName, QWidget *aOwner, int aLoadEntityId,
                                                bool aCloseAfterSave, bool aReturnFormResult,
                                                const TFormParameters &aParameters = {},
                                                TFormShowKind aForceFormShowKind = fskNone,
                                                bool aOnlyOneInstance = false);

    kalmora::ui::TNorvik_cxGrid *MasterGrid() const { return FMasterGrid; }
    QWidget *tsFisBilgileri() const { return FFisBilgileri; }
    QWidget *tsAltToplamlar() const { return FAltToplamlar; }

    // Once the current event has finished: closes aView's open cell editor,
    // keeping its value, and focuses the first editable column of the
    // focused row (nothing when no editor is open then). Documents call it
    // after a line is complete (a product scanned, a quantity entered).
    void RequestFocusFirstItem(kalmora::ui::TNorvik_cxGrid *aView);
    // Once the current event has finished: appends a line to aView and
    // focuses its first editable column.
    void RequestAppendRecord(kalmora::ui::TNorvik_cxGrid *aView);

    void btnSelectAllClick();
    void btnSelectNoneClick();
    virtual void btnPrintClick() {}

protected:
    void HandleFormKey(int &aKey) override;
    // Posts the focused grid's row or editor and then the line grid's row;
    // a line without a product (EStokHareketStokCannotBeEmpty) is dropped.
    // False when a line is still being edited (its required check refused it).
    bool PrepareSave() override;
    bool ClearModifiedOnNo() const override { return false; }

    static int FormStyleFor(QWidget *aOwner, TFormShowKind aShowKind);
    // Brings the last MDI child of aOwner's area that aMatches to the front.
    static bool BringToFront(QWidget *aOwner, const std::function<bool(QWidget *)> &aMatches);

private:
    void FocusFirstItem(kalmora::ui::TNorvik_cxGrid *aView);
    void AppendRecord(kalmora::ui::TNorvik_cxGrid *aView);

    QTabWidget *FUst;
    QWidget *FFisBilgileri;
    kalmora::ui::TNorvik_cxGrid *FMasterGrid;
    QTabWidget *FAlt;
    QWidget *FAltToplamlar;
};
