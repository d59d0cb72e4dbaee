#pragma once

#include "data/RaporDto.h"
#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QComboBox;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;

// "Fiyat Bandrol Basımı": shelf price tags, any number per product.
class TFFiyatBandrolBasimi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFFiyatBandrolBasimi(QWidget *aOwner = nullptr);
    ~TFFiyatBandrolBasimi() override;
    void btnShowReportClick() override;
    // "Yeni" (Ins): a product picked in the product list becomes a tag row.
    void btnYeniClick();
    void UrunEkle(int aStokId);
    void BandrolYazdir();
    void TasarimSilKorumali();
    // The print rows: each tag row BasimAdedi times, the barcode's digits only.
    static QList<TRaporFiyatBandrolDto> BasimListesi(const QList<TRaporFiyatBandrolDto> &aListe);
    QList<TRaporFiyatBandrolDto> &Liste() { return FListe; }
    void Goster();

private:
    QList<TRaporFiyatBandrolDto> FListe;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
