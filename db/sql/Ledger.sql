-- The account ledger, the invoice-closing rows and the invoice look-ups.
-- Every statement may run again on an existing database.

-- A card's ledger in date order and its debit and credit sums, read from
-- the index alone.
CREATE INDEX IF NOT EXISTS IDX_CKBHAREKET_CARI_TARIH ON CKBHAREKET (CARI_ID, ISLEM_TARIHI) INCLUDE (BORC, ALACAK)
GO
-- Both links of a closing row: an invoice's payments, a payment's invoices.
CREATE INDEX IF NOT EXISTS IDX_EVRAK_KAPAMA_HAREKET_FATURA ON EVRAK_KAPAMA_HAREKET (FATURA_FIS_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_EVRAK_KAPAMA_HAREKET_CKB ON EVRAK_KAPAMA_HAREKET (CKB_HAREKET_ID)
GO
-- A wholesaler's invoice by its number (the import's search, the number check).
CREATE INDEX IF NOT EXISTS IDX_STOK_FIS_CARI_NO ON STOK_FIS (CARI_ID, NO)
GO
-- The integrator's status reports name the invoice by its UUID.
CREATE INDEX IF NOT EXISTS IDX_FATURA_EBELGE_UUID ON FATURA (EBELGE_UUID)
GO
-- An e-document number (series prefix, year, nine digits) of a document
-- that leaves the pharmacy (retail sale, purchase return) is given once,
-- whoever writes it. A database that already holds a number twice keeps
-- working without the index and says so.
DO $$
BEGIN
  EXECUTE 'CREATE UNIQUE INDEX IF NOT EXISTS UQ_STOK_FIS_EBELGE_NO ON STOK_FIS (NO) '
          'WHERE FIS_TIPI IN (2, 5) AND NO ~ ''^[A-Z0-9]{3}[0-9]{13}$''';
EXCEPTION WHEN unique_violation THEN
  RAISE NOTICE 'e-belge numaralarında tekrar var, tekillik indeksi kurulamadı: %', SQLERRM;
END
$$
GO

-- ---------------------------------------------------------------------------
-- Debit and credit per card
--
-- One row per card that has movements: the sums of BORC and ALACAK over its
-- CKBHAREKET rows, kept by the triggers below in the transaction of every
-- write, whoever writes; a card's balance over all dates is one row away.
-- Dated sums still read the movements. Exact decimals, so adding and taking
-- away never drifts. Filled from the movements when it is first made.
-- ---------------------------------------------------------------------------
DO $$
BEGIN
  IF to_regclass('cari_bakiye') IS NULL THEN
    CREATE TABLE CARI_BAKIYE (
      CARI_ID  integer PRIMARY KEY,
      BORC     numeric NOT NULL DEFAULT 0,
      ALACAK   numeric NOT NULL DEFAULT 0
    );
    LOCK TABLE CKBHAREKET IN SHARE MODE;
    INSERT INTO CARI_BAKIYE (CARI_ID, BORC, ALACAK)
    SELECT h.CARI_ID, sum(coalesce(h.BORC, 0)::numeric), sum(coalesce(h.ALACAK, 0)::numeric)
    FROM CKBHAREKET h WHERE h.CARI_ID IS NOT NULL GROUP BY h.CARI_ID;
  END IF;
END
$$
GO

-- Adds the movements of one statement (new rows in, old rows out); cards
-- are locked in id order, so two writers never wait for each other in a circle.
CREATE OR REPLACE FUNCTION dbo.CariBakiyeOzetiniGuncelle()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO CARI_BAKIYE AS b (CARI_ID, BORC, ALACAK)
    SELECT n.CARI_ID, sum(coalesce(n.BORC, 0)::numeric), sum(coalesce(n.ALACAK, 0)::numeric)
    FROM yeni n WHERE n.CARI_ID IS NOT NULL
    GROUP BY n.CARI_ID ORDER BY n.CARI_ID
    ON CONFLICT (CARI_ID) DO UPDATE SET BORC = b.BORC + EXCLUDED.BORC, ALACAK = b.ALACAK + EXCLUDED.ALACAK;
  ELSIF TG_OP = 'DELETE' THEN
    INSERT INTO CARI_BAKIYE AS b (CARI_ID, BORC, ALACAK)
    SELECT o.CARI_ID, -sum(coalesce(o.BORC, 0)::numeric), -sum(coalesce(o.ALACAK, 0)::numeric)
    FROM eski o WHERE o.CARI_ID IS NOT NULL
    GROUP BY o.CARI_ID ORDER BY o.CARI_ID
    ON CONFLICT (CARI_ID) DO UPDATE SET BORC = b.BORC + EXCLUDED.BORC, ALACAK = b.ALACAK + EXCLUDED.ALACAK;
  ELSE
    INSERT INTO CARI_BAKIYE AS b (CARI_ID, BORC, ALACAK)
    SELECT d.CARI_ID, sum(d.BORC), sum(d.ALACAK)
    FROM (SELECT n.CARI_ID, coalesce(n.BORC, 0)::numeric AS BORC, coalesce(n.ALACAK, 0)::numeric AS ALACAK
          FROM yeni n WHERE n.CARI_ID IS NOT NULL
          UNION ALL
          SELECT o.CARI_ID, -coalesce(o.BORC, 0)::numeric, -coalesce(o.ALACAK, 0)::numeric
          FROM eski o WHERE o.CARI_ID IS NOT NULL) d
    GROUP BY d.CARI_ID
    HAVING sum(d.BORC) <> 0 OR sum(d.ALACAK) <> 0
    ORDER BY d.CARI_ID
    ON CONFLICT (CARI_ID) DO UPDATE SET BORC = b.BORC + EXCLUDED.BORC, ALACAK = b.ALACAK + EXCLUDED.ALACAK;
  END IF;
  RETURN NULL;
END
$$
GO
CREATE OR REPLACE FUNCTION dbo.CariBakiyeOzetiniBosalt()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM CARI_BAKIYE;
  RETURN NULL;
END
$$
GO
DROP TRIGGER IF EXISTS TRG_CKBHAREKET_BAKIYE_INS ON CKBHAREKET
GO
CREATE TRIGGER TRG_CKBHAREKET_BAKIYE_INS AFTER INSERT ON CKBHAREKET
  REFERENCING NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.CariBakiyeOzetiniGuncelle()
GO
DROP TRIGGER IF EXISTS TRG_CKBHAREKET_BAKIYE_UPD ON CKBHAREKET
GO
CREATE TRIGGER TRG_CKBHAREKET_BAKIYE_UPD AFTER UPDATE ON CKBHAREKET
  REFERENCING OLD TABLE AS eski NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.CariBakiyeOzetiniGuncelle()
GO
DROP TRIGGER IF EXISTS TRG_CKBHAREKET_BAKIYE_DEL ON CKBHAREKET
GO
CREATE TRIGGER TRG_CKBHAREKET_BAKIYE_DEL AFTER DELETE ON CKBHAREKET
  REFERENCING OLD TABLE AS eski
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.CariBakiyeOzetiniGuncelle()
GO
DROP TRIGGER IF EXISTS TRG_CKBHAREKET_BAKIYE_TRUNC ON CKBHAREKET
GO
CREATE TRIGGER TRG_CKBHAREKET_BAKIYE_TRUNC AFTER TRUNCATE ON CKBHAREKET
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.CariBakiyeOzetiniBosalt()
GO
-- Rebuilds the summary from the movements (after a bulk load that bypassed
-- the triggers, or to mend it); returns the number of cards summed.
CREATE OR REPLACE FUNCTION dbo.CariBakiyeOzetiniYenile()
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  LOCK TABLE CKBHAREKET IN SHARE MODE;
  DELETE FROM CARI_BAKIYE;
  INSERT INTO CARI_BAKIYE (CARI_ID, BORC, ALACAK)
  SELECT h.CARI_ID, sum(coalesce(h.BORC, 0)::numeric), sum(coalesce(h.ALACAK, 0)::numeric)
  FROM CKBHAREKET h WHERE h.CARI_ID IS NOT NULL GROUP BY h.CARI_ID;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$
GO
