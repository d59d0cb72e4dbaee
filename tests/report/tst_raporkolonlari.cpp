// The column rules of the report screens' grid, the rows of a report query
// with the types the result declares (a null first row, no rows), a running
// query stopped on the server, the parameter models without their secrets,
// and the list written to Excel.

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "data/EczaneParametreleri.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "report/RaporKolonlari.h"
#include "report/RaporSorgusu.h"
#include "report/TabloXlsx.h"
#include "stock/TabloOkuyucu.h"
#include "tests/data/KullaniciTestFixture.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cmath>

namespace {

// Says "stop" once the given time has passed since it was made.
class TGecikmeliDurdur : public IProgress {
public:
    // The clock starts at construction, not at the first question, so make the object right before
    // the query it is to stop.
    explicit TGecikmeliDurdur(int aMs) : FMs(aMs) { FSaat.start(); }
    void SetCaption(const QString &, const QString &) override {}
    void SetMax(int) override {}
    void Update(int, const QString &) override {}
    // Elapsed time does not go back, so once this says true it stays true however often it is
    // asked.
    bool Aborted() const override { return FSaat.elapsed() >= FMs; }

private:
    int FMs;
    QElapsedTimer FSaat;
};

} // namespace

// Checks the pure column rules from data tables, and the query reader against a real PostgreSQL
// server. Tests that read through m_db share one connection; those that stop a statement, cause an
// error or change a session setting open their own through baglanti(), so nothing they leave
// behind reaches the others.
class TestRaporKolonlari : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;

    // A new connection for the caller alone, already connected. The caller owns it, and its
    // session settings end with it.
    std::unique_ptr<TDataConnection> baglanti()
    {
        auto c = TDBConnection::CreateUniConnection(TDBConnection::GetInstance().ConnectionString());
        c->Connect();
        return c;
    }

private slots:
    void initTestCase() { m_db.Open(); }
    void cleanupTestCase() { m_db.Close(); }

    void technicalFields_data();
    void technicalFields();
    void displayFormats_data();
    void displayFormats();
    void footerSums_data();
    void footerSums();
    void resultTypes();
    void readerMatchesDriver_data();
    void readerMatchesDriver();
    void queryStopped();
    void queryError();
    void sortMemory_data();
    void sortMemory();
    void parameterModel();
    void excelTable();
};

void TestRaporKolonlari::technicalFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("hidden");
    // "StokId" and "STOKID" both stand here, so the rule has to ignore case.
    for (const char *name : {"id", "Self", "GetIlacBitimTarihindeGelen", "StokId", "STOKID", "HiddenBarkod", "HiddenHastaId",
                             "HiddenKurumId", "HiddenHastaTcNo", "HiddenHastaAdiSoyadi", "HiddenCariId", "HiddenCariGrubuId",
                             "HiddenIslemNo", "HiddenStokHareketId", "StokFisId", "ReceteId", "HiddenField", "HiddenField1",
                             "HiddenField2", "HiddenField3", "HiddenField4"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // Near misses: "HiddenField5" is one past the last hidden number, and "Idx" merely begins like
    // "id". A rule that matched by prefix would hide both.
    for (const char *name : {"UrunAdi", "HiddenField5", "Idx", "StokAdi", "Barkod"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

void TestRaporKolonlari::technicalFields()
{
    QFETCH(QString, field);
    QFETCH(bool, hidden);
    QCOMPARE(RaporKolonlari::TeknikAlanMi(field), hidden);
}

void TestRaporKolonlari::displayFormats_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("format");
    // The nineteen quantity names without decimals, any case.
    for (const char *name : {"Miktar", "MalFazlasi", "FbId", "SeriMevcut", "EldekiSeriSayisi", "Fazlalik", "Mevcut",
                             "Hesaplanan", "RafMevcudu", "RecYazilanMiktar", "RecDefterNo", "SNo", "EczVerdigiMiktar",
                             "Giren", "Cikan", "ReceteAdet", "BasMevcut", "IslemNumarasi", "ADET"})
        QTest::newRow(name) << QString::fromLatin1(name) << int(QMetaType::Double) << ",0.";
    // A double whose name is not in the quantity list falls back to two decimals.
    QTest::newRow("price") << "Fiyat" << int(QMetaType::Double) << ",0.00";
    QTest::newRow("amount") << "Tutar" << int(QMetaType::Double) << ",0.00";
    // The type counts as well as the name: "ADET" as a double gets ",0." above, while "Adet" as an
    // integer gets no format.
    QTest::newRow("integer quantity") << "Adet" << int(QMetaType::Int) << "";
    QTest::newRow("text") << "UrunAdi" << int(QMetaType::QString) << "";
    QTest::newRow("date") << "Tarih" << int(QMetaType::QDateTime) << "";
}

void TestRaporKolonlari::displayFormats()
{
    QFETCH(QString, field);
    QFETCH(int, type);
    QFETCH(QString, format);
    QCOMPARE(RaporKolonlari::GosterimFormati(field, QMetaType::Type(type)), format);
}

void TestRaporKolonlari::footerSums_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<double>>("rates");
    QTest::addColumn<QStringList>("sums");
    const int D = QMetaType::Double, S = QMetaType::QString, I = QMetaType::Int;
    // The result follows the rule's own order, not the order of the fields: Tutar comes before
    // Miktar in the query but after it in the sums.
    QTest::newRow("amount and quantity, in the fixed order")
        << QStringList{"UrunAdi", "Tutar", "Miktar"} << QList<int>{S, D, D} << QList<double>{}
        << QStringList{"Miktar", "Tutar"};
    // The names come back as the query spelled them, so they can be used to find the columns
    // again.
    QTest::newRow("names compare without case")
        << QStringList{"miktar", "TUTAR"} << QList<int>{D, D} << QList<double>{} << QStringList{"miktar", "TUTAR"};
    QTest::newRow("a text field of a sum's name gets none")
        << QStringList{"Tutar", "Bakiye"} << QList<int>{S, I} << QList<double>{} << QStringList{"Bakiye"};
    // Of the rates 1, 10 and 20 just 10 has a KdvTutari field, so KdvMatrahi20 and KdvMatrahi1 are
    // dropped though both are numeric. The VAT amount itself is not summed either.
    QTest::newRow("VAT base only where its VAT amount exists")
        << QStringList{"KdvTutari10", "KdvMatrahi10", "KdvMatrahi20", "KdvMatrahi1"} << QList<int>{D, D, D, D}
        << QList<double>{1, 10, 20} << QStringList{"KdvMatrahi10"};
    // Adet is the first field and the last sum, Borc the last field and the first sum; the VAT
    // base stands between Borc and Maliyet.
    QTest::newRow("later names after the VAT bases")
        << QStringList{"Adet", "KdvMatrahi8", "KdvTutari8", "Maliyet", "Borc"} << QList<int>{I, D, D, D, D}
        << QList<double>{8} << QStringList{"Borc", "KdvMatrahi8", "Maliyet", "Adet"};
    // The rate becomes part of the field name, so 0.5 has to be written "0.5"; "0.50" would match
    // no field.
    QTest::newRow("half rate written shortest")
        << QStringList{"KdvTutari0.5", "KdvMatrahi0.5"} << QList<int>{D, D} << QList<double>{0.5}
        << QStringList{"KdvMatrahi0.5"};
    // Fiyat is numeric, yet it is not among the names to sum.
    QTest::newRow("nothing to sum") << QStringList{"UrunAdi", "Fiyat"} << QList<int>{S, D} << QList<double>{1, 10, 20}
                                    << QStringList{};
}

void TestRaporKolonlari::footerSums()
{
    QFETCH(QStringList, fields);
    QFETCH(QList<int>, types);
    QFETCH(QList<double>, rates);
    QFETCH(QStringList, sums);
    // The test table carries the types as plain integers; the rule wants the enum.
    QList<QMetaType::Type> t;
    for (int x : types)
        t << QMetaType::Type(x);
    QCOMPARE(RaporKolonlari::ToplamAlanlari(fields, t, rates), sums);
}

void TestRaporKolonlari::resultTypes()
{
    // The first row's nulls keep their columns' types; no rows still give the fields.
    QSqlQuery q(m_db.db);
    // The first row is all nulls on purpose: types guessed from its values would be lost, so they
    // have to come from the result's declaration.
    QVERIFY(q.exec(QStringLiteral("SELECT * FROM (VALUES (NULL::double precision, NULL::text, NULL::timestamp, NULL::integer, "
                                  "NULL::date), (2.5, 'a', TIMESTAMP '2026-01-02 03:04', 7, DATE '2026-02-03')) "
                                  "t(\"Tutar\", \"UrunAdi\", \"Tarih\", \"Adet\", \"Gun\")")));
    const TRaporVeriSeti v = RaporSorgusu::Oku(q);
    QCOMPARE(v.Adi, QStringLiteral("Rapor Hareketleri"));
    QCOMPARE(v.Alanlar.size(), 5);
    QCOMPARE(v.Alanlar.at(0).Adi, QStringLiteral("Tutar"));
    QCOMPARE(v.Alanlar.at(0).Tipi, QMetaType::Double);
    QCOMPARE(v.Alanlar.at(1).Tipi, QMetaType::QString);
    QCOMPARE(v.Alanlar.at(2).Tipi, QMetaType::QDateTime);
    QCOMPARE(v.Alanlar.at(3).Tipi, QMetaType::Int);
    // A DATE column is declared as a date with time, and its values are read as midnight of that
    // day, as the last comparison of this block shows.
    QCOMPARE(v.Alanlar.at(4).Tipi, QMetaType::QDateTime);
    QCOMPARE(v.Satirlar.size(), 2);
    QVERIFY(v.Satirlar.at(0).at(0).isNull());
    QCOMPARE(v.Satirlar.at(1).at(0).toDouble(), 2.5);
    QCOMPARE(v.Satirlar.at(1).at(4).toDateTime(), QDateTime(QDate(2026, 2, 3), QTime(0, 0)));

    const std::unique_ptr<TDataConnection> c = baglanti();
    // The bound 2 makes the condition 1 = 2, so no row comes back, but the two fields and their
    // types still have to.
    const TRaporVeriSeti bos = RaporSorgusu::Calistir(
        *c, nullptr, QStringLiteral("SELECT 1.5::double precision AS \"Tutar\", 'x'::text AS \"Ad\" WHERE 1 = ?"), {2});
    QCOMPARE(bos.Alanlar.size(), 2);
    QCOMPARE(bos.Alanlar.at(0).Tipi, QMetaType::Double);
    QVERIFY(bos.Satirlar.isEmpty());
}

void TestRaporKolonlari::readerMatchesDriver_data()
{
    QTest::addColumn<bool>("forwardOnly");
    QTest::newRow("row by row") << true;
    QTest::newRow("whole result") << false;
}

void TestRaporKolonlari::readerMatchesDriver()
{
    // The reader takes values from the driver's result itself: every type,
    // edge value and null reads exactly as the driver reads it (the same
    // type, the same value), repeated texts and 6,000 distinct timestamps too.
    QFETCH(bool, forwardOnly);
    // The modulo cases spread the edge values over the whole result. For "Uzun", g = 4 gives the
    // largest bigint, g = 5 its negative, g = 6 zero and g = 7 plain 7; for "Ondalik", g = 9 gives
    // NaN and g = 12 minus zero. The ORDER BY is needed because two separate runs are compared row
    // by row.
    const QString sql = QStringLiteral(R"SQL(
SELECT g AS "Sira", (g % 7 = 0) AS "Mantik", (g * 37 % 32000 - 16000)::smallint AS "Kisa", g * 131 - 400000 AS "Tam",
       CASE g % 4 WHEN 0 THEN 9223372036854775807 WHEN 1 THEN -9223372036854775807 WHEN 2 THEN 0 ELSE g END::bigint AS "Uzun",
       CASE g % 9 WHEN 0 THEN 'NaN' WHEN 1 THEN 'Infinity' WHEN 2 THEN '-Infinity' WHEN 3 THEN '-0' WHEN 4 THEN '1e-300'
                  WHEN 5 THEN '0.1' ELSE (g / 3.0)::text END::double precision AS "Ondalik",
       (g / 7.0)::real AS "Tek",
       CASE g % 5 WHEN 0 THEN 'NaN'::numeric WHEN 1 THEN 12345678901234567890.123456789 WHEN 2 THEN -0.005
                  ELSE round(g * 1.37, 2) END AS "Tutar",
       CASE g % 3 WHEN 0 THEN '' WHEN 1 THEN 'ŞÇĞÜÖİ ığüşöç ' || g ELSE 'x' END AS "Metin",
       ('K' || (g % 10))::varchar(8) AS "Kod", ('a' || (g % 3))::char(4) AS "Sabit",
       DATE '2020-02-29' + (g % 400) AS "Gun",
       TIMESTAMP '2025-03-30 01:30:00' + (g % 50) * interval '1 day 0.25 second' AS "Zaman",
       TIMESTAMP '2024-01-01' + g * interval '17 minutes 3.5 seconds' AS "Tekil",
       TIMESTAMPTZ '2026-10-25 02:30:00+03' + (g % 20) * interval '1 hour' AS "ZamanDilimli",
       TIME '10:00' + (g % 60) * interval '1 minute' AS "Saat",
       decode(lpad(to_hex(g % 256), 2, '0'), 'hex') AS "Ikili",
       ('{"a": ' || (g % 5) || '}')::json AS "Json", g::oid AS "Oid",
       CASE WHEN g % 11 = 0 THEN NULL ELSE 'n' END AS "BosMetin",
       CASE WHEN g % 13 = 0 THEN NULL ELSE g END AS "BosTam",
       CASE WHEN g % 6 = 0 THEN NULL ELSE DATE '2026-01-01' END AS "BosGun"
FROM generate_series(1, 6000) g ORDER BY g
)SQL");
    // The reference side: the same statement read value by value through the Qt driver.
    QSqlQuery driver(m_db.db);
    driver.setForwardOnly(true);
    QVERIFY(driver.exec(sql));
    QList<QVariantList> expected;
    while (driver.next()) {
        QVariantList row;
        for (int i = 0; i < driver.record().count(); ++i) {
            QVariant value = driver.value(i);
            // Two agreed differences from the driver are evened out here. A null loses its type,
            // since the driver's null still carries one and the type comparison below would fail;
            // a date becomes the start of its day.
            if (value.isNull())
                value = QVariant();
            else if (value.typeId() == QMetaType::QDate)
                value = QVariant(value.toDate().startOfDay());
            row << value;
        }
        expected << row;
    }
    QSqlQuery q(m_db.db);
    // Has to be set before exec, as it decides how the driver fetches the result.
    q.setForwardOnly(forwardOnly);
    QVERIFY(q.exec(sql));
    const TRaporVeriSeti v = RaporSorgusu::Oku(q);
    // A failed comparison leaves the test here, so the loop below does not index past the rows
    // that were read.
    QCOMPARE(v.Satirlar.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        for (int c = 0; c < expected.at(r).size(); ++c) {
            const QVariant &e = expected.at(r).at(c);
            // value() gives an empty variant for a column that is missing, where at() would stop
            // the program.
            const QVariant &a = v.Satirlar.at(r).value(c);
            // NaN is unequal to itself, so it needs its own test.
            const bool nan = e.typeId() == QMetaType::Double && std::isnan(e.toDouble());
            // The types are compared first because QVariant's == converts between numeric types
            // and would let an int pass for a double. The sign bit is compared because -0.0 == 0.0
            // holds, and a lost minus sign would otherwise go unseen.
            const bool same = e.typeId() == a.typeId()
                              && (nan ? std::isnan(a.toDouble())
                                      : e.typeId() == QMetaType::Double
                                            ? std::signbit(e.toDouble()) == std::signbit(a.toDouble())
                                                  && e.toDouble() == a.toDouble()
                                            : e == a);
            QVERIFY2(same, qPrintable(QStringLiteral("row %1, %2: %3 (%4) read as %5 (%6)")
                                          .arg(r)
                                          .arg(v.Alanlar.at(c).Adi, e.toString(), QString::fromLatin1(e.typeName()),
                                               a.toString(), QString::fromLatin1(a.typeName()))));
        }
}

void TestRaporKolonlari::queryStopped()
{
    // A stop while the server works cancels the statement there.
    const std::unique_ptr<TDataConnection> c = baglanti();
    // Made after the connection is open, so the 300 ms are spent on the query and not on
    // connecting.
    TGecikmeliDurdur durdur(300);
    QElapsedTimer saat;
    saat.start();
    try {
        // The server would sleep for 120 seconds; the stop is due after 0.3.
        RaporSorgusu::Calistir(*c, &durdur, QStringLiteral("SELECT pg_sleep(?)"), {120});
        QFAIL("not stopped");
    } catch (const EAbort &) {
    }
    // 60 seconds lies far above the stop time, to allow for a slow machine, and far below the 120
    // of the full sleep. An EAbort raised after the statement had run to its end would fail here.
    QVERIFY2(saat.elapsed() < 60000, "the statement ran to its end");
    // The connection serves the next query.
    QCOMPARE(RaporSorgusu::Calistir(*c, nullptr, QStringLiteral("SELECT 42 AS \"X\"")).Satirlar.value(0).value(0).toInt(), 42);
}

void TestRaporKolonlari::queryError()
{
    const std::unique_ptr<TDataConnection> c = baglanti();
    try {
        RaporSorgusu::Calistir(*c, nullptr, QStringLiteral("SELECT * FROM OLMAYAN_TABLO"));
        QFAIL("no error");
    } catch (const EAbort &) {
        // Handlers are tried in order, so this one has to stand before the general one to tell a
        // stop from an error.
        QFAIL("an error is no stop");
    } catch (const Exception &e) {
        // The beginning alone is compared, because the server's own text follows and may vary with
        // its language.
        QVERIFY2(e.Message().startsWith(QStringLiteral("Rapor alınamadı:")), qPrintable(e.Message()));
    }
}

void TestRaporKolonlari::sortMemory_data()
{
    QTest::addColumn<QString>("once");
    QTest::addColumn<QString>("sonra");
    // 4MB is below what a report asks for and becomes 64MB; 256MB in the next row is above it and
    // has to stay.
    QTest::newRow("the default raised") << QStringLiteral("4MB") << QStringLiteral("64MB");
    QTest::newRow("a larger setting kept") << QStringLiteral("256MB") << QStringLiteral("256MB");
}

void TestRaporKolonlari::sortMemory()
{
    // A report sorts a year's rows in memory, never with less than it had.
    QFETCH(QString, once);
    QFETCH(QString, sonra);
    const std::unique_ptr<TDataConnection> c = baglanti();
    // SET lasts for the whole session, so it is done on the very connection the report will use.
    QVERIFY(QSqlQuery(c->Database()).exec(QStringLiteral("SET work_mem = '%1'").arg(once)));
    // The report's query reads the setting itself, so the answer is the value in force while a
    // report runs.
    const TRaporVeriSeti v = RaporSorgusu::Calistir(*c, nullptr, QStringLiteral("SELECT current_setting('work_mem') AS \"B\""));
    QCOMPARE(v.Satirlar.value(0).value(0).toString(), sonra);
}

void TestRaporKolonlari::parameterModel()
{
    TEczaneParametreleri p;
    p.EczaneAdi = QStringLiteral("Güneş Eczanesi");
    p.Kdv2 = 10;
    // One parameter object becomes a dataset of one row, with a field for each member that is
    // passed on.
    const TRaporVeriSeti v = RaporSorgusu::ParametreVeriSeti(QStringLiteral("Eczane Parametreleri"),
                                                             TEczaneParametreleri::ParametreClass(), &p);
    QCOMPARE(v.Satirlar.size(), 1);
    QStringList names;
    for (const TRaporVeriAlani &f : v.Alanlar)
        names << f.Adi;
    // A field's position in Alanlar is also its position in the row, so the index found by name
    // serves for the value too.
    const int ad = int(names.indexOf(QStringLiteral("EczaneAdi")));
    QVERIFY(ad >= 0);
    QCOMPARE(v.Satirlar.at(0).at(ad).toString(), QStringLiteral("Güneş Eczanesi"));
    QCOMPARE(v.Alanlar.at(int(names.indexOf(QStringLiteral("Kdv2")))).Tipi, QMetaType::Double);
    // Secrets never reach a design.
    for (const TParametreMember &m : TEczaneParametreleri::ParametreClass().Members)
        if (m.Encrypted)
            QVERIFY2(!names.contains(m.Name), qPrintable(m.Name));
}

void TestRaporKolonlari::excelTable()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.xlsx"));
    const QList<TabloXlsx::TKolon> kolonlar{{QStringLiteral("Ürün Adı"), QMetaType::QString, 0, 30, false},
                                            {QStringLiteral("Miktar"), QMetaType::Double, 0, 10, false},
                                            {QStringLiteral("Tutar"), QMetaType::Double, 2, 12, true},
                                            {QStringLiteral("Tarih"), QMetaType::QDateTime, 0, 12, false}};
    // The second row leaves a number and a date empty, to show that nulls are written as empty
    // cells.
    const QList<QVariantList> rows{{QStringLiteral("İĞNE çöğüş"), 3.0, 1234.5, QDateTime(QDate(2026, 1, 2), QTime(0, 0))},
                                   {QStringLiteral("Şurup"), QVariant(), 7.25, QVariant()}};
    // The writer asks for the cells by row and column. The footer comes as finished texts: 1234.5
    // + 7.25 = 1241.75, written "1.241,75". It has three texts for four columns, so a shorter
    // footer has to be accepted.
    TabloXlsx::Yaz(file, QStringLiteral("Rapor Hareketleri"), kolonlar, int(rows.size()),
                   [&](int r, int c) { return rows.at(r).at(c); }, {QStringLiteral("2"), QString(), QStringLiteral("1.241,75")});
    const QList<QStringList> read = TabloOkuyucu::IlkSayfa(file);
    // One heading row, two data rows and the footer.
    QCOMPARE(read.size(), 4);
    QCOMPARE(TabloOkuyucu::Hucre(read.at(0), 0), QStringLiteral("Ürün Adı"));
    QCOMPARE(TabloOkuyucu::Hucre(read.at(1), 0), QStringLiteral("İĞNE çöğüş"));
    // The amount is compared as a number, so it does not matter how the cell's text is formatted.
    QCOMPARE(TabloOkuyucu::Sayi(TabloOkuyucu::Hucre(read.at(1), 2)), std::optional<double>(1234.5));
    QCOMPARE(TabloOkuyucu::Hucre(read.at(2), 1), QString());
    QCOMPARE(TabloOkuyucu::Hucre(read.at(3), 2), QStringLiteral("1.241,75"));
    // No file under the working name may be left beside the finished list.
    QVERIFY(!QFile::exists(file + QStringLiteral(".yaziliyor")));

    try {
        // No directory can be created under /proc, even by root, so the write fails on any Linux
        // machine. The message has to name the full path.
        TabloXlsx::Yaz(QStringLiteral("/proc/yok/liste.xlsx"), {}, kolonlar, 0, [](int, int) { return QVariant(); });
        QFAIL("written");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("yazılamadı: /proc/yok/liste.xlsx")), qPrintable(e.Message()));
    }
}

// Nothing here shows a window, so the program can run without a display.
QTEST_GUILESS_MAIN(TestRaporKolonlari)
#include "tst_raporkolonlari.moc"
