#pragma once

#include "report/data/KarekodEtiketleri.h"
#include "report/forms/FRepoRaporFiltre.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QSpinBox;
class TNorvik_cxDateEdit;

// "Karekod Yazdırma": data-matrix labels of packs whose printed code cannot
// be read, built from typed fields, scanned text files or Excel sheets.
class TFKareKodYazdirma : public TFRepoRaporFiltre {
    Q_OBJECT
public:
    explicit TFKareKodYazdirma(QWidget *aOwner = nullptr);
    ~TFKareKodYazdirma() override;
    // The files "Dosyadan Al" reads; the file dialog unless a test puts its own.
    static inline std::function<QStringList(QWidget *)> DosyaSecici;

    void btnSeriOlusturClick();
    void btnDosyadanAlClick();
    void btnTemizleClick();
    void btnDosyayaKaydetClick();
    void KareKodYazdir();
    const QList<TSeriBilgileri> &SeriBilgileriList() const { return FListe; }

    // The list as the design reads it ("KareKod Bilgileri"), in list order.
    TRaporVeriSeti KareKodBilgileri() const;

private:
    void Goster();
    // A grid row being posted: its data-matrix text, into the list.
    bool SatirYaz();
    // A row still being edited is posted first; false when it was refused.
    bool DuzenlenenSatiriYaz();
    KarekodEtiketleri::TUrunAdiBul UrunAdi() const;
    QList<TSeriBilgileri> FListe;
    std::unique_ptr<TStokService> FStokService;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
