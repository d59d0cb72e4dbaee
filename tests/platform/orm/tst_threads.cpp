#include "platform/orm/Connection.h"
#include "platform/orm/Errors.h"
#include "tests/harness/TestCluster.h"

#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QtTest>

using kalmora::orm::Connection;
using kalmora::orm::ThreadError;

// One connection per thread, and work started by events never runs inside a
// transaction that is still open.
class TestThreads : public QObject {
    Q_OBJECT

    static int rows(Connection &c, const QString &where)
    {
        QSqlQuery q = c.Select(QStringLiteral("SELECT count(*) FROM olay WHERE ") + where);
        return q.next() ? q.value(0).toInt() : -1;
    }

private slots:
    void useFromAnotherThreadRaises_data()
    {
        QTest::addColumn<int>("use");
        QTest::newRow("select") << 0;
        QTest::newRow("write") << 1;
        QTest::newRow("transaction") << 2;
        QTest::newRow("raw database") << 3;
    }
    void useFromAnotherThreadRaises()
    {
        QFETCH(int, use);
        QSqlDatabase db = kalmora::test::freshDatabase();
        Connection c(db);
        c.Execute(QStringLiteral("CREATE TABLE olay (id INTEGER)"));
        QString error;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            try {
                switch (use) {
                case 0: c.Select(QStringLiteral("SELECT 1")); break;
                case 1: c.Execute(QStringLiteral("INSERT INTO olay VALUES (1)")); break;
                case 2: c.BeginTransaction(); break;
                default: c.Database(); break;
                }
            } catch (const ThreadError &e) {
                error = e.Message();
            }
        }));
        worker->start();
        QVERIFY(worker->wait(30000));
        QVERIFY(error.startsWith(QStringLiteral("Veritabanı bağlantısı yalnızca açıldığı iş parçacığında")));
        // Nothing reached the server, and the owner goes on as before.
        QCOMPARE(rows(c, QStringLiteral("true")), 0);
        QVERIFY(!c.InTransaction());
    }

    // A window saves inside a transaction and, before it commits, waits in
    // an event loop (a question, a progress window). A timer job that fires
    // then must not write into that transaction: it runs once it has ended,
    // and the window's rollback takes none of the job's work with it.
    void timerJobWaitsForTheOpenTransaction()
    {
        QSqlDatabase db = kalmora::test::freshDatabase();
        Connection c(db);
        c.Execute(QStringLiteral("CREATE TABLE olay (id INTEGER)"));

        bool ran = false;
        bool ranInTransaction = true;
        QTimer job;
        job.setSingleShot(true);
        connect(&job, &QTimer::timeout, this, [&] {
            c.RunOutsideTransaction([&] {
                ranInTransaction = c.InTransaction();
                c.Execute(QStringLiteral("INSERT INTO olay VALUES (2)"));
                ran = true;
            });
        });

        {
            auto save = c.BeginTransaction();
            c.Execute(QStringLiteral("INSERT INTO olay VALUES (1)"));
            job.start(10);
            QTest::qWait(200); // the window's own event loop meanwhile
            QVERIFY(!job.isActive()); // the timer did fire
            QVERIFY(!ran);
            save->Rollback();
            QVERIFY(!ran); // queued: the code that ended the transaction goes on first
        }
        QTRY_VERIFY_WITH_TIMEOUT(ran, 5000);
        QVERIFY(!ranInTransaction);
        QCOMPARE(rows(c, QStringLiteral("id = 1")), 0);
        QCOMPARE(rows(c, QStringLiteral("id = 2")), 1);

        // Without an open transaction the job runs at once.
        ran = false;
        c.RunOutsideTransaction([&] { ran = true; });
        QVERIFY(ran);
    }
};

QTEST_MAIN(TestThreads)
#include "tst_threads.moc"
