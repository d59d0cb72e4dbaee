#pragma once

// A web view on a private, memory-only profile (cookies of one test never
// reach another) with a page driver, and the driver's chains run to their end
// as a test waits: for the state it needs, bounded.

#include "common/web/PageDriver.h"

#include <QPointer>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace kalmora::test {

struct TestBrowser {
    QWebEngineProfile profile;
    std::unique_ptr<QWebEngineView> view = std::make_unique<QWebEngineView>();
    QPointer<TPageDriver> driver;
    // The text of the last chain's failure (see drive).
    QString failure;

    TestBrowser()
    {
        view->setPage(new QWebEnginePage(&profile, view.get()));
        driver = new TPageDriver(view.get());
        view->resize(800, 600);
        view->show();
    }
    ~TestBrowser()
    {
        // Hidden first, with the compositor's last frames handled: a shown
        // view destroyed at once can meet a frame still in flight.
        if (view) {
            view->hide();
            QTest::qWait(50);
        }
        view.reset(); // the page goes before its profile
    }
    TestBrowser(const TestBrowser &) = delete;
    TestBrowser &operator=(const TestBrowser &) = delete;

    // Shows the body on a page of aBase (not fetched); true once it loaded.
    bool load(const QString &body, const QUrl &base = QUrl(QStringLiteral("http://portal.test/")))
    {
        QSignalSpy finished(view.get(), &QWebEngineView::loadFinished);
        view->setHtml(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>%1</body></html>")
                          .arg(body),
                      base);
        return finished.wait(30000) && finished.first().first().toBool();
    }

    // Runs the chain on the driver to its end: true when its last step was
    // done; false when it failed (its text in `failure`) or never ended.
    bool drive(TPageChain aChain, int aTimeoutMs = 30000)
    {
        QSignalSpy finished(driver.data(), &TPageDriver::Finished);
        QSignalSpy failed(driver.data(), &TPageDriver::Failed);
        driver->Start(std::move(aChain));
        failure.clear();
        if (!QTest::qWaitFor([&] { return !finished.isEmpty() || !failed.isEmpty(); }, aTimeoutMs)) {
            failure = QStringLiteral("the chain did not end");
            return false;
        }
        if (!failed.isEmpty())
            failure = failed.first().at(1).toString();
        return !finished.isEmpty();
    }
    // The chain aBuild makes, run to its end.
    template <class F>
    bool drive(F aBuild)
    {
        TPageChain chain;
        aBuild(chain);
        return drive(std::move(chain));
    }
    // One script's answer as text.
    QString run(const QString &script)
    {
        QString value;
        TPageChain chain;
        chain.Run(script, [&value](const QString &answer) { value = answer; });
        drive(std::move(chain));
        return value;
    }
    // What a helper of one answer gives: aHelper(chain, answer) adds its step.
    template <class T, class F>
    T ask(F aHelper)
    {
        T value{};
        TPageChain chain;
        aHelper(chain, [&value](T answer) { value = answer; });
        drive(std::move(chain));
        return value;
    }

    QWebEngineView *operator()() const { return view.get(); }
};

} // namespace kalmora::test
