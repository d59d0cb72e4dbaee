/*
 * Reads stock-movement lines for listings, statements and last purchase or sale look-ups, and
 * rewrites them when one product card is merged into another. Two routes build the same filters:
 * the criteria queries go through hareketSuzgeci and return entities, while the statement goes
 * through Kosullar and raw SQL, so a new filter has to be added to both. Raw statements run
 * through StokSorgu on FManager and are read by column position or alias. The merge first reads
 * and sorts the serials, then updates and deletes in a fixed order, with report files written
 * before and after.
 */
#include "stock/StokHareketService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/CariBase.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "stock/SeriMiadHareketService.h"
#include "stock/SeriMiadService.h"
#include "stock/StokSorgu.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

using kalmora::orm::Prop;

namespace {


// Replaces the whole file with the given lines, each ended by a newline. The folder must already
// exist, because QFile does not create it.
void yaz(const QString &aDosya, const QStringList &aSatirlar)
{
    QFile f(aDosya);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw Exception(QStringLiteral("Dosya yazılamadı: %1").arg(aDosya));
    // The temporary stream is destroyed at the end of this statement, which flushes the text while
    // f is still open.
    QTextStream(&f) << aSatirlar.join(QLatin1Char('\n')) << '\n';
}

// The optional document-kind, movement-kind and party conditions of the movement look-ups.
void hareketSuzgeci(kalmora::orm::Criteria<TStokHareket> &c, TStokFisTipi aFisTip, TStokHareketTipi aHareketTipi,
                    const TCariBase *aCari)
{
    // The sftHepsi and shrtHepsi values and a null party add no condition. The party is reached
    // through the line's voucher, not through the line itself.
    if (aFisTip != sftHepsi)
        c.Where(Prop(QStringLiteral("FisTipi")) == int(aFisTip));
    if (aHareketTipi != shrtHepsi)
        c.Where(Prop(QStringLiteral("HareketTipi")) == int(aHareketTipi));
    if (aCari)
        c.Where(Prop(QStringLiteral("StokFisi.Cari.Id")) == aCari->Id());
}

} // namespace

// Builds the WHERE clause and appends its values to aParams in the same order as the question
// marks. The caller's SELECT must name STOK_HAREKET h and STOK_FIS f, and a placeholder standing
// before this clause needs its value in aParams beforehand.
QString TStokHareketService::Kosullar(int aStokId, const QDateTime &aBasTarih, const QDateTime &aBitTarih,
                                      TStokFisTipi aFisTip, TStokHareketTipi aHareketTipi, TCariBase *aCari,
                                      QVariantList &aParams) const
{
    QString w = QStringLiteral(" WHERE h.STOK_ID = ? AND h.ISLEM_TARIHI >= ? AND h.ISLEM_TARIHI < ?");
    // The upper bound is exclusive: a range from the 1st to the 3rd becomes >= midnight of the 1st
    // and < midnight of the 4th, so a line at 23:59 on the 3rd is still included.
    aParams << aStokId << StokSorgu::GunBasi(aBasTarih) << StokSorgu::SonrakiGun(aBitTarih);
    if (aFisTip != sftHepsi) {
        w += QStringLiteral(" AND h.FIS_TIPI = ?");
        aParams << int(aFisTip);
    }
    if (aHareketTipi != shrtHepsi) {
        w += QStringLiteral(" AND h.HAREKET_TIPI = ?");
        aParams << int(aHareketTipi);
    }
    // This test sits on the voucher side of a LEFT JOIN, so giving a party also drops lines that
    // have no voucher.
    if (aCari) {
        w += QStringLiteral(" AND f.CARI_ID = ?");
        aParams << aCari->Id();
    }
    return w;
}

QList<TStokHareket *> TStokHareketService::GetListByStokId(int aStokId, const QDateTime &aBasTarih,
                                                           const QDateTime &aBitTarih, TStokFisTipi aFisTip,
                                                           TStokHareketTipi aHareketTipi, TCariBase *aCari)
{
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("Stok.Id")) == aStokId
            && Prop(QStringLiteral("IslemTarihi")) >= StokSorgu::GunBasi(aBasTarih)
            && Prop(QStringLiteral("IslemTarihi")) < StokSorgu::SonrakiGun(aBitTarih));
    hareketSuzgeci(c, aFisTip, aHareketTipi, aCari);
    // Id settles the order of lines that carry the same time.
    return c.OrderBy(QStringLiteral("IslemTarihi")).OrderBy(QStringLiteral("Id")).List();
}

// Takes the line with the highest Id among those dated up to the end of aTarih. The order is by Id
// and not by date, so of two matching lines the one with the higher Id is returned even if its
// date is earlier.
TStokHareket *TStokHareketService::GetLastHareketByStokId(int aStokId, const QDateTime &aTarih, TStokFisTipi aFisTip,
                                                          TStokHareketTipi aHareketTipi, TCariBase *aCari)
{
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("Stok.Id")) == aStokId
            && Prop(QStringLiteral("IslemTarihi")) < StokSorgu::SonrakiGun(aTarih));
    hareketSuzgeci(c, aFisTip, aHareketTipi, aCari);
    return c.OrderBy(QStringLiteral("Id"), false).Take(1).UniqueResult();
}

// Runs one joined query and turns each row into a DTO, adding up the totals in the same pass. With
// a row limit the totals therefore cover only the fetched rows.
TOwningList<TStokEkstreHareketiDto> TStokHareketService::GetEkstreListByStokId(int aStokId, const QDateTime &aBasTarih,
                                                                              const QDateTime &aBitTarih,
                                                                              TStokFisTipi aFisTip,
                                                                              TStokHareketTipi aHareketTipi,
                                                                              TCariBase *aCari,
                                                                              TStokEkstreToplamlari *aToplamlar,
                                                                              int aEnFazla)
{
    // One statement for the whole statement: the busiest product has tens of
    // thousands of lines, so the counterparty, prescription, swap and serial
    // count come from joins, never from a function called per line.
    QVariantList params;
    // The loop below reads these columns by position (0 to 22), so inserting or moving one means
    // renumbering the reads. The CASE takes the counterparty's name from whichever of HASTA, CARI,
    // DOKTOR or KURUM has a row for the voucher's party, in that order; coalesce keeps a null
    // first name or surname from turning the whole name null. The joins count on at most one
    // RECETE and one TAKAS row per voucher, since a second would repeat the line and add it to the
    // totals again.
    const QString sql =
        QStringLiteral(
            "SELECT h.ID, h.STOK_ID, f.ID, f.NO, h.ISLEM_TARIHI, h.MIKTAR, h.MAL_FAZLASI, h.FIYAT, "
            "h.KURUM_FIYAT, h.TUTAR, h.FIS_TIPI, h.HAREKET_TIPI, h.ACIKLAMA, h.GECICI, "
            "CASE WHEN ch.CARI_ID IS NOT NULL THEN coalesce(ch.ADI, '') || ' ' || coalesce(ch.SOYADI, '') "
            "     WHEN cc.CARI_ID IS NOT NULL THEN coalesce(cc.HESAP_UNVANI, '') "
            "     WHEN cd.CARI_ID IS NOT NULL THEN coalesce(cd.ADI, '') || ' ' || coalesce(cd.SOYADI, '') "
            "     WHEN ck.CARI_ID IS NOT NULL THEN coalesce(ck.ADI, '') ELSE '' END, "
            "(SELECT count(*) FROM SERI_MIAD_HAREKET s WHERE s.STOK_HAREKET_ID = h.ID), "
            "r.ISLEM_NO, rh.CARI_ID, coalesce(rh.ADI, '') || ' ' || coalesce(rh.SOYADI, ''), r.HASTA_TCNO, "
            "r.RECETE_TURU, k.GLNNO, t.TAKAS_TIPI "
            "FROM STOK_HAREKET h LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
            "LEFT JOIN HASTA ch ON ch.CARI_ID = f.CARI_ID LEFT JOIN CARI cc ON cc.CARI_ID = f.CARI_ID "
            "LEFT JOIN DOKTOR cd ON cd.CARI_ID = f.CARI_ID LEFT JOIN KURUM ck ON ck.CARI_ID = f.CARI_ID "
            "LEFT JOIN RECETE r ON r.STOK_FIS_ID = f.ID LEFT JOIN HASTA rh ON rh.CARI_ID = r.HASTA_CARI_ID "
            "LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID LEFT JOIN TAKAS t ON t.STOK_FIS_ID = f.ID")
        + Kosullar(aStokId, aBasTarih, aBitTarih, aFisTip, aHareketTipi, aCari, params)
        + QStringLiteral(" ORDER BY h.ISLEM_TARIHI, h.ID")
        + (aEnFazla > 0 ? QStringLiteral(" LIMIT ?") : QString());
    // Kosullar has filled params by now, so the limit lands last, matching the final placeholder.
    if (aEnFazla > 0)
        params << aEnFazla;
    QSqlQuery q = StokSorgu::Sec(*FManager, sql, params);
    TOwningList<TStokEkstreHareketiDto> list;
    TStokEkstreToplamlari toplam;
    while (q.next()) {
        auto d = std::make_unique<TStokEkstreHareketiDto>();
        const double miktar = q.value(5).toDouble();
        const double malFazlasi = q.value(6).toDouble();
        const auto fisTipi = TStokFisTipi(q.value(10).toInt());
        const double tutar = q.value(9).toDouble();
        // For a purchase return the unit price is worked out from the line amount over all units,
        // free ones included: an amount of 90 for 8 units plus 2 free gives 9. Other kinds show
        // the stored price.
        const double fiyat = fisTipi == sftAlisIadeFaturasi ? Tools::Divide(tutar, miktar + malFazlasi)
                                                             : q.value(7).toDouble();
        d->Id = q.value(0).toInt();
        d->StokId = q.value(1).toInt();
        // The voucher comes from a LEFT JOIN and may be null; -1 marks that case, where toInt
        // alone would give 0.
        d->StokFisId = q.value(2).isNull() ? -1 : q.value(2).toInt();
        d->IslemTarihi = q.value(4).toDateTime();
        d->Miktar = miktar + malFazlasi;
        d->SeriMiktar = q.value(15).toDouble();
        d->Fiyat = fiyat;
        d->KurumFiyat = q.value(8).toDouble();
        // A swap line values the free units too, other kinds do not: 10 units plus 2 free at 5
        // make 60 on a swap and 50 elsewhere.
        d->Tutar = fisTipi == sftTakas ? fiyat * (miktar + malFazlasi) : fiyat * miktar;
        d->FisTipi = fisTipi;
        d->HareketTipi = TStokHareketTipi(q.value(11).toInt());
        d->Aciklama = q.value(12).toString();
        d->Gecici = q.value(13).toString() == QLatin1String("T");
        d->TakasTipi = q.value(22).toInt();
        QString izah;
        // The description depends on the voucher kind: a prescription sale shows its transaction
        // number, followed by the patient's name and identity number when a patient is linked.
        if (fisTipi == sftReceteliSatis) {
            izah = q.value(16).toString();
            if (!q.value(17).isNull())
                izah += QLatin1Char(' ') + q.value(18).toString() + QLatin1Char(' ') + q.value(19).toString();
            // For a private prescription, or one of the institution with this GLN, the text Nakit
            // replaces the line's own note set above.
            if (q.value(20).toInt() == rturOzel || q.value(21).toString() == QLatin1String("8680001001774"))
                d->Aciklama = QStringLiteral("Nakit");
        } else if (fisTipi == sftHizliStokGirisi) {
            // A quick stock entry is described by the line's own note instead of a voucher number
            // and party.
            izah = q.value(12).toString();
        } else {
            izah = q.value(3).toString() + QLatin1Char(' ') + q.value(14).toString();
        }
        d->Izah = Tools::FisIslemIzah(fisTipi, izah);
        // Quantities include free units but amounts do not, so 10 plus 2 free at 5 adds 12 and 50.
        // An outgoing line flagged Gecici is listed yet left out of the totals; an incoming one is
        // counted regardless of the flag.
        if (d->HareketTipi == shrtGiris) {
            toplam.GirenMiktar += miktar + malFazlasi;
            toplam.GirenTutar += fiyat * miktar;
        } else if (!d->Gecici) {
            toplam.CikanMiktar += miktar + malFazlasi;
            toplam.CikanTutar += fiyat * miktar;
        }
        list.push_back(std::move(d));
    }
    // Copied field by field, because assigning the whole struct would overwrite the quantities the
    // caller keeps in its other fields.
    if (aToplamlar) {
        aToplamlar->GirenMiktar = toplam.GirenMiktar;
        aToplamlar->CikanMiktar = toplam.CikanMiktar;
        aToplamlar->GirenTutar = toplam.GirenTutar;
        aToplamlar->CikanTutar = toplam.CikanTutar;
    }
    return list;
}

QList<kalmora::orm::ResultRow> TStokHareketService::GetStokHareketList(int aStokId)
{
    // The LEFT JOIN keeps lines without a voucher, whose FISNO is then null.
    return StokSorgu::Satirlar(
        *FManager,
        QStringLiteral("SELECT h.ID AS ID, h.ISLEM_TARIHI AS ISLEMTARIHI, h.MIKTAR AS MIKTAR, h.BRUT_FIYAT AS BRUTFIYAT, "
                       "h.KURUM_FIYAT AS KURUMFIYAT, h.TUTAR AS TUTAR, dbo.GetStokFisTipiName(h.FIS_TIPI) AS FISTIPINAME, "
                       "dbo.GetStokHareketTipiName(h.HAREKET_TIPI) AS HAREKETTIPINAME, f.NO AS FISNO, "
                       "dbo.GetCariHesapUnvani(f.CARI_ID) AS CARIUNVANI, "
                       "(SELECT count(*) FROM SERI_MIAD_HAREKET s WHERE s.STOK_HAREKET_ID = h.ID) AS SERISAYISI "
                       "FROM STOK_HAREKET h LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID WHERE h.STOK_ID = ? "
                       "ORDER BY h.ISLEM_TARIHI DESC, h.ID DESC"),
        {aStokId});
}

std::unique_ptr<TStokAlimBilgiDto> TStokHareketService::GetStokAlimBilgisi(int aStokId)
{
    // The purchase kind is tested on the voucher, as a literal 1, so this text has to follow if
    // the stored number of that kind changes. The inner join leaves out lines without a voucher.
    QSqlQuery q = StokSorgu::Sec(
        *FManager,
        QStringLiteral("SELECT h.STOK_ID, f.CARI_ID, h.ISLEM_TARIHI, h.MIKTAR, h.FIYAT, dbo.GetCariHesapUnvani(f.CARI_ID) "
                       "FROM STOK_HAREKET h JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
                       "WHERE h.STOK_ID = ? AND f.FIS_TIPI = 1 ORDER BY h.ISLEM_TARIHI DESC, h.ID DESC LIMIT 1"),
        {aStokId});
    if (!q.next())
        return nullptr;
    // The values are given in the DTO's field order, which differs from the column order: the
    // account id (column 1) comes after the price.
    return std::make_unique<TStokAlimBilgiDto>(TStokAlimBilgiDto{q.value(0).toInt(), q.value(2).toDateTime(),
                                                                 q.value(3).toDouble(), q.value(4).toDouble(),
                                                                 q.value(1).toInt(), q.value(5).toString()});
}

QDateTime TStokHareketService::GetStokSonSatisTarihi(int aStokId)
{
    // max() without GROUP BY returns one row even when nothing matches; its value is then null and
    // converts to an invalid date. The sale kinds 2 and 3 are literals here as well.
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT max(ISLEM_TARIHI) FROM STOK_HAREKET WHERE STOK_ID = ? AND FIS_TIPI IN (2, 3)"),
                            {aStokId})
        .toDateTime();
}

QList<kalmora::orm::ResultRow> TStokHareketService::GetStokHareketListTakas(TStokFisTipi aFisTip, int aFisId)
{
    // "WHERE true" lets each optional condition start with AND. A voucher id of 0 or less and
    // sftHepsi add none, so passing both sums the lines of every product in the table.
    QString sql = QStringLiteral("SELECT STOK_ID AS STOKID, sum(GIREN) AS GIREN, sum(CIKAN) AS CIKAN, sum(FIYAT) AS FIYAT "
                                 "FROM STOK_HAREKET WHERE true");
    QVariantList params;
    if (aFisId > 0) {
        sql += QStringLiteral(" AND STOK_FIS_ID = ?");
        params << aFisId;
    }
    if (aFisTip != sftHepsi) {
        sql += QStringLiteral(" AND FIS_TIPI = ?");
        params << int(aFisTip);
    }
    sql += QStringLiteral(" GROUP BY STOK_ID ORDER BY STOK_ID");
    return StokSorgu::Satirlar(*FManager, sql, params);
}

// The product id is ignored; the movement line's id alone selects the serial rows.
double TStokHareketService::GetSeriHarCountByStokID(int, int aStokHarID)
{
    return StokSorgu::Deger(*FManager, QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = ?"),
                            {aStokHarID})
        .toDouble();
}

bool TStokHareketService::SeriHedefStoktaVarmi(TStok *aHedefStok, const QString &aSeriNo)
{
    if (!aHedefStok)
        return false;
    // Looks for the serial number on any movement line of the target, whatever its barcode or
    // direction. StokKartHareketleriniDegistir makes the same test inside its own query, for all
    // serials at once.
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT EXISTS (SELECT 1 FROM SERI_MIAD_HAREKET m "
                                           "JOIN STOK_HAREKET h ON h.ID = m.STOK_HAREKET_ID "
                                           "JOIN SERI_MIAD s ON s.ID = m.SERI_MIAD_ID "
                                           "WHERE h.STOK_ID = ? AND s.SERI_NO = ?)"),
                            {aHedefStok->Id(), aSeriNo})
        .toBool();
}

// Sorts the source's serials into those to move and those to delete, then applies this with
// set-based statements. aKaynakStok must not be null. aSorunluSilinenSeriVar is only ever set to
// true here, so the caller has to initialise it.
bool TStokHareketService::StokKartHareketleriniDegistir(TStok *aKaynakStok, TStok *aHedefStok,
                                                        bool &aSorunluSilinenSeriVar, const QString &aHedefBarkod,
                                                        bool aIegmFiyat, const QString &aRaporKlasoru)
{
    if (!aHedefStok)
        throw Exception(QStringLiteral("Hedef Stok Bulunamadı!"));
    const QString klasor = aRaporKlasoru.isEmpty() ? TAppManager::GetInstance().DataPath() : aRaporKlasoru;
    const QDateTime simdi = QDateTime::currentDateTime();
    const int kaynak = aKaynakStok->Id();
    const int hedef = aHedefStok->Id();
    // Set-based: a card can have tens of thousands of lines. The serials
    // of the source lines are read once, with whether the target already
    // has the number (as the target stood before the move).
    static const QString seriSql = QStringLiteral(
        "SELECT m.ID AS MID, s.ID AS SID, s.BARKOD, s.SERI_NO, h.ISLEM_TARIHI, h.FIS_TIPI, f.FIS_TIPI AS BELGE_TIPI, "
        "f.NO AS BELGE_NO, (f.ID IS NOT NULL) AS BELGELI, "
        "EXISTS (SELECT 1 FROM SERI_MIAD_HAREKET m2 JOIN STOK_HAREKET h2 ON h2.ID = m2.STOK_HAREKET_ID "
        "        JOIN SERI_MIAD s2 ON s2.ID = m2.SERI_MIAD_ID WHERE h2.STOK_ID = ? AND s2.SERI_NO = s.SERI_NO) AS HEDEFTE "
        "FROM STOK_HAREKET h JOIN SERI_MIAD_HAREKET m ON m.STOK_HAREKET_ID = h.ID "
        "JOIN SERI_MIAD s ON s.ID = m.SERI_MIAD_ID LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
        "WHERE h.STOK_ID = ? ORDER BY h.ID, m.ID");
    QList<int> silinecekSeriler, silinecekHareketler, tasinacakSeriler;
    QStringList rapor, sorunlar;
    // The target comes first because the EXISTS subquery, with the first placeholder, stands
    // before the WHERE clause.
    QSqlQuery q = StokSorgu::Sec(*FManager, seriSql, {hedef, kaynak});
    while (q.next()) {
        const int mid = q.value(0).toInt();
        const int sid = q.value(1).toInt();
        const QString barkod = q.value(2).toString();
        const QString seriNo = q.value(3).toString();
        // This only reports a barcode that differs from the target's; the serial still goes on to
        // be moved or deleted below.
        if (aIegmFiyat && !aHedefBarkod.isEmpty() && barkod != aHedefBarkod) {
            sorunlar << QStringLiteral("Ana Barkod : ") + aHedefBarkod + QStringLiteral(" | Seri Barkod : ") + barkod
                    + QStringLiteral(" | Seri No : ") + seriNo;
            aSorunluSilinenSeriVar = true;
        }
        // The target lacks this number, so the serial will move. The query returns a row per
        // serial movement, so a serial bought and later sold appears twice and must be listed
        // once.
        if (!q.value(9).toBool()) {
            if (!tasinacakSeriler.contains(sid))
                tasinacakSeriler << sid;
            continue;
        }
        // The report line uses the movement line's own kind here; the voucher's kind and number
        // follow only when there is a voucher.
        QString satirMetni = barkod + QStringLiteral(" - ") + seriNo + QStringLiteral(" - ")
            + q.value(4).toDateTime().date().toString(Tools::ShortDateFormat()) + QStringLiteral(" - ")
            + EnumCaption(TStokFisTipi(q.value(5).toInt()));
        if (q.value(8).toBool())
            satirMetni += QStringLiteral(" - ") + Tools::FisIslemIzah(TStokFisTipi(q.value(6).toInt()), q.value(7).toString());
        rapor << satirMetni;
        if (!silinecekSeriler.contains(sid))
            silinecekSeriler << sid;
        if (!silinecekHareketler.contains(mid))
            silinecekHareketler << mid;
    }
    // Written before the first update, so a file that cannot be opened throws while the data is
    // still unchanged. mkpath is needed because yaz creates no folders.
    if (!sorunlar.isEmpty()) {
        const QString dir = QDir(klasor).filePath(QStringLiteral("Fiyat/SorunluBirlesenSeriler.")
                                                  + simdi.toString(QStringLiteral("yyyyMMdd")));
        QDir().mkpath(dir);
        yaz(QDir(dir).filePath(aHedefBarkod + QStringLiteral(".txt")), sorunlar);
    }
    // A serial that is both kept and deleted (one of its movements matched)
    // goes with the deleted ones.
    for (int id : silinecekSeriler)
        tasinacakSeriler.removeAll(id);

    // Row versions move on, so an object loaded before the move cannot write the old product back.
    StokSorgu::Yaz(*FManager,
                   QStringLiteral("UPDATE SERI_MIAD SET STOK_ID = ?, ROW_VERSION = ROW_VERSION + 1 "
                                  "WHERE ID = ANY(?::int[])"),
                   {hedef, StokSorgu::IdDizisi(tasinacakSeriler)});
    // Moves all lines of the source, including those whose serials are deleted below: only the
    // serial detail goes, the quantity stays with the target.
    StokSorgu::Yaz(*FManager,
                   QStringLiteral("UPDATE STOK_HAREKET SET STOK_ID = ?, ROW_VERSION = ROW_VERSION + 1 WHERE STOK_ID = ?"),
                   {hedef, kaynak});
    // A separate update, since a line of some other product can name the source as the prescribed
    // one.
    StokSorgu::Yaz(*FManager,
                   QStringLiteral("UPDATE STOK_HAREKET SET REC_YAZILAN_STOK_ID = ?, ROW_VERSION = ROW_VERSION + 1 "
                                  "WHERE REC_YAZILAN_STOK_ID = ?"),
                   {hedef, kaynak});
    // Serial movements go before the serials, because they refer to them through SERI_MIAD_ID.
    StokSorgu::Yaz(*FManager, QStringLiteral("DELETE FROM SERI_MIAD_HAREKET WHERE ID = ANY(?::int[])"),
                   {StokSorgu::IdDizisi(silinecekHareketler)});
    StokSorgu::Yaz(*FManager, QStringLiteral("DELETE FROM SERI_MIAD WHERE ID = ANY(?::int[])"),
                   {StokSorgu::IdDizisi(silinecekSeriler)});
    // Without a deleted serial there is nothing to list, so no merge report is made.
    if (!silinecekSeriler.isEmpty())
        yaz(QDir(klasor).filePath(QStringLiteral("StokBirlestirme_") + simdi.toString(QStringLiteral("yyyyMMdd_HHmmss"))
                                  + QStringLiteral(".txt")),
            rapor);
    return true;
}

void TStokHareketService::DeleteSeriMiadById(int aSeriId)
{
    TSeriMiadService service;
    service.DeleteSeriMiadById(aSeriId);
}

void TStokHareketService::DeleteSeriMiadHareketById(int aSeriMiadHareketId)
{
    // Delete takes an entity, so the row is loaded first; when the load leaves no entity, nothing
    // is deleted.
    TSeriMiadHareketService service;
    service.Load(aSeriMiadHareketId);
    if (service.Entity())
        service.Delete(service.Entity());
}

TStokHareketService::TStokHareketService() = default;
TStokHareketService::TStokHareketService(kalmora::orm::ObjectManager &aManager) : TServiceBase(aManager) {}
TStokHareketService::~TStokHareketService() = default;
