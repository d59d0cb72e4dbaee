/*
 * Fills a PostgreSQL database with made-up pharmacy data of a chosen size and gives benchmarks the
 * helpers to query it, print timings and set up their surroundings. The bulk load walks a table of
 * captioned SQL statements in order: a temporary table holds the volumes, later statements derive
 * their rows from it, and more temporary tables carry documents and serials from one step to the
 * next. Those tables, the random seed and the session settings belong to one connection, so a
 * whole load has to stay on it. The report extras read documents and patients that are already
 * loaded, so they come after a full load. SQL failures leave as exceptions, while the report
 * helpers just print to stdout.
 */
#include "bench/PharmacyDataGenerator.h"

#include <algorithm>
#include <cstdio>

#include "platform/orm/Errors.h"
#include "platform/orm/Statement.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace kalmora::bench {

namespace {

// Party ids: institutions first, then accounts, doctors and patients, so that
// each kind is one range (the first institution is the social security).
// Accounts: the first ten are wholesalers, the next thirty pharmacies, then
// expense accounts and others.
//
// Document types (STOK_FIS.FIS_TIPI): 1 purchase invoice, 2 retail sale,
// 3 prescription sale, 4 sales return, 7 swap, 9 owed drug, 11 quick stock
// entry (one owed-drug document per patient). The share of each type in the
// documents that are not prescriptions,
// and the weight that sets its number of lines, are in bench_fis below.

const char *const kSteps[][2] = {
    {"settings",
     R"SQL(
CREATE TEMP TABLE bench_v (products int, movements int, documents int, prescriptions int, patients int, doctors int,
                           institutions int, accounts int, d0 timestamp, days int,
                           first_account int, first_doctor int, first_patient int)
)SQL"},
    // The only statement with bound values: the volumes.
    {"settings",
     R"SQL(
INSERT INTO bench_v
SELECT p.*, date_trunc('day', localtimestamp) - interval '10 years',
       date_trunc('day', localtimestamp)::date - (date_trunc('day', localtimestamp) - interval '10 years')::date,
       p.institutions + 1, p.institutions + p.accounts + 1, p.institutions + p.accounts + p.doctors + 1
FROM (SELECT ?::int AS products, ?::int AS movements, ?::int AS documents, ?::int AS prescriptions,
             ?::int AS patients, ?::int AS doctors, ?::int AS institutions, ?::int AS accounts) p
)SQL"},

    // --- lookup groups and product groups ---------------------------------
    {"lookup groups",
     R"SQL(
INSERT INTO GRUP (ID, GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION)
SELECT g,
       CASE WHEN g <= 300 THEN 'S_FRM' WHEN g <= 340 THEN 'S_FFRM' WHEN g <= 370 THEN 'S_FSKL'
            WHEN g <= 420 THEN 'S_RAF' WHEN g <= 460 THEN 'S_FGRP' WHEN g <= 480 THEN 'S_KSKL'
            ELSE 'D_SK' END,
       'G' || g,
       CASE WHEN g <= 300 THEN 'İlaç Firması ' || g WHEN g <= 340 THEN 'Form ' || g
            WHEN g <= 370 THEN 'Şekil ' || g WHEN g <= 420 THEN 'Raf ' || chr(65 + g % 26) || (g % 9 + 1)
            WHEN g <= 460 THEN 'Farmakolojik Grup ' || g WHEN g <= 480 THEN 'Kullanım ' || g
            ELSE 'Devlet Hastanesi ' || g END,
       1
FROM generate_series(1, 500) g
)SQL"},
    {"lookup groups",
     R"SQL(
INSERT INTO STOK_URUN_GRUBU (ID, ADI, KDV_ORANI, KAR_ORANI, ROW_VERSION)
SELECT g, (ARRAY['İlaç', 'Medikal', 'Kozmetik', 'Mama', 'Vitamin', 'Bitkisel', 'Ortopedi', 'Diğer'])[g],
       CASE WHEN g = 1 THEN 10 ELSE 20 END, 25, 1
FROM generate_series(1, 8) g
ON CONFLICT (ID) DO UPDATE SET ADI = EXCLUDED.ADI, KDV_ORANI = EXCLUDED.KDV_ORANI, KAR_ORANI = EXCLUDED.KAR_ORANI
)SQL"},

    // --- products ---------------------------------------------------------
    // One in ten products is passive; one in fifty is a coloured-prescription
    // drug (types 2..6); most are paid by the institution.
    {"products",
     R"SQL(
INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, URUN_GRUBU_ID, FARMASOTIK_FORM_ID, FARMASOTIK_SEKIL_ID,
                  FARMAKOLOJIK_GRUP_ID, KULLANIM_SEKLI_ID, FIRMA_ID, RAFI_ID, KDV_ORANI, KAR_ORANI, RECETE_TIPI,
                  RECETE_HESAP_TIPI, KAMU_INDIRIMI, DURUM, UTS, ENJEKTOR, RENKLI_RECETE_GIRIS_UYARISI,
                  MINIMUM_01, MINIMUM_02, MINIMUM_03, MINIMUM_04, MINIMUM_05, MINIMUM_06,
                  MINIMUM_07, MINIMUM_08, MINIMUM_09, MINIMUM_10, MINIMUM_11, MINIMUM_12)
SELECT g, 1, '869' || lpad(g::text, 10, '0'),
       (ARRAY['PARO', 'ASPİ', 'AMOKS', 'KLAVU', 'İBU', 'DEKS', 'ZİTRO', 'SEFU', 'LEVO', 'METFO',
              'ATOR', 'LOSAR', 'OMEP', 'PANTO', 'NURO', 'MAJE', 'CİPRO', 'DİKLO', 'ÇINAR', 'ÜLKÜ'])[1 + g % 20]
       || (ARRAY['SİN', 'TAMOL', 'RİN', 'FEN', 'LİN', 'MOKS', 'KAİN', 'PRİL'])[1 + (g / 20) % 8] || ' '
       || (ARRAY['50', '100', '250', '500', '1000'])[1 + (g / 160) % 5] || ' MG '
       || (ARRAY['TABLET', 'KAPSÜL', 'ŞURUP', 'FİLM TABLET', 'KREM', 'AMPUL'])[1 + (g / 800) % 6] || ' '
       || (10 + g % 20) || ' ADET',
       CASE WHEN g % 25 = 0 THEN 2 + g % 7 ELSE 1 END,
       301 + g % 40, 341 + g % 30, 421 + g % 40, 461 + g % 20, 1 + abs(hashint4(g)) % 300, 371 + g % 50,
       CASE WHEN g % 25 = 0 THEN 20 WHEN g % 13 = 0 THEN 1 ELSE 10 END, 25,
       CASE WHEN g % 50 = 0 THEN 2 + (g / 50) % 5 ELSE 1 END,
       CASE WHEN g % 25 = 0 THEN 4 WHEN g % 11 = 0 THEN 2 ELSE 1 END,
       11, CASE WHEN g % 10 = 9 THEN 'F' ELSE 'T' END, CASE WHEN g % 25 = 0 THEN 'T' ELSE 'F' END, 'F',
       CASE WHEN g % 50 = 0 THEN 'T' ELSE 'F' END,
       g % 4, g % 4, g % 4, g % 4, g % 4, g % 4, g % 4, g % 4, g % 4, g % 4, g % 4, g % 4
FROM generate_series(1, (SELECT products FROM bench_v)) g
)SQL"},
    // Every product's price history: two to six sale prices (type 2) over the
    // ten years, each rise about 15 %, and institution prices (type 1) on the
    // same days; some products have two rows on the same day (a tie).
    {"prices",
     R"SQL(
INSERT INTO STOK_FIYAT (ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT)
SELECT 1, s.g, t.tip,
       v.d0 + ((k.k * v.days) / n.n) * interval '1 day',
       round((5 + (abs(hashint4(s.g)) % 49500) / 100.0) * power(1.15, k.k - n.n + 1) * t.f, 2)
FROM bench_v v
CROSS JOIN generate_series(1, v.products) s(g)
CROSS JOIN LATERAL (SELECT 2 + s.g % 5 AS n) n
CROSS JOIN LATERAL generate_series(0, n.n - 1) k(k)
CROSS JOIN (VALUES (1, 0.9), (2, 1.0)) t(tip, f)
UNION ALL
SELECT 1, s.g, 2, v.d0 + (((n.n - 1) * v.days) / n.n) * interval '1 day',
       round((5 + (abs(hashint4(s.g)) % 49500) / 100.0) * 1.02, 2)
FROM bench_v v
CROSS JOIN generate_series(1, v.products) s(g)
CROSS JOIN LATERAL (SELECT 2 + s.g % 5 AS n) n
WHERE s.g % 97 = 0
)SQL"},

    // --- parties ----------------------------------------------------------
    {"parties",
     R"SQL(
INSERT INTO CARIBASE (ID, ROW_VERSION, KOD, DURUM)
SELECT g, 1, 'C' || lpad(g::text, 6, '0'), CASE WHEN g % 20 = 7 THEN 'F' ELSE 'T' END
FROM generate_series(1, (SELECT institutions + accounts + doctors + patients FROM bench_v)) g
)SQL"},
    {"parties",
     R"SQL(
INSERT INTO KURUM (CARI_ID, ADI, GLNNO, ILAC_KURUMA_INDIRIM, OZEL_KURUMA_INDIRIM, ILAC_CALISAN_HKP,
                   ILAC_EMEKLI_HKP, ILAC_DIGER_HKP, FFKURUMDAN_AL, VERESIYE)
SELECT g, CASE WHEN g = 1 THEN 'SOSYAL GÜVENLİK KURUMU' ELSE 'ÖZEL SİGORTA ' || g END,
       '868' || lpad(g::text, 10, '0'), 2.5, 1.5, 20, 10, 20, 'F', 'T'
FROM generate_series(1, (SELECT institutions FROM bench_v)) g
)SQL"},
    {"parties",
     R"SQL(
INSERT INTO CARI (CARI_ID, HESAP_TIPI, HESAP_UNVANI, YETKILI, GLN_NO, TELEFON_1, VERESIYE)
SELECT g, CASE WHEN i < 10 THEN 1 WHEN i < 40 THEN 2 WHEN i < 80 THEN 3 ELSE 4 END,
       CASE WHEN i < 10 THEN 'SELVİ ECZA DEPOSU ' || (i + 1) WHEN i < 40 THEN 'GÜNEŞ ECZANESİ ' || i
            WHEN i < 80 THEN 'GİDER HESABI ' || i ELSE 'DİĞER HESAP ' || i END,
       'Yetkili ' || i, '869' || lpad(g::text, 10, '0'), '0312' || lpad(g::text, 7, '0'), 'T'
FROM bench_v v, generate_series(v.first_account, v.first_doctor - 1) g, LATERAL (SELECT g - v.first_account AS i) x
)SQL"},
    {"parties",
     R"SQL(
INSERT INTO DOKTOR (CARI_ID, ADI, SOYADI, DIPLOMA_NO, SAGLIK_KURULUS_ID, VERESIYE)
SELECT g, (ARRAY['AHMET', 'AYŞE', 'MEHMET', 'FATMA', 'İSMAİL', 'ŞÜKRÜ', 'GÜLŞEN', 'ÖMER', 'İPEK', 'CEM'])[1 + g % 10],
       (ARRAY['YILMAZ', 'KAYA', 'DEMİR', 'ŞAHİN', 'ÇELİK', 'YILDIZ', 'ÖZTÜRK', 'AYDIN', 'ÖZDEMİR', 'ARSLAN'])[1 + (g / 10) % 10],
       'D' || g, 481 + g % 20, 'T'
FROM bench_v v, generate_series(v.first_doctor, v.first_patient - 1) g
)SQL"},
    {"parties",
     R"SQL(
INSERT INTO HASTA (CARI_ID, TC_KIMLIK_NO, ADI, SOYADI, GSM, TELEFON_1, HASTA_TIPI, KURUM_CARI_ID, VERESIYE, KREDI_LIMITI)
SELECT g, (10000000000 + g * 7919::bigint)::text,
       (ARRAY['ALİ', 'AYŞE', 'MEHMET', 'ZEYNEP', 'İBRAHİM', 'ŞEYMA', 'ÇAĞRI', 'ÖZGE', 'ÜMİT', 'IŞIL',
              'HASAN', 'ELİF', 'MUSTAFA', 'EMİNE', 'HÜSEYİN', 'HATİCE'])[1 + g % 16],
       (ARRAY['YILMAZ', 'KAYA', 'DEMİR', 'ŞAHİN', 'ÇELİK', 'YILDIZ', 'YILDIRIM', 'ÖZTÜRK', 'AYDIN', 'ÖZDEMİR',
              'ARSLAN', 'DOĞAN', 'KILIÇ', 'ASLAN', 'ÇETİN', 'KARA', 'KOÇ', 'KURT', 'ÖZKAN', 'ŞİMŞEK'])[1 + (g / 16) % 20],
       '05' || lpad((g * 37 % 1000000000)::text, 9, '0'), CASE WHEN g % 3 = 0 THEN '0312' || lpad(g::text, 7, '0') ELSE '' END,
       1 + g % 3,
       CASE WHEN g % 20 < 17 THEN 1 ELSE 2 + g % (v.institutions - 1) END,
       CASE WHEN g % 5 = 0 THEN 'T' ELSE 'F' END, CASE WHEN g % 5 = 0 THEN 500 ELSE 0 END
FROM bench_v v, generate_series(v.first_patient, v.first_patient + v.patients - 1) g
)SQL"},

    // --- documents --------------------------------------------------------
    // Documents in date order (ids follow the dates, more of them in recent
    // years). Each gets a weight for its number of lines; the lines are then
    // spread so that their total is exactly the wanted number of movements.
    {"documents",
     "SELECT setseed(0.16)"},
    {"documents",
     R"SQL(
CREATE TEMP TABLE bench_fis AS
WITH r AS (
    SELECT g,
           CASE WHEN g <= v.prescriptions THEN 3
                WHEN g <= v.prescriptions + (v.documents - v.prescriptions) * 0.62 THEN 2
                WHEN g <= v.prescriptions + (v.documents - v.prescriptions) * 0.82 THEN 1
                WHEN g <= v.prescriptions + (v.documents - v.prescriptions) * 0.86 THEN 9
                WHEN g <= v.prescriptions + (v.documents - v.prescriptions) * 0.89 THEN 4
                WHEN g <= v.prescriptions + (v.documents - v.prescriptions) * 0.92 THEN 7
                ELSE 11 END AS tip,
           v.d0 + floor(v.days * sqrt(random()))::int * interval '1 day'
                + (32400 + floor(random() * 36000)::int) * interval '1 second' AS tarih,
           random() AS w, random() AS c1, random() AS c2
    FROM bench_v v, generate_series(1, v.documents) g
), n AS (
    SELECT row_number() OVER (ORDER BY r.tarih, r.g)::int AS id, r.*,
           row_number() OVER (PARTITION BY r.tip ORDER BY r.g) AS tip_sira,
           CASE r.tip WHEN 1 THEN 10 + floor(40 * r.w) WHEN 3 THEN 1 + floor(4 * r.w) WHEN 2 THEN 1 + floor(3 * r.w)
                      WHEN 9 THEN 1 + floor(2 * r.w) WHEN 4 THEN 1 WHEN 7 THEN 2 + floor(6 * r.w)
                      ELSE 1 + floor(6 * r.w) END::bigint AS weight
    FROM r
), c AS (
    SELECT n.*, sum(n.weight) OVER (ORDER BY n.id) AS cum, sum(n.weight) OVER () AS total FROM n
)
SELECT c.id, c.tip, c.tarih,
       floor((c.cum - c.weight) * v.movements / c.total)::int + 1 AS first_line,
       floor(c.cum * v.movements / c.total)::int AS last_line,
       CASE c.tip
           WHEN 1 THEN v.first_account + CASE WHEN c.c1 < 0.45 THEN 0 ELSE floor(10 * c.c2)::int END
           WHEN 2 THEN CASE WHEN c.c1 < 0.3 THEN v.first_patient + floor(v.patients * c.c2 * c.c2)::int END
           WHEN 9 THEN v.first_patient + ((c.tip_sira - 1) % v.patients)::int
           WHEN 4 THEN CASE WHEN c.c1 < 0.5 THEN v.first_patient + floor(v.patients * c.c2)::int END
           WHEN 7 THEN v.first_account + 10 + floor(30 * c.c2)::int
       END AS cari_id,
       v.first_patient + floor(v.patients * c.c2 * c.c2)::int AS hasta_id,
       v.first_doctor + floor(v.doctors * c.c1 * c.c1)::int AS doktor_id
FROM c, bench_v v
)SQL"},
    {"documents",
     "CREATE UNIQUE INDEX ON bench_fis (id)"},
    {"documents",
     R"SQL(
INSERT INTO STOK_FIS (ID, ROW_VERSION, CREATOR_USER_ID, CREATION_TIME, CARI_ID, FIS_TIPI, NO, TARIH, ACIKLAMA, OKC_STATE)
SELECT f.id, 1, 1 + f.id % 3, f.tarih, f.cari_id, f.tip,
       CASE f.tip WHEN 1 THEN 'FTR' WHEN 2 THEN 'PER' WHEN 3 THEN 'REC' WHEN 4 THEN 'IAD' WHEN 7 THEN 'TKS'
                  WHEN 9 THEN 'BOR' ELSE 'HSG' END || lpad(f.id::text, 9, '0'),
       f.tarih, '', CASE WHEN f.tip = 2 THEN 3 ELSE 0 END
FROM bench_fis f
)SQL"},
    {"documents",
     R"SQL(
INSERT INTO TAKAS (STOK_FIS_ID, TAKAS_TIPI, TAKAS_FIYAT_TIPI)
SELECT f.id, CASE WHEN f.id = min(f.id) OVER (PARTITION BY f.cari_id) THEN 1 ELSE 2 END, 1
FROM bench_fis f WHERE f.tip = 7
)SQL"},
    // One open swap per account (the rest reconciled), mirrored as the
    // swap triggers would have done (they do not fire during the load).
    {"documents",
     R"SQL(
DO $$
BEGIN
  IF to_regclass('takas_hesap') IS NOT NULL THEN
    INSERT INTO TAKAS_HESAP (STOK_FIS_ID, CARI_ID, TAKAS_TIPI)
    SELECT t.STOK_FIS_ID, f.CARI_ID, t.TAKAS_TIPI FROM TAKAS t JOIN STOK_FIS f ON f.ID = t.STOK_FIS_ID;
  END IF;
END
$$
)SQL"},
    // Prescriptions: the patient's institution, register numbers per year,
    // mostly white social-security prescriptions.
    {"prescriptions",
     R"SQL(
INSERT INTO RECETE (STOK_FIS_ID, KURUM_CARI_ID, HASTA_CARI_ID, DOKTOR_CARI_ID, RECETE_TARIHI, ALIS_TARIHI,
                    ISLEM_NO, PROTOKOL_NO, SERI_NO, RECETE_TURU, RECETE_ALT_TURU, REC_HASTA_TIPI, RAPORLU,
                    ERECETE_NO, SGK_RECETESI, ERECETE, DEFTER_YILI, DEFTER_NO, SICIL_NO,
                    ECZ_ISKONTO_TOPLAM, FIYAT_FARKI_TOPLAM, ILAC_KAT_PAYI_TOPLAM, REC_KATILIM_ELDEN,
                    MUAYENE_KATILIM_ELDEN, REC_BRUT_TOPLAM, ODENECEK_TUTAR, ECZ_ODENECEK_TUTAR)
SELECT f.id, h.KURUM_CARI_ID, f.hasta_id, f.doktor_id,
       date_trunc('day', f.tarih) - (f.id % 4) * interval '1 day', f.tarih,
       upper(substr(md5(f.id::text), 1, 3)) || lpad(upper(to_hex(f.id)), 6, '0'), (f.id % 900000)::text, 'S' || f.id,
       CASE WHEN f.id % 50 = 1 THEN 2 WHEN f.id % 50 = 2 THEN 3 ELSE 1 END, 1, h.HASTA_TIPI,
       CASE WHEN f.id % 4 = 0 THEN 'T' ELSE 'F' END,
       upper(substr(md5('e' || f.id), 1, 7)), CASE WHEN h.KURUM_CARI_ID = 1 THEN 'T' ELSE 'F' END, 'T',
       extract(year FROM f.tarih)::int::text,
       row_number() OVER (PARTITION BY extract(year FROM f.tarih) ORDER BY f.id)::int,
       '', 1.5, CASE WHEN f.id % 10 = 0 THEN 2.5 ELSE 0 END, 0, 3, CASE WHEN f.id % 3 = 0 THEN 5 ELSE 0 END,
       0, 0, 0
FROM bench_fis f
JOIN HASTA h ON h.CARI_ID = f.hasta_id
WHERE f.tip = 3
)SQL"},

    // --- stock movements --------------------------------------------------
    // Products are drawn with a mild skew (a few sell most days, most now and
    // then, none holds more than a few thousand movements). Retail sales waiting for the cash register and a few other rows
    // are temporary; prescription lines carry the day the medicine runs out.
    {"stock movements",
     R"SQL(
INSERT INTO STOK_HAREKET (ID, ROW_VERSION, CREATOR_USER_ID, CREATION_TIME, FIS_TIPI, HAREKET_TIPI, ISLEM_TARIHI,
                          STOK_ID, REC_YAZILAN_STOK_ID, STOK_FIS_ID, MIKTAR, MAL_FAZLASI, FIYAT, BRUT_FIYAT,
                          KURUM_FIYAT, KDV_ORANI, TUTAR, GIREN, CIKAN, FARK, RAPORLU_ILAC, ILAC_BITIM_TARIHI,
                          FIYAT_FARKI, GECICI, ACIKLAMA)
SELECT l.id, 1, 1, l.tarih, l.tip, l.yon, l.tarih, l.stok,
       CASE WHEN l.tip = 3 THEN CASE WHEN l.r1 < 0.1 AND l.stok < v.products THEN l.stok + 1 ELSE l.stok END END,
       l.fis, l.miktar, CASE WHEN l.tip = 1 AND l.r1 < 0.2 THEN 1 ELSE 0 END,
       l.fiyat, l.fiyat, CASE WHEN l.tip = 3 THEN round((l.fiyat * 0.9)::numeric, 2) ELSE 0 END, s.KDV_ORANI,
       round((l.fiyat * l.miktar)::numeric, 2),
       CASE WHEN l.yon = 1 THEN l.miktar ELSE 0 END, CASE WHEN l.yon = 2 THEN l.miktar ELSE 0 END,
       CASE WHEN l.yon = 1 THEN l.miktar ELSE -l.miktar END,
       CASE WHEN l.tip = 3 AND l.r2 < 0.3 THEN 'T' ELSE 'F' END,
       CASE WHEN l.tip IN (2, 3) THEN date_trunc('day', l.tarih) + (30 * ceil(l.miktar))::int * interval '1 day'
            ELSE timestamp '1899-12-30' END,
       CASE WHEN l.tip = 3 AND l.r2 > 0.9 THEN 2.5 ELSE 0 END,
       CASE WHEN (l.tip = 2 AND l.r3 < 0.05) OR l.r3 < 0.005 THEN 'T' ELSE 'F' END,
       ''
FROM bench_v v
CROSS JOIN LATERAL (
    SELECT g AS id, f.id AS fis, f.tip, f.tarih, x.stok, x.r1, x.r2, x.r3,
           CASE WHEN f.tip IN (1, 4, 11) THEN 1 WHEN f.tip = 7 AND x.r1 < 0.5 THEN 1 ELSE 2 END AS yon,
           CASE WHEN f.tip = 1 THEN 1 + floor(2 * x.r2) WHEN f.tip = 3 AND x.r3 > 0.99 THEN 0.5
                WHEN f.tip = 3 AND x.r2 > 0.8 THEN 2 ELSE 1 END::double precision AS miktar,
           -- the price of the day: the product's current price, lower in earlier years
           round((5 + (abs(hashint4(x.stok)) % 49500) / 100.0)
                 * (0.35 + 0.65 * extract(epoch FROM f.tarih - v.d0) / (v.days * 86400.0))
                 * CASE WHEN f.tip IN (1, 11) THEN 0.75 ELSE 1 END, 2)::double precision AS fiyat
    FROM bench_fis f
    CROSS JOIN LATERAL generate_series(f.first_line, f.last_line) g
    -- g in the expressions keeps the draw per line
    CROSS JOIN LATERAL (SELECT 1 + floor(v.products * power(random() + 0 * g, 1.5))::int AS stok,
                               random() + 0 * g AS r1, random() + 0 * g AS r2, random() + 0 * g AS r3) x
) l
JOIN STOK s ON s.ID = l.stok
)SQL"},
    {"document totals",
     R"SQL(
UPDATE STOK_FIS f SET TOPLAM = t.TOPLAM, KDV_TOPLAM = t.KDV
FROM (SELECT h.STOK_FIS_ID, round(sum(h.TUTAR)::numeric, 2)::double precision AS TOPLAM,
             round(sum(h.TUTAR * h.KDV_ORANI / (100 + h.KDV_ORANI))::numeric, 2)::double precision AS KDV
      FROM STOK_HAREKET h GROUP BY h.STOK_FIS_ID) t
WHERE f.ID = t.STOK_FIS_ID
)SQL"},

    // --- serial numbers ---------------------------------------------------
    // Sold packs of the last three years (every second sale line): a serial
    // that came in with the product's latest purchase line before the sale
    // and went out with the sale. The purchase is carried forward by one
    // sorted pass over the movements (ids follow the dates), so the step
    // grows with the data, not with the sales between two purchases.
    {"serials",
     R"SQL(
CREATE TEMP TABLE bench_seri AS
SELECT row_number() OVER (ORDER BY w.ID)::int AS id, w.ID AS cikis, w.STOK_ID, w.ISLEM_TARIHI, w.FIS_TIPI,
       s.BARKOD_1, w.giris
FROM (SELECT h.ID, h.STOK_ID, h.ISLEM_TARIHI, h.FIS_TIPI, h.GECICI,
             max(h.ID) FILTER (WHERE h.FIS_TIPI = 1 AND h.HAREKET_TIPI = 1)
                 OVER (PARTITION BY h.STOK_ID ORDER BY h.ISLEM_TARIHI, h.ID
                       ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS giris
      FROM STOK_HAREKET h) w
JOIN STOK s ON s.ID = w.STOK_ID
WHERE w.FIS_TIPI IN (2, 3) AND w.ID % 2 = 0 AND w.GECICI = 'F'
  AND w.ISLEM_TARIHI >= localtimestamp - interval '3 years'
)SQL"},
    {"serials",
     R"SQL(
INSERT INTO SERI_MIAD (ID, ROW_VERSION, STOK_ID, BARKOD, SERI_NO, MIAD_TARIHI, PARTI_NO, SON_DURUMU, ITSBILDIRIM)
SELECT s.id, 1, s.STOK_ID, s.BARKOD_1, upper(substr(md5(s.id::text), 1, 12)),
       date_trunc('month', s.ISLEM_TARIHI) + interval '2 years', 'P' || (s.STOK_ID * 7 % 1000), 2, 'T'
FROM bench_seri s
)SQL"},
    // Packs on hand: one serial for each purchase line of the last 120 days.
    {"serials",
     R"SQL(
CREATE TEMP TABLE bench_eldeki AS
SELECT (SELECT coalesce(max(id), 0) FROM bench_seri) + row_number() OVER (ORDER BY h.ID)::int AS id,
       h.ID AS giris, h.STOK_ID, h.ISLEM_TARIHI, s.BARKOD_1, CASE WHEN h.ID % 20 = 0 THEN 'F' ELSE 'T' END AS its
FROM STOK_HAREKET h
JOIN STOK s ON s.ID = h.STOK_ID
WHERE h.FIS_TIPI = 1 AND h.ISLEM_TARIHI >= localtimestamp - interval '120 days'
)SQL"},
    {"serials",
     R"SQL(
INSERT INTO SERI_MIAD (ID, ROW_VERSION, STOK_ID, BARKOD, SERI_NO, MIAD_TARIHI, PARTI_NO, SON_DURUMU, ITSBILDIRIM)
SELECT e.id, 1, e.STOK_ID, e.BARKOD_1, upper(substr(md5('e' || e.id), 1, 12)),
       date_trunc('month', e.ISLEM_TARIHI) + interval '2 years', 'P' || (e.STOK_ID * 7 % 1000), 1, e.its
FROM bench_eldeki e
)SQL"},
    {"serials",
     R"SQL(
INSERT INTO SERI_MIAD_HAREKET (ROW_VERSION, SERI_MIAD_ID, ITSBILDIRIM, HAREKET_TIPI, HAREKET_FIS_TIPI, STOK_HAREKET_ID)
SELECT 1, x.seri, x.its, x.tipi, x.fis_tipi, x.hareket
FROM (
    SELECT s.id AS seri, 'T' AS its, 1 AS tipi, 1 AS fis_tipi, s.giris AS hareket
    FROM bench_seri s WHERE s.giris IS NOT NULL
    UNION ALL
    SELECT s.id, CASE WHEN s.id % 20 = 0 THEN 'F' ELSE 'T' END, 2, s.FIS_TIPI, s.cikis
    FROM bench_seri s
    UNION ALL
    SELECT e.id, e.its, 1, 1, e.giris
    FROM bench_eldeki e
) x
ORDER BY x.hareket, x.tipi
)SQL"},

    // --- account movements ------------------------------------------------
    // Purchase invoices on the wholesalers' accounts, paid a month and a half
    // after each month; retail sales on credit and their collection; cash and
    // card payments of the other retail sales; the social security's monthly
    // prescription invoices and its payments.
    {"account movements",
     R"SQL(
INSERT INTO CKBHAREKET (ROW_VERSION, CREATION_TIME, CARI_ID, FIS_TIPI, HAREKET_TIPI, OWNER_STOK_FIS_TIPI, KAPALI,
                        ISLEM_TARIHI, VADE_TARIHI, TUTAR, ACIKLAMA, BORC, ALACAK, FARK, STOK_FIS_ID)
SELECT 1, x.tarih, x.cari, x.fis_tipi, x.hareket_tipi, x.owner, x.kapali, x.tarih, x.vade, x.tutar, x.aciklama,
       CASE WHEN x.hareket_tipi = 1 THEN x.tutar ELSE 0 END, CASE WHEN x.hareket_tipi = 2 THEN x.tutar ELSE 0 END,
       CASE WHEN x.hareket_tipi = 1 THEN x.tutar ELSE -x.tutar END, x.fis
FROM (
    SELECT f.TARIH AS tarih, f.CARI_ID AS cari, 2 AS fis_tipi, 2 AS hareket_tipi, 1 AS owner,
           CASE WHEN f.TARIH < localtimestamp - interval '90 days' THEN 'T' ELSE 'F' END AS kapali,
           f.TARIH + interval '60 days' AS vade, f.TOPLAM AS tutar, f.NO || ' nolu alış faturası' AS aciklama, f.ID AS fis
    FROM STOK_FIS f WHERE f.FIS_TIPI = 1
    UNION ALL
    SELECT m.ay + interval '45 days', m.cari, CASE WHEN m.cari % 2 = 0 THEN 6 ELSE 4 END, 1, 0, 'T',
           m.ay + interval '45 days', m.tutar, to_char(m.ay, 'MM.YYYY') || ' ödemesi', NULL
    FROM (SELECT f.CARI_ID AS cari, date_trunc('month', f.TARIH) AS ay, round(sum(f.TOPLAM)::numeric, 2)::double precision AS tutar
          FROM STOK_FIS f WHERE f.FIS_TIPI = 1 GROUP BY 1, 2) m
    WHERE m.ay + interval '45 days' < localtimestamp
    UNION ALL
    SELECT f.TARIH, f.CARI_ID, 1, 1, 2, CASE WHEN f.ID % 10 < 7 THEN 'T' ELSE 'F' END, f.TARIH, f.TOPLAM,
           f.NO || ' nolu veresiye satış', f.ID
    FROM STOK_FIS f WHERE f.FIS_TIPI = 2 AND f.CARI_ID IS NOT NULL
    UNION ALL
    SELECT f.TARIH + interval '20 days', f.CARI_ID, 3, 2, 0, 'T', f.TARIH + interval '20 days', f.TOPLAM,
           'Nakit tahsilat', NULL
    FROM STOK_FIS f
    WHERE f.FIS_TIPI = 2 AND f.CARI_ID IS NOT NULL AND f.ID % 10 < 7 AND f.TARIH + interval '20 days' < localtimestamp
    UNION ALL
    SELECT f.TARIH, NULL, CASE WHEN f.ID % 5 < 2 THEN 9 ELSE 3 END, 2, 2, 'T', f.TARIH, f.TOPLAM,
           f.NO || ' nolu perakende satış', f.ID
    FROM STOK_FIS f WHERE f.FIS_TIPI = 2 AND f.CARI_ID IS NULL
    UNION ALL
    SELECT m.ay + interval '1 month', 1, 1, 1, 3, 'T', m.ay + interval '3 months', m.tutar,
           to_char(m.ay, 'MM.YYYY') || ' reçete faturası', NULL
    FROM (SELECT date_trunc('month', f.TARIH) AS ay, round(sum(f.TOPLAM)::numeric, 2)::double precision AS tutar
          FROM STOK_FIS f JOIN RECETE r ON r.STOK_FIS_ID = f.ID
          WHERE f.FIS_TIPI = 3 AND r.KURUM_CARI_ID = 1 GROUP BY 1) m
    WHERE m.ay + interval '1 month' < localtimestamp
    UNION ALL
    SELECT m.ay + interval '3 months', 1, 2, 2, 0, 'T', m.ay + interval '3 months', m.tutar,
           to_char(m.ay, 'MM.YYYY') || ' reçete ödemesi', NULL
    FROM (SELECT date_trunc('month', f.TARIH) AS ay, round(sum(f.TOPLAM)::numeric, 2)::double precision AS tutar
          FROM STOK_FIS f JOIN RECETE r ON r.STOK_FIS_ID = f.ID
          WHERE f.FIS_TIPI = 3 AND r.KURUM_CARI_ID = 1 GROUP BY 1) m
    WHERE m.ay + interval '3 months' < localtimestamp
) x
ORDER BY x.tarih
)SQL"},

    // --- issued invoices and received e-documents --------------------------
    // 20,000 issued invoices whatever the scale, three lines each; one in thirteen to an institution (SGK or GKK, with a
    // printout number), the others to patients as e-archive invoices. One in
    // twenty falls in the last 90 days (the to-send and sent lists); those
    // older than a week are sent, with their number in SERI_NO and NO.
    {"issued invoices",
     R"SQL(
INSERT INTO RESMI_FATURA (ID, ROW_VERSION, CREATION_TIME, TARIH, SERI_NO, NO, FIS_TIPI, KURUM_TIPI, CARI_ID,
                          KDV_DURUMU, TOPLAM_TUTAR, NET_TUTAR, KDVTUTAR, EBELGE_TIPI, EBELGE_GONDERIM_SEKLI,
                          EBELGE_GONDERILDI, EBELGE_UUID, EBELGE_DURUM, IS_IPTAL, DOKUM_NO, SGK_DONEM_BILGISI)
SELECT x.id, 1, x.tarih, x.tarih, CASE WHEN x.gonderildi THEN 'EAR' || to_char(x.tarih, 'YYYY') ELSE 'KGT' END,
       x.id, CASE WHEN x.kurum THEN 2 ELSE 1 END, CASE WHEN NOT x.kurum THEN 0 WHEN x.id % 2 = 0 THEN 1 ELSE 4 END,
       CASE WHEN x.kurum THEN 1 + x.id % v.institutions ELSE v.first_patient + x.id % v.patients END,
       0, x.tutar, x.tutar, round((x.tutar - x.tutar / 1.1)::numeric, 2)::float8,
       CASE WHEN x.kurum THEN 1 ELSE 0 END, 1, CASE WHEN x.gonderildi THEN 'T' ELSE 'F' END,
       md5('rf' || x.id)::uuid::text, CASE WHEN x.gonderildi THEN 'Başarılı' ELSE '' END,
       CASE WHEN x.id % 97 = 0 THEN 'T' ELSE 'F' END,
       CASE WHEN x.kurum THEN 'D' || x.id ELSE '' END, CASE WHEN x.kurum THEN to_char(x.tarih, 'MM.YYYY') ELSE '' END
FROM bench_v v, LATERAL (
    SELECT g AS id, g % 13 = 0 AS kurum,
           CASE WHEN g % 20 = 0 THEN date_trunc('day', localtimestamp) - (g / 20 % 90) * interval '1 day'
                ELSE v.d0 + (g::bigint * 7919 % (v.days * 86400)) * interval '1 second' END AS tarih,
           round((20 + g % 480 + (g % 100) / 100.0)::numeric, 2)::float8 * CASE WHEN g % 13 = 0 THEN 50 ELSE 1 END AS tutar
    FROM generate_series(1, 20000) g) y,
    LATERAL (SELECT y.*, y.tarih < localtimestamp - interval '7 days' AS gonderildi) x
)SQL"},
    {"issued invoices",
     R"SQL(
INSERT INTO RESMI_FATURA_HAREKET (ID, ROW_VERSION, RESMI_FATURA_ID, STOK_ID, ACIKLAMA, MIKTAR, KDV_ORANI, FIYAT,
                                  KDVSIZ_TUTAR, KDV_TUTAR, TUTAR, CARI_ID)
SELECT (f.ID - 1) * 3 + k, 1, f.ID, 1 + (f.ID * 31 + k) % v.products, 'ÜRÜN ' || ((f.ID * 31 + k) % v.products),
       1, 10, round((f.TOPLAM_TUTAR / 3)::numeric, 2)::float8, round((f.TOPLAM_TUTAR / 3 / 1.1)::numeric, 2)::float8,
       round((f.TOPLAM_TUTAR / 3 - f.TOPLAM_TUTAR / 3 / 1.1)::numeric, 2)::float8,
       round((f.TOPLAM_TUTAR / 3)::numeric, 2)::float8, f.CARI_ID
FROM bench_v v, RESMI_FATURA f CROSS JOIN generate_series(1, 3) k
)SQL"},
    // 50,000 received documents over three years, one UUID each.
    {"received e-documents",
     R"SQL(
INSERT INTO EBELGE (ID, ROW_VERSION, CREATION_TIME, UUID, FATURA_NO, TARIH, GONDERICI_FIRMA, GONDERICI_VKN,
                    EFINANS_BELGE_NO, EFINANS_BELGE_SIRA_NO, DURUM_KODU, DURUM_ACIKLAMA, SENARYO, FATURA_TIPI,
                    TOPLAM_TUTAR)
SELECT g, 1, t.tarih, md5('eb' || g)::uuid::text, 'DPT' || to_char(t.tarih, 'YYYY') || lpad(g::text, 9, '0'),
       t.tarih, 'DEPO ' || (g % 10), lpad((1000000000 + g % 10)::text, 10, '0'), '', g, 0, '', g % 3 % 2, 'SATIS',
       round((100 + g % 9000 + (g % 100) / 100.0)::numeric, 2)::float8
FROM generate_series(1, 50000) g,
     LATERAL (SELECT localtimestamp - (g::bigint * 7907 % (3 * 365 * 86400)) * interval '1 second' AS tarih) t
)SQL"},

    // --- identities and statistics ----------------------------------------
    {"identities",
     R"SQL(
SELECT setval(pg_get_serial_sequence(t, 'id'), (SELECT coalesce(max(id), 0) + 1 FROM bench_max WHERE name = t), false)
FROM (VALUES ('grup'), ('stok_urun_grubu'), ('stok'), ('stok_fiyat'), ('caribase'), ('stok_fis'), ('stok_hareket'),
             ('seri_miad'), ('seri_miad_hareket'), ('ckbhareket'), ('resmi_fatura'), ('resmi_fatura_hareket'),
             ('ebelge')) v(t)
)SQL"},
};

// Every statement of the load and of the report extras goes through here, so that a failure names
// the SQL that caused it. Values in params are bound to the question marks by position; most
// statements have none and use the empty default.
void runStatement(QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    // Only the ORM's own error type is translated. Any other exception passes through unchanged.
    try {
        kalmora::orm::ExecuteStatement(db, sql, params);
    } catch (const kalmora::orm::SqlError &e) {
        // The load's statements run to dozens of lines, so the message keeps the first 300
        // characters, enough to show the statement's kind and its table. Rethrowing as
        // std::runtime_error lets a caller that knows only std::exception print the text.
        throw std::runtime_error(("data generator: " + e.Message() + " in: " + sql.left(300)).toStdString());
    }
}

} // namespace

// Adds the rows that only reports need: log entries, invoice details, instalments and text
// messages. They are dated from the newest STOK_FIS row or from the invoices themselves, not from
// today's date, so the documents must be there first. Each insert carries a NOT EXISTS guard, so a
// second call on the same database adds no duplicates.
void GenerateReportExtras(QSqlDatabase &db)
{
    // In replica mode ordinary triggers and foreign-key checks do not fire for this session. The
    // rows are built from existing documents and patients, and firing triggers for the 175,200 log
    // rows alone would slow the load. The mode is put back once the four inserts are done.
    runStatement(db, QStringLiteral("SET session_replication_role = replica"));
    // Every three minutes of the last year a log entry: changes and
    // deletions of documents and of account movements.
    runStatement(db, QStringLiteral(R"SQL(
INSERT INTO USER_LOG (ROW_VERSION, USER_ID, LOG_DATE, ACTION_TYPE, ENTITY_NAME, FIS_NO, CARI_UNVANI, FIS_TARIHI,
                      FIS_TIPI, HAREKET_TIPI, ACIKLAMA)
SELECT 1, 1 + g % 3, s.son - g * interval '3 minutes', 2 + g % 2,
       CASE WHEN g % 4 = 0 THEN 'TCKBHareket' ELSE 'TStokFis' END, 'N' || g, 'KART ' || (g % 500),
       s.son - g * interval '3 minutes', CASE WHEN g % 4 = 0 THEN 3 ELSE 1 + g % 4 END, 0, 'Düzeltme'
FROM (SELECT max(TARIH) AS son FROM STOK_FIS) s, generate_series(1, 175200) g
WHERE NOT EXISTS (SELECT 1 FROM USER_LOG)
)SQL"));
    // One row for each purchase invoice (type 1). The guard is per invoice, not per table, so a
    // later call fills in just the invoices that have no row yet. Invoices whose id divides by 3
    // get a payment of 0, the others their full total: 300 is unpaid, while 301 and 302 are paid.
    runStatement(db, QStringLiteral(R"SQL(
INSERT INTO FATURA (STOK_FIS_ID, ORTALAMA_VADE, TOPLAM_ODEME)
SELECT f.ID, f.TARIH + interval '45 days', CASE WHEN f.ID % 3 = 0 THEN 0 ELSE f.TOPLAM END
FROM STOK_FIS f WHERE f.FIS_TIPI = 1 AND NOT EXISTS (SELECT 1 FROM FATURA x WHERE x.STOK_FIS_ID = f.ID)
)SQL"));
    // Two instalments, 30 and 60 days after the date, for the 3,000 newest purchase invoices, so
    // 6,000 rows at most. Ordering by ID after TARIH settles which invoices fall inside the limit
    // when dates are equal. Each half is rounded by itself, so the two can differ from the total
    // by a cent: 100.01 gives 50.01 twice, together 100.02.
    runStatement(db, QStringLiteral(R"SQL(
INSERT INTO FATURA_VADE (ROW_VERSION, FATURA_FIS_ID, TARIH, TUTAR)
SELECT 1, f.ID, f.TARIH + k * interval '30 days', round((coalesce(f.TOPLAM, 0) / 2)::numeric, 2)::double precision
FROM (SELECT ID, TARIH, TOPLAM FROM STOK_FIS WHERE FIS_TIPI = 1 ORDER BY TARIH DESC, ID DESC LIMIT 3000) f,
     generate_series(1, 2) k
WHERE NOT EXISTS (SELECT 1 FROM FATURA_VADE)
)SQL"));
    // One message per patient, spread over the 52 weeks that end with the newest document. The
    // same remainder sets both the date and TIMER_ID: patient 105 has 105 % 52 = 1, so the message
    // is dated one week back with TIMER_ID 1, and the odd id gives FIRMA_TIPI 2.
    runStatement(db, QStringLiteral(R"SQL(
INSERT INTO SMS_REPORT (ROW_VERSION, CARI_ID, UNVANI, TARIH, TIMER_ID, GSM, DURUM, SMS_ICERIK, FIRMA_TIPI)
SELECT 1, h.CARI_ID, h.ADI || ' ' || h.SOYADI, s.son - (h.CARI_ID % 52) * interval '1 week', (h.CARI_ID % 52),
       h.GSM, 1, 'İlacınız bitmek üzere', 1 + h.CARI_ID % 2
FROM HASTA h, (SELECT max(TARIH) AS son FROM STOK_FIS) s
WHERE NOT EXISTS (SELECT 1 FROM SMS_REPORT)
)SQL"));
    // Back to the normal mode, so that whatever the caller writes next on this connection fires
    // triggers and foreign-key checks again. Rows inserted in the meantime are not checked
    // afterwards.
    runStatement(db, QStringLiteral("SET session_replication_role = origin"));
    // The four tables have just grown in bulk. Fresh statistics keep the planner from choosing
    // plans for the sizes they had before, which would distort the report timings.
    runStatement(db, QStringLiteral("ANALYZE USER_LOG"));
    runStatement(db, QStringLiteral("ANALYZE FATURA"));
    runStatement(db, QStringLiteral("ANALYZE FATURA_VADE"));
    runStatement(db, QStringLiteral("ANALYZE SMS_REPORT"));
}

// Expects tables without earlier rows, since the ids it writes start at 1 in each of them; only
// the product groups are updated when they exist. The connection must have no open transaction,
// because VACUUM refuses to run inside one. A full load needs at least 2 institutions, as some
// patients are spread with a modulo by institutions - 1, and at least 40 accounts, as swaps use
// the accounts at offsets 10 to 39. With foreign keys off, a smaller account range would raise no
// error but would point swaps at doctors or patients.
void GeneratePharmacyData(QSqlDatabase &db, const PharmacyVolume &v, const GeneratorProgress &progress)
{
    // A bulk load: the generated keys are consistent by construction, so the
    // foreign-key triggers are skipped (test cluster, superuser session).
    runStatement(db, QStringLiteral("SET session_replication_role = replica"));
    // The load sorts, joins and runs window functions over all documents and movements. With the
    // usual small work_mem these would spill to disk and dominate the time. The setting holds for
    // the session, so it is undone at the end.
    runStatement(db, QStringLiteral("SET work_mem = '256MB'"));
    // Used by the index build on bench_fis and by the VACUUM at the end, which is why it is reset
    // only after that.
    runStatement(db, QStringLiteral("SET maintenance_work_mem = '512MB'"));
    // Temporary tables live as long as the connection. An earlier load that stopped halfway on
    // this connection would have left some behind, and the plain CREATE TEMP TABLE statements
    // would then fail.
    runStatement(db, QStringLiteral("DROP TABLE IF EXISTS bench_v, bench_fis, bench_seri, bench_eldeki, bench_max"));

    // Caption of the last statement that ran, empty until the first one. Skipped steps do not
    // touch it, so a pending time is still reported under the right name.
    QString lastStep;
    QElapsedTimer stepTimer;
    stepTimer.start();
    // Position in kSteps, counted for skipped entries as well, because one entry is recognised by
    // its position further down.
    int index = 0;
    for (const auto &step : kSteps) {
        const QString caption = QString::fromUtf8(step[0]);
        // Captions that a products-only load keeps. They stand on their own: settings creates
        // bench_v, the lookup and product groups supply the ids that products refer to, and
        // identities builds its own helper table. A caption renamed in kSteps must be renamed here
        // too, or its step silently drops out of the products-only load.
        static const QStringList productSteps = {QStringLiteral("settings"), QStringLiteral("lookup groups"),
                                                 QStringLiteral("products"), QStringLiteral("prices"),
                                                 QStringLiteral("identities")};
        // Nothing is skipped unless productsOnly is set, so withParties matters only together with
        // it. Parties can be added to such a load because they need just the volumes and the
        // lookup groups, both of which are kept.
        if (v.productsOnly && !productSteps.contains(caption)
            && !(v.withParties && caption == QLatin1String("parties"))) {
            // The count has to move on here too; otherwise the position test below would no longer
            // match the entry it is meant for if a step ahead of it were skipped.
            ++index;
            continue;
        }
        // Neighbouring statements with the same caption count as one step, so a time is reported
        // only when the caption changes. The six statements captioned "documents", from the seed
        // to the mirrored swaps, come out as a single figure. Statements that share a caption
        // should therefore stay next to each other.
        if (caption != lastStep && !lastStep.isEmpty()) {
            // Reporting is optional: a caller that wants no output passes an empty callback.
            if (progress)
                progress(lastStep, stepTimer.nsecsElapsed() / 1e9);
            // Restarted after the callback, so the time spent printing is not charged to the next
            // step.
            stepTimer.restart();
        }
        lastStep = caption;
        // The statements hold Turkish letters, in names such as 'İlaç' and in product names, so
        // the bytes must be read as UTF-8. Reading them as Latin-1 would store garbled text and
        // make searches over those names meaningless.
        QString sql = QString::fromUtf8(step[1]);
        // This step needs a helper table that its SQL only reads. It is built here, just before
        // use, because the largest ids are known only when all other steps have finished.
        if (caption == QLatin1String("identities")) {
            // The sequences of the identity columns start after the generated ids.
            QStringList parts;
            // This list must match the names in the identities statement. A table named there but
            // absent here would find no row, count as 0 and have its sequence set back to 1, so
            // the next insert would collide with loaded ids. The names are lower case, as
            // PostgreSQL folds unquoted names, and they are compared as text.
            for (const char *t : {"grup", "stok_urun_grubu", "stok", "stok_fiyat", "caribase", "stok_fis",
                                  "stok_hareket", "seri_miad", "seri_miad_hareket", "ckbhareket", "resmi_fatura",
                                  "resmi_fatura_hareket", "ebelge"})
                parts << QStringLiteral("SELECT '%1'::text AS name, max(id) AS id FROM %1").arg(QLatin1String(t));
            // One row per table. max(id) over an empty table still gives a row, with a null that
            // the statement turns into 0. The sequences are set to max + 1 with "not yet used", so
            // that value is the next one handed out: after 1,000 products the next is 1001, and
            // for a table left empty by a products-only load it is 1.
            runStatement(db, QStringLiteral("CREATE TEMP TABLE bench_max AS ") + parts.join(QStringLiteral(" UNION ALL ")));
        }
        // Entry 1 is the insert into bench_v, the only statement with question marks; a step
        // placed ahead of it needs this number changed. The values bind by position, and since all
        // are integers, swapping two raises no error but gives the wrong volumes. The party ranges
        // follow from them: with 50 institutions, 200 accounts and 1,000 doctors, accounts start
        // at 51, doctors at 251 and patients at 1251.
        if (index++ == 1)
            runStatement(db, sql, {v.products, v.movements, v.documents, v.prescriptions, v.patients, v.doctors,
                                   v.institutions, v.accounts});
        else
            runStatement(db, sql);
    }
    // The loop reports a step when the next one begins, so the last step still has to be reported
    // here.
    if (progress)
        progress(lastStep, stepTimer.nsecsElapsed() / 1e9);

    // Triggers and foreign keys act again from here on, including for the summary functions called
    // below. The rows already loaded are not checked afterwards. RESET returns to the session's
    // default rather than to a fixed value.
    runStatement(db, QStringLiteral("RESET session_replication_role"));
    // IF EXISTS is needed because a products-only load never creates the document and serial
    // tables. Dropping them now also frees their space at once instead of when the connection
    // closes.
    runStatement(db, QStringLiteral("DROP TABLE IF EXISTS bench_v, bench_fis, bench_seri, bench_eldeki, bench_max"));
    // The load went past the summaries' triggers: the quantity, sale price,
    // card sums, packs' accounts, purchase costs and the product list's figures are built once from the rows (where the database objects exist).
    runStatement(db, QStringLiteral(
        "DO $$ BEGIN "
        "IF to_regproc('dbo.stokbakiyeozetiniyenile') IS NOT NULL THEN PERFORM dbo.StokBakiyeOzetiniYenile(); END IF; "
        "IF to_regproc('dbo.stoksatisfiyatiozetiniyenile') IS NOT NULL THEN PERFORM dbo.StokSatisFiyatiOzetiniYenile(); END IF; "
        "IF to_regproc('dbo.caribakiyeozetiniyenile') IS NOT NULL THEN PERFORM dbo.CariBakiyeOzetiniYenile(); END IF; "
        "IF to_regproc('dbo.serimiadsoncariozetiniyenile') IS NOT NULL THEN PERFORM dbo.SeriMiadSonCariOzetiniYenile(); END IF; "
        "IF to_regproc('dbo.stokalismaliyetiozetiniyenile') IS NOT NULL THEN PERFORM dbo.StokAlisMaliyetiOzetiniYenile(); END IF; "
        "IF to_regproc('dbo.stoklisteozetiniyenile') IS NOT NULL THEN PERFORM dbo.StokListeOzetiniYenile(); END IF; "
        "END $$"));
    // Leaves the rebuilding of the summaries out of the figure reported for the vacuum.
    stepTimer.restart();
    // Setting the totals rewrote the STOK_FIS rows and left their old versions behind. VACUUM
    // clears those and marks pages as visible to all, which index-only scans depend on, and
    // ANALYZE gives the planner the real table sizes. Without this the first measurements would
    // run against a database in a state that autovacuum changes later.
    runStatement(db, QStringLiteral("VACUUM ANALYZE"));
    // Reported under its own caption, as it is not an entry of kSteps.
    if (progress)
        progress(QStringLiteral("vacuum analyze"), stepTimer.nsecsElapsed() / 1e9);
    // A benchmark may go on measuring on this connection: with the server's
    // memory settings, as the program has them.
    runStatement(db, QStringLiteral("RESET work_mem"));
    // Comes after the VACUUM, which still works with the larger value.
    runStatement(db, QStringLiteral("RESET maintenance_work_mem"));
}

// The returned callback captures nothing, so it can be kept and called for as long as the caller
// likes.
GeneratorProgress PrintedProgress()
{
    // Called with the caption of a finished step and its time in seconds, not milliseconds as in
    // the report helpers below.
    return [](const QString &step, double seconds) {
        std::printf("  generated %-20s %6.1f s\n", qPrintable(step), seconds);
        // When stdout goes to a file or a pipe it is buffered in blocks, and without the flush a
        // long load would show nothing until much later.
        std::fflush(stdout);
    };
}

// Takes a copy because it sorts, so the caller's runs keep their order. With an even number of
// runs it returns the upper of the two middle values, not their mean: 4, 1, 3, 2 sorts to 1, 2, 3,
// 4, and index 4 / 2 = 2 gives 3.
double MedianOf(std::vector<double> times)
{
    // An empty vector has no middle element to read, so the result is 0.
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Prints one result line. The verdict is the caller's: aGoal is only text for the column and is
// not compared with aMs, so the two have to be kept in agreement by whoever calls this.
void ReportFigure(const QString &aName, double aMs, const QString &aGoal, bool aMet, const QString &aNote)
{
    // The widths are minimums that line up the columns. A longer name is printed whole and pushes
    // the rest of its line to the right.
    std::printf("  %-60s %10.1f ms  %-10s %-6s %s\n", qPrintable(aName), aMs, qPrintable(aGoal), aMet ? "met" : "MISSED",
                qPrintable(aNote));
    std::fflush(stdout);
}

// Builds the goal text and the verdict from the same number, so the two cannot disagree. The limit
// itself still counts as met: with a goal of 50 a median of 50.0 passes and 50.1 is missed. The
// goal prints without needless zeros, as "<= 50 ms" or "<= 2.5 ms".
void ReportMedian(const QString &aName, const std::vector<double> &aRunsMs, double aGoalMs)
{
    const double median = MedianOf(aRunsMs);
    ReportFigure(aName, median, QStringLiteral("<= %1 ms").arg(aGoalMs), median <= aGoalMs);
}

// Unlike ReportMedian, the caller writes the goal text, and the median must be strictly below
// aGoalMs: a median of 50 with a goal of 50 is reported as MISSED. A goal of 0 or less means there
// is nothing to compare with, and the verdict column stays blank. The slowest run is shown for
// information and does not affect the verdict.
void ReportRuns(const QString &aName, const std::vector<double> &aRunsMs, const QString &aGoal, double aGoalMs,
                const QString &aNote)
{
    const double median = MedianOf(aRunsMs);
    // max_element returns the end iterator for an empty vector, which must not be dereferenced.
    const double slowest = aRunsMs.empty() ? 0 : *std::max_element(aRunsMs.begin(), aRunsMs.end());
    std::printf("  %-60s median of %zu %10.1f ms  slowest %10.1f ms  %-10s %-6s %s\n", qPrintable(aName), aRunsMs.size(),
                median, slowest, qPrintable(aGoal), aGoalMs <= 0 ? "" : median < aGoalMs ? "met" : "MISSED", qPrintable(aNote));
    std::fflush(stdout);
}

// Runs one query with values bound to its question marks in order and returns it already executed,
// placed before the first row, so the caller starts with next(). Read the rows before running
// anything else on the same connection: with Qt's PostgreSQL driver, a forward-only result still
// being read is lost when another query starts.
QSqlQuery RunQuery(QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q(db);
    // Has to be set before the query is executed. It spares the driver from keeping rows for
    // moving back, so large results cost less memory and time; in return the caller can step
    // forward only.
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    // A refused query becomes an exception with the database's own text, so callers need not test
    // the returned query. The SQL is not part of the message, unlike in runStatement.
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    return q;
}

// Makes sure a number series exists under aKey. A new series starts with a last number of 0. One
// that is already there is left as it is, prefix, length and last number included, so repeated
// calls do not set its counter back.
void AddNumberSeries(QSqlDatabase &db, const QString &aKey, const QString &aPrefix, int aLength)
{
    // The values follow the column order, where the length comes before the prefix, not the order
    // of this function's parameters. The key is bound twice: once as the value to insert and once
    // for the check that it is not there yet.
    RunQuery(db,
             QStringLiteral("INSERT INTO KAYIT_NUMARASI (ROW_VERSION, ANAHTAR, TOPLAM_UZUNLUK, ON_EK, SON_NUMARA, SIFIRLA_DOLDUR) "
                            "SELECT 1, ?, ?, ?, 0, 'T' WHERE NOT EXISTS (SELECT 1 FROM KAYIT_NUMARASI WHERE ANAHTAR = ?)"),
             {aKey, aLength, aPrefix, aKey});
}

// Points this process, and any it starts later, at a deployment inside aFolder. The folder must
// already exist, because opening the file does not create it; the data folder is merely named in
// the file, not created. On false neither environment variable has been changed. Call it before
// the code that reads these variables.
bool UseTemporaryDeployment(const QString &aFolder)
{
    QFile ini(QDir(aFolder).filePath(QStringLiteral("deployment.ini")));
    // WriteOnly empties an existing file, so a second call with the same folder replaces the
    // earlier settings instead of adding to them.
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    // The file's content is written as UTF-8, while the paths in the environment variables below
    // use the system's file name encoding, since those are read as file names.
    ini.write(QStringLiteral("[Database]\nDataFolder=%1\n").arg(QDir(aFolder).filePath(QStringLiteral("data"))).toUtf8());
    // Closing writes out the buffered text, so the file is complete before its path is published.
    // The object still knows its file name afterwards.
    ini.close();
    qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
    // The Medula pipe's socket of this run: a program started by another
    // test or benchmark of the same user must not answer it (its "Pipe
    // Error" dialog would wait for a click).
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(aFolder));
    return true;
}

double OptionValue(int argc, char **argv, const char *aName, double aFallback)
{
    // Starts at 1 to pass over the program's name and stops one short of the end, so that argv[i +
    // 1] is a real argument. A name given last, with no value after it, therefore counts as
    // absent.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == aName)
            return QByteArray(argv[i + 1]).toDouble();
    return aFallback;
}

} // namespace kalmora::bench
