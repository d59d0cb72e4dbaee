-- The name searches of the search edits and the patient list (a part of the
-- name or of the identity number, without regard to case): trigram indexes over exactly the
-- expressions the searches compare, so a search reads the matching rows
-- only. pg_trgm is a trusted extension that the database's owner may create;
-- where it cannot be had, the searches still work by reading the tables.
-- Every statement may run again on an existing database.
DO $$
BEGIN
  BEGIN
    CREATE EXTENSION IF NOT EXISTS pg_trgm;
  EXCEPTION WHEN OTHERS THEN
    RAISE NOTICE 'pg_trgm kurulamadı, ad aramaları indekssiz çalışacak: %', SQLERRM;
    RETURN;
  END;
  EXECUTE 'CREATE INDEX IF NOT EXISTS IDX_STOK_URUN_ADI_ARAMA ON STOK USING gin (upper(URUN_ADI) gin_trgm_ops)';
  -- The product selection list finds a code in any of the ten barcode slots.
  EXECUTE 'CREATE INDEX IF NOT EXISTS IDX_STOK_BARKODLAR_ARAMA ON STOK USING gin ((coalesce(BARKOD_1, '''') '
          '|| '' '' || coalesce(BARKOD_2, '''') || '' '' || coalesce(BARKOD_3, '''') || '' '' || coalesce(BARKOD_4, '''') '
          '|| '' '' || coalesce(BARKOD_5, '''') || '' '' || coalesce(BARKOD_6, '''') || '' '' || coalesce(BARKOD_7, '''') '
          '|| '' '' || coalesce(BARKOD_8, '''') || '' '' || coalesce(BARKOD_9, '''') || '' '' || coalesce(BARKOD_10, '''')) '
          'gin_trgm_ops)';
  EXECUTE 'CREATE INDEX IF NOT EXISTS IDX_HASTA_ADI_SOYADI_ARAMA ON HASTA USING gin '
          '(upper(coalesce(ADI, '''') || '' '' || coalesce(SOYADI, '''')) gin_trgm_ops)';
  EXECUTE 'CREATE INDEX IF NOT EXISTS IDX_HASTA_TC_KIMLIK_NO_ARAMA ON HASTA USING gin (TC_KIMLIK_NO gin_trgm_ops)';
  EXECUTE 'CREATE INDEX IF NOT EXISTS IDX_DOKTOR_ADI_SOYADI_ARAMA ON DOKTOR USING gin '
          '(upper(coalesce(ADI, '''') || '' '' || coalesce(SOYADI, '''')) gin_trgm_ops)';
  EXECUTE 'CREATE INDEX IF NOT EXISTS IDX_KURUM_ADI_ARAMA ON KURUM USING gin (upper(ADI) gin_trgm_ops)';
  EXECUTE 'CREATE INDEX IF NOT EXISTS IDX_CARI_HESAP_UNVANI_ARAMA ON CARI USING gin (upper(HESAP_UNVANI) gin_trgm_ops)';
END
$$
GO

-- The product search lists its answer in name order a page at a time: read
-- in this index's order, a text that many products contain finds its first
-- page without reading and sorting all of them.
CREATE INDEX IF NOT EXISTS IDX_STOK_URUN_ADI_SIRA ON STOK (URUN_ADI, ID)
GO

-- A name's beginning typed into the product list: the range of names read
-- from the index alone, with what the list shows of each, then sorted.
CREATE INDEX IF NOT EXISTS IDX_STOK_URUN_ADI_BASI ON STOK (upper(URUN_ADI) varchar_pattern_ops)
  INCLUDE (URUN_ADI, ID, BARKOD_1, DURUM)
GO

-- The Medula screen's patient picker finds the patients whose identity
-- number begins with the digits typed so far, at every key: a byte-order
-- index serves that beginning as a range (IDX_HASTA_03 follows the database's
-- collation, which no beginning can use).
CREATE INDEX IF NOT EXISTS IDX_HASTA_TC_KIMLIK_NO_ONEK ON HASTA (TC_KIMLIK_NO text_pattern_ops)
GO

-- The picker lists those patients in name order a page at a time: with
-- thousands matching three digits, its first page is read in this index's
-- order instead of sorting them all.
CREATE INDEX IF NOT EXISTS IDX_HASTA_AD_SIRA ON HASTA (ADI, SOYADI, CARI_ID)
GO
