-- Stock core: the indexes of the product look-ups and the summary of the
-- quantity on hand. Runs after DatabaseObjects.sql (name order); every
-- statement may run again on an existing database.

-- ---------------------------------------------------------------------------
-- Indexes of the product, price, equivalent and serial look-ups
-- ---------------------------------------------------------------------------
-- A product is found by any of its ten barcodes: one inverted index over the
-- ten slots answers "which product carries this code" with one index probe.
-- The expression must be written exactly like this in the queries.
CREATE INDEX IF NOT EXISTS IDX_STOK_BARKODLAR ON STOK USING gin
  ((ARRAY[BARKOD_1, BARKOD_2, BARKOD_3, BARKOD_4, BARKOD_5, BARKOD_6, BARKOD_7, BARKOD_8, BARKOD_9, BARKOD_10]::text[]))
GO
-- Name searches compare without case and mostly by the start of the name.
CREATE INDEX IF NOT EXISTS IDX_STOK_URUN_ADI ON STOK (upper(URUN_ADI) varchar_pattern_ops)
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_MUADIL_KODU ON STOK (MUADIL_KODU)
GO
-- The next equivalence group number (the highest plus one) is an index probe,
-- not a pass over every product.
CREATE INDEX IF NOT EXISTS IDX_STOK_MUADIL_GRUP_NO ON STOK (MUADIL_GRUP_NO)
GO
-- A product's active substances and indications, as its card and the
-- product list's panel read them.
CREATE INDEX IF NOT EXISTS IDX_STOK_ETKEN_STOK ON STOK_ETKEN (STOK_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_ENDIKASYON_STOK ON STOK_ENDIKASYON (STOK_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_URUN_GRUBU ON STOK (URUN_GRUBU_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_FIYAT_STOK_TIP_TARIH ON STOK_FIYAT (STOK_ID, FIYAT_TIPI, ISLEM_TARIHI)
GO
CREATE INDEX IF NOT EXISTS IDX_SERI_MIAD_STOK_SERI ON SERI_MIAD (STOK_ID, SERI_NO)
GO
CREATE INDEX IF NOT EXISTS IDX_SERI_MIAD_STOK_DURUM ON SERI_MIAD (STOK_ID, SON_DURUMU, MIAD_TARIHI)
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_HAREKET_REC_YAZILAN ON STOK_HAREKET (REC_YAZILAN_STOK_ID)
GO

-- ---------------------------------------------------------------------------
-- Quantity on hand per product
--
-- One row per product that ever had a final movement: the sums of GIREN and
-- CIKAN over its rows with GECICI = 'F' (temporary rows, a sale waiting for
-- the cash register, never count). The triggers below keep it in the same
-- transaction as every write to STOK_HAREKET, whoever writes; dated balances
-- still read the movements. Sums are exact decimals so that adding and
-- taking away never drifts.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS STOK_BAKIYE (
  STOK_ID  integer PRIMARY KEY,
  GIREN    numeric NOT NULL DEFAULT 0,
  CIKAN    numeric NOT NULL DEFAULT 0
)
GO

-- Adds the movements of one statement (new rows in, old rows out). Products
-- are locked in id order, so two documents never wait for each other in a circle.
CREATE OR REPLACE FUNCTION dbo.StokBakiyeOzetiniGuncelle()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO STOK_BAKIYE AS b (STOK_ID, GIREN, CIKAN)
    SELECT n.STOK_ID, sum(coalesce(n.GIREN, 0)::numeric), sum(coalesce(n.CIKAN, 0)::numeric)
    FROM yeni n
    WHERE n.GECICI = 'F' AND n.STOK_ID IS NOT NULL
    GROUP BY n.STOK_ID
    ORDER BY n.STOK_ID
    ON CONFLICT (STOK_ID) DO UPDATE SET GIREN = b.GIREN + EXCLUDED.GIREN, CIKAN = b.CIKAN + EXCLUDED.CIKAN;
  ELSIF TG_OP = 'DELETE' THEN
    INSERT INTO STOK_BAKIYE AS b (STOK_ID, GIREN, CIKAN)
    SELECT o.STOK_ID, -sum(coalesce(o.GIREN, 0)::numeric), -sum(coalesce(o.CIKAN, 0)::numeric)
    FROM eski o
    WHERE o.GECICI = 'F' AND o.STOK_ID IS NOT NULL
    GROUP BY o.STOK_ID
    ORDER BY o.STOK_ID
    ON CONFLICT (STOK_ID) DO UPDATE SET GIREN = b.GIREN + EXCLUDED.GIREN, CIKAN = b.CIKAN + EXCLUDED.CIKAN;
  ELSE
    INSERT INTO STOK_BAKIYE AS b (STOK_ID, GIREN, CIKAN)
    SELECT d.STOK_ID, sum(d.GIREN), sum(d.CIKAN)
    FROM (SELECT n.STOK_ID, coalesce(n.GIREN, 0)::numeric AS GIREN, coalesce(n.CIKAN, 0)::numeric AS CIKAN
          FROM yeni n WHERE n.GECICI = 'F' AND n.STOK_ID IS NOT NULL
          UNION ALL
          SELECT o.STOK_ID, -coalesce(o.GIREN, 0)::numeric, -coalesce(o.CIKAN, 0)::numeric
          FROM eski o WHERE o.GECICI = 'F' AND o.STOK_ID IS NOT NULL) d
    GROUP BY d.STOK_ID
    HAVING sum(d.GIREN) <> 0 OR sum(d.CIKAN) <> 0
    ORDER BY d.STOK_ID
    ON CONFLICT (STOK_ID) DO UPDATE SET GIREN = b.GIREN + EXCLUDED.GIREN, CIKAN = b.CIKAN + EXCLUDED.CIKAN;
  END IF;
  RETURN NULL;
END
$$
GO
CREATE OR REPLACE FUNCTION dbo.StokBakiyeOzetiniBosalt()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM STOK_BAKIYE;
  RETURN NULL;
END
$$
GO
DROP TRIGGER IF EXISTS TRG_STOK_HAREKET_BAKIYE_INS ON STOK_HAREKET
GO
CREATE TRIGGER TRG_STOK_HAREKET_BAKIYE_INS AFTER INSERT ON STOK_HAREKET
  REFERENCING NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokBakiyeOzetiniGuncelle()
GO
DROP TRIGGER IF EXISTS TRG_STOK_HAREKET_BAKIYE_UPD ON STOK_HAREKET
GO
CREATE TRIGGER TRG_STOK_HAREKET_BAKIYE_UPD AFTER UPDATE ON STOK_HAREKET
  REFERENCING OLD TABLE AS eski NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokBakiyeOzetiniGuncelle()
GO
DROP TRIGGER IF EXISTS TRG_STOK_HAREKET_BAKIYE_DEL ON STOK_HAREKET
GO
CREATE TRIGGER TRG_STOK_HAREKET_BAKIYE_DEL AFTER DELETE ON STOK_HAREKET
  REFERENCING OLD TABLE AS eski
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokBakiyeOzetiniGuncelle()
GO
DROP TRIGGER IF EXISTS TRG_STOK_HAREKET_BAKIYE_TRUNC ON STOK_HAREKET
GO
CREATE TRIGGER TRG_STOK_HAREKET_BAKIYE_TRUNC AFTER TRUNCATE ON STOK_HAREKET
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokBakiyeOzetiniBosalt()
GO

-- Rebuilds the summary from the movements (after a bulk load that bypassed
-- the triggers, or to mend it). The product list's kept rows are taken
-- first, then this summary's rows, each in product order: the one order of
-- every writer of movements (dbo.StokListeOzetiniKilitle), so that one which
-- wrote a product's packs and then writes its lines finishes first, and one
-- that starts meanwhile waits at its kept row and adds its movements to the
-- rebuilt row when it goes on. Before the kept rows exist (the objects
-- script's first run) the movements are held instead. Returns the number of
-- products summed.
CREATE OR REPLACE FUNCTION dbo.StokBakiyeOzetiniYenile()
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  IF to_regclass('stok_liste_ozeti') IS NULL THEN
    LOCK TABLE STOK_HAREKET IN SHARE MODE;
  ELSE
    PERFORM dbo.StokListeOzetiniKilitle(NULL);
    PERFORM 1 FROM STOK_BAKIYE b ORDER BY b.STOK_ID FOR UPDATE;
  END IF;
  DELETE FROM STOK_BAKIYE b
  WHERE NOT EXISTS (SELECT 1 FROM STOK_HAREKET h WHERE h.STOK_ID = b.STOK_ID AND h.GECICI = 'F');
  INSERT INTO STOK_BAKIYE AS b (STOK_ID, GIREN, CIKAN)
  SELECT h.STOK_ID, sum(coalesce(h.GIREN, 0)::numeric), sum(coalesce(h.CIKAN, 0)::numeric)
  FROM STOK_HAREKET h
  WHERE h.GECICI = 'F' AND h.STOK_ID IS NOT NULL
  GROUP BY h.STOK_ID
  ORDER BY h.STOK_ID
  ON CONFLICT (STOK_ID) DO UPDATE SET GIREN = EXCLUDED.GIREN, CIKAN = EXCLUDED.CIKAN;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$
GO

-- Products whose summary differs from the sum of their movements (empty
-- when the summary is right).
DROP FUNCTION IF EXISTS dbo.StokBakiyeOzetiFarklari()
GO
CREATE FUNCTION dbo.StokBakiyeOzetiFarklari()
RETURNS TABLE (STOK_ID integer, OZET_BAKIYE double precision, HAREKET_BAKIYE double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
BEGIN
  RETURN QUERY
  SELECT coalesce(o.STOK_ID, h.STOK_ID),
         coalesce(o.GIREN - o.CIKAN, 0)::double precision,
         coalesce(h.GIREN - h.CIKAN, 0)::double precision
  FROM STOK_BAKIYE o
  FULL JOIN (SELECT x.STOK_ID, sum(coalesce(x.GIREN, 0)::numeric) AS GIREN, sum(coalesce(x.CIKAN, 0)::numeric) AS CIKAN
             FROM STOK_HAREKET x
             WHERE x.GECICI = 'F' AND x.STOK_ID IS NOT NULL
             GROUP BY x.STOK_ID) h ON h.STOK_ID = o.STOK_ID
  WHERE coalesce(o.GIREN, 0) <> coalesce(h.GIREN, 0) OR coalesce(o.CIKAN, 0) <> coalesce(h.CIKAN, 0);
END
$$
GO

-- A database that had movements before the summary existed starts right.
-- One kept by the triggers is left as it is: a rebuild here, inside the
-- objects update that holds the tables it has just altered, would wait for
-- other workstations' kept rows while they wait for those tables.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM STOK_BAKIYE)
     AND EXISTS (SELECT 1 FROM STOK_HAREKET h WHERE h.GECICI = 'F' AND h.STOK_ID IS NOT NULL) THEN
    PERFORM dbo.StokBakiyeOzetiniYenile();
  END IF;
END
$$
GO
