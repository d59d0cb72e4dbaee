// The bank's and the medical-supply portals' windows against fixture sites
// of our own on 127.0.0.1, on a real database: the shown prescription and
// the period's invoice are saved; the login is never typed into a page that
// is not https of the configured host.

#include "tests/common/web/WebEngineTestMain.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ToolsSettings.h"
#include "common/web/PageDriver.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "sgk/web/FIsBankasiAktarim.h"
#include "sgk/web/FTibbiMalzemeGiris.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWebEngineView>
#include <QtTest>

using namespace kalmora::test;

namespace {

// The charset is given both in the markup and in the content type, matching the toUtf8 bytes, so
// Turkish letters such as the İ of the fixture's drug name come back intact.
CannedServer::Answer Sayfa(const QString &aGovde)
{
    CannedServer::Answer a;
    a.body = (QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'></head><body>") + aGovde
              + QStringLiteral("</body></html>"))
                 .toUtf8();
    a.contentType = "text/html; charset=utf-8";
    return a;
}

// The dd cells carry no labels, so their order is the data: adding or dropping one shifts what
// follows. Three values tie the page to the checks: PrescriptionId IBX77 is looked up in RECETE,
// Zeynep Ak returns in the notification, and the barcode is that of the product initTestCase adds.
// The attribute uses single quotes so that the JSON inside can keep its double quotes.
const QString kBankaReceteSayfasi = QStringLiteral(
    "<dl><dd>-</dd><dd>12345678906</dd><dd>Zeynep Ak</dd><dd>-</dd><dd>-</dd><dd>-</dd><dd>7788</dd><dd>Can Demir</dd>"
    "<dd>-</dd><dd>-</dd><dd>-</dd><dd>-</dd><dd>-</dd><dd>-</dd><dd>-</dd><dd>-</dd><dd>02.04.2026</dd><dd></dd></dl>"
    "<input type='hidden' id='hdnPrescriptionDrugs' value='[{\"PrescriptionId\":\"IBX77\",\"ProductPrice\":\"45.50\","
    "\"Count\":2,\"Dose\":\"1\",\"Dosage\":\"2\",\"Product\":{\"Barcode\":\"8699000000011\",\"Name\":\"PORTAL İLACI\"},"
    "\"ProvisionDetailDrug\":{\"InstituationTotalPrice\":\"80.00\"}}]'>");

const QString kGirisSayfasi = QStringLiteral("<form><input id='txtUserName'><input id='txtPassword' type='password'></form>");

// Labels and values alternate within the rows. TM-2026-03 must end up as the invoice's DOKUM_NO,
// and the amounts are in Turkish notation, so 2.200,00 means two thousand two hundred.
const QString kEvrakSayfasi = QStringLiteral(
    "<table><tr><td>Evrak Bilgileri</td></tr><tr><td></td></tr><tr><td>Referans No</td><td>TM-2026-03</td></tr>"
    "<tr><td>Dönem</td><td>01.03.2026</td><td>Bitiş</td><td>31.03.2026</td></tr>"
    "<tr><td>Reçete</td><td>14</td><td>Ödenecek</td><td>2.200,00</td></tr>"
    "<tr><td>Katılım</td><td>10,00</td><td>Kesinti</td><td>5,00</td></tr></table>");

} // namespace

// The tests share one database and one server thread. Each puts its page on the server and saves
// the portal address before Ac shows the window, then acts on that window and checks the database,
// the recorded messages or both. Paths differ between the tests, so one test's page is not taken
// for another's.
class TestPortalPencereleri : public QObject {
    Q_OBJECT
    edocfx::EdocDb d;
    // Lives from initTestCase to cleanupTestCase; the windows have to be gone before it is reset,
    // since their pages are loaded from it.
    std::unique_ptr<ServerThread> sunucu;
    // Read from the opened fixture and used as the default institution for both the bank and the
    // medical supplies.
    int kurum = 0;

    // The returned pointer is not the caller's to delete: WA_DeleteOnClose makes the window delete
    // itself, so it may be used only until cleanup closes it.
    template <class T>
    T *Ac()
    {
        auto *f = new T;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        showActive(f);
        return f;
    }
    // Waits for the view to have loaded a page whose address ends with aYol.
    static bool Yuklendi(TFPortalPenceresi *f, const QString &aYol)
    {
        // Both conditions are needed: before the load starts isLoading is false on the old
        // address, and the new address can show while its page is still loading. Matching the end
        // of the path tells /banka/ from /banka/Account/Login. After 20 seconds the result is
        // false, so callers wrap it in QVERIFY.
        return QTest::qWaitFor([&] { return f->Web()->url().path().endsWith(aYol) && !f->Web()->page()->isLoading(); }, 20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenEdoc();
        kurum = d.kurumId;
        d.Urun(QStringLiteral("8699000000011"), QStringLiteral("PORTAL İLACI"), d.grup);
        int id = 500;
        // Number series for the records a transfer creates. Braced initialisers run left to right,
        // so ON_EK sees the raised id: the first row is ID 501 with prefix P501, the last 504 with
        // P504.
        for (const char *key : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis"})
            d.w->insert(QStringLiteral("KAYIT_NUMARASI"),
                        {{"ID", ++id}, {"ANAHTAR", QString::fromLatin1(key)}, {"ON_EK", QStringLiteral("P%1").arg(id)},
                         {"TOPLAM_UZUNLUK", 8}, {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
        TEczaneParametreleri *e = TAppManager::GetInstance().EczaneParametreleriniYukle();
        e->DefISBANKKurumKartID = kurum;
        e->DefGSSKurumKartID = kurum;
        e->AktarUrunGrubuID = d.grup;
        e->AktarilaniAc = false;
        // The bank account must not be empty: bankaReceteKaydi expects a blank user name field,
        // which would prove nothing if there were no name to type.
        e->IsBankKullaniciAdi = QStringLiteral("eczane1");
        e->IsBankSifresi = QStringLiteral("Gizli-1");
        e->TMKullaniciAdi = QStringLiteral("tm1");
        e->TMSifresi = QStringLiteral("Tm-Gizli");
        e->TMSifreGetir = true;
        e->TibbiMalzemeKdvOrani = 10;
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleriniYukle();
        p->SgkBasSeri = QStringLiteral("SGK");
        p->EFaturaKullanimTipi = efktDigitalPlanet;
        sunucu = std::make_unique<ServerThread>();
    }
    // Closing only schedules the windows' deletion; the short wait runs the event loop so that
    // they are destroyed while the server and database still exist.
    void cleanupTestCase()
    {
        closeShownWindows();
        QTest::qWait(50);
        sunucu.reset();
        d.CloseShared();
    }
    // Runs after each test, also after one that a failed check left early, so no window stays open
    // into the next.
    void cleanup() { closeShownWindows(); }

    void bankaReceteKaydi()
    {
        CannedServer &s = sunucu->server();
        s.setAnswer(QStringLiteral("/banka/"), Sayfa(kBankaReceteSayfasi));
        s.setAnswer(QStringLiteral("/banka/Account/Login"), Sayfa(kGirisSayfasi));
        // Saved without the closing slash, yet the page is awaited at /banka/. The next test saves
        // /bos/ with the slash, so both spellings have to lead to the right page.
        Tools::SaveLocalSettingAsString(QStringLiteral("IsBankasiPortalAdresi"), s.url(QStringLiteral("/banka")));
        TRecordedInteraction etkilesim;
        TFIsBankasiAktarim *f = Ac<TFIsBankasiAktarim>();
        QCOMPARE(f->windowTitle(), QStringLiteral("İş Bankası "));
        QVERIFY(Yuklendi(f, QStringLiteral("/banka/")));
        // The key goes to the focused widget, so focus comes first; this way the F3 route is
        // tested and not the mouse click.
        f->btnKaydet()->setFocus();
        QVERIFY(keyClickActive(f->btnKaydet(), Qt::Key_F3));
        QTRY_VERIFY2_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = 'IBX77'")) == 1,
                                  qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')), 20000);
        // The row can be seen in the database before the notification is raised, hence a wait of
        // its own.
        QTRY_VERIFY_WITH_TIMEOUT(!etkilesim.Record->Texts(QStringLiteral("notification")).isEmpty(), 5000);
        QCOMPARE(etkilesim.Record->Texts(QStringLiteral("notification")).last(), QStringLiteral("Reçete Aktarıldı|Zeynep Ak"));
        QVERIFY2(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')));

        // The login page over plain http is not filled with the account.
        f->Web()->load(QUrl(s.url(QStringLiteral("/banka/Account/Login"))));
        QVERIFY(Yuklendi(f, QStringLiteral("/Account/Login")));
        QTest::qWait(0);
        // The script answers later through the callback. The question mark stands for "no answer
        // yet", which an empty string could not, as that is the expected result.
        QString deger = QStringLiteral("?");
        f->YuklemeSurucusu()->Run(QStringLiteral("document.getElementById('txtUserName').value"),
                                  [&deger](const QString &a) { deger = a; });
        QTRY_VERIFY_WITH_TIMEOUT(deger != QStringLiteral("?"), 10000);
        QCOMPARE(deger, QString());
    }

    // The hidden field holds valid JSON, but null in place of a drug list. The save must end in an
    // error message, not in silence.
    void bankaSayfasiBos()
    {
        CannedServer &s = sunucu->server();
        s.setAnswer(QStringLiteral("/bos/"), Sayfa(QStringLiteral("<input type='hidden' id='hdnPrescriptionDrugs' value='null'>")));
        Tools::SaveLocalSettingAsString(QStringLiteral("IsBankasiPortalAdresi"), s.url(QStringLiteral("/bos/")));
        TRecordedInteraction etkilesim;
        TFIsBankasiAktarim *f = Ac<TFIsBankasiAktarim>();
        QVERIFY(Yuklendi(f, QStringLiteral("/bos/")));
        f->KaydetClick();
        QTRY_VERIFY_WITH_TIMEOUT(!etkilesim.Record->Texts(QStringLiteral("message")).isEmpty(), 20000);
        QVERIFY(etkilesim.Record->Texts(QStringLiteral("message")).first().startsWith(QStringLiteral("Hata|Reçete Alınamadı.")));
    }

    // A standard exception, for example from the database, is turned into a failure of this test
    // that shows its text.
    void tibbiMalzemeFaturasi()
    {
      try {
        CannedServer &s = sunucu->server();
        s.setAnswer(QStringLiteral("/sahis"), Sayfa(kEvrakSayfasi));
        Tools::SaveLocalSettingAsString(QStringLiteral("TibbiMalzemePortalAdresi"), s.url(QStringLiteral("/sahis")));
        TRecordedInteraction etkilesim;
        TFTibbiMalzemeGiris *f = Ac<TFTibbiMalzemeGiris>();
        QVERIFY(Yuklendi(f, QStringLiteral("/sahis")));
        const QString say = QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE DOKUM_NO = 'TM-2026-03'");
        // A second transfer of the same period leaves one invoice.
        for (int kez = 1; kez <= 2; ++kez) {
            const auto bildirimler = [&] { return etkilesim.Record->Texts(QStringLiteral("notification")); };
            // Counting before the click is what makes the second pass wait for its own
            // notification; the one left from the first pass would otherwise satisfy it at once.
            const qsizetype once = bildirimler().size();
            QTest::mouseClick(f->btnAktar(), Qt::LeftButton);
            QTRY_VERIFY2_WITH_TIMEOUT(bildirimler().size() > once,
                                      qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')), 20000);
            QCOMPARE(bildirimler().last(), QStringLiteral("BAŞARILI|Medical Fatura NORVIK'a Aktarıldı."));
            QCOMPARE(d.Sayac(say), 1);
        }
        // The payable 2.200,00 includes VAT at the 10 percent set in initTestCase: 2200 x 10 / 110
        // = 200, leaving 2000 net.
        QCOMPARE(d.Value(QStringLiteral("SELECT KDVTUTAR_10 FROM RESMI_FATURA WHERE DOKUM_NO = 'TM-2026-03'")).toDouble(), 200.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT SERI_NO FROM RESMI_FATURA WHERE DOKUM_NO = 'TM-2026-03'")).toString(),
                 QStringLiteral("SGK2026"));
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }
};

// The moc include after this line is required because the Q_OBJECT class is defined in a source
// file, not in a header.
KALMORA_WEBENGINE_TEST_MAIN(TestPortalPencereleri)
#include "tst_portalpencereleri.moc"
