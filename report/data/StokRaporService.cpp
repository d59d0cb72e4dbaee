#include "report/data/StokRaporService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "data/KullaniciService.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/ReceteService.h"
#include "report/RaporSorgusu.h"
#include "report/data/StokRaporIfadeleri.h"
#include "stock/StokService.h"

#include <QSqlQuery>

using namespace ApplicationConsts;
using namespace StokRaporIfadeleri;

TStokRaporService::TStokRaporService() { Init(true, false); }

TStokRaporService::TStokRaporService(bool aOwnsObjects) { Init(aOwnsObjects, true); }

TStokRaporService::TStokRaporService(kalmora::orm::ObjectManager &aManager)
    : FManager(&aManager), FIsManagerInjected(true)
{
    Init(aManager.OwnsObjects(), false);
}

TStokRaporService::TStokRaporService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects)
    : FManager(&aManager), FIsManagerInjected(true)
{
    Init(aOwnsObjects, true);
}

void TStokRaporService::Init(bool aOwnsObjects, bool aSetOwnsObjects)
{
    if (!FManager) {
        FOwnManager = TDBConnection::GetInstance().CreateObjectManager();
        FManager = FOwnManager.get();
    }
    if (aSetOwnsObjects)
        FManager->SetOwnsObjects(aOwnsObjects);
    FStokService = std::make_unique<TStokService>(*FManager);
    FKullaniciService = std::make_unique<TKullaniciService>(*FManager);
}

TStokRaporService::~TStokRaporService()
{
    FStokService.reset();
    FReceteService.reset();
    FKullaniciService.reset();
}

TReceteService *TStokRaporService::ReceteService() const
{
    if (!FReceteService)
        FReceteService = std::make_unique<TReceteService>(*FManager);
    return FReceteService.get();
}

kalmora::orm::Connection &TStokRaporService::GetConnection() const { return FManager->GetConnection(); }

TRaporVeriSeti TStokRaporService::Calistir(const TRaporSorgu &aSorgu) const
{
    QSqlQuery q = Sec(aSorgu);
    return RaporSorgusu::Oku(q);
}

QSqlQuery TStokRaporService::Sec(const TRaporSorgu &aSorgu) const
{
    // A report statement runs once: compiling it (JIT) costs more than it
    // saves; switched off for this transaction only (or the caller's). A
    // year's rows are sorted and counted in memory rather than on disk (at
    // least 64 MB for this transaction; a larger setting stays). The
    // connection keeps the statement prepared, and from the sixth call the
    // server may run one plan for any values: a statement that asks is
    // planned for each call's values instead (for the two-year expiring
    // packs, the one plan was guessed for a few rows and took 1.7 times as
    // long; for the serial movements the one plan is the faster). A
    // statement that leaves its order to the reader may run on parallel
    // workers (RaporSorgusu::SirayiOkuyucuKurar).
    kalmora::orm::Connection &c = GetConnection();
    std::unique_ptr<kalmora::orm::Transaction> tx = c.BeginTransaction();
    c.Select(QStringLiteral("SELECT set_config('jit', 'off', true), "
                            "set_config('plan_cache_mode', CASE WHEN ? THEN 'force_custom_plan' ELSE "
                            "current_setting('plan_cache_mode') END, true), "
                            "CASE WHEN pg_size_bytes(current_setting('work_mem')) < 67108864 "
                            "THEN set_config('work_mem', '64MB', true) END, "
                            "CASE WHEN ? THEN set_config('parallel_tuple_cost', ?, true) END"),
             {aSorgu.DegerlereGorePlanla, RaporSorgusu::SirayiOkuyucuKurar(aSorgu.Sql),
              QString::fromLatin1(RaporSorgusu::KParalelSatirMaliyeti)});
    QSqlQuery q = c.Select(aSorgu.Sql, aSorgu.Params);
    // The rows came whole with the result; they outlive the transaction.
    if (tx->IsOpener())
        tx->Commit();
    return q;
}

namespace {

QDateTime SaatliSinir(const QDate &aGun, const QString &aSaat, int aMs)
{
    // HH:MM:SS: hours from characters 1-2, minutes 4-5, seconds 7-8.
    bool s1 = false, s2 = false, s3 = false;
    const int h = aSaat.mid(0, 2).toInt(&s1), m = aSaat.mid(3, 2).toInt(&s2), sn = aSaat.mid(6, 2).toInt(&s3);
    const QTime t(h, m, sn, aMs);
    if (!s1 || !s2 || !s3 || !t.isValid())
        throw Exception(QStringLiteral("'%1' Geçerli Bir Saat Değil").arg(aSaat));
    return QDateTime(aGun, t);
}

// The period argument of a per-product total: an open end is the
// earliest or the latest moment.
QVariant DonemBasi(const QDate &aGun)
{
    return aGun.isValid() ? QVariant(TSorguKosullari::GunBasi(aGun)) : QVariant(QDateTime(QDate(1, 1, 1), QTime(0, 0)));
}

QVariant DonemSonu(const QDate &aGun)
{
    return aGun.isValid() ? QVariant(TSorguKosullari::GunSonu(aGun)) : QVariant(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
}

TRaporSorgu Sabit(const char *aSql) { return {QString::fromUtf8(aSql), {}}; }

// A product's price-raise date (as dbo.GetStokZamTarihi): the date of its
// latest price row when today's sale price is above the one just before it.
QString ZamTarihi(const QString &aStokId)
{
    return QStringLiteral("(SELECT CASE WHEN %2 > %3 THEN z.ISLEM_TARIHI END FROM (SELECT f.ISLEM_TARIHI FROM STOK_FIYAT f "
                          "WHERE f.STOK_ID = %1 ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) z)")
        .arg(aStokId, SatisFiyati(aStokId), SatisFiyati(aStokId, QStringLiteral("z.ISLEM_TARIHI - interval '1 second'")));
}

// The products of aKaynak (a statement with one column STOK_ID) with their
// cost by the last purchase now, as dbo.GetStokSonAlisFiyatinaGoreMaliyet
// (id, now): the last purchase-invoice line read from its index; the
// function only for the products whose last purchase gives no cost. The
// last purchase is read once per product (a lateral probe: written as a
// column it was read again for each use of it).
// With aGun (a column of aKaynak) the cost at that day, as the function
// gives it for (id, day).
QString SonAlisMaliyetleri(const QString &aKaynak, const QString &aGun = {})
{
    const QString gun = aGun.isEmpty() ? QStringLiteral("localtimestamp") : QStringLiteral("u.") + aGun;
    return QStringLiteral(
               "SELECT x.*, CASE WHEN coalesce(x.M, 0) <> 0 THEN round(x.M::numeric, 2)::double precision "
               "ELSE dbo.GetStokSonAlisFiyatinaGoreMaliyet(x.STOK_ID, %2) END AS SON_ALIS "
               "FROM (SELECT u.*, sa.M FROM (%1) u LEFT JOIN LATERAL (SELECT a.FIYAT / (1 + a.KDV_ORANI / 100) AS M "
               "FROM STOK_HAREKET a WHERE a.STOK_ID = u.STOK_ID AND a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1 "
               "AND a.ISLEM_TARIHI < date_trunc('day', %3) + interval '1 day' "
               "ORDER BY a.ISLEM_TARIHI DESC, a.ID DESC LIMIT 1) sa ON true) x")
        .arg(aKaynak, aGun.isEmpty() ? gun : QStringLiteral("x.") + aGun, gun);
}

// The sold lines of the CTE h (kSatisSatirlari's columns) as the CTE t,
// each with its product's name, barcode, VAT rate and group and its cost on
// its day from the purchase invoices up to the end of that day:
// - aOrtalama: the weighted average cost, as dbo.GetStokOrtalamaMaliyet
//   (id, day) gives it; the function only where the earlier program's
//   purchases or the other kinds of entry decide (a product with rows in
//   the migrated movements, or a day before its first purchase);
// - otherwise the last purchase's cost, as dbo.GetStokSonAlisFiyatinaGoreMaliyet
//   (id, day); the function only where the last purchase gives no cost.
// The purchase figures up to the end of a sold line's day are kept per
// product and day (STOK_ALIS_MALIYETI has a row for every day a product was
// sold), so each line finds its own by key in one hash join with the
// period's rows: no earlier purchase is summed and nothing is sorted by
// product. A line without its row (none is missing while the triggers keep
// the table) gets the function's figure. The period's ends given (aBas,
// aSon) bound those rows as values of aDegerler, so the plan knows how many
// there are; an open end is the sold lines' own.
QString MaliyetliSatirlar(bool aOrtalama, const QDate &aBas, const QDate &aSon, QVariantList &aDegerler)
{
    // The average: whether the migrated movements hold any of the product's
    // purchases, from one hashed set of their cards.
    const QString eski = QStringLiteral("coalesce(s.FB_ID IN (SELECT fb.URUNKARTID FROM kalmora_fb.STOKHAR fb "
                                        "WHERE fb.ISLEMYERI = 11), false)");
    const QString maliyet = aOrtalama
        ? QStringLiteral("CASE WHEN k.ADET > 0 AND NOT %1 THEN CASE WHEN k.MIKTAR = 0 THEN 0 "
                         "ELSE dbo.IkiHaneyeYuvarla((k.TUTAR / (1 + coalesce(s.KDV_ORANI, 0) / 100)) / k.MIKTAR) END "
                         "ELSE dbo.GetStokOrtalamaMaliyet(h.STOK_ID, date_trunc('day', h.ISLEM_TARIHI)) END").arg(eski)
        : QStringLiteral("CASE WHEN coalesce(k.SON_MALIYET, 0) <> 0 THEN dbo.IkiHaneyeYuvarla(k.SON_MALIYET) "
                         "ELSE dbo.GetStokSonAlisFiyatinaGoreMaliyet(h.STOK_ID, date_trunc('day', h.ISLEM_TARIHI)) END");
    QString gunler;
    if (aBas.isValid()) {
        gunler += QStringLiteral("AND k.GUN >= ? ");
        aDegerler << TSorguKosullari::GunBasi(aBas);
    } else {
        gunler += QStringLiteral("AND k.GUN >= (SELECT BAS FROM sinir) ");
    }
    if (aSon.isValid()) {
        gunler += QStringLiteral("AND k.GUN <= ?");
        aDegerler << TSorguKosullari::GunSonu(aSon);
    } else {
        gunler += QStringLiteral("AND k.GUN <= (SELECT SON FROM sinir)");
    }
    return QStringLiteral(
               "sinir AS MATERIALIZED (SELECT min(date_trunc('day', ISLEM_TARIHI)) AS BAS, "
               "max(date_trunc('day', ISLEM_TARIHI)) AS SON FROM h), "
               "t AS (SELECT h.ID, h.STOK_ID, h.ISLEM_TARIHI, h.FIS_TIPI, h.MIKTAR, h.FIYAT, h.KURUM_FIYAT, "
               "h.FIYAT_FARKI, h.KDV_ORANI, h.KURUM_INDIRIM, s.URUN_ADI, s.BARKOD_1, s.KDV_ORANI AS URUN_KDV, "
               "ug.ADI AS URUN_GRUBU, %1 AS MALIYET FROM h JOIN STOK s ON s.ID = h.STOK_ID "
               "LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID "
               "LEFT JOIN STOK_ALIS_MALIYETI k ON k.STOK_ID = h.STOK_ID AND k.GUN = date_trunc('day', h.ISLEM_TARIHI) %2)")
        .arg(maliyet, gunler);
}

} // namespace

// --- pick lists ----------------------------------------------------------------------

TRaporSorgu TStokRaporService::GetStokListAsCursor()
{
    return Sabit(R"(SELECT s.ID AS "Id", s.URUN_ADI AS "UrunAdi" FROM STOK s ORDER BY s.URUN_ADI)");
}

TRaporSorgu TStokRaporService::GetHastaListAsCursor()
{
    return Sabit(R"(SELECT h.CARI_ID AS "Id", h.ADI || ' ' || h.SOYADI AS "AdiSoyadi" FROM HASTA h ORDER BY 2)");
}

TRaporSorgu TStokRaporService::GetDoktorListAsCursor()
{
    return Sabit(R"(SELECT d.CARI_ID AS "Id", d.ADI || ' ' || d.SOYADI AS "AdiSoyadi" FROM DOKTOR d ORDER BY 2)");
}

TRaporSorgu TStokRaporService::GetKurumListAsCursor()
{
    return Sabit(R"(SELECT k.CARI_ID AS "Id", k.ADI AS "Adi" FROM KURUM k ORDER BY k.ADI)");
}

TRaporSorgu TStokRaporService::GetKullaniciListAsCursor()
{
    return Sabit(R"(SELECT u.ID AS "Id", u.KOD AS "Adi" FROM KULLANICI u ORDER BY u.KOD)");
}

TRaporSorgu TStokRaporService::GetCariListAsCursor() { return GetCariListAsCursor(0); }

TRaporSorgu TStokRaporService::GetCariListAsCursor(int aHesapTipi)
{
    TRaporSorgu q = Sabit(R"(SELECT c.CARI_ID AS "Id", c.HESAP_UNVANI AS "HesapUnvani" FROM CARI c)");
    if (aHesapTipi != 0) {
        q.Sql += QStringLiteral(" WHERE c.HESAP_TIPI = ?");
        q.Params << aHesapTipi;
    }
    q.Sql += QStringLiteral(" ORDER BY c.HESAP_UNVANI");
    return q;
}

TRaporSorgu TStokRaporService::GetDepoListAsCursor() { return GetCariListAsCursor(chtDepolar); }

TRaporSorgu TStokRaporService::GetEczaneListAsCursor() { return GetCariListAsCursor(chtEczaneler); }

// --- stock movements ---------------------------------------------------------------------

TRaporSorgu TStokRaporService::GetStokHareketListesiSorgusu(const TStokHareketListesiFiltresi &f)
{
    const bool tekKalem = f.ListeTipi == shltTekKalem;
    const QString taraf = QStringLiteral("CASE WHEN h.FIS_TIPI = 3 THEN r.HASTA_CARI_ID WHEN h.FIS_TIPI IN (2, 9) THEN sfi.CARI_ID END");
    TSorguKosullari k;
    if (f.Siralama == shrstIslemTarihVeSaatineGore) {
        // Exact moments: the start second from .000, the end second to .999.
        if (f.BaslangicTarih.isValid())
            k.Ekle(QStringLiteral("h.ISLEM_TARIHI >= ?"), {SaatliSinir(f.BaslangicTarih, f.BaslangicSaat, 0)});
        if (f.BitisTarih.isValid())
            k.Ekle(QStringLiteral("h.ISLEM_TARIHI <= ?"), {SaatliSinir(f.BitisTarih, f.BitisSaat, 999)});
    } else {
        k.GunAraligi(QStringLiteral("h.ISLEM_TARIHI"), f.BaslangicTarih, f.BitisTarih);
    }

    // The account range compares titles (and, for accounts and patients,
    // the selection group) of the accounts worked out once each.
    QString hesap;
    bool grupDa = false;
    switch (f.CariSecimGrubu) {
    case csgHepsi:
    case csgCariDepolar: hesap = QStringLiteral("sfi.CARI_ID"); grupDa = true; break;
    case csgHasta: hesap = taraf; grupDa = true; break;
    case csgDoktor: hesap = QStringLiteral("r.DOKTOR_CARI_ID"); break;
    case csgKurum: hesap = QStringLiteral("r.KURUM_CARI_ID"); break;
    default: break;
    }
    const auto hesapSiniri = [&](const QString &aId, const char *aOp) {
        if (hesap.isEmpty() || aId.trimmed().isEmpty())
            return;
        bool ok = false;
        const int id = aId.trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' Geçerli Bir Hesap Numarası Değil").arg(aId));
        QString kosul = QStringLiteral("%1 IN (SELECT cb.ID FROM CARIBASE cb WHERE dbo.GetCariHesapUnvani(cb.ID) %2 "
                                       "dbo.GetCariHesapUnvani(?)")
                            .arg(hesap, QLatin1String(aOp));
        QVariantList degerler{id};
        if (grupDa) {
            kosul += QStringLiteral(" AND dbo.GetCariSecimGrubu(cb.ID) = dbo.GetCariSecimGrubu(?)");
            degerler << id;
        }
        k.Ekle(kosul + QLatin1Char(')'), degerler);
    };
    hesapSiniri(f.BaslangicCariId, ">=");
    hesapSiniri(f.BitisCariId, "<=");

    k.AdAraligi(QStringLiteral("s.URUN_ADI"), f.BaslangicUrunAdi, f.BitisUrunAdi);
    if (f.KullaniciId != -1)
        k.Ekle(QStringLiteral("sfi.CREATOR_USER_ID = ?"), {f.KullaniciId});
    k.Icinde(QStringLiteral("h.FIS_TIPI"), f.IslemYeri);
    if (f.HareketTipi == shrtGiris || f.HareketTipi == shrtCikis)
        k.Ekle(QStringLiteral("h.HAREKET_TIPI = ?"), {int(f.HareketTipi)});
    k.Durum(QStringLiteral("s.DURUM"), f.Durum);
    k.Icinde(QStringLiteral("s.OZEL_GRUP_1_ID"), f.OzelGrup1);
    k.Icinde(QStringLiteral("s.OZEL_GRUP_2_ID"), f.OzelGrup2);
    k.Icinde(QStringLiteral("s.OZEL_GRUP_3_ID"), f.OzelGrup3);
    k.Icinde(QStringLiteral("s.RECETE_TIPI"), f.ReceteTipi);
    k.Icinde(QStringLiteral("s.FIRMA_ID"), f.Firma);
    k.Icinde(QStringLiteral("sfi.ID"), f.Recete);
    k.Icinde(QStringLiteral("s.URUN_GRUBU_ID"), f.UrunGrubu);
    if (!tekKalem)
        k.Icinde(QStringLiteral("sfi.OKC_STATE"), f.OkcDurumu);
    const QString bakiye = BakiyeDegeri();
    k.SayiAraligi(bakiye, f.minMevcut, f.maxMevcut);
    // Only negative stock is hidden: zero and above are shown.
    if (f.NegatifMevcutGosterme)
        k.Ekle(bakiye + QStringLiteral(" >= 0"));
    if (f.GirisUyari)
        k.Ekle(QStringLiteral("s.RENKLI_RECETE_GIRIS_UYARISI = 'T'"));
    if (f.Uts)
        k.Ekle(QStringLiteral("s.UTS = 'T'"));
    k.SayiAraligi(QStringLiteral("h.FIYAT"), f.minFiyat, f.maxFiyat);
    if (f.SeriveStokAdediFarkliOlanGoster && !tekKalem)
        k.Ekle(QStringLiteral("coalesce(h.MIKTAR, 0) + coalesce(h.MAL_FAZLASI, 0) <> "
                              "(SELECT count(*) FROM SERI_MIAD_HAREKET smh WHERE smh.STOK_HAREKET_ID = h.ID)"));

    const QString kaynak = QStringLiteral(
        "FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID LEFT JOIN STOK_FIS sfi ON sfi.ID = h.STOK_FIS_ID "
        "LEFT JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID")
        + BakiyeKatilimi(QStringLiteral("s.ID"));

    TRaporSorgu q;
    if (tekKalem) {
        QString siralama;
        switch (f.SiralamaIndex) {
        case 0: siralama = QStringLiteral(" ORDER BY s.URUN_ADI"); break;
        case 1: siralama = QStringLiteral(" ORDER BY \"Giren\""); break;
        case 2: siralama = QStringLiteral(" ORDER BY \"Giren\" DESC"); break;
        case 3: siralama = QStringLiteral(" ORDER BY \"Cikan\""); break;
        case 4: siralama = QStringLiteral(" ORDER BY \"Cikan\" DESC"); break;
        default: break;
        }
        // The products of the matching rows, then their period totals in one
        // pass over the period's final rows (a zero date leaves its end open).
        q.Sql = QStringLiteral("WITH u AS MATERIALIZED (SELECT DISTINCT h.STOK_ID ") + kaynak + k.Where()
            + QStringLiteral("), t AS (SELECT x.STOK_ID, sum(x.GIREN) AS GIREN, sum(x.CIKAN) AS CIKAN, "
                             "round(sum(CASE WHEN x.GIREN <> 0 THEN x.FIYAT * x.MIKTAR ELSE 0 END)::numeric, 2)::double precision AS GTUTAR, "
                             "round(sum(CASE WHEN x.CIKAN <> 0 THEN x.FIYAT * x.MIKTAR ELSE 0 END)::numeric, 2)::double precision AS CTUTAR "
                             "FROM STOK_HAREKET x JOIN u ON u.STOK_ID = x.STOK_ID WHERE x.GECICI = 'F' "
                             "AND x.ISLEM_TARIHI >= ? AND x.ISLEM_TARIHI <= ? "
                             "AND (? = '' OR position(',' || x.FIS_TIPI || ',' in ?) > 0) GROUP BY x.STOK_ID), "
                             "m AS MATERIALIZED (SELECT u.STOK_ID, ")
            + Bakiye(QStringLiteral("u.STOK_ID"))
            + QStringLiteral(" AS MEVCUT FROM u), uf AS (") + SonAlisMaliyetleri(QStringLiteral("SELECT STOK_ID FROM u"))
            + QStringLiteral(") SELECT s.URUN_ADI AS \"UrunAdi\", s.ID AS \"StokId\", s.BARKOD_1 AS \"Barkod\", m.MEVCUT AS \"Mevcut\", "
                             "coalesce(t.CIKAN, 0) - coalesce(t.GIREN, 0) + m.MEVCUT AS \"BasMevcut\", ")
            + SatisFiyati(QStringLiteral("s.ID"))
            + QStringLiteral(" AS \"Fiyat\", coalesce(t.GIREN, 0)::double precision AS \"Giren\", "
                             "coalesce(t.CIKAN, 0)::double precision AS \"Cikan\", coalesce(t.GTUTAR, 0) AS \"GirenlerToplami\", "
                             "coalesce(t.CTUTAR, 0) AS \"CikanlarToplami\", "
                             "uf.SON_ALIS AS \"SonAlisFiyati\" FROM u JOIN m ON m.STOK_ID = u.STOK_ID JOIN STOK s ON s.ID = u.STOK_ID "
                             "JOIN uf ON uf.STOK_ID = u.STOK_ID LEFT JOIN t ON t.STOK_ID = u.STOK_ID");
        q.Params = k.Degerler();
        q.Params << DonemBasi(f.BaslangicTarih) << DonemSonu(f.BitisTarih) << f.IslemYeriIdList << f.IslemYeriIdList;
        if (f.SeriveStokAdediFarkliOlanGoster)
            q.Sql += QStringLiteral(" WHERE m.MEVCUT <> dbo.GetStokEldekiSeriSayisi(s.ID)");
        q.Sql += siralama;
        return q;
    }

    // The list's order. A key of the period's own columns goes with each row
    // (negated for a descending order) and the reader orders the rows by it:
    // the wide rows are never sorted on the server. A product's name and an
    // account's title are sorted there, where they are joined.
    const QString tutar = QStringLiteral("CASE WHEN h.FIYAT = 0 THEN h.MIKTAR * h.KURUM_FIYAT ELSE h.MIKTAR * h.FIYAT END");
    QString sira, siralama;
    switch (f.SiralamaIndex) {
    case 0:
    case 6: sira = QStringLiteral("h.ISLEM_TARIHI"); break;
    case 1: sira = QStringLiteral("h.MIKTAR"); break;
    case 2: sira = QStringLiteral("-h.MIKTAR"); break;
    case 3: siralama = QStringLiteral(" ORDER BY \"UrunAdi\""); break;
    case 4: sira = tutar; break;
    case 5: sira = QStringLiteral("-(%1)").arg(tutar); break;
    case 7: siralama = QStringLiteral(" ORDER BY \"IslemIzahi\""); break;
    default: break;
    }
    // One pass over the period's rows (through the date index), each joined
    // by hash to what is worked out once per product (group, cost by the
    // last purchase now: probed in product order), per account (title and
    // phone) and per document; a row's serial count is counted in their
    // index. No intermediate result is kept and nothing wide is sorted.
    q.Sql = QStringLiteral("SELECT h.ID AS \"Id\", s.ID AS \"StokId\", s.BARKOD_1 AS \"Barkod\", ku.KOD AS \"Kullanici\", "
                           "h.ISLEM_TARIHI AS \"IslemTarihi\", dbo.GetStokHareketTipiName(h.HAREKET_TIPI) AS \"IslemTipi\", "
                           "dbo.GetStokFisTipiName(h.FIS_TIPI) AS \"IslemYeri\", ug.ADI AS \"UrunGrubu\", s.URUN_ADI AS \"UrunAdi\", "
                           "coalesce(cf.GSM, '') AS \"Gsm\", coalesce(cf.UNVAN, '') AS \"IslemIzahi\", h.MIKTAR AS \"Miktar\", "
                           "h.MAL_FAZLASI AS \"MalFazlasi\", (SELECT count(*)::integer FROM SERI_MIAD_HAREKET smh "
                           "WHERE smh.STOK_HAREKET_ID = h.ID) AS \"SeriMevcut\", "
                           "h.FIYAT AS \"Fiyat\", h.KDV_ORANI AS \"KdvOrani\", h.KURUM_FIYAT AS \"KurumFiyat\", ")
        + tutar
        + QStringLiteral(" AS \"Tutar\", uf.SON_ALIS AS \"SonAlisFiyati\", dbo.GetOkcStateName(sfi.OKC_STATE) AS \"OkcState\"")
        + (sira.isEmpty() ? QString() : QStringLiteral(", %1 AS \"%2\"").arg(sira, RaporSorgusu::KSiraAlani))
        + QLatin1Char(' ') + kaynak
        + QStringLiteral(" LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID LEFT JOIN KULLANICI ku ON ku.ID = h.CREATOR_USER_ID "
                         "LEFT JOIN (")
        + SonAlisMaliyetleri(QStringLiteral("SELECT ID AS STOK_ID FROM STOK"))
        + QStringLiteral(") uf ON uf.STOK_ID = h.STOK_ID LEFT JOIN (")
        + CariBilgileri(QStringLiteral("SELECT ID FROM CARIBASE"))
        + QStringLiteral(") cf ON cf.ID = CASE WHEN h.FIS_TIPI = 3 THEN r.HASTA_CARI_ID ELSE sfi.CARI_ID END")
        + k.Where() + siralama;
    q.Params = k.Degerler();
    // The one plan for any period, guessed for a few rows, merges the
    // year's rows by document after sorting them on disk.
    q.DegerlereGorePlanla = true;
    return q;
}

TRaporVeriSeti TStokRaporService::GetStokHareketListesi(const TStokHareketListesiFiltresi &aFiltre)
{
    return Calistir(GetStokHareketListesiSorgusu(aFiltre));
}

QList<int> TStokRaporService::GetReceteListByHastaAdiSoyadi(const QString &aBaslangicAdiSoyadi,
                                                            const QString &aBitisAdiSoyadi)
{
    QList<int> ids;
    if (aBaslangicAdiSoyadi.isEmpty() || aBitisAdiSoyadi.isEmpty())
        return ids;
    // In order: the start name is the lower bound, the end name the upper.
    QSqlQuery q = GetConnection().Select(
        QStringLiteral("SELECT r.STOK_FIS_ID FROM RECETE r JOIN HASTA h ON h.CARI_ID = r.HASTA_CARI_ID "
                       "WHERE h.ADI || ' ' || h.SOYADI >= ? AND h.ADI || ' ' || h.SOYADI <= ?"),
        {aBaslangicAdiSoyadi, aBitisAdiSoyadi});
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

// --- sales -------------------------------------------------------------------------------

TRaporSorgu TStokRaporService::GetSatisAnalizListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                            const QString &aBaslangicUrunAdi,
                                                            const QString &aBitisUrunAdi,
                                                            const QString &aBaslangicHastaAdi,
                                                            const QString &aBitisHastaAdi, int aKullaniciId,
                                                            TDurumTipi aDurum, const QString &aIslemYeri)
{
    TSorguKosullari k;
    if (aIslemYeri == QLatin1String("0"))
        k.Ekle(QStringLiteral("sfi.FIS_TIPI IN (2, 3)"));
    else if (aIslemYeri == QLatin1String("1"))
        k.Ekle(QStringLiteral("sfi.FIS_TIPI = 2"));
    else
        k.Ekle(QStringLiteral("sfi.FIS_TIPI = 3"));
    k.GunAraligi(QStringLiteral("sh.ISLEM_TARIHI"), aBaslangicTarih, aBitisTarih);
    k.AdAraligi(QStringLiteral("s.URUN_ADI"), aBaslangicUrunAdi, aBitisUrunAdi);
    if (aKullaniciId != -1)
        k.Ekle(QStringLiteral("sfi.CREATOR_USER_ID = ?"), {aKullaniciId});
    k.Durum(QStringLiteral("s.DURUM"), aDurum);
    // The customer's name bounds apply to titles worked out once per account.
    TSorguKosullari ad;
    ad.AdAraligi(QStringLiteral("coalesce(cf.UNVAN, '')"), aBaslangicHastaAdi, aBitisHastaAdi);

    TRaporSorgu q;
    q.Sql = QStringLiteral(
                "WITH h AS MATERIALIZED (SELECT sfi.ID AS FIS_ID, sfi.FIS_TIPI AS BELGE_TIPI, sfi.CREATOR_USER_ID AS BELGE_KULLANICI, "
                "sfi.TOPLAM, sfi.ISKONTO_TOPLAM, sh.ID, sh.STOK_ID, sh.ISLEM_TARIHI, sh.FIS_TIPI, sh.MIKTAR, sh.BRUT_FIYAT, "
                "sh.KDV_ORANI, sh.KURUM_FIYAT, sh.TUTAR, sh.ISKONTO_TUTAR_1, "
                "CASE WHEN sfi.FIS_TIPI = 3 THEN r.HASTA_CARI_ID WHEN sfi.FIS_TIPI IN (2, 9) THEN sfi.CARI_ID END AS TARAF "
                "FROM STOK_HAREKET sh JOIN STOK_FIS sfi ON sfi.ID = sh.STOK_FIS_ID JOIN STOK s ON s.ID = sh.STOK_ID "
                "LEFT JOIN RECETE r ON r.STOK_FIS_ID = sfi.ID WHERE ")
        + k.Ve()
        + QStringLiteral("), uf AS (SELECT y.STOK_ID, y.SON_ALIS, ") + Bakiye(QStringLiteral("y.STOK_ID"))
        + QStringLiteral(" AS BAKIYE FROM (") + SonAlisMaliyetleri(QStringLiteral("SELECT DISTINCT STOK_ID FROM h"))
        + QStringLiteral(") y), cf AS (") + CariBilgileri(QStringLiteral("SELECT DISTINCT TARAF AS ID FROM h WHERE TARAF IS NOT NULL"))
        + QStringLiteral(") "
                         "SELECT h.FIS_ID AS \"Id\", h.ID AS \"StokHareketId\", s.ID AS \"StokId\", s.URUN_ADI AS \"UrunAdi\", "
                         "s.BARKOD_1 AS \"Barkod\", (dense_rank() OVER (ORDER BY h.FIS_ID))::integer AS \"IslemNumarasi\", "
                         "ku.KOD AS \"Kullanici\", h.ISLEM_TARIHI AS \"IslemTarihi\", uf.BAKIYE AS \"StokBakiye\", "
                         "dbo.GetStokFisTipiName(h.FIS_TIPI) AS \"IslemYeri\", coalesce(cf.UNVAN, '') AS \"CariUnvani\", "
                         "coalesce(cf.GSM, '') AS \"Gsm\", h.MIKTAR AS \"Miktar\", "
                         "(SELECT count(*) FROM SERI_MIAD_HAREKET smh WHERE smh.STOK_HAREKET_ID = h.ID)::integer AS \"SeriMevcut\", "
                         "h.BRUT_FIYAT AS \"Fiyat\", h.KDV_ORANI AS \"KdvOrani\", "
                         "CASE WHEN h.BELGE_TIPI = 3 THEN h.KURUM_FIYAT ELSE 0 END::double precision AS \"KurumFiyat\", "
                         "h.MIKTAR * h.BRUT_FIYAT AS \"Tutar\", "
                         "CASE WHEN h.BELGE_TIPI = 3 THEN round((h.KURUM_FIYAT * h.MIKTAR * coalesce(h.ISKONTO_TOPLAM, 0) "
                         "/ CASE WHEN coalesce(h.TOPLAM, 0) = 0 THEN 1 ELSE h.TOPLAM END)::numeric, 2)::double precision "
                         "WHEN coalesce(h.ISKONTO_TUTAR_1, 0) = 0 THEN round((h.TUTAR * coalesce(h.ISKONTO_TOPLAM, 0) "
                         "/ CASE WHEN coalesce(h.TOPLAM, 0) + coalesce(h.ISKONTO_TOPLAM, 0) = 0 THEN 1 "
                         "ELSE coalesce(h.TOPLAM, 0) + coalesce(h.ISKONTO_TOPLAM, 0) END)::numeric, 2)::double precision "
                         "ELSE h.ISKONTO_TUTAR_1 END AS \"Iskonto\", uf.SON_ALIS AS \"SonAlisFiyati\" "
                         "FROM h JOIN STOK s ON s.ID = h.STOK_ID JOIN uf ON uf.STOK_ID = h.STOK_ID "
                         "LEFT JOIN KULLANICI ku ON ku.ID = h.BELGE_KULLANICI LEFT JOIN cf ON cf.ID = h.TARAF")
        + ad.Where() + QStringLiteral(" ORDER BY \"IslemNumarasi\", h.ID");
    q.Params = k.Degerler();
    q.Params << ad.Degerler();
    return q;
}

TRaporVeriSeti TStokRaporService::GetSatisAnalizListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                        const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
                                                        const QString &aBaslangicHastaAdi,
                                                        const QString &aBitisHastaAdi, int aKullaniciId,
                                                        TDurumTipi aDurum, const QString &aIslemYeri)
{
    return Calistir(GetSatisAnalizListesiSorgusu(aBaslangicTarih, aBitisTarih, aBaslangicUrunAdi, aBitisUrunAdi,
                                                 aBaslangicHastaAdi, aBitisHastaAdi, aKullaniciId, aDurum, aIslemYeri));
}

namespace {

// A sold line's unit sale price: a prescription line priced by the
// institution is the institution's price less its discount, plus the
// line's share of the price difference.
const char *const kBirimSatisFiyati =
    "CASE WHEN h.FIS_TIPI = 2 OR coalesce(h.KURUM_FIYAT, 0) = 0 THEN h.FIYAT "
    "ELSE CASE WHEN coalesce(h.MIKTAR, 0) = 0 THEN 0 ELSE round((coalesce(h.FIYAT_FARKI, 0) / h.MIKTAR)::numeric, 2) END "
    "+ round((h.KURUM_FIYAT - h.KURUM_FIYAT * h.KURUM_INDIRIM / 100)::numeric, 2) END::double precision";
const char *const kSatisTutari =
    "CASE WHEN h.FIS_TIPI = 2 OR coalesce(h.KURUM_FIYAT, 0) = 0 THEN h.FIYAT * h.MIKTAR "
    "ELSE round(coalesce(h.FIYAT_FARKI, 0)::numeric, 2) "
    "+ h.MIKTAR * round((h.KURUM_FIYAT - h.KURUM_FIYAT * h.KURUM_INDIRIM / 100)::numeric, 2) END::double precision";
// The sold lines of a period with the institution discount of their prescription.
const char *const kSatisSatirlari =
    "SELECT h.ID, h.STOK_ID, s.URUN_GRUBU_ID, h.ISLEM_TARIHI, h.FIS_TIPI, h.MIKTAR, h.FIYAT, h.KURUM_FIYAT, h.FIYAT_FARKI, h.KDV_ORANI, "
    "coalesce(ku.ILAC_KURUMA_INDIRIM, 0) AS KURUM_INDIRIM "
    "FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID LEFT JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID "
    "LEFT JOIN KURUM ku ON ku.CARI_ID = r.KURUM_CARI_ID ";

} // namespace

TRaporSorgu TStokRaporService::GetSatisKarlilikListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                              TDurumTipi aDurum,
                                                              TStokRaporSatisKarlilikIslemYeri aIslemYeri,
                                                              TStokRaporSatisKarlilikSiralamaTipi aSiralamaTipi,
                                                              TStokRaporSatisKarlilikMaliyetTuru aMaliyetTuru)
{
    TSorguKosullari k;
    if (aIslemYeri == skiyPerakendeSatis)
        k.Ekle(QStringLiteral("h.FIS_TIPI = 2"));
    else if (aIslemYeri == skiyReceteliSatis)
        k.Ekle(QStringLiteral("h.FIS_TIPI = 3"));
    else
        k.Ekle(QStringLiteral("h.FIS_TIPI IN (2, 3)"));
    k.GunAraligi(QStringLiteral("h.ISLEM_TARIHI"), aBaslangicTarih, aBitisTarih);
    k.Durum(QStringLiteral("s.DURUM"), aDurum);
    QString siralama;
    switch (aSiralamaTipi) {
    case skstIslemTarihi: siralama = QStringLiteral(" ORDER BY h.ISLEM_TARIHI DESC"); break;
    case skstIslemYeri: siralama = QStringLiteral(" ORDER BY h.FIS_TIPI"); break;
    case skstUrunAdi: siralama = QStringLiteral(" ORDER BY h.URUN_ADI"); break;
    }
    // Each line with its product's columns and its cost (the cost functions
    // work by calendar day) in t, then the list.
    QVariantList gunler;
    const QString maliyetli = MaliyetliSatirlar(aMaliyetTuru == skmtOrtalama, aBaslangicTarih, aBitisTarih, gunler);
    TRaporSorgu q;
    q.Sql = QStringLiteral("WITH h AS MATERIALIZED (") + QString::fromLatin1(kSatisSatirlari) + QStringLiteral("WHERE ")
        + k.Ve() + QStringLiteral("), ") + maliyetli
        + QStringLiteral(" SELECT h.ISLEM_TARIHI AS \"IslemTarihi\", h.ID AS \"Id\", h.STOK_ID AS \"StokId\", "
                         "h.URUN_ADI AS \"UrunAdi\", h.BARKOD_1 AS \"HiddenBarkod\", "
                         "CASE h.FIS_TIPI WHEN 2 THEN 'Perakende Satışlar' WHEN 3 THEN 'Reçeteli Satışlar' ELSE 'Bilinmiyor' END AS \"IslemYeri\", "
                         "h.MIKTAR AS \"Miktar\", ")
        + QString::fromLatin1(kBirimSatisFiyati)
        + QStringLiteral(" AS \"BirimSatisFiyat\", h.URUN_KDV AS \"KdvOrani\", h.URUN_GRUBU AS \"UrunGrubu\", "
                         "coalesce(h.MALIYET, 0) * (1 + coalesce(h.KDV_ORANI, 0) / 100) AS \"MaliyetKdvli\" FROM t h")
        + siralama;
    q.Params = k.Degerler() + gunler;
    // How many kept rows the period holds decides the join: planned for its values.
    q.DegerlereGorePlanla = true;
    return q;
}

TRaporVeriSeti TStokRaporService::GetSatisKarlilikListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                          TDurumTipi aDurum,
                                                          TStokRaporSatisKarlilikIslemYeri aIslemYeri,
                                                          TStokRaporSatisKarlilikSiralamaTipi aSiralamaTipi,
                                                          TStokRaporSatisKarlilikMaliyetTuru aMaliyetTuru)
{
    TRaporVeriSeti v = Calistir(
        GetSatisKarlilikListesiSorgusu(aBaslangicTarih, aBitisTarih, aDurum, aIslemYeri, aSiralamaTipi, aMaliyetTuru));
    SatisKarlilikAlanlariniEkle(v);
    return v;
}

void TStokRaporService::SatisKarlilikAlanlariniEkle(TRaporVeriSeti &aListe)
{
    int miktar = -1, fiyat = -1, maliyet = -1;
    for (int i = 0; i < aListe.Alanlar.size(); ++i) {
        const QString &ad = aListe.Alanlar.at(i).Adi;
        if (ad == QLatin1String("Miktar"))
            miktar = i;
        else if (ad == QLatin1String("BirimSatisFiyat"))
            fiyat = i;
        else if (ad == QLatin1String("MaliyetKdvli"))
            maliyet = i;
    }
    if (miktar < 0 || fiyat < 0 || maliyet < 0)
        return;
    for (const char *ad : {"SatisToplam", "MaliyetToplami", "KarTutariKdvli", "KarOrani"})
        aListe.Alanlar << TRaporVeriAlani{QString::fromLatin1(ad), QMetaType::Double, 0};
    for (QVariantList &satir : aListe.Satirlar) {
        satir.reserve(satir.size() + 4);
        const double m = satir.value(miktar).toDouble();
        const double satis = Tools::RoundDecimal(m * satir.value(fiyat).toDouble(), 2);
        const double tutar = Tools::RoundDecimal(m * satir.value(maliyet).toDouble(), 2);
        satir << satis << tutar << Tools::RoundDecimal(satis - tutar, 2)
              << (satis == 0 ? 0.0 : Tools::RoundDecimal((satis - tutar) * 100 / satis, 2));
    }
}

TRaporSorgu TStokRaporService::GetSatisKarToplamSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                        TStokFisTipi aFisTipi, int aUrunGrubuId)
{
    // A group id below 0: one row per group (URUN_GRUBU_ID, the total).
    const bool gruplu = aUrunGrubuId < 0;
    TSorguKosullari k;
    k.Ekle(QStringLiteral("h.FIS_TIPI = ?"), {int(aFisTipi)});
    if (gruplu)
        k.Ekle(QStringLiteral("s.URUN_GRUBU_ID IS NOT NULL"));
    else
        k.Ekle(QStringLiteral("s.URUN_GRUBU_ID = ?"), {aUrunGrubuId});
    k.GunAraligi(QStringLiteral("h.ISLEM_TARIHI"), aBaslangicTarih, aBitisTarih);
    TRaporSorgu q;
    q.Sql = QStringLiteral("WITH h AS MATERIALIZED (") + QString::fromLatin1(kSatisSatirlari) + QStringLiteral("WHERE ")
        + k.Ve()
        + QStringLiteral("), mk AS (SELECT STOK_ID, GUN, SON_ALIS AS MALIYET FROM (")
        + SonAlisMaliyetleri(QStringLiteral("SELECT DISTINCT STOK_ID, date_trunc('day', ISLEM_TARIHI) AS GUN FROM h"),
                             QStringLiteral("GUN"))
        + QStringLiteral(") z) SELECT ") + (gruplu ? QStringLiteral("h.URUN_GRUBU_ID, ") : QString())
        + QStringLiteral("coalesce(sum(") + QString::fromLatin1(kSatisTutari)
        + QStringLiteral(" - coalesce(mk.MALIYET, 0) * (1 + coalesce(h.KDV_ORANI, 0) / 100) * h.MIKTAR), 0)::double precision "
                         "FROM h LEFT JOIN mk ON mk.STOK_ID = h.STOK_ID AND mk.GUN = date_trunc('day', h.ISLEM_TARIHI)")
        + (gruplu ? QStringLiteral(" GROUP BY h.URUN_GRUBU_ID") : QString());
    q.Params = k.Degerler();
    return q;
}

double TStokRaporService::GetSatisKarToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                            TStokFisTipi aFisTipi, int aUrunGrubuId)
{
    QSqlQuery q = Sec(GetSatisKarToplamSorgusu(aBaslangicTarih, aBitisTarih, aFisTipi, std::max(aUrunGrubuId, 0)));
    return q.next() ? q.value(0).toDouble() : 0.0;
}

QHash<int, double> TStokRaporService::GetSatisKarToplamlari(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                            TStokFisTipi aFisTipi)
{
    QSqlQuery q = Sec(GetSatisKarToplamSorgusu(aBaslangicTarih, aBitisTarih, aFisTipi, -1));
    QHash<int, double> toplamlar;
    while (q.next())
        toplamlar.insert(q.value(0).toInt(), q.value(1).toDouble());
    return toplamlar;
}

// --- products, inventory and prices ---------------------------------------------------

namespace {

// The product conditions of the inventory list and its totals.
TSorguKosullari EnvanterKosullari(const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
                                  const QList<int> &aUrunGrubu, const QList<int> &aFirma, double aKdvOrani,
                                  TDurumTipi aDurum)
{
    TSorguKosullari k;
    k.AdAraligi(QStringLiteral("s.URUN_ADI"), aBaslangicUrunAdi, aBitisUrunAdi);
    if (aKdvOrani >= 0)
        k.Ekle(QStringLiteral("coalesce(s.KDV_ORANI, 0) = ?"), {aKdvOrani});
    k.Durum(QStringLiteral("s.DURUM"), aDurum);
    k.Icinde(QStringLiteral("s.URUN_GRUBU_ID"), aUrunGrubu);
    k.Icinde(QStringLiteral("s.FIRMA_ID"), aFirma);
    return k;
}

// The products with their quantity at the moment (Q_HEPSI all final rows,
// Q_BORCSUZ without owed-drug documents) and their unit cost of the cost
// kind, worked out once per product.
// The quantity: a moment in the later half of the movements' span is
// reached from the kept balance back through the final rows after it (a
// year-end inventory reads a few months' rows, not the ten years before
// it); an earlier one sums the rows up to it. Which of the two runs is
// decided once, in the statement, from the ends of the date index. Without
// the owed-drug documents the rows up to the moment are summed.
// With aFiyatla each product's sale price at the moment too (FIYAT).
TRaporSorgu EnvanterUrunleri(const QDateTime &aAn, const TSorguKosullari &aKosullar, TEnvanterRaporMaliyetTuru aMaliyet,
                             TEnvanterRaporFiyatTuru aFiyat, bool aEldekiler, bool aBorcIlac, bool aFiyatla)
{
    // The unit cost (MALIYET) and the profit percentage on the sale price
    // without VAT (KAR) of each product, in "?" the moment.
    QString maliyet;
    bool ortalamaKar = false, sonAlisKar = false;
    switch (aMaliyet) {
    case ermtOrtalama:
        // The weighted average of the purchase invoices up to the end of the
        // day, from the product's kept purchase figures of its last purchase
        // day up to then; the function where the earlier program's data or
        // the other kinds of entry decide.
        maliyet = QStringLiteral(
            "CASE WHEN coalesce(s.FB_ID, 0) = 0 AND al.N > 0 THEN CASE WHEN coalesce(al.M, 0) = 0 THEN 0 "
            "ELSE dbo.IkiHaneyeYuvarla((al.T / (1 + coalesce(s.KDV_ORANI, 0) / 100)) / al.M) END "
            "ELSE dbo.GetStokOrtalamaMaliyet(s.ID, ?) END");
        ortalamaKar = true;
        break;
    case ermtSatisFiyati: maliyet = QStringLiteral("dbo.GetStokSatisFiyatinaGoreMaliyet(s.ID, ?)"); break;
    case ermtSonAlisFiyati:
        maliyet = QStringLiteral("dbo.GetStokSonAlisFiyatinaGoreMaliyet(s.ID, ?)");
        sonAlisKar = true;
        break;
    case ermtSatisFiyatiMaliyetHaric:
        maliyet = aFiyat == erftEnvanterTarihindekiSatisFiyat ? SatisFiyati(QStringLiteral("s.ID"), QStringLiteral("?"))
                                                               : SatisFiyati(QStringLiteral("s.ID"));
        break;
    }
    TRaporSorgu q;
    const QString toplam = QStringLiteral(
        "SELECT h.STOK_ID, sum(h.GIREN) - sum(h.CIKAN) AS Q_HEPSI, "
        "sum(CASE WHEN h.FIS_TIPI <> 9 THEN h.GIREN ELSE 0 END) - sum(CASE WHEN h.FIS_TIPI <> 9 THEN h.CIKAN ELSE 0 END) AS Q_BORCSUZ "
        "FROM STOK_HAREKET h WHERE h.GECICI = 'F' AND h.ISLEM_TARIHI <= ?");
    if (aBorcIlac) {
        q.Sql = QStringLiteral("q AS (") + toplam + QStringLiteral(" GROUP BY h.STOK_ID), ");
        q.Params << aAn;
    } else {
        q.Sql = QStringLiteral("yon AS MATERIALIZED (SELECT coalesce(?::timestamp >= min(ISLEM_TARIHI) "
                               "+ (max(ISLEM_TARIHI) - min(ISLEM_TARIHI)) / 2, false) AS SONDAN FROM STOK_HAREKET), "
                               "q AS (")
            + toplam
            + QStringLiteral(" AND NOT (SELECT SONDAN FROM yon) GROUP BY h.STOK_ID "
                             "UNION ALL SELECT b.STOK_ID, b.GIREN - b.CIKAN - coalesce(x.G, 0) + coalesce(x.C, 0), NULL "
                             "FROM STOK_BAKIYE b LEFT JOIN (SELECT h.STOK_ID, sum(h.GIREN) AS G, sum(h.CIKAN) AS C "
                             "FROM STOK_HAREKET h WHERE h.GECICI = 'F' AND h.ISLEM_TARIHI > ? GROUP BY h.STOK_ID) x "
                             "ON x.STOK_ID = b.STOK_ID WHERE (SELECT SONDAN FROM yon)), ");
        q.Params << aAn << aAn << aAn;
    }
    // The product's columns the costs need go with its row, and its sale
    // price at the moment where the profit or the totals take it: each read
    // once a product.
    const bool fiyatli = ortalamaKar || aFiyatla;
    q.Sql += QStringLiteral("e AS MATERIALIZED (SELECT s.ID, s.FB_ID, s.KDV_ORANI, s.KAR_ORANI, ")
        + (fiyatli ? SatisFiyati(QStringLiteral("s.ID"), QStringLiteral("?")) : QStringLiteral("NULL::double precision"))
        + QStringLiteral(" AS FIYAT, coalesce(q.Q_HEPSI, 0)::double precision AS Q_HEPSI, ")
        + (aBorcIlac ? QStringLiteral("coalesce(q.Q_BORCSUZ, 0)") : QStringLiteral("coalesce(q.Q_HEPSI, 0)"))
        + QStringLiteral("::double precision AS Q FROM STOK s LEFT JOIN q ON q.STOK_ID = s.ID WHERE ") + aKosullar.Ve()
        + (aEldekiler ? QStringLiteral(" AND coalesce(q.Q_HEPSI, 0) > 0") : QString())
        + QStringLiteral("), m0 AS (SELECT s.ID, (")
        + maliyet
        + QStringLiteral(")::double precision AS MALIYET FROM e s");
    if (fiyatli)
        q.Params << aAn;
    q.Params << aKosullar.Degerler();
    for (int i = maliyet.count(QLatin1Char('?')); i > 0; --i)
        q.Params << aAn;
    if (aMaliyet == ermtOrtalama) {
        q.Sql += QStringLiteral(" LEFT JOIN LATERAL (SELECT k.ADET AS N, k.MIKTAR AS M, k.TUTAR AS T FROM STOK_ALIS_MALIYETI k "
                                "WHERE k.STOK_ID = s.ID AND k.GUN <= date_trunc('day', ?::timestamp) "
                                "ORDER BY k.GUN DESC LIMIT 1) al ON true");
        q.Params << aAn;
    }
    q.Sql += QStringLiteral("), m AS MATERIALIZED (SELECT m0.ID, m0.MALIYET, ");
    if (ortalamaKar) {
        q.Sql += QStringLiteral("coalesce(dbo.IkiHaneyeYuvarla((n.N - m0.MALIYET) * 100 / nullif(n.N, 0)), 0) AS KAR "
                                "FROM m0 JOIN e s ON s.ID = m0.ID CROSS JOIN LATERAL (SELECT "
                                "s.FIYAT / (1 + coalesce(s.KDV_ORANI, 0) / 100) AS N) n)");
    } else if (sonAlisKar) {
        q.Sql += QStringLiteral("coalesce(dbo.GetStokSonAlisFiyatinaGoreKar(m0.ID, ?), 0) AS KAR FROM m0)");
        q.Params << aAn;
    } else {
        q.Sql += QStringLiteral("coalesce(s.KAR_ORANI, 0) AS KAR FROM m0 JOIN e s ON s.ID = m0.ID)");
    }
    return q;
}

} // namespace

namespace {

// The totals of the inventory's products (the CTEs e and m), in one row.
QString EnvanterToplamlari()
{
    // The sale totals always take the plain balance.
    return QStringLiteral(
        "SELECT round(coalesce(sum(e.Q_HEPSI * e.FIYAT), 0)::numeric, 2)::double precision AS \"SatisFiyatToplamKdvli\", "
        "round(coalesce(sum(e.Q_HEPSI * e.FIYAT / (1 + coalesce(e.KDV_ORANI, 0) / 100)), 0)::numeric, 2)::double precision "
        "AS \"SatisFiyatToplamKdvsiz\", "
        "round(coalesce(sum(e.Q * m.MALIYET), 0)::numeric, 2)::double precision AS \"MaliyetToplami\" "
        "FROM e JOIN m ON m.ID = e.ID");
}

// The inventory list's statement; with aToplamlar each row carries the
// totals of the list's rows too (kEnvanterToplamAlanlari, the same on every
// row), summed from the same worked-out products.
TRaporSorgu EnvanterListesiSorgusu(const QDateTime &aEnvanterTarihi, const QString &aBaslangicUrunAdi,
                                   const QString &aBitisUrunAdi, const QList<int> &aUrunGrubu, const QList<int> &aFirma,
                                   double aKdvOrani, TDurumTipi aDurum, TEnvanterRaporMaliyetTuru amaliyetTuru,
                                   TEnvanterRaporFiyatTuru afiyatTuru, bool eldekiUrunleriGoster, bool borcIlacGoster,
                                   TEnvanterRaporSiralamaTipi aSiralamaTipi, bool aToplamlar)
{
    const TRaporSorgu u = EnvanterUrunleri(
        aEnvanterTarihi, EnvanterKosullari(aBaslangicUrunAdi, aBitisUrunAdi, aUrunGrubu, aFirma, aKdvOrani, aDurum),
        amaliyetTuru, afiyatTuru, eldekiUrunleriGoster, borcIlacGoster, aToplamlar);
    QString siralama = QStringLiteral(" ORDER BY s.URUN_ADI");
    if (aSiralamaTipi == erstUrunGrubuVeUrunAdi)
        siralama = QStringLiteral(" ORDER BY \"UrunGrubu\", s.URUN_ADI");
    else if (aSiralamaTipi == erstFirmaAdiUrunAdi)
        siralama = QStringLiteral(" ORDER BY \"Firma\", s.URUN_ADI");
    TRaporSorgu q;
    q.Params = u.Params;
    q.Sql = QStringLiteral("WITH ") + u.Sql;
    if (aToplamlar)
        q.Sql += QStringLiteral(", t AS (") + EnvanterToplamlari() + QLatin1Char(')');
    q.Sql += QStringLiteral(" SELECT s.ID AS \"StokId\", s.BARKOD_1 AS \"Barkod\", s.URUN_ADI AS \"UrunAdi\", ug.ADI AS \"UrunGrubu\", "
                            "f.ACIKLAMA AS \"Firma\", round(e.Q)::integer AS \"Mevcut\", s.KDV_ORANI AS \"KdvOrani\", "
                            "m.KAR::double precision AS \"Kar\", m.MALIYET::double precision AS \"Maliyet\", "
                            "(m.MALIYET * e.Q)::double precision AS \"MaliyetTutar\"");
    if (aToplamlar)
        q.Sql += QStringLiteral(", t.\"SatisFiyatToplamKdvli\", t.\"SatisFiyatToplamKdvsiz\", t.\"MaliyetToplami\"");
    q.Sql += QStringLiteral(" FROM e JOIN m ON m.ID = e.ID JOIN STOK s ON s.ID = e.ID ")
        + (aToplamlar ? QStringLiteral("CROSS JOIN t ") : QString())
        + QStringLiteral("LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID LEFT JOIN GRUP f ON f.ID = s.FIRMA_ID")
        + siralama;
    return q;
}

// The totals' fields, as GetEnvanterAltToplamListesi names them.
constexpr const char *kEnvanterToplamAlanlari[] = {"SatisFiyatToplamKdvli", "SatisFiyatToplamKdvsiz", "MaliyetToplami"};

} // namespace

TRaporSorgu TStokRaporService::GetEnvanterListesiSorgusu(const QDateTime &aEnvanterTarihi, const QString &aBaslangicUrunAdi,
                                                         const QString &aBitisUrunAdi, const QList<int> &aUrunGrubu,
                                                         const QList<int> &aFirma, double aKdvOrani, TDurumTipi aDurum,
                                                         TEnvanterRaporMaliyetTuru amaliyetTuru,
                                                         TEnvanterRaporFiyatTuru afiyatTuru, bool eldekiUrunleriGoster,
                                                         bool borcIlacGoster, TEnvanterRaporSiralamaTipi aSiralamaTipi)
{
    return EnvanterListesiSorgusu(aEnvanterTarihi, aBaslangicUrunAdi, aBitisUrunAdi, aUrunGrubu, aFirma, aKdvOrani, aDurum,
                                  amaliyetTuru, afiyatTuru, eldekiUrunleriGoster, borcIlacGoster, aSiralamaTipi, false);
}

TRaporSorgu TStokRaporService::GetEnvanterListesiToplamlariylaSorgusu(
    const QDateTime &aEnvanterTarihi, const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
    const QList<int> &aUrunGrubu, const QList<int> &aFirma, double aKdvOrani, TDurumTipi aDurum,
    TEnvanterRaporMaliyetTuru amaliyetTuru, TEnvanterRaporFiyatTuru afiyatTuru, bool eldekiUrunleriGoster,
    bool borcIlacGoster, TEnvanterRaporSiralamaTipi aSiralamaTipi)
{
    return EnvanterListesiSorgusu(aEnvanterTarihi, aBaslangicUrunAdi, aBitisUrunAdi, aUrunGrubu, aFirma, aKdvOrani, aDurum,
                                  amaliyetTuru, afiyatTuru, eldekiUrunleriGoster, borcIlacGoster, aSiralamaTipi, true);
}

TStokRaporService::TEnvanterListesi TStokRaporService::EnvanterToplamlariniAyir(TRaporVeriSeti aSatirlar)
{
    TEnvanterListesi sonuc;
    constexpr int kToplam = int(std::size(kEnvanterToplamAlanlari));
    const int n = int(aSatirlar.Alanlar.size()) - kToplam;
    for (int i = 0; i < kToplam; ++i)
        if (n < 0 || aSatirlar.Alanlar.at(n + i).Adi != QLatin1String(kEnvanterToplamAlanlari[i]))
            throw Exception(QStringLiteral("Envanter toplamları okunamadı."));
    sonuc.AltToplam.Adi = aSatirlar.Adi;
    QVariantList toplamlar;
    for (int i = 0; i < kToplam; ++i) {
        sonuc.AltToplam.Alanlar << aSatirlar.Alanlar.at(n + i);
        // No row: the totals of nothing.
        toplamlar << (aSatirlar.Satirlar.isEmpty() ? QVariant(0.0) : aSatirlar.Satirlar.first().value(n + i));
    }
    sonuc.AltToplam.Satirlar << toplamlar;
    aSatirlar.Alanlar.resize(n);
    for (QVariantList &satir : aSatirlar.Satirlar)
        satir.resize(n);
    sonuc.Liste = std::move(aSatirlar);
    return sonuc;
}

TStokRaporService::TEnvanterListesi TStokRaporService::GetEnvanterListesiToplamlariyla(
    const QDateTime &aEnvanterTarihi, const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
    const QList<int> &aUrunGrubu, const QList<int> &aFirma, double aKdvOrani, TDurumTipi aDurum,
    TEnvanterRaporMaliyetTuru amaliyetTuru, TEnvanterRaporFiyatTuru afiyatTuru, bool eldekiUrunleriGoster,
    bool borcIlacGoster, TEnvanterRaporSiralamaTipi aSiralamaTipi)
{
    return EnvanterToplamlariniAyir(Calistir(GetEnvanterListesiToplamlariylaSorgusu(
        aEnvanterTarihi, aBaslangicUrunAdi, aBitisUrunAdi, aUrunGrubu, aFirma, aKdvOrani, aDurum, amaliyetTuru,
        afiyatTuru, eldekiUrunleriGoster, borcIlacGoster, aSiralamaTipi)));
}

TRaporVeriSeti TStokRaporService::GetEnvanterListesi(const QDateTime &aEnvanterTarihi, const QString &aBaslangicUrunAdi,
                                                     const QString &aBitisUrunAdi, const QList<int> &aUrunGrubu,
                                                     const QList<int> &aFirma, double aKdvOrani, TDurumTipi aDurum,
                                                     TEnvanterRaporMaliyetTuru amaliyetTuru,
                                                     TEnvanterRaporFiyatTuru afiyatTuru, bool eldekiUrunleriGoster,
                                                     bool borcIlacGoster, TEnvanterRaporSiralamaTipi aSiralamaTipi)
{
    return Calistir(GetEnvanterListesiSorgusu(aEnvanterTarihi, aBaslangicUrunAdi, aBitisUrunAdi, aUrunGrubu, aFirma,
                                              aKdvOrani, aDurum, amaliyetTuru, afiyatTuru, eldekiUrunleriGoster,
                                              borcIlacGoster, aSiralamaTipi));
}

TRaporSorgu TStokRaporService::GetEnvanterAltToplamListesiSorgusu(
    const QDateTime &aEnvanterTarihi, const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
    const QList<int> &aUrunGrubu, const QList<int> &aFirma, double aKdvOrani, TDurumTipi aDurum,
    TEnvanterRaporMaliyetTuru amaliyetTuru, TEnvanterRaporFiyatTuru afiyatTuru, bool eldekiUrunleriGoster,
    bool borcIlacGoster)
{
    const TRaporSorgu u = EnvanterUrunleri(
        aEnvanterTarihi, EnvanterKosullari(aBaslangicUrunAdi, aBitisUrunAdi, aUrunGrubu, aFirma, aKdvOrani, aDurum),
        amaliyetTuru, afiyatTuru, eldekiUrunleriGoster, borcIlacGoster, true);
    TRaporSorgu q;
    q.Sql = QStringLiteral("WITH ") + u.Sql + QLatin1Char(' ') + EnvanterToplamlari();
    q.Params = u.Params;
    return q;
}

TRaporVeriSeti TStokRaporService::GetEnvanterAltToplamListesi(
    const QDateTime &aEnvanterTarihi, const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
    const QList<int> &aUrunGrubu, const QList<int> &aFirma, double aKdvOrani, TDurumTipi aDurum,
    TEnvanterRaporMaliyetTuru amaliyetTuru, TEnvanterRaporFiyatTuru afiyatTuru, bool eldekiUrunleriGoster,
    bool borcIlacGoster)
{
    return Calistir(GetEnvanterAltToplamListesiSorgusu(aEnvanterTarihi, aBaslangicUrunAdi, aBitisUrunAdi, aUrunGrubu,
                                                       aFirma, aKdvOrani, aDurum, amaliyetTuru, afiyatTuru,
                                                       eldekiUrunleriGoster, borcIlacGoster));
}

TRaporSorgu TStokRaporService::GetHareketGormeyenUrunlerListesiSorgusu(
    const QDate &aBaslangicTarih, const QDate &aBitisTarih, TDurumTipi aDurum,
    THareketGormeyenUrunlerSiralamaTipi aSiralama, const QList<int> &aReceteTipi, const QList<int> &aReceteHesapTipi,
    const QList<int> &aUrunGrubu, const QList<int> &aFirma, const QString &amaxMevcut, const QString &aminMevcut,
    bool amevcut, bool aHizliStokGirisi)
{
    TSorguKosullari k;
    k.Durum(QStringLiteral("s.DURUM"), aDurum);
    k.Icinde(QStringLiteral("s.RECETE_TIPI"), aReceteTipi);
    k.Icinde(QStringLiteral("s.RECETE_HESAP_TIPI"), aReceteHesapTipi);
    k.Icinde(QStringLiteral("s.URUN_GRUBU_ID"), aUrunGrubu);
    k.Icinde(QStringLiteral("s.FIRMA_ID"), aFirma);
    if (amevcut)
        k.SayiAraligi(Bakiye(QStringLiteral("s.ID")), aminMevcut, amaxMevcut);
    // No final movement in the period (a zero date leaves its end open);
    // quick stock entries count only when asked.
    TSorguKosullari d;
    d.GunAraligi(QStringLiteral("h.ISLEM_TARIHI"), aBaslangicTarih, aBitisTarih);
    k.Ekle(QStringLiteral("NOT EXISTS (SELECT 1 FROM STOK_HAREKET h WHERE h.STOK_ID = s.ID AND h.GECICI = 'F' AND ")
               + d.Ve() + (aHizliStokGirisi ? QString() : QStringLiteral(" AND h.FIS_TIPI <> 11")) + QLatin1Char(')'),
           d.Degerler());
    QString siralama;
    switch (aSiralama) {
    case HgustUrunAdinaGore: siralama = QStringLiteral(" ORDER BY s.URUN_ADI"); break;
    case HgustBarkodaGore: siralama = QStringLiteral(" ORDER BY s.BARKOD_1"); break;
    case HgustFirmayaGore: siralama = QStringLiteral(" ORDER BY \"Firma\""); break;
    case HgustUrunGrubunaGore: siralama = QStringLiteral(" ORDER BY \"UrunGrubu\""); break;
    case HgustMiktaraGoreArtan: siralama = QStringLiteral(" ORDER BY \"Miktar\""); break;
    case HgustMiktaraGoreAzalan: siralama = QStringLiteral(" ORDER BY \"Miktar\" DESC"); break;
    }
    TRaporSorgu q;
    q.Sql = QStringLiteral("SELECT x.*, x.\"Miktar\" * x.\"Fiyat\" AS \"Tutar\" FROM (SELECT s.ID AS \"StokId\", s.BARKOD_1 AS \"Barkod\", "
                           "s.URUN_ADI AS \"UrunAdi\", f.ACIKLAMA AS \"Firma\", ug.ADI AS \"UrunGrubu\", ")
        + Bakiye(QStringLiteral("s.ID")) + QStringLiteral(" AS \"Miktar\", ") + SatisFiyati(QStringLiteral("s.ID"))
        + QStringLiteral(" AS \"Fiyat\" FROM STOK s LEFT JOIN GRUP f ON f.ID = s.FIRMA_ID "
                         "LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID")
        + k.Where() + QStringLiteral(") x");
    q.Sql += siralama.replace(QStringLiteral("s.URUN_ADI"), QStringLiteral("x.\"UrunAdi\""))
                 .replace(QStringLiteral("s.BARKOD_1"), QStringLiteral("x.\"Barkod\""));
    q.Params = k.Degerler();
    return q;
}

TRaporVeriSeti TStokRaporService::GetHareketGormeyenUrunlerListesi(
    const QDate &aBaslangicTarih, const QDate &aBitisTarih, TDurumTipi aDurum,
    THareketGormeyenUrunlerSiralamaTipi aSiralama, const QList<int> &aReceteTipi, const QList<int> &aReceteHesapTipi,
    const QList<int> &aUrunGrubu, const QList<int> &aFirma, const QString &amaxMevcut, const QString &aminMevcut,
    bool amevcut, bool aHizliStokGirisi)
{
    return Calistir(GetHareketGormeyenUrunlerListesiSorgusu(aBaslangicTarih, aBitisTarih, aDurum, aSiralama, aReceteTipi,
                                                            aReceteHesapTipi, aUrunGrubu, aFirma, amaxMevcut, aminMevcut,
                                                            amevcut, aHizliStokGirisi));
}

TRaporSorgu TStokRaporService::GetStokFazlasiUrunlerListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                                   const QString &aBaslangicUrunAdi,
                                                                   const QString &aBitisUrunAdi, TDurumTipi aDurum,
                                                                   const QList<int> &aFirma, const QList<int> &aUrunGrubu,
                                                                   const QString &aTarihArasiGunSayisi,
                                                                   const QString &aKontrolGunSayisi)
{
    const double gun = TSorguKosullari::Sayi(aTarihArasiGunSayisi);
    const double kontrol = TSorguKosullari::Sayi(aKontrolGunSayisi);
    // The daily outflow needs a period of at least one day between its dates.
    if (gun <= 0)
        throw Exception(QStringLiteral("Stok Fazlası Hesabı İçin Tarih Aralığı En Az Bir Gün Olmalıdır."));
    TSorguKosullari k;
    k.AdAraligi(QStringLiteral("s.URUN_ADI"), aBaslangicUrunAdi, aBitisUrunAdi);
    k.GunAraligi(QStringLiteral("h.ISLEM_TARIHI"), aBaslangicTarih, aBitisTarih);
    k.Icinde(QStringLiteral("s.FIRMA_ID"), aFirma);
    k.Icinde(QStringLiteral("s.URUN_GRUBU_ID"), aUrunGrubu);
    k.Ekle(QStringLiteral("h.FIS_TIPI IN (2, 3)"));
    k.Durum(QStringLiteral("s.DURUM"), aDurum);
    // The products sold in the period, then their final outflow of every
    // document type in it, in one pass.
    TSorguKosullari c;
    c.GunAraligi(QStringLiteral("x.ISLEM_TARIHI"), aBaslangicTarih, aBitisTarih);
    TRaporSorgu q;
    q.Sql = QStringLiteral("WITH u AS MATERIALIZED (SELECT DISTINCT h.STOK_ID FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID WHERE ")
        + k.Ve()
        + QStringLiteral("), c AS (SELECT x.STOK_ID, sum(x.CIKAN) AS CIKAN FROM STOK_HAREKET x JOIN u ON u.STOK_ID = x.STOK_ID "
                         "WHERE x.GECICI = 'F' AND ")
        + c.Ve()
        + QStringLiteral(" GROUP BY x.STOK_ID), y AS (SELECT s.ID, s.BARKOD_1, s.URUN_ADI, "
                         "round((coalesce(c.CIKAN, 0) / ? * ?)::numeric, 2)::double precision AS HESAPLANAN, ")
        + Bakiye(QStringLiteral("s.ID"))
        + QStringLiteral(" AS MEVCUT FROM u JOIN STOK s ON s.ID = u.STOK_ID LEFT JOIN c ON c.STOK_ID = u.STOK_ID) "
                         "SELECT y.ID AS \"StokId\", y.BARKOD_1 AS \"Barkod\", y.URUN_ADI AS \"UrunAdi\", y.HESAPLANAN AS \"Hesaplanan\", "
                         "y.MEVCUT AS \"Mevcut\", y.MEVCUT - y.HESAPLANAN AS \"Fazlalik\" FROM y");
    q.Params = k.Degerler();
    q.Params << c.Degerler() << gun << kontrol;
    return q;
}

TRaporVeriSeti TStokRaporService::GetStokFazlasiUrunlerListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                               const QString &aBaslangicUrunAdi,
                                                               const QString &aBitisUrunAdi, TDurumTipi aDurum,
                                                               const QList<int> &aFirma, const QList<int> &aUrunGrubu,
                                                               const QString &aTarihArasiGunSayisi,
                                                               const QString &aKontrolGunSayisi)
{
    return Calistir(GetStokFazlasiUrunlerListesiSorgusu(aBaslangicTarih, aBitisTarih, aBaslangicUrunAdi, aBitisUrunAdi,
                                                        aDurum, aFirma, aUrunGrubu, aTarihArasiGunSayisi,
                                                        aKontrolGunSayisi));
}

TRaporSorgu TStokRaporService::GetZamAlanUrunListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                            TStokRaporZamAlanFiyatDurumTipi aFiyatDurumTipi,
                                                            const QList<int> &aFirma, const QList<int> &aUrunGrubu,
                                                            const QString &aMinMevcut, const QString &aMaxMevcut,
                                                            const QString &aDokumTipi)
{
    TSorguKosullari k;
    k.Ekle(QStringLiteral("p.FIYAT_TIPI = 2"));
    k.GunAraligi(QStringLiteral("p.ISLEM_TARIHI"), aBaslangicTarih, aBitisTarih);
    k.Icinde(QStringLiteral("s.FIRMA_ID"), aFirma);
    k.Icinde(QStringLiteral("s.URUN_GRUBU_ID"), aUrunGrubu);
    k.SayiAraligi(Bakiye(QStringLiteral("s.ID")), aMinMevcut, aMaxMevcut);
    TSorguKosullari durum;
    if (aFiyatDurumTipi >= zfdtZamAlanlar && aFiyatDurumTipi <= zfdtFiyatDegisecekler)
        durum.Ekle(QStringLiteral("y.DURUM = ?"), {int(aFiyatDurumTipi)});
    // The sale prices of the chosen products up to the period's end: what
    // the rows of the period need of their history.
    TSorguKosullari gecmis;
    gecmis.GunAraligi(QStringLiteral("f.ISLEM_TARIHI"), QDate(), aBitisTarih);
    TSorguKosullari donem;
    donem.GunAraligi(QStringLiteral("z.T"), aBaslangicTarih, aBitisTarih);
    const bool kamu = aDokumTipi == QLatin1String("0");
    TRaporSorgu q;
    // The products with a sale price row in the period, then their sale
    // price rows in one ordered pass: the sale price at a row's moment (of
    // the rows at that moment the last one) and one second before it (the
    // price at the last earlier moment up to then), as dbo.GetStokFiyat
    // gives them; the state (as dbo.isStokZamAlan) worked out from them: 1
    // raised, 2 lowered, 3 unchanged, 4 a future row while some price
    // differs from today's. The name order is the products' rank by name,
    // read from the name index once.
    q.Sql = QStringLiteral("WITH u AS MATERIALIZED (SELECT DISTINCT p.STOK_ID FROM STOK_FIYAT p JOIN STOK s ON s.ID = p.STOK_ID")
        + k.Where()
        + QStringLiteral("), fy AS (SELECT f.ID, f.STOK_ID, f.ISLEM_TARIHI AS T, f.FIYAT, "
                         "first_value(round(f.FIYAT::numeric, 2)::double precision) OVER (PARTITION BY f.STOK_ID, f.ISLEM_TARIHI "
                         "ORDER BY f.ID DESC) AS PSF_YENI FROM u JOIN STOK_FIYAT f ON f.STOK_ID = u.STOK_ID WHERE f.FIYAT_TIPI = 2")
        + (gecmis.Bos() ? QString() : QStringLiteral(" AND ") + gecmis.Ve())
        + QStringLiteral("), z AS (SELECT fy.*, coalesce(last_value(fy.PSF_YENI) OVER (PARTITION BY fy.STOK_ID ORDER BY fy.T "
                         "RANGE BETWEEN UNBOUNDED PRECEDING AND interval '1 second' PRECEDING), 0) AS PSF_ESKI FROM fy), "
                         "d AS (SELECT z.*, ")
        + BakiyeDegeri()
        + QStringLiteral(" AS MEVCUT, CASE WHEN z.T > localtimestamp AND EXISTS (SELECT 1 FROM STOK_FIYAT o WHERE o.STOK_ID = z.STOK_ID AND o.FIYAT <> ")
        + SatisFiyati(QStringLiteral("z.STOK_ID"))
        + QStringLiteral(") THEN 4 WHEN z.PSF_YENI - z.PSF_ESKI > 0 THEN 1 WHEN z.PSF_YENI - z.PSF_ESKI < 0 THEN 2 ELSE 3 END AS DURUM "
                         "FROM z")
        + BakiyeKatilimi(QStringLiteral("z.STOK_ID")) + donem.Where() + QStringLiteral("), y AS (SELECT d.*, ")
        + (kamu ? QStringLiteral("d.PSF_ESKI AS ESKI, d.PSF_YENI AS YENI")
                : QStringLiteral("dbo.GetKurumFiyat(d.STOK_ID, d.T - interval '1 second') AS ESKI, dbo.GetKurumFiyat(d.STOK_ID, d.T) AS YENI"))
        + QStringLiteral(" FROM d), sira AS (SELECT s.ID, dense_rank() OVER (ORDER BY s.URUN_ADI) AS SIRA FROM STOK s) "
                         "SELECT s.ID AS \"StokId\", s.BARKOD_1 AS \"Barkod\", s.URUN_ADI AS \"UrunAdi\", "
                         "dbo.GetZamAlanFiyatDurumTipiName(y.DURUM) AS \"Durum\", f.ACIKLAMA AS \"Firma\", ug.ADI AS \"UrunGrubu\", "
                         "y.T AS \"FiyatTarihi\", y.ESKI AS \"EskiFiyat\", ")
        + (kamu ? QStringLiteral("y.FIYAT") : QStringLiteral("y.YENI"))
        + QStringLiteral(" AS \"YeniFiyat\", y.YENI - y.ESKI AS \"ArtisMiktari\", y.MEVCUT AS \"Mevcut\", "
                         "(y.YENI - y.ESKI) * y.MEVCUT AS \"Tutar\" FROM y JOIN STOK s ON s.ID = y.STOK_ID JOIN sira ON sira.ID = y.STOK_ID "
                         "LEFT JOIN GRUP f ON f.ID = s.FIRMA_ID LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID")
        + durum.Where() + QStringLiteral(" ORDER BY sira.SIRA, y.T, y.ID");
    q.Params = k.Degerler();
    q.Params << gecmis.Degerler() << donem.Degerler() << durum.Degerler();
    return q;
}

TRaporVeriSeti TStokRaporService::GetZamAlanUrunListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                        TStokRaporZamAlanFiyatDurumTipi aFiyatDurumTipi,
                                                        const QList<int> &aFirma, const QList<int> &aUrunGrubu,
                                                        const QString &aMinMevcut, const QString &aMaxMevcut,
                                                        const QString &aDokumTipi)
{
    return Calistir(GetZamAlanUrunListesiSorgusu(aBaslangicTarih, aBitisTarih, aFiyatDurumTipi, aFirma, aUrunGrubu,
                                                 aMinMevcut, aMaxMevcut, aDokumTipi));
}

TRaporSorgu TStokRaporService::GetFiyatBandrolBasimListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                                  const QList<int> &aYeri, const QList<int> &aUrunGrubu,
                                                                  const QList<int> &aFirma, TDurumTipi aDurum,
                                                                  TKullaniciRaporStokMevcudu aStokMevcudu)
{
    TSorguKosullari k;
    k.Durum(QStringLiteral("s.DURUM"), aDurum);
    k.Icinde(QStringLiteral("s.RAFI_ID"), aYeri);
    k.Icinde(QStringLiteral("s.URUN_GRUBU_ID"), aUrunGrubu);
    k.Icinde(QStringLiteral("s.FIRMA_ID"), aFirma);
    const QString bakiye = QStringLiteral("coalesce(b.GIREN - b.CIKAN, 0)");
    if (aStokMevcudu == krsmOlanlar)
        k.Ekle(bakiye + QStringLiteral(" > 0"));
    else if (aStokMevcudu == krsmOlmayanlar) // "Olmayanlar": none on hand, zero included
        k.Ekle(bakiye + QStringLiteral(" <= 0"));
    TSorguKosullari zam;
    zam.GunAraligi(QStringLiteral("x.ZAM_TARIHI"), aBaslangicTarih, aBitisTarih);
    TRaporSorgu q;
    q.Sql = QStringLiteral("SELECT x.* FROM (SELECT s.ID AS \"StokId\", s.BARKOD_1 AS \"Barkod\", s.URUN_ADI AS \"UrunAdi\", "
                           "f.ACIKLAMA AS \"Firma\", ug.ADI AS \"UrunGrubu\", ")
        + bakiye + QStringLiteral("::double precision AS \"Mevcut\", ") + SatisFiyati(QStringLiteral("s.ID"))
        + QStringLiteral(" AS \"Fiyat\", ") + ZamTarihi(QStringLiteral("s.ID"))
        + QStringLiteral(" AS ZAM_TARIHI, 1 AS \"BasimAdedi\", "
                         "coalesce(s.YERLI_URETIM, 'F') = 'T' AS \"YerliUretim\" FROM STOK s "
                         "LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID LEFT JOIN GRUP f ON f.ID = s.FIRMA_ID "
                         "LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID")
        + k.Where() + QStringLiteral(") x") + zam.Where();
    q.Params = k.Degerler();
    q.Params << zam.Degerler();
    return q;
}

QList<TRaporFiyatBandrolDto> TStokRaporService::GetFiyatBandrolBasimListesi(const QDate &aBaslangicTarih,
                                                                            const QDate &aBitisTarih,
                                                                            const QList<int> &aYeri,
                                                                            const QList<int> &aUrunGrubu,
                                                                            const QList<int> &aFirma, TDurumTipi aDurum,
                                                                            TKullaniciRaporStokMevcudu aStokMevcudu)
{
    QSqlQuery q = Sec(
        GetFiyatBandrolBasimListesiSorgusu(aBaslangicTarih, aBitisTarih, aYeri, aUrunGrubu, aFirma, aDurum, aStokMevcudu));
    QList<TRaporFiyatBandrolDto> liste;
    while (q.next()) {
        TRaporFiyatBandrolDto d;
        d.StokId = q.value(0).toInt();
        d.Barkod = q.value(1).toString();
        d.UrunAdi = q.value(2).toString();
        d.Firma = q.value(3).toString();
        d.UrunGrubu = q.value(4).toString();
        d.Mevcut = q.value(5).toDouble();
        d.Fiyat = q.value(6).toDouble();
        d.ZamTarihi = q.value(7).toDateTime(); // invalid: the zero date
        d.BasimAdedi = q.value(8).toInt();
        d.YerliUretim = q.value(9).toBool();
        liste << d;
    }
    return liste;
}
