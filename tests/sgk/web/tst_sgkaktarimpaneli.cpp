// The product panel inside the Medula screen, on a Medula fixture site of
// our own and a real database: a click on a drug name cell shows the row's
// product with its equivalents and the price the page shows for it; a
// double click on an equivalent opens Medula's equivalent list, ticks that
// product there and confirms it. The drug page gets the "İleri Fiyat"
// button and the drugs' total at the pharmacy's prices.

#include "tests/common/web/SertifikaKabulu.h"
#include "tests/common/web/WebEngineTestMain.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/sgk/web/MedulaSitesi.h"
#include "tests/ui/UiTestSupport.h"

#include "common/web/PageDriver.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "sgk/web/FSGKAktarim.h"
#include "sgk/web/StokBilgiPaneliWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace kalmora::test;
using namespace medulafx;

class TestSgkAktarimPaneli : public QObject {
    Q_OBJECT
    edocfx::EdocDb d;
    std::unique_ptr<ServerThread> https;

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenEdoc();
        const QVariantMap mk{{"MUADIL_KODU", "EKRAN1"}, {"MUADIL_GRUP_NO", 4401}};
        d.Urun(QStringLiteral("8699000000011"), QStringLiteral("PORTAL İLACI"), d.grup, mk);
        d.Urun(QStringLiteral("8699000000028"), QStringLiteral("PORTAL EŞDEĞERİ"), d.grup, mk);
        https = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
        TEczaneParametreleri *e = TAppManager::GetInstance().EczaneParametreleriniYukle();
        e->MedulaWeb1 = https->server().url(QStringLiteral("/medula/login.jsp"));
        e->SifreGetir = false;
        https->server().setAnswer(QStringLiteral("/medula/login.jsp"), Sayfa(GirisSayfasi()));
        // The price cell as Medula writes it, an output text of its own.
        QString recete = ReceteSayfasi(QStringLiteral("0"), QString());
        recete.replace(QStringLiteral("<td>12,50</td>"),
                       QStringLiteral("<td><span id='f:tbl1:0:t7' class='outputText'>12,50</span></td>"));
        recete.replace(QStringLiteral("</form>"),
                       QStringLiteral("<span id='f:text9' class='outputText'>Toplam : 12,50</span>"
                                      "<input type='button' id='f:buttonRaporSecim' value='Rapor Seç'>"
                                      "<input type='button' id='f:esdeger' value='Eşdeğer' "
                                      "onclick=\"location.href='/medula/eczane/Esdeger.jsp'\"></form>"));
        https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp"), Sayfa(recete));
        // Medula's equivalent list: the prescribed and given tables, then the list.
        const auto satir = [](int c, const char *aBarkod, const char *aAdi) {
            return QStringLiteral("<tr><td><input type='checkbox' id='f:tableExHastayaVerilenIlacList:%1:checkbox3'></td>"
                                  "<td>%2</td><td>%3</td></tr>")
                .arg(c)
                .arg(QLatin1String(aBarkod), QString::fromUtf8(aAdi));
        };
        https->server().setAnswer(
            QStringLiteral("/medula/eczane/Esdeger.jsp"),
            Sayfa(QStringLiteral("<h2>Eşdeğer Seçimi</h2><form id='f'>"
                                 "<table><tr><td></td><td>Barkod</td><td>Adı</td></tr><tr><td></td><td>8699000000011</td>"
                                 "<td>PORTAL İLACI</td></tr></table>"
                                 "<table id='f:tableExRecetedeYazilanIlacList'><tr><td></td><td>Barkod</td><td>Adı</td></tr></table>"
                                 "<table id='f:tableExHastayaVerilenIlacList'>")
                  + satir(0, "8699000000011", "PORTAL İLACI") + satir(1, "8699000000028", "PORTAL EŞDEĞERİ")
                  + QStringLiteral("</table><input type='button' id='f:buttonEsdegerSecimTamam' value='Tamam' "
                                   "onclick=\"location.href='/medula/eczane/EsdegerTamam.jsp?secili='"
                                   "+(document.getElementById('f:tableExHastayaVerilenIlacList:1:checkbox3').checked?1:0)\">"
                                   "</form>")));
        for (const char *secili : {"0", "1"})
            https->server().setAnswer(QStringLiteral("/medula/eczane/EsdegerTamam.jsp?secili=") + QLatin1String(secili),
                                      Sayfa(QStringLiteral("<h2>Eşdeğer Seçildi</h2>")));
    }
    void cleanupTestCase()
    {
        closeShownWindows();
        https.reset();
        d.CloseShared();
    }

    void drugNameClickShowsTheProductPanel()
    {
        auto *f = new TFSGKAktarim;
        f->setAttribute(Qt::WA_DeleteOnClose);
        kalmora::test::sertifikayiKabulEt(f->Web());
        f->show();
        QVERIFY(showActive(f));
        QVERIFY(!f->UrunPaneli()->isVisible());
        const int once = f->IslenenSayfa();
        f->Web()->load(QUrl(https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
        QTRY_VERIFY_WITH_TIMEOUT(f->IslenenSayfa() > once && !f->Surucu()->IsRunning(), 20000);
        // The page's bridge may still be connecting: the click is repeated
        // until the panel shows.
        for (int deneme = 0; deneme < 10 && !f->UrunPaneli()->isVisible(); ++deneme) {
            bool bitti = false;
            f->Web()->page()->runJavaScript(QStringLiteral("document.getElementById('f:tbl1:0:t6').click()"),
                                            [&](const QVariant &) { bitti = true; });
            QTRY_VERIFY_WITH_TIMEOUT(bitti, 10000);
            QTest::qWaitFor([&] { return f->UrunPaneli()->isVisible(); }, 2000);
        }
        QVERIFY(f->UrunPaneli()->isVisible());
        QCOMPARE(f->UrunPaneli()->lblUrunAdi()->text(), QStringLiteral("PORTAL İLACI"));
        QCOMPARE(f->UrunPaneli()->StokBilgiView()->rowCount(), 2);
        const TStokBilgi &b = f->UrunPaneli()->Bilgi();
        QCOMPARE(b.Barkod, QStringLiteral("8699000000011"));
        const auto kendisi = std::find_if(b.Satirlar.cbegin(), b.Satirlar.cend(),
                                          [](const TStokBilgiSatiri &s) { return s.UrunAdi == QStringLiteral("PORTAL İLACI"); });
        QVERIFY(kendisi != b.Satirlar.cend());
        QCOMPARE(kendisi->Tutar, 12.5); // the page's price, "," as the decimal mark

        // The drug page's additions: the forward prices' button and the total.
        QString eklenen;
        bool okundu = false;
        f->Web()->page()->runJavaScript(
            QStringLiteral("(document.getElementById('f:NorvikileriFiyat')||{}).value + '|' + "
                           "(document.getElementById('f:NorvikPerakendeToplamText')||{}).innerText"),
            [&](const QVariant &v) {
                eklenen = v.toString();
                okundu = true;
            });
        QTRY_VERIFY_WITH_TIMEOUT(okundu, 10000);
        QVERIFY2(eklenen.startsWith(QStringLiteral("İleri Fiyat|Perakende Toplam Bedeli : ")), qPrintable(eklenen));

        // A double click on the equivalent: Medula's list opens, the
        // equivalent is ticked there and confirmed.
        const int esdeger = int(std::find_if(b.Satirlar.cbegin(), b.Satirlar.cend(),
                                             [](const TStokBilgiSatiri &s) { return s.UrunAdi == QStringLiteral("PORTAL EŞDEĞERİ"); })
                                - b.Satirlar.cbegin());
        QTableWidget *liste = f->UrunPaneli()->StokBilgiView();
        QVERIFY(esdeger < liste->rowCount() && liste->item(esdeger, 0));
        liste->scrollToItem(liste->item(esdeger, 0));
        const QRect hucre = liste->visualItemRect(liste->item(esdeger, 0));
        QVERIFY2(liste->viewport()->rect().contains(hucre.center()), "the equivalent's row is not shown");
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, hucre.center());
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, hucre.center());
        // The offscreen platform may not pair the clicks into a double click.
        if (!QTest::qWaitFor([&] { return !f->UrunPaneli()->isVisible(); }, 1000))
            Q_EMIT liste->cellDoubleClicked(esdeger, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!f->UrunPaneli()->isVisible(), 5000);
        const auto istendi = [&](const QByteArray &aYol) {
            for (const QByteArray &r : https->server().rawRequests())
                if (r.contains(aYol))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(istendi("/medula/eczane/Esdeger.jsp"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(istendi("/medula/eczane/EsdegerTamam.jsp?secili=1"), 30000);
        QVERIFY(!istendi("/medula/eczane/EsdegerTamam.jsp?secili=0"));
        f->Web()->load(QUrl(https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
        QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 20000);

        // The invoice and sheet buttons: windows of other libraries wait for
        // their registration; on a page that is no invoice detail the
        // e-archive button does nothing (any dialog would fail the test).
        QVERIFY(f->YanDugme(QStringLiteral("btnEBelge")));
        QVERIFY(!f->YanDugme(QStringLiteral("btnFaturaAktar")));
        QVERIFY(!f->YanDugme(QStringLiteral("btnFaturaYazdir"))->isEnabled());
        QVERIFY(!f->YanDugme(QStringLiteral("btnEBelgeNo"))->isEnabled());
        QVERIFY(!f->YanDugme(QStringLiteral("btnBilgiFisi"))->isEnabled());
        QTest::mouseClick(f->YanDugme(QStringLiteral("btnEBelge")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
        f->close();
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestSgkAktarimPaneli)
#include "tst_sgkaktarimpaneli.moc"
