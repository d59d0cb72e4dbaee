// The drug-information windows headless: the product page against fixture
// pages of an HTTPS stand-in, the interaction check against the service's
// stand-in on a real database.

#include "tests/common/web/SertifikaKabulu.h"
#include "tests/common/web/WebEngineTestMain.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/druginfo/VademecumStandin.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsSettings.h"
#include "data/ParametreService.h"
#include "druginfo/EtkilesimSayfasi.h"
#include "druginfo/forms/FVademecumEtkilesim.h"
#include "druginfo/forms/FVademecumIlacBilgi.h"
#include "druginfo/forms/FVademecumKayit.h"
#include "druginfo/forms/FVademecumLabaSaba.h"
#include "druginfo/forms/FUrunTarif.h"
#include "report/forms/FRaporOnizleme.h"
#include "ui/WindowRegistry.h"
#include "data/RaporDto.h"
#include "db/SeriBilgileriRaporu.h"
#include <QTreeWidget>
#include <QPlainTextEdit>
#include "druginfo/forms/FVademecumStokOneri.h"
#include "prescription/UrunOneri.h"
#include "ui/FormResult.h"
#include "druginfo/forms/VademecumPencereleri.h"
#include "stock/IlacBilgisi.h"

#include <QCheckBox>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QToolBar>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace kalmora::test;

namespace {

// Wraps a body fragment into a full page. UTF-8 is declared both in the page and in the content
// type, so Turkish letters in a fragment reach the browser unchanged.
CannedServer::Answer sayfa(const QByteArray &aGovde)
{
    CannedServer::Answer a;
    a.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + aGovde + "</body></html>";
    a.contentType = "text/html; charset=utf-8";
    return a;
}

// The cell editor open in the table, if any.
QLineEdit *acikHucre(QTableWidget *aTablo)
{
    // Item views make their editors children of the viewport. A closed editor can stay there
    // hidden until its deferred delete runs, so only a visible one counts as open.
    for (QLineEdit *e : aTablo->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// Runs a script in the page and returns its value. The engine answers asynchronously, so the wait
// keeps the event loop turning for up to ten seconds; after that a marker text comes back in place
// of a value.
QVariant betik(QWebEngineView *aView, const QString &aBetik)
{
    QVariant sonuc;
    bool bitti = false;
    aView->page()->runJavaScript(aBetik, [&](const QVariant &v) {
        sonuc = v;
        bitti = true;
    });
    if (!QTest::qWaitFor([&] { return bitti; }, 10000))
        return QStringLiteral("<no answer>");
    return sonuc;
}

} // namespace

// The tests share one database, one server and one set of program settings, and Qt Test runs them
// in the order they are declared. Answers, request counts and stock cards therefore pile up: a
// test uses barcodes of its own for its cards, and where an address is shared it compares against
// a count taken beforehand. A test that changes the settings or the pharmacy account puts them
// back, since later tests rely on the values from initTestCase.
class TestVademecumPencereleri : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    // Held by pointer so that the server starts in initTestCase and stops in cleanupTestCase,
    // while the database is still open, and not with the test object.
    std::unique_ptr<VademecumStandin> S;

    QString sayfaAdresi(const QString &aYol) const { return S->server().url(aYol); }

    void ayarla()
    {
        const TVademecumAyarlari a = S->ayarlar();
        TVademecumAyarlari y = a;
        y.UrunSayfasiAdresi = S->server().url(QString());
        y.ProgramAyarlarinaYaz();
    }

    // Makes the page window without showing it. The caller attaches its signal spies first and
    // then calls show(), so the first load or refusal is counted too.
    std::unique_ptr<TFVademecumIlacBilgi> urunSayfasi(const QString &aUrl, const QString &aTiklanan, bool aRapor = false)
    {
        auto w = TFRepoForm::CreateAndSetupForm<TFVademecumIlacBilgi>(
            nullptr, {QStringLiteral("Url"), aUrl, QStringLiteral("ClickedButtonText"), aTiklanan, QStringLiteral("Report"), aRapor});
        // The view meets the server's test certificate on its first load, so acceptance has to be
        // in place before the window is shown.
        sertifikayiKabulEt(w->EmbeddedWB());
        return w;
    }

    // Fills every field the registration asks for, so a test can then empty just one and know
    // which rule answers. The second phone stays empty because it is optional.
    static void doldur(TFVademecumKayit &w)
    {
        w.edtGLN->setText(QStringLiteral("8680000000001"));
        w.edtEczaneAdi->setText(QStringLiteral("Deneme Eczanesi"));
        w.edtEczaciAdi->setText(QStringLiteral("Ayşe"));
        w.edtEczaciSoyadi->setText(QStringLiteral("Yılmaz"));
        w.edtEPosta->setText(QStringLiteral("a@b.c"));
        w.edtTelefon1->setText(QStringLiteral("5321112233"));
        w.edtTelefon2->clear();
        w.memoAdres->setPlainText(QStringLiteral("Adres"));
    }

private slots:
    void initTestCase()
    {
        // The order matters: the stock fixture opens on the shared database, the settings need the
        // running server's address, and the parameter update needs the stock fixture's manager.
        m_db.Open();
        d.OpenOn(m_db.db);
        S = std::make_unique<VademecumStandin>();
        ayarla();
        TEczaneParametreleriService(*d.manager).UpdateParametre([](TEczaneParametreleri &p) {
            p.VademecumKullaniciAdi = QStringLiteral("eczane");
            p.VademecumKullaniciSifresi = QStringLiteral("gizli");
            // With tokens stored from the start, calls go out without a login. A test can then
            // take a login request as a sign that a token was refused. The iframe token "ifr" is
            // the one expected in the product page addresses.
            p.VademecumToken = QStringLiteral("tok");
            p.VademecumIframeToken = QStringLiteral("ifr");
        });
    }
    // Qt Test calls this after each test and each data row, also when a check ended the test
    // early, so a window left open cannot disturb the next one.
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase()
    {
        closeShownWindows();
        // Windows go first as they may still use the server and the database; then the server, the
        // stock connection and last the database it was opened on.
        S.reset();
        d.Close();
        m_db.Close();
    }

    // ---- product page --------------------------------------------------

    // The link is clicked once after the first load, whatever its case and
    // blanks; a link that reloads the page is not clicked again.
    void productPageClicksItsLinkOnce()
    {
        // The link's handler reloads the page, so the second load offers the same link again. A
        // window that clicked after every load would go on reloading without end.
        S->server().setAnswer(QStringLiteral("/product/5?token=ifr&uid=x"),
                              sayfa("<a href=\"#\" onclick=\"document.title='tik';location.reload();return false;\">DOZ</a>"
                                    "<a href=\"#\">Endikasyon</a>"));
        // The page says "DOZ" and the window is given "  doz ", so the match has to ignore both
        // case and outer blanks.
        auto w = urunSayfasi(sayfaAdresi(QStringLiteral("/product/5?token=ifr&uid=x")), QStringLiteral("  doz "));
        QSignalSpy yuklendi(w->EmbeddedWB(), &QWebEngineView::loadFinished);
        QSignalSpy tiklandi(w.get(), &TFVademecumIlacBilgi::Tiklandi);
        w->show();
        QTRY_COMPARE_WITH_TIMEOUT(tiklandi.size(), 1, 20000);
        QVERIFY(tiklandi.first().first().toBool());
        // Two loads are expected: the first one and the reload caused by the click. The stopped
        // timer and the request count of exactly two then show that no further click is pending.
        QTRY_COMPARE_WITH_TIMEOUT(yuklendi.size(), 2, 20000);
        QVERIFY(!w->Timer1()->isActive());
        QCOMPARE(S->server().requestCount(QStringLiteral("/product/5?token=ifr&uid=x")), 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("Vademecum İlaç Bilgileri"));
    }

    // An empty link text means there is nothing to click, so one load is the end of it. The report
    // flag is set here as well, which gives the window its other title.
    void productPageWithoutLinkTextNeverStartsTheTimer()
    {
        S->server().setAnswer(QStringLiteral("/product/6"), sayfa("<a href=\"#\">DOZ</a>"));
        auto w = urunSayfasi(sayfaAdresi(QStringLiteral("/product/6")), QString(), true);
        QSignalSpy yuklendi(w->EmbeddedWB(), &QWebEngineView::loadFinished);
        w->show();
        QTRY_COMPARE_WITH_TIMEOUT(yuklendi.size(), 1, 20000);
        QVERIFY(!w->Timer1()->isActive());
        QCOMPARE(w->windowTitle(), QStringLiteral("Vademecum Rapor Kontrol"));
    }

    // Pages only over https, product pages only on the configured host.
    void refusedAddresses_data()
    {
        // The refusal must come before any connection, so the rows use port 1, where no page is
        // set up. "metin" is only a part of the message, enough to tell the scheme rule from the
        // host rule.
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("rapor");
        QTest::addColumn<QString>("metin");
        QTest::newRow("http product") << "http://127.0.0.1:1/product/1" << false << "https";
        QTest::newRow("http report") << "http://127.0.0.1:1/rapor" << true << "https";
        QTest::newRow("other host") << "https://localhost:1/product/1" << false << "ürün sayfası adresinde değil";
        // The row is marked as a report so that the host rule stays out of it; the script address
        // must fail on its scheme alone.
        QTest::newRow("javascript") << "javascript:alert(1)" << true << "https";
    }
    void refusedAddresses()
    {
        QFETCH(QString, adres);
        QFETCH(bool, rapor);
        QFETCH(QString, metin);
        auto w = urunSayfasi(adres, QStringLiteral("DOZ"), rapor);
        QSignalSpy reddedildi(w.get(), &TFVademecumIlacBilgi::Reddedildi);
        w->show();
        // The signal is expected exactly once, and its first argument is the message shown for the
        // refusal.
        QTRY_COMPARE_WITH_TIMEOUT(reddedildi.size(), 1, 10000);
        QVERIFY2(reddedildi.first().first().toString().contains(metin), qPrintable(reddedildi.first().first().toString()));
    }

    // The record action: the card's page looked up in a worker, the
    // service's id written on the card, the window navigating.
    void urunBilgisiLooksTheCardUp()
    {
        const int stok = d.Urun(QStringLiteral("8690000000011"), QStringLiteral("BİLGİ İLACI"));
        S->cevap(QStringLiteral("products/search?barcodes=8690000000011"), R"({"success":true,"data":[{"id":77,"name":"B","barcode":"8690000000011"}]})");
        // The lookup reaches the service only through this hook. The registration object has to
        // live as long as the calls below, since the hook goes with it.
        THookRegistration kanca = IlacBilgisi::Sorgu.Install(&VademecumIsleri::IlacBilgisiSorgula);
        const IlacBilgisi::TCevap c = IlacBilgisi::GetIlacBilgisiUrl(stok);
        QVERIFY2(c.Basarili, qPrintable(c.Hata));
        // The address is built from the page host, the service's id, the stored iframe token and
        // the application id: id 77 and token "ifr" give /product/77?token=ifr&uid= followed by
        // the id of the application.
        QCOMPARE(c.Url, S->server().url(QStringLiteral("/product/77?token=ifr&uid=")) + VademecumStandin::AppId);
        QCOMPARE(d.Value(QStringLiteral("SELECT VADEMECUM_ID FROM STOK WHERE ID = ?"), {stok}).toInt(), 77);

        // The service answers success with an empty list, which still counts as a failed lookup.
        // Nothing is written to the card, so its id reads as 0.
        S->cevap(QStringLiteral("products/search?barcodes=8690000000012"), R"({"success":true,"data":[]})");
        const int bilinmeyen = d.Urun(QStringLiteral("8690000000012"), QStringLiteral("YOK"));
        const IlacBilgisi::TCevap y = IlacBilgisi::GetIlacBilgisiUrl(bilinmeyen);
        QVERIFY(!y.Basarili);
        QCOMPARE(y.Hata, QStringLiteral("Seçili Ürün Vademecumda Bulunamadı."));
        QCOMPARE(d.Value(QStringLiteral("SELECT VADEMECUM_ID FROM STOK WHERE ID = ?"), {bilinmeyen}).toInt(), 0);
    }

    // The prescription's "İlaç Bilgisi" passes only the product: the page is
    // looked up first, then shown.
    void productPageFromTheProduct()
    {
        const int stok = d.Urun(QStringLiteral("8690000000013"), QStringLiteral("SAYFA İLACI"));
        S->cevap(QStringLiteral("products/search?barcodes=8690000000013"), R"({"success":true,"data":[{"id":78,"name":"S","barcode":"8690000000013"}]})");
        const QString yol = QStringLiteral("/product/78?token=ifr&uid=") + VademecumStandin::AppId;
        S->server().setAnswer(yol, sayfa("<p>ilaç sayfası</p>"));
        THookRegistration kanca = IlacBilgisi::Sorgu.Install(&VademecumIsleri::IlacBilgisiSorgula);
        // Only the card's id is passed, no address. The window has to find the address through the
        // hook installed above, so the hook comes first.
        auto w = TFRepoForm::CreateAndSetupForm<TFVademecumIlacBilgi>(nullptr, {QStringLiteral("StokId"), stok});
        sertifikayiKabulEt(w->EmbeddedWB());
        QSignalSpy yuklendi(w->EmbeddedWB(), &QWebEngineView::loadFinished);
        w->show();
        QTRY_COMPARE_WITH_TIMEOUT(yuklendi.size(), 1, 20000);
        QVERIFY(yuklendi.first().first().toBool());
        // One request for the page shows that the window went straight to the looked-up address
        // and did not load it a second time.
        QCOMPARE(S->server().requestCount(yol), 1);
        QCOMPARE(w->Url(), S->server().url(yol));
    }

    // ---- interaction check ---------------------------------------------

    void interactionCheck_data()
    {
        // "beklenen" must be in the shown text and "olmayan" must not. Together they tell a real
        // empty result from an answer that could not be used.
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("ozellik");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<QString>("olmayan");
        // All six lists are present and empty, the only row here that may show the "nothing found"
        // text.
        QTest::newRow("nothing found") << QByteArray(R"({"success":true,"data":{"productWarning":[],"productInteraction":[],
            "productNutritionInteraction":[],"productICDInteraction":[],"productPatientCharacteristicInteraction":[],
            "productSymptomInteraction":[]}})") << false << EtkilesimSayfasi::BulunamadiMetni << "Uyarılar";
        // The description carries markup. It has to appear letter for letter in the page, which
        // shows that service text is escaped before it goes into the HTML.
        QTest::newRow("script shows as text") << QByteArray(R"({"success":true,"data":{"productWarning":[{"product":{"id":1,"name":"A","barcode":"1"},
            "color":{"id":1,"name":"c","htmlCode":"red","priority":1},"description":"<script>document.title='ran'</script>"}],
            "productInteraction":[],"productNutritionInteraction":[],"productICDInteraction":[],
            "productPatientCharacteristicInteraction":[],"productSymptomInteraction":[]}})") << true << "<script>document.title" << EtkilesimSayfasi::BulunamadiMetni;
        QTest::newRow("refused") << QByteArray(R"({"success":false,"error":{"message":"abonelik bitti","code":3}})") << false
                                 << "abonelik bitti" << EtkilesimSayfasi::BulunamadiMetni;
        // The answer claims success but lacks lists. The page must name the missing
        // "productInteraction" and must not report that nothing was found.
        QTest::newRow("partial") << QByteArray(R"({"success":true,"data":{"productWarning":[]}})") << false
                                 << "productInteraction" << EtkilesimSayfasi::BulunamadiMetni;
    }
    void interactionCheck()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(bool, ozellik);
        QFETCH(QString, beklenen);
        QFETCH(QString, olmayan);
        S->cevap(QStringLiteral("interaction"), cevap);
        TFVademecumEtkilesim w;
        QSignalSpy yuklendi(&w, &TFVademecumEtkilesim::SayfaYuklendi);
        w.show();
        if (ozellik) {
            // The check boxes sit in a checkable group and are enabled only while the group is
            // checked, so it is switched on before the click.
            w.gbxHastaOzellikleri->setChecked(true);
            QVERIFY(w.chkSigara->isEnabled());
            // A check box reacts only over its mark and text, while the widget can be wider than
            // both. A click near the left edge hits the mark; one in the middle might not.
            QTest::mouseClick(w.chkSigara, Qt::LeftButton, {}, QPoint(5, w.chkSigara->height() / 2));
        }
        QTest::mouseClick(w.btnSorgula, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!yuklendi.isEmpty(), 20000);
        const auto f = VademecumStandin::alanlar(S->server().lastBody(VademecumStandin::Yol + QStringLiteral("interaction")));
        // No product was added. The comparison holds for an empty field and for an absent one
        // alike, since the map returns an empty text for a name it does not have.
        QCOMPARE(f.value("products"), QString());
        // With the group checked, all seven traits are sent, the unticked ones as false. With it
        // unchecked the field is empty, so "not stated" differs from "none of these". The
        // comparison is on exact text, spaces and order included.
        QCOMPARE(f.value("patient-characteristics"),
                 ozellik ? QStringLiteral("{\"pregnancy\": false,\"breastFeeding\": false,\"smokingHabit\": true,\"postpartumPeriod\": false,"
                                          "\"saltFreeDiet\": false,\"drugHabit\": false,\"contactLensUsage\": false}")
                         : QString());
        // innerText is what the reader sees: escaped markup shows up in it as plain characters,
        // while a real script element would not.
        const QString metin = betik(w.EmbeddedWB(), QStringLiteral("document.body.innerText")).toString();
        QVERIFY2(metin.contains(beklenen.trimmed()), qPrintable(metin));
        QVERIFY2(!metin.contains(olmayan.trimmed()), qPrintable(metin));
        // The row's script would set the title to "ran", so the title shows whether it was
        // executed. The count of script elements after it catches one that was inserted but did
        // not run.
        QVERIFY(betik(w.EmbeddedWB(), QStringLiteral("document.title")).toString() != QLatin1String("ran"));
        QCOMPARE(betik(w.EmbeddedWB(), QStringLiteral("document.getElementsByTagName('script').length")).toInt(), 0);
    }

    // A product without the service's id is searched once: its card keeps
    // the id, the second check sends it at once; an unknown product leaves
    // the list with the warning; the same product twice is sent twice.
    void productsAreSearchedOnceAndKept()
    {
        const int bilinen = d.Urun(QStringLiteral("8690000000021"), QStringLiteral("BİLİNEN"));
        const int bilinmeyen = d.Urun(QStringLiteral("8690000000022"), QStringLiteral("BİLİNMEYEN"));
        // The id the service returns, 41, is what the card must hold afterwards. The second
        // product gets an empty list, the service's way of saying it does not know it.
        S->cevap(QStringLiteral("products/search?barcodes=8690000000021"), R"({"success":true,"data":[{"id":41,"name":"B","barcode":"1"}]})");
        S->cevap(QStringLiteral("products/search?barcodes=8690000000022"), R"({"success":true,"data":[]})");
        S->cevap(QStringLiteral("interaction"), R"({"success":true,"data":{"productWarning":[],"productInteraction":[],
            "productNutritionInteraction":[],"productICDInteraction":[],"productPatientCharacteristicInteraction":[],
            "productSymptomInteraction":[]}})");
        // Messages go to this record in place of message boxes, which would wait for a click. The
        // scope object must outlive the window's work.
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        // The window gets only the address of this list, so the list has to stay alive while the
        // window reads it. The known product is in it twice on purpose.
        const QList<int> idler{bilinen, bilinmeyen, bilinen};
        auto w = TFRepoForm::CreateAndSetupForm<TFVademecumEtkilesim>(
            nullptr, {QStringLiteral("SelectedStokIdListPointer"), QVariant::fromValue(quintptr(&idler))});
        QSignalSpy yuklendi(w.get(), &TFVademecumEtkilesim::SayfaYuklendi);
        w->show();
        QCOMPARE(w->MasterGrid->rowCount(), 3);
        QTest::mouseClick(w->btnSorgula, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(yuklendi.size(), 1, 20000);
        // Each recorded message is the title, a bar and the text. Only the unknown product causes
        // one.
        QCOMPARE(kayit->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Uyarı|[BİLİNMEYEN] Adlı Ürün Vademecumda Bulunamadı.")});
        QCOMPARE(w->MasterGrid->rowCount(), 2);
        QCOMPARE(d.Value(QStringLiteral("SELECT VADEMECUM_ID FROM STOK WHERE ID = ?"), {bilinen}).toInt(), 41);
        const QString yol = VademecumStandin::Yol + QStringLiteral("interaction");
        // Three rows less the unknown one leave two, and both carry the same card. The id 41 is
        // therefore sent twice: duplicates are not merged.
        QCOMPARE(VademecumStandin::alanlar(S->server().lastBody(yol)).value("products"), QStringLiteral("[{\"id\":41},{\"id\":41}]"));
        const int arama = S->server().requestCount(VademecumStandin::Yol + QStringLiteral("products/search?barcodes=8690000000021"));
        QCOMPARE(arama, 2); // each row of the first check, never again
        QTest::mouseClick(w->btnSorgula, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(yuklendi.size(), 2, 20000);
        // The count stays at its earlier value after the second check, because the rows now have
        // the id and need no search.
        QCOMPARE(S->server().requestCount(VademecumStandin::Yol + QStringLiteral("products/search?barcodes=8690000000021")), arama);

        // a scanned barcode adds its product; one without a product stays selected
        w->beUrun->setText(QStringLiteral("8690000000021"));
        // A found barcode adds a row and empties the field for the next scan. An unknown one adds
        // none and leaves its text selected, so that the next scan overwrites it.
        QTest::keyClick(w->beUrun, Qt::Key_Return);
        QCOMPARE(w->MasterGrid->rowCount(), 3);
        QVERIFY(w->beUrun->text().isEmpty());
        w->beUrun->setText(QStringLiteral("0000000000000"));
        QTest::keyClick(w->beUrun, Qt::Key_Return);
        QCOMPARE(w->MasterGrid->rowCount(), 3);
        QCOMPARE(w->beUrun->selectedText(), QStringLiteral("0000000000000"));
    }

    // The pick lists are fetched on their first popup only.
    void pickListsAreFetchedOnce()
    {
        // The list takes two requests. The first, without a page, tells the page count and size;
        // the second asks for page 1 with that size. The size comes as the text "20" and must
        // still end up in the address.
        S->cevap(QStringLiteral("symptoms"), R"({"success":true,"_meta":{"pageCount":1,"perPage":"20"},"data":[]})");
        S->cevap(QStringLiteral("symptoms?page=1&per-page=20"), R"({"success":true,"data":[{"id":5,"name":"Ateş"},{"id":6,"name":"Öksürük"}]})");
        S->cevap(QStringLiteral("interaction"), R"({"success":true,"data":{"productWarning":[],"productInteraction":[],
            "productNutritionInteraction":[],"productICDInteraction":[],"productPatientCharacteristicInteraction":[],
            "productSymptomInteraction":[]}})");
        TFVademecumEtkilesim w;
        w.show();
        // The server's record holds the requests of earlier tests too, so the new ones are counted
        // from here.
        const int once = S->server().requestPaths().size();
        w.cbxSemptom->showPopup();
        w.cbxSemptom->hidePopup();
        w.cbxSemptom->showPopup();
        w.cbxSemptom->hidePopup();
        // The popup is opened twice, yet only the two requests of the first opening are added.
        QCOMPARE(S->server().requestPaths().size(), once + 2);
        QCOMPARE(w.cbxSemptom->Model()->rowCount(), 2);
        // Position 1 is the second symptom, whose id is 6. The request must carry the service's
        // id, not the position in the list.
        w.cbxSemptom->SetChecked(1, true);
        QSignalSpy yuklendi(&w, &TFVademecumEtkilesim::SayfaYuklendi);
        QTest::mouseClick(w.btnSorgula, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!yuklendi.isEmpty(), 20000);
        QCOMPARE(VademecumStandin::alanlar(S->server().lastBody(VademecumStandin::Yol + QStringLiteral("interaction"))).value("symptoms"),
                 QStringLiteral("[{\"id\":6}]"));
    }




    void labaSabaGroups_data()
    {
        QTest::addColumn<int>("grup");
        // Two groups of two products must give two top nodes and a merged list of four. The empty
        // row checks that the window also opens on a list without groups.
        QTest::newRow("two groups of two") << 2;
        QTest::newRow("empty") << 0;
    }
    void labaSabaGroups()
    {
        QFETCH(int, grup);
        std::vector<TLabaSabaDto> liste;
        for (int g = 0; g < grup; ++g) {
            TLabaSabaDto d;
            d.Info = QStringLiteral("kural %1").arg(g);
            for (int i = 0; i < 2; ++i) {
                TStokJsonDto s;
                // Keeps the ids apart across groups: group 1 gets 10 and 11, and so the barcodes
                // 86910 and 86911.
                s.Id = g * 10 + i;
                s.Urunadi = QStringLiteral("ürün %1").arg(i);
                s.Barkod = QStringLiteral("869%1").arg(s.Id);
                s.Info = d.Info;
                s.AlternativeBarkodlar = {QStringLiteral("x")};
                d.StokList.push_back(s);
            }
            liste.push_back(d);
        }
        {
            // The window lives in a block of its own, so the check after it runs once the window
            // is gone and would notice if it had changed the caller's list.
            TFVademecumLabaSaba w;
            w.setProperty("LabaSabaListPointer", QVariant::fromValue(quintptr(&liste)));
            w.show();
            QCOMPARE(w.MasterGridView()->topLevelItemCount(), grup);
            // The merged list is flat: every product of every group, without the group level.
            QCOMPARE(int(w.MergeList().size()), grup * 2);
            if (grup) {
                QCOMPARE(w.MasterGridView()->topLevelItem(1)->text(0), QStringLiteral("kural 1"));
                QCOMPARE(w.MasterGridView()->topLevelItem(1)->childCount(), 2);
                QVERIFY(w.MasterGridView()->topLevelItem(1)->isExpanded());
                // The products went in with one alternative barcode each; the merged copies come
                // out without any.
                QVERIFY(w.MergeList().front().AlternativeBarkodlar.isEmpty());
            }
        }
        QCOMPARE(int(liste.size()), grup); // the opener's list stays
    }

    // ---- usage labels ------------------------------------------------------

    // A drug whose card has the service's id is not searched; one without
    // is searched once and keeps the id; an unknown one is said and sends
    // nothing; the texts come from the labels; edits and "Hepsi"/"Kaldır"
    // reach the print's lines.
    // The drug-information service out of reach (its address not set): the
    // message titled "Vademecum ", then the window with the lines as the
    // caller gave them, its ticks and texts still editable.
    void usageLabelsWithoutTheService()
    {
        // The card already has the service's id, so no search comes first and the single failure
        // is that of the label request itself.
        const int urun = d.Urun(QStringLiteral("8690000000071"), QStringLiteral("HATALI TARİF"), 0, {{"VADEMECUM_ID", 701}});
        Tools::WriteProgramAyarIni(QStringLiteral("VademecumApiAdresi"), QString());
        // A failed check leaves the test function at once. The guard puts the address back on that
        // path too, so later tests still find the service.
        const auto geri = qScopeGuard([this] { ayarla(); });
        TTarifEtiketiDto etiket;
        TTarifEtiketiIlacDto i;
        i.StokId = urun;
        i.UrunAdi = QStringLiteral("HATALI TARİF");
        i.Aciklama = QStringLiteral("hekimin yazdığı");
        i.Selected = true;
        etiket.IlacList.push_back(i);
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        TFUrunTarif w;
        // The window works on the caller's own object through its address. The object is declared
        // before the window and so outlives it.
        w.setProperty("TarifEtiketiPointer", QVariant::fromValue(quintptr(&etiket)));
        w.show();
        const QStringList mesajlar = kayit->Texts(QStringLiteral("message"));
        // Exactly one message is allowed. The blank before the bar belongs to the expected title.
        QVERIFY2(mesajlar.size() == 1 && mesajlar.first().startsWith(QStringLiteral("Vademecum |")), qPrintable(mesajlar.join(u'\n')));
        QCOMPARE(w.Tablo()->rowCount(), 1);
        QCOMPARE(w.Tablo()->item(0, 6)->text(), QStringLiteral("hekimin yazdığı"));
        // Column 6 is the usage text. Setting the cell writes straight through to the caller's
        // line, with no save step between.
        w.Tablo()->item(0, 6)->setText(QStringLiteral("elle yazılan"));
        QCOMPARE(etiket.IlacList[0].Aciklama, QStringLiteral("elle yazılan"));
        // Clearing the ticks empties the first dataset of the print, while the line itself stays
        // in the table.
        w.Button(QStringLiteral("btnKaldir"))->trigger();
        QVERIFY(VademecumIsleri::TarifVeriSetleri(etiket)[0].Satirlar.isEmpty());
        QVERIFY(w.isVisible());
    }

    void usageLabels()
    {
        // The three products cover the three ways a line can go: id already on the card, id found
        // by a search, and not known to the service.
        const int bilinen = d.Urun(QStringLiteral("8690000000051"), QStringLiteral("BİLİNEN TARİF"), 0, {{"VADEMECUM_ID", 501}});
        const int aranan = d.Urun(QStringLiteral("8690000000052"), QStringLiteral("ARANAN TARİF"));
        const int yok = d.Urun(QStringLiteral("8690000000053"), QStringLiteral("YOK TARİF"));
        S->cevap(QStringLiteral("products/search?barcodes=8690000000052"), R"({"success":true,"data":[{"id":502,"name":"A","barcode":"8690000000052"}]})");
        S->cevap(QStringLiteral("products/search?barcodes=8690000000053"), R"({"success":true,"data":[]})");
        // The address carries the language, which the window derives from the Language value 2 set
        // below. The last sticker has neither product nor text, so the reader must skip such an
        // entry and still use the two before it.
        S->cevap(QStringLiteral("recommendation?lang=en"), R"({"success":true,"data":{"productSticker":[
            {"product":{"id":501,"name":"B","barcode":"1"},"sticker":{"description":"sabah akşam","caution":"araç kullanmayınız","medicationTime":"tok"}},
            {"product":{"id":502,"name":"A","barcode":"2"},"sticker":{"description":"günde bir","caution":"","medicationTime":"aç"}},
            {"product":null,"sticker":null}]}})");
        TTarifEtiketiDto etiket;
        etiket.HastaAdSoyad = QStringLiteral("Şükrü Öztürk");
        for (const auto &[id, ad] : {std::pair{bilinen, "BİLİNEN TARİF"}, std::pair{aranan, "ARANAN TARİF"}, std::pair{yok, "YOK TARİF"}}) {
            TTarifEtiketiIlacDto i;
            i.StokId = id;
            i.UrunAdi = QString::fromUtf8(ad);
            i.Selected = true;
            etiket.IlacList.push_back(i);
        }
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        TFUrunTarif w;
        w.setProperty("TarifEtiketiPointer", QVariant::fromValue(quintptr(&etiket)));
        w.setProperty("Language", 2);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Tarif Düzenle"));
        // The array holds the ids 501 and 502 in the order of the lines. The unknown product has
        // no id to send and is left out.
        QCOMPARE(w.GonderilenDizi(), QStringLiteral("[{\"id\":501},{\"id\":502}]"));
        QCOMPARE(S->server().requestCount(VademecumStandin::Yol + QStringLiteral("products/search?barcodes=8690000000051")), 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT VADEMECUM_ID FROM STOK WHERE ID = ?"), {aranan}).toInt(), 502);
        // The unknown product causes two notices: first that the search failed, then that it has
        // no label. The blanks inside the brackets differ between the two and are part of the
        // comparison.
        QCOMPARE(kayit->Texts(QStringLiteral("notification")),
                 (QStringList{QStringLiteral("Vademecum Uyarı|[ YOK TARİF ]Adlı Ürün Vademecumda Bulunamadı."),
                              QStringLiteral("Vademecum Uyarı|[ YOK TARİF] Ürüne ait etiket girilmemiş.")}));
        QCOMPARE(etiket.IlacList[0].Aciklama, QStringLiteral("sabah akşam"));
        QCOMPARE(etiket.IlacList[0].Uyari, QStringLiteral("araç kullanmayınız"));
        QCOMPARE(etiket.IlacList[1].IlacZamani, QStringLiteral("aç"));
        QCOMPARE(w.Tablo()->rowCount(), 3);
        QCOMPARE(w.Tablo()->item(0, 6)->text(), QStringLiteral("sabah akşam"));

        // Text set from code is kept as written. Only typing in the editor, tried further down,
        // turns letters into capitals.
        w.Tablo()->item(1, 6)->setText(QStringLiteral("akşam bir"));
        QCOMPARE(etiket.IlacList[1].Aciklama, QStringLiteral("akşam bir"));
        // Column 0 holds the tick that decides whether a line is printed. With one of three lines
        // off, two remain, and the edited one is still second.
        w.Tablo()->item(2, 0)->setCheckState(Qt::Unchecked);
        QList<TRaporVeriSeti> veri = VademecumIsleri::TarifVeriSetleri(etiket);
        QCOMPARE(veri[0].Satirlar.size(), 2);
        // The usage text is column 6 in the table but field 7 in the print's dataset, so the two
        // numberings must not be mixed.
        QCOMPARE(veri[0].Satirlar[1].value(7).toString(), QStringLiteral("akşam bir"));
        QCOMPARE(veri[1].Satirlar[0].value(0).toString(), QStringLiteral("Şükrü Öztürk"));
        w.Button(QStringLiteral("btnKaldir"))->trigger();
        QVERIFY(VademecumIsleri::TarifVeriSetleri(etiket)[0].Satirlar.isEmpty());
        QCOMPARE(w.Tablo()->item(0, 0)->checkState(), Qt::Unchecked);
        w.Button(QStringLiteral("btnHepsi"))->trigger();
        // Ticking all brings back every line, also the one the service does not know: printing
        // depends on the tick, not on a found label.
        QCOMPARE(VademecumIsleri::TarifVeriSetleri(etiket)[0].Satirlar.size(), 3);

        // "Düzelt" opens the focused line's usage text for typing (in the
        // forms' Turkish capitals).
        QAction *duzelt = w.Button(QStringLiteral("btnEdit"));
        QVERIFY(duzelt && duzelt->isVisible() && w.BarManager()->actions().contains(duzelt));
        QCOMPARE(duzelt->text(), QStringLiteral("Düzelt"));
        // The focus is put on another column first. The command has to keep the row and move to
        // the usage text in column 6.
        w.Tablo()->setCurrentCell(2, 1);
        duzelt->trigger();
        QLineEdit *hucre = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((hucre = acikHucre(w.Tablo())), 5000);
        QCOMPARE(w.Tablo()->currentColumn(), 6);
        hucre->selectAll();
        // Typed letters become Turkish capitals, so the i in "bir" turns into a dotted İ. The
        // typed o stays a plain O, giving "OGLE BİR".
        QTest::keyClicks(hucre, QStringLiteral("ogle bir"));
        QTest::keyClick(hucre, Qt::Key_Return);
        // The editor commits on a queued call.
        QTRY_COMPARE_WITH_TIMEOUT(etiket.IlacList[2].Aciklama, QStringLiteral("OGLE BİR"), 5000);

        // "Liste": every option reaches the preview under a name it has, the
        // four datasets in it; an edit still open is printed.
        w.Tablo()->setCurrentCell(0, 7);
        duzelt->trigger();
        // The editor of the earlier edit may still be visible for a moment, so the wait also asks
        // for a text other than the one typed there.
        QTRY_VERIFY_WITH_TIMEOUT((hucre = acikHucre(w.Tablo())) && hucre->text() != QStringLiteral("OGLE BİR"), 5000);
        hucre->selectAll();
        // No Return follows, so the editor is still open when printing starts. The print must take
        // over its text first.
        QTest::keyClicks(hucre, QStringLiteral("yeni uyari"));
        w.setProperty("PhoneNumber", QStringLiteral("5321112233"));
        TFormParameters gelen;
        QList<TRaporVeriSeti> gelenVeri;
        // Takes the preview's place under its registered name, so no report is drawn and the
        // parameters can be looked at. The registration ends with the test.
        const THookRegistration onizleme = TWindowRegistry::Instance().Install(
            QStringLiteral("TFRaporOnizleme"), [&](QWidget *aOwner, const TFormParameters &aParametreler) -> std::unique_ptr<QWidget> {
                gelen = aParametreler;
                // The parameter holds only an address, so the datasets are copied here, while the
                // caller that owns them is still inside the call.
                for (const auto &[ad, deger] : aParametreler)
                    if (ad == QLatin1String("DatasetsPointer"))
                        gelenVeri = *reinterpret_cast<const QList<TRaporVeriSeti> *>(deger.value<quintptr>());
                auto f = std::make_unique<TFRepoForm>(aOwner);
                // Closing is queued so that it happens once the caller has shown the form and is
                // waiting for it. Setting the result right away would come before that wait.
                QMetaObject::invokeMethod(f.get(), [p = f.get()] { p->SetModalResult(1); }, Qt::QueuedConnection);
                return f;
            });
        w.Button(QStringLiteral("btnPrint"))->trigger();
        QCOMPARE(etiket.IlacList[0].Uyari, QStringLiteral("YENİ UYARİ"));
        QMap<QString, QVariant> ad;
        for (const auto &[n, v] : gelen) {
            // Setting a property under an unknown name raises no error in Qt; it only adds a
            // dynamic one. So every name is looked up in the real preview's class and its value
            // tested for conversion, which makes a misspelt option fail here.
            const int i = TFRaporOnizleme::staticMetaObject.indexOfProperty(n.toLatin1().constData());
            QVERIFY2(i >= 0, qPrintable(n));
            const QMetaProperty p = TFRaporOnizleme::staticMetaObject.property(i);
            QVERIFY2(p.isWritable() && QVariant(v).convert(p.metaType()), qPrintable(n));
            ad.insert(n, v);
        }
        QCOMPARE(ad.value(QStringLiteral("RaporBolumAdi")).toString(), QStringLiteral("TFUrunTarif"));
        QCOMPARE(ad.value(QStringLiteral("RaporTasarimAdi")).toString(), QStringLiteral("Varsayılan"));
        QCOMPARE(ad.value(QStringLiteral("AskForTasarimAdi")).toBool(), true);
        QCOMPARE(ad.value(QStringLiteral("UsePrinter")).toBool(), true);
        QVERIFY(ad.contains(QStringLiteral("PrinterName")));
        QCOMPARE(ad.value(QStringLiteral("WhatsappButtonVisible")).toBool(), true);
        QCOMPARE(ad.value(QStringLiteral("PhoneNumber")).toString(), QStringLiteral("5321112233"));
        // The name starts with fourteen digits that are not known beforehand, so only its pattern
        // is checked.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{14}_ürün_tarif\\.pdf$"))
                     .match(ad.value(QStringLiteral("WhatsappFileName")).toString())
                     .hasMatch(),
                 qPrintable(ad.value(QStringLiteral("WhatsappFileName")).toString()));
        QStringList adlar;
        for (const TRaporVeriSeti &v : gelenVeri)
            adlar << v.Adi;
        // The order is fixed as well as the names, and the checks below pick the datasets by
        // position.
        QCOMPARE(adlar, (QStringList{QStringLiteral("Urunler"), QStringLiteral("Üst Bilgi"), QStringLiteral("Eczane Parametreleri"),
                                     QStringLiteral("Program Parametreleri")}));
        QCOMPARE(gelenVeri[0].Satirlar.size(), 3);
        QCOMPARE(gelenVeri[0].Satirlar[0].value(9).toString(), QStringLiteral("YENİ UYARİ"));
        QCOMPARE(gelenVeri[0].Satirlar[2].value(7).toString(), QStringLiteral("OGLE BİR"));
        // The two parameter datasets have one row each, whatever the number of products.
        QCOMPARE(gelenVeri[2].Satirlar.size(), 1);
        QCOMPARE(gelenVeri[3].Satirlar.size(), 1);
    }

    // ---- registration ------------------------------------------------------

    void registrationRefusesEmptyFields_data()
    {
        // "bos" is the object name of the field to empty, which is how the test finds it in the
        // window.
        QTest::addColumn<QString>("bos");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("GLN") << "edtGLN" << "GLN No Boş Geçilemez!";
        QTest::newRow("name") << "edtEczaneAdi" << "Eczane Adı Boş Geçilemez!";
        QTest::newRow("first name") << "edtEczaciAdi" << "Eczaci Adı Boş Geçilemez!";
        QTest::newRow("surname") << "edtEczaciSoyadi" << "Eczaci Soyadı Boş Geçilemez!";
        QTest::newRow("mail") << "edtEPosta" << "E-Posta Boş Geçilemez!";
        QTest::newRow("address") << "memoAdres" << "Adres Boş Geçilemez!";
    }
    void registrationRefusesEmptyFields()
    {
        QFETCH(QString, bos);
        QFETCH(QString, mesaj);
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        TFVademecumKayit w;
        w.show();
        doldur(w);
        // The address is a multi-line field, so the search for a line edit under its name finds
        // nothing and the other branch clears it.
        if (auto *e = w.findChild<QLineEdit *>(bos))
            e->clear();
        else
            w.memoAdres->clear();
        const int once = S->server().requestPaths().size();
        QTest::mouseClick(w.btnKayitOl, Qt::LeftButton);
        QCOMPARE(kayit->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Hata|") + mesaj});
        // No request may go out: the empty field is noticed before the login that a registration
        // starts with.
        QCOMPARE(S->server().requestPaths().size(), once);
    }

    // A refusal stores nothing; a success stores the account (the password
    // protected) and the program's copy shows the new end date at once.
    void registrationStoresTheAccount()
    {
        S->cevap(QStringLiteral("auth-token"), R"({"success":true,"data":{"token":"kayit-tok"}})");
        // The refusal is queued and the success stands behind it. The first click therefore fails
        // and the second goes through without the answers being changed in between.
        S->sirala(QStringLiteral("create-pharmacy-user"), R"({"success":false,"error":{"name":"E","message":"GLN kayıtlı","code":"77","status":"400"}})");
        S->cevap(QStringLiteral("create-pharmacy-user"),
                 R"({"success":true,"data":{"id":5,"GLN":"8680000000001","username":"yeni-kullanici","password":"yeni-sifre","subscriptionEndDate":86400}})");
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        TFVademecumKayit w;
        w.show();
        doldur(w);
        QTest::mouseClick(w.btnKayitOl, Qt::LeftButton);
        QCOMPARE(kayit->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Kayıt Başarısız!|Code : 77\r\nMessages : GLN kayıtlı")});
        // The parameters are read through a manager the window has never used, and after the
        // refusal they must still show the old account.
        kalmora::orm::ObjectManager ilk(*d.connection);
        const auto p = TEczaneParametreleriService(ilk).LoadParametre();
        QCOMPARE(p->VademecumKullaniciAdi, QStringLiteral("eczane"));
        const QString yol = VademecumStandin::Yol + QStringLiteral("create-pharmacy-user");
        // The empty second phone is left out of the list and not sent as an empty text.
        QCOMPARE(VademecumStandin::alanlar(S->server().lastBody(yol)).value("phones"), QStringLiteral("[\"5321112233\"]"));

        // Eleven digits go in and ten are sent: 22124445566 becomes 2124445566, without its first
        // digit.
        w.edtTelefon2->setText(QStringLiteral("22124445566"));
        QTest::mouseClick(w.btnKayitOl, Qt::LeftButton);
        QCOMPARE(VademecumStandin::alanlar(S->server().lastBody(yol)).value("phones"), QStringLiteral("[\"5321112233\",\"2124445566\"]"));
        // The end date comes in seconds since 1970. 86400 is exactly one day, so it must read 2
        // January 1970 at midnight, with no shift to local time.
        QCOMPARE(kayit->Texts(QStringLiteral("message")).last(), QStringLiteral("Kayıt Tamamlandı.|\r\nAbonelik Bitiş Tarihi : 02.01.1970 00:00:00"));
        kalmora::orm::ObjectManager taze(*d.connection);
        const auto q = TEczaneParametreleriService(taze).LoadParametre();
        QCOMPARE(q->VademecumKullaniciAdi, QStringLiteral("yeni-kullanici"));
        QCOMPARE(q->VademecumKullaniciSifresi, QStringLiteral("yeni-sifre"));
        QCOMPARE(q->VademecumAbonelikBitisTarih, QDateTime(QDate(1970, 1, 2), QTime(0, 0)));
        // Loading gives the plain password back, yet the stored record must not contain it, so it
        // is protected on the way into the database and opened again on the way out.
        QVERIFY(!d.Value(QStringLiteral("SELECT PARAMETREDATA FROM PARAMETRE WHERE PARAMETRE_ID = 'TEczaneParametreleri'"))
                     .toString().contains(QStringLiteral("yeni-sifre")));
        QCOMPARE(TAppManager::GetInstance().EczaneParametreleri()->VademecumAbonelikBitisTarih, QDateTime(QDate(1970, 1, 2), QTime(0, 0)));
        // The window stayed open after the refusal, which the second click needed. Only the
        // success closes it.
        QVERIFY(!w.isVisible());
        // the pharmacy account again for the tests after
        kalmora::orm::ObjectManager geri(*d.connection);
        // The window has replaced the shared account, so the name and password from initTestCase
        // are written again.
        TEczaneParametreleriService(geri).UpdateParametre([](TEczaneParametreleri &p) {
            p.VademecumKullaniciAdi = QStringLiteral("eczane");
            p.VademecumKullaniciSifresi = QStringLiteral("gizli");
        });
    }

    // ---- suggestions -----------------------------------------------------

    // A product the catalogue lacks is made once per barcode; a known
    // barcode makes none; no sale price shows 0; "Satışa Aktar" hands the
    // product back, closing without a choice leaves -1.
    void suggestionRows()
    {
        const int bilinen = d.Urun(QStringLiteral("8690000000031"), QStringLiteral("BİLİNEN ÖNERİ"));
        // Other tests have left cards behind, so new cards are counted from this number.
        const int once = d.Value(QStringLiteral("SELECT COUNT(*) FROM STOK")).toInt();
        QList<UrunOneri::TOneri> oneriler;
        auto oneri = [&](int aId, const char *aAd, const char *aBarkod, const char *aAna) {
            UrunOneri::TOneri o;
            o.StokId = aId;
            o.UrunAdi = QString::fromUtf8(aAd);
            o.Barkod = QString::fromLatin1(aBarkod);
            o.Bilgi = QStringLiteral("bilgi");
            o.AnaUrunAdi = QString::fromUtf8(aAna);
            oneriler << o;
        };
        // The first two suggestions are the same product and the third has the barcode of an
        // existing card, so three rows may add only one card.
        oneri(91, "yeni ürün", "8690000000032", "ANA");
        oneri(91, "yeni ürün", "8690000000032", "ANA");
        oneri(92, "bilinen", "8690000000031", "İKİNCİ");
        // The first pass closes the window and the second makes a choice. In the second pass the
        // new card already exists, so the count must still be only one higher than at the start.
        for (bool sec : {false, true}) {
            TFVademecumStokOneri w;
            w.setProperty("OneriListPointer", QVariant::fromValue(quintptr(&oneriler)));
            w.show();
            QCOMPARE(w.Tablo()->rowCount(), 3);
            QCOMPARE(d.Value(QStringLiteral("SELECT COUNT(*) FROM STOK")).toInt(), once + 1);
            const int yeni = d.Value(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8690000000032'")).toInt();
            QCOMPARE(w.Satirlar()[0].Id, yeni);
            QCOMPARE(w.Satirlar()[1].Id, yeni);
            QCOMPARE(w.Satirlar()[2].Id, bilinen);
            // The row shows the name as the service wrote it, while the card made from it is
            // stored in Turkish capitals.
            QCOMPARE(w.Satirlar()[0].OneriUrunAdi, QStringLiteral("yeni ürün"));
            QCOMPARE(w.Satirlar()[0].Fiyat, 0.0);
            QCOMPARE(d.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = ?"), {yeni}).toString(), QStringLiteral("YENİ ÜRÜN"));
            QCOMPARE(d.Value(QStringLiteral("SELECT VADEMECUM_ID FROM STOK WHERE ID = ?"), {yeni}).toInt(), 91);
            if (sec) {
                // Row 2 is the product that had a card already, and its button is in column 5. The
                // result must be that card's id, not the service's id 92.
                QTest::mouseClick(qobject_cast<QPushButton *>(w.Tablo()->cellWidget(2, 5)), Qt::LeftButton);
                QCOMPARE(w.FormResult()->GetValue(QStringLiteral("StokId")).toInt(), bilinen);
            } else {
                w.close();
                QCOMPARE(w.FormResult()->GetValue(QStringLiteral("StokId")).toInt(), -1);
            }
        }
    }

    // The prescription's request: a product without the service's id is
    // searched by barcode, then its suggestions come; an expired token is
    // renewed once; the answer arrives on the GUI thread.
    void suggestionRequestSearchesThenAsks()
    {
        S->cevap(QStringLiteral("products/search?barcodes=8690000000041"), R"({"success":true,"data":[{"id":55,"name":"ANA","barcode":"8690000000041"}]})");
        // The first request is refused with 401 and the next one gets the standing answer. Two
        // requests in the end show one retry after the login.
        S->sirala(QStringLiteral("product-otc-recommendation/55"), R"({"success":false,"error":{"name":"U","message":"token","code":"9001","status":"401"}})", 401);
        S->cevap(QStringLiteral("product-otc-recommendation/55"), R"({"success":true,"data":{"product":{"id":55,"name":"ANA","barcode":"8690000000041"},
            "otcRecommendation":[{"product":{"id":66,"name":"Öneri","barcode":"8690000000042"},"info":"yanında","weight":"1","textColor":"x","backgroundColor":"y"}]}})");
        S->cevap(QStringLiteral("auth-token"), R"({"success":true,"data":{"token":"tok","iframe_token":"ifr"}})");
        std::optional<UrunOneri::TCevap> cevap;
        // Id 0 stands for "not known yet" and makes the barcode search come first. No card was
        // made for this barcode, so the request has to work without one.
        VademecumIsleri::UrunOneriIste(0, QStringLiteral("8690000000041"), [&](const UrunOneri::TCevap &c) {
            // A failed check leaves only this lambda. The answer then stays unset and the wait
            // below fails as well, so a call on the wrong thread cannot pass.
            QCOMPARE(QThread::currentThread(), qApp->thread());
            cevap = c;
        });
        QTRY_VERIFY_WITH_TIMEOUT(cevap.has_value(), 20000);
        QVERIFY(!cevap->Hatali());
        QCOMPARE(cevap->Oneriler.size(), 1);
        QCOMPARE(cevap->Oneriler.first().StokId, 66);
        QCOMPARE(cevap->Oneriler.first().Barkod, QStringLiteral("8690000000042"));
        QCOMPARE(cevap->Oneriler.first().Bilgi, QStringLiteral("yanında"));
        QCOMPARE(cevap->Oneriler.first().AnaUrunAdi, QStringLiteral("ANA"));
        QCOMPARE(S->server().requestCount(VademecumStandin::Yol + QStringLiteral("product-otc-recommendation/55")), 2);
    }

    // A saved prescription's round: the drugs without the service's id are
    // searched, the last first (an expired token renewed once for the
    // chain, the found id kept on the card), then one request carries every
    // drug's dosage and the diagnoses; its suggestions and LABA/SABA notes
    // come back on the GUI thread.
    void prescriptionRoundSearchesThenAsksOnce()
    {
        const int birinci = d.Urun(QStringLiteral("8690000000151"), QStringLiteral("BİRİNCİ"));
        const int ikinci = d.Urun(QStringLiteral("8690000000152"), QStringLiteral("İKİNCİ"));
        // The last drug is searched first, so the refusal is put on its barcode: the login has to
        // happen at the very start of the chain.
        S->sirala(QStringLiteral("products/search?barcodes=8690000000152"),
                  R"({"success":false,"error":{"name":"U","message":"token","code":"9001","status":"401"}})", 401);
        S->cevap(QStringLiteral("products/search?barcodes=8690000000152"),
                 R"({"success":true,"data":[{"id":72,"name":"İKİNCİ","barcode":"8690000000152"}]})");
        S->cevap(QStringLiteral("products/search?barcodes=8690000000151"),
                 R"({"success":true,"data":[{"id":71,"name":"BİRİNCİ","barcode":"8690000000151"}]})");
        S->cevap(QStringLiteral("auth-token"), R"({"success":true,"data":{"token":"tok","iframe_token":"ifr"}})");
        S->cevap(QStringLiteral("recommendation"), R"({"success":true,"data":{"recommendation":[{"campaign":{"type":{"id":"1"}},
            "productOtcRecommendation":[{"product":{"id":71,"name":"BİRİNCİ","barcode":"8690000000151"},
            "productRecommendation":{"product":{"id":90,"name":"NEMLENDİRİCİ","barcode":"8690000000090"},"info":"kuruluk için",
            "weight":"1","textColor":"","backgroundColor":""}}]}],"sut":{"labasaba":[{"info":"LABA ile SABA birlikte",
            "products":[{"product":{"id":72,"name":"İKİNCİ","barcode":"8690000000152"},"description":"birlikte yazılmış"}]}]}}})");
        // Logins and the request log are shared with earlier tests, so both are marked before the
        // round starts.
        const int giris = S->server().requestCount(VademecumStandin::Yol + QStringLiteral("auth-token"));
        const qsizetype onceki = S->server().requestLog().size();
        UrunOneri::TReceteIstegi istek;
        // After id and barcode come period, period amount, dosage period and dosage. The values 3,
        // 1, 2, 1 of the first drug thus appear in the request as dosage 1, dosagePeriod 2, period
        // 3 and periodAmount 1.
        istek.Ilaclar << UrunOneri::TReceteIlaci{0, QStringLiteral("8690000000151"), 3, 1, 2, 1}
                      << UrunOneri::TReceteIlaci{0, QStringLiteral("8690000000152"), 4, 7, 1, 2}
                      << UrunOneri::TReceteIlaci{33, QStringLiteral("8690000000153"), 6, 0, 1, 1};
        istek.TeshisKodlari << QStringLiteral("J45");
        std::optional<UrunOneri::TReceteCevabi> cevap;
        // Counts the calls, since the round must answer once as a whole and not once per search.
        int cevaplar = 0;
        VademecumIsleri::ReceteOneriIste(istek, [&](const UrunOneri::TReceteCevabi &c) {
            QCOMPARE(QThread::currentThread(), qApp->thread());
            cevap = c;
            ++cevaplar;
        });
        QTRY_VERIFY_WITH_TIMEOUT(cevap.has_value(), 20000);
        QVERIFY(!cevap->Hatali());
        QCOMPARE(cevaplar, 1);
        QCOMPARE(cevap->Oneriler.size(), 1);
        QCOMPARE(cevap->Oneriler.first().StokId, 90);
        QCOMPARE(cevap->Oneriler.first().Bilgi, QStringLiteral("kuruluk için"));
        // The suggestion names the prescribed drug it belongs to by barcode, here the first one.
        QCOMPARE(cevap->Oneriler.first().AnaBarkod, QStringLiteral("8690000000151"));
        QCOMPARE(cevap->LabaSabaNotlari.size(), 1);
        QCOMPARE(cevap->LabaSabaNotlari.first().Bilgi, QStringLiteral("LABA ile SABA birlikte"));
        QCOMPARE(cevap->LabaSabaNotlari.first().Urunler.size(), 1);
        QCOMPARE(cevap->LabaSabaNotlari.first().Urunler.first().Barkod, QStringLiteral("8690000000152"));
        QCOMPARE(cevap->LabaSabaNotlari.first().Urunler.first().Aciklama, QStringLiteral("birlikte yazılmış"));
        // The last barcode first, the refused search once more after one login.
        QStringList aramalar;
        for (const auto &[yol, govde] : S->server().requestLog().mid(onceki))
            if (yol.contains(QLatin1String("products/search?barcodes=")))
                aramalar << yol.right(13);
        QCOMPARE(aramalar.join(u' '), QStringLiteral("8690000000152 8690000000152 8690000000151"));
        QCOMPARE(S->server().requestCount(VademecumStandin::Yol + QStringLiteral("auth-token")), giris + 1);
        QCOMPARE(S->server().requestCount(VademecumStandin::Yol + QStringLiteral("recommendation")), 1);
        const QMap<QString, QString> alan = VademecumStandin::alanlar(S->server().lastBody(VademecumStandin::Yol + QStringLiteral("recommendation")));
        // The drug with a given id comes first, followed by the found ones in the order of their
        // searches: 33, 72, 71. The dosage values must have stayed with their own drug through
        // this reordering.
        QCOMPARE(alan.value(QStringLiteral("products")),
                 QStringLiteral("[{\"id\":33,\"dosage\":1,\"dosagePeriod\":1,\"period\":6,\"periodAmount\":0},"
                                "{\"id\":72,\"dosage\":2,\"dosagePeriod\":1,\"period\":4,\"periodAmount\":7},"
                                "{\"id\":71,\"dosage\":1,\"dosagePeriod\":2,\"period\":3,\"periodAmount\":1}]"));
        QCOMPARE(alan.value(QStringLiteral("icdcodes")), QStringLiteral("[{\"name\":\"J45\"}]"));
        QCOMPARE(d.Value(QStringLiteral("SELECT VADEMECUM_ID FROM STOK WHERE ID = ?"), {birinci}).toInt(), 71);
        QCOMPARE(d.Value(QStringLiteral("SELECT VADEMECUM_ID FROM STOK WHERE ID = ?"), {ikinci}).toInt(), 72);
    }

    // A search refused for another reason skips its drug; with nothing left
    // to ask the round ends with an empty answer, no request, no login.
    void prescriptionRoundWithNothingToAsk()
    {
        d.Urun(QStringLiteral("8690000000054"), QStringLiteral("REDDEDİLEN"));
        // The error code 9001 is the same as for the expired token, but the status is 500. The
        // code alone must not lead to a login.
        S->cevap(QStringLiteral("products/search?barcodes=8690000000054"),
                 R"({"success":false,"error":{"name":"U","message":"hata","code":"9001","status":"500"}})", 500);
        const int oneri = S->server().requestCount(VademecumStandin::Yol + QStringLiteral("recommendation"));
        const int giris = S->server().requestCount(VademecumStandin::Yol + QStringLiteral("auth-token"));
        UrunOneri::TReceteIstegi istek;
        istek.Ilaclar << UrunOneri::TReceteIlaci{0, QStringLiteral("8690000000054"), 3, 1, 1, 1};
        std::optional<UrunOneri::TReceteCevabi> cevap;
        VademecumIsleri::ReceteOneriIste(istek, [&](const UrunOneri::TReceteCevabi &c) { cevap = c; });
        QTRY_VERIFY_WITH_TIMEOUT(cevap.has_value(), 20000);
        // A skipped drug is not an error of the round: the answer arrives without one, and both
        // lists are empty.
        QVERIFY(!cevap->Hatali());
        QVERIFY(cevap->Oneriler.isEmpty() && cevap->LabaSabaNotlari.isEmpty());
        QCOMPARE(S->server().requestCount(VademecumStandin::Yol + QStringLiteral("recommendation")), oneri);
        QCOMPARE(S->server().requestCount(VademecumStandin::Yol + QStringLiteral("auth-token")), giris);
    }

    // The report page of a prescription's drug: a card with the service's id
    // and SGK code asks at once; one without them is searched and keeps
    // them; a product the service does not know is said, and no report asked.
    void drugReport_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QVariantMap>("kart");
        QTest::addColumn<QByteArray>("arama");
        QTest::addColumn<QByteArray>("rapor");
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("urunler");
        QTest::addColumn<int>("vademecumId");
        // The card has both the id and the SGK code, so no search answer is needed. "arama" stays
        // empty, which tells the test not to set one.
        QTest::newRow("known card, a link") << QStringLiteral("8690000000061") << QVariantMap{{"VADEMECUM_ID", 61}, {"SGK_KODU", "SGKB1"}}
                                           << QByteArray() << QByteArray("{\"success\":true,\"data\":[{\"sgkCode\":\"SGKB1\",\"rapRecLink\":\"https:\/\/rapor.example\/1\"}]}")
                                           << true << QStringLiteral("https://rapor.example/1") << QStringLiteral("[{\"id\":61}]") << 61;
        // Success without a link is a valid outcome: the service was asked and has no report page.
        // The id 82 comes from the search and must be on the card afterwards.
        QTest::newRow("searched card, no link") << QStringLiteral("8690000000062") << QVariantMap()
                                               << QByteArray(R"({"success":true,"data":[{"product":{"id":82,"name":"A","barcode":"8690000000062"},"card":{"sgkEquivalentCodes":["SGKC2"]}}]})")
                                               << QByteArray(R"({"success":true,"data":[]})") << true << QString() << QStringLiteral("[{\"id\":82}]") << 82;
        // Here the lookup itself fails, so no report answer is set, no address comes back and the
        // card's id stays 0.
        QTest::newRow("unknown to the service") << QStringLiteral("8690000000063") << QVariantMap()
                                               << QByteArray(R"({"success":true,"data":[]})") << QByteArray() << false << QString() << QString() << 0;
    }
    void drugReport()
    {
        QFETCH(QString, barkod);
        QFETCH(QVariantMap, kart);
        QFETCH(QByteArray, arama);
        QFETCH(QByteArray, rapor);
        QFETCH(bool, basarili);
        QFETCH(QString, url);
        QFETCH(QString, urunler);
        QFETCH(int, vademecumId);
        const int stok = d.Urun(barkod, QStringLiteral("RAPORLU"), 0, kart);
        if (!arama.isEmpty())
            S->cevap(QStringLiteral("all-product-cards/search?barcodes=") + barkod, arama);
        // The rows share one report address, so each row compares against the count before its own
        // call.
        const int once = S->server().requestCount(VademecumStandin::Yol + QStringLiteral("report"));
        if (!rapor.isEmpty())
            S->cevap(QStringLiteral("report"), rapor);
        // The second diagnosis is a blank. It must be dropped, leaving J45 as the only code in the
        // request.
        const IlacBilgisi::TRaporCevabi c = VademecumIsleri::IlacRaporuSorgula(barkod, {QStringLiteral("J45"), QStringLiteral(" ")});
        QCOMPARE(c.Basarili, basarili);
        QCOMPARE(c.Url, url);
        // An error text is present exactly when the call failed, so a caller may rely on either
        // one.
        QCOMPARE(c.Hata.isEmpty(), basarili);
        QCOMPARE(S->server().requestCount(VademecumStandin::Yol + QStringLiteral("report")), once + (basarili ? 1 : 0));
        QCOMPARE(d.Value(QStringLiteral("SELECT VADEMECUM_ID FROM STOK WHERE ID = ?"), {stok}).toInt(), vademecumId);
        if (basarili) {
            const QMap<QString, QString> alan = VademecumStandin::alanlar(S->server().lastBody(VademecumStandin::Yol + QStringLiteral("report")));
            QCOMPARE(alan.value(QStringLiteral("products")), urunler);
            QCOMPARE(alan.value(QStringLiteral("icd-codes")), QStringLiteral("[{\"name\":\"J45\"}]"));
            // The code comes from the card in one row and from the search in the other; in both
            // cases it has to reach the request.
            QVERIFY(!alan.value(QStringLiteral("sgk-codes")).isEmpty());
        }
    }

    // The LABA/SABA window also takes a suggestion round's notes.
    void labaSabaNotesOfARound()
    {
        QList<UrunOneri::TLabaSaba> notlar;
        UrunOneri::TLabaSaba n;
        n.Bilgi = QStringLiteral("kural");
        n.Urunler << UrunOneri::TLabaSabaUrunu{QStringLiteral("8690000000071"), QStringLiteral("ÜRÜN"), QStringLiteral("açıklama")};
        notlar << n;
        TFVademecumLabaSaba w;
        // Notes come in under a property of their own, and as an address, so the list must outlive
        // the window's reading.
        w.setProperty("LabaSabaNotlariPointer", QVariant::fromValue(quintptr(&notlar)));
        w.show();
        QCOMPARE(w.MasterGridView()->topLevelItemCount(), 1);
        QCOMPARE(w.MasterGridView()->topLevelItem(0)->text(0), QStringLiteral("kural"));
        // Under the rule's node each product is a child, with the explanation in its third column.
        QCOMPARE(w.MasterGridView()->topLevelItem(0)->child(0)->text(2), QStringLiteral("açıklama"));
        QCOMPARE(int(w.MergeList().size()), 1);
    }

    // With the service's address the windows are there (their buttons
    // enabled); without it nothing is registered.
    void windowsNeedTheAddress()
    {
        {
            // The registrations are undone when this object goes, so the block ends before the
            // check that the windows are gone again.
            THookRegistrations r = TVademecumPencereleri::Register();
            QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFVademecumEtkilesim")));
            QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFVademecumIlacBilgi")));
        }
        QVERIFY(!TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFVademecumEtkilesim")));
        // The address is read when the windows are registered, so it is blanked before the next
        // call to Register.
        Tools::WriteProgramAyarIni(QStringLiteral("VademecumApiAdresi"), QString());
        {
            THookRegistrations r = TVademecumPencereleri::Register();
            QVERIFY(!TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFVademecumEtkilesim")));
        }
        ayarla();
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the generated .moc has to be included at
// its end, where the class is already known.
KALMORA_WEBENGINE_TEST_MAIN(TestVademecumPencereleri)
#include "tst_vademecumpencereleri.moc"
