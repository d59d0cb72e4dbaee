#include "tests/db/ListsFixture.h"

#include <QScopeGuard>
#include <QtTest>

using namespace kalmora::test;
using namespace kalmora::test::fx;

// How the functions are planned. The list functions take optional filters
// ("-1 / empty leaves it open"): a plan made without the call's own values
// keeps every branch, and the server switches a statement prepared on one
// connection to such a generic plan after five calls. These tests call each
// list function ten times through one prepared statement and check that the
// functions are planned per call; the slowness itself is shown by the
// benchmark on generated data.
class TestDbFunctionsPlans : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void listFunctionsArePlannedPerCall();
    void tenCallsOnOneConnection_data();
    void tenCallsOnOneConnection();
    void priceLookedUpOnce_data();
    void priceLookedUpOnce();
    void prescriptionProfitSameAsPerLine();
    void currentPricesReadInOrder();

private:
    QSqlDatabase m_db;
};

void TestDbFunctionsPlans::initTestCase()
{
    m_db = objectsDatabase();
    fillListsFixture(m_db);
}

// Every function of dbo that returns rows is PL/pgSQL with custom plans (a
// SQL function would be inlined into the caller's prepared statement, or
// planned without its arguments). The product detail is one row of three
// look-ups by product, whose plans do not depend on the call's values: it
// sets no plan mode, which would reach the functions it calls and plan
// their statements again at every call.
void TestDbFunctionsPlans::listFunctionsArePlannedPerCall()
{
    const auto functions = rows(m_db, QStringLiteral(
        "SELECT p.proname, l.lanname, coalesce(array_to_string(p.proconfig, ';'), '') "
        "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_language l ON l.oid = p.prolang "
        "WHERE n.nspname = 'dbo' AND p.proretset ORDER BY 1"));
    QStringList names;
    for (const QVariantList &f : functions) {
        names << f[0].toString();
        QVERIFY2(f[1].toString() == QLatin1String("plpgsql"), qPrintable(f[0].toString()));
        if (f[0].toString() == QLatin1String("getstokdetay")) {
            QVERIFY2(!f[2].toString().contains(QLatin1String("plan_cache_mode")), qPrintable(f[2].toString()));
            continue;
        }
        QVERIFY2(f[2].toString().split(QLatin1Char(';')).contains(QLatin1String("plan_cache_mode=force_custom_plan")),
                 qPrintable(f[0].toString() + QLatin1String(": ") + f[2].toString()));
    }
    for (const char *name : {"getstoklistesi", "getcariekstresi", "gethastailaclari", "getbitimsuresidolacaklistesi",
                             "getstokdetay"})
        QVERIFY2(names.contains(QLatin1String(name)), name);

    // scalar functions whose best plan depends on a date range or on an
    // account's share of the documents
    for (const char *name : {"gettakasbakiye", "getcarihareketivarmi", "getilacbitimtarihindegelen",
                             "getilacbitimtarihindegelenfb"}) {
        const QString config = scalar(m_db, QStringLiteral(
            "SELECT coalesce(array_to_string(p.proconfig, ';'), '') FROM pg_proc p "
            "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'dbo' AND p.proname = ?"),
            {QString::fromLatin1(name)}).toString();
        QVERIFY2(config.contains(QLatin1String("plan_cache_mode=force_custom_plan")), name);
    }
}

void TestDbFunctionsPlans::tenCallsOnOneConnection_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<bool>("hasRows"); // the fixture gives this call rows

    const QString empty;
    QVariantList liste{"F", 0, 1, 0, 0, 0, -1, -1, 0.0, 0.0, "D", "-1"};
    for (int i = 0; i < 13; ++i)
        liste << empty;
    liste << 0 << 0;
    QTest::newRow("GetStokListesi") << QStringLiteral("SELECT * FROM dbo.GetStokListesi(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                                    << liste << true;
    QTest::newRow("GetStokSecimListesi")
        << QStringLiteral("SELECT * FROM dbo.GetStokSecimListesi(?, 2, 0, -1, -1, -1, -1, -1, ?)")
        << QVariantList{"a", "T"} << true;
    QTest::newRow("GetStokAylikListesi") << QStringLiteral("SELECT * FROM dbo.GetStokAylikListesi(?, 2, 2024, 0)")
                                         << QVariantList{Aspirin} << true;
    QTest::newRow("GetUrunEkstresi") << QStringLiteral("SELECT * FROM dbo.GetUrunEkstresi(?, ?)")
                                     << QVariantList{Aspirin, OldAspirin} << true;
    QTest::newRow("GetStokDetay") << QStringLiteral("SELECT * FROM dbo.GetStokDetay(?, 1, 1, 1, 2)")
                                  << QVariantList{Aspirin} << true;
    QTest::newRow("GetFbStokSonAlisHareket")
        << QStringLiteral("SELECT * FROM dbo.GetFbStokSonAlisHareket(?, 1, 1, 2000, 31, 12, 2030, 11, -1)")
        << QVariantList{OldAspirin} << true;
    QTest::newRow("GetIMSStokHareketList") << QStringLiteral("SELECT * FROM dbo.GetIMSStokHareketList(?, 2, 2024, 20, 2, 2024)")
                                           << QVariantList{1} << true;
    QTest::newRow("GetItsRaporListesi") << QStringLiteral("SELECT * FROM dbo.GetItsRaporListesi(?, 1, 2024, 31, 12, 2024, 0, 0)")
                                        << QVariantList{1} << true;
    QTest::newRow("GetTakibiZorunluIlacListesi")
        << QStringLiteral("SELECT * FROM dbo.GetTakibiZorunluIlacListesi(1, 1, 2024, 31, 12, 2024, ?, '', '', '', 'F', 0, 0, 0)")
        << QVariantList{""} << true;
    QTest::newRow("GetFbUzlasilmamisTakasList") << QStringLiteral("SELECT * FROM dbo.GetFbUzlasilmamisTakasList(?)")
                                                << QVariantList{700} << true;
    QTest::newRow("GetUrunuKullananHastalar")
        << QStringLiteral("SELECT * FROM dbo.GetUrunuKullananHastalar(1, 1, 2024, 31, 12, 2024, ?)") << QVariantList{Aspirin}
        << true;
    QTest::newRow("GetReceteKayitDefteri") << QStringLiteral("SELECT * FROM dbo.GetReceteKayitDefteri(?, 0, 100, 1, 12, 'H')")
                                           << QVariantList{2024} << true;
    QTest::newRow("GetKymtReceteListesi")
        << QStringLiteral("SELECT * FROM dbo.GetKymtReceteListesi(1, 1, 2024, 31, 12, 2024, 6, ?, 'H')") << QVariantList{-1}
        << true;
    QTest::newRow("GetKurumHastaIlacList")
        << QStringLiteral("SELECT * FROM dbo.GetKurumHastaIlacList(1, 1, 2024, 31, 12, 2024, ?)") << QVariantList{Sgk} << true;
    QTest::newRow("GetHastaIlaclari")
        << QStringLiteral("SELECT * FROM dbo.GetHastaIlaclari(1, 1, 2024, 31, 12, 2024, ?, -1, -1, 'H', '', '', '', '')")
        << QVariantList{-1} << true;
    QTest::newRow("GetHastaDoktorlari")
        << QStringLiteral("SELECT * FROM dbo.GetHastaDoktorlari(1, 1, 2024, 31, 12, 2024, ?)") << QVariantList{-1} << true;
    QTest::newRow("GetDoktorIlaclari")
        << QStringLiteral("SELECT * FROM dbo.GetDoktorIlaclari(1, 1, 2024, 31, 12, 2024, ?)") << QVariantList{DrAli} << true;
    QTest::newRow("GetDoktorHastalari")
        << QStringLiteral("SELECT * FROM dbo.GetDoktorHastalari(1, 1, 2024, 31, 12, 2024, ?)") << QVariantList{DrAli} << true;
    QTest::newRow("GetBitimSuresiDolacakListesi")
        << QStringLiteral("SELECT * FROM dbo.GetBitimSuresiDolacakListesi(1, 4, 2024, 30, 4, 2024, 45390, 45400, "
                          "-1, -1, -1, -1, 'H', '', '', ?, -1, '', '', '')")
        << QVariantList{"0"} << true;
    QTest::newRow("GetSmsGonderimListesi")
        << QStringLiteral("SELECT * FROM dbo.GetSmsGonderimListesi(1, 4, 2024, 30, 4, 2024, 45390, 45400, "
                          "-1, -1, -1, -1, '', ?, '')")
        << QVariantList{"0"} << true;
    QTest::newRow("GetReceteArkasi") << QStringLiteral("SELECT * FROM dbo.GetReceteArkasi(?)") << QVariantList{Recete1}
                                     << true;
    QTest::newRow("GetCariEkstresi") << QStringLiteral("SELECT * FROM dbo.GetCariEkstresi(?, 0, 'H')")
                                     << QVariantList{Ayse} << false;
    QTest::newRow("GetCariSonDurumListesi")
        << QStringLiteral("SELECT * FROM dbo.GetCariSonDurumListesi(?, 0, 0, '', '', '', '', 'H', 'H', '', '', 0)")
        << QVariantList{0} << true;
}

// One prepared statement executed ten times, as a list screen reopened during
// a day: every call gives the first call's rows, every column.
void TestDbFunctionsPlans::tenCallsOnOneConnection()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(bool, hasRows);

    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
    // one transaction, so that columns holding the current time agree
    exec(m_db, QStringLiteral("BEGIN"));
    auto rollback = qScopeGuard([this] { exec(m_db, QStringLiteral("ROLLBACK")); });
    QList<QVariantList> first;
    for (int call = 1; call <= 10; ++call) {
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params[i]);
        QVERIFY2(q.exec(), qPrintable(QStringLiteral("call %1: %2").arg(call).arg(q.lastError().text())));
        QList<QVariantList> result;
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c);
            result << row;
        }
        if (call == 1) {
            first = result;
            QCOMPARE(first.isEmpty(), !hasRows);
        } else {
            QCOMPARE(result.size(), first.size());
            for (qsizetype r = 0; r < result.size(); ++r)
                for (qsizetype c = 0; c < result[r].size(); ++c)
                    QVERIFY2(result[r][c].isNull() == first[r][c].isNull()
                                 && result[r][c].toString() == first[r][c].toString(),
                             qPrintable(QStringLiteral("call %1, row %2, column %3: '%4' / '%5'")
                                            .arg(call).arg(r + 1).arg(c + 1)
                                            .arg(result[r][c].toString(), first[r][c].toString())));
        }
    }
}

void TestDbFunctionsPlans::priceLookedUpOnce_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("GetKurumFiyat") << QStringLiteral("SELECT dbo.GetKurumFiyat(%1, '2024-06-01')").arg(Aspirin);
    QTest::newRow("GetStokSatisFiyatinaGoreMaliyet")
        << QStringLiteral("SELECT dbo.GetStokSatisFiyatinaGoreMaliyet(%1, '2024-06-01')").arg(Aspirin);
    QTest::newRow("GetStokSonAlisFiyatinaGoreKar")
        << QStringLiteral("SELECT dbo.GetStokSonAlisFiyatinaGoreKar(%1, '2024-06-01')").arg(Aspirin);
    QTest::newRow("GetStokOrtalamaKar") << QStringLiteral("SELECT dbo.GetStokOrtalamaKar(%1, '2024-06-01')").arg(Aspirin);
}

// The functions built on a price use it twice but look it up once (the
// server counts the calls of the current transaction).
void TestDbFunctionsPlans::priceLookedUpOnce()
{
    QFETCH(QString, call);
    exec(m_db, QStringLiteral("BEGIN"));
    exec(m_db, QStringLiteral("SET LOCAL track_functions = 'all'"));
    // the counts not yet sent to the statistics stay across transactions
    const QString calls = QStringLiteral(
        "SELECT coalesce((SELECT calls FROM pg_stat_xact_user_functions "
        "                 WHERE schemaname = 'dbo' AND funcname = 'getstokfiyat'), 0)");
    const int before = scalar(m_db, calls).toInt();
    scalar(m_db, call);
    const int after = scalar(m_db, calls).toInt();
    exec(m_db, QStringLiteral("ROLLBACK"));
    QCOMPARE(after - before, 1);
}

// The set-based profit of a prescription gives what summing each line with
// the cost function gives, on every prescription of the fixture (a product
// with a purchase, one valued by its sale price, one with a zero price).
void TestDbFunctionsPlans::prescriptionProfitSameAsPerLine()
{
    const auto compared = rows(m_db, QStringLiteral(
        "SELECT r.STOK_FIS_ID, dbo.GetToplamKarTutariFromRecete(r.STOK_FIS_ID), "
        "  (SELECT round((sum(round(h.FIYAT_FARKI::numeric, 2)::double precision) "
        "          + sum(h.MIKTAR * round(dbo.KurumIndirimiHesapla(x.KURUM_CARI_ID, h.KURUM_FIYAT)::numeric, 2)::double precision) "
        "          - sum(h.MIKTAR * dbo.GetStokSonAlisFiyatinaGoreMaliyet(h.STOK_ID, h.ISLEM_TARIHI) "
        "                * (1 + h.KDV_ORANI / 100)))::numeric, 2)::double precision "
        "   FROM STOK_HAREKET h LEFT JOIN RECETE x ON x.STOK_FIS_ID = h.STOK_FIS_ID WHERE h.STOK_FIS_ID = r.STOK_FIS_ID) "
        "FROM RECETE r ORDER BY 1"));
    QVERIFY(compared.size() >= 3);
    for (const QVariantList &c : compared)
        QVERIFY2(valueMismatch(c[1], c[2].isNull() ? QVariant() : c[2]).isEmpty(),
                 qPrintable(QStringLiteral("prescription %1: %2 / %3").arg(c[0].toString(), c[1].toString(), c[2].toString())));
}

// The product list reads each product's current sale price from the
// partial covering index, in order, without sorting the price rows (the
// fixture's table is small, so the scans that do not read in order are ruled
// out).
void TestDbFunctionsPlans::currentPricesReadInOrder()
{
    exec(m_db, QStringLiteral("BEGIN"));
    auto rollback = qScopeGuard([this] { exec(m_db, QStringLiteral("ROLLBACK")); });
    exec(m_db, QStringLiteral("SET LOCAL enable_seqscan = off"));
    exec(m_db, QStringLiteral("SET LOCAL enable_bitmapscan = off"));
    QString plan;
    for (const QVariantList &line : rows(m_db, QStringLiteral(
             "EXPLAIN SELECT DISTINCT ON (sf.STOK_ID) sf.STOK_ID, sf.FIYAT FROM STOK_FIYAT sf "
             "WHERE sf.FIYAT_TIPI = 2 AND sf.ISLEM_TARIHI <= localtimestamp "
             "ORDER BY sf.STOK_ID, sf.ISLEM_TARIHI DESC, sf.ID DESC")))
        plan += line.value(0).toString() + QLatin1Char('\n');
    QVERIFY2(plan.contains(QLatin1String("using idx_stok_fiyat_satis")), qPrintable(plan));
    QVERIFY2(!plan.contains(QLatin1String("Sort")), qPrintable(plan));
}

QTEST_GUILESS_MAIN(TestDbFunctionsPlans)
#include "tst_dbfunctions_plans.moc"
