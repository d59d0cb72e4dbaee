// The transfer's prescription steps and the owed-drug builder on a new
// database of the whole model, the interim copy filled row by row and the
// migrated patients made as the patient step leaves them (FbId set): this
// month's uninvoiced prescriptions arrive with their lines, serials and
// collections, the others do not; each line gets its correction on the
// opening-stock document; only the migrated prescriptions leave the interim
// copy; an error in either step aborts the run.

#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "data/Hasta.h"
#include "db/DBFeeder.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/db/ObjectsDatabase.h"
#include "transfer/BorcIlacAktarimi.h"
#include "transfer/DataAktarim.h"
#include "transfer/ReceteAktarimi.h"

#include <QtTest>

using kalmora::test::exec;
using kalmora::test::scalar;

namespace {

// A new pharmacy database with the interim copy of an earlier program.
struct THedef {
    // Connection is built on this handle and the manager on the connection, so the three must be
    // set up in this order and released in the reverse one.
    QSqlDatabase db;
    std::unique_ptr<kalmora::orm::Connection> connection;
    std::unique_ptr<kalmora::orm::ObjectManager> manager;
    QDate bugun = QDate::currentDate();
    // On the first of a month this equals bugun; recete 102 is dated here so that the earliest day
    // of the month is covered as well.
    QDate ayBasi = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);

    // The model is registered before the database is made from it. The initial entities are
    // committed and the manager cleared before eskiVeri, which needs both routes ready: hasta()
    // saves through the manager, while ekle() inserts straight into the interim tables.
    THedef()
    {
        RegisterEntityModel();
        db = kalmora::test::objectsDatabase();
        connection = std::make_unique<kalmora::orm::Connection>(db);
        manager = std::make_unique<kalmora::orm::ObjectManager>(*connection);
        auto tx = connection->BeginTransaction();
        TDBFeeder::GetInstance().CreateInitialEntities(*manager);
        tx->Commit();
        manager->Clear();
        eskiVeri();
    }
    // The manager goes before the connection it was built on, and the application singleton after
    // both. The db member outlives this body, so it is still there while they are released.
    ~THedef()
    {
        manager.reset();
        connection.reset();
        TAppManager::FreeInstance();
    }
    QVariant deger(const QString &aSql, const QVariantList &aParams = {}) { return scalar(db, aSql, aParams); }
    // Builds one INSERT from a column-to-value map. A QVariantMap iterates in key order, so names,
    // placeholders and values line up whatever order the caller wrote them in: {ID: 1, KDV0: 0}
    // gives "(ID,KDV0) VALUES (?,?)" bound to 1, 0. Values are bound, but table and column names
    // are pasted in as they stand, so a name that needs quoting must arrive quoted. The map needs
    // at least one column, as empty lists are not valid SQL.
    void ekle(const QString &aTablo, const QVariantMap &aSatir)
    {
        QStringList kolonlar, yerler;
        QVariantList degerler;
        for (auto it = aSatir.cbegin(); it != aSatir.cend(); ++it) {
            kolonlar << it.key();
            yerler << QStringLiteral("?");
            degerler << it.value();
        }
        exec(db, QStringLiteral("INSERT INTO kalmora_fb.%1 (%2) VALUES (%3)").arg(aTablo, kolonlar.join(u','), yerler.join(u',')),
             degerler);
    }
    // Stands in for the patient step: the old id goes into FbId, and the code is made from it,
    // "H20" for 20. The return value is the new database's id, which need not equal the old one;
    // borcIlac passes both.
    int hasta(int aFbId, const QString &aAdi)
    {
        auto h = std::make_unique<THasta>(QStringLiteral("H%1").arg(aFbId), aAdi, QStringLiteral("ESKİ"));
        h->SetFbId(aFbId);
        return manager->Save(std::move(h)).Id();
    }
    // Writes an old prescription from defaults, with aDiger laid over them. The number "SGK<id>"
    // matters beyond this row: the test's own recete() finds the migrated prescription by it,
    // since the new database gives the row another id. aFatura is -1 for a prescription that has
    // no invoice.
    void recete(int aId, const QDate &aTarih, int aHasta, int aFatura, const QVariantMap &aDiger = {})
    {
        QVariantMap r{{"ID", aId}, {"RECTARIHI", aTarih}, {"ISLEMTARIHI", aTarih}, {"FATURAID", aFatura},
                      {"HASTAKARTID", aHasta}, {"SGKISLEMNO", QStringLiteral("SGK%1").arg(aId)}, {"ISSGK", 1}};
        // insert() replaces the value of a key already there, so a caller can override a default
        // as well as add a column.
        for (auto it = aDiger.cbegin(); it != aDiger.cend(); ++it)
            r.insert(it.key(), it.value());
        ekle(QStringLiteral("RECKART"), r);
    }
    // One old stock movement, tied to its prescription through ISLEMNO. Shelf and store quantities
    // are separate columns that the transfer adds up. The movement date is today even for a line
    // of last month's prescription, so what keeps 1005 out is the date of prescription 103, not
    // its own.
    void satir(int aId, int aYer, int aRecete, int aUrun, int aRaf, int aDepo, const QVariantMap &aDiger = {})
    {
        QVariantMap r{{"ID", aId}, {"ISLEMYERI", aYer}, {"ISLEMNO", aRecete}, {"URUNKARTID", aUrun}, {"RAFAGIRENCIKAN", aRaf},
                      {"DEPOYAGIRENCIKAN", aDepo}, {"FIYAT", 12.5}, {"ISLEMTARIHI", bugun}};
        for (auto it = aDiger.cbegin(); it != aDiger.cend(); ++it)
            r.insert(it.key(), it.value());
        ekle(QStringLiteral("STOKHAR"), r);
    }
    // The serial belongs to product 1. Its state starts at 5, which differs from the state 1 that
    // arsiv expects for S1 after the run, so that check cannot pass on an untouched row.
    void seri(int aId, const QString &aSeri, const QString &aParti, int aDurum = 5)
    {
        ekle(QStringLiteral("STK_SERI"), {{"ID", aId}, {"STOKKARTID", 1}, {"BARKOD", QStringLiteral("8690000000011")},
                                          {"SERINO", aSeri}, {"PARTINO", aParti}, {"MIADTARIHI", QDate(2029, 5, 31)},
                                          {"DURUM", aDurum}, {"ISMIAD", 0}, {"ISGECICI", 0}});
    }
    // aFis and aFisHar name the document and the line the serial moved with: 101 and 1001 for the
    // sales below.
    void seriHareket(int aId, int aSeri, int aYer, int aFis, int aFisHar, int aDurum)
    {
        ekle(QStringLiteral("STK_SERIHAR"), {{"ID", aId}, {"SERIID", aSeri}, {"ISLEMYERI", aYer}, {"FISID", aFis},
                                             {"FISHARID", aFisHar}, {"STOKKARTID", 1}, {"DURUM", aDurum}, {"ISGECICI", 0},
                                             {"ITSBILDIRIM", 1}, {"GLNNO", QStringLiteral("8680000000001")}});
    }

    // Two products, this month's five prescriptions of which two can come,
    // one of last month, one invoiced, one of a patient that was not migrated.
    void eskiVeri()
    {
        // A product's KDVORANI picks one of these columns and is not itself a percentage: both
        // products have 2, so their rate is KDV2 = 10, which borcIlac checks on the new movement.
        ekle(QStringLiteral("FIRMA"), {{"ID", 1}, {"KDV0", 0}, {"KDV1", 1}, {"KDV2", 10}, {"KDV3", 20}});
        // The name is quoted because GROUP is a reserved word in SQL. ID 100 is what
        // STOKGRUP.GROUPID and the products' URUNGRUPID point to, and the group's name is the one
        // the tests set as the default product group.
        ekle(QStringLiteral("\"group\""), {{"ID", 100}, {"OWNERID", 10}, {"GROUPCODE", "G1"}, {"GROUPNAME", QStringLiteral("İLAÇ")}});
        ekle(QStringLiteral("STOKGRUP"), {{"ID", 1}, {"GROUPID", 100}, {"KDVORANI", 2}, {"ISSATISFIYATINDAN", 1}, {"KARORANI", 25}});
        // The quantities on hand, 10 and 5, are the balances stoklar expects to find again after
        // the prescriptions have been brought over. The names hold Turkish letters and are read as
        // UTF-8; the barcodes are plain digits.
        for (const auto &[id, barkod, adi, raf] : {std::tuple{1, "8690000000011", "PAROL", 10},
                                                   std::tuple{2, "8690000000028", "RAPORLU İLAÇ", 5}})
            ekle(QStringLiteral("STOK"), {{"ID", id}, {"BARKOD1", QString::fromLatin1(barkod)}, {"URUNADI", QString::fromUtf8(adi)},
                                          {"URUNGRUPID", 100}, {"KDVORANI", 2}, {"ICADEDI", 1}, {"RAFMEVCUDU", raf},
                                          {"BORCILACMEVCUT", 0}, {"DURUM", 1}});
        // These are the old ids 1 and 2 that HASTAKARTID refers to. No patient is made for 77,
        // which is what keeps prescription 105 out.
        hasta(1, QStringLiteral("AYŞE"));
        hasta(2, QStringLiteral("JOHN"));
        // The last day of the previous month, the nearest date that must be left out; stepping
        // back from the first also works in January.
        const QDate gecenAy = ayBasi.addDays(-1);
        // Today: the same person picks up, the report ends before it starts, in-patient.
        recete(101, bugun, 1, -1,
               {{"TCKIMNO", QStringLiteral("11111111110")}, {"TESLIMTCKIMNO", QStringLiteral("11111111110")},
                {"RBASHYATTAR", ayBasi.addDays(5)}, {"RBITHCIKTAR", ayBasi}, {"HASTATIPI", 3}, {"RECETETIPI", 1},
                {"KAPSAMTURU", 0}, {"ECZODEMETUTAR", 7.25}, {"TOPLAMTUTAR", 37.5}});
        // The first of the month: a ten-digit identity number, a relative picks up.
        recete(102, ayBasi, 2, -1,
               {{"TCKIMNO", QStringLiteral("9876543210")}, {"TESLIMTCKIMNO", QStringLiteral("22222222220")},
                {"RBASHYATTAR", ayBasi}, {"RBITHCIKTAR", ayBasi.addDays(30)}, {"KAPSAMTURU", 17}, {"RECETETIPI", 5},
                {"ECZODEMETUTAR", 3}});
        // 103, 104 and 105 each miss a single condition, in turn date, invoice and patient, so a
        // condition that stops working shows up as a third row in secilenler.
        recete(103, gecenAy, 1, -1);
        recete(104, bugun, 1, 55);
        recete(105, bugun, 77, -1);
        satir(1001, 23, 101, 1, 1, 2); // shelf 1 + store 2
        // The line is left out of the new document but does not hold its prescription back: 101
        // arrives with one line, and arsiv expects 1002 to be gone from the interim copy too.
        satir(1002, 23, 101, 999, 1, 0); // a product that did not come
        // The report code on this line is what makes 102 a reported prescription. ISLEMYERI is 22
        // here and 23 on the others; lines of both kinds have to be picked up.
        satir(1003, 22, 102, 2, 1, 0, {{"RAPORKODU", QStringLiteral("04.05")}, {"DOVIZID", 46000}});
        satir(1004, 23, 105, 1, 1, 0);
        satir(1005, 23, 103, 1, 1, 0);
        // Serials of line 1001: serial and batch, neither (an expiry only), a serial alone.
        seri(1, QStringLiteral("S1"), QStringLiteral("P1"));
        seri(2, QString(), QString());
        seri(3, QStringLiteral("S3"), QString());
        seriHareket(9001, 1, 11, 50, 900, 1); // S1's purchase, before the sale
        seriHareket(9002, 1, 23, 101, 1001, 2);
        seriHareket(9003, 2, 23, 101, 1001, 2);
        seriHareket(9004, 3, 23, 101, 1001, 2);
    }
};

} // namespace

// One run in initTestCase feeds most of the tests, which then read its result. Qt Test calls the
// slots in the order they are declared, and that order matters: borcIlac adds rows to the shared
// interim copy, so it must come after arsiv, which compares the whole content of those tables.
// hata works on a THedef of its own.
class tst_ReceteAktarimi : public QObject {
    Q_OBJECT

    std::unique_ptr<THedef> FHedef;
    // Kept after the run because later tests read its log and the id of the opening-stock
    // document.
    std::unique_ptr<TDataAktarim> FAktarim;
    // Holds the outcome instead of failing in initTestCase, where a failure would make Qt Test
    // skip every test, even those that don't need the run. secilenler reports the log when it is
    // false.
    bool FBasarili = false;

    // Reads one value of the new prescription that came from the old id. aKolon is pasted into the
    // SELECT, so it may be a column, a cast or a whole subquery, and can use the aliases R
    // (RECETE) and F (its STOK_FIS).
    QVariant recete(const QString &aKolon, int aEskiId)
    {
        return FHedef->deger(QStringLiteral("SELECT %1 FROM RECETE R JOIN STOK_FIS F ON F.ID = R.STOK_FIS_ID "
                                            "WHERE R.ISLEM_NO = ?").arg(aKolon),
                             {QStringLiteral("SGK%1").arg(aEskiId)});
    }

private slots:
    // The interim copy is already filled by THedef, so no old database is opened here. The default
    // product group is set before the steps run.
    void initTestCase()
    {
        FHedef = std::make_unique<THedef>();
        FAktarim = std::make_unique<TDataAktarim>();
        FAktarim->SetVarsayilanUrunGrubu(QStringLiteral("İLAÇ"));
        FBasarili = FAktarim->AdimlariCalistir(FHedef->db, *FHedef->manager);
    }
    // The transfer object goes first, as it worked on the database and manager that FHedef owns.
    void cleanupTestCase()
    {
        FAktarim.reset();
        FHedef.reset();
    }

    // The count shows that nothing extra came, and the two lookups show that the right ones did;
    // either check alone would miss a swap or a surplus.
    void secilenler()
    {
        QVERIFY2(FBasarili, qPrintable(FAktarim->Log().join(u'\n')));
        QCOMPARE(FHedef->deger(QStringLiteral("SELECT count(*) FROM RECETE")).toInt(), 2);
        QVERIFY(recete(QStringLiteral("R.STOK_FIS_ID"), 101).isValid());
        QVERIFY(recete(QStringLiteral("R.STOK_FIS_ID"), 102).isValid());
        // The patientless one is logged.
        QCOMPARE(FAktarim->Log().filter(QStringLiteral("SGK105 Hasta tanımlı olmadığından aktarılamadı.")).size(), 1);
    }

    // Each row names an old prescription, an SQL expression for recete() and the expected value.
    // That value is wrapped in a QVariant because its type chooses the comparison in baslik.
    void baslik_data()
    {
        QTest::addColumn<int>("eski");
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<QVariant>("beklenen");
        // The same formula as THedef::ayBasi, from which the dates of the old rows were made.
        const QDate ayBasi(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        // The old report starts on the 6th and ends on the 1st. An end before the start is
        // replaced by the start, so the 6th is expected; 102, whose end lies 30 days after its
        // start, keeps it.
        QTest::newRow("report end before start") << 101 << "R.RAPOR_BIT_TARIHI::date" << QVariant(ayBasi.addDays(5));
        QTest::newRow("report end kept") << 102 << "R.RAPOR_BIT_TARIHI::date" << QVariant(ayBasi.addDays(30));
        QTest::newRow("11-digit identity number") << 101 << "R.YURT_DISI_SIGORTALI" << QVariant(QStringLiteral("F"));
        QTest::newRow("10-character identity number") << 102 << "R.YURT_DISI_SIGORTALI" << QVariant(QStringLiteral("T"));
        QTest::newRow("TESLIMTCKIMNO = TCKIMNO") << 101 << "R.TESLIM_YAKINLIK" << QVariant(int(yknKendisi));
        QTest::newRow("picked up by another") << 102 << "R.TESLIM_YAKINLIK" << QVariant(int(yknYakini));
        // One old value, HASTATIPI 3, sets two new columns: the sub-type of the prescription and
        // the type of the patient.
        QTest::newRow("in-patient") << 101 << "R.RECETE_ALT_TURU" << QVariant(int(raltturYatan));
        QTest::newRow("in-patient type") << 101 << "R.REC_HASTA_TIPI" << QVariant(int(htipDiger));
        // Old coverage and colour numbers are translated, not copied, so the expected values are
        // given as the new enum constants.
        QTest::newRow("coverage 0") << 101 << "R.RECETE_KAPSAM_TURU" << QVariant(int(rkt4ASigortali));
        QTest::newRow("coverage 17") << 102 << "R.RECETE_KAPSAM_TURU" << QVariant(int(rktAIHM));
        QTest::newRow("colour 1") << 101 << "R.RECETE_TURU" << QVariant(int(rturYesil));
        QTest::newRow("colour 5") << 102 << "R.RECETE_TURU" << QVariant(int(rturTuruncu));
        QTest::newRow("reported") << 102 << "R.RAPORLU" << QVariant(QStringLiteral("T"));
        // 101 has report dates but no line with a report code, so the dates alone must not mark it
        // as reported.
        QTest::newRow("not reported") << 101 << "R.RAPORLU" << QVariant(QStringLiteral("F"));
        QTest::newRow("pharmacy's amount") << 101 << "R.ECZ_ODENECEK_TUTAR" << QVariant(7.25);
        QTest::newRow("one line, shelf 1 + store 2")
            << 101 << "(SELECT string_agg(H.MIKTAR::text, ',') FROM STOK_HAREKET H WHERE H.STOK_FIS_ID = F.ID)"
            << QVariant(QStringLiteral("3"));
        QTest::newRow("serial and batch, or neither")
            << 101 << "(SELECT count(*) FROM SERI_MIAD_HAREKET SH JOIN STOK_HAREKET H ON H.ID = SH.STOK_HAREKET_ID "
                      "WHERE H.STOK_FIS_ID = F.ID)"
            << QVariant(2);
        // The count above doesn't say which serial is absent; this row pins it to S3.
        QTest::newRow("the serial without its batch is dropped")
            << 101 << "(SELECT count(*) FROM SERI_MIAD_HAREKET SH JOIN STOK_HAREKET H ON H.ID = SH.STOK_HAREKET_ID "
                      "JOIN SERI_MIAD S ON S.ID = SH.SERI_MIAD_ID WHERE H.STOK_FIS_ID = F.ID AND S.SERI_NO = 'S3')"
            << QVariant(0);
        // The collection is ECZODEMETUTAR, 7.25, and not the prescription's total of 37.5.
        QTest::newRow("the patient's cash")
            << 101 << "(SELECT sum(C.TUTAR) FROM CKBHAREKET C WHERE C.STOK_FIS_ID = F.ID)" << QVariant(7.25);
    }
    void baslik()
    {
        QFETCH(int, eski);
        QFETCH(QString, kolon);
        QFETCH(QVariant, beklenen);
        QVERIFY(FBasarili);
        const QVariant v = recete(kolon, eski);
        // The driver may return a number or date in another type than the expected one, so both
        // sides are converted to the expected type first. For doubles QCOMPARE allows for rounding
        // noise.
        if (beklenen.typeId() == QMetaType::Double)
            QCOMPARE(v.toDouble(), beklenen.toDouble());
        else if (beklenen.typeId() == QMetaType::Int)
            QCOMPARE(v.toInt(), beklenen.toInt());
        else if (beklenen.typeId() == QMetaType::QDate)
            QCOMPARE(v.toDate(), beklenen.toDate());
        else
            QCOMPARE(v.toString(), beklenen.toString());
    }

    // Per product: quantity on hand = opening + corrections − sales.
    void stoklar()
    {
        QVERIFY(FBasarili);
        const int fis = FAktarim->HizliStokFisId();
        QVERIFY(fis > 0);
        const QString duzeltme = QStringLiteral(
            "SELECT coalesce(sum(H.GIREN), 0) FROM STOK_HAREKET H JOIN STOK S ON S.ID = H.STOK_ID "
            "WHERE H.STOK_FIS_ID = ? AND H.ACIKLAMA = 'Devir Reçeteden Stok Düzeltme' AND S.FB_ID = ?");
        QCOMPARE(FHedef->deger(duzeltme, {fis, 1}).toDouble(), 3.0);
        QCOMPARE(FHedef->deger(duzeltme, {fis, 2}).toDouble(), 1.0);
        // Counts the corrections that break the pattern, so 0 means that none has another movement
        // type, document type, temporary flag or creator.
        QCOMPARE(FHedef->deger(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE ACIKLAMA = 'Devir Reçeteden Stok Düzeltme' "
                                              "AND (HAREKET_TIPI <> 1 OR FIS_TIPI <> ? OR GECICI <> 'F' OR CREATOR_USER_ID <> 1)"),
                               {int(sftHizliStokGirisi)})
                     .toInt(),
                 0);
        // FARK is the signed change in stock. Product 1 has 10 + 3 - 3 = 10 and product 2 has 5 +
        // 1 - 1 = 5. Without the corrections the transferred sales would leave 7 and 4, because
        // the old quantities on hand already had them taken off.
        const QString bakiye = QStringLiteral("SELECT sum(H.FARK) FROM STOK_HAREKET H JOIN STOK S ON S.ID = H.STOK_ID "
                                              "WHERE H.GECICI = 'F' AND S.FB_ID = ?");
        QCOMPARE(FHedef->deger(bakiye, {1}).toDouble(), 10.0);
        QCOMPARE(FHedef->deger(bakiye, {2}).toDouble(), 5.0);
    }

    // Only the migrated prescriptions leave the interim copy.
    void arsiv()
    {
        QVERIFY(FBasarili);
        QCOMPARE(FHedef->deger(QStringLiteral("SELECT string_agg(ID::text, ',' ORDER BY ID) FROM kalmora_fb.RECKART")).toString(),
                 QStringLiteral("103,104,105"));
        // 1001 to 1003 leave with their prescriptions, including 1002, which had no product to go
        // to.
        QCOMPARE(FHedef->deger(QStringLiteral("SELECT string_agg(ID::text, ',' ORDER BY ID) FROM kalmora_fb.STOKHAR")).toString(),
                 QStringLiteral("1004,1005"));
        // S1 keeps the state of its purchase; the serials only the sale moved go.
        QCOMPARE(FHedef->deger(QStringLiteral("SELECT string_agg(ID::text || ':' || DURUM, ',' ORDER BY ID) FROM kalmora_fb.STK_SERI"))
                     .toString(),
                 QStringLiteral("1:1"));
        // The three sale movements, 9002 to 9004, are gone; the purchase stays because it is not
        // part of a migrated prescription.
        QCOMPARE(FHedef->deger(QStringLiteral("SELECT string_agg(ID::text, ',') FROM kalmora_fb.STK_SERIHAR")).toString(),
                 QStringLiteral("9001"));
    }

    // An error in either step aborts the run with its reason logged.
    void hata_data()
    {
        // Each row is a trigger that makes one step fail: the first at the insert of a new
        // prescription, the second at the delete from the interim copy, when the prescriptions
        // have already been written. Both call t_hata(), which the test must create first.
        QTest::addColumn<QString>("tetik");
        QTest::newRow("prescription step")
            << QStringLiteral("CREATE TRIGGER t_hata BEFORE INSERT ON RECETE FOR EACH ROW EXECUTE FUNCTION t_hata()");
        QTest::newRow("clean-up")
            << QStringLiteral("CREATE TRIGGER t_hata BEFORE DELETE ON kalmora_fb.RECKART FOR EACH ROW EXECUTE FUNCTION t_hata()");
    }
    void hata()
    {
        QFETCH(QString, tetik);
        // A database of its own, because the trigger must be in place before the run and the
        // shared one has already been through it.
        THedef h;
        exec(h.db, QStringLiteral("CREATE FUNCTION t_hata() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                  "RAISE EXCEPTION 'denetim hatası'; END $$"));
        exec(h.db, tetik);
        TDataAktarim a;
        a.SetVarsayilanUrunGrubu(QStringLiteral("İLAÇ"));
        QVERIFY(!a.AdimlariCalistir(h.db, *h.manager));
        // The first of the month comes first: its id, and a reason, are logged.
        QVERIFY2(!a.Log().filter(QRegularExpression(QStringLiteral("\\S.*\rID: 102$"))).isEmpty(),
                 qPrintable(a.Log().join(u'\n')));
        // Nothing left the interim copy.
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM kalmora_fb.RECKART")).toInt(), 5);
    }

    // One document per patient with owed drugs; a serial without its batch
    // stays behind; an unknown product's movement is a problem line.
    void borcIlac()
    {
        // The builder is called directly here, but it needs product 1 in the new database, which
        // the shared run brought.
        QVERIFY(FBasarili);
        THedef &h = *FHedef;
        // The quantity 2 and the price 12.349 are the ones checked below; the price has a third
        // decimal so that cutting it to 12.34 can be told from rounding it to 12.35.
        h.ekle(QStringLiteral("STOKHAR"), {{"ID", 2001}, {"ISLEMYERI", 27}, {"CARIKARTID", 20}, {"URUNKARTID", 1},
                                           {"RAFAGIRENCIKAN", 2}, {"FIYAT", 12.349}, {"ISLEMTARIHI", QDate(2026, 3, 2)},
                                           {"ACIKLAMA", QStringLiteral("borç")}});
        h.ekle(QStringLiteral("STOKHAR"), {{"ID", 2002}, {"ISLEMYERI", 27}, {"CARIKARTID", 20}, {"URUNKARTID", 999},
                                           {"RAFAGIRENCIKAN", 1}, {"FIYAT", 5}});
        h.ekle(QStringLiteral("STK_SERI"), {{"ID", 31}, {"STOKKARTID", 1}, {"BARKOD", QStringLiteral("8690000000011")},
                                            {"SERINO", QStringLiteral("B1")}, {"PARTINO", QStringLiteral("BP1")}, {"DURUM", 10},
                                            {"MIADTARIHI", QDate(2028, 1, 31)}});
        h.ekle(QStringLiteral("STK_SERI"), {{"ID", 32}, {"STOKKARTID", 1}, {"BARKOD", QStringLiteral("8690000000011")},
                                            {"SERINO", QStringLiteral("B2")}, {"PARTINO", QString()}, {"DURUM", 10},
                                            {"MIADTARIHI", QDate(2028, 1, 31)}});
        // Both serials hang on movement 2001 through FISHARID; they differ in that 32 has no
        // batch, so B1 alone is expected on the new line.
        h.ekle(QStringLiteral("STK_SERIHAR"), {{"ID", 9101}, {"SERIID", 31}, {"FISHARID", 2001}, {"DURUM", 10}});
        h.ekle(QStringLiteral("STK_SERIHAR"), {{"ID", 9102}, {"SERIID", 32}, {"FISHARID", 2001}, {"DURUM", 10}});
        const int hasta = h.hasta(20, QStringLiteral("BORÇLU"));
        TBorcIlacAktarimi b(h.db, *h.manager);
        // With 0 as the third argument no document is made and 0 comes back, although the
        // movements of patient 20 are already in place.
        QCOMPARE(b.BorcIlacAktar(hasta, 20, 0, QDateTime::currentDateTime()), 0);
        const int belge = b.BorcIlacAktar(hasta, 20, 3, QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
        QVERIFY(belge > 0);
        QCOMPARE(h.deger(QStringLiteral("SELECT CARI_ID FROM STOK_FIS WHERE ID = ?"), {belge}).toInt(), hasta);
        QCOMPARE(h.deger(QStringLiteral("SELECT FIS_TIPI FROM STOK_FIS WHERE ID = ?"), {belge}).toInt(), int(sftBorcIlac));
        // Movement 2002 names product 999, which does not exist, so one of the two movements
        // becomes a line.
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {belge}).toInt(), 1);
        QCOMPARE(h.deger(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {belge}).toDouble(), 2.0);
        QCOMPARE(h.deger(QStringLiteral("SELECT BRUT_FIYAT FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {belge}).toDouble(), 12.34);
        QCOMPARE(h.deger(QStringLiteral("SELECT KDV_ORANI FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {belge}).toDouble(), 10.0);
        QCOMPARE(h.deger(QStringLiteral("SELECT string_agg(S.SERI_NO, ',') FROM SERI_MIAD_HAREKET SH "
                                        "JOIN STOK_HAREKET H ON H.ID = SH.STOK_HAREKET_ID JOIN SERI_MIAD S ON S.ID = SH.SERI_MIAD_ID "
                                        "WHERE H.STOK_FIS_ID = ?"),
                         {belge})
                     .toString(),
                 QStringLiteral("B1"));
        // The single entry is for movement 2002. Neither the call that returned 0 nor the serial
        // left out for its missing batch adds one.
        QCOMPARE(b.Sorunlar().size(), 1);
        QVERIFY(b.Sorunlar().first().contains(QStringLiteral("BORÇLU")));
    }

    void ikiHane_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("kesik");
        // Cutting must also leave a price alone that already fits: 12.3 stays 12.3 and must not
        // slip to 12.29 through its binary form.
        QTest::newRow("three decimals") << 12.345 << 12.34;
        QTest::newRow("one decimal") << 12.3 << 12.3;
        QTest::newRow("whole") << 12.0 << 12.0;
        // Rounding would give 1.00 here, so this row tells the two apart most clearly.
        QTest::newRow("not rounded") << 0.999 << 0.99;
    }
    // IkiHaneKes is static, so this test needs neither a database nor a successful run.
    void ikiHane()
    {
        QFETCH(double, fiyat);
        QFETCH(double, kesik);
        QCOMPARE(TBorcIlacAktarimi::IkiHaneKes(fiyat), kesik);
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ReceteAktarimi)
#include "tst_receteaktarimi.moc"
