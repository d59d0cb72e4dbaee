-- The sale price in force per product, kept beside the dated price rows so
-- that the lists do not pick the latest row of every product on each call.
-- Runs after DatabaseObjects.sql (name order); every statement may run again
-- on an existing database.
--
-- One row per product that has sale price rows (FIYAT_TIPI 2): the row in
-- force (ID, FIYAT and ISLEM_TARIHI; NULL when none is in force yet), its
-- price rounded to 2 decimals as the lists show it (YUVARLAK_FIYAT), and
-- SONRAKI_TARIHI, the date of the first later row (NULL when there is none).
-- A row is the price in force at every moment from ISLEM_TARIHI up to, not
-- including, SONRAKI_TARIHI, whenever it was computed: a price dated tomorrow
-- ends the window, and a list read tomorrow sees that the row no longer holds
-- and reads the price rows of that product itself (dbo.SatisFiyatiGecerli).
-- No row: the product has no sale price, its price is 0.
CREATE TABLE IF NOT EXISTS STOK_SATIS_FIYATI (
  STOK_ID         integer PRIMARY KEY,
  FIYAT_ID        integer,
  FIYAT           double precision,
  YUVARLAK_FIYAT  double precision,
  ISLEM_TARIHI    timestamp,
  SONRAKI_TARIHI  timestamp
)
GO
-- The rows whose window ends, for moving them on.
CREATE INDEX IF NOT EXISTS IDX_STOK_SATIS_FIYATI_SONRAKI ON STOK_SATIS_FIYATI (SONRAKI_TARIHI)
  WHERE SONRAKI_TARIHI IS NOT NULL
GO

-- Whether a kept row holds at the moment An. Written inline by the planner
-- (a plain immutable expression), so a list pays nothing for the call.
CREATE OR REPLACE FUNCTION dbo.SatisFiyatiGecerli(IslemTarihi timestamp, SonrakiTarihi timestamp, An timestamp)
RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT ($1 IS NULL OR $1 <= $3) AND ($2 IS NULL OR $3 < $2) $$
GO

-- Computes the rows of the given products again from their price rows, as
-- they stand at the start of the transaction. The rows are locked first, in
-- product id order (a missing one is made): a writer that waited there for
-- another one reads, in the next statement, what the other committed, so two
-- transactions pricing the same product never leave the older answer.
CREATE OR REPLACE FUNCTION dbo.StokSatisFiyatlariniHesapla(StokIdleri integer[])
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  an constant timestamp := localtimestamp;
BEGIN
  INSERT INTO STOK_SATIS_FIYATI AS g (STOK_ID)
  SELECT u FROM unnest(StokIdleri) AS u WHERE u IS NOT NULL ORDER BY u
  ON CONFLICT (STOK_ID) DO UPDATE SET FIYAT_ID = g.FIYAT_ID WHERE false;

  UPDATE STOK_SATIS_FIYATI g
  SET FIYAT_ID = c.ID, FIYAT = c.FIYAT, YUVARLAK_FIYAT = round(c.FIYAT::numeric, 2)::double precision,
      ISLEM_TARIHI = c.ISLEM_TARIHI,
      SONRAKI_TARIHI = (SELECT min(x.ISLEM_TARIHI) FROM STOK_FIYAT x
                        WHERE x.STOK_ID = u.ID AND x.FIYAT_TIPI = 2 AND x.ISLEM_TARIHI > an)
  FROM unnest(StokIdleri) AS u(ID)
  LEFT JOIN LATERAL (SELECT f.ID, f.FIYAT, f.ISLEM_TARIHI
                     FROM STOK_FIYAT f
                     WHERE f.STOK_ID = u.ID AND f.FIYAT_TIPI = 2 AND f.ISLEM_TARIHI <= an
                     ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC
                     LIMIT 1) c ON true
  WHERE g.STOK_ID = u.ID;

  DELETE FROM STOK_SATIS_FIYATI g
  WHERE g.STOK_ID = ANY (StokIdleri)
    AND NOT EXISTS (SELECT 1 FROM STOK_FIYAT f WHERE f.STOK_ID = g.STOK_ID AND f.FIYAT_TIPI = 2);
END
$$
GO

-- The products whose sale price rows one statement touched.
CREATE OR REPLACE FUNCTION dbo.StokSatisFiyatiOzetiniGuncelle()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  idler integer[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(DISTINCT n.STOK_ID) INTO idler FROM yeni n WHERE n.FIYAT_TIPI = 2 AND n.STOK_ID IS NOT NULL;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(DISTINCT o.STOK_ID) INTO idler FROM eski o WHERE o.FIYAT_TIPI = 2 AND o.STOK_ID IS NOT NULL;
  ELSE
    SELECT array_agg(DISTINCT d.STOK_ID) INTO idler
    FROM (SELECT n.STOK_ID FROM yeni n WHERE n.FIYAT_TIPI = 2
          UNION ALL
          SELECT o.STOK_ID FROM eski o WHERE o.FIYAT_TIPI = 2) d
    WHERE d.STOK_ID IS NOT NULL;
  END IF;
  IF idler IS NOT NULL THEN
    PERFORM dbo.StokSatisFiyatlariniHesapla(idler);
  END IF;
  RETURN NULL;
END
$$
GO
CREATE OR REPLACE FUNCTION dbo.StokSatisFiyatiOzetiniBosalt()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM STOK_SATIS_FIYATI;
  RETURN NULL;
END
$$
GO
DROP TRIGGER IF EXISTS TRG_STOK_FIYAT_SATIS_INS ON STOK_FIYAT
GO
CREATE TRIGGER TRG_STOK_FIYAT_SATIS_INS AFTER INSERT ON STOK_FIYAT
  REFERENCING NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokSatisFiyatiOzetiniGuncelle()
GO
DROP TRIGGER IF EXISTS TRG_STOK_FIYAT_SATIS_UPD ON STOK_FIYAT
GO
CREATE TRIGGER TRG_STOK_FIYAT_SATIS_UPD AFTER UPDATE ON STOK_FIYAT
  REFERENCING OLD TABLE AS eski NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokSatisFiyatiOzetiniGuncelle()
GO
DROP TRIGGER IF EXISTS TRG_STOK_FIYAT_SATIS_DEL ON STOK_FIYAT
GO
CREATE TRIGGER TRG_STOK_FIYAT_SATIS_DEL AFTER DELETE ON STOK_FIYAT
  REFERENCING OLD TABLE AS eski
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokSatisFiyatiOzetiniGuncelle()
GO
DROP TRIGGER IF EXISTS TRG_STOK_FIYAT_SATIS_TRUNC ON STOK_FIYAT
GO
CREATE TRIGGER TRG_STOK_FIYAT_SATIS_TRUNC AFTER TRUNCATE ON STOK_FIYAT
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.StokSatisFiyatiOzetiniBosalt()
GO

-- Moves on the rows whose window has ended by now (a price that came into
-- force since): the lists would read those products' price rows each time.
-- The product list's kept rows of those products are taken first, in
-- product order, as every writer of prices takes them (a workstation that
-- wrote a product's packs and now writes its price holds the kept row and
-- then wants this row). Returns the number of products computed again.
CREATE OR REPLACE FUNCTION dbo.StokSatisFiyatiOzetiniIlerlet()
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  idler integer[];
BEGIN
  SELECT array_agg(g.STOK_ID ORDER BY g.STOK_ID) INTO idler
  FROM STOK_SATIS_FIYATI g
  WHERE g.SONRAKI_TARIHI <= localtimestamp;
  IF idler IS NULL THEN
    RETURN 0;
  END IF;
  IF to_regclass('stok_liste_ozeti') IS NOT NULL THEN
    PERFORM dbo.StokListeOzetiniKilitle(idler);
  END IF;
  PERFORM dbo.StokSatisFiyatlariniHesapla(idler);
  RETURN cardinality(idler);
END
$$
GO

-- Rebuilds the summary from the price rows (after a bulk load that bypassed
-- the triggers, or to mend it). The product list's kept rows are taken
-- first, then this summary's rows, each in product order, as every writer of
-- prices takes them (dbo.StokListeOzetiniKilitle); before the kept rows
-- exist (the objects script's first run) the price rows are held instead.
-- Returns the number of products.
CREATE OR REPLACE FUNCTION dbo.StokSatisFiyatiOzetiniYenile()
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  an constant timestamp := localtimestamp;
  n integer;
BEGIN
  IF to_regclass('stok_liste_ozeti') IS NULL THEN
    LOCK TABLE STOK_FIYAT IN SHARE MODE;
  ELSE
    PERFORM dbo.StokListeOzetiniKilitle(NULL);
    PERFORM 1 FROM STOK_SATIS_FIYATI g ORDER BY g.STOK_ID FOR UPDATE;
  END IF;
  DELETE FROM STOK_SATIS_FIYATI g
  WHERE NOT EXISTS (SELECT 1 FROM STOK_FIYAT f WHERE f.STOK_ID = g.STOK_ID AND f.FIYAT_TIPI = 2);
  INSERT INTO STOK_SATIS_FIYATI AS g (STOK_ID, FIYAT_ID, FIYAT, YUVARLAK_FIYAT, ISLEM_TARIHI, SONRAKI_TARIHI)
  SELECT k.STOK_ID, c.ID, c.FIYAT, round(c.FIYAT::numeric, 2)::double precision, c.ISLEM_TARIHI, k.SONRAKI
  FROM (SELECT f.STOK_ID, min(f.ISLEM_TARIHI) FILTER (WHERE f.ISLEM_TARIHI > an) AS SONRAKI
        FROM STOK_FIYAT f
        WHERE f.FIYAT_TIPI = 2 AND f.STOK_ID IS NOT NULL
        GROUP BY f.STOK_ID) k
  LEFT JOIN (SELECT DISTINCT ON (f.STOK_ID) f.STOK_ID, f.ID, f.FIYAT, f.ISLEM_TARIHI
             FROM STOK_FIYAT f
             WHERE f.FIYAT_TIPI = 2 AND f.ISLEM_TARIHI <= an
             ORDER BY f.STOK_ID, f.ISLEM_TARIHI DESC, f.ID DESC) c ON c.STOK_ID = k.STOK_ID
  ORDER BY k.STOK_ID
  ON CONFLICT (STOK_ID) DO UPDATE
    SET FIYAT_ID = EXCLUDED.FIYAT_ID, FIYAT = EXCLUDED.FIYAT, YUVARLAK_FIYAT = EXCLUDED.YUVARLAK_FIYAT,
        ISLEM_TARIHI = EXCLUDED.ISLEM_TARIHI, SONRAKI_TARIHI = EXCLUDED.SONRAKI_TARIHI;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$
GO

-- Products whose kept row does not tell the truth of their price rows (empty
-- when the summary is right): a row missing or left over, or one whose row
-- in force or next date differ from the price rows at the start of its own
-- window (a row that is merely past its window is not a difference).
DROP FUNCTION IF EXISTS dbo.StokSatisFiyatiOzetiFarklari()
GO
CREATE FUNCTION dbo.StokSatisFiyatiOzetiFarklari()
RETURNS TABLE (STOK_ID integer, OZET_FIYAT_ID integer, FIYAT_ID integer,
               OZET_SONRAKI_TARIHI timestamp, SONRAKI_TARIHI timestamp)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  WITH urun AS (
      SELECT DISTINCT f.STOK_ID FROM STOK_FIYAT f WHERE f.FIYAT_TIPI = 2 AND f.STOK_ID IS NOT NULL
  ), karsi AS (
      SELECT coalesce(g.STOK_ID, u.STOK_ID) AS STOK_ID, g.STOK_ID IS NOT NULL AS OZETTE,
             u.STOK_ID IS NOT NULL AS FIYATLI, g.FIYAT_ID AS O_ID, g.FIYAT AS O_FIYAT,
             g.YUVARLAK_FIYAT AS O_YUVARLAK,
             g.ISLEM_TARIHI AS O_TARIH, g.SONRAKI_TARIHI AS O_SONRAKI,
             coalesce(g.ISLEM_TARIHI, '-infinity'::timestamp) AS BAS
      FROM STOK_SATIS_FIYATI g
      FULL JOIN urun u ON u.STOK_ID = g.STOK_ID
  ), hesap AS (
      SELECT k.*, c.ID AS H_ID, c.FIYAT AS H_FIYAT, c.ISLEM_TARIHI AS H_TARIH,
             (SELECT min(x.ISLEM_TARIHI) FROM STOK_FIYAT x
              WHERE x.STOK_ID = k.STOK_ID AND x.FIYAT_TIPI = 2 AND x.ISLEM_TARIHI > k.BAS) AS H_SONRAKI
      FROM karsi k
      LEFT JOIN LATERAL (SELECT f.ID, f.FIYAT, f.ISLEM_TARIHI FROM STOK_FIYAT f
                         WHERE f.STOK_ID = k.STOK_ID AND f.FIYAT_TIPI = 2 AND f.ISLEM_TARIHI <= k.BAS
                         ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) c ON true
  )
  SELECT h.STOK_ID, h.O_ID, h.H_ID, h.O_SONRAKI, h.H_SONRAKI
  FROM hesap h
  WHERE NOT h.OZETTE OR NOT h.FIYATLI
     OR h.O_ID IS DISTINCT FROM h.H_ID
     OR h.O_FIYAT IS DISTINCT FROM h.H_FIYAT::double precision
     OR h.O_YUVARLAK IS DISTINCT FROM round(h.H_FIYAT::numeric, 2)::double precision
     OR h.O_TARIH IS DISTINCT FROM h.H_TARIH
     OR h.O_SONRAKI IS DISTINCT FROM h.H_SONRAKI;
END
$$
GO

-- A database that had prices before the summary existed starts right; one
-- kept by the triggers is left as it is (see the quantity summary's end).
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM STOK_SATIS_FIYATI)
     AND EXISTS (SELECT 1 FROM STOK_FIYAT f WHERE f.FIYAT_TIPI = 2 AND f.STOK_ID IS NOT NULL) THEN
    PERFORM dbo.StokSatisFiyatiOzetiniYenile();
  END IF;
END
$$
GO
