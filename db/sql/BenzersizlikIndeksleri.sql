-- A save checks that a card's code, an account's title and a prescription's
-- operation number are not taken, comparing without case
-- (upper(column) = upper(value)). Indexes of those expressions make each
-- check one probe instead of a read of the whole table, which a pharmacy of
-- ten years feels on every imported prescription. Created only when missing.
CREATE INDEX IF NOT EXISTS IDX_CARIBASE_KOD_UPPER ON CARIBASE (upper(KOD))
GO
CREATE INDEX IF NOT EXISTS IDX_CARI_HESAP_UNVANI_UPPER ON CARI (upper(HESAP_UNVANI))
GO
CREATE INDEX IF NOT EXISTS IDX_RECETE_ISLEM_NO_UPPER ON RECETE (upper(ISLEM_NO))
GO
