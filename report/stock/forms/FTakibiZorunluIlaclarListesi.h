#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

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

    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxIslemYeri = nullptr;
    QComboBox *lcbReceteTipi = nullptr;
    QCheckBox *chkGirisUyari = nullptr;
    QComboBox *lcbRRUyariTip = nullptr;
    QCheckBox *chkHareketOlmayanlariGetir = nullptr;
    QCheckBox *chkEskiDatadan = nullptr;
};
