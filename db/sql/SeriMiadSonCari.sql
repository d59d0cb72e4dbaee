-- The accounts of each pack's last movements, kept beside the serial
-- movements so that the serial last-state list does not sort every serial
-- movement with its line and document on each call. Runs after
-- DatabaseObjects.sql (name order); every statement may run again on an
-- existing database.
--
-- One row per serial that has serial movements:
--   SON_CARI_ID    the account of the document of its most recently created
--                  movement (latest CREATION_TIME, then the higher ID);
--   GIRIS_CARI_ID  the account of the latest-dated document (TARIH, then the
--                  higher document ID) among its incoming movements
--                  (HAREKET_TIPI 1) whose document has an account.
-- Kept by triggers on the serial movements, on a line's document and on a
-- document's account and date, whoever writes them.
CREATE TABLE IF NOT EXISTS SERI_MIAD_SON_CARI (
  SERI_MIAD_ID   integer PRIMARY KEY,
  SON_CARI_ID    integer,
  GIRIS_CARI_ID  integer
)
GO

-- The two accounts of the given serials (every serial for NULL), worked out
-- from their movements as they stand. Planned for the ids given each time,
-- so a few serials are read through the serial's index.
CREATE OR REPLACE FUNCTION dbo.SeriMiadSonCarileri(SeriIdleri integer[])
RETURNS TABLE (SERI_MIAD_ID integer, SON_CARI_ID integer, GIRIS_CARI_ID integer)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
BEGIN
  RETURN QUERY EXECUTE format($q$
    SELECT DISTINCT ON (m.SERI_MIAD_ID) m.SERI_MIAD_ID, m.CARI_ID,
           first_value(CASE WHEN m.GIRIS THEN m.CARI_ID END) OVER (PARTITION BY m.SERI_MIAD_ID
             ORDER BY m.GIRIS DESC, m.TARIH DESC, m.FIS_ID DESC
             ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)
    FROM (SELECT smh.SERI_MIAD_ID, smh.CREATION_TIME, smh.ID, f.CARI_ID, f.TARIH, f.ID AS FIS_ID,
                 coalesce(smh.HAREKET_TIPI = 1 AND f.CARI_ID IS NOT NULL, false) AS GIRIS
          FROM SERI_MIAD_HAREKET smh
          LEFT JOIN STOK_HAREKET h ON h.ID = smh.STOK_HAREKET_ID
          LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID
          WHERE smh.SERI_MIAD_ID IS NOT NULL%s) m
    ORDER BY m.SERI_MIAD_ID, m.CREATION_TIME DESC NULLS LAST, m.ID DESC$q$,
    CASE WHEN SeriIdleri IS NULL THEN '' ELSE ' AND smh.SERI_MIAD_ID = ANY ($1)' END)
  USING SeriIdleri;
END
$$
GO

-- Computes the rows of the given serials again. The rows are locked first,
-- in serial id order (a missing one is made): a writer that waited there for
-- another one reads, in the next statement, what the other committed, so two
-- transactions moving the same pack never leave the older answer.
CREATE OR REPLACE FUNCTION dbo.SeriMiadSonCarileriniHesapla(SeriIdleri integer[])
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO SERI_MIAD_SON_CARI AS g (SERI_MIAD_ID)
  SELECT DISTINCT u FROM unnest(SeriIdleri) AS u WHERE u IS NOT NULL ORDER BY u
  ON CONFLICT (SERI_MIAD_ID) DO UPDATE SET SON_CARI_ID = g.SON_CARI_ID WHERE false;

  UPDATE SERI_MIAD_SON_CARI g
  SET SON_CARI_ID = h.SON_CARI_ID, GIRIS_CARI_ID = h.GIRIS_CARI_ID
  FROM dbo.SeriMiadSonCarileri(SeriIdleri) h
  WHERE g.SERI_MIAD_ID = h.SERI_MIAD_ID
    AND (g.SON_CARI_ID, g.GIRIS_CARI_ID) IS DISTINCT FROM (h.SON_CARI_ID, h.GIRIS_CARI_ID);

  DELETE FROM SERI_MIAD_SON_CARI g
  WHERE g.SERI_MIAD_ID = ANY (SeriIdleri)
    AND NOT EXISTS (SELECT 1 FROM SERI_MIAD_HAREKET x WHERE x.SERI_MIAD_ID = g.SERI_MIAD_ID);
END
$$
GO

-- The serials whose movements one statement touched (an update only where
-- a column the accounts depend on changed).
CREATE OR REPLACE FUNCTION dbo.SeriMiadSonCariHareketten()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  idler integer[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(DISTINCT n.SERI_MIAD_ID) INTO idler FROM yeni n WHERE n.SERI_MIAD_ID IS NOT NULL;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(DISTINCT o.SERI_MIAD_ID) INTO idler FROM eski o WHERE o.SERI_MIAD_ID IS NOT NULL;
  ELSE
    SELECT array_agg(DISTINCT d.ID) INTO idler
    FROM (SELECT unnest(ARRAY[n.SERI_MIAD_ID, o.SERI_MIAD_ID]) AS ID
          FROM yeni n FULL JOIN eski o ON o.ID = n.ID
          WHERE (n.SERI_MIAD_ID, n.CREATION_TIME, n.HAREKET_TIPI, n.STOK_HAREKET_ID, n.ID)
                IS DISTINCT FROM (o.SERI_MIAD_ID, o.CREATION_TIME, o.HAREKET_TIPI, o.STOK_HAREKET_ID, o.ID)) d
    WHERE d.ID IS NOT NULL;
  END IF;
  IF idler IS NOT NULL THEN
    PERFORM dbo.SeriMiadSonCarileriniHesapla(idler);
  END IF;
  RETURN NULL;
END
$$
GO
CREATE OR REPLACE FUNCTION dbo.SeriMiadSonCariBosalt()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM SERI_MIAD_SON_CARI;
  RETURN NULL;
END
$$
GO
-- A line moved to another document: the serials of that line.
CREATE OR REPLACE FUNCTION dbo.SeriMiadSonCariSatirdan()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  idler integer[];
BEGIN
  SELECT array_agg(DISTINCT smh.SERI_MIAD_ID) INTO idler
  FROM SERI_MIAD_HAREKET smh WHERE smh.STOK_HAREKET_ID = NEW.ID AND smh.SERI_MIAD_ID IS NOT NULL;
  IF idler IS NOT NULL THEN
    PERFORM dbo.SeriMiadSonCarileriniHesapla(idler);
  END IF;
  RETURN NULL;
END
$$
GO
-- A document's account or date changed: the serials of its lines.
CREATE OR REPLACE FUNCTION dbo.SeriMiadSonCariBelgeden()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  idler integer[];
BEGIN
  SELECT array_agg(DISTINCT smh.SERI_MIAD_ID) INTO idler
  FROM STOK_HAREKET h JOIN SERI_MIAD_HAREKET smh ON smh.STOK_HAREKET_ID = h.ID
  WHERE h.STOK_FIS_ID = NEW.ID AND smh.SERI_MIAD_ID IS NOT NULL;
  IF idler IS NOT NULL THEN
    PERFORM dbo.SeriMiadSonCarileriniHesapla(idler);
  END IF;
  RETURN NULL;
END
$$
GO
DROP TRIGGER IF EXISTS TRG_SERI_MIAD_HAREKET_SON_CARI_INS ON SERI_MIAD_HAREKET
GO
CREATE TRIGGER TRG_SERI_MIAD_HAREKET_SON_CARI_INS AFTER INSERT ON SERI_MIAD_HAREKET
  REFERENCING NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.SeriMiadSonCariHareketten()
GO
DROP TRIGGER IF EXISTS TRG_SERI_MIAD_HAREKET_SON_CARI_UPD ON SERI_MIAD_HAREKET
GO
CREATE TRIGGER TRG_SERI_MIAD_HAREKET_SON_CARI_UPD AFTER UPDATE ON SERI_MIAD_HAREKET
  REFERENCING OLD TABLE AS eski NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.SeriMiadSonCariHareketten()
GO
DROP TRIGGER IF EXISTS TRG_SERI_MIAD_HAREKET_SON_CARI_DEL ON SERI_MIAD_HAREKET
GO
CREATE TRIGGER TRG_SERI_MIAD_HAREKET_SON_CARI_DEL AFTER DELETE ON SERI_MIAD_HAREKET
  REFERENCING OLD TABLE AS eski
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.SeriMiadSonCariHareketten()
GO
DROP TRIGGER IF EXISTS TRG_SERI_MIAD_HAREKET_SON_CARI_TRUNC ON SERI_MIAD_HAREKET
GO
CREATE TRIGGER TRG_SERI_MIAD_HAREKET_SON_CARI_TRUNC AFTER TRUNCATE ON SERI_MIAD_HAREKET
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.SeriMiadSonCariBosalt()
GO
-- Row triggers on the lines and documents: they fire only where the column
-- changed, so the many writes that leave it alone pay nothing.
DROP TRIGGER IF EXISTS TRG_STOK_HAREKET_SERI_SON_CARI ON STOK_HAREKET
GO
CREATE TRIGGER TRG_STOK_HAREKET_SERI_SON_CARI AFTER UPDATE OF STOK_FIS_ID ON STOK_HAREKET
  FOR EACH ROW WHEN (OLD.STOK_FIS_ID IS DISTINCT FROM NEW.STOK_FIS_ID)
  EXECUTE FUNCTION dbo.SeriMiadSonCariSatirdan()
GO
DROP TRIGGER IF EXISTS TRG_STOK_FIS_SERI_SON_CARI ON STOK_FIS
GO
CREATE TRIGGER TRG_STOK_FIS_SERI_SON_CARI AFTER UPDATE OF CARI_ID, TARIH ON STOK_FIS
  FOR EACH ROW WHEN (OLD.CARI_ID IS DISTINCT FROM NEW.CARI_ID OR OLD.TARIH IS DISTINCT FROM NEW.TARIH)
  EXECUTE FUNCTION dbo.SeriMiadSonCariBelgeden()
GO

-- Rebuilds the summary from the serial movements (after a bulk load that
-- bypassed the triggers, or to mend it). Serial movements, lines and
-- documents cannot be written meanwhile. Returns the number of serials.
CREATE OR REPLACE FUNCTION dbo.SeriMiadSonCariOzetiniYenile()
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  LOCK TABLE SERI_MIAD_HAREKET, STOK_HAREKET, STOK_FIS IN SHARE MODE;
  DELETE FROM SERI_MIAD_SON_CARI;
  INSERT INTO SERI_MIAD_SON_CARI (SERI_MIAD_ID, SON_CARI_ID, GIRIS_CARI_ID)
  SELECT h.SERI_MIAD_ID, h.SON_CARI_ID, h.GIRIS_CARI_ID FROM dbo.SeriMiadSonCarileri(NULL) h;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$
GO

-- Serials whose kept row does not tell the truth of their movements (empty
-- when the summary is right): a row missing or left over, or other accounts.
DROP FUNCTION IF EXISTS dbo.SeriMiadSonCariOzetiFarklari()
GO
CREATE FUNCTION dbo.SeriMiadSonCariOzetiFarklari()
RETURNS TABLE (SERI_MIAD_ID integer, OZET_SON_CARI_ID integer, SON_CARI_ID integer,
               OZET_GIRIS_CARI_ID integer, GIRIS_CARI_ID integer)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT coalesce(g.SERI_MIAD_ID, h.SERI_MIAD_ID), g.SON_CARI_ID, h.SON_CARI_ID, g.GIRIS_CARI_ID, h.GIRIS_CARI_ID
  FROM SERI_MIAD_SON_CARI g
  FULL JOIN dbo.SeriMiadSonCarileri(NULL) h ON h.SERI_MIAD_ID = g.SERI_MIAD_ID
  WHERE g.SERI_MIAD_ID IS NULL OR h.SERI_MIAD_ID IS NULL
     OR (g.SON_CARI_ID, g.GIRIS_CARI_ID) IS DISTINCT FROM (h.SON_CARI_ID, h.GIRIS_CARI_ID);
END
$$
GO

-- A database that had serial movements before the summary existed starts
-- right; one kept by the triggers is left as it is.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM SERI_MIAD_SON_CARI) AND EXISTS (SELECT 1 FROM SERI_MIAD_HAREKET) THEN
    PERFORM dbo.SeriMiadSonCariOzetiniYenile();
  END IF;
END
$$
GO
