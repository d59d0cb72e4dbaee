-- Rows a move-over must not lose: two expiry-only batches and two lot-only batches of
-- one product, two products sharing a barcode with an owed drug of the second, birth
-- dates missing and written as the old program's empty date, bytes Windows-1254 lacks
-- in a declared Windows-1254 column and in one without a character set.

-- Expiry-only batches (no serial, no lot) of one product, and lot-only batches of another.
INSERT INTO "STOK" ("ID", "BARKOD1", "URUNADI", "URUNGRUPID", "KDVORANI", "ICADEDI", "RAFMEVCUDU", "DURUM")
  VALUES (60, '8690000000608', 'MİADLI KREM', 100, 2, 1, 2, 1);
INSERT INTO "STK_SERI" ("ID", "STOKKARTID", "BARKOD", "SERINO", "MIADTARIHI", "PARTINO", "DURUM", "ISMIAD", "ISGECICI") VALUES (60, 60, '8690000000608', NULL, '2026-06-24', NULL, 0, 1, 0);
INSERT INTO "STK_SERI" ("ID", "STOKKARTID", "BARKOD", "SERINO", "MIADTARIHI", "PARTINO", "DURUM", "ISMIAD", "ISGECICI") VALUES (61, 60, '8690000000608', '', '2026-02-23', '', 0, 1, 0);
INSERT INTO "STOK" ("ID", "BARKOD1", "URUNADI", "URUNGRUPID", "KDVORANI", "ICADEDI", "RAFMEVCUDU", "DURUM")
  VALUES (61, '8690000000615', 'PARTİLİ ŞURUP', 100, 2, 1, 0, 1);
INSERT INTO "STK_SERI" ("ID", "STOKKARTID", "BARKOD", "SERINO", "MIADTARIHI", "PARTINO", "DURUM", "ISMIAD", "ISGECICI") VALUES (62, 61, '8690000000615', '', '2027-01-31', 'L1', 1, 0, 0);
INSERT INTO "STK_SERI" ("ID", "STOKKARTID", "BARKOD", "SERINO", "MIADTARIHI", "PARTINO", "DURUM", "ISMIAD", "ISGECICI") VALUES (63, 61, '8690000000615', NULL, '2027-01-31', 'L2', 1, 0, 0);

-- Two products on one barcode; the patient owes two of the second.
INSERT INTO "STOK" ("ID", "BARKOD1", "URUNADI", "URUNGRUPID", "KDVORANI", "ICADEDI", "RAFMEVCUDU", "DURUM")
  VALUES (62, '8690000000622', 'DEMA 20 MG 14 TABLET', 100, 2, 1, 5, 1);
INSERT INTO "STOK" ("ID", "BARKOD1", "URUNADI", "URUNGRUPID", "KDVORANI", "ICADEDI", "RAFMEVCUDU", "BORCILACMEVCUT", "DURUM")
  VALUES (63, '8690000000622', 'DEMA 20 MG 14 MERHEM', 100, 2, 1, 3, 2, 1);
INSERT INTO "HASTA" ("ID", "KODU", "ADI", "SADI", "CARIKARTID", "DURUM", "DOGUMTAR")
  VALUES (60, 'H060', 'FATMA', 'DEMİR', -1, 1, NULL);
INSERT INTO "STOKHAR" ("ID", "ISLEMYERI", "ISLEMTARIHI", "ISLEMNO", "URUNKARTID", "CARIKARTID", "RAFAGIRENCIKAN", "FIYAT", "ACIKLAMA")
  VALUES (60, 27, '2022-04-01', 60, 63, 60, 2, 30.5, 'borç');

-- Birth dates: the old program's empty date, a day before 1900, a real one.
INSERT INTO "HASTA" ("ID", "KODU", "ADI", "SADI", "CARIKARTID", "DURUM", "DOGUMTAR", "EVLILIKTAR")
  VALUES (61, 'H061', 'CAN', 'ARI', -1, 1, '1899-12-30', NULL);
INSERT INTO "HASTA" ("ID", "KODU", "ADI", "SADI", "CARIKARTID", "DURUM", "DOGUMTAR", "EVLILIKTAR")
  VALUES (62, 'H062', 'EDA', 'KUŞ', -1, 1, '1850-06-01', '1899-12-30');
INSERT INTO "HASTA" ("ID", "KODU", "ADI", "SADI", "CARIKARTID", "DURUM", "DOGUMTAR", "EVLILIKTAR")
  VALUES (63, 'H063', 'NUR', 'TAŞ', -1, 1, '1975-03-04', '2001-09-10');

-- 0x81 in a product's name (WIN1254), 0x8D in a patient's address (no character set).
INSERT INTO "STOK" ("ID", "BARKOD1", "URUNADI", "URUNGRUPID", "KDVORANI", "ICADEDI", "RAFMEVCUDU", "DURUM")
  VALUES (64, '8690000000646', CAST(x'4b52454d2081204a454cdd' AS VARCHAR(250) CHARACTER SET WIN1254), 100, 2, 1, 1, 1);
INSERT INTO "HASTA" ("ID", "KODU", "ADI", "SADI", "CARIKARTID", "DURUM", "ADRES1")
  VALUES (64, 'H064', 'ALİ', 'SU', -1, 1, x'c7fd6e61728d');
COMMIT;
