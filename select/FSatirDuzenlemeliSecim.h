#pragma once

#include "common/ApplicationConsts.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"

#include <QList>
#include <QVariant>

// The lists whose rows are edited in place in the grid instead of on a card
// (lookup groups, product groups, departments). They have no search box,
// load every row at once and open chiefly from a pick list's "edit" button:
// add or correct a row, pick it, and the pick list reloads.
//
// The rows are values in the grid; a descendant writes a posted row through
// its service in SaveRow and deletes one in DeleteRow. Writing a row is
// checked against the list's section rights whichever key or button posted
// it (New for a new row, Edit for a changed one); a changed row is only
// started with the Edit right. While a row is being edited Enter moves to
// the next cell instead of selecting.
class TFSatirDuzenlemeliSecim : public TFRepoSecim {
    Q_OBJECT
    Q_PROPERTY(bool AddEntityOnShow MEMBER FAddEntityOnShow)
public:
    explicit TFSatirDuzenlemeliSecim(QWidget *aOwner = nullptr);
    ~TFSatirDuzenlemeliSecim() override;

    QAction *btnSave() const { return FbtnSave; }
    QAction *btnCancel() const { return FbtnCancel; }

    // "Kaydet": writes the row being edited; false when it stays in editing.
    bool PostRow();
    // "Vazgeç": the row being edited gets its old values back (a new row goes).
    void CancelRow();

    static QString KayitYokMesaji()
    {
        return QStringLiteral("Kayıt Bulunamadı! Başka Bir Kullanıcı Tarafından Silinmiş Olabilir.");
    }
    static QString GridSilmeSorusu() { return QStringLiteral("Kayıt Silinecektir! Onaylıyormusunuz?"); }

protected:
    // Shows aRows (values in the order of aColumns; the first column is the
    // record's id "ID", hidden).
    void OpenRows(QList<kalmora::ui::TGridColumn> aColumns, const QList<QVariantList> &aRows);
    // Writes the row being posted (the row's current values) through the
    // service and sets the id of a new record into it (SetEditValue("ID",
    // …)). False keeps the row in editing, nothing said; what it raises is
    // shown and keeps it too.
    virtual bool SaveRow(int aRow, bool aNew) = 0;
    // Deletes the record of a posted row; raising keeps the row.
    virtual void DeleteRow(int aRow) = 0;
    // The values of a row added on show (the opener's new entry).
    virtual void FillAddedRow() {}
    // The question before a delete.
    virtual QString SilmeSorusu() const { return GridSilmeSorusu(); }

    QVariant Value(int aRow, const QString &aField) const;
    // A value of the row being edited or inserted.
    void SetEditValue(const QString &aField, const QVariant &aValue);
    // Reloads the list once the current event is over (after a failed save
    // of a changed row: the edit is dropped, the stored rows shown).
    void ReloadLater();
    // The right of an action on the list's section (none without a section).
    void CheckRight(TYetkiAksiyonTipi aAksiyon) const;
    bool HasRight(TYetkiAksiyonTipi aAksiyon) const;

    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnSelectClick() override;
    void showEvent(QShowEvent *aEvent) override;

    bool FAddEntityOnShow = false;

private:
    bool BeforeRowPost();
    // Enter while a row is edited: the next cell, after the last one the row is written.
    void NextCell();
    bool Editing() const;

    QAction *FbtnSave;
    QAction *FbtnCancel;
    bool FShown = false;
};
