// The reported-drug check on real products: a line is matched to the
// report's ingredient by its product's SGK code (found by barcode), and its
// dose and period compared; the row colour follows the finding.

#include "report/data/RaporluIlacKontrol.h"
#include "stock/StokService.h"
#include "tests/stock/StockFixture.h"

#include <QtTest>

// The two products are made once for all cases. Each case builds its own prescription in memory,
// because Kontrol writes its findings into the prescription's lines and they would otherwise carry
// over to the next data row.
class TestRaporluIlacKontrol : public QObject {
    Q_OBJECT
    stockfx::StockDb d;
    std::unique_ptr<TStokService> stok;

private slots:
    void initTestCase()
    {
        d.Open();
        stok = std::make_unique<TStokService>(*d.manager);
        // SGKA01 is the code the ingredients below carry, so this product can be matched. The
        // second product gets no code and must fall through.
        d.Urun(QStringLiteral("8690000000101"), QStringLiteral("RAPORLU İLAÇ"), 0, {{"SGK_KODU", "SGKA01"}});
        d.Urun(QStringLiteral("8690000000202"), QStringLiteral("KODSUZ İLAÇ"));
    }
    void cleanupTestCase()
    {
        // The service was built on d's manager, so it goes before d is closed.
        stok.reset();
        d.Close();
    }

    void kontrol_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<double>("receteMiktar");
        QTest::addColumn<QString>("receteDoz");
        QTest::addColumn<int>("recetePeriyot");
        QTest::addColumn<double>("raporMiktar");
        QTest::addColumn<QString>("raporDoz");
        QTest::addColumn<int>("raporPeriyot");
        QTest::addColumn<QString>("sgkKodu");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QColor>("renk");
        // A default QColor is invalid and stands in the rows for "no colour".
        const QColor kirmizi(255, 0, 0), yesil(128, 255, 0);
        const QString doz = RaporluIlacKontrol::KDozFarkli, periyot = RaporluIlacKontrol::KPeriyotFarkli;
        // Here and in the next row the amount and the period differ from the report's on purpose:
        // were the line compared at all, it would get a finding. Status 0 without a colour shows
        // that it was skipped.
        QTest::newRow("no product for the barcode") << "8690000009999" << 1.0 << "1" << 1 << 2.0 << "1" << 2 << "" << 0 << "" << QColor();
        QTest::newRow("product without SGK code") << "8690000000202" << 1.0 << "1" << 1 << 2.0 << "1" << 2 << "" << 0 << "" << QColor();
        QTest::newRow("same dose and period") << "8690000000101" << 2.0 << "1" << 1 << 2.0 << "1" << 1 << "SGKA01" << 0 << "" << yesil;
        // The two texts differ as strings, so the check has to treat comma and point as the same
        // separator before comparing.
        QTest::newRow("decimal comma against point") << "8690000000101" << 2.0 << "0,5" << 1 << 2.0 << "0.5" << 1 << "SGKA01" << 0 << "" << yesil;
        QTest::newRow("dose text differs") << "8690000000101" << 2.0 << "1" << 1 << 2.0 << "2" << 1 << "SGKA01" << 1 << doz << kirmizi;
        QTest::newRow("dose amount differs") << "8690000000101" << 1.0 << "1" << 1 << 2.0 << "1" << 1 << "SGKA01" << 1 << doz << kirmizi;
        QTest::newRow("period differs") << "8690000000101" << 2.0 << "1" << 1 << 2.0 << "1" << 3 << "SGKA01" << 2 << periyot << kirmizi;
        // The period finding wins over the dose finding: status 2 with the period text alone, not
        // both texts joined.
        QTest::newRow("dose and period differ") << "8690000000101" << 1.0 << "1" << 1 << 2.0 << "1" << 3 << "SGKA01" << 2 << periyot << kirmizi;
    }
    void kontrol()
    {
        QFETCH(QString, barkod);
        QFETCH(double, receteMiktar);
        QFETCH(QString, receteDoz);
        QFETCH(int, recetePeriyot);
        QFETCH(double, raporMiktar);
        QFETCH(QString, raporDoz);
        QFETCH(int, raporPeriyot);
        QFETCH(QString, sgkKodu);
        QFETCH(int, durum);
        QFETCH(QString, aciklama);
        QFETCH(QColor, renk);
        TReceteDto r;
        TReceteIlacItemDto ilac;
        ilac.Barkod = barkod;
        ilac.KullanimMiktar = receteMiktar;
        ilac.KullanimDozuIzah = receteDoz;
        ilac.PeriyotIndex = recetePeriyot;
        r.IlacItems << ilac;
        TReceteEtkenMaddeItemDto bos; // an ingredient without a code matches nothing
        // The uncoded ingredient comes first and has its own row number, so a wrong match with it
        // would show as RowIndex 1 instead of 2.
        bos.RowIndex = 1;
        TReceteEtkenMaddeItemDto etken;
        etken.Kodu = QStringLiteral("SGKA01");
        etken.RowIndex = 2;
        etken.KullanimMiktar = raporMiktar;
        etken.KullanimDozuIzah = raporDoz;
        etken.PeriyotIndex = raporPeriyot;
        r.EtkenMaddeItems << bos << etken;
        RaporluIlacKontrol::Kontrol(r, *stok);
        const TReceteIlacItemDto &s = r.IlacItems.first();
        QCOMPARE(s.SGKKodu, sgkKodu);
        // An unmatched line keeps RowIndex 0; a matched one takes the number of the ingredient,
        // here 2.
        QCOMPARE(s.RowIndex, sgkKodu.isEmpty() ? 0 : 2);
        QCOMPARE(s.Durum, durum);
        QCOMPARE(s.Aciklama, aciklama);
        const std::optional<QColor> c = RaporluIlacKontrol::Renk(s);
        // Renk may return nothing, which is turned into the invalid colour the data rows use for
        // that case.
        QCOMPARE(c.value_or(QColor()), renk);
    }

    // A later matching ingredient takes the row and adds its own finding;
    // what an earlier one found stays when the later finds nothing.
    void sonrakiEtken()
    {
        TReceteDto r;
        TReceteIlacItemDto ilac;
        ilac.Barkod = QStringLiteral("8690000000101");
        ilac.KullanimMiktar = 1;
        ilac.PeriyotIndex = 1;
        r.IlacItems << ilac;
        TReceteEtkenMaddeItemDto a;
        a.Kodu = QStringLiteral("SGKA01");
        a.RowIndex = 1;
        a.KullanimMiktar = 1;
        // The line has period 1, so a differs in period and b, copied from it, agrees. After a the
        // line holds row 1 and the period finding; b then moves the row to 2 and, finding nothing,
        // must leave the status and the text alone.
        a.PeriyotIndex = 2;
        TReceteEtkenMaddeItemDto b = a;
        b.RowIndex = 2;
        b.PeriyotIndex = 1;
        r.EtkenMaddeItems << a << b;
        RaporluIlacKontrol::Kontrol(r, *stok);
        QCOMPARE(r.IlacItems.first().RowIndex, 2);
        QCOMPARE(r.IlacItems.first().Durum, int(RaporluIlacKontrol::rikPeriyot));
        QCOMPARE(r.IlacItems.first().Aciklama, RaporluIlacKontrol::KPeriyotFarkli);
    }
};

QTEST_MAIN(TestRaporluIlacKontrol)
#include "tst_raporluilackontrol.moc"
