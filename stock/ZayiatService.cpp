#include "stock/ZayiatService.h"

#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/Zayiat.h"

template class TStokFisService<TZayiat, TZayiatRepository>;

using kalmora::orm::Prop;

void TZayiatService::New(TStokFisTipi, bool)
{
    Base::New(sftZayiat, true);
}

void TZayiatService::Load(int aEntityId)
{
    FreeUnAttachedObjects();
    Base::Load(aEntityId);
}

TZayiat *TZayiatService::GetZayiatByTarih(const QDateTime &aTarih)
{
    const QDate gun = aTarih.date();
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("Tarih")) >= QDateTime(gun, QTime(0, 0))
            && Prop(QStringLiteral("Tarih")) < QDateTime(gun.addDays(1), QTime(0, 0))
            && Prop(QStringLiteral("FisTipi")) == int(sftZayiat));
    c.OrderBy(QStringLiteral("Id")).Take(1);
    const QList<TZayiat *> l = c.List();
    return l.isEmpty() ? nullptr : l.first();
}

std::unique_ptr<TITSIslemleriDto> TZayiatService::ZayiatITSBildir(const QString &aItsTip)
{
    auto dto = std::make_unique<TITSIslemleriDto>(sftZayiat, QString(), QString(), true);
    TZayiat *fis = Entity();
    if (!fis)
        return dto;
    for (TStokHareket *h : fis->StokHareketleri().Items()) {
        if (!h)
            continue;
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
            if (!s || !s->SeriMiad())
                continue;
            const TSeriMiad *seri = s->SeriMiad();
            dto->Add(std::make_unique<TSeriNoItemDto>(s->Id(), s->TransientId(), seri->Barkod(), seri->SeriNo(),
                                                      seri->PartiNo(), seri->MiadTarihi(), s->ITSBildirim(),
                                                      h->Stok() ? h->Stok()->UrunAdi() : QString(), shrtHepsi));
        }
    }
    if (!dto->SeriItems.empty())
        ItsOnayBildir(*dto, aItsTip);
    return dto;
}
