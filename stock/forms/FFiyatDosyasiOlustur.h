#pragma once

#include "stock/FiyatDosyasiOlusturService.h"
#include "ui/FRepoForm.h"

#include <memory>

class QComboBox;
class QPushButton;
class QRadioButton;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityComboBox;
class TStokUrunGrubuService;

// "Fiyat Dosyayı Oluştur": a price-list file from the pharmacy's own cards
// and sale prices, written off the GUI thread into the user's data folder as
// "<yyyy-MM-dd>_Fiyat.fiy"; its full path is shown at the end.
class TFFiyatDosyasiOlustur : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFFiyatDosyasiOlustur(QWidget *aOwner = nullptr);
    ~TFFiyatDosyasiOlustur() override;

    // The choices of the window as the writer takes them.
    TFiyatDosyasiSecenekleri Secenekler() const;
    void btnOlusturClick();
    // The file last written ("" before any).
    const QString &YazilanDosya() const { return FYazilanDosya; }

    QRadioButton *rbtnIleriFiyatAyniOlan;
    QRadioButton *rbtnTumFiyat;
    QRadioButton *rbtnIleriFiyat;
    QRadioButton *rbtnTariheGore;
    TNorvik_cxDateEdit *dtBaslangicTarih;
    TNorvik_cxDateEdit *dtBitisTarih;
    QComboBox *cbxIEGM;
    TNorvik_cxEntityComboBox *cbxUrunGrubu;
    QComboBox *cbKdvOrani;
    QPushButton *btnOlustur;

private:
    std::unique_ptr<TStokUrunGrubuService> FUrunGrubuService;
    QString FYazilanDosya;
    bool FCalisiyor = false;
};
