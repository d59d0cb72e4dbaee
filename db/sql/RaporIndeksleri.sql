-- Indexes of the cash-desk, account and prescription reports (created only
-- when missing, so the script may run again on an existing database).
-- Account movements of a kind in a period, the summed columns read from the
-- index: the cash-desk totals and lists.
CREATE INDEX IF NOT EXISTS IDX_CKBHAREKET_TIP_TARIH ON CKBHAREKET (FIS_TIPI, ISLEM_TARIHI)
  INCLUDE (TUTAR, OWNER_STOK_FIS_TIPI, STOK_FIS_ID)
GO
-- A card's movements in a period are served by IDX_CKBHAREKET_CARI_TARIH
-- (Ledger.sql), the register by IDX_RECETE_DEFTER (Recete.sql).
-- Movements by due date.
CREATE INDEX IF NOT EXISTS IDX_CKBHAREKET_VADE ON CKBHAREKET (VADE_TARIHI)
GO
-- Free-standing movements by creation: the user audit.
CREATE INDEX IF NOT EXISTS IDX_CKBHAREKET_OLUSTURMA ON CKBHAREKET (CREATION_TIME) WHERE STOK_FIS_ID IS NULL
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_FIS_OLUSTURMA ON STOK_FIS (CREATION_TIME)
GO
-- Movement lines of a document kind in a period: retail lines, returns,
-- turnover figures.
CREATE INDEX IF NOT EXISTS IDX_STOK_HAREKET_TIP_TARIH ON STOK_HAREKET (FIS_TIPI, ISLEM_TARIHI)
  INCLUDE (STOK_ID, MIKTAR, TUTAR, STOK_FIS_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_RECETE_HASTA ON RECETE (HASTA_CARI_ID)
GO
-- The product columns the lists show beside their lines (name, barcode,
-- firm, state), read from the index alone: a list joining many products
-- reads this narrow index instead of the wide product rows.
CREATE INDEX IF NOT EXISTS IDX_STOK_LISTE ON STOK (ID) INCLUDE (URUN_ADI, BARKOD_1, FIRMA_ID, DURUM)
GO
-- The product list in name order with the columns it shows, read from the
-- index alone: its rows reach the final sort already in order.
CREATE INDEX IF NOT EXISTS IDX_STOK_LISTE_AD ON STOK (URUN_ADI, ID)
  INCLUDE (DURUM, BARKOD_1, KAR_ORANI, KAMU_INDIRIMI, URUN_GRUBU_ID, FARMASOTIK_FORM_ID, FARMASOTIK_SEKIL_ID,
           FARMAKOLOJIK_GRUP_ID, KULLANIM_SEKLI_ID, FIRMA_ID, RAFI_ID)
GO
-- The tracked medicines (prescription types 2 to 6) with the columns their
-- list filters on and shows: a few hundred of the products, found without
-- reading the wide product rows.
CREATE INDEX IF NOT EXISTS IDX_STOK_TAKIP ON STOK (RECETE_TIPI)
  INCLUDE (ID, BARKOD_1, URUN_ADI, RENKLI_RECETE_GIRIS_UYARISI, RRECETE_UYARI_TIP)
  WHERE RECETE_TIPI BETWEEN 2 AND 6
GO
-- Documents of every kind by date: the prescriptions of a period, whatever
-- their institution or doctor.
CREATE INDEX IF NOT EXISTS IDX_STOK_FIS_TARIH ON STOK_FIS (TARIH) INCLUDE (ID)
GO
-- A patient's prescriptions from a day on: whether the patient came back
-- for a medicine (the reminder lists).
CREATE INDEX IF NOT EXISTS IDX_RECETE_HASTA_ALIS ON RECETE (HASTA_CARI_ID, ALIS_TARIHI)
GO
CREATE INDEX IF NOT EXISTS IDX_RECETE_KURUM ON RECETE (KURUM_CARI_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_RECETE_DOKTOR ON RECETE (DOKTOR_CARI_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_USER_LOG_TARIH ON USER_LOG (LOG_DATE)
GO
CREATE INDEX IF NOT EXISTS IDX_SMS_REPORT_FIRMA_TIMER ON SMS_REPORT (FIRMA_TIPI, TIMER_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_SMS_REPORT_TARIH ON SMS_REPORT (TARIH)
GO
CREATE INDEX IF NOT EXISTS IDX_RESMI_FATURA_TARIH ON RESMI_FATURA (TARIH)
GO
-- Migrated cards and products by their id in the earlier program.
CREATE INDEX IF NOT EXISTS IDX_CARIBASE_FB_ID ON CARIBASE (FB_ID) WHERE FB_ID > 0
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_FB_ID ON STOK (FB_ID) WHERE FB_ID > 0
GO
-- Prescription and retail sales by date: a patient-drugs list's first page
-- read in date order without sorting the period.
CREATE INDEX IF NOT EXISTS IDX_STOK_FIS_SATIS_TARIH ON STOK_FIS (TARIH, ID) WHERE FIS_TIPI IN (2, 3)
GO
GO
-- The lines of a document: a document has a few lines, but the sampled
-- statistics take it for some forty, so a year's sales were read by
-- scanning every line. The ratio (about three lines a document) is set
-- once; the next analyze uses it.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_attribute
                 WHERE attrelid = 'stok_hareket'::regclass AND attname = 'stok_fis_id'
                   AND attoptions @> ARRAY['n_distinct=-0.3']) THEN
    ALTER TABLE STOK_HAREKET ALTER COLUMN STOK_FIS_ID SET (n_distinct = -0.3);
  END IF;
END
$$
GO
