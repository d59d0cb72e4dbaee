// The missing-prescription window in its hidden browser against a Medula
// stand-in of our own on 127.0.0.1 (https) and a real database: the
// security image copied from the login page, the login typed only into the
// configured host's page, the logged-in page recognised, and a "Dönemsel"
// scan of two days over three list pages (pager links by id, back to the
// first page between the days) into the grid with the stored ones marked.

#include "tests/common/web/SertifikaKabulu.h"
#include "tests/common/web/WebEngineTestMain.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ToolsSettings.h"
#include "sgk/web/FEksikReceteAktarimi.h"
#include "common/Hook.h"
#include "data/EczaneParametreleri.h"
#include "db/SeriBilgileriRaporu.h"
#include "data/Kurum.h"
#include "ui/GridModel.h"

#include <QFile>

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

// Wraps a body into a whole page. UTF-8 is named both in the page and in the content type, because
// the window looks for Turkish words in the text.
CannedServer::Answer html(const QString &aGovde)
{
    CannedServer::Answer a;
    a.body = (QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'></head><body>") + aGovde
              + QStringLiteral("</body></html>"))
                 .toUtf8();
    a.contentType = "text/html; charset=utf-8";
    return a;
}

// Two buttons share the caption "Sorgula", so the caption alone does not tell them apart. The
// first only reloads the query page; the second builds its target from form1:menu3, so a 1 there
// opens G1_0.jsp, the first page of day 1. List pages carry this form too, so the next day can be
// asked for from any of them.
const QString kSorguFormu = QStringLiteral(
    "<form id='form1'><input name='form1:menu1'><input name='form1:menu2'><input name='form1:menu3'>"
    "<input type='button' value='Sorgula' onclick=\"location.href='ReceteListe.jsp'\">"
    "<input type='button' value='Sorgula' onclick=\"location.href='G'+document.getElementsByName('form1:menu3')[0].value+'_0.jsp'\">"
    "<input type='button' id='form1:menuHtmlCommandExButton51' value='Reçete Sorgu' onclick=\"location.href='ReceteSorgu.jsp'\">"
    "</form>");

// Day aGun's page aSayfa of aToplam rows, 20 a page, numbered on.
QString listeSayfasi(int aGun, int aSayfa, int aToplam)
{
    QString s = QStringLiteral("<h2>Reçete Listesi Sorgulama</h2>") + kSorguFormu + QStringLiteral("<table>");
    // Row numbers run on over the pages and the last page may be short: page 1 of 25 rows holds
    // rows 20 to 24.
    for (int n = aSayfa * 20; n < std::min(aToplam, aSayfa * 20 + 20); ++n) {
        const QString p = QStringLiteral("form1:tableExReceteList:%1").arg(n);
        // The two-argument arg fills %1 and %2 in one pass and the next one fills %3. Day 1, row
        // 21 gives the id prefix form1:tableExReceteList:21, the number G1N21 and the date
        // 01.03.2024. The zero before %3 is fixed, so days must stay between 1 and 9.
        s += QStringLiteral("<tr><td><span id='%1:text97'>%2</span></td><td><span id='%1:text98'>0%3.03.2024</span></td>"
                            "<td><span id='%1:text99'>0%3-03-2024</span></td><td><span id='%1:text10'>ayşe</span></td>"
                            "<td><span id='%1:text19'>yıldız</span></td><td><span id='%1:text18'>Var</span></td></tr>")
                 .arg(p, QStringLiteral("G%1N%2").arg(aGun).arg(n, 2, 10, QLatin1Char('0')))
                 .arg(aGun);
    }
    s += QStringLiteral("</table>");
    // Rounds up to whole pages: 25 rows give 44 / 20 = 2, three rows give 22 / 20 = 1.
    const int sayfalar = (aToplam + 19) / 20;
    // A single page gets no pager, and the current page has no link to itself. Ids and addresses
    // count from 0 but the link text from 1, so page 0 of day 1 shows one link, "2", to G1_1.jsp.
    for (int k = 0; sayfalar > 1 && k < sayfalar; ++k)
        if (k != aSayfa)
            s += QStringLiteral("<a id='form1:tableExReceteList:web1__pagerWeb__%1' href='G%2_%1.jsp'>%3</a> ")
                     .arg(k)
                     .arg(aGun)
                     .arg(k + 1);
    return s;
}

// The prescription query page: a number opens its prescription, an empty
// query comes back to the query page.
const QString kSorguSayfasi = QStringLiteral(
    "<h2>Reçete Sorgulama</h2><form><input name='form1:text2' id='form1:text2'>"
    "<input type='button' value='Sorgula' onclick=\"var n=document.getElementsByName('form1:text2')[0].value;"
    "location.href=n?'ReceteIslem2.jsp?no='+n:'ReceteSorgu.jsp';\"></form>");

// One prescription with one medicine line. The number goes into both f:t13 and f:t16, and aKapsam
// must be a caption of TReceteKapsamTuru, as the callers pass it. The patient, doctor and dates
// are the same for every number.
QString receteSayfasi(const QString &aNo, const QString &aBarkod, const QString &aKapsam)
{
    // Id and name are given the same value, so a field can be found by either.
    const auto girdi = [](const QString &aId, const QString &aDeger) {
        return QStringLiteral("<input type='text' id='%1' name='%1' value='%2'>").arg(aId, aDeger);
    };
    return QStringLiteral("<b>Reçete No :</b> <span id='f:t13'>%1</span><span id='f:text29'>%2</span>"
                          "<span id='f:t15'>hasta</span><span id='f:t16'>%1</span><form>")
               .arg(aNo, aKapsam)
        + girdi(QStringLiteral("f:t29"), QStringLiteral("01.03.2024")) + girdi(QStringLiteral("f:t31"), QStringLiteral("01.03.2024"))
        + girdi(QStringLiteral("f:t18"), QStringLiteral("12345678950")) + girdi(QStringLiteral("f:t41"), QStringLiteral("AHMET"))
        + girdi(QStringLiteral("f:t42"), QStringLiteral("HEKİM")) + girdi(QStringLiteral("f:t43"), QStringLiteral("D1"))
        + QStringLiteral("<table><tr><td></td><td>Barkod</td><td></td><td>Adı</td><td>Fiyat</td><td>Fark</td><td>Rapor</td><td>Bitiş</td></tr>"
                         "<tr><td></td><td>%1</td><td></td><td>EKSİK İLAÇ</td><td>40</td><td>0</td><td></td><td></td></tr></table>")
              .arg(girdi(QStringLiteral("f:tbl1:0:t1"), aBarkod) + girdi(QStringLiteral("f:tbl1:0:t2"), QStringLiteral("1")))
        + QStringLiteral("<input type='button' value='Geri Dön' onclick=\"location.href='ReceteSorgu.jsp'\"></form>");
}

} // namespace

// The slots share one database, so each scan keeps to days of its own: 1 and 2 in girisVeTarama, 3
// in aktarim, 4 in karekodYolu. The day is part of the prescription number, which keeps rows
// stored by one slot out of the counts of another.
class TestEksikReceteAktarimiPenceresi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    // Works on the connection of m_db, so it is opened after it and closed before it.
    stockfx::StockDb d;

    // Sets up what a login needs: the number image, the login page, the main page and the empty
    // list query. It also points the window at this server, so it has to run before the form is
    // made. List, query and prescription pages are added by the slots that need them.
    static void siteyiKur(CannedServer &s)
    {
        QImage resim(60, 20, QImage::Format_RGB32);
        // A new QImage has undefined pixels; the fill gives the picture a known content.
        resim.fill(Qt::darkGreen);
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        resim.save(&b, "PNG");
        CannedServer::Answer png;
        png.body = b.data();
        png.contentType = "image/png";
        s.setAnswer(QStringLiteral("/SayiUretenImageYeniServlet"), png);
        // The form posts to main.jsp, so a request for that page is the sign that the login was
        // sent.
        s.setAnswer(QStringLiteral("/login.jsp"),
                    html(QStringLiteral("<h3>Kullanıcı Girişi</h3><form action='main.jsp' method='post'><input name='j_username'>"
                                        "<input name='j_password' type='password'><input name='guvenlikNumarasi'>"
                                        "<input type='submit' value='Giriş Yap'></form><img src='SayiUretenImageYeniServlet'>")));
        s.setAnswer(QStringLiteral("/main.jsp"),
                    html(QStringLiteral("Eczane (12345) <form><input type='button' id='form1:menuHtmlCommandExButton41' "
                                        "value='Reçete Listesi' onclick=\"location.href='ReceteListe.jsp'\">"
                                        "<input type='button' id='form1:menuHtmlCommandExButton51' "
                                        "value='Reçete Sorgu' onclick=\"location.href='ReceteSorgu.jsp'\"></form>")));
        s.setAnswer(QStringLiteral("/ReceteListe.jsp"), html(QStringLiteral("<h2>Reçete Listesi Sorgulama</h2>") + kSorguFormu));
        // The address takes its scheme from the server, which is how guvensizSayfa gets a plain
        // http site out of the same pages.
        Tools::WriteProgramAyarIni(QStringLiteral("MedulaEczaneSitesi"), s.url(QString()));
    }
    // Logs in the way a user does and returns once the first list query was clicked; only then do
    // the callers choose a period. The wait for the image comes first, because it shows that the
    // login page was found.
    static void girisYap(TFEksikReceteAktarimi *form)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!form->SecurityImage()->pixmap().isNull(), 15000);
        auto *ad = form->findChild<QLineEdit *>(QStringLiteral("edtKullaniciAdi"));
        // keyClicks adds to what is in the field, so any text already there is removed first.
        ad->clear();
        QTest::keyClicks(ad, QStringLiteral("12345"));
        QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("edtKullaniciSifresi")), QStringLiteral("gizli"));
        QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("edtGuvenlik")), QStringLiteral("4711"));
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnGiris")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form->Bayraklar().IlkSogulaTiklandi, 15000);
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(m_db.db);
        // The series of the cards and documents an import makes.
        int id = 0;
        // Items of a braced list are evaluated from left to right, so ++id is done before the
        // prefix uses id: THasta gets ID 1 and S1, the last key ID 5 and S5. SON_NUMARA starts at
        // 0 for each series.
        for (const char *key : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis", "TBorcIlac.sftBorcIlac"})
            d.w->insert(QStringLiteral("KAYIT_NUMARASI"),
                        {{"ID", ++id}, {"ANAHTAR", QString::fromLatin1(key)}, {"ON_EK", QStringLiteral("S%1").arg(id)},
                         {"TOPLAM_UZUNLUK", 8}, {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
        // One listed number already in the database.
        const int fis = d.Fis(sftReceteliSatis, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        // G1N21 is a row of day 1's second page, so it can be marked as stored only if the scan
        // follows the pager.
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
        siteyiKur(s);
        // 25 rows make two pages for day 1 and three rows make one for day 2: three list pages and
        // 28 prescriptions in all.
        s.setAnswer(QStringLiteral("/G1_0.jsp"), html(listeSayfasi(1, 0, 25)));
        s.setAnswer(QStringLiteral("/G1_1.jsp"), html(listeSayfasi(1, 1, 25)));
        s.setAnswer(QStringLiteral("/G2_0.jsp"), html(listeSayfasi(2, 0, 3)));
        TRecordedInteraction kayit;

        auto form = TFRepoForm::CreateAndSetupForm<TFEksikReceteAktarimi>(nullptr, {});
        sertifikayiKabulEt(form->Tarayici());
        QVERIFY(showActive(form.get()));
        // The browser has no height in the window, yet its page must load and run scripts as
        // usual.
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
        // The log holds path and body of each request. The password and the security number must
        // both be in one post to main.jsp, which shows that the typed values reached the page's
        // own form.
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
        // Choosing March moves the end day to 31, the last of that month. It is then set to 2, as
        // there are list pages only for days 1 and 2.
        QCOMPARE(form->findChild<QSpinBox *>(QStringLiteral("sedGun2"))->value(), 31);
        form->findChild<QSpinBox *>(QStringLiteral("sedGun2"))->setValue(2);
        form->findChild<QComboBox *>(QStringLiteral("cbxSeriAktarimTipi"))->setCurrentIndex(1);
        auto *baglan = form->findChild<QPushButton *>(QStringLiteral("btnBaglan"));
        // A click on a disabled button does nothing, so the test waits for it to come on.
        QTRY_VERIFY(baglan->isEnabled());
        QTest::mouseClick(baglan, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form->TaramaBitti(), 20000);
        // 25 of day 1 and 3 of day 2. ARecCount counts the ones already in the database, here
        // G1N21 alone.
        QCOMPARE(form->EksikReceteler().size(), 28);
        QCOMPARE(form->RecCount(), 28);
        QCOMPARE(form->ARecCount(), 1);
        QCOMPARE(form->Liste()->rowCount(), 28);
        // The list keeps the order of the scan, so index 21 is row 21 of day 1, the second row of
        // its second page, and index 25 is the first row of day 2.
        QCOMPARE(form->EksikReceteler()[21].IslemNo, QStringLiteral("G1N21"));
        QVERIFY(form->EksikReceteler()[21].Aktarilmis);
        QCOMPARE(form->EksikReceteler()[25].IslemNo, QStringLiteral("G2N00"));
        // The page has the name as "ayşe"; the window turns it into capitals, with the Turkish Ş
        // kept.
        QCOMPARE(form->EksikReceteler()[0].HastaAdi, QStringLiteral("AYŞE"));
        QCOMPARE(form->lblBekle()->text(), QStringLiteral("Reçete Tarama İşlemi Bitti..."));
        // Exactly one request each: no page is read twice on the way over the pager or between the
        // days.
        QCOMPARE(s.requestCount(QStringLiteral("/G1_1.jsp")), 1);
        QCOMPARE(s.requestCount(QStringLiteral("/G2_0.jsp")), 1);

        // "Yazdır": the list in the grid's order with the shipped design.
        QString tasarim;
        int satir = 0;
        // The hook catches the report's preview and notes only its design and row count. The
        // registration is declared after the two variables the lambda refers to, so it goes away
        // before them.
        THookRegistration kanca = TSeriBilgileriRaporu::RaporOnizleme.Install(
            [&](const QString &aBolum, const QString &aTasarim, const QList<TRaporVeriSeti> &aSetler) {
                tasarim = aBolum + u'.' + aTasarim;
                // With no data set, value(0) gives an empty one and the row count stays 0, which
                // fails the check below instead of crashing.
                satir = aSetler.value(0).Satirlar.size();
            });
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnYazdir")), Qt::LeftButton);
        QCOMPARE(tasarim, QStringLiteral("TFEksikReceteAktarimi.Varsayılan"));
        QCOMPARE(satir, 28);
        form->close();
    }

    // The QR-code path's five states on a prescription finished on Medula
    // before: cancelled, its codes read from the QR-code page, saved with
    // them, finished again and drawn from ITS.
    void karekodYolu()
    {
        ServerThread sunucu(TestCertificate::processWide().serverTls);
        CannedServer &s = sunucu.server();
        const int grup = d.Grup(QStringLiteral("Karekod"));
        const QString barkod = QStringLiteral("8699000044001");
        const int stokId = d.Urun(barkod, QStringLiteral("KAREKOD İLACI"), grup);
        const int alis = d.Fis(sftAlisFaturasi, QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
        // The pack in stock has the serial SNQ1, the lot LQ and the expiry date 1 January 2029,
        // the same as in the code on the QR-code page below. It came in with a February invoice,
        // before the March prescription that sells it.
        const int seri = d.Seri(stokId, QStringLiteral("SNQ1"), smdtStokta, sftAlisFaturasi, QDateTime(QDate(2029, 1, 1), QTime(0, 0)),
                                QStringLiteral("LQ"), {{"BARKOD", barkod}});
        d.SeriHareket(seri, d.Hareket(alis, stokId, sftAlisFaturasi, shrtGiris, 1, QDateTime(QDate(2024, 2, 1), QTime(0, 0))),
                      sftAlisFaturasi, shrtGiris);
        TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleriniYukle();
        QVERIFY(p);
        // The product group is the one the test's medicine belongs to; aktarim sets its own in the
        // same way.
        p->AktarUrunGrubuID = grup;
        // The institution is added only when none has this code yet, because the database is
        // shared with the other slots.
        if (!d.Value(QStringLiteral("SELECT count(*) FROM KURUM k JOIN CARIBASE c ON c.ID = k.CARI_ID WHERE k.SAYMANLIK = $1"),
                     {ReceteKapsamTuruKodu(rkt4ASigortali)})
                 .toInt()) {
            auto kurum = std::make_unique<TKurum>(QStringLiteral("KQ1"), QStringLiteral("SGK"));
            kurum->SetSaymanlik(ReceteKapsamTuruKodu(rkt4ASigortali));
            kurum->SetRecKayitDefteri(true);
            d.manager->Save(std::move(kurum));
        }
        siteyiKur(s);
        const QString no = QStringLiteral("G4N00");
        // Day 4 has a single row, so the whole scan is the prescription G4N00.
        s.setAnswer(QStringLiteral("/G4_0.jsp"), html(listeSayfasi(4, 0, 1)));
        s.setAnswer(QStringLiteral("/ReceteSorgu.jsp"), html(kSorguSayfasi));
        const QString kapsam = EnumCaptions<TReceteKapsamTuru>().at(rkt4ASigortali);
        // The Turkish letters are written as character references, which the browser decodes
        // before the window sees a caption: &#305; is ı and &#304; is İ. Each button leads to a
        // page of its own, so the requests show which ones were pressed.
        const QString dugmeler = QStringLiteral(
            "<form><input type='button' value='Karekod Sonland&#305;rma &#304;ptal' onclick=\"location.href='ReceteIslem2.jsp?no=G4N00&iptal=1'\">"
            "<input type='button' value='ITS Karekod &#304;&#351;lemleri' onclick=\"location.href='KarekodIslem.jsp'\">"
            "<input type='button' value='Karekod Sonland&#305;r' onclick=\"location.href='KarekodCek.jsp'\">"
            "<input type='button' value='Geri D&#246;n' onclick=\"location.href='ReceteSorgu.jsp'\"></form>");
        // Finished before: the text says so, and there is no finishing button.
        s.setAnswer(QStringLiteral("/ReceteIslem2.jsp?no=") + no,
                    html(dugmeler + QStringLiteral("Re&#231;ete Sonland&#305;r&#305;ld&#305;") + receteSayfasi(no, barkod, kapsam)));
        // The server tells answers apart by the query too. With iptal=1 the same prescription
        // comes back with the text for cancelled codes in place of the one for a finished
        // prescription.
        s.setAnswer(QStringLiteral("/ReceteIslem2.jsp?no=G4N00&iptal=1"),
                    html(dugmeler + QStringLiteral("Karekod bilgileri iptal edildi") + receteSayfasi(no, barkod, kapsam)));
        // The first line is a GS1 code: 01 with the barcode filled up to 14 digits by a leading 0,
        // 21 with the serial SNQ1, 17 with the expiry 290101 and 10 with the lot LQ. Character 29
        // ends the serial, whose length is not fixed. The second line is no code at all and must
        // not disturb the first.
        s.setAnswer(QStringLiteral("/KarekodIslem.jsp"),
                    html(QStringLiteral("<h2>Karekod &#304;&#351;lemleri</h2><form><textarea id='form1:textarea1' name='form1:textarea1'>"
                                        "010") + barkod + QStringLiteral("21SNQ1&#29;17290101" "10LQ\nbozuk satır</textarea>"
                                        "<input type='button' value='Geri D&#246;n' onclick=\"location.href='ReceteIslem2.jsp?no=G4N00'\"></form>")));
        s.setAnswer(QStringLiteral("/KarekodCek.jsp"),
                    html(QStringLiteral("Karekod bilgileri &#304;TS'den &#231;ekildi<form><input type='button' value='Geri D&#246;n' "
                                        "onclick=\"location.href='ReceteSorgu.jsp'\"></form>")));
        TRecordedInteraction kayit;
        auto form = TFRepoForm::CreateAndSetupForm<TFEksikReceteAktarimi>(nullptr, {});
        sertifikayiKabulEt(form->Tarayici());
        QVERIFY(showActive(form.get()));
        girisYap(form.get());
        form->findChild<QComboBox *>(QStringLiteral("cbxDonem"))->setCurrentText(QStringLiteral("2024 Mart"));
        // "Dönemsel" is not chosen here, so this one day is the whole scan.
        form->findChild<QSpinBox *>(QStringLiteral("sedGun"))->setValue(4);
        form->findChild<QComboBox *>(QStringLiteral("cbxSeriAktarimTipi"))->setCurrentIndex(1);
        auto *baglan = form->findChild<QPushButton *>(QStringLiteral("btnBaglan"));
        QTRY_VERIFY(baglan->isEnabled());
        QTest::mouseClick(baglan, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form->TaramaBitti(), 20000);
        QCOMPARE(form->EksikReceteler().size(), 1);
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnHepsiniAktar")), Qt::LeftButton);
        // The report's file name is set when the transfer is over, so the test waits for it and
        // not for a fixed time.
        QTRY_VERIFY_WITH_TIMEOUT(!form->SonRapor().isEmpty(), 30000);
        QCOMPARE(form->Bayraklar().SGKSeriDurum, 4);
        // Cancelling, reading the codes and drawing from ITS are each done once. A second visit to
        // one of these pages would mean that the states went round again.
        for (const char *yol : {"/ReceteIslem2.jsp?no=G4N00&iptal=1", "/KarekodIslem.jsp", "/KarekodCek.jsp"})
            QCOMPARE(s.requestCount(QString::fromLatin1(yol)), 1);
        // Follows the saved prescription over its stock movement to the serials. The result is
        // exactly SNQ1, so the one pack was attached and the broken line added nothing.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(sm.SERI_NO, ',') FROM RECETE r JOIN STOK_HAREKET sh ON "
                                        "sh.STOK_FIS_ID = r.STOK_FIS_ID JOIN SERI_MIAD_HAREKET smh ON smh.STOK_HAREKET_ID = sh.ID "
                                        "JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID WHERE r.ISLEM_NO = 'G4N00'"))
                     .toString(),
                 QStringLiteral("SNQ1"));
        QCOMPARE(form->ARecCount(), 1);
        form->close();
    }

    // A login page of another shape (no "Kullanıcı Girişi", no number
    // image): after the wait the window says what it looked for and where,
    // and "Giriş" is on again.
    void taninmayanGirisSayfasi()
    {
        ServerThread sunucu(TestCertificate::processWide().serverTls);
        CannedServer &s = sunucu.server();
        // siteyiKur is not used here, as it would serve a login page the window knows. Only the
        // address setting is needed from it and is written below.
        s.setAnswer(QStringLiteral("/login.jsp"),
                    html(QStringLiteral("<h3>Oturum Aç</h3><form action='giris.jsp' method='post'><input name='kullanici'>"
                                        "<input name='parola' type='password'><input type='submit' value='Devam'></form>")));
        Tools::WriteProgramAyarIni(QStringLiteral("MedulaEczaneSitesi"), s.url(QString()));
        TRecordedInteraction kayit;
        auto form = TFRepoForm::CreateAndSetupForm<TFEksikReceteAktarimi>(nullptr, {});
        // Set before the window is shown, so that the wait for the login page is over well within
        // the 15 seconds allowed below.
        form->GirisBeklemesi = 1000;
        sertifikayiKabulEt(form->Tarayici());
        QVERIFY(showActive(form.get()));
        auto *giris = form->findChild<QPushButton *>(QStringLiteral("btnGiris"));
        // "Giriş" stays off as long as no login page was recognised, and comes on again when the
        // wait ends.
        QVERIFY(!giris->isEnabled());
        QCOMPARE(form->lblBekle()->text(), QStringLiteral("Lütfen Bekleyiniz ..."));
        QTRY_VERIFY_WITH_TIMEOUT(giris->isEnabled(), 15000);
        // The page may be asked for more than once during the wait, so only a lower bound is
        // checked.
        QVERIFY(s.requestCount(QStringLiteral("/login.jsp")) >= 1);
        const QStringList mesajlar = kayit.Record->Texts(QStringLiteral("message"));
        // The user gets one message, not one for each look at the page. It is recorded as title
        // and text with a bar between them.
        QCOMPARE(mesajlar.size(), 1);
        const QString mesaj = mesajlar.first();
        QVERIFY2(mesaj.startsWith(QStringLiteral("Uyarı|Medula giriş sayfası tanınmadı")), qPrintable(mesaj));
        // The message names the missing heading, the missing image and the address that was
        // opened, enough to tell a changed page from a wrong setting.
        for (const QString &aranan : {QStringLiteral("\"Kullanıcı Girişi\""), QStringLiteral("SayiUretenImageYeniServlet"),
                                      s.url(QStringLiteral("/login.jsp"))})
            QVERIFY2(mesaj.contains(aranan), qPrintable(mesaj));
        // The label stays after the message is closed and now gives the reason in place of "Lütfen
        // Bekleyiniz ...".
        QVERIFY(form->lblBekle()->isVisible());
        QVERIFY(form->lblBekle()->text().startsWith(QStringLiteral("Medula giriş sayfası tanınmadı")));
        QCOMPARE(form->Sekmeler()->currentIndex(), int(TFEksikReceteAktarimi::tabGiris));
        QVERIFY(form->SecurityImage()->pixmap().isNull());
        form->close();
    }

    // A login page that is not https: nothing typed into it.
    void guvensizSayfa()
    {
        ServerThread sunucu; // plain http
        siteyiKur(sunucu.server());
        TRecordedInteraction kayit;
        auto form = TFRepoForm::CreateAndSetupForm<TFEksikReceteAktarimi>(nullptr, {});
        QVERIFY(showActive(form.get()));
        // The image arrives over http as well, so the page itself is recognised and the refusal
        // below comes from the scheme alone.
        QTRY_VERIFY_WITH_TIMEOUT(!form->SecurityImage()->pixmap().isNull(), 15000);
        QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("edtKullaniciSifresi")), QStringLiteral("gizli"));
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnGiris")), Qt::LeftButton);
        // With no message recorded, value(0) is an empty string and the check fails without a
        // crash.
        QVERIFY(kayit.Record->Texts(QStringLiteral("message")).value(0).contains(QStringLiteral("güvenli (https)")));
        QCOMPARE(form->Sekmeler()->currentIndex(), int(TFEksikReceteAktarimi::tabGiris));
        // The login form posts to main.jsp, so no request there means the form was not sent.
        QCOMPARE(sunucu.server().requestCount(QStringLiteral("/main.jsp")), 0);
        form->close();
    }

    // A day of five prescriptions, transferred with the serials of the
    // stock-operations stand-in; the stored one is not saved twice.
    void aktarim()
    {
        ServerThread sunucu(TestCertificate::processWide().serverTls);
        CannedServer &s = sunucu.server();
        ServerThread stok; // the stock-operations service, plain http on this machine
        const int grup = d.Grup(QStringLiteral("Aktarım"));
        const QString barkod = QStringLiteral("8699000033001");
        const int stokId = d.Urun(barkod, QStringLiteral("EKSİK İLAÇ"), grup);
        const int alis = d.Fis(sftAlisFaturasi, QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
        // Five packs, SNA0 to SNA4, are in stock, one for each prescription. The last one also
        // lacks no stock; it goes without a serial only because the service does not list it.
        for (int i = 0; i < 5; ++i) {
            const int seri = d.Seri(stokId, QStringLiteral("SNA%1").arg(i), smdtStokta, sftAlisFaturasi,
                                    QDateTime(QDate(2029, 1, 1), QTime(0, 0)), QStringLiteral("L1"), {{"BARKOD", barkod}});
            d.SeriHareket(seri, d.Hareket(alis, stokId, sftAlisFaturasi, shrtGiris, 1, QDateTime(QDate(2024, 2, 1), QTime(0, 0))),
                          sftAlisFaturasi, shrtGiris);
        }
        auto kurum = std::make_unique<TKurum>(QStringLiteral("KA1"), QStringLiteral("SGK"));
        // The institution carries the code of the same coverage type whose caption the
        // prescription pages show.
        kurum->SetSaymanlik(ReceteKapsamTuruKodu(rkt4ASigortali));
        kurum->SetRecKayitDefteri(true);
        d.manager->Save(std::move(kurum));
        QByteArray seriler = "<sonucKodu>0</sonucKodu>";
        QStringList nolar;
        for (int i = 0; i < 5; ++i) {
            // The numbers must be those listeSayfasi makes for day 3: G3N00 to G3N04.
            nolar << QStringLiteral("G3N%1").arg(i, 2, 10, QLatin1Char('0'));
            if (i < 4) // the fifth has none at the service
                seriler += "<receteKarekodListesi><bn>L1</bn><gtin>" + barkod.toLatin1() + "</gtin><receteNo>" + nolar[i].toLatin1()
                           + "</receteNo><sn>SNA" + QByteArray::number(i) + "</sn><xd>01.01.2029</xd></receteKarekodListesi>";
        }
        CannedServer::Answer ws;
        ws.contentType = "text/xml; charset=utf-8";
        // One SOAP answer holds the serials of the whole day, each entry tied to its prescription
        // by receteNo.
        ws.body = "<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
                  "<ns2:gunlukStokBilgisiSorgulamaResponse xmlns:ns2=\"urn:stok\"><return>" + seriler
                  + "</return></ns2:gunlukStokBilgisiSorgulamaResponse></S:Body></S:Envelope>";
        stok.server().setAnswer(QStringLiteral("/ws"), ws);
        TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleriniYukle();
        QVERIFY(p);
        // The window's request for the day's serials goes to this address, so it is set before the
        // scan.
        p->GunlukSeri = stok.server().url(QStringLiteral("/ws"));
        p->AktarUrunGrubuID = grup;
        // One of them is in the database already.
        const int fis = d.Fis(sftReceteliSatis, QDateTime(QDate(2024, 3, 3), QTime(0, 0)));
        // G3N02 is stored without any stock movement, so it has no serials, although the service
        // lists SNA2 for it.
        d.Exec(QStringLiteral("INSERT INTO RECETE (STOK_FIS_ID, ISLEM_NO) VALUES ($1, 'G3N02')"), {fis});

        siteyiKur(s);
        s.setAnswer(QStringLiteral("/G3_0.jsp"), html(listeSayfasi(3, 0, 5)));
        s.setAnswer(QStringLiteral("/ReceteSorgu.jsp"), html(kSorguSayfasi));
        // The stored G3N02 gets a page as well, so a request for it would be answered and counted;
        // the count of 0 below shows that it was not opened.
        for (const QString &no : std::as_const(nolar))
            s.setAnswer(QStringLiteral("/ReceteIslem2.jsp?no=") + no,
                        html(receteSayfasi(no, barkod, EnumCaptions<TReceteKapsamTuru>().at(rkt4ASigortali))));
        TRecordedInteraction kayit;
        auto form = TFRepoForm::CreateAndSetupForm<TFEksikReceteAktarimi>(nullptr, {});
        sertifikayiKabulEt(form->Tarayici());
        QVERIFY(showActive(form.get()));
        girisYap(form.get());
        form->findChild<QComboBox *>(QStringLiteral("cbxDonem"))->setCurrentText(QStringLiteral("2024 Mart"));
        form->findChild<QSpinBox *>(QStringLiteral("sedGun"))->setValue(3);
        auto *baglan = form->findChild<QPushButton *>(QStringLiteral("btnBaglan"));
        QTRY_VERIFY(baglan->isEnabled());
        QTest::mouseClick(baglan, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form->TaramaBitti(), 20000);
        QCOMPARE(form->EksikReceteler().size(), 5);
        QCOMPARE(form->ARecCount(), 1);
        // The serials of the day came from the service.
        QCOMPARE(stok.server().requestCount(QStringLiteral("/ws")), 1);
        QVERIFY(stok.server().lastRequest().contains("<receteSonIslemTarihi>03.03.2024</receteSonIslemTarihi>"));

        // This button takes only the prescriptions not yet stored, where karekodYolu uses the one
        // that takes all.
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnAktarilmayan")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form->SonRapor().isEmpty(), 30000);
        // The one stored beforehand and the four transferred now. The next check makes sure that
        // G3N02 is not among them twice.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO LIKE 'G3N%'")).toInt(), 5);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = 'G3N02'")).toInt(), 1);
        QCOMPARE(s.requestCount(QStringLiteral("/ReceteIslem2.jsp?no=G3N02")), 0);
        // Left out are 2, stored before without movements, and 4, for which the service gave no
        // serial.
        for (int i : {0, 1, 3})
            QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(sm.SERI_NO, ',') FROM RECETE r JOIN STOK_HAREKET sh ON "
                                            "sh.STOK_FIS_ID = r.STOK_FIS_ID JOIN SERI_MIAD_HAREKET smh ON smh.STOK_HAREKET_ID = sh.ID "
                                            "JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID WHERE r.ISLEM_NO = $1"),
                             {nolar[i]})
                         .toString(),
                     QStringLiteral("SNA%1").arg(i));
        // The count rises from 1 to 5, so the new ones are marked in the open window without
        // another scan.
        QCOMPARE(form->ARecCount(), 5);
        // The report: four lines with their packs, the fifth without.
        QFile f(form->SonRapor());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList satirlar = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // G3N00, G3N01, G3N03 and G3N04 were transferred in this run and have a line each. Empty
        // parts are skipped, so a line break at the end of the file does not count as a line.
        QCOMPARE(satirlar.size(), 4);
        QVERIFY(satirlar.last().startsWith(QStringLiteral("G3N04  HASTA")));
        // The prescription without a serial is still saved, and its line ends with the note that
        // says so.
        QVERIFY(satirlar.last().endsWith(TEksikReceteRaporu::SeriYokNotu));
        // The closing message tells the user where the report lies.
        QVERIFY(kayit.Record->Texts(QStringLiteral("message")).last().contains(form->SonRapor()));
        form->close();
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestEksikReceteAktarimiPenceresi)
#include "tst_eksikreceteaktarimi.moc"
