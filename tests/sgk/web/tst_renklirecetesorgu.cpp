// The coloured-prescription query of a patient's drugs against a fixture
// site of our own on 127.0.0.1: from the logged-in start page to the
// patient-drug page, the identity number and the site's query, its result
// table read when it shows (no fixed wait); the login is never posted to a
// plain-http address.

#include "tests/common/web/WebEngineTestMain.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"

#include "common/ToolsSettings.h"
#include "sgk/web/FRenkliReceteSorgu.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

using namespace kalmora::test;

namespace {

CannedServer::Answer Sayfa(const QString &aGovde)
{
    CannedServer::Answer a;
    a.body = (QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'></head><body>") + aGovde
              + QStringLiteral("</body></html>"))
                 .toUtf8();
    a.contentType = "text/html; charset=utf-8";
    return a;
}

} // namespace

// The form is driven only by its own page loads: show starts it, the fixture pages lead it on, and
// SonucOkundu marks the end. Reading the table and refusing the login are also tested apart,
// without showing a window.
class TestRenkliReceteSorgu : public QObject {
    Q_OBJECT
    std::unique_ptr<ServerThread> sunucu;

private Q_SLOTS:
    void initTestCase()
    {
        sunucu = std::make_unique<ServerThread>();
        CannedServer &s = sunucu->server();
        s.setAnswer(QStringLiteral("/"), Sayfa(QStringLiteral("<h1>Eczane Reçete Giriş</h1>")));
        // The table is written 300 ms after the query is called, so reading straight after the
        // call would find nothing. The identity number is echoed in the product column, and the
        // second row has a date that cannot be read.
        s.setAnswer(QStringLiteral("/EBS/PatientDrug"), Sayfa(QStringLiteral(
            "<input name='PATIENTCK'><div id='sonuc'></div><script>function GetPatientDrugList(){"
            "var tc=document.getElementsByName('PATIENTCK')[0].value;setTimeout(function(){"
            "document.getElementById('sonuc').innerHTML='<b>SONUÇ</b><table><tr><td>Reçete No</td><td>Ürün</td><td>Tarih</td>"
            "<td>Bitiş</td><td>Miktar</td><td>Kullanım</td><td>Eczaneden</td></tr><tr><td>1R2</td><td>'+tc+'</td>"
            "<td>01.02.2026</td><td>01.05.2026</td><td>2</td><td>2x1</td><td>Evet</td></tr><tr><td>3K4</td><td>İLAÇ B</td>"
            "<td>x</td><td></td><td>1</td><td></td><td>Hayır</td></tr></table>';},300);}</script>")));
        Tools::SaveLocalSettingAsString(QStringLiteral("RenkliReceteAdresi"), s.url(QString()));
    }
    void cleanupTestCase() { sunucu.reset(); }

    void hastaIlaclari()
    {
        TFRenkliReceteSorgu d(nullptr, QStringLiteral("12345678901"));
        // Set before show, because from there the query runs to its end without further input.
        d.SonucPenceresiAc = false;
        // The spy is attached before the form is shown, so the signal cannot be missed.
        QSignalSpy okundu(&d, &TFRenkliReceteSorgu::SonucOkundu);
        d.show();
        QVERIFY(okundu.wait(30000));
        QCOMPARE(d.IslemSirasi(), 3);
        // Three rows are in the table, but the heading row is not a record.
        QCOMPARE(d.Sonuc().size(), 2);
        QCOMPARE(d.Sonuc().at(0).ReceteNo, QStringLiteral("1R2"));
        QCOMPARE(d.Sonuc().at(0).UrunAdi, QStringLiteral("12345678901")); // the number reached the site's field
        QCOMPARE(d.Sonuc().at(0).RecTarihi.date(), QDate(2026, 2, 1));
        QCOMPARE(d.Sonuc().at(0).Miktar, 2.0);
        QVERIFY(d.Sonuc().at(0).EczanedenAldim);
        // The text x gives an invalid date, yet the row is kept.
        QVERIFY(!d.Sonuc().at(1).RecTarihi.isValid());
        QVERIFY(!d.Sonuc().at(1).EczanedenAldim);
    }

    // The form is not shown; the click handler is called directly. A security code is entered so
    // that its absence is not what stops the login.
    void httpSitesineGirisYok()
    {
        TRecordedInteraction etkilesim;
        TFRenkliReceteSorgu d(nullptr, QStringLiteral("1"));
        d.SonucPenceresiAc = false;
        const QList<QByteArray> once = sunucu->server().rawRequests();
        d.edtGuvenlikKodu()->setText(QStringLiteral("AB12"));
        d.GirisClick();
        QCOMPARE(etkilesim.Record->Texts(QStringLiteral("message")).size(), 1);
        QVERIFY(etkilesim.Record->Texts(QStringLiteral("message")).first().startsWith(QStringLiteral("Uyarı|")));
        // The server's whole request history is searched, so a POST sent by the earlier query test
        // would fail here too.
        for (const QByteArray &r : sunucu->server().rawRequests())
            QVERIFY(!r.startsWith("POST"));
    }

    void sonucTablosuYok()
    {
        TSayfaGoruntusu s;
        // One table with one row and one cell, whose heading is not that of the result table. The
        // reader must answer with an empty list.
        s.Tablolar = {{{QStringLiteral("Başka")}}};
        QVERIFY(TFRenkliReceteSorgu::SonucuOku(s).isEmpty());
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestRenkliReceteSorgu)
#include "tst_renklirecetesorgu.moc"
