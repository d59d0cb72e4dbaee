#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <optional>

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
    void btnShowReportClick() override;
    bool KurumSayfasi() const;

    TNorvik_cxDateEdit *edtBasTar, *edtBitTar;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu, *cbxFirma;
    QComboBox *lcbFiyatDurum;
    QLineEdit *sedMinMevcut, *sedMaxMevcut;
    QTabBar *tbSayfalar;

private:
    void SayfaGoster();
    std::optional<TRaporVeriSeti> FSayfalar[2];
};
