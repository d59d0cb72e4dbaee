#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimeEdit;

// "Stok Hareket": movement lines, or one line per product with its
// incoming and outgoing totals; the three list types go with the three
// designs of the same names.
class TFStokRapor_HareketListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_HareketListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_HareketListesi() override;
    void btnShowReportClick() override;
    // The filters as the query takes them.
    TStokHareketListesiFiltresi Filtre() const;

    StokRaporKontrolleri::TOzelGrupListeleri OzelGruplar;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void ListeTipiDegisti(int aTip);
    bool FHazir = false;
    bool FTasarimDegisiyor = false;
    // The list type of the rows shown.
    int FGosterilenListeTipi = 0;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
