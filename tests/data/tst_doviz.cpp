/*
 * Tests the exchange rate service on a real database: storing a rate, finding it by exact moment
 * or by day, falling back to an earlier day and listing the known currencies. The database and its
 * connection are built once for the whole run, while init empties the rate table before each test,
 * so no test sees the rows of another. Several tests write through one ObjectManager and read
 * through a second one, which has nothing loaded and must take its values from the table.
 */
#include "common/ToolsExchangeRates.h"
#include "data/DovizService.h"
#include "data/EntityModel.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "tests/harness/TestCluster.h"

#include <QSqlQuery>
#include <QtTest>

using kalmora::orm::ObjectManager;

class TestDoviz : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;
    // Built on m_db and declared after it, so it is destroyed first.
    std::unique_ptr<kalmora::orm::Connection> m_connection;

    // A failed query gives -1, which cannot pass for an expected count, not even for zero.
    int Rows(const QString &kodu)
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT count(*) FROM DOVIZ WHERE KODU = ?"));
        q.addBindValue(kodu);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

private slots:
    void initTestCase()
    {
        // The model has to be registered before BuildDatabase, which creates the tables from it.
        RegisterEntityModel();
        m_db = kalmora::test::freshDatabase();
        QVERIFY(m_db.isOpen());
        m_connection = std::make_unique<kalmora::orm::Connection>(m_db);
        kalmora::orm::DatabaseManager(*m_connection).BuildDatabase();
    }

    void init()
    {
        QSqlQuery q(m_db);
        QVERIFY(q.exec(QStringLiteral("DELETE FROM DOVIZ")));
    }

    void sameMomentUpdatesTheRow()
    {
        ObjectManager m(*m_connection);
        TDovizService service(m);
        const QDateTime at(QDate(2024, 12, 13), QTime(15, 30));
        service.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), at, 34.5);
        // Code and moment identify a rate. The second call finds the row of the first, changes
        // 34.5 to 34.9363 and returns it under its old name.
        TDoviz *row = service.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("başka ad"), at, 34.9363);
        QCOMPARE(Rows(QStringLiteral("USD")), 1);
        QCOMPARE(row->Adi(), QStringLiteral("ABD DOLARI")); // the name stays

        ObjectManager fresh(*m_connection);
        TDovizService reader(fresh);
        QCOMPARE(reader.GetKurDegeri(QStringLiteral("USD"), at), 34.9363);
        // A rate that is not stored reads as 0.0, with no exception.
        QCOMPARE(reader.GetKurDegeri(QStringLiteral("GBP"), at), 0.0);
        // another moment of the same day is another row
        reader.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), at.addSecs(1), 35);
        QCOMPARE(Rows(QStringLiteral("USD")), 2);
    }

    void exactMomentAndDay()
    {
        ObjectManager m(*m_connection);
        TDovizService service(m);
        const QDate day(2024, 12, 13);
        service.AddUpdateKurDegeri(QStringLiteral("EUR"), QStringLiteral("EURO"), QDateTime(day, QTime(10, 0)), 36.6);
        // GetDoviz wants the exact moment, so midnight misses the rate of 10:00. GetAktifDoviz
        // compares days and finds it, although 10:00 is later than the moment asked for.
        QCOMPARE(service.GetDoviz(QStringLiteral("EUR"), QDateTime(day, QTime(0, 0))), nullptr);
        TDoviz *active = service.GetAktifDoviz(QStringLiteral("EUR"), QDateTime(day, QTime(0, 0)));
        QVERIFY(active);
        QCOMPARE(active->Deger(), 36.6);
        // A rate of a later day is not used: 23:59 on the 12th finds nothing.
        QCOMPARE(service.GetAktifDoviz(QStringLiteral("EUR"), QDateTime(day.addDays(-1), QTime(23, 59))), nullptr);
        QVERIFY(service.IsKurDegeriVarmi(QDateTime(day, QTime(0, 0))));
        QVERIFY(!service.IsKurDegeriVarmi(QDateTime(day.addDays(-1), QTime(23, 59, 59))));
    }

    void mondayTakesFriday()
    {
        ObjectManager m(*m_connection);
        TDovizService service(m);
        const QDate friday(2024, 12, 13), thursday(2024, 12, 12), monday(2024, 12, 16);
        // Qt turns a null QTime beside a valid date into midnight, so these rates lie at 00:00 of
        // their day.
        service.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), QDateTime(thursday, QTime()), 34.8);
        service.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), QDateTime(friday, QTime()), 34.9);
        // Tuesday's rate is nearer to Monday than Friday's, yet it must be passed over. Of the
        // 12th, 13th and 17th, the latest not after the 16th is the 13th.
        service.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), QDateTime(monday.addDays(1), QTime()), 35.1);
        TDoviz *active = service.GetAktifDoviz(QStringLiteral("USD"), QDateTime(monday, QTime(9, 0)));
        QVERIFY(active);
        QCOMPARE(active->Tarih().date(), friday);
        QCOMPARE(active->Deger(), 34.9);
    }

    void centralBankRatesStoredTwice()
    {
        const QByteArray xml = "<Tarih_Date Tarih=\"13.12.2024\">"
                               "<Currency CurrencyCode=\"USD\"><Isim>ABD DOLARI</Isim><ForexSelling>34.9363</ForexSelling></Currency>"
                               "<Currency CurrencyCode=\"EUR\"><Isim>EURO</Isim><ForexSelling>36.6672</ForexSelling></Currency>"
                               "</Tarih_Date>";
        for (int round = 0; round < 2; ++round) {
            // A new manager in each round makes the second round find the rows in the table, not
            // in memory. Four calls must leave two rows.
            ObjectManager m(*m_connection);
            TDovizService service(m);
            for (const Tools::TKurBilgisiDto &k : Tools::ReadTCMBGunlukKur(xml, QString()))
                service.AddUpdateKurDegeri(k.CurrencyCode, k.CurrencyName, k.CurrencyDate, k.CurrencyValue);
        }
        QCOMPARE(Rows(QStringLiteral("USD")), 1);
        QCOMPARE(Rows(QStringLiteral("EUR")), 1);
        ObjectManager m(*m_connection);
        QCOMPARE(TDovizService(m).GetKurDegeri(QStringLiteral("EUR"), QDateTime(QDate(2024, 12, 13), QTime(0, 0))),
                 36.6672);
    }

    void distinctCurrencies()
    {
        ObjectManager m(*m_connection);
        TDovizService service(m);
        const QDateTime d1(QDate(2024, 12, 12), QTime()), d2(QDate(2024, 12, 13), QTime());
        // Four rows give three pairs: the same USD name on two days counts once, and its second
        // name counts as a pair of its own. The list carries no rates, so each value is 0.
        service.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), d1, 1);
        service.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), d2, 2);
        service.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("AMERİKAN DOLARI"), d2.addSecs(60), 2);
        service.AddUpdateKurDegeri(QStringLiteral("EUR"), QStringLiteral("EURO"), d2, 3);
        QStringList pairs;
        for (const Tools::TKurBilgisiDto &k : service.GetDistinctKurBilgisiDto()) {
            pairs << k.CurrencyCode + u'/' + k.CurrencyName;
            QCOMPARE(k.CurrencyValue, 0.0);
        }
        // Sorting keeps the test independent of the order in which the service returns the pairs.
        pairs.sort();
        QCOMPARE(pairs, (QStringList{"EUR/EURO", "USD/ABD DOLARI", "USD/AMERİKAN DOLARI"}));
    }
};

QTEST_GUILESS_MAIN(TestDoviz)
#include "tst_doviz.moc"
