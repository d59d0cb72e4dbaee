// The magistral-code window on a fixture page of a local HTTPS server: the
// patient's data go in once the page has loaded, a quoted name intact; the
// copied code comes back; an empty clipboard keeps the window open.

#include "sgk/web/FCetasMajReceteGiris.h"

#include "common/ToolsSettings.h"
#include "common/widgets/WidgetInteraction.h"
#include "common/web/PageDriver.h"
#include "tests/common/web/SertifikaKabulu.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/TestCertificate.h"
#include "tests/ui/UiTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace kalmora::test;

namespace {

// A page that makes its inputs late, as a page of scripts does.
const QByteArray kSayfa =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><div id=\"f\"></div><script>"
    "window.__log=[];setTimeout(function(){var f=document.getElementById('f');"
    "['input-20','input-25','input-30','input-36'].forEach(function(id){var e=document.createElement('input');e.id=id;"
    "e.addEventListener('input',function(){window.__log.push(id);});f.appendChild(e);});},150);"
    "</script></body></html>";

// Runs a script in the page and waits for its answer, since runJavaScript returns at once and
// hands the result to a callback later. With no answer in ten seconds it returns a marker text, so
// the caller's comparison fails with something readable.
QString betik(QWebEngineView *aView, const QString &aBetik)
{
    QString sonuc;
    bool bitti = false;
    aView->page()->runJavaScript(aBetik, [&](const QVariant &v) {
        sonuc = v.toString();
        bitti = true;
    });
    // The wait keeps the event loop running; without that the callback could not arrive.
    if (!QTest::qWaitFor([&] { return bitti; }, 10000))
        return QStringLiteral("<cevap yok>");
    return sonuc;
}

} // namespace

class TestCetasMajReceteGiris : public QObject {
    Q_OBJECT
    std::unique_ptr<Tools::TInteractionScope> m_pencereler;

private slots:
    // One interaction scope serves all the slots. It ends in cleanupTestCase and not with the test
    // object.
    void initTestCase() { m_pencereler = std::make_unique<Tools::TInteractionScope>(std::make_unique<TWidgetInteraction>()); }
    void cleanupTestCase() { m_pencereler.reset(); }
    // Each row but the first spoils one thing: the scheme, the path, or the whole address.
    void adres_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("uygun");
        QTest::newRow("https") << QStringLiteral("https://majistral.example.org/majistral") << true;
        QTest::newRow("http") << QStringLiteral("http://majistral.example.org/majistral") << false;
        QTest::newRow("path") << QStringLiteral("https://majistral.example.org/baska") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void adres()
    {
        QFETCH(QString, adres);
        QFETCH(bool, uygun);
        // AdresHatasi gives back an error text, so an empty one means the address is accepted.
        QCOMPARE(TFCetasMajReceteGiris::AdresHatasi(QUrl(adres)).isEmpty(), uygun);
    }

    void doldurKodAl()
    {
        ServerThread sunucu(TestCertificate::processWide().serverTls);
        CannedServer::Answer a;
        a.body = kSayfa;
        a.contentType = "text/html; charset=utf-8";
        sunucu.server().setAnswer(QStringLiteral("/majistral"), a);
        // The window gets its address from this setting, so it is written before the form is made.
        Tools::WriteProgramAyarIni(QStringLiteral("CetasMajistralAdres"), sunucu.server().url(QStringLiteral("/majistral")));

        // The name holds an apostrophe, a double quote, a closing script tag and Turkish letters,
        // each able to break a script put together by plain joining. The form gets only the
        // address of dto, so dto is declared first and outlives it.
        TCetasMajistralDto dto{QStringLiteral("22222222220"), QStringLiteral("O'NEIL \";</script> ŞÜKRÜ"),
                               QStringLiteral("SİNCAN CEZAEVİ"), QDate(2024, 3, 15)};
        // Old text is put in so that the first click below proves the window cleared the
        // clipboard; otherwise "ESKİ" would be there to be taken as the code.
        QGuiApplication::clipboard()->setText(QStringLiteral("ESKİ"));
        auto form = TFRepoForm::CreateAndSetupForm<TFCetasMajReceteGiris>(
            nullptr, {QStringLiteral("CetasMajistralDtoPointer"), QVariant::fromValue(quintptr(&dto)),
                      QStringLiteral("ReturnFormResult"), true});
        sertifikayiKabulEt(form->WebBrowser());
        QVERIFY(showActive(form.get()));
        // The inputs appear 150 ms after the page's script runs, so a filler that tried only once
        // at load would find none.
        QTRY_VERIFY_WITH_TIMEOUT(form->Dolduruldu(), 15000);
        QCOMPARE(betik(form->WebBrowser(), QStringLiteral("document.getElementById('input-25').value")), dto.HastaAdSoyad);
        QCOMPARE(betik(form->WebBrowser(), QStringLiteral("document.getElementById('input-20').value")), dto.TcKimlik);
        QCOMPARE(betik(form->WebBrowser(), QStringLiteral("document.getElementById('input-36').value")), QStringLiteral("2024-03-15"));
        // Setting a value from script raises no input event by itself. The log therefore shows
        // that the filler raised one for each field, once and in this order.
        QCOMPARE(betik(form->WebBrowser(), QStringLiteral("window.__log.join(',')")), QStringLiteral("input-20,input-25,input-30,input-36"));

        // The window cleared the clipboard: no code yet, the window stays.
        auto *dugme = form->findChild<QPushButton *>(QStringLiteral("btnKodYapistir"));
        {
            // The expected answer is set up before the click that brings up the warning.
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Majistral Kod Alınamamıştır. Bu durumda CETAS Reçetesi "
                                                                   "gönderilemez. \r\nLütfen Kodu Kopyala Butonuna tıklayın."));
            QTest::mouseClick(dugme, Qt::LeftButton);
            QVERIFY(dialogs.waitAllAnswered());
        }
        QVERIFY(form->isVisible());
        QCOMPARE(form->FormResult()->Result(), FormResultCode::Closed);
        // The blanks around the code are there to be trimmed: " MJ-77 " must come back as "MJ-77".
        QGuiApplication::clipboard()->setText(QStringLiteral(" MJ-77 "));
        QTest::mouseClick(dugme, Qt::LeftButton);
        QCOMPARE(form->FormResult()->Result(), FormResultCode::Ok);
        QCOMPARE(form->FormResult()->GetValue(QStringLiteral("Kod")).toString(), QStringLiteral("MJ-77"));
    }
};

QTEST_MAIN(TestCetasMajReceteGiris)
#include "tst_cetasmajrecetegiris.moc"
