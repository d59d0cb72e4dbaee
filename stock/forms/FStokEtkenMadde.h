#pragma once

#include "stock/StokService.h"
#include "ui/FRepoHareket.h"
#include "ui/IEntityComboBoxProviderInterface.h"

#include <memory>

namespace kalmora::ui {
class TGridModel;
}

// What the active-substance and indication windows share: the links of one
// product to entries of a look-up list, one row each, edited in the grid
// and saved with the product as each row is posted or deleted. Opened with
// "InitialStokID" and "InitialStokAdi"; an official-list product's links
// are shown read-only.
class TFStokBagListesi : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int InitialStokID MEMBER FInitialStokID)
    Q_PROPERTY(QString InitialStokAdi MEMBER FInitialStokAdi)
public:
    ~TFStokBagListesi() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    // "Yeni": an empty row to choose an entry in.
    void btnNewClick() override;
    // "Düzelt": the focused stored row is opened for a change.
    void btnEditClick();
    // "İptal": closes the open cell editor (the row stays in editing).
    void btnCancelClick() override;
    // "Sil": the focused stored row's link goes after a question.
    void btnDeleteClick() override;

    // Reads the product's links again; the row of aTransientId gets the focus.
    void ListeyiYukle(const QString &aTransientId = QString());

    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    bool Duzenlenebilir() const { return FDuzenlenebilir; }

protected:
    TFStokBagListesi(QWidget *aOwner, const QString &aBaslikEki, const QString &aKolonBasligi,
                     const QString &aEksikSecimMesaji);

    // The twins' parts: the product's links as rows, the entries' provider,
    // and the link of a row written into or taken out of the loaded product
    // (the service's entity; saved by the caller).
    virtual TOwningList<TStokEtkenDto> Liste(TStok *aStok) = 0;
    virtual TEntityComboBoxProviderPtr Saglayici() = 0;
    // Returns the link's transient id.
    virtual QString BagYaz(const QString &aTransientId, int aGrupId) = 0;
    virtual void BagSil(const QString &aTransientId) = 0;

    void showEvent(QShowEvent *aEvent) override;

    std::unique_ptr<TStokService> FStokService;

private:
    // The row being posted written as a link of the product; false (told
    // to the user) keeps it in editing.
    bool SatirKaydet();
    // Saves the product; a failed save reads it again, so the screen shows what is stored.
    void Kaydet(TStok *aStok);
    void SonraYukle(const QString &aTransientId);
    // Closes the open cell editor without taking its text.
    void EditoruKapat();
    int OdakSatir() const;

    kalmora::ui::TGridModel *FSatirlar;
    QString FBaslikEki;
    QString FEksikSecimMesaji;
    int FInitialStokID = 0;
    QString FInitialStokAdi;
    bool FDuzenlenebilir = false;
    bool FGosterildi = false;
};

// "Stok Etken Madde Listesi": the active substances of a product.
class TFStokEtkenMadde : public TFStokBagListesi {
    Q_OBJECT
public:
    explicit TFStokEtkenMadde(QWidget *aOwner = nullptr);

protected:
    TOwningList<TStokEtkenDto> Liste(TStok *aStok) override;
    TEntityComboBoxProviderPtr Saglayici() override;
    QString BagYaz(const QString &aTransientId, int aGrupId) override;
    void BagSil(const QString &aTransientId) override;
};

// "Stok Endikasyon Listesi": the indications of a product.
class TFStokEndikasyon : public TFStokBagListesi {
    Q_OBJECT
public:
    explicit TFStokEndikasyon(QWidget *aOwner = nullptr);

protected:
    TOwningList<TStokEtkenDto> Liste(TStok *aStok) override;
    TEntityComboBoxProviderPtr Saglayici() override;
    QString BagYaz(const QString &aTransientId, int aGrupId) override;
    void BagSil(const QString &aTransientId) override;
};
