/*
 * Exercises the repository templates against a test database through an ObjectManager. Most slots
 * follow one path: build a TestDatabase, put a manager on its connection, store objects with
 * insert, call the repository, then compare the returned pointer, the thrown message or a row
 * count read by plain SQL. Pointer comparisons matter here, because a manager hands back the
 * object it already holds for an id. Row counts show what reached the tables, which can differ
 * from what the manager still keeps in memory.
 */
#include "TestModel.h"

#include "common/ApplicationExceptions.h"

#include <QtTest>

using namespace tmodel;
using kalmora::orm::ObjectManager;
using kalmora::orm::Prop;

namespace {

// Hands ownership to the manager and returns a plain pointer to the stored object. The pointer
// must not be deleted by the test while the manager holds the object.
template <class T>
T *insert(ObjectManager &m, std::unique_ptr<T> e)
{
    return &m.Save(std::move(e));
}

// An empty aciklama is replaced by the code, so a test that only cares about the code still gets a
// group with both texts filled.
std::unique_ptr<TStokGrubu> grup(const QString &kod, const QString &aciklama = {})
{
    auto g = std::make_unique<TStokGrubu>();
    g->SetKod(kod);
    g->SetAciklama(aciklama.isEmpty() ? kod : aciklama);
    return g;
}

std::unique_ptr<TStok> stok(const QString &ad, double miktar = 0)
{
    auto s = std::make_unique<TStok>();
    s->SetUrunAdi(ad);
    s->SetMiktar(miktar);
    return s;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named with the suffix _data feeds rows to
// the slot without it. Inside a slot the manager is declared after the TestDatabase, so it is
// destroyed before the connection it refers to.
class TestRepository : public QObject {
    Q_OBJECT

private slots:
    void findById()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStok *s = insert(m, stok(QStringLiteral("A")));
        TRepo<TStok> repo(&m);
        QCOMPARE(repo.FindById(s->Id()), s);
        QCOMPARE(repo.FindById(s->Id() + 100), nullptr);
        QCOMPARE(repo.Count(), 1);

        // A second manager on the same connection keeps its own set of objects, so the same row
        // yields a different object with equal contents.
        ObjectManager other(*t.connection);
        TRepo<TStok> repo2(&other);
        TStok *loaded = repo2.FindById(s->Id());
        QVERIFY(loaded && loaded != s);
        QCOMPARE(loaded->UrunAdi(), QStringLiteral("A"));
    }

    void cachedFindsRunNoSql()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStok *s = insert(m, stok(QStringLiteral("A")));
        TRepo<TStok> repo(&m);
        // Created after the insert, so the INSERT is not counted and the expected count starts
        // from 0.
        StatementCounter counter(*t.connection);
        QCOMPARE(repo.FindCachedById(s->Id()), s);
        QCOMPARE(repo.FindFromCacheById(s->Id()), s);
        QVERIFY(repo.IsCachedById(s->Id()));
        // Id 0 and an id that is not held both give nullptr without a query; a miss in memory does
        // not fall through to the database.
        QCOMPARE(repo.FindCachedById(0), nullptr);
        QCOMPARE(repo.FindCachedById(s->Id() + 1), nullptr);
        QVERIFY(!repo.IsCachedById(s->Id() + 1));
        QCOMPARE(counter.count, 0);
        repo.FindById(s->Id() + 1); // only this one asks the server
        QCOMPARE(counter.count, 1);
    }

    void findByKod_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        QTest::newRow("same") << "ABC" << "ABC" << true;
        QTest::newRow("lower case") << "ABC" << "abc" << true;
        QTest::newRow("dotted i") << "İLAÇ" << "ilaç" << true;
        QTest::newRow("dotless ı") << "ISIRGAN" << "ısırgan" << true;
        QTest::newRow("i is not ı") << "KIRMIZI" << "kirmizi" << false;
        QTest::newRow("other") << "ABC" << "ABD" << false;
    }
    void findByKod()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QFETCH(bool, found);
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokGrubu *g = insert(m, grup(stored));
        TRepo<TStokGrubu> repo(&m);
        QCOMPARE(repo.FindByKod(asked), found ? g : nullptr);
    }

    // Both group classes share one table, so the code alone does not identify a group of the
    // wanted class. The TStokGrubu repository must ignore the TMarkaGrubu row K1, while the
    // TGrupBase repository finds it, and the cast shows that it comes back as its concrete class.
    void findByKodWithinItsOwnSubclass()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        auto cg = std::make_unique<TMarkaGrubu>();
        cg->SetKod(QStringLiteral("K1"));
        cg->SetAciklama(QStringLiteral("K1"));
        insert(m, std::move(cg));
        TRepo<TStokGrubu> repo(&m);
        QCOMPARE(repo.FindByKod(QStringLiteral("K1")), nullptr);
        TRepo<TGrupBase> base(&m);
        QVERIFY(dynamic_cast<TMarkaGrubu *>(base.FindByKod(QStringLiteral("k1"))));
    }

    void findByKodNeedsIHaveKod()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TRepo<TStok> repo(&m);
        // The call compiles for TStok, so the lack of support shows up as an exception at run
        // time. QFAIL records a failure if the call returns normally.
        try {
            repo.FindByKod(QStringLiteral("x"));
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("IHaveKod desteklenmiyor!"));
        }
    }

    void findByProperty_data()
    {
        QTest::addColumn<QStringList>("names");
        // One comparison character per property name, in the same order. "=>" is thus "=" for
        // UrunAdi and ">" for Miktar, not a single greater-or-equal operator.
        QTest::addColumn<QString>("ops");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("expected"); // product name, "" for none
        QTest::newRow("equal") << QStringList{"UrunAdi"} << "=" << QVariantList{"B"} << "B";
        QTest::newRow("equal and greater") << QStringList{"UrunAdi", "Miktar"} << "=>" << QVariantList{"B", 1.0}
                                           << "B";
        QTest::newRow("equal and greater, none") << QStringList{"UrunAdi", "Miktar"} << "=>"
                                                 << QVariantList{"B", 5.0} << "";
        QTest::newRow("less") << QStringList{"Miktar"} << "<" << QVariantList{1.5} << "A";
        // With A=1, B=2 and C=3 stored, A fails Miktar > 1.5 and B fails UrunAdi not equal to B,
        // which leaves C.
        QTest::newRow("not") << QStringList{"UrunAdi", "Miktar"} << "!>" << QVariantList{"B", 1.5} << "C";
    }
    void findByProperty()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, ops);
        QFETCH(QVariantList, values);
        QFETCH(QString, expected);
        TestDatabase t;
        ObjectManager m(*t.connection);
        insert(m, stok(QStringLiteral("A"), 1));
        insert(m, stok(QStringLiteral("B"), 2));
        insert(m, stok(QStringLiteral("C"), 3));
        TRepo<TStok> repo(&m);
        TStok *found = repo.FindByProperty(names, ops, values);
        // A null QString compares equal to the empty string, so a miss matches the "" in the
        // expected column.
        QCOMPARE(found ? found->UrunAdi() : QString(), expected);
    }

    void findByPropertyErrors_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("ops");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("message");
        // One name against two values: the sizes are compared before the search can pair them up.
        QTest::newRow("sizes") << QStringList{"UrunAdi"} << "=" << QVariantList{"A", 1}
                               << "PropertyNames and PropertyValues sizes cannot be different!";
        QTest::newRow("unknown comparison") << QStringList{"UrunAdi"} << "~" << QVariantList{"A"}
                                            << "Unknown comparison '~' for property UrunAdi!";
        // Two names but one operator character. The second name has none left, so the message
        // shows empty quotes and names Miktar.
        QTest::newRow("missing comparison") << QStringList{"UrunAdi", "Miktar"} << "=" << QVariantList{"A", 1}
                                            << "Unknown comparison '' for property Miktar!";
    }
    void findByPropertyErrors()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, ops);
        QFETCH(QVariantList, values);
        QFETCH(QString, message);
        TestDatabase t;
        ObjectManager m(*t.connection);
        insert(m, stok(QStringLiteral("A"), 1));
        TRepo<TStok> repo(&m);
        try {
            repo.FindByProperty(names, ops, values);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), message);
        }
    }

    void counts()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TRepo<TStok> repo(&m);
        QCOMPARE(repo.Count(), 0);
        // The group is stored before the product that refers to it. Only A gets a group, which is
        // why the criterion on the group's Kod counts 1, while Miktar > 1 counts B and C.
        TStokGrubu *g = insert(m, grup(QStringLiteral("G")));
        auto s1 = stok(QStringLiteral("A"), 1);
        s1->SetUrunGrubu(g);
        insert(m, std::move(s1));
        insert(m, stok(QStringLiteral("B"), 2));
        insert(m, stok(QStringLiteral("C"), 3));
        QCOMPARE(repo.Count(), 3);
        QCOMPARE(repo.CountWithCriteria(Prop(QStringLiteral("Miktar")) > 1), 2);
        QCOMPARE(repo.CountWithSubCriteria(QStringLiteral("UrunGrubu"), Prop(QStringLiteral("Kod")) == "G"), 1);
    }

    // Three rows go into GRUP, two of TStokGrubu and one of TMarkaGrubu. The delete must be
    // limited by the GRUP_TYPE value, or the count would drop to 0 instead of 1.
    void removeAllSingleTableSubclass()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokGrubu *sg = insert(m, grup(QStringLiteral("S1")));
        insert(m, grup(QStringLiteral("S2")));
        auto cg = std::make_unique<TMarkaGrubu>();
        cg->SetKod(QStringLiteral("C1"));
        cg->SetAciklama(QStringLiteral("C1"));
        insert(m, std::move(cg));
        TRepo<TStokGrubu> repo(&m);
        repo.RemoveAll();
        // Only the subclass's rows go; the other groups of the shared table stay.
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM GRUP")), 1);
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM GRUP WHERE GRUP_TYPE = 'MarkaGrubu'")), 1);
        // Held objects stay in memory.
        QCOMPARE(repo.FindCachedById(sg->Id()), sg);
    }

    // A TCari is spread over CARIBASE and CARI, while a plain TCariBase has a row in CARIBASE
    // alone. RemoveAll must delete both halves of the TCari: a leftover base row would make the
    // second count 2, and removing too much would make it 0.
    void removeAllJoinedSubclass()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        auto c = std::make_unique<TCari>();
        c->SetKod(QStringLiteral("C"));
        c->SetHesapUnvani(QStringLiteral("Ünvan"));
        insert(m, std::move(c));
        auto base = std::make_unique<TCariBase>();
        base->SetKod(QStringLiteral("B"));
        insert(m, std::move(base));
        TRepo<TCari> repo(&m);
        repo.RemoveAll();
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM CARI")), 0);
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM CARIBASE")), 1);
    }

    void removeTranslatesErrors()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStok *s = insert(m, stok(QStringLiteral("A")));
        // The movement row refers to the product, so the database refuses the delete. The
        // repository must turn that into EEntityInUse and leave the row in place.
        auto h = std::make_unique<TStokHareket>();
        h->SetStok(s);
        insert(m, std::move(h));
        TRepo<TStok> repo(&m);
        QVERIFY_THROWS_EXCEPTION(EEntityInUse, repo.Remove(s));
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM STOK")), 1);

        // Another workstation changed the row since it was loaded.
        TStok *free = insert(m, stok(QStringLiteral("B")));
        // The change goes through a second connection and manager, so m still holds the values it
        // loaded earlier. The later Remove then works from an outdated state and must be refused.
        auto otherConnection = t.Other(QStringLiteral("other_remove"));
        ObjectManager other(*otherConnection);
        TStok *theirs = other.Find<TStok>(free->Id());
        theirs->SetMiktar(9);
        other.Flush();
        try {
            repo.Remove(free);
            QFAIL("no error");
        } catch (const EEntityChangedByOthers &e) {
            QCOMPARE(e.Message(), ExceptionMessages::ChangedByOthersRepository);
        }
        try {
            repo.Remove(nullptr);
            QFAIL("no error");
        } catch (const Exception &e) {
            // The text names the repository's own type: the template with its entity for a TRepo,
            // and the plain class name for TStokRepository below.
            QCOMPARE(e.Message(), QStringLiteral("Error: TRepo<tmodel::TStok> with null reference"));
        }
        TStokRepository named;
        named.SetManager(&m);
        try {
            named.Save(nullptr);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Error: TStokRepository with null reference"));
        }
    }

    void propertyChanges()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TRepo<TStok> repo(&m);
        auto fresh = stok(QStringLiteral("Yeni"), 2);
        // An object the manager does not hold has no loaded state to compare with. Its properties
        // count as changed, the old value is an invalid QVariant, and the new value is still
        // readable.
        QVERIFY(repo.IsPropertyChanged(fresh.get(), QStringLiteral("Miktar")));
        QVERIFY(!repo.GetOldValue(fresh.get(), QStringLiteral("Miktar")).isValid());
        QCOMPARE(repo.GetNewValue(fresh.get(), QStringLiteral("Miktar")).toDouble(), 2.0);

        TStok *s = insert(m, std::move(fresh));
        QVERIFY(!repo.IsPropertyChanged(s, QStringLiteral("Miktar")));
        QVERIFY(!repo.IsPropertyChanged(s, QStringLiteral("UrunAdi")));
        s->SetMiktar(2); // its own value written back
        QVERIFY(!repo.IsPropertyChanged(s, QStringLiteral("Miktar")));
        s->SetMiktar(3);
        QVERIFY(repo.IsPropertyChanged(s, QStringLiteral("Miktar")));
        QCOMPARE(repo.GetOldValue(s, QStringLiteral("Miktar")).toDouble(), 2.0);
        // GetOldValues is keyed by the column name MIKTAR, whereas the single-value calls take the
        // property name Miktar.
        QCOMPARE(repo.GetOldValues(s).value(QStringLiteral("MIKTAR")).toDouble(), 2.0);
        // Flush makes the current values the new basis for comparison, so 3 is no longer a change.
        repo.Flush();
        QVERIFY(!repo.IsPropertyChanged(s, QStringLiteral("Miktar")));
        s->SetAdet(std::nullopt);
        QVERIFY(!repo.IsPropertyChanged(s, QStringLiteral("Adet")));
        s->SetAdet(0);
        QVERIFY(repo.IsPropertyChanged(s, QStringLiteral("Adet"))); // null and 0 differ

        // After Evict the manager no longer owns the object, so the unique_ptr takes it over to
        // free it. Its old values are gone too, and it behaves like the unsaved object at the
        // start.
        repo.Evict(s);
        std::unique_ptr<TStok> detached(s);
        QVERIFY(!repo.GetOldValue(detached.get(), QStringLiteral("Miktar")).isValid());
        QVERIFY(repo.IsPropertyChanged(detached.get(), QStringLiteral("Miktar")));
    }

    void refreshAndMerge()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TRepo<TStok> repo(&m);
        TStok *s = insert(m, stok(QStringLiteral("A"), 1));
        s->SetMiktar(7);
        // The refresh overwrites the held object from its row, so the pending 7 is lost and the
        // stored 1 returns. The pointer stays the same.
        QCOMPARE(repo.FindByIdRefreshed(s->Id()), s);
        QCOMPARE(s->Miktar(), 1.0);

        ObjectManager other(*t.connection);
        TRepo<TStok> otherRepo(&other);
        TStok *copy = otherRepo.FindById(s->Id());
        copy->SetMiktar(4);
        otherRepo.Flush();
        // Merge copies the values of the foreign object onto the one this manager holds and
        // returns the held one. The argument itself still belongs to the other manager.
        QCOMPARE(repo.Merge(copy), s);
        QCOMPARE(s->Miktar(), 4.0);
        QVERIFY_THROWS_EXCEPTION(Exception, repo.Merge(nullptr));
    }

    void skipFlushOnSave()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TRepo<TStok> repo(&m);
        TStok *held = insert(m, stok(QStringLiteral("A"), 1));
        // This unsaved change is the probe: a save that flushed everything would write the 5 along
        // with B.
        held->SetMiktar(5);
        repo.SetSkipFlushOnSave(true);
        auto n = stok(QStringLiteral("B"));
        // The unique_ptr gives up the object only after Save returns, so an exception in Save
        // would not leak it.
        repo.Save(n.get());
        TStok *saved = n.release();
        QVERIFY(saved->Id() > 0);
        QVERIFY(repo.IsCachedById(saved->Id()));
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM STOK WHERE MIKTAR = 5")), 0);
        repo.Flush();
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM STOK WHERE MIKTAR = 5")), 1);
    }

    void executeSqlStatementBindsValues()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TRepo<TStok> repo(&m);
        insert(m, stok(QStringLiteral("A"), 1));
        // The quote would end the literal if the text were pasted into the statement. Bound as $1
        // it stays data and is stored character for character. In the LIKE pattern below, ''
        // stands for that single quote.
        const QString hostile = QStringLiteral("x'; DROP TABLE STOK; --");
        repo.ExecuteSqlStatement(QStringLiteral("UPDATE STOK SET URUN_ADI = $1 WHERE MIKTAR = $2"), {hostile, 1.0});
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM STOK WHERE URUN_ADI LIKE 'x''; DROP%'")), 1);
    }

    void tableNameCanBeChanged()
    {
        // No manager or database is involved: the name comes from the mapping and can be read and
        // set on a bare repository. The last call puts the first name back.
        TRepo<TEFaturaDepo> repo;
        QCOMPARE(repo.GetTableName(), QStringLiteral("EFATURA_DEPO"));
        repo.SetTableName(QStringLiteral("EFATURA_DEPO_2"));
        QCOMPARE(repo.GetTableName(), QStringLiteral("EFATURA_DEPO_2"));
        repo.SetTableName(QStringLiteral("EFATURA_DEPO"));
    }
};

// Provides a main without a GUI application. The .moc include below is needed because the Q_OBJECT
// class is defined in this .cpp rather than in a header.
QTEST_GUILESS_MAIN(TestRepository)
#include "tst_repository.moc"
