#pragma once

#include "prescription/HastaService.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/FRepoKart.h"

#include <memory>

class TTansiyonTakipService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
}

class QFormLayout;
class TNorvik_cxCheckBox;
class TNorvik_cxComboBox;
class TNorvik_cxSearchButtonEdit;
class TNorvik_cxEntityComboBox;
class TNorvik_cxTextEdit;

// The patient card ("Hasta Tanımları").
class TFHasta : public TFRepoKart {
    Q_OBJECT
    // A typed name that found nobody: prefills a new card.
    Q_PROPERTY(QString InitialAdi MEMBER FInitialAdi)
    Q_PROPERTY(QString InitialSoyadi MEMBER FInitialSoyadi)
public:
    explicit TFHasta(QWidget *aOwner = nullptr);
    ~TFHasta() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;
    void btnDeleteClick() override;

    // The patient's record for the main window's record actions; false for a new patient.
    Q_INVOKABLE bool PublishContext();
    // "Adres Sorgula": the taxpayer lookup for the identity number.
    void btnGIBClick();
    void btnTeslimTCClick() { eReceteListesi(true); }
    void btnERecetelerClick() { eReceteListesi(false); }
    void btnCariDurumClick();
    void btnBorcIlacDurumClick();

    // The windows the patient's buttons open.
    static QString EReceteKimlikPenceresi() { return QStringLiteral("TFHastaEReceteKimlik"); }
    static QString CariHareketPenceresi() { return QStringLiteral("TFCariHareketIslemleri"); }
    static QString BorcIlacPenceresi() { return QStringLiteral("TFBorcIlac"); }

    THastaService &hastaService() { return FHastaService; }
    // The page "Tansiyon Takip": the patient's blood-pressure measurements,
    // read the first time the page is shown, each row stored as it is posted.
    kalmora::ui::TGridModel *Tansiyonlar() const { return FTansiyon; }
    void TansiyonListesiniYukle();
    KartAlanlari::TKartAdresi &Adres() const { return *FAdres; }
    KartAlanlari::TKartResmi &Resim() const { return *FResim; }
    TNorvik_cxTextEdit *edtKodu = nullptr;
    TNorvik_cxTextEdit *edtTcKimlikNo = nullptr;
    TNorvik_cxTextEdit *edtAdi = nullptr;
    TNorvik_cxTextEdit *edtSoyadi = nullptr;
    TNorvik_cxCheckBox *chkVeresiye = nullptr;
    // The institution (an id in Qt::UserRole; none: 0).
    TNorvik_cxComboBox *sbeKurumKart = nullptr;
    TNorvik_cxSearchButtonEdit *sbeAileReisi = nullptr;
    TNorvik_cxComboBox *cbxHastaTipi = nullptr;

protected:
    void SaveEntity() override;
    void showEvent(QShowEvent *aEvent) override;

private:
    void kurumlariDoldur();
    void eReceteListesi(bool aTeslimTc);
    void kurumDegisti();

    THastaService FHastaService;
    std::unique_ptr<KartAlanlari::TKartAdresi> FAdres;
    std::unique_ptr<TTansiyonTakipService> FTansiyonService;
    kalmora::ui::TGridModel *FTansiyon = nullptr;
    kalmora::ui::TNorvik_cxGrid *grdTansiyon = nullptr;
    QWidget *tsTansiyonTakip = nullptr;
    KartAlanlari::TKartResmi *FResim = nullptr;
    QFormLayout *FGenel = nullptr;
    QList<TNorvik_cxEntityComboBox *> FGruplar;
    QString FInitialAdi;
    QString FInitialSoyadi;
};
