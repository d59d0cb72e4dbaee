#pragma once

#include "report/data/ListeServisleri.h"
#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Stok Raporları": products with their quantity on hand, sale price and
// value, from the database's product list function.
class TFStokRapor_UrunListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_UrunListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_UrunListesi() override;
    void btnShowReportClick() override;

    StokRaporKontrolleri::TOzelGrupListeleri OzelGruplar;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    bool FHazir = false;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
