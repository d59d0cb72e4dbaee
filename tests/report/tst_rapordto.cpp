// The print records: the dose text of a Medula drug line split into period,
// times and amount.

#include "data/RaporDto.h"

#include <QtTest>

// Checks that ParseDoz splits DozStr at a lower-case "x" into Periyot, KullanimAdet and Doz, with
// a decimal comma in the amount, and that new print records start from zero.
class TestRaporDto : public QObject {
    Q_OBJECT

private slots:
    void parseDoz_data()
    {
        QTest::addColumn<QString>("doz");
        QTest::addColumn<QString>("periyot");
        QTest::addColumn<QString>("adet");
        QTest::addColumn<QString>("miktar");
        QTest::newRow("period, times and amount") << "Günde 3 x 1.5" << "Günde" << "3" << "1,5";
        QTest::newRow("no period word") << "2 x 1" << "" << "2" << "1";
        QTest::newRow("no x") << " 1.5 " << "" << "" << "1,5";
        QTest::newRow("upper-case X is no separator") << "2 X 1" << "" << "" << "2 X 1";
        // The part before the x is sorted by character: the letters give "Haftada", and the digits
        // 1 and 2 join into "12", although a space stood between them.
        QTest::newRow("digits of a period word go") << "Haftada1 2 x 0.25" << "Haftada" << "12" << "0,25";
    }
    void parseDoz()
    {
        QFETCH(QString, doz);
        QFETCH(QString, periyot);
        QFETCH(QString, adet);
        QFETCH(QString, miktar);
        TSGKIlacDto d;
        d.DozStr = doz;
        d.ParseDoz();
        QCOMPARE(d.Periyot, periyot);
        QCOMPARE(d.KullanimAdet, adet);
        QCOMPARE(d.Doz, miktar);
    }

    // Numbers start at 0 and lists own their items.
    void defaults()
    {
        // Sums fields that nobody set, so one left without an initial value would most likely show
        // up here.
        TCiroKarlilikAnalizDto c;
        QCOMPARE(c.SatisToplam + c.IskontoToplam + c.KarToplam + c.FFarkiToplam + c.EczIskontoToplam, 0.0);
        TTarifEtiketiDto etiket;
        etiket.IlacList.push_back({});
        QCOMPARE(etiket.IlacList.front().Doz, 0.0);
        // Filled by position: reordering the struct's members would move 7.25 and 1.5 into other
        // fields.
        TMedicalFaturaDto m{QStringLiteral("R1"), QDate(2027, 1, 1), QDate(2027, 1, 31), 12, 100.5, 7.25, 1.5};
        QCOMPARE(m.ToplamKatilimPayi, 7.25);
        QCOMPARE(m.ToplamKesintiPayi, 1.5);
    }
};

QTEST_GUILESS_MAIN(TestRaporDto)
#include "tst_rapordto.moc"
