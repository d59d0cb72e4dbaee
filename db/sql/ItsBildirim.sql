-- The serial movements not yet notified to drug tracking, by kind: the bulk
-- notification lists them out of millions of notified ones.
-- Every statement may run again on an existing database.
CREATE INDEX IF NOT EXISTS IDX_SERI_MIAD_HAREKET_BILDIRILMEYEN ON SERI_MIAD_HAREKET (HAREKET_FIS_TIPI, HAREKET_TIPI)
  WHERE ITSBILDIRIM = 'F'
GO
