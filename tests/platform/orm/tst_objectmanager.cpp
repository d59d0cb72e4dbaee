/*
 * Runs an object manager against a real PostgreSQL database and compares three views of the same
 * work: the objects in memory, the SQL that was sent and the rows read back by plain queries. Qt
 * Test calls the private slots in declaration order, and the ones that need a database get one
 * shared fixture through f(). Nothing here clears the tables between tests, so a test finds its
 * rows by id or by a text of its own, or counts the difference. A manager usually lives in its own
 * scope or has a second one beside it, because a manager answers from the objects it already holds
 * and only a fresh one has to read the row. Statement logs start after the setup, so their counts
 * cover only the step under test.
 */
#include "TestEntities.h"

#include "platform/orm/SaveAll.h"

#include <QSqlQuery>
#include <QtTest>
#include <limits>

// Object manager on a real database: column types, identity, old state,
// changed-only updates, flush, versions, transactions, error mapping and a
// copy of another manager's object.
class TestObjectManager : public QObject {
    Q_OBJECT

private slots:
    // Not a test itself: Qt Test pairs it by the _data suffix with namingRule and runs that once
    // for every row it adds.
    void namingRule_data();
    void namingRule();
    void columnTypesRoundTrip();
    void emptyDateTimeAndBooleanLetters();
    void identityMapAndFindAttached();
    void updateWritesChangedColumnsOnly();
    void flushWritesAllPendingChangesAndNotUnchanged();
    void batchedUpdateWritesWhatSingleUpdatesWrite();
    void batchedUpdateStaleRowNamedAndNothingWritten();
    void setSaveWritesWhatSingleSavesWrite();
    void failedSetSaveStoresNoneAndLeavesThemAll();
    void oldValuesTakenAtLoadAndFlush();
    void versionConflictBetweenTwoConnections();
    void removeWithOldVersionIsConflict();
    void nestedTransactionHandles();
    void handleDestroyedUncommittedRollsBack();
    void savepointKeepsOuterTransactionUsable();
    void jobSavepointUndoesTheJobAlone();
    void foreignKeyErrorMapped();
    void failedSaveLeavesObjectNewAndCallerOwned();
    void refreshEvictMerge();
    void attachCopyTakesTheReadRow();
    void lazyBlobLoadedOnAccess();

private:
    // Owned by the class, made by the first call of f() and deleted in the destructor. It stays
    // null when only the naming tests run.
    OrmFixture *fx = nullptr;
    void init() {}

public:
    TestObjectManager() {}
    ~TestObjectManager() override { delete fx; }
    // Builds the fixture on first use, so the naming tests run without a database. Go through f()
    // and not the pointer, which is null until then.
    OrmFixture &f()
    {
        if (!fx)
            fx = new OrmFixture();
        return *fx;
    }
};

namespace {

// Awkward values of every column type (i = 0 … 5): quotes, escapes, control
// characters, JSON, a null text, the limits of the integers, a tiny double,
// a null date, empty and binary bytes.
void garipDegerler(TTumTipler *t, int i)
{
    // Indexed directly by i, so i must stay within 0 to 5. A seventh value needs a seventh text
    // here.
    const QStringList metinler{QStringLiteral("İğüşöç ' \\ \"ı\""), QStringLiteral("satır\nsekme\tson\r"),
                               QStringLiteral("{\"json\": [1, 2]}"), QString(), QStringLiteral("\\x41"),
                               QStringLiteral("\u00e9\u20ac\U0001F600")};
    t->FMetin = metinler[i];
    // For i = 0 the smallest int, then -1000 down to -5000, so no result equals the starting value
    // 1 that the batch test uses.
    t->FSayi = i == 0 ? std::numeric_limits<int>::min() : -i * 1000;
    // i = 1 gives the lowest 16-bit value; the others stay at the top of the range, 32767 for i =
    // 0 and 32762 for i = 5.
    t->FKisa = qint16(i == 1 ? -32768 : 32767 - i);
    // Null for i = 0 and 3, a real 0 for i = 1, otherwise i itself. A write that confuses NULL
    // with 0 therefore shows up in the comparison.
    if (i % 3 == 0)
        t->FSecimli.reset();
    else
        t->FSecimli = i == 1 ? 0 : i;
    // 0.1 + 0.2 is not the double nearest to 0.3, so a value that is rounded on its way to the
    // server would differ.
    t->FOndalik = i == 2 ? 0.1 + 0.2 : i == 3 ? -1e-300 : 1234.5678901234 * i;
    // Starts on a leap day one millisecond before midnight, so i = 1 already crosses into 1 March
    // 2024. i = 4 is the null date.
    t->FTarih = i == 4 ? QDateTime() : QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)).addDays(i);
    t->FAktif = i % 2 == 0;
    t->FRenk = i % 2 ? ormtest::rMavi : ormtest::rKirmizi;
    // The length 7 is given because the first byte is zero and the constructor would otherwise
    // stop there with nothing. The digit added at the end makes the values differ from row to row.
    t->FVeri = i == 5 ? QByteArray() : QByteArray("\x00\x01\xff'\\x\"", 7) + QByteArray::number(i);
    t->FBarkod10 = QStringLiteral("869%1").arg(i);
}

// One row of TUM_TIPLER as text, every column compared as stored.
const QString kTumTiplerSatiri = QStringLiteral(
    "SELECT METIN, SAYI, KISA, SECIMLI, ONDALIK::text, TARIH, AKTIF, RENK, encode(VERI, 'hex'), BARKOD_10, ROW_VERSION, "
    "SECIMLI IS NULL, VERI IS NULL FROM TUM_TIPLER WHERE ID = $1");

} // namespace

// The rows agree on one rule: drop the first letter, put an underscore where a lower-case letter
// is followed by a capital or a digit, then upper-case it all. A run of capitals is never split,
// so FGLNNo gives GLNNO but FGlnNo gives GLN_NO. Digits after a capital stay joined, as in
// REC_KDV18, and a capital after a digit does too, as in GRP_2IZAHI.
void TestObjectManager::namingRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("isClass");
    QTest::newRow("TStokHareket") << "TStokHareket" << "STOK_HAREKET" << true;
    QTest::newRow("TCKBHareket") << "TCKBHareket" << "CKBHAREKET" << true;
    QTest::newRow("TDBInfo") << "TDBInfo" << "DBINFO" << true;
    QTest::newRow("TEFaturaDepo") << "TEFaturaDepo" << "EFATURA_DEPO" << true;
    QTest::newRow("FCreatorUserId") << "FCreatorUserId" << "CREATOR_USER_ID" << false;
    QTest::newRow("FBarkod1") << "FBarkod1" << "BARKOD_1" << false;
    QTest::newRow("FBarkod10") << "FBarkod10" << "BARKOD_10" << false;
    QTest::newRow("FMinimum01") << "FMinimum01" << "MINIMUM_01" << false;
    QTest::newRow("FKDVTutar18") << "FKDVTutar18" << "KDVTUTAR_18" << false;
    QTest::newRow("FSgkKdvTutar8") << "FSgkKdvTutar8" << "SGK_KDV_TUTAR_8" << false;
    QTest::newRow("FRecArkDokGrp2Izahi") << "FRecArkDokGrp2Izahi" << "REC_ARK_DOK_GRP_2IZAHI" << false;
    QTest::newRow("FRecKDV18") << "FRecKDV18" << "REC_KDV18" << false;
    QTest::newRow("FGLNNo") << "FGLNNo" << "GLNNO" << false;
    QTest::newRow("FGlnNo") << "FGlnNo" << "GLN_NO" << false;
    QTest::newRow("FITSBildirim") << "FITSBildirim" << "ITSBILDIRIM" << false;
    QTest::newRow("FItsBildirim") << "FItsBildirim" << "ITS_BILDIRIM" << false;
    QTest::newRow("FFirmaID") << "FFirmaID" << "FIRMA_ID" << false;
    QTest::newRow("FUUID") << "FUUID" << "UUID" << false;
    QTest::newRow("FFisIskontoTutar1") << "FFisIskontoTutar1" << "FIS_ISKONTO_TUTAR_1" << false;
    QTest::newRow("FHKPHesTipi") << "FHKPHesTipi" << "HKPHES_TIPI" << false;
}

void TestObjectManager::namingRule()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(bool, isClass);
    QCOMPARE(isClass ? TableNameOf(name) : ColumnNameOf(name), expected);
}

// Saves with one manager and reads with another. The first would hand back its own object, and the
// comparison would then prove nothing about the columns.
void TestObjectManager::columnTypesRoundTrip()
{
    Connection &c = *f().conn;
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 12, 345));
    // The explicit length keeps the leading zero byte, which would otherwise end the array at
    // once.
    const QByteArray bytes("\x00\x01\xff'\\x", 6);
    int id = 0;
    {
        ObjectManager om(c);
        auto t = std::make_unique<TTumTipler>();
        t->FMetin = QStringLiteral("İğüşöç ' \\ \"ı\"");
        t->FSayi = -123456;
        t->FKisa = -32000;
        // A zero that is set must come back as a set zero; the NULL case follows at the end of the
        // test.
        t->FSecimli = 0;
        t->FOndalik = 1234.5678901234;
        t->FTarih = when;
        t->FAktif = true;
        t->FRenk = ormtest::rMavi;
        t->FVeri = bytes;
        t->FResim.Set(QByteArray("PNG"));
        t->FBarkod10 = QStringLiteral("8690000000010");
        const TTumTipler &held = om.Save(std::move(t));
        // Copied out because the manager owns the saved object, and the reference must not be used
        // once this scope ends.
        id = held.FId;
        QVERIFY(id > 0);
        // A first save gives version 1; the version checks in the other tests count from there.
        QCOMPARE(held.FRowVersion, 1);
    }
    ObjectManager om(c);
    TTumTipler *t = om.Find<TTumTipler>(id);
    QVERIFY(t);
    QCOMPARE(t->FMetin, QStringLiteral("İğüşöç ' \\ \"ı\""));
    QCOMPARE(t->FSayi, -123456);
    QCOMPARE(t->FKisa, qint16(-32000));
    QVERIFY(t->FSecimli.has_value());
    QCOMPARE(*t->FSecimli, 0);
    QCOMPARE(t->FOndalik, 1234.5678901234);
    QCOMPARE(t->FTarih, when);
    QCOMPARE(t->FAktif, true);
    QCOMPARE(t->FRenk, ormtest::rMavi);
    QCOMPARE(t->FVeri, bytes);
    QCOMPARE(t->FResim.Get(), QByteArray("PNG"));
    QCOMPARE(t->FBarkod10, QStringLiteral("8690000000010"));

    // An unset optional int is NULL, not 0.
    t->FSecimli.reset();
    om.Flush();
    QSqlQuery q = c.Select(QStringLiteral("SELECT SECIMLI IS NULL FROM TUM_TIPLER WHERE ID = $1"), {id});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toBool(), true);
}

// Saves an object with no field set and looks at the raw columns, then inserts a row with plain
// SQL so that the table's own defaults can be held against the same values.
void TestObjectManager::emptyDateTimeAndBooleanLetters()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    auto tNew = std::make_unique<TTumTipler>();  // owned by the manager once saved
    auto *t = tNew.get();
    om.Save(std::move(tNew));
    QSqlQuery q = c.Select(QStringLiteral("SELECT TARIH, AKTIF, METIN, VERI IS NULL FROM TUM_TIPLER WHERE ID = $1"), {t->FId});
    QVERIFY(q.next());
    // The unset date is stored as the EmptyDateTime() value and not as NULL, unlike the unset
    // bytes checked below.
    QCOMPARE(q.value(0).toDateTime(), EmptyDateTime());
    QCOMPARE(q.value(1).toString(), QStringLiteral("F"));
    // Qt treats a null and an empty QString as equal, so this accepts either form in the column.
    QCOMPARE(q.value(2).toString(), QString());
    QCOMPARE(q.value(3).toBool(), true);
    // The database defaults of NOT NULL columns match the model's empty values.
    c.Execute(QStringLiteral("INSERT INTO TUM_TIPLER (ROW_VERSION) VALUES (1)"));
    // The highest id is the row just inserted, as long as ids rise and nothing else writes to the
    // table in between.
    QSqlQuery d = c.Select(QStringLiteral("SELECT TARIH, AKTIF, METIN, SAYI, ONDALIK FROM TUM_TIPLER ORDER BY ID DESC LIMIT 1"));
    QVERIFY(d.next());
    QCOMPARE(d.value(0).toDateTime(), EmptyDateTime());
    QCOMPARE(d.value(1).toString(), QStringLiteral("F"));
    QCOMPARE(d.value(3).toInt(), 0);
}

// Checks that a manager keeps one object per row and returns that same pointer, while two managers
// on one connection have separate objects for the same row.
void TestObjectManager::identityMapAndFindAttached()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    auto aNew = std::make_unique<TTumTipler>();
    auto *a = aNew.get();
    a->FMetin = QStringLiteral("kimlik");
    om.Save(std::move(aNew));
    // Started after the save, so the INSERT is not in the log and an empty log means that the
    // lookup sent nothing.
    StatementLog log(c);
    QCOMPARE(om.Find<TTumTipler>(a->FId), a);
    QCOMPARE(om.FindAttached<TTumTipler>(a->FId), a);
    QVERIFY(log.sql.isEmpty()); // no SQL for a held object
    // FindAttached looks only among the held objects: an unknown id gives null without a query.
    // Find, two lines on, does ask the server for it.
    QCOMPARE(om.FindAttached<TTumTipler>(a->FId + 1000), nullptr);
    QVERIFY(log.sql.isEmpty());
    QCOMPARE(om.Find<TTumTipler>(a->FId + 1000), nullptr); // a query that finds nothing
    QCOMPARE(log.sql.size(), 1);

    ObjectManager other(c);
    TTumTipler *b = other.Find<TTumTipler>(a->FId);
    QVERIFY(b && b != a);
    QCOMPARE(other.Find<TTumTipler>(a->FId), b);
    QVERIFY(om.IsAttached(a));
    QVERIFY(!om.IsAttached(b));
    // The failed lookups and the other manager's object have added nothing to this manager's list.
    QCOMPARE(om.AttachedObjects(), QList<Entity *>{a});
}

// Changes are found by comparing values and not by noting assignments, so writing the same value
// back sends no UPDATE and leaves the version at 1.
void TestObjectManager::updateWritesChangedColumnsOnly()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    auto tNew = std::make_unique<TTumTipler>();
    auto *t = tNew.get();
    t->FMetin = QStringLiteral("ilk");
    t->FSayi = 5;
    om.Save(std::move(tNew));
    StatementLog log(c);
    om.Flush();
    QVERIFY(log.matching(QStringLiteral("UPDATE")).isEmpty()); // nothing changed, nothing written
    t->FSayi = 5; // same value written back
    t->FMetin = QStringLiteral("ilk");
    om.Flush();
    QVERIFY(log.matching(QStringLiteral("UPDATE")).isEmpty());
    QCOMPARE(t->FRowVersion, 1);

    t->FSayi = 6;
    om.Flush();
    const QStringList updates = log.matching(QStringLiteral("UPDATE"));
    QCOMPARE(updates.size(), 1);
    // The whole text is compared: only the changed column and the version are set, and the version
    // that was read stands in the WHERE clause. That condition is what makes a stale write match
    // no row.
    QCOMPARE(updates.first(), QStringLiteral("UPDATE TUM_TIPLER SET SAYI = $1, ROW_VERSION = $2 WHERE ID = $3 AND ROW_VERSION = $4"));
    // The log keeps texts and parameters in parallel lists, so the index of one finds the other.
    // In order they are the new value 6, the new version 2, the id, and the old version 1.
    QCOMPARE(log.params.at(log.sql.indexOf(updates.first())), (QVariantList{6, 2, t->FId, 1}));
    QCOMPARE(t->FRowVersion, 2);
    QSqlQuery q = c.Select(QStringLiteral("SELECT SAYI, ROW_VERSION FROM TUM_TIPLER WHERE ID = $1"), {t->FId});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 6);
    QCOMPARE(q.value(1).toInt(), 2);
}

// Three objects are held and two change. Those two differ in which column changed, METIN and
// ONDALIK, so they cannot share a statement and two UPDATEs are expected.
void TestObjectManager::flushWritesAllPendingChangesAndNotUnchanged()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    QList<TTumTipler *> list;
    for (int i = 0; i < 3; ++i) {
        auto tNew = std::make_unique<TTumTipler>();
        auto *t = tNew.get();
        t->FSayi = i;
        om.Save(std::move(tNew));
        list.append(t);
    }
    list[0]->FMetin = QStringLiteral("a");
    list[2]->FOndalik = 2.5;
    StatementLog log(c);
    om.Flush();
    QCOMPARE(log.matching(QStringLiteral("UPDATE")).size(), 2);
    QCOMPARE(list[0]->FRowVersion, 2);
    QCOMPARE(list[1]->FRowVersion, 1);
    QCOMPARE(list[2]->FRowVersion, 2);
}

// Objects of one class with the same changed columns go in one UPDATE; the
// rows it writes are those that one UPDATE per object writes, value for
// value, with every column type and awkward texts, bytes and dates.
void TestObjectManager::batchedUpdateWritesWhatSingleUpdatesWrite()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    // The first values differ from the new ones in every column, so every
    // row changes the same columns.
    QList<TTumTipler *> toplu, tekTek;
    // Makes six pairs with equal starting values: even i goes to toplu, odd i to tekTek, and k is
    // the index within both lists. For example i = 6 and i = 7 both have k = 3.
    for (int i = 0; i < 12; ++i) {
        const int k = i / 2;
        auto t = std::make_unique<TTumTipler>();
        t->FMetin = QStringLiteral("ilk");
        t->FSayi = 1;
        t->FKisa = 1;
        // Outside the values garipDegerler gives (null, 0, 2, 4 and 5), so this column changes in
        // every row.
        t->FSecimli = 999;
        t->FOndalik = 7;
        t->FTarih = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        // The opposite of what garipDegerler sets for the same index: k = 3 starts true and
        // becomes false. The colour below is reversed in the same way. If one row kept its value,
        // its set of changed columns would differ and the batch would split.
        t->FAktif = k % 2 != 0;
        t->FRenk = k % 2 ? ormtest::rKirmizi : ormtest::rMavi;
        t->FVeri = QByteArray("ilk");
        t->FBarkod10 = QStringLiteral("ilk");
        (i % 2 ? tekTek : toplu).append(&om.Save(std::move(t)));
    }
    for (int i = 0; i < 6; ++i) {
        garipDegerler(toplu[i], i);
        garipDegerler(tekTek[i], i);
    }
    {
        StatementLog log(c);
        // Flushing one object writes that object alone, so this sends six statements and leaves
        // the toplu objects still pending.
        for (TTumTipler *t : std::as_const(tekTek))
            om.Flush(t);
        QCOMPARE(log.matching(QStringLiteral("UPDATE")).size(), 6);
    }
    StatementLog log(c);
    // Only the six toplu objects are still changed, and they all go in one statement.
    om.Flush();
    QCOMPARE(log.matching(QStringLiteral("UPDATE")).size(), 1);
    const QString &satir = kTumTiplerSatiri;
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(toplu[i]->FRowVersion, 2);
        QSqlQuery a = c.Select(satir, {toplu[i]->FId});
        QSqlQuery b = c.Select(satir, {tekTek[i]->FId});
        QVERIFY(a.next());
        QVERIFY(b.next());
        // Both rows have been updated once, so even the version column must agree, at 2.
        for (int k = 0; k < 13; ++k)
            QVERIFY2(a.value(k) == b.value(k), qPrintable(QStringLiteral("row %1 column %2: %3 / %4")
                                                              .arg(i).arg(k).arg(a.value(k).toString(), b.value(k).toString())));
    }
    // What the objects hold is what was written: nothing is left to write.
    StatementLog sonra(c);
    om.Flush();
    QVERIFY(sonra.matching(QStringLiteral("UPDATE")).isEmpty());
}

// A row changed by another connection since it was read fails the batched
// update by its own id, and none of the batch is written.
void TestObjectManager::batchedUpdateStaleRowNamedAndNothingWritten()
{
    // The local name hides the member pointer. Calling f() first makes sure that the fixture
    // exists.
    OrmFixture &fx = f();
    auto c2 = fx.second(QStringLiteral("ws2_batch"));
    ObjectManager a(*fx.conn);
    QList<TTumTipler *> list;
    for (int i = 0; i < 3; ++i) {
        auto t = std::make_unique<TTumTipler>();
        list.append(&a.Save(std::move(t)));
    }
    {
        // The second connection moves the middle row to version 2, while manager a still holds
        // version 1 for it. The scope ends this manager before a writes.
        ObjectManager b(*c2);
        TTumTipler *tb = b.Find<TTumTipler>(list[1]->FId);
        tb->FSayi = 77;
        b.Flush();
    }
    for (TTumTipler *t : std::as_const(list))
        t->FSayi = 5;
    try {
        a.Flush();
        QFAIL("a stale version must not be written");
    } catch (const VersionedConcurrencyError &e) {
        // The error must name the middle row, although the statement carried all three.
        QCOMPARE(e.Id, list[1]->FId);
    }
    for (TTumTipler *t : std::as_const(list)) {
        // The objects must not count up when the write fails, or their versions would no longer
        // match the rows.
        QCOMPARE(t->FRowVersion, 1);
        QSqlQuery q = fx.conn->Select(QStringLiteral("SELECT SAYI FROM TUM_TIPLER WHERE ID = $1"), {t->FId});
        QVERIFY(q.next());
        // The middle row keeps the other connection's 77. Its neighbours had the right version but
        // still show 0 and not 5, which proves that the batch was undone as a whole.
        QCOMPARE(q.value(0).toInt(), t == list[1] ? 77 : 0);
    }
}

// New objects saved as a set go in one INSERT and store what one Save per
// object stores, value for value; their ids rise in the order given, and the
// manager holds them.
void TestObjectManager::setSaveWritesWhatSingleSavesWrite()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    QList<TTumTipler *> tekTek;
    for (int i = 0; i < 6; ++i) {
        auto t = std::make_unique<TTumTipler>();
        garipDegerler(t.get(), i);
        tekTek.append(&om.Save(std::move(t)));
    }
    std::vector<std::unique_ptr<TTumTipler>> set;
    QList<TTumTipler *> toplu;
    for (int i = 0; i < 6; ++i) {
        set.push_back(std::make_unique<TTumTipler>());
        garipDegerler(set.back().get(), i);
        // Keeps plain pointers, because SaveAll empties the vector when it succeeds. They stay
        // usable since the manager then owns the same objects.
        toplu.append(set.back().get());
    }
    StatementLog log(c);
    SaveAll(om, set);
    QCOMPARE(log.matching(QStringLiteral("INSERT")).size(), 1);
    // Empty means that ownership has passed to the manager. After a failure the vector keeps
    // everything, as the next test shows.
    QVERIFY(set.empty());
    for (int i = 0; i < 6; ++i) {
        QVERIFY(om.IsAttached(toplu[i]));
        QCOMPARE(toplu[i]->FRowVersion, 1);
        if (i > 0)
            QVERIFY(toplu[i]->FId > toplu[i - 1]->FId);
        QSqlQuery a = c.Select(kTumTiplerSatiri, {toplu[i]->FId});
        QSqlQuery b = c.Select(kTumTiplerSatiri, {tekTek[i]->FId});
        QVERIFY(a.next());
        QVERIFY(b.next());
        for (int k = 0; k < 13; ++k)
            QVERIFY2(a.value(k) == b.value(k), qPrintable(QStringLiteral("row %1 column %2: %3 / %4")
                                                              .arg(i).arg(k).arg(a.value(k).toString(), b.value(k).toString())));
    }
    // What the objects hold is what was written: nothing is left to write.
    StatementLog sonra(c);
    om.Flush();
    QVERIFY(sonra.matching(QStringLiteral("UPDATE")).isEmpty());
}

// One row the table refuses stores none of the set: every object stays the
// caller's, new and unheld, and a second save of the mended set stores all.
void TestObjectManager::failedSetSaveStoresNoneAndLeavesThemAll()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    // Gives -1 when the query returns no row, so that case cannot be mistaken for an empty table.
    const auto satirSayisi = [&c] {
        QSqlQuery q = c.Select(QStringLiteral("SELECT count(*) FROM TUM_TIPLER"));
        return q.next() ? q.value(0).toInt() : -1;
    };
    // Rows of earlier tests may still be in the table, so the test compares with this count and
    // not with fixed numbers.
    const int once = satirSayisi();
    std::vector<std::unique_ptr<TTumTipler>> set;
    for (int i = 0; i < 4; ++i) {
        set.push_back(std::make_unique<TTumTipler>());
        set.back()->FMetin = QStringLiteral("set %1").arg(i);
    }
    // The bad row is the third of four, so there are good rows both before and after it that must
    // not be stored.
    set[2]->FMetin = QString(300, QLatin1Char('x')); // longer than VARCHAR(255)
    QVERIFY_THROWS_EXCEPTION(SqlError, SaveAll(om, set));
    QCOMPARE(set.size(), size_t(4));
    // Id and version must still be 0 and the object unheld; otherwise the second SaveAll would not
    // meet the set as new objects.
    for (const auto &t : set) {
        QVERIFY(t);
        QCOMPARE(t->FId, 0);
        QCOMPARE(t->FRowVersion, 0);
        QVERIFY(!om.IsAttached(t.get()));
    }
    QCOMPARE(satirSayisi(), once);
    set[2]->FMetin = QStringLiteral("kısa");
    SaveAll(om, set);
    QVERIFY(set.empty());
    QCOMPARE(satirSayisi(), once + 4);
}

// The manager keeps the stored values beside each object. They follow the database and not the
// fields: after FOndalik goes from 1.5 to 3 the old value stays 1.5 until the flush, and then
// becomes 3.
void TestObjectManager::oldValuesTakenAtLoadAndFlush()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    auto tNew = std::make_unique<TTumTipler>();
    auto *t = tNew.get();
    t->FOndalik = 1.5;
    t->FAktif = true;
    om.Save(std::move(tNew));
    QVariant v;
    QVERIFY(om.OldValue(t, QStringLiteral("ONDALIK"), &v));
    QCOMPARE(v.toDouble(), 1.5);
    // Old values have the form of the column, so a true flag reads as the letter T.
    QCOMPARE(om.OldValues(t).value(QStringLiteral("AKTIF")).toString(), QStringLiteral("T"));
    t->FOndalik = 3;
    QCOMPARE(om.ChangedColumns(t), QStringList{QStringLiteral("ONDALIK")});
    QVERIFY(om.OldValue(t, QStringLiteral("ONDALIK"), &v));
    QCOMPARE(v.toDouble(), 1.5);
    om.Flush();
    QVERIFY(om.OldValue(t, QStringLiteral("ONDALIK"), &v));
    QCOMPARE(v.toDouble(), 3.0);
    QVERIFY(om.ChangedColumns(t).isEmpty());
    // An unknown column is reported by the return value false, not by an exception.
    QVERIFY(!om.OldValue(t, QStringLiteral("YOK_BOYLE"), &v));

    // Never saved or loaded through the manager, so there is no old state and the result is empty.
    TTumTipler detached;
    QVERIFY(om.OldValues(&detached).isEmpty());
}

void TestObjectManager::versionConflictBetweenTwoConnections()
{
    OrmFixture &fx = f();
    // Declared before the manager that uses it, so it is destroyed after that manager.
    auto c2 = fx.second(QStringLiteral("ws2_conflict"));
    int id;
    {
        ObjectManager om(*fx.conn);
        auto tNew = std::make_unique<TTumTipler>();
        auto *t = tNew.get();
        om.Save(std::move(tNew));
        id = t->FId;
    }
    ObjectManager a(*fx.conn);
    ObjectManager b(*c2);
    // Both managers must read before either writes, so that both start from version 1. The write
    // by a makes the row version 2, and the UPDATE from b, which asks for version 1, then finds no
    // row.
    TTumTipler *ta = a.Find<TTumTipler>(id);
    TTumTipler *tb = b.Find<TTumTipler>(id);
    ta->FSayi = 1;
    a.Flush();
    tb->FSayi = 2;
    try {
        b.Flush();
        QFAIL("a stale version must not be written");
    } catch (const VersionedConcurrencyError &e) {
        QCOMPARE(e.Id, id);
    }
    QCOMPARE(tb->FRowVersion, 1); // the failed update changed nothing in memory
    QSqlQuery q = fx.conn->Select(QStringLiteral("SELECT SAYI, ROW_VERSION FROM TUM_TIPLER WHERE ID = $1"), {id});
    QVERIFY(q.next());
    // The first writer's value stands at version 2; the refused 2 has left no trace.
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toInt(), 2);
}

// A delete is checked against the version that was read, just like an update. The way out of the
// conflict is shown too: Refresh takes the current row, and the same Remove then succeeds.
void TestObjectManager::removeWithOldVersionIsConflict()
{
    OrmFixture &fx = f();
    auto c2 = fx.second(QStringLiteral("ws2_remove"));
    ObjectManager a(*fx.conn);
    auto tNew = std::make_unique<TTumTipler>();
    auto *t = tNew.get();
    a.Save(std::move(tNew));
    ObjectManager b(*c2);
    TTumTipler *tb = b.Find<TTumTipler>(t->FId);
    t->FSayi = 9;
    a.Flush();
    QVERIFY_THROWS_EXCEPTION(VersionedConcurrencyError, b.Remove(tb));
    QVERIFY(b.IsAttached(tb)); // still held after the failure
    b.Refresh(tb);
    QCOMPARE(tb->FSayi, 9);
    // Taken before the removal, since tb should not be used after it.
    const int id = tb->FId;
    b.Remove(tb);
    QVERIFY(!b.FindAttached<TTumTipler>(id));
    // Manager a is not told of the delete and answers from its own object without asking the
    // server, so a result from Find does not prove that the row still exists.
    QCOMPARE(a.Find<TTumTipler>(id), t); // held objects stay in memory
}

// Only the handle that opened the transaction can end it. Commit, Rollback and the destruction of
// the inner handle all leave it open, so nested code can take a handle without knowing whether one
// is already active.
void TestObjectManager::nestedTransactionHandles()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    auto outer = c.BeginTransaction();
    QVERIFY(outer->IsOpener());
    {
        auto inner = c.BeginTransaction();
        QVERIFY(!inner->IsOpener());
        auto tNew = std::make_unique<TTumTipler>();
        auto *t = tNew.get();
        t->FMetin = QStringLiteral("iç");
        om.Save(std::move(tNew));
        inner->Commit(); // does nothing
        QVERIFY(c.InTransaction());
        inner->Rollback(); // nor this
        QVERIFY(c.InTransaction());
    }
    QVERIFY(c.InTransaction());
    outer->Rollback();
    QVERIFY(!c.InTransaction());
    QSqlQuery q = c.Select(QStringLiteral("SELECT COUNT(*) FROM TUM_TIPLER WHERE METIN = $1"), {QStringLiteral("iç")});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0); // the opener's rollback undid the nested work
}

// A handle that goes out of scope without Commit undoes its work, so an early return or an
// exception cannot leave a transaction open.
void TestObjectManager::handleDestroyedUncommittedRollsBack()
{
    Connection &c = *f().conn;
    {
        auto tx = c.BeginTransaction();
        c.Execute(QStringLiteral("INSERT INTO TUM_TIPLER (ROW_VERSION, METIN) VALUES (1, $1)"), {QStringLiteral("raii")});
    }
    QVERIFY(!c.InTransaction());
    QSqlQuery q = c.Select(QStringLiteral("SELECT COUNT(*) FROM TUM_TIPLER WHERE METIN = 'raii'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    // Committed work stays.
    auto tx = c.BeginTransaction();
    // Uses a question mark where the insert above uses $1; Execute takes both kinds of
    // placeholder.
    c.Execute(QStringLiteral("INSERT INTO TUM_TIPLER (ROW_VERSION, METIN) VALUES (1, ?)"), {QStringLiteral("raii2")});
    tx->Commit();
    QSqlQuery q2 = c.Select(QStringLiteral("SELECT COUNT(*) FROM TUM_TIPLER WHERE METIN = 'raii2'"));
    QVERIFY(q2.next());
    QCOMPARE(q2.value(0).toInt(), 1);
}

// PostgreSQL refuses every further statement in a transaction after an error until there is a
// rollback, at least to a savepoint. The later writes here can therefore succeed only if the
// failing statement is undone by itself.
void TestObjectManager::savepointKeepsOuterTransactionUsable()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    auto tx = c.BeginTransaction();
    auto beforeNew = std::make_unique<TTumTipler>();
    auto *before = beforeNew.get();
    before->FMetin = QStringLiteral("önce");
    om.Save(std::move(beforeNew));
    // A failing write inside the transaction …
    QVERIFY_THROWS_EXCEPTION(SqlError, c.Execute(QStringLiteral("INSERT INTO TUM_TIPLER (ID, ROW_VERSION) VALUES ($1, 1)"), {before->FId}));
    // The same duplicate id again, now by its exact type. Getting UniqueError a second time also
    // shows that the first failure did not block the transaction.
    QVERIFY_THROWS_EXCEPTION(UniqueError, c.Execute(QStringLiteral("INSERT INTO TUM_TIPLER (ID, ROW_VERSION) VALUES ($1, 1)"), {before->FId}));
    // … leaves it usable: later writes and the earlier one commit.
    auto afterNew = std::make_unique<TTumTipler>();
    auto *after = afterNew.get();
    after->FMetin = QStringLiteral("sonra");
    om.Save(std::move(afterNew));
    after->FSayi = 3;
    om.Flush();
    tx->Commit();
    QSqlQuery q = c.Select(QStringLiteral("SELECT COUNT(*) FROM TUM_TIPLER WHERE METIN IN ('önce', 'sonra')"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
}

// Elements of a batch: a job that fails is undone whole (its good
// statements too), the jobs before and after it, nested ones included,
// commit with the transaction; a statement failing after a job undoes that
// statement only, not the work of the jobs before it.
void TestObjectManager::jobSavepointUndoesTheJobAlone()
{
    Connection &c = *f().conn;
    const auto ekle = [&](const QString &metin) {
        c.Execute(QStringLiteral("INSERT INTO TUM_TIPLER (ROW_VERSION, METIN) VALUES (1, $1)"), {metin});
    };
    // An explicit NULL bypasses the column's default, so the server refuses the row.
    const auto hatali = [&] { c.Execute(QStringLiteral("INSERT INTO TUM_TIPLER (ID, ROW_VERSION) VALUES (NULL, 1)")); };
    auto tx = c.BeginTransaction();
    c.RunInSavepoint([&] { ekle(QStringLiteral("iş 1")); });
    QVERIFY_THROWS_EXCEPTION(SqlError, c.RunInSavepoint([&] {
        // This statement succeeds by itself, yet it must vanish because a later one in the same
        // job fails.
        ekle(QStringLiteral("iş 2 yarım"));
        hatali();
    }));
    c.RunInSavepoint([&] {
        ekle(QStringLiteral("iş 3"));
        // A failing inner job leaves the outer one's work.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, c.RunInSavepoint([&] {
            ekle(QStringLiteral("iş 3 iç"));
            // Not an SQL error: an exception from the job's own code undoes the job as well, and
            // still reaches the caller.
            throw std::runtime_error("iç iş");
        }));
        c.RunInSavepoint([&] { ekle(QStringLiteral("iş 3 iç 2")); });
    });
    QVERIFY(c.InTransaction());
    QVERIFY_THROWS_EXCEPTION(SqlError, hatali());
    ekle(QStringLiteral("iş 4"));
    tx->Commit();
    // Of the six texts inserted so far four remain. The half-done second job and the failed inner
    // job are missing, and the order by ID shows the order of the writes.
    QSqlQuery q = c.Select(QStringLiteral("SELECT string_agg(METIN, ',' ORDER BY ID) FROM TUM_TIPLER WHERE METIN LIKE 'iş %'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("iş 1,iş 3,iş 3 iç 2,iş 4"));
    // Outside a transaction the job just runs.
    c.RunInSavepoint([&] { ekle(QStringLiteral("iş 5")); });
    QVERIFY(!c.InTransaction());
    QSqlQuery q2 = c.Select(QStringLiteral("SELECT count(*) FROM TUM_TIPLER WHERE METIN = 'iş 5'"));
    QVERIFY(q2.next());
    QCOMPARE(q2.value(0).toInt(), 1);
}

void TestObjectManager::foreignKeyErrorMapped()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    auto uNew = std::make_unique<TUrun>();
    auto *u = uNew.get();
    u->FAdi = QStringLiteral("ürün");
    om.Save(std::move(uNew));
    auto hNew = std::make_unique<THareket>();
    auto *h = hNew.get();
    // The movement refers to the product, and this reference makes the server refuse the delete
    // below.
    h->FUrun.Set(u);
    h->FMiktar = 2;
    om.Save(std::move(hNew));
    ObjectManager other(c);
    TUrun *u2 = other.Find<TUrun>(u->FId);
    // Deleting a product whose movement is not in its (unloaded) list: the
    // server refuses, the error says so, and the row is still there.
    try {
        // Sent straight to the connection, so it is the server's constraint that refuses and not a
        // check in the manager.
        c.Execute(QStringLiteral("DELETE FROM URUN WHERE ID = $1"), {u2->FId});
        QFAIL("foreign key must refuse");
    } catch (const ForeignKeyError &e) {
        // The PostgreSQL code for a foreign key violation.
        QCOMPARE(e.SqlState, QStringLiteral("23503"));
        QVERIFY(!e.Message().isEmpty());
    }
    QVERIFY(other.Find<TUrun>(u->FId));
    // Other errors keep the driver's message.
    try {
        c.Execute(QStringLiteral("SELECT * FROM YOK_BOYLE_TABLO"));
        QFAIL("must fail");
    } catch (const ForeignKeyError &) {
        QFAIL("not a foreign key error");
    } catch (const SqlError &e) {
        QCOMPARE(e.SqlState, QStringLiteral("42P01"));
        // Lower case, because PostgreSQL folds unquoted names before it reports them.
        QVERIFY(e.Message().contains(QStringLiteral("yok_boyle_tablo")));
    }
}

void TestObjectManager::failedSaveLeavesObjectNewAndCallerOwned()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    auto t = std::make_unique<TTumTipler>();
    t->FMetin = QString(300, QLatin1Char('x')); // longer than VARCHAR(255)
    // std::move is only a cast, so the pointer stays filled unless Save really takes it. Save may
    // take it only after the insert has succeeded; otherwise the object would be lost with the
    // exception.
    QVERIFY_THROWS_EXCEPTION(SqlError, om.Save(std::move(t)));
    QVERIFY(t); // still the caller's
    QCOMPARE(t->FId, 0);
    QCOMPARE(t->FRowVersion, 0);
    QVERIFY(!om.IsAttached(t.get()));
    t->FMetin = QStringLiteral("kısa");
    TTumTipler &held = om.Save(std::move(t));
    QVERIFY(!t);
    QVERIFY(held.FId > 0);
    QVERIFY(om.IsAttached(&held));
}

void TestObjectManager::refreshEvictMerge()
{
    Connection &c = *f().conn;
    ObjectManager om(c);
    auto tNew = std::make_unique<TTumTipler>();
    auto *t = tNew.get();
    t->FSayi = 1;
    om.Save(std::move(tNew));
    // Changes the row behind the manager's back. The version is raised by hand, because plain SQL
    // does not go through the manager's counting.
    c.Execute(QStringLiteral("UPDATE TUM_TIPLER SET SAYI = 50, ROW_VERSION = 2 WHERE ID = $1"), {t->FId});
    t->FMetin = QStringLiteral("kaydedilmedi");
    om.Refresh(t);
    QCOMPARE(t->FSayi, 50);
    // Refresh throws away the unsaved text and takes the row as it is, so nothing counts as
    // changed afterwards.
    QCOMPARE(t->FMetin, QString());
    QCOMPARE(t->FRowVersion, 2);
    QVERIFY(om.ChangedColumns(t).isEmpty());

    // Evict: the caller owns the object; a later find loads a new one.
    const int id = t->FId;
    om.Evict(t);
    // Evict gives up ownership without deleting, so the pointer needs an owner at once. Keeping
    // the object alive also means that its address cannot be reused, which makes the comparison
    // with fresh meaningful.
    std::unique_ptr<TTumTipler> owned(t);
    QVERIFY(!om.IsAttached(t));
    TTumTipler *fresh = om.Find<TTumTipler>(id);
    QVERIFY(fresh && fresh != t);

    // Merge copies the detached state into the held object; the change is
    // written at the next flush.
    owned->FSayi = 77;
    // The result is the object the manager holds, not the one passed in, which stays the caller's.
    // Both stood at version 2 with the same values apart from SAYI, so only that column is
    // pending.
    TTumTipler *held = om.Merge(owned.get());
    QCOMPARE(held, fresh);
    QCOMPARE(held->FSayi, 77);
    QCOMPARE(om.ChangedColumns(held), QStringList{QStringLiteral("SAYI")});
    om.Flush();
    QSqlQuery q = c.Select(QStringLiteral("SELECT SAYI FROM TUM_TIPLER WHERE ID = $1"), {id});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 77);
}

// A second manager takes the row another manager read, without a
// statement: the stored values (not the unsaved changes), the old state, so
// that a change writes only its column, checked against the row version
// that was read; a lazy blob loads from the second manager.
void TestObjectManager::attachCopyTakesTheReadRow()
{
    Connection &c = *f().conn;
    int id;
    {
        ObjectManager om(c);
        auto tNew = std::make_unique<TTumTipler>();
        tNew->FMetin = QStringLiteral("okunan");
        tNew->FSayi = 5;
        tNew->FTarih = QDateTime(QDate(2026, 3, 1), QTime(10, 30));
        tNew->FResim.Set(QByteArray(1000, 'k'));
        id = om.Save(std::move(tNew)).FId;
    }
    ObjectManager kaynak(c);
    TTumTipler *okunan = kaynak.Find<TTumTipler>(id);
    okunan->FSayi = 99; // not saved: stays with the first manager
    ObjectManager hedef(c);
    StatementLog log(c);
    TTumTipler *kopya = hedef.AttachCopy(kaynak, okunan);
    QVERIFY(kopya && kopya != okunan);
    QVERIFY(log.sql.isEmpty());
    QCOMPARE(kopya->FId, id);
    QCOMPARE(kopya->FMetin, QStringLiteral("okunan"));
    // The value that was read, 5, and not the unsaved 99: the copy is made from the source
    // manager's old state.
    QCOMPARE(kopya->FSayi, 5);
    QCOMPARE(kopya->FTarih, QDateTime(QDate(2026, 3, 1), QTime(10, 30)));
    QCOMPARE(kopya->FRowVersion, 1);
    QVERIFY(hedef.IsAttached(kopya));
    QVERIFY(hedef.ChangedColumns(kopya).isEmpty());
    QCOMPARE(hedef.Find<TTumTipler>(id), kopya);
    QCOMPARE(hedef.AttachCopy(kaynak, okunan), kopya); // held already
    QVERIFY(log.sql.isEmpty());
    QCOMPARE(kopya->FResim.Get().size(), 1000);
    // The one statement is the loading of the blob; attaching twice and finding have sent none.
    QCOMPARE(log.sql.size(), 1);

    kopya->FMetin = QStringLiteral("kopyada");
    hedef.Flush();
    const QStringList guncelleme = log.matching(QStringLiteral("UPDATE"));
    QCOMPARE(guncelleme.size(), 1);
    QVERIFY(guncelleme.first().contains(QStringLiteral("METIN")));
    // Neither the other manager's 99 nor the difference between the two objects may slip into the
    // statement.
    QVERIFY(!guncelleme.first().contains(QStringLiteral("SAYI")));
    QCOMPARE(kopya->FRowVersion, 2);
    // The first manager's copy is stale now: a copy of it cannot be written.
    ObjectManager ucuncu(c);
    // The source still remembers version 1 although the row is now at 2. The copy inherits that 1,
    // so its write is refused even though it was attached only now.
    TTumTipler *eski = ucuncu.AttachCopy(kaynak, okunan);
    eski->FSayi = 7;
    try {
        ucuncu.Flush();
        QFAIL("a stale copy must not be written");
    } catch (const VersionedConcurrencyError &e) {
        QCOMPARE(e.Id, id);
    }
    QSqlQuery q = c.Select(QStringLiteral("SELECT METIN, SAYI, ROW_VERSION FROM TUM_TIPLER WHERE ID = $1"), {id});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("kopyada"));
    QCOMPARE(q.value(1).toInt(), 5);
    QCOMPARE(q.value(2).toInt(), 2);
    // An object the first manager does not hold is not copied.
    TTumTipler serbest;
    // A valid id is not enough: what counts is whether the source manager holds this very object,
    // and it holds another one for that id.
    serbest.FId = id;
    QVERIFY_THROWS_EXCEPTION(StateError, hedef.AttachCopy(kaynak, &serbest));
}

// Finding an object leaves the blob column out of the query, and the first Get fetches it with a
// statement of its own. Code that reads the blob in a loop therefore pays one query per object.
void TestObjectManager::lazyBlobLoadedOnAccess()
{
    Connection &c = *f().conn;
    int id;
    {
        ObjectManager om(c);
        auto tNew = std::make_unique<TTumTipler>();
        auto *t = tNew.get();
        t->FResim.Set(QByteArray(100000, 'r'));
        om.Save(std::move(tNew));
        id = t->FId;
    }
    ObjectManager om(c);
    StatementLog log(c);
    TTumTipler *t = om.Find<TTumTipler>(id);
    QVERIFY(!log.sql.first().contains(QStringLiteral("RESIM")));
    QVERIFY(!t->FResim.IsLoaded());
    QCOMPARE(t->FResim.Get().size(), 100000);
    // One statement for Find and one for Get; IsLoaded in between sends nothing.
    QCOMPARE(log.sql.size(), 2);
    // Not loaded, not written; loaded and unchanged, not written either.
    om.Flush();
    QVERIFY(log.matching(QStringLiteral("UPDATE")).isEmpty());
    t->FResim.Set(QByteArray("yeni"));
    om.Flush();
    QCOMPARE(log.matching(QStringLiteral("UPDATE")).size(), 1);
    QVERIFY(log.matching(QStringLiteral("UPDATE")).first().contains(QStringLiteral("RESIM")));
}

// Starts the tests with a core application and no GUI, so no display is needed. The moc file is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestObjectManager)
#include "tst_objectmanager.moc"
