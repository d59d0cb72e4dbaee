// The e-archive portal windows against fixture pages of our own on
// 127.0.0.1 (jQuery from the system's package): the login goes only into an
// https page of the configured host, the invoice page gets the date, the
// party and every line (each line's ids the first line's plus the step), the
// fill runs once per window and again on its button, a bad element file
// stops it with a Turkish message; the number window shows the next number
// of the chosen year, or what went wrong, in its label.

#include "tests/common/web/WebEngineTestMain.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ToolsSettings.h"
#include "common/web/PageDriver.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "data/RaporDto.h"
#include "edoc/forms/FEArsivPortal.h"
#include "edoc/forms/FEArsivPortalEx.h"
#include "ui/FormResult.h"
#include "stock/forms/PencereAraclari.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace kalmora::test;

namespace {

// The character set is given in the page and in the header, so that the Turkish letters the tests
// compare are decoded as UTF-8. aBas goes into the head, which lets the main page load jQuery
// before its own script runs.
CannedServer::Answer Sayfa(const QString &aGovde, const QString &aBas = {})
{
    CannedServer::Answer a;
    a.body = (QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'>") + aBas + QStringLiteral("</head><body>")
              + aGovde + QStringLiteral("</body></html>"))
                 .toUtf8();
    a.contentType = "text/html; charset=utf-8";
    return a;
}

// Nothing in the page calls assosLogin, so a request to /gib/giris shows that the window filled
// the form and submitted it. The form has two fields, which lets the posted body be compared in
// full.
const QString kGiris = QStringLiteral(
    "<form method='post' action='/gib/giris'><input name='userid'><input name='password' type='password'></form>"
    "<script>function assosLogin() { document.forms[0].submit(); }</script>");

// The main page: the menu select, its two entries, the invoice page (built a
// moment after its entry, as the portal's pages are) with its add-line
// button, and the list of issued documents with its pager.
QString AnaSayfa(const QStringList &aSonSayfa)
{
    // The numbers are written with blanks around them, as table cells may have them, so the reader
    // has to trim.
    QString son;
    for (const QString &n : aSonSayfa)
        son += QStringLiteral("<tr><td>x</td><td> %1 </td></tr>").arg(n);
    // Every part appears 30 to 40 ms after its click, so code that fills a field without waiting
    // for it fails here. Line n gets the ids 3000 + n * 10 to 3005 + n * 10. The list first shows
    // a number from 2020, and only the seek-last click brings the rows given by the caller, so a
    // reader that skips the pager takes the wrong number.
    return QStringLiteral(
               "<select id='gen__1006' name='gen__1006'><option value=''>-</option>"
               "<option value='MAINTREEMENU'>Menü</option></select>"
               "<div id='menu'></div><div id='icerik'></div>"
               "<script>"
               "var adim = 10, satir = 0;"
               "function alan(id) { return '<input id=\"' + id + '\" name=\"' + id + '\">'; }"
               "$('#gen__1006').on('change', function () { if ($(this).val() === 'MAINTREEMENU') $('#menu').html("
               " '<a href=\"#\" id=\"fo\">Fatura Oluştur (5.000/30.000 TL)</a> "
               "<a href=\"#\" id=\"db\">Düzenlenen Belgeler (5.000/30.000 TL)</a>'); });"
               "$(document).on('click', '#fo', function (e) { e.preventDefault(); setTimeout(function () {"
               " satir = 0; $('#icerik').html(alan('date-gen__2001') + alan('gen__2002') + alan('gen__2003') + alan('gen__2004')"
               " + alan('gen__2005') + '<select id=\"gen__2006\" name=\"gen__2006\"><option>SATIŞ</option><option>İADE</option>"
               "</select>' + alan('gen__2007') + alan('gen__2008') + '<button type=\"button\" id=\"gen__2010\">Ekle</button>"
               "<table id=\"satirlar\"></table>'); }, 40); });"
               "$(document).on('click', '#gen__2010', function () { var n = satir++; setTimeout(function () {"
               " var b = function (k) { return 'gen__' + (k + n * adim); }; var s = '<select id=\"' + b(3005) + '\">';"
               " for (var i = 0; i < 9; i++) s += '<option>' + i + '</option>';"
               " $('#satirlar').append('<tr><td>' + alan(b(3000)) + alan(b(3001)) + alan(b(3002)) + alan(b(3003))"
               " + alan(b(3004)) + s + '</select></td></tr>'); }, 30); });"
               "$(document).on('click', '#db', function (e) { e.preventDefault(); setTimeout(function () {"
               " $('#icerik').html(alan('date-gen__1024') + '<button type=\"button\" id=\"gen__1026\">Sorgula</button>"
               "<div id=\"liste\"></div>'); }, 40); });"
               "var basliklar = '<tr><th>Seç</th><th>Belge Numarası</th></tr>';"
               "$(document).on('click', '#gen__1026', function () { setTimeout(function () {"
               " $('#liste').html('<table>' + basliklar + '<tr><td>x</td><td>GIB2020000000001</td></tr></table>"
               "<span class=\"csc-table-seek-last\">»</span>'); }, 30); });"
               "$(document).on('click', '.csc-table-seek-last', function () {"
               " $('#liste').html('<table>' + basliklar + '%1</table>'); });"
               "</script>")
        .arg(son);
}

// Writes the element file the window reads its ids from. The defaults match the ids in AnaSayfa,
// and SatirKatSayId must equal adim there, so the two have to be changed together. aDegisen
// replaces single values to produce a bad file.
void ParametreDosyasi(const QMap<QString, QString> &aDegisen = {})
{
    QMap<QString, QString> d{{"MainMenuId", "1006"}, {"FisTarId", "2001"},  {"VergiNoId", "2002"}, {"UnvanId", "2003"},
                             {"VergiDaireId", "2004"}, {"AdresId", "2005"},  {"FatTipId", "2006"},  {"FisNotId", "2007"},
                             {"UlkeId", "2008"},     {"SatirEkleId", "2010"}, {"StokAdiId", "3000"}, {"MiktarId", "3001"},
                             {"FiyatId", "3002"},    {"IskontoId", "3003"},  {"KdvOranId", "3004"}, {"BirimId", "3005"},
                             {"SatirKatSayId", "10"}};
    for (auto i = aDegisen.cbegin(); i != aDegisen.cend(); ++i)
        d[i.key()] = i.value();
    // Removed first so that no key from an earlier test survives.
    QFile::remove(PencereAraclari::EArsivPortalParametreDosyasi());
    // QSettings writes its changes at the latest when it is destroyed, so the file is complete
    // once this function returns.
    QSettings ini(PencereAraclari::EArsivPortalParametreDosyasi(), QSettings::IniFormat);
    for (auto i = d.cbegin(); i != d.cend(); ++i)
        ini.setValue(QStringLiteral("GENEL/") + i.key(), i.value());
}

std::unique_ptr<TEArsivPortalDto> Kayit()
{
    auto k = std::make_unique<TEArsivPortalDto>();
    // The time of day is there to be ignored: the page must get only 05/03/2024.
    k->Tarih = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
    k->VergiNo = QStringLiteral("1234567890");
    // The quotes and the ampersand here, and the script piece in Notu, would end a string literal
    // or run as code if the window pasted values into its page scripts unescaped.
    k->Unvani = QStringLiteral("ÖRNEK KURUM \"A\" & B");
    k->VergiDairesi = QStringLiteral("Kadıköy");
    k->Adres = QStringLiteral("Moda Cad. 1");
    k->Notu = QStringLiteral("not');alert(1);//");
    k->FaturaTipi = pftIade;
    // The values are name, quantity, price, discount and VAT rate, in the order of the ids 3000 to
    // 3004.
    k->SatirList.push_back({QStringLiteral("Reçete Bedeli"), QStringLiteral("1"), QStringLiteral("909.09"),
                            QStringLiteral("0"), QStringLiteral("10")});
    k->SatirList.push_back({QStringLiteral("Hizmet Bedeli"), QStringLiteral("1"), QStringLiteral("20.83"),
                            QStringLiteral("0"), QStringLiteral("20")});
    return k;
}

} // namespace

// Both servers start once and serve all the tests. Each test first calls Kur and ParametreDosyasi
// as it needs them, then opens a window, and cleanup closes it. The page is checked through Oku
// and Deger, which run scripts in the window's own web view.
class TestEArsivPortal : public QObject {
    Q_OBJECT
    edocfx::EdocDb d;
    // Serves as the application path during the run and holds the certificate files; it is deleted
    // with the test object.
    QTemporaryDir klasor;
    TestCertificate sertifika;
    std::unique_ptr<ServerThread> https;
    std::unique_ptr<ServerThread> http;

    // Registers the whole route from the login page through the redirect to the main page and
    // stores its address in the program's settings. It must therefore run before a window is
    // opened. A QVERIFY that fails in here leaves only this function, not the test that called it.
    void Kur(CannedServer &s, const QStringList &aSonSayfa = {})
    {
        CannedServer::Answer jq;
        QFile f(QStringLiteral("/usr/share/javascript/jquery/jquery.min.js"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        jq.body = f.readAll();
        jq.contentType = "text/javascript";
        s.setAnswer(QStringLiteral("/js/jquery.js"), jq);
        s.setAnswer(QStringLiteral("/gib/intragiris.html"), Sayfa(kGiris));
        CannedServer::Answer git;
        git.status = 302;
        // The header line is handed over raw, so it brings its own CRLF.
        git.headers = "Location: /gib/index.jsp\r\n";
        s.setAnswer(QStringLiteral("/gib/giris"), git);
        s.setAnswer(QStringLiteral("/gib/index.jsp"),
                    Sayfa(AnaSayfa(aSonSayfa), QStringLiteral("<script src='/js/jquery.js'></script>")));
        Tools::WriteProgramAyarIni(QStringLiteral("EArsivPortalAdresi"), s.url(QStringLiteral("/gib/intragiris.html")));
    }
    // Accepts the fixture's own certificate only.
    void Guven(TEArsivPortalTarayici *f)
    {
        // Copied so that the handler does not depend on the test object.
        const QSslCertificate c = sertifika.certificate;
        connect(f->Web()->page(), &QWebEnginePage::certificateError, f, [c](QWebEngineCertificateError e) {
            // An error that is not accepted is rejected by the web engine, so any other
            // certificate still stops the page. The window is the connection's context, which ends
            // it together with the window.
            if (!e.certificateChain().isEmpty() && e.certificateChain().first() == c)
                e.acceptCertificate();
        });
    }
    // A script's answer in the shown page.
    static QString Oku(TEArsivPortalTarayici *f, const QString &aBetik)
    {
        // Marks that no answer has come yet, as an empty text can be a real answer. A script that
        // fails gives the empty text, and one that does not end within 10 seconds gives the text
        // below.
        QString cevap = QStringLiteral("\x01");
        TPageDriver surucu(f->Web());
        surucu.Run(aBetik, [&cevap](const QString &a) { cevap = a; }, [&cevap](const TPageFailure &) { cevap.clear(); });
        if (!QTest::qWaitFor([&] { return cevap != QStringLiteral("\x01"); }, 10000))
            return QStringLiteral("<yanıt yok>");
        return cevap;
    }
    static QString Deger(TEArsivPortalTarayici *f, int aId)
    {
        // A missing element reads as <yok> and an empty field as empty text, so the tests can tell
        // a page that is not built from one that is not filled.
        return Oku(f, QStringLiteral("(function () { var e = document.getElementById('gen__%1');"
                                     " return e ? e.value : '<yok>'; })();")
                          .arg(aId));
    }
    static bool Yuklendi(TEArsivPortalTarayici *f, const QString &aYol)
    {
        // The path alone is not enough, since the URL can change before the page has finished
        // loading.
        return QTest::qWaitFor([&] { return f->Web()->url().path().endsWith(aYol) && !f->Web()->page()->isLoading(); },
                               20000);
    }
    TFEArsivPortal *PortalAc()
    {
        // The order counts: the record and the certificate handler must be in place before the
        // window is shown and the page loads.
        auto *f = new TFEArsivPortal;
        f->setAttribute(Qt::WA_DeleteOnClose);
        // The record is handed over as a bare address after release(), so nothing in the test
        // frees it any more.
        TFRepoForm::SetFormParameters(f, TFormParameters{
            {QStringLiteral("EArsivPortalDtoPointer"), QVariant::fromValue(quintptr(Kayit().release()))}});
        Guven(f);
        f->show();
        showActive(f);
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(klasor.isValid());
        // The path is given with its closing slash, as file names are joined straight on to it.
        TAppManager::GetInstance().SetApplicationPath(klasor.path() + QLatin1Char('/'));
        d.OpenEdoc();
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleriniYukle();
        p->EArsivPortalUserName = QStringLiteral("eczane1");
        // Contains characters that have a meaning in form data, HTML and scripts, so that each
        // step of the login has to escape them.
        p->EArsivPortalPassword = QStringLiteral("Gizli&1'\"");
        sertifika = TestCertificate::make(klasor.path());
        QVERIFY(!sertifika.certificate.isNull());
        https = std::make_unique<ServerThread>(sertifika.serverTls);
        http = std::make_unique<ServerThread>();
    }
    void cleanupTestCase()
    {
        // The windows go first, while the servers their pages talk to are still running.
        closeShownWindows();
        https.reset();
        http.reset();
        d.CloseShared();
    }
    void cleanup() { closeShownWindows(); }

    void faturaSayfasiDoldurulur()
    {
        CannedServer &s = https->server();
        Kur(s);
        ParametreDosyasi();
        // Created before the window so that a message is recorded from the very start; the
        // recorded list must be empty after a good fill.
        TRecordedInteraction etkilesim;
        TFEArsivPortal *f = PortalAc();
        QCOMPARE(f->windowTitle(), QStringLiteral("Gelir İdaresi Başkanlığı"));
        QVERIFY(!f->IEAddress()->isEnabled());
        // The second line's price is the last field filled.
        QTRY_COMPARE_WITH_TIMEOUT(Deger(f, 3012), QStringLiteral("20.83"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
        QVERIFY2(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')));
        // The login, form-encoded, into the https page of the configured host.
        const QByteArray giris = s.lastBody(QStringLiteral("/gib/giris"));
        // Exactly two fields, with &, ' and " encoded as %26, %27 and %22. An unescaped & would
        // cut the password short.
        QCOMPARE(giris, QByteArray("userid=eczane1&password=Gizli%261%27%22"));
        QVERIFY(f->IEAddress()->text().endsWith(QStringLiteral("/gib/index.jsp")));
        // The 2008 field gets Türkiye although the record holds no country; the window supplies
        // it.
        const QList<QPair<int, QString>> beklenen{
            {2002, "1234567890"},   {2003, "ÖRNEK KURUM \"A\" & B"}, {2004, "Kadıköy"},   {2005, "Moda Cad. 1"},
            {2007, "not');alert(1);//"}, {2008, "Türkiye"},
            {3000, "Reçete Bedeli"}, {3001, "1"}, {3002, "909.09"}, {3003, "0"}, {3004, "10"},
            {3010, "Hizmet Bedeli"}, {3011, "1"}, {3012, "20.83"}, {3013, "0"}, {3014, "20"}};
        for (const auto &[id, deger] : beklenen)
            QCOMPARE(Deger(f, id), deger);
        QCOMPARE(Oku(f, QStringLiteral("document.getElementById('date-gen__2001').value")), QStringLiteral("05/03/2024"));
        // The list holds SATIŞ at 0 and İADE at 1, so a return invoice selects 1.
        QCOMPARE(Oku(f, QStringLiteral("document.getElementById('gen__2006').selectedIndex")), QStringLiteral("1"));
        // The unit list has the indexes 0 to 8, and both lines must select 7.
        QCOMPARE(Oku(f, QStringLiteral("document.getElementById('gen__3005').selectedIndex")), QStringLiteral("7"));
        QCOMPARE(Oku(f, QStringLiteral("document.getElementById('gen__3015').selectedIndex")), QStringLiteral("7"));
        QCOMPARE(Oku(f, QStringLiteral("document.querySelectorAll('#satirlar tr').length")), QStringLiteral("2"));
        // A third line would begin at 3000 + 2 * 10 = 3020, so its absence shows that no line was
        // added twice.
        QCOMPARE(Deger(f, 3020), QStringLiteral("<yok>"));

        // Back on the main page the fill does not start again; the button does it.
        const int once = s.requestCount(QStringLiteral("/gib/index.jsp"));
        f->Web()->load(QUrl(s.url(QStringLiteral("/gib/index.jsp"))));
        QTRY_VERIFY_WITH_TIMEOUT(s.requestCount(QStringLiteral("/gib/index.jsp")) > once, 10000);
        QVERIFY(Yuklendi(f, QStringLiteral("/gib/index.jsp")));
        // The field does not even exist, which means that the menu was not opened: the automatic
        // fill has been used up.
        QCOMPARE(Deger(f, 2002), QStringLiteral("<yok>"));
        QVERIFY(!f->Surucu()->IsRunning());
        // Opens the empty invoice page by hand, the way a user would, before the button is
        // pressed.
        Oku(f, QStringLiteral("$('#gen__1006').val('MAINTREEMENU').trigger('change'); $('#fo').click(); 1"));
        // Empty and not <yok>: the page is there, and nothing has been filled so far.
        QTRY_COMPARE_WITH_TIMEOUT(Deger(f, 2002), QString(), 10000);
        QTest::mouseClick(f->btnFaturaBilgileri(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Deger(f, 3014), QStringLiteral("20"), 20000);
        QCOMPARE(Deger(f, 2002), QStringLiteral("1234567890"));
        // Qt Test runs the slots in the order they are declared, and this is the first to use the
        // shared https server, so the single login is its own. The reload and the button did not
        // log in again.
        QCOMPARE(s.requestCount(QStringLiteral("/gib/giris")), 1);
    }

    void girisYalnizcaHttpsSayfasina()
    {
        CannedServer &s = http->server();
        // Writes an http address to the settings, so the host matches the configured one and only
        // the scheme can be the reason to refuse.
        Kur(s);
        ParametreDosyasi();
        TFEArsivPortal *f = PortalAc();
        QVERIFY(Yuklendi(f, QStringLiteral("/gib/intragiris.html")));
        // Given the page every chance to be filled: the driver is idle and the form empty.
        QTRY_VERIFY_WITH_TIMEOUT(!f->GirisSurucusu()->IsRunning(), 10000);
        QCOMPARE(Oku(f, QStringLiteral("document.getElementsByName('userid')[0].value")), QString());
        QCOMPARE(Oku(f, QStringLiteral("document.getElementsByName('password')[0].value")), QString());
        QCOMPARE(s.requestCount(QStringLiteral("/gib/giris")), 0);
        QVERIFY(!TEArsivPortalTarayici::GirisYazilabilir(QUrl(s.url(QStringLiteral("/gib/intragiris.html")))));
        // Another host's https page neither.
        Tools::WriteProgramAyarIni(QStringLiteral("EArsivPortalAdresi"), QStringLiteral("https://earsivportal.example/intragiris.html"));
        // The fixture's page is https, but the settings now name another host.
        QVERIFY(!TEArsivPortalTarayici::GirisYazilabilir(QUrl(https->server().url(QStringLiteral("/gib/intragiris.html")))));
        // Scheme and host decide; a different path on the configured host is accepted.
        QVERIFY(TEArsivPortalTarayici::GirisYazilabilir(QUrl(QStringLiteral("https://earsivportal.example/x/intragiris.html"))));
    }

    void bozukParametreDosyasi_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("ustBilgiDolu");
        // ustBilgiDolu tells whether the header was already filled when the bad value came up. The
        // line step is read after the header, so the header stays in the page.
        QTest::newRow("satır adımı betik") << "SatirKatSayId" << "1);alert(1" << true;
        QTest::newRow("satır adımı harf") << "SatirKatSayId" << "abc" << true;
        QTest::newRow("tarih alanı harf") << "FisTarId" << "abc" << false;
        QTest::newRow("tarih alanı betik") << "FisTarId" << "1);alert(1" << false;
        // An empty value is as bad as a wrong one. The tax number's id is good here, yet its field
        // stays empty too, so a single bad header id keeps the header from being filled.
        QTest::newRow("unvan alanı yok") << "UnvanId" << "" << false;
    }
    void bozukParametreDosyasi()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(bool, ustBilgiDolu);
        CannedServer &s = https->server();
        Kur(s);
        ParametreDosyasi({{anahtar, deger}});
        TRecordedInteraction etkilesim;
        TFEArsivPortal *f = PortalAc();
        // Reads the record anew at every call, which the wait below depends on.
        const auto mesajlar = [&] { return etkilesim.Record->Texts(QStringLiteral("message")); };
        QTRY_VERIFY_WITH_TIMEOUT(!mesajlar().isEmpty(), 20000);
        // The message names the key at fault, so that the user knows which entry is wrong.
        QCOMPARE(mesajlar().first(), QStringLiteral("Uyarı|eBelgePortalParam.ini dosyasındaki \"%1\" değeri geçersiz; tam sayı "
                                                    "olmalıdır. Parametre dosyasını yeniden indiriniz.")
                                         .arg(anahtar));
        // What was filled before the bad value stays; no line was added.
        QCOMPARE(Deger(f, 2002) == QStringLiteral("1234567890"), ustBilgiDolu);
        // Even the first line, whose ids need no step, is not added when the step is bad: the step
        // is checked before the add button is clicked.
        QCOMPARE(Oku(f, QStringLiteral("document.querySelectorAll('#satirlar tr').length")), QStringLiteral("0"));
    }

    void sonrakiNumara_data()
    {
        QTest::addColumn<QStringList>("sonSayfa");
        QTest::addColumn<int>("yil");
        QTest::addColumn<QString>("etiket");
        const QStringList son{"GIB2024000000040", "GIB2024000000041"};
        // A number is three letters, four digits of year and nine of sequence. The last row
        // counts, so 000000041 becomes 000000042.
        QTest::newRow("aynı yıl, son satır") << son << 2024 << "GIB2024000000042";
        // The chosen year is later than the one in the list, so the sequence starts again at 1.
        QTest::newRow("yeni yıl") << son << 2025 << "GIB2025000000001";
        QTest::newRow("yıl rakam değil") << QStringList{"GIBABCD000000041"} << 2024 << "Numara Formatı Hatalı. Kontrol Edin";
        // Adding 1 to 999999999 would need a tenth digit, so the window has to stop with a
        // message.
        QTest::newRow("sıra sonu") << QStringList{"GIB2024999999999"} << 2024
                                   << "Fatura sıra numarası 999999999'u aşamaz. Kontrol Edin";
        // The last page has only its heading row; that must not be taken for a number, nor for a
        // year that starts at 1. A blank cell, as in the next row, counts the same.
        QTest::newRow("liste boş") << QStringList{} << 2024 << "Numara Alınamadı. Tekrar Deneyin";
        QTest::newRow("numara boş") << QStringList{"  "} << 2024 << "Numara Alınamadı. Tekrar Deneyin";
    }
    void sonrakiNumara()
    {
        QFETCH(QStringList, sonSayfa);
        QFETCH(int, yil);
        QFETCH(QString, etiket);
        CannedServer &s = https->server();
        Kur(s, sonSayfa);
        auto *f = new TFEArsivPortalEx;
        f->setAttribute(Qt::WA_DeleteOnClose);
        // The result outlives the window: code 8, the number once found.
        const std::shared_ptr<TFormResult> sonuc = f->FormResult();
        QCOMPARE(sonuc->Result(), FormResultCode::Closed);
        // The value exists from the start as empty text, so a caller may read it even if the
        // window is closed early.
        QCOMPARE(sonuc->GetValue(QStringLiteral("FaturaNo")), QVariant(QString()));
        // Set before the window is shown, since the search starts by itself and needs the year.
        TFRepoForm::SetFormParameters(f, TFormParameters{{QStringLiteral("SelectedYear"), yil}});
        Guven(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Fatura Numarası Sorgulama"));
        QCOMPARE(f->lblFaturaNo()->text(), QStringLiteral("Fatura No Bilgisi için GIB'e bağlanılıyor."));
        f->show();
        showActive(f);
        QTRY_COMPARE_WITH_TIMEOUT(f->lblFaturaNo()->text(), etiket, 20000);
        // The query has to begin 50 days before today, written as day, month and year.
        QCOMPARE(Oku(f, QStringLiteral("document.getElementById('date-gen__1024').value")),
                 QDate::currentDate().addDays(-50).toString(QStringLiteral("dd/MM/yyyy")));
        // The wait cursor must be gone in the error cases as well, or the whole application would
        // keep it.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(f->TaskStarted());
        const bool numara = etiket.startsWith(QLatin1String("GIB"));
        // Of the expected labels only the real numbers begin with GIB. With an error text the
        // result stays empty, so a caller cannot take a message for an invoice number.
        QCOMPARE(sonuc->GetValue(QStringLiteral("FaturaNo")).toString(), numara ? etiket : QString());
        f->close();
        // Finding a number does not change the result code; the caller has to look at FaturaNo.
        QCOMPARE(sonuc->Result(), FormResultCode::Closed);
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestEArsivPortal)
#include "tst_earsivportal.moc"
