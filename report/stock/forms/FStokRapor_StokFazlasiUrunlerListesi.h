#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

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

private:
    std::unique_ptr<TStokService> FStokService;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
