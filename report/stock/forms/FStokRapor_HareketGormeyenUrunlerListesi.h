#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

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

private:
    std::unique_ptr<TStokService> FStokService;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
