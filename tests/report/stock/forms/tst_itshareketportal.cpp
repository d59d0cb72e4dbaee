// The tracking movements report's status query against the local
// drug-tracking stand-in, and its portal history against a local HTTPS
// JSON fixture standing for the stakeholder portal: the browser's cookie
// sent only to the configured https host (a plain-http address and a
// redirect to another host send nothing on), the notification rows printed
// (an unreadable time stays empty), and the messages of a failed run and of
// an empty one.

#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "common/ToolsSettings.h"
#include "report/stock/forms/FItsHareketRapor.h"
#include "stock/TakipIstemcileri.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/tracking/ItsStandin.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace kalmora::test;

// Drives the real report screen against two local servers: `its` answers the status query and
// `portal` the history requests. `initTestCase` seeds one product with two packs, SAT1 and SAT2,
// starts both servers and installs the hooks. Each test then opens its own screen through `ekran`,
// clicks a button and checks the grid, the printed text or the recorded messages. The servers,
// their request logs and the saved portal address are shared by the tests, so counts are taken as
// differences and a changed address is put back.
class TestItsHareketPortal : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    TItsStandin its;
    // The portal's stand-in: its certificate names 127.0.0.1 and also
    // "localhost", so a redirect there would be followed by a lax client.
    QTemporaryDir portalKlasoru;
    // Self-signed, so it has two uses: the server presents it, and `ekran` hands it to the screen
    // as a certificate to accept.
    QSslCertificate portalSertifikasi;
    // Built late in `initTestCase`, since its TLS settings need the generated key and certificate;
    // null before that and after `cleanupTestCase`.
    std::unique_ptr<ServerThread> portal;
    CannedServer &portalSunucusu() { return portal->server(); }
    // Held as members so that the hooks outlive `initTestCase` and stay installed for every test.
    THookRegistration istemci, cerezler;
    int urun = 0;
    // The null time becomes midnight. The date must agree with the one in `yol`, because the
    // expiry is part of the pack's code.
    const QDateTime miad = QDateTime(QDate(2028, 1, 31), QTime());

    // The portal's path of a pack's history.
    static QString yol(const QString &aSeri)
    {
        // Must give the same code as the screen builds for the seeded pack: 14-digit barcode,
        // serial, batch L9, expiry 31.01.2028. With a difference in any of them the request would
        // miss the canned answer.
        const QString karekod = Tools::KarekodOlustur(QStringLiteral("08690000000011"), aSeri, QStringLiteral("L9"),
                                                      Tools::DateToStrKarekodFormat(QDate(2028, 1, 31)), QString());
        // The code is percent-encoded as a query value, so a reserved character in it cannot split
        // the query; a slash, for instance, becomes %2F.
        return QStringLiteral("/Product/GetOperationList?sEcho=1&iDisplayStart=0&iDisplayLength=10&product_id=")
               + QString::fromLatin1(QUrl::toPercentEncoding(karekod));
    }
    // The portal's page as compact JSON, each notification a nested array in `aaData`. An empty
    // list gives a total of 0 and an empty array, which is still a readable answer.
    static QByteArray sayfa(const QList<QJsonArray> &aSatirlar)
    {
        QJsonArray a;
        for (const QJsonArray &s : aSatirlar)
            a.append(s);
        return QJsonDocument(QJsonObject{{"iTotalRecords", int(aSatirlar.size())}, {"aaData", a}}).toJson(QJsonDocument::Compact);
    }
    // Cells go by position: the time is at index 1, the two names printed as "ECZANE - MERKEZ" at
    // 6 and 7, and the result code at 10. Only the time and the result vary between rows.
    static QJsonArray bildirim(const QJsonValue &aZaman, const QString &aSonuc)
    {
        return QJsonArray{QStringLiteral("1"), aZaman, QStringLiteral("B42"), QStringLiteral("08690000000011"),
                          QStringLiteral("SAT1"), QStringLiteral("Satış"), QStringLiteral("ECZANE"), QStringLiteral("MERKEZ"),
                          QStringLiteral("HASTA"), QJsonValue(), aSonuc};
    }
    std::unique_ptr<TFItsHareketRapor> ekran(bool aSec = true)
    {
        auto e = std::make_unique<TFItsHareketRapor>();
        // Set before any button is clicked, as the https requests to the self-signed fixture
        // depend on it.
        e->PortalSertifikalari = {portalSertifikasi};
        showActive(e.get());
        e->btnShowReportClick();
        // Selecting comes after the report has run, since before that there are no rows to select.
        if (aSec)
            kalmora::ui::TDevExpressGridProperties::SelectAll(e->MasterGrid);
        return e;
    }
    // The log keeps growing over the whole run, so callers compare two readings. Requests to
    // `/yabanci` are not counted.
    int portalIstekleri()
    {
        int n = 0;
        for (const auto &[p, b] : portalSunucusu().requestLog())
            n += p.startsWith(QLatin1String("/Product/")) ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(its.Hazir(), "openssl could not make the test certificate");
        o.Open();
        raporfx::TEkranOrtami::Tasarimlar(QStringLiteral("TFItsHareketRapor"));
        urun = o.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("KIRMIZI REÇETELİ"), o.d.Grup(QStringLiteral("İLAÇ")));
        // Ten minutes back, so the sale already lies in the past; the purchase is two days earlier
        // still.
        const QDateTime t = QDateTime::currentDateTime().addSecs(-600);
        const int alis = o.d.Fis(sftAlisFaturasi, t.addDays(-2), o.Cari(QStringLiteral("DEPO"), 1));
        const int a = o.d.Hareket(alis, urun, sftAlisFaturasi, 1, 2, t.addDays(-2));
        const int satis = o.d.Fis(sftPerakendeSatis, t);
        const int s = o.d.Hareket(satis, urun, sftPerakendeSatis, 2, 2, t);
        // Each pack is on both the purchase and the sale line, four serial movements in all, yet
        // `durumSorgula` expects two rows in the list.
        for (const char *no : {"SAT1", "SAT2"}) {
            const int seri = o.d.Seri(urun, QString::fromLatin1(no), 2, 2, miad, QStringLiteral("L9"),
                                      {{"BARKOD", QStringLiteral("08690000000011")}});
            o.d.SeriHareket(seri, a, sftAlisFaturasi, 1);
            o.d.SeriHareket(seri, s, sftPerakendeSatis, 2);
        }
        its.Baslat();
        // The answer is made from the request's own products, echoing barcode and serial. SAT1
        // gets 10204 and any other serial 10303, so the two rows must end up with different texts.
        its.server().setResponder(QStringLiteral("/islem"), [](const QByteArray &aGovde) {
            QJsonArray cevap;
            for (const QJsonValue &v : ItsUrunleri(aGovde)) {
                const QJsonObject p = v.toObject();
                cevap.append(QJsonObject{{"gtin", p.value(QLatin1String("gtin"))}, {"sn", p.value(QLatin1String("sn"))},
                                         {"uc", p.value(QLatin1String("sn")).toString() == QLatin1String("SAT1") ? 10204 : 10303}});
            }
            return CannedServer::Answer{200, QJsonDocument(QJsonObject{{"productList", cevap}}).toJson(QJsonDocument::Compact)};
        });
        istemci = its.IstemciKur();
        // Returns the cookie whatever string it is given, so the hook itself holds nothing back
        // for a wrong address.
        cerezler = TFItsHareketRapor::PortalCerezleri.Install([](const QString &) { return QStringLiteral("oturum=abc123"); });
        const QString anahtar = portalKlasoru.filePath(QStringLiteral("key.pem")), sertifika = portalKlasoru.filePath(QStringLiteral("cert.pem"));
        // The address is listed as an IP entry because the client checks the host against the
        // certificate. `-nodes` leaves the key unencrypted, so it can be loaded without a
        // passphrase.
        QCOMPARE(QProcess::execute(QStringLiteral("openssl"),
                                   {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                                    "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", anahtar, "-out", sertifika}),
                 0);
        QFile k(anahtar), c(sertifika);
        QVERIFY(k.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
        portalSertifikasi = QSslCertificate(c.readAll());
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(portalSertifikasi);
        tls.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa));
        portal = std::make_unique<ServerThread>(tls);
        // A valid empty page: a client that followed the redirect would succeed here and leave its
        // trace in the request log.
        portalSunucusu().setAnswer(QStringLiteral("/yabanci"), {200, sayfa({})});
        // The portal's address: the local fixture, over https.
        Tools::SaveLocalSettingAsString(QStringLiteral("ItsPortalAdresi"), portalSunucusu().url(QString()));
    }
    void cleanupTestCase()
    {
        // Hooks go first, while the servers they belong to still exist; the database closes last.
        cerezler.Reset();
        istemci.Reset();
        portal.reset();
        its.Durdur();
        o.Close();
    }

    // Both rows of the list take their pack's text; a failed request
    // changes no row.
    void durumSorgula()
    {
        // No row is selected by the helper, yet the query is expected to fill both.
        auto e = ekran(false);
        QCOMPARE(e->dsMain->rowCount(), 2);
        TRecordedInteraction r;
        e->btnDurumSorgulaClick();
        QCOMPARE(r.Record->Texts(QStringLiteral("message")), QStringList());
        QStringList durumlar;
        for (int i = 0; i < e->dsMain->rowCount(); ++i)
            durumlar << e->dsMain->FieldValue(i, QStringLiteral("SeriNo")).toString() + u'=' +
                            e->dsMain->FieldValue(i, QStringLiteral("Durum")).toString();
        // Sorted so that the check does not depend on the order of the rows in the grid.
        durumlar.sort();
        QCOMPARE(durumlar, (QStringList{QStringLiteral("SAT1=Belirtilen Ürün Önceden Satilmistir."),
                                        QStringLiteral("SAT2=Belirtilen ürün üzerinize kayitlidir.")}));
        // The queued 500 serves the next request ahead of the responder, which made the first
        // query succeed.
        its.server().enqueue(QStringLiteral("/islem"), {500, QByteArray()});
        e->btnDurumSorgulaClick();
        // The recorder covers both clicks; the first left no message, so this one belongs to the
        // failed query.
        QCOMPARE(r.Record->Texts(QStringLiteral("message")).size(), 1);
        QVERIFY(r.Record->Texts(QStringLiteral("message")).at(0).startsWith(QStringLiteral("|")));
        // Both earlier texts begin with this word, so row 0 may be either pack.
        QVERIFY(e->dsMain->FieldValue(0, QStringLiteral("Durum")).toString().startsWith(QStringLiteral("Belirtilen")));
    }

    // The history of the selected packs printed; the portal got the
    // browser's cookie and the page's headers.
    void dokum()
    {
        // Three notifications for one pack: the first two carry 00000 and are printed, the second
        // without its time; the third carries 10201 and is left out.
        portalSunucusu().setAnswer(yol(QStringLiteral("SAT1")),
                               {200, sayfa({bildirim(QStringLiteral("05.03.2026 14:30:00"), QStringLiteral("00000")),
                                            bildirim(QStringLiteral("dün öğlen"), QStringLiteral("00000")),
                                            bildirim(QStringLiteral("06.03.2026 09:15:00"), QStringLiteral("10201"))})});
        // A pack with no history must not stop the run or spoil the other pack's printout.
        portalSunucusu().setAnswer(yol(QStringLiteral("SAT2")), {200, sayfa({})});
        auto e = ekran();
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e->btnItsDokumClick(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("ITS Hareketleri Raporu")) && text.count(QStringLiteral("ECZANE - MERKEZ")) == 2,
                 qPrintable(text + hata));
        QVERIFY2(text.contains(QStringLiteral("05.03.2026")) && !text.contains(QStringLiteral("06.03.2026")), qPrintable(text));
        // An unreadable time replaced by the current one would show up as today's date followed by
        // a space and a time.
        QVERIFY2(!text.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + u' '), qPrintable(text));
        // Lowercased because header names are case-insensitive; the expected texts are therefore
        // in lower case too.
        const QByteArray basliklar = portalSunucusu().lastHeaders().toLower();
        QVERIFY2(basliklar.contains("\r\ncookie: oturum=abc123")
                     && basliklar.contains("referer: " + portalSunucusu().url(QStringLiteral("/urunler/karekod_sorgulama")).toLatin1())
                     && basliklar.contains("accept: application/json, text/javascript, */*; q=0.01"),
                 basliklar.constData());
    }

    // Nothing selected, no notification at all, and the failures: the
    // run stops with the log-in message and prints nothing.
    void hatalar_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QByteArray>("ekBaslik");
        QTest::addColumn<QString>("adres"); // empty: the fixture's https address
        QTest::addColumn<int>("istek");
        QTest::addColumn<QString>("mesaj");
        const QString giris = QStringLiteral("Uyarı|Its Hareket Raporu almak için öncelikle, [Stoklar -> ITS Online İşlemler] "
                                             "bölümünden \r\n1 kere online giriş yapmalısınız daha sonrasında tekrar deneyiniz.\r\n ");
        // Result 10201 does not count as a notification. Both packs are still asked, hence two
        // requests, and only then is the run found empty.
        QTest::newRow("no notification") << 200 << sayfa({bildirim(QStringLiteral("05.03.2026"), QStringLiteral("10201"))})
                                         << QByteArray() << QString() << 2
                                         << QStringLiteral("Uyarı|Gösterilecek veri bulunamadı. Karekodların ITS de sisteminde "
                                                           "kayıtlı olduğundan emin olunuz.");
        // The first unreadable answer ends the run, so the second pack is never requested. Here
        // the log-in text is followed by a detail line.
        QTest::newRow("login page, not JSON") << 200 << QByteArray("<html>giris</html>") << QByteArray() << QString() << 1
                                              << giris + QStringLiteral("ITS portalının cevabı okunamadı.");
        QTest::newRow("portal error") << 500 << QByteArray() << QByteArray() << QString() << 1 << giris;
        // `%1` takes the fixture's port at run time. The redirect leads back to the same server
        // under another host name, so following it would be seen in the log.
        QTest::newRow("redirect to another host") << 302 << QByteArray() << QByteArray("Location: https://localhost:%1/yabanci\r\n")
                                                  << QString() << 1 << giris;
        QTest::newRow("plain http address") << 200 << sayfa({}) << QByteArray() << QStringLiteral("http://127.0.0.1:1") << 0
                                            << giris;
    }
    void hatalar()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QByteArray, ekBaslik);
        QFETCH(QString, adres);
        QFETCH(int, istek);
        QFETCH(QString, mesaj);
        CannedServer::Answer a{durum, govde};
        a.headers = QString::fromLatin1(ekBaslik).arg(portal->server().port).toLatin1();
        // Both packs get the same answer, so the request count alone tells whether the run stopped
        // at the first.
        portalSunucusu().setAnswer(yol(QStringLiteral("SAT1")), a);
        portalSunucusu().setAnswer(yol(QStringLiteral("SAT2")), a);
        // Marks where this row's requests begin, keeping those of earlier tests out of the
        // redirect check.
        const int yabanciOnce = int(portalSunucusu().requestLog().size());
        if (!adres.isEmpty())
            Tools::SaveLocalSettingAsString(QStringLiteral("ItsPortalAdresi"), adres);
        auto e = ekran();
        const int once = portalIstekleri();
        TRecordedInteraction r;
        e->btnItsDokumClick();
        // Restored before the checks: a failing one returns at once and would leave the plain
        // address to the rows that follow.
        Tools::SaveLocalSettingAsString(QStringLiteral("ItsPortalAdresi"), portalSunucusu().url(QString()));
        QCOMPARE(portalIstekleri() - once, istek);
        // nothing went on to another host (the fixture answers "localhost" too)
        for (const auto &[p, b] : portalSunucusu().requestLog().mid(yabanciOnce))
            QVERIFY2(!p.startsWith(QLatin1String("/yabanci")), qPrintable(p));
        const QStringList mesajlar = r.Record->Texts(QStringLiteral("message"));
        // One message for the run, even when two packs were asked.
        QCOMPARE(mesajlar.size(), 1);
        QVERIFY2(mesajlar.at(0).startsWith(mesaj), qPrintable(mesajlar.at(0)));

        // nothing selected: no request
        kalmora::ui::TDevExpressGridProperties::ClearSelection(e->MasterGrid);
        e->btnItsDokumClick();
        QCOMPARE(r.Record->Texts(QStringLiteral("message")).last(), QStringLiteral("Uyarı|Seçili ürün bulunamadı!"));
        // Still measured from `once`, so an unchanged difference proves the second click sent
        // nothing.
        QCOMPARE(portalIstekleri() - once, istek);
    }
};

// The class sits in a source file and uses `Q_OBJECT`, so its generated moc code has to be
// included below.
QTEST_MAIN(TestItsHareketPortal)
#include "tst_itshareketportal.moc"
