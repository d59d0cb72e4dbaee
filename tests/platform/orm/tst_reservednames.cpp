// Columns whose names are PostgreSQL reserved words, and columns with a
// database default of their own.
#include "platform/orm/Connection.h"
#include "platform/orm/Criteria.h"
#include "platform/orm/DatabaseManager.h"
#include "platform/orm/ObjectManager.h"
#include "tests/harness/TestCluster.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace kalmora::orm;

// Maps an entity whose columns LIMIT and ORDER are reserved words and takes it through table
// creation, validation, insert, update, query and hand-written SQL. Both database tests keep one
// order: register the entity, take a fresh database, then build the tables from the registered
// model. The last test needs no database and only tries which default texts the mapping accepts.
class TKota : public Entity {
public:
    int FId = 0;
    int FRowVersion = 0;
    int FLimit = 0;
    QString FOrder;
    bool FVeresiye = false;
    static void Map(ClassMap<TKota> &m)
    {
        ORM_ID(m, FId);
        ORM_VERSION(m, FRowVersion);
        ORM_FIELD(m, FLimit);
        ORM_FIELD(m, FOrder);
        // The quotes are part of the SQL text. A row inserted without this column gets T, while a
        // new C++ object starts with false.
        ORM_FIELD(m, FVeresiye).Default(QStringLiteral("'T'"));
        m.Index(QStringLiteral("IDX_KOTA_01"), QStringLiteral("LIMIT;ORDER"));
    }
};

class TestReservedNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reservedColumnsWorkEverywhere()
    {
        Model::Register<TKota>();
        QSqlDatabase db = kalmora::test::freshDatabase();
        Connection conn(db);
        DatabaseManager(conn).BuildDatabase();
        QVERIFY(DatabaseManager(conn).ValidateDatabase().Errors.isEmpty());

        int id = 0;
        {
            ObjectManager om(conn);
            auto k = std::make_unique<TKota>();
            k->FLimit = 7;
            k->FOrder = QStringLiteral("sıra");
            id = om.Save(std::move(k)).FId;
            // Save took ownership, so the object is reached again through the manager; Flush then
            // writes the changed FLimit.
            TKota *held = om.Find<TKota>(id);
            held->FLimit = 8;
            om.Flush();
        }
        // A second manager has to read the row from the database instead of reusing the first
        // one's object.
        ObjectManager om(conn);
        // Prop and OrderBy take the field name without its F, not the column name.
        const QList<TKota *> found = om.Find<TKota>().Where(Prop("Limit") == 8).OrderBy(QStringLiteral("Order")).List();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first()->FId, id);
        QCOMPARE(found.first()->FOrder, QStringLiteral("sıra"));
        // Hand-written SQL reaches the same column by its quoted name.
        QSqlQuery q(db);
        // Quoted names are case-sensitive in PostgreSQL, so this also fixes the column's
        // lower-case spelling.
        QVERIFY(q.exec(QStringLiteral("SELECT \"limit\" FROM KOTA")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 8);
    }

    void ownDefaultForDirectInserts()
    {
        Model::Register<TKota>();
        QSqlDatabase db = kalmora::test::freshDatabase();
        Connection conn(db);
        DatabaseManager(conn).BuildDatabase();
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("INSERT INTO KOTA (ROW_VERSION) VALUES (1) RETURNING VERESIYE")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("T"));
    }

    void defaultMustBeALiteral()
    {
        // A default that is not a plain literal is refused when declared.
        auto accepted = [](const QString &literal) {
            try {
                detail::ColumnMember<TKota, QString> m(&TKota::FOrder);
                MemberBuilder(m).Default(literal);
                return true;
            } catch (const MappingError &) {
                return false;
            }
        };
        QVERIFY(accepted(QStringLiteral("'T'")));
        QVERIFY(accepted(QStringLiteral("0")));
        // Begins as a valid literal; the text after the closing quote is what must be refused.
        QVERIFY(!accepted(QStringLiteral("'T'); DROP TABLE KOTA; --")));
        QVERIFY(!accepted(QStringLiteral("now()")));
    }
};

QTEST_GUILESS_MAIN(TestReservedNames)
#include "tst_reservednames.moc"
