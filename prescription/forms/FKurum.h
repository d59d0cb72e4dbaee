#pragma once

#include "prescription/KurumService.h"
#include "prescription/ReceteOranHesaplama.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/FRepoKart.h"

#include <memory>

class QFormLayout;
class TNorvik_cxCheckBox;
class TNorvik_cxComboBox;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxEntityComboBox;
class TNorvik_cxSpinEdit;
class TNorvik_cxTextEdit;

// The institution card ("Kurum Tanımları"): the payer's data, its rates and
// the pricing and invoicing options kept consistent with each other.
class TFKurum : public TFRepoKart {
    Q_OBJECT
public:
    explicit TFKurum(QWidget *aOwner = nullptr);
    ~TFKurum() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;

    // The option rules after a change of aSender (nullptr: all of them).
    void BagimlilikKurallari(QObject *aSender);
    // A rate or the contribution calculation was changed since the window opened.
    bool HKPHesTipiChange() const { return FHKPHesTipiChange; }

    // The institution for the main window's record actions; false for a new card.
    Q_INVOKABLE bool PublishContext();
    // "Adres Sorgula": the taxpayer lookup.
    void btnGIBClick();
    // "Reçete Oran Hesaplama": the choice for the unbilled prescriptions,
    // -1 for "Vazgeç".
    int ReceteOranHesaplamaSor();

    TKurumService &kurumService() { return FKurumService; }
    KartAlanlari::TKartAdresi &Adres() const { return *FAdres; }
    QWidget *pnlHesapla = nullptr;
    TNorvik_cxTextEdit *edtKodu = nullptr;
    TNorvik_cxTextEdit *edtAdi = nullptr;
    TNorvik_cxTextEdit *edtSaymanlik = nullptr;
    TNorvik_cxCheckBox *chkVeresiye = nullptr;
    TNorvik_cxCheckBox *chkKamuIndirim = nullptr;
    TNorvik_cxCheckBox *chkDokKurumFiyat = nullptr;
    TNorvik_cxCheckBox *chkUcuzMuadil = nullptr;
    TNorvik_cxComboBox *cbxKrmFiyYuvTipi = nullptr;
    TNorvik_cxCheckBox *chkFaturaHesabiOzet = nullptr;
    TNorvik_cxCheckBox *chkFatIthIskDetayi = nullptr;
    TNorvik_cxCheckBox *chkFaturadaKDVAyrimi = nullptr;
    TNorvik_cxCheckBox *chkFaturadaKDVTutari = nullptr;
    TNorvik_cxCheckBox *chkHizmetBedeliAlinsin = nullptr;
    TNorvik_cxCurrencyEdit *cedHizmetBedeli = nullptr;
    TNorvik_cxSpinEdit *sedHizmetBedeliKdv = nullptr;
    TNorvik_cxComboBox *cbxHkpHesapSekli = nullptr;
    QList<TNorvik_cxSpinEdit *> Oranlar;

protected:
    void SaveEntity() override;

private:
    TNorvik_cxComboBox *enumCombo(QFormLayout *aLayout, const QString &aName, const QString &aCaption,
                                  const QStringList &aCaptions);
    void olaylar(bool aAcik);

    TKurumService FKurumService;
    std::unique_ptr<KartAlanlari::TKartAdresi> FAdres;
    QList<TNorvik_cxEntityComboBox *> FGruplar;
    bool FHKPHesTipiChange = false;
    bool FOlaylarAcik = true;
};
