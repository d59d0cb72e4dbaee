// The announcement at login against a canned web API on 127.0.0.1: the
// window shows the announcement's page, a reply goes back through the API,
// "Daha sonra tekrar HATIRLAT!" sends none, a link that is not a web page
// is not opened, and the login job asks without holding the program's thread.

#include "tests/db/ClusterSettings.h"
#include "common/ApplicationExceptions.h"
#include "db/connection/ConnectionConfiguration.h"
#include "main/GirisIsleri.h"
#include "main/forms/FDuyuru.h"
#include "main/forms/FNews.h"
#include "main/forms/FProgramHakkinda.h"
#include "main/News.h"
#include "tests/common/web/WebEngineTestMain.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/NewsStream.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/TestCluster.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QThread>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <QtTest>

#include <functional>

using kalmora::test::ServerThread;

namespace {
const QString kBase = QStringLiteral("/norvikapi/norvikapiservice/");

// Runs aStep once a visible window of type T exists (inside its modal run).
template <typename T>
void whenShown(std::function<void(T *)> aStep, int aTriesLeft = 500)
{
    // Single-shot timers also fire in the event loop of a modal window, so a step armed before a
    // blocking call runs inside it. With 500 tries 10 ms apart the search lasts about five seconds
    // and then ends silently; a test that depends on the step has to check for its effect.
    QTimer::singleShot(10, [aStep, aTriesLeft] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            T *w = qobject_cast<T *>(top);
            if (!w)
                w = top->findChild<T *>();
            // A hidden window does not count, as it may exist before it is shown. The return comes
            // before the next timer is set, so aStep runs once at most.
            if (w && w->isVisible()) {
                aStep(w);
                return;
            }
        }
        if (aTriesLeft > 0)
            whenShown<T>(aStep, aTriesLeft - 1);
    });
}

// Takes the addresses the desktop would have opened.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    // QDesktopServices calls this by its name, "open", so it must remain a slot with this name and
    // one QUrl argument.
    void open(const QUrl &aUrl) { Opened << aUrl; }
};

// The header of an HTTP request ends at the first blank line; the 4 skips its "\r\n\r\n", so only
// the body is left.
QByteArray requestBody(const QByteArray &aRequest) { return aRequest.mid(aRequest.indexOf("\r\n\r\n") + 4); }
} // namespace

// Each test sets the canned answers first, arms its whenShown steps next and only then makes the
// call that asks the API, because that call may not return before the window is closed.
class TestDuyuru : public QObject {
    Q_OBJECT

    QTemporaryDir FDeployment;
    std::unique_ptr<ServerThread> FServer; // the announcement's page
    std::unique_ptr<ServerThread> FApi;    // the web API: https, as the client speaks to nothing else

    kalmora::test::CannedServer &server() { return FServer->server(); }
    kalmora::test::CannedServer &apiServer() { return FApi->server(); }
    // Replaces the answer for GetActiveDuyuru, so it must come before the request. The 7 is the Id
    // the tests look for in the windows and in the reply; only the link differs between tests.
    void announce(const QString &aLink)
    {
        const QJsonObject o{{"Success", true}, {"StatusCode", 1}, {"StatusMessage", ""}, {"Id", 7},
                            {"Tarih", "2023-12-29 10:15:00"}, {"Aciklama", "Yeni sürüm"}, {"Link", aLink}};
        apiServer().setAnswer(kBase + QStringLiteral("GetActiveDuyuru"), {200, QJsonDocument(o).toJson(), -1});
    }
    // Takes the address of the server running now, so a client must be made anew in each test,
    // after init().
    TNorvikApiService api()
    {
        TNorvikApiService a;
        a.SetBaseUrl(QUrl(apiServer().url(kBase)));
        return a;
    }

private slots:
    void initTestCase()
    {
        // The file stays for the whole run because FDeployment is a member, and the variable holds
        // for the whole process. Its MusteriNo is the same 77 the tests pass themselves and expect
        // back as SeriNo.
        QFile f(FDeployment.filePath(QStringLiteral("kalmora-deployment.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Database]\nMusteriNo=77\n");
        f.close();
        qputenv("KALMORA_DEPLOYMENT", f.fileName().toLocal8Bit());
    }
    void init()
    {
        // New servers for each test: request counts start at zero and no answer is left from the
        // test before. The exact counts compared below depend on this.
        FServer = std::make_unique<ServerThread>();
        FApi = std::make_unique<ServerThread>(kalmora::test::TestCertificate::processWide().serverTls);
        server().setAnswer(QStringLiteral("/duyuru.html"), {200, "<html><body>Yeni sürüm</body></html>", -1});
        apiServer().setAnswer(kBase + QStringLiteral("DuyuruCevapla"),
                           {200, R"({"Success":true,"StatusCode":1,"StatusMessage":"Teşekkürler"})", -1});
    }
    void cleanup()
    {
        FServer.reset();
        FApi.reset();
    }

    void announcementShowsAndTheReplyGoesBack()
    {
        announce(server().url(QStringLiteral("/duyuru.html")));
        bool shown = false;
        // Armed before AktifDuyuruyuGoster, which holds this function until the window closes. The
        // flag is set first, so it tells that the window came even if a later check in the step
        // fails.
        whenShown<TFDuyuru>([&](TFDuyuru *d) {
            shown = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Duyuru"));
            QCOMPARE(d->DuyuruId(), 7);
            QCOMPARE(d->DuyuruAciklama(), QStringLiteral("Yeni sürüm"));
            QVERIFY(d->HatirlatBox()->isChecked());
            // The embedded browser asks the server for the announcement's page.
            QVERIFY(QTest::qWaitFor([&] { return server().requestCount(QStringLiteral("/duyuru.html")) > 0; }, 20000));
            // Armed before the click on KapatButton, so the search for the reply window is already
            // running when closing the announcement brings it up.
            whenShown<TFDuyuruCevap>([&](TFDuyuruCevap *c) {
                QCOMPARE(c->windowTitle(), QStringLiteral("Duyuru Cevap"));
                QCOMPARE(c->DuyuruId(), 7);
                // The reply window has a client of its own; it must be pointed at the canned
                // server before the click that sends the reply.
                c->Api().SetBaseUrl(QUrl(apiServer().url(kBase)));
                c->OkudumBox()->setChecked(true);
                c->AraBox()->setChecked(true);
                c->TelefonEdit()->setText(QStringLiteral("0555 111 22 33"));
                QTest::mouseClick(c->KapatButton(), Qt::LeftButton);
            });
            // This choice makes closing lead to a reply. Left ticked, as in
            // remindLaterSendsNoReply, closing ends the matter.
            d->HatirlatBox()->setChecked(false);
            QTest::mouseClick(d->KapatButton(), Qt::LeftButton);
        });
        TNorvikApiService a = api();
        QVERIFY(TFDuyuru::AktifDuyuruyuGoster(nullptr, a, QStringLiteral("77"), QStringLiteral("ayse")));
        QVERIFY(shown);
        QCOMPARE(apiServer().requestCount(kBase + QStringLiteral("DuyuruCevapla")), 1);
        // Compared byte for byte, so the order of the keys counts as well. The answer is put
        // together from the window's fields: OkudumBox gives the first line, AraBox the second and
        // the telephone the third. In the raw string "\r\n" is the JSON escape, not a line break.
        QCOMPARE(requestBody(apiServer().lastRequest()),
                 QString::fromUtf8(R"({"DuyuruId":7,"SeriNo":"77","KullaniciKod":"","Cevap":)"
                                   R"("Okudum Anladım.\r\nBeni Arayın\r\nİletişim Numaram : 0555 111 22 33"})")
                     .toUtf8());
    }

    void remindLaterSendsNoReply()
    {
        announce(server().url(QStringLiteral("/duyuru.html")));
        // The box is left as the window opens it, ticked, which the test above checks.
        whenShown<TFDuyuru>([](TFDuyuru *d) { QTest::mouseClick(d->KapatButton(), Qt::LeftButton); });
        TNorvikApiService a = api();
        QVERIFY(TFDuyuru::AktifDuyuruyuGoster(nullptr, a, QStringLiteral("77"), QStringLiteral("ayse")));
        // No waiting is needed: a reply is sent before AktifDuyuruyuGoster returns, as the count
        // of 1 right after it in the test above shows.
        QCOMPARE(apiServer().requestCount(kBase + QStringLiteral("DuyuruCevapla")), 0);
    }

    void aLinkThatIsNoWebPageIsNotOpened()
    {
        announce(QStringLiteral("file:///etc/passwd"));
        QUrl opened;
        // The address is read while the window is open, because the browser goes with it.
        whenShown<TFDuyuru>([&](TFDuyuru *d) {
            opened = d->Browser()->url();
            QTest::mouseClick(d->KapatButton(), Qt::LeftButton);
        });
        TNorvikApiService a = api();
        QVERIFY(TFDuyuru::AktifDuyuruyuGoster(nullptr, a, QStringLiteral("77"), QStringLiteral("ayse")));
        // An empty address passes too: what counts is that the browser was not given the local
        // file.
        QVERIFY(!opened.isLocalFile());
        // The same link handed straight to the opening function must be refused there as well,
        // independent of the window.
        QVERIFY(!OpenWithHtmlFileHandler(QStringLiteral("file:///etc/passwd")));
    }

    void noAnnouncementNoWindow_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // The three answers all come with HTTP status 200, so the body alone must tell that there
        // is nothing to show: an Id of 0, a Success of false, or text that cannot be parsed.
        QTest::newRow("none active") << QByteArray(R"({"Success":true,"StatusCode":1,"StatusMessage":"","Id":0,"Tarih":"2023-12-29 10:15:00"})");
        QTest::newRow("refused") << QByteArray(R"({"Success":false,"StatusCode":2,"StatusMessage":"Yok"})");
        QTest::newRow("not JSON") << QByteArray("bakım");
    }
    void noAnnouncementNoWindow()
    {
        QFETCH(QByteArray, answer);
        apiServer().setAnswer(kBase + QStringLiteral("GetActiveDuyuru"), {200, answer, -1});
        TNorvikApiService a = api();
        // No step is armed to close a window here, so one opened by mistake would hold this call.
        QVERIFY(!TFDuyuru::AktifDuyuruyuGoster(nullptr, a, QStringLiteral("77"), QStringLiteral("ayse")));
    }

    // The login job asks on a thread of its own: against an API that takes
    // the request and never answers, the run returns at once, the program's
    // thread goes on with its events and the jobs' owner breaks the request
    // off when it goes; an announcement opens its window on the program's
    // thread, none opens nothing.
    void loginJobDoesNotHoldTheProgramThread_data()
    {
        // The words are keys for the branches below, which choose the server's answer and what to
        // wait for.
        QTest::addColumn<QString>("answer");
        QTest::newRow("never answers") << QStringLiteral("silent");
        QTest::newRow("an announcement") << QStringLiteral("announcement");
        QTest::newRow("none active") << QStringLiteral("none");
    }
    void loginJobDoesNotHoldTheProgramThread()
    {
        QFETCH(QString, answer);
        const QString path = kBase + QStringLiteral("GetActiveDuyuru");
        // The last value, true, sets this answer apart from the others: the request is taken and
        // left open, so only breaking it off can end it.
        if (answer == QLatin1String("silent"))
            apiServer().setAnswer(path, {200, {}, -1, true});
        else if (answer == QLatin1String("announcement"))
            announce(server().url(QStringLiteral("/duyuru.html")));
        else
            apiServer().setAnswer(path, {200, R"({"Success":true,"StatusCode":1,"StatusMessage":"","Id":0})", -1});
        QString name;
        kalmora::test::freshDatabase(QString(), &name);

        const Qt::HANDLE program = QThread::currentThreadId();
        // Atomic because the job may raise it from its own thread while this one runs on.
        std::atomic<int> asked{0};
        Qt::HANDLE shownOn = nullptr;
        // Declared before the jobs' owner in the inner block, so it outlives it. The functions
        // registered here refer to local variables of this test, which must also be there until
        // the jobs have ended.
        THookRegistrations job;
        job << TFDuyuru::GirisIsiniKaydet(
            [&]() -> QWidget * {
                shownOn = QThread::currentThreadId();
                // With no parent the announcement opens as a window of its own, which whenShown
                // finds among the top-level widgets.
                return nullptr;
            },
            [this, &asked] {
                ++asked;
                return api();
            });
        bool closed = false;
        if (answer == QLatin1String("announcement"))
            whenShown<TFDuyuru>([&](TFDuyuru *d) {
                QCOMPARE(d->DuyuruId(), 7);
                closed = true;
                QTest::mouseClick(d->KapatButton(), Qt::LeftButton);
            });
        // The user code set here is the one looked for in the request's body further down, which
        // shows that it travels from the login into the question.
        TGirisOrtami o;
        o.SemaGecerli = true;
        o.KullaniciKodu = QStringLiteral("ayse");
        o.BaglantiDizesi = kalmora::test::clusterSettings(name).GetConnectionString();
        QElapsedTimer stopping;
        {
            // The block exists for its end: there the owner is destroyed and must stop its jobs,
            // and that is the time measured.
            TGirisIsleri isler;
            QElapsedTimer run;
            run.start();
            QVERIFY(isler.Calistir(o).contains(QStringLiteral("Duyuru")));
            // Far inside the request's own time-out: the run did not wait for it.
            QVERIFY2(run.elapsed() < TNorvikApiService::TimeoutMs / 3, qPrintable(QString::number(run.elapsed())));
            // The run returns before the job has sent anything, so the request is awaited with the
            // event loop running instead of being counted at once.
            QTRY_COMPARE(apiServer().requestCount(path), 1);
            QVERIFY(requestBody(apiServer().lastRequest()).contains(R"("KullaniciKod":"ayse")"));
            // A queued call runs only when this thread handles its events. That it arrives while
            // the silent server still holds the request proves the thread is free.
            bool queuedRan = false;
            QMetaObject::invokeMethod(this, [&queuedRan] { queuedRan = true; }, Qt::QueuedConnection);
            QTRY_VERIFY(queuedRan);
            // With an announcement, the window has to open and close in this thread's event loop
            // before the owner goes. The silent case has no branch: it leaves the block with its
            // request still open, which is the case the stop is for.
            if (answer == QLatin1String("announcement")) {
                QTRY_VERIFY(closed);
                QCOMPARE(shownOn, program);
            } else if (answer == QLatin1String("none")) {
                // First the job ends, then the events it may have posted are handled, so a window
                // opened by mistake would have set shownOn by the check at the end.
                isler.Bekle();
                QCoreApplication::processEvents();
            }
            // Started as the last step inside the block, so the measured time is that of the
            // owner's destructor.
            stopping.start();
        }
        QVERIFY2(stopping.elapsed() < 5000, qPrintable(QString::number(stopping.elapsed())));
        QCOMPARE(asked.load(), 1);
        QCoreApplication::processEvents();
        // Asked after a last round of events: the parent for the window is requested in the
        // announcement row and in no other, since shownOn is set only by that function.
        QCOMPARE(shownOn != nullptr, answer == QLatin1String("announcement"));
    }

    // Each line shows its picture: fetched from the news service over https
    // by a worker while the window stays live, kept in the data folder, so a
    // second window takes it from there; a picture the service lacks is told.
    void newsLinesShowTheirPictures()
    {
        using namespace kalmora::test;
        // The pictures are kept outside this test's temporary folder, so files of an earlier run
        // would be found there and nothing would be fetched. They are removed again at the end for
        // the same reason.
        for (int i : {3, 5})
            QFile::remove(News::NewsImageFileName(i));
        // A real PNG, encoded in memory: the icon check needs bytes that can be decoded into a
        // picture.
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray picture;
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        apiServer().setAnswer(QStringLiteral("/news/images/3.png"), {200, picture});
        apiServer().setAnswer(QStringLiteral("/news/images/5.png"), {404, "yok"});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("news.db"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One line with picture 3 and, below it, one with picture 5, so a single load covers both
        // the picture that is served and the one answered with 404.
        f.write(newsFile({newsNode(QStringLiteral("Kampanya"), QStringLiteral("18.12.2026 08:00"), QString(), 3,
                                   {newsNode(QStringLiteral("Ek"), QStringLiteral("18.12.2026 08:01"), QString(), 5)})}));
        f.close();
        const QString sunucu = apiServer().url(QStringLiteral("/"));

        TFNews news;
        news.SetImageServer(sunucu);
        // Made before loading, so a signal sent during LoadNewsFile is recorded. The check below
        // looks at the count first because wait() sees only signals that come after it starts.
        QSignalSpy loaded(&news, &TFNews::ImagesLoaded);
        news.LoadNewsFile(file);
        news.show();
        QVERIFY(QTest::qWaitForWindowExposed(&news));
        QVERIFY(loaded.count() > 0 || loaded.wait(15000));
        QTreeWidgetItem *top = news.List()->topLevelItem(0);
        QVERIFY(!top->icon(0).isNull());
        // The missing picture leaves its line without an icon, makes no file and gives exactly one
        // error, while the other picture is unaffected.
        QVERIFY(top->child(0)->icon(0).isNull());
        QVERIFY(QFile::exists(News::NewsImageFileName(3)));
        QVERIFY(!QFile::exists(News::NewsImageFileName(5)));
        QCOMPARE(news.ImageErrors().size(), 1);
        QVERIFY2(news.ImageErrors().first().contains(QStringLiteral("HTTP 404")), qPrintable(news.ImageErrors().first()));

        // The count so far is the baseline for the second window; it must not grow.
        const int asked = apiServer().requestCount(QStringLiteral("/news/images/3.png"));
        TFNews second;
        second.SetImageServer(sunucu);
        QSignalSpy loaded2(&second, &TFNews::ImagesLoaded);
        second.LoadNewsFile(file);
        // Checked right after loading, before any events are handled: the icon has to come from
        // the kept file, as a fetched one could not be there yet.
        QVERIFY(!second.List()->topLevelItem(0)->icon(0).isNull());
        QVERIFY(loaded2.count() > 0 || loaded2.wait(15000));
        // Compared only after the second window has reported its pictures as loaded, so a late
        // request would be counted.
        QCOMPARE(apiServer().requestCount(QStringLiteral("/news/images/3.png")), asked);
        for (int i : {3, 5})
            QFile::remove(News::NewsImageFileName(i));
    }

    void newsWindowShowsTheFileAndOpensWebLinksOnly()
    {
        using namespace kalmora::test;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("news.db"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(newsFile({newsNode(QStringLiteral("Kampanya başladı"), QStringLiteral("18.12.2026 08:00"),
                                   QStringLiteral("https://www.example.com/kampanya"), 3,
                                   {newsNode(QStringLiteral("Yerel dosya"), QStringLiteral("18.12.2026 08:01"),
                                             QStringLiteral("file:///etc/passwd"), 0)})}));
        f.close();

        TUrlRecorder recorder;
        // "file" is taken over too, so a local file opened by mistake lands in the recorder and
        // not on the desktop. The handlers hold for the whole process and are given back at the
        // end, before the recorder is gone.
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
        TFNews news;
        QCOMPARE(news.windowTitle(), QStringLiteral("Haberler"));
        news.LoadNewsFile(file);
        news.show();
        QVERIFY(QTest::qWaitForWindowExposed(&news));
        QTreeWidget *list = news.List();
        QCOMPARE(list->topLevelItemCount(), 1);
        QTreeWidgetItem *top = list->topLevelItem(0);
        QCOMPARE(top->text(0), QStringLiteral("Kampanya başladı"));
        QCOMPARE(top->text(1), QStringLiteral("18.12.2026 08:00"));
        QCOMPARE(top->data(0, TFNews::ImageIndexRole).toInt(), 3);
        QCOMPARE(top->childCount(), 1);
        // A line under a closed parent has no place on the screen, and the clicks below need the
        // rectangle of the child.
        list->expandAll();

        auto doubleClick = [list](QTreeWidgetItem *aItem) {
            list->setCurrentItem(aItem);
            QTest::qWait(QApplication::doubleClickInterval() + 50); // not part of the last double-click
            const QPoint at = list->visualItemRect(aItem).center();
            // The view takes a double-click only on the line its press began on.
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        };
        // The local file goes first, while the recorder is still empty. After the second
        // double-click the list must hold the web link alone, which also shows that the clicks do
        // reach the window.
        doubleClick(top->child(0));
        QVERIFY(recorder.Opened.isEmpty());
        doubleClick(top);
        QCOMPARE(recorder.Opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.com/kampanya"))});

        QSignalSpy yenile(&news, &TFNews::YenileIstendi);
        QTest::mouseClick(news.YenileButton(), Qt::LeftButton);
        QCOMPARE(yenile.size(), 1);

        // A damaged file empties the list and says so.
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Opening for writing cuts off the old content. The mark is kept and only three numbers
        // follow, so the refusal has to come from what stands after the mark.
        f.write(newsMark() + le32(1) + le32(1) + le32(500));
        f.close();
        QVERIFY_THROWS_EXCEPTION(Exception, news.LoadNewsFile(file));
        // The old lines are gone although loading threw, so the list does not pass off earlier
        // news as the new file's. The item pointers taken above must not be used from here on.
        QCOMPARE(list->topLevelItemCount(), 0);

        QTest::mouseClick(news.CikButton(), Qt::LeftButton);
        QVERIFY(!news.isVisible());
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    // The news window says when its service is unset or not https (nothing
    // would come by "Yenile") and is quiet once it is set.
    void newsWindowSaysWhenItsServiceIsUnset_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("uyari");
        // An empty uyari means that the label must be hidden; any other text is what the label
        // must begin with.
        QTest::newRow("unset") << QString() << QStringLiteral("Haber sunucusunun adresi ayarlanmamış (HaberSunucusu)");
        QTest::newRow("plain http") << QStringLiteral("http://127.0.0.1:9/haber")
                                    << QStringLiteral("Haber servisinin adresi https değil");
        QTest::newRow("https") << QStringLiteral("https://127.0.0.1:9/haber") << QString();
    }
    void newsWindowSaysWhenItsServiceIsUnset()
    {
        QFETCH(QString, adres);
        QFETCH(QString, uyari);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("kalmora-deployment.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Database]\nHaberSunucusu=%1\n").arg(adres).toUtf8());
        f.close();
        const QByteArray eski = qgetenv("KALMORA_DEPLOYMENT");
        // Asked separately because qgetenv gives an empty value both for an unset variable and for
        // an empty one, and the two are restored differently.
        const bool vardi = qEnvironmentVariableIsSet("KALMORA_DEPLOYMENT");
        qputenv("KALMORA_DEPLOYMENT", ini.toLocal8Bit());
        // Runs on every way out, also when a check fails and returns early, so the later tests get
        // the settings file of initTestCase back. It is declared after dir, so the variable is
        // restored before that folder is deleted.
        const auto geriAl = qScopeGuard([&] {
            if (vardi)
                qputenv("KALMORA_DEPLOYMENT", eski);
            else
                qunsetenv("KALMORA_DEPLOYMENT");
        });
        TFNews news;
        news.show();
        QVERIFY(QTest::qWaitForWindowExposed(&news));
        // A label counts as visible only when its window is shown, so this must follow the wait
        // for the window.
        QCOMPARE(news.DurumLabel()->isVisible(), !uyari.isEmpty());
        if (!uyari.isEmpty())
            QVERIFY2(news.DurumLabel()->text().startsWith(uyari), qPrintable(news.DurumLabel()->text()));
        news.close();
    }

    void aboutWindowShowsTheVersions()
    {
        TFProgramHakkinda about;
        QCOMPARE(about.windowTitle(), QStringLiteral("Program Hakkında"));
        // Only the end of the text is fixed, so this number has to be changed together with the
        // one the window shows.
        QVERIFY(about.VersiyonLabel()->text().endsWith(QStringLiteral(" - 1139")));
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestDuyuru)

#include "tst_duyuru.moc"
