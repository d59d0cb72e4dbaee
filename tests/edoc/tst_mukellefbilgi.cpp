// The taxpayer lookup against a stand-in on 127.0.0.1 over TLS: the request
// body, a taxpayer with two addresses (the first one's quarter, else its
// town), and the failures that come back in Durum — no Durum, an HTML page
// with status 200, a 9-digit number (nothing sent), a plain address.

#include "edoc/MukellefBilgiService.h"

#include "common/ApplicationExceptions.h"

#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/WorkerThread.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using kalmora::test::CannedServer;
using kalmora::test::onWorkerThread;
using kalmora::test::ServerThread;
using kalmora::test::TestCertificate;

// Sends lookups through the real service class to a local server that gives prepared answers, then
// checks both the parsed result and the request that arrived. A test first sets the answer with
// cevap and then asks with sorgula, which builds a new service for each lookup. The server is
// replaced before every test and data row, so neither answers nor request counts carry over.
class TestMukellefBilgi : public QObject {
    Q_OBJECT
    std::unique_ptr<ServerThread> FSunucu;
    // This has to equal the base address used in sorgula plus the method name, because answers are
    // stored and requests counted under this path.
    const QString kYol = QStringLiteral("/mukellefbilgiapi/mukellefbilgiapiservice/MukellefBilgiSorgula");

    TMukellefBilgiDto sorgula(const QString &aNo, const QString &aAdres = {})
    {
        // The service is created, used and destroyed inside the lambda, so its whole life is on
        // the worker thread. The lambda captures by reference, which works because the result is
        // waited for here.
        return onWorkerThread([&] {
            TMukellefBilgiService s(QStringLiteral("12345"), QStringLiteral("anahtar"),
                                    aAdres.isEmpty() ? FSunucu->server().url(QStringLiteral("/mukellefbilgiapi/mukellefbilgiapiservice/"))
                                                     : aAdres);
            return s.MukellefBilgiSorgula(aNo);
        });
    }
    void cevap(const QByteArray &aGovde, const QByteArray &aTur = "application/json; charset=utf-8")
    {
        // The content type stays JSON unless a test passes another, so the HTML row is also
        // announced as JSON and has to fail on its body.
        CannedServer::Answer a;
        a.body = aGovde;
        a.contentType = aTur;
        FSunucu->server().setAnswer(kYol, a);
    }

private slots:
    // Qt Test calls init before each data row as well, which is what lets the 9-digit row expect a
    // request count of exactly 0.
    void init() { FSunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls); }

    void taxpayerFound()
    {
        // VergiDairesiKodu is a JSON number here but is expected as text below. The second address
        // has a single field, so absent keys have to be tolerated.
        cevap(R"({"Durum":{"Sonuc":true,"DurumKodu":"1000","DurumKodAciklamasi":"Başarılı"},"Ad":"AYŞE","Soyad":"KAYA",
                 "Vkn":"1234567890","VergiDairesiAdi":"KADIKÖY","VergiDairesiKodu":34250,"KurulusTarihi":"2010-04-05",
                 "AdresBilgiList":[{"BeldeBucak":"MODA","MahalleSemt":"","CaddeSokak":"BAHARİYE CD.","DisKapiNo":"5",
                 "IcKapiNo":"3","IlAdi":"İSTANBUL","IlceAdi":"KADIKÖY","IlKodu":"34"},{"MahalleSemt":"CAFERAĞA"}]})");
        const TMukellefBilgiDto m = sorgula(QStringLiteral("1234567890"));
        QVERIFY(m.Durum.Bulundu());
        QCOMPARE(m.Ad, QStringLiteral("AYŞE"));
        QCOMPARE(m.VergiDairesiKodu, QStringLiteral("34250"));
        QCOMPARE(m.KurulusTarihi, QDate(2010, 4, 5));
        QCOMPARE(m.AdresBilgiList.size(), size_t(2));
        // The first address has an empty MahalleSemt, so BeldeBucak stands in for it; the second
        // has its own value.
        QCOMPARE(TMukellefBilgiService::MahalleSemt(m.AdresBilgiList[0]), QStringLiteral("MODA"));
        QCOMPARE(TMukellefBilgiService::MahalleSemt(m.AdresBilgiList[1]), QStringLiteral("CAFERAĞA"));
        const QByteArray r = FSunucu->server().lastRequest();
        // The recorded request is raw HTTP, so the JSON body begins after the blank line, four
        // characters past the start of the separator.
        const QJsonObject govde = QJsonDocument::fromJson(r.mid(r.indexOf("\r\n\r\n") + 4)).object();
        QCOMPARE(govde.value(QStringLiteral("LicenseNo")).toString(), QStringLiteral("12345"));
        QCOMPARE(govde.value(QStringLiteral("Token")).toString(), QStringLiteral("anahtar"));
        QCOMPARE(govde.value(QStringLiteral("VknTckn")).toString(), QStringLiteral("1234567890"));
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("detay");
        QTest::newRow("no Durum") << QByteArray(R"({"Ad":"X"})") << QStringLiteral("1234567890")
                                  << QStringLiteral("sorgu durumu yok");
        // The 11-digit number passes the length check, so this row gets as far as parsing the
        // answer.
        QTest::newRow("HTML 200") << QByteArray("<html><body>Bakım</body></html>") << QStringLiteral("12345678901")
                                  << QStringLiteral("Json geçerli değil");
        // Sonuc is true here just as in the successful answer, so Bulundu cannot rest on that
        // field alone.
        QTest::newRow("not found") << QByteArray(R"({"Durum":{"Sonuc":true,"DurumKodu":"1001","HataDetayBilgisi":"Yok"}})")
                                   << QStringLiteral("1234567890") << QStringLiteral("Yok");
        QTest::newRow("9 digits") << QByteArray("{}") << QStringLiteral("123456789") << QStringLiteral("geçerli bir vergi numarası");
    }
    void failures()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, no);
        QFETCH(QString, detay);
        cevap(govde);
        const TMukellefBilgiDto m = sorgula(no);
        QVERIFY(!m.Durum.Bulundu());
        QVERIFY2(m.Durum.HataDetayBilgisi.contains(detay), qPrintable(m.Durum.HataDetayBilgisi));
        // The row without Durum does send an Ad, and it must not reach the caller as if a taxpayer
        // had been found.
        QVERIFY(m.Ad.isEmpty());
        if (no.size() == 9)
            QCOMPARE(FSunucu->server().requestCount(kYol), 0);
    }

    void refusals()
    {
        // A plain http address is reported in Durum like the other lookup failures, while an empty
        // licence number or token below already throws in the constructor.
        const TMukellefBilgiDto m = sorgula(QStringLiteral("1234567890"), QStringLiteral("http://example.invalid/api/"));
        QVERIFY(!m.Durum.Sonuc);
        QVERIFY(m.Durum.HataDetayBilgisi.contains(QStringLiteral("https")));
        QVERIFY_THROWS_EXCEPTION(Exception, TMukellefBilgiService(QString(), QStringLiteral("a"), QStringLiteral("https://x/")));
        QVERIFY_THROWS_EXCEPTION(Exception, TMukellefBilgiService(QStringLiteral("1"), QString(), QStringLiteral("https://x/")));
    }
};

QTEST_GUILESS_MAIN(TestMukellefBilgi)
#include "tst_mukellefbilgi.moc"
