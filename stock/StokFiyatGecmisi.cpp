#include "stock/StokFiyatGecmisi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "data/Cari.h"
#include "data/ProgramParametreleri.h"
#include "data/Stok.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "platform/orm/Connection.h"
#include "stock/StokService.h"

TStokFiyatGecmisi::TStokFiyatGecmisi(TStokService &aStokService) : FStokService(aStokService) {}

TOwningList<TStokFiyatDto> TStokFiyatGecmisi::SatisFiyatlari(int aStokId)
{
    return FStokService.StokFiyatService().TumFiyatlariGetir(aStokId, sfytSatis, QDateTime());
}

void TStokFiyatGecmisi::DuzenlenebilirMi(const TStok *aStok)
{
    if (!aStok)
        throw Exception(QStringLiteral("Stok Bilgisi Bulunamadı"));
    if (aStok->IEGM())
        throw Exception(QStringLiteral("Resmi fiyat listesindeki ürünün fiyatları değiştirilemez."));
}

void TStokFiyatGecmisi::SatisFiyatiKaydet(TStok *aStok, const TStokFiyatDto &aSatir)
{
    DuzenlenebilirMi(aStok);
    if (aSatir.BirimFiyat <= 0)
        throw Exception(QStringLiteral("Girilen Fiyat Sıfırdan Büyük Olmalı!"));
    std::unique_ptr<kalmora::orm::Transaction> t = FStokService.ObjectManager().GetConnection().BeginTransaction();
    try {
        TStokFiyatService &fiyatlar = FStokService.StokFiyatService();
        if (aStok->StokTipi() == stIlac) {
            // Its own row: with the sale row's id it would turn that row into a purchase price.
            TStokFiyatDto alis = aSatir;
            alis.Id = 0;
            alis.FiyatTipi = sfytAlis;
            fiyatlar.AddUpdateFiyat(aStok, alis);
        }
        TStokFiyatDto satis = aSatir;
        satis.FiyatTipi = sfytSatis;
        fiyatlar.AddUpdateFiyat(aStok, satis);
        double karOrani = 0, karTutari = 0;
        FStokService.GetKarOraniForFiyat(aStok->StokTipi(), aSatir.BirimFiyat, aStok->KarOrani(), aStok->KdvOrani(),
                                         karOrani, karTutari, true);
        aStok->SetKarOrani(karOrani);
        FStokService.Save(aStok);
        t->Commit();
    } catch (...) {
        t->Rollback();
        throw;
    }
}

void TStokFiyatGecmisi::SatisFiyatiSil(TStok *aStok, int aFiyatId)
{
    DuzenlenebilirMi(aStok);
    FStokService.StokFiyatService().DeleteFiyatById(aFiyatId);
}

namespace {

QString CariUnvani(TCariBase *aCari)
{
    const auto *cari = dynamic_cast<TCari *>(aCari);
    return cari ? cari->HesapUnvani() : QString();
}

} // namespace

TOwningList<TStokFiyatDto> TStokFiyatGecmisi::AlisFiyatlari(int aStokId, const QDateTime &aBasTarih,
                                                           const QDateTime &aBitTarih, TCariBase *aCari)
{
    const TIrsKarHesTipi karHesTipi = FStokService.Parametreler().IrsKarHesTipi;
    const QList<TStokHareket *> hareketler = FStokService.StokHareketService().GetListByStokId(
        aStokId, aBasTarih, aBitTarih, sftAlisFaturasi, shrtGiris, aCari);
    TOwningList<TStokFiyatDto> list;
    for (const TStokHareket *h : hareketler) {
        auto d = std::make_unique<TStokFiyatDto>();
        const TStokTipi stokTipi = h->Stok() ? h->Stok()->StokTipi() : stIlac;
        d->FiyatTipi = sfytAlis;
        d->Tarih = h->IslemTarihi();
        d->StokHareketId = h->Id();
        if (const TStokFis *fis = h->StokFisi()) {
            d->FaturaNo = fis->No();
            if (!aCari)
                d->CariUnvan = CariUnvani(fis->Cari());
        }
        if (aCari)
            d->CariUnvan = CariUnvani(aCari);
        d->Miktar = h->Miktar();
        d->MalFazlasi = h->MalFazlasi();
        d->BirimFiyat = h->BrutFiyat();
        d->KDV = h->KdvOrani();
        d->Tutar = h->Tutar();
        const double iskontolar[15] = {h->Iskonto1(),  h->Iskonto2(),  h->Iskonto3(),  h->Iskonto4(),  h->Iskonto5(),
                                       h->Iskonto6(),  h->Iskonto7(),  h->Iskonto8(),  h->Iskonto9(),  h->Iskonto10(),
                                       h->Iskonto11(), h->Iskonto12(), h->Iskonto13(), h->Iskonto14(), h->Iskonto15()};
        std::copy(std::begin(iskontolar), std::end(iskontolar), std::begin(d->Iskonto));
        d->KdvAlisFiyat = Tools::Divide(h->Tutar(), h->Miktar() + h->MalFazlasi());
        d->KdvSatisFiyat =
            Tools::BrutFiyattanSatisFiyatHesapla(stokTipi, h->BrutFiyat(), h->KdvOrani(), h->EczaciKari());
        if (karHesTipi == ikhtAsagiIc)
            d->Oran = Tools::CalculatePercent(d->KdvAlisFiyat, d->KdvSatisFiyat);
        else if (d->KdvAlisFiyat != 0)
            d->Oran = (d->KdvAlisFiyat - d->KdvSatisFiyat) / d->KdvAlisFiyat * 100;
        list.push_back(std::move(d));
    }
    return list;
}

double TStokFiyatGecmisi::OrtalamaMaliyet(const TOwningList<TStokFiyatDto> &aAlislar)
{
    double tutar = 0, miktar = 0;
    for (const auto &a : aAlislar) {
        tutar += a->KdvAlisFiyat * a->Miktar;
        miktar += a->Miktar;
    }
    return miktar > 0 ? Tools::RoundDecimal(tutar / miktar, 2) : 0;
}
