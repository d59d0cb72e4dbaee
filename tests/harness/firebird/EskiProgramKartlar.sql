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

-- The pharmacy's settings: flags written as t/true/yes, numbers that are not numbers, a Turkish
-- decimal comma, wholesaler numbers in and out of range, e-invoice accounts with and without
-- their customer code; the default cards by old id (account 9 shares its code with 7).
UPDATE "AYAR" SET "EXTRAINFO" = "EXTRAINFO" || ASCII_CHAR(13) || ASCII_CHAR(10) || 'TCKimlikNo=12345678901' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'KrmIskUrunden=t' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'MuadilOrani=abc' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'IrsRuhKon= 3 ' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'RapIlacTakibi=true' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'RecSeriProtoNo=yes' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'WS_UserName=eczane1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'WS_EPassword=eGizli' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'WS_GLN=8680000000999' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'WS_Alis=https://its.example/alis' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'WS_SeriSilmeGun=30' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'ProvsizKurum=7' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'OS_UserNameMC=mapfre' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'OS_PasswordMC=mapfreSifre' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'GSSKurumKartID=1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'TskKurumKartID=99' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'CalisilacakDepolar=0,4,62,70' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'aeiEF_Selcuk_EczKod=SEL01' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'aeiEF_Selcuk_Sifre=sel' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'EF_Edak_MusKod=M1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'EF_Edak_EczKod=E1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'aeiEF_Hedef_Sifre=' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'AktarimdaUrunGrupID=103' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'ParaBirimi=TL' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'FiyOnHane=2' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'FiyYuvTabani=5' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'MinFiyat1=1,25' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'FiyKOran2=12.5' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'PerFiy3=x' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'SMS_FirmaID=1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'YaziciUyarisi=2' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'YedekSekli=1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'YedekPeriyodu=7' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'YedekOtomatik=T' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'IrsKarHesTipi=1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'KaydedilecekDizin=C:\Yedek',
  "RECETEKAYITGUNU" = 10, "STKMINUYARISI" = 1, "STKYOKUYARISI" = 0, "DEFIL" = 'İSTANBUL', "ICBIRIMID" = 5 WHERE "ID" = 1;
UPDATE "FIRMA" SET "SSKDOKTORID" = 2, "CARIKARTID" = 8, "TAKASECZID" = 9, "SSKKURUMKARTID" = 1, "RAFTAKIP" = 1, "ISIMS" = 1,
  "IMSAYTARIH" = '2022-04-01', "EMAILID" = 208, "CARIOZELGRUP1" = 'Bölge' WHERE "ID" = 1;
COMMIT;
