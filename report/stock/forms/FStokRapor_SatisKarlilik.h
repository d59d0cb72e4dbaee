#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QComboBox;
class QTableWidget;

// "Satış Karlılık": each sold line's sale amount against its cost, with
// per-product-group profit subtotals of retail and of prescription sales.
class TFStokRapor_SatisKarlilik : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_SatisKarlilik(QWidget *aOwner = nullptr);
    ~TFStokRapor_SatisKarlilik() override;
    void btnShowReportClick() override;
    // The group rows of a subtotal page: "KDV'li Kar Toplam", "KDV'siz Kar Toplam".
    void AltToplamlariDoldur(QTableWidget *aSayfa, ApplicationConsts::TStokFisTipi aFisTipi);

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};

// "Satış Analiz Listesi": sold lines with the document, the customer, the
// discount and the stock on hand.
class TFStokRapor_SatisAnalizListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_SatisAnalizListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_SatisAnalizListesi() override;
    void btnShowReportClick() override;
    // IskontoluTutar = Miktar × (KurumFiyat, or Fiyat without one) − Iskonto.
    static void IskontoluTutarEkle(TRaporVeriSeti &aListe);

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
