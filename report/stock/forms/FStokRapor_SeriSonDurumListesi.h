#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TNorvik_cxDateEdit;

// "Seri Son Durum Listesi": each serial with its last movement and state;
// the data-matrix texts of the listed packs to a text file.
class TFStokRapor_SeriSonDurumListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_SeriSonDurumListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_SeriSonDurumListesi() override;
    void btnShowReportClick() override;
    // "Karekodları Dosyaya Sakla"
    void btnKarekodSaklaClick();
    // One data-matrix text a row of the grid's data, from the first.
    QStringList KarekodSatirlari() const;

    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    QComboBox *lcbSeriSonDurum = nullptr;
    QCheckBox *chkMiadTarih = nullptr;
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    QPushButton *btnKarekodSakla = nullptr;
};
