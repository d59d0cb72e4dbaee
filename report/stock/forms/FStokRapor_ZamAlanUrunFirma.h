#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <optional>

#include <memory>

class QComboBox;
class QLineEdit;
class QTabBar;

// "Zam Alan Ürün Firmalar": products whose price changed in a period, on
// the public sale price (page "PSF Fiyat") and on the institution price
// ("Kurum Fiyat"); each page keeps its own rows.
class TFStokRapor_ZamAlanUrunFirma : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_ZamAlanUrunFirma(QWidget *aOwner = nullptr);
    ~TFStokRapor_ZamAlanUrunFirma() override;
    void btnShowReportClick() override;
    bool KurumSayfasi() const;

private:
    void SayfaGoster();
    std::optional<TRaporVeriSeti> FSayfalar[2];
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
