// The device-tracking service reports against a local HTTPS stand-in: the
// awaiting and suspended pages asked each time they are shown, each answer's
// own messages as notifications by their kind, the single device by the
// three boxes, a refusal or a missing argument as "UTS Hata" with an empty
// grid, and the batch number copied.

#include "report/stock/forms/FUtsServisRaporlari.h"
#include "stock/TakipIstemcileri.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "tracking/UTSService.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalmora::test;

// Drives the real report form and the real service client over HTTPS to a server inside the test
// program. initTestCase starts the server and installs a factory, so a service made through it
// gets settings that point to that server. The tests then work the form by object name and compare
// three things: what the server logged, what the grid models hold and which notifications were
// recorded. The server and its log live for the whole run, and Qt runs the slots in declaration
// order. sayfalar therefore has to stay ahead of urunSorgula, because it counts requests from
// zero.
class TestUtsServisRaporlari : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    // Holds the certificate files for as long as the test object lives, and removes them with it.
    QTemporaryDir dir;
    TestCertificate cert;
    std::unique_ptr<ServerThread> sunucu;
    // Keeps the factory installed. The factory captures this object, so it has to be reset before
    // the server goes away.
    THookRegistration istemci;

    // Valid from initTestCase until cleanupTestCase; outside that span the pointer is null.
    CannedServer &server() { return sunucu->server(); }
    // Counts the logged requests whose path equals aYol exactly, over the whole run and not since
    // the last call. The base address ends in "/" and the setting is "alma", so the path to ask
    // for is "/alma".
    int istekSayisi(const QString &aYol)
    {
        int n = 0;
        for (const auto &[yol, govde] : server().requestLog())
            n += yol == aYol ? 1 : 0;
        return n;
    }
    // Builds one message object of an answer. The two-argument arg() fills both places in one
    // pass, so a "%2" inside the text would stay as it is. The text goes in unescaped, so a quote
    // in it would break the JSON.
    static QString msj(const char *aTip, const char *aMetin)
    {
        return QStringLiteral(R"({"MET":"%1","KOD":"1","TIP":"%2"})").arg(QString::fromUtf8(aMetin), QString::fromLatin1(aTip));
    }

private slots:
    void initTestCase()
    {
        cert = TestCertificate::make(dir.path());
        QVERIFY2(!cert.certificate.isNull(), "openssl could not make the test certificate");
        o.Open();
        sunucu = std::make_unique<ServerThread>(cert.serverTls);
        istemci = TakipIstemcileri::UTSServiceFactory.Install([this]() -> std::unique_ptr<IUTSService> {
            TUtsOrtami ortam;
            // The settings come through a callback, so the server's address is looked up when the
            // client asks for its settings, not when the factory is installed.
            ortam.AyarlariYukle = [this] {
                TUtsAyarlari a;
                a.UTSToken = QStringLiteral("tok");
                a.BaseUrl = server().url(QStringLiteral("/"));
                a.AlmaBekleyenUrunSorgulama = QStringLiteral("alma");
                a.AskidakiUrunSorgulama = QStringLiteral("askida");
                a.TekilUrunSorgulama = QStringLiteral("tekil");
                return a;
            };
            // The certificate is made for this run and no system store knows it, so the client is
            // handed it here to accept the server's handshake.
            ortam.GuvenilenSertifikalar = {cert.certificate};
            ortam.ZamanAsimiMs = 10000;
            return std::make_unique<TUTSService>(ortam);
        });
        // One product with one message. The quantity is sent as the text "2", and sayfalar expects
        // the grid to give it back as the number 2.
        server().setAnswer(QStringLiteral("/alma"),
                           {200, QStringLiteral(R"({"SNC":{"LST":[{"UNO":"U1","LNO":"LOT7","SNO":"S1","ADT":"2","GKK":"K1",)"
                                                R"("GKU":"DEPO A.Ş.","BNO":"B1","BZA":"2026-03-04 05:06:07","BTI":"VERME"}],)"
                                                R"("MSJ":[%1],"OFF":null}})")
                                     .arg(msj("BILGI", "Alım bekleyen 1 ürün"))
                                     .toUtf8()});
        // Two messages of different kinds in one answer, to show that both are notified and in the
        // order sent.
        server().setAnswer(QStringLiteral("/askida"),
                           {200, QStringLiteral(R"({"SNC":{"LST":[{"UNO":"U2","LNO":"L2","ADT":"1","KUN":"K9","AKU":"ECZANE"}],)"
                                                R"("MSJ":[%1,%2],"OFF":null}})")
                                     .arg(msj("UYARI", "Askıda ürün var"), msj("HATA", "İkinci mesaj"))
                                     .toUtf8()});
    }
    void cleanupTestCase()
    {
        // The order matters: the factory reaches into the server, so it is removed first, then the
        // server, and the screen environment last.
        istemci.Reset();
        sunucu.reset();
        o.Close();
    }

    // Each showing of the awaiting and suspended pages asks again; the
    // messages come as notifications titled by their kind.
    void sayfalar()
    {
        // Made before the form, because showing the form already asks for the awaiting page and
        // notifies.
        TRecordedInteraction r;
        TFUtsServisRaporlari e;
        QVERIFY(showActive(&e));
        QCOMPARE(e.windowTitle(), QStringLiteral("ÜTS Servis Raporları"));
        QStringList basliklar;
        for (int i = 0; i < e.PageControl()->count(); ++i)
            basliklar << e.PageControl()->tabText(i);
        QCOMPARE(basliklar, (QStringList{QStringLiteral("Alım Bildirimi Bekleyenler"), QStringLiteral("Askıda Kalanlar"),
                                         QStringLiteral("Ürün Sorgulama"), QStringLiteral("Üzerime Kayıtlılar"),
                                         QStringLiteral("Verme Bildirimi Yapılanlar")}));
        // No button was pressed: showing the form sent this one request.
        QCOMPARE(istekSayisi(QStringLiteral("/alma")), 1);
        QCOMPARE(server().lastBody(QStringLiteral("/alma")), QByteArray(R"({"ADT":"500"})"));
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(&e, QStringLiteral("mtAlimBekleyen"))->rowCount(), 1);
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(&e, QStringLiteral("mtAlimBekleyen"))->FieldValue(0, QStringLiteral("GonderenKurumUnvan")).toString(), QStringLiteral("DEPO A.Ş."));
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(&e, QStringLiteral("mtAlimBekleyen"))->FieldValue(0, QStringLiteral("Adet")).toInt(), 2);
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(&e, QStringLiteral("mtAlimBekleyen"))->Column(0).Caption, QStringLiteral("Kurum Kodu"));
        // A recorded notification reads "title|text", and the title is "UTS " followed by the
        // message's TIP.
        QCOMPARE(r.Record->Texts(QStringLiteral("notification")), QStringList{QStringLiteral("UTS BILGI|Alım bekleyen 1 ürün")});

        // The count is read right after the switch without waiting, so the page has to ask and
        // fill its grid before setCurrentWidget returns.
        e.PageControl()->setCurrentWidget(Kontrol<QWidget>(&e, QStringLiteral("tsAskida")));
        QCOMPARE(istekSayisi(QStringLiteral("/askida")), 1);
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(&e, QStringLiteral("mtAskida"))->rowCount(), 1);
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(&e, QStringLiteral("mtAskida"))->FieldValue(0, QStringLiteral("AlanKurumUnvan")).toString(), QStringLiteral("ECZANE"));
        // The record still holds the awaiting page's notification at index 0; mid(1) leaves the
        // two new ones.
        QCOMPARE(r.Record->Texts(QStringLiteral("notification")).mid(1),
                 (QStringList{QStringLiteral("UTS UYARI|Askıda ürün var"), QStringLiteral("UTS HATA|İkinci mesaj")}));

        // Leaves for the query page and comes back. The return asks the awaiting list a second
        // time, while showing the query page by itself sends nothing.
        e.PageControl()->setCurrentWidget(Kontrol<QWidget>(&e, QStringLiteral("tsUrunSorgulama")));
        e.PageControl()->setCurrentWidget(Kontrol<QWidget>(&e, QStringLiteral("tsAlimBekleyen")));
        QCOMPARE(istekSayisi(QStringLiteral("/alma")), 2);
        QCOMPARE(istekSayisi(QStringLiteral("/tekil")), 0);

        // "Lot Numarası Kopyala"
        Kontrol<kalmora::ui::TNorvik_cxGrid>(&e, QStringLiteral("grdAlimBekleyen"))->setCurrentIndex(Kontrol<kalmora::ui::TGridModel>(&e, QStringLiteral("mtAlimBekleyen"))->index(0, 0));
        // The action takes the lot of the grid's current row, which is why a cell was made current
        // first.
        Kontrol<QAction>(&e, QStringLiteral("actLotKopyala"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("LOT7"));
    }

    // durum is the HTTP status and cevap the body the server gives; satir is the number of grid
    // rows expected, and bildirimler the beginnings of the notifications expected.
    void urunSorgula_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QStringList>("bildirimler");
        QTest::newRow("found") << QStringLiteral("U5") << 200
                               << QByteArray(R"({"SNC":[{"UNO":"U5","LNO":"L5","SNO":"S5","ADT":"1","MME":"MARKA"}],"MSJ":null})")
                               << 1 << QStringList();
        QTest::newRow("refused by the service") << QStringLiteral("U6") << 200 << QByteArray(R"({"errorCode":"Yetkisiz erişim"})")
                                                << 0 << QStringList{QStringLiteral("UTS Hata|Yetkisiz erişim")};
        // Just the title is fixed here, since the rest of the text depends on how the client words
        // a 502 with an empty body.
        QTest::newRow("service down") << QStringLiteral("U7") << 502 << QByteArray() << 0 << QStringList{QStringLiteral("UTS Hata|")};
        // the client wants a product number before it asks
        QTest::newRow("all boxes empty") << QString() << 200 << QByteArray(R"({"SNC":[],"MSJ":null})") << 0
                                         << QStringList{QStringLiteral("UTS Hata|Ürün Numarası boş olamaz!")};
    }
    void urunSorgula()
    {
        QFETCH(QString, barkod);
        QFETCH(int, durum);
        QFETCH(QByteArray, cevap);
        QFETCH(int, satir);
        QFETCH(QStringList, bildirimler);
        // Replaces the answer left by the previous data row, so the rows do not depend on each
        // other.
        server().setAnswer(QStringLiteral("/tekil"), {durum, cevap});
        TFUtsServisRaporlari e;
        QVERIFY(showActive(&e));
        e.PageControl()->setCurrentWidget(Kontrol<QWidget>(&e, QStringLiteral("tsUrunSorgulama")));
        Kontrol<QLineEdit>(&e, QStringLiteral("edtBarkod"))->setText(barkod);
        // The lot box holds L5 in all four rows, so the row with an empty product number also
        // shows that a lot number alone is not enough to ask.
        Kontrol<QLineEdit>(&e, QStringLiteral("edtLotNumarasi"))->setText(QStringLiteral("L5"));
        // Made after the form is shown, so the awaiting page's own notification stays out of the
        // count below.
        TRecordedInteraction r;
        QTest::mouseClick(Kontrol<QPushButton>(&e, QStringLiteral("btnUrunSorgula")), Qt::LeftButton);
        // After a refusal the model may not have been opened at all; that counts as 0 rows.
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(&e, QStringLiteral("mtTekil"))->Active() ? Kontrol<kalmora::ui::TGridModel>(&e, QStringLiteral("mtTekil"))->rowCount() : 0, satir);
        const QStringList gelen = r.Record->Texts(QStringLiteral("notification"));
        // Equal sizes are checked first, so the loop below can index both lists by the same i.
        QCOMPARE(gelen.size(), bildirimler.size());
        for (int i = 0; i < gelen.size(); ++i)
            QVERIFY2(gelen.at(i).startsWith(bildirimler.at(i)), qPrintable(gelen.at(i)));
        if (satir) {
            QCOMPARE(Kontrol<kalmora::ui::TGridModel>(&e, QStringLiteral("mtTekil"))->FieldValue(0, QStringLiteral("Marka")).toString(), QStringLiteral("MARKA"));
            // The serial box was left empty, and its key is missing from the body instead of being
            // sent empty.
            QCOMPARE(server().lastBody(QStringLiteral("/tekil")), QByteArray(R"({"UNO":"U5","LNO":"L5"})"));
        }
    }
};

// Widgets and the clipboard need a full GUI application, so the guiless main would not do.
QTEST_MAIN(TestUtsServisRaporlari)
#include "tst_utsservisraporlari.moc"
