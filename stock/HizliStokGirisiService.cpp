#include "stock/HizliStokGirisiService.h"

#include "data/HizliStokGirisi.h"
#include "data/StokHareket.h"
#include "platform/orm/Connection.h"
#include "stock/StokSorgu.h"

template class TStokFisService<THizliStokGirisi, THizliStokGirisiRepository>;

using kalmora::orm::Prop;

void THizliStokGirisiService::Kur()
{
    // Quick entries carry no attribute rules of their own: nothing is validated.
    SetSkipSaveValidate([](const QString &) { return true; });
}

void THizliStokGirisiService::New(TStokFisTipi, bool)
{
    Base::New(sftHizliStokGirisi, true);
}

void THizliStokGirisiService::Load(int aEntityId)
{
    FreeUnAttachedObjects();
    Base::Load(aEntityId);
}

THizliStokGirisi *THizliStokGirisiService::GununFisi(const QDateTime &aTarih, std::optional<int> aCreatorUserId)
{
    const QDate gun = aTarih.date();
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("Tarih")) >= QDateTime(gun, QTime(0, 0))
            && Prop(QStringLiteral("Tarih")) < QDateTime(gun.addDays(1), QTime(0, 0))
            && Prop(QStringLiteral("FisTipi")) == int(sftHizliStokGirisi));
    if (aCreatorUserId)
        c.Where(Prop(QStringLiteral("CreatorUserId")) == *aCreatorUserId);
    c.OrderBy(QStringLiteral("Id")).Take(1);
    const QList<THizliStokGirisi *> l = c.List();
    return l.isEmpty() ? nullptr : l.first();
}

THizliStokGirisi *THizliStokGirisiService::GetHizliStokGirisiByTarih(const QDateTime &aTarih)
{
    return GununFisi(aTarih, std::nullopt);
}

THizliStokGirisi *THizliStokGirisiService::GetHizliStokGirisiByTarihAndUserId(int aCreatorUserId,
                                                                              const QDateTime &aTarih)
{
    return GununFisi(aTarih, aCreatorUserId);
}

std::optional<TStokDevirDurumuDto> THizliStokGirisiService::GetHizliStokGirisiDevirFisiByTarih(int aStokId,
                                                                                             const QDateTime &aTarih)
{
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT f.TARIH, sh.MIKTAR, sh.TUTAR FROM STOK_HAREKET sh "
                       "JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID "
                       "WHERE f.FIS_TIPI = $1 AND sh.STOK_ID = $2 AND sh.ACIKLAMA = 'Devir' "
                       "AND f.TARIH < $3 ORDER BY f.TARIH DESC, f.ID DESC LIMIT 1"),
        {int(sftHizliStokGirisi), aStokId, QDateTime(aTarih.date().addDays(1), QTime(0, 0))});
    if (!q.next())
        return std::nullopt;
    TStokDevirDurumuDto d;
    d.StokId = aStokId;
    d.Tarih = q.value(0).toDateTime();
    d.Miktar = q.value(1).toDouble();
    d.Tutar = q.value(2).toDouble();
    return d;
}

int THizliStokGirisiService::GunlukFisiAc(const QDateTime &aTarih)
{
    const int kullanici = StokSorgu::AktifKullaniciId();
    StartTransaction();
    try {
        // The look-up and the first save of one user's day go one workstation
        // at a time; the lock ends with the transaction.
        Connection().Select(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('HIZLI_STOK_GIRISI'), hashtext($1))"),
                            {QStringLiteral("%1/%2").arg(kullanici).arg(aTarih.date().toString(Qt::ISODate))});
        int id = 0;
        if (THizliStokGirisi *f = GetHizliStokGirisiByTarihAndUserId(kullanici, aTarih)) {
            id = f->Id();
            if (!Entity() || Entity()->Id() != id)
                Load(id);
        } else {
            New();
            Entity()->SetTarih(aTarih);
            Entity()->SetCreatorUserId(kullanici);
            Save();
            id = Entity()->Id();
        }
        Commit();
        return id;
    } catch (...) {
        if (InTransaction())
            Rollback();
        throw;
    }
}

void THizliStokGirisiService::HizliStokHareketiKaydet(TStokHareketiDto &aStokHareketiDto,
                                                     const QList<TSeriMiadDto> &aSeriMiadDtoList)
{
    if (!aStokHareketiDto.IslemTarihi.isValid())
        aStokHareketiDto.IslemTarihi = QDateTime::currentDateTime();
    GunlukFisiAc(aStokHareketiDto.IslemTarihi);
    TStokHareket *h = AddUpdateStokHareketi(aStokHareketiDto, QString(), QString(), QString(), QDateTime(), false, 0,
                                            false);
    for (const TSeriMiadDto &s : aSeriMiadDtoList)
        AddUpdateSeriMiadHareketi(h->TransientId(), QString(), aStokHareketiDto.HareketTipi, s.Barkod, s.SeriNo,
                                  s.PartiNo, s.MiadTarihi, false, QString(), -1, 0, false, QString(), false);
    Save();
}

int THizliStokGirisiService::HizliStokHareketleriKaydet(const QDateTime &aTarih,
                                                       const std::vector<TStokFisFastWriter::TSatir> &aSatirlar)
{
    const int fisId = GunlukFisiAc(aTarih);
    auto tx = FastWriter().BeginTransaction();
    FastWriter().AddStokHareketleriFast(fisId, aSatirlar);
    tx->Commit();
    return fisId;
}

int THizliStokGirisiService::AddStokHareketNative(int aStokFisId, const TStokHareketiDto &aStokHareketiDto)
{
    return FastWriter().AddStokHareketFast(aStokFisId, aStokHareketiDto);
}

void THizliStokGirisiService::AddSeriMiadHareketNative(int aStokHareketId, int aSeriMiadId, TStokFisTipi aFisTipi,
                                                       TStokHareketTipi aHareketTipi)
{
    FastWriter().AddSeriMiadHareketFast(aStokHareketId, aSeriMiadId, aHareketTipi, aFisTipi);
}

int THizliStokGirisiService::AddSeriMiadNative(int aStokId, const QString &aBarkod, const QDateTime &aMiadTarihi,
                                               const QString &aPartiNo, const QString &aSeriNo)
{
    return FastWriter().AddSeriMiadFast(aStokId, aBarkod, aSeriNo, aPartiNo, aMiadTarihi.date());
}
