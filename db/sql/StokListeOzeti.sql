-- What the product list shows of each product beside its card, kept in the
-- list's own order. Runs after the quantity and sale price summaries (name
-- order); every statement may run again on an existing database.
--
-- One row per product: its name (a copy of STOK.URUN_ADI), the quantity on
-- hand as STOK_BAKIYE holds it, its serials on hand (SERI_MIAD rows with
-- SON_DURUMU 1) and its kept sale price row (STOK_SATIS_FIYATI; FIYATLI
-- false when it has none). Keyed again by (name, product) and covering the
-- figures, the list reads it beside the products in the same order: one
-- merge, no hash of every product and no sort of the names on each call.
--
-- Each figure is written only by the writer of its source, inside the same
-- statement: the name by the product's, the quantity and the price by their
-- summaries' and the serial count, as a difference, by the serials'. A row
-- that is missing or whose name is not the product's is never trusted: the
-- list then reads that product's figures from their sources.
CREATE TABLE IF NOT EXISTS STOK_LISTE_OZETI (
  STOK_ID         integer PRIMARY KEY,
  URUN_ADI        varchar(255) NOT NULL,
  BAKIYE          double precision NOT NULL DEFAULT 0,
  ELDEKI_SERI     integer NOT NULL DEFAULT 0,
  FIYATLI         boolean NOT NULL DEFAULT false,
  YUVARLAK_FIYAT  double precision,
  ISLEM_TARIHI    timestamp,
  SONRAKI_TARIHI  timestamp
)
GO
CREATE UNIQUE INDEX IF NOT EXISTS IDX_STOK_LISTE_OZETI_AD ON STOK_LISTE_OZETI (URUN_ADI, STOK_ID)
  INCLUDE (BAKIYE, ELDEKI_SERI, FIYATLI, YUVARLAK_FIYAT, ISLEM_TARIHI, SONRAKI_TARIHI)
GO

-- The rows as the sources give them now, of the given products (NULL: of all).
DROP FUNCTION IF EXISTS dbo.StokListeOzetiSatirlari(integer[])
GO
CREATE FUNCTION dbo.StokListeOzetiSatirlari(StokIdleri integer[])
RETURNS TABLE (STOK_ID integer, URUN_ADI varchar, BAKIYE double precision, ELDEKI_SERI integer,
               FIYATLI boolean, YUVARLAK_FIYAT double precision, ISLEM_TARIHI timestamp, SONRAKI_TARIHI timestamp)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT s.ID, s.URUN_ADI::varchar, coalesce(b.GIREN - b.CIKAN, 0)::double precision,
         coalesce(m.SAYI, 0)::integer, g.STOK_ID IS NOT NULL, g.YUVARLAK_FIYAT, g.ISLEM_TARIHI, g.SONRAKI_TARIHI
  FROM STOK s
  LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID
  LEFT JOIN STOK_SATIS_FIYATI g ON g.STOK_ID = s.ID
  LEFT JOIN (SELECT x.STOK_ID, count(*) AS SAYI FROM SERI_MIAD x
             WHERE x.SON_DURUMU = 1 AND (StokIdleri IS NULL OR x.STOK_ID = ANY (StokIdleri))
             GROUP BY x.STOK_ID) m ON m.STOK_ID = s.ID
  WHERE StokIdleri IS NULL OR s.ID = ANY (StokIdleri);
END
$$
GO

-- Writes the rows of the given products again from their sources (a product
-- no longer there loses its row). For new products and missing rows, which
-- no one else writes yet.
CREATE OR REPLACE FUNCTION dbo.StokListeOzetiniHesapla(StokIdleri integer[])
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO STOK_LISTE_OZETI AS o (STOK_ID, URUN_ADI, BAKIYE, ELDEKI_SERI, FIYATLI, YUVARLAK_FIYAT, ISLEM_TARIHI, SONRAKI_TARIHI)
  SELECT r.STOK_ID, r.URUN_ADI, r.BAKIYE, r.ELDEKI_SERI, r.FIYATLI, r.YUVARLAK_FIYAT, r.ISLEM_TARIHI, r.SONRAKI_TARIHI
  FROM dbo.StokListeOzetiSatirlari(StokIdleri) r
  ORDER BY r.STOK_ID
  ON CONFLICT (STOK_ID) DO UPDATE
    SET URUN_ADI = EXCLUDED.URUN_ADI, BAKIYE = EXCLUDED.BAKIYE, ELDEKI_SERI = EXCLUDED.ELDEKI_SERI,
        FIYATLI = EXCLUDED.FIYATLI, YUVARLAK_FIYAT = EXCLUDED.YUVARLAK_FIYAT,
        ISLEM_TARIHI = EXCLUDED.ISLEM_TARIHI, SONRAKI_TARIHI = EXCLUDED.SONRAKI_TARIHI;
  DELETE FROM STOK_LISTE_OZETI o
  WHERE o.STOK_ID = ANY (StokIdleri) AND NOT EXISTS (SELECT 1 FROM STOK s WHERE s.ID = o.STOK_ID);
END
$$
GO

-- Locks the rows of the given products (NULL: of all) in id order, so that
-- two writers of different figures of the same products never wait for each
-- other in a circle.
--
-- The one order of a product's locks: its kept row here first, then its
-- summaries' rows (STOK_BAKIYE, STOK_SATIS_FIYATI), each kind in product
-- order. The writers' triggers take them so; a save's locks taken ahead
-- (dbo.StokOzetleriniKilitle), the price summary's moving on and every
-- rebuild take them so as well, and none of them locks a whole table while
-- kept rows exist: a writer holding a product's kept row, and then writing
-- that product's lines or prices, never waits for one of them in a circle.
CREATE OR REPLACE FUNCTION dbo.StokListeOzetiniKilitle(StokIdleri integer[])
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF StokIdleri IS NULL THEN
    PERFORM 1 FROM STOK_LISTE_OZETI o ORDER BY o.STOK_ID FOR UPDATE;
  ELSE
    PERFORM 1 FROM STOK_LISTE_OZETI o WHERE o.STOK_ID = ANY (StokIdleri) ORDER BY o.STOK_ID FOR UPDATE;
  END IF;
END
$$
GO

-- What a save takes before it writes: the kept rows of its products, then
-- their quantity summary rows (a missing one made), both in product order.
-- DO UPDATE ... WHERE false locks an existing row without writing it.
CREATE OR REPLACE FUNCTION dbo.StokOzetleriniKilitle(StokIdleri integer[])
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF StokIdleri IS NULL OR cardinality(StokIdleri) = 0 THEN
    RETURN;
  END IF;
  PERFORM dbo.StokListeOzetiniKilitle(StokIdleri);
  INSERT INTO STOK_BAKIYE AS b (STOK_ID)
  SELECT DISTINCT u FROM unnest(StokIdleri) AS u WHERE u IS NOT NULL AND u > 0 ORDER BY u
  ON CONFLICT (STOK_ID) DO UPDATE SET GIREN = b.GIREN WHERE false;
END
$$
GO

-- The figures' sources, one function for the triggers of all four tables:
-- the products a statement touched (from its transition tables) get their
-- kept rows locked in id order, then
--   STOK_BAKIYE: the quantity, from the rows this statement wrote (locked by
--     it until the end of the transaction, so they are the latest);
--   STOK_SATIS_FIYATI: the kept sale price row, likewise;
--   STOK_HAREKET and STOK_FIYAT: nothing more. These triggers lock the kept
--     rows before the summaries of those rows lock their own (the purchase
--     cost's advisory lock, STOK_BAKIYE's and STOK_SATIS_FIYATI's rows), so
--     every writer of a product's figures takes its kept row first, and a
--     transaction that wrote a product's packs and then writes its lines or
--     its price never waits in a circle with another one writing those of
--     the same product. Triggers of one event fire in the order of their
--     names: these sort before TRG_STOK_HAREKET_ALIS_...,
--     TRG_STOK_HAREKET_BAKIYE_... and TRG_STOK_FIYAT_SATIS_...
CREATE OR REPLACE FUNCTION dbo.StokListeOzetiKaynaklari()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  idler integer[];
BEGIN
  IF TG_OP = 'TRUNCATE' THEN
    IF TG_TABLE_NAME = 'stok_bakiye' THEN
      UPDATE STOK_LISTE_OZETI SET BAKIYE = 0 WHERE BAKIYE <> 0;
    ELSIF TG_TABLE_NAME = 'stok_satis_fiyati' THEN
      UPDATE STOK_LISTE_OZETI SET FIYATLI = false, YUVARLAK_FIYAT = NULL, ISLEM_TARIHI = NULL, SONRAKI_TARIHI = NULL
      WHERE FIYATLI OR YUVARLAK_FIYAT IS NOT NULL OR ISLEM_TARIHI IS NOT NULL OR SONRAKI_TARIHI IS NOT NULL;
    END IF;
    RETURN NULL;
  END IF;
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(DISTINCT n.STOK_ID) INTO idler FROM yeni n WHERE n.STOK_ID IS NOT NULL;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(DISTINCT o.STOK_ID) INTO idler FROM eski o WHERE o.STOK_ID IS NOT NULL;
  ELSE
    SELECT array_agg(DISTINCT d.STOK_ID) INTO idler
    FROM (SELECT n.STOK_ID FROM yeni n UNION ALL SELECT o.STOK_ID FROM eski o) d
    WHERE d.STOK_ID IS NOT NULL;
  END IF;
  IF idler IS NULL THEN
    RETURN NULL;
  END IF;
  PERFORM dbo.StokListeOzetiniKilitle(idler);
  IF TG_TABLE_NAME = 'stok_bakiye' THEN
    UPDATE STOK_LISTE_OZETI o
    SET BAKIYE = k.BAKIYE
    FROM (SELECT u.ID, coalesce(b.GIREN - b.CIKAN, 0)::double precision AS BAKIYE
          FROM unnest(idler) u(ID) LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = u.ID) k
    WHERE o.STOK_ID = k.ID AND o.BAKIYE IS DISTINCT FROM k.BAKIYE;
  ELSIF TG_TABLE_NAME = 'stok_satis_fiyati' THEN
    UPDATE STOK_LISTE_OZETI o
    SET FIYATLI = k.FIYATLI, YUVARLAK_FIYAT = k.YUVARLAK_FIYAT, ISLEM_TARIHI = k.ISLEM_TARIHI,
        SONRAKI_TARIHI = k.SONRAKI_TARIHI
    FROM (SELECT u.ID, g.STOK_ID IS NOT NULL AS FIYATLI, g.YUVARLAK_FIYAT, g.ISLEM_TARIHI, g.SONRAKI_TARIHI
          FROM unnest(idler) u(ID) LEFT JOIN STOK_SATIS_FIYATI g ON g.STOK_ID = u.ID) k
    WHERE o.STOK_ID = k.ID
      AND (o.FIYATLI, o.YUVARLAK_FIYAT, o.ISLEM_TARIHI, o.SONRAKI_TARIHI)
          IS DISTINCT FROM (k.FIYATLI, k.YUVARLAK_FIYAT, k.ISLEM_TARIHI, k.SONRAKI_TARIHI);
  END IF;
  RETURN NULL;
END
$$
GO
DROP TRIGGER IF EXISTS TRG_STOK_HAREKET_A_LISTE_KILIT_INS ON STOK_HAREKET
GO
CREATE TRIGGER TRG_STOK_HAREKET_A_LISTE_KILIT_INS AFTER INSERT ON STOK_HAREKET
  REFERENCING NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO
DROP TRIGGER IF EXISTS TRG_STOK_HAREKET_A_LISTE_KILIT_UPD ON STOK_HAREKET
GO
CREATE TRIGGER TRG_STOK_HAREKET_A_LISTE_KILIT_UPD AFTER UPDATE ON STOK_HAREKET
  REFERENCING OLD TABLE AS eski NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO
DROP TRIGGER IF EXISTS TRG_STOK_HAREKET_A_LISTE_KILIT_DEL ON STOK_HAREKET
GO
CREATE TRIGGER TRG_STOK_HAREKET_A_LISTE_KILIT_DEL AFTER DELETE ON STOK_HAREKET
  REFERENCING OLD TABLE AS eski
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO
DROP TRIGGER IF EXISTS TRG_STOK_FIYAT_LISTE_KILIT_INS ON STOK_FIYAT
GO
CREATE TRIGGER TRG_STOK_FIYAT_LISTE_KILIT_INS AFTER INSERT ON STOK_FIYAT
  REFERENCING NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO
DROP TRIGGER IF EXISTS TRG_STOK_FIYAT_LISTE_KILIT_UPD ON STOK_FIYAT
GO
CREATE TRIGGER TRG_STOK_FIYAT_LISTE_KILIT_UPD AFTER UPDATE ON STOK_FIYAT
  REFERENCING OLD TABLE AS eski NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO
DROP TRIGGER IF EXISTS TRG_STOK_FIYAT_LISTE_KILIT_DEL ON STOK_FIYAT
GO
CREATE TRIGGER TRG_STOK_FIYAT_LISTE_KILIT_DEL AFTER DELETE ON STOK_FIYAT
  REFERENCING OLD TABLE AS eski
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO

-- The products: new ones get their rows, removed ones lose them.
CREATE OR REPLACE FUNCTION dbo.StokListeOzetiUrunler()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  idler integer[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(n.ID) INTO idler FROM yeni n;
    IF idler IS NOT NULL THEN
      PERFORM dbo.StokListeOzetiniHesapla(idler);
    END IF;
  ELSIF TG_OP = 'DELETE' THEN
    DELETE FROM STOK_LISTE_OZETI o USING eski e WHERE o.STOK_ID = e.ID;
  ELSE
    DELETE FROM STOK_LISTE_OZETI;
  END IF;
  RETURN NULL;
END
$$
GO
-- A renamed product (one row at a time: renames are rare, and an update of
-- other columns pays nothing). Only the name is written: the figures belong
-- to their own writers, who may be at work on the product meanwhile.
CREATE OR REPLACE FUNCTION dbo.StokListeOzetiUrunAdi()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF OLD.ID IS DISTINCT FROM NEW.ID THEN
    PERFORM dbo.StokListeOzetiniHesapla(ARRAY[OLD.ID, NEW.ID]);
    RETURN NULL;
  END IF;
  UPDATE STOK_LISTE_OZETI SET URUN_ADI = NEW.URUN_ADI WHERE STOK_ID = NEW.ID;
  IF NOT FOUND THEN
    PERFORM dbo.StokListeOzetiniHesapla(ARRAY[NEW.ID]);
  END IF;
  RETURN NULL;
END
$$
GO
DROP TRIGGER IF EXISTS TRG_STOK_LISTE_OZETI_INS ON STOK
GO
CREATE TRIGGER TRG_STOK_LISTE_OZETI_INS AFTER INSERT ON STOK
  REFERENCING NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiUrunler()
GO
DROP TRIGGER IF EXISTS TRG_STOK_LISTE_OZETI_DEL ON STOK
GO
CREATE TRIGGER TRG_STOK_LISTE_OZETI_DEL AFTER DELETE ON STOK
  REFERENCING OLD TABLE AS eski
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiUrunler()
GO
DROP TRIGGER IF EXISTS TRG_STOK_LISTE_OZETI_TRUNC ON STOK
GO
CREATE TRIGGER TRG_STOK_LISTE_OZETI_TRUNC AFTER TRUNCATE ON STOK
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiUrunler()
GO
DROP TRIGGER IF EXISTS TRG_STOK_LISTE_OZETI_AD ON STOK
GO
CREATE TRIGGER TRG_STOK_LISTE_OZETI_AD AFTER UPDATE OF URUN_ADI, ID ON STOK
  FOR EACH ROW WHEN (OLD.URUN_ADI IS DISTINCT FROM NEW.URUN_ADI OR OLD.ID IS DISTINCT FROM NEW.ID)
  EXECUTE FUNCTION dbo.StokListeOzetiUrunAdi()
GO

DROP TRIGGER IF EXISTS TRG_STOK_BAKIYE_LISTE_INS ON STOK_BAKIYE
GO
CREATE TRIGGER TRG_STOK_BAKIYE_LISTE_INS AFTER INSERT ON STOK_BAKIYE
  REFERENCING NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO
DROP TRIGGER IF EXISTS TRG_STOK_BAKIYE_LISTE_UPD ON STOK_BAKIYE
GO
CREATE TRIGGER TRG_STOK_BAKIYE_LISTE_UPD AFTER UPDATE ON STOK_BAKIYE
  REFERENCING OLD TABLE AS eski NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO
DROP TRIGGER IF EXISTS TRG_STOK_BAKIYE_LISTE_DEL ON STOK_BAKIYE
GO
CREATE TRIGGER TRG_STOK_BAKIYE_LISTE_DEL AFTER DELETE ON STOK_BAKIYE
  REFERENCING OLD TABLE AS eski
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO
DROP TRIGGER IF EXISTS TRG_STOK_BAKIYE_LISTE_TRUNC ON STOK_BAKIYE
GO
CREATE TRIGGER TRG_STOK_BAKIYE_LISTE_TRUNC AFTER TRUNCATE ON STOK_BAKIYE
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO

DROP TRIGGER IF EXISTS TRG_STOK_SATIS_FIYATI_LISTE_INS ON STOK_SATIS_FIYATI
GO
CREATE TRIGGER TRG_STOK_SATIS_FIYATI_LISTE_INS AFTER INSERT ON STOK_SATIS_FIYATI
  REFERENCING NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO
DROP TRIGGER IF EXISTS TRG_STOK_SATIS_FIYATI_LISTE_UPD ON STOK_SATIS_FIYATI
GO
CREATE TRIGGER TRG_STOK_SATIS_FIYATI_LISTE_UPD AFTER UPDATE ON STOK_SATIS_FIYATI
  REFERENCING OLD TABLE AS eski NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO
DROP TRIGGER IF EXISTS TRG_STOK_SATIS_FIYATI_LISTE_DEL ON STOK_SATIS_FIYATI
GO
CREATE TRIGGER TRG_STOK_SATIS_FIYATI_LISTE_DEL AFTER DELETE ON STOK_SATIS_FIYATI
  REFERENCING OLD TABLE AS eski
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO
DROP TRIGGER IF EXISTS TRG_STOK_SATIS_FIYATI_LISTE_TRUNC ON STOK_SATIS_FIYATI
GO
CREATE TRIGGER TRG_STOK_SATIS_FIYATI_LISTE_TRUNC AFTER TRUNCATE ON STOK_SATIS_FIYATI
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiKaynaklari()
GO

-- The serials on hand, by difference: another transaction may be adding
-- packs of the same product, whose rows this one cannot see; a difference
-- applied under the row lock counts both.
CREATE OR REPLACE FUNCTION dbo.StokListeOzetiSeri()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  idler integer[];
  farklar integer[];
BEGIN
  IF TG_OP = 'TRUNCATE' THEN
    UPDATE STOK_LISTE_OZETI SET ELDEKI_SERI = 0 WHERE ELDEKI_SERI <> 0;
    RETURN NULL;
  END IF;
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(d.STOK_ID ORDER BY d.STOK_ID), array_agg(d.FARK ORDER BY d.STOK_ID) INTO idler, farklar
    FROM (SELECT n.STOK_ID, count(*)::integer AS FARK FROM yeni n
          WHERE n.SON_DURUMU = 1 AND n.STOK_ID IS NOT NULL GROUP BY n.STOK_ID) d;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(d.STOK_ID ORDER BY d.STOK_ID), array_agg(d.FARK ORDER BY d.STOK_ID) INTO idler, farklar
    FROM (SELECT o.STOK_ID, -count(*)::integer AS FARK FROM eski o
          WHERE o.SON_DURUMU = 1 AND o.STOK_ID IS NOT NULL GROUP BY o.STOK_ID) d;
  ELSE
    SELECT array_agg(d.STOK_ID ORDER BY d.STOK_ID), array_agg(d.FARK ORDER BY d.STOK_ID) INTO idler, farklar
    FROM (SELECT x.STOK_ID, sum(x.F)::integer AS FARK
          FROM (SELECT n.STOK_ID, 1 AS F FROM yeni n WHERE n.SON_DURUMU = 1
                UNION ALL
                SELECT o.STOK_ID, -1 FROM eski o WHERE o.SON_DURUMU = 1) x
          WHERE x.STOK_ID IS NOT NULL
          GROUP BY x.STOK_ID
          HAVING sum(x.F) <> 0) d;
  END IF;
  IF idler IS NULL THEN
    RETURN NULL;
  END IF;
  PERFORM dbo.StokListeOzetiniKilitle(idler);
  UPDATE STOK_LISTE_OZETI o
  SET ELDEKI_SERI = o.ELDEKI_SERI + k.FARK
  FROM unnest(idler, farklar) k(ID, FARK)
  WHERE o.STOK_ID = k.ID;
  RETURN NULL;
END
$$
GO
DROP TRIGGER IF EXISTS TRG_SERI_MIAD_LISTE_INS ON SERI_MIAD
GO
CREATE TRIGGER TRG_SERI_MIAD_LISTE_INS AFTER INSERT ON SERI_MIAD
  REFERENCING NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiSeri()
GO
DROP TRIGGER IF EXISTS TRG_SERI_MIAD_LISTE_UPD ON SERI_MIAD
GO
CREATE TRIGGER TRG_SERI_MIAD_LISTE_UPD AFTER UPDATE ON SERI_MIAD
  REFERENCING OLD TABLE AS eski NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiSeri()
GO
DROP TRIGGER IF EXISTS TRG_SERI_MIAD_LISTE_DEL ON SERI_MIAD
GO
CREATE TRIGGER TRG_SERI_MIAD_LISTE_DEL AFTER DELETE ON SERI_MIAD
  REFERENCING OLD TABLE AS eski
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiSeri()
GO
DROP TRIGGER IF EXISTS TRG_SERI_MIAD_LISTE_TRUNC ON SERI_MIAD
GO
CREATE TRIGGER TRG_SERI_MIAD_LISTE_TRUNC AFTER TRUNCATE ON SERI_MIAD
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokListeOzetiSeri()
GO

-- Rebuilds the summary from its sources (after a bulk load that bypassed the
-- triggers, or to mend it). Every kept row is taken first, in product order,
-- then the quantity and sale price summaries' rows, as every writer takes
-- them: a writer at work on a product (its packs written, its lines or price
-- still to come) finishes first, and one that starts meanwhile waits at its
-- kept row, its figures applied on top of the rebuilt row when it goes on.
-- No table is locked: a sale waiting at a kept row holds its table, and a
-- table lock after the kept rows would close the circle. Each statement
-- reads what is committed when it starts. Returns the number of products.
CREATE OR REPLACE FUNCTION dbo.StokListeOzetiniYenile()
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  PERFORM dbo.StokListeOzetiniKilitle(NULL);
  PERFORM 1 FROM STOK_BAKIYE b ORDER BY b.STOK_ID FOR UPDATE;
  PERFORM 1 FROM STOK_SATIS_FIYATI g ORDER BY g.STOK_ID FOR UPDATE;
  INSERT INTO STOK_LISTE_OZETI AS o (STOK_ID, URUN_ADI, BAKIYE, ELDEKI_SERI, FIYATLI, YUVARLAK_FIYAT, ISLEM_TARIHI, SONRAKI_TARIHI)
  SELECT r.STOK_ID, r.URUN_ADI, r.BAKIYE, r.ELDEKI_SERI, r.FIYATLI, r.YUVARLAK_FIYAT, r.ISLEM_TARIHI, r.SONRAKI_TARIHI
  FROM dbo.StokListeOzetiSatirlari(NULL) r
  ORDER BY r.STOK_ID
  ON CONFLICT (STOK_ID) DO UPDATE
    SET URUN_ADI = EXCLUDED.URUN_ADI, BAKIYE = EXCLUDED.BAKIYE, ELDEKI_SERI = EXCLUDED.ELDEKI_SERI,
        FIYATLI = EXCLUDED.FIYATLI, YUVARLAK_FIYAT = EXCLUDED.YUVARLAK_FIYAT,
        ISLEM_TARIHI = EXCLUDED.ISLEM_TARIHI, SONRAKI_TARIHI = EXCLUDED.SONRAKI_TARIHI;
  GET DIAGNOSTICS n = ROW_COUNT;
  DELETE FROM STOK_LISTE_OZETI o WHERE NOT EXISTS (SELECT 1 FROM STOK s WHERE s.ID = o.STOK_ID);
  RETURN n;
END
$$
GO

-- Products whose kept row differs from its sources (empty when the summary
-- is right): a row missing or left over, or any figure or the name apart.
DROP FUNCTION IF EXISTS dbo.StokListeOzetiFarklari()
GO
CREATE FUNCTION dbo.StokListeOzetiFarklari()
RETURNS TABLE (STOK_ID integer, OZET_URUN_ADI varchar, URUN_ADI varchar, OZET_BAKIYE double precision,
               BAKIYE double precision, OZET_ELDEKI_SERI integer, ELDEKI_SERI integer,
               OZET_YUVARLAK_FIYAT double precision, YUVARLAK_FIYAT double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT coalesce(o.STOK_ID, r.STOK_ID), o.URUN_ADI::varchar, r.URUN_ADI, o.BAKIYE, r.BAKIYE,
         o.ELDEKI_SERI, r.ELDEKI_SERI, o.YUVARLAK_FIYAT, r.YUVARLAK_FIYAT
  FROM STOK_LISTE_OZETI o
  FULL JOIN dbo.StokListeOzetiSatirlari(NULL) r ON r.STOK_ID = o.STOK_ID
  WHERE o.STOK_ID IS NULL OR r.STOK_ID IS NULL
     OR (o.URUN_ADI::varchar, o.BAKIYE, o.ELDEKI_SERI, o.FIYATLI, o.YUVARLAK_FIYAT, o.ISLEM_TARIHI, o.SONRAKI_TARIHI)
        IS DISTINCT FROM (r.URUN_ADI, r.BAKIYE, r.ELDEKI_SERI, r.FIYATLI, r.YUVARLAK_FIYAT, r.ISLEM_TARIHI, r.SONRAKI_TARIHI);
END
$$
GO

-- A database that had products before the summary existed starts right; one
-- kept by the triggers is left as it is.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM STOK_LISTE_OZETI) AND EXISTS (SELECT 1 FROM STOK) THEN
    PERFORM dbo.StokListeOzetiniYenile();
  END IF;
END
$$
GO
