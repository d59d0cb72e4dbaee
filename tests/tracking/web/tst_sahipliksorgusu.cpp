// The data-matrix screen's ownership query in an offscreen browser against
// fixture pages of ours on 127.0.0.1: the login page gets the credentials
// (quotes intact) only over https on the query's own host, and once; the
// query page gets the pack; the result page's cells come back; a page of
// another host, plain http and a refused login end with a Turkish message
// and no credentials sent.

#include "tests/common/web/WebEngineTestMain.h"
#include "tests/common/web/SertifikaKabulu.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"

#include "common/ToolsSettings.h"
#include "tracking/web/SahiplikSorgusu.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace kalmora::test;

namespace {

CannedServer::Answer sayfa(const QByteArray &aGovde)
{
    CannedServer::Answer a;
    a.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + aGovde + "</body></html>";
    a.contentType = "text/html; charset=utf-8";
    return a;
}

const QByteArray kGiris = "<form method=\"post\" action=\"/giris\"><input name=\"username\">"
                          "<input type=\"password\" name=\"password\" id=\"login_password\">"
                          "<input type=\"submit\" value=\"Giriş Yap\"></form>";
const QByteArray kSorgu = "<h1>Ürün Sorgulama</h1><form action=\"/yanlis\"><input value=\"Sorgula\" type=\"submit\"></form>"
                          "<form></form><form method=\"post\" action=\"/sonuc\"><input name=\"gtin\"><input name=\"sn\">"
                          "<input type=\"submit\" value=\"Sorgula\"></form>";
const QByteArray kSonuc = "<p>GTIN - SN</p><table></table><table></table><table></table><table></table>"
                          "<table><tr><td>GÖNDEREN DEPO 8680000000077</td><td></td>"
                          "<td>ALICI ECZANE (8680009998887)<br>BURSA<br>a@b.tr<br>0224 1</td></tr></table>";

QString alan(const QByteArray &aGovde, const QString &aAd)
{
    return QUrlQuery(QString::fromUtf8(aGovde).replace(u'+', u' ')).queryItemValue(aAd, QUrl::FullyDecoded);
}

} // namespace

class tst_SahiplikSorgusu : public QObject {
    Q_OBJECT
    QTemporaryDir m_klasor;
    TestCertificate m_sertifika = TestCertificate::make(m_klasor.path());
    std::unique_ptr<ServerThread> m_https, m_http;

    QString https(const QString &aYol, const QString &aHost = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("https://%1:%2%3").arg(aHost).arg(m_https->server().port).arg(aYol);
    }

    struct TSonuc {
        bool Geldi = false;
        QStringList Hucreler;
        QString Hata;
    };

    // Asks once from aBaslangic and waits for the answer (bounded).
    TSonuc sor(const QString &aBaslangic)
    {
        QWidget sahip;
        TSahiplikSorgusu sorgu(&sahip);
        sertifikayiKabulEt(sorgu.View(), m_sertifika.certificate);
        sahip.show();
        TSonuc s;
        sorgu.Sorgula(aBaslangic, QStringLiteral("eczane'1"), QStringLiteral("gizli\"parola"), QStringLiteral("08690000700019"),
                      QStringLiteral("KS'1"),
                      [&s](const QStringList &aHucreler) {
                          s.Geldi = true;
                          s.Hucreler = aHucreler;
                      },
                      [&s](const QString &aHata) {
                          s.Geldi = true;
                          s.Hata = aHata;
                      });
        if (!QTest::qWaitFor([&s] { return s.Geldi; }, 30000))
            s.Hata = QStringLiteral("cevap gelmedi");
        return s;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!m_sertifika.certificate.isNull(), "openssl could not make the test certificate");
        m_https = std::make_unique<ServerThread>(m_sertifika.serverTls);
        m_http = std::make_unique<ServerThread>();
        Tools::SaveLocalSettingAsString(QStringLiteral("ItsPortalAdresi"), https(QStringLiteral("/")));
        for (CannedServer *s : {&m_https->server(), &m_http->server()}) {
            s->setAnswer(QStringLiteral("/baslat"), sayfa(kGiris));
            s->setAnswer(QStringLiteral("/giris"), sayfa(kSorgu));
            s->setAnswer(QStringLiteral("/sorgu"), sayfa(kSorgu));
            s->setAnswer(QStringLiteral("/sonuc"), sayfa(kSonuc));
            s->setAnswer(QStringLiteral("/reddet"), sayfa(kGiris));
        }
        CannedServer::Answer yonlen;
        yonlen.status = 302;
        yonlen.headers = "Location: " + https(QStringLiteral("/baslat"), QStringLiteral("localhost")).toUtf8() + "\r\n";
        m_https->server().setAnswer(QStringLiteral("/yonlen"), yonlen);
    }
    void cleanupTestCase()
    {
        m_https.reset();
        m_http.reset();
    }

    // Login, query, result: the credentials and the pack as typed, the
    // query in the third form, the cells with their line breaks.
    void loginQueryResult()
    {
        const int girisler = m_https->server().requestCount(QStringLiteral("/giris"));
        const TSonuc s = sor(https(QStringLiteral("/baslat")));
        QCOMPARE(s.Hata, QString());
        QCOMPARE(s.Hucreler, (QStringList{"GÖNDEREN DEPO 8680000000077", "", "ALICI ECZANE (8680009998887)\nBURSA\na@b.tr\n0224 1"}));
        QCOMPARE(m_https->server().requestCount(QStringLiteral("/giris")), girisler + 1);
        QCOMPARE(alan(m_https->server().lastBody(QStringLiteral("/giris")), QStringLiteral("username")), QStringLiteral("eczane'1"));
        QCOMPARE(alan(m_https->server().lastBody(QStringLiteral("/giris")), QStringLiteral("password")), QStringLiteral("gizli\"parola"));
        QCOMPARE(alan(m_https->server().lastBody(QStringLiteral("/sonuc")), QStringLiteral("gtin")), QStringLiteral("08690000700019"));
        QCOMPARE(alan(m_https->server().lastBody(QStringLiteral("/sonuc")), QStringLiteral("sn")), QStringLiteral("KS'1"));
        QCOMPARE(m_https->server().requestCount(QStringLiteral("/yanlis")), 0);
    }

    // Without a login the query page is filled at once; the portal's
    // public page is the start when the pharmacy has no address of its own.
    void queryWithoutLogin()
    {
        const TSonuc s = sor(https(QStringLiteral("/sorgu")));
        QCOMPARE(s.Hata, QString());
        QCOMPARE(s.Hucreler.value(0), QStringLiteral("GÖNDEREN DEPO 8680000000077"));

        m_https->server().setAnswer(QStringLiteral("/its-os/index.php?"), sayfa(kSorgu));
        const int once = m_https->server().requestCount(QStringLiteral("/its-os/index.php?"));
        const TSonuc p = sor(QString());
        QCOMPARE(p.Hata, QString());
        QCOMPARE(m_https->server().requestCount(QStringLiteral("/its-os/index.php?")), once + 1);
    }

    // A login page of another host, over plain http, or the login page
    // again after the credentials: a message, and the credentials never sent
    // (or sent once).
    void refusedLogins_data()
    {
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QString>("hata");
        QTest::newRow("another host") << "yonlen" << "İTS giriş sayfası ürün sorgulama adresinin güvenli (https) sayfası değil; kullanıcı bilgileri girilmedi.";
        QTest::newRow("plain http") << "http" << "İTS giriş sayfası ürün sorgulama adresinin güvenli (https) sayfası değil; kullanıcı bilgileri girilmedi.";
        QTest::newRow("refused") << "reddet" << "İTS portalına giriş yapılamadı. Kullanıcı adı ve şifreyi kontrol ediniz.";
    }
    void refusedLogins()
    {
        QFETCH(QString, baslangic);
        QFETCH(QString, hata);
        if (baslangic == QLatin1String("reddet")) // the login's answer is the login page again
            m_https->server().setAnswer(QStringLiteral("/giris"), sayfa(kGiris));
        const auto geri = qScopeGuard([this] { m_https->server().setAnswer(QStringLiteral("/giris"), sayfa(kSorgu)); });
        const int https = m_https->server().requestCount(QStringLiteral("/giris"));
        const int http = m_http->server().requestCount(QStringLiteral("/giris"));
        const QString adres = baslangic == QLatin1String("http")
            ? QStringLiteral("http://127.0.0.1:%1/baslat").arg(m_http->server().port)
            : this->https(baslangic == QLatin1String("yonlen") ? QStringLiteral("/yonlen") : QStringLiteral("/baslat"));
        const TSonuc s = sor(adres);
        QCOMPARE(s.Hata, hata);
        QCOMPARE(m_http->server().requestCount(QStringLiteral("/giris")), http);
        QCOMPARE(m_https->server().requestCount(QStringLiteral("/giris")) - https,
                 baslangic == QLatin1String("reddet") ? 1 : 0);
    }
};

KALMORA_WEBENGINE_TEST_MAIN(tst_SahiplikSorgusu)
#include "tst_sahipliksorgusu.moc"
