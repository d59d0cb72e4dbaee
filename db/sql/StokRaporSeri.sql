-- Indexes of the serial and expiry lists (created only when missing, so the
-- script may run again on an existing database).
-- Packs by state and expiry: the expiring packs of a period read as a range.
CREATE INDEX IF NOT EXISTS IDX_SERI_MIAD_DURUM_MIAD ON SERI_MIAD (SON_DURUMU, MIAD_TARIHI)
GO
-- Packs by their last document and expiry: the owed-drug packs.
CREATE INDEX IF NOT EXISTS IDX_SERI_MIAD_BOLUM_MIAD ON SERI_MIAD (SON_HAREKET_BOLUMU, MIAD_TARIHI)
GO
-- A movement row's document, and a document's account and date, read from
-- the indexes alone: the serial lists reach the documents of many serial
-- movements without reading the movement and document rows.
CREATE INDEX IF NOT EXISTS IDX_STOK_HAREKET_FIS ON STOK_HAREKET (ID) INCLUDE (STOK_FIS_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_FIS_CARI_TARIH ON STOK_FIS (ID) INCLUDE (CARI_ID, TARIH)
GO
