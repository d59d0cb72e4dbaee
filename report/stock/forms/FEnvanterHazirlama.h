#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

class QCheckBox;
class QComboBox;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Envanter Hazırlama": the stock valued at a date, product by product,
// with a page of grand totals; "Csv Aktar" writes the inventory list file
// that the count comparison reads.
class TFEnvanterHazirlama : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFEnvanterHazirlama(QWidget *aOwner = nullptr);
    ~TFEnvanterHazirlama() override;
    void btnShowReportClick() override;
    void AltToplamlariHesapla();
    void EnvanterYazdir();
    // "Csv Aktar"
    void CsvAktar();
    // The inventory date sent: the chosen day at 23:59:59.
    QDateTime EnvanterTarihi() const;

    TNorvik_cxDateEdit *dtEnvanterTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    QComboBox *cbxKdv = nullptr;
    QComboBox *lcbDurum = nullptr;
    QCheckBox *chkBorcIlac = nullptr;
    QCheckBox *chkEldekiler = nullptr;
    QComboBox *lcbMaliyetTuru = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    QComboBox *lcbFiyatTuru = nullptr;
    QWidget *tsAltToplamlar = nullptr;
    kalmora::ui::TGridModel *dsAltToplam = nullptr;
    kalmora::ui::TNorvik_cxGrid *grdAltToplam = nullptr;
    const TRaporVeriSeti *AltToplamlar() const { return FAltToplam ? &*FAltToplam : nullptr; }

private:
    // The totals alone, or the list with its totals.
    TRaporSorgu Sorgu(bool aAltToplam) const;
    void AltToplamlariGoster(TRaporVeriSeti aAltToplam);
    void TasarimiSec(const QString &aAd);
    std::optional<TRaporVeriSeti> FAltToplam;
};
