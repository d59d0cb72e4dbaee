// The bound on every outside answer, against a local server on 127.0.0.1
// that announces or streams more than the bound (streamed in pieces: the
// test never holds the answer), and the refusal of plain addresses for the
// clients that send a secret.

#include "common/BlockingHttp.h"
#include "common/HttpSession.h"

#include "tests/harness/CannedServer.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

using kalmora::test::CannedServer;
using kalmora::test::ServerThread;

class TestBlockingHttp : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerThread> m_sunucu;
    CannedServer &sunucu() { return m_sunucu->server(); }

    // The answer of the row: a body within the bound, an announced length
    // above it (the body itself small), or a body streamed without a length.
    void cevapKur(const QString &aYol, qint64 aBoyut, bool aUzunlukVar)
    {
        CannedServer::Answer a;
        if (!aUzunlukVar) {
            a.body = "x";
            a.streamBytes = aBoyut;
        } else if (aBoyut > 1024 * 1024) {
            a.body = "kesik";
            a.announcedLength = aBoyut;
        } else {
            a.body = QByteArray(aBoyut, 'y');
        }
        sunucu().setAnswer(aYol, a);
    }

private slots:
    void init() { m_sunucu = std::make_unique<ServerThread>(); }
    void cleanup() { m_sunucu.reset(); }

    void boyutSiniri_data()
    {
        QTest::addColumn<qint64>("boyut");
        QTest::addColumn<bool>("uzunlukVar");
        QTest::addColumn<qint64>("sinir"); // -1: none set, the default
        QTest::addColumn<bool>("cokBuyuk");
        QTest::newRow("within the bound") << qint64(64 * 1024) << true << qint64(1024 * 1024) << false;
        QTest::newRow("streamed within the bound") << qint64(512 * 1024) << false << qint64(1024 * 1024) << false;
        QTest::newRow("10 GB announced") << qint64(10) * 1024 * 1024 * 1024 << true << qint64(1024 * 1024) << true;
        QTest::newRow("streamed past the bound, no length") << qint64(3 * 1024 * 1024) << false << qint64(1024 * 1024)
                                                            << true;
        QTest::newRow("default bound: 41 MB announced") << qint64(41) * 1024 * 1024 << true << qint64(-1) << true;
        QTest::newRow("default bound: 41 MB streamed") << qint64(41) * 1024 * 1024 << false << qint64(-1) << true;
        QTest::newRow("a bound of zero is the default") << qint64(2 * 1024 * 1024) << false << qint64(0) << false;
    }
    void boyutSiniri()
    {
        QFETCH(qint64, boyut);
        QFETCH(bool, uzunlukVar);
        QFETCH(qint64, sinir);
        QFETCH(bool, cokBuyuk);
        cevapKur(QStringLiteral("/cevap"), boyut, uzunlukVar);
        Tools::THttpOptions o;
        o.TimeoutMs = 30000;
        if (sinir >= 0)
            o.MaxBytes = sinir;
        const Tools::THttpAnswer c =
            Tools::BlockingHttp(QNetworkRequest(QUrl(sunucu().url(QStringLiteral("/cevap")))), "GET", {}, o);
        QVERIFY(!c.TimedOut);
        QCOMPARE(c.TooLarge, cokBuyuk);
        QCOMPARE(c.Ok(), !cokBuyuk);
        if (cokBuyuk)
            QVERIFY(c.Body.isEmpty());
        else
            QCOMPARE(c.Body.size(), boyut);
    }

    // The time-out form of the call takes the default bound too.
    void zamanAsimliCagriDaSinirli()
    {
        cevapKur(QStringLiteral("/cevap"), qint64(41) * 1024 * 1024, false);
        const Tools::THttpAnswer c =
            Tools::BlockingHttp(QNetworkRequest(QUrl(sunucu().url(QStringLiteral("/cevap")))), "GET", {}, 30000);
        QVERIFY(c.TooLarge);
        QVERIFY(c.Body.isEmpty());
    }

    // One session for several calls: each gets its own answer, the bound
    // holds there too, and a cookie the server set never goes back; on a
    // server that closes each connection and on one that keeps it open.
    void oturum_data()
    {
        QTest::addColumn<bool>("acikKalir");
        QTest::newRow("connection closed") << false;
        QTest::newRow("connection kept") << true;
    }
    void oturum()
    {
        QFETCH(bool, acikKalir);
        sunucu().keepAlive = acikKalir;
        CannedServer::Answer cerezli;
        cerezli.body = "bir";
        cerezli.headers = "Set-Cookie: oturum=abc; Path=/\r\n";
        sunucu().setAnswer(QStringLiteral("/bir"), cerezli);
        CannedServer::Answer iki;
        iki.body = "iki";
        sunucu().setAnswer(QStringLiteral("/iki"), iki);
        cevapKur(QStringLiteral("/buyuk"), qint64(3 * 1024 * 1024), false);
        Tools::THttpSession s;
        Tools::THttpOptions o;
        o.TimeoutMs = 30000;
        o.MaxBytes = 1024 * 1024;
        const auto istek = [&](const char *aYol) {
            return s.Request(QNetworkRequest(QUrl(sunucu().url(QString::fromLatin1(aYol)))), "POST", "govde", o);
        };
        QCOMPARE(istek("/bir").Body, QByteArray("bir"));
        const Tools::THttpAnswer b = istek("/buyuk");
        QVERIFY(b.TooLarge && b.Body.isEmpty());
        const Tools::THttpAnswer c = istek("/iki");
        QVERIFY(c.Ok());
        QCOMPARE(c.Body, QByteArray("iki"));
        // Once more after the bound broke a call off: the channel still serves.
        QCOMPARE(istek("/bir").Body, QByteArray("bir"));
        QCOMPARE(sunucu().requestPaths(), (QStringList{"/bir", "/buyuk", "/iki", "/bir"}));
        QVERIFY(!sunucu().lastHeaders().toLower().contains("cookie"));
    }

    void mesaj()
    {
        QCOMPARE(Tools::TooLargeMessage(QStringLiteral("İTS")),
                 QStringLiteral("İTS servisinin cevabı çok büyük; en çok 40 MB alınır."));
        QCOMPARE(Tools::TooLargeMessage(QStringLiteral("ÜTS"), 64 * 1024),
                 QStringLiteral("ÜTS servisinin cevabı çok büyük; en çok 64 KB alınır."));
    }

    // A window's asynchronous request: broken off past the bound, with or
    // without a length, and never taken for an answer.
    void bekletmeyenIstek_data()
    {
        QTest::addColumn<bool>("uzunlukVar");
        QTest::newRow("announced") << true;
        QTest::newRow("streamed") << false;
    }
    void bekletmeyenIstek()
    {
        QFETCH(bool, uzunlukVar);
        cevapKur(QStringLiteral("/cevap"), 3 * 1024 * 1024 + 1, uzunlukVar);
        sunucu().setAnswer(QStringLiteral("/kucuk"), {200, "tamam"});
        QNetworkAccessManager ag;
        for (const bool buyuk : {true, false}) {
            std::unique_ptr<QNetworkReply> r(
                ag.get(QNetworkRequest(QUrl(sunucu().url(buyuk ? QStringLiteral("/cevap") : QStringLiteral("/kucuk"))))));
            Tools::BoundReply(r.get(), 1024 * 1024);
            QSignalSpy bitti(r.get(), &QNetworkReply::finished);
            QVERIFY(bitti.wait(30000));
            // Past the bound it is no answer, however it ended.
            QCOMPARE(Tools::TooLargeReply(r.get()), buyuk);
            if (!buyuk) {
                QCOMPARE(r->error(), QNetworkReply::NoError);
                QCOMPARE(r->readAll(), QByteArray("tamam"));
            }
        }
    }

    // Clients that send a secret speak https only; the refusal names the
    // service and shows the address without its user part and query.
    void duzAdres_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("hata");
        QTest::newRow("https") << "https://its.example.org/api/" << QString();
        QTest::newRow("HTTPS, port") << "HTTPS://127.0.0.1:8443/x" << QString();
        QTest::newRow("http") << "http://its.example.org/api/"
                              << "İTS servisinin adresi https değil (http://its.example.org/api/); kullanıcı bilgileri "
                                 "şifresiz bir bağlantıdan gönderilmez. Adresi https ile giriniz.";
        QTest::newRow("http, user part and query hidden")
            << "http://kullanici:parola@its.example.org/giris?token=gizli"
            << "İTS servisinin adresi https değil (http://its.example.org/giris); kullanıcı bilgileri "
               "şifresiz bir bağlantıdan gönderilmez. Adresi https ile giriniz.";
        QTest::newRow("ftp") << "ftp://its.example.org/" << "İTS servisinin adresi https değil (ftp://its.example.org/)";
        QTest::newRow("no host") << "https:///api" << "İTS servisinin adresi https değil";
        QTest::newRow("empty") << "" << "İTS servisinin adresi https değil (boş)";
    }
    void duzAdres()
    {
        QFETCH(QString, adres);
        QFETCH(QString, hata);
        const QString h = Tools::PlainAddressError(QUrl(adres), QStringLiteral("İTS"));
        if (hata.isEmpty())
            QVERIFY2(h.isEmpty(), qPrintable(h));
        else
            QVERIFY2(h.startsWith(hata), qPrintable(h));
        QVERIFY(!h.contains(QStringLiteral("parola")));
        QVERIFY(!h.contains(QStringLiteral("gizli")));
    }
};

QTEST_GUILESS_MAIN(TestBlockingHttp)
#include "tst_blockinghttp.moc"
