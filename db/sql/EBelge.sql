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
-- A document's number in one statement, under the series lock: the one it
-- holds when it keeps it, else the next of the series after the register's
-- highest and p_belgelerde (the document tables' highest, read by the
-- caller under the same lock). A kept number stays when it is of this
-- series, marked at the integrator, or followed by a later number of its
-- own series; an unsent one of another series is freed. p_isaretle: the
-- document goes to the integrator now, its number is marked in the same
-- transaction. DURUM: 0 given, 1 held with the mark already set (nothing
-- changed: the integrator is asked first), 2 sent already, 3 series full.
-- Each statement of a plpgsql function sees what was committed before it,
-- so the register is read after the lock is held.
CREATE OR REPLACE FUNCTION EBELGE_NUMARA_AYIR(p_sahip_tablo varchar, p_sahip_id integer, p_on_ek varchar, p_tip integer,
                                   p_belgelerde integer, p_isaretle boolean,
                                   OUT AYRILAN varchar, OUT DURUM integer)
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  e record;
  v_sira integer;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('EBELGE:' || p_on_ek || ':' || p_tip));
  SELECT n.NUMARA, n.ON_EK, n.EBELGE_TIPI, n.GONDERILDI, n.ENTEGRATORDE, n.SIRA INTO e
    FROM EBELGE_NUMARA n WHERE n.SAHIP_TABLO = p_sahip_tablo AND n.SAHIP_ID = p_sahip_id;
  IF FOUND THEN
    AYRILAN := e.NUMARA;
    IF e.GONDERILDI THEN
      DURUM := 2;
      RETURN;
    END IF;
    IF e.ENTEGRATORDE THEN
      DURUM := 1;
      RETURN;
    END IF;
    IF (e.ON_EK = p_on_ek AND e.EBELGE_TIPI = p_tip)
       OR EXISTS (SELECT 1 FROM EBELGE_NUMARA n WHERE n.ON_EK = e.ON_EK AND n.EBELGE_TIPI = e.EBELGE_TIPI
                    AND n.SIRA > e.SIRA) THEN
      IF p_isaretle THEN
        UPDATE EBELGE_NUMARA n SET ENTEGRATORDE = true
         WHERE n.SAHIP_TABLO = p_sahip_tablo AND n.SAHIP_ID = p_sahip_id;
      END IF;
      DURUM := 0;
      RETURN;
    END IF;
    DELETE FROM EBELGE_NUMARA n WHERE n.SAHIP_TABLO = p_sahip_tablo AND n.SAHIP_ID = p_sahip_id;
  END IF;
  SELECT coalesce(max(n.SIRA), 0) INTO v_sira FROM EBELGE_NUMARA n WHERE n.ON_EK = p_on_ek AND n.EBELGE_TIPI = p_tip;
  v_sira := greatest(v_sira, coalesce(p_belgelerde, 0)) + 1;
  IF v_sira > 999999999 THEN
    AYRILAN := NULL;
    DURUM := 3;
    RETURN;
  END IF;
  AYRILAN := p_on_ek || lpad(v_sira::text, 9, '0');
  INSERT INTO EBELGE_NUMARA (NUMARA, EBELGE_TIPI, ON_EK, SIRA, SAHIP_TABLO, SAHIP_ID, ENTEGRATORDE)
  VALUES (AYRILAN, p_tip, p_on_ek, v_sira, p_sahip_tablo, p_sahip_id, p_isaretle);
  DURUM := 0;
END
$$
GO

-- An issued invoice stored as sent: its number in the register is marked
-- sent by the same statement, so the two never disagree and the sender
-- needs no transaction of its own.
CREATE OR REPLACE FUNCTION EBELGE_NUMARA_GONDERILDI()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE EBELGE_NUMARA SET GONDERILDI = true WHERE SAHIP_TABLO = upper(TG_TABLE_NAME) AND SAHIP_ID = NEW.ID
     AND NOT GONDERILDI;
  RETURN NULL;
END
$$
GO
CREATE OR REPLACE TRIGGER TRG_RESMI_FATURA_EBELGE_GONDERILDI
  AFTER UPDATE OF EBELGE_GONDERILDI ON RESMI_FATURA
  FOR EACH ROW WHEN (NEW.EBELGE_GONDERILDI = 'T' AND OLD.EBELGE_GONDERILDI IS DISTINCT FROM 'T')
  EXECUTE FUNCTION EBELGE_NUMARA_GONDERILDI()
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
