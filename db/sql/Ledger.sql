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
