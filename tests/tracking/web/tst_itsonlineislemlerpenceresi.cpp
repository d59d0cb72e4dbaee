// The drug-tracking portal window in an offscreen browser against local
// fixture pages on 127.0.0.1 (the configured portal host; "localhost", the
// same server, stands for another host): the login form gets the pharmacy's credentials only on an
// https page of the configured portal host; the expired-packs query reads
// the portal's answers and its list window deactivates only the chosen
// packs; a request that failed as a whole is shown, not an empty list.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/stock/StockFixture.h"
#include "tests/tracking/ItsStandin.h"

#include "app/wiring/Wiring.h"
#include "common/ToolsSettings.h"
#include "common/web/WebBrowserTools.h"
#include "data/ParametreService.h"
#include "data/YetkiManager.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/web/FItsOnlineIslemler.h"
#include "tracking/web/FItsOnlineIslemlerMiadiDolanlar.h"
#include "ui/GridModel.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <unistd.h>

using namespace kalmora::test;

namespace {

QByteArray girisSayfasi(bool aGirisYapildi)
{
    return QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script>function CheckLogin(){return ")
           + (aGirisYapildi ? "true" : "false")
           + QByteArrayLiteral(";}</script></head><body><form method=\"post\"><input name=\"_username\">"
                               "<input type=\"password\" name=\"_password\"></form></body></html>");
}

CannedServer::Answer sayfa(const QByteArray &aGovde)
{
    CannedServer::Answer a;
    a.body = aGovde;
    a.contentType = "text/html; charset=utf-8";
    return a;
}

CannedServer::Answer json(const QJsonArray &aSatirlar)
{
    CannedServer::Answer a;
    a.body = QJsonDocument(QJsonObject{{"sEcho", 2},
                                       {"iTotalRecords", aSatirlar.size()},
                                       {"iTotalDisplayRecords", aSatirlar.size()},
                                       {"aaData", aSatirlar}})
                 .toJson(QJsonDocument::Compact);
    a.contentType = "application/json";
    return a;
}

const QString kUrunlerYolu = QStringLiteral(
    "/ExpiredProduct/GetExpiredDrugList?gtin=&sEcho=2&iColumns=4&iDisplayStart=0&iDisplayLength=10000");
const QString kPaketlerYolu = QStringLiteral(
    "/ExpiredProduct/GetExpiredProductList?gtin=08690000400013&sEcho=2&iColumns=4&iDisplayStart=0&iDisplayLength=3");

} // namespace

class tst_ItsOnlineIslemlerPenceresi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    QTemporaryDir m_klasor;
    TestCertificate m_sertifika = TestCertificate::make(m_klasor.path());
    std::unique_ptr<ServerThread> m_https, m_http;
    TItsStandin m_its;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    THookRegistration m_istemci;

    QString portal(const QString &aYol) const
    {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(m_https->server().port).arg(aYol);
    }
    QString baska(const QString &aYol) const
    {
        return QStringLiteral("https://localhost:%1%2").arg(m_https->server().port).arg(aYol);
    }

    // The window on aAdres, the fixture's certificate (and only it) accepted.
    std::unique_ptr<TFItsOnlineIslemler> pencere(const QString &aAdres)
    {
        auto w = std::make_unique<TFItsOnlineIslemler>();
        const QSslCertificate bizim = m_sertifika.certificate;
        connect(w->WebBrowser()->page(), &QWebEnginePage::certificateError, w.get(),
                [bizim](const QWebEngineCertificateError &aHata) {
                    QWebEngineCertificateError hata = aHata;
                    if (!hata.certificateChain().isEmpty() && hata.certificateChain().first() == bizim)
                        hata.acceptCertificate();
                    else
                        hata.rejectCertificate();
                });
        w->SetItsAdres(aAdres);
        return w;
    }
    QString deger(TFItsOnlineIslemler &w, const QString &aAd)
    {
        return WebBrowserTools::ExecuteJavaScriptSync(
            w.WebBrowser(), QStringLiteral("document.getElementsByName('%1')[0].value").arg(aAd));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!m_sertifika.certificate.isNull() && m_its.Hazir(), "openssl could not make the test certificate");
        m_db.Open();
        d.OpenOn(m_db.db);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        {
            TEczaneParametreleriService service;
            std::unique_ptr<TEczaneParametreleri> p = service.LoadParametre();
            p->UserName = QStringLiteral("eczane'1");
            p->Password = QStringLiteral("gizli\"parola");
            service.SaveParametre(*p);
        }
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        m_https = std::make_unique<ServerThread>(m_sertifika.serverTls);
        m_http = std::make_unique<ServerThread>();
        Tools::SaveLocalSettingAsString(QStringLiteral("ItsPortalAdresi"), portal(QStringLiteral("/")));
        for (CannedServer *s : {&m_https->server(), &m_http->server()}) {
            s->setAnswer(QStringLiteral("/hesap_yonetimi/giris"), sayfa(girisSayfasi(false)));
            s->setAnswer(QStringLiteral("/urunler/liste"), sayfa(girisSayfasi(false)));
            s->setAnswer(QStringLiteral("/ana"), sayfa(girisSayfasi(true)));
        }
        CannedServer::Answer yonlen;
        yonlen.status = 302;
        yonlen.headers = "Location: " + baska(QStringLiteral("/hesap_yonetimi/giris")).toUtf8() + "\r\n";
        m_https->server().setAnswer(QStringLiteral("/yonlen"), yonlen);
        m_its.Baslat();
        m_istemci = TakipIstemcileri::ItsIslemleriServiceFactory.Install(
            [this]() -> std::unique_ptr<IItsIslemleriService> { return m_its.Istemci(); });
    }
    void cleanupTestCase()
    {
        m_istemci.Reset();
        m_its.Durdur();
        m_https.reset();
        m_http.reset();
        m_wiring.reset();
        d.Close();
        m_db.Close();
    }

    void credentialsOnlyOnThePortalHost_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("sonAdres");
        QTest::addColumn<bool>("doldurulur");
        QTest::newRow("the portal's login page") << portal(QStringLiteral("/hesap_yonetimi/giris"))
                                                 << portal(QStringLiteral("/hesap_yonetimi/giris")) << true;
        QTest::newRow("a login page on another host") << baska(QStringLiteral("/hesap_yonetimi/giris"))
                                                      << baska(QStringLiteral("/hesap_yonetimi/giris")) << false;
        const QString http = QStringLiteral("http://127.0.0.1:%1/hesap_yonetimi/giris").arg(m_http->server().port);
        QTest::newRow("the login page over http") << http << http << false;
        QTest::newRow("a redirect to a foreign host") << portal(QStringLiteral("/yonlen"))
                                                      << baska(QStringLiteral("/hesap_yonetimi/giris")) << false;
        QTest::newRow("another page of the portal") << portal(QStringLiteral("/urunler/liste"))
                                                    << portal(QStringLiteral("/urunler/liste")) << false;
    }
    void credentialsOnlyOnThePortalHost()
    {
        QFETCH(QString, adres);
        QFETCH(QString, sonAdres);
        QFETCH(bool, doldurulur);
        auto w = pencere(adres);
        QSignalSpy denetlendi(w.get(), &TFItsOnlineIslemler::GirisSayfasiDenetlendi);
        w->show();
        QVERIFY(denetlendi.wait(30000));
        QCOMPARE(denetlendi.last().at(0).toUrl(), QUrl(sonAdres));
        QCOMPARE(denetlendi.last().at(1).toBool(), doldurulur);
        QCOMPARE(w->IEAddress()->text(), QUrl(sonAdres).toString());
        QCOMPARE(deger(*w, QStringLiteral("_username")), doldurulur ? QStringLiteral("eczane'1") : QString());
        QCOMPARE(deger(*w, QStringLiteral("_password")), doldurulur ? QStringLiteral("gizli\"parola") : QString());
    }

    // Three expired packs listed; one chosen: the deactivation carries it
    // alone, after the question that names the count.
    void expiredPacksAndTheChosenDeactivation()
    {
        m_https->server().setAnswer(kUrunlerYolu, json(QJsonArray{QJsonArray{"08690000400013", "ESKİ İLAÇ", 3}}));
        m_https->server().setAnswer(kPaketlerYolu,
                                    json(QJsonArray{QJsonArray{"08690000400013", "M1", "L1", "31-01-2026"},
                                                    QJsonArray{"08690000400013", "M2", "L1", "28-02-2026"},
                                                    QJsonArray{"08690000400013", "M3", "L2", "31-03-2026"}}));
        auto w = pencere(portal(QStringLiteral("/ana")));
        QSignalSpy denetlendi(w.get(), &TFItsOnlineIslemler::GirisSayfasiDenetlendi);
        w->show();
        QVERIFY(denetlendi.wait(30000));

        auto kayit = std::make_shared<TInteractionRecord>();
        kayit->Answers.push_back(mrYes);
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        int listelenen = 0;
        QString govde;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("ITS Online İşlemler Miadı Dolan Ürünler Listesi"), QString(),
                       [&](QWidget *aDialog) {
                           auto *liste = aDialog->findChild<TFItsOnlineIslemlerMiadiDolanlar *>();
                           if (!liste)
                               liste = qobject_cast<TFItsOnlineIslemlerMiadiDolanlar *>(aDialog);
                           QVERIFY(liste);
                           listelenen = liste->Liste()->rowCount();
                           liste->Liste()->SetMarked(1, true);
                           liste->Button(QStringLiteral("btnITSOnay"))->trigger();
                           govde = QString::fromUtf8(m_its.server().lastBody(QStringLiteral("/deaktivasyon")));
                           liste->CloseWindow();
                       });
        w->Button(QStringLiteral("btnMiadiDolanListesi"))->trigger();
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(listelenen, 3);
        QCOMPARE(int(w->ResultList().size()), 3);
        QCOMPARE(w->ResultList()[2].UrunAdi, QStringLiteral("ESKİ İLAÇ"));
        QCOMPARE(w->ResultList()[2].SKT, QDate(2026, 3, 31));
        QVERIFY(kayit->Texts(QStringLiteral("question"))
                    .contains(QStringLiteral("Onay|Seçtiğiniz 1 karekod için Zayiat Bildirimi İTS Onay işlemi "
                                             "yapılacaktır.\r\nONAYLIYOR MUSUNUZ ?")));
        QVERIFY2(govde.contains(QStringLiteral("M2")), qPrintable(govde));
        QVERIFY2(!govde.contains(QStringLiteral("M1")) && !govde.contains(QStringLiteral("M3")), qPrintable(govde));
    }

    void failedRequestIsShown_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("server error") << 500 << QStringLiteral("Hata|İTS portalı isteği kabul etmedi (HTTP 500)");
        QTest::newRow("login page instead of data") << 200 << QStringLiteral("Hata|İTS portalının cevabı okunamadı");
    }
    void failedRequestIsShown()
    {
        QFETCH(int, durum);
        QFETCH(QString, mesaj);
        CannedServer::Answer a = sayfa(girisSayfasi(false));
        a.status = durum;
        m_https->server().setAnswer(kUrunlerYolu, a);
        auto w = pencere(portal(QStringLiteral("/ana")));
        QSignalSpy denetlendi(w.get(), &TFItsOnlineIslemler::GirisSayfasiDenetlendi);
        w->show();
        QVERIFY(denetlendi.wait(30000));
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        w->Button(QStringLiteral("btnMiadiDolanListesi"))->trigger();
        const QStringList mesajlar = kayit->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), 1);
        QVERIFY2(mesajlar.first().startsWith(mesaj), qPrintable(mesajlar.first()));
        QVERIFY(w->ResultList().empty());
    }

    void queriesNeedTheLogin()
    {
        const int once = m_https->server().requestCount(kUrunlerYolu);
        auto w = pencere(portal(QStringLiteral("/urunler/liste")));
        QSignalSpy denetlendi(w.get(), &TFItsOnlineIslemler::GirisSayfasiDenetlendi);
        w->show();
        QVERIFY(denetlendi.wait(30000));
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        w->Button(QStringLiteral("btnMiadiDolanListesi"))->trigger();
        QCOMPARE(kayit->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Online işlemlere giriş yapmalısınız.")});
        QCOMPARE(m_https->server().requestCount(kUrunlerYolu), once);
    }
};

int main(int argc, char **argv)
{
    // The web engine needs these before the application object exists.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tst_ItsOnlineIslemlerPenceresi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_itsonlineislemlerpenceresi.moc"
