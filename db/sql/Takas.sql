-- Swaps: every account has at most one open swap.
--
-- The account of a swap is on STOK_FIS and its kind (1 open, 2 reconciled)
-- on TAKAS, and an index covers one table: TAKAS_HESAP mirrors both for
-- every swap, kept by the triggers below in the transaction of each write,
-- and its unique partial index refuses a second open swap of one account
-- whoever writes it (two workstations that both found none, direct SQL).
-- Runs after the other objects scripts (name order); every statement may run
-- again on an existing database.

CREATE TABLE IF NOT EXISTS TAKAS_HESAP (
  STOK_FIS_ID  integer PRIMARY KEY REFERENCES TAKAS (STOK_FIS_ID) ON DELETE CASCADE,
  CARI_ID      integer,
  TAKAS_TIPI   integer NOT NULL
)
GO

-- A database that already holds more than one open swap of an account: the
-- later ones are merged into the account's first (lowest id). Their lines,
-- with their serial movements and tracking flags, and any account movement
-- change document; the emptied swaps are removed.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT x.ID, x.ILK
      FROM (SELECT f.ID, min(f.ID) OVER (PARTITION BY f.CARI_ID) AS ILK
              FROM STOK_FIS f JOIN TAKAS t ON t.STOK_FIS_ID = f.ID
             WHERE t.TAKAS_TIPI = 1 AND f.CARI_ID IS NOT NULL) x
     WHERE x.ID <> x.ILK
     ORDER BY x.ID
  LOOP
    UPDATE STOK_HAREKET SET STOK_FIS_ID = r.ILK, ROW_VERSION = ROW_VERSION + 1 WHERE STOK_FIS_ID = r.ID;
    UPDATE CKBHAREKET SET STOK_FIS_ID = r.ILK, ROW_VERSION = ROW_VERSION + 1 WHERE STOK_FIS_ID = r.ID;
    UPDATE EVRAK_KAPAMA_HAREKET SET FATURA_FIS_ID = r.ILK, ROW_VERSION = ROW_VERSION + 1 WHERE FATURA_FIS_ID = r.ID;
    DELETE FROM TAKAS WHERE STOK_FIS_ID = r.ID;
    DELETE FROM STOK_FIS WHERE ID = r.ID;
    RAISE NOTICE 'Açık takas % hesabın ilk açık takası % ile birleştirildi', r.ID, r.ILK;
  END LOOP;
END
$$
GO

INSERT INTO TAKAS_HESAP AS h (STOK_FIS_ID, CARI_ID, TAKAS_TIPI)
SELECT t.STOK_FIS_ID, f.CARI_ID, t.TAKAS_TIPI
  FROM TAKAS t JOIN STOK_FIS f ON f.ID = t.STOK_FIS_ID
ON CONFLICT (STOK_FIS_ID) DO UPDATE SET CARI_ID = EXCLUDED.CARI_ID, TAKAS_TIPI = EXCLUDED.TAKAS_TIPI
 WHERE h.CARI_ID IS DISTINCT FROM EXCLUDED.CARI_ID OR h.TAKAS_TIPI <> EXCLUDED.TAKAS_TIPI
GO

CREATE UNIQUE INDEX IF NOT EXISTS IDX_TAKAS_ACIK_CARI ON TAKAS_HESAP (CARI_ID) WHERE TAKAS_TIPI = 1
GO

-- New swaps (the base row on STOK_FIS is written first).
CREATE OR REPLACE FUNCTION dbo.TakasHesabiEkle()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO TAKAS_HESAP (STOK_FIS_ID, CARI_ID, TAKAS_TIPI)
  SELECT n.STOK_FIS_ID, f.CARI_ID, n.TAKAS_TIPI
    FROM yeni n JOIN STOK_FIS f ON f.ID = n.STOK_FIS_ID;
  RETURN NULL;
END
$$
GO
CREATE OR REPLACE FUNCTION dbo.TakasHesabiTipiniGuncelle()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE TAKAS_HESAP SET TAKAS_TIPI = NEW.TAKAS_TIPI WHERE STOK_FIS_ID = NEW.STOK_FIS_ID;
  RETURN NULL;
END
$$
GO
CREATE OR REPLACE FUNCTION dbo.TakasHesabiCarisiniGuncelle()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE TAKAS_HESAP SET CARI_ID = NEW.CARI_ID WHERE STOK_FIS_ID = NEW.ID;
  RETURN NULL;
END
$$
GO
DROP TRIGGER IF EXISTS TRG_TAKAS_HESAP_INS ON TAKAS
GO
CREATE TRIGGER TRG_TAKAS_HESAP_INS AFTER INSERT ON TAKAS
  REFERENCING NEW TABLE AS yeni
  FOR EACH STATEMENT EXECUTE FUNCTION dbo.TakasHesabiEkle()
GO
DROP TRIGGER IF EXISTS TRG_TAKAS_HESAP_UPD ON TAKAS
GO
CREATE TRIGGER TRG_TAKAS_HESAP_UPD AFTER UPDATE OF TAKAS_TIPI ON TAKAS
  FOR EACH ROW WHEN (OLD.TAKAS_TIPI IS DISTINCT FROM NEW.TAKAS_TIPI)
  EXECUTE FUNCTION dbo.TakasHesabiTipiniGuncelle()
GO
-- Only swaps whose account changes: every other document passes the WHEN test.
DROP TRIGGER IF EXISTS TRG_STOK_FIS_TAKAS_CARI ON STOK_FIS
GO
CREATE TRIGGER TRG_STOK_FIS_TAKAS_CARI AFTER UPDATE OF CARI_ID ON STOK_FIS
  FOR EACH ROW WHEN (NEW.FIS_TIPI = 7 AND OLD.CARI_ID IS DISTINCT FROM NEW.CARI_ID)
  EXECUTE FUNCTION dbo.TakasHesabiCarisiniGuncelle()
GO
