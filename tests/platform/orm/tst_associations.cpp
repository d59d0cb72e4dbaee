/*
 * Checks class hierarchies, references and lists of the ORM against a live database, which one
 * fixture builds before the first test. The tests share its tables and see the rows left by
 * earlier ones, so many take a count first and compare with that. A typical test saves through one
 * ObjectManager and then reads through a new one, which has to go to the tables because it holds
 * no objects yet. Raw SQL confirms what was really written. Statement hooks count the round trips,
 * and a second connection plays another workstation to provoke version conflicts.
 */
#include "TestEntities.h"

#include "platform/orm/SaveAll.h"

#include <QSet>
#include <QSqlQuery>
#include <QtTest>

// Inheritance (joined and single table), references and lists.
class TestAssociations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void joinedLoadsRightSubclass();
    void joinedInsertIsOneStatement();
    void joinedReferenceColumnsAndKeys();
    // Qt Test runs the slots in the order declared here, and this one expects exactly 2 RAF rows,
    // 3 groups and 1 city in the whole table. It has to stay ahead of the tests that save shelves
    // or cities.
    void singleTableLoadsRightSubclassAndFilters();
    void removeAllDeletesOnlyTheSubclass();
    void lazyReferenceLoadsOnAccess();
    void eagerReferencesStopAfterThreeLevels();
    void newReferencedObjectSavedWithOwner();
    void listCascadeAndOrphanRemoval();
    void removingOwnerDeletesChildren();
    void manyChildrenWrittenAndRemovedTogether();
    void flushReplacesChildrenOfManyOwners();
    void heldObjectsRemovedTogether();
    void batchedChildrenKeepExactValues();
    void selfReferencingListOfSingleTable();
    void listsReferencesAndRefreshesOfManyAtOnce();

private:
    // Lives as long as the test object, so its connection and tables serve all the tests below.
    std::unique_ptr<OrmFixture> fx;
    // Gives the first column of the first row as an int, so it also reads single values such as
    // ROW_VERSION or RAF_ID. Without a row it gives -1, which keeps "no such row" apart from a
    // real 0; a NULL column reads as 0.
    int count(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q = fx->conn->Select(sql, params);
        return q.next() ? q.value(0).toInt() : -1;
    }
};

// Runs once, before the first test. The fixture registers the model before it builds the tables,
// and no test rebuilds them later.
void TestAssociations::initTestCase() { fx = std::make_unique<OrmFixture>(); }

void TestAssociations::joinedLoadsRightSubclass()
{
    Connection &c = *fx->conn;
    int musteriId, hekimId;
    {
        // This manager ends with the block, so the Finds further down cannot be answered with the
        // objects saved here. The ids are copied out for the same reason.
        ObjectManager om(c);
        auto mNew = std::make_unique<TMusteri>();
        // The plain pointer is taken before the unique_ptr is moved into Save. The object then
        // belongs to the manager, and the pointer serves to read the id and version that the save
        // fills in.
        auto *m = mNew.get();
        m->FKod = QStringLiteral("M1");
        m->FUnvan = QStringLiteral("Ecza Deposu");
        om.Save(std::move(mNew));
        auto hNew = std::make_unique<THekim>();
        auto *h = hNew.get();
        h->FKod = QStringLiteral("H1");
        h->FUzmanlik = QStringLiteral("Dahiliye");
        om.Save(std::move(hNew));
        musteriId = m->FId;
        hekimId = h->FId;
        // The field starts at 0 and the first insert makes it 1; later updates count up from
        // there.
        QCOMPARE(m->FRowVersion, 1);
    }
    // The base holds the identity; the subclass row has the same key.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KART k JOIN MUSTERI m ON m.KART_ID = k.ID WHERE k.ID = $1 AND m.UNVAN = 'Ecza Deposu'"), {musteriId}), 1);

    ObjectManager om(c);
    // Asked for by the base type, with nothing to tell which subclass the row belongs to. The
    // manager has to work that out from the tables.
    Entity *e1 = om.Find<TKart>(musteriId);
    Entity *e2 = om.Find<TKart>(hekimId);
    // A failed QVERIFY leaves the test, so the static_casts below run only on objects of the right
    // type.
    QVERIFY(dynamic_cast<TMusteri *>(e1));
    QVERIFY(dynamic_cast<THekim *>(e2));
    QCOMPARE(static_cast<TMusteri *>(e1)->FUnvan, QStringLiteral("Ecza Deposu"));
    QCOMPARE(static_cast<THekim *>(e2)->FUzmanlik, QStringLiteral("Dahiliye"));
    // Same object through the subclass; a row of another subclass is not found.
    QCOMPARE(om.Find<TMusteri>(musteriId), e1);
    // The manager already holds this key as a THekim. Asking for it as a TMusteri must give null
    // and not the held object under a wrong type.
    QCOMPARE(om.Find<TMusteri>(hekimId), nullptr);
    // The same question to a manager that holds nothing, so the answer comes from the tables and
    // not from held objects.
    ObjectManager fresh(c);
    QCOMPARE(fresh.Find<THekim>(musteriId), nullptr);
    QVERIFY(fresh.Find<THekim>(hekimId));

    // An update of a subclass column bumps the base row's version.
    auto *m = static_cast<TMusteri *>(e1);
    // UNVAN lies in MUSTERI while the version lies in KART. No other KART value changes, yet
    // ROW_VERSION must go from 1 to 2, or someone else holding this card would not notice the
    // change.
    m->FUnvan = QStringLiteral("Yeni Ünvan");
    om.Flush();
    QCOMPARE(m->FRowVersion, 2);
    QCOMPARE(count(QStringLiteral("SELECT ROW_VERSION FROM KART WHERE ID = $1"), {musteriId}), 2);
    // Removing deletes both rows.
    om.Remove(m);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KART WHERE ID = $1"), {musteriId}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM MUSTERI WHERE KART_ID = $1"), {musteriId}), 0);
}

// A new object of a joined class writes all its tables in one statement
// (the base table's id taken by the others); a row the second table refuses
// leaves none in the first.
void TestAssociations::joinedInsertIsOneStatement()
{
    Connection &c = *fx->conn;
    ObjectManager om(c);
    auto mNew = std::make_unique<TMusteri>();
    TMusteri *m = mNew.get();
    // The apostrophe would end an SQL literal if it were not handled; the query below compares the
    // stored value with the original.
    m->FKod = QStringLiteral("TEK'1");
    m->FUnvan = QStringLiteral("Tek Komut Ünvanı");
    int yazan = 0;
    const int hook = c.AddStatementHook([&](const QString &sql, const QVariantList &) {
        // Looks for INSERT anywhere in the text, as one statement may hold the inserts of both
        // tables. Separate statements for KART and MUSTERI would make the count 2.
        if (sql.contains(QLatin1String("INSERT")))
            ++yazan;
    });
    om.Save(std::move(mNew));
    // Removed as soon as the save is done, since the lambda refers to a local variable and must
    // not outlive it.
    c.RemoveStatementHook(hook);
    QCOMPARE(yazan, 1);
    QVERIFY(m->FId > 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KART k JOIN MUSTERI u ON u.KART_ID = k.ID WHERE k.ID = $1 "
                                  "AND k.KOD = $2 AND u.UNVAN = $3 AND k.ROW_VERSION = 1"),
                   {m->FId, m->FKod, m->FUnvan}),
             1);

    // KART already holds cards of this and earlier tests, so the check at the end compares with
    // this number and not with 0.
    const int kartlar = count(QStringLiteral("SELECT COUNT(*) FROM KART"));
    // Makes the second table refuse the row while the first would accept it, which is the case
    // where half an object could be left behind.
    c.Execute(QStringLiteral("ALTER TABLE MUSTERI ADD CONSTRAINT CK_MUSTERI_TEST CHECK (UNVAN <> 'RET')"));
    auto ret = std::make_unique<TMusteri>();
    ret->FKod = QStringLiteral("RET1");
    ret->FUnvan = QStringLiteral("RET");
    // The failing save gets a manager of its own, so the refused object has nothing to do with the
    // one held above.
    ObjectManager other(c);
    QVERIFY_THROWS_EXCEPTION(SqlError, other.Save(std::move(ret)));
    // The table is shared with the later tests, so the constraint must not stay on it.
    c.Execute(QStringLiteral("ALTER TABLE MUSTERI DROP CONSTRAINT CK_MUSTERI_TEST"));
    // A KART row left without its MUSTERI row would make this kartlar + 1.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KART")), kartlar);
}

void TestAssociations::joinedReferenceColumnsAndKeys()
{
    // Members are looked up by the field name without its leading F. The column of a reference is
    // the member name joined to the key column of its target: Musteri and KART_ID give
    // MUSTERI_KART_ID, while Kart and ID give KART_ID.
    const ClassMapping *urun = Model::Class<TUrun>();
    QCOMPARE(urun->GetMember(QStringLiteral("Musteri")).Column, QStringLiteral("MUSTERI_KART_ID"));
    QCOMPARE(urun->GetMember(QStringLiteral("Kart")).Column, QStringLiteral("KART_ID"));
    QCOMPARE(urun->GetMember(QStringLiteral("Raf")).Column, QStringLiteral("RAF_ID"));
    QCOMPARE(Model::Class<TMusteri>()->KeyColumn(), QStringLiteral("KART_ID"));
    QCOMPARE(Model::Class<TMusteri>()->Table(), QStringLiteral("MUSTERI"));
    // A class of a single-table hierarchy has no table of its own and answers with that of its
    // base.
    QCOMPARE(Model::Class<TSehir>()->Table(), QStringLiteral("GRUPT"));
    // Foreign keys point at the subclass table for a subclass reference.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM information_schema.table_constraints WHERE constraint_name = 'fk_urun_musteri_musteri_kart_id'")), 1);
    // The names are made of the table, the table referred to and the column: URUN, KART and
    // KART_ID here. They are compared as plain strings, so they must be written in lower case, as
    // the catalog stores them.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM information_schema.table_constraints WHERE constraint_name = 'fk_urun_kart_kart_id'")), 1);
    // The key of the subclass table is itself a foreign key to the base table, so a MUSTERI row
    // cannot exist without its card.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM information_schema.table_constraints WHERE constraint_name = 'fk_musteri_kart_kart_id'")), 1);
}

void TestAssociations::singleTableLoadsRightSubclassAndFilters()
{
    Connection &c = *fx->conn;
    {
        ObjectManager om(c);
        // Two shelves first and then a city; the checks by position below rely on this order of
        // ids.
        for (const char *kod : {"R1", "R2"}) {
            auto rNew = std::make_unique<TRaf>();
            auto *r = rNew.get();
            r->FKod = QString::fromLatin1(kod);
            om.Save(std::move(rNew));
        }
        auto sNew = std::make_unique<TSehir>();
        auto *s = sNew.get();
        s->FKod = QStringLiteral("İST");
        om.Save(std::move(sNew));
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM GRUPT WHERE GRUPT_TYPE = 'RAF'")), 2);
    ObjectManager om(c);
    // The query names no discriminator. The class alone must narrow it to the 2 RAF rows, while
    // the base class below gets all 3.
    const QList<TRaf *> raflar = om.Find<TRaf>().List();
    QCOMPARE(raflar.size(), 2);
    const QList<TGrupTemel *> hepsi = om.Find<TGrupTemel>().OrderBy(QStringLiteral("Id")).List();
    QCOMPARE(hepsi.size(), 3);
    QVERIFY(dynamic_cast<TRaf *>(hepsi[0]));
    // Sorted by id the city comes last, since it was saved after both shelves.
    QVERIFY(dynamic_cast<TSehir *>(hepsi[2]));
    QCOMPARE(om.Find<TSehir>().Count(), 1);
    // The key exists in the table, but under another discriminator, so the lookup by TRaf must not
    // return it.
    QCOMPARE(om.Find<TRaf>(hepsi[2]->FId), nullptr);
}

void TestAssociations::removeAllDeletesOnlyTheSubclass()
{
    Connection &c = *fx->conn;
    ObjectManager om(c);
    // Makes sure that there is a city for the removal to spare; otherwise the check that the
    // cities stay would compare 0 with 0.
    auto sNew = std::make_unique<TSehir>();
    auto *s = sNew.get();
    s->FKod = QStringLiteral("ANK");
    om.Save(std::move(sNew));
    const int sehirler = count(QStringLiteral("SELECT COUNT(*) FROM GRUPT WHERE GRUPT_TYPE = 'SEHIR'"));
    QVERIFY(sehirler >= 1);
    const int raflar = count(QStringLiteral("SELECT COUNT(*) FROM GRUPT WHERE GRUPT_TYPE = 'RAF'"));
    // The result is the number of objects removed, compared with a count taken just before.
    QCOMPARE(om.RemoveAll(Model::Class<TRaf>()), raflar);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM GRUPT WHERE GRUPT_TYPE = 'RAF'")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM GRUPT WHERE GRUPT_TYPE = 'SEHIR'")), sehirler);
    QVERIFY(om.IsAttached(s)); // held objects stay in memory

    // Joined subclass: its rows and their base rows go, the other subclass stays.
    auto mNew = std::make_unique<TMusteri>();
    auto *m = mNew.get();
    m->FKod = QStringLiteral("M9");
    om.Save(std::move(mNew));
    auto hNew = std::make_unique<THekim>();
    auto *h = hNew.get();
    h->FKod = QStringLiteral("H9");
    om.Save(std::move(hNew));
    const int hekimler = count(QStringLiteral("SELECT COUNT(*) FROM HEKIM"));
    const int kartlar = count(QStringLiteral("SELECT COUNT(*) FROM KART"));
    const int musteriler = count(QStringLiteral("SELECT COUNT(*) FROM MUSTERI"));
    // A customer takes up two rows, one in MUSTERI and one in KART, but counts once in the result.
    QCOMPARE(om.RemoveAll(Model::Class<TMusteri>()), musteriler);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM MUSTERI")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HEKIM")), hekimler);
    // The base table loses as many rows as there were customers. With 3 customers and 2 doctors it
    // would go from 5 cards to 2.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KART")), kartlar - musteriler);
}

void TestAssociations::lazyReferenceLoadsOnAccess()
{
    Connection &c = *fx->conn;
    int urunId, rafId;
    {
        ObjectManager om(c);
        auto rNew = std::make_unique<TRaf>();
        auto *r = rNew.get();
        r->FKod = QStringLiteral("LAZY");
        om.Save(std::move(rNew));
        auto uNew = std::make_unique<TUrun>();
        auto *u = uNew.get();
        u->FAdi = QStringLiteral("Aspirin");
        u->FRaf.Set(r);
        om.Save(std::move(uNew));
        urunId = u->FId;
        rafId = r->FId;
    }
    ObjectManager om(c);
    // Hooked in before the Find, so that the read of the product counts as the first statement.
    StatementLog log(c);
    TUrun *u = om.Find<TUrun>(urunId);
    QCOMPARE(log.sql.size(), 1);
    QVERIFY(!u->FRaf.IsLoaded());
    // The id comes from RAF_ID in the product's own row, so asking for it must leave the statement
    // count at 1.
    QCOMPARE(u->FRaf.Id(), rafId); // the id without loading
    QCOMPARE(log.sql.size(), 1);
    // The first access reads the shelf and makes the count 2. The second Get below returns the
    // same object and the count stays at 2.
    TRaf *r = u->FRaf.Get();
    QVERIFY(r);
    QCOMPARE(r->FKod, QStringLiteral("LAZY"));
    QCOMPARE(log.sql.size(), 2);
    QCOMPARE(u->FRaf.Get(), r);
    QCOMPARE(log.sql.size(), 2);
    // Setting a reference by its property value (id) writes the column.
    const Member &raf = Model::Class<TUrun>()->GetMember(QStringLiteral("Raf"));
    // Seen through the mapping, the value of a reference is the id of its target and not the
    // object.
    QCOMPARE(raf.Value(*u).toInt(), rafId);
    // An empty QVariant clears the reference. The flush must notice this although the field itself
    // was never touched directly.
    raf.SetValue(*u, QVariant());
    QVERIFY(u->FRaf.IsNull());
    om.Flush();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM URUN WHERE ID = $1 AND RAF_ID IS NULL"), {urunId}), 1);
}

void TestAssociations::eagerReferencesStopAfterThreeLevels()
{
    Connection &c = *fx->conn;
    int firstId;
    {
        ObjectManager om(c);
        THalka *next = nullptr;
        // Built from the end, so that each link can point to one already saved. Link 5 gets a null
        // reference and closes the chain; after the loop next is link 1.
        for (int i = 5; i >= 1; --i) {
            auto hNew = std::make_unique<THalka>();
            auto *h = hNew.get();
            h->FNo = i;
            h->FSonraki.Set(next);
            om.Save(std::move(hNew));
            next = h;
        }
        firstId = next->FId;
    }
    ObjectManager om(c);
    THalka *h1 = om.Find<THalka>(firstId);
    // IsLoaded is asked before Get at each level, since Get would load the target itself and hide
    // a reference that was not read eagerly.
    QVERIFY(h1->FSonraki.IsLoaded());
    THalka *h2 = h1->FSonraki.Get();
    QVERIFY(h2->FSonraki.IsLoaded());
    THalka *h3 = h2->FSonraki.Get();
    QVERIFY(h3->FSonraki.IsLoaded());
    THalka *h4 = h3->FSonraki.Get();
    QCOMPARE(h4->FNo, 4);
    QVERIFY(!h4->FSonraki.IsLoaded()); // the fourth level waits for access
    // Reading past the limit still works: the access loads link 5 on demand.
    QCOMPARE(h4->FSonraki.Get()->FNo, 5);

    // An eager reference to a joined base loads the right subclass.
    auto mNew = std::make_unique<TMusteri>();
    auto *m = mNew.get();
    m->FKod = QStringLiteral("EAGER");
    om.Save(std::move(mNew));
    auto uNew = std::make_unique<TUrun>();
    auto *u = uNew.get();
    u->FKart.Set(m);
    om.Save(std::move(uNew));
    // The first manager holds both objects with the reference already set, so only another one
    // shows what a load does.
    ObjectManager other(c);
    TUrun *u2 = other.Find<TUrun>(u->FId);
    QVERIFY(u2->FKart.IsLoaded());
    QVERIFY(dynamic_cast<TMusteri *>(u2->FKart.Get()));
}

void TestAssociations::newReferencedObjectSavedWithOwner()
{
    Connection &c = *fx->conn;
    ObjectManager om(c);
    auto uNew = std::make_unique<TUrun>();
    auto *u = uNew.get();
    auto *r = new TRaf; // new: saved by cascade, then owned by the manager
    r->FKod = QStringLiteral("CASCADE");
    u->FRaf.Set(r);
    om.Save(std::move(uNew));
    // The shelf had id 0 until the cascade saved it, and without that id RAF_ID would have nothing
    // to point to.
    QVERIFY(r->FId > 0);
    QVERIFY(om.IsAttached(r));
    QCOMPARE(count(QStringLiteral("SELECT RAF_ID FROM URUN WHERE ID = $1"), {u->FId}), r->FId);
    // A new target set on a held object goes out at the next flush.
    auto *r2 = new TRaf;
    r2->FKod = QStringLiteral("CASCADE2");
    u->FRaf.Set(r2);
    // No Save is called for the product or for the new shelf. The flush finds the changed
    // reference on the held product and saves the target along with it.
    om.Flush();
    QVERIFY(r2->FId > 0);
    QCOMPARE(count(QStringLiteral("SELECT RAF_ID FROM URUN WHERE ID = $1"), {u->FId}), r2->FId);
}

void TestAssociations::listCascadeAndOrphanRemoval()
{
    Connection &c = *fx->conn;
    int urunId;
    {
        ObjectManager om(c);
        auto uNew = std::make_unique<TUrun>();
        auto *u = uNew.get();
        u->FAdi = QStringLiteral("Liste");
        for (int i = 1; i <= 3; ++i) {
            auto h = std::make_unique<THareket>();
            h->FMiktar = i;
            // The list takes over the child. The test never sets FUrun; the check after the save
            // shows that the owner was filled in.
            u->FHareketler.Add(std::move(h));
        }
        om.Save(std::move(uNew)); // children go with their owner
        urunId = u->FId;
        for (THareket *h : u->FHareketler.Items()) {
            QVERIFY(h->FId > 0);
            QCOMPARE(h->FUrun.Get(), u);
            QVERIFY(om.IsAttached(h));
        }
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE URUN_ID = $1"), {urunId}), 3);

    ObjectManager om(c);
    TUrun *u = om.Find<TUrun>(urunId);
    QVERIFY(!u->FHareketler.IsLoaded());
    QCOMPARE(u->FHareketler.Count(), 3);
    THareket *second = u->FHareketler.At(1);
    // Copied now because the object leaves the manager at the flush, after which the pointer must
    // not be used.
    const int secondId = second->FId;
    QVERIFY(u->FHareketler.Remove(second));
    auto yeni = std::make_unique<THareket>();
    yeni->FMiktar = 10;
    THareket *added = u->FHareketler.Add(std::move(yeni));
    // With this change the flush has one child to delete, one to insert and one to update. The
    // list goes from 3 to 2 and back to 3, and exactly one row holds 100.
    u->FHareketler.At(0)->FMiktar = 100;
    om.Flush();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE ID = $1"), {secondId}), 0);
    QVERIFY(!om.FindAttached<THareket>(secondId));
    QVERIFY(added->FId > 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE URUN_ID = $1"), {urunId}), 3);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE URUN_ID = $1 AND MIKTAR = 100"), {urunId}), 1);

    // A new child removed before any save is simply dropped.
    THareket *gecici = u->FHareketler.Add(std::make_unique<THareket>());
    QVERIFY(u->FHareketler.Remove(gecici));
    om.Flush();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE URUN_ID = $1"), {urunId}), 3);
}

// Many new children go in a few statements, each row with its own values and
// id; removing the owner deletes them together, versioned: one child changed
// elsewhere stops the whole removal.
void TestAssociations::manyChildrenWrittenAndRemovedTogether()
{
    Connection &c = *fx->conn;
    // Too many for one statement of rows, so the removal below has to hold together across batches
    // as well.
    constexpr int kCocuk = 250;
    ObjectManager om(c);
    auto uNew = std::make_unique<TUrun>();
    TUrun *u = uNew.get();
    u->FAdi = QStringLiteral("Toplu");
    for (int i = 1; i <= kCocuk; ++i) {
        auto h = std::make_unique<THareket>();
        // Different amounts from 1 to 250, so a child that got the id of another would show a
        // wrong MIKTAR below.
        h->FMiktar = i;
        u->FHareketler.Add(std::move(h));
    }
    int komut = 0;
    QStringList komutlar;
    const int hook = c.AddStatementHook([&](const QString &sql, const QVariantList &) {
        ++komut;
        // The start of each statement is kept for the failure message, which then shows what was
        // sent and not just how many.
        komutlar << sql.left(40);
    });
    om.Save(std::move(uNew));
    // Taken off before the loop below, whose own 250 queries would otherwise be counted too.
    c.RemoveStatementHook(hook);
    // Begin, the owner, the ids, two statements of rows, commit.
    QVERIFY2(komut <= 6, qPrintable(komutlar.join(QLatin1Char('\n'))));
    QSet<int> ids;
    for (THareket *h : u->FHareketler.Items()) {
        QVERIFY(om.IsAttached(h));
        ids.insert(h->FId);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE ID = $1 AND URUN_ID = $2 AND MIKTAR = $3 "
                                      "AND ROW_VERSION = 1"),
                       {h->FId, u->FId, h->FMiktar}),
                 1);
    }
    // The set drops repeated ids, so a size of 250 means that no two children share one.
    QCOMPARE(ids.size(), kCocuk);

    auto c2 = fx->second(QStringLiteral("ws2_children"));
    // Changes the last child and raises its version, as another workstation's save would. The
    // version held here is now behind the row's.
    c2->Execute(QStringLiteral("UPDATE HAREKET SET MIKTAR = 0, ROW_VERSION = ROW_VERSION + 1 WHERE ID = $1"),
                {u->FHareketler.At(kCocuk - 1)->FId});
    QVERIFY_THROWS_EXCEPTION(VersionedConcurrencyError, om.Remove(u));
    // All 250 rows must still be there, including those whose versions did match: the removal is
    // undone as a whole.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE URUN_ID = $1"), {u->FId}), kCocuk);
    QVERIFY(om.IsAttached(u));
    // Reading the row again brings its current version into memory, so the second removal matches
    // it.
    om.Refresh(u->FHareketler.At(kCocuk - 1));
    om.Remove(u);
    // Looks through the whole table for movements whose product is gone, which is what a child
    // missed by the removal would leave behind.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE URUN_ID > 0 AND URUN_ID NOT IN (SELECT ID FROM URUN)")), 0);
}

// One flush over many owners, each with a child replaced: the new children
// get their ids and owners, the dropped ones are deleted and leave the
// manager; a dropped child changed elsewhere fails the whole flush, every
// row as it was and every list still holding its changes.
void TestAssociations::flushReplacesChildrenOfManyOwners()
{
    Connection &c = *fx->conn;
    constexpr int kSahip = 4;
    ObjectManager om(c);
    QList<TUrun *> urunler;
    for (int i = 0; i < kSahip; ++i) {
        auto uNew = std::make_unique<TUrun>();
        uNew->FAdi = QStringLiteral("Sahip %1").arg(i);
        for (int k = 1; k <= 2; ++k) {
            auto h = std::make_unique<THareket>();
            h->FMiktar = k;
            uNew->FHareketler.Add(std::move(h));
        }
        // Save returns a reference to the object it now manages, so its address can be kept.
        urunler << &om.Save(std::move(uNew));
    }
    // Swaps the first child of each owner for a new one, so each list still has 2 entries. It
    // hands back ids for the dropped children, which will be gone after a good flush, and pointers
    // for the new ones, which have no id yet.
    const auto degistir = [&](QList<int> &eskiler, QList<THareket *> &yeniler) {
        for (int i = 0; i < kSahip; ++i) {
            THareket *eski = urunler[i]->FHareketler.At(0);
            eskiler << eski->FId;
            QVERIFY(urunler[i]->FHareketler.Remove(eski));
            auto h = std::make_unique<THareket>();
            // The owner's number is part of the amount, 100 to 103, so a child written under the
            // wrong owner would show.
            h->FMiktar = 100 + i;
            yeniler << urunler[i]->FHareketler.Add(std::move(h));
        }
    };
    QList<int> eskiler;
    QList<THareket *> yeniler;
    degistir(eskiler, yeniler);

    // The last owner's dropped child changed by another workstation.
    auto c2 = fx->second(QStringLiteral("ws2_many_owners"));
    // Only one of the four replacements is out of date. The other three could succeed alone and
    // must be undone with it.
    c2->Execute(QStringLiteral("UPDATE HAREKET SET ROW_VERSION = ROW_VERSION + 1 WHERE ID = $1"), {eskiler.last()});
    QVERIFY_THROWS_EXCEPTION(VersionedConcurrencyError, om.Flush());
    for (int i = 0; i < kSahip; ++i) {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE URUN_ID = $1"), {urunler[i]->FId}), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE ID = $1"), {eskiler[i]}), 1);
        // A new child goes back to id 0 and stays unattached after the failure, so the next flush
        // treats it as new again and does not look for a row that was rolled back.
        QCOMPARE(yeniler[i]->FId, 0);
        QVERIFY(!om.IsAttached(yeniler[i]));
    }

    // With the row read again the same flush goes through.
    THareket *degisen = om.FindAttached<THareket>(eskiler.last());
    QVERIFY(degisen);
    om.Refresh(degisen);
    // Nothing was changed again in between. The replacements made before the failed flush are
    // still pending and go out now.
    om.Flush();
    for (int i = 0; i < kSahip; ++i) {
        QVERIFY(yeniler[i]->FId > 0);
        QVERIFY(om.IsAttached(yeniler[i]));
        QVERIFY(!om.FindAttached<THareket>(eskiler[i]));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE ID = $1"), {eskiler[i]}), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE ID = $1 AND URUN_ID = $2 AND MIKTAR = $3"),
                       {yeniler[i]->FId, urunler[i]->FId, 100 + i}),
                 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE URUN_ID = $1"), {urunler[i]->FId}), 2);
    }
}

// Held objects removed together take their children with them; one of
// them changed elsewhere removes none, and every one stays held.
void TestAssociations::heldObjectsRemovedTogether()
{
    Connection &c = *fx->conn;
    ObjectManager om(c);
    QList<TUrun *> urunler;
    for (int i = 0; i < 3; ++i) {
        auto uNew = std::make_unique<TUrun>();
        uNew->FAdi = QStringLiteral("Toplu silinen %1").arg(i);
        uNew->FHareketler.Add(std::make_unique<THareket>());
        urunler << &om.Save(std::move(uNew));
    }
    QList<int> ids;
    // The removal takes a list of the common base type, so the products are collected here as
    // Entity pointers.
    QList<Entity *> hepsi;
    for (TUrun *u : urunler) {
        ids << u->FId;
        hepsi << u;
    }
    auto c2 = fx->second(QStringLiteral("ws2_removed_together"));
    // The middle one of three, so there is a matching object both before and after the conflict.
    c2->Execute(QStringLiteral("UPDATE URUN SET ROW_VERSION = ROW_VERSION + 1 WHERE ID = $1"), {ids[1]});
    QVERIFY_THROWS_EXCEPTION(VersionedConcurrencyError, kalmora::orm::RemoveAllObjects(om, hepsi));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(om.IsAttached(urunler[i]));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM URUN WHERE ID = $1"), {ids[i]}), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE URUN_ID = $1"), {ids[i]}), 1);
    }
    om.Refresh(urunler[1]);
    kalmora::orm::RemoveAllObjects(om, hepsi);
    for (int i = 0; i < 3; ++i) {
        // Asked by id, as the objects have been removed and their pointers must not be used any
        // more.
        QVERIFY(!om.FindAttached<TUrun>(ids[i]));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM URUN WHERE ID = $1"), {ids[i]}), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE URUN_ID = $1"), {ids[i]}), 0);
    }
}

void TestAssociations::removingOwnerDeletesChildren()
{
    Connection &c = *fx->conn;
    ObjectManager om(c);
    auto uNew = std::make_unique<TUrun>();
    auto *u = uNew.get();
    for (int i = 0; i < 2; ++i)
        u->FHareketler.Add(std::make_unique<THareket>());
    om.Save(std::move(uNew));
    const int id = u->FId;
    // This manager knows nothing of the children saved above; it has to find them in the database
    // before the product can go.
    ObjectManager other(c);
    TUrun *u2 = other.Find<TUrun>(id);
    other.Remove(u2); // loads the list and deletes the children first
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAREKET WHERE URUN_ID = $1"), {id}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM URUN WHERE ID = $1"), {id}), 0);
}

// New children written together keep each value exactly, the extremes of
// a double included, and each its own id and owner; one statement for them.
void TestAssociations::batchedChildrenKeepExactValues()
{
    Connection &c = *fx->conn;
    // 0.1 + 0.2 is 0.30000000000000004 and takes 17 digits to write out; 5e-324 is the smallest
    // positive double, just above 0.
    const QList<double> degerler{0.1 + 0.2, -1e-300, 1e300, 5e-324, 123456789.123456789, -0.0, 2.0 / 3.0};
    ObjectManager om(c);
    auto uNew = std::make_unique<TUrun>();
    TUrun *u = uNew.get();
    u->FAdi = QStringLiteral("Kesin");
    for (double v : degerler) {
        auto h = std::make_unique<THareket>();
        h->FMiktar = v;
        u->FHareketler.Add(std::move(h));
    }
    StatementLog log(c);
    om.Save(std::move(uNew));
    // Matches on the start of the statement, so the insert of the product itself is not counted.
    // All seven children must share one.
    QCOMPARE(log.matching(QStringLiteral("INSERT INTO HAREKET")).size(), 1);
    for (int i = 0; i < degerler.size(); ++i) {
        // The list keeps the order of the Add calls, so child i belongs to value i.
        const THareket *h = u->FHareketler.At(i);
        QSqlQuery q = c.Select(QStringLiteral("SELECT MIKTAR, URUN_ID FROM HAREKET WHERE ID = $1"), {h->FId});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), degerler[i]);
        QCOMPARE(q.value(1).toInt(), u->FId);
    }
}

void TestAssociations::selfReferencingListOfSingleTable()
{
    Connection &c = *fx->conn;
    int ustId;
    {
        ObjectManager om(c);
        auto ustNew = std::make_unique<TSehir>();
        auto *ust = ustNew.get();
        ust->FKod = QStringLiteral("İZMİR");
        auto alt = std::make_unique<TSehir>();
        alt->FKod = QStringLiteral("KONAK");
        // Parent and child are of the same class and table, so the child's row refers to another
        // row of GRUPT.
        ust->FAltGruplar.Add(std::move(alt));
        om.Save(std::move(ustNew));
        ustId = ust->FId;
    }
    ObjectManager om(c);
    auto *ust = om.Find<TSehir>(ustId);
    QCOMPARE(ust->FAltGruplar.Count(), 1);
    TGrupTemel *alt = ust->FAltGruplar.At(0);
    // The list is declared with the base class, yet its elements must come back as the subclass
    // their discriminator names.
    QVERIFY(dynamic_cast<TSehir *>(alt));
    // Pointer equality: the parent reference leads to the object already held and not to a second
    // copy of the row.
    QCOMPARE(alt->FUstGrup.Get(), ust);
}

// The lists of many owners in one statement, as each would have read its
// own; many objects refreshed a class at a time; a row refreshed alone
// keeps its lists and their unsaved changes.
void TestAssociations::listsReferencesAndRefreshesOfManyAtOnce()
{
    Connection &c = *fx->conn;
    QList<int> urunIds;
    {
        ObjectManager om(c);
        for (int n = 1; n <= 3; ++n) {
            auto u = std::make_unique<TUrun>();
            u->FAdi = QStringLiteral("Toplu Okuma %1").arg(n);
            for (int i = 0; i < n + 1; ++i) {
                auto h = std::make_unique<THareket>();
                // Owner and position can be read from the amount: product 2 gets 20, 21 and 22.
                // The products have 2, 3 and 4 movements, so a list given to the wrong owner also
                // shows by its length.
                h->FMiktar = n * 10 + i;
                u->FHareketler.Add(std::move(h));
            }
            urunIds << om.Save(std::move(u)).FId;
        }
    }
    ObjectManager om(c);
    QList<TUrun *> urunler;
    // Read before the hook is added, so these three statements are not counted.
    for (int id : urunIds)
        urunler << om.Find<TUrun>(id);
    int komut = 0;
    const int hook = c.AddStatementHook([&](const QString &, const QVariantList &) { ++komut; });
    om.LoadLists(urunler, QStringLiteral("Hareketler"));
    QCOMPARE(komut, 1);
    QList<THareket *> hareketler;
    for (int n = 0; n < urunler.size(); ++n) {
        TUrun *u = urunler[n];
        QVERIFY(u->FHareketler.IsLoaded());
        // n starts at 0 here but at 1 where the products were saved, so the first product has 0 +
        // 2 movements.
        QCOMPARE(u->FHareketler.Count(), n + 2);
        int onceki = 0, sira = 0;
        for (THareket *h : u->FHareketler.Items()) {
            // The ids must rise within a list: the shared statement has to keep the order in which
            // a list read alone would come.
            QVERIFY(h->FId > onceki);
            onceki = h->FId;
            QCOMPARE(h->FMiktar, double((n + 1) * 10 + sira++));
            QCOMPARE(h->FUrun.Get(), u);
            hareketler << h;
        }
    }
    // Their owners are held: nothing is read for the references.
    om.LoadReferences(hareketler, QStringLiteral("Urun"));
    QCOMPARE(komut, 1);
    QCOMPARE(hareketler.first()->FUrun.Get(), urunler.first());

    auto c2 = fx->second(QStringLiteral("ws2_batch"));
    // The version is raised along with the amount, as another workstation's save would do.
    c2->Execute(QStringLiteral("UPDATE HAREKET SET MIKTAR = MIKTAR + 100, ROW_VERSION = ROW_VERSION + 1 WHERE URUN_ID = $1"),
                {urunIds.last()});
    c2->Execute(QStringLiteral("UPDATE URUN SET ADI = 'Değişti', ROW_VERSION = ROW_VERSION + 1 WHERE ID = $1"),
                {urunIds.first()});
    komut = 0;
    // A QList of TUrun pointers does not convert to one of Entity pointers, so a new list is built
    // from the range.
    om.Refresh(QList<Entity *>(urunler.cbegin(), urunler.cend()));
    // The products, then their movements.
    QCOMPARE(komut, 2);
    QCOMPARE(urunler.first()->FAdi, QStringLiteral("Değişti"));
    // Makes sure that the lists are loaded before their items are checked, whatever the refresh
    // did with them.
    om.LoadLists(urunler, QStringLiteral("Hareketler"));
    // The amounts of the last product were 30 to 33 and must now be 130 to 133; an old value would
    // stay below 100.
    for (THareket *h : urunler.last()->FHareketler.Items())
        QVERIFY(h->FMiktar > 100);

    // Only the row: the unsaved change of a movement stays.
    c2->Execute(QStringLiteral("UPDATE URUN SET ADI = 'Yine', ROW_VERSION = ROW_VERSION + 1 WHERE ID = $1"),
                {urunIds.first()});
    THareket *degisen = urunler.first()->FHareketler.At(0);
    // Changed in memory and not flushed, so a refresh that read the movements again would
    // overwrite it.
    degisen->FMiktar = -5;
    komut = 0;
    om.RefreshRow(urunler.first());
    // One statement for the product's row; a second would mean that its list was read too.
    QCOMPARE(komut, 1);
    c.RemoveStatementHook(hook);
    QCOMPARE(urunler.first()->FAdi, QStringLiteral("Yine"));
    QVERIFY(urunler.first()->FHareketler.IsLoaded());
    // The same pointer as before, so the list still holds the very object with the pending change
    // and was not rebuilt.
    QCOMPARE(urunler.first()->FHareketler.At(0), degisen);
    QCOMPARE(degisen->FMiktar, -5.0);
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestAssociations)
#include "tst_associations.moc"
