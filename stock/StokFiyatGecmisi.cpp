#include "stock/StokFiyatGecmisi.h"

#include "common/ApplicationExceptions.h"
#include "data/Stok.h"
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
