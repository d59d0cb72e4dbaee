-- One sale return per account and calendar day, also between workstations.
-- Every statement may run again on an existing database. Days that hold
-- several returns from before this rule keep them: the rule covers the
-- returns made after the newest of those.
DO $$
DECLARE
  sinir integer;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_class WHERE relname = 'uq_stok_fis_satis_iade_gun') THEN
    SELECT COALESCE(MAX(f.ID), 0) INTO sinir FROM STOK_FIS f
     WHERE f.FIS_TIPI = 4 AND f.CARI_ID IS NOT NULL
       AND EXISTS (SELECT 1 FROM STOK_FIS g
                    WHERE g.FIS_TIPI = 4 AND g.CARI_ID = f.CARI_ID AND g.ID <> f.ID
                      AND CAST(g.TARIH AS date) = CAST(f.TARIH AS date));
    EXECUTE format('CREATE UNIQUE INDEX UQ_STOK_FIS_SATIS_IADE_GUN ON STOK_FIS (CARI_ID, CAST(TARIH AS date)) '
                   'WHERE FIS_TIPI = 4 AND ID > %s', sinir);
  END IF;
END $$
GO
