#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

class QComboBox;
class QSpinBox;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;
class TStokService;

// "Stok Fazlası Ürünler Listesi": products sold in a period whose balance
// exceeds what the control days of the period's outflow need.
class TFStokRapor_StokFazlasiUrunlerListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_StokFazlasiUrunlerListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_StokFazlasiUrunlerListesi() override;
    void btnShowReportClick() override;
    // The whole days between the two dates, in either order, as text.
    QString TarihArasiGunSayisi() const;

    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    QComboBox *lcbDurum = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    QSpinBox *edtKontrolGunSayisi = nullptr;

private:
    std::unique_ptr<TStokService> FStokService;
};
