#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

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

    const TRaporVeriSeti *AltToplamlar() const { return FAltToplam ? &*FAltToplam : nullptr; }

private:
    // The totals alone, or the list with its totals.
    TRaporSorgu Sorgu(bool aAltToplam) const;
    void AltToplamlariGoster(TRaporVeriSeti aAltToplam);
    void TasarimiSec(const QString &aAd);
    std::optional<TRaporVeriSeti> FAltToplam;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
