#pragma once

#include "stock/forms/FGunlukStokBelgesi.h"

#include <memory>

class QCheckBox;
class THizliStokGirisiService;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxTextEdit;

// "Hızlı Stok Girişi": the active user's quick stock entry of a day. A
// positive quantity is an entry, a negative one an exit; each line is saved
// as it is posted. Lines of the stock reset can be hidden; barcodes and
// quantities can come from a text file.
class TFHizliStokGirisi : public TFGunlukStokBelgesi {
    Q_OBJECT
public:
    explicit TFHizliStokGirisi(QWidget *aOwner = nullptr);
    ~TFHizliStokGirisi() override;

    THizliStokGirisiService &Service() const { return *FService; }
    QCheckBox *cbMiad() const { return FcbMiad; }
    QCheckBox *cbFiyat() const { return FcbFiyat; }
    QCheckBox *cbStokSifirlama() const { return FcbStokSifirlama; }
    TNorvik_cxCurrencyEdit *cedMevcutMiktar() const { return FcedMevcutMiktar; }

    // "Tümünü Sil" after its question.
    void btnTumunuSilClick();
    // "Barkodları Dosyadan Al": the file chosen, then BarkodlariDosyadanAl.
    void btnBarkodDosyadanAlClick();
    // Reads the barcode file aDosya into the day's document; the barcodes
    // without a product are written to a dated file in the user's data
    // folder, whose path is shown. Returns that path (empty when none).
    QString BarkodlariDosyadanAl(const QString &aDosya);

protected:
    TStokFisServiceCore &Servis() override;
    QList<kalmora::ui::TGridColumn> Sutunlar() const override;
    QVariantList Satir(const TStokHareketiDto &aDto) const override;
    void GunuAc(const QDateTime &aTarih) override;
    QDateTime BelgeyiAc(int aStokFisId) override;
    QString SatirKaydet(const QVariantList &aValues) override;
    void SatirSil(const QString &aTransientId) override;
    void KodOkundu(int aRow, const TKarekod &aKod) override;
    void DuzenlemeKontrol(bool aYeni) override;
    void UrunSecildi(int aStokId) override;
    void SatirOdaklandi(int aRow) override;
    void YeniSatir(int aRow) override;
    // Quick entry takes expiry-only rows: a typed serial or lot is refused.
    void SeriSatiriKontrol(const QString &aSeriNo, const QString &aPartiNo) override;

private:
    void UrunGir(int aStokId);
    void FiyatiSor(int aStokId, const QString &aUrunAdi, double aFiyat, const QDateTime &aTarih);

    std::unique_ptr<THizliStokGirisiService> FService;
    QCheckBox *FcbMiad;
    QCheckBox *FcbFiyat;
    QCheckBox *FcbStokSifirlama;
    TNorvik_cxCurrencyEdit *FcedMevcutMiktar;
    TNorvik_cxCurrencyEdit *FcedFiyat;
    TNorvik_cxTextEdit *FedtDegistirmeTarihi;
};
