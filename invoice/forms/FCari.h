#pragma once

#include "invoice/CariService.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/FRepoKart.h"

#include <memory>

namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
}

class QFormLayout;
class TNorvik_cxCheckBox;
class TNorvik_cxComboBox;
class TNorvik_cxEntityComboBox;
class TNorvik_cxTextEdit;

// The current-account card ("Cari Tanımları").
class TFCari : public TFRepoKart {
    Q_OBJECT
    // A title that found nothing, and the kind to give the new account.
    Q_PROPERTY(QString InitialHesapUnvani MEMBER FInitialHesapUnvani)
    Q_PROPERTY(int InitialHesapTipi MEMBER FInitialHesapTipi)
public:
    explicit TFCari(QWidget *aOwner = nullptr);
    ~TFCari() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;

    // The account for the main window's record actions; false for a new card.
    Q_INVOKABLE bool PublishContext();
    // "Adres Sorgula": the taxpayer lookup.
    void btnGIBClick();

    TCariService &cariService() { return FCariService; }
    KartAlanlari::TKartAdresi &Adres() const { return *FAdres; }
    KartAlanlari::TKartResmi &Resim() const { return *FResim; }
    // The branches ("Şube Adı", "GLN No") of the card, shown for wholesalers only.
    kalmora::ui::TNorvik_cxGrid *grdSubeler = nullptr;
    kalmora::ui::TGridModel *Subeler() const { return FSubeler; }
    TNorvik_cxTextEdit *edtKodu = nullptr;
    TNorvik_cxTextEdit *edtHesapUnvani = nullptr;
    TNorvik_cxComboBox *cbxHesapTipi = nullptr;
    TNorvik_cxCheckBox *chkVeresiye = nullptr;

protected:
    void SaveEntity() override;
    void showEvent(QShowEvent *aEvent) override;

private:
    void subeleriBagla();
    void hesapTipiDegisti();
    void devirGirisi(TCari *aCari);

    TCariService FCariService;
    std::unique_ptr<KartAlanlari::TKartAdresi> FAdres;
    KartAlanlari::TKartResmi *FResim = nullptr;
    kalmora::ui::TGridModel *FSubeler = nullptr;
    // Saved branches taken off the card: their documents let go of them when the card is saved.
    QList<int> FSilinenSubeler;
    QList<TNorvik_cxEntityComboBox *> FGruplar;
    QString FInitialHesapUnvani;
    int FInitialHesapTipi = 0;
    // The kind of a new card when not 0; nothing sets it, so a new card is a wholesaler.
    TCariHesapTipi DefHesapTipi = chtHepsi;
};
