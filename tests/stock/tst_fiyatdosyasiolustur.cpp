// The price-file writer's choice of products and prices, and the file it
// writes read back by the price-list reader.

#include "StockFixture.h"

#include "stock/FiyatDosyasiOlusturService.h"
#include "tests/data/KullaniciTestFixture.h"

#include <QTemporaryDir>

using namespace stockfx;

// All products and prices are made once in initTestCase, and the tests after it only read them.
// The expected lists and counts rest on that set of four active products and one passive one, so a
// product added there changes the results of nearly all tests.
class TestFiyatDosyasiOlustur : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    // Read once, so that the stored prices, the periods and the expected dates all count from the
    // same day, whenever the tests are run.
    QDate bugun = QDate::currentDate();
    // Nine o'clock on the day that lies fark days from today; a negative number is in the past.
    QDateTime gun(int fark) { return QDateTime(bugun.addDays(fark), QTime(9, 0)); }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        // The word in brackets in the group name matters: writtenFileReadsBack expects İTHAL for a
        // product of this group.
        const int ilac = d.Grup(QStringLiteral("Beşeri İlaç (İthal)"), 10);
        const int diger = d.Grup(QStringLiteral("Kozmetik"), 20);
        // AYNI: forward price equal to today's; FARKLI: forward differs;
        // YOK: no forward price; PASIF: passive; KOZM: another group and VAT.
        const int ayni = d.Urun(QStringLiteral("8690000000001"), QStringLiteral("AYNI"), ilac, {{"IEGM", "T"}, {"KAMU_INDIRIMI", 11}});
        const int farkli = d.Urun(QStringLiteral("8690000000002"), QStringLiteral("FARKLI"), ilac);
        const int yok = d.Urun(QStringLiteral("8690000000003"), QStringLiteral("YOK"), ilac, {{"KAMU_INDIRIMI", 9}});
        const int pasif = d.Urun(QStringLiteral("8690000000004"), QStringLiteral("PASIF"), ilac, {{"DURUM", "F"}});
        const int kozm = d.Urun(QStringLiteral("8690000000005"), QStringLiteral("KOZM"), diger, {{"KDV_ORANI", 20}});
        // All five start from the same price of 100, so a different number in a result can only
        // come from one of the prices added below.
        for (int s : {ayni, farkli, yok, pasif, kozm})
            d.Fiyat(s, 2, gun(-30), 100);
        d.Fiyat(ayni, 2, gun(10), 100);
        d.Fiyat(farkli, 2, gun(10), 120);
        d.Fiyat(pasif, 2, gun(10), 100);
        d.Fiyat(kozm, 2, gun(10), 100);
        // Being newer than the sale price of 100, it would turn KOZM@100 into KOZM@70 if the price
        // type were ignored.
        d.Fiyat(kozm, 1, gun(-5), 70); // a purchase price never counts
    }
    void cleanupTestCase()
    {
        d.Close();
        shared.Close();
    }

    // The last column is the whole expected result, written as name@price and sorted by name.
    // PASIF appears in no row, though it has both a current and a forward price.
    void choice_data()
    {
        QTest::addColumn<int>("secim");
        QTest::addColumn<int>("iegm");
        QTest::addColumn<QString>("grup");
        QTest::addColumn<double>("kdv"); // -1: all
        QTest::addColumn<QString>("yazilan");
        const int ayniOlan = int(TFiyatDosyasiSecimi::IleriFiyatlariAyniOlanlar);
        const int tum = int(TFiyatDosyasiSecimi::TumFiyatListesi);
        const int ileri = int(TFiyatDosyasiSecimi::IleriFiyat);
        // AYNI and KOZM have 100 today and 100 in ten days. FARKLI goes to 120 and YOK has no
        // forward price, so both drop out.
        QTest::newRow("forward equal only") << ayniOlan << int(IEGMHepsi) << "" << -1.0 << "AYNI@100,KOZM@100";
        QTest::newRow("whole list") << tum << int(IEGMHepsi) << "" << -1.0 << "AYNI@100,FARKLI@100,KOZM@100,YOK@100";
        // Here the forward price itself is written, so FARKLI comes with 120; YOK has none and is
        // left out.
        QTest::newRow("forward prices") << ileri << int(IEGMHepsi) << "" << -1.0 << "AYNI@100,FARKLI@120,KOZM@100";
        QTest::newRow("official only") << tum << int(IEGMOdenir) << "" << -1.0 << "AYNI@100";
        // YOK has a discount rate stored but no official mark; the mark alone decides.
        QTest::newRow("not official") << tum << int(IEGMOdenmez) << "" << -1.0 << "FARKLI@100,KOZM@100,YOK@100";
        QTest::newRow("group") << tum << int(IEGMHepsi) << "Kozmetik" << -1.0 << "KOZM@100";
        QTest::newRow("vat") << tum << int(IEGMHepsi) << "" << 20.0 << "KOZM@100";
    }
    void choice()
    {
        QFETCH(int, secim);
        QFETCH(int, iegm);
        QFETCH(QString, grup);
        QFETCH(double, kdv);
        QFETCH(QString, yazilan);
        TFiyatDosyasiSecenekleri s;
        s.Secim = TFiyatDosyasiSecimi(secim);
        s.Iegm = TIEGMTipi(iegm);
        s.UrunGrubu = grup;
        // A negative rate leaves the option unset, which means no choice by VAT.
        if (kdv >= 0)
            s.KdvOrani = kdv;
        QStringList adlar;
        for (const auto &k : TFiyatDosyasiOlusturService(*d.manager).Kayitlar(s, bugun))
            adlar << k.UrunAdi + QLatin1Char('@') + QString::number(k.Fiyat);
        // Sorting makes the comparison independent of the order in which the service returns the
        // records.
        adlar.sort();
        QCOMPARE(adlar.join(QLatin1Char(',')), yazilan);
    }

    void periodWithoutPriceSkipsTheProduct()
    {
        TFiyatDosyasiSecenekleri s;
        s.Secim = TFiyatDosyasiSecimi::TariheGore;
        s.Baslangic = bugun.addDays(-40);
        s.Bitis = bugun.addDays(-20);
        // The period holds the prices set 30 days ago, so the four active products are found.
        QCOMPARE(TFiyatDosyasiOlusturService(*d.manager).Kayitlar(s, bugun).size(), 4);
        s.Baslangic = bugun.addDays(-3);
        s.Bitis = bugun.addDays(3);
        // No price was set within three days of today: the nearest ones lie 5 days back, a
        // purchase price, and 10 days ahead. The older price of 100 is not brought forward into
        // the period.
        QCOMPARE(TFiyatDosyasiOlusturService(*d.manager).Kayitlar(s, bugun).size(), 0);
    }

    void writtenFileReadsBack()
    {
        QTemporaryDir klasor;
        TFiyatDosyasiSecenekleri s;
        s.Secim = TFiyatDosyasiSecimi::TumFiyatListesi;
        // The service adds the date and the ending to the given name, so the file must be opened
        // by the returned path.
        const QString yol = TFiyatDosyasiOlusturService(*d.manager).Olustur(s, klasor.filePath(QStringLiteral("yeni")));
        QVERIFY(yol.endsWith(bugun.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_Fiyat.fiy")));
        const TFiyatDosyasi f = FiyatDosyasi::OkuDosya(yol);
        QCOMPARE(f.Versiyon, std::optional<int>(178));
        QVERIFY(f.YazarDosyasi);
        QCOMPARE(f.Kayitlar.size(), 4);
        // The checks by position rely on the order of the written records, with AYNI first and YOK
        // last.
        const TFiyatDosyasiKaydi &ayni = f.Kayitlar[0];
        QCOMPARE(ayni.UrunAdi, QStringLiteral("AYNI"));
        // The record carries the day its price was set, not the day the file was written.
        QCOMPARE(ayni.STarih, bugun.addDays(-30));
        QCOMPARE(ayni.Ithal, QStringLiteral("İTHAL"));
        QCOMPARE(ayni.KamuIndirim, 11.0);
        QVERIFY(ayni.Iegm);
        QCOMPARE(f.Kayitlar[3].UrunAdi, QStringLiteral("YOK"));
        QCOMPARE(f.Kayitlar[3].KamuIndirim, 0.0); // not on the official list
    }
};

// Starts the tests without a GUI application; the include below brings in the moc output for the
// class above.
QTEST_GUILESS_MAIN(TestFiyatDosyasiOlustur)
#include "tst_fiyatdosyasiolustur.moc"
