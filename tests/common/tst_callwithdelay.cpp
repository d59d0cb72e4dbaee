#include "common/ApplicationExceptions.h"
#include "common/OCallWithDelay.h"
#include "common/ToolsDialogs.h"
#include "tests/harness/RecordingInteraction.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

class tst_CallWithDelay : public QObject {
    Q_OBJECT

private slots:
    void runsAfterTheCurrentHandler()
    {
        QObject owner;
        QPointer<TOCallWithDelay> pending;
        bool ran = false;
        TOCallWithDelay::Create(&owner, &pending, 0, [&] { ran = true; });
        QVERIFY(pending);   // held while waiting
        QVERIFY(pending->IsPending());
        QVERIFY(!ran);      // never synchronously
        QTRY_VERIFY_WITH_TIMEOUT(ran, 1000);
        QVERIFY(!pending);  // empty once the call has run
    }

    void waitsAtLeastTheDelay()
    {
        QObject owner;
        QElapsedTimer clock;
        qint64 ranAfter = -1;
        clock.start();
        TOCallWithDelay::Create(&owner, 100, [&] { ranAfter = clock.elapsed(); });
        QTRY_VERIFY_WITH_TIMEOUT(ranAfter >= 0, 2000);
        QVERIFY2(ranAfter >= 100, qPrintable(QString::number(ranAfter)));
    }

    void destroyedOwnerCancels()
    {
        auto owner = std::make_unique<QObject>();
        QPointer<TOCallWithDelay> pending;
        bool ran = false;
        TOCallWithDelay::Create(owner.get(), &pending, 100, [&] { ran = true; });
        QTest::qWait(10);
        QVERIFY(pending);
        owner.reset();
        QVERIFY(!pending);   // the caller's variable is cleared with the call
        QTest::qWait(200);
        QVERIFY(!ran);
    }

    void freedThroughTheVariableCancels()
    {
        QObject owner;
        QPointer<TOCallWithDelay> pending;
        bool ran = false;
        TOCallWithDelay::Create(&owner, &pending, 20, [&] { ran = true; });
        delete pending.data();
        QVERIFY(!pending);
        QTest::qWait(80);
        QVERIFY(!ran);
        QVERIFY(owner.children().isEmpty());
    }

    void withoutOwnerFreesItself()
    {
        bool ran = false;
        TOCallWithDelay::Create(nullptr, [&] { ran = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ran, 1000);
    }

    void fromAnotherThreadRunsOnTheMainThread()
    {
        QObject owner;
        std::atomic<QThread *> ranOn{nullptr};
        std::unique_ptr<QThread> worker(QThread::create([&] {
            TOCallWithDelay::Create(&owner, 5, [&] { ranOn = QThread::currentThread(); });
        }));
        worker->start();
        QVERIFY(worker->wait(2000));
        QTRY_VERIFY_WITH_TIMEOUT(ranOn.load() != nullptr, 2000);
        QCOMPARE(ranOn.load(), QThread::currentThread());
    }

    void fromAnotherThreadWithOwnerGoneDoesNotRun()
    {
        auto owner = std::make_unique<QObject>();
        std::atomic<bool> ran{false};
        std::unique_ptr<QThread> worker(QThread::create([&] {
            TOCallWithDelay::Create(owner.get(), 5, [&] { ran = true; });
        }));
        worker->start();
        QVERIFY(worker->wait(2000));
        owner.reset();   // before the main thread set the call up
        QTest::qWait(50);
        QVERIFY(!ran);
    }

    void emptyProcedureFails()
    {
        QObject owner;
        QVERIFY_THROWS_EXCEPTION(Exception, TOCallWithDelay::Create(&owner, 10, {}));
        QVERIFY(owner.children().isEmpty());
    }

    void raisingProcedureIsShownAndFreed()
    {
        kalmora::test::TRecordedInteraction shown;
        QObject owner;
        QPointer<TOCallWithDelay> pending;
        TOCallWithDelay::Create(&owner, &pending, 1, [] { throw Exception(QStringLiteral("hata")); });
        QTRY_VERIFY_WITH_TIMEOUT(!pending, 1000);
        QCOMPARE(shown.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Hata|hata")});
    }

    void procedureMayFreeItsOwner()
    {
        auto *owner = new QObject;
        QPointer<QObject> watch(owner);
        bool ran = false;
        TOCallWithDelay::Create(owner, 1, [&] { ran = true; delete owner; });
        QTRY_VERIFY_WITH_TIMEOUT(ran, 1000);
        QVERIFY(!watch);
    }
};

QTEST_MAIN(tst_CallWithDelay)
#include "tst_callwithdelay.moc"
