// The page driver on fixture pages served on 127.0.0.1, in an offscreen web
// engine: steps wait for a load, an element or a text without a loop of
// their own, a step past its bound ends the chain naming it while the window
// keeps answering, two views never wait on each other, a chain started again
// or a view destroyed cancels the old chain (none of its callbacks runs).

#include "common/ApplicationExceptions.h"
#include "common/ToolsJavaScript.h"
#include "common/web/PageDriver.h"
#include "tests/common/web/TestBrowser.h"
#include "tests/common/web/WebEngineTestMain.h"
#include "tests/harness/CannedServer.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

using Browser = kalmora::test::TestBrowser;
using kalmora::test::CannedServer;
using kalmora::test::ServerThread;

namespace {

CannedServer::Answer page(const QString &body)
{
    CannedServer::Answer a;
    a.body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>%1</body></html>")
                 .arg(body)
                 .toUtf8();
    a.contentType = "text/html; charset=utf-8";
    return a;
}

// A script that keeps the page busy for aMs (its answer comes no sooner).
QString busy(int aMs, const QString &aValue = QStringLiteral("geç"))
{
    return QStringLiteral("var t0 = Date.now(); while (Date.now() - t0 < %1) {} '%2'").arg(aMs).arg(aValue);
}

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

class TestPageDriver : public QObject {
    Q_OBJECT
    std::unique_ptr<ServerThread> m_server;

    QUrl url(const QString &aPath) const { return QUrl(m_server->server().url(aPath)); }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<ServerThread>();
        m_server->server().setAnswer(QStringLiteral("/bos"), page(QStringLiteral("<p id=\"var\">Hazır</p>")));
        // The result comes a moment after the page has loaded.
        m_server->server().setAnswer(
            QStringLiteral("/gec"),
            page(QStringLiteral("<p>Bekleyin</p><a id=\"git\" href=\"/ikinci\">İleri</a><script>setTimeout(function () {"
                                " var d = document.createElement('div'); d.id = 'sonuc'; d.innerText = 'Sonuç geldi';"
                                " document.body.appendChild(d); }, 300);</script>")));
        m_server->server().setAnswer(QStringLiteral("/ikinci"), page(QStringLiteral("<h1 id=\"ikinci\">İkinci sayfa</h1>")));
        CannedServer::Answer never;
        never.silent = true;
        m_server->server().setAnswer(QStringLiteral("/asilmaz"), never);
    }
    void cleanupTestCase() { m_server.reset(); }

    // A load, an element that comes later, its text, a click's load: each
    // step waits for its own; the steps a Do adds come before the rest.
    void stepsWaitForWhatTheyNeed()
    {
        Browser b;
        QStringList order;
        TPageChain chain;
        chain.Load(url(QStringLiteral("/gec")))
            .Do([&order](TPageChain &aNext) {
                order << QStringLiteral("yüklendi");
                aNext.Do([&order](TPageChain &) { order << QStringLiteral("araya giren"); });
            })
            .WaitForElement(QStringLiteral("#sonuc"))
            .Do([&order](TPageChain &) { order << QStringLiteral("öğe"); })
            .WaitForText(QStringLiteral("Sonuç geldi"), QStringLiteral("#sonuc"))
            .Run(QStringLiteral("document.getElementById('sonuc').innerText"),
                 [&order](const QString &aValue) { order << aValue; })
            .Run(QStringLiteral("document.getElementById('git').click(); 'tıklandı'"),
                 [&order](const QString &aValue) { order << aValue; })
            .WaitForLoad()
            .WaitForElement(QStringLiteral("#ikinci"))
            .Run(QStringLiteral("document.getElementById('ikinci').innerText"),
                 [&order](const QString &aValue) { order << aValue; })
            .OnDone([&order] { order << QStringLiteral("bitti"); });
        QVERIFY2(b.drive(std::move(chain)), qPrintable(b.failure));
        QCOMPARE(order, (QStringList{"yüklendi", "araya giren", "öğe", "Sonuç geldi", "tıklandı", "İkinci sayfa", "bitti"}));
        QCOMPARE(b.view->url().path(), QStringLiteral("/ikinci"));
        QVERIFY(!b.driver->IsRunning());
    }

    // (a) A step that passes its bound ends the chain with the step's name;
    // meanwhile input reaches the window and its timers run, and every
    // callback runs on the loop the test waits in: the driver has none.
    void timeoutNamesTheStepWhileTheGuiAnswers_data()
    {
        QTest::addColumn<QString>("wait");
        QTest::addColumn<QString>("name"); // given to the step; empty: its own
        QTest::addColumn<QString>("step"); // the name the failure gives
        QTest::newRow("an element that never appears") << "element" << "sonuç tablosu" << "sonuç tablosu";
        QTest::newRow("an element, named by its selector") << "element" << QString() << "\"#sonuc\" öğesi";
        QTest::newRow("a text that never appears") << "text" << "onay yazısı" << "onay yazısı";
        QTest::newRow("a load that never ends") << "load" << "portal sayfası" << "portal sayfası";
        QTest::newRow("a script past its bound") << "script" << "uzun betik" << "uzun betik";
    }
    void timeoutNamesTheStepWhileTheGuiAnswers()
    {
        QFETCH(QString, wait);
        QFETCH(QString, name);
        QFETCH(QString, step);
        constexpr int kBound = 800;
        Browser b;
        QLineEdit edit;
        edit.show();
        int ticks = 0, levelInTick = -1;
        QTimer tick;
        tick.setInterval(20);
        connect(&tick, &QTimer::timeout, this, [&] {
            ++ticks;
            levelInTick = loopLevel();
        });
        tick.start();

        int levelInScript = -1, levelInFailure = -1, ticksAtFailure = -1;
        QString keysAtFailure;
        bool done = false, lateAnswer = false;
        TPageFailure failure;
        TPageChain chain;
        chain.Load(url(QStringLiteral("/bos")))
            .Run(QStringLiteral("1"), [&](const QString &) { levelInScript = loopLevel(); })
            // Right before the step that will not end: a key press for the window.
            .Do([&](TPageChain &) {
                ticks = 0;
                QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier,
                                                                 QStringLiteral("x")));
            });
        if (wait == QLatin1String("element"))
            chain.WaitForElement(QStringLiteral("#sonuc"));
        else if (wait == QLatin1String("text"))
            chain.WaitForText(QStringLiteral("Onaylandı"));
        else if (wait == QLatin1String("load"))
            chain.Load(url(QStringLiteral("/asilmaz")));
        else
            chain.Run(busy(2500), [&](const QString &) { lateAnswer = true; });
        if (!name.isEmpty())
            chain.Named(name);
        chain.Within(kBound)
            .Run(QStringLiteral("'sonra'"), [&](const QString &) { lateAnswer = true; })
            .OnDone([&] { done = true; })
            .OnFailed([&](const TPageFailure &aFailure) {
                failure = aFailure;
                levelInFailure = loopLevel();
                keysAtFailure = edit.text();
                ticksAtFailure = ticks;
            });
        QSignalSpy failed(b.driver.data(), &TPageDriver::Failed);
        QElapsedTimer clock;
        clock.start();
        b.driver->Start(std::move(chain));
        QVERIFY(b.driver->IsRunning()); // Start returned at once
        QVERIFY(failed.wait(30000));

        QCOMPARE(failure.Step, step);
        QCOMPARE(failure.Message, QStringLiteral("Sayfa beklenirken süre doldu: ") + step);
        QVERIFY(!failure.Aborted);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toString(), step);
        QCOMPARE(failed.first().at(1).toString(), failure.Message);
        QVERIFY(!done);
        QVERIFY(!b.driver->IsRunning());
        QVERIFY(clock.elapsed() >= kBound);
        // The window answered while the step waited.
        QCOMPARE(keysAtFailure, QStringLiteral("x"));
        QVERIFY(ticksAtFailure >= 1);
        QCOMPARE(levelInTick, 1);
        QCOMPARE(levelInScript, 1);
        QCOMPARE(levelInFailure, 1);
        // What comes late lands nowhere; the next chain gets its own answer.
        QCOMPARE(b.run(QStringLiteral("'sonraki'")), QStringLiteral("sonraki"));
        QVERIFY(!lateAnswer);
    }

    // (b) The fast chain of one view ends while the slow one of another
    // still waits; the slow one goes on once its element or text comes.
    void twoViewsDoNotWaitOnEachOther_data()
    {
        QTest::addColumn<QString>("wait");
        QTest::newRow("the slow one waits for an element") << "element";
        QTest::newRow("the slow one waits for a text") << "text";
    }
    void twoViewsDoNotWaitOnEachOther()
    {
        QFETCH(QString, wait);
        Browser slow;
        Browser fast;
        const QString slowStep = QStringLiteral("yavaş adım");
        bool slowDone = false, slowRunningWhenFastDone = false;
        QString slowStepWhenFastDone, fastValue;

        TPageChain slowChain;
        slowChain.Load(url(QStringLiteral("/bos")));
        if (wait == QLatin1String("element"))
            slowChain.WaitForElement(QStringLiteral("#gelmez"));
        else
            slowChain.WaitForText(QStringLiteral("Sonunda geldi"), QStringLiteral("#var"));
        slowChain.Named(slowStep).Within(60000).OnDone([&] { slowDone = true; });

        TPageChain fastChain;
        fastChain.Load(url(QStringLiteral("/gec")))
            .WaitForElement(QStringLiteral("#sonuc"))
            .WaitForText(QStringLiteral("Sonuç geldi"), QStringLiteral("#sonuc"))
            .Run(QStringLiteral("document.getElementById('sonuc').innerText"),
                 [&](const QString &aValue) { fastValue = aValue; })
            .OnDone([&] {
                slowRunningWhenFastDone = slow.driver->IsRunning();
                slowStepWhenFastDone = slow.driver->CurrentStep();
            });

        QSignalSpy slowFinished(slow.driver.data(), &TPageDriver::Finished);
        QSignalSpy fastFinished(fast.driver.data(), &TPageDriver::Finished);
        slow.driver->Start(std::move(slowChain));
        QTRY_COMPARE_WITH_TIMEOUT(slow.driver->CurrentStep(), slowStep, 30000);
        fast.driver->Start(std::move(fastChain));
        QVERIFY(fastFinished.wait(30000));
        QCOMPARE(fastValue, QStringLiteral("Sonuç geldi"));
        QVERIFY(slowRunningWhenFastDone);
        QCOMPARE(slowStepWhenFastDone, slowStep);
        QVERIFY(!slowDone);

        // What the slow one waits for comes (through a driver of its own on that view).
        TPageDriver other(slow.view.get());
        other.Run(QStringLiteral("document.getElementById('var').innerText = 'Sonunda geldi'; "
                                 "document.body.insertAdjacentHTML('beforeend', '<p id=\"gelmez\">x</p>'); true"),
                  {});
        QVERIFY(slowFinished.wait(30000));
        QVERIFY(slowDone);
    }

    // (c) A chain started again on the same driver: the old one's answers,
    // time-out and callbacks never run.
    void startingAgainCancelsTheOldChain_data()
    {
        QTest::addColumn<QString>("old");
        QTest::newRow("its script awaiting the answer") << "script";
        QTest::newRow("its wait for an element") << "element";
        QTest::newRow("started again from its own answer") << "own answer";
    }
    void startingAgainCancelsTheOldChain()
    {
        QFETCH(QString, old);
        Browser b;
        QVERIFY2(b.drive([this](TPageChain &c) { c.Load(url(QStringLiteral("/bos"))); }), qPrintable(b.failure));
        int oldCallbacks = 0;
        QString secondValue;
        auto second = [&] {
            TPageChain c;
            // For the element row: the element the old chain waits for comes,
            // and the page is busy past the old step's bound.
            c.Run(old == QLatin1String("element")
                      ? QStringLiteral("document.body.insertAdjacentHTML('beforeend', '<p id=\"gec\">x</p>'); ") + busy(800, QStringLiteral("iki"))
                      : QStringLiteral("'iki'"),
                  [&](const QString &aValue) { secondValue = aValue; });
            return c;
        };
        TPageChain first;
        if (old == QLatin1String("script"))
            first.Run(busy(1500), [&](const QString &) { ++oldCallbacks; });
        else if (old == QLatin1String("element"))
            first.WaitForElement(QStringLiteral("#gec")).Within(300);
        else
            first.Run(QStringLiteral("'bir'"), [&](const QString &) { b.driver->Start(second()); });
        first.Named(QStringLiteral("eski adım"))
            .Run(QStringLiteral("'sonra'"), [&](const QString &) { ++oldCallbacks; })
            .OnDone([&] { ++oldCallbacks; })
            .OnFailed([&](const TPageFailure &) { ++oldCallbacks; });

        QSignalSpy finished(b.driver.data(), &TPageDriver::Finished);
        QSignalSpy failed(b.driver.data(), &TPageDriver::Failed);
        b.driver->Start(std::move(first));
        if (old != QLatin1String("own answer")) {
            QTRY_COMPARE_WITH_TIMEOUT(b.driver->CurrentStep(), QStringLiteral("eski adım"), 30000);
            b.driver->Start(second());
        }
        QVERIFY(finished.wait(30000));
        QCOMPARE(secondValue, QStringLiteral("iki"));
        // Whatever the old chain still had on the way has come by now.
        QCOMPARE(b.run(QStringLiteral("'son'")), QStringLiteral("son"));
        QCOMPARE(oldCallbacks, 0);
        QCOMPARE(finished.size(), 2); // the second chain's and the last run's
        QVERIFY(failed.isEmpty());
    }

    // (d) The view destroyed while a chain waits: nothing of the chain runs,
    // whether the driver goes with the view or outlives it.
    void destroyingTheViewMidChainIsSafe_data()
    {
        QTest::addColumn<QString>("wait");
        QTest::addColumn<bool>("childOfView");
        for (const char *w : {"script", "element", "load"}) {
            QTest::addRow("%s, the driver goes with the view", w) << QString::fromLatin1(w) << true;
            QTest::addRow("%s, the driver outlives the view", w) << QString::fromLatin1(w) << false;
        }
    }
    void destroyingTheViewMidChainIsSafe()
    {
        QFETCH(QString, wait);
        QFETCH(bool, childOfView);
        auto b = std::make_unique<Browser>();
        QVERIFY2(b->drive([this](TPageChain &c) { c.Load(url(QStringLiteral("/bos"))); }), qPrintable(b->failure));
        QObject owner;
        QPointer<TPageDriver> driver = childOfView ? b->driver.data() : new TPageDriver(b->view.get(), &owner);
        int callbacks = 0;
        TPageChain chain;
        if (wait == QLatin1String("script"))
            chain.Run(busy(1000), [&](const QString &) { ++callbacks; });
        else if (wait == QLatin1String("element"))
            chain.WaitForElement(QStringLiteral("#yok"));
        else
            chain.Load(url(QStringLiteral("/asilmaz")));
        chain.Named(QStringLiteral("bekleyen adım"))
            .Within(5000)
            .Run(QStringLiteral("'sonra'"), [&](const QString &) { ++callbacks; })
            .OnDone([&] { ++callbacks; })
            .OnFailed([&](const TPageFailure &) { ++callbacks; });
        driver->Start(std::move(chain));
        QTRY_COMPARE_WITH_TIMEOUT(driver->CurrentStep(), QStringLiteral("bekleyen adım"), 30000);

        b->view->hide();
        b->view.reset();
        if (childOfView) {
            QVERIFY(driver.isNull());
        } else {
            QVERIFY(driver);
            QVERIFY(!driver->IsRunning());
            QCOMPARE(driver->CurrentStep(), QString());
            QCOMPARE(driver->View(), nullptr);
        }
        // What the engine still had on the way lands nowhere while another
        // view's chain runs to its end, past the old step's answer.
        Browser other;
        QVERIFY2(other.drive([this](TPageChain &c) { c.Load(url(QStringLiteral("/bos"))).Run(busy(1200, QStringLiteral("x"))); }),
                 qPrintable(other.failure));
        QCOMPARE(callbacks, 0);
        if (!childOfView) {
            // A chain started on it now fails at once, naming its step.
            QSignalSpy failed(driver.data(), &TPageDriver::Failed);
            TPageChain again;
            again.Run(QStringLiteral("1")).Named(QStringLiteral("yeni adım"));
            driver->Start(std::move(again));
            QVERIFY(failed.wait(10000));
            QCOMPARE(failed.first().at(1).toString(), QStringLiteral("Sayfa açık değil: yeni adım"));
        }
    }

    // Work of a step that raises ends the chain with its message (nothing
    // escapes into the event loop); the steps after it never run.
    void workThatRaisesEndsTheChain_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message"); // the failure's text starts with it
        QTest::addColumn<bool>("aborted");
        QTest::newRow("an answer's reader") << "answer" << "okuma" << "Cevap okunamadı" << false;
        QTest::newRow("work of the program") << "work" << "iş" << "İş yapılamadı" << false;
        QTest::newRow("a condition") << "condition" << "koşul adı" << "Koşul bozuk" << false;
        QTest::newRow("the user stops") << "abort" << "iş" << "Durduruldu" << true;
        QTest::newRow("a selector the page cannot read") << "selector" << "\"#\" öğesi"
                                                         << "Sayfa betiği hata verdi: \"#\" öğesi (" << false;
    }
    void workThatRaisesEndsTheChain()
    {
        QFETCH(QString, kind);
        QFETCH(QString, step);
        QFETCH(QString, message);
        QFETCH(bool, aborted);
        Browser b;
        QVERIFY2(b.drive([this](TPageChain &c) { c.Load(url(QStringLiteral("/bos"))); }), qPrintable(b.failure));
        bool after = false;
        TPageFailure failure;
        TPageChain chain;
        if (kind == QLatin1String("answer"))
            chain.Run(QStringLiteral("'x'"), [](const QString &) { throw Exception(QStringLiteral("Cevap okunamadı")); })
                .Named(step);
        else if (kind == QLatin1String("work"))
            chain.Do([](TPageChain &) { throw Exception(QStringLiteral("İş yapılamadı")); }).Named(step);
        else if (kind == QLatin1String("condition"))
            chain.WaitUntil([]() -> bool { throw Exception(QStringLiteral("Koşul bozuk")); }).Named(step);
        else if (kind == QLatin1String("abort"))
            chain.Do([](TPageChain &) { throw EAbort(QStringLiteral("Durduruldu")); }).Named(step);
        else
            chain.WaitForElement(QStringLiteral("#"));
        chain.Do([&](TPageChain &) { after = true; }).OnFailed([&](const TPageFailure &aFailure) { failure = aFailure; });
        QVERIFY(!b.drive(std::move(chain)));
        QCOMPARE(failure.Step, step);
        QVERIFY2(failure.Message.startsWith(message), qPrintable(failure.Message));
        QCOMPARE(failure.Aborted, aborted);
        QVERIFY(!after);
    }

    // Values in a step's selector and text reach the page as they are: they
    // cannot end the script's string.
    void stepValuesAreEscaped_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("double quote") << QStringLiteral("12\"34");
        QTest::newRow("single quote") << QStringLiteral("O'Neil");
        QTest::newRow("backslash") << QStringLiteral("C:\\yol\\dosya");
        QTest::newRow("breaks out of the string") << QStringLiteral("\"); window.kirildi = 1; (\"");
        QTest::newRow("breaks out with single quote") << QStringLiteral("'); window.kirildi = 1; ('");
        QTest::newRow("line separator") << QString::fromUtf16(u"a\u2028b");
        QTest::newRow("Turkish letters") << QStringLiteral("İĞÜŞÖÇ ığüşöç");
    }
    void stepValuesAreEscaped()
    {
        QFETCH(QString, value);
        Browser b;
        const QString content = Tools::JsStringContent(value);
        QVERIFY2(b.drive([&](TPageChain &c) {
            c.Load(url(QStringLiteral("/bos")))
                .Run(QStringLiteral("var p = document.getElementById('var'); p.innerText = \"%1\"; "
                                    "p.setAttribute('data-ad', \"%1\");")
                         .arg(content))
                .WaitForText(value, QStringLiteral("#var"))
                .Within(5000)
                .WaitForElement(QStringLiteral("p[data-ad=\"%1\"]").arg(Tools::CssStringContent(value)))
                .Within(5000);
        }),
                 qPrintable(b.failure));
        QCOMPARE(b.run(QStringLiteral("typeof window.kirildi")), QStringLiteral("undefined"));
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestPageDriver)

#include "tst_pagedriver.moc"
