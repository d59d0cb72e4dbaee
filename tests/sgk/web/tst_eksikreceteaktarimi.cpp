// The missing-prescription window in its hidden browser against a Medula
// stand-in of our own on 127.0.0.1 (https) and a real database: the
// security image copied from the login page, the login typed only into the
// configured host's page, the logged-in page recognised, and a "Dönemsel"
// scan of two days over three list pages (pager links by id, back to the
// first page between the days) into the grid with the stored ones marked.

#include "tests/common/web/WebEngineTestMain.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ToolsSettings.h"
#include "sgk/web/FEksikReceteAktarimi.h"
#include "ui/GridModel.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace kalmora::test;

namespace {

CannedServer::Answer html(const QString &aGovde)
{
    CannedServer::Answer a;
    a.body = (QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'></head><body>") + aGovde
              + QStringLiteral("</body></html>"))
                 .toUtf8();
    a.contentType = "text/html; charset=utf-8";
    return a;
}

const QString kSorguFormu = QStringLiteral(
    "<form id='form1'><input name='form1:menu1'><input name='form1:menu2'><input name='form1:menu3'>"
    "<input type='button' value='Sorgula' onclick=\"location.href='ReceteListe.jsp'\">"
    "<input type='button' value='Sorgula' onclick=\"location.href='G'+document.getElementsByName('form1:menu3')[0].value+'_0.jsp'\">"
    "</form>");

// Day aGun's page aSayfa of aToplam rows, 20 a page, numbered on.
QString listeSayfasi(int aGun, int aSayfa, int aToplam)
{
    QString s = QStringLiteral("<h2>Reçete Listesi Sorgulama</h2>") + kSorguFormu + QStringLiteral("<table>");
    for (int n = aSayfa * 20; n < std::min(aToplam, aSayfa * 20 + 20); ++n) {
        const QString p = QStringLiteral("form1:tableExReceteList:%1").arg(n);
        s += QStringLiteral("<tr><td><span id='%1:text97'>%2</span></td><td><span id='%1:text98'>0%3.03.2024</span></td>"
                            "<td><span id='%1:text99'>0%3-03-2024</span></td><td><span id='%1:text10'>ayşe</span></td>"
                            "<td><span id='%1:text19'>yıldız</span></td><td><span id='%1:text18'>Var</span></td></tr>")
                 .arg(p, QStringLiteral("G%1N%2").arg(aGun).arg(n, 2, 10, QLatin1Char('0')))
                 .arg(aGun);
    }
    s += QStringLiteral("</table>");
    const int sayfalar = (aToplam + 19) / 20;
    for (int k = 0; sayfalar > 1 && k < sayfalar; ++k)
        if (k != aSayfa)
            s += QStringLiteral("<a id='form1:tableExReceteList:web1__pagerWeb__%1' href='G%2_%1.jsp'>%3</a> ")
                     .arg(k)
                     .arg(aGun)
                     .arg(k + 1);
    return s;
}

void sertifikayiKabulEt(QWebEngineView *aView)
{
    const QSslCertificate bizim = TestCertificate::processWide().certificate;
    QObject::connect(aView->page(), &QWebEnginePage::certificateError, aView, [bizim](const QWebEngineCertificateError &aHata) {
        QWebEngineCertificateError hata = aHata;
        if (!hata.certificateChain().isEmpty() && hata.certificateChain().first() == bizim)
            hata.acceptCertificate();
        else
            hata.rejectCertificate();
    });
}

} // namespace

class TestEksikReceteAktarimiPenceresi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;

private slots:
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(m_db.db);
        // One listed number already in the database.
        const int fis = d.Fis(sftReceteliSatis, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        d.Exec(QStringLiteral("INSERT INTO RECETE (STOK_FIS_ID, ISLEM_NO) VALUES ($1, 'G1N21')"), {fis});
    }
    void cleanupTestCase()
    {
        d.Close();
        m_db.Close();
    }

    void girisVeTarama()
    {
        ServerThread sunucu(TestCertificate::processWide().serverTls);
        CannedServer &s = sunucu.server();
        QImage resim(60, 20, QImage::Format_RGB32);
        resim.fill(Qt::darkGreen);
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        resim.save(&b, "PNG");
        CannedServer::Answer png;
        png.body = b.data();
        png.contentType = "image/png";
        s.setAnswer(QStringLiteral("/SayiUretenImageYeniServlet"), png);
        s.setAnswer(QStringLiteral("/login.jsp"),
                    html(QStringLiteral("<h3>Kullanıcı Girişi</h3><form action='main.jsp' method='post'><input name='j_username'>"
                                        "<input name='j_password' type='password'><input name='guvenlikNumarasi'>"
                                        "<input type='submit' value='Giriş Yap'></form><img src='SayiUretenImageYeniServlet'>")));
        s.setAnswer(QStringLiteral("/main.jsp"),
                    html(QStringLiteral("Eczane (12345) <form><input type='button' id='form1:menuHtmlCommandExButton41' "
                                        "value='Reçete Listesi' onclick=\"location.href='ReceteListe.jsp'\"></form>")));
        s.setAnswer(QStringLiteral("/ReceteListe.jsp"), html(QStringLiteral("<h2>Reçete Listesi Sorgulama</h2>") + kSorguFormu));
        s.setAnswer(QStringLiteral("/G1_0.jsp"), html(listeSayfasi(1, 0, 25)));
        s.setAnswer(QStringLiteral("/G1_1.jsp"), html(listeSayfasi(1, 1, 25)));
        s.setAnswer(QStringLiteral("/G2_0.jsp"), html(listeSayfasi(2, 0, 3)));
        Tools::WriteProgramAyarIni(QStringLiteral("MedulaEczaneSitesi"), s.url(QString()));
        TRecordedInteraction kayit;

        auto form = TFRepoForm::CreateAndSetupForm<TFEksikReceteAktarimi>(nullptr, {});
        sertifikayiKabulEt(form->Tarayici());
        QVERIFY(showActive(form.get()));
        QCOMPARE(form->Tarayici()->height(), 0);
        // The login page: its number image copied into the window.
        QTRY_VERIFY_WITH_TIMEOUT(!form->SecurityImage()->pixmap().isNull(), 15000);
        QCOMPARE(form->Sekmeler()->currentIndex(), int(TFEksikReceteAktarimi::tabGiris));
        auto *ad = form->findChild<QLineEdit *>(QStringLiteral("edtKullaniciAdi"));
        ad->clear();
        QTest::keyClicks(ad, QStringLiteral("12345"));
        QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("edtKullaniciSifresi")), QStringLiteral("gizli"));
        QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("edtGuvenlik")), QStringLiteral("4711"));
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnGiris")), Qt::LeftButton);
        // Logged in, the list query opened and its first query clicked.
        QTRY_VERIFY_WITH_TIMEOUT(form->Bayraklar().IlkSogulaTiklandi, 15000);
        QVERIFY(form->Bayraklar().LoginOldu);
        QCOMPARE(form->Sekmeler()->currentIndex(), int(TFEksikReceteAktarimi::tabFatura));
        QVERIFY(s.requestLog().size() > 0);
        bool girisGitti = false;
        for (const auto &[yol, govde] : s.requestLog())
            girisGitti = girisGitti || (yol == u"/main.jsp" && govde.contains("j_password=gizli") && govde.contains("guvenlikNumarasi=4711"));
        QVERIFY(girisGitti);

        // Two days of March 2024, serials left to the QR-code pages.
        form->findChild<QComboBox *>(QStringLiteral("cbxDonem"))->setCurrentText(QStringLiteral("2024 Mart"));
        auto *donemsel = form->findChild<QRadioButton *>(QStringLiteral("rbDonemsel"));
        // On its mark: a wide radio button takes clicks on its mark and text only.
        QTest::mouseClick(donemsel, Qt::LeftButton, {}, QPoint(8, donemsel->height() / 2));
        QVERIFY(donemsel->isChecked());
        QCOMPARE(form->findChild<QSpinBox *>(QStringLiteral("sedGun2"))->value(), 31);
        form->findChild<QSpinBox *>(QStringLiteral("sedGun2"))->setValue(2);
        form->findChild<QComboBox *>(QStringLiteral("cbxSeriAktarimTipi"))->setCurrentIndex(1);
        auto *baglan = form->findChild<QPushButton *>(QStringLiteral("btnBaglan"));
        QTRY_VERIFY(baglan->isEnabled());
        QTest::mouseClick(baglan, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form->TaramaBitti(), 20000);
        QCOMPARE(form->EksikReceteler().size(), 28);
        QCOMPARE(form->RecCount(), 28);
        QCOMPARE(form->ARecCount(), 1);
        QCOMPARE(form->Liste()->rowCount(), 28);
        QCOMPARE(form->EksikReceteler()[21].IslemNo, QStringLiteral("G1N21"));
        QVERIFY(form->EksikReceteler()[21].Aktarilmis);
        QCOMPARE(form->EksikReceteler()[25].IslemNo, QStringLiteral("G2N00"));
        QCOMPARE(form->EksikReceteler()[0].HastaAdi, QStringLiteral("AYŞE"));
        QCOMPARE(form->lblBekle()->text(), QStringLiteral("Reçete Tarama İşlemi Bitti..."));
        QCOMPARE(s.requestCount(QStringLiteral("/G1_1.jsp")), 1);
        QCOMPARE(s.requestCount(QStringLiteral("/G2_0.jsp")), 1);
        form->close();
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestEksikReceteAktarimiPenceresi)
#include "tst_eksikreceteaktarimi.moc"
