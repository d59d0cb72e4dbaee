/*
 * Answers questions about the movements of serial-numbered packs and reports unnotified ones to
 * drug tracking. The last movement is found by reading a serial's movements in id order and
 * passing them through one shared reordering rule, whether for one serial or for many.
 * Notification selects movements with a shared SQL condition, hands them to the registered client
 * in one call and then flags the accepted ones. Flags can be written through the entity or
 * directly by SQL, and the two ways treat the GLN differently when a flag is cleared.
 */
#include "stock/SeriMiadHareketService.h"

#include "common/ApplicationConsts.h"
#include "data/SeriMiad.h"
#include "data/StokHareket.h"
#include "data/StokFis.h"
#include "data/Stok.h"
#include "platform/orm/Connection.h"
#include "stock/StokSorgu.h"

#include <QSqlQuery>

using kalmora::orm::Condition;
using kalmora::orm::Prop;

namespace {

const TITSSatisBildirici &satisBildirici()
{
    return *TSeriMiadHareketService::ITSSatisBildirici;
}

// The caption for a stored state; a value that is neither of the two named states also reads
// "Hepsi".
QString durumAdi(int aDurum)
{
    switch (aDurum) {
    case smdtStokta: return QStringLiteral("Stokta");
    case smdtCikmis: return QStringLiteral("Çıkmış");
    default: return QStringLiteral("Hepsi");
    }
}

} // namespace

QList<TSeriMiadHareket *> TSeriMiadHareketService::GetListBySeriMiadId(int aSeriMiadId)
{
    return GetAll().Where(Prop(QStringLiteral("SeriMiad.Id")) == aSeriMiadId).OrderBy(QStringLiteral("Id")).List();
}

namespace {

// A serial row's movements in id order put in the order that decides its
// state: a pack sold before its purchase was entered keeps the sale as its
// last movement; a sale return or quick stock entry still counts as later.
template <class T, class FTip, class FFisTipi>
void KararSirasi(QList<T> &list, FTip aTip, FFisTipi aFisTipi)
{
    // Only a plain pair of one entry and one exit is ever swapped. With one movement, or three and
    // more, the id order stands.
    if (list.size() != 2)
        return;
    int giris = -1, cikis = -1;
    for (int i = 0; i < list.size(); ++i) {
        // A sale return or quick stock entry does not qualify as the entry here, so giris stays -1
        // and such a pair keeps its id order.
        if (giris < 0 && aTip(list.at(i)) == shrtGiris && aFisTipi(list.at(i)) != sftSatisIade
            && aFisTipi(list.at(i)) != sftHizliStokGirisi)
            giris = i;
        if (cikis < 0 && aTip(list.at(i)) == shrtCikis)
            cikis = i;
    }
    // With the sale as id 10 and the purchase as id 11, cikis is 0 and giris is 1. Moving 1 to 0
    // gives 11, 10, and the sale is last. If the purchase came first, nothing moves.
    if (giris >= 0 && cikis >= 0 && cikis < giris)
        list.move(giris, cikis);
}

} // namespace

QList<TSeriMiadHareket *> TSeriMiadHareketService::GetOrderedListBySeriMiadId(int aSeriMiadId)
{
    QList<TSeriMiadHareket *> list = GetListBySeriMiadId(aSeriMiadId);
    // The list holds pointers, so only their order in this list changes and the movements
    // themselves are not touched.
    KararSirasi(
        list, [](const TSeriMiadHareket *h) { return h->HareketTipi(); },
        [](const TSeriMiadHareket *h) { return h->HareketFisTipi(); });
    return list;
}

// Does for many serials what GetSonHareket does for one. Both use KararSirasi, so a change to the
// rule reaches both; a second copy of the rule in SQL would have to be kept in step by hand.
QHash<int, TSonSeriHareketi> TSeriMiadHareketService::GetSonHareketler(const QList<int> &aSeriMiadIdleri)
{
    QHash<int, TSonSeriHareketi> sonlar;
    if (aSeriMiadIdleri.isEmpty())
        return sonlar;
    // Every movement of the rows in id order, with its line's day and its
    // document's number and kind: plain rows, no objects.
    QSqlQuery q = ObjectManager().GetConnection().Select(
        QStringLiteral("SELECT h.SERI_MIAD_ID, h.ID, h.HAREKET_TIPI, h.HAREKET_FIS_TIPI, sh.ID, sh.ISLEM_TARIHI, f.ID, "
                       "f.NO, f.FIS_TIPI FROM SERI_MIAD_HAREKET h LEFT JOIN STOK_HAREKET sh ON sh.ID = h.STOK_HAREKET_ID "
                       "LEFT JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID "
                       "WHERE h.SERI_MIAD_ID IN (SELECT unnest($1::int[])) ORDER BY h.SERI_MIAD_ID, h.ID"),
        {StokSorgu::IdDizisi(aSeriMiadIdleri)});
    // All movements of a serial are collected before deciding, since the reordering depends on how
    // many there are and cannot be done row by row.
    QHash<int, QList<TSonSeriHareketi>> hareketler;
    while (q.next()) {
        TSonSeriHareketi h;
        h.Id = q.value(1).toInt();
        h.HareketTipi = TStokHareketTipi(q.value(2).toInt());
        h.HareketFisTipi = TStokFisTipi(q.value(3).toInt());
        // The left joins keep a movement without a line or document and deliver nulls for it.
        // Satir and Belge record that, because the converted values alone do not: a null document
        // kind becomes 0 through toInt.
        h.Satir = !q.value(4).isNull();
        h.IslemTarihi = q.value(5).toDateTime();
        h.Belge = !q.value(6).isNull();
        h.BelgeNo = q.value(7).toString();
        h.BelgeTipi = TStokFisTipi(q.value(8).toInt());
        hareketler[q.value(0).toInt()].append(h);
    }
    for (auto it = hareketler.begin(); it != hareketler.end(); ++it) {
        KararSirasi(
            it.value(), [](const TSonSeriHareketi &h) { return h.HareketTipi; },
            [](const TSonSeriHareketi &h) { return h.HareketFisTipi; });
        // A key exists only because a movement was appended under it, so last() always has an
        // element. Serials without movements get no entry at all.
        sonlar.insert(it.key(), it.value().last());
    }
    return sonlar;
}

TSeriMiadHareket *TSeriMiadHareketService::GetSonHareket(int aSeriMiadId)
{
    // The last movement by the deciding order, which can differ from the one with the highest id;
    // null for a serial without movements.
    const QList<TSeriMiadHareket *> list = GetOrderedListBySeriMiadId(aSeriMiadId);
    return list.isEmpty() ? nullptr : list.last();
}

void TSeriMiadHareketService::GetSonHareketBolumu(int aSeriMiadId, TStokFisTipi &aSonHareketFisTipi,
                                                  TStokHareketTipi &aSonHareketHareketTipi)
{
    if (const TSeriMiadHareket *h = GetSonHareket(aSeriMiadId)) {
        aSonHareketFisTipi = h->HareketFisTipi();
        aSonHareketHareketTipi = h->HareketTipi();
    }
}

TSeriMiadHareket *TSeriMiadHareketService::GetSeriMiadHareketBySeriMiadId(int aSeriMiadId,
                                                                           TStokHareketTipi aStokHareketTipi,
                                                                           TStokFisTipi aStokFisTipi)
{
    // All three conditions must hold. Take(1) lets at most one row through to UniqueResult when a
    // serial has several movements of the same kind and direction.
    return GetAll()
        .Where(Prop(QStringLiteral("SeriMiad.Id")) == aSeriMiadId
               && Prop(QStringLiteral("HareketTipi")) == int(aStokHareketTipi)
               && Prop(QStringLiteral("HareketFisTipi")) == int(aStokFisTipi))
        .Take(1)
        .UniqueResult();
}

// Finds an entry of the pack by product and serial number, whatever kind of document brought it
// in, so sale returns count as well.
TSeriMiadHareket *TSeriMiadHareketService::GetGirisHareket(int aStokId, const QString &aSeriNo)
{
    return GetAll()
        .Where(Prop(QStringLiteral("SeriMiad.Stok.Id")) == aStokId
               && Prop(QStringLiteral("SeriMiad.SeriNo")) == aSeriNo
               && Prop(QStringLiteral("HareketTipi")) == int(shrtGiris))
        .Take(1)
        .UniqueResult();
}

QList<TSeriMiadHareket *> TSeriMiadHareketService::GetListByStokId(int aStokId)
{
    return GetAll().Where(Prop(QStringLiteral("SeriMiad.Stok.Id")) == aStokId).OrderBy(QStringLiteral("Id")).List();
}

bool TSeriMiadHareketService::IsExistByStokId(int aStokId)
{
    // The movement row carries only the serial's id, so the product is reached through SERI_MIAD.
    // EXISTS lets the database stop at the first match.
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT EXISTS (SELECT 1 FROM SERI_MIAD_HAREKET h JOIN SERI_MIAD s ON "
                                           "s.ID = h.SERI_MIAD_ID WHERE s.STOK_ID = ?)"),
                            {aStokId})
        .toBool();
}

// Picks the movement with the highest stock line id, optionally limited by date. It does not use
// KararSirasi, so for a pack sold before its purchase was entered the answer can differ from
// GetSonHareket.
TSeriMiadHareket *TSeriMiadHareketService::TariheGoreSonHereketi(int aStokId, const QString &aSeriNo,
                                                                 const QDateTime &aTarih)
{
    auto c = GetAll();
    c.CreateAlias(QStringLiteral("StokHareketi"), QStringLiteral("sh"));
    c.Where(Prop(QStringLiteral("SeriMiad.Stok.Id")) == aStokId && Prop(QStringLiteral("SeriMiad.SeriNo")) == aSeriNo);
    // An invalid date, or one up to 1 January 1900, means no date given and sets no limit.
    if (aTarih.isValid() && aTarih.date() > QDate(1900, 1, 1))
        c.Where(Prop(QStringLiteral("sh.IslemTarihi")) < StokSorgu::SonrakiGun(aTarih));
    return c.OrderBy(QStringLiteral("sh.Id"), false).Take(1).UniqueResult();
}

QList<TSeriMiadHareket *> TSeriMiadHareketService::GetTumEldekilerListByHareketBolum(TStokFisTipi aSonHareketBolumu)
{
    auto c = GetAll();
    c.CreateAlias(QStringLiteral("SeriMiad"), QStringLiteral("sm"));
    // The state is checked on the serial and the notification flag on the movement. A serial in
    // stock with two unnotified movements therefore appears twice.
    c.Where(Prop(QStringLiteral("sm.SonDurumu")) == int(smdtStokta) && Prop(QStringLiteral("ITSBildirim")) == false);
    if (aSonHareketBolumu != sftHepsi)
        c.Where(Prop(QStringLiteral("sm.SonHareketBolumu")) == int(aSonHareketBolumu));
    return c.List();
}

TOwningList<TStokSeriBilgileriDto> TSeriMiadHareketService::GetStokSeriBilgileriDtoList(
    int aStokId, TStokFisTipi aStokFisTipi, TSeriMiadDurumTipi aSeriSonDurumu)
{
    // Lists movements whose kind and direction equal the last state stored on the serial. A serial
    // bought, sold and bought again can match with both purchases, which the loop below reduces to
    // one row.
    QString sql = QStringLiteral(
        "SELECT sm.ID, sh.ID, sm.STOK_ID, sh.STOK_FIS_ID, sm.BARKOD, sm.SERI_NO, sm.PARTI_NO, sm.SON_DURUMU, "
        "sm.SON_HAREKET_BOLUMU, sm.MIAD_TARIHI, sh.ISLEM_TARIHI, sm.IS_MIAD, dbo.GetStokSeriBilgileriIzah(sh.STOK_FIS_ID), "
        "h.GLNNO "
        "FROM SERI_MIAD_HAREKET h JOIN SERI_MIAD sm ON sm.ID = h.SERI_MIAD_ID "
        "JOIN STOK_HAREKET sh ON sh.ID = h.STOK_HAREKET_ID "
        "WHERE sm.STOK_ID = ? AND h.HAREKET_FIS_TIPI = sm.SON_HAREKET_BOLUMU AND h.HAREKET_TIPI = sm.SON_DURUMU");
    // Values are bound by position, so every condition added to the text must append its value at
    // the same moment.
    QVariantList params{aStokId};
    if (aSeriSonDurumu != smdtHepsi) {
        sql += QStringLiteral(" AND sm.SON_DURUMU = ?");
        params << int(aSeriSonDurumu);
    }
    if (aStokFisTipi != sftHepsi) {
        sql += QStringLiteral(" AND sm.SON_HAREKET_BOLUMU = ?");
        params << int(aStokFisTipi);
    }
    // Within one serial number the lowest movement id comes first. Since the loop keeps the first
    // match, the date, document and GLN shown are those of the oldest matching movement.
    sql += QStringLiteral(" ORDER BY sm.SERI_NO, h.ID");
    QSqlQuery q = StokSorgu::Sec(*FManager, sql, params);
    TOwningList<TStokSeriBilgileriDto> list;
    while (q.next()) {
        // Rows marked IS_MIAD skip the duplicate check, so each of their matching movements gets
        // its own row.
        const bool isMiad = q.value(11).toString() == QLatin1String("T");
        const QString seriNo = q.value(5).toString();
        const auto sonIslemyeri = TStokFisTipi(q.value(8).toInt());
        // A serial shows once even when several of its movements match.
        if (!isMiad && std::any_of(list.begin(), list.end(), [&](const auto &d) {
                return d->SeriNo == seriNo && d->SonIslemyeri == sonIslemyeri;
            }))
            continue;
        auto d = std::make_unique<TStokSeriBilgileriDto>();
        d->Id = q.value(0).toInt();
        d->StokId = q.value(2).toInt();
        d->StokFisId = q.value(3).isNull() ? 0 : q.value(3).toInt();
        d->Barkod = q.value(4).toString();
        d->SeriNo = seriNo;
        d->PartiNo = q.value(6).toString();
        d->SonDurum = durumAdi(q.value(7).toInt());
        d->SonIslemyeri = sonIslemyeri;
        d->MiadTarihi = q.value(9).toDateTime();
        d->IslemTarihi = q.value(10).toDateTime();
        d->Aciklama = q.value(12).toString();
        d->Miktar = 1;
        d->GlnNo = q.value(13).toString();
        list.push_back(std::move(d));
    }
    return list;
}

// Returns only the condition, without WHERE, and appends its values in the order of its question
// marks. A caller with parameters of its own ahead of this text must put them into aParams before
// calling.
QString TSeriMiadHareketService::BildirilmeyenlerKosulu(int aSeriSonDurumTipi, const QDateTime &aBasTarih,
                                                       const QDateTime &aBitTarih, QVariantList &aParams)
{
    // Kind 9 is excluded for every operation code, including 0 for all.
    QString sql = QStringLiteral("h.ITSBILDIRIM = 'F' AND sm.IS_MIAD = 'F' AND h.HAREKET_FIS_TIPI <> 9");
    struct Kosul {
        int fis;
        int yon;
    };
    // The position in the table is the operation code, and a yon of 0 leaves the direction open.
    // Code 2 gives kind 7 with direction 1, code 7 the same kind with direction 2, and code 1
    // gives kind 1 in either direction. Inserting a row in the middle would shift the meaning of
    // the codes after it.
    static const Kosul kosullar[] = {{0, 0}, {1, 0}, {7, 1}, {11, 1}, {4, 0}, {2, 0}, {3, 0}, {7, 2}, {5, 0}, {8, 2}};
    // Keeps the index inside the ten entries. Code 0 and any code outside 1 to 9 add no condition,
    // so they select all kinds.
    if (aSeriSonDurumTipi > 0 && aSeriSonDurumTipi < 10) {
        const Kosul k = kosullar[aSeriSonDurumTipi];
        sql += QStringLiteral(" AND h.HAREKET_FIS_TIPI = ?");
        aParams << k.fis;
        if (k.yon) {
            sql += QStringLiteral(" AND h.HAREKET_TIPI = ?");
            aParams << k.yon;
        }
    }
    // The end date applies only together with a start date.
    if (aBasTarih.isValid() && aBasTarih.date() > QDate(1900, 1, 1)) {
        sql += QStringLiteral(" AND sh.ISLEM_TARIHI >= ? AND sh.ISLEM_TARIHI < ?");
        // The start is inclusive and the end exclusive. The end date is used without a check of
        // its own, so whoever passes a start date must pass a valid end date too.
        aParams << StokSorgu::GunBasi(aBasTarih) << StokSorgu::SonrakiGun(aBitTarih);
    }
    return sql;
}

QList<kalmora::orm::ResultRow> TSeriMiadHareketService::GetListByIslemYeri(int aSeriSonDurumTipi,
                                                                         const QDateTime &aBasTarih,
                                                                         const QDateTime &aBitTarih)
{
    QVariantList params;
    // The inner joins leave out movements without a stock line. Rows come grouped by kind,
    // direction and document.
    const QString sql = QStringLiteral(
                            "SELECT h.ID AS ID, h.HAREKET_FIS_TIPI AS HAREKETFISTIPI, h.HAREKET_TIPI AS HAREKETTIPI, "
                            "sh.STOK_FIS_ID AS STOKFISID "
                            "FROM SERI_MIAD_HAREKET h JOIN SERI_MIAD sm ON sm.ID = h.SERI_MIAD_ID "
                            "JOIN STOK_HAREKET sh ON sh.ID = h.STOK_HAREKET_ID WHERE ")
                        + BildirilmeyenlerKosulu(aSeriSonDurumTipi, aBasTarih, aBitTarih, params)
                        + QStringLiteral(" ORDER BY h.HAREKET_FIS_TIPI, h.HAREKET_TIPI, sh.STOK_FIS_ID");
    return StokSorgu::Satirlar(*FManager, sql, params);
}

QStringList TSeriMiadHareketService::PerakendeCikislariBildir()
{
    // Invalid dates switch the date condition off, which is how the run reaches exits of earlier
    // days.
    return ITSSeriBildir(ssdtITSPerakendeCikis, QDateTime(), QDateTime());
}

// Works in three steps: load and copy the movements into plain items, send them all in one call,
// then flag or report each item. Nothing is flagged before the client has answered.
QStringList TSeriMiadHareketService::ITSSeriBildir(int aSeriSonDurumTipi, const QDateTime &aBasTarih,
                                                   const QDateTime &aBitTarih)
{
    QStringList sonuc;
    QList<TITSSeriBildirimItem> items;
    for (const kalmora::orm::ResultRow &row : GetListByIslemYeri(aSeriSonDurumTipi, aBasTarih, aBitTarih)) {
        TSeriMiadHareket *h = GetById(row.Value(QStringLiteral("ID")).toInt());
        // The item needs the serial's data, and the movement must hang on a line with a document.
        // A movement lacking one of these is passed over without a problem line.
        if (!h || !h->StokHareketi() || !h->StokHareketi()->StokFisi() || !h->SeriMiad())
            continue;
        const TSeriMiad *s = h->SeriMiad();
        TITSSeriBildirimItem item;
        item.SeriMiadHareketId = h->Id();
        item.Barkod = s->Barkod();
        item.SeriNo = s->SeriNo();
        item.PartiNo = s->PartiNo();
        item.MiadTarihi = s->MiadTarihi();
        item.UrunAdi = h->StokHareketi()->Stok() ? h->StokHareketi()->Stok()->UrunAdi() : QString();
        // Taken from the serial's current state, not from the direction of this movement.
        item.IslemTipi = s->SonDurumu();
        items.append(item);
    }
    // An empty answer has several meanings: nothing to send, no client registered, or everything
    // accepted. Callers cannot tell these apart from the list.
    if (items.isEmpty() || !satisBildirici())
        return sonuc;
    // Passed by reference. Whatever it holds after the call is stored as the GLN on every accepted
    // movement.
    QString gln = QStringLiteral("0000000000000");
    QString hata;
    // The client is not set up, so no flag changes and the same movements are selected again by
    // the next run.
    if (!satisBildirici()(items, gln, hata))
        return sonuc;
    for (const TITSSeriBildirimItem &item : items) {
        // An error of the whole call takes precedence over the item's own message. With hata
        // filled, every item becomes a problem line and none is flagged. Otherwise one refused
        // pack among ten gives one line and nine flagged movements.
        const QString sorun = !hata.isEmpty() ? hata : item.Aciklama;
        if (!sorun.isEmpty())
            sonuc << item.Barkod + QStringLiteral(" - ") + item.UrunAdi + QStringLiteral(" - ") + item.SeriNo
                         + QStringLiteral(" - ") + sorun;
        else
            UpdateItsBildirimByID(item.SeriMiadHareketId, true, gln);
    }
    // The heading is added only when there are problems, so an empty list stays empty. The two
    // lines are prepended in reverse and end up as the title followed by the rule.
    if (!sonuc.isEmpty()) {
        sonuc.prepend(QString(66, QLatin1Char('-')));
        sonuc.prepend(QStringLiteral("PERAKENDE BİLGİLERİ"));
    }
    return sonuc;
}

// Goes through the entity and Save. Clearing the flag leaves the stored GLN as it was, unlike the
// two SQL variants, which write the given GLN in both cases.
void TSeriMiadHareketService::UpdateItsBildirimByID(int aID, bool aItsBildirim, const QString &aGLNNo)
{
    TSeriMiadHareket *h = GetById(aID);
    // An id without a movement is ignored, so the service's current entity is not replaced for it.
    if (!h)
        return;
    Load(aID);
    FEntity->SetITSBildirim(aItsBildirim);
    if (aItsBildirim)
        FEntity->SetGLNNo(aGLNNo);
    Save();
}

// Writes the row directly without loading an entity, so an object already loaded for this movement
// does not see the change. Table and column names come from the repository's mapping and only the
// values are bound.
void TSeriMiadHareketService::UpdateItsBildirimByIDWithSql(int aID, bool aItsBildirim, const QString &aGLNNo)
{
    auto &r = Repository();
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, ROW_VERSION = ROW_VERSION + 1 WHERE %4 = ?")
                            .arg(r.GetTableName(), r.GetColumnName(QStringLiteral("ITSBildirim")),
                                 r.GetColumnName(QStringLiteral("GLNNo")), r.GetColumnName(QStringLiteral("Id")));
    // The flag column holds the letters T and F, the same form the SQL conditions above compare
    // with.
    r.ExecuteSqlStatement(sql, {aItsBildirim ? QStringLiteral("T") : QStringLiteral("F"), aGLNNo, aID});
}

void TSeriMiadHareketService::UpdateItsBildirimByIDsWithSql(const QList<int> &aIDs, bool aItsBildirim,
                                                            const QString &aGLNNo)
{
    // Without ids there is nothing to update and no statement is sent.
    if (aIDs.isEmpty())
        return;
    auto &r = Repository();
    QStringList ids;
    for (int id : aIDs)
        ids << QString::number(id);
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, ROW_VERSION = ROW_VERSION + 1 "
                       "WHERE %4 = ANY(string_to_array(?, ',')::int[])")
            .arg(r.GetTableName(), r.GetColumnName(QStringLiteral("ITSBildirim")),
                 r.GetColumnName(QStringLiteral("GLNNo")), r.GetColumnName(QStringLiteral("Id")));
    // The ids travel as one text value, for example "3,7,9", which the statement splits back into
    // an integer array. The statement text thus stays the same for any number of ids, and ids that
    // match no row have no effect.
    r.ExecuteSqlStatement(sql, {aItsBildirim ? QStringLiteral("T") : QStringLiteral("F"), aGLNNo, ids.join(u',')});
}

TSeriMiadHareketService::TSeriMiadHareketService() = default;
TSeriMiadHareketService::TSeriMiadHareketService(kalmora::orm::ObjectManager &aManager) : TServiceBase(aManager) {}
TSeriMiadHareketService::~TSeriMiadHareketService() = default;
