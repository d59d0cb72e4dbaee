/*
 * Applies the automatic VAT change through the stock service inside a single transaction, then
 * switches off the parameter that asks for the run. Both rates share the commit, so a failure at
 * 18 % also undoes the finished 8 % step.
 */
#include "stock/KdvDegisimService.h"

#include "data/ParametreService.h"
#include "platform/orm/Connection.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"

TKdvDegisimService::TKdvDegisimService(TStokService &aStokService) : FStokService(aStokService) {}

int TKdvDegisimService::KdvVeFiyatlariOtomatikGuncelle()
{
    std::unique_ptr<kalmora::orm::Transaction> t = FStokService.ObjectManager().GetConnection().BeginTransaction();
    try {
        // Counted before the update, because afterwards these products no longer stand at 8. With
        // 40 of them and 25 in the change list the result is 65.
        const int sekiz = StokSorgu::Deger(FStokService.ObjectManager(),
                                           QStringLiteral("SELECT count(*) FROM STOK WHERE KDV_ORANI = 8"))
                              .toInt();
        FStokService.UpdateAllStokKdvOrani(8, 10);
        const auto urunler = FStokService.GetKdvUrunListesi(nullptr, 18);
        const auto degisecekler = FStokService.GetKdvDegisecekStokListesi(urunler, 20, true);
        FStokService.KdvDegisikliginiUygula(degisecekler, true);
        t->Commit();
        KdvDegisimTamamlandi();
        return sekiz + int(degisecekler.size());
    } catch (...) {
        // KdvDegisimTamamlandi runs after Commit within the same try, so the transaction may
        // already be closed here.
        if (t->IsActive())
            t->Rollback();
        throw;
    }
}

void TKdvDegisimService::KdvDegisimTamamlandi()
{
    TEczaneParametreleriService(FStokService.ObjectManager()).UpdateParametre([](TEczaneParametreleri &p) {
        p.KdvDegisimCalistir = false;
    });
}
