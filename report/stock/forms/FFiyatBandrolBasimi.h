#pragma once

#include "data/RaporDto.h"
#include "report/stock/forms/StokRaporEkrani.h"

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

    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxYeri = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbStokMevcudu = nullptr;

private:
    QList<TRaporFiyatBandrolDto> FListe;
};
