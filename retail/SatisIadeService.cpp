/*
 * Creates, loads, saves, lists and looks up sale returns, judges whether a scanned pack may come
 * back, and sends the packs' notices to drug tracking. Save looks for another return of the
 * account on that day, computes the document, attaches the account and cash movements, and leaves
 * the writing to Base::Save. The day is a half-open range, midnight to next midnight, both there
 * and in GetSatisIadeByCariAndTarih. SatisIadeITSBildir works on the current Entity(), which must
 * have been saved first because it needs an id above 0.
 */
#include "retail/SatisIadeService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/CariBase.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/ITSIslemleriDto.h"

#include <QSqlQuery>

// The generic part of the sale return, compiled once here.
template class TStokFisService<TSatisIade, TSatisIadeRepository>;

using kalmora::orm::Prop;

void TSatisIadeService::New(TStokFisTipi, bool)
{
    // Both arguments of New are ignored: the type stays sftSatisIade and the second argument is
    // true, whatever the caller passed.
    Base::New(sftSatisIade, true);
}

void TSatisIadeService::Load(int aEntityId)
{
    FreeUnAttachedObjects();
    Base::Load(aEntityId);
}

void TSatisIadeService::Save(TSatisIade *aEntity)
{
    if (!aEntity)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    // Read before the save, because the catch block must still know that the document started
    // without an id, even if Id() has changed by then.
    const bool yeni = aEntity->Id() <= 0;
    TCariBase *cari = aEntity->Cari();
    const int cariId = cari ? cari->Id() : 0;
    const QDateTime tarih = aEntity->Tarih();
    // The return that holds the account's day, named in the refusal.
    const auto gununIadesi = [&] {
        // The time of day plays no part: a return dated 5 March 14:30 searches from 5 March 00:00
        // up to, but not including, 6 March 00:00. If several rows match, the lowest ID is the one
        // named.
        QSqlQuery q = ObjectManager().GetConnection().Select(
            QStringLiteral("SELECT NO, ID FROM STOK_FIS WHERE FIS_TIPI = $1 AND CARI_ID = $2 AND TARIH >= $3 AND TARIH < $4 "
                           "ORDER BY ID LIMIT 1"),
            {int(sftSatisIade), cariId, QDateTime(tarih.date(), QTime(0, 0)),
             QDateTime(tarih.date().addDays(1), QTime(0, 0))});
        // Without a row the lambda simply returns, so a new document goes on to be saved and the
        // catch block goes on to rethrow the original error.
        if (q.next())
            throw ESatisIadeGunuDolu(QStringLiteral("Bu hesabın %1 tarihli satış iadesi (%2) başka bir iş istasyonunda "
                                                    "kaydedildi. Satış iadesini yeniden açınız.")
                                         .arg(tarih.date().toString(QStringLiteral("dd.MM.yyyy")), q.value(0).toString()),
                                     q.value(1).toInt());
    };
    // Told before anything is written; the unique index below still keeps
    // two workstations that save at the same moment to one return.
    if (yeni && cariId > 0)
        gununIadesi();
    // Must come before the movements are set, since both take Toplam(); in the other order they
    // would carry the total from before this computation.
    FisiHesapla(false);
    // A document without an account gets neither movement here but is still saved.
    if (cari) {
        aEntity->SetCariHareketi(cari, aEntity->Tarih(), aEntity->Toplam(), QDateTime::currentDateTime());
        aEntity->SetNakitOdemeHareketi(cari, aEntity->Tarih(), aEntity->Toplam());
    }
    try {
        Base::Save(aEntity);
    } catch (const Exception &) {
        // The unique index refused a second return of the account's day.
        if (yeni && cariId > 0)
            gununIadesi();
        // Reached when the failure has another cause than a taken day; the bare throw keeps the
        // original exception and its type.
        throw;
    }
}

std::unique_ptr<TITSIslemleriDto> TSatisIadeService::SatisIadeITSBildir(bool aIptal)
{
    TSatisIade *d = Entity();
    if (!d || d->Id() <= 0) {
        Tools::MessageDialog(QString(), QStringLiteral("Önce Satış İadeyi kaydediniz."));
        return nullptr;
    }
    // The goods come back from a consumer: no registered party.
    auto dto = std::make_unique<TITSIslemleriDto>(sftSatisIade, QStringLiteral("0000000000000"), QString(), true);
    for (TStokHareket *h : d->StokHareketleri().Items()) {
        if (!h->Stok() || h->Stok()->Uts())
            continue;
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
            // Keeps the packs whose state still has to change: with aIptal false those not yet
            // notified, with aIptal true those already notified. Repeating a call therefore picks
            // up just the packs left over.
            if (s->ITSBildirim() != aIptal || !s->SeriMiad())
                continue;
            const TSeriMiad *seri = s->SeriMiad();
            dto->Add(std::make_unique<TSeriNoItemDto>(s->Id(), s->TransientId(), seri->Barkod(), seri->SeriNo(),
                                                      seri->PartiNo(), seri->MiadTarihi(), s->ITSBildirim(),
                                                      h->Stok()->UrunAdi(), shrtHepsi));
        }
    }
    if (dto->SeriItems.empty())
        return nullptr;
    // The object is passed by reference and then returned, so the caller sees whatever the call
    // records in it.
    ItsOnayVeyaIptalBildir(*dto, aIptal);
    return dto;
}

std::vector<TSatisIadeListeSatiri> TSatisIadeService::GetBrowseList(int aCariId, const QDateTime &aBasTarih,
                                                                   const QDateTime &aBitTarih)
{
    QString sql = QStringLiteral("SELECT f.ID, f.NO, f.TARIH, f.TOPLAM, dbo.GetCariGlnNo(f.CARI_ID), "
                                 "dbo.GetCariHesapUnvani(f.CARI_ID), dbo.GetCariYetkili(f.CARI_ID) "
                                 "FROM STOK_FIS f JOIN SATIS_IADE i ON i.STOK_FIS_ID = f.ID WHERE f.FIS_TIPI = $1");
    // Placeholders are numbered from the size of the list after each append, so value and number
    // stay paired when a filter is left out. With a start date alone the date is $2; with an
    // account as well, the account is $2 and the date $3. A new filter must append its value
    // before building its text.
    QVariantList params{int(sftSatisIade)};
    if (aCariId > 0) {
        params << aCariId;
        sql += QStringLiteral(" AND f.CARI_ID = $%1").arg(params.size());
    }
    if (aBasTarih.isValid()) {
        params << aBasTarih;
        sql += QStringLiteral(" AND f.TARIH >= $%1").arg(params.size());
    }
    if (aBitTarih.isValid()) {
        params << aBitTarih;
        // The end is inclusive to the exact moment, so a value at midnight leaves out the later
        // returns of that day.
        sql += QStringLiteral(" AND f.TARIH <= $%1").arg(params.size());
    }
    sql += QStringLiteral(" ORDER BY f.TARIH, f.ID");
    QSqlQuery q = ObjectManager().GetConnection().Select(sql, params);
    std::vector<TSatisIadeListeSatiri> satirlar;
    // Columns are read by position: their order must match both the SELECT list and the field
    // order of TSatisIadeListeSatiri.
    while (q.next())
        satirlar.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDateTime(), q.value(3).toDouble(),
                            q.value(4).toString(), q.value(5).toString(), q.value(6).toString()});
    return satirlar;
}

TIadeSeriDenetimi TSatisIadeService::IadeSerisiniDenetle(int aStokId, const QString &aSeriNo, const QDateTime &aMiadTarihi)
{
    TSeriMiad *seri = FindSeriMiad(aStokId, aSeriNo, aMiadTarihi, shrtGiris);
    if (seri && seri->Id() > 0 && ObjectManager().IsAttached(seri))
        ObjectManager().Refresh(seri); // another workstation may have moved it
    // The default result is Kabul with an empty message, so a pack last moved by a counter sale
    // and now out of stock passes without a warning.
    if (seri && seri->SonHareketBolumu() == sftPerakendeSatis && seri->SonDurumu() == smdtCikmis)
        return {};
    TIadeSeriDenetimi d;
    d.Mesaj = QStringLiteral("ÖNEMLİ UYARI!\r\n")
        + GetSonHareketBilgisi(seri ? seri->Id() : -1,
                               QLatin1Char('[') + aSeriNo
                                   + QStringLiteral("] Nolu Seri Perakende Satıştan satılmadığı için iadesi "
                                                    "gerçekleştirilememektedir!"));
    // A pack that is in stock gives Red. One that left by another kind of document, or that was
    // not found (seri is null, and -1 went into the message lookup above), gives Sor.
    d.Karar = seri && seri->SonDurumu() == smdtStokta ? TIadeSeriKarari::Red : TIadeSeriKarari::Sor;
    return d;
}

TSatisIade *TSatisIadeService::GetSatisIadeByCariAndTarih(int aCariId, const QDateTime &aTarih)
{
    const QDate gun = aTarih.date();
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("Tarih")) >= QDateTime(gun, QTime(0, 0))
            && Prop(QStringLiteral("Tarih")) < QDateTime(gun.addDays(1), QTime(0, 0))
            && Prop(QStringLiteral("FisTipi")) == int(sftSatisIade) && Prop(QStringLiteral("Cari")) == aCariId);
    // Takes the lowest id, the same choice Save makes when it names the return of the day.
    c.OrderBy(QStringLiteral("Id")).Take(1);
    const QList<TSatisIade *> l = c.List();
    return l.isEmpty() ? nullptr : l.first();
}
