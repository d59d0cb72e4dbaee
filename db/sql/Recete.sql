-- Prescriptions and owed drugs: their look-ups, the uniqueness of a
-- transaction number per institution and of a patient's owed-drug
-- document, and the series of made-up transaction numbers.
-- Every statement may run again on an existing database.

-- The ledger series (the highest number of a year), a patient's, an
-- invoice's, an e-prescription's and a Cetas prescription.
CREATE INDEX IF NOT EXISTS IDX_RECETE_DEFTER ON RECETE (DEFTER_YILI, DEFTER_NO)
GO
CREATE INDEX IF NOT EXISTS IDX_RECETE_HASTA ON RECETE (HASTA_CARI_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_RECETE_RESMI_FATURA ON RECETE (RESMI_FATURA_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_RECETE_ERECETE_NO ON RECETE (ERECETE_NO)
GO
CREATE INDEX IF NOT EXISTS IDX_RECETE_CETAS_RECETE_ID ON RECETE (CETAS_RECETE_ID)
GO
-- The owed-drug link of a prescription's serial, and a family's members.
CREATE INDEX IF NOT EXISTS IDX_TEMP_BORC_ILAC_STOK_ISLEM_SERI ON TEMP_BORC_ILAC (STOK_ID, ISLEM_NO, SERI_NO)
GO
CREATE INDEX IF NOT EXISTS IDX_HASTA_AILE_REISI ON HASTA (AILE_REISI_CARI_ID)
GO
-- A Medula transaction number is given once per institution, and a
-- patient has one owed-drug document, whoever writes. A database that
-- already holds a duplicate keeps working without the index and says so.
DO $$
BEGIN
  EXECUTE 'CREATE UNIQUE INDEX IF NOT EXISTS UQ_RECETE_KURUM_ISLEM_NO ON RECETE (KURUM_CARI_ID, ISLEM_NO) '
          'WHERE ISLEM_NO IS NOT NULL AND ISLEM_NO <> ''''';
EXCEPTION WHEN unique_violation THEN
  RAISE NOTICE 'reçete işlem numaralarında tekrar var, tekillik indeksi kurulamadı: %', SQLERRM;
END
$$
GO
DO $$
BEGIN
  EXECUTE 'CREATE UNIQUE INDEX IF NOT EXISTS UQ_STOK_FIS_BORC_ILAC_CARI ON STOK_FIS (CARI_ID) WHERE FIS_TIPI = 9';
EXCEPTION WHEN unique_violation THEN
  RAISE NOTICE 'bir hastanın birden çok borç ilaç belgesi var, tekillik indeksi kurulamadı: %', SQLERRM;
END
$$
GO
-- Made-up transaction numbers of prescriptions without a Medula number.
CREATE SEQUENCE IF NOT EXISTS RECETE_ISLEM_NO_SEQ START WITH 100000 MINVALUE 1
GO
