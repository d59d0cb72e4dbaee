#include "stock/StokFisSeriBilgileri.h"

#include "data/SeriMiad.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/SeriMiadService.h"
#include "stock/StokFisService.h"

#include <algorithm>

QList<TRaporSeriMiadDto> StokFisSeriBilgileri(TStokFisServiceCore &aService, const QStringList &aTransientIds)
{
    QList<TRaporSeriMiadDto> kayitlar;
    for (const auto &satir : aService.GetStokHareketleri()) {
        if (!aTransientIds.contains(satir->TransientId))
            continue;
        for (const auto &seri : aService.GetSeriMiadHareketleri(satir->TransientId)) {
            const TSeriMiad *kayit = aService.SeriMiadService().FindSeriByStokIdSeriNo(satir->StokId, seri->SeriNo);
            if (!kayit)
                continue;
            const QString miad =
                kayit->MiadTarihi().isValid() ? kayit->MiadTarihi().date().toString(QStringLiteral("yyMMdd")) : QString();
            TRaporSeriMiadDto r;
            r.Id = kayit->Id();
            r.Barkod = kayit->Barkod();
            r.ITSBildirim = seri->ITSBildirim;
            r.MiadTarihi = kayit->MiadTarihi();
            r.KareKod = QStringLiteral("010") + kayit->Barkod().leftJustified(13, u' ', true) + QStringLiteral("21")
                        + kayit->SeriNo() + QStringLiteral("17") + miad + QStringLiteral("10") + kayit->PartiNo();
            r.UrunAdi = satir->UrunAdi;
            r.PartiNo = kayit->PartiNo();
            r.SeriNo = kayit->SeriNo();
            kayitlar << r;
        }
    }
    std::stable_sort(kayitlar.begin(), kayitlar.end(),
                     [](const TRaporSeriMiadDto &a, const TRaporSeriMiadDto &b) { return a.UrunAdi < b.UrunAdi; });
    return kayitlar;
}
