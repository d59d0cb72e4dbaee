-- The purchase figures of the costs, kept per product and day beside the
-- movements, so that a sold line's cost on its day (the weighted average or
-- the last purchase) is read by its key instead of summing every earlier
-- purchase. Runs after DatabaseObjects.sql (name order); every statement
-- may run again on an existing database.
--
-- One row per product and calendar day (GUN, its first moment) on which the
-- product had a purchase-invoice line (HAREKET_TIPI 1, FIS_TIPI 1, final or
-- temporary alike, as the cost functions count them) or a sold line
-- (FIS_TIPI 2 or 3: the days the profitability list asks for), with the
-- figures of all its purchases up to the end of that day:
--   ADET         how many;
--   MIKTAR       the quantity with free goods (MIKTAR + MAL_FAZLASI);
--   TUTAR        the amount (MIKTAR * FIYAT);
--   SON_MALIYET  the last one's price without VAT (latest ISLEM_TARIHI, then
--                the higher ID): the cost by the last purchase; NULL before
--                the first purchase.
-- The sums are worked out as exact decimals (the same whatever order the
-- lines are read in) and kept as double precision, as the lines are.
-- Kept by triggers on the movements, whoever writes them. The key leads
-- with the day, so a period's rows are one range of it.
CREATE TABLE IF NOT EXISTS STOK_ALIS_MALIYETI (
  GUN          timestamp NOT NULL,
  STOK_ID      integer NOT NULL,
  ADET         bigint NOT NULL,
  MIKTAR       double precision NOT NULL,
  TUTAR        double precision NOT NULL,
  SON_MALIYET  double precision,
  PRIMARY KEY (GUN, STOK_ID)
)
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_ALIS_MALIYETI_STOK ON STOK_ALIS_MALIYETI (STOK_ID, GUN)
GO

-- A value rounded to two decimals exactly as round(value::numeric, 2) gives
-- it back as double precision (the value's 15 significant digits, halves
-- away from zero), without the two conversions where they cannot change
-- the answer: below a million (where 15 digits hold nine decimals) and not
-- within a millionth of a cent of a half. A list of a year rounds one cost
-- per line.
CREATE OR REPLACE FUNCTION dbo.IkiHaneyeYuvarla(Deger double precision)
RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN abs(Deger) < 1e6 AND abs(abs(Deger * 100) - floor(abs(Deger * 100)) - 0.5) > 1e-6
              THEN sign(Deger) * floor(abs(Deger * 100) + 0.5) / 100 + 0.0
              ELSE round(Deger::numeric, 2)::double precision END
$$
GO

-- The rows of the given products (every product for NULL), worked out from
-- their purchases and sales as they stand. Planned for the ids given each
-- time, so a few products are read through the product's index.
CREATE OR REPLACE FUNCTION dbo.StokAlisMaliyetleri(StokIdleri integer[])
RETURNS TABLE (GUN timestamp, STOK_ID integer, ADET bigint, MIKTAR double precision, TUTAR double precision,
               SON_MALIYET double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
BEGIN
  RETURN QUERY EXECUTE format($q$
    SELECT g.GUN, g.STOK_ID,
           (sum(g.N) OVER w)::bigint, (sum(g.M) OVER w)::double precision, (sum(g.T) OVER w)::double precision,
           (max(g.S) OVER w)[2]
    FROM (SELECT a.STOK_ID, date_trunc('day', a.ISLEM_TARIHI) AS GUN,
                 count(*) FILTER (WHERE a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1) AS N,
                 coalesce(sum((a.MIKTAR + a.MAL_FAZLASI)::numeric) FILTER (WHERE a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1), 0) AS M,
                 coalesce(sum((a.MIKTAR * a.FIYAT)::numeric) FILTER (WHERE a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1), 0) AS T,
                 -- the day's last purchase, dated so that the latest one wins below
                 CASE WHEN count(*) FILTER (WHERE a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1) > 0 THEN
                   ARRAY[extract(epoch FROM date_trunc('day', a.ISLEM_TARIHI))::double precision,
                         (array_agg(a.FIYAT / (1 + a.KDV_ORANI / 100) ORDER BY a.ISLEM_TARIHI DESC, a.ID DESC)
                            FILTER (WHERE a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1))[1]] END AS S
          FROM STOK_HAREKET a
          WHERE ((a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1) OR a.FIS_TIPI IN (2, 3))
            AND a.ISLEM_TARIHI IS NOT NULL AND a.STOK_ID IS NOT NULL%s
          GROUP BY a.STOK_ID, date_trunc('day', a.ISLEM_TARIHI)) g
    WINDOW w AS (PARTITION BY g.STOK_ID ORDER BY g.GUN ROWS UNBOUNDED PRECEDING)$q$,
    CASE WHEN StokIdleri IS NULL THEN '' ELSE ' AND a.STOK_ID = ANY ($1)' END)
  USING StokIdleri;
END
$$
GO

-- Computes the rows of the given products again. The products are locked
-- first, in id order (a lock of the transaction, one per product): a writer
-- that waited there for another one reads, in the next statement, what the
-- other committed, so two transactions buying the same product never leave
-- the older answer, and two documents never wait for each other in a circle.
CREATE OR REPLACE FUNCTION dbo.StokAlisMaliyetleriniHesapla(StokIdleri integer[])
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  idler integer[];
BEGIN
  SELECT array_agg(DISTINCT u ORDER BY u) INTO idler FROM unnest(StokIdleri) AS u WHERE u IS NOT NULL;
  IF idler IS NULL THEN
    RETURN;
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext('STOK_ALIS_MALIYETI'), k.u) FROM unnest(idler) WITH ORDINALITY AS k(u, n) ORDER BY k.n;

  WITH y AS (SELECT * FROM dbo.StokAlisMaliyetleri(idler)),
  silinen AS (
    DELETE FROM STOK_ALIS_MALIYETI g
    WHERE g.STOK_ID = ANY (idler)
      AND NOT EXISTS (SELECT 1 FROM y WHERE y.STOK_ID = g.STOK_ID AND y.GUN = g.GUN))
  INSERT INTO STOK_ALIS_MALIYETI AS g (GUN, STOK_ID, ADET, MIKTAR, TUTAR, SON_MALIYET)
  SELECT y.GUN, y.STOK_ID, y.ADET, y.MIKTAR, y.TUTAR, y.SON_MALIYET FROM y
  ORDER BY y.STOK_ID, y.GUN
  ON CONFLICT (GUN, STOK_ID) DO UPDATE
    SET ADET = EXCLUDED.ADET, MIKTAR = EXCLUDED.MIKTAR, TUTAR = EXCLUDED.TUTAR, SON_MALIYET = EXCLUDED.SON_MALIYET
    WHERE (g.ADET, g.MIKTAR, g.TUTAR, g.SON_MALIYET)
          IS DISTINCT FROM (EXCLUDED.ADET, EXCLUDED.MIKTAR, EXCLUDED.TUTAR, EXCLUDED.SON_MALIYET);
END
$$
GO

-- The products whose purchases or sold lines one statement touched (an
-- update only where a column the rows depend on changed: a purchase's
-- figures, a line's product, kind, direction or day).
CREATE OR REPLACE FUNCTION dbo.StokAlisMaliyetiHareketten()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  idler integer[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(DISTINCT n.STOK_ID) INTO idler FROM yeni n
    WHERE ((n.HAREKET_TIPI = 1 AND n.FIS_TIPI = 1) OR n.FIS_TIPI IN (2, 3)) AND n.STOK_ID IS NOT NULL;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(DISTINCT o.STOK_ID) INTO idler FROM eski o
    WHERE ((o.HAREKET_TIPI = 1 AND o.FIS_TIPI = 1) OR o.FIS_TIPI IN (2, 3)) AND o.STOK_ID IS NOT NULL;
  ELSE
    SELECT array_agg(DISTINCT d.ID) INTO idler
    FROM (SELECT unnest(ARRAY[CASE WHEN (n.HAREKET_TIPI = 1 AND n.FIS_TIPI = 1) OR n.FIS_TIPI IN (2, 3) THEN n.STOK_ID END,
                              CASE WHEN (o.HAREKET_TIPI = 1 AND o.FIS_TIPI = 1) OR o.FIS_TIPI IN (2, 3) THEN o.STOK_ID END]) AS ID
          FROM yeni n FULL JOIN eski o ON o.ID = n.ID
          WHERE (n.STOK_ID, n.HAREKET_TIPI, n.FIS_TIPI, date_trunc('day', n.ISLEM_TARIHI), n.ID)
                IS DISTINCT FROM (o.STOK_ID, o.HAREKET_TIPI, o.FIS_TIPI, date_trunc('day', o.ISLEM_TARIHI), o.ID)
             OR (coalesce(n.HAREKET_TIPI = 1 AND n.FIS_TIPI = 1, false)
                 AND (n.ISLEM_TARIHI, n.MIKTAR, n.MAL_FAZLASI, n.FIYAT, n.KDV_ORANI)
                     IS DISTINCT FROM (o.ISLEM_TARIHI, o.MIKTAR, o.MAL_FAZLASI, o.FIYAT, o.KDV_ORANI))) d
    WHERE d.ID IS NOT NULL;
  END IF;
  IF idler IS NOT NULL THEN
    PERFORM dbo.StokAlisMaliyetleriniHesapla(idler);
  END IF;
  RETURN NULL;
END
$$
GO
CREATE OR REPLACE FUNCTION dbo.StokAlisMaliyetiBosalt()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM STOK_ALIS_MALIYETI;
  RETURN NULL;
END
$$
GO
DROP TRIGGER IF EXISTS TRG_STOK_HAREKET_ALIS_MALIYETI_INS ON STOK_HAREKET
GO
CREATE TRIGGER TRG_STOK_HAREKET_ALIS_MALIYETI_INS AFTER INSERT ON STOK_HAREKET
  REFERENCING NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokAlisMaliyetiHareketten()
GO
DROP TRIGGER IF EXISTS TRG_STOK_HAREKET_ALIS_MALIYETI_UPD ON STOK_HAREKET
GO
CREATE TRIGGER TRG_STOK_HAREKET_ALIS_MALIYETI_UPD AFTER UPDATE ON STOK_HAREKET
  REFERENCING OLD TABLE AS eski NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokAlisMaliyetiHareketten()
GO
DROP TRIGGER IF EXISTS TRG_STOK_HAREKET_ALIS_MALIYETI_DEL ON STOK_HAREKET
GO
CREATE TRIGGER TRG_STOK_HAREKET_ALIS_MALIYETI_DEL AFTER DELETE ON STOK_HAREKET
  REFERENCING OLD TABLE AS eski
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokAlisMaliyetiHareketten()
GO
DROP TRIGGER IF EXISTS TRG_STOK_HAREKET_ALIS_MALIYETI_TRUNC ON STOK_HAREKET
GO
CREATE TRIGGER TRG_STOK_HAREKET_ALIS_MALIYETI_TRUNC AFTER TRUNCATE ON STOK_HAREKET
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokAlisMaliyetiBosalt()
GO

-- Rebuilds the summary from the movements (after a bulk load that bypassed
-- the triggers, or to mend it). Movements cannot be written meanwhile.
-- Returns the number of rows.
CREATE OR REPLACE FUNCTION dbo.StokAlisMaliyetiOzetiniYenile()
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  LOCK TABLE STOK_HAREKET IN SHARE MODE;
  DELETE FROM STOK_ALIS_MALIYETI;
  INSERT INTO STOK_ALIS_MALIYETI (GUN, STOK_ID, ADET, MIKTAR, TUTAR, SON_MALIYET)
  SELECT y.GUN, y.STOK_ID, y.ADET, y.MIKTAR, y.TUTAR, y.SON_MALIYET FROM dbo.StokAlisMaliyetleri(NULL) y
  ORDER BY y.GUN, y.STOK_ID;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$
GO

-- Product days whose kept row does not tell the truth of the purchases
-- (empty when the summary is right): a row missing or left over, or other
-- figures.
DROP FUNCTION IF EXISTS dbo.StokAlisMaliyetiOzetiFarklari()
GO
CREATE FUNCTION dbo.StokAlisMaliyetiOzetiFarklari()
RETURNS TABLE (STOK_ID integer, GUN timestamp, OZET_ADET bigint, ADET bigint, OZET_MIKTAR double precision,
               MIKTAR double precision, OZET_TUTAR double precision, TUTAR double precision,
               OZET_SON_MALIYET double precision, SON_MALIYET double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT coalesce(g.STOK_ID, y.STOK_ID), coalesce(g.GUN, y.GUN), g.ADET, y.ADET, g.MIKTAR, y.MIKTAR, g.TUTAR, y.TUTAR,
         g.SON_MALIYET, y.SON_MALIYET
  FROM STOK_ALIS_MALIYETI g
  FULL JOIN dbo.StokAlisMaliyetleri(NULL) y ON y.STOK_ID = g.STOK_ID AND y.GUN = g.GUN
  WHERE g.STOK_ID IS NULL OR y.STOK_ID IS NULL
     OR (g.ADET, g.MIKTAR, g.TUTAR, g.SON_MALIYET) IS DISTINCT FROM (y.ADET, y.MIKTAR, y.TUTAR, y.SON_MALIYET);
END
$$
GO

-- A database that had purchases or sales before the summary existed starts
-- right; one kept by the triggers is left as it is.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM STOK_ALIS_MALIYETI)
     AND EXISTS (SELECT 1 FROM STOK_HAREKET WHERE (HAREKET_TIPI = 1 AND FIS_TIPI = 1) OR FIS_TIPI IN (2, 3)) THEN
    PERFORM dbo.StokAlisMaliyetiOzetiniYenile();
  END IF;
END
$$
GO
