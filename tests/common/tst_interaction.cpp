#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/widgets/ProgressForms.h"
#include "common/widgets/WidgetInteraction.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>

// Long work through the interaction: always in a worker thread; with the
// window stack behind a progress window that stays responsive.
class TestInteraction : public QObject {
    Q_OBJECT

private slots:
    void jobRunsInAWorkerThread_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::newRow("unattended") << false;
        QTest::newRow("window stack") << true;
    }
    void jobRunsInAWorkerThread()
    {
        QFETCH(bool, windows);
        std::unique_ptr<IInteraction> interaction;
        if (windows)
            interaction = std::make_unique<TWidgetInteraction>();
        else
            interaction = std::make_unique<TUnattendedInteraction>();
        QThread *workThread = nullptr;
        interaction->RunJob(QStringLiteral("İş"), QString(), 3, false, [&](IProgress &p) {
            workThread = QThread::currentThread();
            for (int i = 1; i <= 3; ++i)
                p.Update(i, QString::number(i));
        });
        QVERIFY(workThread);
        QVERIFY(workThread != QThread::currentThread());

        // What the work raises reaches the caller.
        try {
            interaction->RunJob(QStringLiteral("İş"), QString(), 0, false,
                                [](IProgress &) { throw Exception(QStringLiteral("Aktarım hatası")); });
            QFAIL("nothing raised");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Aktarım hatası"));
        }
    }

    // The window repaints and answers while the work runs; its stop button
    // reaches the work, which ends early.
    void windowStaysResponsiveAndStops()
    {
        TWidgetInteraction interaction;
        int guiTicks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] { ++guiTicks; });
        tick.start(10);
        // Presses the window's stop button once the window is up.
        QString shownText;
        QTimer press;
        connect(&press, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *form = qobject_cast<TFProgress *>(w); form && form->isVisible()) {
                    shownText = form->lblAciklama->text();
                    if (shownText.startsWith(QStringLiteral("Adım "))) {
                        form->btnAbort->click();
                        press.stop();
                    }
                }
        });
        press.start(20);
        std::atomic<int> steps = 0;
        bool stopped = false;
        interaction.RunJob(QStringLiteral("Uzun İş"), QStringLiteral("Bilgi"), 1000, true, [&](IProgress &p) {
            for (int i = 1; i <= 1000; ++i) {
                if (p.Aborted()) {
                    stopped = true;
                    return;
                }
                p.Update(i, QStringLiteral("Adım %1").arg(i));
                steps = i;
                QThread::msleep(10);
            }
        });
        QVERIFY(stopped);
        QVERIFY(steps < 1000);
        QVERIFY(guiTicks > 3);
        QVERIFY(shownText.startsWith(QStringLiteral("Adım ")));
        // The window is gone once the work ended.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TFProgress *>(w) || !w->isVisible());
    }
};

QTEST_MAIN(TestInteraction)
#include "tst_interaction.moc"
