-- Indexes of the serial and expiry lists (created only when missing, so the
-- script may run again on an existing database).
-- Packs by state and expiry: the expiring packs of a period read as a range.
CREATE INDEX IF NOT EXISTS IDX_SERI_MIAD_DURUM_MIAD ON SERI_MIAD (SON_DURUMU, MIAD_TARIHI)
GO
-- Packs by their last document and expiry: the owed-drug packs.
CREATE INDEX IF NOT EXISTS IDX_SERI_MIAD_BOLUM_MIAD ON SERI_MIAD (SON_HAREKET_BOLUMU, MIAD_TARIHI)
GO
