// The ORM watcher window: what it records from the ORM, what it shows for
// the selected statement, and that closing it ends the recording.

#include "tests/data/KullaniciTestFixture.h"

#include "db/forms/FOrmWatcher.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSemaphore>
#include <QTableView>
#include <QThread>
#include <QTreeWidget>

namespace {

// The recorded statements whose text contains the fragment.
QList<const TEvent *> eventsWith(const TFOrmWatcher &w, const QString &fragment)
{
    // The pointers aim into the window's own record, so use them before another statement is
    // recorded and before the window is freed. They come in recording order, which makes last()
    // the latest match.
    QList<const TEvent *> found;
    for (const TEvent &e : w.Events()) {
        if (e.SqlText.contains(fragment, Qt::CaseInsensitive))
            found.append(&e);
    }
    return found;
}

// Returns the first parameter whose text equals the value, or null when there is none, so callers
// check the result before they read its type. Values are compared as text, so a number has to be
// turned into a string first.
const TParam *paramWithValue(const TEvent &e, const QString &value)
{
    for (const TParam &p : e.Params) {
        if (p.ParamValue == value)
            return &p;
    }
    return nullptr;
}

void clickRow(QTableView *grid, int row)
{
    // visualRect() answers in viewport coordinates, so the click must go to the viewport and not
    // to the grid itself. The row has to be in view for the click to hit it.
    const QRect r = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

} // namespace

// All tests share one database, but each opens a window of its own. The exact counts hold because
// a new window starts with an empty record and sees only what runs while it is open.
class TestOrmWatcher : public QObject {
    Q_OBJECT

    fixture::SharedDatabase d;

private slots:
    void initTestCase() { d.Open(); }
    void cleanupTestCase() { d.Close(); }

    void recordsTheStatementsOfEveryManagerWithTheirParameters()
    {
        auto *w = new TFOrmWatcher;
        // The test never deletes the window: close() has to lead to that. The guard turns null
        // when the object is destroyed, after which w must not be used.
        QPointer<TFOrmWatcher> guard(w);
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("ORM Watcher"));

        // Together with the second reading below, this brackets every recorded time. The
        // comparison includes both ends, since a statement can fall in the same millisecond as a
        // reading.
        const QDateTime before = QDateTime::currentDateTime();
        int rolId = 0;
        {
            auto m = TDBConnection::GetInstance().CreateObjectManager();
            // The manager owns what it saved.
            rolId = fixture::NewRol(*m, QStringLiteral("Eczacı Kalfası"), QStringLiteral("KLF"), 0)->Id();
        }
        {
            // A second manager cannot answer from the objects the first one held, so this find has
            // to send a SELECT, which is looked up below.
            auto other = TDBConnection::GetInstance().CreateObjectManager();
            QVERIFY(other->Find<TRol>(rolId));
        }
        const QDateTime after = QDateTime::currentDateTime();

        // The insert of the first manager, with its values in order.
        const auto inserts = eventsWith(*w, QStringLiteral("INSERT INTO ROL"));
        // The fragment is matched without regard to case and would also match a longer table name
        // beginning with ROL. The count of 1 therefore also says that saving the role inserts into
        // no such table.
        QCOMPARE(inserts.size(), 1);
        const TParam *adi = paramWithValue(*inserts[0], QStringLiteral("Eczacı Kalfası"));
        QVERIFY(adi);
        QCOMPARE(adi->ParamType, QStringLiteral("ftString"));
        QVERIFY(paramWithValue(*inserts[0], QStringLiteral("KLF")));
        // Parameter names follow the position, counted from 1: index 0 must be $1, index 1 must be
        // $2.
        for (int i = 0; i < inserts[0]->Params.size(); ++i)
            QCOMPARE(inserts[0]->Params[i].ParamName, QStringLiteral("$%1").arg(i + 1));

        // The find of the second manager, with the id it asked for.
        const auto selects = eventsWith(*w, QStringLiteral("FROM ROL"));
        QVERIFY(!selects.isEmpty());
        // The find ran after everything the first manager did, so it is the last match even if the
        // save read the table too.
        const TParam *id = paramWithValue(*selects.last(), QString::number(rolId));
        QVERIFY(id);
        QCOMPARE(id->ParamType, QStringLiteral("ftInteger"));

        for (const TEvent &e : w->Events()) {
            QCOMPARE(e.Description, QStringLiteral("SQL executed"));
            QVERIFY(e.OccuredTime >= before && e.OccuredTime <= after);
        }

        auto *grid = w->findChild<QTableView *>(QStringLiteral("grdEvents"));
        QVERIFY(grid);
        QCOMPARE(grid->model()->rowCount(), int(w->Events().size()));
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Açıklama"));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tarih Saat"));
        const TEvent &last = w->Events().back();
        QCOMPARE(grid->model()->index(grid->model()->rowCount() - 1, 0).data().toString(),
                 QStringLiteral("SQL executed"));
        // The last row is compared with the last event, so the grid must keep the recording order.
        // The time is shown down to the millisecond.
        QCOMPARE(grid->model()->index(grid->model()->rowCount() - 1, 1).data().toString(),
                 last.OccuredTime.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss.zzz")));

        w->close();
        // The window is freed only when the event loop runs, so the check has to be repeated while
        // events are processed.
        QTRY_VERIFY(guard.isNull());
    }

    void selectingARowShowsItsStatementAndParameters()
    {
        auto *w = new TFOrmWatcher;
        QPointer<TFOrmWatcher> guard(w);
        w->show();
        kalmora::orm::Connection *c = TDBConnection::GetInstance().Connection();
        c->Select(QStringLiteral("SELECT $1::int + $2::int"), {40, 2});
        // Covers a text with letters outside ASCII, a timestamp and a null. The QVariant made from
        // the int type holds no value but still knows its type, so the type column can be filled
        // while the value stays empty.
        c->Select(QStringLiteral("SELECT upper($1), $2::timestamp, $3::int"),
                  {QStringLiteral("ışık"), QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7)), QVariant(QMetaType::fromType<int>())});
        c->Select(QStringLiteral("SELECT 1"));
        // No event loop has run since the statements, so events raised on the window's own thread
        // must be recorded before Select() returns.
        QCOMPARE(int(w->Events().size()), 3);

        auto *grid = w->findChild<QTableView *>(QStringLiteral("grdEvents"));
        auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("memSql"));
        auto *params = w->findChild<QTreeWidget *>(QStringLiteral("lstParams"));
        QVERIFY(grid && memo && params);
        QCOMPARE(params->headerItem()->text(0), QStringLiteral("Parametre Adı"));
        QCOMPARE(params->headerItem()->text(1), QStringLiteral("Parametre Tipi"));
        QCOMPARE(params->headerItem()->text(2), QStringLiteral("Parametre Değeri"));

        // The first statement is current once it arrives.
        QCOMPARE(memo->toPlainText(), QStringLiteral("SELECT $1::int + $2::int"));
        QCOMPARE(params->topLevelItemCount(), 2);

        clickRow(grid, 1);
        QCOMPARE(memo->toPlainText(), QStringLiteral("SELECT upper($1), $2::timestamp, $3::int"));
        QCOMPARE(params->topLevelItemCount(), 3);
        // One entry for each parameter, in the column order name, type, value. The time 13:05:07
        // has to appear in ISO form with its milliseconds, as 13:05:07.000.
        const QStringList expected[] = {
            {QStringLiteral("$1"), QStringLiteral("ftString"), QStringLiteral("ışık")},
            {QStringLiteral("$2"), QStringLiteral("ftDateTime"), QStringLiteral("2024-02-29T13:05:07.000")},
            {QStringLiteral("$3"), QStringLiteral("ftInteger"), QString()}, // NULL, not "0"
        };
        for (int i = 0; i < 3; ++i) {
            for (int col = 0; col < 3; ++col)
                QCOMPARE(params->topLevelItem(i)->text(col), expected[i][col]);
        }

        // The keyboard moves the current row as well.
        grid->setFocus();
        // Down leads from row 1 to row 2, whose statement has no parameters. The three entries of
        // the row before must be cleared, not left standing.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(memo->toPlainText(), QStringLiteral("SELECT 1"));
        QCOMPARE(params->topLevelItemCount(), 0);
        // Ctrl+Home jumps back to row 0, so the list must be filled again with 40 and 2.
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(params->topLevelItemCount(), 2);
        QCOMPARE(params->topLevelItem(0)->text(2), QStringLiteral("40"));
        QCOMPARE(params->topLevelItem(1)->text(2), QStringLiteral("2"));

        // A new statement does not take the selection away.
        clickRow(grid, 1);
        c->Select(QStringLiteral("SELECT 2"));
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(memo->toPlainText(), QStringLiteral("SELECT upper($1), $2::timestamp, $3::int"));

        w->close();
        QTRY_VERIFY(guard.isNull());
    }

    void recordsNothingBeforeShownNorAfterClosed()
    {
        kalmora::orm::Connection *c = TDBConnection::GetInstance().Connection();
        auto *w = new TFOrmWatcher;
        QPointer<TFOrmWatcher> guard(w);
        c->Select(QStringLiteral("SELECT 'not yet'"));
        QVERIFY(w->Events().empty());

        w->show();
        c->Select(QStringLiteral("SELECT 'seen'"));
        QCOMPARE(int(w->Events().size()), 1);

        // Closed but not yet freed: already deaf.
        w->close();
        // Makes sure the object still exists, so that reading its events after the next statement
        // is valid.
        QVERIFY(!guard.isNull());
        c->Select(QStringLiteral("SELECT 'after close'"));
        QCOMPARE(int(w->Events().size()), 1);

        QTRY_VERIFY(guard.isNull());
        // Statements after the window is gone run without error.
        c->Select(QStringLiteral("SELECT $1::int"), {7});
        // Besides the plain statement, a save through a manager must also work with no window
        // listening.
        auto m = TDBConnection::GetInstance().CreateObjectManager();
        QVERIFY(fixture::NewRol(*m, QStringLiteral("Stajyer"), QStringLiteral("STJ"), 0)->Id() > 0);
    }

    // The ORM may run in another thread: the event reaches the window in its
    // own thread, and a window closed meanwhile is left alone.
    // The program's connection is made anew after an upgrade; an open window
    // goes on recording and closes cleanly.
    void keepsRecordingAcrossARecreatedConnection()
    {
        // The window is opened before the connection is replaced, and the manager is created
        // afterwards, so its insert runs over the new connection.
        auto *w = new TFOrmWatcher;
        QPointer<TFOrmWatcher> guard(w);
        w->show();
        TDBConnection::GetInstance().RecreateConnection();
        {
            auto m = TDBConnection::GetInstance().CreateObjectManager();
            fixture::NewRol(*m, QStringLiteral("Yeniden Bağlı"), QStringLiteral("YNB"), 0);
        }
        // Exactly one: the insert is neither lost nor recorded twice.
        QCOMPARE(eventsWith(*w, QStringLiteral("INSERT INTO ROL")).size(), 1);
        w->close();
        QTRY_VERIFY(guard.isNull());
    }

    void statementsOfAnotherThreadArriveOnTheWindowsThread()
    {
        // These fix the order between the threads: the worker connects, the window is shown, the
        // statements run, the window closes, and only then does the worker send its last
        // statement.
        QSemaphore connectionReady, hookSet, statementsRun, windowClosed;
        const QString dbName = d.name;

        std::unique_ptr<QThread> worker(QThread::create([&] {
            {
                // A Qt database connection may be used only in the thread that made it, so the
                // worker opens its own. The inner block destroys it before its name is removed
                // below, since removeDatabase() requires that nothing still uses the connection.
                auto c = std::make_unique<kalmora::orm::Connection>(
                    kalmora::test::connect(dbName, QStringLiteral("watcher_worker")));
                connectionReady.release();
                hookSet.acquire();
                c->Select(QStringLiteral("SELECT $1::int * 2"), {21});
                c->Select(QStringLiteral("SELECT $1::text"), {QStringLiteral("çalışan")});
                statementsRun.release();
                windowClosed.acquire();
                c->Select(QStringLiteral("SELECT 'after close'"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("watcher_worker"));
        }));
        worker->start();
        QVERIFY(connectionReady.tryAcquire(1, 30000));

        auto *w = new TFOrmWatcher;
        QPointer<TFOrmWatcher> guard(w);
        w->show();
        hookSet.release();
        // Waiting on a semaphore blocks this thread without running its event loop, so events
        // handed over by the worker are still queued afterwards.
        QVERIFY(statementsRun.tryAcquire(1, 30000));
        // Handed over, not added from the worker: nothing yet before this
        // thread's event loop runs.
        QVERIFY(w->Events().empty());

        QTRY_COMPARE(int(w->Events().size()), 2);
        QCOMPARE(w->Events()[0].SqlText, QStringLiteral("SELECT $1::int * 2"));
        // value(0) gives an empty parameter when the list is empty, so a missing one fails the
        // comparison instead of reading out of range.
        QCOMPARE(w->Events()[0].Params.value(0).ParamValue, QStringLiteral("21"));
        QCOMPARE(w->Events()[1].Params.value(0).ParamValue, QStringLiteral("çalışan"));

        w->close();
        windowClosed.release();
        // This wait runs no events either, so the worker's last statement meets a window that is
        // closed but not yet freed.
        QVERIFY(worker->wait(30000));
        QTRY_VERIFY(guard.isNull());
    }
};

// Creates a full widget application, which the windows and the simulated mouse and key input need.
QTEST_MAIN(TestOrmWatcher)
#include "tst_ormwatcher.moc"
