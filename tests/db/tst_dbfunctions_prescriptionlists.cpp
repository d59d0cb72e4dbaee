/*
 * The tests call table functions in the dbo schema of a filled test database and compare the
 * returned rows with literal lists, order included. Qt Test runs initTestCase first and runs each
 * _data slot before the slot of the same name, once per row that the _data slot adds. The tests
 * with literal results mostly read one shared database, so its contents must stay as the fixture
 * left them; a test that needs more rows fills a database of its own. The last test works
 * differently: it runs the same function in two schemas and requires equal answers.
 */
#include "tests/db/EarlierListBodies.h"
#include "tests/db/ListsFixture.h"

#include <QtTest>

using namespace kalmora::test;
using namespace kalmora::test::fx;

// The prescription register, the controlled-medicine and collection lists and
// the patient and doctor lists, checked on the shared fixture: an active and
// a passive patient, two doctors, social-security and other prescriptions,
// and one prescription of the older program.
class TestDbFunctionsPrescriptionLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void receteKayitDefteri_data();
    void receteKayitDefteri();
    void receteKayitDefteriColumns();
    void kymtRenkliRecete_data();
    void kymtRenkliRecete();
    void kymtTahsilatOncePerPrescription();
    void kurumHastaIlacList();
    void hastaIlaclari_data();
    void hastaIlaclari();
    void hastaDoktorlari();
    void doktorIlaclari();
    void doktorHastalari();
    void bitimSuresiDolacak_data();
    void bitimSuresiDolacak();
    void smsGonderimListesi();
    void smsLeavesOutPatientsWhoCameBack();
    void sameAnswerAsEarlierBody_data();
    void sameAnswerAsEarlierBody();

private:
    // Params fill the question marks from left to right. A result is read as r[row][column], with
    // the column counted from 0 in the order of the SELECT list, so changing a SELECT means
    // renumbering the checks below it. Tests with another database call rows directly.
    QList<QVariantList> call(const QString &sql, const QVariantList &params = {}) { return rows(m_db, sql, params); }
    // Ids read back as integers whatever the column's type.
    static QVariantList column(const QList<QVariantList> &r, int i) { return toInts(kalmora::test::column(r, i)); }

    // Filled once and then only queried. The expected lists are exact, so a row added here by one
    // test would break others.
    QSqlDatabase m_db;
    QSqlDatabase m_earlierDb; // the fixture with the earlier bodies, made on first use
};

void TestDbFunctionsPrescriptionLists::initTestCase()
{
    // This slot runs before every other one, so the tests may use m_db without checking it.
    m_db = objectsDatabase();
    fillListsFixture(m_db);
}

void TestDbFunctionsPrescriptionLists::receteKayitDefteri_data()
{
    // QFETCH finds a column by this name and type, so both must agree with the variable in the
    // test slot.
    QTest::addColumn<int>("basDefter");
    QTest::addColumn<int>("bitDefter");
    QTest::addColumn<int>("basAy");
    QTest::addColumn<int>("bitAy");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QVariantList>("receteIds");

    // the older program's lines come first
    QTest::newRow("all") << 0 << 100 << 1 << 12 << "H" << ints({300, Recete1, Recete1, Recete2, Recete3});
    // Against the case before, only Recete2 drops out. Recete1 stands twice because the register
    // has a row per medicine line, not per prescription.
    QTest::newRow("active patients") << 0 << 100 << 1 << 12 << "T" << ints({300, Recete1, Recete1, Recete3});
    // Both bounds are inclusive, so 3 to 3 still returns March. Recete1 of 19/02 and the older
    // line of 30/05 fall outside.
    QTest::newRow("months") << 0 << 100 << 3 << 3 << "H" << ints({Recete2});
    // The older line has register number 3 and Recete1 has 7, as the column test below shows, so 8
    // to 9 leaves the other two.
    QTest::newRow("register numbers") << 8 << 9 << 1 << 12 << "H" << ints({Recete2, Recete3});
}

void TestDbFunctionsPrescriptionLists::receteKayitDefteri()
{
    QFETCH(int, basDefter);
    QFETCH(int, bitDefter);
    QFETCH(int, basAy);
    QFETCH(int, bitAy);
    QFETCH(QString, durum);
    QFETCH(QVariantList, receteIds);
    // There is no ORDER BY here or in the other list queries: the order compared is the one the
    // function itself delivers.
    const auto r = call("SELECT RECETE_ID FROM dbo.GetReceteKayitDefteri(2024, ?, ?, ?, ?, ?)",
                        {basDefter, bitDefter, basAy, bitAy, durum});
    QCOMPARE(column(r, 0), receteIds);
}

void TestDbFunctionsPrescriptionLists::receteKayitDefteriColumns()
{
    const auto r = call("SELECT ID, RECETE_ID, YIL, OLD_DATA, DEFTER_NO, ISLEM_NO, DOKTOR_ADI_SOYADI, TARIH, URUN_ADI, "
                        "STOK_ID, ADET, STOK_HAREKET_ID, HASTA_ADI_SOYADI, TC_KIMLIK_NO, FIYAT "
                        "FROM dbo.GetReceteKayitDefteri(2024, 0, 100, 1, 12, 'H')");
    // The older program's row is marked by OLD_DATA 1. TARIH is text with the day before the
    // month.
    QCOMPARE(r[0], (QVariantList{1, 300, 2024, 1, 3, "ESKI1", QStringLiteral("ALİ ESKİ"), "30/05", "ASPIRIN ESKI",
                                 OldAspirin, 1.0, 42, QStringLiteral("AYŞE ESKİ"), "11111111110", 9.0}));
    // ID is a running number over both sources, so this program's first row continues with 2 after
    // the older row's 1. STOK_HAREKET_ID 4 is the first line of Recete1; its second is 5.
    QCOMPARE(r[1], (QVariantList{2, Recete1, 2024, 0, 7, "IS1", QStringLiteral("ALİ VELİ"), "19/02",
                                 QStringLiteral("ASPİRİN 100 MG"), Aspirin, 2.0, 4, QStringLiteral("AYŞE YILMAZ"),
                                 "11111111110", 82.5}));
}

void TestDbFunctionsPrescriptionLists::kymtRenkliRecete_data()
{
    QTest::addColumn<int>("receteTipi");
    QTest::addColumn<int>("kurum");
    QTest::addColumn<QString>("uyari");
    QTest::addColumn<QVariantList>("lineIds");

    // An institution of -1 leaves that filter off.
    QTest::newRow("green prescriptions") << 1 << -1 << "H" << ints({5});
    QTest::newRow("green, warning products") << 1 << -1 << "T" << ints({5});
    // The cast matters: the value streamed in must have exactly the type the column was declared
    // with, here int, or Qt Test rejects the row.
    QTest::newRow("green, institution") << 1 << int(Sgk) << "H" << ints({5});
    QTest::newRow("green, other institution") << 1 << 999 << "H" << QVariantList{};
    QTest::newRow("red prescriptions") << 2 << -1 << "H" << QVariantList{};
    QTest::newRow("prescription required") << 5 << -1 << "H" << QVariantList{};
}

void TestDbFunctionsPrescriptionLists::kymtRenkliRecete()
{
    QFETCH(int, receteTipi);
    QFETCH(int, kurum);
    QFETCH(QString, uyari);
    QFETCH(QVariantList, lineIds);
    const auto r = call("SELECT STOK_HAREKET_ID FROM dbo.GetKymtReceteListesi(1, 1, 2024, 31, 12, 2024, ?, ?, ?)",
                        {receteTipi, kurum, uyari});
    QCOMPARE(column(r, 0), lineIds);
    // The cases without rows end here, because first() below must not be called on an empty list.
    if (lineIds.isEmpty())
        return;
    const auto row = call("SELECT OLD_DATA, STOK_FIS_ID, SERI_NO, ISLEM_NO, CARI_UNVANI, TC_KIMLIK, DOKTOR_AD_SOYAD, "
                          "DIPLOMA_NO, ECZ_ILAC_ADI, ECZ_VERDIGI_MIKTAR, REC_DEFTER_NO, KURUM_ADI, RAF_MEVCUDU, "
                          "ERAPOR_TARIHI, UYARI, DOKTOR_KURUM, TAHSILAT_TUTAR, TEDAVI_OLDU, REC_YAZILAN_MIKTAR "
                          "FROM dbo.GetKymtReceteListesi(1, 1, 2024, 31, 12, 2024, ?, ?, ?)",
                          {receteTipi, kurum, uyari}).first();
    QCOMPARE(row, (QVariantList{0, Recete1, "SR1", "IS1", QStringLiteral("AYŞE YILMAZ"), "11111111110",
                                QStringLiteral("ALİ VELİ"), "555", QStringLiteral("CİPRO 500"), 1.0, "7", "SGK", -1.0,
                                "01/15/2024", "", "Devlet Hastanesi", -1.0, "", 1.0}));
}

void TestDbFunctionsPrescriptionLists::kymtTahsilatOncePerPrescription()
{
    // the collected amount of a prescription is given once, on its first
    // line, so that the list adds up to what was really collected
    const auto r = call("SELECT OLD_DATA, STOK_FIS_ID, STOK_HAREKET_ID, TAHSILAT_TUTAR, KURUM_ADI, CARI_UNVANI "
                        "FROM dbo.GetKymtReceteListesi(1, 1, 2024, 31, 12, 2024, 6, ?, 'H')", {Sgk});
    // Three lines of this program and one row for the older prescription, whose STOK_HAREKET_ID is
    // -1.
    QCOMPARE(r.size(), 4);
    QCOMPARE(column(r, 2), ints({4, 5, 8, -1}));
    QCOMPARE(r[0][3].toDouble(), 8.0); // 5 + 3 of the first prescription
    QCOMPARE(r[1][3].toDouble(), 0.0);
    QCOMPARE(r[2][3].toDouble(), 2.0);
    QCOMPARE(r[3][0].toInt(), 1);      // the older program's prescription, once
    QCOMPARE(r[3][3].toDouble(), 6.0);
    QCOMPARE(r[0][4].toString(), QStringLiteral("SGK"));
    QCOMPARE(r[2][5].toString(), QStringLiteral("MEHMET ÖZ"));
    double sum = 0;
    for (const QVariantList &row : r)
        sum += row[3].toDouble();
    QCOMPARE(sum, 16.0);
    // the dates are the prescription's own, not the moment of the call
    const auto tarihler = call("SELECT count(*) FROM dbo.GetKymtReceteListesi(1, 1, 2024, 31, 12, 2024, 6, ?, 'H') t "
                               "JOIN RECETE r ON r.STOK_FIS_ID = t.STOK_FIS_ID "
                               "WHERE t.ALIS_TARIHI = r.ALIS_TARIHI AND t.RECETE_TARIHI IS NOT DISTINCT FROM r.RECETE_TARIHI",
                               {Sgk});
    QCOMPARE(tarihler.first().first().toInt(), 3);
    // a non-social-security prescription is not collected here
    const auto all = call("SELECT STOK_FIS_ID FROM dbo.GetKymtReceteListesi(1, 1, 2024, 31, 12, 2024, 6, -1, 'H')");
    // With -1 no institution is singled out, and Recete3 must still be absent.
    QVERIFY(!column(all, 0).contains(Recete3));
}

void TestDbFunctionsPrescriptionLists::kurumHastaIlacList()
{
    const auto r = call("SELECT OLD_DATA, STOK_ID, ADET, FIYAT, TUTAR FROM dbo.GetKurumHastaIlacList(1, 1, 2024, 31, 12, 2024, ?)",
                        {Sgk});
    QCOMPARE(column(r, 1), ints({OldAspirin, Aspirin, Cipro, Deksa, Aspirin}));
    // The older program's line comes first, as in the register.
    QCOMPARE(r[0], (QVariantList{1, OldAspirin, 1.0, 9.0, 9.0}));
    // TUTAR is quantity times price: 2 x 82.5 = 165.
    QCOMPARE(r[1], (QVariantList{0, Aspirin, 2.0, 82.5, 165.0}));
    // An institution without prescriptions gives an empty list, not an error.
    QVERIFY(call("SELECT ID FROM dbo.GetKurumHastaIlacList(1, 1, 2024, 31, 12, 2024, 999)").isEmpty());
}

void TestDbFunctionsPrescriptionLists::hastaIlaclari_data()
{
    // The product range is given by two product ids but works on names, as the last case shows.
    QTest::addColumn<int>("basUrun");
    QTest::addColumn<int>("bitUrun");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("grup1");
    QTest::addColumn<QVariantList>("stokIds");

    // retail lines, prescription lines (the prescription's patient when the
    // document has no account) and the older program's prescription line
    QTest::newRow("all") << -1 << -1 << -1 << "H" << "" << ""
                         << ints({Aspirin, Aspirin, Aspirin, Cipro, Deksa, Aspirin, OldAspirin});
    // Mehmet has one line. The next case holds the other six of the seven, the older program's
    // line among them.
    QTest::newRow("one patient") << -1 << -1 << int(Mehmet) << "H" << "" << "" << ints({Aspirin});
    QTest::newRow("patient with old rows") << -1 << -1 << int(Ayse) << "H" << "" << ""
                                           << ints({Aspirin, Aspirin, Aspirin, Cipro, Deksa, OldAspirin});
    // Id lists travel as text with a comma before and after each id.
    QTest::newRow("patient group") << -1 << -1 << -1 << "H" << "" << ",501,"
                                   << ints({Aspirin, Aspirin, Aspirin, Cipro, Deksa, OldAspirin});
    // The status here is that of the product, while in the register test it is that of the
    // patient.
    QTest::newRow("passive products") << -1 << -1 << -1 << "F" << "" << "" << ints({Cipro});
    QTest::newRow("firm") << -1 << -1 << -1 << "H" << ",502," << "" << QVariantList{};
    // The range runs by name from Cipro to Deksa with both ends included, so the aspirins, which
    // sort before Cipro, drop out.
    QTest::newRow("name range") << int(Cipro) << int(Deksa) << -1 << "H" << "" << "" << ints({Cipro, Deksa});
}

void TestDbFunctionsPrescriptionLists::hastaIlaclari()
{
    QFETCH(int, basUrun);
    QFETCH(int, bitUrun);
    QFETCH(int, hasta);
    QFETCH(QString, durum);
    QFETCH(QString, firma);
    QFETCH(QString, grup1);
    QFETCH(QVariantList, stokIds);
    const auto r = call("SELECT STOK_ID FROM dbo.GetHastaIlaclari(1, 1, 2024, 31, 12, 2024, ?, ?, ?, ?, ?, ?, '', '')",
                        {basUrun, bitUrun, hasta, durum, firma, grup1});
    QCOMPARE(column(r, 0), stokIds);

    // A first page is the whole list's head: the same rows, ids and order,
    // also where it reaches from this program's rows into the older ones.
    const char *sayfa = "SELECT ID, STOK_ID, OLD_DATA, ISLEM_TARIHI, ADET FROM dbo.GetHastaIlaclari(1, 1, 2024, 31, 12, 2024, "
                        "?, ?, ?, ?, ?, ?, '', '', ?)";
    // A limit of 0 means the whole list, which the size check on the next line confirms.
    const auto hepsi = call(sayfa, {basUrun, bitUrun, hasta, durum, firma, grup1, 0});
    QCOMPARE(hepsi.size(), stokIds.size());
    // The loop goes one past the size, so a limit larger than the list is tried too; mid then
    // stops at the end of the list. For a case without rows it runs once and compares two empty
    // lists.
    for (int n = 1; n <= int(hepsi.size()) + 1; ++n) {
        const auto ilk = call(sayfa, {basUrun, bitUrun, hasta, durum, firma, grup1, n});
        // ID is among the columns, so the numbering must not depend on the limit either.
        QCOMPARE(ilk, hepsi.mid(0, n));
    }
}

void TestDbFunctionsPrescriptionLists::hastaDoktorlari()
{
    // one row per doctor with the latest date of that doctor's prescriptions
    auto r = call("SELECT OLD_DATA, ID, DOKTOR_ISMI, ISLEM_TARIHI FROM dbo.GetHastaDoktorlari(1, 1, 2024, 31, 12, 2024, -1)");
    // 860 is the id of the older program's doctor, who has a row of his own after the doctors of
    // this program.
    QCOMPARE(column(r, 1), ints({DrAli, DrZeynep, 860}));
    QCOMPARE(r[0][2].toString(), QStringLiteral("ALİ VELİ"));
    // This doctor wrote prescriptions in February and March; his single row must carry the later
    // date.
    QCOMPARE(r[0][3].toDateTime(), at(2024, 3, 5));
    QCOMPARE(r[2][0].toInt(), 1);
    QCOMPARE(r[2][2].toString(), QStringLiteral("ALİ ESKİ"));
    r = call("SELECT ID, ISLEM_TARIHI FROM dbo.GetHastaDoktorlari(1, 1, 2024, 31, 12, 2024, ?)", {Mehmet});
    QCOMPARE(column(r, 0), ints({DrAli}));
}

void TestDbFunctionsPrescriptionLists::doktorIlaclari()
{
    const auto r = call("SELECT STOK_ID, OLD_DATA, ADET, TUTAR FROM dbo.GetDoktorIlaclari(1, 1, 2024, 31, 12, 2024, ?)", {DrAli});
    // Aspirin appears twice because rows are lines, not totals per product.
    QCOMPARE(column(r, 0), ints({Aspirin, Cipro, Aspirin, OldAspirin}));
    QCOMPARE(r[0], (QVariantList{Aspirin, 0, 2, 165.0}));
    // The older line comes up under DrAli's id, although the older program's doctor is listed
    // separately as 860 in the test above.
    QCOMPARE(r[3], (QVariantList{OldAspirin, 1, 1, 9.0}));
    // The other doctor gets her own line and no older one.
    QCOMPARE(column(call("SELECT STOK_ID FROM dbo.GetDoktorIlaclari(1, 1, 2024, 31, 12, 2024, ?)", {DrZeynep}), 0),
             ints({Deksa}));
}

void TestDbFunctionsPrescriptionLists::doktorHastalari()
{
    const auto r = call("SELECT ID, OLD_DATA, HASTA_ID, HASTA_ISMI, ISLEM_TARIHI FROM dbo.GetDoktorHastalari(1, 1, 2024, 31, 12, 2024, ?)",
                        {DrAli});
    // Ayşe has two lines with this doctor but appears once. 800 is the older program's patient id.
    QCOMPARE(column(r, 2), ints({Ayse, Mehmet, 800}));
    QCOMPARE(r[0][3].toString(), QStringLiteral("AYŞE YILMAZ"));
    QCOMPARE(r[2][3].toString(), QStringLiteral("AYŞE ESKİ"));
    // ID is a running number through both sources; the patient's id is in HASTA_ID.
    QCOMPARE(column(r, 0), ints({1, 2, 3}));
}

void TestDbFunctionsPrescriptionLists::bitimSuresiDolacak_data()
{
    QTest::addColumn<QString>("fisTipi");
    QTest::addColumn<int>("gelen");
    QTest::addColumn<QVariantList>("stokIds");

    // April: the retail line of Ayşe (ends 12 April), her reported line of
    // 20 February (ends 10 April); Mehmet is passive; the older program's
    // patient-card entry ends 13 April; ordered by product name
    QTest::newRow("all kinds") << "0" << -1 << ints({OldTracked, Aspirin, Aspirin});
    // Kinds 1 and 2 split the list of kind 0: one reported line here and two entries in the next
    // case make up its three rows.
    QTest::newRow("reported prescriptions") << "1" << -1 << ints({Aspirin});
    QTest::newRow("patient-card entries") << "2" << -1 << ints({OldTracked, Aspirin});
    // In the plain fixture nobody came back for a medicine, so asking only for those who did
    // leaves nothing.
    QTest::newRow("came back only") << "0" << 1 << QVariantList{};
    // A kind the function does not know gives no rows instead of falling back to all kinds.
    QTest::newRow("unknown kind") << "5" << -1 << QVariantList{};
}

void TestDbFunctionsPrescriptionLists::bitimSuresiDolacak()
{
    QFETCH(QString, fisTipi);
    QFETCH(int, gelen);
    QFETCH(QVariantList, stokIds);
    const auto r = call("SELECT STOK_ID, HASTA_ID, OLD_DATA, ILAC_BITIM_TARIHI, TELEFON, ADI_SOYADI, ADET, FIS_TIPI, "
                        "GET_ILAC_BITIM_TARIHINDE_GELEN, RECETE_ID FROM dbo.GetBitimSuresiDolacakListesi("
                        "1, 4, 2024, 30, 4, 2024, 45390, 45400, -1, -1, -1, -1, 'H', '', '', ?, ?, '', '', '')",
                        {fisTipi, gelen});
    QCOMPARE(column(r, 0), stokIds);
    // Which rows come depends on the case, so each row is recognised by its own fields: OLD_DATA 1
    // is the older program's entry, RECETE_ID Recete1 the reported line, and what remains is
    // Ayşe's retail line.
    for (const QVariantList &row : r) {
        if (row[2].toInt() == 1) {
            QCOMPARE(row[3].toDate(), QDate(2024, 4, 13));
            QCOMPARE(row[4].toString(), QStringLiteral("2122223344")); // second phone when the first is empty
            QCOMPARE(row[6].toInt(), 2);
            // An entry that stems from no prescription has RECETE_ID 0.
            QCOMPARE(row[9].toInt(), 0);
        } else if (row[9].toInt() == Recete1) {
            QCOMPARE(row[3].toDate(), QDate(2024, 4, 10));
            QCOMPARE(row[7].toString(), QStringLiteral("Raporlu Reçete"));
            QCOMPARE(row[5].toString(), QStringLiteral("AYŞE YILMAZ"));
            QCOMPARE(row[8].toInt(), 0);
        } else {
            QCOMPARE(row[7].toString(), QStringLiteral("Hasta Kartı Girişi"));
            QCOMPARE(row[1].toInt(), int(Ayse));
        }
    }
}

void TestDbFunctionsPrescriptionLists::smsGonderimListesi()
{
    const auto r = call("SELECT CARI_ID, OLD_DATA, ILAC_BITIM_TARIHI, URUN_ADI, GSM, GSM_1, ADI_SOYADI "
                        "FROM dbo.GetSmsGonderimListesi(1, 4, 2024, 30, 4, 2024, 45390, 45400, -1, -1, -1, -1, '', '0', '')");
    // ordered by title
    QCOMPARE(column(r, 0), ints({800, Ayse, Ayse}));
    // Ayşe is listed twice because there is a row per medicine running out, not per patient. The
    // older patient has both phone numbers filled.
    QCOMPARE(r[0][4].toString(), QStringLiteral("5321112233"));
    QCOMPARE(r[0][5].toString(), QStringLiteral("5320000001"));
    QCOMPARE(r[1][6].toString(), QStringLiteral("AYŞE YILMAZ"));
    // The ticked product groups restrict the lines of this program.
    const auto grubunda = call(QStringLiteral("SELECT CARI_ID FROM dbo.GetSmsGonderimListesi(1, 4, 2024, 30, 4, 2024, 45390, "
                                              "45400, -1, -1, -1, -1, '', '0', ?)"),
                               {QStringLiteral(",%1,").arg(UrunGrubu)});
    // Naming the fixture's own group changes nothing, and the older program's patient 800 stays in
    // the list.
    QCOMPARE(column(grubunda, 0), ints({800, Ayse, Ayse}));
    const auto baskaGrup = call(QStringLiteral("SELECT CARI_ID, OLD_DATA FROM dbo.GetSmsGonderimListesi(1, 4, 2024, 30, 4, 2024, "
                                               "45390, 45400, -1, -1, -1, -1, '', '0', ',987654,')"));
    // No line of this program is in this group, so a row that is left must come from the older
    // program.
    for (const QVariantList &row : baskaGrup)
        QCOMPARE(row[1].toInt(), 1);
}

void TestDbFunctionsPrescriptionLists::smsLeavesOutPatientsWhoCameBack()
{
    // The prescription added below would change the lists other tests expect from m_db, hence a
    // separate database.
    QSqlDatabase db = objectsDatabase();
    fillListsFixture(db);
    // Ayşe brought a new prescription for the same medicine after the first one
    RowWriter w(db);
    // Document, prescription and line are tied together by id 300, so the three inserts must be
    // changed together.
    w.insert("STOK_FIS", {{"ID", 300}, {"FIS_TIPI", 3}, {"TARIH", at(2024, 3, 10)}, {"NO", "R-4"}});
    w.insert("RECETE", {{"STOK_FIS_ID", 300}, {"HASTA_CARI_ID", Ayse}, {"ALIS_TARIHI", at(2024, 3, 10)},
                        {"RECETE_TARIHI", at(2024, 3, 10)}, {"ISLEM_NO", "IS4"}, {"RAPORLU", "T"}});
    // One piece goes out, so CIKAN is 1 and FARK is -1. The line has no ILAC_BITIM_TARIHI and adds
    // no row of its own, as the size check at the end shows.
    w.insert("STOK_HAREKET", {{"ID", 300}, {"STOK_FIS_ID", 300}, {"FIS_TIPI", 3}, {"HAREKET_TIPI", 2},
                              {"STOK_ID", Aspirin}, {"ISLEM_TARIHI", at(2024, 3, 10)}, {"MIKTAR", 1.0},
                              {"CIKAN", 1.0}, {"FARK", -1.0}, {"GECICI", "F"}, {"RAPORLU_ILAC", "T"}});
    const auto r = rows(db, "SELECT CARI_ID, OLD_DATA FROM dbo.GetSmsGonderimListesi(1, 4, 2024, 30, 4, 2024, "
                            "45390, 45400, -1, -1, -1, -1, '', '1', '')");
    // The reported line was the only candidate of kind 1, and the newer prescription of 10 March
    // for the same product removes it.
    QVERIFY(r.isEmpty());
    const auto gelen = rows(db, "SELECT GET_ILAC_BITIM_TARIHINDE_GELEN FROM dbo.GetBitimSuresiDolacakListesi("
                                "1, 4, 2024, 30, 4, 2024, 45390, 45400, -1, -1, -1, -1, 'H', '', '', '1', -1, '', '', '')");
    QCOMPARE(gelen.size(), 1);
    // The two lists treat the same patient differently: the reminder list leaves her out, while
    // this one keeps her line and marks it with 1.
    QCOMPARE(gelen[0][0].toInt(), 1);
}

// The patient-medicine, reminder, expiry, tracked-serial and institution lists read
// their rows by key now; every answer, row for row and column for column, is
// the one of their earlier bodies (schema "earlier"), on the fixture and on
// one where a patient came back for a medicine, passive patients and
// products without a company.
void TestDbFunctionsPrescriptionLists::sameAnswerAsEarlierBody_data()
{
    QTest::addColumn<QString>("function");
    // The whole argument list is one column, so functions with different numbers of parameters can
    // share one test.
    QTest::addColumn<QVariantList>("args");

    // Day, month and year of the first day, then of the last.
    const QVariantList yil = {1, 1, 2024, 31, 12, 2024};
    auto hasta = [&](int basUrun, int bitUrun, int hastaId, const char *durum, const char *firma, const char *grup1,
                     const char *grup2, int enFazla) {
        return yil + QVariantList{basUrun, bitUrun, hastaId, QString::fromUtf8(durum), QString::fromUtf8(firma),
                                  QString::fromUtf8(grup1), QString::fromUtf8(grup2), QString(), enFazla};
    };
    const QString hi = QStringLiteral("GetHastaIlaclari");
    QTest::newRow("patient medicines, all") << hi << hasta(-1, -1, -1, "H", "", "", "", 0);
    QTest::newRow("patient medicines, active products") << hi << hasta(-1, -1, -1, "T", "", "", "", 0);
    QTest::newRow("patient medicines, passive products") << hi << hasta(-1, -1, -1, "F", "", "", "", 0);
    QTest::newRow("patient medicines, one patient") << hi << hasta(-1, -1, Ayse, "H", "", "", "", 0);
    QTest::newRow("patient medicines, other patient") << hi << hasta(-1, -1, Mehmet, "H", "", "", "", 0);
    QTest::newRow("patient medicines, name range") << hi << hasta(Cipro, Deksa, -1, "H", "", "", "", 0);
    QTest::newRow("patient medicines, firm") << hi << hasta(-1, -1, -1, "H", ",501,502,", "", "", 0);
    QTest::newRow("patient medicines, patient groups") << hi << hasta(-1, -1, -1, "H", "", ",501,", "", 0);
    QTest::newRow("patient medicines, first page") << hi << hasta(-1, -1, -1, "H", "", "", "", 3);
    // The helper's list starts with the six date values of the year; mid(6) cuts them off and
    // keeps the other nine, so that February can stand in front.
    QTest::newRow("patient medicines, one month")
        << hi << (QVariantList{1, 2, 2024, 29, 2, 2024} + hasta(-1, -1, -1, "H", "", "", "", 0).mid(6));

    // The values are in the order of the function's fifteen parameters. The period starts in
    // January, not in April as in the tests above, so more lines take part.
    auto sms = [](int basUrun, int bitUrun, int basCari, int bitCari, const QString &firma, const char *tip,
                  const QString &grup) {
        return QVariantList{1, 1, 2024, 30, 4, 2024, 45290.0, 45400.0, basUrun, bitUrun, basCari, bitCari,
                            firma, QString::fromUtf8(tip), grup};
    };
    const QString sg = QStringLiteral("GetSmsGonderimListesi");
    // qPrintable points into a temporary that lives until the end of the statement. That is
    // enough, because newRow copies the name.
    for (const char *tip : {"0", "1", "2", "3"})
        QTest::newRow(qPrintable(QStringLiteral("reminders, kind %1").arg(QLatin1String(tip))))
            << sg << sms(-1, -1, -1, -1, QString(), tip, QString());
    QTest::newRow("reminders, name range") << sg << sms(Aspirin, Cipro, -1, -1, QString(), "0", QString());
    QTest::newRow("reminders, patient range") << sg << sms(-1, -1, Ayse, Ayse, QString(), "0", QString());
    QTest::newRow("reminders, firm") << sg << sms(-1, -1, -1, -1, QStringLiteral(",501,"), "0", QString());
    QTest::newRow("reminders, product group")
        << sg << sms(-1, -1, -1, -1, QString(), "0", QStringLiteral(",%1,").arg(UrunGrubu));

    // the medicines running out: every kind, a came-back filter, and ranges
    auto bitim = [](const char *tip, int gelen, int basUrun, int basCari) {
        // The same id is used for both ends of a range, so Aspirin means Aspirin to Aspirin, one
        // product, and -1 switches the range off.
        return QVariantList{1, 1, 2024, 30, 4, 2024, 45290.0, 45400.0, basUrun, basUrun, basCari, basCari,
                            QStringLiteral("H"), QString(), QString(), QString::fromUtf8(tip), gelen, QString(),
                            QString(), QString()};
    };
    const QString bt = QStringLiteral("GetBitimSuresiDolacakListesi");
    // Three kinds times three filter values make nine cases.
    for (const char *tip : {"0", "1", "2"})
        for (const int gelen : {-1, 0, 1})
            QTest::newRow(qPrintable(QStringLiteral("running out, kind %1, came back %2").arg(QLatin1String(tip)).arg(gelen)))
                << bt << bitim(tip, gelen, -1, -1);
    QTest::newRow("running out, one product") << bt << bitim("0", -1, Aspirin, -1);
    QTest::newRow("running out, one patient") << bt << bitim("0", -1, -1, Ayse);

    const QString its = QStringLiteral("GetItsRaporListesi");
    // This function has no test with literal rows in this class; it is checked only against its
    // earlier body.
    for (const int raporTipi : {0, 1})
        for (const int stokId : {0, int(Aspirin), int(Cipro)})
            QTest::newRow(qPrintable(QStringLiteral("tracked serials, report %1, product %2").arg(raporTipi).arg(stokId)))
                << its << QVariantList{1, 1, 2024, 31, 12, 2024, raporTipi, stokId};
    QTest::newRow("tracked serials, one month") << its << QVariantList{1, 2, 2024, 29, 2, 2024, 0, 0};

    const QString kurum = QStringLiteral("GetKurumHastaIlacList");
    QTest::newRow("institution medicines, year") << kurum << QVariantList{1, 1, 2024, 31, 12, 2024, int(Sgk)};
    QTest::newRow("institution medicines, one month") << kurum << QVariantList{1, 2, 2024, 29, 2, 2024, int(Sgk)};
    QTest::newRow("institution medicines, other institution") << kurum << QVariantList{1, 1, 2024, 31, 12, 2024, 999};
}

void TestDbFunctionsPrescriptionLists::sameAnswerAsEarlierBody()
{
    QFETCH(QString, function);
    QFETCH(QVariantList, args);
    // The reference is essential: the assignment below must reach the member. With a copy the
    // database would be built again for every data row.
    QSqlDatabase &db = m_earlierDb;
    // A default-constructed QSqlDatabase is not valid, so the first case to run builds the
    // database, whichever it is, and the later ones reuse it.
    if (!db.isValid()) {
        db = objectsDatabase();
        fillListsFixture(db);
        createEarlierListBodies(db);
        RowWriter w(db);
        // Ayşe came back for the medicine; Mehmet's card is passive; a
        // retail sale of a product without a company, to a patient with no
        // phone of the patient card
        w.insert("STOK_FIS", {{"ID", 300}, {"FIS_TIPI", 3}, {"TARIH", at(2024, 3, 10)}, {"NO", "R-4"}});
        w.insert("RECETE", {{"STOK_FIS_ID", 300}, {"HASTA_CARI_ID", Ayse}, {"ALIS_TARIHI", at(2024, 3, 10)},
                            {"RECETE_TARIHI", at(2024, 3, 10)}, {"ISLEM_NO", "IS4"}, {"RAPORLU", "T"}});
        // Unlike in the reminder test, this line has an end date, 20 April, so it can appear in
        // the lists itself.
        w.insert("STOK_HAREKET", {{"ID", 300}, {"STOK_FIS_ID", 300}, {"FIS_TIPI", 3}, {"HAREKET_TIPI", 2},
                                  {"STOK_ID", Aspirin}, {"ISLEM_TARIHI", at(2024, 3, 10)}, {"MIKTAR", 1.0},
                                  {"CIKAN", 1.0}, {"FARK", -1.0}, {"GECICI", "F"}, {"RAPORLU_ILAC", "T"},
                                  {"ILAC_BITIM_TARIHI", at(2024, 4, 20)}});
        w.insert("STOK_FIS", {{"ID", 301}, {"FIS_TIPI", 2}, {"TARIH", at(2024, 3, 12)}, {"NO", "P-9"}, {"CARI_ID", Mehmet}});
        // The end date of 2 April lies inside the January to April period that the reminder and
        // running-out cases ask for.
        w.insert("STOK_HAREKET", {{"ID", 301}, {"STOK_FIS_ID", 301}, {"FIS_TIPI", 2}, {"HAREKET_TIPI", 2},
                                  {"STOK_ID", Corek}, {"ISLEM_TARIHI", at(2024, 3, 12)}, {"MIKTAR", 2.0}, {"FIYAT", 4.5},
                                  {"CIKAN", 2.0}, {"FARK", -2.0}, {"GECICI", "F"}, {"ILAC_BITIM_TARIHI", at(2024, 4, 2)}});
        // A null key matches nothing in an inner join, so a body that joins the company that way
        // would lose this product.
        exec(db, QStringLiteral("UPDATE STOK SET FIRMA_ID = NULL WHERE ID = ?"), {Corek});
    }
    // One question mark per argument, so seven arguments give seven marks.
    QStringList marks;
    for (qsizetype i = 0; i < args.size(); ++i)
        marks << QStringLiteral("?");
    // This arg call replaces its three markers in one pass and puts a literal %1 back for the
    // schema, which the two calls below fill in. For the institution list the text is then SELECT
    // * FROM %1.GetKurumHastaIlacList(?, ?, ?, ?, ?, ?, ?). Chained single arg calls would
    // overwrite the returned %1 with the function name.
    const QString call = QStringLiteral("SELECT * FROM %1.%2(%3)").arg(QStringLiteral("%1"), function, marks.join(QStringLiteral(", ")));
    const auto now = rows(db, call.arg(QStringLiteral("dbo")), args);
    const auto earlier = rows(db, call.arg(QStringLiteral("earlier")), args);
    // SELECT * brings the number and order of the columns into the comparison, and the row order
    // counts as well.
    QCOMPARE(now, earlier);
    const QByteArray tag = QTest::currentDataTag();
    // Two empty answers are equal too, so one broad case of each function must return rows. The
    // cases are found by the end of their names; renaming one without changing this line silently
    // drops its check.
    if (tag.endsWith("all") || tag.endsWith("kind 0") || tag.endsWith("kind 0, came back -1") || tag.endsWith("report 0, product 0") || tag.endsWith("medicines, year"))
        QVERIFY2(!now.isEmpty(), "the case compares no rows");
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc include has to
// follow because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestDbFunctionsPrescriptionLists)
#include "tst_dbfunctions_prescriptionlists.moc"
