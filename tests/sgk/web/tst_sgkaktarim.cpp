// The Medula screen against a Medula fixture site of our own on 127.0.0.1,
// on a real database, with a real pipe server in the test process: the
// login goes only into https pages of the configured host; a prescription
// Medula confirms is saved once (also after a reload), the main copy told
// to close before it is told to load; without a pipe server the save still
// works; the deleted message deletes only a well-formed number of the shown
// prescription; key-up in the identity field reaches the patient picker.
// A page that never finishes, a scripted patient name, a prescription of a
// hundred drugs, the data-matrix page and the device-tracking drugs' page
// are handled too (the side panel's and the other windows' cases are in
// sgkaktarim_yanpanel.cpp and sgkaktarim_pencereler.cpp).

#include "tests/sgk/web/tst_sgkaktarim.h"

#include "tests/common/web/WebEngineTestMain.h"
#include "tests/harness/TestCertificate.h"

#include "common/ApplicationConsts.h"
#include "common/MedulaPipe.h"
#include "common/ToolsGS1.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "prescription/ReceteService.h"
#include "report/data/RaporluIlacKontrol.h"
#include "sgk/MedulaSayfaEkleri.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWebEngineHistory>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>

// Runs a test's script with a driver of its own, apart from the screen's Surucu(), and runs the
// event loop until the answer is there. Here an empty string is a real answer of the page, while
// "<yanıt yok>" means that 10 seconds passed without one.
QString betik(TFSGKAktarim *f, const QString &aBetik)
{
    QString sonuc;
    bool bitti = false;
    auto *surucu = new TPageDriver(f->Web(), f);
    surucu->Run(aBetik, [&](const QString &a) {
        sonuc = a;
        bitti = true;
    });
    if (!QTest::qWaitFor([&] { return bitti; }, 10000))
        sonuc = QStringLiteral("<yanıt yok>");
    delete surucu;
    return sonuc;
}

// Sets up the database, both servers with their pages, the shared settings and the hooks once for
// the whole run. Tests that need a special page add it themselves under an address of its own, so
// these answers can stay as they are.
void TestSgkAktarim::initTestCase()
{
    QVERIFY(calisma.isValid());
    // Points the runtime folder at the run's own directory before a test starts a pipe server,
    // which keeps the run apart from a program already open on the same machine.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(calisma.path()));
    d.OpenEdoc();
    d.Urun(QStringLiteral("8699000000011"), QStringLiteral("PORTAL İLACI"), d.grup);
    int id = 700;
    // One counter for each kind of record a save may create. The id raised in the first pair is
    // used again in the prefix of the same row: 701 with "M701", 702 with "M702".
    for (const char *key : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis"})
        d.w->insert(QStringLiteral("KAYIT_NUMARASI"),
                    {{"ID", ++id}, {"ANAHTAR", QString::fromLatin1(key)}, {"ON_EK", QStringLiteral("M%1").arg(id)},
                     {"TOPLAM_UZUNLUK", 8}, {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
    https = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
    http = std::make_unique<ServerThread>();
    TEczaneParametreleri *e = TAppManager::GetInstance().EczaneParametreleriniYukle();
    // Kept so that tests can switch single settings on the object the screens use. It is shared by
    // the whole run, so a test that changes a value has to put it back.
    ep = e;
    e->DefGSSKurumKartID = d.kurumId;
    e->MedulaBirKurumaAktar = true;
    e->AktarUrunGrubuID = d.grup;
    e->AktarilaniAc = true;
    e->TevziGetir = false;
    e->HastaTelGir = false;
    e->EID = QStringLiteral("eczane1");
    e->EPassword = QStringLiteral("Gizli-1");
    e->SifreGetir = true;
    e->MedulaWeb1 = https->server().url(QStringLiteral("/medula/login.jsp"));
    // Both servers get the same pages, so the plain http one differs from the configured one by
    // nothing but scheme and port. An empty login field there is then a decision of the screen and
    // not the lack of a page.
    for (CannedServer *s : {&https->server(), &http->server()}) {
        s->setAnswer(QStringLiteral("/medula/login.jsp"), Sayfa(GirisSayfasi()));
        // Number "0" and no confirmation message: the state before Medula has accepted the
        // prescription.
        s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp"),
                     Sayfa(ReceteSayfasi(QStringLiteral("0"), QString())));
        // The query is part of the key, so one path serves many prescriptions, each under its own
        // "?onay=" number and, further down, with its own patient.
        s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=2A7K9Q"),
                     Sayfa(ReceteSayfasi(QStringLiteral("2A7K9Q"), KayitMesaji(QStringLiteral("2A7K9Q")))));
        s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=7KODLU"),
                     Sayfa(ReceteSayfasi(QStringLiteral("7KODLU"), KayitMesaji(QStringLiteral("7KODLU"), true), true, 1,
                                         QStringLiteral("12345678902"), QStringLiteral("ayşe"))));
        s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=9PIPESIZ"),
                     Sayfa(ReceteSayfasi(QStringLiteral("9PIPESIZ"), KayitMesaji(QStringLiteral("9PIPESIZ")), false, 1,
                                         QStringLiteral("12345678903"), QStringLiteral("fatma"))));
        // The coverage text is exchanged for one the program does not know, which makes the save
        // fail. This hangs on the exact wording in ReceteSayfasi: if that changes, replace() finds
        // nothing and the page becomes an ordinary one that saves.
        s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=8KAPSAM"),
                     Sayfa(ReceteSayfasi(QStringLiteral("8KAPSAM"), KayitMesaji(QStringLiteral("8KAPSAM")), false, 1,
                                         QStringLiteral("12345678904"))
                               .replace(QStringLiteral("4C Sigortalı (Emekli Sandığı)"), QStringLiteral("Yeni Bir Kapsam"))));
        // Carries a genuine confirmation message on the manual prescription page, so that the kind
        // of page is the reason for not saving, and not a missing message.
        s->setAnswer(QStringLiteral("/medula/eczane/ManuelReceteIslem.jsp"),
                     Sayfa(QStringLiteral("Manuel Reçete <input id='form1:buttonManuelReceteYeni'>")
                           + KayitMesaji(QStringLiteral("5MANUEL"))));
        s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=3KONTROL"),
                     Sayfa(ReceteSayfasi(QStringLiteral("3KONTROL"), KayitMesaji(QStringLiteral("3KONTROL")), false, 1,
                                         QStringLiteral("12345678906"), QStringLiteral("hülya"))));
        // The same prescription without a confirmation, for tests that need it read into the
        // screen but not saved.
        s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=3KONTROL"),
                     Sayfa(ReceteSayfasi(QStringLiteral("3KONTROL"), QString(), false, 1, QStringLiteral("12345678906"),
                                         QStringLiteral("hülya"))));
        s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=6LISTE"),
                     Sayfa(ReceteSayfasi(QStringLiteral("6LISTE"), KayitMesaji(QStringLiteral("6LISTE")), false, 1,
                                         QStringLiteral("12345678905"), QStringLiteral("zeynep"))));
        // One number that is saved, one that never was, and one with a hyphen, which is not a
        // well-formed number.
        for (const char *no : {"2A7K9Q", "XYZ999", "2A7-K9Q"})
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteSil.jsp?no=") + QString::fromLatin1(no),
                         Sayfa(SilindiSayfasi(QString::fromLatin1(no))));
    }
    {
        // F6's pages: the list, the ITS sale, back, the data-matrix end and the print.
        CannedServer &s = https->server();
        // One well-formed code and one broken line, so a reader of the box has to skip the second
        // and still keep the first.
        const QString kodlar = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("F6S1"), QStringLiteral("P1"),
                                                     QStringLiteral("270531"), QString(QChar(29)))
            + QStringLiteral("\nbozuk satır");
        const auto git = [](const char *aDeger, const QString &aAdres) {
            return QStringLiteral("<input type='button' value='%1' onclick=\"location.href='%2'\">")
                .arg(QString::fromUtf8(aDeger), aAdres);
        };
        // The chain is tied together by rewriting link targets: the confirmed page leads to
        // "?liste=1". The closing quote is part of the searched text, so the match is the end of a
        // link and not a longer address.
        QString onay = ReceteSayfasi(QStringLiteral("4F6ZNC"), KayitMesaji(QStringLiteral("4F6ZNC")));
        onay.replace(QStringLiteral("KarekodIslem.jsp'"), QStringLiteral("KarekodIslem.jsp?liste=1'"));
        s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=4F6ZNC"), Sayfa(onay));
        const QString karekod = QStringLiteral("<h3>Karekod İşlemleri</h3><textarea id='form1:textarea1' name='form1:textarea1'>")
            + kodlar + QStringLiteral("</textarea><input type='button' id='form1:buttonSatisIptali' value='Satış İptali'>");
        s.setAnswer(QStringLiteral("/medula/eczane/KarekodIslem.jsp?liste=1"),
                    Sayfa(QStringLiteral("<form id='form1'>") + karekod
                          + git("ITS Satış Bildirimi", QStringLiteral("/medula/eczane/KarekodIslem.jsp?satis=1")) + QStringLiteral("</form>")));
        // Repeats the code box of the list page and adds the sentence that the sale was reported;
        // its button leads back to the prescription as "?son=4F6ZNC".
        s.setAnswer(QStringLiteral("/medula/eczane/KarekodIslem.jsp?satis=1"),
                    Sayfa(QStringLiteral("<form id='form1'><b>Satış Bildirimi Yapıldı</b>") + karekod
                          + git("Geri Dön", QStringLiteral("/medula/eczane/ReceteIslem.jsp?son=4F6ZNC")) + QStringLiteral("</form>")));
        // The prescription after the sale, without a confirmation so that it is not a new save.
        // Its "Listele" button is renamed to "Karekod Sonlandır" and its link now goes to the
        // print page, the last link of the chain.
        QString son = ReceteSayfasi(QStringLiteral("4F6ZNC"), QString());
        son.replace(QStringLiteral("value='Listele'"), QStringLiteral("value='Karekod Sonlandır'"));
        son.replace(QStringLiteral("KarekodIslem.jsp'"), QStringLiteral("ReceteIslem.jsp?yazdir=4F6ZNC'"));
        s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?son=4F6ZNC"), Sayfa(son));
        // The print button counts its presses in a page variable, so the test can tell one print
        // from none or two.
        s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?yazdir=4F6ZNC"),
                    Sayfa(QStringLiteral("<form id='f'><span id='f:t13'>4F6ZNC</span><input type='button' value='Yazdır' "
                                         "onclick=\"window.__yazdir=(window.__yazdir||0)+1\"></form>")));
    }
    {
        // The list of page 2, the report page, and the continuation's start and drug pages.
        CannedServer &s = https->server();
        // Twenty rows, of which 0, 3 and 4 carry the saved number 6LISTE and the others numbers
        // nobody saved, such as YOK1. Row 3 is still open and row 4 is marked "K". As this is page
        // 2, the test finds row r under the id 20 + r: the open one is 23, the marked one 24.
        QList<TListeSatiriFx> liste;
        for (int r = 0; r < 20; ++r)
            liste << TListeSatiriFx{r == 0 || r == 3 || r == 4 ? QStringLiteral("6LISTE") : QStringLiteral("YOK%1").arg(r),
                                    r == 3 ? QStringLiteral("Sonlandırılmadı") : QStringLiteral("Sonlandırıldı"),
                                    r == 4 ? QStringLiteral("K") : QString()};
        s.setAnswer(QStringLiteral("/medula/eczane/ReceteListe.jsp?sayfa=2"), Sayfa(ReceteListesiSayfasi(1, liste)));
        // The same ingredient code with two dosages and a third code that no drug carries: a
        // match, a mismatch and a row that must be left alone.
        s.setAnswer(QStringLiteral("/medula/eczane/RaporGoruntule.jsp"),
                    Sayfa(RaporSayfasi({{QStringLiteral("SGKF01"), QStringLiteral("PORTAL ETKEN"), QStringLiteral("Günde 2 x 1")},
                                        {QStringLiteral("SGKF01"), QStringLiteral("PORTAL ETKEN"), QStringLiteral("Günde 3 x 1")},
                                        {QStringLiteral("SGKF99"), QStringLiteral("BAŞKA ETKEN"), QStringLiteral("Günde 1 x 1")}})));
        // A known barcode, an unknown one whose name is in small Turkish letters, and a row
        // without a barcode, which must not become a product.
        s.setAnswer(QStringLiteral("/medula/eczane/UtsIslemleri.jsp"),
                    Sayfa(QStringLiteral("<h2>ÜTS İşlemleri</h2><div>ÜTS Bildirimi Zorunlu İlaçlar</div><table><tr><td></td>"
                                         "<td>Barkod</td><td>İlaç Adı</td></tr><tr><td></td><td>8699000000011</td>"
                                         "<td>PORTAL İLACI</td></tr><tr><td></td><td>8680000009999</td><td>yeni ürün ılık</td></tr>"
                                         "<tr><td></td><td></td><td>BARKODSUZ</td></tr></table>")));
        {
            // The data-matrix page of a prescription, its box deep in the page as on Medula.
            const QString kod = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("KS1"), QStringLiteral("P1"),
                                                      QStringLiteral("270531"), QString(QChar(29)));
            s.setAnswer(QStringLiteral("/medula/eczane/KarekodIslem.jsp?sayim=1"),
                        Sayfa(QStringLiteral("<h3>Karekod İşlemleri</h3><form id='form1'><table><tr><td><div><div><div><div>"
                                             "<textarea id='form1:textarea1' name='form1:textarea1'>%1\nbozuk</textarea>"
                                             "</div></div></div></div></td></tr></table>"
                                             "<input type='button' id='form1:buttonSatisIptali' value='Satış İptali'>"
                                             "<input type='button' id='form1:buttonGeriDon' value='Geri Dön'></form>")
                                  .arg(kod)));
        }
        s.setAnswer(QStringLiteral("/medula/anasayfa.jsp"), Sayfa(AnaSayfa(QStringLiteral("/medula/eczane/DevamIlac.jsp"))));
        // The home page's link leads here, so the continuation run has to walk from its start page
        // to the drug page by itself.
        s.setAnswer(QStringLiteral("/medula/eczane/DevamIlac.jsp"), Sayfa(DevamReceteSayfasi()));
    }
    // The report library's dose rule, as the program's wiring installs it.
    kancalar << MedulaSayfaEkleri::RaporDozKurali.Install(
        [](TReceteDto &aRecete, const std::function<bool(const QString &, const QString &)> &aEslesir) {
            RaporluIlacKontrol::Kontrol(aRecete, aEslesir);
        });
    // Both handlers append to the same list, so the order in which close and load arrive can be
    // checked and not just their arrival. The registrations go into kancalar and so outlast this
    // function.
    kancalar << TMedulaServer::SetHandler(ApplicationConsts::midCloseRecete, [this](const TMessagePacket &p) {
        mesajlar << qMakePair(int(ApplicationConsts::midCloseRecete), p.Param1);
    });
    kancalar << TMedulaServer::SetHandler(ApplicationConsts::midLoadRecete, [this](const TMessagePacket &p) {
        mesajlar << qMakePair(int(ApplicationConsts::midLoadRecete), p.Param1);
    });
}

void TestSgkAktarim::cleanupTestCase()
{
    closeShownWindows();
    // Closing deletes windows through the event loop; this short run lets that happen while the
    // servers and the database still exist.
    QTest::qWait(50);
    https.reset();
    http.reset();
    d.CloseShared();
}

// Also runs after a test that stopped at a failed check, so its screen does not take part in the
// next one.
void TestSgkAktarim::cleanup() { closeShownWindows(); }

void TestSgkAktarim::girisYalnizcaAyarliHttpsSayfasina()
{
    // Must exist before the screen opens, as notifications can come as soon as the first page is
    // handled.
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QCOMPARE(f->windowTitle(), QStringLiteral("SGK Tarayıcı"));
    // The configured https login page gets the account.
    QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("document.getElementById('j_username')&&document.getElementById('j_username').value")),
                              QStringLiteral("eczane1"), 20000);
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('j_password').value")), QStringLiteral("Gizli-1"));
    // The same page over http, and on another host name, stays empty.
    for (const QString &adres : {http->server().url(QStringLiteral("/medula/login.jsp")),
                                 https->server().url(QStringLiteral("/medula/login.jsp")).replace(QStringLiteral("127.0.0.1"),
                                                                                                 QStringLiteral("localhost"))}) {
        // The fields are read directly after Yukle, so the test relies on it to return only when
        // the screen has dealt with the page. Otherwise an empty field would prove nothing.
        QVERIFY2(Yukle(f, adres), qPrintable(adres));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('j_username').value")), QString());
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('j_password').value")), QString());
    }
}

// A screen closed in the program's window leaves its browser there, hidden
// on a blank page; the next screen shows in it, starts again from Medula's
// login with no way back to the last screen's pages, and handles its pages.
// A screen outside such a window takes its browser along.
void TestSgkAktarim::tarayiciSonrakiEkranaKalir()
{
    TRecordedInteraction etkilesim;
    // Plays the part of the program's window: the screens are opened as its sub-windows, and a
    // browser left behind has to end up inside it.
    auto ana = std::make_unique<QMdiArea>();
    ana->resize(1100, 800);
    ana->show();
    QVERIFY(QTest::qWaitForWindowExposed(ana.get()));
    // Both the screen and its frame delete themselves on close. Neither accepts the test
    // certificate; that is done once for the browser below and still holds for the second screen,
    // since it gets the same view.
    const auto ac = [&ana]() {
        auto *f = new TFSGKAktarim;
        f->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow *alt = ana->addSubWindow(f);
        alt->setAttribute(Qt::WA_DeleteOnClose);
        alt->show();
        return f;
    };
    // The "&&" lets the script give an answer while the login page is not there yet, instead of
    // failing on a missing element.
    const QString kullanici = QStringLiteral("document.getElementById('j_username')&&document.getElementById('j_username').value");
    // A QPointer turns null when its object is destroyed, so the test can see that the screen
    // really went and that the browser did not.
    QPointer<TFSGKAktarim> ilk = ac();
    sertifikayiKabulEt(ilk->Web());
    QTRY_COMPARE_WITH_TIMEOUT(betik(ilk, kullanici), QStringLiteral("eczane1"), 20000);
    // A second page is visited so that there is something to go back to; without it the later
    // check on the history would hold for any browser.
    QVERIFY(Yukle(ilk, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
    QPointer<QWebEngineView> tarayici = ilk->Web();
    ana->closeAllSubWindows();
    // Waited for, because deletion on close takes effect in the event loop and not within
    // closeAllSubWindows.
    QTRY_VERIFY(!ilk);
    QVERIFY(tarayici);
    QVERIFY(!tarayici->isVisible());
    QCOMPARE(tarayici->window(), ana.get());
    QTRY_COMPARE_WITH_TIMEOUT(tarayici->url(), QUrl(QStringLiteral("about:blank")), 10000);

    QPointer<TFSGKAktarim> ikinci = ac();
    // Compared by address: it is the very same view, not another one showing the same page.
    QCOMPARE(ikinci->Web(), tarayici.data());
    QVERIFY(tarayici->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(betik(ikinci, kullanici), QStringLiteral("eczane1"), 20000);
    QVERIFY(!ikinci->Web()->history()->canGoBack());
    // Its pages reach this screen: key-up in the identity field opens its patient picker.
    QSignalSpy tuslar(ikinci->Kopru(), &TSayfaKoprusu::TusBirakildi);
    QVERIFY(Yukle(ikinci, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
    // Empties and focuses the field by script, so the single key sent next is the whole of its
    // content. The closing true gives the script a plain result to answer with.
    betik(ikinci, QStringLiteral("var e=document.getElementById('f:t18');e.value='';e.focus();true"));
    QWidget *hedef = ikinci->Web()->focusProxy() ? ikinci->Web()->focusProxy() : ikinci->Web();
    QTest::keyClicks(hedef, QStringLiteral("7"));
    // One key must give exactly one signal on the second screen's own bridge, which shows that the
    // reused page reports to it.
    QTRY_COMPARE_WITH_TIMEOUT(tuslar.count(), 1, 10000);

    // Outside the program's window the browser goes with its screen.
    ana->closeAllSubWindows();
    QTRY_VERIFY(!ikinci);
    QVERIFY(tarayici);
    // A screen with no window around it still picks up the browser waiting in the area. Since it
    // has no place to leave it on closing, the browser is destroyed with it.
    auto *disarida = new TFSGKAktarim;
    disarida->setAttribute(Qt::WA_DeleteOnClose);
    disarida->show();
    QCOMPARE(disarida->Web(), tarayici.data());
    disarida->close();
    QTRY_VERIFY(!tarayici);
    // With no browser left over, a new screen has to make its own.
    TFSGKAktarim *yeni = Ac();
    QVERIFY(yeni->Web() != nullptr);
    QVERIFY(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty());
}

void TestSgkAktarim::onaylananReceteBirKezKaydedilir()
{
  // Database errors arrive as exceptions; caught here, they fail this one test with their text and
  // the run goes on.
  try {
    // A real server in this process, alive until the function ends. The handlers from initTestCase
    // are what it hands its messages to.
    TMedulaServer pipe;
    pipe.SetActive(true);
    QVERIFY(pipe.Active());
    // The list is shared by the tests, so leftovers of an earlier save must go before the counts
    // below mean anything.
    mesajlar.clear();
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    const QString kok = https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"));
    // Before Medula's confirmation nothing is saved.
    QVERIFY(Yukle(f, kok));
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")), 0);
    QVERIFY(Yukle(f, kok + QStringLiteral("?onay=2A7K9Q")));
    QTRY_VERIFY2_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")) == 1,
                              qPrintable(etkilesim.Record->Texts(QStringLiteral("notification")).join(u'\n')), 20000);
    // Remembered to show after the reload that it is still the same row, and not one deleted and
    // saved anew, which a count of 1 would not reveal.
    const int id = d.Sayac(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE ISLEM_NO = '2A7K9Q'"));
    QCOMPARE(f->KaydedilenReceteId(), id);
    QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 1);
    QVERIFY(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).first().startsWith(
        QStringLiteral("Reçete Aktarıldı|GÜLŞEN ÖZTÜRK\nTahsil E.Tutar:")));
    QVERIFY(f->redtBilgi2()->toPlainText().contains(QStringLiteral("2A7K9Q nolu Reçete Kaydedildi.")));
    // The drug table got its stock column: no stock shows "0" and marks the name.
    QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("var c=document.getElementById('f:tbl1:0:tdtext1');c?c.innerText:''")),
                              QStringLiteral("0"), 10000);
    // Row 0 is the heading: the added column has its title there, while the cell checked above
    // belongs to the first drug.
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1').rows[0].cells[8].innerText")), QStringLiteral("Mevcut"));
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:0:t6').style.background")),
             QStringLiteral("rgb(237, 177, 249)"));
    // The image added to the row carries the drug's barcode as its name.
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:0:tdimg1').firstChild.name")), QStringLiteral("8699000000011"));
    // The main copy is told to close what it has open, then to load the saved one.
    QTRY_COMPARE_WITH_TIMEOUT(mesajlar.size(), 2, 10000);
    // The close message names no prescription and has 0 as its parameter; the load message has the
    // id of the saved one.
    QCOMPARE(mesajlar.at(0), qMakePair(int(ApplicationConsts::midCloseRecete), 0));
    QCOMPARE(mesajlar.at(1), qMakePair(int(ApplicationConsts::midLoadRecete), id));

    // A reload of the confirmation is no new confirmation: nothing saved again.
    const int once = f->IslenenSayfa();
    // The page is the same and so is its message, so the screen has to recognise by itself that
    // this number was already dealt with.
    f->Web()->reload();
    QVERIFY(Bekle(f, once));
    QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 1);
    QCOMPARE(mesajlar.size(), 2);
    QCOMPARE(d.Sayac(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")), id);

    // The confirmation written with character references saves as well.
    QVERIFY(Yukle(f, kok + QStringLiteral("?onay=7KODLU")));
    QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '7KODLU'")), 1, 20000);
    // The counts run on through the test: one for 2A7K9Q and one for 7KODLU. The manual page below
    // must leave it at 2.
    QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 2);

    // On the manual prescription page the confirmation saves nothing.
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ManuelReceteIslem.jsp"))));
    // Checked first, so that the missing save is known to come from the page's kind and not from a
    // page that was not recognised.
    QCOMPARE(f->ActivePage(), mstManuelRecete);
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '5MANUEL'")), 0);
    QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 2);
    QVERIFY2(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty(),
             qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')));
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

void TestSgkAktarim::pipeSunucusuYokkenKayit()
{
    // No TMedulaServer is created here, but the handlers are still installed. An empty list at the
    // end therefore means that nothing was delivered, and the save must not depend on it.
    mesajlar.clear();
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=9PIPESIZ"))));
    QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '9PIPESIZ'")), 1, 20000);
    QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 1);
    QVERIFY(mesajlar.isEmpty());
}

// A save that fails says why, and leaves nothing half-saved.
void TestSgkAktarim::aktarilamadiNedeniyle()
{
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=8KAPSAM"))));
    QTRY_VERIFY_WITH_TIMEOUT(!Bildirimler(etkilesim, QStringLiteral("Reçete Aktarılamadı!")).isEmpty(), 10000);
    // The reason names the unknown text itself, so the user can see what Medula wrote.
    QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarılamadı!")).first(),
             QStringLiteral("Reçete Aktarılamadı!|Reçetenin kapsamı tanınmadı: \"Yeni Bir Kapsam\". Reçete kaydedilmedi."));
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '8KAPSAM'")), 0);
    // No id is kept after a failed save, so nothing later in the screen can act on a prescription
    // that does not exist.
    QCOMPARE(f->KaydedilenReceteId(), 0);
}

void TestSgkAktarim::silinenRecete()
{
    // The number is added to the query; each of the three has its own page from initTestCase.
    const QString sil = https->server().url(QStringLiteral("/medula/eczane/ReceteSil.jsp?no="));
    {
        // A number this pharmacy never saved.
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, sil + QStringLiteral("XYZ999")));
        // The whole list is compared, so one notification and no other came under this title.
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")), QStringList{QStringLiteral("İTS Bildirimi|Reçete  Bulunamadı!")});
        // A garbled number: nothing deleted, a warning that says why.
        QVERIFY(Yukle(f, sil + QStringLiteral("2A7-K9Q")));
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")).size(), 2);
        QVERIFY(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")).last().contains(QStringLiteral("okunamadı")));
        f->close();
    }
    {
        // The prescription shown is the one Medula deleted: it goes.
        TRecordedInteraction etkilesim;
        // A new screen with a record of its own, so what was shown in the first block plays no
        // part here.
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=2A7K9Q"))));
        // The screen's own idea of the shown prescription, against which the deleted numbers below
        // are checked.
        QCOMPARE(f->ReceteDto().IslemNo, QStringLiteral("2A7K9Q"));
        // Another number than the one shown is left alone.
        QVERIFY(Yukle(f, sil + QStringLiteral("XYZ999")));
        QVERIFY(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")).last().contains(QStringLiteral("ekrandaki reçete")));
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")), 1);
        // The page with the foreign number came in between and shows no prescription, so the
        // screen has to keep 2A7K9Q in mind across it for this deletion to work.
        QVERIFY(Yukle(f, sil + QStringLiteral("2A7K9Q")));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")), 0, 10000);
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")).last(), QStringLiteral("İTS Bildirimi|Reçete  Silindi!"));
    }
}

// F6 on a saved prescription: list, ITS sale (its packs saved), back, data-matrix end, print; one page after the other.
void TestSgkAktarim::f6Zinciri()
{
  try {
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=4F6ZNC"))));
    QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '4F6ZNC'")), 1, 20000);
    // The save and the page additions use the screen's driver too. F6 waits for them to end, so
    // the chain starts on a finished page.
    QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
    QVERIFY(keyClickActive(f->btnListYazSon(), Qt::Key_F6));
    // One key press leads through "?liste=1", "?satis=1" and "?son=4F6ZNC" to the print page, so
    // reaching its address shows that no step was left out. On a timeout the address where it
    // stopped is printed with the notifications.
    QTRY_VERIFY2_WITH_TIMEOUT(f->Web()->url().query().contains(QLatin1String("yazdir=4F6ZNC")),
                              qPrintable(f->Web()->url().toString() + u' ' + etkilesim.Record->Texts(QStringLiteral("notification")).join(u';')), 30000);
    // Waited for separately, since the address changes before the print button is pressed. A
    // button not yet pressed gives "0", a second press "2".
    QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("String(window.__yazdir||0)")), QStringLiteral("1"), 20000);
    QVERIFY(!f->TusZinciri().Suruyor());
    // The code box is on the list page and on the sale page, yet the packs are reported and saved
    // once.
    QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Seri Bilgileri")), QStringList{QStringLiteral("Seri Bilgileri|Seri Bilgileri Çekildi!!")});
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SERI_NO = 'F6S1'")), 1);
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// Key-up in the identity field reaches the screen through the bridge (the page's own scripts never see it).
void TestSgkAktarim::kimlikAlanindaHastaSecici()
{
    TRecordedInteraction etkilesim;
    // More patients than the picker's first page whose numbers begin with the digits typed, whatever ran before.
    for (int i = 0; i < 105; ++i)
        TDBConnection::GetInstance().Connection()->Execute(
            QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = ? WHERE CARI_ID = ?"),
            {QStringLiteral("123999%1").arg(i, 5, 10, QChar(u'0')), d.Hasta(QStringLiteral("SEÇİCİ %1").arg(i, 3, 10, QChar(u'0')))});
    // Counted from the table, because other tests also leave patients such as 12345678901 behind.
    // The checks below use this number and not 105.
    const int eslesen = d.Sayac(QStringLiteral("SELECT count(*) FROM HASTA WHERE TC_KIMLIK_NO LIKE '123%'"));
    TFSGKAktarim *f = Ac();
    // Set up before the page is loaded, or the signal could be missed.
    QSignalSpy hazir(f->Kopru(), &TSayfaKoprusu::Hazir);
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
    QTRY_VERIFY_WITH_TIMEOUT(hazir.count() >= 1, 10000);
    // The page's own world has no way to the bridge.
    QCOMPARE(betik(f, QStringLiteral("typeof qt === 'undefined' || typeof qt.webChannelTransport === 'undefined'")),
             QStringLiteral("true"));
    betik(f, QStringLiteral("var e=document.getElementById('f:t18');e.value='';e.focus();true"));
    QWidget *hedef = f->Web()->focusProxy() ? f->Web()->focusProxy() : f->Web();
    QSignalSpy tuslar(f->Kopru(), &TSayfaKoprusu::TusBirakildi);
    QTest::keyClicks(hedef, QStringLiteral("12"));
    // Two keys have both arrived and the picker is still closed: it takes three digits to open,
    // which the next key shows.
    QTRY_COMPARE_WITH_TIMEOUT(tuslar.count(), 2, 10000);
    QVERIFY(!f->pnlHasta()->isVisible());
    QTest::keyClicks(hedef, QStringLiteral("3"));
    QTRY_VERIFY_WITH_TIMEOUT(f->pnlHasta()->isVisible(), 10000);
    QAbstractItemModel *liste = f->HastaListesi()->model();
    // The first page at once; scrolled to the end, every patient whose number begins so.
    QCOMPARE(liste->rowCount(), 100);
    QVERIFY(liste->canFetchMore({}));
    f->HastaListesi()->scrollToBottom();
    // Scrolling to the end fetches one further page of up to 100 rows. With 108 matches the list
    // grows from 100 to 108, with 250 it would stop at 200.
    QTRY_COMPARE_WITH_TIMEOUT(liste->rowCount(), std::min(eslesen, 200), 10000);
    // Fetches whatever remains, however many pages it takes, so that the full count can be
    // compared.
    while (liste->canFetchMore({}))
        liste->fetchMore({});
    QCOMPARE(liste->rowCount(), eslesen);
    QSet<QString> numaralar;
    for (int r = 0; r < liste->rowCount(); ++r) {
        QCOMPARE(liste->index(r, 0).data().toString().left(3), QStringLiteral("123"));
        numaralar << liste->index(r, 0).data().toString();
    }
    // The set drops repeated numbers. If pages overlapped, a row would come twice and another be
    // lost, and the set would be smaller than the count although the rows add up.
    QCOMPARE(int(numaralar.size()), eslesen);
    QCOMPARE(liste->headerData(0, Qt::Horizontal).toString(), QStringLiteral("TC. Kimlik No"));
    // Enter on the second row writes that patient's number into the field and hides the picker.
    const QString ikinci = liste->index(1, 0).data().toString();
    // The key is sent to the list itself, with the second row made current, so a picker that
    // always took the first row would be caught.
    f->HastaListesi()->setFocus();
    f->HastaListesi()->setCurrentIndex(liste->index(1, 0));
    QTest::keyClick(f->HastaListesi(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!f->pnlHasta()->isVisible(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("document.getElementById('f:t18').value")), ikinci, 10000);
    betik(f, QStringLiteral("var e=document.getElementById('f:t18');e.value='123';e.focus();true"));
    // Eleven digits hide it again.
    QTest::keyClicks(hedef, QStringLiteral("45678901"));
    QTRY_VERIFY_WITH_TIMEOUT(!f->pnlHasta()->isVisible(), 10000);
}

// A list page of page 2: rows by ids 20–39, "+" for a controlled local prescription, "-" otherwise; unknown in
// #800000, open in #80007f, marked italic on #99FFCC, a coloured drug in #c061c6; all from one look-up.
void TestSgkAktarim::receteListesiRenkleri()
{
  try {
    TRecordedInteraction etkilesim;
    TEczaneParametreleri *e = ep;
    TFSGKAktarim *f = Ac();
    // Turned on after the screen is opened and before a page is loaded, which is early enough
    // since the pages loaded later are coloured by it.
    e->Renklendir = true;
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=6LISTE"))));
    QTRY_VERIFY2_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '6LISTE'")) == 1,
                              qPrintable(etkilesim.Record->Texts(QStringLiteral("notification")).join(u'\n')), 20000);
    {
        TReceteService r;
        // Marks the local prescription as controlled, which row 20 must show as "+". It is done
        // before the list is loaded, as the list takes its marks from the database at that moment.
        r.UpdateReceteKontrolEdildi(QStringLiteral("6LISTE"), true);
    }
    const QString liste = https->server().url(QStringLiteral("/medula/eczane/ReceteListe.jsp?sayfa=2"));
    QVERIFY(Yukle(f, liste));
    // Reads one property of a cell by row number and id ending. The first arg() fills %1; the
    // second call then fills %2 and %3 together, so text from one is not taken for a placeholder
    // of the other. A cell that is not there gives "<yok>" and cannot be mistaken for one without
    // colour.
    const auto hucre = [f](int n, const char *aSon, const char *aOzellik) {
        return betik(f, QStringLiteral("var e=document.getElementById('form1:tableExReceteList:%1:%2');e?%3:'<yok>'")
                            .arg(n)
                            .arg(QLatin1String(aSon), QLatin1String(aOzellik)));
    };
    QCOMPARE(hucre(20, "tdtext1", "e.innerText"), QStringLiteral("+"));
    QCOMPARE(hucre(21, "tdtext1", "e.innerText"), QStringLiteral("-"));
    QCOMPARE(hucre(39, "tdtext1", "e.innerText"), QStringLiteral("-"));
    // Known locally and closed, so it has no colour. The rows below give the hex colours as the
    // browser reports them: #800000 as 128, 0, 0 and #80007f as 128, 0, 127.
    QCOMPARE(hucre(20, "text88", "e.style.color"), QString());
    QCOMPARE(hucre(21, "text88", "e.style.color"), QStringLiteral("rgb(128, 0, 0)"));
    QCOMPARE(hucre(39, "text15", "e.style.color"), QStringLiteral("rgb(128, 0, 0)"));
    QCOMPARE(hucre(23, "text88", "e.style.color"), QStringLiteral("rgb(128, 0, 127)"));
    QCOMPARE(hucre(24, "text88", "e.style.fontStyle"), QStringLiteral("italic"));
    QCOMPARE(hucre(24, "text88", "e.style.background"), QStringLiteral("rgb(153, 255, 204)"));
    // The added column has its own title in the heading row.
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('form1:tableExReceteList').rows[0].innerText.indexOf('Kont.')>=0")),
             QStringLiteral("true"));
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('form1:tableExReceteList').rows[0].cells[1].innerText")),
             QStringLiteral("S"));
    QVERIFY(f->chkFBBilgiGetir()->isEnabled());

    // A drug of the coloured-prescription list on the local prescription.
    const int stok = d.Sayac(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000000011'"));
    TDBConnection::GetInstance().Connection()->Execute(
        QStringLiteral("UPDATE STOK SET RENKLI_RECETE_GIRIS_UYARISI = 'T', RRECETE_UYARI_TIP = $1 WHERE ID = $2"),
        {int(rrstipKirmizi), stok});
    // Loaded again, because the colours are worked out when the page is handled and the drug was
    // changed after that.
    QVERIFY(Yukle(f, liste));
    QCOMPARE(hucre(20, "text88", "e.style.color"), QStringLiteral("rgb(192, 97, 198)"));
    QCOMPARE(hucre(20, "tdtext1", "e.innerText"), QStringLiteral("+"));
    // The drug is used by nearly the whole run, so its marks are taken back before the next
    // checks.
    TDBConnection::GetInstance().Connection()->Execute(
        QStringLiteral("UPDATE STOK SET RENKLI_RECETE_GIRIS_UYARISI = 'F', RRECETE_UYARI_TIP = -1 WHERE ID = $1"), {stok});
    // Without the parameter only the marks are written.
    e->Renklendir = false;
    QVERIFY(Yukle(f, liste));
    // Row 21 was dark red above and now has no colour, but keeps its "-".
    QCOMPARE(hucre(21, "text88", "e.style.color"), QString());
    QCOMPARE(hucre(21, "tdtext1", "e.innerText"), QStringLiteral("-"));
    QVERIFY2(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty(),
             qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')));
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// A report's ingredient rows coloured by the prescription's dosage: the matching one green, another red, one no drug carries as it was.
void TestSgkAktarim::raporDozRenkleri()
{
  try {
    TRecordedInteraction etkilesim;
    TEczaneParametreleri *e = ep;
    e->IlacDozKontrol = true;
    const int stok = d.Sayac(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000000011'"));
    // The code is what ties the prescription's drug to the report's rows: two rows carry SGKF01
    // and one does not.
    TDBConnection::GetInstance().Connection()->Execute(QStringLiteral("UPDATE STOK SET SGK_KODU = 'SGKF01' WHERE ID = $1"), {stok});
    TFSGKAktarim *f = Ac();
    // The prescription page (usage 2, dose 1, daily) is read; then its report.
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
    // This prescription stays in the screen when the report page replaces it, and the report is
    // compared with it. Loading the two pages in the other order would leave nothing to compare.
    QCOMPARE(f->ReceteDto().IlacItems.size(), 1);
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/RaporGoruntule.jsp"))));
    const auto renk = [f](int k, const char *aSon, const char *aOzellik) {
        return betik(f, QStringLiteral("document.getElementById('form1:tableEx1:%1:%2').style.%3").arg(k).arg(QLatin1String(aSon), QLatin1String(aOzellik)));
    };
    // Usage 2 with dose 1 each day is "Günde 2 x 1", the first row, so it turns green. The second
    // says "Günde 3 x 1" and turns red; for SGKF99 there is no drug, so it keeps its look.
    QCOMPARE(renk(0, "text62", "background"), QStringLiteral("rgb(0, 128, 0)"));
    QCOMPARE(renk(0, "text76", "color"), QStringLiteral("rgb(255, 255, 255)"));
    QCOMPARE(renk(1, "text24", "background"), QStringLiteral("rgb(255, 0, 0)"));
    QCOMPARE(renk(2, "text62", "background"), QString());
    QCOMPARE(f->ReceteDto().EtkenMaddeItems.size(), 3);
    // Setting and code go back to what the other tests expect.
    e->IlacDozKontrol = false;
    TDBConnection::GetInstance().Connection()->Execute(QStringLiteral("UPDATE STOK SET SGK_KODU = '' WHERE ID = $1"), {stok});
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// The continuation prescription on the drug page: each drug searched and chosen, "f:buttonIlacEkle" pressed
// for the sixth drug on only, the special case chosen, the waiting panel gone at the end.
void TestSgkAktarim::devamRecetesi_data()
{
    // The button count follows from the number of drugs: 7 drugs need it for the sixth and
    // seventh, so 2, and 5 drugs not at all, so 0. The special case depends on the natural
    // disaster flag.
    QTest::addColumn<int>("ilacSayisi");
    QTest::addColumn<bool>("dogalAfet");
    QTest::addColumn<int>("ilacEkle");
    QTest::addColumn<QString>("ozelDurum");
    QTest::newRow("continuation, 7 drugs") << 7 << false << 2 << "418";
    QTest::newRow("natural disaster, 5 drugs") << 5 << true << 0 << "484";
}

void TestSgkAktarim::devamRecetesi()
{
  try {
    QFETCH(int, ilacSayisi);
    QFETCH(bool, dogalAfet);
    QFETCH(int, ilacEkle);
    QFETCH(QString, ozelDurum);
    TRecordedInteraction etkilesim;
    TEczaneParametreleri *e = ep;
    const QString eski = e->MedulaWeb1;
    // The run starts from the configured address, so it is pointed at the home page for this test,
    // whose link leads on to the drug page.
    e->MedulaWeb1 = https->server().url(QStringLiteral("/medula/anasayfa.jsp"));
    TFSGKAktarim *f = Ac();
    QList<TSGKIlacDto> ilaclar;
    // One drug more than is expected on the page, since the one at index 2 is not selected. With 7
    // the list goes from İLAÇ 0 to İLAÇ 7, and İLAÇ 2 must be left out.
    for (int i = 0; i < ilacSayisi + 1; ++i) {
        TSGKIlacDto l;
        l.Selected = i != 2; // one drug not chosen
        l.UrunAdi = QStringLiteral("İLAÇ %1").arg(i);
        l.Adet = i + 1;
        // One drug differs in its period, so that a run writing the same period into each row
        // would be noticed.
        l.Periyot = i == 1 ? QStringLiteral("Haftada") : QStringLiteral("Günde");
        l.KullanimAdet = QStringLiteral("2");
        l.Doz = QStringLiteral("1");
        ilaclar << l;
    }
    f->DevamRecetesiOlustur(ilaclar, QStringLiteral("12345678901"), dogalAfet);
    // The call returns while the work is still going on; page after page follows from the event
    // loop, so the end has to be waited for.
    QVERIFY(f->DevamRecetesiSuruyor());
    QTRY_VERIFY_WITH_TIMEOUT(!f->DevamRecetesiSuruyor(), 60000);
    // Put back before the checks, so that a failing one cannot leave the wrong start address to
    // later tests.
    e->MedulaWeb1 = eski;
    QVERIFY2(etkilesim.Record->Texts(QStringLiteral("notification")).isEmpty(),
             qPrintable(etkilesim.Record->Texts(QStringLiteral("notification")).join(u'\n')));
    QVERIFY(!f->pnlDevamRecetesiWaiting()->isVisible());
    QCOMPARE(betik(f, QStringLiteral("String(window.__ilacEkle)")), QString::number(ilacEkle));
    QCOMPARE(betik(f, QStringLiteral("window.__aranan.length")), QString::number(ilacSayisi));
    // The third search is İLAÇ 3 and not İLAÇ 2, which shows that the unselected drug was skipped
    // and did not leave a gap.
    QCOMPARE(betik(f, QStringLiteral("window.__aranan[2]")), QStringLiteral("İLAÇ 3"));
    QCOMPARE(betik(f, QStringLiteral("window.__ozelDurum")), ozelDurum);
    QCOMPARE(betik(f, QStringLiteral("String(window.__teshisKapandi)")), QStringLiteral("1"));
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:t18').value")), QStringLiteral("12345678901"));
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:text37').value")), QStringLiteral("12345678901"));
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:menu4').value")), QStringLiteral("K"));
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:1:m1').value")), QStringLiteral("4"));
    // Index of the last row on the page. With 7 drugs it is 6, and the barcode there is 86990000
    // followed by 20006.
    const int son = ilacSayisi - 1;
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:%1:t1').value").arg(son)),
             QStringLiteral("86990000%1").arg(20000 + son));
    // The last drug is the one at list index 7 with a quantity of 7 + 1 = 8. The skipped drug
    // moves rows and list indexes apart, so a quantity taken by row number would give 7.
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:%1:t2').value").arg(son)), QString::number(ilacSayisi + 1));
    // Dose 1 and usage 2 are different on purpose: swapped fields would show.
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:%1:t5').value").arg(son)), QStringLiteral("1"));
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:%1:t3').value").arg(son)), QStringLiteral("2"));
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// Medula's UTS page: a known product is marked for UTS (token configured), an unknown barcode becomes a card in "İTRİYAT".
void TestSgkAktarim::utsZorunluIlaclar()
{
  try {
    TRecordedInteraction etkilesim;
    const QString eski = ep->UTSToken;
    // The token is set for the first load and put back directly after it, before any check can end
    // the test.
    ep->UTSToken = QStringLiteral("uts-anahtari");
    // Set to 'F' first, so that the 'T' found later can only have come from handling the page.
    TDBConnection::GetInstance().Connection()->Execute(QStringLiteral("UPDATE STOK SET UTS = 'F' WHERE BARKOD_1 = '8699000000011'"));
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/UtsIslemleri.jsp"))));
    ep->UTSToken = eski;
    QCOMPARE(f->ActivePage(), mstUts);
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = '8699000000011' AND UTS = 'T'")), 1);
    // The name is put into capitals by Turkish rules: i becomes İ and ı becomes I, so "yeni ürün
    // ılık" is stored as "YENİ ÜRÜN ILIK". Plain upper-casing would give other letters and find no
    // row.
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM STOK s JOIN STOK_URUN_GRUBU g ON g.ID = s.URUN_GRUBU_ID WHERE s.BARKOD_1 = "
                                    "'8680000009999' AND s.URUN_ADI = 'YENİ ÜRÜN ILIK' AND s.UTS = 'T' AND g.ADI = 'İTRİYAT' "
                                    "AND s.KDV_ORANI = 20 AND s.KAR_ORANI = 35")),
             1);
    // The row without a barcode has nothing to look a product up by, so it is passed over.
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM STOK WHERE URUN_ADI = 'BARKODSUZ'")), 0);
    // The page again adds nothing more.
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/UtsIslemleri.jsp"))));
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = '8680000009999'")), 1);
    QVERIFY(Bildirimler(etkilesim, QStringLiteral("ÜTS İşlemleri")).isEmpty());
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// The data-matrix page: the prescription's drugs with their quantity, stock and missing codes, and "Karekod Hafızası".
void TestSgkAktarim::karekodSayfasi()
{
  try {
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    // Shows the prescription without a confirmation. It must be read first, because the
    // data-matrix page names no drugs and the screen builds its table from the prescription it
    // still holds.
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=3KONTROL"))));
    QCOMPARE(f->ReceteDto().IlacItems.size(), 1);
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/KarekodIslem.jsp?sayim=1"))));
    QCOMPARE(f->ActivePage(), mstKarekod);
    // The box has two lines, a code with this drug's barcode and "bozuk", so one is counted.
    QCOMPARE(f->ReceteDto().IlacItems.first().KarekodSayisi, 1);
    // Reads a cell of the first drug in the table the screen adds; "<yok>" means that the table or
    // the cell was not made.
    const auto hucre = [f](int aSutun) {
        return betik(f, QStringLiteral("var e=document.getElementById('f:tblIlacList:0:ts%1');e?e.innerText:'<yok>'").arg(aSutun));
    };
    QCOMPARE(hucre(1), QStringLiteral("8699000000011"));
    QCOMPARE(hucre(2), QStringLiteral("PORTAL İLACI"));
    QCOMPARE(hucre(3), QStringLiteral("1"));
    QCOMPARE(hucre(6), QStringLiteral("0"));
    QCOMPARE(betik(f, QStringLiteral("!!document.getElementById('form1:NorvikKarekodHafizasi')")), QStringLiteral("true"));
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// A Medula page that never finishes loading: the screen stops it and
// says so in Turkish; nothing is saved; the next page works.
void TestSgkAktarim::bitmeyenSayfa()
{
  try {
    CannedServer::Answer sessiz;
    sessiz.silent = true;
    // A number of its own, so the silent answer does not disturb the pages of the other tests.
    https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=7ASKIDA"), sessiz);
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
    // Lowered only after a normal page has loaded, so that an ordinary load is not cut off. The
    // limit is in milliseconds: 1000 gives the "1 saniyede" of the message.
    f->SetYuklemeSiniri(1000);
    const int once = f->IslenenSayfa();
    // Loaded directly and not through Yukle, which waits for a handled page, and this one never
    // becomes one.
    f->Web()->load(QUrl(https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=7ASKIDA"))));
    QTRY_COMPARE_WITH_TIMEOUT(Bildirimler(etkilesim, QStringLiteral("Medula")).size(), 1, 20000);
    QVERIFY2(Bildirimler(etkilesim, QStringLiteral("Medula")).at(0).startsWith(
                 QStringLiteral("Medula|Medula sayfası 1 saniyede yüklenemedi, yükleme durduruldu.")),
             qPrintable(Bildirimler(etkilesim, QStringLiteral("Medula")).at(0)));
    // A stopped page does not count as handled, so nothing was read from it.
    QCOMPARE(f->IslenenSayfa(), once);
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '7ASKIDA'")), 0);
    f->SetYuklemeSiniri(60000);
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
    // The screen reads the next page as usual: "0" is the number on the page without a
    // confirmation.
    QCOMPARE(f->ReceteDto().IslemNo, QStringLiteral("0"));
    QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Medula")).size(), 1);
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// A patient name carrying quotes and a closing script tag (entity-encoded
// on the page, as Medula writes text): read as written, saved once with
// its line, and the page still runs our additions.
void TestSgkAktarim::betikliHastaAdi()
{
  try {
    // The references stand for the name ay'";</script><b>şe. If the name were put into a script or
    // into markup unescaped on its way, a quote would end the string or the tag would end the
    // script.
    https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=6BETIK"),
                              Sayfa(ReceteSayfasi(QStringLiteral("6BETIK"), KayitMesaji(QStringLiteral("6BETIK")), false, 1,
                                                  QStringLiteral("12345678911"),
                                                  QStringLiteral("ay&#39;&quot;;&lt;/script&gt;&lt;b&gt;şe"))));
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=6BETIK"))));
    QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '6BETIK'")), 1, 20000);
    // The page additions come after the save, so the checks on the page wait for the driver to be
    // idle.
    QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
    // Compared without regard to case, as names are stored in capitals. The text stops at "SCR"
    // because Turkish capitals turn the next letter into İ, which would not match a plain i.
    QVERIFY2(f->ReceteDto().HastaAdi.contains(QStringLiteral("'\";</SCR"), Qt::CaseInsensitive)
                 && f->ReceteDto().HastaAdi.contains(QStringLiteral("><B>"), Qt::CaseInsensitive),
             qPrintable(f->ReceteDto().HastaAdi));
    const QString adi = d.Value(QStringLiteral("SELECT ADI FROM HASTA WHERE TC_KIMLIK_NO = '12345678911'")).toString();
    QVERIFY2(adi.contains(QStringLiteral("'\";</"), Qt::CaseInsensitive), qPrintable(adi));
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM STOK_HAREKET h JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID "
                                    "WHERE r.ISLEM_NO = '6BETIK'")),
             1);
    // The name stays text on the page; no element came of it.
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:t15').innerText")), QStringLiteral("ay'\";</script><b>şe"));
    // If the browser had taken the name as markup, the <b> in it would be an element now.
    QCOMPARE(betik(f, QStringLiteral("String(document.querySelectorAll('b').length)")), QStringLiteral("0"));
    QVERIFY(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarılamadı!")).isEmpty());
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// A confirmed prescription of 100 drug rows: all 100 read and saved
// together, once.
void TestSgkAktarim::yuzIlacliRecete()
{
  try {
    // Makes 99 drugs, from 8699000010001 to 8699000010099; with the one from initTestCase that is
    // a hundred.
    for (int k = 1; k < 100; ++k) {
        const QString barkod = QStringLiteral("86990000%1").arg(10000 + k, 5, 10, QChar(u'0'));
        // Created only when missing, so that no barcode gets a second card if the drug is already
        // there.
        if (d.Sayac(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = ?"), {barkod}) == 0)
            d.Urun(barkod, QStringLiteral("İLAÇ %1").arg(k), d.grup);
    }
    https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=9YUZ"),
                              Sayfa(ReceteSayfasi(QStringLiteral("9YUZ"), KayitMesaji(QStringLiteral("9YUZ")), false, 100,
                                                  QStringLiteral("12345678912"), QStringLiteral("yüz"))));
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=9YUZ"))));
    QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '9YUZ'")), 1, 30000);
    // Read and saved are checked separately: a row lost while reading shows here, one lost while
    // saving shows in the movements below.
    QCOMPARE(f->ReceteDto().IlacItems.size(), 100);
    // The hundred movements hang on the one prescription's slip, so they were saved with it and
    // not spread over several.
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM STOK_HAREKET h JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID "
                                    "WHERE r.ISLEM_NO = '9YUZ'")),
             100);
    QVERIFY(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarılamadı!")).isEmpty());
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

KALMORA_WEBENGINE_TEST_MAIN(TestSgkAktarim)
#include "moc_tst_sgkaktarim.cpp"
