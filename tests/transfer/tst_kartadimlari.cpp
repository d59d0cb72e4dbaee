// The card steps of the transfer on a new database of the whole model:
// cities, the look-up groups of doctors, accounts, institutions and
// patients, the cards with their opening balances and family heads, the
// repair of shared codes and the reimbursement institution.

#include "common/ApplicationConsts.h"
#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "data/ParametreService.h"
#include "db/DBFeeder.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "transfer/DataAktarim.h"
#include "transfer/DataAktarimDM.h"
#include "transfer/DataAktarimServices.h"
#include "transfer/FirebirdVeritabani.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/FbFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::scalar;

// One transfer run serves every test here: initTestCase builds the old database, runs the steps
// into FDb and keeps the TDataAktarim, and the later slots only read what that left behind. Qt
// Test calls the slots in declaration order and skips them when initTestCase fails, so no test
// meets a half-made database. A test that wrote to FDb would change the counts of those after it.
class tst_KartAdimlari : public QObject {
    Q_OBJECT

    QTemporaryDir FKlasor;
    QSqlDatabase FDb;
    // Declared before FManager, which is built on it: members are destroyed in reverse order, so
    // the manager goes first even if cleanupTestCase did not run.
    std::unique_ptr<kalmora::orm::Connection> FConnection;
    std::unique_ptr<kalmora::orm::ObjectManager> FManager;
    std::unique_ptr<TDataAktarim> FAktarim;
    // Filled by the AdimBasligi callback while the steps run, one entry per call, so the position
    // in the list is the order of the steps.
    QStringList FBasliklar;
    bool FBasarili = false;

    QVariant deger(const QString &aSql, const QVariantList &aParams = {}) { return scalar(FDb, aSql, aParams); }
    // A NULL result becomes an empty text. The queries join their columns with ||, where one NULL
    // makes the whole value NULL, so a look-up that finds nothing fails the comparison unless the
    // query wraps it in coalesce.
    QString metin(const QString &aSql) { return deger(aSql).toString(); }

private slots:
    void initTestCase()
    {
        kalmora::test::firebirdKilitKlasoru();
        const QString eski = FKlasor.filePath(QStringLiteral("Eczane.fdb"));
        kalmora::test::eskiProgramVeritabani(eski);

        RegisterEntityModel();
        FDb = kalmora::test::objectsDatabase();
        FConnection = std::make_unique<kalmora::orm::Connection>(FDb);
        FManager = std::make_unique<kalmora::orm::ObjectManager>(*FConnection);
        {
            // The starting entities are committed in a block of their own, so this transaction
            // object is gone before the next card is saved and the run finds the rows already in
            // place.
            auto tx = FConnection->BeginTransaction();
            TDBFeeder::GetInstance().CreateInitialEntities(*FManager);
            tx->Commit();
            FManager->Clear();
        }
        {
            // A card the database had, with a code that old cards share.
            TCariServiceEx cari(*FManager);
            cari.New();
            // H001 is also used by old cards. This card must keep the code and the newcomers must
            // give it up, which the shared-code rows of kartlar check.
            cari.Entity()->SetKod(QStringLiteral("H001"));
            cari.Entity()->SetHesapUnvani(QStringLiteral("ÖNCEKİ KART"));
            cari.Save();
            FManager->Clear();
        }
        // Kept as a member because later tests still ask it for the log, the run's time stamp and
        // the list of family heads.
        FAktarim = std::make_unique<TDataAktarim>();
        TDataAktarim::TVademecumHesabi v;
        v.KullaniciAdi = QStringLiteral("vdm");
        v.KullaniciSifresi = QStringLiteral("vdmSifre");
        // The account does not come from the old database. It has to be set before the steps run,
        // and parametreler expects the same three values back, the date as 2027-01-31.
        v.AbonelikBitisTarih = QDateTime(QDate(2027, 1, 31), QTime(0, 0));
        FAktarim->SetVademecumHesabi(v);
        TDataAktarim::TGeriBildirim g;
        // Must be set before AdimlariCalistir, since basliklar has no other record of the
        // headings.
        g.AdimBasligi = [this](const QString &b) { FBasliklar << b; };
        FAktarim->SetGeriBildirim(g);
        TFirebirdVeritabani fb(eski);
        fb.SurumuDogrula();
        // Copies the old tables into the kalmora_fb schema of FDb. The steps below are given FDb
        // but not fb, so the copy has to be there first; altinSayilar and eskiKodlar read it again
        // later.
        FAktarim->AraVeritabaniniHazirla(fb, FDb);
        FBasarili = FAktarim->AdimlariCalistir(FDb, *FManager);
        // A failure shows the last six log lines. With fewer than six the start is negative and
        // mid returns the whole list.
        QVERIFY2(FBasarili, qPrintable(FAktarim->Log().mid(FAktarim->Log().size() - 6).join(u'\n')));
    }

    // Releases in the reverse order of creation: the manager was built on the connection, so it
    // goes before it, and the application singleton goes last.
    void cleanupTestCase()
    {
        FAktarim.reset();
        FManager.reset();
        FConnection.reset();
        TAppManager::FreeInstance();
    }

    // The steps name themselves in the run's order.
    void basliklar()
    {
        // The list is a subsequence, not the full list of headings: other steps may stand between
        // these, but these must appear in this order.
        const QStringList beklenen{QStringLiteral("Şehir Bilgileri"), QStringLiteral("Doktor Branş"),
                                   QStringLiteral("Doktor Özel Grup 3"), QStringLiteral("Doktor"),
                                   QStringLiteral("Cari Özel Grup 1"), QStringLiteral("Cari"),
                                   QStringLiteral("Kurum Özel Grup 3"), QStringLiteral("Kurum"),
                                   QStringLiteral("Hasta Yakınlık"), QStringLiteral("Hasta Kurum Memur Ünite"),
                                   QStringLiteral("Hasta"), QStringLiteral("Aynı Kodlu Kartlar")};
        int son = -1;
        for (const QString &b : beklenen) {
            // The search starts after the last hit, so an earlier heading of the same text cannot
            // satisfy a later one. indexOf compares whole entries, so "Doktor" does not match
            // "Doktor Branş". A missing heading gives -1, which is never above son.
            const int i = FBasliklar.indexOf(b, son + 1);
            QVERIFY2(i > son, qPrintable(b + QStringLiteral(" in ") + FBasliklar.join(u',')));
            son = i;
        }
        // Both patient steps say "Hasta".
        QCOMPARE(FBasliklar.count(QStringLiteral("Hasta")), 2);
        // The delivered address list comes first: Türkiye's 81 cities are there
        // before the old names are looked up, so none is reported missing.
        QVERIFY(FAktarim->Log().filter(QStringLiteral("Adres listesi bulunamadı")).isEmpty());
        // At least 81 rather than exactly 81, because the run can add cities under Türkiye: the
        // old name YENİKENT, unknown to the delivered list, ends up there too.
        QVERIFY(deger(QStringLiteral("SELECT count(*) FROM GRUP s JOIN GRUP u ON u.ID = s.UST_GRUP_ID "
                                     "WHERE s.GRUP_TYPE = 'ADR_SEHIR' AND u.ACIKLAMA = 'Türkiye'")).toInt() >= 81);
    }

    // Golden counts and sums against the interim copy of the old tables.
    void altinSayilar()
    {
        const auto n = [&](const QString &aSql) { return deger(aSql).toInt(); };
        // A tail for count queries, which must give the card table the alias x. It keeps only
        // cards made by user 1 at the run's exact stamp, milliseconds included, so the H001 card
        // saved before the run is not counted.
        const QString run = QStringLiteral(" JOIN CARIBASE b ON b.ID = x.CARI_ID WHERE b.CREATOR_USER_ID = 1 AND b.CREATION_TIME = '%1'")
                                .arg(FAktarim->AktarimTarihi().toString(Qt::ISODateWithMs));
        // Patients: every old patient and every account without a patient card.
        const int kartsiz = n(QStringLiteral("SELECT count(*) FROM kalmora_fb.CARI C WHERE coalesce(C.CARIHESAPTIPI, 0) = 0 AND NOT EXISTS "
                                             "(SELECT 1 FROM kalmora_fb.HASTA H WHERE H.CARIKARTID = C.ID AND H.ADI <> '' "
                                             "AND position(upper(H.ADI) IN upper(C.HESUNVANI)) > 0)"));
        // An account of type 0 or NULL counts as having no card unless a patient points to it and
        // that patient's name occurs in the account's title, ignoring case. A link with another
        // name is therefore not enough. These four are the cards with FB_ID 0 in the "kartsız
        // cariler" row.
        QCOMPARE(kartsiz, 4);
        QCOMPARE(n(QStringLiteral("SELECT count(*) FROM HASTA x") + run),
                 n(QStringLiteral("SELECT count(*) FROM kalmora_fb.HASTA")) + kartsiz);
        // Doctors go over one for one: no card is added or dropped, unlike the patients above and
        // the institutions and accounts below.
        QCOMPARE(n(QStringLiteral("SELECT count(*) FROM DOKTOR x") + run), n(QStringLiteral("SELECT count(*) FROM kalmora_fb.DOKTOR")));
        // Institutions and the reimbursement one.
        QCOMPARE(n(QStringLiteral("SELECT count(*) FROM KURUM x") + run), n(QStringLiteral("SELECT count(*) FROM kalmora_fb.KURUM")) + 1);
        // Accounts: not the patients', doctors' or institutions' own, and the retail one.
        QCOMPARE(n(QStringLiteral("SELECT count(*) FROM CARI x") + run),
                 n(QStringLiteral("SELECT count(*) FROM kalmora_fb.CARI C WHERE coalesce(C.CARIHESAPTIPI, 0) <> 0 "
                                  "AND C.ID NOT IN (SELECT CARIKARTID FROM kalmora_fb.DOKTOR WHERE CARIKARTID IS NOT NULL) "
                                  "AND C.ID NOT IN (SELECT CARIKARTID FROM kalmora_fb.KURUM WHERE CARIKARTID IS NOT NULL)")) + 1);
        // The family heads carry their accounts' balances above a cent.
        QCOMPARE(deger(QStringLiteral("SELECT round(sum(m.FARK)::numeric, 2)::text FROM CKBHAREKET m JOIN HASTA h ON h.CARI_ID = m.CARI_ID "
                                      "WHERE h.AILE_REISI_CARI_ID IS NULL")).toString(), QStringLiteral("165.40"));
        // Of the five opening movements in the "devir hareketleri" row, the heads' sum above is
        // 125.40 + 40.00 = 165.40. A balance left on a family member instead of the head would be
        // counted here.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM CKBHAREKET m JOIN HASTA h ON h.CARI_ID = m.CARI_ID WHERE h.AILE_REISI_CARI_ID IS NOT NULL")).toInt(), 0);
        QCOMPARE(FAktarim->AileReisiList().keys().size(), 5); // accounts 20, 21, 23, 24 and 25
        // The drugs a patient still owes: one owed-drug document on the patient's card with the old lines.
        QCOMPARE(deger(QStringLiteral("SELECT string_agg(s.FB_ID::text || ':' || h.MIKTAR::text || ':' || h.BRUT_FIYAT::text, ',') "
                                      "FROM STOK_FIS f JOIN HASTA p ON p.CARI_ID = f.CARI_ID JOIN CARIBASE b ON b.ID = p.CARI_ID "
                                      "JOIN STOK_HAREKET h ON h.STOK_FIS_ID = f.ID JOIN STOK s ON s.ID = h.STOK_ID "
                                      "WHERE f.FIS_TIPI = 9 AND b.FB_ID = 2")).toString(),
                 QStringLiteral("2:2:125.4"));
        // The query above looks only at patient 2. This count over the whole table shows that no
        // other card received such a document.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 9")).toInt(), 1);
    }

    // Each row is one query that yields a single text, usually several columns joined by colons,
    // so one comparison covers a whole card. FB_ID is the old table's own number and repeats
    // between card types (a doctor, an institution and a patient all have 1), so a query must also
    // join the table of its type.
    void kartlar_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("beklenen");
        // The queries hold Turkish letters in their literals, so they are read as UTF-8;
        // fromLatin1 would turn 'ANLAŞMALI' into a name that is not in the table.
        const auto satir = [](const char *aAd, const char *aSql, const QString &aBeklenen) {
            QTest::newRow(aAd) << QString::fromUtf8(aSql) << aBeklenen;
        };
        // The retail account stems from no old row and carries FB_ID -1. It is the extra one in
        // the account count of altinSayilar.
        satir("perakende carisi",
              "SELECT b.KOD || ':' || c.HESAP_UNVANI || ':' || c.YETKILI || ':' || c.GLN_NO || ':' || b.FB_ID || ':' || c.HESAP_TIPI "
              "FROM CARI c JOIN CARIBASE b ON b.ID = c.CARI_ID WHERE c.HESAP_UNVANI = 'Perakende Carisi'",
              QStringLiteral("Perakende:Perakende Carisi:Perakende:1298764574444:-1:%1").arg(int(chtDiger)));
        // Group, city and district are joined by id and printed by name. Only the birth date may
        // be missing and prints as 'yok'; a missing group or place would empty the whole text.
        satir("depo: kırpılmış kod, cep, tarih, grup, adres",
              "SELECT b.KOD || ':' || c.YETKILI || ':' || c.HESAP_TIPI || ':' || c.GSM || ':' || c.KREDI_LIMITI || ':' || c.ISKONTO "
              "|| ':' || c.VERESIYE || ':' || coalesce(c.DOGUM_TARIHI::date::text, 'yok') || ':' || g.ACIKLAMA || ':' || c.EMAIL || ':' || s.ACIKLAMA "
              "|| ':' || i.ACIKLAMA FROM CARI c JOIN CARIBASE b ON b.ID = c.CARI_ID LEFT JOIN GRUP g ON g.ID = c.OZEL_GRUP_1_ID "
              "LEFT JOIN GRUP s ON s.ID = c.SEHIR_ID LEFT JOIN GRUP i ON i.ID = c.ILCE_ID WHERE b.FB_ID = 8",
              QStringLiteral("C002:ALİ BEY:%1:05321112233:15000.5:2.5:T:yok:ANLAŞMALI:depo@ornek.com.tr:İSTANBUL:KADIKÖY")
                  .arg(int(chtDepolar)));
        // The branches hang on CARIBASE, where FB_ID 8 alone does not say which type of card it
        // is; the IN condition limits them to the account's.
        satir("depo şubeleri",
              "SELECT string_agg(s.ADI || ':' || s.GLN, ',' ORDER BY s.ADI) FROM CARI_SUBE s JOIN CARIBASE b ON b.ID = s.CARI_CARI_ID "
              "WHERE b.FB_ID = 8 AND b.ID IN (SELECT CARI_ID FROM CARI)",
              QStringLiteral("ANADOLU:8680000000028,AVRUPA:8680000000035"));
        satir("hesap tipleri: eczane, bilinmeyen",
              "SELECT string_agg(b.FB_ID || ':' || c.HESAP_TIPI || ':' || b.DURUM, ',' ORDER BY b.FB_ID) FROM CARI c "
              "JOIN CARIBASE b ON b.ID = c.CARI_ID WHERE b.FB_ID IN (9, 10)",
              QStringLiteral("9:%1:F,10:%2:T").arg(int(chtEczaneler)).arg(int(chtDiger)));
        satir("hasta, doktor ve kurum hesapları cari olmaz",
              "SELECT count(*) FROM CARI c JOIN CARIBASE b ON b.ID = c.CARI_ID WHERE b.FB_ID IN (20, 21, 23, 24, 25, 30, 32)",
              QStringLiteral("0"));
        // The first condition counts both spellings of the name, the second counts blank names
        // within the same group type. One merged group and no blank give 1. The inner SELECT must
        // find a single row, so a second 'ANLAŞMALI' ends in a database error, not in a count of
        // 2.
        satir("cari grubu: harf farkı tek grup, boş ad yok",
              "SELECT count(*) FROM GRUP WHERE ACIKLAMA IN ('ANLAŞMALI', 'anlaşmalı') OR (GRUP_TYPE = "
              "(SELECT GRUP_TYPE FROM GRUP WHERE ACIKLAMA = 'ANLAŞMALI') AND trim(coalesce(ACIKLAMA, '')) = '')",
              QStringLiteral("1"));
        satir("kurum: oranın küsuratı, kodlar",
              "SELECT b.KOD || ':' || k.ADI || ':' || k.SAYMANLIK || ':' || k.OZEL_EMEKLI_HKP || ':' || k.ILAC_CALISAN_HKP || ':' "
              "|| k.HASTA_TIPI || ':' || k.KRM_FIY_YUV_TIPI || ':' || k.HKPYUV_TIPI || ':' || k.DOKUM_SIRALAMA_TIPI || ':' "
              "|| k.KAMU_INDIRIM || ':' || k.REC_KAYIT_GUNU || ':' || k.SOZLESME_TARIHI::date || ':' || g.ACIKLAMA || ':' || s.ACIKLAMA "
              "FROM KURUM k JOIN CARIBASE b ON b.ID = k.CARI_ID LEFT JOIN GRUP g ON g.ID = k.OZEL_GRUP_1_ID "
              "LEFT JOIN GRUP s ON s.ID = k.SEHIR_ID WHERE b.FB_ID = 1",
              QStringLiteral("K001:SGK ISTANBUL:123456:12.5:20:%1:%2:%3:%4:T:15:2020-02-03:KAMU KURUMU:İSTANBUL")
                  .arg(int(htipEmekli)).arg(int(ytKucuk)).arg(int(ytYuvarlama)).arg(int(rbsGirisSirasi)));
        // Made by the run with FB_ID 0, this card is the extra institution in altinSayilar.
        satir("geri ödeme kurumu",
              "SELECT b.KOD || ':' || k.ADI || ':' || k.GLNNO || ':' || b.FB_ID FROM KURUM k JOIN CARIBASE b ON b.ID = k.CARI_ID "
              "WHERE b.KOD = 'GOK'",
              QStringLiteral("GOK:GERİ ÖDEME:8680001001774:0"));
        // The old code is " D002" with a leading blank, as eskiKodlar shows, and the new card has
        // it trimmed.
        satir("doktor: gruplar adıyla, yeni şehir",
              "SELECT b.KOD || ':' || d.ADI || ':' || d.SOYADI || ':' || br.ACIKLAMA || ':' || u.ACIKLAMA || ':' || o.ACIKLAMA || ':' "
              "|| s.ACIKLAMA || ':' || i.ACIKLAMA FROM DOKTOR d JOIN CARIBASE b ON b.ID = d.CARI_ID LEFT JOIN GRUP br ON br.ID = d.BRANS_ID "
              "LEFT JOIN GRUP u ON u.ID = d.UNITE_ID LEFT JOIN GRUP o ON o.ID = d.OZEL_GRUP_1_ID LEFT JOIN GRUP s ON s.ID = d.SEHIR_ID "
              "LEFT JOIN GRUP i ON i.ID = d.ILCE_ID WHERE b.FB_ID = 2",
              QStringLiteral("D002:AHMET:ÖZ:KARDİYOLOJİ:DAHİLİYE ÜNİTESİ:VIP DOKTOR:YENİKENT:MERKEZ"));
        // The note is read as bytes, from the fourth one on, and decoded as UTF-8. The old column
        // names no character set, so the Turkish letters come out right only if the transfer
        // converted them.
        satir("doktor notu (karakter kümesi yok)",
              "SELECT convert_from(substring(d.NOTLAR from 4), 'UTF8') FROM DOKTOR d JOIN CARIBASE b ON b.ID = d.CARI_ID WHERE b.FB_ID = 1",
              QStringLiteral("ŞİĞÜÖÇ şığüöç"));
        // The inner join on the parent gives no row for a city without one, so the expected text
        // proves both the place under Türkiye and the empty code.
        satir("bilinmeyen şehir Türkiye altında, kodsuz",
              "SELECT coalesce(s.KOD, '') || ':' || u.ACIKLAMA FROM GRUP s JOIN GRUP u ON u.ID = s.UST_GRUP_ID WHERE s.ACIKLAMA = 'YENİKENT'",
              QStringLiteral(":Türkiye"));
        satir("bir eski ünite iki yeni grup", "SELECT count(*) FROM GRUP WHERE ACIKLAMA = 'DAHİLİYE ÜNİTESİ'", QStringLiteral("2"));
        // A patient without a head shows '-'. OKTAY, the head of ELİF, is no old patient but a
        // card made from an account, so the heads must be found among those cards as well. FB_ID >
        // 0 leaves such cards out as members, not as heads.
        satir("aile reisleri",
              "SELECT string_agg(h.ADI || '>' || coalesce(r.ADI, '-'), ',' ORDER BY b.FB_ID) FROM HASTA h JOIN CARIBASE b ON b.ID = h.CARI_ID "
              "LEFT JOIN HASTA r ON r.CARI_ID = h.AILE_REISI_CARI_ID WHERE b.FB_ID > 0",
              QStringLiteral("AYŞE>-,ALİ>AYŞE,KARTSIZ>-,MEHMET>AYŞE,ELİF>OKTAY"));
        // These cards all have FB_ID 0, so they are ordered by card id. The first word of the
        // title becomes the name and the rest the surname, as in ALİ and CAN ALİ. The last card's
        // name equals its own code, which depends on the numbering, so the query prints '=KOD' in
        // its place.
        satir("kartsız cariler: ad ve soyad",
              "SELECT string_agg(CASE WHEN h.ADI = b.KOD THEN '=KOD' ELSE h.ADI END || '|' || coalesce(h.SOYADI, '') || '|' || h.HASTA_TIPI "
              "|| '|' || h.RAP_ILAC_BIT_TAR, ',' ORDER BY h.CARI_ID) FROM HASTA h JOIN CARIBASE b ON b.ID = h.CARI_ID WHERE b.FB_ID = 0",
              QStringLiteral("MEHMET|KAYA|%1|T,OKTAY|ŞEN|%1|T,ALİ|CAN ALİ|%1|T,=KOD||%1|T").arg(int(htipDiger)));
        // The institution is followed through its new card id and shown by code. The city is set
        // while the district stays NULL, printed as '-'.
        satir("hasta: kurum koduyla, tip, grup, yalnız şehir",
              "SELECT kb.KOD || ':' || h.HASTA_TIPI || ':' || g.ACIKLAMA || ':' || s.ACIKLAMA || ':' || coalesce(h.ILCE_ID::text, '-') "
              "FROM HASTA h JOIN CARIBASE b ON b.ID = h.CARI_ID JOIN CARIBASE kb ON kb.ID = h.KURUM_CARI_ID LEFT JOIN GRUP g ON g.ID = h.OZEL_GRUP_1_ID "
              "LEFT JOIN GRUP s ON s.ID = h.SEHIR_ID WHERE b.FB_ID = 4",
              QStringLiteral("K001:%1:KRONİK:İSTANBUL:-").arg(int(htipEmekli)));
        // The colon in "No:5" belongs to the address; the separator is the one before the eleven
        // digits.
        satir("hasta: karakter kümesi olmayan adres",
              "SELECT h.ADRES_1 || ':' || h.TC_KIMLIK_NO FROM HASTA h JOIN CARIBASE b ON b.ID = h.CARI_ID WHERE b.FB_ID = 1",
              QStringLiteral("Çınar Sok. No:5:11111111110"));
        // No filter, so the text also proves that there are exactly five movements. The sign of
        // FARK picks the kind: -7.50 gives the credit note and credit movement, the positive ones
        // the debit note and debit movement.
        satir("devir hareketleri",
              "SELECT string_agg(round(m.FARK::numeric, 2) || ':' || m.FIS_TIPI || ':' || m.HAREKET_TIPI || ':' || m.ACIKLAMA || ':' "
              "|| (m.ISLEM_TARIHI::date = current_date AND m.VADE_TARIHI::date = current_date) || ':' || m.KAPALI, ',' ORDER BY m.FARK) "
              "FROM CKBHAREKET m",
              QStringLiteral("-7.50:%1:%2:Devir İşlemi:true:F,33.30:%3:%4:Devir İşlemi:true:F,40.00:%3:%4:Devir İşlemi:true:F,"
                             "50.00:%3:%4:Devir İşlemi:true:F,125.40:%3:%4:Devir İşlemi:true:F")
                  .arg(int(ckbAlacakDekontu)).arg(int(ckbhAlacak)).arg(int(ckbBorcDekontu)).arg(int(ckbhBorc)));
        // FARK is BORC less ALACAK, and TUTAR is the amount without its sign: 0.00 - 7.50 = -7.50
        // with TUTAR 7.50, and 125.40 - 0.00 = 125.40.
        satir("devir tutarı ve yön",
              "SELECT string_agg(round(m.BORC::numeric, 2) || '/' || round(m.ALACAK::numeric, 2) || '/' || round(m.TUTAR::numeric, 2), ',' "
              "ORDER BY m.FARK) FROM CKBHAREKET m WHERE abs(m.FARK) IN (7.5, 125.4)",
              QStringLiteral("0.00/7.50/7.50,125.40/0.00/125.40"));
        // The OR part guards the other card types. The join to CARI would hide a patient still
        // holding H001, but then more than one card has such a code, the condition holds for every
        // row and all accounts are listed. C001 is gone entirely, as each of its holders was
        // renumbered.
        satir("paylaşılan kodlar kartın numarası olur, önceki kart kodunu tutar",
              "SELECT string_agg(b.KOD || ':' || c.HESAP_UNVANI, ',') FROM CARIBASE b JOIN CARI c ON c.CARI_ID = b.ID "
              "WHERE b.KOD IN ('C001', 'H001') OR (SELECT count(*) FROM CARIBASE x WHERE x.KOD IN ('C001', 'H001')) > 1",
              QStringLiteral("H001:ÖNCEKİ KART"));
        // A repaired card has its own id as code. Ordered by id, these are accounts 7 and 9, then
        // two patient cards: one made from an account (FB_ID 0) and old patient 1.
        satir("paylaşılan kodu olan kartlar",
              "SELECT string_agg(b.FB_ID::text, ',' ORDER BY b.ID) FROM CARIBASE b WHERE b.KOD = b.ID::text",
              QStringLiteral("7,9,0,1"));
        satir("kodsuz eski hasta yeni kod alır",
              "SELECT (b.KOD <> '')::text FROM HASTA h JOIN CARIBASE b ON b.ID = h.CARI_ID WHERE b.FB_ID = 5 AND h.ADI = 'ELİF'",
              QStringLiteral("true"));
    }
    void kartlar()
    {
        QFETCH(QString, sql);
        QFETCH(QString, beklenen);
        QCOMPARE(metin(sql), beklenen);
    }

    // The pharmacy and program parameters from the old pharmacy row and
    // settings block.
    void parametreler_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("beklenen");
        // Finds the new id of an old card at run time, because new ids are not fixed. This works
        // since the data function runs after initTestCase. The table name is put into the text
        // because SQL cannot bind one, and it is needed to tell apart equal FB_ID values.
        const auto kart = [this](const char *aTablo, int aFbId) {
            return metin(QStringLiteral("SELECT x.CARI_ID FROM %1 x JOIN CARIBASE b ON b.ID = x.CARI_ID WHERE b.FB_ID = %2")
                             .arg(QString::fromLatin1(aTablo)).arg(aFbId));
        };
        // A key must be the Name of a parameter member or one of the three lists that parametreler
        // writes out itself. In those, an empty part stays visible: "5::SEL01:sel" has no pharmacy
        // code, and "%2::" has neither user nor password.
        const QList<QPair<const char *, QString>> satirlar{
            {"EczaneAdi", QStringLiteral("GÜNEŞ ECZANESİ")},
            {"EczaciAdi", QStringLiteral("AYŞE")},
            {"TCKimlikNo", QStringLiteral("12345678901")},
            {"EMail", QStringLiteral("depo@ornek.com.tr")},
            {"CariOzelGrup1", QStringLiteral("Bölge")},
            {"KrmIskUrunden", QStringLiteral("true")},   // "t"
            {"RapIlacTakibi", QStringLiteral("true")},   // "true"
            {"RecSeriProtoNo", QStringLiteral("false")}, // "yes"
            {"PerKullanici", QStringLiteral("false")},   // missing
            {"MuadilOrani", QStringLiteral("0")},        // not a number
            {"IrsRuhKont", QStringLiteral("3")},         // blanks around it
            {"PerIslemSekli", QString::number(int(pobManuelBildir))},
            {"RafTakip", QStringLiteral("true")},
            {"IMS", QStringLiteral("true")},
            {"IMSAyTarih", QStringLiteral("2022-04-01")},
            {"Kdv3", QStringLiteral("10")},
            {"Kdv4", QStringLiteral("20")},
            {"UserName", QStringLiteral("eczane1")},
            {"Password", QStringLiteral("gizli")},
            {"EPassword", QStringLiteral("eGizli")},
            {"GLN", QStringLiteral("8680000000999")},
            {"Alis", QStringLiteral("https://its.example/alis")},
            {"SerialSaveDate", QStringLiteral("30")},
            {"ProvizyonsuzKurumNo", QStringLiteral("7")},
            {"MCSigorta", QStringLiteral("%1:mapfre:mapfreSifre,%2::").arg(int(mckMapfreSigorta)).arg(int(mckDHSigorta))},
            {"EFatDepo", QStringLiteral("2:M1:E1:,5::SEL01:sel")},
            {"CalisEczaDepolari", QStringLiteral("%1,%2,%3").arg(int(cedAllianceHealthcare)).arg(int(cedSelcukEcza)).arg(int(cedGempaItriyat))},
            {"UrunGrubuID", metin(QStringLiteral("SELECT ID FROM STOK_URUN_GRUBU WHERE ADI = 'İLAÇ'"))},
            {"AktarUrunGrubuID", metin(QStringLiteral("SELECT ID FROM STOK_URUN_GRUBU WHERE ADI = 'KOZMETİK'"))},
            {"DefDoktorID", kart("DOKTOR", 2)},
            {"DefEczDepoID", kart("CARI", 8)},
            {"DefTakasEczID", kart("CARI", 9)}, // its shared code was repaired
            {"DefKurumID", kart("KURUM", 1)},
            {"DefGSSKurumKartID", kart("KURUM", 1)},
            {"DefTSKKurumKartID", QStringLiteral("-1")}, // not migrated
            {"VademecumKullaniciAdi", QStringLiteral("vdm")},
            {"VademecumKullaniciSifresi", QStringLiteral("vdmSifre")},
            {"VademecumAbonelikBitisTarih", QStringLiteral("2027-01-31")},
            {"ParaBirimi", QStringLiteral("TL")},
            {"FiyYuvTabani", QStringLiteral("5")},
            {"MinFiyat1", QStringLiteral("1.25")}, // Turkish comma
            {"FiyKOran2", QStringLiteral("12.5")},
            {"PerFiy3", QStringLiteral("0")},
            {"SMS_FirmaID", QString::number(int(smsMobilisim))},
            {"YaziciUyarisi", QString::number(int(yugYazGonderme))},
            {"YedekSekli", QString::number(int(ysklProgCikis))},
            {"YedekOtomatik", QStringLiteral("true")},
            {"IrsKarHesTipi", QString::number(int(ikhtYukariDis))},
            {"KaydedilecekDizin", QStringLiteral("C:\\Yedek")},
            {"ReceteKayitGunu", QStringLiteral("10")},
            {"StkMinUyarisi", QStringLiteral("true")},
            {"DefIl", QStringLiteral("İSTANBUL")},
            {"IcBirimID", QStringLiteral("5")},
        };
        for (const auto &[a, b] : satirlar)
            QTest::newRow(a) << QString::fromLatin1(a) << b;
    }
    void parametreler()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, beklenen);
        static QHash<QString, QString> degerler;
        // The parameters are loaded for the first row only; the static table then serves all the
        // others.
        if (degerler.isEmpty()) {
            // A manager of its own, so the values come from the stored parameters and not from
            // anything FManager still holds from the run.
            kalmora::orm::ObjectManager m(*FConnection);
            TEczaneParametreleriService es(m);
            std::unique_ptr<TEczaneParametreleri> e = es.LoadParametre();
            TProgramParametreleriService ps(m);
            std::unique_ptr<TProgramParametreleri> p = ps.LoadParametre();
            // Reads a model through the getters of its member list. The model goes in as a bare
            // pointer, so it must be of the type that aSinif describes. Both models fill one
            // table, where a name found in both would keep the program's value, as that is added
            // second.
            const auto ekle = [&](const TParametreClass &aSinif, const void *aModel) {
                for (const auto &u : aSinif.Members) {
                    if (!u.Get)
                        continue; // lists, below
                    // Date values are cut to the day, so the subscription end prints as 2027-01-31
                    // without its time; other values use their plain text, with booleans as true
                    // or false.
                    const QVariant v = u.Get(aModel);
                    degerler.insert(u.Name, v.typeId() == QMetaType::QDateTime ? v.toDateTime().date().toString(Qt::ISODate)
                                                                               : v.toString());
                }
            };
            ekle(TEczaneParametreleri::ParametreClass(), e.get());
            ekle(TProgramParametreleri::ParametreClass(), p.get());
            QStringList s;
            // The two texts are put in by one arg call, so a percent sign with a digit in a user
            // name is not taken for the next place marker.
            for (const TMCSigorta &x : e->MCSigorta)
                s << QStringLiteral("%1:%2:%3").arg(x.Id).arg(x.KullaniciAdi, x.KullaniciSifresi);
            degerler.insert(QStringLiteral("MCSigorta"), s.join(u','));
            s.clear();
            for (const TEczaneEFaturaDepo &x : e->EFatDepo)
                s << QStringLiteral("%1:%2:%3:%4").arg(int(x.Id)).arg(x.EczaneKodu, x.KullaniciAdi, x.KullaniciSifresi);
            degerler.insert(QStringLiteral("EFatDepo"), s.join(u','));
            s.clear();
            // The set is read by trying each number in turn, so the result is ascending whatever
            // the stored order. The loop runs five past cedGempaItriyat so that an unexpected
            // higher member would show up in the text.
            for (int i = int(cedAllianceHealthcare); i <= int(cedGempaItriyat) + 5; ++i)
                if (e->CalisEczaDepolari.Contains(static_cast<TCalisilacakEczaDepo>(i)))
                    s << QString::number(i);
            degerler.insert(QStringLiteral("CalisEczaDepolari"), s.join(u','));
        }
        // A missing key would otherwise read as an empty text and look like a wrong value; this
        // names the key instead.
        QVERIFY2(degerler.contains(anahtar), qPrintable(anahtar));
        QCOMPARE(degerler.value(anahtar), beklenen);
    }

    // The pharmacy's secrets are stored enciphered, never as their text.
    void parolalarSaklanir_data()
    {
        QTest::addColumn<QString>("parola");
        // The first two are the Password and EPassword values expected by parametreler, the third
        // belongs to the insurance list, and the last is the one set in initTestCase.
        for (const char *p : {"gizli", "eGizli", "mapfreSifre", "vdmSifre"})
            QTest::newRow(p) << QString::fromLatin1(p);
    }
    void parolalarSaklanir()
    {
        QFETCH(QString, parola);
        // The password is turned into UTF-8 bytes and searched for anywhere within the binary
        // parameter data, so it would be found even in the middle of a larger block.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM PARAMETRE WHERE position(convert_to(?, 'UTF8') IN PARAMETREDATA) > 0"),
                       {parola}).toInt(), 0);
        // Without this the zero above would also hold for an empty table; the pharmacy's parameter
        // record has to exist.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM PARAMETRE WHERE PARAMETRE_ID = 'TEczaneParametreleri'")).toInt(), 1);
    }

    // The data module's look-ups of old ids; a query asked scrollable is
    // still forward-only.
    void eskiKodlar()
    {
        // The look-ups answer with the old codes, not the new ones: account 7 is still C001 here
        // although its new card was renumbered, and the doctor's code keeps its leading blank. An
        // id that is not found gives an empty text, not an error.
        QCOMPARE(TDataAktarimDM::GetCariKodById(FDb, 7), QStringLiteral("C001"));
        QCOMPARE(TDataAktarimDM::GetCariKodById(FDb, 9999), QString());
        QCOMPARE(TDataAktarimDM::GetDoktorKodById(FDb, 2), QStringLiteral(" D002"));
        QCOMPARE(TDataAktarimDM::GetDoktorKodById(FDb, -1), QString());
        QCOMPARE(TDataAktarimDM::GetUrunGrubuAciklamaById(FDb, 103), QStringLiteral("KOZMETİK"));
        QVERIFY(TDataAktarimDM::CreateSQLServerQuery(FDb, false).isForwardOnly());
    }

    // Every card, group and movement of the run carries its stamp.
    void damga()
    {
        const QDateTime t = FAktarim->AktarimTarihi();
        // FB_ID > 0 keeps to cards that come from an old row, which leaves out the H001 card saved
        // before the run. The stamp is bound as a parameter and must match exactly.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM CARIBASE WHERE FB_ID > 0 AND (CREATOR_USER_ID <> 1 OR CREATION_TIME <> ?)"), {t}).toInt(), 0);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CREATOR_USER_ID <> 1 OR CREATION_TIME <> ?"), {t}).toInt(), 0);
        // Expecting 1 checks two things at once: the group has the run's stamp, and it was made
        // only once.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM GRUP WHERE ACIKLAMA = 'KRONİK' AND CREATOR_USER_ID = 1 AND CREATION_TIME = ?"), {t}).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_KartAdimlari)
#include "tst_kartadimlari.moc"
