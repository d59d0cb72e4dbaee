/*
 * Creates two PL/pgSQL functions in the database it is given, one exec call each, after making the
 * schema they live in. A test can then call them next to their namesakes, on the same rows. Only
 * the two bodies are frozen: they read tables such as STOK and STOK_HAREKET by unqualified name
 * and call dbo helpers such as GetStokFiyat and GetStokBakiye, so a change in one of those tables
 * or helpers shows in the answers here as well. No state is kept on the C++ side; the database
 * holds the result.
 */
#pragma once

// The product detail and the tracked-medicine list as they were before the
// detail lost its plan mode and the list read its period, quantity on hand
// and last purchase by product. Kept word for word in schema "earlier" so
// that a test can compare every answer of the new bodies with the old.

#include "tests/db/ObjectsDatabase.h"

namespace kalmora::test {

// Call this once per database: the schema may exist already, but plain CREATE FUNCTION is refused
// by PostgreSQL when a function of the same name and argument types is there. PL/pgSQL checks only
// the syntax of a body at creation and looks up tables and functions when a statement first runs.
// So STOK, STOK_HAREKET, the kalmora_fb tables and the dbo helpers must be in place by the first
// call of a function, not by this one, and the search path must then find the unqualified names.
inline void createEarlierStockBodies(QSqlDatabase &db)
{
    // Has to run first, because both CREATE FUNCTION statements below name this schema and would
    // fail without it.
    exec(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS earlier"));
    // Each of the three Get flags switches one figure on when it is 1; otherwise that figure comes
    // back as 0, not NULL, in the single row returned. With balance 4 and price 82.5, the flags 1,
    // 1, 0 give 4, 82.5, 330 and 0; with GetFiyat 0 both FIYAT and TUTAR are 0. Parameters are
    // read by position, so $6 is the price date and $7 the balance date, and changing the
    // parameter order changes the meaning of the body. The forced custom plan lets PostgreSQL plan
    // each call with its own flag values.
    exec(db, QStringLiteral(R"sql(
CREATE FUNCTION earlier.GetStokDetay(StokId integer, GetBakiye integer, GetFiyat integer,
                                 GetEldekiSeri integer, FiyatTipi integer,
                                 FiyatTarihi timestamp DEFAULT NULL,
                                 StokBakiyeTarihi timestamp DEFAULT NULL)
RETURNS TABLE (BAKIYE double precision, FIYAT double precision, TUTAR double precision,
               ELDEKI_SERI_SAYISI integer)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT d.Bakiye, d.Fiyat, d.Bakiye * d.Fiyat, d.Seri
  FROM (SELECT (CASE WHEN $2 = 1 THEN dbo.GetStokBakiye($1, $7) ELSE 0 END)::double precision AS Bakiye,
               (CASE WHEN $3 = 1 THEN dbo.GetStokFiyat($1, $5, $6) ELSE 0 END)::double precision AS Fiyat,
               (CASE WHEN $4 = 1 THEN dbo.GetStokEldekiSeriSayisi($1) ELSE 0 END)::integer AS Seri) d;
END
$$;
)sql"));
    // Type ids are matched with a comma on both sides: receteTipiId "3" becomes ",3," and finds
    // type 3, while "13" becomes ",13," and does not. FisTipi is used as passed, so it must bring
    // its own outer commas, as in ",2,3,". The period ends before son + 1, which takes in the
    // whole last day. HAREKETLI looks at temporary rows too, so a product with nothing but a
    // temporary movement in the period is listed with GIREN and CIKAN 0. Rows are numbered by GRUP
    // first, which puts the older program's products after the current ones.
    exec(db, QStringLiteral(R"sql(
CREATE FUNCTION earlier.GetTakibiZorunluIlacListesi(
    BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer,
    receteTipiId varchar, fbReceteTipiId varchar, FisTipi varchar, fbFisTipi varchar,
    GirisUyari varchar, RRUyariTipId integer, HareketiOlmayanlariGetir integer, EskiDatadanGetir integer)
RETURNS TABLE (
    ID integer, STOK_ID integer, BARKOD varchar(100), OLD_DATA integer, URUN_ADI varchar(255),
    FIYAT double precision, MEVCUT double precision, GIREN double precision, CIKAN double precision,
    GIRENLER_TOPLAMI double precision, CIKANLAR_TOPLAMI double precision, SON_ALIS_FIYATI double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
SET jit = off
AS $$
#variable_conflict use_column
DECLARE
    bas constant date := dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date;
    son constant date := dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date;
    -- the one-value filters are read as id lists, so "3" and ",3," both work
    rt constant text := CASE WHEN coalesce(btrim(receteTipiId), '') = '' THEN '' ELSE ',' || btrim(receteTipiId) || ',' END;
    fbRt constant text := CASE WHEN coalesce(btrim(fbReceteTipiId), '') = '' THEN '' ELSE ',' || btrim(fbReceteTipiId) || ',' END;
    ft constant text := coalesce(FisTipi, '');
    fbFt constant text := coalesce(fbFisTipi, '');
BEGIN
    RETURN QUERY
    WITH p AS (
        SELECT s.ID, s.BARKOD_1, s.URUN_ADI FROM STOK s
        WHERE s.RECETE_TIPI BETWEEN 2 AND 6
          AND (rt = '' OR position(',' || s.RECETE_TIPI || ',' IN rt) > 0)
          AND (GetTakibiZorunluIlacListesi.GirisUyari = 'F' OR s.RENKLI_RECETE_GIRIS_UYARISI = GetTakibiZorunluIlacListesi.GirisUyari)
          AND (GetTakibiZorunluIlacListesi.RRUyariTipId = 0 OR s.RRECETE_UYARI_TIP = GetTakibiZorunluIlacListesi.RRUyariTipId)
    ), donem AS (
        -- the period's figures of every product in one pass (joined to the
        -- tracked ones below); amounts and quantities alike count final rows only
        SELECT h.STOK_ID,
               sum(h.GIREN) FILTER (WHERE h.GECICI = 'F') AS GIREN,
               sum(h.CIKAN) FILTER (WHERE h.GECICI = 'F' AND (ft = '' OR position(',' || h.FIS_TIPI || ',' IN ft) > 0)) AS CIKAN,
               sum(h.FIYAT * h.MIKTAR) FILTER (WHERE h.GECICI = 'F' AND h.GIREN <> 0) AS GIREN_TUTAR,
               sum(h.FIYAT * h.MIKTAR) FILTER (WHERE h.GECICI = 'F' AND h.CIKAN <> 0
                                               AND (ft = '' OR position(',' || h.FIS_TIPI || ',' IN ft) > 0)) AS CIKAN_TUTAR,
               bool_or(ft = '' OR position(',' || h.FIS_TIPI || ',' IN ft) > 0) AS HAREKETLI
        FROM STOK_HAREKET h
        WHERE h.ISLEM_TARIHI >= bas AND h.ISLEM_TARIHI < son + 1
        GROUP BY h.STOK_ID
    ), mevcut AS (
        SELECT h.STOK_ID, sum(h.GIREN) - sum(h.CIKAN) AS BAKIYE
        FROM STOK_HAREKET h
        WHERE h.GECICI = 'F'
        GROUP BY h.STOK_ID
    ), fiyat AS (
        -- today's sale price of the tracked products from its summary
        SELECT g.STOK_ID,
               CASE WHEN dbo.SatisFiyatiGecerli(g.ISLEM_TARIHI, g.SONRAKI_TARIHI, localtimestamp)
                    THEN g.YUVARLAK_FIYAT
                    ELSE dbo.GetStokFiyat(g.STOK_ID, 2, NULL) END AS FIYAT
        FROM STOK_SATIS_FIYATI g
        WHERE g.STOK_ID IN (SELECT p.ID FROM p)
    ), ana AS (
        SELECT p.ID AS STOK_ID, p.BARKOD_1 AS BARKOD, 0 AS OLD_DATA, p.URUN_ADI,
               coalesce(fiyat.FIYAT, 0)::double precision AS FIYAT,
               coalesce(mevcut.BAKIYE, 0)::double precision AS MEVCUT,
               coalesce(donem.GIREN, 0)::double precision AS GIREN,
               coalesce(donem.CIKAN, 0)::double precision AS CIKAN,
               round(coalesce(donem.GIREN_TUTAR, 0)::numeric, 2)::double precision AS GIRENLER_TOPLAMI,
               round(coalesce(donem.CIKAN_TUTAR, 0)::numeric, 2)::double precision AS CIKANLAR_TOPLAMI,
               dbo.GetStokSonAlisFiyatinaGoreMaliyet(p.ID, localtimestamp::timestamp) AS SON_ALIS_FIYATI
        FROM p
        LEFT JOIN donem ON donem.STOK_ID = p.ID
        LEFT JOIN mevcut ON mevcut.STOK_ID = p.ID
        LEFT JOIN fiyat ON fiyat.STOK_ID = p.ID
        WHERE GetTakibiZorunluIlacListesi.HareketiOlmayanlariGetir = 1 OR coalesce(donem.HAREKETLI, false)
    ), eski AS (
        -- the older program's movements are compared with 00:00 of the start
        -- and of the end day
        SELECT os.ID AS STOK_ID, os.BARKOD1 AS BARKOD, 1 AS OLD_DATA, os.URUNADI AS URUN_ADI,
               coalesce((SELECT sc.GIRENBORCFIYATMIKTAR FROM kalmora_fb.STOKCARI sc
                         WHERE sc.KARTID = os.ID AND sc.ISLEMYERI = 1
                         ORDER BY sc.ISLEMTARIHI DESC LIMIT 1), 0)::double precision AS FIYAT,
               coalesce(os.RAFMEVCUDU, 0)::double precision AS MEVCUT,
               coalesce(m.GIREN, 0)::double precision AS GIREN,
               coalesce(m.CIKAN, 0)::double precision AS CIKAN,
               coalesce(m.GIREN_TUTAR, 0)::double precision AS GIRENLER_TOPLAMI,
               coalesce(m.CIKAN_TUTAR, 0)::double precision AS CIKANLAR_TOPLAMI,
               coalesce((SELECT o.FIYAT FROM kalmora_fb.STOKHAR o
                         WHERE o.URUNKARTID = os.ID AND o.ISLEMYERI = 11
                         ORDER BY o.ISLEMTARIHI DESC, o.ID DESC LIMIT 1), 0)::double precision AS SON_ALIS_FIYATI
        FROM kalmora_fb.STOK os
        JOIN LATERAL (
            SELECT sum(o.MIKTAR) FILTER (WHERE o.ISLEMTIPI = 'G') AS GIREN,
                   sum(o.MIKTAR * o.FIYAT) FILTER (WHERE o.ISLEMTIPI = 'G') AS GIREN_TUTAR,
                   sum(o.MIKTAR) FILTER (WHERE o.ISLEMTIPI = 'C' AND o.KAPSAR) AS CIKAN,
                   sum(o.MIKTAR * o.FIYAT) FILTER (WHERE o.ISLEMTIPI = 'C' AND o.KAPSAR) AS CIKAN_TUTAR,
                   bool_or(o.KAPSAR) AS HAREKETLI
            FROM (SELECT coalesce(x.RAFAGIRENCIKAN, 0) + coalesce(x.DEPOYAGIRENCIKAN, 0) AS MIKTAR,
                         x.FIYAT, x.ISLEMTIPI,
                         (GetTakibiZorunluIlacListesi.HareketiOlmayanlariGetir = 1 OR fbFt = ''
                          OR position(',' || x.ISLEMYERI || ',' IN fbFt) > 0) AS KAPSAR
                  FROM kalmora_fb.STOKHAR x
                  WHERE x.URUNKARTID = os.ID
                    AND x.ISLEMTARIHI >= bas::timestamp AND x.ISLEMTARIHI <= son::timestamp) o
        ) m ON coalesce(m.HAREKETLI, false)
        WHERE GetTakibiZorunluIlacListesi.EskiDatadanGetir = 1
          AND os.URUNRECETETIPI BETWEEN 1 AND 5
          AND (fbRt = '' OR position(',' || os.URUNRECETETIPI || ',' IN fbRt) > 0)
          AND (GetTakibiZorunluIlacListesi.GirisUyari = 'F' OR os.RENKLIRECETE = 1)
    ), satirlar AS (
        SELECT a.*, 0 AS GRUP FROM ana a
        UNION ALL
        SELECT e.*, 1 FROM eski e
    )
    SELECT (row_number() OVER (ORDER BY t.GRUP, t.URUN_ADI, t.STOK_ID))::integer,
           t.STOK_ID, t.BARKOD::varchar, t.OLD_DATA, t.URUN_ADI::varchar,
           t.FIYAT, t.MEVCUT, t.GIREN, t.CIKAN, t.GIRENLER_TOPLAMI, t.CIKANLAR_TOPLAMI,
           t.SON_ALIS_FIYATI::double precision
    FROM satirlar t
    ORDER BY 1;
END;
$$
)sql"));
}

} // namespace kalmora::test
