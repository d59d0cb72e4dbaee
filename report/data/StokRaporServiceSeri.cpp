/*
 * Writes the SQL of the serial, expiry, purchase, swap, product, prescription and label reports,
 * and carries out the service operations that use it. Each builder collects conditions in
 * TSorguKosullari objects, splices their text into a PostgreSQL statement and returns it with the
 * bound values. Placeholders are positional, so the values have to be listed in the order in which
 * their question marks stand in the finished text, not in the order in which the code adds the
 * pieces. The service members pass the statement to Calistir and return the dataset, or read its
 * rows by column alias into DTOs.
 */
#include "report/data/StokRaporSeriSorgulari.h"

#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/RaporDto.h"
#include "report/data/StokRaporIfadeleri.h"
#include "report/data/StokRaporService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"

#include <QStringList>

namespace StokRaporSeriSorgulari {

using namespace StokRaporIfadeleri;

namespace {

// The caller's date, an empty or zero one as none (that end stays open).
QDate gun(const QDate &aTarih)
{
    // The comparison is strict, so the zero date itself counts as none. Bound as an end date it
    // would shut out practically every row instead of leaving the period open.
    return aTarih.isValid() && aTarih > Tools::EmptyDate() ? aTarih : QDate();
}

// " AND a AND b", or nothing.
QString ve(const TSorguKosullari &k)
{
    // For statements that already have a fixed WHERE; those without one use Where() instead. The
    // leading space matters, because the result is glued directly to the preceding text.
    return k.Bos() ? QString() : QStringLiteral(" AND ") + k.Ve();
}

// The amount of one pack of a line: the line's amount over its packs
// (quantity and free goods), the whole amount for a line without any.
QString paketPayi(const QString &aTutar, const QString &aMiktar, const QString &aMalFazlasi)
{
    // A line of 100 with 3 packs and 1 free pack gives 100 / 4 = 25. With neither, nullif turns
    // the 0 into NULL, the division yields NULL and coalesce falls back to the full 100, so there
    // is no division by zero. abs keeps the sign of the amount on a line with a negative quantity.
    return QStringLiteral("coalesce(%1 / nullif(abs(coalesce(%2, 0) + coalesce(%3, 0)), 0), %1)")
        .arg(aTutar, aMiktar, aMalFazlasi);
}

// Works through k: types 1 and 2 add a condition on the given column, and another value adds
// nothing, so both directions stay in the list. The returned text is empty and carries no
// information.
QString hareketTipiKosulu(int aTipi, const QString &aAlan, TSorguKosullari &k)
{
    if (aTipi == 1 || aTipi == 2)
        k.Ekle(aAlan + QStringLiteral(" = ?"), {aTipi});
    return {};
}

} // namespace

// Works in steps to keep the database functions cheap: r holds the filtered movements, p the cost
// of each different product in r, c the title of each different account in r, and the last SELECT
// joins them back. A thousand movements of ten products call the cost function ten times. The cost
// is taken as of now, not as of the movement's date.
TRaporSorgu SeriHareketListesi(const QString &aBaslangicStok, const QString &aBitisStok,
                               const QDate &aBaslangicTarih, const QDate &aBitisTarih, int aDurum,
                               const QList<int> &aIslemYeri, int aHareketTipi, const QList<int> &aRecete,
                               int aKullaniciId, int aCariUnvanId, const QString &aBarkod, const QString &aSeriNo,
                               const QString &aPartiNo, bool aMiadTarihiDikkateAl, const QDate &aMiadTarih)
{
    TSorguKosullari k;
    // The joins in r are LEFT JOINs, but a condition on a joined column rejects NULL. Once a name
    // range or a period is given, movements without a product or without a stock line drop out.
    k.AdAraligi(QStringLiteral("s.URUN_ADI"), aBaslangicStok, aBitisStok);
    if (!aSeriNo.isEmpty())
        k.Ekle(QStringLiteral("sm.SERI_NO = ?"), {aSeriNo});
    if (!aPartiNo.isEmpty())
        k.Ekle(QStringLiteral("sm.PARTI_NO = ?"), {aPartiNo});
    if (!aBarkod.isEmpty())
        k.Ekle(QStringLiteral("sm.BARKOD = ?"), {aBarkod});
    // The same day at both ends makes a range over that whole day, so a time part in the column
    // does no harm. With the flag set but a zero date, no expiry condition is added.
    if (aMiadTarihiDikkateAl && gun(aMiadTarih).isValid())
        k.GunAraligi(QStringLiteral("sm.MIAD_TARIHI"), gun(aMiadTarih), gun(aMiadTarih));
    k.GunAraligi(QStringLiteral("sh.ISLEM_TARIHI"), gun(aBaslangicTarih), gun(aBitisTarih));
    k.Durum(QStringLiteral("s.DURUM"), aDurum);
    hareketTipiKosulu(aHareketTipi, QStringLiteral("smh.HAREKET_TIPI"), k);
    k.Icinde(QStringLiteral("s.RECETE_TIPI"), aRecete);
    // -1 stands for any user and, below, for any account; 0 would be searched for as an id.
    if (aKullaniciId != -1)
        k.Ekle(QStringLiteral("sfi.CREATOR_USER_ID = ?"), {aKullaniciId});
    if (aCariUnvanId != -1)
        k.Ekle(QStringLiteral("sfi.CARI_ID = ?"), {aCariUnvanId});
    k.Icinde(QStringLiteral("smh.HAREKET_FIS_TIPI"), aIslemYeri);
    // The LEFT JOINs to p and c keep movements without a product or account: their cost stays NULL
    // and their title becomes empty text. The amount is one pack's share, since each row is one
    // serial movement of a line that may cover several packs.
    const QString sql =
        QStringLiteral(
            "WITH r AS ("
            " SELECT smh.ID AS SMH_ID, sh.ISLEM_TARIHI, smh.HAREKET_TIPI, smh.HAREKET_FIS_TIPI, s.ID AS STOK_ID,"
            " s.URUN_ADI, sh.TUTAR, sh.MIKTAR, sh.MAL_FAZLASI, s.BARKOD_1, sm.SERI_NO, sm.MIAD_TARIHI, sm.PARTI_NO,"
            " smh.ITSBILDIRIM, sfi.CARI_ID, s.KDV_ORANI, sh.FIYAT"
            " FROM SERI_MIAD_HAREKET smh"
            " LEFT JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID"
            " LEFT JOIN STOK s ON s.ID = sm.STOK_ID"
            " LEFT JOIN STOK_HAREKET sh ON sh.ID = smh.STOK_HAREKET_ID"
            " LEFT JOIN STOK_FIS sfi ON sfi.ID = sh.STOK_FIS_ID%1),"
            " p AS (SELECT x.STOK_ID, dbo.GetStokSonAlisFiyatinaGoreMaliyet(x.STOK_ID, localtimestamp) AS MALIYET"
            " FROM (SELECT DISTINCT STOK_ID FROM r WHERE STOK_ID IS NOT NULL) x),"
            " c AS (SELECT x.CARI_ID, dbo.GetCariHesapUnvani(x.CARI_ID) AS UNVAN"
            " FROM (SELECT DISTINCT CARI_ID FROM r WHERE CARI_ID IS NOT NULL) x)"
            " SELECT r.ISLEM_TARIHI AS \"IslemTarihi\", dbo.GetStokHareketTipiName(r.HAREKET_TIPI) AS \"Islem\","
            " dbo.GetStokFisTipiName(r.HAREKET_FIS_TIPI) AS \"IslemYeri\", r.STOK_ID AS \"StokId\","
            " r.URUN_ADI AS \"UrunAdi\", %2 AS \"Tutar\", r.BARKOD_1 AS \"HiddenBarkod\", r.SERI_NO AS \"SeriNo\","
            " r.MIAD_TARIHI AS \"MiadTarihi\", r.PARTI_NO AS \"PartiNo\","
            " CASE r.ITSBILDIRIM WHEN 'T' THEN 'Evet' WHEN 'F' THEN 'Hayır' ELSE 'Bilinmiyor' END AS \"ITSOnay\","
            " p.MALIYET AS \"SonAlisFiyat\", coalesce(c.UNVAN, '') AS \"IslemIzahi\", r.KDV_ORANI AS \"Kdv\","
            " r.FIYAT AS \"Fiyat\""
            " FROM r LEFT JOIN p ON p.STOK_ID = r.STOK_ID LEFT JOIN c ON c.CARI_ID = r.CARI_ID")
            .arg(k.Where(), paketPayi(QStringLiteral("r.TUTAR"), QStringLiteral("r.MIKTAR"),
                                      QStringLiteral("r.MAL_FAZLASI")));
    // All the question marks come from the one WHERE inside r, so the values are already in the
    // right order.
    return {sql, k.Degerler()};
}

// One row per serial with its last known state. The CTE c is used twice, for the account of the
// last movement and for that of the last incoming document; PostgreSQL would by default compute
// such a CTE once in full, and NOT MATERIALIZED lets the planner fold it into each join instead.
TRaporSorgu SeriSonDurum(const QString &aBaslangicStok, const QString &aBitisStok, int aSeriSonDurumTipi,
                         bool aMiadTarihi, const QDate &aBaslangicTarih, const QDate &aBitisTarih)
{
    TSorguKosullari k;
    k.AdAraligi(QStringLiteral("s.URUN_ADI"), aBaslangicStok, aBitisStok);
    // A pair of conditions for one choice of the screen; a 0 in either field leaves that condition
    // out.
    struct TDurumKosulu {
        int Bolum;
        int Durum; // 0: any
    };
    // Indexed by aSeriSonDurumTipi, so the order of the entries is part of the contract with the
    // enum. Type 2 reads {7, 1}: last section 7 and last state 1. Type 12 reads {0, 1}: state 1 in
    // whichever section. State 1 is shown as 'Giriş' and 2 as 'Çıkış' in the SELECT below.
    static const TDurumKosulu kKosullar[] = {{0, 0}, {1, 0}, {7, 1}, {11, 1}, {4, 0}, {2, 0}, {3, 0},
                                             {7, 2}, {11, 2}, {5, 0}, {8, 2}, {9, 2}, {0, 1}, {0, 2}};
    // 0 and values past the end of the table add no condition, and the test keeps the index inside
    // the array.
    if (aSeriSonDurumTipi > 0 && aSeriSonDurumTipi < int(std::size(kKosullar))) {
        const TDurumKosulu &d = kKosullar[aSeriSonDurumTipi];
        if (d.Bolum)
            k.Ekle(QStringLiteral("sm.SON_HAREKET_BOLUMU = ?"), {d.Bolum});
        if (d.Durum)
            k.Ekle(QStringLiteral("sm.SON_DURUMU = ?"), {d.Durum});
    }
    // Without the flag the two dates are ignored, even when they are filled in.
    if (aMiadTarihi)
        k.GunAraligi(QStringLiteral("sm.MIAD_TARIHI"), gun(aBaslangicTarih), gun(aBitisTarih));
    // The accounts of each serial's latest movement and latest incoming
    // document are kept by the database (SERI_MIAD_SON_CARI); the titles and
    // the prices are joined for all rows at once.
    const QString sql = QStringLiteral(
        "WITH c AS NOT MATERIALIZED (%1)"
        " SELECT s.ID AS \"StokId\", s.BARKOD_1 AS \"Barkod\", s.URUN_ADI AS \"UrunAdi\","
        " sm.SERI_NO AS \"SeriNo\", sm.MIAD_TARIHI AS \"MiadTarihi\", sm.PARTI_NO AS \"PartiNo\","
        " coalesce(cs.UNVAN, '') AS \"BorcIlacCari\", dbo.GetStokFisTipiName(sm.SON_HAREKET_BOLUMU) AS \"SonHareketBolum\","
        " coalesce(cg.UNVAN, '') AS \"SonGirisHareketCari\","
        " CASE sm.SON_DURUMU WHEN 1 THEN 'Giriş' WHEN 2 THEN 'Çıkış' ELSE 'Bilinmiyor' END AS \"SonDurumu\","
        " CASE WHEN s.ID IS NOT NULL THEN %2 END AS \"Fiyat\""
        " FROM SERI_MIAD sm LEFT JOIN STOK s ON s.ID = sm.STOK_ID"
        " LEFT JOIN SERI_MIAD_SON_CARI sg ON sg.SERI_MIAD_ID = sm.ID"
        " LEFT JOIN c cs ON cs.ID = sg.SON_CARI_ID LEFT JOIN c cg ON cg.ID = sg.GIRIS_CARI_ID%3%4")
                            .arg(CariBilgileri(QStringLiteral("SELECT cb.ID FROM CARIBASE cb")), SatisFiyatiDegeri(),
                                 SatisFiyatiKatilimi(QStringLiteral("s.ID")), k.Where());
    // The price expression and its join have to be spliced in together, because the value is read
    // from what SatisFiyatiKatilimi joins. Neither adds a value here, so the list is just that of
    // the WHERE.
    return {sql, k.Degerler()};
}

// Packs whose last state is 1 and which are not flagged in IS_MIAD, each with the date of its
// latest movement. A code can be made only from a serial and a batch number, so packs lacking
// either are left out.
TRaporSorgu EldekiKarekodStokta()
{
    // The lateral subquery is an aggregate and so returns exactly one row per pack, with NULL for
    // a pack without movements; ON true then keeps that pack in the list. coalesce makes a NULL
    // flag count as 'F' and a NULL serial as empty.
    return {QStringLiteral(
                "SELECT sm.ID AS \"SeriMiadId\", s.ID AS \"StokId\", sm.BARKOD AS \"Barkod\", s.URUN_ADI AS \"UrunAdi\","
                " sm.SERI_NO AS \"SeriNo\", sm.PARTI_NO AS \"PartiNo\", sm.MIAD_TARIHI AS \"MiadTarihi\","
                " dbo.GetStokFisTipiName(sm.SON_HAREKET_BOLUMU) AS \"SonHareketBolum\", son.T AS \"IslemTarihi\""
                " FROM SERI_MIAD sm LEFT JOIN STOK s ON s.ID = sm.STOK_ID"
                " LEFT JOIN LATERAL (SELECT max(h.ISLEM_TARIHI) AS T FROM SERI_MIAD_HAREKET smh"
                " JOIN STOK_HAREKET h ON h.ID = smh.STOK_HAREKET_ID WHERE smh.SERI_MIAD_ID = sm.ID) son ON true"
                " WHERE sm.SON_DURUMU = 1 AND coalesce(sm.IS_MIAD, 'F') = 'F'"
                " AND coalesce(sm.SERI_NO, '') <> '' AND coalesce(sm.PARTI_NO, '') <> ''"),
            {}};
}

// Starts from the documents of type 9 and walks through their lines to the serials whose last
// state is 2. The result is one row per serial movement on such a document, so a pack found on two
// of them appears twice, each time with its own StokFisId.
TRaporSorgu EldekiKarekodBorcIlac(const QDate &aBaslangicTarih, const QDate &aBitisTarih)
{
    TSorguKosullari k;
    // The period is tested on the pack's latest movement, not on the date of the owed-drug
    // document: a pack moved again later is placed by that later date.
    k.GunAraligi(QStringLiteral("son.T"), gun(aBaslangicTarih), gun(aBitisTarih));
    const QString sql = QStringLiteral(
        "WITH r AS ("
        " SELECT sm.ID AS SERI_MIAD_ID, s.ID AS STOK_ID, f.ID AS STOK_FIS_ID, s.BARKOD_1, s.URUN_ADI, sm.SERI_NO,"
        " sm.PARTI_NO, sm.MIAD_TARIHI, sm.SON_HAREKET_BOLUMU, son.T, f.CARI_ID"
        " FROM STOK_FIS f JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID LEFT JOIN STOK s ON s.ID = sh.STOK_ID"
        " JOIN SERI_MIAD_HAREKET smh ON smh.STOK_HAREKET_ID = sh.ID JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID"
        " LEFT JOIN LATERAL (SELECT max(h.ISLEM_TARIHI) AS T FROM SERI_MIAD_HAREKET x"
        " JOIN STOK_HAREKET h ON h.ID = x.STOK_HAREKET_ID WHERE x.SERI_MIAD_ID = sm.ID) son ON true"
        " WHERE f.FIS_TIPI = 9 AND sm.SON_DURUMU = 2"
        " AND coalesce(sm.SERI_NO, '') <> '' AND coalesce(sm.PARTI_NO, '') <> ''%1),"
        " c AS (SELECT x.CARI_ID, dbo.GetCariHesapUnvani(x.CARI_ID) AS UNVAN"
        " FROM (SELECT DISTINCT CARI_ID FROM r WHERE CARI_ID IS NOT NULL) x)"
        " SELECT r.SERI_MIAD_ID AS \"SeriMiadId\", r.STOK_ID AS \"StokId\", r.STOK_FIS_ID AS \"StokFisId\","
        " r.BARKOD_1 AS \"Barkod\", r.URUN_ADI AS \"UrunAdi\", r.SERI_NO AS \"SeriNo\", r.PARTI_NO AS \"PartiNo\","
        " r.MIAD_TARIHI AS \"MiadTarihi\", dbo.GetStokFisTipiName(r.SON_HAREKET_BOLUMU) AS \"SonHareketBolum\","
        " r.T AS \"IslemTarihi\", coalesce(c.UNVAN, '') AS \"HastaIsmi\""
        " FROM r LEFT JOIN c ON c.CARI_ID = r.CARI_ID")
                            .arg(ve(k));
    // The conditions stand in one place, inside r, so the values follow directly. The titles in c
    // are worked out once per account, after r has been narrowed.
    return {sql, k.Degerler()};
}

// Assembles the statement from a source of packs (sr), the products of those packs with price and
// rank (p) and, where accounts are shown, their titles (c). The two flags decide how sr is built
// and which columns are selected; aBorcIlac is tested first, so with both flags set the list is
// one of owed drugs.
TRaporSorgu MiadiDolanUrunlerListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih, int aDurum,
                                     const QList<int> &aUrunGrubu, const QString &amaxMevcut,
                                     const QString &aminMevcut, int aSiralamaTipi, bool aBorcIlac, bool aSeriOlsun,
                                     int aSeriDurum)
{
    // The packs: those in stock, or those whose last document is an owed
    // drug, each once with the account of its owed-drug document. Every
    // kind of the list has the same columns (empty where they do not
    // apply): its printout's design reads them all.
    TSorguKosullari seri;
    // These conditions are spliced into every variant of sr, and twice where the products are also
    // read from the serial table, so their values may have to be bound twice.
    seri.GunAraligi(QStringLiteral("sm.MIAD_TARIHI"), gun(aBaslangicTarih), gun(aBitisTarih));
    // 0 means any state. The value is added to the variant's own condition: the in-stock variants
    // already demand state 1, so asking them for state 2 yields no rows.
    if (aSeriDurum != 0)
        seri.Ekle(QStringLiteral("sm.SON_DURUMU = ?"), {aSeriDurum});
    QString paketler;
    // Per product and expiry (owed drugs are listed per pack): no accounts.
    const bool gruplu = !aBorcIlac && !aSeriOlsun;
    // The products of the packs for their once-per-product columns: read
    // from the serial table itself for the packs in stock, so that the
    // planner knows how many there are (it joins them by hash).
    QString urunleri = QStringLiteral("SELECT STOK_ID FROM sr");
    // Values for the product subquery. It stays empty for owed drugs, because there the subquery
    // reads from sr and has no question marks of its own.
    QVariantList urunDegerleri;
    if (aBorcIlac) {
        // DISTINCT ON keeps the first row of each pack in the sort order, here its newest type 9
        // movement: latest creation time, unknown times last, and the higher ID when times are
        // equal. PostgreSQL requires ORDER BY to begin with the DISTINCT ON expression, so sm.ID
        // has to stay in front.
        paketler = QStringLiteral(
                       "SELECT DISTINCT ON (sm.ID) sm.ID, sm.STOK_ID, sm.SERI_NO, sm.PARTI_NO, sm.MIAD_TARIHI, f.CARI_ID"
                       " FROM SERI_MIAD sm JOIN SERI_MIAD_HAREKET smh ON smh.SERI_MIAD_ID = sm.ID AND smh.HAREKET_FIS_TIPI = 9"
                       " LEFT JOIN STOK_HAREKET sh ON sh.ID = smh.STOK_HAREKET_ID"
                       " LEFT JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID"
                       " WHERE sm.SON_HAREKET_BOLUMU = 9%1"
                       " ORDER BY sm.ID, smh.CREATION_TIME DESC NULLS LAST, smh.ID DESC")
                       .arg(ve(seri));
    } else if (aSeriOlsun) {
        // CARI_ID is a typed NULL so that sr has the columns of the owed-drug variant and the
        // account join further down works for both; it simply finds no titles.
        paketler = QStringLiteral("SELECT sm.ID, sm.STOK_ID, sm.SERI_NO, sm.PARTI_NO, sm.MIAD_TARIHI, NULL::integer AS CARI_ID"
                                  " FROM SERI_MIAD sm WHERE sm.SON_DURUMU = 1%1")
                       .arg(ve(seri));
        // Must carry the same conditions as sr. If it were narrower, packs would vanish in the
        // join with p; if it were wider, prices would be worked out for nothing.
        urunleri = QStringLiteral("SELECT sm.STOK_ID FROM SERI_MIAD sm WHERE sm.SON_DURUMU = 1%1").arg(ve(seri));
        urunDegerleri = seri.Degerler();
    } else {
        // Per product and expiry: the packs counted on their narrow key
        // before the product's columns are joined (each product once in p,
        // so the groups are the same), not grouped on the joined text.
        paketler = QStringLiteral("SELECT sm.STOK_ID, sm.MIAD_TARIHI, max(sm.ID) AS ID, count(*) AS ADET"
                                  " FROM SERI_MIAD sm WHERE sm.SON_DURUMU = 1%1 GROUP BY sm.STOK_ID, sm.MIAD_TARIHI")
                       .arg(ve(seri));
        // Repeated products in this subquery do no harm: it is used only inside IN.
        urunleri = QStringLiteral("SELECT sm.STOK_ID FROM SERI_MIAD sm WHERE sm.SON_DURUMU = 1%1").arg(ve(seri));
        // The conditions occur a second time in the text, so their values are needed a second time
        // too.
        urunDegerleri = seri.Degerler();
    }
    // Product conditions go into p, not into sr. Because sr is joined to p with an inner join,
    // packs of a rejected product disappear along with it.
    TSorguKosullari urun;
    urun.Icinde(QStringLiteral("s.URUN_GRUBU_ID"), aUrunGrubu);
    urun.Durum(QStringLiteral("s.DURUM"), aDurum);
    // The balance is costly and therefore joined only when a bound was typed. The column p.MEVCUT
    // exists only in that case, so this test has to be true whenever SayiAraligi adds a condition
    // on it.
    const bool bakiyeli = !amaxMevcut.trimmed().isEmpty() || !aminMevcut.trimmed().isEmpty();
    TSorguKosullari bakiye;
    bakiye.SayiAraligi(QStringLiteral("p.MEVCUT"), aminMevcut, amaxMevcut);
    // The name order is the products' rank by name (SIRA), worked out with
    // their price and balance once per product (both joined, not looked up
    // per product).
    const QString sirala = aSiralamaTipi == 1   ? QStringLiteral("p.SIRA")
                           : aSiralamaTipi == 2 ? QStringLiteral("\"MiadTarihi\"")
                                                : QStringLiteral("p.SIRA, \"MiadTarihi\"");
    // The numbered markers are not in reading order: in the finished text %6, the product
    // subquery, stands before %3, the product conditions. All seven are replaced in one call, so a
    // spliced piece is not scanned again for markers. dense_rank gives equal names an equal SIRA,
    // and the list can be sorted by that number instead of comparing names row by row.
    QString sql = QStringLiteral(
                      "WITH sr AS (%1),"
                      " p AS MATERIALIZED (SELECT s.ID, s.BARKOD_1, s.URUN_ADI, dense_rank() OVER (ORDER BY s.URUN_ADI) AS SIRA,"
                      " %4 AS FIYAT%2 FROM STOK s%5 WHERE s.ID IN (%6)%3)%7 ")
                      .arg(paketler,
                           bakiyeli ? QStringLiteral(", ") + BakiyeDegeri() + QStringLiteral(" AS MEVCUT") : QString(),
                           ve(urun), SatisFiyatiDegeri(),
                           (bakiyeli ? BakiyeKatilimi(QStringLiteral("s.ID")) : QString())
                               + SatisFiyatiKatilimi(QStringLiteral("s.ID")),
                           urunleri,
                           gruplu ? QString()
                                  : QStringLiteral(", c AS (SELECT x.CARI_ID, dbo.GetCariHesapUnvani(x.CARI_ID) AS UNVAN"
                                                   " FROM (SELECT DISTINCT CARI_ID FROM sr WHERE CARI_ID IS NOT NULL) x)"));
    // The join with c is added under the same test as the CTE itself, because c is not declared
    // for the grouped list. The balance condition opens the WHERE here, as nothing else is tested
    // at this level.
    const QString kaynak = QStringLiteral(" FROM sr JOIN p ON p.ID = sr.STOK_ID")
                           + (gruplu ? QString() : QStringLiteral(" LEFT JOIN c ON c.CARI_ID = sr.CARI_ID"))
                           + bakiye.Where();
    // One pack per row, so the quantity is 1 and the amount equals the price.
    if (aBorcIlac) {
        sql += QStringLiteral("SELECT sr.ID AS \"SeriMiadId\", p.ID AS \"StokId\", %1p.BARKOD_1 AS \"Barkod\","
                              " p.URUN_ADI AS \"UrunAdi\", sr.SERI_NO AS \"SeriNo\", sr.PARTI_NO AS \"PartiNo\","
                              " sr.MIAD_TARIHI AS \"MiadTarihi\", 1::double precision AS \"Miktar\", p.FIYAT AS \"Fiyat\","
                              " p.FIYAT AS \"Tutar\", coalesce(c.UNVAN, '') AS \"HastaAdiSoyadi\"")
                   .arg(aSeriOlsun ? QString() : QStringLiteral("sr.CARI_ID AS \"CariId\", "))
               + kaynak;
    } else if (aSeriOlsun) {
        // The patient column is a typed NULL to keep the set of aliases complete for the printout.
        sql += QStringLiteral("SELECT sr.ID AS \"SeriMiadId\", p.ID AS \"StokId\", p.BARKOD_1 AS \"Barkod\","
                              " p.URUN_ADI AS \"UrunAdi\", sr.SERI_NO AS \"SeriNo\", sr.PARTI_NO AS \"PartiNo\","
                              " sr.MIAD_TARIHI AS \"MiadTarihi\", 1::double precision AS \"Miktar\", p.FIYAT AS \"Fiyat\","
                              " p.FIYAT AS \"Tutar\", NULL::text AS \"HastaAdiSoyadi\"")
               + kaynak;
    } else {
        // Three packs of one product and expiry date at a price of 10 give one row with Miktar 3
        // and Tutar 30. SeriMiadId is then the highest serial id of the group, a representative
        // and not the only pack, and the serial and batch columns are NULL.
        sql += QStringLiteral("SELECT sr.ID AS \"SeriMiadId\", p.ID AS \"StokId\", p.BARKOD_1 AS \"Barkod\","
                              " p.URUN_ADI AS \"UrunAdi\", sr.MIAD_TARIHI AS \"MiadTarihi\","
                              " sr.ADET::double precision AS \"Miktar\", p.FIYAT AS \"Fiyat\","
                              " sr.ADET * p.FIYAT AS \"Tutar\", NULL::text AS \"SeriNo\", NULL::text AS \"PartiNo\","
                              " NULL::text AS \"HastaAdiSoyadi\"")
               + kaynak;
    }
    // SIRA need not be among the selected columns, and the quoted name is the alias from the
    // SELECT.
    sql += QStringLiteral(" ORDER BY ") + sirala;
    // The order follows the finished text: the pack conditions in sr, their repetition in the
    // product subquery, the product conditions, then the balance bounds in the final WHERE. Moving
    // a piece of the SQL means moving its values here.
    QVariantList params = seri.Degerler();
    params << urunDegerleri << urun.Degerler() << bakiye.Degerler();
    return {sql, params, true};
}

// Both forms start from the same two CTEs: f with the purchase documents (type 1) of the period
// and c with the title and state of each account in f. List type 1 then adds the documents up per
// account; other types show each document with its sale value and VAT split.
TRaporSorgu AlisFaturaListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                              const QString &aBaslangicDepo, const QString &aBitisDepo, int aDurum, int aListeTipi,
                              const QList<double> &aKdvOranlari)
{
    TSorguKosullari fis;
    fis.GunAraligi(QStringLiteral("f.TARIH"), gun(aBaslangicTarih), gun(aBitisTarih));
    // Title and state are known only after c has been computed, so these conditions belong to the
    // final WHERE and their values come last. A document without an account has no state and drops
    // out when one is asked for.
    TSorguKosullari cari;
    cari.AdAraligi(QStringLiteral("coalesce(c.UNVAN, '')"), aBaslangicDepo, aBitisDepo);
    cari.Durum(QStringLiteral("c.DURUM"), aDurum);
    const QString fisler = QStringLiteral(
                               "WITH f AS (SELECT f.ID, f.CARI_ID, f.TARIH, f.NO, f.ISKONTO_TOPLAM, f.KDV_TOPLAM, f.TOPLAM"
                               " FROM STOK_FIS f WHERE f.FIS_TIPI = 1%1),"
                               " c AS (SELECT x.CARI_ID, dbo.GetCariHesapUnvani(x.CARI_ID) AS UNVAN, cb.DURUM"
                               " FROM (SELECT DISTINCT CARI_ID FROM f WHERE CARI_ID IS NOT NULL) x"
                               " LEFT JOIN CARIBASE cb ON cb.ID = x.CARI_ID)")
                               .arg(ve(fis));
    QVariantList params = fis.Degerler();
    // Grouped by account id as well as title, so two accounts with the same title stay separate
    // rows.
    if (aListeTipi == 1) {
        const QString sql = fisler
                            + QStringLiteral(" SELECT f.CARI_ID AS \"HiddenCariId\", coalesce(c.UNVAN, '') AS \"DepoUnvani\","
                                             " sum(f.TOPLAM) AS \"AlisTutari\", f.CARI_ID AS \"HiddenField\""
                                             " FROM f LEFT JOIN c ON c.CARI_ID = f.CARI_ID")
                            + cari.Where() + QStringLiteral(" GROUP BY f.CARI_ID, c.UNVAN");
        params << cari.Degerler();
        return {sql, params};
    }
    // Two texts grow side by side: the aggregates inside t and the columns that show them. Each
    // rate has to be added to both.
    QString kdvToplam;
    QString kdvSutun;
    // At most four rates are taken, since the printed columns run from Kdv1 to Kdv4.
    for (int i = 0; i < aKdvOranlari.size() && i < 4; ++i) {
        // An unused rate is skipped but keeps its number: with 10, 0, 20 and 1 the columns are
        // those of Kdv1, Kdv3 and Kdv4, and 20 is not moved up to Kdv2.
        if (aKdvOranlari.at(i) <= 0)
            continue;
        const int n = i + 1;
        // FILTER restricts each sum to the lines of one rate; an invoice without such lines gets
        // NULL, not 0. The casts are needed because PostgreSQL's round with a digit count exists
        // for numeric only, while the report expects a double.
        kdvToplam += QStringLiteral(", round((sum(h.KDV_MATRAHI) FILTER (WHERE h.KDV_ORANI = ?::double precision))::numeric, 2)"
                                    "::double precision AS M%1"
                                    ", round((sum(h.KDV_TUTARI) FILTER (WHERE h.KDV_ORANI = ?::double precision))::numeric, 2)"
                                    "::double precision AS T%1")
                         .arg(n);
        // The rate is bound twice because it occurs twice in the text just added, once for the
        // base and once for the tax. It follows the document values, as t comes after f in the
        // statement.
        params << aKdvOranlari.at(i) << aKdvOranlari.at(i);
        // arg replaces every occurrence of %1, so one call numbers both the source columns and the
        // aliases.
        kdvSutun += QStringLiteral(", t.M%1 AS \"Kdv%1Matrahi\", t.T%1 AS \"Kdv%1Tutari\"").arg(n);
    }
    // Lines are summed per document in t before they are joined to f; joined directly, an invoice
    // with three lines would give three rows. The sale value prices the lines at today's sale
    // price: 3 packs at 10 and 1 pack at 20 make SATIS 50. The arg call applies to this literal
    // only, not to the text in fisler.
    const QString sql =
        fisler
        + QStringLiteral(", h AS (SELECT sh.STOK_FIS_ID, sh.STOK_ID, sh.MIKTAR, sh.KDV_ORANI, sh.KDV_MATRAHI, sh.KDV_TUTARI"
                         " FROM f JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID),"
                         " p AS (SELECT x.STOK_ID, %3 AS FIYAT"
                         " FROM (SELECT DISTINCT STOK_ID FROM h WHERE STOK_ID IS NOT NULL) x),"
                         " t AS (SELECT h.STOK_FIS_ID, sum(h.MIKTAR * p.FIYAT) AS SATIS%1"
                         " FROM h LEFT JOIN p ON p.STOK_ID = h.STOK_ID GROUP BY h.STOK_FIS_ID)"
                         " SELECT f.CARI_ID AS \"HiddenCariId\", coalesce(c.UNVAN, '') AS \"DepoUnvani\","
                         " f.TARIH AS \"FaturaTarih\", f.NO AS \"FaturaNo\", f.ISKONTO_TOPLAM AS \"IskontoToplam\","
                         " f.KDV_TOPLAM AS \"KdvToplam\", f.TOPLAM AS \"AlisTutari\", t.SATIS AS \"SatisTutari\"%2"
                         " FROM f LEFT JOIN c ON c.CARI_ID = f.CARI_ID LEFT JOIN t ON t.STOK_FIS_ID = f.ID")
              .arg(kdvToplam, kdvSutun, SatisFiyati(QStringLiteral("x.STOK_ID")))
        + cari.Where();
    // Last, because the account conditions close the statement after the rates in t.
    params << cari.Degerler();
    return {sql, params};
}

// One row per product line of the swap documents, or per serial movement of the line when
// aSeriGoster is set. The document conditions narrow t first, so titles are worked out only for
// accounts that occur in the period.
TRaporSorgu TakaslarListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih, int aIslemTipi,
                            const QList<int> &aUrunGrubu, const QString &aBaslangicEczane,
                            const QString &aBitisEczane, int aDurum, int aSiralamaTip, bool aSeriGoster,
                            bool aUzlasilmisGosterme)
{
    TSorguKosullari fis;
    fis.GunAraligi(QStringLiteral("f.TARIH"), gun(aBaslangicTarih), gun(aBitisTarih));
    // A fixed condition without a value: it adds text to the statement but nothing to the
    // parameters.
    if (aUzlasilmisGosterme)
        fis.Ekle(QStringLiteral("tk.TAKAS_TIPI = 1"));
    // Conditions that need the product, the line or the account title, tested after the joins and
    // therefore bound after those of the document.
    TSorguKosullari satir;
    satir.AdAraligi(QStringLiteral("coalesce(c.UNVAN, '')"), aBaslangicEczane, aBitisEczane);
    satir.Durum(QStringLiteral("s.DURUM"), aDurum);
    hareketTipiKosulu(aIslemTipi, QStringLiteral("sh.HAREKET_TIPI"), satir);
    satir.Icinde(QStringLiteral("s.URUN_GRUBU_ID"), aUrunGrubu);
    // Packs moved by a line, free goods included, with a missing figure counted as 0.
    const QString paket = QStringLiteral("(coalesce(sh.MIKTAR, 0) + coalesce(sh.MAL_FAZLASI, 0))");
    QString sutunlar;
    QString seriJoin;
    // A line of 2 packs and 1 free pack with amount 90 and three serial movements becomes three
    // rows of Adet 1 and Tutar 30. The same line without serials stays one row of 3 and 90. sign
    // keeps a negative line negative, at -1 a pack.
    if (aSeriGoster) {
        // one pack a row: its quantity and its share of the line's amount
        sutunlar = QStringLiteral(", sm.SERI_NO AS \"SeriNo\", sm.PARTI_NO AS \"PartiNo\", sm.MIAD_TARIHI AS \"MiadTarih\","
                                  " dbo.GetStokHareketTipiName(sh.HAREKET_TIPI) AS \"IslemTipi\","
                                  " CASE WHEN smh.ID IS NULL OR %1 = 0 THEN %1 ELSE sign(%1) END AS \"Adet\","
                                  " sh.FIYAT AS \"Fiyat\","
                                  " CASE WHEN smh.ID IS NULL THEN sh.TUTAR ELSE %2 END AS \"Tutar\"")
                       .arg(paket, paketPayi(QStringLiteral("sh.TUTAR"), QStringLiteral("sh.MIKTAR"),
                                             QStringLiteral("sh.MAL_FAZLASI")));
        // LEFT JOINs, so lines whose product carries no serials remain in the list; smh.ID is NULL
        // for them, which is what the CASE expressions above test.
        seriJoin = QStringLiteral(" LEFT JOIN SERI_MIAD_HAREKET smh ON smh.STOK_HAREKET_ID = sh.ID"
                                  " LEFT JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID");
    } else {
        sutunlar = QStringLiteral(", dbo.GetStokHareketTipiName(sh.HAREKET_TIPI) AS \"IslemTipi\", %1 AS \"Adet\","
                                  " sh.FIYAT AS \"Fiyat\", sh.TUTAR AS \"Tutar\"")
                       .arg(paket);
    }
    // The text is picked from fixed aliases and not built from input; sort types other than 1 and
    // 2 order by document date.
    const QString sirala = aSiralamaTip == 1   ? QStringLiteral("\"UrunAdi\"")
                           : aSiralamaTip == 2 ? QStringLiteral("\"HesapUnvani\"")
                                               : QStringLiteral("\"IslemTarih\"");
    // The joins to TAKAS, the lines and the products are inner joins: a document without a swap
    // record or without lines gives no row. Only the account is optional.
    const QString sql =
        QStringLiteral("WITH t AS (SELECT f.ID, f.TARIH, f.CARI_ID FROM STOK_FIS f JOIN TAKAS tk ON tk.STOK_FIS_ID = f.ID%1),"
                       " c AS (SELECT x.CARI_ID, dbo.GetCariHesapUnvani(x.CARI_ID) AS UNVAN"
                       " FROM (SELECT DISTINCT CARI_ID FROM t WHERE CARI_ID IS NOT NULL) x)"
                       " SELECT coalesce(c.UNVAN, '') AS \"HesapUnvani\", t.TARIH AS \"IslemTarih\", s.ID AS \"StokId\","
                       " s.BARKOD_1 AS \"HiddenBarkod\", s.URUN_ADI AS \"UrunAdi\"%2"
                       " FROM t JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = t.ID JOIN STOK s ON s.ID = sh.STOK_ID%3"
                       " LEFT JOIN c ON c.CARI_ID = t.CARI_ID")
            .arg(fis.Where(), sutunlar, seriJoin)
        + satir.Where() + QStringLiteral(" ORDER BY ") + sirala;
    // The document conditions stand in t at the top of the statement, the line conditions at its
    // end.
    QVariantList params = fis.Degerler();
    params << satir.Degerler();
    return {sql, params};
}

// Built in two layers. The inner query finds the products and works out balance, price and serial
// count; the outer one filters and multiplies those results, because a WHERE cannot refer to an
// alias of its own SELECT list.
TRaporSorgu UrunListesi(const TUrunListesiFiltresi &f)
{
    TSorguKosullari k;
    k.AdAraligi(QStringLiteral("s.URUN_ADI"), f.BaslangicUrunAdi, f.BitisUrunAdi);
    // 0 is a real rate and is searched for; only a negative value means that the rate does not
    // matter. The cast makes the placeholder a double whatever type the driver would send.
    if (f.KdvOrani >= 0)
        k.Ekle(QStringLiteral("s.KDV_ORANI = ?::double precision"), {f.KdvOrani});
    k.Durum(QStringLiteral("s.DURUM"), f.Durum);
    k.Icinde(QStringLiteral("s.RECETE_TIPI"), f.ReceteTipi);
    k.Icinde(QStringLiteral("s.OZEL_GRUP_1_ID"), f.OzelGrup1);
    k.Icinde(QStringLiteral("s.OZEL_GRUP_2_ID"), f.OzelGrup2);
    k.Icinde(QStringLiteral("s.OZEL_GRUP_3_ID"), f.OzelGrup3);
    k.Icinde(QStringLiteral("s.RECETE_HESAP_TIPI"), f.ReceteHesapTipi);
    k.Icinde(QStringLiteral("s.URUN_GRUBU_ID"), f.UrunGrubu);
    k.Icinde(QStringLiteral("s.FARMASOTIK_FORM_ID"), f.FarmasotikForm);
    k.Icinde(QStringLiteral("s.FARMASOTIK_SEKIL_ID"), f.FarmasotikSekil);
    k.Icinde(QStringLiteral("s.FARMAKOLOJIK_GRUP_ID"), f.FarmakolojikGrup);
    k.Icinde(QStringLiteral("s.KULLANIM_SEKLI_ID"), f.KullanimSekli);
    k.Icinde(QStringLiteral("s.FIRMA_ID"), f.Firma);
    k.Icinde(QStringLiteral("s.BUTCE_TALIMATI_ID"), f.ButceTalimati);
    // The month becomes part of a column name and cannot be bound as a value, so it is clamped: 0
    // turns into 1 and 13 into 12. The text therefore names columns from 01 to 12 and nothing
    // else.
    const int ay = qBound(1, f.CurrentMonth, 12);
    TSorguKosullari b; // on the computed balance
    // The limits come from the inner query under neutral names, so these conditions do not change
    // with the month. A product whose limit is NULL fails the comparison and is left out.
    if (f.minLimitKadar)
        b.Ekle(QStringLiteral("u.\"Miktar\" >= u.MIN_SEVIYE"));
    if (f.maxLimitKadar)
        b.Ekle(QStringLiteral("u.\"Miktar\" >= u.MAX_SEVIYE"));
    if (f.mevcut)
        b.SayiAraligi(QStringLiteral("u.\"Miktar\""), f.minMevcut, f.maxMevcut);
    // Position in the table is the sort type. The entry at 0 is null and must not be read, which
    // the test below ensures. The names keep their quotes because PostgreSQL folds unquoted names
    // to lower case and would not find the aliases.
    static const char *const kSira[] = {nullptr, "\"UrunAdi\"", "\"Barkod\"", "\"KarOrani\"", "\"Firma\"",
                                        "\"UrunGrubu\"", "\"FarmasotikSekil\"", "\"FarmasotikForm\"",
                                        "\"FarmakolojikGrup\"", "\"KullanimSekli\"", "\"Miktar\"", "\"Miktar\" DESC"};
    // Type 0 and types beyond the table leave ORDER BY out, so the order of the rows is then
    // undefined.
    const QString sirala = f.Siralama > 0 && f.Siralama < int(std::size(kSira))
                               ? QStringLiteral(" ORDER BY ") + QLatin1String(kSira[f.Siralama])
                               : QString();
    // The arg call belongs to the last literal alone, so the price expression before it is not
    // scanned for markers. The month is padded to two digits: 3 gives "03" and so MINIMUM_03 and
    // MAXIMUM_03. The conditions in k go inside the brackets and those in b outside them.
    const QString sql =
        QStringLiteral(
            "SELECT u.\"StokId\", u.\"Barkod\", u.\"KarOrani\", u.\"SeriMevcut\", u.\"UrunAdi\", u.\"Firma\","
            " u.\"UrunGrubu\", u.\"FarmasotikSekil\", u.\"FarmasotikForm\", u.\"FarmakolojikGrup\", u.\"KullanimSekli\","
            " u.\"Miktar\", u.\"Fiyat\", u.\"Miktar\" * u.\"Fiyat\" AS \"Tutar\" FROM ("
            " SELECT s.ID AS \"StokId\", s.BARKOD_1 AS \"Barkod\", s.KAR_ORANI AS \"KarOrani\","
            " dbo.GetStokEldekiSeriSayisi(s.ID) AS \"SeriMevcut\", s.URUN_ADI AS \"UrunAdi\", fi.ACIKLAMA AS \"Firma\","
            " ug.ADI AS \"UrunGrubu\", fs.ACIKLAMA AS \"FarmasotikSekil\", ff.ACIKLAMA AS \"FarmasotikForm\","
            " fg.ACIKLAMA AS \"FarmakolojikGrup\", ks.ACIKLAMA AS \"KullanimSekli\","
            " dbo.GetStokBakiye(s.ID) AS \"Miktar\", ")
            + SatisFiyati(QStringLiteral("s.ID"))
            + QStringLiteral(" AS \"Fiyat\","
            " s.MINIMUM_%1 AS MIN_SEVIYE, s.MAXIMUM_%1 AS MAX_SEVIYE"
            " FROM STOK s LEFT JOIN GRUP fi ON fi.ID = s.FIRMA_ID LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID"
            " LEFT JOIN GRUP fs ON fs.ID = s.FARMASOTIK_SEKIL_ID"
            " LEFT JOIN GRUP ff ON ff.ID = s.FARMASOTIK_FORM_ID"
            " LEFT JOIN GRUP fg ON fg.ID = s.FARMAKOLOJIK_GRUP_ID"
            " LEFT JOIN GRUP ks ON ks.ID = s.KULLANIM_SEKLI_ID%2) u")
            .arg(QStringLiteral("%1").arg(ay, 2, 10, QLatin1Char('0')), k.Where())
        + b.Where() + sirala;
    QVariantList params = k.Degerler();
    // The product conditions stand in the inner query and come first; the balance conditions
    // follow.
    params << b.Degerler();
    return {sql, params};
}

// Has two statements. Type 1 starts from the prescriptions and reads the patient's own record; the
// other types start from the stock movements and look up name and phone through the account, which
// also covers sales without a prescription.
TRaporSorgu BitimSuresiDolacakListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                      const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
                                      const QString &aBaslangicHastaAdi, const QString &aBitisHastaAdi, int aDurum,
                                      const QList<int> &aFirma, int aHareketTipi)
{
    TSorguKosullari k;
    k.GunAraligi(QStringLiteral("sh.ILAC_BITIM_TARIHI"), gun(aBaslangicTarih), gun(aBitisTarih));
    k.AdAraligi(QStringLiteral("s.URUN_ADI"), aBaslangicUrunAdi, aBitisUrunAdi);
    k.Icinde(QStringLiteral("s.FIRMA_ID"), aFirma);
    k.Durum(QStringLiteral("s.DURUM"), aDurum);
    // Written for the alias sh; the second statement shows it from r and has to rename the column
    // first.
    const QString tipi = QStringLiteral("CASE sh.FIS_TIPI WHEN 2 THEN 'Harici' WHEN 3 THEN 'Raporlu' ELSE 'Bilinmiyor' END");
    // Only documents of type 3 are read here, each through its prescription, so the patient's
    // columns can be joined directly and no per-account function is needed.
    if (aHareketTipi == 1) {
        // The name is put together exactly as in the SELECT. If either part is NULL the whole name
        // is NULL, and such a patient drops out once a range is given.
        k.AdAraligi(QStringLiteral("(h.ADI || ' ' || h.SOYADI)"), aBaslangicHastaAdi, aBitisHastaAdi);
        const QString sql =
            QStringLiteral(
                "SELECT s.ID AS \"StokId\", s.URUN_ADI AS \"UrunAdi\", s.BARKOD_1 AS \"HiddenBarkod\","
                " sh.ILAC_BITIM_TARIHI AS \"IlacBitimTarihi\", dbo.isEmptyString(h.TELEFON_2, h.TELEFON_1) AS \"Telefon\","
                " dbo.isEmptyString(h.GSM, h.GSM_2) AS \"Gsm\", h.ADI || ' ' || h.SOYADI AS \"AdiSoyadi\","
                " sh.MIKTAR AS \"Adet\", r.ERECETE_NO AS \"EReceteNo\", %1 AS \"Tipi\","
                " dbo.GetIlacBitimTarihindeGelen(s.ID, h.CARI_ID, r.ALIS_TARIHI, sh.ILAC_BITIM_TARIHI) AS \"GetIlacBitimTarihindeGelen\""
                " FROM RECETE r JOIN STOK_FIS f ON f.ID = r.STOK_FIS_ID LEFT JOIN HASTA h ON h.CARI_ID = r.HASTA_CARI_ID"
                " JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = r.STOK_FIS_ID LEFT JOIN STOK s ON s.ID = sh.STOK_ID"
                " WHERE f.FIS_TIPI = 3%2")
                .arg(tipi, ve(k));
        return {sql, k.Degerler()};
    }
    // The party of a movement: the prescription's patient or the document's account.
    const bool sadeceKart = aHareketTipi == 2;
    // Type 2 reads only documents of type 2 and can take the account from the document. Otherwise
    // the function is asked, with the document type, whose movement it is.
    const QString taraf = sadeceKart ? QStringLiteral("f.CARI_ID")
                                     : QStringLiteral("dbo.GetCariIdFromRecete(f.ID, f.FIS_TIPI)");
    // The party's title is known only after c, so this range is tested in the final WHERE, not
    // inside r.
    TSorguKosullari t;
    t.AdAraligi(QStringLiteral("coalesce(c.UNVAN, '')"), aBaslangicHastaAdi, aBitisHastaAdi);
    // Title, phone and mobile number are worked out once for each different party in r, then
    // joined to its movements. The period and product conditions sit in r, so parties outside them
    // cost nothing. The e-prescription functions need a prescription and are selected only when
    // type 3 documents can be present.
    const QString sql =
        QStringLiteral(
            "WITH r AS (SELECT sh.ID, s.ID AS STOK_ID, s.URUN_ADI, s.BARKOD_1, sh.ILAC_BITIM_TARIHI, sh.MIKTAR, sh.FIS_TIPI,"
            " f.ID AS FIS_ID, %1 AS TARAF"
            " FROM STOK_HAREKET sh JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID LEFT JOIN STOK s ON s.ID = sh.STOK_ID"
            " WHERE sh.FIS_TIPI IN (%2)%3),"
            " c AS (SELECT x.TARAF, dbo.GetCariHesapUnvani(x.TARAF) AS UNVAN, dbo.GetCariTelefon(x.TARAF) AS TELEFON,"
            " dbo.GetCariGsm(x.TARAF) AS GSM FROM (SELECT DISTINCT TARAF FROM r WHERE TARAF IS NOT NULL) x)"
            " SELECT r.STOK_ID AS \"StokId\", r.URUN_ADI AS \"UrunAdi\", r.BARKOD_1 AS \"HiddenBarkod\","
            " r.ILAC_BITIM_TARIHI AS \"IlacBitimTarihi\", c.TELEFON AS \"Telefon\", c.GSM AS \"Gsm\","
            " coalesce(c.UNVAN, '') AS \"AdiSoyadi\", r.MIKTAR AS \"Adet\", %4 AS \"Tipi\"%5"
            " FROM r LEFT JOIN c ON c.TARAF = r.TARAF")
            .arg(taraf, sadeceKart ? QStringLiteral("2") : QStringLiteral("2, 3"), ve(k),
                 QString(tipi).replace(QStringLiteral("sh.FIS_TIPI"), QStringLiteral("r.FIS_TIPI")),
                 sadeceKart ? QString()
                            : QStringLiteral(", dbo.GetEReceteNo(r.FIS_ID) AS \"EReceteNo\", dbo.GetIlacBitimTarihindeGelen("
                                             "r.STOK_ID, r.TARAF, dbo.GetAlisTarihiFromRecete(r.FIS_ID), r.ILAC_BITIM_TARIHI)"
                                             " AS \"GetIlacBitimTarihindeGelen\""))
        + t.Where();
    // First the values of r, then the name range at the end of the text.
    QVariantList params = k.Degerler();
    params << t.Degerler();
    return {sql, params};
}

// Lists prescriptions line by line. The co-payment list has a statement of its own; the other
// kinds share one, differing in the class conditions and in a block of further columns.
TRaporSorgu KymtReceteListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih, int aReceteTuru,
                              const QString &aBaslangicKurum)
{
    TSorguKosullari k;
    if (aReceteTuru == rrtMuayeneKatilimPayi) {
        // The title comes from a database function, so this is an exact match on computed text; an
        // empty argument leaves the institution open.
        if (!aBaslangicKurum.isEmpty())
            k.Ekle(QStringLiteral("dbo.GetCariHesapUnvani(h.KURUM_CARI_ID) = ?::varchar"), {aBaslangicKurum});
        k.GunAraligi(QStringLiteral("r.ALIS_TARIHI"), gun(aBaslangicTarih), gun(aBitisTarih));
        // dense_rank numbers prescriptions, not rows: documents 40, 40 and 57 get 1, 1 and 2, so
        // the lines of one prescription share a number. The amount belongs to the prescription and
        // is repeated on each of its lines; do not add it up over the rows. Missing parts count as
        // 0.
        const QString sql = QStringLiteral(
                                "SELECT dense_rank() OVER (ORDER BY r.STOK_FIS_ID) AS \"SNo\", r.STOK_FIS_ID AS \"Id\","
                                " sh.ID AS \"HiddenStokHareketId\", h.TC_KIMLIK_NO AS \"TcKimlikNo\","
                                " r.ISLEM_NO AS \"HiddenIslemNo\", h.ADI || ' ' || h.SOYADI AS \"HastaAdiSoyadi\","
                                " ''::varchar AS \"TedaviO\","
                                " coalesce(r.REC_KATILIM_ELDEN, 0) + coalesce(r.MUAYENE_KATILIM_ELDEN, 0) AS \"TahsilatTutar\""
                                " FROM RECETE r LEFT JOIN HASTA h ON h.CARI_ID = r.HASTA_CARI_ID"
                                " LEFT JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = r.STOK_FIS_ID"
                                " WHERE r.SGK_RECETESI = 'T'%1")
                                .arg(ve(k));
        return {sql, k.Degerler()};
    }
    // The further columns of each class; rrtHepsi shows all of them and the rows of every class.
    struct TSinif {
        // Value of the report kind that selects this condition.
        int Turu;
        // Bracketed, so that several can be joined with OR without changing their meaning.
        const char *Kosul;
    };
    // For the first four kinds both the prescription's kind and the product's kind have to match,
    // so an ordinary product on such a prescription is not listed. The last kind looks at the
    // product alone.
    static const TSinif kSiniflar[] = {{rrtYesil, "(r.RECETE_TURU = 2 AND s.RECETE_TIPI = 3)"},
                                       {rrtKirmizi, "(r.RECETE_TURU = 3 AND s.RECETE_TIPI = 4)"},
                                       {rrtMor, "(r.RECETE_TURU = 4 AND s.RECETE_TIPI = 5)"},
                                       {rrtTuruncu, "(r.RECETE_TURU = 5 AND s.RECETE_TIPI = 6)"},
                                       {rrtReceteIleSatisiZorunlu, "(s.RECETE_TIPI = 2)"}};
    // A single kind picks one condition, rrtHepsi picks all five; a line is then listed if it fits
    // one of them.
    QStringList kosullar;
    for (const TSinif &sinif : kSiniflar)
        if (aReceteTuru == rrtHepsi || aReceteTuru == sinif.Turu)
            kosullar << QLatin1String(sinif.Kosul);
    // An unknown kind gives no rows. Without this the statement would contain empty brackets,
    // which is a syntax error.
    if (kosullar.isEmpty())
        kosullar << QStringLiteral("false");
    // The further columns are kept in pieces, each beginning with a comma, so that they can be put
    // together in any order after the fixed columns.
    const QString alis = QStringLiteral(", r.ALIS_TARIHI AS \"IlacAlisTarihi\"");
    const QString recTarihi = QStringLiteral(", r.RECETE_TARIHI AS \"ReceteTarihi\"");
    const QString rapor = QStringLiteral(", r.ERAPOR_NO AS \"ERaporNo\", r.ERAPOR_TARIHI AS \"ERaporTarihi\","
                                         " ''::varchar AS \"Uyari\", dsk.ACIKLAMA AS \"DoktorKurum\"");
    const QString teshis = QStringLiteral(", r.TESHIS AS \"Teshis\", r.KANAMA_YERI AS \"KanamaYeri\"");
    const QString seri = QStringLiteral(", sh.STOK_SERI_NO AS \"UrunSeriNo\", sh.FIYAT AS \"Fiyat\"");
    QString ek;
    // Each kind has its own set and order of columns, as its printed form needs them. For instance
    // rrtTuruncu shows diagnosis and serial but no dates, and rrtReceteIleSatisiZorunlu the
    // prescription date and the report data.
    switch (aReceteTuru) {
    case rrtYesil:
    case rrtKirmizi:
        ek = alis + recTarihi + rapor;
        break;
    case rrtMor:
        ek = teshis + recTarihi + seri;
        break;
    case rrtTuruncu:
        ek = teshis + seri;
        break;
    case rrtReceteIleSatisiZorunlu:
        ek = recTarihi + rapor;
        break;
    // rrtHepsi ends up here and gets every piece, so rows of different kinds fit into one table.
    default:
        ek = alis + recTarihi + rapor + teshis + seri;
        break;
    }
    k.GunAraligi(QStringLiteral("r.ALIS_TARIHI"), gun(aBaslangicTarih), gun(aBitisTarih));
    // The brackets around %2 are essential: AND binds tighter than OR, so without them the period
    // would apply only to the last class and the others would come from all dates. The inner joins
    // to line and product leave out prescriptions without lines, while patient, doctor and
    // institution are optional.
    const QString sql =
        QStringLiteral(
            "SELECT dense_rank() OVER (ORDER BY r.STOK_FIS_ID) AS \"SNo\", r.STOK_FIS_ID AS \"Id\", r.SERI_NO AS \"SeriNo\","
            " r.ISLEM_NO AS \"HiddenIslemNo\", h.ADI || ' ' || h.SOYADI AS \"HastaAdiSoyadi\","
            " h.TC_KIMLIK_NO AS \"TcKimlikNo\", r.PROTOKOL_NO AS \"ProtokolNo\","
            " d.ADI || ' ' || d.SOYADI AS \"DoktorAdiSoyadi\", d.DIPLOMA_NO AS \"DoktorDiplomaNo\","
            " s.URUN_ADI AS \"RecYazilanStok\", sh.REC_YAZILAN_MIKTAR AS \"RecYazilanMiktar\", s.ID AS \"StokId\","
            " sh.ID AS \"HiddenStokHareketId\", s.URUN_ADI AS \"EczIlacAdi\", sh.MIKTAR AS \"EczVerdigiMiktar\","
            " r.DEFTER_NO AS \"RecDefterNo\", r.KONTROL_NO AS \"KontrolNo\", hk.ADI AS \"hastaKurum\","
            " b.MEVCUT AS \"RafMevcudu\"%1"
            " FROM RECETE r LEFT JOIN HASTA h ON h.CARI_ID = r.HASTA_CARI_ID LEFT JOIN KURUM hk ON hk.CARI_ID = h.KURUM_CARI_ID"
            " LEFT JOIN DOKTOR d ON d.CARI_ID = r.DOKTOR_CARI_ID LEFT JOIN GRUP dsk ON dsk.ID = d.SAGLIK_KURULUS_ID"
            " JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = r.STOK_FIS_ID JOIN STOK s ON s.ID = sh.STOK_ID"
            " LEFT JOIN LATERAL (SELECT dbo.GetStokBakiye(s.ID) AS MEVCUT) b ON true"
            " WHERE (%2)%3")
            .arg(ek, kosullar.join(QStringLiteral(" OR ")), ve(k));
    // The class conditions hold only constants, so the period supplies all the values.
    return {sql, k.Degerler()};
}

// Two different questions under one name: for IhrstStok, which packs had not gone out by a given
// day; otherwise, which packs moved on documents of type 2 or 3 within a period. The second can
// list a pack more than once, one row per movement.
TRaporSorgu ItsHareketRaporListesi(int aSorguTipi, int aStokId, const QDate &aBaslangicTarih,
                                   const QDate &aBitisTarih)
{
    TSorguKosullari k;
    if (aSorguTipi == IhrstStok) {
        // An id of 0 or less means every product.
        if (aStokId > 0)
            k.Ekle(QStringLiteral("s.ID = ?"), {aStokId});
        // A pack is kept when no movement of type 2 lies before the start of the following day.
        // For the 5th the bound is the 6th at 00:00, so a pack that left at any time on the 5th is
        // excluded and one that left on the 6th is still listed. Without a valid date this test is
        // skipped.
        if (gun(aBaslangicTarih).isValid())
            k.Ekle(QStringLiteral("NOT EXISTS (SELECT 1 FROM SERI_MIAD_HAREKET x JOIN STOK_HAREKET h ON h.ID = x.STOK_HAREKET_ID"
                                  " WHERE x.SERI_MIAD_ID = sm.ID AND x.HAREKET_TIPI = 2 AND h.ISLEM_TARIHI < ?::timestamp)"),
                   {QDateTime(aBaslangicTarih.addDays(1), QTime(0, 0))});
        return {QStringLiteral("SELECT sm.ID AS \"SeriMiadId\", s.ID AS \"StokId\", sm.BARKOD AS \"Barkod\","
                               " s.URUN_ADI AS \"UrunAdi\", sm.SERI_NO AS \"SeriNo\", sm.PARTI_NO AS \"PartiNo\","
                               " sm.MIAD_TARIHI AS \"MiadTarihi\""
                               " FROM SERI_MIAD sm LEFT JOIN STOK s ON s.ID = sm.STOK_ID"
                               " WHERE sm.SERI_NO IS NOT NULL AND sm.PARTI_NO IS NOT NULL%1 ORDER BY \"StokId\"")
                    .arg(ve(k)),
                k.Degerler()};
    }
    if (aStokId > 0)
        k.Ekle(QStringLiteral("s.ID = ?"), {aStokId});
    // Bounds the date of the stock line, so a serial movement counts by the line it belongs to.
    k.GunAraligi(QStringLiteral("sh.ISLEM_TARIHI"), gun(aBaslangicTarih), gun(aBitisTarih));
    return {QStringLiteral("SELECT s.ID AS \"StokId\", sm.BARKOD AS \"Barkod\", s.URUN_ADI AS \"UrunAdi\","
                           " sm.SERI_NO AS \"SeriNo\", sm.PARTI_NO AS \"PartiNo\", sm.MIAD_TARIHI AS \"MiadTarihi\""
                           " FROM STOK_FIS f JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID LEFT JOIN STOK s ON s.ID = sh.STOK_ID"
                           " JOIN SERI_MIAD_HAREKET smh ON smh.STOK_HAREKET_ID = sh.ID JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID"
                           " WHERE sm.SERI_NO IS NOT NULL AND sm.PARTI_NO IS NOT NULL AND f.FIS_TIPI IN (2, 3)%1"
                           " ORDER BY \"StokId\"")
                .arg(ve(k)),
            k.Degerler()};
}

// Profit is each line's amount less today's cost times its quantity: a line of 50 with 5 packs at
// a cost of 8 adds 10. The cost function runs once per product, in m. Lines whose cost is unknown
// give NULL and are ignored by sum; a group with nothing else shows 0.
TRaporSorgu UrunGrubuKarListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih)
{
    TSorguKosullari k;
    k.GunAraligi(QStringLiteral("sh.ISLEM_TARIHI"), gun(aBaslangicTarih), gun(aBitisTarih));
    const QString sql = QStringLiteral(
                            "WITH r AS (SELECT ug.ADI, f.TOPLAM, sh.TUTAR, sh.MIKTAR, s.ID AS STOK_ID"
                            " FROM STOK_FIS f JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID LEFT JOIN STOK s ON s.ID = sh.STOK_ID"
                            " LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID WHERE f.FIS_TIPI = 2%1),"
                            " m AS (SELECT x.STOK_ID, dbo.GetStokSonAlisFiyatinaGoreMaliyet(x.STOK_ID, localtimestamp) AS MALIYET"
                            " FROM (SELECT DISTINCT STOK_ID FROM r WHERE STOK_ID IS NOT NULL) x)"
                            " SELECT r.ADI AS \"UrunGrubu\", sum(r.TOPLAM) AS \"SatisTutari\","
                            " coalesce(sum(r.TUTAR - m.MALIYET * r.MIKTAR), 0) AS \"KarTutari\""
                            " FROM r LEFT JOIN m ON m.STOK_ID = r.STOK_ID GROUP BY r.ADI")
                            .arg(ve(k));
    return {sql, k.Degerler()};
}

// Returns address rows for institutions (1), doctors (2) or, for other values, the remaining
// accounts. The three statements give the same aliases in the same order, so one label layout can
// print all of them; a column added to one has to be added to the others.
TRaporSorgu EtiketBasimListesi(int aEtiketTipi)
{
    // The constant 3 marks the rows as belonging to this group. trim removes the space left over
    // when only one of the address parts is filled.
    if (aEtiketTipi == 1)
        return {QStringLiteral(
                    "SELECT 3 AS \"HiddenCariGrubuId\", k.CARI_ID AS \"HiddenCariId\", k.ADI AS \"HesapUnvani\","
                    " k.TELEFON_1 AS \"Telefon1\", k.TELEFON_2 AS \"Telefon2\","
                    " trim(coalesce(k.ADRES_1, '') || ' ' || coalesce(k.ADRES_2, '')) AS \"Adres\","
                    " k.POSTAKODU AS \"Postakodu\", il.ACIKLAMA AS \"Il\", ilce.ACIKLAMA AS \"Ilce\""
                    " FROM KURUM k LEFT JOIN GRUP il ON il.ID = k.SEHIR_ID LEFT JOIN GRUP ilce ON ilce.ID = k.ILCE_ID"
                    " ORDER BY \"HesapUnvani\""),
                {}};
    // The name is joined from two columns, so it is NULL when either of them is; the address parts
    // are guarded with coalesce and are not affected in that way.
    if (aEtiketTipi == 2)
        return {QStringLiteral(
                    "SELECT 2 AS \"HiddenCariGrubuId\", d.CARI_ID AS \"HiddenCariId\", d.ADI || ' ' || d.SOYADI AS \"HesapUnvani\","
                    " d.TELEFON_1 AS \"Telefon1\", d.TELEFON_2 AS \"Telefon2\","
                    " trim(coalesce(d.ADRES_1, '') || ' ' || coalesce(d.ADRES_2, '')) AS \"Adres\","
                    " d.POSTA_KODU AS \"Postakodu\", il.ACIKLAMA AS \"Il\", ilce.ACIKLAMA AS \"Ilce\""
                    " FROM DOKTOR d LEFT JOIN GRUP il ON il.ID = d.SEHIR_ID LEFT JOIN GRUP ilce ON ilce.ID = d.ILCE_ID"
                    " ORDER BY \"HesapUnvani\""),
                {}};
    // The account type is shifted to the group numbers that follow those of the other two
    // statements: type 1 becomes 4 and type 4 becomes 7. A type outside 1 to 4, or NULL, gives 0.
    return {QStringLiteral(
                "SELECT coalesce(CASE c.HESAP_TIPI WHEN 1 THEN 4 WHEN 2 THEN 5 WHEN 3 THEN 6 WHEN 4 THEN 7 END, 0) AS \"HiddenCariGrubuId\", c.CARI_ID AS \"HiddenCariId\", c.HESAP_UNVANI AS \"HesapUnvani\","
                " c.TELEFON_1 AS \"Telefon1\", c.TELEFON_2 AS \"Telefon2\","
                " trim(coalesce(c.ADRES_1, '') || ' ' || coalesce(c.ADRES_2, '')) AS \"Adres\","
                " c.POSTAKODU AS \"Postakodu\", il.ACIKLAMA AS \"Il\", ilce.ACIKLAMA AS \"Ilce\""
                " FROM CARI c LEFT JOIN GRUP il ON il.ID = c.SEHIR_ID LEFT JOIN GRUP ilce ON ilce.ID = c.ILCE_ID"
                " ORDER BY \"HesapUnvani\""),
            {}};
}

} // namespace StokRaporSeriSorgulari

// --- the service's operations ------------------------------------------------------------------

namespace {

// Looks a value up by its alias, so the readers do not depend on column positions. The match is
// exact, including case. A missing column and a NULL both give an empty string, which lets one
// reader serve statements with different columns.
QString metin(const TRaporVeriSeti &v, const QVariantList &r, const QString &ad)
{
    for (int i = 0; i < v.Alanlar.size(); ++i)
        if (v.Alanlar.at(i).Adi == ad)
            return r.at(i).toString();
    return {};
}

// The same lookup with the type kept, for numbers and dates. A missing column gives an invalid
// QVariant, which converts to 0 or to an invalid date. The row has to be as wide as the field list
// of its dataset.
QVariant deger(const TRaporVeriSeti &v, const QVariantList &r, const QString &ad)
{
    for (int i = 0; i < v.Alanlar.size(); ++i)
        if (v.Alanlar.at(i).Adi == ad)
            return r.at(i);
    return {};
}

// Takes the four parts that identify a pack. Callers read them from the row first and pass the
// same values that they show next to the code.
QString karekod(const QString &aBarkod, const QString &aSeriNo, const QString &aPartiNo, const QDate &aMiad)
{
    return Tools::KarekodOlustur(aBarkod, aSeriNo, aPartiNo, Tools::DateToStrKarekodFormat(aMiad), QStringLiteral("-"));
}

// The positions matter: the first rate becomes the Kdv1 columns and the fourth the Kdv4 columns.
// Without loaded parameters the list is empty and the invoice list simply has no VAT columns.
QList<double> kdvOranlari()
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (!p)
        return {};
    return {p->Kdv1, p->Kdv2, p->Kdv3, p->Kdv4};
}

} // namespace

// Runs the statement on the service's connection and turns each row into a DTO through
// SeriHareketi, so the data-matrix code is made on the client and not in SQL.
QList<TSeriHareketleriListesiDto> TStokRaporService::GetSeriHareketListesi(
    const QString &aBaslangicStok, const QString &aBitisStok, const QDate &aBaslangicTarih, const QDate &aBitisTarih,
    TDurumTipi aDurum, const QList<int> &aIslemYeri, TStokHareketTipi aHareketTipi, TRaporListeTipi,
    const QList<int> &aRecete, int aKullaniciId, int aCariUnvanId, const QString &aBarkod, const QString &aSeriNo,
    const QString &aPartiNo, bool aMiadTarihiDikkateAl, const QDate &aMiadTarih)
{
    const TRaporVeriSeti v = Calistir(StokRaporSeriSorgulari::SeriHareketListesi(
        aBaslangicStok, aBitisStok, aBaslangicTarih, aBitisTarih, aDurum, aIslemYeri, aHareketTipi, aRecete,
        aKullaniciId, aCariUnvanId, aBarkod, aSeriNo, aPartiNo, aMiadTarihiDikkateAl, aMiadTarih));
    QList<TSeriHareketleriListesiDto> list;
    // The final size is known, so the list is allocated once.
    list.reserve(v.Satirlar.size());
    for (const QVariantList &r : v.Satirlar)
        list << StokRaporSeriSorgulari::SeriHareketi(v, r);
    return list;
}

// Only passes on the arguments; the enum converts to the int that indexes the builder's table.
TRaporSorgu TStokRaporService::GetSeriSonDurumSorgusu(const QString &aBaslangicStok, const QString &aBitisStok,
                                                      TStokRaporSeriSonDurumTipi aSeriSonDurumTipi, bool aMiadTarihi,
                                                      const QDate &aBaslangicTarih, const QDate &aBitisTarih)
{
    return StokRaporSeriSorgulari::SeriSonDurum(aBaslangicStok, aBitisStok, aSeriSonDurumTipi, aMiadTarihi,
                                                aBaslangicTarih, aBitisTarih);
}

TRaporVeriSeti TStokRaporService::GetSeriSonDurum(const QString &aBaslangicStok, const QString &aBitisStok,
                                                 TStokRaporSeriSonDurumTipi aSeriSonDurumTipi, bool aMiadTarihi,
                                                 const QDate &aBaslangicTarih, const QDate &aBitisTarih)
{
    // Uses the public builder, so a screen's worker and this call run the identical statement.
    return Calistir(
        GetSeriSonDurumSorgusu(aBaslangicStok, aBitisStok, aSeriSonDurumTipi, aMiadTarihi, aBaslangicTarih, aBitisTarih));
}

// Joins two statements into one list. A pack cannot satisfy both at the same moment, as one wants
// last state 1 and the other 2, but they are separate reads, so a pack that moves between them may
// show up in both or in neither.
QList<TKarekodKontrolDto> TStokRaporService::GetEldekiKarekodListesi(bool aBorcIlacGetir, const QDate &aBaslangicTarih,
                                                                     const QDate &aBitisTarih)
{
    QList<TKarekodKontrolDto> list;
    // Shared by both datasets. The stock statement has no StokFisId and HastaIsmi columns, so
    // these become 0 and empty text for packs in stock, which is how the two kinds can be told
    // apart afterwards.
    auto kayit = [](const TRaporVeriSeti &v, const QVariantList &r) {
        TKarekodKontrolDto d;
        d.SeriMiadId = deger(v, r, QStringLiteral("SeriMiadId")).toInt();
        d.StokId = deger(v, r, QStringLiteral("StokId")).toInt();
        d.StokFisId = deger(v, r, QStringLiteral("StokFisId")).toInt();
        d.IslemTarih = deger(v, r, QStringLiteral("IslemTarihi")).toDateTime();
        d.MiadTarih = deger(v, r, QStringLiteral("MiadTarihi")).toDateTime();
        d.Barkod = metin(v, r, QStringLiteral("Barkod"));
        d.UrunAdi = metin(v, r, QStringLiteral("UrunAdi"));
        d.SeriNo = metin(v, r, QStringLiteral("SeriNo"));
        d.PartiNo = metin(v, r, QStringLiteral("PartiNo"));
        d.SonHareketBolum = metin(v, r, QStringLiteral("SonHareketBolum"));
        d.HastaIsmi = metin(v, r, QStringLiteral("HastaIsmi"));
        return d;
    };
    const TRaporVeriSeti stokta = Calistir(StokRaporSeriSorgulari::EldekiKarekodStokta());
    // Counted by index because the progress handler wants the position of the row.
    for (int i = 0; i < stokta.Satirlar.size(); ++i) {
        list << kayit(stokta, stokta.Satirlar.at(i));
        // An empty std::function throws when called, hence the test. The handler is called after
        // the row has been added.
        if (ProcOfServiceProgress)
            ProcOfServiceProgress(int(stokta.Satirlar.size()), i);
    }
    // The second statement is run only on request, and the period is meant for it alone; its rows
    // are added without progress calls.
    if (aBorcIlacGetir) {
        const TRaporVeriSeti borc = Calistir(StokRaporSeriSorgulari::EldekiKarekodBorcIlac(aBaslangicTarih, aBitisTarih));
        for (const QVariantList &r : borc.Satirlar)
            list << kayit(borc, r);
    }
    return list;
}

TRaporSorgu TStokRaporService::GetMiadiDolanUrunlerListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                                  TDurumTipi aDurum, const QList<int> &aUrunGrubu,
                                                                  const QString &amaxMevcut, const QString &aminMevcut,
                                                                  TStokRaporMiadSiralamaTipi aSiralamaTipi,
                                                                  bool aBorcIlac, bool aSeriOlsun, qint16 aSeriDurum)
{
    // The state arrives as qint16 and widens to int without loss; the two sorting and status enums
    // are passed on as plain numbers.
    return StokRaporSeriSorgulari::MiadiDolanUrunlerListesi(aBaslangicTarih, aBitisTarih, aDurum, aUrunGrubu,
                                                            amaxMevcut, aminMevcut, aSiralamaTipi, aBorcIlac,
                                                            aSeriOlsun, aSeriDurum);
}

TRaporVeriSeti TStokRaporService::GetMiadiDolanUrunlerListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                             TDurumTipi aDurum, const QList<int> &aUrunGrubu,
                                                             const QString &amaxMevcut, const QString &aminMevcut,
                                                             TStokRaporMiadSiralamaTipi aSiralamaTipi, bool aBorcIlac,
                                                             bool aSeriOlsun, qint16 aSeriDurum)
{
    // Keeps the arguments in the order of the builder, upper balance bound first.
    return Calistir(GetMiadiDolanUrunlerListesiSorgusu(aBaslangicTarih, aBitisTarih, aDurum, aUrunGrubu, amaxMevcut,
                                                       aminMevcut, aSiralamaTipi, aBorcIlac, aSeriOlsun, aSeriDurum));
}

TRaporSorgu TStokRaporService::GetAlisFaturaListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                           const QString &aBaslangicDepo, const QString &aBitisDepo,
                                                           TDurumTipi aDurum, TStokRaporAlisFaturaListeTipi aListeTipi)
{
    // The VAT rates are read from the application's parameters at this moment and bound into the
    // statement. A statement built before the parameters change keeps the old rates, so build it
    // anew for each run. This is also the one builder here that depends on more than its
    // arguments.
    return StokRaporSeriSorgulari::AlisFaturaListesi(aBaslangicTarih, aBitisTarih, aBaslangicDepo, aBitisDepo, aDurum,
                                                     aListeTipi, kdvOranlari());
}

TRaporVeriSeti TStokRaporService::GetAlisFaturaListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                      const QString &aBaslangicDepo, const QString &aBitisDepo,
                                                      TDurumTipi aDurum, TStokRaporAlisFaturaListeTipi aListeTipi)
{
    // The rates are fetched inside the builder, so the caller never passes them and both ways of
    // running the report use the same ones.
    return Calistir(
        GetAlisFaturaListesiSorgusu(aBaslangicTarih, aBitisTarih, aBaslangicDepo, aBitisDepo, aDurum, aListeTipi));
}

TRaporSorgu TStokRaporService::GetTakaslarListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                         TStokHareketTipi aIslemTipi, const QList<int> &aUrunGrubu,
                                                         const QString &aBaslangicEczane, const QString &aBitisEczane,
                                                         TDurumTipi aDurum,
                                                         TStokRaporTakaslarListesiSiralamaTipi aSiralamaTip,
                                                         TStokRaporTakaslarListesiListeTipi, bool aSeriGoster,
                                                         bool aUzlasilmisGosterme)
{
    // Whether serials are shown decides the columns of the result, so the reader of the rows has
    // to know the value passed here.
    return StokRaporSeriSorgulari::TakaslarListesi(aBaslangicTarih, aBitisTarih, aIslemTipi, aUrunGrubu,
                                                   aBaslangicEczane, aBitisEczane, aDurum, aSiralamaTip, aSeriGoster,
                                                   aUzlasilmisGosterme);
}

TRaporVeriSeti TStokRaporService::GetTakaslarListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                    TStokHareketTipi aIslemTipi, const QList<int> &aUrunGrubu,
                                                    const QString &aBaslangicEczane, const QString &aBitisEczane,
                                                    TDurumTipi aDurum,
                                                    TStokRaporTakaslarListesiSiralamaTipi aSiralamaTip,
                                                    TStokRaporTakaslarListesiListeTipi aListeTip, bool aSeriGoster,
                                                    bool aUzlasilmisGosterme)
{
    // Runs the same statement a screen would give to its worker, so the two cannot drift apart.
    return Calistir(GetTakaslarListesiSorgusu(aBaslangicTarih, aBitisTarih, aIslemTipi, aUrunGrubu, aBaslangicEczane,
                                              aBitisEczane, aDurum, aSiralamaTip, aListeTip, aSeriGoster,
                                              aUzlasilmisGosterme));
}

TRaporSorgu TStokRaporService::GetUrunListesiSorgusu(const TUrunListesiFiltresi &aFiltre)
{
    // The filter is passed by reference and only read; the statement holds its own copies of the
    // values.
    return StokRaporSeriSorgulari::UrunListesi(aFiltre);
}

TRaporVeriSeti TStokRaporService::GetUrunListesi(const TUrunListesiFiltresi &aFiltre)
{
    return Calistir(GetUrunListesiSorgusu(aFiltre));
}

TRaporVeriSeti TStokRaporService::GetBitimSuresiDolacakListesi(
    const QDate &aBaslangicTarih, const QDate &aBitisTarih, const QString &aBaslangicUrunAdi,
    const QString &aBitisUrunAdi, const QString &aBaslangicHastaAdi, const QString &aBitisHastaAdi, TDurumTipi aDurum,
    const QList<int> &aFirma, TStokRaporBitimSuresiSiralamaTipi, TStokRaporBitimSuresiHareketTipi aHareketTipi)
{
    // There is no separate public builder for this report, so it runs on the service's connection
    // only.
    return Calistir(StokRaporSeriSorgulari::BitimSuresiDolacakListesi(aBaslangicTarih, aBitisTarih, aBaslangicUrunAdi,
                                                                      aBitisUrunAdi, aBaslangicHastaAdi, aBitisHastaAdi,
                                                                      aDurum, aFirma, aHareketTipi));
}

TRaporVeriSeti TStokRaporService::GetKymtReceteListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                      TReceteRaporKymtRecetelerReceteTipi aReceteTuru,
                                                      const QString &aBaslangicKurum)
{
    // The same holds here; the kind of prescription determines the columns as well as the rows,
    // and Calistir returns whatever the statement selected.
    return Calistir(
        StokRaporSeriSorgulari::KymtReceteListesi(aBaslangicTarih, aBitisTarih, aReceteTuru, aBaslangicKurum));
}

// Maps the rows of either query type with one loop, which works because both statements select the
// same aliases.
QList<TItsHareketRaporDto> TStokRaporService::GetItsHareketRaporListesi(TItsHareketRaporSorguTipi aSorguTipi,
                                                                        int aStokId, const QDate &aBaslangicTarih,
                                                                        const QDate &aBitisTarih)
{
    const TRaporVeriSeti v =
        Calistir(StokRaporSeriSorgulari::ItsHareketRaporListesi(aSorguTipi, aStokId, aBaslangicTarih, aBitisTarih));
    QList<TItsHareketRaporDto> list;
    for (const QVariantList &r : v.Satirlar) {
        TItsHareketRaporDto d;
        d.Barkod = metin(v, r, QStringLiteral("Barkod"));
        d.UrunAdi = metin(v, r, QStringLiteral("UrunAdi"));
        d.SeriNo = metin(v, r, QStringLiteral("SeriNo"));
        d.PartiNo = metin(v, r, QStringLiteral("PartiNo"));
        const QVariant miad = deger(v, r, QStringLiteral("MiadTarihi"));
        // A missing expiry date becomes the application's empty date instead of an invalid one, so
        // the code below is always built from a defined date.
        d.MiadTarih = miad.isNull() ? Tools::EmptyDateTime() : miad.toDateTime();
        // Has to follow the assignments above, since it is built from the fields already filled
        // in.
        d.Karekod = karekod(d.Barkod, d.SeriNo, d.PartiNo, d.MiadTarih.date());
        list << d;
    }
    return list;
}

TRaporVeriSeti TStokRaporService::GetUrunGrubuKarListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih)
{
    // The profit depends on the cost as of now, so running the same period again after a new
    // purchase can give another figure.
    return Calistir(StokRaporSeriSorgulari::UrunGrubuKarListesi(aBaslangicTarih, aBitisTarih));
}

namespace StokRaporSeriSorgulari {

// Turns one row of SeriHareketListesi into a DTO. It stands outside the class and takes the
// dataset for its field names, so rows fetched by other means than the service can be converted in
// the same way, as long as v is the dataset that r came from.
TSeriHareketleriListesiDto SeriHareketi(const TRaporVeriSeti &v, const QVariantList &r)
{
    TSeriHareketleriListesiDto d;
    d.StokId = deger(v, r, QStringLiteral("StokId")).toInt();
    d.UrunAdi = metin(v, r, QStringLiteral("UrunAdi"));
    d.HiddenBarkod = metin(v, r, QStringLiteral("HiddenBarkod"));
    d.SeriNo = metin(v, r, QStringLiteral("SeriNo"));
    d.PartiNo = metin(v, r, QStringLiteral("PartiNo"));
    d.MiadTarihi = deger(v, r, QStringLiteral("MiadTarihi")).toDate();
    // Built from the product's own barcode (BARKOD_1), not from the one stored with the serial,
    // and only after serial, batch and expiry have been read.
    d.Karekod = karekod(d.HiddenBarkod, d.SeriNo, d.PartiNo, d.MiadTarihi);
    d.ITSOnay = metin(v, r, QStringLiteral("ITSOnay"));
    d.Islem = metin(v, r, QStringLiteral("Islem"));
    d.IslemYeri = metin(v, r, QStringLiteral("IslemYeri"));
    d.IslemIzahi = metin(v, r, QStringLiteral("IslemIzahi"));
    // NULL turns into 0 here, so a product without a known cost cannot be told from one that cost
    // nothing.
    d.SonAlisFiyat = deger(v, r, QStringLiteral("SonAlisFiyat")).toDouble();
    d.Kdv = deger(v, r, QStringLiteral("Kdv")).toDouble();
    d.Fiyat = deger(v, r, QStringLiteral("Fiyat")).toDouble();
    d.Adet = 1; // one pack a serial movement
    // Already one pack's share, worked out in the statement, and so consistent with the quantity
    // of 1; it must not be divided again.
    d.Tutar = deger(v, r, QStringLiteral("Tutar")).toDouble();
    d.IslemTarihi = deger(v, r, QStringLiteral("IslemTarihi")).toDateTime();
    return d;
}

} // namespace StokRaporSeriSorgulari
