#pragma once

#include "stock/forms/FGunlukStokBelgesi.h"

#include <memory>

class TZayiatService;

// "Zayiat / Miadı Dolan Stok Çıkışı": the wastage and expired-goods exit of
// a day. A scanned pack of a priced product is a line of 1 at once; every
// posted or deleted line is saved. The packs are deactivated in drug
// tracking by "İmha (30)", "Sistemden Çıkarma (10)" and "Onay (40)" through
// the document's tracking bridge; "Miadı Dolanlar" brings the expired packs.
class TFZayiat : public TFGunlukStokBelgesi {
    Q_OBJECT
public:
    explicit TFZayiat(QWidget *aOwner = nullptr);
    ~TFZayiat() override;

    TZayiatService &Service() const { return *FService; }
    // The deactivation of code aKod after its question (aAd names it).
    void ItsBildir(const QString &aKod, const QString &aAd);
    // "Miadı Dolanlar": the expired-products list on this day's document.
    void btnMiadiDolanlarClick();
    void btnItsOnayClick() override;
    // The day's lines in the report preview (dataset "Rapor Hareketleri").
    void btnPrintClick() override;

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
    void YeniSatir(int aRow) override;

private:
    void UrunGir(int aStokId, const TKarekod &aKod);

    std::unique_ptr<TZayiatService> FService;
};
