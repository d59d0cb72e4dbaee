#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

class QAction;
class QCheckBox;
class QComboBox;
class QSpinBox;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;
class TStokService;

// "Hareket Görmeyen Ürünler Listesi": products without a movement in a
// period; the listed products can be set passive in one step.
class TFStokRapor_HareketGormeyenUrunlerListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_HareketGormeyenUrunlerListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_HareketGormeyenUrunlerListesi() override;
    void btnShowReportClick() override;
    // "Listedekilerin Tümünü Pasif Yap": the rows the grid shows (its filter
    // applied), after a question that names their number.
    void btnPasifClick();
    // The product ids of the rows the grid shows.
    QList<int> GosterilenUrunler() const;

    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    QComboBox *lcbDurum = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxReceteTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxReceteHesapTipi = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    QSpinBox *edtMinMevcut = nullptr;
    QSpinBox *edtMaxMevcut = nullptr;
    QCheckBox *chkMevcut = nullptr;
    QCheckBox *chkHizliStokGirisi = nullptr;
    QAction *actPasif = nullptr;

private:
    std::unique_ptr<TStokService> FStokService;
};
