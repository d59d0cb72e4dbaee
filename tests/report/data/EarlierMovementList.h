#pragma once

// The movement list's statement as it was before the reader ordered its
// rows and each product, document and serial count was joined once: kept word for word as the reference the rewritten statement
// must equal (rows, columns, values and order).

#include "common/ApplicationExceptions.h"
#include "report/data/RaporSorgu.h"
#include "report/data/StokRaporIfadeleri.h"
#include "report/data/StokRaporService.h"

namespace earlier {

using namespace ApplicationConsts;
using namespace StokRaporIfadeleri;

inline QDateTime SaatliSinir(const QDate &aGun, const QString &aSaat, int aMs)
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
inline QVariant DonemBasi(const QDate &aGun)
{
    return aGun.isValid() ? QVariant(TSorguKosullari::GunBasi(aGun)) : QVariant(QDateTime(QDate(1, 1, 1), QTime(0, 0)));
}

inline QVariant DonemSonu(const QDate &aGun)
{
    return aGun.isValid() ? QVariant(TSorguKosullari::GunSonu(aGun)) : QVariant(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
}

// The products of aKaynak (a statement with one column STOK_ID) with their
// cost by the last purchase now, as dbo.GetStokSonAlisFiyatinaGoreMaliyet
// (id, now): the last purchase-invoice line read from its index; the
// function only for the products whose last purchase gives no cost. The
// last purchase is read once per product (a lateral probe: written as a
// column it was read again for each use of it).
// With aGun (a column of aKaynak) the cost at that day, as the function
// gives it for (id, day).
inline QString SonAlisMaliyetleri(const QString &aKaynak, const QString &aGun = {})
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

inline TRaporSorgu StokHareketListesiSorgusu(const TStokHareketListesiFiltresi &f)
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

    QString siralama;
    switch (f.SiralamaIndex) {
    case 0:
    case 6: siralama = QStringLiteral(" ORDER BY \"IslemTarihi\""); break;
    case 1: siralama = QStringLiteral(" ORDER BY \"Miktar\""); break;
    case 2: siralama = QStringLiteral(" ORDER BY \"Miktar\" DESC"); break;
    case 3: siralama = QStringLiteral(" ORDER BY \"UrunAdi\""); break;
    case 4: siralama = QStringLiteral(" ORDER BY \"Tutar\""); break;
    case 5: siralama = QStringLiteral(" ORDER BY \"Tutar\" DESC"); break;
    case 7: siralama = QStringLiteral(" ORDER BY \"IslemIzahi\""); break;
    default: break;
    }
    // The period's rows first (through the date index), then what is worked
    // out per product and per account, once each. The serial counts are read
    // from the index over the rows' id range (a period's ids lie close
    // together) instead of hashing every serial movement.
    q.Sql = QStringLiteral(
                "WITH h AS MATERIALIZED (SELECT h.ID, h.STOK_ID, h.CREATOR_USER_ID, h.ISLEM_TARIHI, h.HAREKET_TIPI, "
                "h.FIS_TIPI, h.MIKTAR, h.MAL_FAZLASI, h.FIYAT, h.KDV_ORANI, h.KURUM_FIYAT, sfi.OKC_STATE, "
                "CASE WHEN h.FIS_TIPI = 3 THEN r.HASTA_CARI_ID ELSE sfi.CARI_ID END AS IZAH_CARI_ID ")
        + kaynak + k.Where()
        + QStringLiteral("), uf AS (") + SonAlisMaliyetleri(QStringLiteral("SELECT DISTINCT STOK_ID FROM h"))
        + QStringLiteral("), cf AS (")
        + CariBilgileri(QStringLiteral("SELECT DISTINCT IZAH_CARI_ID AS ID FROM h WHERE IZAH_CARI_ID IS NOT NULL"))
        + QStringLiteral("), sm AS (SELECT smh.STOK_HAREKET_ID, count(*)::integer AS N FROM SERI_MIAD_HAREKET smh "
                         "WHERE smh.STOK_HAREKET_ID BETWEEN (SELECT min(ID) FROM h) AND (SELECT max(ID) FROM h) "
                         "GROUP BY smh.STOK_HAREKET_ID) "
                         "SELECT h.ID AS \"Id\", s.ID AS \"StokId\", s.BARKOD_1 AS \"Barkod\", ku.KOD AS \"Kullanici\", "
                         "h.ISLEM_TARIHI AS \"IslemTarihi\", dbo.GetStokHareketTipiName(h.HAREKET_TIPI) AS \"IslemTipi\", "
                         "dbo.GetStokFisTipiName(h.FIS_TIPI) AS \"IslemYeri\", ug.ADI AS \"UrunGrubu\", s.URUN_ADI AS \"UrunAdi\", "
                         "coalesce(cf.GSM, '') AS \"Gsm\", coalesce(cf.UNVAN, '') AS \"IslemIzahi\", h.MIKTAR AS \"Miktar\", "
                         "h.MAL_FAZLASI AS \"MalFazlasi\", "
                         "coalesce(sm.N, 0) AS \"SeriMevcut\", "
                         "h.FIYAT AS \"Fiyat\", h.KDV_ORANI AS \"KdvOrani\", h.KURUM_FIYAT AS \"KurumFiyat\", "
                         "CASE WHEN h.FIYAT = 0 THEN h.MIKTAR * h.KURUM_FIYAT ELSE h.MIKTAR * h.FIYAT END AS \"Tutar\", "
                         "uf.SON_ALIS AS \"SonAlisFiyati\", dbo.GetOkcStateName(h.OKC_STATE) AS \"OkcState\" "
                         "FROM h JOIN STOK s ON s.ID = h.STOK_ID LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID "
                         "LEFT JOIN KULLANICI ku ON ku.ID = h.CREATOR_USER_ID LEFT JOIN uf ON uf.STOK_ID = h.STOK_ID "
                         "LEFT JOIN cf ON cf.ID = h.IZAH_CARI_ID LEFT JOIN sm ON sm.STOK_HAREKET_ID = h.ID")
        + siralama;
    q.Params = k.Degerler();
    return q;
}

} // namespace earlier
