// "Sencard Aktarımları" against a provision-portal stand-in of our own on
// 127.0.0.1 (https) and a real database, driven by mouse clicks and keys in
// the page: the insurer, insured number, date, doctor and diagnoses
// collected from the clicks; "F3 - Kaydet" puts the claim on the chosen
// insurer's card; the portal's cancel deletes it only once the portal shows
// it cancelled and the user agrees; the portal opens only over https of the
// configured host, and a login page over plain http or of another host is
// never shown. The hidden command "Hasta TC. Getir" puts a chosen patient's
// identity number into the page's patient field and runs its look-up.

#include "tests/common/web/SertifikaKabulu.h"
#include "tests/common/web/WebEngineTestMain.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ToolsSettings.h"
#include "common/web/PageDriver.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "sgk/web/FSencardAktarimlari.h"
#include "ui/FRepoSecim.h"
#include "ui/FormResult.h"
#include "ui/FRepoForm.h"

#include <QAction>
#include <QJsonArray>
#include <QTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace kalmora::test;

namespace {

// The patient selection: picks Secilecek.
class TFTestHastaSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFTestHastaSec(QWidget *aOwner) : TFRepoSecim(aOwner) {}
    // The choice is made by id in showEvent, so no row is needed and none is loaded from the
    // database.
    void LoadBrowseList(bool) override {}
    // Static because the window is created through the registration under "TFHastaSec", so a test
    // has no instance to hand the id to. Set it before the command that opens the window; it is
    // read when the zero timer fires.
    static inline int Secilecek = 0;

protected:
    // Lets the window answer itself: once shown, it puts the id into the selection and closes with
    // Ok, so a modal call that waits for the user comes back without a mouse or key.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        // The zero timer runs after the show event has returned to the event loop, so the window
        // is not ended in the middle of being shown. With this as the context object the call is
        // dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            // The id goes in before either result is set, so whoever sees Ok finds the selection
            // filled.
            SelectionResult()->SelectedItems() << Secilecek;
            SelectionResult()->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        });
    }
};

// Wraps a body into a whole page. The title is fixed to "Sencard", which the "neither" row of
// hastaTcGetir counts on to see that no look-up ran. The charset stands in both the page and the
// content type and matches toUtf8(), so the Turkish letters the screen reads arrive intact.
CannedServer::Answer sayfa(const QString &aGovde)
{
    CannedServer::Answer a;
    a.body = (QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'><title>Sencard</title></head><body>") + aGovde
              + QStringLiteral("</body></html>"))
                 .toUtf8();
    a.contentType = "text/html; charset=utf-8";
    return a;
}

// A button that leaves the page by script. aHedef is relative to the page's folder: "Arama.aspx"
// on /IPS/SigortaSecim.aspx opens /IPS/Arama.aspx. The arguments go into the markup unescaped, so
// they must hold no quotes.
QString git(const QString &aId, const QString &aYazi, const QString &aHedef)
{
    return QStringLiteral("<input type='button' id='%1' value='%2' onclick=\"location.href='%3'\">").arg(aId, aYazi, aHedef);
}

// The claim page; aDurum is the claim's state the portal shows.
QString talepSayfasi(const QString &aDurum)
{
    // One markup serves the approved and the cancelled claim, so the state text is what differs
    // between them. The blanks around 88001 must be trimmed for the ISLEM_NO queries to match, and
    // the "Data pager 1" row sits in the drug table without being a drug.
    return QStringLiteral("<h2>İlaç İşlemleri</h2><form><input type='radio' id='MainContent_rdProvisionOperationType_0'>"
                          "<span id='MainContent_lblClaimId'> 88001 </span><span id='MainContent_lblDate'>15.03.2026 10:42</span>"
                          "<span id='MainContent_lblPersonId'>P-55</span><span id='MainContent_lblName'>Deniz Can Öztürk</span>"
                          "<span id='MainContent_lblClaimStatus'>%1</span>"
                          "<table><tr><td>BARKOD</td><td>ADI</td><td>ADET</td><td>TUTAR</td></tr>"
                          "<tr><td>8699000088011</td><td>SENCARD İLACI</td><td>2</td><td>25,50</td></tr>"
                          "<tr><td>Data pager 1</td><td></td><td></td><td></td></tr></table>")
               .arg(aDurum)
        + git(QStringLiteral("MainContent_btnCancelClaim"), QStringLiteral("Provizyon İptal"), QStringLiteral("IptalSonuc.aspx"))
        + QStringLiteral("</form>");
}

// Builds the visit as a chain: login, insurer, search, search result, prescription, doctor, drugs,
// cancel result. Answers are set by path, so a test that wants its own login page must set it
// after this call, as hastaTcGetir does. aBaskaAdres is where the "Yardım" link of the login page
// leads.
void portaliKur(CannedServer &s, const QString &aBaskaAdres)
{
    s.setAnswer(QStringLiteral("/IPS/Login.aspx"),
                sayfa(QStringLiteral("<h3>Giriş</h3><form><input id='txtUser'><input id='txtPass' type='password'>")
                      + git(QStringLiteral("btnLogin"), QStringLiteral("Giriş"), QStringLiteral("SigortaSecim.aspx"))
                      + QStringLiteral("</form><p><a id='lnkBaska' href='%1'>Yardım</a></p>").arg(aBaskaAdres)));
    QString secim = QStringLiteral("<h2>Sigorta Şirketi Seçimi</h2>");
    // Each of these boxes opens the same page, so nothing but the id of the clicked element tells
    // the insurers apart. The fixed 120 by 30 size gives an otherwise plain div a known area for
    // the mouse.
    for (const char *id : {"MainContent_insCmp1", "MainContent_insCmp2", "MainContent_insCmp153", "MainContent_insCmp3"})
        secim += QStringLiteral("<div id='%1' style='width:120px;height:30px' onclick=\"location.href='Arama.aspx'\">%1</div>")
                     .arg(QString::fromLatin1(id));
    s.setAnswer(QStringLiteral("/IPS/SigortaSecim.aspx"), sayfa(secim));
    // Used for the page before and after the search. The button submits nothing, so the number on
    // the result page is a constant and the test has to type that same number.
    const auto arama = [](const QString &aDeger) {
        return QStringLiteral("<h2>Sigortalı Arama Ekranı</h2><form>"
                              "<input type='hidden' id='ctl00_MainContent_drpCustomerNumberSearch_ClientState'>"
                              "<input type='text' id='txtCustomerNumberSearch' name='ctl00$MainContent$txtCustomerNumberSearch' value='%1'>")
                   .arg(aDeger)
            + git(QStringLiteral("MainContent_btnSearch"), QStringLiteral("Ara"), QStringLiteral("AramaSonuc.aspx"))
            + git(QStringLiteral("btnDevam1"), QStringLiteral("Devam Et"), QStringLiteral("Recete.aspx")) + QStringLiteral("</form>");
    };
    s.setAnswer(QStringLiteral("/IPS/Arama.aspx"), sayfa(arama(QString())));
    s.setAnswer(QStringLiteral("/IPS/AramaSonuc.aspx"), sayfa(arama(QStringLiteral("12345678950"))));
    // The label has no handler of its own: a click on it leaves the date field and stays on the
    // page, which is how the test gets the typed date read.
    s.setAnswer(QStringLiteral("/IPS/Recete.aspx"),
                sayfa(QStringLiteral("<h2>Reçete Bilgileri</h2><form>Reçete Tipi <div id='ctl00_MainContent_drpRecipeType_DropDown'>"
                                     "Normal</div><label id='lblTarih'>Reçete Tarihi</label> <input type='text' id='rdDateRecipe' "
                                     "name='ctl00$MainContent$rdDateRecipe$dateInput'>")
                      + git(QStringLiteral("btnDevam2"), QStringLiteral("Devam Et"), QStringLiteral("Doktor.aspx"))
                      + QStringLiteral("</form>")));
    // Three rows but two codes: J06.9 comes twice, the first time with blanks around its text.
    // "Tanı Ekle" has no onclick, so clicking it keeps the page and lets the test look at what was
    // read.
    s.setAnswer(QStringLiteral("/IPS/Doktor.aspx"),
                sayfa(QStringLiteral("<h2>Tanı ve Doktor</h2><form>Doktor Adı <input type='text' id='MainContent_txtDoctorName' "
                                     "name='ctl00$MainContent$txtDoctorName'>"
                                     "<input type='button' id='btnTaniEkle' value='Tanı Ekle'>"
                                     "<table><tr id='ctl00_MainContent_rdGridIcd10Added_ctl00__0'><td>1</td><td>J06.9</td>"
                                     "<td> Akut üst solunum yolu enfeksiyonu </td></tr>"
                                     "<tr id='ctl00_MainContent_rdGridIcd10Added_ctl00__1'><td>2</td><td>R50</td><td>Ateş</td></tr>"
                                     "<tr id='ctl00_MainContent_rdGridIcd10Added_ctl00__2'><td>3</td><td>J06.9</td>"
                                     "<td>Akut üst solunum yolu enfeksiyonu</td></tr></table>")
                      + git(QStringLiteral("btnDevam3"), QStringLiteral("Devam Et"), QStringLiteral("Ilac.aspx"))
                      + QStringLiteral("</form>")));
    s.setAnswer(QStringLiteral("/IPS/Ilac.aspx"), sayfa(talepSayfasi(QStringLiteral("Provizyon Onaylandı"))));
    s.setAnswer(QStringLiteral("/IPS/IptalSonuc.aspx"), sayfa(talepSayfasi(QStringLiteral("Provizyon İptal Edildi"))));
}

// Turns the driver's callback into a return value by running the event loop until the answer
// comes. After 10 seconds the text set at the start is returned instead, so a caller comparing the
// result fails with "<yanıt yok>" rather than with a misleading empty string.
QString betik(TFSencardAktarimlari *f, const QString &aBetik)
{
    QString sonuc = QStringLiteral("<yanıt yok>");
    bool bitti = false;
    TPageDriver surucu(f->Web());
    surucu.Run(aBetik, [&](const QString &a) {
        sonuc = a;
        bitti = true;
    });
    QTest::qWaitFor([&] { return bitti; }, 10000);
    return sonuc;
}

} // namespace

// The two servers and the database live for the whole run, while each test function sets the
// portal's answers and writes "SencardPortalAdresi" before it opens a screen. The claim number
// 88001 is a constant of the pages, so a second test saving it would meet the first one's rows.
class TestSencardAktarimlari : public QObject {
    Q_OBJECT
    edocfx::EdocDb d;
    // Held by pointer so that cleanupTestCase can end the servers at a chosen point, after the
    // windows and before the database.
    std::unique_ptr<ServerThread> https;
    std::unique_ptr<ServerThread> http;
    // Ids of the two insurers' cards. Two are needed to show that the claim lands on the chosen
    // one and not merely on some card.
    int ak = 0, acibadem = 0;

    // Opens a screen that deletes itself on close, so the pointer must not be used after close().
    // The test certificate is accepted on the view before the window is shown; the https pages
    // would not load otherwise.
    TFSencardAktarimlari *Ac()
    {
        auto *f = new TFSencardAktarimlari;
        f->setAttribute(Qt::WA_DeleteOnClose);
        sertifikayiKabulEt(f->Web());
        f->show();
        showActive(f);
        return f;
    }
    // Waits until the page at aYol is loaded and handled.
    static bool Yuklendi(TFSencardAktarimlari *f, const QString &aYol, int aOnce)
    {
        // aOnce is the count of handled pages read before the navigation, 0 for a new screen. The
        // path alone could match before the screen has read the page, and the count alone could
        // come from another page; the driver must be idle too, so that later scripts do not mix
        // with the screen's own. The query is not compared.
        return QTest::qWaitFor([&] { return f->IslenenSayfa() > aOnce && f->Web()->url().path() == aYol && !f->YuklemeSurucusu()->IsRunning(); },
                               20000);
    }
    // A real mouse click on the element aId of the page, once its click is handled.
    static bool Tikla(TFSencardAktarimlari *f, const QString &aId)
    {
        // Asks the page for the element's centre, relative to the visible area, and uses it as a
        // widget position. For an insurer's box that is 60 right and 15 below its top left corner.
        // The element therefore has to be in view, with the page neither scrolled away from it nor
        // zoomed.
        const QString konum = betik(f, QStringLiteral("(function(){var e=document.getElementById('%1'); if(!e) return '';"
                                                      "var r=e.getBoundingClientRect(); return JSON.stringify([r.left+r.width/2, r.top+r.height/2]);})()")
                                           .arg(aId));
        const QJsonArray a = QJsonDocument::fromJson(konum.toUtf8()).array();
        // A missing element answers with an empty text and a timeout with "<yanıt yok>". Neither
        // parses as an array, so both end here with size 0.
        if (a.size() != 2) {
            qWarning("no element %s on %s", qPrintable(aId), qPrintable(f->Web()->url().toString()));
            return false;
        }
        // The web view passes input on to an inner widget, its focus proxy; events sent to the
        // view itself may not reach the page. The view is the fallback while there is no proxy.
        QWidget *hedef = f->Web()->focusProxy() ? f->Web()->focusProxy() : f->Web();
        // Read before the click, since the count may already have risen by the time the wait
        // begins.
        const int once = f->IslenenTiklama();
        QTest::mouseClick(hedef, Qt::LeftButton, {}, QPoint(int(a[0].toDouble()), int(a[1].toDouble())));
        return QTest::qWaitFor([&] { return f->IslenenTiklama() > once; }, 10000);
    }
    // Clicks into the field aId and types aMetin with keys.
    static bool Yaz(TFSencardAktarimlari *f, const QString &aId, const QString &aMetin)
    {
        // The click gives the field the focus, so the keys land in it. The field must be empty
        // beforehand: the final comparison wants exactly aMetin, not text added to older text.
        if (!Tikla(f, aId))
            return false;
        QWidget *hedef = f->Web()->focusProxy() ? f->Web()->focusProxy() : f->Web();
        QTest::keyClicks(hedef, aMetin);
        const QString deger = QStringLiteral("(function(){return document.getElementById('%1').value;})()").arg(aId);
        // Keys reach the page's process some time after keyClicks returns, so the value is polled
        // until it is complete. A click sent earlier could make the screen read half a number.
        return QTest::qWaitFor([&] { return betik(f, deger) == aMetin; }, 10000);
    }
    // Clicks aId, which opens the page aYol.
    static bool Gec(TFSencardAktarimlari *f, const QString &aId, const QString &aYol)
    {
        // Taken before the click, because the new page can be loaded and handled while Tikla is
        // still waiting. A failed click returns at once and does not sit out the 20 seconds for a
        // page.
        const int once = f->IslenenSayfa();
        return Tikla(f, aId) && Yuklendi(f, aYol, once);
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenEdoc();
        d.Urun(QStringLiteral("8699000088011"), QStringLiteral("SENCARD İLACI"), d.grup);
        int id = 900;
        // Number counters for the record kinds a saved claim may create. The braces are evaluated
        // from left to right, so the raised id is also the one in the prefix: 901 with "C901", 902
        // with "C902" and so on.
        for (const char *key : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis"})
            d.w->insert(QStringLiteral("KAYIT_NUMARASI"),
                        {{"ID", ++id}, {"ANAHTAR", QString::fromLatin1(key)}, {"ON_EK", QStringLiteral("C%1").arg(id)},
                         {"TOPLAM_UZUNLUK", 8}, {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
        ak = d.Kurum(QStringLiteral("AK SİGORTA"));
        acibadem = d.Kurum(QStringLiteral("ACIBADEM SİGORTA"));
        // The settings are changed on the object the manager hands out, before any screen is
        // opened, and are not written to the database here.
        TEczaneParametreleri *e = TAppManager::GetInstance().EczaneParametreleriniYukle();
        e->DefAKSIGORTAKurumKartID = ak;
        e->DefACIBADEMKurumKartID = acibadem;
        e->DefAEGONKurumKartID = 0;
        e->AktarUrunGrubuID = d.grup;
        e->AktarilaniAc = false;
        https = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
        http = std::make_unique<ServerThread>();
        // The plain server does have a login page. A request that should not happen would thus be
        // answered and counted, and could not pass unnoticed as a failed load.
        http->server().setAnswer(QStringLiteral("/IPS/Login.aspx"),
                                 sayfa(QStringLiteral("<form><input id='txtUser'><input id='txtPass' type='password'></form>")));
    }
    void cleanupTestCase()
    {
        // Windows first, so that no browser still asks a server or uses the database when these go
        // away.
        closeShownWindows();
        https.reset();
        http.reset();
        d.CloseShared();
    }
    // Runs after each test function and each data row, also when a failed check has left the
    // function early with its screen open.
    void cleanup() { closeShownWindows(); }

    // One visit: the insurer, the insured, the date, the doctor and the
    // diagnoses by clicks; the claim saved on Ak Sigorta's card; then cancelled.
    void aktarimVeIptal()
    {
        CannedServer &s = https->server();
        portaliKur(s, QString());
        Tools::WriteProgramAyarIni(QStringLiteral("SencardPortalAdresi"), s.url(QStringLiteral("/")));
        // Stands in for the message windows from here to the end of the function, so its record
        // holds the whole visit: notifications as "title|text", questions and messages.
        TRecordedInteraction etkilesim;
        TFSencardAktarimlari *f = Ac();
        QCOMPARE(f->windowTitle(), QStringLiteral("Sigorta Aktarımları"));
        QVERIFY(Yuklendi(f, QStringLiteral("/IPS/Login.aspx"), 0));
        QVERIFY(f->edtAdres()->text().endsWith(QStringLiteral("/IPS/Login.aspx")));

        // Without an insurer chosen nothing is saved.
        QVERIFY(keyClickActive(f->btnKaydet(), Qt::Key_F3));
        QCOMPARE(etkilesim.Record->Texts(QStringLiteral("notification")),
                 QStringList{QStringLiteral("Reçete Kaydedilemedi|Portalda sigorta şirketi seçilmedi")});

        QVERIFY(Gec(f, QStringLiteral("btnLogin"), QStringLiteral("/IPS/SigortaSecim.aspx")));
        QVERIFY(Gec(f, QStringLiteral("MainContent_insCmp2"), QStringLiteral("/IPS/Arama.aspx")));
        QCOMPARE(f->Kurallar().SigortaSirketi, sctAkSigorta);
        QVERIFY(Yaz(f, QStringLiteral("txtCustomerNumberSearch"), QStringLiteral("12345678950")));
        QVERIFY(Gec(f, QStringLiteral("MainContent_btnSearch"), QStringLiteral("/IPS/AramaSonuc.aspx")));
        QCOMPARE(f->Kurallar().TCNo, QStringLiteral("12345678950"));
        QVERIFY(Gec(f, QStringLiteral("btnDevam1"), QStringLiteral("/IPS/Recete.aspx")));
        QVERIFY(Yaz(f, QStringLiteral("rdDateRecipe"), QStringLiteral("14.03.2026")));
        // Typing alone does not hand the date over; the next handled click does. 14.03.2026
        // differs from the portal's own 15.03.2026 on the claim page, so the two dates cannot be
        // mistaken for each other.
        QVERIFY(Tikla(f, QStringLiteral("lblTarih")));
        QCOMPARE(f->Kurallar().ReceteTarihi, QDate(2026, 3, 14));
        QVERIFY(Gec(f, QStringLiteral("btnDevam2"), QStringLiteral("/IPS/Doktor.aspx")));
        QVERIFY(Yaz(f, QStringLiteral("MainContent_txtDoctorName"), QStringLiteral("Ahmet Can Yilmaz")));
        // "Devam Et" reads nothing; the page's click does, each code once.
        QVERIFY(Tikla(f, QStringLiteral("btnTaniEkle")));
        QCOMPARE(f->Kurallar().Doktor, QStringLiteral("Ahmet Can Yilmaz"));
        QCOMPARE(f->Kurallar().Tanilar.size(), 2);
        QVERIFY(Gec(f, QStringLiteral("btnDevam3"), QStringLiteral("/IPS/Ilac.aspx")));

        QVERIFY(keyClickActive(f->btnKaydet(), Qt::Key_F3));
        // The card is a parameter, so the same query shows one row for Ak Sigorta and none for
        // Acıbadem.
        const QString sorgu = QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '88001' AND KURUM_CARI_ID = $1");
        QTRY_VERIFY2_WITH_TIMEOUT(d.Value(sorgu, {ak}).toInt() == 1,
                                  qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')), 20000);
        QCOMPARE(d.Value(sorgu, {acibadem}).toInt(), 0);
        // Two in all: the refused save at the start and this one.
        QTRY_COMPARE_WITH_TIMEOUT(etkilesim.Record->Texts(QStringLiteral("notification")).size(), 2, 5000);
        QVERIFY(etkilesim.Record->Texts(QStringLiteral("notification")).last().startsWith(QStringLiteral("Reçete Aktarıldı|")));
        QCOMPARE(d.Value(QStringLiteral("SELECT HASTA_TCNO FROM RECETE WHERE ISLEM_NO = '88001'")).toString(), QStringLiteral("12345678950"));
        QCOMPARE(QString::fromUtf8(d.Value(QStringLiteral("SELECT TANILAR FROM RECETE WHERE ISLEM_NO = '88001'")).toByteArray()),
                 QStringLiteral("J06.9 | Akut üst solunum yolu enfeksiyonu\r\nR50 | Ateş\r\n"));
        // The portal shows a total of 25,50 for 2 packs; the movement holds the price of one,
        // 25.50 / 2 = 12.75.
        QCOMPARE(d.Value(QStringLiteral("SELECT h.MIKTAR || ':' || h.KURUM_FIYAT FROM STOK_HAREKET h JOIN RECETE r ON r.STOK_FIS_ID = "
                                        "h.STOK_FIS_ID WHERE r.ISLEM_NO = '88001'"))
                     .toString(),
                 QStringLiteral("2:12.75"));
        QVERIFY2(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')));

        // The portal's cancel: the claim goes once the portal shows it cancelled and the user agrees.
        etkilesim.Record->Answers = {mrYes};
        QVERIFY(Gec(f, QStringLiteral("MainContent_btnCancelClaim"), QStringLiteral("/IPS/IptalSonuc.aspx")));
        QTRY_COMPARE_WITH_TIMEOUT(d.Value(sorgu, {ak}).toInt(), 0, 10000);
        // Asked once for the one cancel, and answered with the mrYes queued before the click.
        QCOMPARE(etkilesim.Record->Texts(QStringLiteral("question")).size(), 1);
        QCOMPARE(etkilesim.Record->Texts(QStringLiteral("notification")).last(), QStringLiteral("Reçete Silindi|İşlem No : 88001"));
    }

    // "Hasta TC. Getir" on a page with "PATIENTCK", one with only "tck" and
    // one with neither.
    void hastaTcGetir_data()
    {
        // The page's own GetPatientInfo writes the field's value into the title. "aranan:" with
        // the number proves both that the field was filled and that the look-up ran after it; with
        // the field named "kimlik" the title stays "Sencard".
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("PATIENTCK") << "PATIENTCK" << "aranan:12345678950";
        QTest::newRow("tck") << "tck" << "aranan:12345678950";
        QTest::newRow("neither") << "kimlik" << "Sencard";
    }
    void hastaTcGetir()
    {
        QFETCH(QString, alan);
        QFETCH(QString, baslik);
        CannedServer &s = https->server();
        portaliKur(s, QString());
        s.setAnswer(QStringLiteral("/IPS/Login.aspx"),
                    sayfa(QStringLiteral("<form><input type='text' name='%1'></form><script>function GetPatientInfo(){"
                                         "document.title='aranan:'+document.getElementsByName('%1')[0].value;}</script>")
                              .arg(alan)));
        Tools::WriteProgramAyarIni(QStringLiteral("SencardPortalAdresi"), s.url(QStringLiteral("/")));
        const int hasta = d.Hasta(QStringLiteral("KİMLİKLİ"));
        d.Exec("UPDATE HASTA SET TC_KIMLIK_NO = '12345678950' WHERE CARI_ID = ?", {hasta});
        TFTestHastaSec::Secilecek = hasta;
        // Puts the window that picks by itself in place of the patient selection. The registration
        // is kept in a variable so that it is still there when the command opens the window.
        const THookRegistration secim = PencereKaydet<TFTestHastaSec>(QStringLiteral("TFHastaSec"));
        TFSencardAktarimlari *f = Ac();
        QVERIFY(Yuklendi(f, QStringLiteral("/IPS/Login.aspx"), 0));
        QVERIFY(!f->btnHastaTcGetir()->isVisible());
        // The command is hidden, so there is nothing to click; trigger() runs it directly.
        f->btnHastaTcGetir()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!f->YuklemeSurucusu()->IsRunning(), 10000);
        QCOMPARE(betik(f, QStringLiteral("document.title")), baslik);
        f->close();
    }

    // A login page over plain http or of another host is never shown; a
    // portal address that is not https is not opened at all.
    void girisYalnizcaHttps_data()
    {
        QTest::addColumn<QString>("baska");
        QTest::newRow("http") << QString();
        QTest::newRow("another host") << QStringLiteral("localhost");
    }
    void girisYalnizcaHttps()
    {
        QFETCH(QString, baska);
        CannedServer &s = https->server();
        QUrl hedef;
        if (baska.isEmpty()) {
            hedef = QUrl(http->server().url(QStringLiteral("/IPS/Login.aspx")));
        } else {
            // The same server, port and path under another name, so that the host name alone can
            // be the reason for the refusal.
            hedef = QUrl(s.url(QStringLiteral("/IPS/Login.aspx")));
            hedef.setHost(baska);
        }
        portaliKur(s, hedef.toString());
        Tools::WriteProgramAyarIni(QStringLiteral("SencardPortalAdresi"), s.url(QStringLiteral("/")));
        // The plain server is shared by the data rows, so the count is compared with its value
        // before the click and not with zero.
        const int httpOnce = http->server().requestCount(QStringLiteral("/IPS/Login.aspx"));
        TFSencardAktarimlari *f = Ac();
        QVERIFY(Yuklendi(f, QStringLiteral("/IPS/Login.aspx"), 0));
        const QUrl once = f->Web()->url();
        QVERIFY(Tikla(f, QStringLiteral("lnkBaska")));
        QTRY_VERIFY_WITH_TIMEOUT(f->lblUyari()->text().contains(QStringLiteral("açılmadı")), 10000);
        QVERIFY2(f->lblUyari()->text().contains(hedef.host()), qPrintable(f->lblUyari()->text()));
        // Still the portal's own page; nothing asked of the other one.
        QCOMPARE(f->Web()->url(), once);
        QCOMPARE(http->server().requestCount(QStringLiteral("/IPS/Login.aspx")), httpOnce);
        f->close();

        // The portal's address itself over plain http: the login page is not opened.
        Tools::WriteProgramAyarIni(QStringLiteral("SencardPortalAdresi"), http->server().url(QStringLiteral("/")));
        TFSencardAktarimlari *g = Ac();
        // With a refused address no page is ever handled, so Yuklendi cannot be used here. The
        // reason appears as the placeholder of the address field, whose text stays empty.
        QTRY_VERIFY_WITH_TIMEOUT(g->edtAdres()->placeholderText().contains(QStringLiteral("https değil")), 5000);
        QVERIFY(g->edtAdres()->text().isEmpty());
        QCOMPARE(http->server().requestCount(QStringLiteral("/IPS/Login.aspx")), httpOnce);
        g->close();
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestSencardAktarimlari)
#include "tst_sencardaktarimlari.moc"
