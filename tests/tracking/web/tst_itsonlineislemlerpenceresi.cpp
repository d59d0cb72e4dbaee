// The drug-tracking portal window in an offscreen browser against local
// fixture pages on 127.0.0.1 (the configured portal host; "localhost", the
// same server, stands for another host): the login form gets the pharmacy's credentials only on an
// https page of the configured portal host; the expired-packs query reads
// the portal's answers and its list window deactivates only the chosen
// packs; a request that failed as a whole is shown, not an empty list.

#include "tests/common/web/WebEngineTestMain.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/stock/StockFixture.h"
#include "tests/tracking/ItsStandin.h"

#include "app/wiring/Wiring.h"
#include "common/ToolsSettings.h"
#include "common/web/PageDriver.h"
#include "data/ParametreService.h"
#include "data/YetkiManager.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/web/FItsOnlineIslemler.h"
#include "tracking/web/FItsOnlineIslemlerMiadiDolanlar.h"
#include "tracking/web/FItsOnlineIslemlerSKTYaklasanlar.h"
#include "tests/ui/UiTestSupport.h"
#include "common/web/PortalProfili.h"
#include "tracking/ItsOnlineIslemler.h"
#include "tracking/StokAffi.h"
#include "common/widgets/ProgressForms.h"
#include "common/widgets/WidgetInteraction.h"
#include "ui/GridModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QWebEngineProfile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>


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
const QString kSktYolu = QStringLiteral(
    "/Report/GetExpiredInYearReport?sEcho=1&iColumns=4&iDisplayStart=0&iDisplayLength=10000&mDataProp_0=0"
    "&mDataProp_1=1&mDataProp_2=2&mDataProp_3=3&bSortable_0=true&bSortable_1=false&bSortable_2=true&bSortable_3=true"
    "&iSortCol_0=0&sSortDir_0=asc&iSortingCols=1&iDisplayLength=10000");
const QString kTransferYolu = QStringLiteral(
    "/Product/GetProductInBetween?gtin=&sEcho=2&iColumns=9&iDisplayStart=0&iDisplayLength=10000&startDate=&endDate="
    "&stakeholderType=&stakeholderGln=");
const QString kTransferUrunYolu = QStringLiteral(
    "/Product/GetInBetweenProductDrugsList?iColumns=4&iDisplayStart=0&iDisplayLength=10000&previousGln=8680000000011"
    "&lastGln=8680000000099&transferDate=05.03.2026%2000%3A00%3A00");
const QString kExcelYolu = QStringLiteral(
    "/Product/ExportInBetweenProductUnitToExcel?previousGln=8680000000011&lastGln=8680000000099&type="
    "&gtin=08690000600017&transferDate=05.03.2026%2000%3A00%3A00&startDate=&endDate=");

// Records as TRecordingInteraction does, but long work runs behind the
// window stack's own progress window (with its stop button).
class TPencereliKayit : public TRecordingInteraction {
public:
    using TRecordingInteraction::TRecordingInteraction;
    void RunJob(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                const std::function<void(IProgress &)> &aWork) override
    {
        TWidgetInteraction().RunJob(aCaption, aInfo, aMax, aAbortable, aWork);
    }
};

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
    THookRegistration m_istemci, m_arkaPlanIstemcisi;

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
    // A window on the portal's page aYol, its look at the page done; null when it never looked.
    std::unique_ptr<TFItsOnlineIslemler> denetlenmis(const QString &aYol)
    {
        auto w = pencere(portal(aYol));
        QSignalSpy denetlendi(w.get(), &TFItsOnlineIslemler::GirisSayfasiDenetlendi);
        w->show();
        if (!denetlendi.wait(30000))
            return nullptr;
        return w;
    }
    // A window on the portal's logged-in page.
    std::unique_ptr<TFItsOnlineIslemler> girisli() { return denetlenmis(QStringLiteral("/ana")); }
    // The portal's expired products: one product with three packs of the
    // serials given (lots L1, L1, L2; expiries the ends of January to March 2026).
    void ucPaketliUrun(const char *aSeri1, const char *aSeri2, const char *aSeri3)
    {
        m_https->server().setAnswer(kUrunlerYolu, json(QJsonArray{QJsonArray{"08690000400013", "ESKİ İLAÇ", 3}}));
        m_https->server().setAnswer(kPaketlerYolu,
                                    json(QJsonArray{QJsonArray{"08690000400013", aSeri1, "L1", "31-01-2026"},
                                                    QJsonArray{"08690000400013", aSeri2, "L1", "28-02-2026"},
                                                    QJsonArray{"08690000400013", aSeri3, "L2", "31-03-2026"}}));
    }
    // The expired list window that a dialog is or holds.
    static TFItsOnlineIslemlerMiadiDolanlar *miadiDolanlar(QWidget *aDialog)
    {
        auto *liste = aDialog->findChild<TFItsOnlineIslemlerMiadiDolanlar *>();
        return liste ? liste : qobject_cast<TFItsOnlineIslemlerMiadiDolanlar *>(aDialog);
    }
    QString deger(TFItsOnlineIslemler &w, const QString &aAd)
    {
        TPageDriver surucu(w.WebBrowser());
        QString cevap;
        QSignalSpy bitti(&surucu, &TPageDriver::Finished);
        surucu.Run(QStringLiteral("document.getElementsByName('%1')[0].value").arg(aAd),
                   [&cevap](const QString &aCevap) { cevap = aCevap; });
        return bitti.wait(10000) ? cevap : QStringLiteral("<cevap yok>");
    }
    // Presses a button of the portal window; true once its work ended.
    static bool bas(TFItsOnlineIslemler &w, const QString &aButon)
    {
        QSignalSpy bitti(&w, &TFItsOnlineIslemler::KomutBitti);
        w.Button(aButon)->trigger();
        return !bitti.isEmpty() || bitti.wait(60000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!m_sertifika.certificate.isNull() && m_its.Hazir(), "openssl could not make the test certificate");
        m_db.Open();
        d.OpenOn(m_db.db);
        d.BelgeNumarasi(QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZY"));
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
        m_arkaPlanIstemcisi = StokAffi::ArkaPlanIstemcisi.Install(
            [this]() -> std::unique_ptr<IItsIslemleriService> { return m_its.Istemci(); });
    }
    void cleanupTestCase()
    {
        closeShownWindows();
        m_arkaPlanIstemcisi.Reset();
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

    // Three expired packs listed; the deactivation carries the chosen ones
    // alone, after the question that names their count; a refused pack opens
    // the result window, an accepted request the success pop-up.
    void chosenPacksOnlyAreDeactivated_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<QList<int>>("secilen");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QString>("soru");
        QTest::addColumn<QString>("sebep");
        QTest::addColumn<QStringList>("giden");
        QTest::addColumn<QString>("sonuc"); // "bildirim", "pencere", "hata" or empty
        QTest::newRow("Onay (40), one of three")
            << "btnITSOnay" << QList<int>{1} << int(mrYes)
            << "Seçtiğiniz 1 karekod için Zayiat Bildirimi İTS Onay işlemi yapılacaktır.\r\nONAYLIYOR MUSUNUZ ?" << "40"
            << QStringList{"M2"} << "bildirim";
        QTest::newRow("Imha (30), two in the order chosen")
            << "btnITSImha" << QList<int>{2, 0} << int(mrYes)
            << "Seçtiğiniz 2 karekod için İmha Bildirimi işlemi yapılacaktır.\r\nONAYLIYOR MUSUNUZ ?" << "30"
            << QStringList{"HM3", "M1"} << "pencere";
        QTest::newRow("Sistemden Çıkarma (10)")
            << "btnITSSistemdenCikarma" << QList<int>{0} << int(mrYes)
            << "Seçtiğiniz 1 karekod için Sistemden Çıkarma işlemi yapılacaktır.\r\nONAYLIYOR MUSUNUZ ?" << "10"
            << QStringList{"M1"} << "bildirim";
        QTest::newRow("drug tracking down")
            << "btnITSOnay" << QList<int>{0} << int(mrYes)
            << "Seçtiğiniz 1 karekod için Zayiat Bildirimi İTS Onay işlemi yapılacaktır.\r\nONAYLIYOR MUSUNUZ ?" << "40"
            << QStringList{"M1"} << "hata";
        QTest::newRow("answered No") << "btnITSOnay" << QList<int>{0, 1, 2} << int(mrNo)
                                     << "Seçtiğiniz 3 karekod için Zayiat Bildirimi İTS Onay işlemi yapılacaktır.\r\nONAYLIYOR MUSUNUZ ?"
                                     << QString() << QStringList{} << QString();
        QTest::newRow("nothing chosen") << "btnITSImha" << QList<int>{} << int(mrYes) << QString() << QString()
                                        << QStringList{} << QString();
    }
    void chosenPacksOnlyAreDeactivated()
    {
        QFETCH(QString, buton);
        QFETCH(QList<int>, secilen);
        QFETCH(int, cevap);
        QFETCH(QString, soru);
        QFETCH(QString, sebep);
        QFETCH(QStringList, giden);
        QFETCH(QString, sonuc);
        ucPaketliUrun("M1", "M2", "HM3");
        auto w = girisli();
        QVERIFY(w);
        const int once = m_its.server().requestCount(QStringLiteral("/deaktivasyon"));
        if (sonuc == QLatin1String("hata"))
            m_its.server().enqueue(QStringLiteral("/deaktivasyon"), {503, "kapalı"});
        auto kayit = std::make_shared<TInteractionRecord>();
        kayit->Answers.push_back(cevap);
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        int listelenen = 0;
        bool sonucPenceresi = false;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("ITS Online İşlemler Miadı Dolan Ürünler Listesi"), QString(), [&](QWidget *aDialog) {
            auto *liste = miadiDolanlar(aDialog);
            QVERIFY(liste);
            listelenen = liste->Liste()->rowCount();
            for (int r : secilen)
                liste->Liste()->SetMarked(r, true);
            TDialogAnswers sonucDialog;
            if (sonuc == QLatin1String("pencere"))
                sonucDialog.expect(QStringLiteral("Its Sonuç"), QString(), [&](QWidget *aSonuc) {
                    sonucPenceresi = true;
                    aSonuc->close();
                });
            liste->Button(buton)->trigger();
            liste->CloseWindow();
        });
        QVERIFY(bas(*w, QStringLiteral("btnMiadiDolanListesi")));
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(listelenen, 3);
        QCOMPARE(w->ResultList()[2].UrunAdi, QStringLiteral("ESKİ İLAÇ"));
        QCOMPARE(w->ResultList()[2].SKT, QDate(2026, 3, 31));
        QCOMPARE(kayit->Texts(QStringLiteral("question")),
                 soru.isEmpty() ? QStringList{} : QStringList{QStringLiteral("Onay|") + soru});
        if (secilen.isEmpty())
            QCOMPARE(kayit->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Uyarı|Karekod seçmediniz.")});
        if (giden.isEmpty()) {
            QCOMPARE(m_its.server().requestCount(QStringLiteral("/deaktivasyon")), once);
            return;
        }
        QCOMPARE(m_its.server().requestCount(QStringLiteral("/deaktivasyon")), once + 1);
        const QByteArray govde = m_its.server().lastBody(QStringLiteral("/deaktivasyon"));
        QCOMPARE(QJsonDocument::fromJson(govde).object().value(QLatin1String("ds")).toString(), sebep);
        QStringList seriler;
        for (const QJsonValue &v : ItsUrunleri(govde))
            seriler << v.toObject().value(QLatin1String("sn")).toString();
        QCOMPARE(seriler, giden);
        QCOMPARE(sonucPenceresi, sonuc == QLatin1String("pencere"));
        QCOMPARE(kayit->Texts(QStringLiteral("notification")).contains(QStringLiteral("İTS Bildirimi|İTS Bildirim Başarılı!")),
                 sonuc == QLatin1String("bildirim"));
        const QStringList mesajlar = kayit->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), sonuc == QLatin1String("hata") ? 1 : 0);
        if (sonuc == QLatin1String("hata"))
            QVERIFY2(mesajlar.first().startsWith(QStringLiteral("Hata|İTS bildirimi yapılamadı!")), qPrintable(mesajlar.first()));
    }

    // The deactivation's requests go from a worker behind a progress window
    // that tells the packs and requests; its stop button, pressed while the
    // first request waits for drug tracking, ends the run before the second:
    // the unsent packs are shown in the result window.
    void deactivationProgressAndStop()
    {
        std::vector<TItsOnlineIslemlerSeriDto> paketler;
        for (int i = 0; i < 401; ++i)
            paketler.push_back({QStringLiteral("ESKİ İLAÇ"), QStringLiteral("08690000400013"), QStringLiteral("D%1").arg(i),
                                QStringLiteral("L1"), QDate(2026, 1, 31)});
        const QString yol = QStringLiteral("/deaktivasyon");
        const int once = m_its.server().requestCount(yol);
        // The first request is held until the test lets it go (bounded).
        auto geldi = std::make_shared<QSemaphore>(), birak = std::make_shared<QSemaphore>();
        m_its.server().setResponder(yol, [geldi, birak](const QByteArray &aGovde) {
            geldi->release();
            birak->tryAcquire(1, 10000);
            return ItsPaketKurali(aGovde);
        });
        const auto eskiCevap = qScopeGuard([this, yol, birak] {
            birak->release(100);
            m_its.server().setResponder(yol, ItsPaketKurali);
        });
        auto kayit = std::make_shared<TInteractionRecord>();
        kayit->Answers.push_back(mrYes);
        Tools::TInteractionScope kapsam(std::make_unique<TPencereliKayit>(kayit));
        const ItsOnlineIslemler::TDeaktivasyon &islem = ItsOnlineIslemler::Deaktivasyonlar()[0];
        QString bilgi;
        bool durduruldu = false, sonucPenceresi = false;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("ITS Online İşlemler"), QStringLiteral("işlemi için karekodlar ITS'ye gönderiliyor"),
                       [&](QWidget *aDialog) {
                           auto *form = qobject_cast<TFProgress *>(aDialog);
                           QVERIFY(form);
                           auto *bak = new QTimer(form);
                           connect(bak, &QTimer::timeout, form, [&, form, bak] {
                               // The client's own text, while its first request is out.
                               if (!form->lblInfo->text().startsWith(QStringLiteral("Deaktivasyon")) || !geldi->tryAcquire())
                                   return;
                               bak->stop();
                               bilgi = form->lblInfo->text();
                               QVERIFY(form->btnAbort->isVisible());
                               QTest::mouseClick(form->btnAbort, Qt::LeftButton);
                               durduruldu = true;
                               birak->release();
                           });
                           bak->start(10);
                       });
        dialogs.expect(QStringLiteral("Its Sonuç"), QString(), [&](QWidget *aSonuc) {
            sonucPenceresi = true;
            aSonuc->close();
        });
        auto liste = std::make_unique<TFItsOnlineIslemlerMiadiDolanlar>();
        liste->SetResultListPointer(reinterpret_cast<quintptr>(&paketler));
        liste->show();
        liste->Button(QStringLiteral("btnSelectAll"))->trigger();
        QCOMPARE(liste->Liste()->MarkedRows().size(), 401);
        liste->Button(islem.Buton)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(sonucPenceresi, 10000);
        QVERIFY(dialogs.allAnswered());
        QVERIFY(durduruldu);
        QCOMPARE(bilgi, QStringLiteral("Deaktivasyon İşlemi Yapılıyor...401 adet karekod 2 parça halinde gönderiliyor."));
        QCOMPARE(m_its.server().requestCount(yol), once + 1);
        QCOMPARE(ItsUrunleri(m_its.server().lastBody(yol)).size(), 400);
        QCOMPARE(kayit->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|") + ItsOnlineIslemler::DeaktivasyonSorusu(islem, 401)});
        QVERIFY(kayit->Texts(QStringLiteral("message")).isEmpty());
    }

    // The chosen packs onto today's wastage document; nothing chosen is
    // refused; a pack already written off is reported in the file.
    void wastageFromTheListWindow()
    {
        ucPaketliUrun("Z1", "Z2", "Z3");
        auto w = girisli();
        QVERIFY(w);
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        kayit->Answers = {mrYes, mrYes};
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("ITS Online İşlemler Miadı Dolan Ürünler Listesi"), QString(), [&](QWidget *aDialog) {
            auto *liste = miadiDolanlar(aDialog);
            QVERIFY(liste);
            liste->Button(QStringLiteral("btnZaiyatAktar"))->trigger();
            liste->Liste()->SetMarked(2, true);
            liste->Liste()->SetMarked(0, true);
            liste->Button(QStringLiteral("btnZaiyatAktar"))->trigger();
            liste->Button(QStringLiteral("btnSelectNone"))->trigger();
            liste->Liste()->SetMarked(0, true);
            liste->Button(QStringLiteral("btnZaiyatAktar"))->trigger();
            liste->CloseWindow();
        });
        QVERIFY(bas(*w, QStringLiteral("btnMiadiDolanListesi")));
        QVERIFY(dialogs.allAnswered());
        const QString dosya = QDir(Tools::GetRunningPath()).filePath(QStringLiteral("AktarilamayanSeriler.txt"));
        QCOMPARE(kayit->Texts(QStringLiteral("message")),
                 (QStringList{QStringLiteral("Uyarı|Karekod seçmediniz."),
                              QStringLiteral("Uyarı|Aktarılamayan seriler \r\n") + dosya + QStringLiteral("\r\nkaydedilmiştir.")}));
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(SM.SERI_NO, ',' ORDER BY SM.SERI_NO) FROM SERI_MIAD_HAREKET SMH "
                                        "JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID WHERE SMH.HAREKET_FIS_TIPI = $1"),
                         {int(sftZayiat)})
                     .toString(),
                 QStringLiteral("Z1,Z3"));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(DISTINCT STOK_FIS_ID) FROM STOK_HAREKET WHERE FIS_TIPI = $1"),
                         {int(sftZayiat)})
                     .toInt(),
                 1);
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("01086900004000132" "1Z1" "17260131" "10L1\r\n"));
    }

    // Named from the system's products (or "Ürün bulunamadı."), by name and
    // the latest expiry first; a second query leaves the first window's list.
    void expiringPacksWindow()
    {
        d.Urun(QStringLiteral("8690000500010"), QStringLiteral("BİLİNEN SKT İLACI"));
        m_https->server().setAnswer(kSktYolu, json(QJsonArray{QJsonArray{"08690000999990", "Y9", "L9", "30.11.2026"},
                                                              QJsonArray{"08690000500010", "Y1", "L1", "31.10.2026"},
                                                              QJsonArray{"08690000500010", "Y2", "L1", "31.12.2026"}}));
        auto w = girisli();
        QVERIFY(w);
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        QVERIFY(bas(*w, QStringLiteral("btnSKTYaklasan")));
        auto *ilk = acikPencere<TFItsOnlineIslemlerSKTYaklasanlar>();
        QVERIFY(ilk);
        QCOMPARE(ilk->windowTitle(), QStringLiteral("ITS Online İşlemler SKT'si Yaklaşan Ürünler Listesi"));
        QStringList basliklar;
        for (const auto &c : ilk->Liste()->Columns())
            if (c.Visible)
                basliklar << c.Caption;
        QCOMPARE(basliklar, (QStringList{"Ürün Adı", "Barkod", "Seri No", "Parti No", "Son Kullanma Tarihi"}));
        QCOMPARE(ilk->Liste()->rowCount(), 3);
        QStringList sira;
        for (int r = 0; r < 3; ++r)
            sira << ilk->Liste()->FieldValue(r, QStringLiteral("UrunAdi")).toString() + u'/'
                        + ilk->Liste()->FieldValue(r, QStringLiteral("SeriNo")).toString();
        QCOMPARE(sira, (QStringList{"BİLİNEN SKT İLACI/Y2", "BİLİNEN SKT İLACI/Y1", "Ürün bulunamadı./Y9"}));
        QCOMPARE(ilk->Liste()->FieldValue(0, QStringLiteral("Barkod")).toString(), QStringLiteral("8690000500010"));
        ilk->Button(QStringLiteral("btnKarekodKopyala"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("01086900005000102" "1Y2" "17261231" "10L1"));

        m_https->server().setAnswer(kSktYolu, json(QJsonArray{QJsonArray{"08690000500010", "Y5", "L5", "31.12.2026"}}));
        ilk->hide(); // the next query's window is the one shown
        QVERIFY(bas(*w, QStringLiteral("btnSKTYaklasan")));
        auto *ikinci = acikPencere<TFItsOnlineIslemlerSKTYaklasanlar>();
        QVERIFY(ikinci && ikinci != ilk);
        QCOMPARE(ikinci->Liste()->rowCount(), 1);
        QCOMPARE(int(ilk->Paketler()->Items.size()), 3);

        m_https->server().setAnswer(kSktYolu, json(QJsonArray{}));
        QVERIFY(bas(*w, QStringLiteral("btnSKTYaklasan")));
        QCOMPARE(kayit->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Uyarı|SKT'si yaklaşan ürün bulunamadı")});
        closeShownWindows([](QWidget *aPencere) { return qobject_cast<TFItsOnlineIslemlerSKTYaklasanlar *>(aPencere); });
        delete ilk;
    }

    // The transfers' products read, then each one's Excel file asked of the portal.
    void transfersInTransitDownloads()
    {
        QTemporaryDir indirilen;
        Tools::ItsPortalProfili()->setDownloadPath(indirilen.path());
        m_https->server().setAnswer(kTransferYolu,
                                    json(QJsonArray{QJsonArray{"05.03.2026", "8680000000011", "DEPO", "Ecza Deposu",
                                                               "8680000000099", "ECZANE", "Eczane", 1}}));
        m_https->server().setAnswer(kTransferUrunYolu, json(QJsonArray{QJsonArray{"08690000600017", "YOLDAKİ İLAÇ", 4}}));
        CannedServer::Answer excel;
        excel.body = "xls";
        excel.contentType = "application/vnd.ms-excel";
        excel.headers = "Content-Disposition: attachment; filename=\"urunler.xls\"\r\n";
        m_https->server().setAnswer(kExcelYolu, excel);
        auto w = girisli();
        QVERIFY(w);
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        QVERIFY(bas(*w, QStringLiteral("btnAradaKalanListesi")));
        QVERIFY(kayit->Texts(QStringLiteral("message")).isEmpty());
        QCOMPARE(kayit->Steps.last(), QStringLiteral("YOLDAKİ İLAÇ"));
        QTRY_COMPARE_WITH_TIMEOUT(m_https->server().requestCount(kExcelYolu), 1, 20000);
        // The download done before its folder and the window go.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(QDir(indirilen.path()).filePath(QStringLiteral("urunler.xls"))).size() == 3, 20000);
    }

    void failedRequestIsShown_data()
    {
        QTest::addColumn<int>("durum");      // of the product list; 0: a good list
        QTest::addColumn<QString>("paketler"); // the packs' answer when the product list is good
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("server error") << 500 << QString() << QStringLiteral("Hata|İTS portalı isteği kabul etmedi (HTTP 500)");
        QTest::newRow("login page instead of data") << 200 << QString()
                                                    << QStringLiteral("Hata|İTS portalının cevabı okunamadı");
        QTest::newRow("portal gone after the product list") << 0 << QStringLiteral("yok")
                                                            << QStringLiteral("Hata|İTS portalı isteği kabul etmedi (HTTP 404)");
        QTest::newRow("an expiry that does not read") << 0 << QStringLiteral("2026-13-45")
                                                      << QStringLiteral("Hata|İTS portalının cevabındaki tarih okunamadı: \"2026-13-45\"");
    }
    void failedRequestIsShown()
    {
        QFETCH(int, durum);
        QFETCH(QString, paketler);
        QFETCH(QString, mesaj);
        if (durum) {
            CannedServer::Answer a = sayfa(girisSayfasi(false));
            a.status = durum;
            m_https->server().setAnswer(kUrunlerYolu, a);
        } else {
            m_https->server().setAnswer(kUrunlerYolu, json(QJsonArray{QJsonArray{"08690000400013", "ESKİ İLAÇ", 3}}));
            CannedServer::Answer yok;
            yok.status = 404;
            m_https->server().setAnswer(kPaketlerYolu, paketler == QLatin1String("yok")
                                                           ? yok
                                                           : json(QJsonArray{QJsonArray{"08690000400013", "B1", "L1", paketler}}));
        }
        auto w = denetlenmis(QStringLiteral("/ana"));
        QVERIFY(w);
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        QVERIFY(bas(*w, QStringLiteral("btnMiadiDolanListesi")));
        const QStringList mesajlar = kayit->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), 1);
        QVERIFY2(mesajlar.first().startsWith(mesaj), qPrintable(mesajlar.first()));
        QVERIFY(w->ResultList().empty());
    }

    // Without a whole portal address the window opens no page (no browser
    // error page of a file path) and says what is missing.
    void noPortalAddressNoPage_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::newRow("empty") << QString();
        QTest::newRow("path only") << QStringLiteral("/its-os/index.php?run=account");
        QTest::newRow("file") << QStringLiteral("file:///its-os/index.php");
        QTest::newRow("no host") << QStringLiteral("https:///its-os/index.php");
    }
    void noPortalAddressNoPage()
    {
        QFETCH(QString, adres);
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        auto w = pencere(adres);
        w->show();
        QTRY_COMPARE_WITH_TIMEOUT(kayit->Texts(QStringLiteral("message")),
                                  QStringList{QStringLiteral("Uyarı|") + Tools::ItsPortalAdresiYokMesaji()}, 5000);
        QVERIFY(w->WebBrowser()->url().isEmpty());
    }

    void queriesNeedTheLogin()
    {
        const int once = m_https->server().requestCount(kUrunlerYolu);
        auto w = denetlenmis(QStringLiteral("/urunler/liste"));
        QVERIFY(w);
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        QVERIFY(bas(*w, QStringLiteral("btnMiadiDolanListesi")));
        QCOMPARE(kayit->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Online işlemlere giriş yapmalısınız.")});
        QCOMPARE(m_https->server().requestCount(kUrunlerYolu), once);
    }
};

KALMORA_WEBENGINE_TEST_MAIN(tst_ItsOnlineIslemlerPenceresi)

#include "tst_itsonlineislemlerpenceresi.moc"
