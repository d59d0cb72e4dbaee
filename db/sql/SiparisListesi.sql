-- The order work list holds one row per product, whoever writes it: two
-- workstations that add the same product at once, or rebuild the list at
-- once, must not leave two rows of it.
--
-- A database that already holds more than one row of a product keeps its
-- first row (lowest id) with the largest of each quantity among them, so
-- neither a doubled rebuild is counted twice nor a typed quantity lost.
-- Runs after the other objects scripts (name order); every statement may run
-- again on an existing database.

DO $$
BEGIN
  IF to_regclass('UQ_TEMP_SIPARIS_STOK_ID') IS NULL THEN
    UPDATE TEMP_SIPARIS t
       SET HESAPLANAN = x.HESAPLANAN, VERILEN = x.VERILEN, MAL_FAZLASI = x.MAL_FAZLASI,
           BEKLEYEN = x.BEKLEYEN, ROW_VERSION = t.ROW_VERSION + 1
      FROM (SELECT min(ID) AS ID, max(HESAPLANAN) AS HESAPLANAN, max(VERILEN) AS VERILEN,
                   max(MAL_FAZLASI) AS MAL_FAZLASI, max(BEKLEYEN) AS BEKLEYEN
              FROM TEMP_SIPARIS WHERE STOK_ID IS NOT NULL
             GROUP BY STOK_ID HAVING count(*) > 1) x
     WHERE t.ID = x.ID;
    DELETE FROM TEMP_SIPARIS t
     USING (SELECT STOK_ID, min(ID) AS ILK FROM TEMP_SIPARIS WHERE STOK_ID IS NOT NULL
             GROUP BY STOK_ID HAVING count(*) > 1) x
     WHERE t.STOK_ID = x.STOK_ID AND t.ID <> x.ILK;
  END IF;
END
$$
GO

CREATE UNIQUE INDEX IF NOT EXISTS UQ_TEMP_SIPARIS_STOK_ID ON TEMP_SIPARIS (STOK_ID)
GO
