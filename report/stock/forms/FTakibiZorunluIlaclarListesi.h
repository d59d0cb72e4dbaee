#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QCheckBox;
class QComboBox;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;

// "Takibi Zorunlu İlaçlar Listesi": the drugs sold only on a (coloured)
// prescription, with the period's ins and outs, stock, price and cost.
class TFTakibiZorunluIlaclarListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFTakibiZorunluIlaclarListesi(QWidget *aOwner = nullptr);
    ~TFTakibiZorunluIlaclarListesi() override;
    void btnShowReportClick() override;
    // The prescription-class and document-type codes of the current and the earlier program's data.
    struct TKodlar {
        QString ReceteTipi, FbReceteTipi, FisTipi, FbFisTipi;
    };
    TKodlar Kodlar() const;
    void ListeYazdir();

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
