// The counter's part of a prescription sale on a real database: the
// collection panel's amounts after a change and the payment keys, the
// reading of a typed or scanned code.

#include "tests/stock/StockFixture.h"

#include "common/ToolsGS1.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "prescription/ReceteSatisi.h"
#include "prescription/ReceteService.h"

// Lets the two enums travel as column types of the test data, through addColumn and QFETCH.
Q_DECLARE_METATYPE(TTahsilatAlani)
Q_DECLARE_METATYPE(TOdemeTuru)

class tst_ReceteSatisi : public QObject {
    Q_OBJECT
    stockfx::StockDb d;
    // One service and one open prescription serve all tests of the class. What a test sets on the
    // prescription is still there for the next, so it has to be taken back.
    std::unique_ptr<TReceteService> s;

private slots:
    void initTestCase()
    {
        d.Open();
        s = std::make_unique<TReceteService>(*d.manager);
        s->SetEczaneParametreleri(std::make_shared<TEczaneParametreleri>());
        s->SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
        // The prescription stays without lines and unsaved, so the amounts come from what each
        // test sets itself.
        s->New(sftReceteliSatis, false);
    }
    void cleanupTestCase()
    {
        // The service works on the manager of the database and so has to go before the database is
        // closed.
        s.reset();
        d.Close();
    }

    // The patient owes 10 (the contribution in hand) on a prescription of no lines.
    void collection_data()
    {
        QTest::addColumn<double>("nakit");
        QTest::addColumn<double>("kart");
        QTest::addColumn<double>("veresiye");
        QTest::addColumn<TTahsilatAlani>("degisen");
        QTest::addColumn<double>("beklenenNakit");
        QTest::addColumn<double>("beklenenKart");
        QTest::addColumn<double>("beklenenVeresiye");
        QTest::newRow("nothing paid: all in cash") << 0.0 << 0.0 << 0.0 << TTahsilatAlani::Yok << 10.0 << 0.0 << 0.0;
        // Cash was the kind in use, so it takes the whole new amount: 4 becomes 10. The same holds
        // for the card in the next row.
        QTest::newRow("cash follows the amount") << 4.0 << 0.0 << 0.0 << TTahsilatAlani::Diger << 10.0 << 0.0 << 0.0;
        QTest::newRow("card alone follows the amount") << 0.0 << 4.0 << 0.0 << TTahsilatAlani::Yok << 0.0 << 10.0 << 0.0;
        // With two kinds in use neither is changed. What they do not cover goes on account: 10 - 4
        // - 3 = 3.
        QTest::newRow("cash and card kept, the rest on account") << 4.0 << 3.0 << 0.0 << TTahsilatAlani::Yok << 4.0 << 3.0 << 3.0;
        // Naming cash as the changed field means the cashier typed it, so the 4 stays and 6 goes
        // on account. An overpayment is not cut off: 15 typed against 10 leaves -5 on account.
        QTest::newRow("typed cash smaller") << 4.0 << 0.0 << 0.0 << TTahsilatAlani::Nakit << 4.0 << 0.0 << 6.0;
        QTest::newRow("typed cash larger") << 15.0 << 0.0 << 0.0 << TTahsilatAlani::Nakit << 15.0 << 0.0 << -5.0;
        QTest::newRow("on account kept") << 0.0 << 0.0 << 10.0 << TTahsilatAlani::Yok << 0.0 << 0.0 << 10.0;
    }
    void collection()
    {
        QFETCH(double, nakit);
        QFETCH(double, kart);
        QFETCH(double, veresiye);
        QFETCH(TTahsilatAlani, degisen);
        TReceteSatisi satis(*s);
        TReceteTahsilat t;
        t.RecKatilimElden = 10;
        t.Nakit = nakit;
        t.KrediKarti = kart;
        t.Veresiye = veresiye;
        // Tutar and Odenecek are worked out here too, from the 10 set in RecKatilimElden, since
        // nothing else is owed.
        satis.TahsilatHesapla(t, degisen);
        QCOMPARE(t.Tutar, 10.0);
        QCOMPARE(t.Odenecek, 10.0);
        QFETCH(double, beklenenNakit);
        QFETCH(double, beklenenKart);
        QFETCH(double, beklenenVeresiye);
        QCOMPARE(t.Nakit, beklenenNakit);
        QCOMPARE(t.KrediKarti, beklenenKart);
        QCOMPARE(t.Veresiye, beklenenVeresiye);
    }

    // A social-security prescription with 3 + 2 in hand, 1.5 price difference
    // and a drug share of 4: the patient pays 6.5, or 10.5 with the share.
    void sgkDrugShareFromPatient_data()
    {
        QTest::addColumn<bool>("hastadan");
        QTest::addColumn<double>("nakit");
        QTest::addColumn<double>("kart");
        QTest::addColumn<double>("beklenenNakit");
        QTest::addColumn<double>("beklenenKart");
        QTest::addColumn<double>("beklenenOdenecek");
        QTest::newRow("ticked, cash held") << true << 1.0 << 0.0 << 10.5 << 0.0 << 10.5;
        QTest::newRow("cleared, cash held") << false << 10.5 << 0.0 << 6.5 << 0.0 << 6.5;
        QTest::newRow("ticked, card held") << true << 0.0 << 2.0 << 0.0 << 10.5 << 10.5;
        // When cash and card are both in use, cash takes the full 10.5 and the card keeps its 2.
        // With neither in use the panel is left alone, which the 99 still standing in Odenecek
        // shows.
        QTest::newRow("cash first of both") << true << 1.0 << 2.0 << 10.5 << 2.0 << 10.5;
        QTest::newRow("nothing held: amounts left") << true << 0.0 << 0.0 << 0.0 << 0.0 << 99.0;
    }
    void sgkDrugShareFromPatient()
    {
        QFETCH(bool, hastadan);
        QFETCH(double, nakit);
        QFETCH(double, kart);
        TRecete *r = s->Entity();
        r->SetRecKatilimElden(3);
        r->SetMuayeneKatilimElden(2);
        r->SetFiyatFarkiToplam(1.5);
        r->SetIlacKatPayiToplam(4);
        TReceteSatisi satis(*s);
        TReceteTahsilat t;
        // 99 is a figure no calculation here produces, so a field the call did not touch can be
        // told apart.
        t.Odenecek = t.Tutar = 99;
        t.Nakit = nakit;
        t.KrediKarti = kart;
        satis.SgkHkpHastadan(t, hastadan);
        QTEST(t.Nakit, "beklenenNakit");
        QTEST(t.KrediKarti, "beklenenKart");
        QTEST(t.Odenecek, "beklenenOdenecek");
        // The prescription's own amount follows the tick in every row, also in the one that leaves
        // the panel as it was: 3 + 2 + 1.5 = 6.5, and 10.5 with the share of 4.
        QCOMPARE(r->EczOdenecekTutar(), hastadan ? 10.5 : 6.5);
        // Puts the shared prescription back to zero, since the next row and the other tests go on
        // with the same object. The setters have one signature, so a loop over member pointers
        // does it.
        for (auto set : {&TRecete::SetRecKatilimElden, &TRecete::SetMuayeneKatilimElden, &TRecete::SetFiyatFarkiToplam,
                         &TRecete::SetIlacKatPayiToplam, &TRecete::SetEczOdenecekTutar})
            (r->*set)(0);
    }

    // F5, F4, F7: the whole amount into one kind.
    void paymentKeys_data()
    {
        QTest::addColumn<TOdemeTuru>("tur");
        QTest::addColumn<double>("nakit");
        QTest::addColumn<double>("kart");
        QTest::addColumn<double>("veresiye");
        QTest::newRow("F5") << TOdemeTuru::Nakit << 12.5 << 0.0 << 0.0;
        QTest::newRow("F4") << TOdemeTuru::KrediKarti << 0.0 << 12.5 << 0.0;
        QTest::newRow("F7") << TOdemeTuru::Veresiye << 0.0 << 0.0 << 12.5;
    }
    void paymentKeys()
    {
        QFETCH(TOdemeTuru, tur);
        TReceteTahsilat t;
        // The 12.5 was split into 3, 4 and 5.5 before the key. The key has to clear the other two
        // kinds as well, or the parts would add up to more than is owed.
        t.Odenecek = 12.5;
        t.Nakit = 3;
        t.KrediKarti = 4;
        t.Veresiye = 5.5;
        TReceteSatisi::OdemeButonu(t, tur);
        QTEST(t.Nakit, "nakit");
        QTEST(t.KrediKarti, "kart");
        QTEST(t.Veresiye, "veresiye");
    }

    // 13 digits are a barcode; 14 characters or more a data-matrix code.
    void codes_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("okundu");
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("seri");
        QTest::newRow("barcode") << QStringLiteral("8690000000011") << false << QStringLiteral("8690000000011") << QString();
        // The code is built with the program's own writer, with the character 0x1D as the
        // separator that ends a field of variable length in GS1 codes. The expiry 300630 is year,
        // month, day: 30 June 2030.
        QTest::newRow("pack") << Tools::KarekodOlustur(QStringLiteral("8690000000011"), QStringLiteral("S1"), QStringLiteral("L1"),
                                                       QStringLiteral("300630"), QString(QChar(0x1D)))
                              << true << QStringLiteral("8690000000011") << QStringLiteral("S1");
    }
    void codes()
    {
        QFETCH(QString, kod);
        bool okundu = false;
        const TKarekod alinan = TReceteSatisi::KoduCoz(TKarekod::Tampondan(kod), okundu);
        QTEST(okundu, "okundu");
        QTEST(alinan.Barkod, "barkod");
        QTEST(alinan.SeriNo, "seri");
        QCOMPARE(alinan.Metin, kod); // the line keeps the code as read
        // A plain barcode carries no batch and no expiry, so both must stay empty and not be
        // guessed.
        if (okundu)
            QCOMPARE(alinan.MiadTarihi, QDate(2030, 6, 30));
        else
            QVERIFY(alinan.PartiNo.isEmpty() && !alinan.MiadTarihi.isValid());
    }
};

QTEST_GUILESS_MAIN(tst_ReceteSatisi)
#include "tst_recetesatisi.moc"
