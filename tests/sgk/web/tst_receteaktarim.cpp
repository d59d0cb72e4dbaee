// The coloured-prescription transfer screen against a fixture site of our
// own on 127.0.0.1 (jQuery from the system's package, stand-ins of the
// date picker and autocomplete logging to window.__log): the form is filled
// in order, each step after what it waits for, values intact; the packs'
// codes go in after the sale.

#include "tests/common/web/WebEngineTestMain.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/invoice/InvoiceFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ToolsSettings.h"
#include "common/web/PageDriver.h"
#include "data/AppManager.h"
#include "sgk/web/FReceteAktarim.h"

#include <QFile>
#include <QWebEngineView>
#include <QtTest>

using namespace kalmora::test;

namespace {

// A missing file ends the whole program with its path. Served as an empty script, it would only
// show up later as steps that time out.
CannedServer::Answer Dosya(const QString &aYol, const QByteArray &aTur)
{
    QFile f(aYol);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing %s", qPrintable(aYol));
    CannedServer::Answer a;
    a.body = f.readAll();
    a.contentType = aTur;
    return a;
}

CannedServer::Answer Sayfa(const QString &aGovde)
{
    CannedServer::Answer a;
    a.body = (QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'><script src='/js/jquery.js'></script>"
                             "<script src='/js/stub.js'></script></head><body>")
              + aGovde + QStringLiteral("</body></html>"))
                 .toUtf8();
    a.contentType = "text/html; charset=utf-8";
    return a;
}

// PATIENTCK has a name but no id, while the other fields are found by id. The type list offers 0,
// 1 and 2, so the expected type:2 cannot come from the entry selected at the start.
const QString kYeniRecete = QStringLiteral(
    "<h2>YENİ REÇETE OLUŞTUR</h2><input name='PATIENTCK'><select id='PRESCRIPTIONTYPEID'><option value='0'>-</option>"
    "<option value='1'>Ayaktan</option><option value='2'>Yatan</option></select><input id='PRESCRIPTIONDATE'>"
    "<input id='DIAGNOSISCODE'><input id='PROTOCOLNO'><input id='DOCTORINFO'><input id='DRUGNAME'>"
    "<input id='PRESCRIPTIONSALEDATE'><textarea id='CONTACTINFORMATION'></textarea>");

} // namespace

class TestReceteAktarim : public QObject {
    Q_OBJECT
    invoicefx::InvoiceDb d;
    std::unique_ptr<ServerThread> sunucu;
    // The form is handed the address of this list as a number, so the list must still exist when
    // the form reads it; as a member it outlasts the test's windows.
    QStringList kodlar;

    // Makes the asynchronous script call look synchronous by running the event loop until the
    // callback has set bitti, for at most 10 seconds. Without an answer the JSON is empty and so
    // is the returned list.
    static QStringList Log(TFReceteAktarim *f)
    {
        QString json;
        bool bitti = false;
        // The QTRY macros call Log again and again. Deleting the driver each time keeps drivers
        // from piling up on the form, their parent, until it closes.
        auto *surucu = new TPageDriver(f->Web(), f);
        // A page on which nothing has been logged has no __log; the fallback turns that into an
        // empty array.
        surucu->Run(QStringLiteral("JSON.stringify(window.__log||[])"), [&](const QString &a) {
            json = a;
            bitti = true;
        });
        QTest::qWaitFor([&] { return bitti; }, 10000);
        delete surucu;
        QStringList r;
        for (const QJsonValue &v : QJsonDocument::fromJson(json.toUtf8()).array())
            r << v.toString();
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenShared();
        // Only this product carries the flag, and that decides which drug is entered on the form
        // and which pack code is written after the sale.
        d.Urun(QStringLiteral("8690000000101"), QStringLiteral("RENKLİ İLAÇ"), d.grup, {{"RENKLI_RECETE_GIRIS_UYARISI", "T"}});
        d.Urun(QStringLiteral("8690000000202"), QStringLiteral("DÜZ İLAÇ"), d.grup);
        // A code starts with 01 and the barcode padded to 14 digits, so 8690000000101 becomes
        // 08690000000101, the number in the field's id. The literals are split after \x1d because
        // a hex escape takes in every hex digit that follows, and the 1 of 17 would become part of
        // it. The blank entry in the middle must be dropped by the form.
        kodlar = {QStringLiteral("01086900000001012112345A\x1d") + QStringLiteral("17271231") + QStringLiteral("10LOT1"),
                  QStringLiteral("  "), QStringLiteral("010869000000020221XYZ\x1d") + QStringLiteral("1727123110L2")};
        sunucu = std::make_unique<ServerThread>();
        CannedServer &s = sunucu->server();
        s.setAnswer(QStringLiteral("/js/jquery.js"), Dosya(QStringLiteral("/usr/share/javascript/jquery/jquery.min.js"), "text/javascript"));
        s.setAnswer(QStringLiteral("/js/stub.js"), Dosya(QFINDTESTDATA("sayfalar/renkli-stub.js"), "text/javascript"));
        s.setAnswer(QStringLiteral("/"), Sayfa(kYeniRecete));
        // Both products have a field here, so a code written for the wrong one would have
        // somewhere to go and would appear in the log.
        s.setAnswer(QStringLiteral("/satis"),
                    Sayfa(QStringLiteral("<p>Reçete Elden Satış olarak kaydedilmiştir</p>"
                                         "<input id='datamatrix_08690000000101'><input id='datamatrix_08690000000202'>")));
        Tools::SaveLocalSettingAsString(QStringLiteral("RenkliReceteAdresi"), s.url(QStringLiteral("/")));
    }
    void cleanupTestCase()
    {
        closeShownWindows();
        QTest::qWait(50);
        sunucu.reset();
        d.CloseShared();
    }
    void cleanup() { closeShownWindows(); }

    void doldurmaVeKarekod()
    {
        TRecordedInteraction etkilesim;
        auto *f = new TFReceteAktarim;
        f->setAttribute(Qt::WA_DeleteOnClose);
        // Both kinds of quotes, a closing script tag, and a backslash followed by n, which is two
        // characters and not a line break. A value pasted unescaped into a script would break it
        // or arrive changed.
        const QString iletisim = QStringLiteral("Ayşe 'Nur' \"Kaya\";</script>\\n");
        // The parameters are set before show, so they are in place when the page loads and filling
        // begins.
        TFRepoForm::SetFormParameters(f, TFormParameters{{QStringLiteral("ReceteAktarimTipi"), 6},
                                                         {QStringLiteral("RenkliReceteDoldur"), true},
                                                         {QStringLiteral("RenkliReceteTuru"), 2},
                                                         {QStringLiteral("TCKimlikNo"), QStringLiteral("12345678901")},
                                                         {QStringLiteral("RecTarihi"), QDateTime(QDate(2026, 4, 9), QTime(0, 0))},
                                                         {QStringLiteral("TaniKodu"), QStringLiteral("F20")},
                                                         {QStringLiteral("ProtokolNo"), QStringLiteral("P-77")},
                                                         {QStringLiteral("DiplomaNo"), QStringLiteral("D'55")},
                                                         {QStringLiteral("IletisimBilgileri"), iletisim},
                                                         {QStringLiteral("StokBarkodListPointer"), QVariant::fromValue(quintptr(&kodlar))}});
        QCOMPARE(f->BarkodList().size(), 2); // the blank code is not copied
        f->show();
        showActive(f);
        const QString bugun = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // The order is part of the check. An autocomplete field gives a search and then a select,
        // the drug is saved after its selection, and the sale date and contact text come last. The
        // product without the flag must not be searched at all.
        const QStringList beklenen{
            QStringLiteral("info:12345678901"),        QStringLiteral("type:2"),
            QStringLiteral("date:PRESCRIPTIONDATE:09.04.2026"), QStringLiteral("search:DIAGNOSISCODE:F20"),
            QStringLiteral("select:DIAGNOSISCODE:ilk F20"),     QStringLiteral("change:PROTOCOLNO:P-77"),
            QStringLiteral("search:DOCTORINFO:D'55"),         QStringLiteral("select:DOCTORINFO:ilk D'55"),
            QStringLiteral("search:DRUGNAME:8690000000101"),  QStringLiteral("select:DRUGNAME:ilk 8690000000101"),
            QStringLiteral("drug-saved"),                     QStringLiteral("date:PRESCRIPTIONSALEDATE:") + bugun,
            QStringLiteral("change:CONTACTINFORMATION:") + iletisim};
        // The wait ends at 13 entries or more and the exact comparison follows, so a surplus step
        // is reported with its text and not as a timeout.
        QTRY_VERIFY2_WITH_TIMEOUT(Log(f).size() >= beklenen.size(), qPrintable(Log(f).join(u'\n') + f->SonHata()), 30000);
        QCOMPARE(Log(f), beklenen);
        QCOMPARE(f->IslemSirasi(), 2);
        QVERIFY(f->SonHata().isEmpty());

        // After the sale: the code of the product that asks for it, and only that.
        f->Web()->load(QUrl(sunucu->server().url(QStringLiteral("/satis"))));
        QTRY_VERIFY_WITH_TIMEOUT(Log(f).size() == 1, 30000);
        QCOMPARE(Log(f).first(), QStringLiteral("dm:datamatrix_08690000000101:") + kodlar.first());
    }

    // Opened from the menu (no filling) the page's events start nothing.
    void elleKullanim()
    {
        auto *f = new TFReceteAktarim;
        f->setAttribute(Qt::WA_DeleteOnClose);
        // The transfer type is the same as in the filling test, but RenkliReceteDoldur is left
        // out; that is what keeps the step counter at 0.
        TFRepoForm::SetFormParameters(f, TFormParameters{{QStringLiteral("ReceteAktarimTipi"), 6}});
        f->show();
        showActive(f);
        QTRY_VERIFY_WITH_TIMEOUT(f->Web()->url().path() == QStringLiteral("/") && !f->Web()->page()->isLoading(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(Log(f), QStringList(), 5000);
        QCOMPARE(f->IslemSirasi(), 0);
        // "Hasta TC. Getir"'s writing: the patient's number into the site's field.
        f->HastaTcYaz(QStringLiteral("'\";</script>"));
        QTRY_COMPARE_WITH_TIMEOUT(Log(f), QStringList{QStringLiteral("info:'\";</script>")}, 10000);
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestReceteAktarim)
#include "tst_receteaktarim.moc"
