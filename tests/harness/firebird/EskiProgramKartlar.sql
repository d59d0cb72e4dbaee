-- Cards of the earlier program's database: doctors, accounts, institutions and patients
-- over the cases their steps branch on. Text columns without a character set get their
-- Windows-1254 bytes as hex literals.

-- Groups: a doctor branch (13), a unit (14) that doctors and patients both use, special
-- groups of doctors (30), accounts (36, with a case twin and an empty name), institutions (33)
-- and patients (27), an e-mail address (40).
INSERT INTO "GROUP" ("ID", "OWNERID", "GROUPCODE", "GROUPNAME") VALUES (200, 13, 'B1', 'KARDİYOLOJİ');
INSERT INTO "GROUP" ("ID", "OWNERID", "GROUPCODE", "GROUPNAME") VALUES (201, 14, 'U1', 'DAHİLİYE ÜNİTESİ');
INSERT INTO "GROUP" ("ID", "OWNERID", "GROUPCODE", "GROUPNAME") VALUES (202, 30, 'DO1', 'VIP DOKTOR');
INSERT INTO "GROUP" ("ID", "OWNERID", "GROUPCODE", "GROUPNAME") VALUES (203, 36, 'CO1', 'ANLAŞMALI');
INSERT INTO "GROUP" ("ID", "OWNERID", "GROUPCODE", "GROUPNAME") VALUES (204, 36, 'CO2', 'anlaşmalı');
INSERT INTO "GROUP" ("ID", "OWNERID", "GROUPCODE", "GROUPNAME") VALUES (205, 36, 'CO3', '');
INSERT INTO "GROUP" ("ID", "OWNERID", "GROUPCODE", "GROUPNAME") VALUES (206, 33, 'KO1', 'KAMU KURUMU');
INSERT INTO "GROUP" ("ID", "OWNERID", "GROUPCODE", "GROUPNAME") VALUES (207, 27, 'HO1', 'KRONİK');
INSERT INTO "GROUP" ("ID", "OWNERID", "GROUPCODE", "GROUPNAME") VALUES (208, 40, 'E1', 'depo@ornek.com.tr');

-- Accounts: a wholesaler with two branches and a credit balance, a pharmacy sharing the code
-- of account 7, an account of an unknown type, the accounts of an institution and a doctor.
INSERT INTO "CARI" ("ID", "HESKODU", "CARIHESAPTIPI", "HESUNVANI", "YETKILI", "DURUM", "IL", "ILCE", "MODEM", "KREDILIMITI", "ISKONTO", "VERESIYE", "CARIOZELGRUP1ID", "EMAILID", "DOGUMTAR", "GLNNO")
  VALUES (8, ' C002 ', 1, 'SELCUK DEPO', ' ALİ BEY ', 1, 'İSTANBUL', 'KADIKÖY', '05321112233', 15000.5, 2.5, 1, 204, 208, '1850-01-01', '8680000000011');
INSERT INTO "SUBE" ("ID", "DEPOID", "SUBEADI", "GLNNO") VALUES (1, 8, 'ANADOLU', '8680000000028');
INSERT INTO "SUBE" ("ID", "DEPOID", "SUBEADI", "GLNNO") VALUES (2, 8, 'AVRUPA', '8680000000035');
INSERT INTO "CARIBKY" ("ID", "CARIKARTID", "FATURAALACAK", "NAKITBORC") VALUES (10, 8, 10, 2.5);
INSERT INTO "CARI" ("ID", "HESKODU", "CARIHESAPTIPI", "HESUNVANI", "DURUM") VALUES (9, 'C001', 4, 'KOMSU ECZANE', 0);
INSERT INTO "CARI" ("ID", "HESKODU", "CARIHESAPTIPI", "HESUNVANI", "DURUM") VALUES (10, 'C010', 9, 'BILINMEYEN TIP', 1);
INSERT INTO "CARI" ("ID", "HESKODU", "CARIHESAPTIPI", "HESUNVANI", "DURUM", "IL") VALUES (30, 'K001', 2, 'SGK ISTANBUL', 1, 'İSTANBUL');
INSERT INTO "CARIBKY" ("ID", "CARIKARTID", "FATURABORC") VALUES (11, 30, 50);
INSERT INTO "CARI" ("ID", "HESKODU", "CARIHESAPTIPI", "HESUNVANI", "DURUM") VALUES (32, 'D002', 3, 'DR AHMET', 1);
INSERT INTO "CARIBKY" ("ID", "CARIKARTID", "ACIKHESAPBORC") VALUES (12, 32, 33.3);

-- Institution: a rate of 12.5 that keeps its decimals, rounding kind 2, print order 3.
INSERT INTO "KURUM" ("ID", "CARIKARTID", "SAYMANLIKKODU", "OZELEMKHASKATPAYI", "ILACCALHASKATPAYI", "HASTATIPI", "KRMFIYYUVTIPI", "HKPYUVTIPI", "DOKUMDESIRALAMATIPI", "KURUMOZELGRUP1ID", "ISKURUNDEN", "RECKAYITGUNU", "SOZLESMETARIHI")
  VALUES (1, 30, '123456', 12.5, 20, 1, 2, 7, 3, 206, 1, 15, '2020-02-03');

-- Doctors: one whose branch and unit are found by the groups' names, in a city the address
-- list lacks.
INSERT INTO "DOKTOR" ("ID", "KODU", "ADI", "SADI", "CARIKARTID", "BRANSID", "UNITEID", "DOKTOROZELGRUP1ID", "IL", "ILCE", "DURUM")
  VALUES (2, ' D002', 'AHMET ', 'ÖZ', 32, 200, 201, 202, 'YENİKENT', 'MERKEZ', 1);

-- Patients' accounts: one without any patient (three words, the first again at the end), one
-- with an empty title, one whose only patient is not named in its title.
INSERT INTO "CARI" ("ID", "HESKODU", "CARIHESAPTIPI", "HESUNVANI", "DURUM") VALUES (23, 'H023', 0, x'4f4b54415920de454e', 1);
INSERT INTO "CARIBKY" ("ID", "CARIKARTID", "DEVIRBORC") VALUES (13, 23, 40);
INSERT INTO "CARI" ("ID", "HESKODU", "CARIHESAPTIPI", "HESUNVANI", "DURUM") VALUES (24, 'H024', 0, x'414cdd2043414e20414cdd', 1);
INSERT INTO "CARI" ("ID", "HESKODU", "CARIHESAPTIPI", "HESUNVANI", "DURUM") VALUES (25, '   ', 0, '', 1);

-- Patients: a third one on account 20 (only the first is named in its title), one on the
-- account without a named patient, one with an institution.
INSERT INTO "HASTA" ("ID", "KODU", "ADI", "SADI", "CARIKARTID", "KURUMKARTID", "HASTATIPI", "HASTAOZELGRUP1ID", "IL", "ILCE", "DURUM")
  VALUES (4, 'H004', 'MEHMET', 'YILMAZ', 20, 1, 1, 207, 'İSTANBUL', '', 1);
INSERT INTO "HASTA" ("ID", "KODU", "ADI", "SADI", "CARIKARTID", "HASTATIPI", "DURUM") VALUES (5, '', 'ELİF', 'ŞEN', 23, 3, 1);
COMMIT;
