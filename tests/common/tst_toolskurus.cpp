// The kuruş money rule: VAT-inclusive amounts keep their gross, VAT-exclusive
// ones their base, discounts are rounded once, and the parts always come to
// the whole.

#include "common/ToolsKurus.h"

#include <QRandomGenerator>
#include <QTest>

class TestToolsKurus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kurus_data()
    {
        QTest::addColumn<double>("tl");
        QTest::addColumn<qint64>("kurus");
        // 0.125 is exact in binary, so this is a true half: 12.5 kuruş becomes 13, and the
        // negative row below mirrors it to -13.
        QTest::newRow("half up") << 0.125 << qint64(13);
        QTest::newRow("half away from zero below zero") << -0.125 << qint64(-13);
        QTest::newRow("binary noise of 2.675") << 2.675 << qint64(268);
        QTest::newRow("a return's unrounded total") << 244.2379125 << qint64(24424);
        // The double nearest to 1.005 lies slightly below it. The amount must still round as
        // typed, to 101 and not 100.
        QTest::newRow("1.005 as typed") << 1.005 << qint64(101);
        QTest::newRow("large") << 123456789.994 << qint64(12345678999);
    }
    void kurus()
    {
        QFETCH(double, tl);
        QFETCH(qint64, kurus);
        QCOMPARE(qint64(Tools::Kurus(tl)), kurus);
        // Kurusa gives the same rounding as an amount in TL, so both functions must always agree
        // on the kuruş.
        QCOMPARE(Tools::Kurusa(tl), double(kurus) / 100);
    }

    void kdvDahil_data()
    {
        QTest::addColumn<double>("brut");
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("matrah");
        QTest::addColumn<double>("kdv");
        // Rounding base and VAT apart would give 38.03 + 7.61 = 45.64.
        QTest::newRow("45.63 at 20 %") << 45.63 << 20.0 << 38.03 << 7.60;
        QTest::newRow("10.01 at 10 %") << 10.01 << 10.0 << 9.10 << 0.91;
        QTest::newRow("0.05 at 10 %: the VAT rounds to nothing") << 0.05 << 10.0 << 0.05 << 0.0;
        QTest::newRow("0 % keeps everything in the base") << 12.34 << 0.0 << 12.34 << 0.0;
        QTest::newRow("a return below zero") << -45.63 << 20.0 << -38.03 << -7.60;
        // The order of rounding matters: 244.24 / 1.1 gives a base of 222.04, while dividing the
        // unrounded amount would give 222.03.
        QTest::newRow("unrounded gross first to the kuruş") << 244.2379125 << 10.0 << 222.04 << 22.20;
    }
    void kdvDahil()
    {
        QFETCH(double, brut);
        QFETCH(double, oran);
        QFETCH(double, matrah);
        QFETCH(double, kdv);
        const Tools::TKdvAyrimi a = Tools::KdvDahilAyir(brut, oran);
        QCOMPARE(a.Matrah, matrah);
        QCOMPARE(a.Kdv, kdv);
        // The gross is returned rounded to the kuruş, not as it was passed in.
        QCOMPARE(a.Brut, Tools::Kurusa(brut));
    }

    void kdvHaric_data()
    {
        QTest::addColumn<double>("matrah");
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("brut");
        QTest::newRow("17.35 at 20 %") << 17.35 << 20.0 << 3.47 << 20.82;
        // Here the VAT is the part that is rounded: 0.025 becomes 0.03. The gross is then the sum,
        // 0.25 + 0.03 = 0.28, and is not rounded from 0.275 by itself.
        QTest::newRow("half a kuruş of VAT rounds up") << 0.25 << 10.0 << 0.03 << 0.28;
        QTest::newRow("0 %") << 5.0 << 0.0 << 0.0 << 5.0;
    }
    void kdvHaric()
    {
        QFETCH(double, matrah);
        QFETCH(double, oran);
        QFETCH(double, kdv);
        QFETCH(double, brut);
        const Tools::TKdvAyrimi a = Tools::KdvHaricEkle(matrah, oran);
        QCOMPARE(a.Kdv, kdv);
        QCOMPARE(a.Brut, brut);
    }

    // Successive discounts: each on what the ones before left, each rounded
    // once, none a remainder.
    void indirimler_data()
    {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QList<double>>("oranlar");
        QTest::addColumn<QList<double>>("indirimler");
        QTest::newRow("10 % of 118") << 118.0 << QList<double>{10} << QList<double>{11.8};
        // The second discount is taken from what the first left: 118 - 11.80 = 106.20, and 5 % of
        // that is 5.31.
        QTest::newRow("10 % then 5 % of 118") << 118.0 << QList<double>{10, 5} << QList<double>{11.8, 5.31};
        QTest::newRow("10 % of 0.05 rounds half up") << 0.05 << QList<double>{10} << QList<double>{0.01};
        // A rate that gives no discount still keeps its place as a 0, so results and rates match
        // by index.
        QTest::newRow("a rate of 0 or above 100 gives none") << 50.0 << QList<double>{0, 150} << QList<double>{0, 0};
    }
    void indirimler()
    {
        QFETCH(double, tutar);
        QFETCH(QList<double>, oranlar);
        QFETCH(QList<double>, indirimler);
        QCOMPARE(Tools::ArdisikIndirimler(tutar, oranlar), indirimler);
    }

    // Hundreds of amounts and rates: base and VAT always come to the gross,
    // and a sum of kuruş amounts is exact.
    void partsComeToTheWhole()
    {
        // The fixed seed repeats the same amounts on each run, so a failure can be reproduced.
        QRandomGenerator g(79);
        const double oranlar[] = {0, 1, 8, 10, 18, 20};
        QStringList tutmayan;
        QList<double> parcalar;
        std::int64_t beklenen = 0;
        for (int i = 0; i < 2000; ++i) {
            // Whole kuruş from 0.01 to 19999.99; the upper bound of bounded() is excluded.
            const double brut = double(g.bounded(1, 2000000)) / 100;
            const double oran = oranlar[g.bounded(6)];
            const Tools::TKdvAyrimi a = Tools::KdvDahilAyir(brut, oran);
            // The sum is compared in whole kuruş, where no binary noise can enter. The second
            // condition keeps the base within half a kuruş of the exact value, with 1e-9 allowed
            // for floating-point error; without it, a split that put everything in the VAT would
            // pass.
            if (Tools::Kurus(a.Matrah) + Tools::Kurus(a.Kdv) != Tools::Kurus(brut) ||
                std::abs(a.Matrah - brut / (1 + oran / 100)) > 0.005 + 1e-9)
                tutmayan << QStringLiteral("%1 @%2 -> %3 + %4").arg(brut).arg(oran).arg(a.Matrah).arg(a.Kdv);
            parcalar << a.Matrah << a.Kdv;
            beklenen += Tools::Kurus(brut);
        }
        QVERIFY2(tutmayan.isEmpty(), qPrintable(tutmayan.join(u'\n')));
        // 4000 parts are added up and must match an integer total kept separately, so drift from
        // adding doubles would show.
        QCOMPARE(Tools::Kurus(Tools::KurusToplam(parcalar)), beklenen);
    }
};

QTEST_GUILESS_MAIN(TestToolsKurus)
#include "tst_toolskurus.moc"
