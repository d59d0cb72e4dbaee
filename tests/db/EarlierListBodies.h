/*
 * Installs frozen copies of six list functions in schema earlier, on the connection the test hands
 * in, so that old and current bodies can be called side by side. Only the copies carry the schema
 * prefix: their tables and the dbo and kalmora_fb helpers keep their usual names, so both bodies
 * read the same rows and a difference in the answers comes from the bodies. The two creators share
 * nothing but the schema, which each makes if it is absent, so they can run alone or in either
 * order. The functions use plain CREATE FUNCTION, so running one creator twice on the same
 * database makes the server report a duplicate.
 */
#pragma once

// The patient-medicine, reminder, expiry, drug-tracking serial and institution lists as they were before their joins
// were rewritten to read by key, kept word for word in schema "earlier" so
// that a test can compare every answer of the new bodies with the old.

#include "tests/db/ObjectsDatabase.h"

namespace kalmora::test {

// Installs five functions that do not call one another, so the order of the exec calls below is
// free once the schema exists. PostgreSQL checks only the syntax of a plpgsql body when it is
// created and looks up tables and helpers when it first runs. A wrong table or column name in
// these texts therefore shows up at the first call of the list, not here.
inline void createEarlierListBodies(QSqlDatabase &db)
{
    // Must come before the CREATE FUNCTION statements, which fail if their schema does not exist.
    // IF NOT EXISTS lets the product list's creator run before this one.
    exec(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS earlier"));
    // The raw string with its sql delimiter lets the body hold quotes, parentheses and $$
    // unescaped. The Turkish labels are part of the answer being compared, so this source has to
    // be compiled as UTF-8, and the labels have to stay letter for letter as they are: current
    // sales say 'Reçeteli Satışlar' where the older program's rows say 'Reçeteli Satış'.
    exec(db, QStringLiteral(R"sql(
CREATE FUNCTION earlier.GetHastaIlaclari(BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer,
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
)sql"));
    // The period arrives twice: as day, month and year for the current rows, and as day numbers in
    // fbBasTarih and fbBitTarih for the older ones. The caller must pass the same period in both
    // forms, or the two halves cover different days. The expression DATE '1900-01-01' + (DOVIZID -
    // 2) turns such a number into a date: 2 is 1 January 1900 and 45292 is 1 January 2024. BETWEEN
    // includes both end days.
    exec(db, QStringLiteral(R"sql(
CREATE FUNCTION earlier.GetSmsGonderimListesi(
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
        LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID
        LEFT JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID
        WHERE h.ILAC_BITIM_TARIHI >= bas AND h.ILAC_BITIM_TARIHI < son + 1
          AND (tip = '0' OR (tip = '1' AND h.FIS_TIPI = 3 AND h.RAPORLU_ILAC = 'T') OR (tip = '2' AND h.FIS_TIPI = 2))
          AND (r.STOK_FIS_ID IS NULL OR r.RAPORLU IS NULL OR h.RAPORLU_ILAC = 'T')
    ), satirlar AS (
        SELECT a.HASTA AS CARI_ID, 0 AS OLD_DATA, a.ILAC_BITIM_TARIHI::date AS BITIM, s.URUN_ADI,
               dbo.GetCariGsm(a.HASTA) AS GSM, fh.GSM_2 AS GSM_1, dbo.GetCariHesapUnvani(a.HASTA) AS ADI_SOYADI,
               ha.TC_KIMLIK_NO AS TC, a.ID AS SIRA
        FROM ana a
        JOIN STOK s ON s.ID = a.STOK_ID
        JOIN CARIBASE cb ON cb.ID = a.HASTA AND cb.DURUM = 'T'
        LEFT JOIN HASTA ha ON ha.CARI_ID = a.HASTA
        LEFT JOIN HASTA fh ON fh.CARI_ID = a.FIS_CARI_ID
        WHERE (BaslangicUrunId = -1 OR s.URUN_ADI >= urunBas)
          AND (BitisUrunId = -1 OR s.URUN_ADI <= urunBit)
          AND (coalesce(FirmaIdList, '') = '' OR position(',' || s.FIRMA_ID || ',' IN FirmaIdList) > 0)
          -- the ticked product groups (ids with a comma before and after)
          AND (coalesce(UrunGrubu, '') = '' OR position(',' || s.URUN_GRUBU_ID || ',' IN UrunGrubu) > 0)
          AND (BaslangicCariId = -1 OR dbo.GetCariHesapUnvani(a.HASTA) >= hastaBas)
          AND (BitisCariId = -1 OR dbo.GetCariHesapUnvani(a.HASTA) <= hastaBit)
          -- only those who did not come back for the medicine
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
)sql"));
    // raporTipi chooses between two reports, each built from a current and an older branch. With 0
    // it lists serials sold from the start to the end date, one row for each matching movement, so
    // a serial moved twice appears twice. With another value it lists serials on hand at the start
    // date, once each, and the end date plays no part. The tests on raporTipi keep the unwanted
    // branches empty.
    exec(db, QStringLiteral(R"sql(
CREATE FUNCTION earlier.GetItsRaporListesi(BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer, raporTipi integer, stokId integer)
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
        -- sales: serials of the lines of retail and prescription sales in the period
        SELECT 0 AS OLD_DATA, sm.BARKOD, s.URUN_ADI, sm.SERI_NO, sm.PARTI_NO, sm.MIAD_TARIHI
        FROM SERI_MIAD_HAREKET smh
        JOIN STOK_HAREKET h ON h.ID = smh.STOK_HAREKET_ID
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
)sql"));
    // The institution is given by its current id. The older branch turns it into CARIBASE.FB_ID,
    // so an institution without one yields current rows only. The date tested and shown is that of
    // the prescription: RECKART.ISLEMTARIHI for older rows and STOK_FIS.TARIH for current ones,
    // not a date of the single line. Products are joined with LEFT JOIN, so a line whose product
    // row is missing still appears, with a null name.
    exec(db, QStringLiteral(R"sql(
CREATE FUNCTION earlier.GetKurumHastaIlacList(BasGun integer, BasAy integer, BasYil integer, BitGun integer, BitAy integer, BitYil integer, kurumId integer)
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
        SELECT 0, h.STOK_ID, s.URUN_ADI, f.TARIH, h.FIYAT, h.MIKTAR, h.ID
        FROM RECETE r
        CROSS JOIN d
        JOIN STOK_FIS f ON f.ID = r.STOK_FIS_ID
        JOIN STOK_HAREKET h ON h.STOK_FIS_ID = r.STOK_FIS_ID
        LEFT JOIN STOK s ON s.ID = h.STOK_ID
        WHERE r.KURUM_CARI_ID = kurumId
          AND f.TARIH >= d.bas AND f.TARIH < d.son
    )
    SELECT (row_number() OVER (ORDER BY t.OLD_DATA DESC, t.TARIH, t.SIRA))::integer,
           t.OLD_DATA, t.STOK_ID, t.URUN_ADI::varchar, t.TARIH::timestamp, t.FIYAT::double precision,
           t.ADET::double precision, (t.FIYAT * t.ADET)::double precision
    FROM satirlar t
    ORDER BY 1;
END
$$
)sql"));
    // The bounds are read before the query, because the two sources may know a product by
    // different names: urunBas and urunBit limit current rows, eskiUrunBas and eskiUrunBit the
    // older ones, falling back to the current name. The patient bounds prefer the older name and
    // serve both sources. With FisTipi '1', however, current rows are limited by the slip's
    // account number instead, from BaslangicCariId to BitisCariId, so the same arguments then
    // select by number, not by name.
    exec(db, QStringLiteral(R"sql(
CREATE FUNCTION earlier.GetBitimSuresiDolacakListesi(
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
        LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID
        LEFT JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID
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
        JOIN STOK s ON s.ID = a.STOK_ID
        JOIN CARIBASE cb ON cb.ID = a.HASTA AND cb.DURUM = 'T'
        LEFT JOIN HASTA ha ON ha.CARI_ID = a.HASTA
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
)sql"));
}

// The product list before it read its products in name order and its group
// names by id, kept word for word in schema "earlier".
inline void createEarlierStokListesi(QSqlDatabase &db)
{
    // Repeated here so that a test of the product list alone need not install the other five
    // functions first.
    exec(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS earlier"));
    // After the two lookups a null basAdi or bitAdi means that side has no bound. That is why a
    // given id whose product is not found must return at once: going on with the null name would
    // drop the bound and list too many products. ID in this answer is the product's own id, not a
    // row number, and the order is by name and then id, so products with equal names keep a fixed
    // order.
    exec(db, QStringLiteral(R"sql(
CREATE FUNCTION earlier.GetStokListesi(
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
-- compiling the one big aggregate costs more than it saves
SET jit = off
AS $$
#variable_conflict use_column
DECLARE
    -- the minimum level that applies is the one of the current month
    ay constant integer := extract(month FROM localtimestamp)::integer;
    basAdi varchar;
    bitAdi varchar;
BEGIN
    IF GetStokListesi.BaslangicUrunId <> -1 THEN
        SELECT s.URUN_ADI INTO basAdi FROM STOK s WHERE s.ID = GetStokListesi.BaslangicUrunId;
        IF basAdi IS NULL THEN RETURN; END IF;
    END IF;
    IF GetStokListesi.BitisUrunId <> -1 THEN
        SELECT s.URUN_ADI INTO bitAdi FROM STOK s WHERE s.ID = GetStokListesi.BitisUrunId;
        IF bitAdi IS NULL THEN RETURN; END IF;
    END IF;

    -- Set-based: the quantity on hand from the summary of the final
    -- movements (STOK_BAKIYE, kept by its triggers), the sale price from its
    -- summary (STOK_SATIS_FIYATI), one pass over the serials, joined to the
    -- chosen products (the quantity, today's sale price and serial count are
    -- what GetStokDetay(product, 1, 1, GetEldekiSeri, 2) gives for each
    -- row). The inner select is kept apart (OFFSET 0) so that each figure is
    -- worked out once per product, not again in every column that uses it.
    RETURN QUERY
    SELECT d.ID, d.BARKOD_1::varchar, d.URUN_ADI::varchar, d.KAR_ORANI::double precision,
           d.D_MIKTAR, d.D_FIYAT, d.KAMU_INDIRIMI::double precision,
           d.D_KAMU_FIYATI, d.D_MIKTAR * d.D_KAMU_FIYATI, d.D_MIKTAR * d.D_FIYAT,
           d.D_SERI, ug.ADI::varchar, g1.ACIKLAMA::varchar, g2.ACIKLAMA::varchar,
           g3.ACIKLAMA::varchar, g4.ACIKLAMA::varchar, g5.ACIKLAMA::varchar, g6.ACIKLAMA::varchar
    FROM (SELECT f.*, (f.D_FIYAT - f.D_FIYAT * f.KAMU_INDIRIMI / 100)::double precision AS D_KAMU_FIYATI
          FROM (SELECT s.ID, s.BARKOD_1, s.URUN_ADI, s.KAR_ORANI, s.KAMU_INDIRIMI, s.URUN_GRUBU_ID,
                       s.FARMASOTIK_FORM_ID, s.FARMASOTIK_SEKIL_ID, s.FARMAKOLOJIK_GRUP_ID, s.KULLANIM_SEKLI_ID,
                       s.FIRMA_ID, s.RAFI_ID,
                       CASE ay WHEN 1 THEN s.MINIMUM_01 WHEN 2 THEN s.MINIMUM_02 WHEN 3 THEN s.MINIMUM_03
                               WHEN 4 THEN s.MINIMUM_04 WHEN 5 THEN s.MINIMUM_05 WHEN 6 THEN s.MINIMUM_06
                               WHEN 7 THEN s.MINIMUM_07 WHEN 8 THEN s.MINIMUM_08 WHEN 9 THEN s.MINIMUM_09
                               WHEN 10 THEN s.MINIMUM_10 WHEN 11 THEN s.MINIMUM_11 ELSE s.MINIMUM_12 END AS D_MINIMUM,
                       coalesce(h.GIREN - h.CIKAN, 0)::double precision AS D_MIKTAR,
                       -- today's sale price as kept by its triggers; a product
                       -- whose kept row no longer holds (a dated price has come
                       -- into force) is read from its price rows
                       (CASE WHEN g.STOK_ID IS NULL THEN 0
                             WHEN dbo.SatisFiyatiGecerli(g.ISLEM_TARIHI, g.SONRAKI_TARIHI, localtimestamp)
                               THEN coalesce(g.YUVARLAK_FIYAT, 0)
                             ELSE dbo.GetStokFiyat(s.ID, 2, NULL) END)::double precision AS D_FIYAT,
                       coalesce(sr.SAYI, 0) AS D_SERI
                FROM STOK s
                LEFT JOIN STOK_BAKIYE h ON h.STOK_ID = s.ID
                LEFT JOIN STOK_SATIS_FIYATI g ON g.STOK_ID = s.ID
                LEFT JOIN (SELECT sm.STOK_ID, count(*)::integer AS SAYI
                           FROM SERI_MIAD sm
                           WHERE sm.SON_DURUMU = 1
                           GROUP BY sm.STOK_ID) sr ON GetStokListesi.GetEldekiSeri = 1 AND sr.STOK_ID = s.ID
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
                OFFSET 0) f) d
    LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = d.URUN_GRUBU_ID
    LEFT JOIN GRUP g1 ON g1.ID = d.FARMASOTIK_FORM_ID
    LEFT JOIN GRUP g2 ON g2.ID = d.FARMASOTIK_SEKIL_ID
    LEFT JOIN GRUP g3 ON g3.ID = d.FARMAKOLOJIK_GRUP_ID
    LEFT JOIN GRUP g4 ON g4.ID = d.KULLANIM_SEKLI_ID
    LEFT JOIN GRUP g5 ON g5.ID = d.FIRMA_ID
    LEFT JOIN GRUP g6 ON g6.ID = d.RAFI_ID
    WHERE (GetStokListesi.SeriStokAdediFarkliOlanlariGoster <> 1 OR d.D_MIKTAR <> d.D_SERI)
      AND (GetStokListesi.mevcut <> 1 OR d.D_MIKTAR BETWEEN GetStokListesi.minimumMevcut AND GetStokListesi.maximumMevcut)
      -- both limit switches test the quantity against this month's minimum level
      AND ((GetStokListesi.minLimitMevcut <> 1 AND GetStokListesi.maxLimitMevcut <> 1) OR d.D_MIKTAR >= d.D_MINIMUM)
    ORDER BY d.URUN_ADI, d.ID;
END;
$$
)sql"));
}

} // namespace kalmora::test
