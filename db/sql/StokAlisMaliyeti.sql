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
-- lines are read in, and whether a day's row is worked out from the
-- beginning or from the row before it), kept as such (ONDALIK_MIKTAR,
-- ONDALIK_TUTAR) and as double precision, as the lines are, for reading.
-- Kept by triggers on the movements, whoever writes them. The key leads
-- with the day, so a period's rows are one range of it.
CREATE TABLE IF NOT EXISTS STOK_ALIS_MALIYETI (
  GUN          timestamp NOT NULL,
  STOK_ID      integer NOT NULL,
  ADET         bigint NOT NULL,
  MIKTAR       double precision NOT NULL,
  TUTAR        double precision NOT NULL,
  SON_MALIYET  double precision,
  ONDALIK_MIKTAR  numeric NOT NULL,
  ONDALIK_TUTAR   numeric NOT NULL,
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

-- The rows of the given products from the given days on (every product
-- from its first day for NULL; a product given twice from its earlier day),
-- worked out from their purchases and sales as they stand, each product's
-- figures going on from its kept row before that day. Planned for the ids
-- given each time, so a few products are read through the product's index.
CREATE OR REPLACE FUNCTION dbo.StokAlisMaliyetleri(StokIdleri integer[], Gunler timestamp[])
RETURNS TABLE (GUN timestamp, STOK_ID integer, ADET bigint, MIKTAR double precision, TUTAR double precision,
               SON_MALIYET double precision, ONDALIK_MIKTAR numeric, ONDALIK_TUTAR numeric)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
BEGIN
  RETURN QUERY EXECUTE format($q$
    WITH u AS (SELECT x.ID, min(x.GUN) AS GUN FROM unnest($1, $2) AS x(ID, GUN) WHERE x.ID IS NOT NULL GROUP BY x.ID),
    g AS (
      SELECT a.STOK_ID, date_trunc('day', a.ISLEM_TARIHI) AS GUN, 1 AS K,
             count(*) FILTER (WHERE a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1) AS N,
             coalesce(sum((a.MIKTAR + a.MAL_FAZLASI)::numeric) FILTER (WHERE a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1), 0) AS M,
             coalesce(sum((a.MIKTAR * a.FIYAT)::numeric) FILTER (WHERE a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1), 0) AS T,
             -- the day's last purchase, dated so that the latest one wins below
             CASE WHEN count(*) FILTER (WHERE a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1) > 0 THEN
               ARRAY[extract(epoch FROM date_trunc('day', a.ISLEM_TARIHI))::double precision,
                     (array_agg(a.FIYAT / (1 + a.KDV_ORANI / 100) ORDER BY a.ISLEM_TARIHI DESC, a.ID DESC)
                        FILTER (WHERE a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1))[1]] END AS S
      FROM STOK_HAREKET a%s
      WHERE ((a.HAREKET_TIPI = 1 AND a.FIS_TIPI = 1) OR a.FIS_TIPI IN (2, 3))
        AND a.ISLEM_TARIHI IS NOT NULL AND a.STOK_ID IS NOT NULL
      GROUP BY a.STOK_ID, date_trunc('day', a.ISLEM_TARIHI)
      %s)
    SELECT g.GUN, g.STOK_ID, g.ADET, g.ONDALIK_MIKTAR::double precision, g.ONDALIK_TUTAR::double precision, g.SON,
           g.ONDALIK_MIKTAR, g.ONDALIK_TUTAR
    FROM (SELECT g.*, (sum(g.N) OVER w)::bigint AS ADET, sum(g.M) OVER w AS ONDALIK_MIKTAR,
                 sum(g.T) OVER w AS ONDALIK_TUTAR, (max(g.S) OVER w)[2] AS SON
          FROM g WINDOW w AS (PARTITION BY g.STOK_ID ORDER BY g.GUN, g.K ROWS UNBOUNDED PRECEDING)) g
    WHERE g.K = 1$q$,
    CASE WHEN StokIdleri IS NULL THEN ''
         ELSE ' JOIN u ON u.ID = a.STOK_ID AND a.ISLEM_TARIHI >= u.GUN' END,
    -- the kept row before the first day worked out, as the sums' start
    CASE WHEN StokIdleri IS NULL THEN ''
         ELSE 'UNION ALL SELECT u.ID, b.GUN, 0, b.ADET, b.ONDALIK_MIKTAR, b.ONDALIK_TUTAR,
                 CASE WHEN b.ADET > 0 THEN ARRAY[extract(epoch FROM b.GUN)::double precision, b.SON_MALIYET] END
               FROM u CROSS JOIN LATERAL (SELECT k.GUN, k.ADET, k.ONDALIK_MIKTAR, k.ONDALIK_TUTAR, k.SON_MALIYET
                                          FROM STOK_ALIS_MALIYETI k WHERE k.STOK_ID = u.ID AND k.GUN < u.GUN
                                          ORDER BY k.GUN DESC LIMIT 1) b' END)
  USING StokIdleri, Gunler;
END
$$
GO

-- Computes the rows of the given products again from the given days on
-- (aGunler[i] for aStokIdleri[i]). The products are locked first, in id
-- order (a lock of the transaction, one per product): a writer that waited
-- there for another one reads, in the next statement, what the other
-- committed, so two transactions moving the same product never leave the
-- older answer, and two documents never wait for each other in a circle.
CREATE OR REPLACE FUNCTION dbo.StokAlisMaliyetleriniHesapla(StokIdleri integer[], Gunler timestamp[])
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

  WITH u AS (SELECT x.ID, min(x.GUN) AS GUN FROM unnest(StokIdleri, Gunler) AS x(ID, GUN) WHERE x.ID IS NOT NULL GROUP BY x.ID),
  y AS (SELECT * FROM dbo.StokAlisMaliyetleri(StokIdleri, Gunler)),
  silinen AS (
    DELETE FROM STOK_ALIS_MALIYETI g USING u
    WHERE g.STOK_ID = u.ID AND g.GUN >= u.GUN
      AND NOT EXISTS (SELECT 1 FROM y WHERE y.STOK_ID = g.STOK_ID AND y.GUN = g.GUN))
  INSERT INTO STOK_ALIS_MALIYETI AS g (GUN, STOK_ID, ADET, MIKTAR, TUTAR, SON_MALIYET, ONDALIK_MIKTAR, ONDALIK_TUTAR)
  SELECT y.GUN, y.STOK_ID, y.ADET, y.MIKTAR, y.TUTAR, y.SON_MALIYET, y.ONDALIK_MIKTAR, y.ONDALIK_TUTAR FROM y
  ORDER BY y.STOK_ID, y.GUN
  ON CONFLICT (GUN, STOK_ID) DO UPDATE
    SET ADET = EXCLUDED.ADET, MIKTAR = EXCLUDED.MIKTAR, TUTAR = EXCLUDED.TUTAR, SON_MALIYET = EXCLUDED.SON_MALIYET,
        ONDALIK_MIKTAR = EXCLUDED.ONDALIK_MIKTAR, ONDALIK_TUTAR = EXCLUDED.ONDALIK_TUTAR
    WHERE (g.ADET, g.SON_MALIYET, g.ONDALIK_MIKTAR, g.ONDALIK_TUTAR)
          IS DISTINCT FROM (EXCLUDED.ADET, EXCLUDED.SON_MALIYET, EXCLUDED.ONDALIK_MIKTAR, EXCLUDED.ONDALIK_TUTAR);
END
$$
GO

-- The products whose purchases or sold lines one statement touched, each
-- from the earliest day touched (an update only where a column the rows
-- depend on changed: a purchase's figures, a line's product, kind,
-- direction or day).
CREATE OR REPLACE FUNCTION dbo.StokAlisMaliyetiHareketten()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  idler integer[];
  gunler timestamp[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(d.STOK_ID), array_agg(d.GUN) INTO idler, gunler
    FROM (SELECT n.STOK_ID, min(date_trunc('day', n.ISLEM_TARIHI)) AS GUN FROM yeni n
          WHERE ((n.HAREKET_TIPI = 1 AND n.FIS_TIPI = 1) OR n.FIS_TIPI IN (2, 3))
            AND n.STOK_ID IS NOT NULL AND n.ISLEM_TARIHI IS NOT NULL
          GROUP BY n.STOK_ID) d;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(d.STOK_ID), array_agg(d.GUN) INTO idler, gunler
    FROM (SELECT o.STOK_ID, min(date_trunc('day', o.ISLEM_TARIHI)) AS GUN FROM eski o
          WHERE ((o.HAREKET_TIPI = 1 AND o.FIS_TIPI = 1) OR o.FIS_TIPI IN (2, 3))
            AND o.STOK_ID IS NOT NULL AND o.ISLEM_TARIHI IS NOT NULL
          GROUP BY o.STOK_ID) d;
  ELSE
    SELECT array_agg(d.STOK_ID), array_agg(d.GUN) INTO idler, gunler
    FROM (SELECT x.STOK_ID, min(x.GUN) AS GUN
          FROM (SELECT n.STOK_ID AS YENI_STOK, date_trunc('day', n.ISLEM_TARIHI) AS YENI_GUN,
                       (n.HAREKET_TIPI = 1 AND n.FIS_TIPI = 1) OR n.FIS_TIPI IN (2, 3) AS YENI_ILGILI,
                       o.STOK_ID AS ESKI_STOK, date_trunc('day', o.ISLEM_TARIHI) AS ESKI_GUN,
                       (o.HAREKET_TIPI = 1 AND o.FIS_TIPI = 1) OR o.FIS_TIPI IN (2, 3) AS ESKI_ILGILI
                FROM yeni n FULL JOIN eski o ON o.ID = n.ID
                WHERE (n.STOK_ID, n.HAREKET_TIPI, n.FIS_TIPI, date_trunc('day', n.ISLEM_TARIHI), n.ID)
                      IS DISTINCT FROM (o.STOK_ID, o.HAREKET_TIPI, o.FIS_TIPI, date_trunc('day', o.ISLEM_TARIHI), o.ID)
                   OR (coalesce(n.HAREKET_TIPI = 1 AND n.FIS_TIPI = 1, false)
                       AND (n.ISLEM_TARIHI, n.MIKTAR, n.MAL_FAZLASI, n.FIYAT, n.KDV_ORANI)
                           IS DISTINCT FROM (o.ISLEM_TARIHI, o.MIKTAR, o.MAL_FAZLASI, o.FIYAT, o.KDV_ORANI))) c
          CROSS JOIN LATERAL (VALUES (CASE WHEN c.YENI_ILGILI THEN c.YENI_STOK END, c.YENI_GUN),
                                     (CASE WHEN c.ESKI_ILGILI THEN c.ESKI_STOK END, c.ESKI_GUN)) AS x(STOK_ID, GUN)
          WHERE x.STOK_ID IS NOT NULL AND x.GUN IS NOT NULL
          GROUP BY x.STOK_ID) d;
  END IF;
  IF idler IS NOT NULL THEN
    PERFORM dbo.StokAlisMaliyetleriniHesapla(idler, gunler);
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
  INSERT INTO STOK_ALIS_MALIYETI (GUN, STOK_ID, ADET, MIKTAR, TUTAR, SON_MALIYET, ONDALIK_MIKTAR, ONDALIK_TUTAR)
  SELECT y.GUN, y.STOK_ID, y.ADET, y.MIKTAR, y.TUTAR, y.SON_MALIYET, y.ONDALIK_MIKTAR, y.ONDALIK_TUTAR
  FROM dbo.StokAlisMaliyetleri(NULL, NULL) y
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
  FULL JOIN dbo.StokAlisMaliyetleri(NULL, NULL) y ON y.STOK_ID = g.STOK_ID AND y.GUN = g.GUN
  WHERE g.STOK_ID IS NULL OR y.STOK_ID IS NULL
     OR (g.ADET, g.MIKTAR, g.TUTAR, g.SON_MALIYET, g.ONDALIK_MIKTAR, g.ONDALIK_TUTAR)
        IS DISTINCT FROM (y.ADET, y.MIKTAR, y.TUTAR, y.SON_MALIYET, y.ONDALIK_MIKTAR, y.ONDALIK_TUTAR);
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
