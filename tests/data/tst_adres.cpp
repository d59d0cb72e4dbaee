// The address hierarchy: find by name with the per-level cache, and find-or-add.

#include "KullaniciTestFixture.h"

#include "data/AdresIslemleri.h"
#include "platform/orm/Errors.h"

using kalmora::orm::ObjectManager;

namespace {

// Tells a cache hit from a database lookup: a call answered from memory leaves count unchanged.
struct StatementCounter {
    kalmora::orm::Connection &connection;
    int id;
    int count = 0;
    explicit StatementCounter(kalmora::orm::Connection &c) : connection(c)
    {
        // Counting starts here, so a counter made after the setup calls leaves their statements
        // out.
        id = c.AddStatementHook([this](const QString &, const QVariantList &) { ++count; });
    }
    ~StatementCounter() { connection.RemoveStatementHook(id); }
};

} // namespace

// The tests share one database and leave their rows in it. A later test that adds Türkiye or asks
// for it therefore works beside rows saved earlier, and counts are taken by type and name rather
// than over the whole table.
class TestAdres : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;

    // Counts stored rows with SQL of its own, past the service and its cache, so an entity that
    // exists just in memory is not counted. The comparison with ACIKLAMA is exact, letter case
    // included.
    int Rows(const QString &type, const QString &aciklama)
    {
        return m_db.Value("SELECT count(*) FROM GRUP WHERE GRUP_TYPE = ? AND ACIKLAMA = ?", {type, aciklama}).toInt();
    }

private slots:
    void initTestCase() { m_db.Open(); }
    void cleanupTestCase() { m_db.Close(); }

    void addressQueryOfACard()
    {
        ObjectManager m(*m_db.connection);
        TUlkeSehirIlceSemtMahalleService adres(m);
        TUlke *ulke = adres.UlkeEkle(QStringLiteral("Türkiye"), QStringLiteral("Türkiye"), true);
        TSehir *sehir = adres.SehirEkle(ulke, QStringLiteral("Ankara"), QStringLiteral("Ankara"), true);
        TIlce *ilce = adres.IlceEkle(sehir, QStringLiteral("Çankaya"), true);
        // Ids above zero show that the add calls have saved the entities at once, without a
        // separate save by the caller.
        QVERIFY(ulke->Id() > 0 && sehir->Id() > 0 && ilce->Id() > 0);
        QCOMPARE(ilce->Kod(), QString()); // districts are saved without a code
        // The cast is needed because QCOMPARE wants both sides to have the same type, and UstGrup
        // returns the base pointer.
        QCOMPARE(ilce->UstGrup(), static_cast<TGrupBase *>(sehir));
        // Reads the parent from the table too: the check above could pass with a link that was set
        // in memory but not stored.
        QCOMPARE(m_db.Value("SELECT UST_GRUP_ID FROM GRUP WHERE ID = ?", {ilce->Id()}).toInt(), sehir->Id());
        QCOMPARE(m_db.Value("SELECT UST_GRUP_ID FROM GRUP WHERE ID = ?", {sehir->Id()}).toInt(), ulke->Id());

        // The same answer again: found, nothing added; the country from the cache without a query.
        StatementCounter counter(*m_db.connection);
        QCOMPARE(adres.UlkeEkle(QStringLiteral("Türkiye"), QStringLiteral("Türkiye"), true), ulke);
        QCOMPARE(counter.count, 0);
        // Blanks around the name are ignored, so " Ankara " finds Ankara. The counter is not
        // checked from here on, so these calls may query.
        QCOMPARE(adres.SehirEkle(ulke, QStringLiteral("Ankara"), QStringLiteral(" Ankara "), true), sehir);
        QCOMPARE(adres.IlceEkle(sehir, QStringLiteral("Çankaya"), true), ilce);
        QCOMPARE(Rows("ADR_ULKE", "Türkiye"), 1);
        QCOMPARE(Rows("ADR_SEHIR", "Ankara"), 1);
        QCOMPARE(Rows("ADR_ILCE", "Çankaya"), 1);

        // A new district under a city whose districts are in memory is found next time.
        QCOMPARE(sehir->AltGruplar().Count(), 1);
        // The count above has read the list of districts, so it is in memory with one entry. The
        // second call must return the same object; a list left as it was would miss Keçiören and
        // lead to a second row.
        TIlce *yeni = adres.IlceEkle(sehir, QStringLiteral("Keçiören"), false);
        QCOMPARE(adres.IlceEkle(sehir, QStringLiteral("Keçiören"), false), yeni);
        QCOMPARE(Rows("ADR_ILCE", "Keçiören"), 1);

        // Another service (an empty cache) finds all of it in the database.
        ObjectManager m2(*m_db.connection);
        TUlkeSehirIlceSemtMahalleService adres2(m2);
        TSehir *sehir2 = adres2.SehirEkle(adres2.UlkeEkle("Türkiye", "Türkiye", true), "Ankara", "Ankara", true);
        // Ids are compared, not pointers, because m2 is another manager with its own objects for
        // the same rows.
        QCOMPARE(sehir2->Id(), sehir->Id());
        // In ÇANKAYA the letters ANKAYA differ from ankaya in A-Z case and match; the Ç is already
        // the same. The next line starts with ç, which does not match, so a new district is saved.
        QCOMPARE(adres2.IlceEkle(sehir2, QStringLiteral("ÇANKAYA"), true)->Id(), ilce->Id()); // A-Z case only
        QVERIFY(adres2.IlceEkle(sehir2, QStringLiteral("çankaya"), true)->Id() != ilce->Id()); // ç is not Ç
        QCOMPARE(Rows("ADR_ILCE", "çankaya"), 1);
        // Ç, İ and Ö stand against ç, i and ö in the stored name, so nothing is found. In the next
        // line just the K differs, which is an A-Z letter, and the district is found.
        QCOMPARE(adres2.IlceBul(QStringLiteral("Ankara"), QStringLiteral("KEÇİÖREN")), nullptr);
        QCOMPARE(adres2.IlceBul(QStringLiteral("Ankara"), QStringLiteral("keçiören"))->Id(), yeni->Id());
    }

    void cacheComparesAsciiCaseOnly()
    {
        ObjectManager m(*m_db.connection);
        TUlkeSehirIlceSemtMahalleService adres(m);
        TUlke *ulke = adres.UlkeEkle("TR", "Türkiye", true);
        TSehir *izmir = adres.SehirEkle(ulke, "35", "İzmir", true);
        TSehir *bolu = adres.SehirEkle(ulke, "14", "Bolu", true);
        // Made after the cities are added, so the count starts at 0 with both cities already in
        // the cache.
        StatementCounter counter(*m_db.connection);
        QCOMPARE(adres.SehirBul(QStringLiteral("BOLU")), bolu);
        // Tabs and line ends are trimmed as well as blanks.
        QCOMPARE(adres.SehirBul(QStringLiteral("\t bolu \r\n")), bolu);
        QCOMPARE(counter.count, 0);
        QCOMPARE(adres.SehirBul(QStringLiteral("izmir")), nullptr); // İ against i: a miss, then the database
        QVERIFY(counter.count > 0);
        QCOMPARE(adres.SehirBul(QStringLiteral("İzmir")), izmir);

        // The earlier lookups have raised the count, so the blank names are checked against this
        // value instead of 0.
        const int before = counter.count;
        QCOMPARE(adres.SehirBul(QStringLiteral("   ")), nullptr);
        QCOMPARE(adres.SehirBul(QString()), nullptr);
        QCOMPARE(counter.count, before); // a blank name asks nothing
        // A missing city and a blank name both give a null result, not an error.
        QCOMPARE(adres.IlceBul(nullptr, QStringLiteral("Bornova")), nullptr);
        QCOMPARE(adres.IlceBul(izmir, QStringLiteral(" ")), nullptr);
    }

    void districtsAreLookedForUnderTheirCity()
    {
        ObjectManager m(*m_db.connection);
        TUlkeSehirIlceSemtMahalleService adres(m);
        TUlke *ulke = adres.UlkeEkle("TR", "Türkiye", true);
        TSehir *a = adres.SehirEkle(ulke, "10", "Balıkesir", true);
        TSehir *b = adres.SehirEkle(ulke, "15", "Burdur", true);
        // Both cities get a district of the same name, so the search has to include the parent; by
        // name alone the second call would return the district of the first city.
        TIlce *ia = adres.IlceEkle(a, QStringLiteral("Merkez"), true);
        TIlce *ib = adres.IlceEkle(b, QStringLiteral("Merkez"), true);
        QVERIFY(ia != ib);
        QCOMPARE(ib->UstGrup(), static_cast<TGrupBase *>(b));
        QCOMPARE(Rows("ADR_ILCE", "Merkez"), 2);

        // Quarters and neighbourhoods are found by name anywhere.
        TSemt *semt = adres.SemtEkle(ia, QStringLiteral("Çarşı"), true);
        // The quarter was saved under ia and is asked for under ib, yet the same object comes
        // back: the parent is used when adding, not when searching.
        QCOMPARE(adres.SemtEkle(ib, QStringLiteral("Çarşı"), true), semt);
        QCOMPARE(Rows("ADR_SEMT", "Çarşı"), 1);
        TMahalle *mahalle = adres.MahalleEkle(semt, QStringLiteral("M1"), QStringLiteral("Cumhuriyet"), true);
        // The name decides, so the code M2 is not stored and the entity saved as M1 is returned,
        // even without a parent.
        QCOMPARE(adres.MahalleEkle(nullptr, QStringLiteral("M2"), QStringLiteral("Cumhuriyet"), false), mahalle);
        QCOMPARE(adres.MahalleBul(QStringLiteral("CUMHURIYET")), mahalle);
        QCOMPARE(adres.SemtBul(QStringLiteral("Çarşı")), semt);

        // A missing parent stores the entity without one.
        TMahalle *yetim = adres.MahalleEkle(nullptr, QStringLiteral("M3"), QStringLiteral("Yeni"), false);
        // Asks for NULL explicitly, since toInt would turn both NULL and a stored 0 into 0.
        QVERIFY(m_db.Value("SELECT UST_GRUP_ID FROM GRUP WHERE ID = ?", {yetim->Id()}).isNull());
    }

    void twoRowsWithOneNameRaise()
    {
        // The rows are written with SQL because adding the same name twice through the service
        // would find the first one. No other test uses this name, so the rows can stay.
        QVERIFY(m_db.Exec("INSERT INTO GRUP (GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION) VALUES ('ADR_ULKE', 'A', 'İkiz', 1), "
                          "('ADR_ULKE', 'B', 'İkiz', 1)"));
        ObjectManager m(*m_db.connection);
        TUlkeSehirIlceSemtMahalleService adres(m);
        QVERIFY_THROWS_EXCEPTION(kalmora::orm::NotUniqueResult, adres.UlkeBul(QStringLiteral("İkiz")));
    }

    void ownManagerOnTheSharedConnection()
    {
        TUlkeSehirIlceSemtMahalleService adres;
        // Besides testing the constructor without a manager, this shows that the earlier tests
        // left one Türkiye: with two, the next line would raise NotUniqueResult.
        QVERIFY(adres.UlkeEkle("TR", "Türkiye", true)->Id() > 0);
        QVERIFY(adres.UlkeBul(QStringLiteral("Türkiye")));
    }
};

QTEST_GUILESS_MAIN(TestAdres)
#include "tst_adres.moc"
