#pragma once

#include "stock/StokHareketiDto.h"
#include "stock/forms/FRepoStokHareket.h"
#include "ui/KarekodOkuyucu.h"

#include <QDateTime>
#include <QLineEdit>

class TNorvik_cxDateEdit;
class TStokFisServiceCore;

// Base of the windows over one document per day (the quick stock entry, the
// wastage): the day's date on top, the document's lines in the grid, every
// posted or deleted line saved at once through the service of the
// descendant, which also holds the rules. The barcode cell reads through the
// one scan reader (TKarekodOkuyucu); Enter in the quantity cell posts the
// line. The movement-source navigation opens it on a document and line
// (LoadStokFisId, LoadStokHareketId).
class TFGunlukStokBelgesi : public TFRepoStokHareket {
    Q_OBJECT
    Q_PROPERTY(int LoadStokFisId MEMBER FLoadStokFisId)
    Q_PROPERTY(int LoadStokHareketId MEMBER FLoadStokHareketId)
    Q_PROPERTY(int LoadSeriMiadId MEMBER FLoadSeriMiadId)
    Q_PROPERTY(int LoadSeriMiadHareketId MEMBER FLoadSeriMiadHareketId)
public:
    explicit TFGunlukStokBelgesi(QWidget *aOwner = nullptr);
    ~TFGunlukStokBelgesi() override;

    // The document follows the chosen day.
    void NewEntity() override {}
    void LoadEntity(int) override {}

    TNorvik_cxDateEdit *deTarih() const { return FdeTarih; }
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    // The day shown; choosing another loads its document.
    QDate Tarih() const;
    void SetTarih(const QDate &aTarih);
    // Loads the document of the day shown and fills the grid.
    void Yukle();
    // Fills the grid from the service, focusing the line aTransientId (the
    // first or last line when empty).
    void Doldur(const QString &aTransientId = {});
    // The field index of a column name.
    int Alan(const QString &aFieldName) const;
    // The focused line deleted after the grid's question; the edit cancelled.
    void btnDeleteClick() override;
    void btnCancelClick() override;

protected:
    void showEvent(QShowEvent *aEvent) override;

    // --- what a descendant gives ---
    virtual TStokFisServiceCore &Servis() = 0;
    // The grid's columns; among them "TransientId", "Id", "StokId", "Barkod",
    // "UrunAdi" and "Miktar".
    virtual QList<kalmora::ui::TGridColumn> Sutunlar() const = 0;
    // A grid row of a line; an empty list leaves the line out.
    virtual QVariantList Satir(const TStokHareketiDto &aDto) const = 0;
    // The day's document made the service's current one.
    virtual void GunuAc(const QDateTime &aTarih) = 0;
    // The document opened by the movement-source navigation; its date.
    virtual QDateTime BelgeyiAc(int aStokFisId) = 0;
    // The edited row written through the service (and saved); returns the
    // line's transient id. Raising keeps the row in edit.
    virtual QString SatirKaydet(const QVariantList &aValues) = 0;
    // The line removed through the service (and saved); raising keeps it.
    virtual void SatirSil(const QString &aTransientId) = 0;
    // A code read into the barcode cell of row aRow (being inserted or edited).
    virtual void KodOkundu(int aRow, const TKarekod &aKod) = 0;
    // A product chosen in the product list (F4 in the barcode cell) for the
    // row being edited.
    virtual void UrunSecildi(int aStokId) = 0;
    // Before a row is inserted (aYeni) or edited: raise to refuse.
    virtual void DuzenlemeKontrol(bool aYeni) = 0;
    // After the grid was filled and on every focused-row change.
    virtual void SatirOdaklandi(int aRow) { Q_UNUSED(aRow); }
    // A new row's starting values.
    virtual void YeniSatir(int aRow) { Q_UNUSED(aRow); }

    // Runs aAction once the current event has finished (not inside the
    // grid's own editing).
    void Sonra(std::function<void()> aAction);
    // Moves the edit to column aFieldName of the row being edited.
    void SutunaGit(const QString &aFieldName);
    // Closes the open cell editor without taking its text.
    void EditoruKapat();
    QString FTransientId; // the line to focus after the next fill
    QString FSonKaydedilen; // the line the running Enter posted

private:
    friend class TGunlukSatirlar;
    void TarihDegisti();
    void EnterIleKaydet();
    void IlkAcilis();

    TNorvik_cxDateEdit *FdeTarih;
    kalmora::ui::TGridModel *FSatirlar;
    kalmora::ui::TKarekodHucreDelegate *FBarkodDelegate;
    QDate FGosterilenTarih;
    bool FAcildi = false;
    bool FDolduruluyor = false;
    bool FUrunListesi = false; // the product list is open
    int FLoadStokFisId = -1;
    int FLoadStokHareketId = -1;
    int FLoadSeriMiadId = -1;
    int FLoadSeriMiadHareketId = -1;
};
