/*
 * Runs the ORM's queries, result readers and model events against one PostgreSQL database and
 * checks the counts, values, exceptions and logged statements that come back. The setup slot
 * stores four products with their movements, one shelf and one customer, and the entity tests
 * compare with figures worked out from those rows. Tests that query entities open an ObjectManager
 * of their own on the shared connection, so they start with no objects held from earlier tests.
 * The result reader tests run the same SQL twice and hold the reader's cells against the driver's.
 * Rows are not cleaned up between tests, so the order of the slots matters.
 */
#include "TestEntities.h"

#include "platform/orm/Events.h"
#include "platform/orm/ResultText.h"

#include <QSqlQuery>
#include <QtTest>

#include <cmath>

// Criteria, projections, cursors and model events.
class TestCriteria : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void conditionsOrderTake();
    void conditionsThroughAssociations();
    void projections();
    void resultRowNameIndex_data();
    void resultRowNameIndex();
    void resultTextReadsAsValues_data();
    void resultTextReadsAsValues();
    void rowValuesAreTheDriversValues_data();
    void rowValuesAreTheDriversValues();
    void uniqueResult();
    void valuesAreBoundNotSpliced();
    void unknownMemberRaises();
    // Leaves 1200 more movements in the table. Qt Test runs slots in the order they are declared,
    // so this one has to stay after the tests that count or group movements, projections() above
    // all.
    void cursorFetchesInBatches();
    void events();

private:
    // Made once in initTestCase() and used by the later slots through its connection.
    std::unique_ptr<OrmFixture> fx;
};

void TestCriteria::initTestCase()
{
    fx = std::make_unique<OrmFixture>();
    ObjectManager om(*fx->conn);
    auto rafNew = std::make_unique<TRaf>();
    // Save() takes the unique_ptr, so a plain pointer is kept first; the products below still need
    // the shelf to point at.
    auto *raf = rafNew.get();
    raf->FKod = QStringLiteral("ÜST-RAF");
    om.Save(std::move(rafNew));
    auto mNew = std::make_unique<TMusteri>();
    auto *m = mNew.get();
    m->FKod = QStringLiteral("M1");
    m->FUnvan = QStringLiteral("Depo");
    om.Save(std::move(mNew));
    const QStringList adlar{QStringLiteral("Aspirin"), QStringLiteral("ıhlamur"), QStringLiteral("İyot"), QStringLiteral("Zeytin")};
    for (int i = 0; i < adlar.size(); ++i) {
        auto uNew = std::make_unique<TUrun>();
        auto *u = uNew.get();
        u->FAdi = adlar[i];
        u->FFiyat = 10.0 * (i + 1);
        // Products 0 and 2, Aspirin and İyot, stand on the shelf; ıhlamur and Zeytin have none.
        // The counts of 2 for both "Raf is null" and the shelf's code rest on this.
        if (i % 2 == 0)
            u->FRaf.Set(raf);
        if (i == 3)
            u->FMusteri.Set(m);
        // Product i gets i + 1 movements with amounts 1 to i + 1. That makes 1 + 2 + 3 + 4 = 10
        // movements, and sums per product of 1, 3, 6 and 10.
        for (int k = 0; k <= i; ++k) {
            auto h = std::make_unique<THareket>();
            h->FMiktar = k + 1;
            u->FHareketler.Add(std::move(h));
        }
        // The movements are not saved on their own: the later queries on THareket find them only
        // because saving a product also stores its list.
        om.Save(std::move(uNew));
    }
}

void TestCriteria::conditionsOrderTake()
{
    ObjectManager om(*fx->conn);
    // Prices are 10, 20, 30 and 40, so three pass; false asks for descending order, which puts
    // Zeytin at 40 first.
    QList<TUrun *> r = om.Find<TUrun>().Where(Prop("Fiyat") > 15.0).OrderBy(QStringLiteral("Fiyat"), false).List();
    QCOMPARE(r.size(), 3);
    QCOMPARE(r.first()->FAdi, QStringLiteral("Zeytin"));
    // Three products meet the condition and Take(2) cuts them to two. Aspirin was saved first, so
    // it has the lowest id.
    r = om.Find<TUrun>().Where(Prop("Fiyat") >= 10.0 && !(Prop("Adi") == QStringLiteral("Zeytin"))).OrderBy(QStringLiteral("Id")).Take(2).List();
    QCOMPARE(r.size(), 2);
    QCOMPARE(r.at(0)->FAdi, QStringLiteral("Aspirin"));
    r = om.Find<TUrun>().Where(Prop("Fiyat") == 10.0 || Prop("Fiyat") == 40.0).List();
    QCOMPARE(r.size(), 2);
    // Turkish case rules: upper('ı') is 'I', upper('i') is 'İ'.
    r = om.Find<TUrun>().Where(Prop("Adi").SameText(QStringLiteral("IHLAMUR"))).List();
    QCOMPARE(r.size(), 1);
    r = om.Find<TUrun>().Where(Prop("Adi").SameText(QStringLiteral("iyot"))).List();
    QCOMPARE(r.size(), 1);
    QCOMPARE(om.Find<TUrun>().Where(Prop("Raf").IsNull()).Count(), 2);
    // No product costs 99; a value in the list without a match adds nothing and does no harm.
    QCOMPARE(om.Find<TUrun>().Where(Prop("Fiyat").In({10.0, 30.0, 99.0})).Count(), 2);
    // Both ends belong to the range: 20 and 30 are each counted.
    QCOMPARE(om.Find<TUrun>().Where(Prop("Fiyat").Between(20.0, 30.0)).Count(), 2);
    QCOMPARE(om.Find<TUrun>().Where(Prop("Adi").ILike(QStringLiteral("%ASP%"))).Count(), 1);
    // The setup sets no CreationTime, so all four products carry the default moment, which is
    // expected to fall in 1899.
    QCOMPARE(om.Find<TUrun>().Where(Prop("CreationTime").Year() == 1899).Count(), 4);
    // Count() respects Skip(): of four products, the one left after three is counted, not the
    // whole table.
    QCOMPARE(om.Find<TUrun>().Skip(3).Count(), 1);
    // Member names match property, field and column names without regard to case.
    QCOMPARE(om.Find<TUrun>().Where(Prop("ADI") == QStringLiteral("Aspirin")).Count(), 1);
    QCOMPARE(om.Find<TUrun>().Where(Prop("FAdi") == QStringLiteral("Aspirin")).Count(), 1);
}

void TestCriteria::conditionsThroughAssociations()
{
    ObjectManager om(*fx->conn);
    QCOMPARE(om.Find<TUrun>().Where(Prop("Raf.Kod") == QStringLiteral("ÜST-RAF")).Count(), 2);
    QCOMPARE(om.Find<TUrun>().CreateAlias(QStringLiteral("Raf"), QStringLiteral("r")).Where(Prop("r.Kod").SameText(QStringLiteral("üst-raf"))).Count(), 2);
    // A sub-criteria on an association; a member of the joined subclass and its base.
    QCOMPARE(om.Find<TUrun>().Where(QStringLiteral("Musteri"), Prop("Unvan") == QStringLiteral("Depo") && Prop("Kod") == QStringLiteral("M1")).Count(), 1);
    // Movements of products on that shelf, two steps away.
    QCOMPARE(om.Find<THareket>().Where(Prop("Urun.Raf.Kod") == QStringLiteral("ÜST-RAF")).Count(), 1 + 3);
    // Reference compared with an id.
    TUrun *u = om.Find<TUrun>().Where(Prop("Adi") == QStringLiteral("Aspirin")).UniqueResult();
    QCOMPARE(om.Find<THareket>().Where(Prop("Urun") == u->FId).Count(), 1);
}

void TestCriteria::projections()
{
    ObjectManager om(*fx->conn);
    std::optional<ResultRow> row = om.Find<TUrun>().SetProjections({Projection::Sql(QStringLiteral("COUNT(*)")).As(QStringLiteral("count"))}).UniqueValue();
    QVERIFY(row);
    QCOMPARE(row->Value(QStringLiteral("count")).toInt(), 4);
    // The aliases are the keys for reading the row, and "ENBUYUK" below shows that their case does
    // not matter. The sum is 10 + 20 + 30 + 40 = 100.
    row = om.Find<TUrun>().SetProjections({Projection::Sum(QStringLiteral("Fiyat")).As(QStringLiteral("toplam")), Projection::Max(QStringLiteral("Fiyat")).As(QStringLiteral("enbuyuk")),
                                           Projection::Count().As(QStringLiteral("adet"))})
              .UniqueValue();
    QCOMPARE(row->Value(QStringLiteral("toplam")).toDouble(), 100.0);
    QCOMPARE(row->Value(QStringLiteral("ENBUYUK")).toDouble(), 40.0);
    QCOMPARE(row->Value(QStringLiteral("adet")).toInt(), 4);
    // Group by a reference: movements per product.
    const QList<ResultRow> rows = om.Find<THareket>()
                                      .SetProjections({Projection::Group(QStringLiteral("Urun")).As(QStringLiteral("urun")), Projection::Sum(QStringLiteral("Miktar")).As(QStringLiteral("miktar"))})
                                      .OrderBy(QStringLiteral("miktar"))
                                      .ListValues();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.first().Value(QStringLiteral("miktar")).toDouble(), 1.0);
    QCOMPARE(rows.last().Value(QStringLiteral("miktar")).toDouble(), 10.0);
    // Ten movements carry only the amounts 1, 2, 3 and 4, so four rows are left once repeats are
    // dropped.
    const QList<ResultRow> distinct = om.Find<THareket>().SetProjections({Projection::Property(QStringLiteral("Miktar"))}).Distinct().ListValues();
    QCOMPARE(distinct.size(), 4);
    // No row, no value.
    QVERIFY(!om.Find<TUrun>().Where(Prop("Fiyat") < 0.0).SetProjections({Projection::Property(QStringLiteral("Adi"))}).UniqueValue());
}

void TestCriteria::resultRowNameIndex_data()
{
    QTest::addColumn<QStringList>("aliases");
    QTest::addColumn<QString>("name");
    QTest::newRow("as written") << QStringList{"ID", "ADI", "FIYAT"} << "FIYAT";
    QTest::newRow("other case") << QStringList{"ID", "ADI", "FIYAT"} << "fiyat";
    QTest::newRow("mixed case") << QStringList{"id", "UrunAdi"} << "URUNADI";
    // With a repeated name the two lookups could pick different columns; the rows from here on
    // test that they agree, without saying which column is right.
    QTest::newRow("the same name twice") << QStringList{"ADI", "X", "ADI"} << "ADI";
    QTest::newRow("twice in two cases, asked as the second") << QStringList{"adi", "ADI"} << "ADI";
    QTest::newRow("twice in two cases, asked in a third") << QStringList{"adi", "ADI"} << "Adi";
    QTest::newRow("Turkish letters") << QStringList{"ÜRÜN", "İLAÇ"} << "ürün";
    QTest::newRow("unknown") << QStringList{"ID"} << "YOK";
    QTest::newRow("no columns") << QStringList{} << "ID";
}

// The name index a result builds once gives the value the column search
// gives, for every case and for names written twice.
void TestCriteria::resultRowNameIndex()
{
    QFETCH(QStringList, aliases);
    QFETCH(QString, name);
    QVariantList values;
    // Each cell holds its own position, so the value found tells which column was picked. For ADI,
    // X, ADI the answer 0 means the first and 2 the last.
    for (int i = 0; i < aliases.size(); ++i)
        values << i;
    // Without an index the row searches its aliases; the second row below is given a prebuilt one.
    const ResultRow arama(aliases, values);
    const ResultRow dizin(aliases, values, ResultRow::BuildIndex(aliases));
    QCOMPARE(dizin.Value(name), arama.Value(name));
}

void TestCriteria::resultTextReadsAsValues_data()
{
    QTest::addColumn<QString>("expression");
    // Chooses the checks for the first column: numeric cells are compared as doubles, the others
    // as text and as UTF-8 bytes.
    QTest::addColumn<bool>("numeric");
    QTest::newRow("integers") << "v" << true;
    QTest::newRow("doubles that need every digit") << "v * 0.1::float8 + 1e-7" << true;
    QTest::newRow("large and tiny doubles") << "(v - 3) * 4.4e307::float8 + 4.9e-324::float8 * v" << true;
    // When v is NULL the WHEN test is not true, so ELSE applies: the first cell is -Infinity while
    // the second is NULL. Null state must therefore be kept per cell, not per row.
    QTest::newRow("infinity") << "CASE WHEN v % 2 = 0 THEN 'Infinity' ELSE '-Infinity' END::float8" << true;
    QTest::newRow("Turkish text") << "'İlaç ŞURUP ığüşöç ' || v" << false;
    // Empty but not NULL in all five rows, so the reader has to tell the two apart.
    QTest::newRow("empty text") << "''::text" << false;
    QTest::newRow("one letter") << "CASE WHEN v % 2 = 0 THEN 'T' ELSE 'F' END::char(1)" << false;
    QTest::newRow("a date as its text") << "(timestamp '2026-12-19 10:00:00.125' + v * interval '1 day')::text" << false;
}

// The text of a result's cells read without the driver's values gives what
// the values give, NULLs included, outside and inside a transaction (where
// each statement is followed by the savepoint's).
void TestCriteria::resultTextReadsAsValues()
{
    QFETCH(QString, expression);
    QFETCH(bool, numeric);
    // The subquery gives v as 1, 2, 4, 5 and NULL, as 3 is turned into NULL. PostgreSQL sorts NULL
    // last in ascending order, so both runs of the query return the rows in the same order.
    const QString sql = QStringLiteral("SELECT %1, v FROM (SELECT CASE WHEN g = 3 THEN NULL ELSE g END AS v "
                                       "FROM generate_series(1, 5) g) t ORDER BY t.v")
                            .arg(expression);
    for (const bool islemde : {false, true}) {
        std::unique_ptr<Transaction> t;
        if (islemde)
            t = fx->conn->BeginTransaction();
        // This query is never stepped with next(); ResultText addresses any cell by row and
        // column. The second run supplies the driver's values to compare with.
        QSqlQuery okunan = fx->conn->Select(sql, {});
        const ResultText metin(okunan);
        QSqlQuery q = fx->conn->Select(sql, {});
        int satir = 0;
        while (q.next()) {
            QVERIFY(satir < metin.RowCount());
            for (int c = 0; c < 2; ++c) {
                const QVariant v = q.value(c);
                QCOMPARE(metin.IsNull(satir, c), v.isNull());
                if (!numeric && c == 0) {
                    QCOMPARE(metin.String(satir, c), v.toString());
                    QCOMPARE(QString::fromUtf8(metin.Bytes(satir, c)), v.toString());
                }
                // Whole numbers are found in the second column, and in the first only when the
                // expression is plain v. For NULL the driver's toInt() is 0, and the reader must
                // give 0 too.
                if (c == 1 || expression == QLatin1String("v"))
                    QCOMPARE(metin.Int(satir, c), v.toInt());
                if (numeric || c == 1)
                    QCOMPARE(metin.Double(satir, c), v.toDouble());
            }
            ++satir;
        }
        // Checked after the loop, as a reader that reports too many rows would pass the bound
        // check inside it.
        QCOMPARE(metin.RowCount(), satir);
        QCOMPARE(satir, 5);
        if (t)
            t->Rollback();
    }
}

void TestCriteria::rowValuesAreTheDriversValues_data()
{
    // Write the rows separated by exactly "), (": the test counts that text to know how many rows
    // to expect.
    QTest::addColumn<QString>("values");
    // The negative limit is a quoted text because a cast binds tighter than the minus sign:
    // -32768::int2 would first cast 32768, which is out of range for int2.
    QTest::newRow("small integers") << "(1::int2), ('-32768'::int2), (NULL::int2)";
    QTest::newRow("integers") << "(2147483647), ('-2147483648'::int4), (0), (NULL::int4)";
    QTest::newRow("floating point")
        << "(0.1::float8), (-0.0::float8), (1e-300::float8), (1.7976931348623157e308::float8), ('NaN'::float8), "
           "('Infinity'::float8), ('-Infinity'::float8), (0.5::float4), (NULL::float8)";
    QTest::newRow("texts") << "('Çağrı ŞİMŞEK'::text), (''::text), ('T'::char(1)), ('ab '::char(3)), "
                              "('İ''ÖĞ\\'::varchar), (NULL::varchar)";
    QTest::newRow("booleans") << "(true), (false), (NULL::bool)";
    // Read through the driver.
    QTest::newRow("decimals") << "(12.345::numeric), (NULL::numeric)";
    // This is 2^53 + 1, which a double cannot hold; read through a double it would come out as
    // 9007199254740992.
    QTest::newRow("big integers") << "(9007199254740993::int8), (NULL::int8)";
    QTest::newRow("moments") << "('2024-02-29 23:59:59.999'::timestamp), (NULL::timestamp)";
    QTest::newRow("days") << "('2024-02-29'::date), (NULL::date)";
}

void TestCriteria::rowValuesAreTheDriversValues()
{
    // Each value as its own row: the same type and value as the query's own.
    QFETCH(QString, values);
    // The constant 7 is never NULL, so it shows that the second column is still read rightly
    // beside a NULL first one.
    const QString sql = QStringLiteral("SELECT v, 7 FROM (VALUES %1) x(v)").arg(values);
    QSqlQuery okunan = fx->conn->Select(sql, {});
    // Made before the first next(). Value() takes no row number: it follows the row the query
    // stands on, so the loop steps both queries together.
    const RowValues degerler(okunan);
    QSqlQuery q = fx->conn->Select(sql, {});
    int satir = 0;
    while (okunan.next() && q.next()) {
        for (int c = 0; c < 2; ++c) {
            const QVariant a = degerler.Value(c), b = q.value(c);
            QCOMPARE(a.isNull(), b.isNull());
            QCOMPARE(a.metaType(), b.metaType());
            // NaN is not equal to itself, so it needs a check of its own. Other doubles must match
            // exactly, sign bit included, because -0.0 == 0.0 would hide a lost sign.
            if (b.typeId() == QMetaType::Double && std::isnan(b.toDouble()))
                QVERIFY(std::isnan(a.toDouble()));
            else if (b.typeId() == QMetaType::Double)
                QVERIFY(a.toDouble() == b.toDouble() && std::signbit(a.toDouble()) == std::signbit(b.toDouble()));
            else
                QCOMPARE(a, b);
        }
        ++satir;
    }
    // One row more than there are separators: "(true), (false), (NULL::bool)" has two, so three
    // rows. This catches a loop that ended early.
    QCOMPARE(satir, int(values.count(QLatin1String("), ("))) + 1);
    // A forward-only query holds one row at a time: read through the query.
    QSqlQuery tek(fx->conn->Database());
    // Has to be set before exec(), since Qt fixes the way of fetching when the query runs.
    tek.setForwardOnly(true);
    QVERIFY(tek.exec(sql));
    const RowValues tekDegerler(tek);
    QVERIFY(tek.next());
    QSqlQuery ayni = fx->conn->Select(sql, {});
    QVERIFY(ayni.next());
    QCOMPARE(tekDegerler.Value(0).isNull(), ayni.value(0).isNull());
    QCOMPARE(tekDegerler.Value(1), QVariant(7));
}

void TestCriteria::uniqueResult()
{
    ObjectManager om(*fx->conn);
    QVERIFY(om.Find<TUrun>().Where(Prop("Adi") == QStringLiteral("yok")).UniqueResult() == nullptr);
    QVERIFY_THROWS_EXCEPTION(NotUniqueResult, om.Find<TUrun>().UniqueResult());
    // Four products match, but with the limit only one row comes back, so nothing is raised.
    QVERIFY(om.Find<TUrun>().Take(1).UniqueResult());
    // The entity a criteria returns is the held one.
    TUrun *a = om.Find<TUrun>().Where(Prop("Adi") == QStringLiteral("Zeytin")).UniqueResult();
    QCOMPARE(om.Find<TUrun>(a->FId), a);
}

void TestCriteria::valuesAreBoundNotSpliced()
{
    ObjectManager om(*fx->conn);
    // Pasted between quotes, this text would turn the condition into 'x' OR '1'='1', true for
    // every product. The count of 0 below shows that it was compared as a plain value.
    const QString evil = QStringLiteral("x' OR '1'='1");
    QVariantList params;
    auto crit = om.Find<TUrun>().Where(Prop("Adi") == evil);
    const QString sql = crit.SqlText(&params);
    QVERIFY(!sql.contains(evil));
    QCOMPARE(params, QVariantList{evil});
    QCOMPARE(crit.Count(), 0);
    QCOMPARE(om.Find<TUrun>().Where(Prop("Adi") == QStringLiteral("back\\slash'")).Count(), 0);
    // Names in braces stand for members and each ? takes the next value of the list. Prices 30 and
    // 40 are above 25 and no product has the odd name, hence 2.
    QCOMPARE(om.Find<TUrun>().Where(Condition::Sql(QStringLiteral("{Fiyat} > ? AND {Adi} <> ?"), {25.0, evil})).Count(), 2);
}

void TestCriteria::unknownMemberRaises()
{
    ObjectManager om(*fx->conn);
    QVERIFY_THROWS_EXCEPTION(PropertyNotFound, om.Find<TUrun>().Where(Prop("YokBoyle") == 1).Count());
    // The text for ordering is looked up as a member name, so SQL written into it raises an error
    // and the table stays.
    QVERIFY_THROWS_EXCEPTION(PropertyNotFound, om.Find<TUrun>().OrderBy(QStringLiteral("Adi; DROP TABLE URUN")).List());
    // Hareketler does exist, but it is a list and not a reference, so a path through it is a
    // mapping error rather than an unknown member.
    QVERIFY_THROWS_EXCEPTION(MappingError, om.Find<TUrun>().Where(Prop("Hareketler.Miktar") == 1).Count());
    QVERIFY_THROWS_EXCEPTION(PropertyNotFound, Model::Class<TUrun>()->GetMember(QStringLiteral("Yok")));
}

void TestCriteria::cursorFetchesInBatches()
{
    Connection &c = *fx->conn;
    {
        auto tx = c.BeginTransaction();
        ObjectManager om(c);
        for (int i = 0; i < 1200; ++i) {
            auto hNew = std::make_unique<THareket>();
            auto *h = hNew.get();
            // Amounts run from 1000 to 2199, each used once and far above the setup's highest of
            // 4, so the condition >= 1000 below selects exactly these rows.
            h->FMiktar = 1000 + i;
            om.Save(std::move(hNew));
        }
        tx->Commit();
    }
    // The cursor has to work both with no transaction open and within one the caller began.
    for (bool inTransaction : {false, true}) {
        std::unique_ptr<Transaction> tx;
        if (inTransaction)
            tx = c.BeginTransaction();
        ObjectManager om(c);
        StatementLog log(c);
        auto cursor = om.Find<THareket>().Where(Prop("Miktar") >= 1000.0).OrderBy(QStringLiteral("Miktar")).Open();
        int n = 0;
        double last = 0;
        while (cursor.Next()) {
            QVERIFY(cursor.Current()->FMiktar > last);
            last = cursor.Current()->FMiktar;
            // Looked at on the first row only: by then the whole first batch is attached, 500
            // objects out of 1200.
            if (n == 0)
                QCOMPARE(om.AttachedObjects().size(), 500); // one batch in memory, not all rows
            ++n;
        }
        QCOMPARE(n, 1200);
        // At 500 rows a batch the data comes as 500, 500 and 200; four statements are expected,
        // one more than the batches that carry rows.
        QCOMPARE(log.matching(QStringLiteral("FETCH")).size(), 4);
        if (tx)
            tx->Commit();
    }
}

void TestCriteria::events()
{
    Connection &c = *fx->conn;
    // The handlers below hold references to local variables of this method, so their ids are kept
    // and each one is unsubscribed before the method ends.
    ModelEvents &ev = ModelEvents::Default();
    QStringList seen;
    QStringList updateColumns;
    const int a = ev.Subscribe(EventKind::BeforeInsert, [&](EntityEventArgs &e) {
        seen << QStringLiteral("before-insert");
        if (auto *t = dynamic_cast<TTemel *>(&e.Object)) {
            t->FCreatorUserId = 7;
            t->FCreationTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
        }
    });
    const int b = ev.Subscribe(EventKind::AfterInsert, [&](EntityEventArgs &e) { seen << QStringLiteral("after-insert:%1").arg(e.Class.ClassName()); });
    const int u = ev.Subscribe(EventKind::BeforeUpdate, [&](EntityEventArgs &e) {
        // Copied before the stamp is set, so it lists what the caller changed, KOD alone, although
        // the UPDATE also writes CREATOR_USER_ID.
        updateColumns = e.ChangedColumns;
        static_cast<TTemel &>(e.Object).FCreatorUserId = 8; // stamps go out with the same UPDATE
        e.RecalculateState = true;
    });
    const int d = ev.Subscribe(EventKind::BeforeDelete, [&](EntityEventArgs &) { seen << QStringLiteral("before-delete"); });

    ObjectManager om(c);
    auto rNew = std::make_unique<TRaf>();
    auto *r = rNew.get();
    r->FKod = QStringLiteral("EV");
    om.Save(std::move(rNew));
    QCOMPARE(seen, (QStringList{QStringLiteral("before-insert"), QStringLiteral("after-insert:TRaf")}));
    // Read with plain SQL and not through the ObjectManager, which still holds the object: this
    // proves the stamps reached the table with the insert.
    QSqlQuery q = c.Select(QStringLiteral("SELECT CREATOR_USER_ID, CREATION_TIME FROM GRUPT WHERE ID = $1"), {r->FId});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 7);
    QCOMPARE(q.value(1).toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));

    // Started after the insert, so it records the statements of the flushes only.
    StatementLog log(c);
    r->FKod = QStringLiteral("EV2");
    om.Flush();
    QCOMPARE(updateColumns, QStringList{QStringLiteral("KOD")});
    const QStringList updates = log.matching(QStringLiteral("UPDATE"));
    QCOMPARE(updates.size(), 1);
    QVERIFY(updates.first().contains(QStringLiteral("CREATOR_USER_ID")));
    QVERIFY(updates.first().contains(QStringLiteral("KOD")));
    // No change, no event.
    updateColumns.clear();
    // The handler's own stamp must count as saved by now; if it still looked like a change, this
    // flush would send another UPDATE and fill updateColumns again.
    om.Flush();
    QVERIFY(updateColumns.isEmpty());

    // The event is expected straight after Remove(), with no Flush() between.
    om.Remove(r);
    QCOMPARE(seen.last(), QStringLiteral("before-delete"));
    for (int id : {a, b, u, d})
        ev.Unsubscribe(id);
    seen.clear();
    // With the handlers gone, saving another shelf must leave the list empty.
    om.Save(std::make_unique<TRaf>());
    QVERIFY(seen.isEmpty());
}

QTEST_GUILESS_MAIN(TestCriteria)
#include "tst_criteria.moc"
