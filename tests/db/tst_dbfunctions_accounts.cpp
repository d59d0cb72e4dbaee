// Account functions: party lookups, groups, balances, the swap balance, the
// ledger with the older program's movements and the account status list.

#include "tests/db/ObjectsDatabase.h"

#include <QtTest>

using namespace kalmora::test;

namespace {

// Party ids of the fixture.
enum : int { Ayse = 1, Zeynep = 2, Depo = 3, Eczane = 4, CemLtd = 5, Doktor = 6, Sgk = 7, Nobody = 999 };

void insertFixture(QSqlDatabase &db)
{
    exec(db, "INSERT INTO GRUP (ID, GRUP_TYPE, KOD, ACIKLAMA) VALUES "
             "(901, 'SEHIR', '34', 'İstanbul'), (902, 'ILCE', '3401', 'Kadıköy'), (903, 'SEHIR', '06', 'Ankara')");
    exec(db, "INSERT INTO KULLANICI (ID, KOD, ADI) VALUES (1, 'ADMIN', 'Yönetici')");
    exec(db, "INSERT INTO CARIBASE (ID, KOD, DURUM, FB_ID) VALUES "
             "(1, 'H1', 'T', 77), (2, 'H2', 'T', 0), (3, 'C1', 'T', 0), (4, 'C2', 'T', 0), (5, 'C3', 'F', 0), "
             "(6, 'D1', 'T', 66), (7, 'K1', 'T', 88)");
    exec(db, "INSERT INTO KURUM (CARI_ID, ADI, YETKILI, GLNNO, VERGI_DAIRESI, VERGI_NOSU, SEHIR_ID, "
             "ILAC_KURUMA_INDIRIM, KREDI_LIMITI, VERESIYE, TELEFON_1) VALUES "
             "(7, 'SGK', 'Kurum Yetkilisi', '8680000000028', 'Çankaya', '444', 903, 10, 2000, 'F', '0312 999')");
    exec(db, "INSERT INTO HASTA (CARI_ID, ADI, SOYADI, TC_KIMLIK_NO, VERGI_DAIRESI, VERGI_NO, ADRES_1, ADRES_2, "
             "TELEFON_1, TELEFON_2, GSM, GSM_2, EMAIL, SEHIR_ID, ILCE_ID, KURUM_CARI_ID, KREDI_LIMITI, VERESIYE) VALUES "
             "(1, 'Ayşe', 'Yılmaz', '11111111110', 'Moda VD', '11111111111', 'Moda Cd. 5', 'Kadıköy', "
             "'0212 111 11 11', '', '', '0532 222 22 22', 'ayse@example.com', 901, 902, 7, 500, 'T'), "
             "(2, 'Zeynep', 'Kaya', '22222222220', '', '', '', '', '', '', '', '', '', NULL, NULL, NULL, 0, 'F')");
    exec(db, "INSERT INTO CARI (CARI_ID, HESAP_TIPI, HESAP_UNVANI, YETKILI, GLN_NO, VERGI_DAIRESI, VERGI_NOSU, "
             "ADRES_1, ADRES_2, EMAIL, GSM, ISKONTO, KREDI_LIMITI, VERESIYE) VALUES "
             "(3, 1, 'Merkez Ecza Deposu', 'Ali Veli', '8680000000011', 'Kadıköy VD', '2222222222', "
             "'Sanayi Sk.', '', 'depo@example.com', '0533 555', 5, 1000, 'T'), "
             "(4, 2, 'Çınar Eczanesi', '', '', '', '', '', '', '', '', 0, 0, 'F'), "
             "(5, 0, 'Cem Ltd', '', '', '', '', '', '', '', '', 0, 0, 'F')");
    exec(db, "INSERT INTO DOKTOR (CARI_ID, ADI, SOYADI, VERGI_DAIRESI, VERGI_NO, TELEFON_1, TELEFON_2, GSM, "
             "KREDI_LIMITI, VERESIYE) VALUES (6, 'Mehmet', 'Öz', 'Ulus VD', '333', '0312 333', '0312 444', '', 0, 'T')");

    // Account movements.
    exec(db, "INSERT INTO CKBHAREKET (ID, CARI_ID, FIS_TIPI, HAREKET_TIPI, ISLEM_TARIHI, VADE_TARIHI, ACIKLAMA, "
             "KAPALI, BANKA_POS_NO, TUTAR, BORC, ALACAK, FARK) VALUES "
             "(101, 1, 1, 1, '2024-01-10 10:00', '2024-02-10', 'Veresiye', 'F', 0, 100.123, 100.123, 0, 100.123), "
             "(102, 1, 1, 1, '2024-02-15 10:00', '2024-02-15', 'Veresiye 2', 'F', 0, 50, 50, 0, 50), "
             "(103, 1, 3, 2, '2024-03-01 09:00', '2024-03-01', 'Tahsilat', 'T', 3, 30, 0, 30, -30), "
             "(104, 3, 2, 2, '2024-01-05 12:00', '2024-01-05', 'Fatura', 'F', 0, 200, 0, 200, -200)");

    // Swaps: open swaps count, settled swaps and other documents do not.
    exec(db, "INSERT INTO STOK_FIS (ID, FIS_TIPI, CARI_ID, TARIH) VALUES "
             "(201, 7, 4, '2024-01-01'), (202, 7, 4, '2024-01-02'), (203, 1, 4, '2024-01-03'), (204, 7, 5, '2024-01-04')");
    exec(db, "INSERT INTO TAKAS (STOK_FIS_ID, TAKAS_TIPI) VALUES (201, 1), (202, 2), (204, 1)");
    exec(db, "INSERT INTO STOK_HAREKET (STOK_FIS_ID, FIS_TIPI, HAREKET_TIPI, TUTAR) VALUES "
             "(201, 7, 1, 100.5), (201, 7, 2, 40.25), (202, 7, 1, 1000), (203, 1, 1, 500), (204, 7, 2, 30)");

    // The older program: patient 77 and doctor 66 book to other account ids,
    // institution 88 has none (-1) and so books under its own id.
    exec(db, "INSERT INTO kalmora_fb.HASTA (ID, ADI, SADI, CARIKARTID) VALUES (77, 'AYŞE', 'YILMAZ', 555)");
    exec(db, "INSERT INTO kalmora_fb.KURUM (ID, CARIKARTID) VALUES (88, -1)");
    exec(db, "INSERT INTO kalmora_fb.DOKTOR (ID, ADI, SADI, CARIKARTID) VALUES (66, 'MEHMET', 'ÖZ', 444)");
    exec(db, "INSERT INTO kalmora_fb.CARIHAR (ID, ISLEMTARIHI, ISLEMIZAHI, ISLEMYERI, ISLEMTIPI, ISKAPALI, "
             "VADETARIHI, ISLEMTUTARI, BANKA_CARIKARTID) VALUES "
             "(9001, '2019-05-01', 'Eski fatura', -29, 'B', 0, '2019-06-01', 40, 555), "
             "(9002, '2019-06-01', 'Banka havalesi', 15, 'A', 1, '2019-06-01', 15, 555), "
             "(9003, '2018-01-01', 'Devir', 13, 'B', 0, '2018-01-01', 999, 77), "
             "(9004, '2018-02-01', 'Gelen', -83, 'A', 0, '2018-02-01', 12.5, 88), "
             "(9005, '2018-03-01', 'Diğer', 99, 'B', 0, '2018-03-01', 5, 444)");
}

using Args = QVariantList;

// The status list with the given arguments; returns the titles in order.
QStringList statusList(QSqlDatabase &db, const Args &args)
{
    QStringList titles;
    for (const QVariantList &r : rows(db, "SELECT HESAP_UNVANI FROM dbo.GetCariSonDurumListesi("
                                          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", args))
        titles << r.at(0).toString();
    return titles;
}

// Arguments of the status list: no filter unless changed.
struct StatusArgs {
    int bas = 0, bit = 0, secim = 0;
    QString minLimit = "", maxLimit = "", minKredi = "", maxKredi = "", durum = "H", veresiye = "H", iskonto = "",
            bakiyeTipi = "H";
    int sifirGosterme = 0;
    Args list() const
    {
        return {bas, bit, secim, minLimit, maxLimit, minKredi, maxKredi, durum, veresiye, iskonto, bakiyeTipi,
                sifirGosterme};
    }
};

} // namespace

Q_DECLARE_METATYPE(StatusArgs)

class TestDbFunctionsAccounts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void scalars_data();
    void scalars();

    void ledger_data();
    void ledger();
    void ledgerColumns();

    void statusList_data();
    void statusList();
    void statusListColumns();

private:
    QSqlDatabase m_db;
};

void TestDbFunctionsAccounts::initTestCase()
{
    m_db = objectsDatabase(1);
    insertFixture(m_db);
}

void TestDbFunctionsAccounts::scalars_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected");

    auto row = [](const char *name, const QString &expression, const QVariant &expected) {
        QTest::newRow(name) << expression << expected;
    };
    const QVariant null;

    row("title patient", "dbo.GetCariHesapUnvani(1)", "Ayşe Yılmaz");
    row("title account", "dbo.GetCariHesapUnvani(3)", "Merkez Ecza Deposu");
    row("title doctor", "dbo.GetCariHesapUnvani(6)", "Mehmet Öz");
    row("title institution", "dbo.GetCariHesapUnvani(7)", "SGK");
    row("title nobody", "dbo.GetCariHesapUnvani(999)", "");
    row("tax office institution", "dbo.GetVergiDairesi(7)", "Çankaya");
    row("tax office nobody", "dbo.GetVergiDairesi(999)", "");
    row("tax number patient", "dbo.GetCariVkn(1)", "11111111111");
    row("tax number account", "dbo.GetCariVkn(3)", "2222222222");
    row("tax number doctor", "dbo.GetCariVkn(6)", "333");
    row("tax number institution", "dbo.GetCariVkn(7)", "444");
    row("city patient", "dbo.GetIl(1)", "İstanbul");
    row("city institution", "dbo.GetIl(7)", "Ankara");
    row("city not set", "dbo.GetIl(6)", "");
    row("district patient", "dbo.GetIlce(1)", "Kadıköy");
    row("district not set", "dbo.GetIlce(7)", "");
    row("address two lines", "dbo.GetCariAdres(1)", "Moda Cd. 5 Kadıköy");
    row("address one line", "dbo.GetCariAdres(3)", "Sanayi Sk. ");
    row("address nobody", "dbo.GetCariAdres(999)", "");
    row("e-mail account", "dbo.GetCariEmail(3)", "depo@example.com");
    row("e-mail nobody", "dbo.GetCariEmail(999)", "");
    row("phone falls back to phone 1", "dbo.GetCariTelefon(1)", "0212 111 11 11");
    row("phone 2 first", "dbo.GetCariTelefon(6)", "0312 444");
    row("phone nobody", "dbo.GetCariTelefon(999)", null);
    row("mobile patient falls back to mobile 2", "dbo.GetCariGsm(1)", "0532 222 22 22");
    row("mobile account", "dbo.GetCariGsm(3)", "0533 555");
    row("mobile nobody", "dbo.GetCariGsm(999)", null);
    row("credit limit patient", "dbo.GetKrediLimiti(1)", 500.0);
    row("credit limit institution", "dbo.GetKrediLimiti(7)", 2000.0);
    row("credit limit nobody", "dbo.GetKrediLimiti(999)", null);
    row("contact account", "dbo.GetCariYetkili(3)", "Ali Veli");
    row("contact institution", "dbo.GetCariYetkili(7)", "Kurum Yetkilisi");
    row("contact of a patient is not read", "dbo.GetCariYetkili(1)", "");
    row("GLN account", "dbo.GetCariGlnNo(3)", "8680000000011");
    row("GLN institution", "dbo.GetCariGlnNo(7)", "8680000000028");
    row("GLN doctor", "dbo.GetCariGlnNo(6)", "");

    row("group patient", "dbo.GetCariGrubu(1)", 1);
    row("group account", "dbo.GetCariGrubu(3)", 2);
    row("group doctor", "dbo.GetCariGrubu(6)", 3);
    row("group institution", "dbo.GetCariGrubu(7)", 4);
    row("group nobody", "dbo.GetCariGrubu(999)", 0);
    row("selection patient", "dbo.GetCariSecimGrubu(1)", 1);
    row("selection wholesaler", "dbo.GetCariSecimGrubu(3)", 4);
    row("selection pharmacy", "dbo.GetCariSecimGrubu(4)", 5);
    row("selection account of kind 0 has none", "dbo.GetCariSecimGrubu(5)", null);
    row("selection doctor", "dbo.GetCariSecimGrubu(6)", 2);
    row("selection institution", "dbo.GetCariSecimGrubu(7)", 3);
    row("selection nobody", "dbo.GetCariSecimGrubu(999)", null);

    row("patient's institution", "dbo.GetHastaKurumAdi(1)", "SGK");
    row("patient without institution", "dbo.GetHastaKurumAdi(2)", null);
    row("institution of a non-patient", "dbo.GetHastaKurumAdi(3)", "");
    row("institution of nobody", "dbo.GetHastaKurumAdi(999)", "");
    row("user code", "dbo.GetKullaniciKodById(1)", "ADMIN");
    row("user code of nobody", "dbo.GetKullaniciKodById(999)", null);

    row("debit total rounded", "dbo.GetCariToplamBorc(1)", 150.12);
    row("credit total", "dbo.GetCariToplamAlacak(1)", 30.0);
    row("balance owed to the pharmacy", "dbo.GetCariBakiye(1)", 120.12);
    row("balance the pharmacy owes", "dbo.GetCariBakiye(3)", -200.0);
    row("debit total nobody", "dbo.GetCariToplamBorc(999)", 0.0);
    row("credit total nobody", "dbo.GetCariToplamAlacak(999)", 0.0);
    row("balance nobody", "dbo.GetCariBakiye(999)", 0.0);

    row("movement on the day, times ignored",
        "dbo.GetCariHareketiVarMi(1, TIMESTAMP '2024-02-15 23:00', TIMESTAMP '2024-02-15 00:00')", 1);
    row("movement on the first day", "dbo.GetCariHareketiVarMi(1, TIMESTAMP '2024-01-10', TIMESTAMP '2024-01-10')", 1);
    row("no movement in the period",
        "dbo.GetCariHareketiVarMi(1, TIMESTAMP '2024-02-16', TIMESTAMP '2024-02-29 23:59')", 0);
    row("movement of another account", "dbo.GetCariHareketiVarMi(3, TIMESTAMP '2024-02-15', TIMESTAMP '2024-02-15')", 0);

    row("swap balance owed to us", "dbo.GetTakasBakiye(4)", "60.25 TL BORC");
    row("swap balance we owe", "dbo.GetTakasBakiye(5)", "30 TL ALACAK");
    row("no swaps", "dbo.GetTakasBakiye(1)", "0 TL");

    row("institution discount", "dbo.KurumIndirimiHesapla(7, 50)", 45.0);
    row("discount of a non-institution", "dbo.KurumIndirimiHesapla(1, 50)", 0.0);
}

void TestDbFunctionsAccounts::scalars()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);
    const QString mismatch = valueMismatch(scalar(m_db, "SELECT " + expression), expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestDbFunctionsAccounts::ledger_data()
{
    QTest::addColumn<int>("cariId");
    QTest::addColumn<int>("fbCariId");
    QTest::addColumn<QString>("cariType");
    QTest::addColumn<QStringList>("expected"); // "<HAREKET_ID>/<OLD_DATA>" by ID

    QTest::newRow("main rows only without an old id")
        << int(Ayse) << 0 << "H" << QStringList{"103/0", "102/0", "101/0"};
    QTest::newRow("patient: old account id of the old patient")
        << int(Ayse) << 77 << "H" << QStringList{"103/0", "102/0", "101/0", "9002/1", "9001/1"};
    QTest::newRow("plain account reads the old patient too")
        << int(Ayse) << 77 << "C" << QStringList{"103/0", "102/0", "101/0", "9002/1", "9001/1"};
    QTest::newRow("no old row of that kind: the id itself")
        << int(Ayse) << 77 << "D" << QStringList{"103/0", "102/0", "101/0", "9003/1"};
    QTest::newRow("old institution without account: the id itself")
        << int(Sgk) << 88 << "K" << QStringList{"9004/1"};
    QTest::newRow("doctor") << int(Doktor) << 66 << "D" << QStringList{"9005/1"};
    QTest::newRow("unknown old id") << int(Depo) << 555 << "K" << QStringList{"104/0", "9002/1", "9001/1"};
    QTest::newRow("no movements") << int(Zeynep) << 0 << "H" << QStringList{};
}

void TestDbFunctionsAccounts::ledger()
{
    QFETCH(int, cariId);
    QFETCH(int, fbCariId);
    QFETCH(QString, cariType);
    QFETCH(QStringList, expected);

    QStringList actual;
    int number = 0;
    for (const QVariantList &r : rows(m_db, "SELECT ID, HAREKET_ID, OLD_DATA FROM dbo.GetCariEkstresi(?, ?, ?)",
                                      {cariId, fbCariId, cariType})) {
        QCOMPARE(r.at(0).toInt(), ++number); // numbered from the newest, in the order returned
        actual << QStringLiteral("%1/%2").arg(r.at(1).toInt()).arg(r.at(2).toInt());
    }
    QCOMPARE(actual, expected);
}

void TestDbFunctionsAccounts::ledgerColumns()
{
    const QList<QVariantList> all = rows(
        m_db, "SELECT HAREKET_ID, ISLEM_TARIHI, ACIKLAMA, FIS_TIPI, HAREKET_TIPI, KAPALI, BANKA_POS_NO, VADE_TARIHI, "
              "BORC, ALACAK, BAKIYE FROM dbo.GetCariEkstresi(1, 77, 'H') ORDER BY ID");
    QCOMPARE(all.size(), 5);
    struct Expected {
        int id;
        QDateTime date;
        QString aciklama, fisTipi, hareketTipi;
        int kapali, pos;
        QDateTime vade;
        double borc, alacak, bakiye;
    };
    const QList<Expected> expected = {
        {103, QDateTime(QDate(2024, 3, 1), QTime(9, 0)), "Tahsilat", "Nakit Tahsilat", "Alacak", 1, 3,
         QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 0, 30, -30},
        {102, QDateTime(QDate(2024, 2, 15), QTime(10, 0)), "Veresiye 2", "Borç Dekontu", "Borç", 0, 0,
         QDateTime(QDate(2024, 2, 15), QTime(0, 0)), 50, 0, 50},
        {101, QDateTime(QDate(2024, 1, 10), QTime(10, 0)), "Veresiye", "Borç Dekontu", "Borç", 0, 0,
         QDateTime(QDate(2024, 2, 10), QTime(0, 0)), 100.123, 0, 100.123},
        {9002, QDateTime(QDate(2019, 6, 1), QTime(0, 0)), "Banka havalesi", "Banka İşlemleri", "Alacak", 1, 0,
         QDateTime(QDate(2019, 6, 1), QTime(0, 0)), 0, 15, -15},
        {9001, QDateTime(QDate(2019, 5, 1), QTime(0, 0)), "Eski fatura", "Kesilen Faturalar", "Borç", 0, 0,
         QDateTime(QDate(2019, 6, 1), QTime(0, 0)), 40, 0, 40},
    };
    for (int i = 0; i < expected.size(); ++i) {
        const QVariantList &r = all.at(i);
        const Expected &e = expected.at(i);
        QCOMPARE(r.at(0).toInt(), e.id);
        QCOMPARE(r.at(1).toDateTime(), e.date);
        QCOMPARE(r.at(2).toString(), e.aciklama);
        QCOMPARE(r.at(3).toString(), e.fisTipi);
        QCOMPARE(r.at(4).toString(), e.hareketTipi);
        QCOMPARE(r.at(5).toInt(), e.kapali);
        QCOMPARE(r.at(6).toInt(), e.pos);
        QCOMPARE(r.at(7).toDateTime(), e.vade);
        QCOMPARE(r.at(8).toDouble(), e.borc);
        QCOMPARE(r.at(9).toDouble(), e.alacak);
        QCOMPARE(r.at(10).toDouble(), e.bakiye);
    }

    // Labels of the older program's kinds.
    const QList<QVariantList> labels = rows(m_db, "SELECT HAREKET_ID, FIS_TIPI FROM ("
                                                  "SELECT * FROM dbo.GetCariEkstresi(7, 88, 'K') UNION ALL "
                                                  "SELECT * FROM dbo.GetCariEkstresi(6, 66, 'D') UNION ALL "
                                                  "SELECT * FROM dbo.GetCariEkstresi(1, 77, 'D')) l "
                                                  "WHERE OLD_DATA = 1 ORDER BY HAREKET_ID");
    QCOMPARE(labels.size(), 3);
    QCOMPARE(labels.at(0).at(1).toString(), QStringLiteral("Cari Hareket İşlemleri")); // 13
    QCOMPARE(labels.at(1).at(1).toString(), QStringLiteral("Gelen Faturalar"));        // -83
    QCOMPARE(labels.at(2).at(1).toString(), QStringLiteral("Cari Hareket İşlemleri")); // any other
}

void TestDbFunctionsAccounts::statusList_data()
{
    QTest::addColumn<StatusArgs>("args");
    QTest::addColumn<QStringList>("titles");

    const QString ayse = "Ayşe Yılmaz", cem = "Cem Ltd", cinar = "Çınar Eczanesi", mehmet = "Mehmet Öz",
                  merkez = "Merkez Ecza Deposu", sgk = "SGK", zeynep = "Zeynep Kaya";
    StatusArgs a;
    // Turkish order: Ç after C, before D.
    QTest::newRow("all, by title") << a << QStringList{ayse, cem, cinar, mehmet, merkez, sgk, zeynep};

    a = {}; a.minLimit = a.maxLimit = a.minKredi = a.maxKredi = a.iskonto = QString();
    QTest::newRow("NULL limits are open") << a << QStringList{ayse, cem, cinar, mehmet, merkez, sgk, zeynep};

    a = {}; a.bakiyeTipi = "A";
    QTest::newRow("pharmacy owes") << a << QStringList{merkez};
    a = {}; a.bakiyeTipi = "B";
    QTest::newRow("owes the pharmacy") << a << QStringList{ayse};
    a = {}; a.bakiyeTipi = "K";
    QTest::newRow("closed") << a << QStringList{cem, cinar, mehmet, sgk, zeynep};
    a = {}; a.sifirGosterme = 1;
    QTest::newRow("zero balances hidden") << a << QStringList{ayse, merkez};

    a = {}; a.secim = 1;
    QTest::newRow("patients") << a << QStringList{ayse, zeynep};
    a = {}; a.secim = 2;
    QTest::newRow("doctors") << a << QStringList{mehmet};
    a = {}; a.secim = 3;
    QTest::newRow("institutions") << a << QStringList{sgk};
    a = {}; a.secim = 4;
    QTest::newRow("wholesalers") << a << QStringList{merkez};
    a = {}; a.secim = 5;
    QTest::newRow("pharmacies") << a << QStringList{cinar};
    a = {}; a.secim = 7;
    QTest::newRow("account of kind 0 is in no group") << a << QStringList{};

    a = {}; a.durum = "F";
    QTest::newRow("passive") << a << QStringList{cem};
    a = {}; a.durum = "T";
    QTest::newRow("active") << a << QStringList{ayse, cinar, mehmet, merkez, sgk, zeynep};
    a = {}; a.veresiye = "T";
    QTest::newRow("credit sales allowed") << a << QStringList{ayse, mehmet, merkez};
    a = {}; a.iskonto = "5";
    QTest::newRow("discount 5") << a << QStringList{merkez};
    a = {}; a.iskonto = "0";
    QTest::newRow("discount 0: plain accounts only") << a << QStringList{cem, cinar};

    a = {}; a.minKredi = "600";
    QTest::newRow("credit limit at least") << a << QStringList{merkez, sgk};
    a = {}; a.maxKredi = "500";
    QTest::newRow("credit limit at most") << a << QStringList{ayse, cem, cinar, mehmet, zeynep};
    a = {}; a.minLimit = "120.12";
    QTest::newRow("balance at least") << a << QStringList{ayse};
    a = {}; a.maxLimit = "-100";
    QTest::newRow("balance at most") << a << QStringList{merkez};
    a = {}; a.minLimit = "-200"; a.maxLimit = "0";
    QTest::newRow("balance between") << a << QStringList{cem, cinar, mehmet, merkez, sgk, zeynep};

    a = {}; a.bas = Eczane; a.bit = Doktor;
    QTest::newRow("title range") << a << QStringList{cinar, mehmet};
    a = {}; a.bas = Doktor;
    QTest::newRow("title range open at the end") << a << QStringList{mehmet, merkez, sgk, zeynep};
    a = {}; a.bit = CemLtd;
    QTest::newRow("title range open at the start") << a << QStringList{ayse, cem};
    a = {}; a.secim = 1; a.bakiyeTipi = "B"; a.veresiye = "T";
    QTest::newRow("filters combine") << a << QStringList{ayse};
}

void TestDbFunctionsAccounts::statusList()
{
    QFETCH(StatusArgs, args);
    QFETCH(QStringList, titles);
    QCOMPARE(::statusList(m_db, args.list()), titles);
}

void TestDbFunctionsAccounts::statusListColumns()
{
    QMap<int, QVariantList> byId;
    for (const QVariantList &r : rows(m_db, "SELECT ID, HIDDEN_CARI_GRUBU_ID, HESAP_UNVANI, HESAP_TIPI, TELEFON, "
                                            "BORC, ALACAK, BAKIYE, BAKIYE_TIPI FROM dbo.GetCariSonDurumListesi("
                                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                      StatusArgs().list()))
        byId.insert(r.at(0).toInt(), r.mid(1));

    auto check = [&](int id, const QVariantList &expected) {
        QVERIFY2(byId.contains(id), qPrintable(QString::number(id)));
        const QVariantList &r = byId.value(id);
        for (int i = 0; i < expected.size(); ++i) {
            const QString mismatch = valueMismatch(r.at(i), expected.at(i));
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("party %1 column %2: %3").arg(id).arg(i + 1).arg(mismatch)));
        }
    };
    // Patient: mobile 2 stands in for the empty mobile; a rounded debit balance.
    check(Ayse, {1, "Ayşe Yılmaz", "Hasta", "0532 222 22 22", 150.12, 30.0, 120.12, "Borç"});
    // The pharmacy owes: positive BAKIYE, "Alacak".
    check(Depo, {2, "Merkez Ecza Deposu", "Depolar", "0533 555", 0.0, 200.0, 200.0, "Alacak"});
    // No mobile: phone 2 before phone 1.
    check(Doktor, {3, "Mehmet Öz", "Doktor", "0312 444", 0.0, 0.0, 0.0, "Kapalı"});
    check(Sgk, {4, "SGK", "Kurum", "0312 999", 0.0, 0.0, 0.0, "Kapalı"});
    check(CemLtd, {2, "Cem Ltd", "Bilinmiyor!", "", 0.0, 0.0, 0.0, "Kapalı"});
    check(Eczane, {2, "Çınar Eczanesi", "Eczaneler", "", 0.0, 0.0, 0.0, "Kapalı"});
}

QTEST_GUILESS_MAIN(TestDbFunctionsAccounts)
#include "tst_dbfunctions_accounts.moc"
