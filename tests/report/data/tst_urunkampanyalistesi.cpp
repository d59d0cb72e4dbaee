// The product campaign list on a small pharmacy: only the buyers of the
// period's retail and prescription sales, each once whatever they bought,
// the makers, groups, product and card ranges applied, a bound that names
// nothing left open, and a caller's patient ids replacing the period and
// the card range. Names with a quote and a dotted İ are bound as they are.

#include "report/RaporSorgusu.h"
#include "report/data/CariRaporService.h"
#include "platform/orm/Statement.h"
#include "tests/report/data/UrunKampanyaFixture.h"

#include <QtTest>

// Runs the SQL that TCariRaporService builds for the campaign list against a filled test database
// and compares the buyers' titles that come back. A data row holds a filter and the expected
// titles; calistir turns the filter into a statement, executes it and reads the dataset, and
// unvanlar cuts that down to one column. The lists are compared in order, so they fix the sorting
// by title as well as who is listed. The database is filled once before the tests, which from then
// on only run the service's query. IdListesi, the parser for patient ids, is checked by itself at
// the end.
Q_DECLARE_METATYPE(TUrunKampanyaFiltresi)

namespace {

// The name must match exactly, case included; -1 means the dataset has no such column. Callers use
// the result directly as a row index, so the column has to exist whenever there are rows to read.
int alan(const TRaporVeriSeti &v, const QString &ad)
{
    for (int i = 0; i < v.Alanlar.size(); ++i)
        if (v.Alanlar.at(i).Adi == ad)
            return i;
    return -1;
}

} // namespace

class TestUrunKampanyaListesi : public QObject {
    Q_OBJECT

    stockfx::StockDb d;
    kampanyafx::TKampanya k;

    // An exception while building, running or reading the query becomes a recorded failure and an
    // empty dataset. qFail does not leave the calling test, so its comparison still runs; for a
    // filter that expects nobody, that comparison would match, and the recorded failure is what
    // keeps the row from passing.
    TRaporVeriSeti calistir(const TUrunKampanyaFiltresi &f)
    {
        try {
            const TRaporSorgu s = TCariRaporService::GetUrunKampanyaListesiSorgusu(f);
            QSqlQuery q = kalmora::orm::ExecuteStatement(d.db, s.Sql, s.Params);
            return RaporSorgusu::Oku(q);
        } catch (const std::exception &e) {
            QTest::qFail(e.what(), __FILE__, __LINE__);
            return {};
        }
    }
    // An empty dataset has no HesapUnvani column either, but the loop then has no rows to index,
    // so the result is simply an empty list.
    static QStringList unvanlar(const TRaporVeriSeti &v)
    {
        QStringList l;
        const int i = alan(v, QStringLiteral("HesapUnvani"));
        for (const QVariantList &r : v.Satirlar)
            l << r.at(i).toString();
        return l;
    }
    // Both bounds are plain dates without a time. A sale in the last second of 31 March is
    // therefore found only if the query takes the end day in full.
    static TUrunKampanyaFiltresi mart()
    {
        TUrunKampanyaFiltresi f;
        f.BaslangicTarihi = QDate(2026, 3, 1);
        f.BitisTarihi = QDate(2026, 3, 31);
        return f;
    }

private slots:
    void initTestCase()
    {
        // The data functions read the fixture's ids while they build their rows. That works
        // because QtTest runs initTestCase before any of them.
        d.Open();
        k.Kur(d);
    }
    void cleanupTestCase() { d.Close(); }

    void filtreler_data()
    {
        QTest::addColumn<TUrunKampanyaFiltresi>("filtre");
        QTest::addColumn<QStringList>("beklenen");
        const QStringList martAlanlar = {"AYŞE O'NEİL", "CAN KAYA", "DENİZ SU", "İSMAİL İNCE"};
        QTest::newRow("the period's buyers, each once, first and last second inside") << mart() << martAlanlar;
        {
            TUrunKampanyaFiltresi f;
            QTest::newRow("open period") << f
                                         << QStringList{"AYŞE O'NEİL", "CAN KAYA", "DENİZ SU", "İSMAİL İNCE", "ZEKİ ÖNCE"};
        }
        {
            TUrunKampanyaFiltresi f = mart();
            // One day less at each end loses İSMAİL İNCE, the buyer on the edge of the month.
            f.BaslangicTarihi = QDate(2026, 3, 2);
            f.BitisTarihi = QDate(2026, 3, 30);
            QTest::newRow("narrower period") << f << QStringList{"AYŞE O'NEİL", "CAN KAYA", "DENİZ SU"};
        }
        {
            TUrunKampanyaFiltresi f = mart();
            f.Firma = {k.firma1};
            QTest::newRow("one maker") << f << QStringList{"AYŞE O'NEİL", "DENİZ SU", "İSMAİL İNCE"};
        }
        {
            TUrunKampanyaFiltresi f = mart();
            f.UrunGrubu = {k.kozmetik};
            QTest::newRow("one group") << f << QStringList{"AYŞE O'NEİL", "CAN KAYA"};
        }
        {
            TUrunKampanyaFiltresi f = mart();
            f.Firma = {k.firma1};
            // Alone, the maker gives AYŞE, DENİZ and İSMAİL, and the group gives AYŞE and CAN.
            // AYŞE meets both conditions, but through different products, so the empty result
            // shows that one product has to satisfy the two together.
            f.UrunGrubu = {k.kozmetik};
            QTest::newRow("maker and group together") << f << QStringList{};
        }
        {
            TUrunKampanyaFiltresi f = mart();
            f.BaslangicStok = QString::number(k.boya);
            f.BitisStok = QString::number(k.boya);
            QTest::newRow("product range by the products' names") << f << QStringList{"AYŞE O'NEİL", "CAN KAYA"};
        }
        {
            TUrunKampanyaFiltresi f = mart();
            f.BaslangicStok = QStringLiteral("999999");
            // The end bound still works beside the open start: CAN KAYA, who is in the full March
            // list, is missing here.
            f.BitisStok = QString::number(k.agri);
            QTest::newRow("a product bound that names nothing is open")
                << f << QStringList{"AYŞE O'NEİL", "DENİZ SU", "İSMAİL İNCE"};
        }
        {
            TUrunKampanyaFiltresi f = mart();
            f.BaslangicCariId = QString::number(k.can);
            f.BitisCariId = QString::number(k.deniz);
            QTest::newRow("card range by titles") << f << QStringList{"CAN KAYA", "DENİZ SU"};
        }
        {
            TUrunKampanyaFiltresi f = mart();
            f.BaslangicCariId = QStringLiteral("999999");
            f.BitisCariId = QStringLiteral("999998");
            QTest::newRow("card bounds that name nothing are open") << f << martAlanlar;
        }
        {
            TUrunKampanyaFiltresi f = mart();
            f.BaslangicCariId = QString::number(k.can);
            f.BitisCariId = QString::number(k.can);
            // ZEKİ bought nothing in March and neither patient lies in the card range, yet both
            // are listed. The ids are given with ZEKİ first, and the result is still in title
            // order.
            f.InitialHastaIdList = QStringLiteral("%1,%2,").arg(k.zeki).arg(k.ismail);
            QTest::newRow("patient ids: period and card range do not apply")
                << f << QStringList{"İSMAİL İNCE", "ZEKİ ÖNCE"};
        }
        {
            TUrunKampanyaFiltresi f = mart();
            f.InitialHastaIdList = QStringLiteral("%1,%2").arg(k.zeki).arg(k.ayse);
            f.Firma = {k.firma2};
            QTest::newRow("patient ids with a maker") << f << QStringList{"AYŞE O'NEİL"};
        }
        {
            TUrunKampanyaFiltresi f = mart();
            // Text without a single usable id still counts as a given list. Falling back to the
            // period would return March's four buyers instead of nobody.
            f.InitialHastaIdList = QStringLiteral("x'); DROP TABLE HASTA; --,");
            QTest::newRow("ids that are no numbers give nobody") << f << QStringList{};
        }
    }
    void filtreler()
    {
        QFETCH(TUrunKampanyaFiltresi, filtre);
        QFETCH(QStringList, beklenen);
        QCOMPARE(unvanlar(calistir(filtre)), beklenen);
    }

    // The row of a buyer: both mobile numbers, the card and its group; the
    // prescription's buyer is the patient, with the patient's own second
    // number (the document's card is the institution).
    void satirinAlanlari_data()
    {
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<QString>("telefon");
        QTest::addColumn<QString>("telefon1");
        QTest::addColumn<bool>("recete");
        QTest::newRow("retail") << "AYŞE O'NEİL" << "0532 111 22 33" << "0533 444 55 66" << false;
        QTest::newRow("prescription") << "İSMAİL İNCE" << "+90 532 000 00 02" << "0544 000 00 02" << true;
    }
    void satirinAlanlari()
    {
        QFETCH(QString, unvan);
        QFETCH(QString, telefon);
        QFETCH(QString, telefon1);
        QFETCH(bool, recete);
        const TRaporVeriSeti v = calistir(mart());
        // unvanlar keeps one entry per row in row order, so a position in the titles is also the
        // row's index in Satirlar.
        const int r = unvanlar(v).indexOf(unvan);
        QVERIFY(r >= 0);
        const QVariantList &s = v.Satirlar.at(r);
        QCOMPARE(s.at(alan(v, QStringLiteral("Telefon"))).toString(), telefon);
        QCOMPARE(s.at(alan(v, QStringLiteral("Telefon1"))).toString(), telefon1);
        QCOMPARE(s.at(alan(v, QStringLiteral("HiddenCariId"))).toInt(), recete ? k.ismail : k.ayse);
        QCOMPARE(s.at(alan(v, QStringLiteral("HiddenCariGrubuId"))).toInt(), int(cgHasta));
    }

    void idListesi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<int>>("idler");
        QTest::newRow("each followed by a comma") << "12,15," << QList<int>{12, 15};
        QTest::newRow("joined") << "12,15" << QList<int>{12, 15};
        // Splitting at the commas gives 12, 12, nothing and 15 once the blanks are trimmed; the
        // empty piece and the second 12 are dropped, and the first appearance decides the order.
        QTest::newRow("blanks and repeats") << " 12 , 12,,15 " << QList<int>{12, 15};
        // A piece has to be a number as a whole, so 1b does not yield 1, and the negative -3 is
        // not taken as an id.
        QTest::newRow("no numbers") << "a,1b,-3," << QList<int>{};
        QTest::newRow("empty") << "" << QList<int>{};
    }
    void idListesi()
    {
        QFETCH(QString, metin);
        QFETCH(QList<int>, idler);
        QCOMPARE(TCariRaporService::IdListesi(metin), idler);
    }
};

QTEST_GUILESS_MAIN(TestUrunKampanyaListesi)
#include "tst_urunkampanyalistesi.moc"
