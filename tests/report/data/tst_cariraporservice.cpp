// The account reports on a small set of cards: the bulk message's
// recipients by id range (with kind), kinds and anniversary dates, names
// holding a quote, "%", "_" and dotted/dotless I bound as they are; and the
// ledger print's product lines of a card's debit notes.

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "report/data/CariRaporService.h"
#include "tests/stock/StockFixture.h"

#include <QtTest>

using namespace ApplicationConsts;

struct TMesajFiltresi {
    QString bas, bit;
    QDate dogum, evlilik, ozel;
    QString tipi;
};
Q_DECLARE_METATYPE(TMesajFiltresi)

class TestCariRaporService : public QObject {
    Q_OBJECT

    stockfx::StockDb d;
    int depo = 0, eczane = 0, ayse = 0, isik = 0, yuzde = 0, kurum = 0, doktor = 0;

    int Kart()
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("K%1").arg(id)},
                                                  {"DURUM", "T"}});
        return id;
    }
    int Cari(const QString &unvan, int tip, const QDate &dogum = {})
    {
        const int id = Kart();
        QVariantMap r{{"CARI_ID", id}, {"HESAP_TIPI", tip}, {"HESAP_UNVANI", unvan}, {"GSM", "0532 100 00 00"},
                      {"TELEFON_1", "0212 000 00 00"}};
        if (dogum.isValid())
            r.insert("DOGUM_TARIHI", QDateTime(dogum, QTime(0, 0)));
        d.w->insert(QStringLiteral("CARI"), r);
        return id;
    }
    int Hasta(const QString &adi, const QString &soyadi, const QDate &dogum = {})
    {
        const int id = Kart();
        QVariantMap r{{"CARI_ID", id}, {"ADI", adi}, {"SOYADI", soyadi}, {"GSM", "0532 200 00 00"},
                      {"GSM_2", "0533 200 00 00"}};
        if (dogum.isValid())
            r.insert("DOGUM_TARIHI", QDateTime(dogum, QTime(12, 0)));
        d.w->insert(QStringLiteral("HASTA"), r);
        return id;
    }

    static QStringList unvanlar(const QList<TGenelMesajGonderimDto> &l)
    {
        QStringList s;
        for (const auto &r : l)
            s << r.HesapUnvani;
        return s;
    }

private slots:
    void initTestCase()
    {
        d.Open();
        const QDate bugun = QDate::currentDate();
        depo = Cari(QStringLiteral("AAA DEPO"), 1, QDate(1980, bugun.month(), bugun.day()));
        eczane = Cari(QStringLiteral("ZZZ ECZANE"), 2);
        ayse = Hasta(QStringLiteral("AYŞE"), QStringLiteral("O'NEİL"), QDate(1990, bugun.month(), bugun.day()));
        isik = Hasta(QStringLiteral("IŞIK"), QStringLiteral("İNCE"), bugun.addDays(-400));
        yuzde = Hasta(QStringLiteral("%_"), QStringLiteral("YÜZDE"));
        kurum = Kart();
        d.w->insert(QStringLiteral("KURUM"), {{"CARI_ID", kurum}, {"ADI", "SGK"}, {"GSM", "0532 300 00 00"}});
        doktor = Kart();
        d.w->insert(QStringLiteral("DOKTOR"), {{"CARI_ID", doktor}, {"ADI", "DR"}, {"SOYADI", "KAYA"}});
    }
    void cleanupTestCase() { d.Close(); }

    void genelMesaj_data()
    {
        QTest::addColumn<TMesajFiltresi>("f");
        QTest::addColumn<QStringList>("beklenen");
        const QDate bugun = QDate::currentDate();
        QTest::newRow("everyone, accounts first, then patients, institutions, doctors")
            << TMesajFiltresi{}
            << QStringList{"AAA DEPO", "ZZZ ECZANE", "%_ YÜZDE", "AYŞE O'NEİL", "IŞIK İNCE", "SGK", "DR KAYA"};
        QTest::newRow("born today: accounts and patients of any year, no institution or doctor")
            << TMesajFiltresi{{}, {}, bugun, {}, {}, {}} << QStringList{"AAA DEPO", "AYŞE O'NEİL"};
        QTest::newRow("patients only") << TMesajFiltresi{{}, {}, {}, {}, {}, "1,"}
                                       << QStringList{"%_ YÜZDE", "AYŞE O'NEİL", "IŞIK İNCE"};
        QTest::newRow("depots and pharmacies") << TMesajFiltresi{{}, {}, {}, {}, {}, "4,5,"}
                                               << QStringList{"AAA DEPO", "ZZZ ECZANE"};
        QTest::newRow("a start id naming no card is open") << TMesajFiltresi{"999999", {}, {}, {}, {}, {}}
                                                           << QStringList{"AAA DEPO", "ZZZ ECZANE", "%_ YÜZDE",
                                                                          "AYŞE O'NEİL", "IŞIK İNCE", "SGK", "DR KAYA"};
    }
    void genelMesaj()
    {
        QFETCH(TMesajFiltresi, f);
        QFETCH(QStringList, beklenen);
        try {
            TCariRaporService s(*d.manager);
            QCOMPARE(unvanlar(s.GetGenelMesajGonderimListesi(f.bas, f.bit, f.dogum, f.evlilik, f.ozel, f.tipi)),
                     beklenen);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    void genelMesajAraligiKartinTuruyle()
    {
        try {
            TCariRaporService s(*d.manager);
            // From the quoted name on: patients only (the bound's kind), in Turkish order.
            QCOMPARE(unvanlar(s.GetGenelMesajGonderimListesi(QString::number(ayse), {}, {}, {}, {}, {})),
                     (QStringList{"AYŞE O'NEİL", "IŞIK İNCE"}));
            QCOMPARE(unvanlar(s.GetGenelMesajGonderimListesi({}, QString::number(ayse), {}, {}, {}, {})),
                     (QStringList{"%_ YÜZDE", "AYŞE O'NEİL"}));
            const auto l = s.GetGenelMesajGonderimListesi(QString::number(isik), QString::number(isik), {}, {}, {}, {});
            QCOMPARE(l.size(), 1);
            QCOMPARE(l.first().HiddenCariId, isik);
            QCOMPARE(l.first().HiddenCariGrubuId, 1);
            QCOMPARE(l.first().Telefon1, QStringLiteral("0533 200 00 00"));
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    void genelMesajBozukTip()
    {
        TCariRaporService s(*d.manager);
        QVERIFY_THROWS_EXCEPTION(Exception, s.GetGenelMesajGonderimListesi({}, {}, {}, {}, {}, "1,x;DROP"));
    }

    void stokListesiByCariId()
    {
        // A debit note with a document of two lines, one unnamed product; a
        // collection of the same card with a document is no debit note.
        const int urun = d.Urun(QStringLiteral("8690000000001"), QStringLiteral("AĞRI KESİCİ"));
        const int adsiz = d.Urun(QStringLiteral("8690000000002"), QStringLiteral(""));
        const QDateTime t(QDate(2026, 3, 10), QTime(10, 0));
        const int fis = d.Fis(sftPerakendeSatis, t, ayse);
        d.Hareket(fis, urun, sftPerakendeSatis, 2, 2, t, false, 0, 12.5);
        d.Hareket(fis, adsiz, sftPerakendeSatis, 2, 1, t);
        for (int tip : {int(ckbBorcDekontu), int(ckbNakitTahsilat)})
            d.w->insert(QStringLiteral("CKBHAREKET"), {{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"FIS_TIPI", tip},
                                                       {"ISLEM_TARIHI", t}, {"TUTAR", 25.0}, {"CARI_ID", ayse},
                                                       {"STOK_FIS_ID", fis}});
        const TCariRaporService s(*d.manager);
        const auto l = s.GetStokListesiByCariId(ayse, QDateTime(QDate(2026, 3, 10), QTime(0, 0)), QDateTime());
        QCOMPARE(l.size(), size_t(1));
        QCOMPARE(l.front().StokAdi, QStringLiteral("AĞRI KESİCİ"));
        QCOMPARE(l.front().Tutar, 25.0);
        QCOMPARE(s.GetStokListesiByCariId(ayse, QDateTime(QDate(2026, 3, 11), QTime(0, 0)), QDateTime()).size(),
                 size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestCariRaporService)
#include "tst_cariraporservice.moc"
