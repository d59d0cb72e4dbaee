/*
 * Lists SMS templates, gathers card details for message texts and keeps the report of sent
 * messages. Report rows follow a send: those written under a provisional id are moved by
 * UpdateSmsReport to a new id and state, or removed by DeleteSmsReport, and the lists and
 * FindSmsByTimerId read what is there. Updates and deletes run as SQL with table and column names
 * taken from the mapping, while the reads go through criteria by member name.
 */
#include "data/SmsService.h"

#include "data/Cari.h"
#include "data/Doktor.h"
#include "data/GrupBase.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/SmsRepository.h"
#include "platform/orm/Mapping.h"

using kalmora::orm::Model;
using kalmora::orm::Prop;
using kalmora::orm::Projection;
using kalmora::orm::ResultRow;

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TSms>;
template class TRepositoryBase<TSms>;
template class IRepositoryBase<TSmsReport>;
template class TRepositoryBase<TSmsReport>;
// The headers declare these extern, so files that use them link against the definitions here;
// dropping a line can end in unresolved symbols.
template class IServiceBase<TSms>;
template class TServiceBase<TSms, TSmsRepository>;
template class IServiceBase<TSmsReport>;
template class TServiceBase<TSmsReport, TSmsReportRepository>;

QList<ResultRow> TSmsService::GetBrowseListAsCursor()
{
    auto c = GetAll();
    c.SetProjections({Projection::Property(QStringLiteral("Id")).As(QStringLiteral("Id")),
                      Projection::Property(QStringLiteral("Izah")).As(QStringLiteral("Izah")),
                      Projection::Property(QStringLiteral("Icerik")).As(QStringLiteral("Icerik"))});
    c.OrderBy(QStringLiteral("Izah"));
    return c.ListValues();
}

namespace {

// The report table's column of a member, from the mapping.
QString Kolon(const char *aMember)
{
    // aMember is the mapped name without the F, as in Tarih for FTarih. It must exist in the
    // mapping, because the member found is dereferenced at once.
    return Model::Class<TSmsReport>()->FindMember(QString::fromLatin1(aMember))->Column;
}

QString Tablo() { return Model::Class<TSmsReport>()->Table(); }

// A null group gives back aEski, so the text already in aBilgi stays.
QString Aciklama(const TGrupBase *aGrup, const QString &aEski) { return aGrup ? aGrup->Aciklama() : aEski; }

// Dates and groups of a card that has all of them (patients, accounts).
template <class TKart>
void TarihliBilgi(const TKart *aKart, TSmsCariBilgisi &aBilgi)
{
    aBilgi.DogumTarihi = aKart->DogumTarihi();
    aBilgi.EvlilikTarihi = aKart->EvlilikTarihi();
    aBilgi.OzelTarih = aKart->OzelTarih();
}

// Works for a card type with the three OzelGrup getters; all four card types of GetCariInfo go
// through it.
template <class TKart>
void GrupBilgisi(const TKart *aKart, TSmsCariBilgisi &aBilgi)
{
    aBilgi.OzelG1 = Aciklama(aKart->OzelGrup1(), aBilgi.OzelG1);
    aBilgi.OzelG2 = Aciklama(aKart->OzelGrup2(), aBilgi.OzelG2);
    aBilgi.OzelG3 = Aciklama(aKart->OzelGrup3(), aBilgi.OzelG3);
}

} // namespace

// The group decides which type the id is looked up in, so the same id can mean different cards.
// aBilgi is filled only after the card is found.
TCariBase *TSmsReportService::GetCariInfo(TCariGrubu aCariGrup, int aId, TSmsCariBilgisi &aBilgi)
{
    switch (aCariGrup) {
    case cgHasta:
        if (THasta *h = FManager->Find<THasta>(aId)) {
            TarihliBilgi(h, aBilgi);
            GrupBilgisi(h, aBilgi);
            return h;
        }
        return nullptr;
    case cgCari:
        if (TCari *c = FManager->Find<TCari>(aId)) {
            TarihliBilgi(c, aBilgi);
            GrupBilgisi(c, aBilgi);
            return c;
        }
        return nullptr;
    case cgDoktor:
        if (TDoktor *d = FManager->Find<TDoktor>(aId)) {
            // These cards supply no dates here, so the three are reset; otherwise dates from an
            // earlier card would remain in a reused aBilgi.
            aBilgi.DogumTarihi = aBilgi.EvlilikTarihi = aBilgi.OzelTarih = QDateTime();
            GrupBilgisi(d, aBilgi);
            return d;
        }
        return nullptr;
    case cgKurum:
        if (TKurum *k = FManager->Find<TKurum>(aId)) {
            aBilgi.DogumTarihi = aBilgi.EvlilikTarihi = aBilgi.OzelTarih = QDateTime();
            GrupBilgisi(k, aBilgi);
            return k;
        }
        return nullptr;
    default:
        // An unlisted group empties aBilgi, whereas an id that is not found leaves it alone.
        aBilgi = TSmsCariBilgisi();
        return nullptr;
    }
}

void TSmsReportService::UpdateSmsReport(const QDateTime &aNewTarih, const QString &aNewTimerId, TSmsDurum aNewDurum,
                                        int aFirmaTipi, const QString &aTimerId, TSmsDurum aDurum)
{
    // %3 and %4 stand in both SET and WHERE, so the id and state are bound twice: the new values
    // first, the old ones last. The list must keep the order of the question marks. A row whose
    // state is no longer aDurum is not touched.
    Repository().ExecuteSqlStatement(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ? WHERE %5 = ? AND %3 = ? AND %4 = ?")
                                         .arg(Tablo(), Kolon("Tarih"), Kolon("TimerId"), Kolon("Durum"),
                                              Kolon("FirmaTipi")),
                                     {aNewTarih, aNewTimerId, int(aNewDurum), aFirmaTipi, aTimerId, int(aDurum)});
}

void TSmsReportService::DeleteSmsReport(int aFirmaTipi, const QString &aTimerId, TSmsDurum aDurum)
{
    Repository().ExecuteSqlStatement(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                                         .arg(Tablo(), Kolon("FirmaTipi"), Kolon("TimerId"), Kolon("Durum")),
                                     {aFirmaTipi, aTimerId, int(aDurum)});
}

void TSmsReportService::DeleteSmsReport(int aFirmaTipi, const QString &aTimerId, TSmsDurum aDurum,
                                        const QStringList &aGsmler)
{
    // One statement per number, so an empty list deletes nothing, while the overload without
    // numbers deletes the whole match. Numbers are compared as stored text.
    for (const QString &gsm : aGsmler)
        Repository().ExecuteSqlStatement(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ? AND %5 = ?")
                .arg(Tablo(), Kolon("FirmaTipi"), Kolon("TimerId"), Kolon("Durum"), Kolon("Gsm")),
            {aFirmaTipi, aTimerId, int(aDurum), gsm});
}

QList<ResultRow> TSmsReportService::GetSmsRaporListesi()
{
    // arg fills only %1 with the state's number; {Durum} stays in the text as a member name for
    // the ORM to resolve.
    const auto say = [](int aDurum, const char *aAd) {
        return Projection::Sql(QStringLiteral("SUM(CASE WHEN {Durum} = %1 THEN 1 ELSE 0 END)").arg(aDurum))
            .As(QString::fromLatin1(aAd));
    };
    auto c = GetAll();
    // Tarih and TimerId form the group; FirmaTipi is no key, so Min picks one value for it. Five
    // rows, three in sdGonderildi and two in sdIletilmedi, give 0, 0, 3, 2 and Toplam 5. A row in
    // some other state would count in Toplam only.
    c.SetProjections({Projection::Min(QStringLiteral("FirmaTipi")).As(QStringLiteral("FirmaTipi")),
                      Projection::Group(QStringLiteral("Tarih")).As(QStringLiteral("Tarih")),
                      Projection::Group(QStringLiteral("TimerId")).As(QStringLiteral("TimerId")),
                      say(sdNone, "Belirsiz"), say(sdBeklemede, "Beklemede"), say(sdGonderildi, "Gonderildi"),
                      say(sdIletilmedi, "Iletilmedi"), Projection::Count().As(QStringLiteral("Toplam"))});
    return c.ListValues();
}

// Takes the same pair that GetSmsRaporListesi groups by, so one row of that list opens into its
// own messages. The date must equal the stored one.
QList<TSmsReport *> TSmsReportService::GetSmsDetayListAsCursor(const QString &aTimerId, const QDateTime &aTarih)
{
    return GetAll()
        .Where(Prop(QStringLiteral("Tarih")) == aTarih && Prop(QStringLiteral("TimerId")) == aTimerId)
        .OrderBy(QStringLiteral("Id"))
        .List();
}

TSmsReport *TSmsReportService::FindSmsByTimerId(int aFirmaTipi, const QString &aTimerId, const QString &aGsm)
{
    const QList<TSmsReport *> rows = GetAll()
                                         .Where(Prop(QStringLiteral("FirmaTipi")) == aFirmaTipi
                                                && Prop(QStringLiteral("TimerId")) == aTimerId
                                                && Prop(QStringLiteral("Gsm")) == aGsm)
                                         .OrderBy(QStringLiteral("Id"))
                                         .Take(1)
                                         .List();
    // With several matches the lowest Id wins; on an empty list value(0) yields nullptr instead of
    // reading out of range.
    return rows.value(0);
}
