-- Database objects: schemas, the older program's tables, helper functions,
-- indexes and account functions. Batches are separated by lines holding GO.
--
-- Every function that returns rows is PL/pgSQL with plan_cache_mode =
-- force_custom_plan: its optional filters ("-1 or empty leaves it open") must
-- be planned for each call's own values. A SQL function would be inlined into
-- the caller's prepared statement, which the server turns into a generic plan
-- after five calls, keeping every branch (minutes instead of a second).
-- Scalar functions that are called often on their own, or that call other
-- functions, are PL/pgSQL too, so that their statements' plans are kept
-- between calls instead of being made anew; those whose best plan depends on
-- the values (a date range, an account's share of the documents) are planned
-- per call like the lists. The party title that the lists look up once per
-- row stays SQL: within one list statement its plan is made once, and a
-- PL/pgSQL call per row costs more. The lists count a refill inline (the
-- statement of GetIlacBitimTarihindeGelen) rather than planning it per row.

CREATE SCHEMA IF NOT EXISTS dbo
GO
CREATE SCHEMA IF NOT EXISTS kalmora_fb
GO

-- The older program's tables. They stay empty until a migration fills them;
-- the functions read them together with the main tables.

CREATE TABLE IF NOT EXISTS kalmora_fb.STOKHAR (
  ID                        integer PRIMARY KEY,
  URUNKARTID                integer,
  CARIKARTID                integer,
  ISLEMNO                   integer,
  ISLEMYERI                 integer,
  ISLEMTIPI                 varchar(1),
  ISLEMTARIHI               timestamp,
  RAFAGIRENCIKAN            double precision,
  DEPOYAGIRENCIKAN          double precision,
  FIYAT                     double precision,
  KDVORANI                  double precision,
  IRSFIYAT_KRMFIYAT         double precision,
  IRSMALFAZLASI_RHASTATIPI  double precision,
  IRSECZACIKARI_RYADET      double precision,
  IRSISKONTO_RHESAPTIPI     double precision,
  IRSISKONTO3               double precision,
  IRSISKONTO4               double precision,
  IRSISKONTO5               double precision,
  IRSISKONTO6               double precision,
  RYURUNKARTID              integer,
  DOVIZID                   integer
)
GO
CREATE TABLE IF NOT EXISTS kalmora_fb.STOK (
  ID              integer PRIMARY KEY,
  BARKOD1         varchar(255),
  URUNADI         varchar(255),
  DURUM           integer,
  FIRMAID         integer,
  URUNRECETETIPI  integer,
  RENKLIRECETE    integer,
  RAFMEVCUDU      double precision,
  DEPOMEVCUDU     double precision
)
GO
CREATE TABLE IF NOT EXISTS kalmora_fb.RECKART (
  ID              integer PRIMARY KEY,
  RECTARIHI       timestamp,
  ISLEMTARIHI     timestamp,
  HASTAKARTID     integer,
  DOKTORKARTID    integer,
  KURUMKARTID     integer,
  RECDEFTERNO     integer,
  SGKISLEMNO      varchar(50),
  RECSERINO       varchar(100),
  RECSERINO2      varchar(100),
  RECETETIPI      integer,
  RECPROTOKOLNO   varchar(255),
  KONTROLNO       varchar(100),
  SICILTAHSISNO   varchar(255),
  ERAPORNO        varchar(255),
  ERAPOR_TARIHI   timestamp,
  ERECETENO       varchar(255),
  MUAYENEUCRETI   double precision,
  HASTAADI        varchar(255),
  HASTASADI       varchar(255)
)
GO
CREATE TABLE IF NOT EXISTS kalmora_fb.HASTA (
  ID           integer PRIMARY KEY,
  ADI          varchar(255),
  SADI         varchar(255),
  TCKIMNO      varchar(50),
  TELEFON1     varchar(50),
  TELEFON2     varchar(50),
  GSM          varchar(50),
  GSM2         varchar(50),
  DURUM        integer,
  CARIKARTID   integer,
  KURUMKARTID  integer
)
GO
CREATE TABLE IF NOT EXISTS kalmora_fb.DOKTOR (
  ID          integer PRIMARY KEY,
  ADI         varchar(255),
  SADI        varchar(255),
  DIPLOMANO   varchar(100),
  CARIKARTID  integer
)
GO
CREATE TABLE IF NOT EXISTS kalmora_fb.KURUM (
  ID          integer PRIMARY KEY,
  CARIKARTID  integer
)
GO
CREATE TABLE IF NOT EXISTS kalmora_fb.CARI (
  ID         integer PRIMARY KEY,
  HESUNVANI  varchar(255),
  LINKID     integer
)
GO
CREATE TABLE IF NOT EXISTS kalmora_fb.IRSKART (
  ID          integer PRIMARY KEY,
  NO          varchar(25),
  CARIKARTID  integer
)
GO
CREATE TABLE IF NOT EXISTS kalmora_fb.STK_SERI (
  ID          integer PRIMARY KEY,
  STOKKARTID  integer,
  BARKOD      varchar(255),
  SERINO      varchar(255),
  PARTINO     varchar(255),
  MIADTARIHI  timestamp
)
GO
CREATE TABLE IF NOT EXISTS kalmora_fb.STK_SERIHAR (
  SERIID     integer,
  FISHARID   integer,
  FISID      integer,
  ISLEMYERI  integer
)
GO
CREATE TABLE IF NOT EXISTS kalmora_fb.CARIHAR (
  ID                integer PRIMARY KEY,
  ISLEMTARIHI       timestamp,
  ISLEMIZAHI        varchar(255),
  ISLEMYERI         integer,
  ISLEMTIPI         varchar(1),
  ISKAPALI          integer,
  VADETARIHI        timestamp,
  ISLEMTUTARI       double precision,
  BANKA_CARIKARTID  integer
)
GO
CREATE TABLE IF NOT EXISTS kalmora_fb.STOKCARI (
  KARTID                integer,
  ISLEMYERI             integer,
  ISLEMTARIHI           timestamp,
  GIRENBORCFIYATMIKTAR  double precision
)
GO
CREATE TABLE IF NOT EXISTS kalmora_fb.EXTINFO (
  ISLEMYERI  integer,
  ISLEMTIPI  integer,
  KARTID     integer,
  TIPID      integer,
  KODU_ADET  double precision,
  DOVIZID    integer,
  ERECETENO  varchar(255)
)
GO
-- GROUP is a reserved word: the table is kalmora_fb."group".
CREATE TABLE IF NOT EXISTS kalmora_fb."group" (
  ID         integer PRIMARY KEY,
  GROUPNAME  varchar(255)
)
GO

-- ---------------------------------------------------------------------------
-- Helper functions
-- ---------------------------------------------------------------------------

-- The date from the decimal text of year*10000 + month*100 + day, so months
-- and days need no padding (2024, 1, 101 is 1 February); a day that does not
-- exist is a conversion error.
DROP FUNCTION IF EXISTS dbo.EncodeDateTime(integer, integer, integer)
GO
CREATE FUNCTION dbo.EncodeDateTime(year integer, month integer, day integer)
RETURNS timestamp
LANGUAGE sql STABLE
AS $$
  SELECT (year * 10000 + month * 100 + day)::text::date::timestamp
$$
GO
DROP FUNCTION IF EXISTS dbo.IsFirstDateLessOrEqualsThanSecond(timestamp, timestamp)
GO
CREATE FUNCTION dbo.IsFirstDateLessOrEqualsThanSecond(Date1 timestamp, Date2 timestamp)
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN Date1::date <= Date2::date THEN 1 ELSE 0 END
$$
GO
DROP FUNCTION IF EXISTS dbo.IsFirstDateGreaterOrEqualsThanSecond(timestamp, timestamp)
GO
CREATE FUNCTION dbo.IsFirstDateGreaterOrEqualsThanSecond(Date1 timestamp, Date2 timestamp)
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN Date1::date >= Date2::date THEN 1 ELSE 0 END
$$
GO
DROP FUNCTION IF EXISTS dbo.IsFirstDateEqualsSecond(timestamp, timestamp)
GO
CREATE FUNCTION dbo.IsFirstDateEqualsSecond(Date1 timestamp, Date2 timestamp)
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN Date1::date = Date2::date THEN 1 ELSE 0 END
$$
GO
DROP FUNCTION IF EXISTS dbo.IsFirstDateLessThanSecond(timestamp, timestamp)
GO
CREATE FUNCTION dbo.IsFirstDateLessThanSecond(Date1 timestamp, Date2 timestamp)
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN Date1::date < Date2::date THEN 1 ELSE 0 END
$$
GO
DROP FUNCTION IF EXISTS dbo.IsFirstDateGreaterThanSecond(timestamp, timestamp)
GO
CREATE FUNCTION dbo.IsFirstDateGreaterThanSecond(Date1 timestamp, Date2 timestamp)
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN Date1::date > Date2::date THEN 1 ELSE 0 END
$$
GO
DROP FUNCTION IF EXISTS dbo.isEmptyString(varchar, varchar)
GO
CREATE FUNCTION dbo.isEmptyString(deger1 varchar, deger2 varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN deger1 = '' THEN deger2 ELSE deger1 END
$$
GO
DROP FUNCTION IF EXISTS dbo.ifZero(double precision, double precision)
GO
CREATE FUNCTION dbo.ifZero(deger1 double precision, deger2 double precision)
RETURNS double precision
LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN deger1 = 0 THEN deger2 ELSE deger1 END
$$
GO
DROP FUNCTION IF EXISTS dbo.PreparePhoneNumber(varchar)
GO
CREATE FUNCTION dbo.PreparePhoneNumber(Temp varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT right(regexp_replace(Temp, '[^0-9]', '', 'g'), 10)::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.DateToStrKarekodFormat(date)
GO
CREATE FUNCTION dbo.DateToStrKarekodFormat(miad date)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT to_char(miad, 'YYMMDD')::varchar
$$
GO
-- The data-matrix text of a pack: GS1 identifiers 01 (barcode with a leading
-- zero), 21 (serial, closed by a hyphen), 17 (expiry YYMMDD) and 10 (lot).
DROP FUNCTION IF EXISTS dbo.KarekodOlustur(varchar, varchar, varchar, date)
GO
CREATE FUNCTION dbo.KarekodOlustur(barkod varchar, serino varchar, partino varchar, miad date)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT ('010' || left(barkod, 13) || '21' || serino || '-' || '17'
          || to_char(miad, 'YYMMDD') || '10' || partino)::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetStokFisTipiName(integer)
GO
CREATE FUNCTION dbo.GetStokFisTipiName(FisTipiId integer)
RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT (CASE FisTipiId
    WHEN 0 THEN 'Cari Hareket İşlemleri'
    WHEN 1 THEN 'Alış Faturası'
    WHEN 2 THEN 'Perakende Satış'
    WHEN 3 THEN 'Reçeteli Satış'
    WHEN 4 THEN 'Satış İade'
    WHEN 5 THEN 'Alış İade Faturası'
    WHEN 6 THEN 'Stok Giriş'
    WHEN 7 THEN 'Takas'
    WHEN 8 THEN 'Zayiat'
    WHEN 9 THEN 'Borç İlaç'
    WHEN 10 THEN 'Stok Sayım'
    WHEN 11 THEN 'Hızlı Stok Girişi'
    WHEN 12 THEN 'Devir'
    ELSE 'Bilinmiyor!' END)::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetStokHareketTipiName(integer)
GO
CREATE FUNCTION dbo.GetStokHareketTipiName(HareketTipiId integer)
RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT (CASE HareketTipiId
    WHEN 0 THEN 'Hepsi'
    WHEN 1 THEN 'Giriş'
    WHEN 2 THEN 'Çıkış'
    ELSE 'Bilinmiyor!' END)::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetReceteTuruName(integer)
GO
CREATE FUNCTION dbo.GetReceteTuruName(ReceteTuruId integer)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT (CASE ReceteTuruId
    WHEN 0 THEN 'Hepsi'
    WHEN 1 THEN 'Beyaz'
    WHEN 2 THEN 'Yeşil'
    WHEN 3 THEN 'Kırmızı'
    WHEN 4 THEN 'Mor'
    WHEN 5 THEN 'Turuncu'
    WHEN 6 THEN 'Özel'
    ELSE 'Bilinmiyor!' END)::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetOkcStateName(integer)
GO
CREATE FUNCTION dbo.GetOkcStateName(OkcStateId integer)
RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT (CASE OkcStateId
    WHEN 0 THEN 'Yazdırma Gerekmiyor'
    WHEN 1 THEN 'Beklemede'
    WHEN 2 THEN 'Yazdırma Hatası'
    WHEN 3 THEN 'Yazdırıldı'
    WHEN 4 THEN 'Durduruldu'
    ELSE 'Bilinmiyor!' END)::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariHareketTipiName(integer)
GO
CREATE FUNCTION dbo.GetCariHareketTipiName(HareketTipiId integer)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT (CASE HareketTipiId
    WHEN 0 THEN 'Hepsi'
    WHEN 1 THEN 'Borç'
    WHEN 2 THEN 'Alacak'
    ELSE 'Bilinmiyor!' END)::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariFisTipiName(integer)
GO
CREATE FUNCTION dbo.GetCariFisTipiName(FisTipiId integer)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT (CASE FisTipiId
    WHEN 0 THEN 'Hepsi'
    WHEN 1 THEN 'Borç Dekontu'
    WHEN 2 THEN 'Alacak Dekontu'
    WHEN 3 THEN 'Nakit Tahsilat'
    WHEN 4 THEN 'Nakit Ödeme'
    WHEN 5 THEN 'Çekle Tahsilat'
    WHEN 6 THEN 'Çekle Ödeme'
    WHEN 7 THEN 'Senetle Tahsilat'
    WHEN 8 THEN 'Senetle Ödeme'
    WHEN 9 THEN 'Kredi Kartıyla Tahsilat'
    WHEN 10 THEN 'Kredi Kartıyla Ödeme'
    WHEN 11 THEN 'Kredi Kartıyla Tahsilat İptali'
    WHEN 12 THEN 'Kredi Kartıyla Ödeme İptali'
    ELSE 'Bilinmiyor!' END)::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCKBTipiName(integer)
GO
CREATE FUNCTION dbo.GetCKBTipiName(CKBTipiId integer)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT (CASE CKBTipiId
    WHEN 0 THEN 'Hepsi'
    WHEN 1 THEN 'Borç Dekontu (Veresiye Vermek)'
    WHEN 2 THEN 'Alacak Dekontu (Veresiye Almak)'
    WHEN 3 THEN 'Nakit Tahsilat (Kasadan)'
    WHEN 4 THEN 'Nakit Ödeme (Kasadan)'
    WHEN 5 THEN 'Çekle Tahsilat'
    WHEN 6 THEN 'Çekle Ödeme'
    WHEN 7 THEN 'Senetle Tahsilat'
    WHEN 8 THEN 'Senetle Ödeme'
    WHEN 9 THEN 'Kredi Kartıyla Tahsilat'
    WHEN 10 THEN 'Kredi Kartıyla Ödeme'
    WHEN 11 THEN 'Kredi Kartıyla Tahsilat İptali'
    WHEN 12 THEN 'Kredi Kartıyla Ödeme İptali'
    END)::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariSecimGrubuName(integer)
GO
CREATE FUNCTION dbo.GetCariSecimGrubuName(SecimGrubuId integer)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT (CASE SecimGrubuId
    WHEN 0 THEN 'Hepsi'
    WHEN 1 THEN 'Hasta'
    WHEN 2 THEN 'Doktor'
    WHEN 3 THEN 'Kurum'
    WHEN 4 THEN 'Depolar'
    WHEN 5 THEN 'Eczaneler'
    WHEN 6 THEN 'Genel Giderler'
    WHEN 7 THEN 'Diğer'
    ELSE 'Bilinmiyor!' END)::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetZamAlanFiyatDurumTipiName(integer)
GO
CREATE FUNCTION dbo.GetZamAlanFiyatDurumTipiName(DurumTipi integer)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT (CASE DurumTipi
    WHEN 0 THEN 'Hepsi'
    WHEN 1 THEN 'Zam Alan'
    WHEN 2 THEN 'Zarar Eden'
    WHEN 3 THEN 'Zam Almayan'
    WHEN 4 THEN 'Fiyat Değişecek'
    ELSE 'Bilinmiyor!' END)::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetHastaTipiName(integer, integer, varchar)
GO
CREATE FUNCTION dbo.GetHastaTipiName(HastaTipiId integer, ReceteAltTuruId integer, Raporlu varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
  SELECT (CASE
    WHEN Raporlu = 'T' THEN 'Raporlu'
    WHEN ReceteAltTuruId = 2 THEN 'Yatan'
    WHEN HastaTipiId = 1 THEN 'Çalışan'
    WHEN HastaTipiId = 2 THEN 'Emekli'
    WHEN HastaTipiId = 3 THEN 'Diğer'
    ELSE 'Bilinmiyor!' END)::varchar
$$
GO

-- ---------------------------------------------------------------------------
-- Indexes of the functions' queries (created only when missing)
-- ---------------------------------------------------------------------------
CREATE INDEX IF NOT EXISTS IDX_SERI_MIAD_HAREKET_01 ON SERI_MIAD_HAREKET (HAREKET_FIS_TIPI, STOK_HAREKET_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_HAREKET_02 ON STOK_HAREKET (STOK_FIS_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_RECETE_01 ON RECETE (ISLEM_NO)
GO
CREATE INDEX IF NOT EXISTS IDX_CKBHAREKET_01 ON CKBHAREKET (STOK_FIS_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_CKBHAREKET_02 ON CKBHAREKET (CARI_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_FIS_01 ON STOK_FIS (FIS_TIPI, TARIH)
  INCLUDE (CARI_ID, NO, ACIKLAMA, ISKONTO_TOPLAM, TAHSILAT_TOPLAM, TOPLAM, ID, CREATOR_USER_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_FIS_02 ON STOK_FIS (CARI_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_HASTA_01 ON HASTA (ADI)
GO
CREATE INDEX IF NOT EXISTS IDX_HASTA_02 ON HASTA (SOYADI)
GO
CREATE INDEX IF NOT EXISTS IDX_HASTA_03 ON HASTA (TC_KIMLIK_NO)
GO
CREATE INDEX IF NOT EXISTS IDX_DOKTOR_01 ON DOKTOR (ADI)
GO
CREATE INDEX IF NOT EXISTS IDX_DOKTOR_02 ON DOKTOR (SOYADI)
GO
CREATE INDEX IF NOT EXISTS IDX_DOKTOR_03 ON DOKTOR (DIPLOMA_NO)
GO
CREATE INDEX IF NOT EXISTS IDX_KURUM_01 ON KURUM (ADI)
GO
CREATE INDEX IF NOT EXISTS IDX_KURUM_02 ON KURUM (YETKILI)
GO
CREATE INDEX IF NOT EXISTS IDX_KURUM_03 ON KURUM (GLNNO)
GO
CREATE INDEX IF NOT EXISTS IDX_CARI_01 ON CARI (HESAP_UNVANI)
GO
CREATE INDEX IF NOT EXISTS IDX_CARI_02 ON CARI (YETKILI)
GO
CREATE INDEX IF NOT EXISTS IDX_CARI_03 ON CARI (GLN_NO)
GO
-- Indexes beyond the list above: the lists filter on these dates and the
-- serial functions look rows up by serial; the covering index lets a
-- product's balance be summed from the index alone.
CREATE INDEX IF NOT EXISTS IDX_STOK_HAREKET_03 ON STOK_HAREKET (ILAC_BITIM_TARIHI)
GO
-- A product's movements by date with what its balance and a period's
-- quantities and amounts need (the tracked-medicine list sums a year of
-- each tracked product's lines from it). The narrower index of this name
-- that earlier databases have is widened once.
DO $$
BEGIN
  IF to_regclass('idx_stok_hareket_04') IS NOT NULL
     AND pg_get_indexdef(to_regclass('idx_stok_hareket_04')) !~ '[(, ]miktar[,)]' THEN
    DROP INDEX idx_stok_hareket_04;
  END IF;
END
$$
GO
CREATE INDEX IF NOT EXISTS IDX_STOK_HAREKET_04 ON STOK_HAREKET (STOK_ID, ISLEM_TARIHI)
  INCLUDE (GECICI, GIREN, CIKAN, FIS_TIPI, FIYAT, MIKTAR)
GO
CREATE INDEX IF NOT EXISTS IDX_SERI_MIAD_HAREKET_02 ON SERI_MIAD_HAREKET (SERI_MIAD_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_SERI_MIAD_HAREKET_03 ON SERI_MIAD_HAREKET (STOK_HAREKET_ID)
GO
CREATE INDEX IF NOT EXISTS IDX_RECETE_02 ON RECETE (ALIS_TARIHI)
GO
CREATE INDEX IF NOT EXISTS IDX_RECETE_03 ON RECETE (RECETE_TARIHI)
GO
-- Sale prices newest first per product, price included: the product list
-- reads each product's current price from the index in order, without a sort.
CREATE INDEX IF NOT EXISTS IDX_STOK_FIYAT_SATIS ON STOK_FIYAT (STOK_ID, ISLEM_TARIHI DESC, ID DESC) INCLUDE (FIYAT)
  WHERE FIYAT_TIPI = 2
GO

-- ---------------------------------------------------------------------------
-- Account functions
-- A party is one CARIBASE row and one row of HASTA, CARI, DOKTOR or KURUM
-- (key CARI_ID). The lookups try the tables in the order patient, account,
-- doctor, institution and take the first value that is not NULL.
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetCariHesapUnvani(integer)
GO
CREATE FUNCTION dbo.GetCariHesapUnvani(CariId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT h.ADI || ' ' || h.SOYADI FROM HASTA h WHERE h.CARI_ID = CariId),
    (SELECT c.HESAP_UNVANI FROM CARI c WHERE c.CARI_ID = CariId),
    (SELECT d.ADI || ' ' || d.SOYADI FROM DOKTOR d WHERE d.CARI_ID = CariId),
    (SELECT k.ADI FROM KURUM k WHERE k.CARI_ID = CariId),
    '')::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetVergiDairesi(integer)
GO
CREATE FUNCTION dbo.GetVergiDairesi(CariId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT h.VERGI_DAIRESI FROM HASTA h WHERE h.CARI_ID = CariId),
    (SELECT c.VERGI_DAIRESI FROM CARI c WHERE c.CARI_ID = CariId),
    (SELECT d.VERGI_DAIRESI FROM DOKTOR d WHERE d.CARI_ID = CariId),
    (SELECT k.VERGI_DAIRESI FROM KURUM k WHERE k.CARI_ID = CariId),
    '')::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariVkn(integer)
GO
CREATE FUNCTION dbo.GetCariVkn(CariId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT h.VERGI_NO FROM HASTA h WHERE h.CARI_ID = CariId),
    (SELECT c.VERGI_NOSU FROM CARI c WHERE c.CARI_ID = CariId),
    (SELECT d.VERGI_NO FROM DOKTOR d WHERE d.CARI_ID = CariId),
    (SELECT k.VERGI_NOSU FROM KURUM k WHERE k.CARI_ID = CariId),
    '')::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetIl(integer)
GO
CREATE FUNCTION dbo.GetIl(CariId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT g.ACIKLAMA FROM HASTA h JOIN GRUP g ON g.ID = h.SEHIR_ID WHERE h.CARI_ID = CariId),
    (SELECT g.ACIKLAMA FROM CARI c JOIN GRUP g ON g.ID = c.SEHIR_ID WHERE c.CARI_ID = CariId),
    (SELECT g.ACIKLAMA FROM DOKTOR d JOIN GRUP g ON g.ID = d.SEHIR_ID WHERE d.CARI_ID = CariId),
    (SELECT g.ACIKLAMA FROM KURUM k JOIN GRUP g ON g.ID = k.SEHIR_ID WHERE k.CARI_ID = CariId),
    '')::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetIlce(integer)
GO
CREATE FUNCTION dbo.GetIlce(CariId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT g.ACIKLAMA FROM HASTA h JOIN GRUP g ON g.ID = h.ILCE_ID WHERE h.CARI_ID = CariId),
    (SELECT g.ACIKLAMA FROM CARI c JOIN GRUP g ON g.ID = c.ILCE_ID WHERE c.CARI_ID = CariId),
    (SELECT g.ACIKLAMA FROM DOKTOR d JOIN GRUP g ON g.ID = d.ILCE_ID WHERE d.CARI_ID = CariId),
    (SELECT g.ACIKLAMA FROM KURUM k JOIN GRUP g ON g.ID = k.ILCE_ID WHERE k.CARI_ID = CariId),
    '')::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariAdres(integer)
GO
CREATE FUNCTION dbo.GetCariAdres(CariId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT h.ADRES_1 || ' ' || h.ADRES_2 FROM HASTA h WHERE h.CARI_ID = CariId),
    (SELECT c.ADRES_1 || ' ' || c.ADRES_2 FROM CARI c WHERE c.CARI_ID = CariId),
    (SELECT d.ADRES_1 || ' ' || d.ADRES_2 FROM DOKTOR d WHERE d.CARI_ID = CariId),
    (SELECT k.ADRES_1 || ' ' || k.ADRES_2 FROM KURUM k WHERE k.CARI_ID = CariId),
    '')::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariEmail(integer)
GO
CREATE FUNCTION dbo.GetCariEmail(CariId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT h.EMAIL FROM HASTA h WHERE h.CARI_ID = CariId),
    (SELECT c.EMAIL FROM CARI c WHERE c.CARI_ID = CariId),
    (SELECT d.EMAIL FROM DOKTOR d WHERE d.CARI_ID = CariId),
    (SELECT k.EMAIL FROM KURUM k WHERE k.CARI_ID = CariId),
    '')::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariTelefon(integer)
GO
CREATE FUNCTION dbo.GetCariTelefon(CariId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT dbo.isEmptyString(h.TELEFON_2, h.TELEFON_1) FROM HASTA h WHERE h.CARI_ID = CariId),
    (SELECT dbo.isEmptyString(c.TELEFON_2, c.TELEFON_1) FROM CARI c WHERE c.CARI_ID = CariId),
    (SELECT dbo.isEmptyString(d.TELEFON_2, d.TELEFON_1) FROM DOKTOR d WHERE d.CARI_ID = CariId),
    (SELECT dbo.isEmptyString(k.TELEFON_2, k.TELEFON_1) FROM KURUM k WHERE k.CARI_ID = CariId))::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariGsm(integer)
GO
CREATE FUNCTION dbo.GetCariGsm(CariId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT dbo.isEmptyString(h.GSM, h.GSM_2) FROM HASTA h WHERE h.CARI_ID = CariId),
    (SELECT c.GSM FROM CARI c WHERE c.CARI_ID = CariId),
    (SELECT d.GSM FROM DOKTOR d WHERE d.CARI_ID = CariId),
    (SELECT k.GSM FROM KURUM k WHERE k.CARI_ID = CariId))::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetKrediLimiti(integer)
GO
CREATE FUNCTION dbo.GetKrediLimiti(CariId integer)
RETURNS double precision
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT h.KREDI_LIMITI FROM HASTA h WHERE h.CARI_ID = CariId),
    (SELECT c.KREDI_LIMITI FROM CARI c WHERE c.CARI_ID = CariId),
    (SELECT d.KREDI_LIMITI FROM DOKTOR d WHERE d.CARI_ID = CariId),
    (SELECT k.KREDI_LIMITI FROM KURUM k WHERE k.CARI_ID = CariId))
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariYetkili(integer)
GO
CREATE FUNCTION dbo.GetCariYetkili(CariId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT c.YETKILI FROM CARI c WHERE c.CARI_ID = CariId),
    (SELECT k.YETKILI FROM KURUM k WHERE k.CARI_ID = CariId),
    '')::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariGlnNo(integer)
GO
CREATE FUNCTION dbo.GetCariGlnNo(CariId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT c.GLN_NO FROM CARI c WHERE c.CARI_ID = CariId),
    (SELECT k.GLNNO FROM KURUM k WHERE k.CARI_ID = CariId),
    '')::varchar
$$
GO
-- 1 patient, 2 account, 3 doctor, 4 institution, 0 none (TCariGrubu).
DROP FUNCTION IF EXISTS dbo.GetCariGrubu(integer)
GO
CREATE FUNCTION dbo.GetCariGrubu(CariId integer)
RETURNS integer
LANGUAGE sql STABLE
AS $$
  SELECT CASE
    WHEN EXISTS (SELECT 1 FROM HASTA h WHERE h.CARI_ID = CariId) THEN 1
    WHEN EXISTS (SELECT 1 FROM CARI c WHERE c.CARI_ID = CariId) THEN 2
    WHEN EXISTS (SELECT 1 FROM DOKTOR d WHERE d.CARI_ID = CariId) THEN 3
    WHEN EXISTS (SELECT 1 FROM KURUM k WHERE k.CARI_ID = CariId) THEN 4
    ELSE 0 END
$$
GO
-- TCariSecimGrubu: 1 patient, 2 doctor, 3 institution, 4..7 by the account's
-- HESAP_TIPI; an account of another kind is looked up further, NULL for none.
DROP FUNCTION IF EXISTS dbo.GetCariSecimGrubu(integer)
GO
CREATE FUNCTION dbo.GetCariSecimGrubu(CariId integer)
RETURNS integer
LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
    (SELECT 1 FROM HASTA h WHERE h.CARI_ID = CariId),
    (SELECT CASE c.HESAP_TIPI WHEN 1 THEN 4 WHEN 2 THEN 5 WHEN 3 THEN 6 WHEN 4 THEN 7 END
       FROM CARI c WHERE c.CARI_ID = CariId),
    (SELECT 2 FROM DOKTOR d WHERE d.CARI_ID = CariId),
    (SELECT 3 FROM KURUM k WHERE k.CARI_ID = CariId))
$$
GO
DROP FUNCTION IF EXISTS dbo.GetHastaKurumAdi(integer)
GO
CREATE FUNCTION dbo.GetHastaKurumAdi(HastaId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT CASE
    WHEN NOT EXISTS (SELECT 1 FROM HASTA h WHERE h.CARI_ID = HastaId) THEN ''
    ELSE (SELECT k.ADI FROM HASTA h JOIN KURUM k ON k.CARI_ID = h.KURUM_CARI_ID
           WHERE h.CARI_ID = HastaId) END::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetKullaniciKodById(integer)
GO
CREATE FUNCTION dbo.GetKullaniciKodById(KullaniciId integer)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
  SELECT (SELECT u.KOD FROM KULLANICI u WHERE u.ID = KullaniciId)::varchar
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariToplamBorc(integer)
GO
CREATE FUNCTION dbo.GetCariToplamBorc(CariId integer)
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT round(COALESCE(sum(m.BORC), 0)::numeric, 2)::double precision
      FROM CKBHAREKET m WHERE m.CARI_ID = CariId);
END
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariToplamAlacak(integer)
GO
CREATE FUNCTION dbo.GetCariToplamAlacak(CariId integer)
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT round(COALESCE(sum(m.ALACAK), 0)::numeric, 2)::double precision
      FROM CKBHAREKET m WHERE m.CARI_ID = CariId);
END
$$
GO
-- Positive: the account owes the pharmacy.
DROP FUNCTION IF EXISTS dbo.GetCariBakiye(integer)
GO
CREATE FUNCTION dbo.GetCariBakiye(CariId integer)
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT round((COALESCE(sum(m.BORC), 0) - COALESCE(sum(m.ALACAK), 0))::numeric, 2)::double precision
      FROM CKBHAREKET m WHERE m.CARI_ID = CariId);
END
$$
GO
DROP FUNCTION IF EXISTS dbo.GetCariHareketiVarMi(integer, timestamp, timestamp)
GO
CREATE FUNCTION dbo.GetCariHareketiVarMi(CariId integer, BaslangicTarih timestamp, BitisTarih timestamp)
RETURNS integer
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT CASE WHEN EXISTS (
      SELECT 1 FROM CKBHAREKET m
       WHERE m.CARI_ID = CariId
         AND m.ISLEM_TARIHI >= date_trunc('day', BaslangicTarih)
         AND m.ISLEM_TARIHI < date_trunc('day', BitisTarih) + interval '1 day')
    THEN 1 ELSE 0 END);
END
$$
GO
-- The balance of the open swaps with a pharmacy: incoming minus outgoing line
-- amounts, as text. The sign is taken after rounding, so a float remainder
-- below a kuruş reads as "0 TL".
DROP FUNCTION IF EXISTS dbo.GetTakasBakiye(integer)
GO
CREATE FUNCTION dbo.GetTakasBakiye(CariId integer)
RETURNS varchar
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT (CASE
      WHEN r.R < 0 THEN abs(r.R)::text || ' TL ALACAK'
      WHEN r.R > 0 THEN r.R::text || ' TL BORC'
      ELSE '0 TL' END)::varchar
    FROM (
      SELECT round((COALESCE(sum(CASE WHEN sh.HAREKET_TIPI = 1 THEN sh.TUTAR END), 0)
                  - COALESCE(sum(CASE WHEN sh.HAREKET_TIPI = 2 THEN sh.TUTAR END), 0))::numeric, 2)
             ::double precision AS R
        FROM STOK_FIS f
        JOIN TAKAS t ON t.STOK_FIS_ID = f.ID AND t.TAKAS_TIPI = 1
        JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID
       WHERE f.FIS_TIPI = 7 AND f.CARI_ID = CariId) r);
END
$$
GO
DROP FUNCTION IF EXISTS dbo.KurumIndirimiHesapla(integer, double precision)
GO
CREATE FUNCTION dbo.KurumIndirimiHesapla(KurumId integer, KurumFiyat double precision)
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT COALESCE(
      (SELECT KurumFiyat - KurumFiyat * COALESCE(k.ILAC_KURUMA_INDIRIM, 0) / 100
         FROM KURUM k WHERE k.CARI_ID = KurumId),
      0));
END
$$
GO
-- The ledger of one account, the older program's movements included when
-- FbCariId is not 0; numbered from the newest.
DROP FUNCTION IF EXISTS dbo.GetCariEkstresi(integer, integer, varchar)
GO
CREATE FUNCTION dbo.GetCariEkstresi(CariId integer, FbCariId integer, CariType varchar)
RETURNS TABLE (ID integer, HAREKET_ID integer, OLD_DATA integer, ISLEM_TARIHI timestamp,
               ACIKLAMA varchar(200), FIS_TIPI varchar(50), HAREKET_TIPI varchar(30),
               KAPALI integer, BANKA_POS_NO integer, VADE_TARIHI timestamp,
               BORC double precision, ALACAK double precision, BAKIYE double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  WITH old_account AS (
    SELECT COALESCE(NULLIF(
             CASE WHEN CariType IN ('C', 'H') THEN (SELECT o.CARIKARTID FROM kalmora_fb.HASTA o WHERE o.ID = FbCariId)
                  WHEN CariType = 'K' THEN (SELECT o.CARIKARTID FROM kalmora_fb.KURUM o WHERE o.ID = FbCariId)
                  WHEN CariType = 'D' THEN (SELECT o.CARIKARTID FROM kalmora_fb.DOKTOR o WHERE o.ID = FbCariId)
             END, -1), FbCariId) AS ID
  ),
  lines AS (
    SELECT m.ID AS HAREKET_ID, 0 AS OLD_DATA, m.ISLEM_TARIHI,
           m.ACIKLAMA::varchar(200) AS ACIKLAMA,
           dbo.GetCariFisTipiName(m.FIS_TIPI)::varchar(50) AS FIS_TIPI,
           dbo.GetCariHareketTipiName(m.HAREKET_TIPI)::varchar(30) AS HAREKET_TIPI,
           CASE WHEN m.KAPALI = 'T' THEN 1 ELSE 0 END AS KAPALI,
           m.BANKA_POS_NO, m.VADE_TARIHI, m.BORC, m.ALACAK, m.FARK AS BAKIYE
      FROM CKBHAREKET m
     WHERE m.CARI_ID = CariId
    UNION ALL
    SELECT o.ID, 1, o.ISLEMTARIHI,
           o.ISLEMIZAHI::varchar(200),
           (CASE o.ISLEMYERI
              WHEN -83 THEN 'Gelen Faturalar'
              WHEN -29 THEN 'Kesilen Faturalar'
              WHEN -58 THEN 'Alış İade Faturası'
              WHEN 15 THEN 'Banka İşlemleri'
              ELSE 'Cari Hareket İşlemleri' END)::varchar(50),
           (CASE WHEN o.ISLEMTIPI = 'B' THEN 'Borç' ELSE 'Alacak' END)::varchar(30),
           o.ISKAPALI, 0, o.VADETARIHI,
           CASE WHEN o.ISLEMTIPI = 'B' THEN o.ISLEMTUTARI ELSE 0 END,
           CASE WHEN o.ISLEMTIPI = 'A' THEN o.ISLEMTUTARI ELSE 0 END,
           CASE WHEN o.ISLEMTIPI = 'B' THEN o.ISLEMTUTARI ELSE 0 END
             - CASE WHEN o.ISLEMTIPI = 'A' THEN o.ISLEMTUTARI ELSE 0 END
      FROM kalmora_fb.CARIHAR o, old_account a
     WHERE FbCariId <> 0 AND o.BANKA_CARIKARTID = a.ID
  )
  SELECT (row_number() OVER (ORDER BY l.ISLEM_TARIHI DESC, l.OLD_DATA, l.HAREKET_ID DESC))::integer,
         l.HAREKET_ID, l.OLD_DATA, l.ISLEM_TARIHI, l.ACIKLAMA, l.FIS_TIPI, l.HAREKET_TIPI,
         l.KAPALI, l.BANKA_POS_NO, l.VADE_TARIHI, l.BORC, l.ALACAK, l.BAKIYE
    FROM lines l
   ORDER BY l.ISLEM_TARIHI DESC, l.OLD_DATA, l.HAREKET_ID DESC;
END
$$
GO
-- The account status list: one row per party that passes every filter,
-- ordered by title. An empty text (or NULL) leaves a limit open; "H" means all.
DROP FUNCTION IF EXISTS dbo.GetCariSonDurumListesi(integer, integer, integer, varchar, varchar, varchar, varchar,
                                                   varchar, varchar, varchar, varchar, integer)
GO
CREATE FUNCTION dbo.GetCariSonDurumListesi(BaslangicCariId integer, BitisCariId integer, CariSecimGrubu integer,
                                           MinLimit varchar, MaxLimit varchar,
                                           MinKrediLimit varchar, MaxKrediLimit varchar,
                                           Durum varchar, Veresiye varchar, Iskonto varchar,
                                           BakiyeTipi varchar, BakiyeSifirOlanlariGosterme integer)
RETURNS TABLE (ID integer, HIDDEN_CARI_GRUBU_ID integer, HESAP_UNVANI varchar(255), HESAP_TIPI varchar(255),
               TELEFON varchar(255), BORC double precision, ALACAK double precision,
               BAKIYE double precision, BAKIYE_TIPI varchar(255))
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  WITH bounds AS (
    SELECT CASE WHEN BaslangicCariId <> 0 THEN dbo.GetCariHesapUnvani(BaslangicCariId) END AS BAS,
           CASE WHEN BitisCariId <> 0 THEN dbo.GetCariHesapUnvani(BitisCariId) END AS BIT
  ),
  totals AS (
    SELECT m.CARI_ID, sum(m.BORC) AS BORC, sum(m.ALACAK) AS ALACAK
      FROM CKBHAREKET m GROUP BY m.CARI_ID
  ),
  parties AS (
    SELECT cb.ID, cb.DURUM,
           CASE WHEN h.CARI_ID IS NOT NULL THEN 1 WHEN c.CARI_ID IS NOT NULL THEN 2
                WHEN d.CARI_ID IS NOT NULL THEN 3 WHEN k.CARI_ID IS NOT NULL THEN 4 ELSE 0 END AS GRUBU,
           COALESCE(h.ADI || ' ' || h.SOYADI, k.ADI, d.ADI || ' ' || d.SOYADI, c.HESAP_UNVANI) AS UNVAN,
           CASE WHEN h.CARI_ID IS NOT NULL THEN 1
                ELSE COALESCE(CASE c.HESAP_TIPI WHEN 1 THEN 4 WHEN 2 THEN 5 WHEN 3 THEN 6 WHEN 4 THEN 7 END,
                              CASE WHEN d.CARI_ID IS NOT NULL THEN 2 END,
                              CASE WHEN k.CARI_ID IS NOT NULL THEN 3 END) END AS SECIM,
           dbo.isEmptyString(
             COALESCE(dbo.isEmptyString(h.GSM, h.GSM_2), c.GSM, d.GSM, k.GSM),
             COALESCE(dbo.isEmptyString(h.TELEFON_2, h.TELEFON_1), dbo.isEmptyString(c.TELEFON_2, c.TELEFON_1),
                      dbo.isEmptyString(d.TELEFON_2, d.TELEFON_1), dbo.isEmptyString(k.TELEFON_2, k.TELEFON_1)))
             AS TELEFON,
           COALESCE(h.VERESIYE, c.VERESIYE, d.VERESIYE, k.VERESIYE) AS VERESIYE,
           COALESCE(h.KREDI_LIMITI, c.KREDI_LIMITI, d.KREDI_LIMITI, k.KREDI_LIMITI) AS KREDI_LIMITI,
           c.ISKONTO,
           round(COALESCE(t.BORC, 0)::numeric, 2)::double precision AS BORC,
           round(COALESCE(t.ALACAK, 0)::numeric, 2)::double precision AS ALACAK,
           round((COALESCE(t.BORC, 0) - COALESCE(t.ALACAK, 0))::numeric, 2)::double precision AS B
      FROM CARIBASE cb
      LEFT JOIN HASTA h ON h.CARI_ID = cb.ID
      LEFT JOIN CARI c ON c.CARI_ID = cb.ID
      LEFT JOIN DOKTOR d ON d.CARI_ID = cb.ID
      LEFT JOIN KURUM k ON k.CARI_ID = cb.ID
      LEFT JOIN totals t ON t.CARI_ID = cb.ID
  )
  SELECT p.ID, p.GRUBU, p.UNVAN::varchar(255), dbo.GetCariSecimGrubuName(p.SECIM)::varchar(255),
         p.TELEFON::varchar(255), p.BORC, p.ALACAK, abs(p.B),
         (CASE WHEN p.B < 0 THEN 'Alacak' WHEN p.B > 0 THEN 'Borç' ELSE 'Kapalı' END)::varchar(255)
    FROM parties p, bounds b
   WHERE (b.BAS IS NULL OR p.UNVAN >= b.BAS)
     AND (b.BIT IS NULL OR p.UNVAN <= b.BIT)
     AND (CariSecimGrubu = 0 OR p.SECIM = CariSecimGrubu)
     AND (GetCariSonDurumListesi.Durum = 'H' OR p.DURUM = GetCariSonDurumListesi.Durum)
     AND (GetCariSonDurumListesi.Veresiye = 'H' OR p.VERESIYE = GetCariSonDurumListesi.Veresiye)
     AND (COALESCE(GetCariSonDurumListesi.Iskonto, '') = '' OR p.ISKONTO = GetCariSonDurumListesi.Iskonto::double precision)
     AND (COALESCE(MinKrediLimit, '') = '' OR p.KREDI_LIMITI >= MinKrediLimit::double precision)
     AND (COALESCE(MaxKrediLimit, '') = '' OR p.KREDI_LIMITI <= MaxKrediLimit::double precision)
     AND (BakiyeSifirOlanlariGosterme <> 1 OR p.B <> 0)
     AND (COALESCE(MinLimit, '') = '' OR p.B >= MinLimit::double precision)
     AND (COALESCE(MaxLimit, '') = '' OR p.B <= MaxLimit::double precision)
     AND (CASE BakiyeTipi WHEN 'B' THEN p.B > 0 WHEN 'A' THEN p.B < 0 WHEN 'K' THEN p.B = 0 ELSE true END)
   ORDER BY p.UNVAN, p.ID;
END
$$
GO

-- Database objects: stock quantity, price and cost functions; document, serial
-- and prescription functions. Runs after the base fragment (schemas, old-program
-- tables, helpers, account functions). Batches are separated by lines holding GO.
--
-- Shared rules of this fragment:
-- * quantity on hand counts final movement rows only (GECICI = 'F');
-- * "date part" comparisons are written as half-open ranges on the raw column
--   (ISLEM_TARIHI < day + 1) so that the movement indexes stay usable;
-- * amounts are rounded half away from zero through numeric;
-- * the older program's rows live in schema kalmora_fb; when it is empty the
--   results are those of the main tables alone.
-- SQL-language functions are checked when created, so callees come first.

-- ---------------------------------------------------------------------------
-- Quantities and counts
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetStokBakiye(integer, timestamp);
GO
CREATE FUNCTION dbo.GetStokBakiye(StokId integer, Tarih timestamp DEFAULT NULL)
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT coalesce(sum(h.GIREN), 0) - coalesce(sum(h.CIKAN), 0)
    FROM STOK_HAREKET h
    WHERE h.STOK_ID = $1
      AND h.GECICI = 'F'
      AND ($2 IS NULL OR h.ISLEM_TARIHI <= $2));
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokBorcIlacHaricBakiye(integer, timestamp);
GO
CREATE FUNCTION dbo.GetStokBorcIlacHaricBakiye(StokId integer, Tarih timestamp DEFAULT NULL)
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT coalesce(sum(h.GIREN), 0) - coalesce(sum(h.CIKAN), 0)
    FROM STOK_HAREKET h
    WHERE h.STOK_ID = $1
      AND h.GECICI = 'F'
      AND h.FIS_TIPI <> 9
      AND ($2 IS NULL OR h.ISLEM_TARIHI <= $2));
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokToplamGiris(integer, timestamp, timestamp, varchar);
GO
CREATE FUNCTION dbo.GetStokToplamGiris(StokId integer, BasTarih timestamp, BitTarih timestamp,
                                       FisTipIdList varchar(200))
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT coalesce(sum(h.GIREN), 0)
    FROM STOK_HAREKET h
    WHERE h.STOK_ID = $1
      AND h.GECICI = 'F'
      AND h.ISLEM_TARIHI >= date_trunc('day', $2)
      AND h.ISLEM_TARIHI < date_trunc('day', $3) + interval '1 day'
      AND (coalesce($4, '') = '' OR position(',' || h.FIS_TIPI || ',' in $4) > 0));
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokToplamCikis(integer, timestamp, timestamp, varchar);
GO
CREATE FUNCTION dbo.GetStokToplamCikis(StokId integer, BasTarih timestamp, BitTarih timestamp,
                                       FisTipIdList varchar(200))
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT coalesce(sum(h.CIKAN), 0)
    FROM STOK_HAREKET h
    WHERE h.STOK_ID = $1
      AND h.GECICI = 'F'
      AND h.ISLEM_TARIHI >= date_trunc('day', $2)
      AND h.ISLEM_TARIHI < date_trunc('day', $3) + interval '1 day'
      AND (coalesce($4, '') = '' OR position(',' || h.FIS_TIPI || ',' in $4) > 0));
END
$$;
GO

-- Final rows only, like the quantity totals: a sale still waiting for the cash
-- register must not appear in the amount while missing from the quantity.
DROP FUNCTION IF EXISTS dbo.GetStokToplamGirisTutar(integer, timestamp, timestamp, varchar);
GO
CREATE FUNCTION dbo.GetStokToplamGirisTutar(StokId integer, BasTarih timestamp, BitTarih timestamp,
                                            FisTipIdList varchar(200))
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT round(coalesce(sum(h.FIYAT * h.MIKTAR), 0)::numeric, 2)::double precision
    FROM STOK_HAREKET h
    WHERE h.STOK_ID = $1
      AND h.GECICI = 'F'
      AND h.GIREN <> 0
      AND h.ISLEM_TARIHI >= date_trunc('day', $2)
      AND h.ISLEM_TARIHI < date_trunc('day', $3) + interval '1 day'
      AND (coalesce($4, '') = '' OR position(',' || h.FIS_TIPI || ',' in $4) > 0));
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokToplamCikisTutar(integer, timestamp, timestamp, varchar);
GO
CREATE FUNCTION dbo.GetStokToplamCikisTutar(StokId integer, BasTarih timestamp, BitTarih timestamp,
                                            FisTipIdList varchar(200))
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT round(coalesce(sum(h.FIYAT * h.MIKTAR), 0)::numeric, 2)::double precision
    FROM STOK_HAREKET h
    WHERE h.STOK_ID = $1
      AND h.GECICI = 'F'
      AND h.CIKAN <> 0
      AND h.ISLEM_TARIHI >= date_trunc('day', $2)
      AND h.ISLEM_TARIHI < date_trunc('day', $3) + interval '1 day'
      AND (coalesce($4, '') = '' OR position(',' || h.FIS_TIPI || ',' in $4) > 0));
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokHareketCount(integer, timestamp, timestamp);
GO
CREATE FUNCTION dbo.GetStokHareketCount(StokId integer, BasTarih timestamp, BitTarih timestamp)
RETURNS integer
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT count(*)::integer
    FROM STOK_HAREKET h
    WHERE h.STOK_ID = $1
      AND h.GECICI = 'F'
      AND h.ISLEM_TARIHI >= date_trunc('day', $2)
      AND h.ISLEM_TARIHI < date_trunc('day', $3) + interval '1 day');
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokHareketiVarMi(integer, integer, timestamp, timestamp);
GO
CREATE FUNCTION dbo.GetStokHareketiVarMi(StokId integer, HizliStokGirisiDikkateAl integer,
                                         BaslangicTarih timestamp, BitisTarih timestamp)
RETURNS integer
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT CASE WHEN EXISTS (
      SELECT 1
      FROM STOK_HAREKET h
      WHERE h.STOK_ID = $1
        AND h.GECICI = 'F'
        AND h.ISLEM_TARIHI >= date_trunc('day', $3)
        AND h.ISLEM_TARIHI < date_trunc('day', $4) + interval '1 day'
        AND ($2 <> 0 OR h.FIS_TIPI <> 11)
    ) THEN 1 ELSE 0 END);
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokEldekiSeriSayisi(integer);
GO
CREATE FUNCTION dbo.GetStokEldekiSeriSayisi(StokId integer)
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT count(*)::double precision
    FROM SERI_MIAD s
    WHERE s.STOK_ID = $1 AND s.SON_DURUMU = 1);
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokAdi(integer);
GO
CREATE FUNCTION dbo.GetStokAdi(StokId integer)
RETURNS varchar(255)
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT s.URUN_ADI FROM STOK s WHERE s.ID = $1), '')::varchar(255)
$$;
GO

-- ---------------------------------------------------------------------------
-- Prices
-- ---------------------------------------------------------------------------

-- The price valid at a moment: latest start at or before it, the newer row
-- winning a tie on the date.
DROP FUNCTION IF EXISTS dbo.GetStokFiyat(integer, integer, timestamp);
GO
CREATE FUNCTION dbo.GetStokFiyat(StokId integer, FiyatTipi integer, Tarih timestamp DEFAULT NULL)
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT coalesce((
      SELECT round(f.FIYAT::numeric, 2)::double precision
      FROM STOK_FIYAT f
      WHERE f.STOK_ID = $1
        AND f.FIYAT_TIPI = $2
        AND f.ISLEM_TARIHI <= coalesce($3, localtimestamp)
      ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC
      LIMIT 1), 0));
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetKurumFiyat(integer, timestamp);
GO
CREATE FUNCTION dbo.GetKurumFiyat(StokId integer, Tarih timestamp)
RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
  -- the price is looked up once and used twice
  f constant double precision := dbo.GetStokFiyat(StokId, 1, Tarih);
BEGIN
  RETURN round((f - f * coalesce((SELECT s.KAMU_INDIRIMI FROM STOK s WHERE s.ID = StokId), 0) / 100)::numeric,
               2)::double precision;
END
$$;
GO

-- The date of the latest price row when the sale price rose on it. Of rows on
-- the same date the newer one is taken, so the answer does not depend on the
-- order in which the server happens to read them.
DROP FUNCTION IF EXISTS dbo.GetStokZamTarihi(integer);
GO
CREATE FUNCTION dbo.GetStokZamTarihi(StokId integer)
RETURNS timestamp
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT CASE WHEN dbo.GetStokFiyat($1, 2, NULL)
                     > dbo.GetStokFiyat($1, 2, z.ISLEM_TARIHI - interval '1 second')
                THEN z.ISLEM_TARIHI END
    FROM (SELECT f.ISLEM_TARIHI
          FROM STOK_FIYAT f
          WHERE f.STOK_ID = $1
          ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC
          LIMIT 1) z);
END
$$;
GO

-- 0 no price rows, 1 rose, 2 fell, 3 unchanged, 4 will change (a later date
-- and a price row that differs from today's sale price).
DROP FUNCTION IF EXISTS dbo.isStokZamAlan(integer, timestamp);
GO
CREATE FUNCTION dbo.isStokZamAlan(StokId integer, IslemTarih timestamp)
RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  p_stok  constant integer := isStokZamAlan.StokId;
  p_tarih constant timestamp := isStokZamAlan.IslemTarih;
  durum   integer := 0;
  fark    double precision;
BEGIN
  IF EXISTS (SELECT 1 FROM STOK_FIYAT f WHERE f.STOK_ID = p_stok) THEN
    fark := dbo.GetStokFiyat(p_stok, 2, p_tarih)
          - dbo.GetStokFiyat(p_stok, 2, p_tarih - interval '1 second');
    durum := CASE WHEN fark > 0 THEN 1 WHEN fark < 0 THEN 2 ELSE 3 END;
  END IF;
  IF p_tarih > localtimestamp
     AND EXISTS (SELECT 1 FROM STOK_FIYAT f
                 WHERE f.STOK_ID = p_stok
                   AND f.FIYAT <> dbo.GetStokFiyat(p_stok, 2, localtimestamp)) THEN
    durum := 4;
  END IF;
  RETURN durum;
END
$$;
GO

-- ---------------------------------------------------------------------------
-- Stock detail and the older program's purchases
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetStokDetay(integer, integer, integer, integer, integer, timestamp, timestamp);
GO
CREATE FUNCTION dbo.GetStokDetay(StokId integer, GetBakiye integer, GetFiyat integer,
                                 GetEldekiSeri integer, FiyatTipi integer,
                                 FiyatTarihi timestamp DEFAULT NULL,
                                 StokBakiyeTarihi timestamp DEFAULT NULL)
RETURNS TABLE (BAKIYE double precision, FIYAT double precision, TUTAR double precision,
               ELDEKI_SERI_SAYISI integer)
LANGUAGE plpgsql STABLE
-- No plan mode of its own: one row of three look-ups by product, whose
-- plans do not depend on the call's values. A plan mode set here would
-- reach the three functions and plan their statements again at every call.
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT d.Bakiye, d.Fiyat, d.Bakiye * d.Fiyat, d.Seri
  FROM (SELECT (CASE WHEN $2 = 1 THEN dbo.GetStokBakiye($1, $7) ELSE 0 END)::double precision AS Bakiye,
               (CASE WHEN $3 = 1 THEN dbo.GetStokFiyat($1, $5, $6) ELSE 0 END)::double precision AS Fiyat,
               (CASE WHEN $4 = 1 THEN dbo.GetStokEldekiSeriSayisi($1) ELSE 0 END)::integer AS Seri) d;
END
$$;
GO

-- StokId is the product's id in the older program. The end date is compared
-- as midnight of its day, as the older lists did.
DROP FUNCTION IF EXISTS dbo.GetFbStokSonAlisHareket(integer, integer, integer, integer, integer, integer, integer, integer, integer);
GO
CREATE FUNCTION dbo.GetFbStokSonAlisHareket(StokId integer,
                                            BasGun integer, BasAy integer, BasYil integer,
                                            BitGun integer, BitAy integer, BitYil integer,
                                            Fistip integer, CariId integer)
RETURNS TABLE (ID integer, STOK_ID integer, IRS_NO varchar(25), CARI_HESUNVANI varchar(255),
               ISLEM_TARIHI timestamp, BARKOD varchar(255), URUN_ADI varchar(255),
               MIKTAR integer, MAL_FAZLASI integer, IRSFIYAT_KRMFIYAT double precision,
               FIYAT double precision, TUTAR double precision, KDV_ORANI double precision,
               IRS_ECZACIKARI_RYADET double precision, IRSISKONTO_RHESAPTIPI double precision,
               ISKONTO_3 double precision, ISKONTO_4 double precision,
               ISKONTO_5 double precision, ISKONTO_6 double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT o.ID, o.URUNKARTID, i.NO::varchar(25), c.HESUNVANI::varchar(255), o.ISLEMTARIHI,
         s.BARKOD1::varchar(255), s.URUNADI::varchar(255),
         trunc(o.RAFAGIRENCIKAN - o.IRSMALFAZLASI_RHASTATIPI)::integer,
         trunc(o.IRSMALFAZLASI_RHASTATIPI)::integer,
         o.IRSFIYAT_KRMFIYAT, o.FIYAT, o.RAFAGIRENCIKAN * o.FIYAT, o.KDVORANI,
         o.IRSECZACIKARI_RYADET, o.IRSISKONTO_RHESAPTIPI,
         o.IRSISKONTO3, o.IRSISKONTO4, o.IRSISKONTO5, o.IRSISKONTO6
  FROM kalmora_fb.STOKHAR o
  LEFT JOIN kalmora_fb.IRSKART i ON i.ID = o.ISLEMNO
  LEFT JOIN kalmora_fb.CARI c ON c.ID = o.CARIKARTID
  LEFT JOIN kalmora_fb.STOK s ON s.ID = o.URUNKARTID
  WHERE o.URUNKARTID = $1
    AND o.ISLEMTARIHI >= dbo.EncodeDateTime($4, $3, $2)
    AND o.ISLEMTARIHI <= dbo.EncodeDateTime($7, $6, $5)
    AND o.ISLEMYERI = $8
    AND ($9 = -1 OR o.CARIKARTID = $9)
  ORDER BY o.ID;
END
$$;
GO

-- ---------------------------------------------------------------------------
-- Costs and profit rates (amounts without VAT)
-- ---------------------------------------------------------------------------

-- Cost by the last purchase: the last purchase invoice, else the older
-- program's last delivery note, else a quick entry or swap price less the
-- profit rate, else today's sale price less the profit rate.
DROP FUNCTION IF EXISTS dbo.GetStokSonAlisFiyatinaGoreMaliyet(integer, timestamp);
GO
CREATE FUNCTION dbo.GetStokSonAlisFiyatinaGoreMaliyet(StokId integer, Tarih timestamp)
RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
  p_stok   constant integer := GetStokSonAlisFiyatinaGoreMaliyet.StokId;
  gun      constant timestamp := date_trunc('day', GetStokSonAlisFiyatinaGoreMaliyet.Tarih);
  maliyet  double precision;
  son_tip  integer;
  f        double precision;
  fb_id    integer;
  kdv      double precision;
  kar      double precision;
BEGIN
  SELECT s.FB_ID, s.KDV_ORANI, s.KAR_ORANI INTO fb_id, kdv, kar FROM STOK s WHERE s.ID = p_stok;
  kdv := coalesce(kdv, 0);
  kar := coalesce(kar, 0);

  SELECT h.FIS_TIPI INTO son_tip
  FROM STOK_HAREKET h
  WHERE h.STOK_ID = p_stok AND h.HAREKET_TIPI = 1 AND h.ISLEM_TARIHI < gun + interval '1 day'
  ORDER BY h.ISLEM_TARIHI DESC, h.ID DESC
  LIMIT 1;

  SELECT h.FIYAT / (1 + h.KDV_ORANI / 100) INTO maliyet
  FROM STOK_HAREKET h
  WHERE h.STOK_ID = p_stok AND h.HAREKET_TIPI = 1 AND h.FIS_TIPI = 1
    AND h.ISLEM_TARIHI < gun + interval '1 day'
  ORDER BY h.ISLEM_TARIHI DESC, h.ID DESC
  LIMIT 1;
  maliyet := coalesce(maliyet, 0);

  IF maliyet = 0 THEN
    SELECT (o.RAFAGIRENCIKAN * o.FIYAT
            / CASE WHEN o.RAFAGIRENCIKAN = 0 THEN 1 ELSE o.RAFAGIRENCIKAN END)
           / (1 + o.KDVORANI / 100) INTO f
    FROM kalmora_fb.STOKHAR o
    WHERE o.URUNKARTID = fb_id AND o.ISLEMYERI = 11
      AND o.ISLEMTARIHI >= gun - interval '100 years' AND o.ISLEMTARIHI <= gun
    ORDER BY o.ID DESC
    LIMIT 1;
    IF f > 0 THEN
      maliyet := f;
    END IF;
  END IF;

  IF maliyet = 0 AND son_tip IN (11, 7) THEN
    SELECT h.FIYAT INTO f
    FROM STOK_HAREKET h
    WHERE h.STOK_ID = p_stok AND h.HAREKET_TIPI = 1 AND h.FIS_TIPI IN (11, 7)
      AND h.ISLEM_TARIHI < gun + interval '1 day'
    ORDER BY h.ISLEM_TARIHI DESC, h.ID DESC
    LIMIT 1;
    maliyet := coalesce((f - f * kar / 100) / (1 + kdv / 100), 0);
  END IF;

  IF maliyet = 0 THEN
    f := dbo.GetStokFiyat(p_stok, 2, NULL);
    maliyet := (f - f * kar / 100) / (1 + kdv / 100);
  END IF;

  RETURN round(maliyet::numeric, 2)::double precision;
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokSatisFiyatinaGoreMaliyet(integer, timestamp);
GO
CREATE FUNCTION dbo.GetStokSatisFiyatinaGoreMaliyet(StokId integer, Tarih timestamp)
RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
  f constant double precision := dbo.GetStokFiyat(StokId, 2, Tarih);
  kar double precision;
  kdv double precision;
BEGIN
  SELECT s.KAR_ORANI, s.KDV_ORANI INTO kar, kdv FROM STOK s WHERE s.ID = StokId;
  RETURN round(((f - f * coalesce(kar, 0) / 100) / (1 + coalesce(kdv, 0) / 100))::numeric, 2)::double precision;
END
$$;
GO

-- Weighted average cost. Quantities are summed as they are (fractional packs
-- included), and an empty sum counts as 0 so that a product bought only in
-- the older program still gets the old purchases' average.
DROP FUNCTION IF EXISTS dbo.GetStokOrtalamaMaliyet(integer, timestamp);
GO
CREATE FUNCTION dbo.GetStokOrtalamaMaliyet(StokId integer, Tarih timestamp)
RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
DECLARE
  p_stok    constant integer := GetStokOrtalamaMaliyet.StokId;
  gun       constant timestamp := date_trunc('day', GetStokOrtalamaMaliyet.Tarih);
  miktar    double precision;
  tutar     double precision;
  alis_var  boolean;
  m         double precision;
  t         double precision;
  fb_id     integer;
  kdv       double precision;
  kar       double precision;
BEGIN
  SELECT s.FB_ID, s.KDV_ORANI, s.KAR_ORANI INTO fb_id, kdv, kar FROM STOK s WHERE s.ID = p_stok;
  kdv := coalesce(kdv, 0);
  kar := coalesce(kar, 0);

  SELECT coalesce(sum(o.RAFAGIRENCIKAN), 0),
         coalesce(sum(o.RAFAGIRENCIKAN * o.FIYAT / (1 + o.KDVORANI / 100)), 0)
    INTO miktar, tutar
  FROM kalmora_fb.STOKHAR o
  WHERE o.URUNKARTID = fb_id AND o.ISLEMYERI = 11
    AND o.ISLEMTARIHI >= gun - interval '100 years' AND o.ISLEMTARIHI <= gun;

  SELECT count(*) > 0, coalesce(sum(h.MIKTAR + h.MAL_FAZLASI), 0), coalesce(sum(h.MIKTAR * h.FIYAT), 0)
    INTO alis_var, m, t
  FROM STOK_HAREKET h
  WHERE h.STOK_ID = p_stok AND h.HAREKET_TIPI = 1 AND h.FIS_TIPI = 1
    AND h.ISLEM_TARIHI < gun + interval '1 day';

  IF alis_var OR tutar > 0 THEN
    miktar := miktar + m;
    tutar := tutar + t / (1 + kdv / 100);
  ELSE
    SELECT coalesce(sum(h.MIKTAR), 0),
           coalesce(sum(h.MIKTAR * (h.FIYAT - h.FIYAT * kar / 100)), 0)
      INTO m, t
    FROM STOK_HAREKET h
    WHERE h.STOK_ID = p_stok AND h.HAREKET_TIPI = 1 AND h.FIS_TIPI IN (11, 7)
      AND h.FIYAT <> 0 AND h.ISLEM_TARIHI < gun + interval '1 day';
    miktar := miktar + m;
    tutar := tutar + t / (1 + kdv / 100);
  END IF;

  IF miktar IS NULL OR tutar IS NULL OR miktar = 0 THEN
    RETURN 0;
  END IF;
  RETURN round((tutar / miktar)::numeric, 2)::double precision;
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokSonAlisFiyatinaGoreKar(integer, timestamp);
GO
CREATE FUNCTION dbo.GetStokSonAlisFiyatinaGoreKar(StokId integer, Tarih timestamp)
RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
  -- the sale price without VAT, looked up once
  n constant double precision := dbo.GetStokFiyat(StokId, 2, Tarih)
                                 / (1 + coalesce((SELECT s.KDV_ORANI FROM STOK s WHERE s.ID = StokId), 0) / 100);
BEGIN
  RETURN round(((n - dbo.GetStokSonAlisFiyatinaGoreMaliyet(StokId, Tarih)) * 100 / nullif(n, 0))::numeric, 2)::double precision;
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokOrtalamaKar(integer, timestamp);
GO
CREATE FUNCTION dbo.GetStokOrtalamaKar(StokId integer, Tarih timestamp)
RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
  -- the sale price without VAT, looked up once
  n constant double precision := dbo.GetStokFiyat(StokId, 2, Tarih)
                                 / (1 + coalesce((SELECT s.KDV_ORANI FROM STOK s WHERE s.ID = StokId), 0) / 100);
BEGIN
  RETURN round(((n - dbo.GetStokOrtalamaMaliyet(StokId, Tarih)) * 100 / nullif(n, 0))::numeric, 2)::double precision;
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStandartOrtalamaKar(integer, timestamp);
GO
CREATE FUNCTION dbo.GetStandartOrtalamaKar(StokId integer, Tarih timestamp)
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT round((dbo.GetKurumFiyat($1, $2)
                  - coalesce(sum(h.MIKTAR * h.BRUT_FIYAT)
                             / coalesce(nullif(sum(h.MIKTAR), 0), 0.001), 0))::numeric, 2)::double precision
    FROM STOK_HAREKET h
    WHERE h.STOK_ID = $1 AND h.HAREKET_TIPI = 1 AND h.FIS_TIPI = 1
      AND h.ISLEM_TARIHI < date_trunc('day', $2) + interval '1 day');
END
$$;
GO

-- ---------------------------------------------------------------------------
-- Documents
-- ---------------------------------------------------------------------------

-- The patient of a prescription sale, the account of a retail sale or owed drug.
DROP FUNCTION IF EXISTS dbo.GetCariIdFromRecete(integer, integer);
GO
CREATE FUNCTION dbo.GetCariIdFromRecete(StokFisId integer, FisTip integer)
RETURNS integer
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT CASE
             WHEN $2 = 3 THEN (SELECT r.HASTA_CARI_ID FROM RECETE r WHERE r.STOK_FIS_ID = $1)
             WHEN $2 IN (2, 9) THEN (SELECT f.CARI_ID FROM STOK_FIS f WHERE f.ID = $1)
           END);
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokSeriBilgileriIzah(integer);
GO
CREATE FUNCTION dbo.GetStokSeriBilgileriIzah(StokFisId integer)
RETURNS varchar(255)
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT coalesce((
      SELECT CASE WHEN p.Onek IS NULL OR coalesce(p.Numara, '') = '' THEN ''
                  ELSE p.Onek || ' ' || p.Numara || ' ' || coalesce(p.Unvan, '') END
      FROM (SELECT CASE f.FIS_TIPI
                     WHEN 1 THEN 'Fat.No:' WHEN 2 THEN 'Per.No:' WHEN 3 THEN 'İşl.No:'
                     WHEN 4 THEN 'Sat.İade No:' WHEN 7 THEN 'Tak.No:' WHEN 9 THEN 'Bor.İl.No:'
                   END AS Onek,
                   CASE WHEN f.FIS_TIPI = 3
                        THEN (SELECT r.ISLEM_NO FROM RECETE r WHERE r.STOK_FIS_ID = f.ID)
                        ELSE f.NO END AS Numara,
                   dbo.GetCariHesapUnvani(CASE WHEN f.FIS_TIPI = 3
                                               THEN dbo.GetCariIdFromRecete(f.ID, 3)
                                               ELSE f.CARI_ID END) AS Unvan
            FROM STOK_FIS f
            WHERE f.ID = $1) p), '')::varchar(255));
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetFisSonKullaniciId(integer);
GO
CREATE FUNCTION dbo.GetFisSonKullaniciId(FisId integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((
    SELECT CASE WHEN f.LAST_MODIFIER_USER_ID > 0 THEN f.LAST_MODIFIER_USER_ID
                ELSE f.CREATOR_USER_ID END
    FROM STOK_FIS f WHERE f.ID = $1), -1)
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetFaturaOdemeTip(integer);
GO
CREATE FUNCTION dbo.GetFaturaOdemeTip(FisId integer)
RETURNS varchar(100)
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT (CASE
              WHEN bool_or(c.FIS_TIPI = 3) AND bool_or(c.FIS_TIPI = 9) THEN 'Nakit + Kredi Kartı'
              WHEN bool_or(c.FIS_TIPI = 3) THEN 'Nakit'
              WHEN bool_or(c.FIS_TIPI = 9) THEN 'Kredi Kartı'
              ELSE ''
            END)::varchar(100)
    FROM CKBHAREKET c
    WHERE c.STOK_FIS_ID = $1);
END
$$;
GO

-- Of several matching movements the oldest (lowest id) decides. The text is
-- searched for as it is (no pattern characters), without regard to case.
DROP FUNCTION IF EXISTS dbo.GetFaturaOdendi(integer, varchar);
GO
CREATE FUNCTION dbo.GetFaturaOdendi(FisId integer, Aciklama varchar(100))
RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((
    SELECT CASE WHEN c.KAPALI = 'T' THEN 1 ELSE 0 END
    FROM CKBHAREKET c
    WHERE c.RESMI_FATURA_ID = $1
      AND position(upper($2) in upper(c.ACIKLAMA)) > 0
    ORDER BY c.ID
    LIMIT 1), 0)
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetReceteKrediliSatisToplam(integer);
GO
CREATE FUNCTION dbo.GetReceteKrediliSatisToplam(StokFisId integer)
RETURNS double precision
LANGUAGE sql STABLE AS $$
  SELECT coalesce((
    SELECT round((r.MUAYENE_KATILIM_ELDEN + r.REC_KATILIM_ELDEN + r.FIYAT_FARKI_TOPLAM
                  + r.ILAC_KAT_PAYI_TOPLAM)::numeric, 2)::double precision
    FROM RECETE r WHERE r.STOK_FIS_ID = $1), 0)
$$;
GO

-- Profit of prescriptions: institution prices less the institution discount
-- plus the price differences, against the cost by the last purchase with VAT;
-- one row per prescription of the id array that has lines, in one pass (the
-- cash-desk list reads a period's prescriptions at once). The ids drive the
-- plan: their lines by document, their prescription and institution by key,
-- each line's last purchase from the covering purchase index (a probe that
-- reads the index only). Compiling the statement (JIT) would cost more than
-- it saves here.
DROP FUNCTION IF EXISTS dbo.GetReceteKarTutarlari(integer[]);
GO
CREATE FUNCTION dbo.GetReceteKarTutarlari(StokFisIdleri integer[])
RETURNS TABLE (STOK_FIS_ID integer, KAR double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
SET jit = off
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  -- Only a line without a priced purchase invoice asks the cost function for
  -- its fallbacks (older program, quick entry, sale price).
  SELECT i.ID,
         round((sum(round(h.FIYAT_FARKI::numeric, 2)::double precision)
                + sum(h.MIKTAR * round(CASE WHEN k.CARI_ID IS NULL THEN 0
                                            ELSE coalesce(h.KURUM_FIYAT - h.KURUM_FIYAT
                                                          * coalesce(k.ILAC_KURUMA_INDIRIM, 0) / 100, 0)
                                       END::numeric, 2)::double precision)
                - sum(h.MIKTAR * CASE WHEN coalesce(c.M, 0) <> 0 THEN round(c.M::numeric, 2)::double precision
                                      ELSE dbo.GetStokSonAlisFiyatinaGoreMaliyet(h.STOK_ID, h.ISLEM_TARIHI) END
                      * (1 + h.KDV_ORANI / 100)))::numeric, 2)::double precision
  FROM (SELECT DISTINCT u.ID FROM unnest(StokFisIdleri) AS u(ID)) i
  JOIN STOK_HAREKET h ON h.STOK_FIS_ID = i.ID
  LEFT JOIN RECETE r ON r.STOK_FIS_ID = i.ID
  LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID
  LEFT JOIN LATERAL (
    SELECT p.FIYAT / (1 + p.KDV_ORANI / 100) AS M
    FROM STOK_HAREKET p
    WHERE p.STOK_ID = h.STOK_ID AND p.HAREKET_TIPI = 1 AND p.FIS_TIPI = 1
      AND p.ISLEM_TARIHI < date_trunc('day', h.ISLEM_TARIHI) + interval '1 day'
    ORDER BY p.ISLEM_TARIHI DESC, p.ID DESC
    LIMIT 1) c ON true
  GROUP BY i.ID;
END
$$;
GO
-- The profit of one prescription (null without lines).
DROP FUNCTION IF EXISTS dbo.GetToplamKarTutariFromRecete(integer);
GO
CREATE FUNCTION dbo.GetToplamKarTutariFromRecete(StokFisId integer)
RETURNS double precision
LANGUAGE sql STABLE AS $$
  SELECT (SELECT t.KAR FROM dbo.GetReceteKarTutarlari(ARRAY[StokFisId]) t)
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetAlisTarihiFromRecete(integer);
GO
CREATE FUNCTION dbo.GetAlisTarihiFromRecete(StokFisId integer)
RETURNS timestamp
LANGUAGE sql STABLE AS $$
  SELECT r.ALIS_TARIHI FROM RECETE r WHERE r.STOK_FIS_ID = $1
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetEReceteNo(integer);
GO
CREATE FUNCTION dbo.GetEReceteNo(StokFisId integer)
RETURNS varchar(255)
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT r.ERECETE_NO FROM RECETE r WHERE r.STOK_FIS_ID = $1), '')::varchar(255)
$$;
GO

-- The prescription document with a transaction number (of several the
-- oldest); without one, the older program's prescription when asked for.
DROP FUNCTION IF EXISTS dbo.GetReceteSGKByIslemNo(varchar, integer, date);
GO
CREATE FUNCTION dbo.GetReceteSGKByIslemNo(Islemno varchar(50), FBBilgiGetir integer, RecTarihi date)
RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce(
    (SELECT r.STOK_FIS_ID FROM RECETE r WHERE r.ISLEM_NO = $1 ORDER BY r.STOK_FIS_ID LIMIT 1),
    CASE WHEN $2 = 1 THEN
      (SELECT k.ID FROM kalmora_fb.RECKART k
       WHERE k.SGKISLEMNO = $1 AND ($3 IS NULL OR k.RECTARIHI >= $3)
       ORDER BY k.ID LIMIT 1)
    END,
    -1)
$$;
GO

-- Did the patient come back for the product: more than one prescription line
-- of it dispensed from the purchase day up to today (the purchase included).
DROP FUNCTION IF EXISTS dbo.GetIlacBitimTarihindeGelen(integer, integer, timestamp, timestamp);
GO
CREATE FUNCTION dbo.GetIlacBitimTarihindeGelen(StokId integer, CariID integer,
                                               AlimTarihi timestamp, BitimTarihi timestamp)
RETURNS integer
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT CASE WHEN count(*) > 1 THEN 1 ELSE 0 END
    FROM STOK_HAREKET h
    JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID
    WHERE h.STOK_ID = $1
      AND r.HASTA_CARI_ID = $2
      AND r.ALIS_TARIHI >= date_trunc('day', $3)
      AND r.ALIS_TARIHI < date_trunc('day', localtimestamp) + interval '1 day');
END
$$;
GO

-- The same question for a purchase of the older program. FbCariID is the old
-- patient card (RECKART.HASTAKARTID); an old prescription line belongs to the
-- prescription STOKHAR.ISLEMNO.
DROP FUNCTION IF EXISTS dbo.GetIlacBitimTarihindeGelenFb(integer, integer, timestamp, timestamp);
GO
CREATE FUNCTION dbo.GetIlacBitimTarihindeGelenFb(FbStokId integer, FbCariID integer,
                                                 FbAlimTarihi timestamp, FbBitimTarihi timestamp)
RETURNS integer
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT CASE
      WHEN (SELECT count(*)
            FROM kalmora_fb.STOKHAR o
            JOIN kalmora_fb.RECKART k ON k.ID = o.ISLEMNO
            WHERE o.URUNKARTID = $1
              AND k.HASTAKARTID = $2
              AND o.ISLEMYERI IN (22, 23)
              AND o.IRSMALFAZLASI_RHASTATIPI IN (2, 3)
              AND o.ISLEMTARIHI >= date_trunc('day', $3)
              AND o.ISLEMTARIHI < date_trunc('day', $4) + interval '1 day') > 1 THEN 1
      WHEN EXISTS (
            SELECT 1
            FROM STOK_HAREKET h
            JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID
            WHERE h.STOK_ID IN (SELECT s.ID FROM STOK s WHERE s.FB_ID = $1)
              AND r.HASTA_CARI_ID IN (SELECT c.ID FROM CARIBASE c WHERE c.FB_ID = $2)
              AND r.ALIS_TARIHI >= date_trunc('day', $3)
              AND r.ALIS_TARIHI < date_trunc('day', localtimestamp) + interval '1 day') THEN 1
      ELSE 0
    END);
END
$$;
GO

-- ---------------------------------------------------------------------------
-- Serial numbers
-- ---------------------------------------------------------------------------

-- The latest movement line of a serial: latest movement date, then the newest
-- serial movement.
DROP FUNCTION IF EXISTS dbo.GetSeriMiadSonHareketMiktar(integer);
GO
CREATE FUNCTION dbo.GetSeriMiadSonHareketMiktar(SeriMiadId integer)
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT coalesce((
      SELECT h.MIKTAR
      FROM SERI_MIAD_HAREKET m
      JOIN STOK_HAREKET h ON h.ID = m.STOK_HAREKET_ID
      WHERE m.SERI_MIAD_ID = $1
      ORDER BY h.ISLEM_TARIHI DESC, m.ID DESC
      LIMIT 1), 0));
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetSeriMiadSonHareketCariId(integer);
GO
CREATE FUNCTION dbo.GetSeriMiadSonHareketCariId(SeriMiadId integer)
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT coalesce((
      SELECT f.CARI_ID::double precision
      FROM SERI_MIAD_HAREKET m
      JOIN STOK_HAREKET h ON h.ID = m.STOK_HAREKET_ID
      LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID
      WHERE m.SERI_MIAD_ID = $1
      ORDER BY h.ISLEM_TARIHI DESC, m.ID DESC
      LIMIT 1), 0));
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetSeriMiadSonHareketFiyat(integer);
GO
CREATE FUNCTION dbo.GetSeriMiadSonHareketFiyat(SeriMiadId integer)
RETURNS double precision
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT coalesce((
      SELECT h.FIYAT
      FROM SERI_MIAD_HAREKET m
      JOIN STOK_HAREKET h ON h.ID = m.STOK_HAREKET_ID
      WHERE m.SERI_MIAD_ID = $1
      ORDER BY h.ISLEM_TARIHI DESC, m.ID DESC
      LIMIT 1), 0));
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetSeriHareketDurum(integer, integer);
GO
CREATE FUNCTION dbo.GetSeriHareketDurum(FisTip integer, FisId integer)
RETURNS varchar(10)
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT (CASE
              WHEN count(*) = 0 THEN 'Hayır'
              WHEN count(*) FILTER (WHERE m.ITSBILDIRIM = 'T') = count(*) THEN 'Evet'
              WHEN count(*) FILTER (WHERE m.ITSBILDIRIM = 'T') > 0 THEN 'Kısmen'
              ELSE 'Hayır'
            END)::varchar(10)
    FROM STOK_HAREKET h
    JOIN SERI_MIAD_HAREKET m ON m.HAREKET_FIS_TIPI = $1 AND m.STOK_HAREKET_ID = h.ID
    WHERE h.STOK_FIS_ID = $2);
END
$$;
GO

-- A document without lines has as many serials as packs (none).
DROP FUNCTION IF EXISTS dbo.GetStokSeriMiktarEsitmi(integer, integer);
GO
CREATE FUNCTION dbo.GetStokSeriMiktarEsitmi(FisTip integer, FisId integer)
RETURNS integer
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT CASE WHEN coalesce(trunc((SELECT sum(h.MIKTAR) FROM STOK_HAREKET h WHERE h.STOK_FIS_ID = $2)), 0)
                     = (SELECT count(*)
                        FROM STOK_HAREKET h
                        JOIN SERI_MIAD_HAREKET m ON m.HAREKET_FIS_TIPI = $1 AND m.STOK_HAREKET_ID = h.ID
                        WHERE h.STOK_FIS_ID = $2)
                THEN 1 ELSE 0 END);
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetEksikKarekodVarMi(integer, integer);
GO
CREATE FUNCTION dbo.GetEksikKarekodVarMi(FisTip integer, FisId integer)
RETURNS integer
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT CASE WHEN sum(h.MIKTAR) <> sum(k.Sayi) THEN 1 ELSE 0 END
    FROM STOK_HAREKET h
    JOIN STOK s ON s.ID = h.STOK_ID AND s.ENJEKTOR = 'F'
    CROSS JOIN LATERAL (SELECT count(*) AS Sayi
                        FROM SERI_MIAD_HAREKET m
                        WHERE m.HAREKET_FIS_TIPI = $1 AND m.STOK_HAREKET_ID = h.ID) k
    WHERE h.STOK_FIS_ID = $2);
END
$$;
GO

DROP FUNCTION IF EXISTS dbo.GetStokFisMuadilVarmi(integer, integer);
GO
CREATE FUNCTION dbo.GetStokFisMuadilVarmi(FisTip integer, FisId integer)
RETURNS integer
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN (
    SELECT CASE WHEN EXISTS (
      SELECT 1 FROM STOK_HAREKET h
      WHERE h.STOK_FIS_ID = $2 AND h.FIS_TIPI = $1 AND h.REC_YAZILAN_STOK_ID <> h.STOK_ID
    ) THEN 1 ELSE 0 END);
END
$$;
GO

-- ---------------------------------------------------------------------------
-- Back of a prescription
-- ---------------------------------------------------------------------------

-- One row per line that the institution or the special share pays (products
-- paid by the patient are left out), reported lines first, then by VAT rate.
-- The parties are joined loosely so that a prescription without a doctor or
-- institution still prints.
DROP FUNCTION IF EXISTS dbo.GetReceteArkasi(integer);
GO
CREATE FUNCTION dbo.GetReceteArkasi(ReceteStkFisID integer)
RETURNS TABLE (
  ID integer,
  KURUM_ADI varchar(255),
  HASTA_ADI varchar(255),
  HASTA_SOYADI varchar(255),
  HASTA_TC_KIMLIK_NO varchar(255),
  HASTA_TELEFONU_1 varchar(255),
  HASTA_TELEFONU_2 varchar(255),
  HASTA_ADRESI_1 varchar(255),
  HASTA_ADRESI_2 varchar(255),
  HASTA_GSM_NUMARASI_1 varchar(255),
  HASTA_GSM_NUMARASI_2 varchar(255),
  HASTA_ILCE varchar(255),
  HASTA_SEHIR varchar(255),
  DOKTOR_ADI varchar(255),
  DOKTOR_SOYADI varchar(255),
  RECETE_UZERINDEKI_HASTA_TELEFONU varchar(255),
  RECETE_ULKE_BILGISI varchar(255),
  RECETE_TARIHI timestamp,
  RECETE_ISLEM_NO varchar(255),
  RECETE_ALIS_TARIHI timestamp,
  RECETE_RAPOR_BASLANGIC_TARIHI timestamp,
  RECETE_RAPOR_BITIS_TARIHI timestamp,
  RECETE_PROTOKOL_NO varchar(255),
  RECETE_KONTROL_NO varchar(255),
  RECETE_SERI_NO varchar(255),
  RECETE_SERI_NO_2 varchar(255),
  RECETE_E_RAPOR_NO varchar(255),
  RECETE_E_RAPOR_TARIHI timestamp,
  RECETE_E_RECETE_NO varchar(255),
  RECETE_DEFTER_NO integer,
  RECETE_DEFTER_YILI varchar(255),
  RECETE_TESLIM_ALANIN_YAKINLIK_DURUMU varchar(255),
  RECETE_TESLIM_ALANIN_ADI_SOYADI varchar(255),
  RECETE_TESLIM_ALANIN_TC_KIMLIK_NO varchar(255),
  RECETE_TESIS_KODU varchar(255),
  RECETE_TURU varchar(255),
  RECETE_ALT_TURU varchar(255),
  RECETE_HASTA_TIPI varchar(255),
  RECETE_RAPORLU varchar(255),
  RECETE_FIYAT_FARKI_KURUMDAN_ALINACAK varchar(255),
  RECETE_SGK_RECETESI varchar(255),
  RECETE_HASTA_KATILIM_PAYI_HASTADAN_ALINACAK varchar(255),
  RECETE_ITS_BILDIRIMI varchar(255),
  RECETE_ECZACI_ISKONTO_TOPLAMI double precision,
  RECETE_FIYAT_FARKI_TOPLAMI double precision,
  RECETE_ILAC_KATILIM_PAYI_TOPLAMI double precision,
  RECETE_BRUT_TOPLAM double precision,
  RECETE_ODENECEK_TUTAR double precision,
  RECETE_ECZ_ODENECEK_TUTAR double precision,
  RECETE_KALEM_SAYISI integer,
  RECETE_ILAC_MIKTARI double precision,
  RECETE_RAPOR_DAHILI_ILAC_SAYISI integer,
  RECETE_RAPOR_HARICI_ILAC_SAYISI integer,
  RECETE_ECZACI_INDIRIM_ORANI_ILAC double precision,
  RECETE_ECZACI_INDIRIM_ORANI_OKP double precision,
  RECETE_ECZACI_INDIRIM_ORANI_BKO double precision,
  RECETE_KATILIM_PAYI_ILAC double precision,
  RECETE_KATILIM_PAYI_OKP double precision,
  RECETE_KATILIM_PAYI_BKO double precision,
  RECETE_ARKASI_KAREKOD_DETAYLARI varchar(255),
  RECETE_MUADIL_SAYISI integer,
  SATIR_RAPOR_DURUMU varchar(255),
  SATIR_MIKTAR double precision,
  SATIR_ILAC_FIYATI double precision,
  SATIR_ILAC_BRUT_FIYATI double precision,
  SATIR_KURUM_FIYATI double precision,
  SATIR_KDV_ORANI double precision,
  SATIR_RECETE_FIYATI double precision,
  SATIR_ILAC_TUTARI double precision,
  SATIR_OKP_TUTARI double precision,
  SATIR_BKO_TUTARI double precision,
  SATIR_ISKONTO_ORANI varchar(255),
  SATIR_ILAC_ADI varchar(255),
  SATIR_MUADIL_ADI varchar(255),
  SATIR_ILAC_FORMU varchar(255),
  SATIR_FIYAT_FARKI_TUTARI double precision,
  SATIR_FIYAT_FARKI_ILAC double precision,
  SATIR_FIYAT_FARKI_OKP double precision,
  SATIR_FIYAT_FARKI_BKO double precision,
  SATIR_ECZACI_INDIRIM_ORANI_ILAC double precision,
  SATIR_ECZACI_INDIRIM_ORANI_OKP double precision,
  SATIR_ECZACI_INDIRIM_ORANI_BKO double precision,
  SATIR_ECZACI_INDIRIM_TUTARI_ILAC double precision,
  SATIR_ECZACI_INDIRIM_TUTARI_OKP double precision,
  SATIR_ECZACI_INDIRIM_TUTARI_BKO double precision,
  SATIR_KATILIM_PAYI_ORANI_ILAC double precision,
  SATIR_KATILIM_PAYI_ORANI_OKP double precision,
  SATIR_KATILIM_PAYI_ORANI_BKO double precision,
  SATIR_KATILIM_PAYI_TUTARI_ILAC double precision,
  SATIR_KATILIM_PAYI_TUTARI_OKP double precision,
  SATIR_KATILIM_PAYI_TUTARI_BKO double precision,
  SATIR_KAREKOD_SAYISI integer,
  SATIR_KAREKOD_BILGILERI text,
  SATIR_KAREKOD_ITS_BILDIRIMLERI text)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT
    (row_number() OVER (ORDER BY CASE WHEN h.RAPORLU_ILAC = 'T' THEN 0 ELSE 1 END,
                                 h.KDV_ORANI, h.ID))::integer,
    k.ADI,
    hs.ADI, hs.SOYADI, hs.TC_KIMLIK_NO,
    hs.TELEFON_1, hs.TELEFON_2,
    hs.ADRES_1, hs.ADRES_2,
    hs.GSM, hs.GSM_2,
    ilce.ACIKLAMA, sehir.ACIKLAMA,
    d.ADI, d.SOYADI,
    r.HASTA_TELEFON,
    ulke.ACIKLAMA,
    r.RECETE_TARIHI, r.ISLEM_NO, r.ALIS_TARIHI,
    r.RAPOR_BAS_TARIHI, r.RAPOR_BIT_TARIHI,
    r.PROTOKOL_NO, r.KONTROL_NO, r.SERI_NO, r.SERI_NO_2,
    r.ERAPOR_NO, r.ERAPOR_TARIHI, r.ERECETE_NO,
    r.DEFTER_NO, r.DEFTER_YILI,
    CASE r.TESLIM_YAKINLIK WHEN 1 THEN 'Kendisi' WHEN 2 THEN 'Yakını' WHEN 3 THEN 'Diğer' END::varchar,
    r.TESLIM_ADI_SOYADI, r.TESLIM_TCNO,
    r.TESIS_KODU,
    CASE r.RECETE_TURU WHEN 1 THEN 'Beyaz' WHEN 2 THEN 'Yeşil' WHEN 3 THEN 'Kırmızı'
                       WHEN 4 THEN 'Mor' WHEN 5 THEN 'Turuncu' WHEN 6 THEN 'Özel' END::varchar,
    CASE r.RECETE_ALT_TURU WHEN 1 THEN 'Normal' WHEN 2 THEN 'Yatan' END::varchar,
    CASE r.REC_HASTA_TIPI WHEN 1 THEN 'Çalışan' WHEN 2 THEN 'Emekli' WHEN 3 THEN 'Diğer' END::varchar,
    CASE r.RAPORLU WHEN 'F' THEN 'Hayır' WHEN 'T' THEN 'Evet' END::varchar,
    CASE r.FFKURUMDAN_AL WHEN 'F' THEN 'Hayır' WHEN 'T' THEN 'Evet' END::varchar,
    CASE r.SGK_RECETESI WHEN 'F' THEN 'Hayır' WHEN 'T' THEN 'Evet' END::varchar,
    CASE r.HKP_HASTADAN WHEN 'F' THEN 'Hayır' WHEN 'T' THEN 'Evet' END::varchar,
    CASE WHEN coalesce(r.ITS_BILDIRIM, '') = '' THEN 'HAYIR' ELSE r.ITS_BILDIRIM END::varchar,
    r.ECZ_ISKONTO_TOPLAM, r.FIYAT_FARKI_TOPLAM, r.ILAC_KAT_PAYI_TOPLAM,
    r.REC_BRUT_TOPLAM, r.ODENECEK_TUTAR, r.ECZ_ODENECEK_TUTAR,
    fis.KalemSayisi::integer, fis.IlacMiktari, fis.RaporDahili::integer, fis.RaporHarici::integer,
    k.ILAC_KURUMA_INDIRIM, k.OZEL_KURUMA_INDIRIM, k.ILAC_KURUMA_INDIRIM,
    CASE hs.HASTA_TIPI WHEN 1 THEN k.ILAC_CALISAN_HKP WHEN 2 THEN k.ILAC_EMEKLI_HKP
                       WHEN 3 THEN k.ILAC_DIGER_HKP END,
    CASE hs.HASTA_TIPI WHEN 1 THEN k.OZEL_CALISAN_HKP WHEN 2 THEN k.OZEL_EMEKLI_HKP
                       WHEN 3 THEN k.OZEL_DIGER_HKP END,
    CASE hs.HASTA_TIPI WHEN 1 THEN k.ILAC_CALISAN_HKP WHEN 2 THEN k.ILAC_EMEKLI_HKP
                       WHEN 3 THEN k.ILAC_DIGER_HKP END,
    CASE k.REC_KAREKOD_GOSTER WHEN 'F' THEN 'Görüntülenmiyor' WHEN 'T' THEN 'Görüntüleniyor' END::varchar,
    fis.MuadilSayisi::integer,
    CASE h.RAPORLU_ILAC WHEN 'F' THEN 'Rapor Harici' WHEN 'T' THEN 'Rapor Dahili' END::varchar,
    h.MIKTAR, h.FIYAT, h.BRUT_FIYAT, h.KURUM_FIYAT, h.KDV_ORANI,
    satir.ReceteFiyati,
    CASE WHEN s.RECETE_HESAP_TIPI = 1 THEN satir.ReceteFiyati * h.MIKTAR ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 2 THEN satir.ReceteFiyati * h.MIKTAR ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 3 THEN satir.ReceteFiyati * h.MIKTAR ELSE 0 END,
    (s.KAMU_INDIRIMI::text || '+'
      || (CASE WHEN s.RECETE_HESAP_TIPI = 2 THEN k.OZEL_KURUMA_INDIRIM
               ELSE k.ILAC_KURUMA_INDIRIM END)::text)::varchar,
    s.URUN_ADI, yazilan.URUN_ADI, form.ACIKLAMA,
    h.FIYAT_FARKI,
    CASE WHEN s.RECETE_HESAP_TIPI = 1 THEN satir.FiyatFarki ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 2 THEN satir.FiyatFarki ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 3 THEN satir.FiyatFarki ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 1 THEN h.ECZ_ISKONTO_ORANI ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 2 THEN h.ECZ_ISKONTO_ORANI ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 3 THEN h.ECZ_ISKONTO_ORANI ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 1 THEN h.ECZ_ISKONTO_TOPLAM ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 2 THEN h.ECZ_ISKONTO_TOPLAM ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 3 THEN h.ECZ_ISKONTO_TOPLAM ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 1 THEN h.ILAC_KAT_PAYI_ORANI ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 2 THEN h.ILAC_KAT_PAYI_ORANI ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 3 THEN h.ILAC_KAT_PAYI_ORANI ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 1 THEN h.ILAC_KAT_PAYI_TOPLAM ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 2 THEN h.ILAC_KAT_PAYI_TOPLAM ELSE 0 END,
    CASE WHEN s.RECETE_HESAP_TIPI = 3 THEN h.ILAC_KAT_PAYI_TOPLAM ELSE 0 END,
    seri.Sayi::integer,
    coalesce(seri.Bilgiler, ''),
    coalesce(seri.Bildirimler, '')
  FROM RECETE r
  JOIN STOK_HAREKET h ON h.STOK_FIS_ID = r.STOK_FIS_ID
  JOIN STOK s ON s.ID = h.STOK_ID
  LEFT JOIN STOK yazilan ON yazilan.ID = h.REC_YAZILAN_STOK_ID
  LEFT JOIN GRUP form ON form.ID = s.FARMASOTIK_FORM_ID
  LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID
  LEFT JOIN HASTA hs ON hs.CARI_ID = r.HASTA_CARI_ID
  LEFT JOIN DOKTOR d ON d.CARI_ID = r.DOKTOR_CARI_ID
  LEFT JOIN GRUP ilce ON ilce.ID = hs.ILCE_ID
  LEFT JOIN GRUP sehir ON sehir.ID = hs.SEHIR_ID
  LEFT JOIN GRUP ulke ON ulke.ID = r.ULKE_ID
  CROSS JOIN LATERAL (
    SELECT count(*)::integer AS KalemSayisi,
           coalesce(sum(x.MIKTAR), 0) AS IlacMiktari,
           (count(*) FILTER (WHERE x.RAPORLU_ILAC = 'T'))::integer AS RaporDahili,
           (count(*) FILTER (WHERE x.RAPORLU_ILAC = 'F'))::integer AS RaporHarici,
           (count(*) FILTER (WHERE x.REC_YAZILAN_STOK_ID IS NOT NULL))::integer AS MuadilSayisi
    FROM STOK_HAREKET x
    WHERE x.STOK_FIS_ID = r.STOK_FIS_ID) fis
  CROSS JOIN LATERAL (
    SELECT CASE WHEN r.SGK_RECETESI = 'T' OR k.DOK_KURUM_FIYAT = 'T'
                THEN h.KURUM_FIYAT ELSE h.FIYAT END AS ReceteFiyati,
           CASE k.FFKURUMDAN_AL WHEN 'T' THEN h.FIYAT_FARKI WHEN 'F' THEN 0 END AS FiyatFarki) satir
  CROSS JOIN LATERAL (
    SELECT count(*) AS Sayi,
           string_agg('010' || sm.BARKOD || '21' || sm.SERI_NO || '17'
                      || extract(year FROM sm.MIAD_TARIHI)::integer
                      || extract(month FROM sm.MIAD_TARIHI)::integer
                      || extract(day FROM sm.MIAD_TARIHI)::integer
                      || '10' || sm.PARTI_NO || ' ', '' ORDER BY m.ID) AS Bilgiler,
           string_agg(CASE WHEN m.ITSBILDIRIM = 'T' THEN 'Evet' ELSE 'Hayır' END || ' ', ''
                      ORDER BY m.ID) AS Bildirimler
    FROM SERI_MIAD_HAREKET m
    LEFT JOIN SERI_MIAD sm ON sm.ID = m.SERI_MIAD_ID
    WHERE m.STOK_HAREKET_ID = h.ID) seri
  WHERE r.STOK_FIS_ID = $1
    AND s.RECETE_HESAP_TIPI <> 4
  ORDER BY 1;
END
$$;
GO

-- Database objects: the table functions of the product lists, stock reports,
-- prescription registers and patient and doctor lists. Runs after the base
-- and stock fragments, whose helper functions it calls.
--
-- Conventions: a date range is six integers (start day, month, year, end
-- day, month, year) compared on the date part; an id list is ",1,2," with an
-- empty text for all; the older program's rows come from schema kalmora_fb
-- and carry OLD_DATA 1.

-- ---------------------------------------------------------------------------
-- Product list
-- ---------------------------------------------------------------------------

-- A name out of a set of names built once per call (see GetStokListesi): a
-- JSON array whose position is the id (dense ids) or else an object keyed
-- by the id. Given the set as a value of the call, the planner folds the
-- choice away; each row then reads its name by position, with no join.
CREATE OR REPLACE FUNCTION dbo.AdlardanAd(Adlar jsonb, Id integer)
RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN jsonb_typeof($1) = 'array' THEN CASE WHEN $2 >= 0 THEN $1 ->> $2 END
                  ELSE $1 ->> $2::text END $$
GO

DROP FUNCTION IF EXISTS dbo.GetStokListesi(varchar, integer, integer, integer, integer, integer, integer, integer, double precision, double precision, varchar, varchar, varchar, varchar, varchar, varchar, varchar, varchar, varchar, varchar, varchar, varchar, varchar, varchar, varchar, integer, integer);
GO
CREATE FUNCTION dbo.GetStokListesi(
    GirisUyari varchar, SeriStokAdediFarkliOlanlariGoster integer, GetEldekiSeri integer,
    minLimitMevcut integer, maxLimitMevcut integer, mevcut integer,
    BaslangicUrunId integer, BitisUrunId integer,
    minimumMevcut double precision, maximumMevcut double precision,
    durum varchar, kdvOrani varchar,
    FirmaIdList varchar, receteTipiIdList varchar, receteHesapTipiIdList varchar,
    urunGrubuIdList varchar, farmasotikFormIdList varchar, farmasotikSekilIdList varchar,
    farmakolojikGrupIdList varchar, kullanimSekliIdList varchar, butceTalimatiIdList varchar,
    ozelGrup1IdList varchar, ozelGrup2IdList varchar, ozelGrup3IdList varchar,
    "Order" varchar, RRUyariTipId integer, Uts integer)
RETURNS TABLE (
    ID integer, BARKOD varchar(255), URUN_ADI varchar(255), KAR_ORANI double precision,
    MIKTAR double precision, FIYAT double precision, KAMU_ORANI double precision,
    KAMU_FIYATI double precision, KAMU_TUTARI double precision, TUTAR double precision,
    ELDEKI_SERI_SAYISI integer, URUN_GRUBU varchar(255), FARMASOTIK_FORM varchar(255),
    FARMASOTIK_SEKIL varchar(255), FARMAKOLOJIK_GRUP varchar(255), KULLANIM_SEKLI varchar(255),
    FIRMA varchar(255), YERI varchar(255))
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
-- compiling the one big statement costs more than it saves
SET jit = off
-- the answer (about 10 MB for 45,000 products) is handed back from memory,
-- not written to a temporary file and read again
SET work_mem = '64MB'
-- the rows come in name order from the two indexes; a plan that hashes and
-- sorts them all again is estimated at about the same cost, and is slower
SET enable_sort = off
AS $$
#variable_conflict use_column
DECLARE
    -- the minimum level that applies is the one of the current month
    ay constant integer := extract(month FROM localtimestamp)::integer;
    basAdi varchar;
    bitAdi varchar;
    grupAdlari jsonb;
    urunGrubuAdlari jsonb;
    ilkId integer;
    sonId integer;
    sayi bigint;
BEGIN
    IF GetStokListesi.BaslangicUrunId <> -1 THEN
        SELECT s.URUN_ADI INTO basAdi FROM STOK s WHERE s.ID = GetStokListesi.BaslangicUrunId;
        IF basAdi IS NULL THEN RETURN; END IF;
    END IF;
    IF GetStokListesi.BitisUrunId <> -1 THEN
        SELECT s.URUN_ADI INTO bitAdi FROM STOK s WHERE s.ID = GetStokListesi.BitisUrunId;
        IF bitAdi IS NULL THEN RETURN; END IF;
    END IF;

    -- The group names, read once: each row takes its names by id from these
    -- (dbo.AdlardanAd) instead of through seven joins. Ids drawn from a
    -- sequence are dense, so the names go into an array by position; far
    -- apart ids into an object by id. The function is STABLE, so these reads
    -- and the list share the call's snapshot.
    SELECT min(g.ID), max(g.ID), count(*) INTO ilkId, sonId, sayi FROM GRUP g;
    IF ilkId >= 0 AND sonId < 4 * sayi + 1000 THEN
        SELECT jsonb_agg(g.ACIKLAMA ORDER BY i.i) INTO grupAdlari
        FROM generate_series(0, sonId) i(i) LEFT JOIN GRUP g ON g.ID = i.i;
    ELSE
        SELECT jsonb_object_agg(g.ID, g.ACIKLAMA) INTO grupAdlari FROM GRUP g;
    END IF;
    SELECT min(u.ID), max(u.ID), count(*) INTO ilkId, sonId, sayi FROM STOK_URUN_GRUBU u;
    IF ilkId >= 0 AND sonId < 4 * sayi + 1000 THEN
        SELECT jsonb_agg(u.ADI ORDER BY i.i) INTO urunGrubuAdlari
        FROM generate_series(0, sonId) i(i) LEFT JOIN STOK_URUN_GRUBU u ON u.ID = i.i;
    ELSE
        SELECT jsonb_object_agg(u.ID, u.ADI) INTO urunGrubuAdlari FROM STOK_URUN_GRUBU u;
    END IF;

    -- Set-based: the products in name order (IDX_STOK_LISTE_AD) beside the
    -- kept list figures in the same order (STOK_LISTE_OZETI, by name and id):
    -- one merge, no hash of every product and no sort of the names. The
    -- quantity is STOK_BAKIYE's, the serials those on hand and the sale price
    -- the kept one where it still holds (otherwise read from the price rows):
    -- what GetStokDetay(product, 1, 1, GetEldekiSeri, 2) gives for each row.
    -- A product without a kept row under its own name reads its figures from
    -- their sources. The select is kept apart (OFFSET 0) so that each figure
    -- is worked out once per product, not again in every column that uses it.
    RETURN QUERY
    SELECT x.ID, x.BARKOD_1::varchar, x.URUN_ADI::varchar, x.KAR_ORANI::double precision,
           x.D_MIKTAR, x.D_FIYAT, x.KAMU_INDIRIMI::double precision,
           x.D_KAMU_FIYATI, x.D_MIKTAR * x.D_KAMU_FIYATI, x.D_MIKTAR * x.D_FIYAT,
           x.D_SERI, dbo.AdlardanAd(urunGrubuAdlari, x.URUN_GRUBU_ID), dbo.AdlardanAd(grupAdlari, x.FARMASOTIK_FORM_ID),
           dbo.AdlardanAd(grupAdlari, x.FARMASOTIK_SEKIL_ID), dbo.AdlardanAd(grupAdlari, x.FARMAKOLOJIK_GRUP_ID),
           dbo.AdlardanAd(grupAdlari, x.KULLANIM_SEKLI_ID), dbo.AdlardanAd(grupAdlari, x.FIRMA_ID),
           dbo.AdlardanAd(grupAdlari, x.RAFI_ID)
    FROM (SELECT d.*
    FROM (SELECT f.*, (f.D_FIYAT - f.D_FIYAT * f.KAMU_INDIRIMI / 100)::double precision AS D_KAMU_FIYATI
          FROM (SELECT s.ID, s.BARKOD_1, s.URUN_ADI, s.KAR_ORANI, s.KAMU_INDIRIMI, s.URUN_GRUBU_ID,
                       s.FARMASOTIK_FORM_ID, s.FARMASOTIK_SEKIL_ID, s.FARMAKOLOJIK_GRUP_ID, s.KULLANIM_SEKLI_ID,
                       s.FIRMA_ID, s.RAFI_ID, s.D_MINIMUM,
                       (CASE WHEN o.STOK_ID IS NOT NULL THEN o.BAKIYE
                             ELSE coalesce((SELECT h.GIREN - h.CIKAN FROM STOK_BAKIYE h WHERE h.STOK_ID = s.ID), 0)
                        END)::double precision AS D_MIKTAR,
                       -- a kept row that no longer holds (a dated price has
                       -- come into force) is read from its price rows
                       (CASE WHEN o.STOK_ID IS NULL THEN dbo.GetStokFiyat(s.ID, 2, NULL)
                             WHEN NOT o.FIYATLI THEN 0
                             WHEN dbo.SatisFiyatiGecerli(o.ISLEM_TARIHI, o.SONRAKI_TARIHI, localtimestamp)
                               THEN coalesce(o.YUVARLAK_FIYAT, 0)
                             ELSE dbo.GetStokFiyat(s.ID, 2, NULL) END)::double precision AS D_FIYAT,
                       (CASE WHEN GetStokListesi.GetEldekiSeri <> 1 THEN 0
                             WHEN o.STOK_ID IS NOT NULL THEN o.ELDEKI_SERI
                             ELSE (SELECT count(*)::integer FROM SERI_MIAD sm
                                   WHERE sm.STOK_ID = s.ID AND sm.SON_DURUMU = 1) END) AS D_SERI
                FROM (SELECT s.ID, s.BARKOD_1, s.URUN_ADI, s.KAR_ORANI, s.KAMU_INDIRIMI, s.URUN_GRUBU_ID,
                             s.FARMASOTIK_FORM_ID, s.FARMASOTIK_SEKIL_ID, s.FARMAKOLOJIK_GRUP_ID,
                             s.KULLANIM_SEKLI_ID, s.FIRMA_ID, s.RAFI_ID,
                             CASE ay WHEN 1 THEN s.MINIMUM_01 WHEN 2 THEN s.MINIMUM_02 WHEN 3 THEN s.MINIMUM_03
                                     WHEN 4 THEN s.MINIMUM_04 WHEN 5 THEN s.MINIMUM_05 WHEN 6 THEN s.MINIMUM_06
                                     WHEN 7 THEN s.MINIMUM_07 WHEN 8 THEN s.MINIMUM_08 WHEN 9 THEN s.MINIMUM_09
                                     WHEN 10 THEN s.MINIMUM_10 WHEN 11 THEN s.MINIMUM_11 ELSE s.MINIMUM_12 END AS D_MINIMUM
                      FROM STOK s
                      WHERE (basAdi IS NULL OR s.URUN_ADI >= basAdi)
                        AND (bitAdi IS NULL OR s.URUN_ADI <= bitAdi)
                        AND (coalesce(FirmaIdList, '') = '' OR position(',' || s.FIRMA_ID || ',' IN FirmaIdList) > 0)
                        AND (coalesce(receteTipiIdList, '') = '' OR position(',' || s.RECETE_TIPI || ',' IN receteTipiIdList) > 0)
                        AND (coalesce(receteHesapTipiIdList, '') = '' OR position(',' || s.RECETE_HESAP_TIPI || ',' IN receteHesapTipiIdList) > 0)
                        AND (coalesce(urunGrubuIdList, '') = '' OR position(',' || s.URUN_GRUBU_ID || ',' IN urunGrubuIdList) > 0)
                        AND (coalesce(farmasotikFormIdList, '') = '' OR position(',' || s.FARMASOTIK_FORM_ID || ',' IN farmasotikFormIdList) > 0)
                        AND (coalesce(farmasotikSekilIdList, '') = '' OR position(',' || s.FARMASOTIK_SEKIL_ID || ',' IN farmasotikSekilIdList) > 0)
                        AND (coalesce(farmakolojikGrupIdList, '') = '' OR position(',' || s.FARMAKOLOJIK_GRUP_ID || ',' IN farmakolojikGrupIdList) > 0)
                        AND (coalesce(kullanimSekliIdList, '') = '' OR position(',' || s.KULLANIM_SEKLI_ID || ',' IN kullanimSekliIdList) > 0)
                        AND (coalesce(butceTalimatiIdList, '') = '' OR position(',' || s.BUTCE_TALIMATI_ID || ',' IN butceTalimatiIdList) > 0)
                        AND (coalesce(ozelGrup1IdList, '') = '' OR position(',' || s.OZEL_GRUP_1_ID || ',' IN ozelGrup1IdList) > 0)
                        AND (coalesce(ozelGrup2IdList, '') = '' OR position(',' || s.OZEL_GRUP_2_ID || ',' IN ozelGrup2IdList) > 0)
                        AND (coalesce(ozelGrup3IdList, '') = '' OR position(',' || s.OZEL_GRUP_3_ID || ',' IN ozelGrup3IdList) > 0)
                        AND (GetStokListesi.Uts <> 1 OR s.UTS = 'T')
                        AND (GetStokListesi.durum = 'D' OR s.DURUM = GetStokListesi.durum)
                        AND (GetStokListesi.GirisUyari = 'F' OR s.RENKLI_RECETE_GIRIS_UYARISI = GetStokListesi.GirisUyari)
                        AND (GetStokListesi.kdvOrani = '-1' OR s.KDV_ORANI = GetStokListesi.kdvOrani::double precision)
                        AND (GetStokListesi.RRUyariTipId = 0 OR s.RRECETE_UYARI_TIP = GetStokListesi.RRUyariTipId)
                      ) s
                LEFT JOIN STOK_LISTE_OZETI o ON o.URUN_ADI = s.URUN_ADI AND o.STOK_ID = s.ID
                ORDER BY s.URUN_ADI, s.ID
                OFFSET 0) f) d
    WHERE (GetStokListesi.SeriStokAdediFarkliOlanlariGoster <> 1 OR d.D_MIKTAR <> d.D_SERI)
      AND (GetStokListesi.mevcut <> 1 OR d.D_MIKTAR BETWEEN GetStokListesi.minimumMevcut AND GetStokListesi.maximumMevcut)
      -- both limit switches test the quantity against this month's minimum level
      AND ((GetStokListesi.minLimitMevcut <> 1 AND GetStokListesi.maxLimitMevcut <> 1) OR d.D_MIKTAR >= d.D_MINIMUM)
    ORDER BY d.URUN_ADI, d.ID) x
    ORDER BY x.URUN_ADI, x.ID;
END;
$$
GO

-- ---------------------------------------------------------------------------
-- Product search of the selection dialogs
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetStokSecimListesi(varchar, integer, integer, integer, integer, integer, integer, integer, varchar);
GO
CREATE FUNCTION dbo.GetStokSecimListesi(
    aSearchText varchar, aStokAramaTipi integer, aReceteTipi integer, aRafId integer,
    aUrunGrubuId integer, aFirmaId integer, aAtcKoduId integer, aEtkenMaddeId integer,
    aDurumTipi varchar)
RETURNS TABLE (ID integer, BARKOD varchar(255), URUN_ADI varchar(255), BAKIYE double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
DECLARE
    metin text;
    desen text := '';
BEGIN
    IF coalesce(aSearchText, '') <> '' THEN
        -- the user's text is matched literally: its own wildcards are escaped
        metin := replace(replace(replace(aSearchText, '\', '\\'), '%', '\%'), '_', '\_');
        desen := CASE aStokAramaTipi
                     WHEN 1 THEN metin || '%'
                     WHEN 2 THEN '%' || metin || '%'
                     WHEN 3 THEN '%' || metin
                     ELSE '%' || metin || '%' END;
        desen := replace(desen, chr(255), ' ');
        -- names are compared without regard to case (Turkish rules)
        desen := upper(desen);
    END IF;

    RETURN QUERY
    SELECT s.ID, s.BARKOD_1::varchar, s.URUN_ADI::varchar, coalesce(b.BAKIYE, 0)::double precision
    FROM STOK s
    LEFT JOIN LATERAL (SELECT sum(sh.FARK) AS BAKIYE FROM STOK_HAREKET sh WHERE sh.STOK_ID = s.ID) b ON true
    WHERE (desen = ''
           OR upper(s.URUN_ADI) LIKE desen OR upper(s.BARKOD_1) LIKE desen
           OR upper(s.BARKOD_2) LIKE desen OR upper(s.BARKOD_3) LIKE desen
           OR upper(s.BARKOD_4) LIKE desen OR upper(s.BARKOD_5) LIKE desen
           OR upper(s.BARKOD_6) LIKE desen OR upper(s.BARKOD_7) LIKE desen
           OR upper(s.BARKOD_8) LIKE desen OR upper(s.BARKOD_9) LIKE desen
           OR upper(s.BARKOD_10) LIKE desen)
      AND (coalesce(aDurumTipi, '') = '' OR s.DURUM = aDurumTipi)
      AND (aReceteTipi = 0 OR s.RECETE_TIPI = aReceteTipi)
      AND (aRafId = -1 OR s.RAFI_ID = aRafId)
      AND (aUrunGrubuId = -1 OR s.URUN_GRUBU_ID = aUrunGrubuId)
      AND (aFirmaId = -1 OR s.FIRMA_ID = aFirmaId)
      AND (aAtcKoduId = -1 OR s.ATC_KODU_ID = aAtcKoduId)
      AND (aEtkenMaddeId = -1 OR EXISTS (SELECT 1 FROM STOK_ETKEN se
                                         WHERE se.STOK_ID = s.ID AND se.STOK_ETKEN_MADDE_ID = aEtkenMaddeId))
    ORDER BY s.URUN_ADI, s.ID;
END;
$$
GO

-- ---------------------------------------------------------------------------
-- Monthly movement summary of one product
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetStokAylikListesi(integer, integer, integer, integer);
GO
CREATE FUNCTION dbo.GetStokAylikListesi(StokId integer, basMonth integer, basYear integer, Satilanlar integer)
RETURNS TABLE (ID integer, GIREN double precision, CIKAN double precision, RECETE double precision, PERAKENDE double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH yil AS (
        SELECT make_timestamp(basYear, 1, 1, 0, 0, 0) AS bas, make_timestamp(basYear + 1, 1, 1, 0, 0, 0) AS son
    ), ana AS (
        SELECT coalesce(sum(h.GIREN) FILTER (WHERE extract(month FROM h.ISLEM_TARIHI) = basMonth), 0) AS GIREN,
               coalesce(sum(h.CIKAN) FILTER (WHERE extract(month FROM h.ISLEM_TARIHI) = basMonth
                                              AND (Satilanlar = 0 OR h.FIS_TIPI IN (2, 3))), 0) AS CIKAN,
               coalesce(sum(h.CIKAN) FILTER (WHERE h.FIS_TIPI = 3), 0) AS RECETE,
               coalesce(sum(h.CIKAN) FILTER (WHERE h.FIS_TIPI = 2), 0) AS PERAKENDE
        FROM STOK_HAREKET h, yil
        WHERE h.STOK_ID = StokId AND h.ISLEM_TARIHI >= yil.bas AND h.ISLEM_TARIHI < yil.son
    ), eski AS (
        SELECT coalesce(sum(o.RAFAGIRENCIKAN) FILTER (WHERE o.ISLEMTIPI = 'G' AND extract(month FROM o.ISLEMTARIHI) = basMonth), 0) AS GIREN,
               coalesce(sum(o.RAFAGIRENCIKAN) FILTER (WHERE o.ISLEMTIPI = 'C' AND extract(month FROM o.ISLEMTARIHI) = basMonth), 0) AS CIKAN,
               coalesce(sum(o.RAFAGIRENCIKAN) FILTER (WHERE o.ISLEMYERI IN (22, 23)), 0) AS RECETE,
               coalesce(sum(o.RAFAGIRENCIKAN) FILTER (WHERE o.ISLEMYERI = 21), 0) AS PERAKENDE
        FROM kalmora_fb.STOKHAR o, yil
        WHERE o.URUNKARTID = (SELECT s.FB_ID FROM STOK s WHERE s.ID = StokId)
          AND o.ISLEMTARIHI >= yil.bas AND o.ISLEMTARIHI < yil.son
    )
    SELECT basMonth,
           (ana.GIREN + eski.GIREN)::double precision, (ana.CIKAN + eski.CIKAN)::double precision,
           (ana.RECETE + eski.RECETE)::double precision, (ana.PERAKENDE + eski.PERAKENDE)::double precision
    FROM ana, eski;
END
$$
GO

-- ---------------------------------------------------------------------------
-- Product ledger
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetUrunEkstresi(integer, integer);
GO
CREATE FUNCTION dbo.GetUrunEkstresi(StokId integer, FbStokId integer)
RETURNS TABLE (
    ID integer, HAREKET_ID integer, OLD_DATA integer, ISLEM_TARIHI timestamp, FIS_NO varchar(20),
    CARI_UNVANI varchar(100), FIS_TIPI varchar(50), HAREKET_TIPI varchar(30),
    ISLEM_ACIKLAMASI varchar(100), MIKTAR double precision, FIYAT double precision,
    TUTAR double precision, KURUM_FIYATI double precision, SERI_SAYISI double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH ana AS (
        SELECT h.* FROM STOK_HAREKET h WHERE h.STOK_ID = StokId
    ), seri AS (
        SELECT smh.STOK_HAREKET_ID, count(*) AS SAYI
        FROM SERI_MIAD_HAREKET smh
        WHERE smh.STOK_HAREKET_ID IN (SELECT ana.ID FROM ana)
        GROUP BY smh.STOK_HAREKET_ID
    ), satirlar AS (
        SELECT ana.ID AS HAREKET_ID, 0 AS OLD_DATA, ana.ISLEM_TARIHI, f.NO::varchar AS FIS_NO,
               dbo.GetCariHesapUnvani(f.CARI_ID)::varchar AS CARI_UNVANI,
               dbo.GetStokFisTipiName(ana.FIS_TIPI)::varchar AS FIS_TIPI,
               dbo.GetStokHareketTipiName(ana.HAREKET_TIPI)::varchar AS HAREKET_TIPI,
               ana.MIKTAR, ana.FIYAT, ana.TUTAR, ana.KURUM_FIYAT, coalesce(seri.SAYI, 0) AS SERI_SAYISI
        FROM ana
        LEFT JOIN STOK_FIS f ON f.ID = ana.STOK_FIS_ID
        LEFT JOIN seri ON seri.STOK_HAREKET_ID = ana.ID
        UNION ALL
        SELECT o.ID, 1, o.ISLEMTARIHI,
               (CASE WHEN o.ISLEMYERI = 11 THEN irs.NO
                     WHEN o.ISLEMYERI = -58 THEN NULL
                     WHEN o.ISLEMYERI IN (22, 23) THEN rk.RECSERINO
                     ELSE '' END)::varchar,
               (CASE WHEN o.ISLEMYERI = 11 THEN c.HESUNVANI
                     WHEN o.ISLEMYERI IN (22, 23) THEN rk.HASTAADI || ' ' || rk.HASTASADI
                     ELSE '' END)::varchar,
               (CASE o.ISLEMYERI WHEN -58 THEN 'ALIS IADE' WHEN 11 THEN 'İrsaliye Giriş'
                     WHEN 21 THEN 'Perakede' WHEN 22 THEN 'Reçeteli Satış' WHEN 23 THEN 'SGK Reçeteli Satış'
                     WHEN 24 THEN 'Satış İade' WHEN 27 THEN 'Borç İlaç' WHEN 51 THEN 'Hızlı Stok'
                     WHEN 52 THEN 'Takas' WHEN 55 THEN 'Miadı Dolan' WHEN 999 THEN 'Devir'
                     ELSE '' END)::varchar,
               (CASE WHEN o.ISLEMTIPI = 'G' THEN 'Giriş' ELSE 'Çıkış' END)::varchar,
               o.RAFAGIRENCIKAN, o.FIYAT, o.RAFAGIRENCIKAN * o.FIYAT, o.IRSFIYAT_KRMFIYAT,
               (SELECT count(*) FROM kalmora_fb.STK_SERIHAR sh
                WHERE sh.ISLEMYERI = o.ISLEMYERI AND sh.FISID = o.ISLEMNO AND sh.FISHARID = o.ID)
        FROM kalmora_fb.STOKHAR o
        LEFT JOIN kalmora_fb.IRSKART irs ON o.ISLEMYERI = 11 AND irs.ID = o.ISLEMNO
        LEFT JOIN kalmora_fb.CARI c ON c.ID = irs.CARIKARTID
        LEFT JOIN kalmora_fb.RECKART rk ON o.ISLEMYERI IN (22, 23) AND rk.ID = o.ISLEMNO
        WHERE FbStokId <> 0 AND o.URUNKARTID = FbStokId
    )
    SELECT (row_number() OVER (ORDER BY t.ISLEM_TARIHI DESC, t.OLD_DATA, t.HAREKET_ID DESC))::integer,
           t.HAREKET_ID, t.OLD_DATA, t.ISLEM_TARIHI, t.FIS_NO, t.CARI_UNVANI, t.FIS_TIPI, t.HAREKET_TIPI,
           ''::varchar, t.MIKTAR::double precision, t.FIYAT::double precision, t.TUTAR::double precision,
           t.KURUM_FIYAT::double precision, t.SERI_SAYISI::double precision
    FROM satirlar t
    ORDER BY 1;
END
$$
GO

-- ---------------------------------------------------------------------------
-- Sales movements of the IMS export
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetIMSStokHareketList(integer, integer, integer, integer, integer, integer);
GO
CREATE FUNCTION dbo.GetIMSStokHareketList(BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer)
RETURNS TABLE (
    ID integer, OLD_DATA integer, STOK_ID integer, BARKOD_1 varchar(255), URUN_ADI varchar(255),
    ISLEM_TARIHI timestamp, FIS_TIPI integer, FIYAT double precision, MIKTAR double precision,
    KDV_ORANI double precision, STOK_FIS_ID integer)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH d AS (
        SELECT dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date AS bas,
               dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date + 1 AS son
    ), satirlar AS (
        -- the older program's sales come first
        SELECT 1 AS OLD_DATA, o.URUNKARTID AS STOK_ID, os.BARKOD1 AS BARKOD_1, os.URUNADI AS URUN_ADI,
               o.ISLEMTARIHI AS ISLEM_TARIHI, CASE o.ISLEMYERI WHEN 21 THEN 2 ELSE 7 END AS FIS_TIPI,
               o.FIYAT, o.RAFAGIRENCIKAN AS MIKTAR, o.KDVORANI AS KDV_ORANI, o.ID AS STOK_FIS_ID, o.ID AS SIRA
        FROM kalmora_fb.STOKHAR o
        CROSS JOIN d
        LEFT JOIN kalmora_fb.STOK os ON os.ID = o.URUNKARTID
        WHERE o.ISLEMTIPI = 'C' AND o.ISLEMYERI IN (21, 52)
          AND o.ISLEMTARIHI >= d.bas AND o.ISLEMTARIHI < d.son
        UNION ALL
        SELECT 0, h.STOK_ID, s.BARKOD_1, s.URUN_ADI, h.ISLEM_TARIHI, h.FIS_TIPI,
               h.FIYAT, h.MIKTAR, h.KDV_ORANI, h.STOK_FIS_ID, h.ID
        FROM STOK_HAREKET h
        CROSS JOIN d
        LEFT JOIN STOK s ON s.ID = h.STOK_ID
        WHERE h.HAREKET_TIPI = 2 AND h.FIS_TIPI IN (2, 3, 7)
          AND h.ISLEM_TARIHI >= d.bas AND h.ISLEM_TARIHI < d.son
    )
    SELECT (row_number() OVER (ORDER BY t.OLD_DATA DESC, t.ISLEM_TARIHI, t.SIRA))::integer,
           t.OLD_DATA, t.STOK_ID, t.BARKOD_1::varchar, t.URUN_ADI::varchar, t.ISLEM_TARIHI, t.FIS_TIPI,
           t.FIYAT::double precision, t.MIKTAR::double precision, t.KDV_ORANI::double precision, t.STOK_FIS_ID
    FROM satirlar t
    ORDER BY 1;
END
$$
GO

-- ---------------------------------------------------------------------------
-- Serial numbers of the drug-tracking report
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetItsRaporListesi(integer, integer, integer, integer, integer, integer, integer, integer);
GO
CREATE FUNCTION dbo.GetItsRaporListesi(BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer, raporTipi integer, stokId integer)
RETURNS TABLE (
    ID integer, OLD_DATA integer, BARKOD varchar(255), URUN_ADI varchar(255), SERI_NO varchar(255),
    PARTI_NO varchar(255), MIAD_TARIH timestamp, DURUM varchar(255), KAREKOD varchar(255))
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH d AS (
        SELECT dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date AS bas,
               dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date + 1 AS son
    ), fb AS (
        SELECT s.FB_ID FROM STOK s WHERE s.ID = stokId
    ), satirlar AS (
        -- sales: serials of the lines of retail and prescription sales in the
        -- period, each line's serial movements found by the line (a hash of
        -- every serial movement would read the whole table at every call)
        SELECT 0 AS OLD_DATA, sm.BARKOD, s.URUN_ADI, sm.SERI_NO, sm.PARTI_NO, sm.MIAD_TARIHI
        FROM STOK_HAREKET h
        CROSS JOIN LATERAL (SELECT smh.SERI_MIAD_ID FROM SERI_MIAD_HAREKET smh
                            WHERE smh.STOK_HAREKET_ID = h.ID OFFSET 0) smh
        JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID
        LEFT JOIN STOK s ON s.ID = sm.STOK_ID
        CROSS JOIN d
        WHERE raporTipi = 0 AND h.FIS_TIPI IN (2, 3)
          AND h.ISLEM_TARIHI >= d.bas AND h.ISLEM_TARIHI < d.son
          AND (stokId = 0 OR sm.STOK_ID = stokId)
        UNION ALL
        -- on hand at the start date: some incoming and no outgoing movement up
        -- to that day; carry-over rows are left out, the older program's
        -- serials below stand for them
        SELECT 0, sm.BARKOD, s.URUN_ADI, sm.SERI_NO, sm.PARTI_NO, sm.MIAD_TARIHI
        FROM SERI_MIAD sm
        LEFT JOIN STOK s ON s.ID = sm.STOK_ID
        CROSS JOIN d
        WHERE raporTipi <> 0 AND (stokId = 0 OR sm.STOK_ID = stokId)
          AND EXISTS (SELECT 1 FROM SERI_MIAD_HAREKET smh JOIN STOK_HAREKET h ON h.ID = smh.STOK_HAREKET_ID
                      WHERE smh.SERI_MIAD_ID = sm.ID AND smh.HAREKET_TIPI = 1
                        AND h.ISLEM_TARIHI < d.bas + 1 AND h.ACIKLAMA <> 'Devir')
          AND NOT EXISTS (SELECT 1 FROM SERI_MIAD_HAREKET smh JOIN STOK_HAREKET h ON h.ID = smh.STOK_HAREKET_ID
                          WHERE smh.SERI_MIAD_ID = sm.ID AND smh.HAREKET_TIPI = 2
                            AND h.ISLEM_TARIHI < d.bas + 1 AND h.ACIKLAMA <> 'Devir')
        UNION ALL
        -- the older program's sales
        SELECT 1, os.BARKOD, st.URUNADI, os.SERINO, os.PARTINO, os.MIADTARIHI
        FROM kalmora_fb.STK_SERIHAR osh
        JOIN kalmora_fb.STOKHAR o ON o.ID = osh.FISHARID
        JOIN kalmora_fb.STK_SERI os ON os.ID = osh.SERIID
        LEFT JOIN kalmora_fb.STOK st ON st.ID = os.STOKKARTID
        CROSS JOIN d
        WHERE raporTipi = 0 AND o.ISLEMTIPI = 'C' AND o.ISLEMYERI IN (21, 22, 23, 52)
          AND o.ISLEMTARIHI >= d.bas AND o.ISLEMTARIHI < d.son
          AND (stokId = 0 OR os.STOKKARTID = (SELECT fb.FB_ID FROM fb))
        UNION ALL
        -- the older program's serials on hand at the start date
        SELECT 1, os.BARKOD, st.URUNADI, os.SERINO, os.PARTINO, os.MIADTARIHI
        FROM kalmora_fb.STK_SERI os
        LEFT JOIN kalmora_fb.STOK st ON st.ID = os.STOKKARTID
        CROSS JOIN d
        WHERE raporTipi <> 0
          AND (stokId = 0 OR os.STOKKARTID = (SELECT fb.FB_ID FROM fb))
          AND EXISTS (SELECT 1 FROM kalmora_fb.STK_SERIHAR osh JOIN kalmora_fb.STOKHAR o ON o.ID = osh.FISHARID
                      WHERE osh.SERIID = os.ID AND o.ISLEMTIPI = 'G' AND o.ISLEMTARIHI < d.bas + 1)
          AND NOT EXISTS (SELECT 1 FROM kalmora_fb.STK_SERIHAR osh JOIN kalmora_fb.STOKHAR o ON o.ID = osh.FISHARID
                          WHERE osh.SERIID = os.ID AND o.ISLEMTIPI = 'C' AND o.ISLEMTARIHI < d.bas + 1)
    )
    SELECT (row_number() OVER (ORDER BY t.BARKOD, t.OLD_DATA, t.SERI_NO, t.PARTI_NO))::integer,
           t.OLD_DATA, t.BARKOD::varchar, t.URUN_ADI::varchar, t.SERI_NO::varchar, t.PARTI_NO::varchar,
           t.MIAD_TARIHI::timestamp, ''::varchar,
           dbo.KarekodOlustur(t.BARKOD, t.SERI_NO, t.PARTI_NO, t.MIAD_TARIHI::date)::varchar
    FROM satirlar t
    WHERE coalesce(t.SERI_NO, '') <> '' AND coalesce(t.PARTI_NO, '') <> ''
    ORDER BY 1;
END
$$
GO

-- ---------------------------------------------------------------------------
-- Tracked medicines
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetTakibiZorunluIlacListesi(integer, integer, integer, integer, integer, integer, varchar, varchar, varchar, varchar, varchar, integer, integer, integer);
GO
CREATE FUNCTION dbo.GetTakibiZorunluIlacListesi(
    BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer,
    receteTipiId varchar, fbReceteTipiId varchar, FisTipi varchar, fbFisTipi varchar,
    GirisUyari varchar, RRUyariTipId integer, HareketiOlmayanlariGetir integer, EskiDatadanGetir integer)
RETURNS TABLE (
    ID integer, STOK_ID integer, BARKOD varchar(100), OLD_DATA integer, URUN_ADI varchar(255),
    FIYAT double precision, MEVCUT double precision, GIREN double precision, CIKAN double precision,
    GIRENLER_TOPLAMI double precision, CIKANLAR_TOPLAMI double precision, SON_ALIS_FIYATI double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
SET jit = off
AS $$
#variable_conflict use_column
DECLARE
    bas constant date := dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date;
    son constant date := dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date;
    -- the one-value filters are read as id lists, so "3" and ",3," both work
    rt constant text := CASE WHEN coalesce(btrim(receteTipiId), '') = '' THEN '' ELSE ',' || btrim(receteTipiId) || ',' END;
    fbRt constant text := CASE WHEN coalesce(btrim(fbReceteTipiId), '') = '' THEN '' ELSE ',' || btrim(fbReceteTipiId) || ',' END;
    ft constant text := coalesce(FisTipi, '');
    fbFt constant text := coalesce(fbFisTipi, '');
BEGIN
    RETURN QUERY
    WITH p AS (
        SELECT s.ID, s.BARKOD_1, s.URUN_ADI FROM STOK s
        WHERE s.RECETE_TIPI BETWEEN 2 AND 6
          AND (rt = '' OR position(',' || s.RECETE_TIPI || ',' IN rt) > 0)
          AND (GetTakibiZorunluIlacListesi.GirisUyari = 'F' OR s.RENKLI_RECETE_GIRIS_UYARISI = GetTakibiZorunluIlacListesi.GirisUyari)
          AND (GetTakibiZorunluIlacListesi.RRUyariTipId = 0 OR s.RRECETE_UYARI_TIP = GetTakibiZorunluIlacListesi.RRUyariTipId)
    ), donem AS (
        -- the period's figures of the tracked products, read by product and
        -- date; amounts and quantities alike count final rows only
        SELECT h.STOK_ID,
               sum(h.GIREN) FILTER (WHERE h.GECICI = 'F') AS GIREN,
               sum(h.CIKAN) FILTER (WHERE h.GECICI = 'F' AND (ft = '' OR position(',' || h.FIS_TIPI || ',' IN ft) > 0)) AS CIKAN,
               sum(h.FIYAT * h.MIKTAR) FILTER (WHERE h.GECICI = 'F' AND h.GIREN <> 0) AS GIREN_TUTAR,
               sum(h.FIYAT * h.MIKTAR) FILTER (WHERE h.GECICI = 'F' AND h.CIKAN <> 0
                                               AND (ft = '' OR position(',' || h.FIS_TIPI || ',' IN ft) > 0)) AS CIKAN_TUTAR,
               bool_or(ft = '' OR position(',' || h.FIS_TIPI || ',' IN ft) > 0) AS HAREKETLI
        FROM p
        JOIN STOK_HAREKET h ON h.STOK_ID = p.ID
        WHERE h.ISLEM_TARIHI >= bas AND h.ISLEM_TARIHI < son + 1
        GROUP BY h.STOK_ID
    ), mevcut AS (
        -- the quantity on hand as kept by its triggers (the sums of the
        -- final movements)
        SELECT b.STOK_ID, b.GIREN - b.CIKAN AS BAKIYE
        FROM STOK_BAKIYE b
        WHERE b.STOK_ID IN (SELECT p.ID FROM p)
    ), fiyat AS (
        -- today's sale price of the tracked products from its summary
        SELECT g.STOK_ID,
               CASE WHEN dbo.SatisFiyatiGecerli(g.ISLEM_TARIHI, g.SONRAKI_TARIHI, localtimestamp)
                    THEN g.YUVARLAK_FIYAT
                    ELSE dbo.GetStokFiyat(g.STOK_ID, 2, NULL) END AS FIYAT
        FROM STOK_SATIS_FIYATI g
        WHERE g.STOK_ID IN (SELECT p.ID FROM p)
    ), ana AS (
        SELECT p.ID AS STOK_ID, p.BARKOD_1 AS BARKOD, 0 AS OLD_DATA, p.URUN_ADI,
               coalesce(fiyat.FIYAT, 0)::double precision AS FIYAT,
               coalesce(mevcut.BAKIYE, 0)::double precision AS MEVCUT,
               coalesce(donem.GIREN, 0)::double precision AS GIREN,
               coalesce(donem.CIKAN, 0)::double precision AS CIKAN,
               round(coalesce(donem.GIREN_TUTAR, 0)::numeric, 2)::double precision AS GIRENLER_TOPLAMI,
               round(coalesce(donem.CIKAN_TUTAR, 0)::numeric, 2)::double precision AS CIKANLAR_TOPLAMI,
               -- the cost by the last purchase: the last purchase invoice's
               -- price is read here; a product without one takes the
               -- function's fallbacks. Called from this function, the
               -- function would plan its statements again for every row.
               CASE WHEN alis.MALIYET <> 0 THEN round(alis.MALIYET::numeric, 2)::double precision
                    ELSE dbo.GetStokSonAlisFiyatinaGoreMaliyet(p.ID, localtimestamp::timestamp) END AS SON_ALIS_FIYATI
        FROM p
        LEFT JOIN donem ON donem.STOK_ID = p.ID
        LEFT JOIN mevcut ON mevcut.STOK_ID = p.ID
        LEFT JOIN fiyat ON fiyat.STOK_ID = p.ID
        LEFT JOIN LATERAL (
            SELECT h.FIYAT / (1 + h.KDV_ORANI / 100) AS MALIYET
            FROM STOK_HAREKET h
            WHERE h.STOK_ID = p.ID AND h.HAREKET_TIPI = 1 AND h.FIS_TIPI = 1
              AND h.ISLEM_TARIHI < date_trunc('day', localtimestamp::timestamp) + interval '1 day'
            ORDER BY h.ISLEM_TARIHI DESC, h.ID DESC
            LIMIT 1) alis ON true
        WHERE GetTakibiZorunluIlacListesi.HareketiOlmayanlariGetir = 1 OR coalesce(donem.HAREKETLI, false)
    ), eski AS (
        -- the older program's movements are compared with 00:00 of the start
        -- and of the end day
        SELECT os.ID AS STOK_ID, os.BARKOD1 AS BARKOD, 1 AS OLD_DATA, os.URUNADI AS URUN_ADI,
               coalesce((SELECT sc.GIRENBORCFIYATMIKTAR FROM kalmora_fb.STOKCARI sc
                         WHERE sc.KARTID = os.ID AND sc.ISLEMYERI = 1
                         ORDER BY sc.ISLEMTARIHI DESC LIMIT 1), 0)::double precision AS FIYAT,
               coalesce(os.RAFMEVCUDU, 0)::double precision AS MEVCUT,
               coalesce(m.GIREN, 0)::double precision AS GIREN,
               coalesce(m.CIKAN, 0)::double precision AS CIKAN,
               coalesce(m.GIREN_TUTAR, 0)::double precision AS GIRENLER_TOPLAMI,
               coalesce(m.CIKAN_TUTAR, 0)::double precision AS CIKANLAR_TOPLAMI,
               coalesce((SELECT o.FIYAT FROM kalmora_fb.STOKHAR o
                         WHERE o.URUNKARTID = os.ID AND o.ISLEMYERI = 11
                         ORDER BY o.ISLEMTARIHI DESC, o.ID DESC LIMIT 1), 0)::double precision AS SON_ALIS_FIYATI
        FROM kalmora_fb.STOK os
        JOIN LATERAL (
            SELECT sum(o.MIKTAR) FILTER (WHERE o.ISLEMTIPI = 'G') AS GIREN,
                   sum(o.MIKTAR * o.FIYAT) FILTER (WHERE o.ISLEMTIPI = 'G') AS GIREN_TUTAR,
                   sum(o.MIKTAR) FILTER (WHERE o.ISLEMTIPI = 'C' AND o.KAPSAR) AS CIKAN,
                   sum(o.MIKTAR * o.FIYAT) FILTER (WHERE o.ISLEMTIPI = 'C' AND o.KAPSAR) AS CIKAN_TUTAR,
                   bool_or(o.KAPSAR) AS HAREKETLI
            FROM (SELECT coalesce(x.RAFAGIRENCIKAN, 0) + coalesce(x.DEPOYAGIRENCIKAN, 0) AS MIKTAR,
                         x.FIYAT, x.ISLEMTIPI,
                         (GetTakibiZorunluIlacListesi.HareketiOlmayanlariGetir = 1 OR fbFt = ''
                          OR position(',' || x.ISLEMYERI || ',' IN fbFt) > 0) AS KAPSAR
                  FROM kalmora_fb.STOKHAR x
                  WHERE x.URUNKARTID = os.ID
                    AND x.ISLEMTARIHI >= bas::timestamp AND x.ISLEMTARIHI <= son::timestamp) o
        ) m ON coalesce(m.HAREKETLI, false)
        WHERE GetTakibiZorunluIlacListesi.EskiDatadanGetir = 1
          AND os.URUNRECETETIPI BETWEEN 1 AND 5
          AND (fbRt = '' OR position(',' || os.URUNRECETETIPI || ',' IN fbRt) > 0)
          AND (GetTakibiZorunluIlacListesi.GirisUyari = 'F' OR os.RENKLIRECETE = 1)
    ), satirlar AS (
        SELECT a.*, 0 AS GRUP FROM ana a
        UNION ALL
        SELECT e.*, 1 FROM eski e
    )
    SELECT (row_number() OVER (ORDER BY t.GRUP, t.URUN_ADI, t.STOK_ID))::integer,
           t.STOK_ID, t.BARKOD::varchar, t.OLD_DATA, t.URUN_ADI::varchar,
           t.FIYAT, t.MEVCUT, t.GIREN, t.CIKAN, t.GIRENLER_TOPLAMI, t.CIKANLAR_TOPLAMI,
           t.SON_ALIS_FIYATI::double precision
    FROM satirlar t
    ORDER BY 1;
END;
$$
GO

-- ---------------------------------------------------------------------------
-- Open swaps of the older program
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetFbUzlasilmamisTakasList(integer);
GO
CREATE FUNCTION dbo.GetFbUzlasilmamisTakasList(CariId integer)
RETURNS TABLE (
    ID integer, STOK_ID integer, ISLEM_TARIHI timestamp, GIRIS_CIKIS smallint, BARKOD varchar(255),
    URUN_ADI varchar(255), MIKTAR integer, FIYAT double precision, TUTAR double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    -- the settlement mark is the latest swap row without a product
    WITH isaret AS (
        SELECT coalesce(max(o.ID), 0) AS ID FROM kalmora_fb.STOKHAR o
        WHERE o.ISLEMYERI = 52 AND o.URUNKARTID = -1 AND o.CARIKARTID = CariId
    )
    SELECT o.ID, o.URUNKARTID, o.ISLEMTARIHI,
           (CASE WHEN o.ISLEMTIPI = 'G' THEN 1 ELSE 2 END)::smallint,
           os.BARKOD1::varchar, os.URUNADI::varchar,
           trunc(o.RAFAGIRENCIKAN)::integer, o.FIYAT::double precision,
           (o.RAFAGIRENCIKAN * o.FIYAT)::double precision
    FROM kalmora_fb.STOKHAR o
    JOIN kalmora_fb.STOK os ON os.ID = o.URUNKARTID
    CROSS JOIN isaret
    WHERE o.ISLEMYERI = 52 AND o.CARIKARTID = CariId AND o.ID > isaret.ID
    ORDER BY o.ID;
END
$$
GO

-- ---------------------------------------------------------------------------
-- Patients who received a product
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetUrunuKullananHastalar(integer, integer, integer, integer, integer, integer, integer);
GO
CREATE FUNCTION dbo.GetUrunuKullananHastalar(BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer, stokId integer)
RETURNS TABLE (
    ID integer, OLD_DATA integer, HASTA_ID integer, FIS_TIPI integer, MIKTAR double precision,
    FIYAT double precision, TUTAR double precision, HASTA_ADI varchar(255), KURUM_ADI varchar(255),
    ISLEM_YERI varchar(255), ISLEM_TARIHI timestamp, TC_KIMLIK varchar(255))
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH d AS (
        SELECT dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date AS bas,
               dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date + 1 AS son
    ), ana AS (
        SELECT h.ID AS SIRA, h.FIS_TIPI, h.MIKTAR, h.FIYAT, h.TUTAR, h.ISLEM_TARIHI,
               CASE WHEN h.FIS_TIPI = 3 THEN r.HASTA_CARI_ID ELSE f.CARI_ID END AS HASTA_ID
        FROM STOK_HAREKET h
        CROSS JOIN d
        LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID
        LEFT JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID
        WHERE h.STOK_ID = stokId AND h.FIS_TIPI IN (2, 3, 9)
          AND h.ISLEM_TARIHI >= d.bas AND h.ISLEM_TARIHI < d.son
    ), satirlar AS (
        SELECT 0 AS OLD_DATA, a.SIRA, a.HASTA_ID, a.FIS_TIPI, a.MIKTAR, a.FIYAT, a.TUTAR,
               dbo.GetCariHesapUnvani(a.HASTA_ID)::varchar AS HASTA_ADI,
               dbo.GetHastaKurumAdi(a.HASTA_ID)::varchar AS KURUM_ADI,
               dbo.GetStokFisTipiName(a.FIS_TIPI)::varchar AS ISLEM_YERI,
               a.ISLEM_TARIHI, ha.TC_KIMLIK_NO::varchar AS TC_KIMLIK
        FROM ana a
        LEFT JOIN HASTA ha ON ha.CARI_ID = a.HASTA_ID
        UNION ALL
        SELECT 1, o.ID, rk.HASTAKARTID,
               CASE o.ISLEMYERI WHEN 21 THEN 2 WHEN 22 THEN 3 WHEN 23 THEN 3 WHEN 27 THEN 9 ELSE 0 END,
               o.RAFAGIRENCIKAN, o.FIYAT, o.RAFAGIRENCIKAN * o.FIYAT,
               (oh.ADI || ' ' || oh.SADI)::varchar,
               (SELECT c.HESUNVANI FROM kalmora_fb.CARI c WHERE c.LINKID = oh.KURUMKARTID ORDER BY c.ID LIMIT 1)::varchar,
               (CASE o.ISLEMYERI WHEN 21 THEN 'Perakede Satış' WHEN 22 THEN 'Reçeteli Satış'
                     WHEN 23 THEN 'SGK Reçeteli Satış' WHEN 27 THEN 'Borç İlaç' ELSE 'Bilinmiyor' END)::varchar,
               o.ISLEMTARIHI, oh.TCKIMNO::varchar
        FROM kalmora_fb.STOKHAR o
        JOIN kalmora_fb.RECKART rk ON rk.ID = o.ISLEMNO
        LEFT JOIN kalmora_fb.HASTA oh ON oh.ID = rk.HASTAKARTID
        CROSS JOIN d
        WHERE o.URUNKARTID = (SELECT s.FB_ID FROM STOK s WHERE s.ID = stokId)
          AND o.ISLEMYERI IN (21, 22, 23, 27)
          AND rk.ISLEMTARIHI >= d.bas AND rk.ISLEMTARIHI < d.son
    )
    SELECT (row_number() OVER (ORDER BY t.OLD_DATA, t.ISLEM_TARIHI, t.SIRA))::integer,
           t.OLD_DATA, t.HASTA_ID, t.FIS_TIPI, t.MIKTAR::double precision, t.FIYAT::double precision,
           t.TUTAR::double precision, t.HASTA_ADI, t.KURUM_ADI, t.ISLEM_YERI, t.ISLEM_TARIHI, t.TC_KIMLIK
    FROM satirlar t
    ORDER BY 1;
END
$$
GO

-- ---------------------------------------------------------------------------
-- Prescription register
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetReceteKayitDefteri(integer, integer, integer, integer, integer, varchar);
GO
CREATE FUNCTION dbo.GetReceteKayitDefteri(DokumYili integer, BasDefterNo integer, BitDefterNo integer, BasAy integer, BitAy integer, Durum varchar)
RETURNS TABLE (
    ID integer, RECETE_ID integer, YIL integer, OLD_DATA integer, DEFTER_NO integer, ISLEM_NO varchar(255),
    DOKTOR_ADI_SOYADI varchar(255), TARIH varchar(255), URUN_ADI varchar(255), STOK_ID integer,
    ADET double precision, STOK_HAREKET_ID integer, HASTA_ADI_SOYADI varchar(255),
    TC_KIMLIK_NO varchar(255), FIYAT double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH satirlar AS (
        -- the older program's lines come first; they follow no status filter
        SELECT 1 AS OLD_DATA, rk.ID AS RECETE_ID, rk.RECTARIHI AS RECETE_TARIHI, rk.RECDEFTERNO AS DEFTER_NO,
               rk.SGKISLEMNO AS ISLEM_NO, od.ADI || ' ' || od.SADI AS DOKTOR, os.URUNADI AS URUN_ADI,
               o.URUNKARTID AS STOK_ID, o.RAFAGIRENCIKAN AS ADET, o.ID AS STOK_HAREKET_ID,
               oh.ADI || ' ' || oh.SADI AS HASTA, oh.TCKIMNO AS TC, o.FIYAT
        FROM kalmora_fb.STOKHAR o
        JOIN kalmora_fb.RECKART rk ON rk.ID = o.ISLEMNO
        LEFT JOIN kalmora_fb.DOKTOR od ON od.ID = rk.DOKTORKARTID
        LEFT JOIN kalmora_fb.HASTA oh ON oh.ID = rk.HASTAKARTID
        LEFT JOIN kalmora_fb.STOK os ON os.ID = o.URUNKARTID
        WHERE o.ISLEMYERI IN (22, 23)
          AND extract(year FROM rk.RECTARIHI) = DokumYili
          AND extract(month FROM rk.RECTARIHI) BETWEEN BasAy AND BitAy
          AND rk.RECDEFTERNO BETWEEN BasDefterNo AND BitDefterNo
        UNION ALL
        SELECT 0, r.STOK_FIS_ID, r.RECETE_TARIHI, r.DEFTER_NO, r.ISLEM_NO,
               dk.ADI || ' ' || dk.SOYADI, s.URUN_ADI, h.STOK_ID, h.MIKTAR, h.ID,
               ha.ADI || ' ' || ha.SOYADI, ha.TC_KIMLIK_NO, h.FIYAT
        FROM RECETE r
        JOIN STOK_HAREKET h ON h.STOK_FIS_ID = r.STOK_FIS_ID
        LEFT JOIN STOK s ON s.ID = h.STOK_ID
        LEFT JOIN DOKTOR dk ON dk.CARI_ID = r.DOKTOR_CARI_ID
        LEFT JOIN HASTA ha ON ha.CARI_ID = r.HASTA_CARI_ID
        LEFT JOIN CARIBASE cb ON cb.ID = r.HASTA_CARI_ID
        WHERE extract(year FROM r.RECETE_TARIHI) = DokumYili
          AND extract(month FROM r.RECETE_TARIHI) BETWEEN BasAy AND BitAy
          AND r.DEFTER_NO BETWEEN BasDefterNo AND BitDefterNo
          AND (GetReceteKayitDefteri.Durum = 'H' OR cb.DURUM = GetReceteKayitDefteri.Durum)
    )
    SELECT (row_number() OVER (ORDER BY t.OLD_DATA DESC, t.DEFTER_NO, t.RECETE_ID, t.STOK_HAREKET_ID))::integer,
           t.RECETE_ID, extract(year FROM t.RECETE_TARIHI)::integer, t.OLD_DATA, t.DEFTER_NO,
           t.ISLEM_NO::varchar, t.DOKTOR::varchar, to_char(t.RECETE_TARIHI, 'DD/MM')::varchar,
           t.URUN_ADI::varchar, t.STOK_ID, t.ADET::double precision, t.STOK_HAREKET_ID,
           t.HASTA::varchar, t.TC::varchar, t.FIYAT::double precision
    FROM satirlar t
    ORDER BY 1;
END
$$
GO

-- ---------------------------------------------------------------------------
-- Controlled-medicine register and examination-contribution collection list
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetKymtReceteListesi(integer, integer, integer, integer, integer, integer, integer, integer, varchar);
GO
CREATE FUNCTION dbo.GetKymtReceteListesi(BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer, receteTipi integer, kurumId integer, renkliReceteUyari varchar)
RETURNS TABLE (
    ID integer, OLD_DATA integer, STOK_FIS_ID integer, SERI_NO varchar(100), ISLEM_NO varchar(100),
    CARI_UNVANI varchar(255), TC_KIMLIK varchar(100), PROTOKOL_NO varchar(255), DOKTOR_AD_SOYAD varchar(100),
    DIPLOMA_NO varchar(100), REC_YAZILAN_ILAC varchar(255), REC_YAZILAN_MIKTAR double precision,
    STOK_ID integer, STOK_HAREKET_ID integer, ECZ_ILAC_ADI varchar(255), ECZ_VERDIGI_MIKTAR double precision,
    REC_DEFTER_NO varchar(100), KONTROL_NO varchar(100), KURUM_ADI varchar(100), RAF_MEVCUDU double precision,
    TESHIS varchar(255), KANAMA_YERI varchar(255), SICIL_NO varchar(255), ALIS_TARIHI timestamp,
    RECETE_TARIHI timestamp, ERAPOR_NO varchar(255), ERAPOR_TARIHI varchar(100), UYARI varchar(5),
    DOKTOR_KURUM varchar(100), TAHSILAT_TUTAR double precision, TEDAVI_OLDU varchar(100))
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH d AS (
        SELECT dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date AS bas,
               dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date + 1 AS son
    ), k AS (
        -- product prescription type, prescription colour (NULL: any) and the
        -- older program's two equivalents of each list
        SELECT CASE GetKymtReceteListesi.receteTipi WHEN 1 THEN 3 WHEN 2 THEN 4 WHEN 3 THEN 5 WHEN 4 THEN 6 WHEN 5 THEN 2 END AS rtip,
               CASE GetKymtReceteListesi.receteTipi WHEN 1 THEN 2 WHEN 2 THEN 3 WHEN 3 THEN 4 WHEN 4 THEN 5 END AS rtur,
               CASE GetKymtReceteListesi.receteTipi WHEN 1 THEN 2 WHEN 2 THEN 3 WHEN 3 THEN 4 WHEN 4 THEN 5 WHEN 5 THEN 1 END AS ortip,
               CASE GetKymtReceteListesi.receteTipi WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 3 THEN 4 WHEN 4 THEN 5 END AS orec
    ), satirlar AS (
        -- colour lists: one row per dispensed line
        SELECT 0 AS OLD_DATA, r.STOK_FIS_ID, r.SERI_NO, r.ISLEM_NO,
               ha.ADI || ' ' || ha.SOYADI AS CARI_UNVANI, ha.TC_KIMLIK_NO AS TC_KIMLIK, r.PROTOKOL_NO,
               dk.ADI || ' ' || dk.SOYADI AS DOKTOR_AD_SOYAD, dk.DIPLOMA_NO,
               coalesce(s.URUN_ADI, '') AS REC_YAZILAN_ILAC, h.REC_YAZILAN_MIKTAR, h.STOK_ID, h.ID AS STOK_HAREKET_ID,
               s.URUN_ADI AS ECZ_ILAC_ADI, h.MIKTAR AS ECZ_VERDIGI_MIKTAR, r.DEFTER_NO::varchar AS REC_DEFTER_NO,
               r.KONTROL_NO, ku.ADI AS KURUM_ADI, dbo.GetStokBakiye(h.STOK_ID) AS RAF_MEVCUDU,
               r.TESHIS, r.KANAMA_YERI, r.SICIL_NO, r.ALIS_TARIHI, r.RECETE_TARIHI, r.ERAPOR_NO,
               CASE WHEN r.ERAPOR_TARIHI <= '1900-01-01' THEN '' ELSE to_char(r.ERAPOR_TARIHI, 'MM/DD/YYYY') END AS ERAPOR_TARIHI,
               g.ACIKLAMA AS DOKTOR_KURUM, -1::double precision AS TAHSILAT_TUTAR, h.ID AS SIRA
        FROM RECETE r
        CROSS JOIN d CROSS JOIN k
        JOIN STOK_HAREKET h ON h.STOK_FIS_ID = r.STOK_FIS_ID
        JOIN STOK s ON s.ID = h.STOK_ID
        LEFT JOIN HASTA ha ON ha.CARI_ID = r.HASTA_CARI_ID
        LEFT JOIN KURUM ku ON ku.CARI_ID = ha.KURUM_CARI_ID
        LEFT JOIN DOKTOR dk ON dk.CARI_ID = r.DOKTOR_CARI_ID
        LEFT JOIN GRUP g ON g.ID = dk.SAGLIK_KURULUS_ID
        WHERE GetKymtReceteListesi.receteTipi BETWEEN 1 AND 5
          AND r.ALIS_TARIHI >= d.bas AND r.ALIS_TARIHI < d.son
          AND s.RECETE_TIPI = k.rtip
          AND (k.rtur IS NULL OR r.RECETE_TURU = k.rtur)
          AND (kurumId = -1 OR ha.KURUM_CARI_ID = kurumId)
          AND (renkliReceteUyari = 'H' OR s.RENKLI_RECETE_GIRIS_UYARISI = 'T')
        UNION ALL
        SELECT 1, -1, CASE WHEN rk.RECETETIPI = 1 AND os.URUNRECETETIPI = 2 THEN rk.RECSERINO ELSE rk.RECSERINO2 END,
               rk.SGKISLEMNO, oh.ADI || ' ' || oh.SADI, oh.TCKIMNO, rk.RECPROTOKOLNO,
               od.ADI || ' ' || od.SADI, od.DIPLOMANO,
               oy.URUNADI, o.IRSECZACIKARI_RYADET, o.URUNKARTID, -1,
               os.URUNADI, coalesce(o.RAFAGIRENCIKAN, 0) + coalesce(o.DEPOYAGIRENCIKAN, 0), rk.RECDEFTERNO::varchar,
               rk.KONTROLNO,
               (SELECT c.HESUNVANI FROM kalmora_fb.CARI c WHERE c.LINKID = rk.KURUMKARTID ORDER BY c.ID LIMIT 1),
               os.RAFMEVCUDU, '', '', rk.SICILTAHSISNO, o.ISLEMTARIHI, rk.RECTARIHI, rk.ERAPORNO,
               to_char(rk.ERAPOR_TARIHI, 'MM/DD/YYYY'), '', -1, o.ID
        FROM kalmora_fb.STOKHAR o
        CROSS JOIN d CROSS JOIN k
        JOIN kalmora_fb.RECKART rk ON rk.ID = o.ISLEMNO
        JOIN kalmora_fb.STOK os ON os.ID = o.URUNKARTID
        LEFT JOIN kalmora_fb.STOK oy ON oy.ID = o.RYURUNKARTID
        LEFT JOIN kalmora_fb.HASTA oh ON oh.ID = rk.HASTAKARTID
        LEFT JOIN kalmora_fb.DOKTOR od ON od.ID = rk.DOKTORKARTID
        WHERE GetKymtReceteListesi.receteTipi BETWEEN 1 AND 5 AND o.ISLEMYERI IN (22, 23)
          AND o.ISLEMTARIHI >= d.bas AND o.ISLEMTARIHI < d.son
          AND os.URUNRECETETIPI = k.ortip
          AND (k.orec IS NULL OR rk.RECETETIPI = k.orec)
          AND (renkliReceteUyari = 'H' OR os.RENKLIRECETE = 1)
        UNION ALL
        -- collection list: one row per line of each social-security
        -- prescription; the collected amount is given once per prescription
        -- (on its first line) so that the list's sum is the real total; the
        -- purchase and prescription dates are the prescription's own
        SELECT 0, r.STOK_FIS_ID, '', r.ISLEM_NO, ha.ADI || ' ' || ha.SOYADI, ha.TC_KIMLIK_NO, '', '', '',
               '', -1, -1, h.ID, '', -1, '', '', COALESCE(kh.ADI, '')::varchar, -1, '', '',
               r.SICIL_NO, r.ALIS_TARIHI, r.RECETE_TARIHI, '', to_char(current_date, 'MM/DD/YYYY'), '',
               CASE WHEN row_number() OVER (PARTITION BY r.STOK_FIS_ID ORDER BY h.ID) = 1
                    THEN r.REC_KATILIM_ELDEN + r.MUAYENE_KATILIM_ELDEN ELSE 0 END,
               h.ID
        FROM RECETE r
        CROSS JOIN d
        JOIN STOK_HAREKET h ON h.STOK_FIS_ID = r.STOK_FIS_ID
        JOIN HASTA ha ON ha.CARI_ID = r.HASTA_CARI_ID
        LEFT JOIN KURUM kh ON kh.CARI_ID = ha.KURUM_CARI_ID
        WHERE GetKymtReceteListesi.receteTipi = 6 AND r.SGK_RECETESI = 'T'
          AND (kurumId = -1 OR ha.KURUM_CARI_ID = kurumId)
          AND r.ALIS_TARIHI >= d.bas AND r.ALIS_TARIHI < d.son
        UNION ALL
        SELECT 1, -1, '', rk.SGKISLEMNO, oh.ADI || ' ' || oh.SADI, oh.TCKIMNO, '', '', '',
               '', -1, -1, -1, '', -1, '', '',
               CASE WHEN kurumId = -1 THEN (SELECT c.HESUNVANI FROM kalmora_fb.CARI c WHERE c.LINKID = rk.KURUMKARTID ORDER BY c.ID LIMIT 1)
                    ELSE dbo.GetCariHesapUnvani(kurumId) END,
               -1, '', '', rk.SICILTAHSISNO, rk.ISLEMTARIHI, localtimestamp, '', to_char(current_date, 'MM/DD/YYYY'), '',
               rk.MUAYENEUCRETI, rk.ID
        FROM kalmora_fb.RECKART rk
        CROSS JOIN d
        LEFT JOIN kalmora_fb.HASTA oh ON oh.ID = rk.HASTAKARTID
        WHERE GetKymtReceteListesi.receteTipi = 6
          AND (kurumId = -1 OR rk.KURUMKARTID = (SELECT cb.FB_ID FROM CARIBASE cb WHERE cb.ID = kurumId))
          AND rk.ISLEMTARIHI >= d.bas AND rk.ISLEMTARIHI < d.son
    )
    SELECT (row_number() OVER (ORDER BY t.OLD_DATA, t.ALIS_TARIHI, t.STOK_FIS_ID, t.SIRA))::integer,
           t.OLD_DATA, t.STOK_FIS_ID, t.SERI_NO::varchar, t.ISLEM_NO::varchar, t.CARI_UNVANI::varchar,
           t.TC_KIMLIK::varchar, t.PROTOKOL_NO::varchar, t.DOKTOR_AD_SOYAD::varchar, t.DIPLOMA_NO::varchar,
           t.REC_YAZILAN_ILAC::varchar, t.REC_YAZILAN_MIKTAR::double precision, t.STOK_ID, t.STOK_HAREKET_ID,
           t.ECZ_ILAC_ADI::varchar, t.ECZ_VERDIGI_MIKTAR::double precision, t.REC_DEFTER_NO::varchar,
           t.KONTROL_NO::varchar, t.KURUM_ADI::varchar, t.RAF_MEVCUDU::double precision, t.TESHIS::varchar,
           t.KANAMA_YERI::varchar, t.SICIL_NO::varchar, t.ALIS_TARIHI::timestamp, t.RECETE_TARIHI::timestamp,
           t.ERAPOR_NO::varchar, t.ERAPOR_TARIHI::varchar, ''::varchar, t.DOKTOR_KURUM::varchar,
           t.TAHSILAT_TUTAR::double precision, ''::varchar
    FROM satirlar t
    ORDER BY 1;
END
$$
GO

-- ---------------------------------------------------------------------------
-- Medicines on an institution's prescriptions
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetKurumHastaIlacList(integer, integer, integer, integer, integer, integer, integer);
GO
CREATE FUNCTION dbo.GetKurumHastaIlacList(BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer, kurumId integer)
RETURNS TABLE (
    ID integer, OLD_DATA integer, STOK_ID integer, URUN_ADI varchar(255), TARIH timestamp,
    FIYAT double precision, ADET double precision, TUTAR double precision)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH d AS (
        SELECT dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date AS bas,
               dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date + 1 AS son
    ), satirlar AS (
        SELECT 1 AS OLD_DATA, o.URUNKARTID AS STOK_ID, os.URUNADI AS URUN_ADI, rk.ISLEMTARIHI AS TARIH,
               o.FIYAT, o.RAFAGIRENCIKAN AS ADET, o.ID AS SIRA
        FROM kalmora_fb.STOKHAR o
        CROSS JOIN d
        JOIN kalmora_fb.RECKART rk ON rk.ID = o.ISLEMNO
        LEFT JOIN kalmora_fb.STOK os ON os.ID = o.URUNKARTID
        WHERE o.ISLEMYERI IN (22, 23)
          AND rk.KURUMKARTID = (SELECT cb.FB_ID FROM CARIBASE cb WHERE cb.ID = kurumId)
          AND rk.ISLEMTARIHI >= d.bas AND rk.ISLEMTARIHI < d.son
        UNION ALL
        -- the period's documents from their date (IDX_STOK_FIS_TARIH), each
        -- one's prescription by its key: the institution's prescriptions of
        -- every year are not read
        SELECT 0, h.STOK_ID, s.URUN_ADI, f.TARIH, h.FIYAT, h.MIKTAR, h.ID
        FROM STOK_FIS f
        CROSS JOIN d
        CROSS JOIN LATERAL (SELECT r.STOK_FIS_ID FROM RECETE r
                            WHERE r.STOK_FIS_ID = f.ID AND r.KURUM_CARI_ID = kurumId OFFSET 0) r
        JOIN STOK_HAREKET h ON h.STOK_FIS_ID = r.STOK_FIS_ID
        LEFT JOIN STOK s ON s.ID = h.STOK_ID
        WHERE f.TARIH >= d.bas AND f.TARIH < d.son
    )
    SELECT (row_number() OVER (ORDER BY t.OLD_DATA DESC, t.TARIH, t.SIRA))::integer,
           t.OLD_DATA, t.STOK_ID, t.URUN_ADI::varchar, t.TARIH::timestamp, t.FIYAT::double precision,
           t.ADET::double precision, (t.FIYAT * t.ADET)::double precision
    FROM satirlar t
    ORDER BY 1;
END
$$
GO

-- ---------------------------------------------------------------------------
-- Medicines sold to patients
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetHastaIlaclari(integer, integer, integer, integer, integer, integer, integer, integer, integer, varchar, varchar, varchar, varchar, varchar);
GO
DROP FUNCTION IF EXISTS dbo.GetHastaIlaclari(integer, integer, integer, integer, integer, integer, integer, integer, integer, varchar, varchar, varchar, varchar, varchar, integer);
GO
CREATE FUNCTION dbo.GetHastaIlaclari(BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer,
    BaslangicUrunId integer, BitisUrunId integer, BaslangicHastaId integer, durum varchar,
    FirmaIdList varchar, ozelGrup1IdList varchar, ozelGrup2IdList varchar, ozelGrup3IdList varchar,
    EnFazla integer DEFAULT 0)
RETURNS TABLE (
    ID integer, STOK_ID integer, OLD_DATA integer, BARKOD varchar(255), URUN_ADI varchar(255), HASTA_ID integer,
    HASTA_ADI varchar(255), HASTA_SOYADI varchar(255), HASTA_TC_KIMLIK varchar(255), KURUM_ID integer,
    FIRMA varchar(255), ADET integer, FIYAT double precision, TUTAR double precision, FIS_TIPI varchar(255),
    ISLEM_TARIHI timestamp)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
-- a year is some 150,000 wide rows: sorted in memory, run without JIT
SET work_mem = '64MB'
SET jit = off
AS $$
#variable_conflict use_column
DECLARE
  -- the period as values of the call, so the plan reads only its dates
  -- from the sales-by-date indexes
  v_bas date := dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date;
  v_son date := dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date + 1;
BEGIN
  RETURN QUERY
    WITH sinir AS (
        -- the product range by name; the older program's rows use the old
        -- names of the two products where they have one
        SELECT (SELECT s.URUN_ADI FROM STOK s WHERE s.ID = BaslangicUrunId) AS bas_adi,
               (SELECT s.URUN_ADI FROM STOK s WHERE s.ID = BitisUrunId) AS bit_adi,
               coalesce((SELECT os.URUNADI FROM STOK s JOIN kalmora_fb.STOK os ON os.ID = s.FB_ID WHERE s.ID = BaslangicUrunId),
                        (SELECT s.URUN_ADI FROM STOK s WHERE s.ID = BaslangicUrunId)) AS eski_bas_adi,
               coalesce((SELECT os.URUNADI FROM STOK s JOIN kalmora_fb.STOK os ON os.ID = s.FB_ID WHERE s.ID = BitisUrunId),
                        (SELECT s.URUN_ADI FROM STOK s WHERE s.ID = BitisUrunId)) AS eski_bit_adi,
               (SELECT cb.FB_ID FROM CARIBASE cb WHERE cb.ID = BaslangicHastaId) AS eski_hasta
    ), satirlar AS (
        -- EnFazla > 0: only the first rows in the list's order (a screen's
        -- first page). The plan is made for the call's values, so without a
        -- bound the CASE keys fold to constants and no branch sorts.
        (SELECT h.STOK_ID, 0 AS OLD_DATA, s.BARKOD_1 AS BARKOD, s.URUN_ADI, x.HASTA_ID, ha.ADI AS HASTA_ADI,
               ha.SOYADI AS HASTA_SOYADI, ha.TC_KIMLIK_NO AS TC,
               CASE WHEN f.FIS_TIPI = 3 THEN r.KURUM_CARI_ID END AS KURUM_ID, fi.ACIKLAMA AS FIRMA,
               h.MIKTAR, h.FIYAT,
               CASE WHEN f.FIS_TIPI = 3 THEN 'Reçeteli Satışlar' ELSE 'Perakende Satışlar' END AS FIS_TIPI,
               f.TARIH AS ISLEM_TARIHI, h.ID AS SIRA
        FROM STOK_FIS f
        CROSS JOIN sinir
        JOIN STOK_HAREKET h ON h.STOK_FIS_ID = f.ID
        JOIN STOK s ON s.ID = h.STOK_ID
        LEFT JOIN RECETE r ON r.STOK_FIS_ID = f.ID
        CROSS JOIN LATERAL (SELECT CASE WHEN f.FIS_TIPI = 3 THEN coalesce(f.CARI_ID, r.HASTA_CARI_ID)
                                        ELSE f.CARI_ID END AS HASTA_ID) x
        JOIN HASTA ha ON ha.CARI_ID = x.HASTA_ID
        LEFT JOIN GRUP fi ON fi.ID = s.FIRMA_ID
        WHERE f.FIS_TIPI IN (2, 3)
          AND f.TARIH >= v_bas AND f.TARIH < v_son
          AND (BaslangicUrunId = -1 OR s.URUN_ADI >= sinir.bas_adi)
          AND (BitisUrunId = -1 OR s.URUN_ADI <= sinir.bit_adi)
          AND (BaslangicHastaId = -1 OR x.HASTA_ID = BaslangicHastaId)
          AND (coalesce(ozelGrup1IdList, '') = '' OR position(',' || ha.OZEL_GRUP_1_ID || ',' IN ozelGrup1IdList) > 0)
          AND (coalesce(ozelGrup2IdList, '') = '' OR position(',' || ha.OZEL_GRUP_2_ID || ',' IN ozelGrup2IdList) > 0)
          AND (coalesce(ozelGrup3IdList, '') = '' OR position(',' || ha.OZEL_GRUP_3_ID || ',' IN ozelGrup3IdList) > 0)
          AND (coalesce(FirmaIdList, '') = '' OR position(',' || s.FIRMA_ID || ',' IN FirmaIdList) > 0)
          AND (GetHastaIlaclari.durum = 'H' OR s.DURUM = GetHastaIlaclari.durum)
        ORDER BY CASE WHEN EnFazla > 0 THEN f.TARIH END, CASE WHEN EnFazla > 0 THEN h.ID END
        LIMIT nullif(EnFazla, 0))
        UNION ALL
        (SELECT o.URUNKARTID, 1, os.BARKOD1, os.URUNADI, rk.HASTAKARTID, oh.ADI, oh.SADI, oh.TCKIMNO,
               CASE WHEN o.ISLEMYERI IN (22, 23) THEN rk.KURUMKARTID END, gr.GROUPNAME,
               o.RAFAGIRENCIKAN, o.FIYAT,
               CASE o.ISLEMYERI WHEN 21 THEN 'Perakede Satış' WHEN 22 THEN 'Reçeteli Satış' ELSE 'SGK Reçeteli Satış' END,
               o.ISLEMTARIHI, o.ID
        FROM kalmora_fb.STOKHAR o
        CROSS JOIN sinir
        JOIN kalmora_fb.RECKART rk ON rk.ID = o.ISLEMNO
        JOIN kalmora_fb.STOK os ON os.ID = o.URUNKARTID
        LEFT JOIN kalmora_fb.HASTA oh ON oh.ID = rk.HASTAKARTID
        LEFT JOIN kalmora_fb."group" gr ON gr.ID = os.FIRMAID
        WHERE o.ISLEMYERI IN (21, 22, 23)
          AND o.ISLEMTARIHI >= v_bas AND o.ISLEMTARIHI < v_son
          AND (BaslangicUrunId = -1 OR os.URUNADI >= sinir.eski_bas_adi)
          AND (BitisUrunId = -1 OR os.URUNADI <= sinir.eski_bit_adi)
          AND (BaslangicHastaId = -1 OR rk.HASTAKARTID = sinir.eski_hasta)
          AND (coalesce(FirmaIdList, '') = '' OR position(',' || os.FIRMAID || ',' IN FirmaIdList) > 0)
          AND (GetHastaIlaclari.durum = 'H' OR os.DURUM = CASE GetHastaIlaclari.durum WHEN 'T' THEN 1 WHEN 'F' THEN 0 END)
        ORDER BY CASE WHEN EnFazla > 0 THEN o.ISLEMTARIHI END, CASE WHEN EnFazla > 0 THEN o.ID END
        LIMIT nullif(EnFazla, 0))
    )
    SELECT (row_number() OVER (ORDER BY t.OLD_DATA, t.ISLEM_TARIHI, t.SIRA))::integer,
           t.STOK_ID, t.OLD_DATA, t.BARKOD::varchar, t.URUN_ADI::varchar, t.HASTA_ID, t.HASTA_ADI::varchar,
           t.HASTA_SOYADI::varchar, t.TC::varchar, t.KURUM_ID, t.FIRMA::varchar, trunc(t.MIKTAR)::integer,
           t.FIYAT::double precision, (trunc(t.MIKTAR) * t.FIYAT)::double precision, t.FIS_TIPI::varchar,
           t.ISLEM_TARIHI::timestamp
    FROM satirlar t
    -- the window's own order (the same as by its number): no second sort
    ORDER BY t.OLD_DATA, t.ISLEM_TARIHI, t.SIRA
    LIMIT nullif(EnFazla, 0);
END
$$
GO

-- ---------------------------------------------------------------------------
-- A patient's doctors, a doctor's medicines and patients
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS dbo.GetHastaDoktorlari(integer, integer, integer, integer, integer, integer, integer);
GO
CREATE FUNCTION dbo.GetHastaDoktorlari(BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer, BaslangicHastaId integer)
RETURNS TABLE (OLD_DATA integer, ID integer, DOKTOR_ISMI varchar(255), ISLEM_TARIHI timestamp)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH d AS (
        SELECT dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date AS bas,
               dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date + 1 AS son
    ), satirlar AS (
        SELECT 0 AS OLD_DATA, r.DOKTOR_CARI_ID AS DOKTOR_ID,
               dbo.GetCariHesapUnvani(r.DOKTOR_CARI_ID) AS DOKTOR_ISMI, max(f.TARIH) AS ISLEM_TARIHI
        FROM RECETE r
        CROSS JOIN d
        JOIN STOK_FIS f ON f.ID = r.STOK_FIS_ID
        WHERE r.DOKTOR_CARI_ID > 0
          AND (BaslangicHastaId = -1 OR r.HASTA_CARI_ID = BaslangicHastaId)
          AND f.TARIH >= d.bas AND f.TARIH < d.son
        GROUP BY r.DOKTOR_CARI_ID
        UNION ALL
        SELECT 1, rk.DOKTORKARTID, max(od.ADI || ' ' || od.SADI), max(rk.ISLEMTARIHI)
        FROM kalmora_fb.RECKART rk
        CROSS JOIN d
        LEFT JOIN kalmora_fb.DOKTOR od ON od.ID = rk.DOKTORKARTID
        WHERE rk.DOKTORKARTID > 0
          AND (BaslangicHastaId = -1
               OR rk.HASTAKARTID = (SELECT cb.FB_ID FROM CARIBASE cb WHERE cb.ID = BaslangicHastaId))
          AND rk.ISLEMTARIHI >= d.bas AND rk.ISLEMTARIHI < d.son
          AND EXISTS (SELECT 1 FROM kalmora_fb.STOKHAR o WHERE o.ISLEMNO = rk.ID AND o.ISLEMYERI IN (21, 22, 23))
        GROUP BY rk.DOKTORKARTID
    )
    SELECT t.OLD_DATA, t.DOKTOR_ID, t.DOKTOR_ISMI::varchar, t.ISLEM_TARIHI::timestamp
    FROM satirlar t
    ORDER BY t.OLD_DATA, t.DOKTOR_ISMI, t.DOKTOR_ID;
END
$$
GO

DROP FUNCTION IF EXISTS dbo.GetDoktorIlaclari(integer, integer, integer, integer, integer, integer, integer);
GO
CREATE FUNCTION dbo.GetDoktorIlaclari(BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer, doktorId integer)
RETURNS TABLE (
    ID integer, STOK_ID integer, OLD_DATA integer, BARKOD varchar(255), URUN_ADI varchar(255), ADET integer,
    FIYAT double precision, TUTAR double precision, ISLEM_TARIHI timestamp)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH d AS (
        SELECT dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date AS bas,
               dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date + 1 AS son
    ), satirlar AS (
        SELECT h.STOK_ID, 0 AS OLD_DATA, s.BARKOD_1 AS BARKOD, s.URUN_ADI, h.MIKTAR, h.FIYAT, h.TUTAR,
               f.TARIH AS ISLEM_TARIHI, h.ID AS SIRA
        FROM RECETE r
        CROSS JOIN d
        JOIN STOK_FIS f ON f.ID = r.STOK_FIS_ID
        JOIN STOK_HAREKET h ON h.STOK_FIS_ID = r.STOK_FIS_ID
        LEFT JOIN STOK s ON s.ID = h.STOK_ID
        WHERE (doktorId = -1 OR r.DOKTOR_CARI_ID = doktorId)
          AND f.TARIH >= d.bas AND f.TARIH < d.son
        UNION ALL
        SELECT o.URUNKARTID, 1, os.BARKOD1, os.URUNADI, o.RAFAGIRENCIKAN, o.FIYAT,
               o.RAFAGIRENCIKAN * o.FIYAT, o.ISLEMTARIHI, o.ID
        FROM kalmora_fb.STOKHAR o
        CROSS JOIN d
        JOIN kalmora_fb.RECKART rk ON rk.ID = o.ISLEMNO
        LEFT JOIN kalmora_fb.STOK os ON os.ID = o.URUNKARTID
        WHERE o.ISLEMYERI IN (22, 23)
          AND (doktorId = -1 OR rk.DOKTORKARTID = (SELECT cb.FB_ID FROM CARIBASE cb WHERE cb.ID = doktorId))
          AND o.ISLEMTARIHI >= d.bas AND o.ISLEMTARIHI < d.son
    )
    SELECT (row_number() OVER (ORDER BY t.OLD_DATA, t.ISLEM_TARIHI, t.SIRA))::integer,
           t.STOK_ID, t.OLD_DATA, t.BARKOD::varchar, t.URUN_ADI::varchar, trunc(t.MIKTAR)::integer,
           t.FIYAT::double precision, t.TUTAR::double precision, t.ISLEM_TARIHI::timestamp
    FROM satirlar t
    ORDER BY 1;
END
$$
GO

DROP FUNCTION IF EXISTS dbo.GetDoktorHastalari(integer, integer, integer, integer, integer, integer, integer);
GO
CREATE FUNCTION dbo.GetDoktorHastalari(BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer, doktorId integer)
RETURNS TABLE (ID integer, OLD_DATA integer, HASTA_ID integer, HASTA_ISMI varchar(255), ISLEM_TARIHI timestamp)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH d AS (
        SELECT dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date AS bas,
               dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date + 1 AS son
    ), satirlar AS (
        SELECT 0 AS OLD_DATA, r.HASTA_CARI_ID AS HASTA_ID,
               dbo.GetCariHesapUnvani(r.HASTA_CARI_ID) AS HASTA_ISMI, max(f.TARIH) AS ISLEM_TARIHI
        FROM RECETE r
        CROSS JOIN d
        JOIN STOK_FIS f ON f.ID = r.STOK_FIS_ID
        WHERE r.HASTA_CARI_ID > 0
          AND (doktorId = -1 OR r.DOKTOR_CARI_ID = doktorId)
          AND f.TARIH >= d.bas AND f.TARIH < d.son
        GROUP BY r.HASTA_CARI_ID
        UNION ALL
        SELECT 1, rk.HASTAKARTID, max(oh.ADI || ' ' || oh.SADI), max(rk.ISLEMTARIHI)
        FROM kalmora_fb.RECKART rk
        CROSS JOIN d
        LEFT JOIN kalmora_fb.HASTA oh ON oh.ID = rk.HASTAKARTID
        WHERE rk.HASTAKARTID > 0
          AND (doktorId = -1 OR rk.DOKTORKARTID = (SELECT cb.FB_ID FROM CARIBASE cb WHERE cb.ID = doktorId))
          AND rk.ISLEMTARIHI >= d.bas AND rk.ISLEMTARIHI < d.son
          AND EXISTS (SELECT 1 FROM kalmora_fb.STOKHAR o WHERE o.ISLEMNO = rk.ID AND o.ISLEMYERI IN (22, 23))
        GROUP BY rk.HASTAKARTID
    )
    SELECT (row_number() OVER (ORDER BY t.OLD_DATA, t.HASTA_ISMI, t.HASTA_ID))::integer,
           t.OLD_DATA, t.HASTA_ID, t.HASTA_ISMI::varchar, t.ISLEM_TARIHI::timestamp
    FROM satirlar t
    ORDER BY 1;
END
$$
GO

-- ---------------------------------------------------------------------------
-- Medicines whose use runs out, and the SMS reminder list
-- ---------------------------------------------------------------------------

-- The patient range of these lists compares names with the older program's
-- names of the two bound patients; a bound patient that the older program
-- never knew is compared by its own title instead, so that a range works
-- for patients added after the migration as well.
DROP FUNCTION IF EXISTS dbo.GetBitimSuresiDolacakListesi(integer, integer, integer, integer, integer, integer, double precision, double precision, integer, integer, integer, integer, varchar, varchar, varchar, varchar, integer, varchar, varchar, varchar);
GO
CREATE FUNCTION dbo.GetBitimSuresiDolacakListesi(
    BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer,
    fbBasTarih double precision, fbBitTarih double precision,
    BaslangicUrunId integer, BitisUrunId integer, BaslangicCariId integer, BitisCariId integer,
    durum varchar, FirmaIdList varchar, SiralamaTipi varchar, FisTipi varchar, BitimTarihindeGelen integer,
    ozelGrup1IdList varchar, ozelGrup2IdList varchar, ozelGrup3IdList varchar)
RETURNS TABLE (
    ID integer, STOK_ID integer, HASTA_ID integer, OLD_DATA integer, BARKOD varchar(255), URUN_ADI varchar(255),
    ILAC_BITIM_TARIHI date, TELEFON varchar(255), GSM varchar(255), ADI_SOYADI varchar(255), TC_KIMLIK varchar(20),
    ADET integer, FIS_TIPI varchar(100), GET_ILAC_BITIM_TARIHINDE_GELEN integer, ERECETE_NO varchar(255),
    SGK_ISLEM_NO varchar(255), RECETE_ID integer, RECETE_TARIHI timestamp)
LANGUAGE plpgsql STABLE
SET jit = off
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
DECLARE
    bas constant date := dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date;
    son constant date := dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date;
    tip constant text := coalesce(FisTipi, '');
    eskiDurum integer;
    urunBas varchar; urunBit varchar; eskiUrunBas varchar; eskiUrunBit varchar;
    hastaBas varchar; hastaBit varchar;
BEGIN
    IF tip NOT IN ('0', '1', '2') THEN
        RETURN;
    END IF;
    eskiDurum := CASE GetBitimSuresiDolacakListesi.durum WHEN 'T' THEN 1 WHEN 'F' THEN 0 END;
    SELECT s.URUN_ADI, coalesce(os.URUNADI, s.URUN_ADI) INTO urunBas, eskiUrunBas
    FROM STOK s LEFT JOIN kalmora_fb.STOK os ON os.ID = s.FB_ID WHERE s.ID = BaslangicUrunId;
    SELECT s.URUN_ADI, coalesce(os.URUNADI, s.URUN_ADI) INTO urunBit, eskiUrunBit
    FROM STOK s LEFT JOIN kalmora_fb.STOK os ON os.ID = s.FB_ID WHERE s.ID = BitisUrunId;
    SELECT coalesce(oh.ADI || ' ' || oh.SADI, dbo.GetCariHesapUnvani(cb.ID)) INTO hastaBas
    FROM CARIBASE cb LEFT JOIN kalmora_fb.HASTA oh ON oh.ID = cb.FB_ID WHERE cb.ID = BaslangicCariId;
    SELECT coalesce(oh.ADI || ' ' || oh.SADI, dbo.GetCariHesapUnvani(cb.ID)) INTO hastaBit
    FROM CARIBASE cb LEFT JOIN kalmora_fb.HASTA oh ON oh.ID = cb.FB_ID WHERE cb.ID = BitisCariId;

    RETURN QUERY
    WITH ana AS (
        SELECT h.*, f.CARI_ID AS FIS_CARI_ID, r.STOK_FIS_ID AS R_FIS_ID, r.RAPORLU AS R_RAPORLU,
               r.ALIS_TARIHI AS R_ALIS_TARIHI, r.ERECETE_NO AS R_ERECETE_NO, r.ISLEM_NO AS R_ISLEM_NO,
               r.RECETE_TARIHI AS R_RECETE_TARIHI,
               CASE WHEN h.FIS_TIPI = 3 THEN r.HASTA_CARI_ID
                    WHEN h.FIS_TIPI IN (2, 9) THEN f.CARI_ID END AS HASTA
        FROM STOK_HAREKET h
        -- each line's document and prescription by key: the prescriptions
        -- are not read whole as the data grows
        LEFT JOIN LATERAL (SELECT f.CARI_ID FROM STOK_FIS f WHERE f.ID = h.STOK_FIS_ID OFFSET 0) f ON true
        LEFT JOIN LATERAL (SELECT r.STOK_FIS_ID, r.RAPORLU, r.ALIS_TARIHI, r.ERECETE_NO, r.ISLEM_NO, r.RECETE_TARIHI,
                                  r.HASTA_CARI_ID FROM RECETE r
                           WHERE r.STOK_FIS_ID = h.STOK_FIS_ID OFFSET 0) r ON true
        WHERE h.ILAC_BITIM_TARIHI >= bas AND h.ILAC_BITIM_TARIHI < son + 1
          AND (tip = '0' OR (tip = '1' AND h.FIS_TIPI = 3 AND h.RAPORLU_ILAC = 'T') OR (tip = '2' AND h.FIS_TIPI = 2))
          AND (r.STOK_FIS_ID IS NULL OR r.RAPORLU IS NULL OR h.RAPORLU_ILAC = 'T')
    ), anaSatir AS (
        SELECT a.STOK_ID, a.HASTA, 0 AS OLD_DATA, s.BARKOD_1 AS BARKOD, s.URUN_ADI,
               a.ILAC_BITIM_TARIHI::date AS BITIM, dbo.GetCariTelefon(a.HASTA) AS TELEFON,
               dbo.GetCariGsm(a.HASTA) AS GSM, dbo.GetCariHesapUnvani(a.HASTA) AS ADI_SOYADI,
               ha.TC_KIMLIK_NO AS TC, trunc(a.MIKTAR)::integer AS ADET,
               CASE a.FIS_TIPI WHEN 3 THEN 'Raporlu Reçete' WHEN 2 THEN 'Hasta Kartı Girişi' ELSE 'Bilinmiyor' END AS FIS_TIPI,
               (SELECT CASE WHEN count(*) > 1 THEN 1 ELSE 0 END
                FROM STOK_HAREKET gh JOIN RECETE gr ON gr.STOK_FIS_ID = gh.STOK_FIS_ID
                WHERE gh.STOK_ID = a.STOK_ID AND gr.HASTA_CARI_ID = a.HASTA
                  AND gr.ALIS_TARIHI >= date_trunc('day', a.R_ALIS_TARIHI)
                  AND gr.ALIS_TARIHI < date_trunc('day', localtimestamp) + interval '1 day') AS GELEN,
               a.R_ERECETE_NO AS ERECETE_NO, a.R_ISLEM_NO AS SGK_ISLEM_NO, a.R_FIS_ID AS RECETE_ID,
               a.R_RECETE_TARIHI AS RECETE_TARIHI, a.ID AS SIRA, a.FIS_CARI_ID
        FROM ana a
        -- every look-up by key, so that no row estimate turns one into a scan
        CROSS JOIN LATERAL (SELECT s.BARKOD_1, s.URUN_ADI, s.FIRMA_ID, s.DURUM FROM STOK s
                            WHERE s.ID = a.STOK_ID OFFSET 0) s
        CROSS JOIN LATERAL (SELECT cb.ID FROM CARIBASE cb WHERE cb.ID = a.HASTA AND cb.DURUM = 'T' OFFSET 0) cb
        LEFT JOIN LATERAL (SELECT ha.TC_KIMLIK_NO, ha.OZEL_GRUP_1_ID, ha.OZEL_GRUP_2_ID, ha.OZEL_GRUP_3_ID FROM HASTA ha
                           WHERE ha.CARI_ID = a.HASTA OFFSET 0) ha ON true
        WHERE (BaslangicUrunId = -1 OR s.URUN_ADI >= urunBas)
          AND (BitisUrunId = -1 OR s.URUN_ADI <= urunBit)
          AND (coalesce(FirmaIdList, '') = '' OR position(',' || s.FIRMA_ID || ',' IN FirmaIdList) > 0)
          AND (coalesce(ozelGrup1IdList, '') = '' OR position(',' || ha.OZEL_GRUP_1_ID || ',' IN ozelGrup1IdList) > 0)
          AND (coalesce(ozelGrup2IdList, '') = '' OR position(',' || ha.OZEL_GRUP_2_ID || ',' IN ozelGrup2IdList) > 0)
          AND (coalesce(ozelGrup3IdList, '') = '' OR position(',' || ha.OZEL_GRUP_3_ID || ',' IN ozelGrup3IdList) > 0)
          AND (GetBitimSuresiDolacakListesi.durum = 'H' OR s.DURUM = GetBitimSuresiDolacakListesi.durum)
    ), anaFiltre AS (
        SELECT x.* FROM anaSatir x
        WHERE CASE WHEN tip = '1'
                   THEN (BaslangicCariId = -1 OR x.FIS_CARI_ID >= BaslangicCariId)
                        AND (BitisCariId = -1 OR x.FIS_CARI_ID <= BitisCariId)
                   ELSE (BaslangicCariId = -1 OR x.ADI_SOYADI >= hastaBas)
                        AND (BitisCariId = -1 OR x.ADI_SOYADI <= hastaBit) END
    ), eski AS (
        -- the older program's prescription lines: end-of-use day numbers in DOVIZID
        SELECT o.URUNKARTID AS STOK_ID, oh.ID AS HASTA, 1 AS OLD_DATA, os.BARKOD1 AS BARKOD, os.URUNADI AS URUN_ADI,
               (DATE '1900-01-01' + (o.DOVIZID - 2)) AS BITIM,
               coalesce(nullif(oh.TELEFON1, ''), oh.TELEFON2) AS TELEFON, oh.GSM,
               oh.ADI || ' ' || oh.SADI AS ADI_SOYADI, oh.TCKIMNO AS TC, trunc(o.RAFAGIRENCIKAN)::integer AS ADET,
               CASE o.ISLEMYERI WHEN 22 THEN 'Reçeteli Satış' WHEN 23 THEN 'SGK Reçeteli Satış' ELSE 'Bilinmiyor' END AS FIS_TIPI,
               dbo.GetIlacBitimTarihindeGelenFb(o.URUNKARTID, oh.ID, o.ISLEMTARIHI,
                                                (DATE '1900-01-01' + (o.DOVIZID - 2))::timestamp) AS GELEN,
               rk.ERECETENO AS ERECETE_NO, '0' AS SGK_ISLEM_NO, rk.ID AS RECETE_ID, rk.RECTARIHI AS RECETE_TARIHI,
               o.ID AS SIRA, os.DURUM AS URUN_DURUM
        FROM kalmora_fb.STOKHAR o
        JOIN kalmora_fb.RECKART rk ON rk.ID = o.ISLEMNO
        JOIN kalmora_fb.HASTA oh ON oh.ID = rk.HASTAKARTID AND oh.DURUM = 1
        JOIN kalmora_fb.STOK os ON os.ID = o.URUNKARTID
        WHERE tip IN ('0', '1') AND o.ISLEMYERI IN (22, 23) AND o.IRSMALFAZLASI_RHASTATIPI IN (2, 3)
          AND o.DOVIZID BETWEEN fbBasTarih AND fbBitTarih
        UNION ALL
        -- the older program's patient-card entries
        SELECT e.TIPID, oh.ID, 1, os.BARKOD1, os.URUNADI, (DATE '1900-01-01' + (e.DOVIZID - 2)),
               coalesce(nullif(oh.TELEFON1, ''), oh.TELEFON2), oh.GSM, oh.ADI || ' ' || oh.SADI, oh.TCKIMNO,
               trunc(e.KODU_ADET)::integer, 'Hasta Kartı Girişi', 0, e.ERECETENO, '0', 0, NULL::timestamp,
               0, os.DURUM
        FROM kalmora_fb.EXTINFO e
        JOIN kalmora_fb.HASTA oh ON oh.ID = e.KARTID AND oh.DURUM = 1
        JOIN kalmora_fb.STOK os ON os.ID = e.TIPID
        WHERE tip IN ('0', '2') AND e.ISLEMYERI = 35 AND e.ISLEMTIPI = 0
          AND e.DOVIZID BETWEEN fbBasTarih AND fbBitTarih
    ), eskiFiltre AS (
        SELECT x.* FROM eski x
        WHERE (BaslangicUrunId = -1 OR x.URUN_ADI >= eskiUrunBas)
          AND (BitisUrunId = -1 OR x.URUN_ADI <= eskiUrunBit)
          AND (GetBitimSuresiDolacakListesi.durum = 'H' OR x.URUN_DURUM = eskiDurum)
          AND (BaslangicCariId = -1 OR x.ADI_SOYADI >= hastaBas)
          AND (BitisCariId = -1 OR x.ADI_SOYADI <= hastaBit)
    ), satirlar AS (
        SELECT a.STOK_ID, a.HASTA, a.OLD_DATA, a.BARKOD, a.URUN_ADI, a.BITIM, a.TELEFON, a.GSM, a.ADI_SOYADI,
               a.TC, a.ADET, a.FIS_TIPI, a.GELEN, a.ERECETE_NO, a.SGK_ISLEM_NO, a.RECETE_ID, a.RECETE_TARIHI, a.SIRA
        FROM anaFiltre a
        UNION ALL
        SELECT e.STOK_ID, e.HASTA, e.OLD_DATA, e.BARKOD, e.URUN_ADI, e.BITIM, e.TELEFON, e.GSM, e.ADI_SOYADI,
               e.TC, e.ADET, e.FIS_TIPI, e.GELEN, e.ERECETE_NO, e.SGK_ISLEM_NO, e.RECETE_ID, e.RECETE_TARIHI, e.SIRA
        FROM eskiFiltre e
    )
    SELECT (row_number() OVER (ORDER BY t.URUN_ADI, t.OLD_DATA, t.BITIM, t.SIRA))::integer,
           t.STOK_ID, t.HASTA, t.OLD_DATA, t.BARKOD::varchar, t.URUN_ADI::varchar, t.BITIM,
           t.TELEFON::varchar, t.GSM::varchar, t.ADI_SOYADI::varchar, t.TC::varchar, t.ADET,
           t.FIS_TIPI::varchar, t.GELEN::integer, t.ERECETE_NO::varchar, t.SGK_ISLEM_NO::varchar,
           t.RECETE_ID, t.RECETE_TARIHI::timestamp
    FROM satirlar t
    WHERE GetBitimSuresiDolacakListesi.BitimTarihindeGelen = -1 OR t.GELEN = GetBitimSuresiDolacakListesi.BitimTarihindeGelen
    ORDER BY 1;
END;
$$
GO

DROP FUNCTION IF EXISTS dbo.GetSmsGonderimListesi(integer, integer, integer, integer, integer, integer, double precision, double precision, integer, integer, integer, integer, varchar, varchar, varchar);
GO
CREATE FUNCTION dbo.GetSmsGonderimListesi(
    BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer,
    fbBasTarih double precision, fbBitTarih double precision,
    BaslangicUrunId integer, BitisUrunId integer, BaslangicCariId integer, BitisCariId integer,
    FirmaIdList varchar, FisTipi varchar, UrunGrubu varchar)
RETURNS TABLE (
    ID integer, CARI_ID integer, OLD_DATA integer, ILAC_BITIM_TARIHI date, URUN_ADI varchar(255),
    GSM varchar(255), GSM_1 varchar(255), ADI_SOYADI varchar(255), TC_KIMLIK varchar(255))
LANGUAGE plpgsql STABLE
SET jit = off
SET plan_cache_mode = force_custom_plan
AS $$
#variable_conflict use_column
DECLARE
    bas constant date := dbo.EncodeDateTime(BasYil, BasAy, BasGun)::date;
    son constant date := dbo.EncodeDateTime(BitYil, BitAy, BitGun)::date;
    tip constant text := coalesce(FisTipi, '');
    urunBas varchar; urunBit varchar;
    hastaBas varchar; hastaBit varchar; eskiHastaBas varchar; eskiHastaBit varchar;
BEGIN
    IF tip NOT IN ('0', '1', '2') THEN
        RETURN;
    END IF;
    SELECT s.URUN_ADI INTO urunBas FROM STOK s WHERE s.ID = BaslangicUrunId;
    SELECT s.URUN_ADI INTO urunBit FROM STOK s WHERE s.ID = BitisUrunId;
    SELECT ha.ADI || ' ' || ha.SOYADI, coalesce(oh.ADI || ' ' || oh.SADI, ha.ADI || ' ' || ha.SOYADI)
      INTO hastaBas, eskiHastaBas
    FROM CARIBASE cb LEFT JOIN HASTA ha ON ha.CARI_ID = cb.ID LEFT JOIN kalmora_fb.HASTA oh ON oh.ID = cb.FB_ID
    WHERE cb.ID = BaslangicCariId;
    SELECT ha.ADI || ' ' || ha.SOYADI, coalesce(oh.ADI || ' ' || oh.SADI, ha.ADI || ' ' || ha.SOYADI)
      INTO hastaBit, eskiHastaBit
    FROM CARIBASE cb LEFT JOIN HASTA ha ON ha.CARI_ID = cb.ID LEFT JOIN kalmora_fb.HASTA oh ON oh.ID = cb.FB_ID
    WHERE cb.ID = BitisCariId;

    RETURN QUERY
    WITH ana AS (
        SELECT h.ID, h.STOK_ID, h.ILAC_BITIM_TARIHI, f.CARI_ID AS FIS_CARI_ID, r.ALIS_TARIHI AS R_ALIS_TARIHI,
               CASE WHEN h.FIS_TIPI = 3 THEN r.HASTA_CARI_ID
                    WHEN h.FIS_TIPI IN (2, 9) THEN f.CARI_ID END AS HASTA
        FROM STOK_HAREKET h
        -- each line finds its document and prescription by key: a hash of
        -- every prescription would be read past the cache as the data grows
        LEFT JOIN LATERAL (SELECT f.CARI_ID FROM STOK_FIS f WHERE f.ID = h.STOK_FIS_ID OFFSET 0) f ON true
        LEFT JOIN LATERAL (SELECT r.STOK_FIS_ID, r.RAPORLU, r.ALIS_TARIHI, r.HASTA_CARI_ID FROM RECETE r
                           WHERE r.STOK_FIS_ID = h.STOK_FIS_ID OFFSET 0) r ON true
        WHERE h.ILAC_BITIM_TARIHI >= bas AND h.ILAC_BITIM_TARIHI < son + 1
          AND (tip = '0' OR (tip = '1' AND h.FIS_TIPI = 3 AND h.RAPORLU_ILAC = 'T') OR (tip = '2' AND h.FIS_TIPI = 2))
          AND (r.STOK_FIS_ID IS NULL OR r.RAPORLU IS NULL OR h.RAPORLU_ILAC = 'T')
    ), satirlar AS (
        SELECT a.HASTA AS CARI_ID, 0 AS OLD_DATA, a.ILAC_BITIM_TARIHI::date AS BITIM, s.URUN_ADI,
               dbo.GetCariGsm(a.HASTA) AS GSM, fh.GSM_2 AS GSM_1, dbo.GetCariHesapUnvani(a.HASTA) AS ADI_SOYADI,
               ha.TC_KIMLIK_NO AS TC, a.ID AS SIRA
        FROM ana a
        -- every look-up by key, so that no row estimate turns one into a scan
        CROSS JOIN LATERAL (SELECT s.URUN_ADI, s.FIRMA_ID, s.URUN_GRUBU_ID FROM STOK s WHERE s.ID = a.STOK_ID OFFSET 0) s
        CROSS JOIN LATERAL (SELECT cb.ID FROM CARIBASE cb WHERE cb.ID = a.HASTA AND cb.DURUM = 'T' OFFSET 0) cb
        LEFT JOIN LATERAL (SELECT ha.TC_KIMLIK_NO FROM HASTA ha WHERE ha.CARI_ID = a.HASTA OFFSET 0) ha ON true
        LEFT JOIN LATERAL (SELECT fh.GSM_2 FROM HASTA fh WHERE fh.CARI_ID = a.FIS_CARI_ID OFFSET 0) fh ON true
        WHERE (BaslangicUrunId = -1 OR s.URUN_ADI >= urunBas)
          AND (BitisUrunId = -1 OR s.URUN_ADI <= urunBit)
          AND (coalesce(FirmaIdList, '') = '' OR position(',' || s.FIRMA_ID || ',' IN FirmaIdList) > 0)
          -- the ticked product groups (ids with a comma before and after)
          AND (coalesce(UrunGrubu, '') = '' OR position(',' || s.URUN_GRUBU_ID || ',' IN UrunGrubu) > 0)
          AND (BaslangicCariId = -1 OR dbo.GetCariHesapUnvani(a.HASTA) >= hastaBas)
          AND (BitisCariId = -1 OR dbo.GetCariHesapUnvani(a.HASTA) <= hastaBit)
          -- only those who did not come back for the medicine: the
          -- patient's prescriptions since then (IDX_RECETE_HASTA_ALIS)
          AND (SELECT CASE WHEN count(*) > 1 THEN 1 ELSE 0 END
                FROM STOK_HAREKET gh JOIN RECETE gr ON gr.STOK_FIS_ID = gh.STOK_FIS_ID
                WHERE gh.STOK_ID = a.STOK_ID AND gr.HASTA_CARI_ID = a.HASTA
                  AND gr.ALIS_TARIHI >= date_trunc('day', a.R_ALIS_TARIHI)
                  AND gr.ALIS_TARIHI < date_trunc('day', localtimestamp) + interval '1 day') = 0
        UNION ALL
        SELECT oh.ID, 1, (DATE '1900-01-01' + (o.DOVIZID - 2)), os.URUNADI, oh.GSM, oh.GSM2,
               oh.ADI || ' ' || oh.SADI, oh.TCKIMNO, o.ID
        FROM kalmora_fb.STOKHAR o
        JOIN kalmora_fb.RECKART rk ON rk.ID = o.ISLEMNO
        JOIN kalmora_fb.HASTA oh ON oh.ID = rk.HASTAKARTID AND oh.DURUM = 1
        JOIN kalmora_fb.STOK os ON os.ID = o.URUNKARTID
        WHERE tip IN ('0', '1') AND o.ISLEMYERI IN (22, 23) AND o.IRSMALFAZLASI_RHASTATIPI IN (2, 3)
          AND o.DOVIZID BETWEEN fbBasTarih AND fbBitTarih
          AND (BaslangicUrunId = -1 OR os.URUNADI >= urunBas)
          AND (BitisUrunId = -1 OR os.URUNADI <= urunBit)
          AND (coalesce(FirmaIdList, '') = '' OR position(',' || os.FIRMAID || ',' IN FirmaIdList) > 0)
          AND (BaslangicCariId = -1 OR oh.ADI || ' ' || oh.SADI >= eskiHastaBas)
          AND (BitisCariId = -1 OR oh.ADI || ' ' || oh.SADI <= eskiHastaBit)
        UNION ALL
        SELECT oh.ID, 1, (DATE '1900-01-01' + (e.DOVIZID - 2)), os.URUNADI, oh.GSM, oh.GSM2,
               oh.ADI || ' ' || oh.SADI, oh.TCKIMNO, 0
        FROM kalmora_fb.EXTINFO e
        JOIN kalmora_fb.HASTA oh ON oh.ID = e.KARTID AND oh.DURUM = 1
        JOIN kalmora_fb.STOK os ON os.ID = e.TIPID
        WHERE tip IN ('0', '2') AND e.ISLEMYERI = 35 AND e.ISLEMTIPI = 0
          AND e.DOVIZID BETWEEN fbBasTarih AND fbBitTarih
          AND (BaslangicUrunId = -1 OR os.URUNADI >= urunBas)
          AND (BitisUrunId = -1 OR os.URUNADI <= urunBit)
          AND (coalesce(FirmaIdList, '') = '' OR position(',' || os.FIRMAID || ',' IN FirmaIdList) > 0)
          AND (BaslangicCariId = -1 OR oh.ADI || ' ' || oh.SADI >= eskiHastaBas)
          AND (BitisCariId = -1 OR oh.ADI || ' ' || oh.SADI <= eskiHastaBit)
    )
    SELECT (row_number() OVER (ORDER BY t.ADI_SOYADI, t.OLD_DATA, t.BITIM, t.SIRA))::integer,
           t.CARI_ID, t.OLD_DATA, t.BITIM, t.URUN_ADI::varchar, t.GSM::varchar, t.GSM_1::varchar,
           t.ADI_SOYADI::varchar, t.TC::varchar
    FROM satirlar t
    ORDER BY 1;
END;
$$
GO
