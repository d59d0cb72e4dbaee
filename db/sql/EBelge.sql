-- Issued invoices and e-documents: the one register of e-document numbers,
-- the look-up indexes of the issued invoices and of the received store.
-- Every statement may run again on an existing database.

-- Every e-document number given out, for both document tables (issued
-- invoices and the invoices of the stock documents): a number is reserved
-- by its document, kept while the document is unsent (preview and retry
-- reuse it), marked sent by the sender and freed on a definite refusal.
-- A number is given once per e-document kind; a document holds one number.
CREATE TABLE IF NOT EXISTS EBELGE_NUMARA (
  NUMARA       varchar(16) NOT NULL,
  EBELGE_TIPI  integer NOT NULL,
  ON_EK        varchar(7) NOT NULL,
  SIRA         integer NOT NULL,
  SAHIP_TABLO  varchar(20) NOT NULL CHECK (SAHIP_TABLO IN ('RESMI_FATURA', 'FATURA')),
  SAHIP_ID     integer NOT NULL,
  GONDERILDI   boolean NOT NULL DEFAULT false,
  AYRILMA      timestamp NOT NULL DEFAULT localtimestamp,
  PRIMARY KEY (NUMARA, EBELGE_TIPI),
  UNIQUE (SAHIP_TABLO, SAHIP_ID)
)
GO
-- The next number of a series: the highest sequence of its prefix and kind.
CREATE INDEX IF NOT EXISTS IDX_EBELGE_NUMARA_SIRA ON EBELGE_NUMARA (ON_EK, EBELGE_TIPI, SIRA)
GO
-- Set just before the document goes to the integrator and kept until it is
-- stored as sent: a send that ended without a definite answer (a kill, a
-- lost answer) may have left the document at the integrator, so its number
-- is neither given again nor freed before the integrator is asked.
ALTER TABLE EBELGE_NUMARA ADD COLUMN IF NOT EXISTS ENTEGRATORDE boolean NOT NULL DEFAULT false
GO

-- Issued invoices: a party's invoices by date (day total, institution list),
-- the lists by kind, the to-send and sent lists, the status reports by UUID,
-- a channel's printout number, the paper series.
CREATE INDEX IF NOT EXISTS IDX_RESMI_FATURA_CARI_TARIH ON RESMI_FATURA (CARI_ID, TARIH)
GO
CREATE INDEX IF NOT EXISTS IDX_RESMI_FATURA_TIP_TARIH ON RESMI_FATURA (FIS_TIPI, KURUM_TIPI, TARIH)
GO
CREATE INDEX IF NOT EXISTS IDX_RESMI_FATURA_EBELGE ON RESMI_FATURA (EBELGE_TIPI, EBELGE_GONDERILDI, TARIH)
GO
CREATE INDEX IF NOT EXISTS IDX_RESMI_FATURA_EBELGE_UUID ON RESMI_FATURA (EBELGE_UUID)
GO
CREATE INDEX IF NOT EXISTS IDX_RESMI_FATURA_DOKUM_NO ON RESMI_FATURA (DOKUM_NO, TARIH) WHERE IS_IPTAL = 'F'
GO
CREATE INDEX IF NOT EXISTS IDX_RESMI_FATURA_SERI_NO ON RESMI_FATURA (SERI_NO, NO)
GO
CREATE INDEX IF NOT EXISTS IDX_RESMI_FATURA_HAREKET_FATURA ON RESMI_FATURA_HAREKET (RESMI_FATURA_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_RESMI_FATURA_HAREKET_STOK ON RESMI_FATURA_HAREKET (STOK_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_CKBHAREKET_RESMI_FATURA ON CKBHAREKET (RESMI_FATURA_ID)
GO

-- The received store: the list by date, the incremental receive, one row
-- per UUID. A database that already holds a UUID twice keeps working
-- without the unique index and says so.
CREATE INDEX IF NOT EXISTS IDX_EBELGE_TARIH ON EBELGE (TARIH)
GO
CREATE INDEX IF NOT EXISTS IDX_EBELGE_SIRA_NO ON EBELGE (EFINANS_BELGE_SIRA_NO)
GO
DO $$
BEGIN
  EXECUTE 'CREATE UNIQUE INDEX IF NOT EXISTS UQ_EBELGE_UUID ON EBELGE (UUID) WHERE UUID <> ''''';
EXCEPTION WHEN unique_violation THEN
  RAISE WARNING 'e-belge UUID değerlerinde tekrar var, tekillik indeksi kurulamadı: %', SQLERRM;
END
$$
GO
