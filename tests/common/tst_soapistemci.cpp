// The SOAP carrier against a local stand-in on 127.0.0.1: envelopes with and
// without the WS-Security head (read back namespace-aware), a ready envelope
// posted as it is, faults, the answer bound, the time-out and the stop, the
// answer read by namespace URI whatever its prefixes, and the diagnostic
// copies with passwords and tickets masked.

#include "common/SoapIstemci.h"

#include "tests/harness/CannedServer.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTest>
#include <QThread>
#include <QXmlStreamWriter>

#include <atomic>

using kalmora::test::CannedServer;
using kalmora::test::ServerThread;

namespace {

// Elements are looked up by these URIs and never by prefix, so each must match the envelope
// character for character.
const QString kZarf11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kZarf12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kWsse = QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd");
const QString kWsu = QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd");
const QString kPasswordText =
    QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordText");
// The answers in adAlaniIleOkuma_data() spell this URI out inside their XML; changing it here
// means changing it there too.
const QString kIslemNs = QStringLiteral("urn:kalmora:deneme");
// Contains markup characters, both kinds of quote and a non-ASCII letter, so it comes back
// unchanged only if the envelope escapes and encodes it properly.
const QString kSifre = QStringLiteral("gizli&<\"'ş1");

// Tests that need another body may overwrite it afterwards and keep the status and content type
// set here.
CannedServer::Answer cevap(int aDurum, const QByteArray &aGovde)
{
    CannedServer::Answer a;
    a.status = aDurum;
    a.body = aGovde;
    a.contentType = "text/xml; charset=utf-8";
    return a;
}

// A SOAP 1.1 fault, whose faultcode and faultstring carry no namespace. The text is escaped, so
// "&" may be used in it; the code is inserted as it is and must be free of markup.
QByteArray hata11(const QString &aKod, const QString &aMetin)
{
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault><faultcode>"
        + aKod.toUtf8() + "</faultcode><faultstring>" + aMetin.toHtmlEscaped().toUtf8()
        + "</faultstring></s:Fault></s:Body></s:Envelope>";
}

// The SOAP 1.2 form: code and reason are nested one level deeper, and all elements belong to the
// envelope's namespace.
QByteArray hata12(const QString &aKod, const QString &aMetin)
{
    return "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body><env:Fault>"
           "<env:Code><env:Value>" + aKod.toUtf8() + "</env:Value></env:Code><env:Reason><env:Text xml:lang=\"tr\">"
        + aMetin.toHtmlEscaped().toUtf8() + "</env:Text></env:Reason></env:Fault></env:Body></env:Envelope>";
}

// Passes a null parent through as null, so a missing element ends in a failed check instead of a
// crash further down the chain.
const TXmlDugum *cocukNs(const TXmlDugum *d, const QString &aNs, const QString &aYerel)
{
    return d ? d->CocukNs(aNs, aYerel) : nullptr;
}

// The log lines of the category while a test holds one.
struct TGunlukYakalayici {
    // Qt's message handler is a plain function pointer, so the lambda below cannot capture
    // anything and the lines have to be static. The lock is needed because messages may arrive
    // from several threads. As the lines are shared, two catchers must not exist at once.
    static inline QMutex Kilit;
    static inline QStringList Satirlar;
    QtMessageHandler Onceki;

    TGunlukYakalayici()
    {
        Satirlar.clear();
        // Debug output of the category has to be switched on first, or the messages would not
        // reach the handler at all.
        QLoggingCategory::setFilterRules(QStringLiteral("kalmora.soap.debug=true"));
        // While a catcher exists, messages of other categories are dropped and not passed on to
        // the previous handler.
        Onceki = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &c, const QString &m) {
            if (QLatin1String(c.category) == QLatin1String("kalmora.soap")) {
                const QMutexLocker l(&Kilit);
                Satirlar << m;
            }
        });
    }
    // Puts the previous handler back and turns the category's debug output off again. The
    // collected lines stay until the next catcher clears them.
    ~TGunlukYakalayici()
    {
        qInstallMessageHandler(Onceki);
        QLoggingCategory::setFilterRules(QStringLiteral("kalmora.soap.debug=false"));
    }
    // Joins the lines while holding the lock, so the text returned is a copy that later messages
    // cannot change.
    static QString Hepsi()
    {
        const QMutexLocker l(&Kilit);
        return Satirlar.join(u'\n');
    }
};

} // namespace

class TestSoapIstemci : public QObject {
    Q_OBJECT
    std::unique_ptr<ServerThread> http;

    // Valid between initTestCase() and cleanupTestCase(), which create and destroy the server.
    CannedServer &sunucu() { return http->server(); }
    // A target on the local server with no credentials of either kind; a test that wants basic
    // credentials, a security head or another time-out sets them on the returned copy.
    TSoapHedefi hedef(const QString &aYol, TSoapSurumu aSurum = TSoapSurumu::Soap11)
    {
        TSoapHedefi h;
        h.Adres = QUrl(sunucu().url(aYol));
        h.Surum = aSurum;
        h.AdAlani = kIslemNs;
        h.ZamanAsimiMs = 10000;
        return h;
    }
    // Turns the outcome into one comparable text. A call that raises nothing gives "(hata yok)",
    // which no test expects, so a missing error shows up as a failed comparison. Exceptions of
    // other types pass through.
    static QString mesaj(const std::function<void()> &aIs)
    {
        try {
            aIs();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QStringLiteral("(hata yok)");
    }

private Q_SLOTS:
    // One server is used by all tests. Each test sets its answers under a path of its own, so they
    // cannot mix up.
    void initTestCase() { http = std::make_unique<ServerThread>(); }
    void cleanupTestCase() { http.reset(); }

    // Both styles and both versions, with and without the security head;
    // each envelope read back by namespace URI and local name.
    void zarf_data()
    {
        QTest::addColumn<TSoapSurumu>("surum");
        QTest::addColumn<bool>("rpc");
        QTest::addColumn<int>("guvenlik"); // 0 none, 1 head, 2 head with mustUnderstand
        QTest::newRow("1.1 literal") << TSoapSurumu::Soap11 << false << 0;
        QTest::newRow("1.1 literal, head") << TSoapSurumu::Soap11 << false << 1;
        QTest::newRow("1.1 literal, head must be understood") << TSoapSurumu::Soap11 << false << 2;
        QTest::newRow("1.2 literal") << TSoapSurumu::Soap12 << false << 0;
        QTest::newRow("1.2 literal, head must be understood") << TSoapSurumu::Soap12 << false << 2;
        // RpcZarfi takes no version, so this style appears with 1.1 alone.
        QTest::newRow("1.1 rpc, head") << TSoapSurumu::Soap11 << true << 1;
    }
    void zarf()
    {
        QFETCH(TSoapSurumu, surum);
        QFETCH(bool, rpc);
        QFETCH(int, guvenlik);
        TUsernameToken t;
        t.Kullanici = QStringLiteral("eczane-1");
        t.Sifre = kSifre;
        t.Kimlik = QStringLiteral("UsernameToken-42");
        t.MustUnderstand = guvenlik == 2;
        // A null pointer asks for an envelope without a security head.
        const TUsernameToken *g = guvenlik ? &t : nullptr;
        // The value "A<1>" has to be escaped in the envelope; inserted raw, it would open an
        // element and the text check below would fail.
        const QByteArray b = rpc ? TSoapIstemci::RpcZarfi(kIslemNs, QStringLiteral("getir"),
                                                          {{QStringLiteral("no"), QStringLiteral("A<1>")}}, g)
                                 : TSoapIstemci::BelgeZarfi(surum, kIslemNs, QStringLiteral("getir"),
                                                            {{QStringLiteral("no"), QStringLiteral("A<1>")}}, g);
        const auto belge = TXmlBelge::Oku(b);
        // The version shows in the envelope's namespace, which Header, Body and the mustUnderstand
        // attribute share.
        const QString env = surum == TSoapSurumu::Soap12 ? kZarf12 : kZarf11;
        const TXmlDugum *kok = belge->Kok();
        QCOMPARE(kok->AdAlani(), env);
        // YerelKucuk() gives the local name in lower case, hence "envelope", while CocukNs() below
        // is given the names as they are written.
        QCOMPARE(kok->YerelKucuk(), QStringLiteral("envelope"));
        const TXmlDugum *baslik = kok->CocukNs(env, QStringLiteral("Header"));
        const TXmlDugum *govde = kok->CocukNs(env, QStringLiteral("Body"));
        QVERIFY(govde);
        const TXmlDugum *islem = cocukNs(govde, kIslemNs, QStringLiteral("getir"));
        QVERIFY(islem);
        QCOMPARE(islem->Cocuklar().size(), qsizetype(1));
        QCOMPARE(islem->Cocuklar().front()->YerelKucuk(), QStringLiteral("no"));
        QCOMPARE(islem->Cocuklar().front()->Metin(), QStringLiteral("A<1>"));
        // Without a token there must be no Header at all, not even an empty one, so Body is the
        // only child. The return is needed because everything below reads the head.
        if (!guvenlik) {
            QVERIFY(!baslik);
            QCOMPARE(kok->Cocuklar().size(), qsizetype(1));
            return;
        }
        QVERIFY(baslik);
        QCOMPARE(kok->Cocuklar().front(), baslik); // the head comes before the body
        const TXmlDugum *sec = cocukNs(baslik, kWsse, QStringLiteral("Security"));
        QVERIFY(sec);
        // The attribute is qualified with the envelope's namespace and has to be missing, not set
        // to "0", when it was not asked for.
        const bool anlasilmali = sec->Nitelikler().hasAttribute(env, QStringLiteral("mustUnderstand"));
        QCOMPARE(anlasilmali, guvenlik == 2);
        if (anlasilmali)
            QCOMPARE(sec->Nitelikler().value(env, QStringLiteral("mustUnderstand")), QStringLiteral("1"));
        const TXmlDugum *tok = cocukNs(sec, kWsse, QStringLiteral("UsernameToken"));
        QVERIFY(tok);
        // Id belongs to the utility namespace, whereas the Type attribute of the password checked
        // below has none.
        QCOMPARE(tok->Nitelikler().value(kWsu, QStringLiteral("Id")), QStringLiteral("UsernameToken-42"));
        const TXmlDugum *ad = cocukNs(tok, kWsse, QStringLiteral("Username"));
        const TXmlDugum *sifre = cocukNs(tok, kWsse, QStringLiteral("Password"));
        QVERIFY(ad && sifre);
        QCOMPARE(ad->Metin(), QStringLiteral("eczane-1"));
        QCOMPARE(sifre->Metin(), kSifre);
        QCOMPARE(sifre->Nitelikler().value(QStringLiteral("Type")), kPasswordText);
    }

    // A ready envelope goes out byte for byte; a call carries the target's
    // head; the action sits where each version wants it; basic credentials
    // go in UTF-8.
    void gonderim()
    {
        const QString yol = QStringLiteral("/servis/gonderim");
        // The answer has to be a proper envelope, since the client refuses anything else, as
        // hatalar() shows.
        sunucu().setAnswer(yol, cevap(200, "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                           "<s:Body><tamam/></s:Body></s:Envelope>"));
        // Declaration, prefixes and the unescaped letter would probably not survive being parsed
        // and written again, so comparing the bytes shows that the envelope was left alone.
        const QByteArray hazir = "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                 "<soap:Body><x:kendi xmlns:x=\"urn:x\">ş</x:kendi></soap:Body></soap:Envelope>";
        TSoapHedefi h = hedef(yol);
        // Kullanici and Sifre of the target become an HTTP Authorization header; Guvenlik, used
        // further down, becomes a head inside the envelope.
        h.Kullanici = QStringLiteral("kullanıcı");
        h.Sifre = QStringLiteral("şifre");
        TSoapIstemci(h).Gonder(QStringLiteral("urn:x#kendi"), hazir);
        QCOMPARE(sunucu().lastBody(), hazir);
        // Header names are case-insensitive, so they are compared in lower case. The line break in
        // front pins the name to the start of a line, and the quotes around the action are part of
        // what is sent.
        const QByteArray bas = sunucu().lastHeaders().toLower();
        QVERIFY2(bas.contains("\r\nsoapaction: \"urn:x#kendi\""), bas.constData());
        QVERIFY(bas.contains("content-type: text/xml; charset=utf-8"));
        // Compared with the original headers, because Base64 distinguishes upper and lower case.
        QVERIFY(sunucu().lastHeaders().contains("Authorization: Basic " + QStringLiteral("kullanıcı:şifre").toUtf8().toBase64()));

        TSoapHedefi h12 = hedef(yol, TSoapSurumu::Soap12);
        h12.Guvenlik = TUsernameToken{QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("T-1"), true};
        TSoapIstemci(h12).Cagir(QStringLiteral("urn:islem"), QStringLiteral("getir"), {{QStringLiteral("a"), QStringLiteral("1")}});
        QCOMPARE(CannedServer::soapAction(sunucu().lastRequest()), QStringLiteral("urn:islem"));
        // In 1.2 the action is a parameter of the content type, not a header of its own.
        QVERIFY(sunucu().lastHeaders().toLower().contains("content-type: application/soap+xml; charset=utf-8; action=\"urn:islem\""));
        QVERIFY(!sunucu().lastHeaders().contains("Authorization"));
        const auto giden = TXmlBelge::Oku(sunucu().lastBody());
        // IlkAltNs() searches all levels, so the token is found from the root although it lies
        // inside Header and Security.
        QVERIFY(giden->Kok()->IlkAltNs(kWsse, QStringLiteral("UsernameToken")));
        QCOMPARE(giden->Kok()->IlkAltNs(kWsse, QStringLiteral("Password"))->Metin(), QStringLiteral("p"));
    }

    // What comes back instead of an answer, each told in Turkish with its cause.
    void hatalar_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("beklenen"); // the message, or its beginning followed by "…"
        QTest::newRow("fault 1.1") << "fault11" << "E-Fatura servisi hata bildirdi: Kullanıcı adı & şifre hatalı";
        QTest::newRow("fault 1.2") << "fault12" << "E-Fatura servisi hata bildirdi: Oturum süresi doldu";
        // The 2 KB come from the bound of 2048 bytes set in hatalar().
        QTest::newRow("over the bound, announced") << "buyuk" << "E-Fatura servisinin cevabı çok büyük; en çok 2 KB alınır.";
        QTest::newRow("over the bound, streamed") << "akan" << "E-Fatura servisinin cevabı çok büyük; en çok 2 KB alınır.";
        // The 0,3 seconds are the 300 ms set for this row, written with a decimal comma. The port
        // differs from run to run, so the expected text stops before it.
        QTest::newRow("silent") << "sessiz" << "E-Fatura servisi 0,3 saniye içinde cevap vermedi (127.0.0.1:…";
        QTest::newRow("HTTP 500 without envelope") << "500" << "E-Fatura servisi HTTP 500 hatası ile cevap verdi.";
        QTest::newRow("HTTP 401") << "401" << "E-Fatura servisi kullanıcı adını ve şifreyi kabul etmedi (HTTP 401).";
        QTest::newRow("not SOAP") << "soapdegil" << "E-Fatura servisinin cevabı bir SOAP cevabı değil.";
        // Envelope and Body by name, but of another vocabulary, or a body of another envelope.
        QTest::newRow("envelope of another namespace") << "yabanciad" << "E-Fatura servisinin cevabı bir SOAP cevabı değil.";
        QTest::newRow("envelope without a namespace") << "adsiz" << "E-Fatura servisinin cevabı bir SOAP cevabı değil.";
        QTest::newRow("body of another namespace") << "yabancigovde" << "E-Fatura servisinin cevabı bir SOAP cevabı değil.";
        // The rest of the message is the XML reader's own reason, which is not compared.
        QTest::newRow("not XML") << "bozuk" << "E-Fatura servisinin cevabı okunamadı: …";
        QTest::newRow("nested 300,000 deep")
            << "derin" << "E-Fatura servisinin cevabı okunamadı: XML belgesi 256 düzeyden derin iç içe yapı içeriyor; "
                          "okunmadı.";
        QTest::newRow("refused") << "kapali" << "E-Fatura servisine ulaşılamadı (127.0.0.1:1): bağlantı reddedildi.";
        QTest::newRow("password head over plain HTTP")
            << "acik" << "E-Fatura servisinin adresi güvenli değil (https ile başlamıyor); kullanıcı adı ve şifre "
                         "şifrelenmemiş bağlantıdan gönderilmez.";
    }
    void hatalar()
    {
        QFETCH(QString, durum);
        // The row's key picks both the path and the branch below; a key without a branch would be
        // answered with status 200 and an empty body.
        QFETCH(QString, beklenen);
        const QString yol = QStringLiteral("/servis/") + durum;
        CannedServer::Answer a = cevap(200, {});
        TSoapHedefi h = hedef(yol);
        // The service's name in the three Turkish cases the messages need: "servisi" reports an
        // error, "servisine" could not be reached, "servisinin" answer was too large.
        h.Ad = {QStringLiteral("E-Fatura servisi"), QStringLiteral("E-Fatura servisine"), QStringLiteral("E-Fatura servisinin")};
        h.EnBuyukCevap = 2048;
        // Stays empty for rows without a SOAP fault, and the comparison at the end then demands
        // that no fault code was reported.
        QString kod;
        if (durum == QLatin1String("fault11")) {
            // Faults are sent with HTTP 500, so the fault's text has to win over the plain "HTTP
            // 500" message expected for an answer without an envelope.
            a = cevap(500, hata11(QStringLiteral("s:Client"), QStringLiteral("Kullanıcı adı & şifre hatalı")));
            kod = QStringLiteral("s:Client");
        } else if (durum == QLatin1String("fault12")) {
            a = cevap(500, hata12(QStringLiteral("env:Sender"), QStringLiteral("Oturum süresi doldu")));
            h.Surum = TSoapSurumu::Soap12;
            kod = QStringLiteral("env:Sender");
        } else if (durum == QLatin1String("buyuk")) {
            // Twice the bound, with the length known beforehand.
            a.body = QByteArray(4096, 'x');
        } else if (durum == QLatin1String("akan")) {
            // Here the size is not announced, so the limit must take effect while the 1 MB is
            // still coming in.
            a.streamBytes = 1024 * 1024;
        } else if (durum == QLatin1String("sessiz")) {
            a.silent = true;
            h.ZamanAsimiMs = 300;
        } else if (durum == QLatin1String("500")) {
            a = cevap(500, "<html>hata</html>");
        } else if (durum == QLatin1String("401")) {
            a = cevap(401, "yetkisiz");
        } else if (durum == QLatin1String("soapdegil")) {
            a.body = "<cevap>tamam</cevap>";
        } else if (durum == QLatin1String("yabanciad")) {
            a.body = "<s:Envelope xmlns:s=\"urn:baska:zarf\"><s:Body><getirResponse xmlns=\"urn:a\"/></s:Body></s:Envelope>";
        } else if (durum == QLatin1String("adsiz")) {
            a.body = "<Envelope><Body><getirResponse xmlns=\"urn:a\"/></Body></Envelope>";
        } else if (durum == QLatin1String("yabancigovde")) {
            // The envelope is the right one, but its Body belongs to another namespace, so
            // checking the root alone would not be enough.
            a.body = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:b=\"urn:baska\"><b:Body>"
                     "<getirResponse xmlns=\"urn:a\"/></b:Body></s:Envelope>";
        } else if (durum == QLatin1String("derin")) {
            // Each level takes 3 bytes to open and 4 to close, so 300,000 levels make about 2.1
            // million bytes. The bound is raised to 4 MB below, or the row would end with the size
            // message and never reach the depth limit.
            const int n = 300000;
            a.body = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                + QByteArray("<a>").repeated(n) + QByteArray("</a>").repeated(n) + "</s:Body></s:Envelope>";
            h.EnBuyukCevap = 4 * 1024 * 1024;
        } else if (durum == QLatin1String("bozuk")) {
            // The prefix is not declared and the last tag is not finished, so the text cannot be
            // parsed.
            a.body = "<s:Envelope><s:Body><yarim";
        } else if (durum == QLatin1String("kapali")) {
            h.Adres.setPort(1);
        } else if (durum == QLatin1String("acik")) {
            // The same kind of head is accepted over plain HTTP for the local server in
            // gonderim(). For another host the call has to be refused before anything is sent, so
            // this name is not meant to be contacted.
            h.Adres = QUrl(QStringLiteral("http://entegrator.example/servis"));
            h.Guvenlik = TUsernameToken{QStringLiteral("u"), QStringLiteral("p")};
        }
        // Also set for the refused and the plain HTTP row, whose requests never reach this server.
        sunucu().setAnswer(yol, a);
        QElapsedTimer t;
        t.start();
        QString fKod;
        const QString m = mesaj([&] {
            // The inner handler picks up the fault code and throws on, so that mesaj() can still
            // turn the same exception into its text.
            try {
                TSoapIstemci(h).Cagir(QStringLiteral("urn:a"), QStringLiteral("getir"), QList<std::pair<QString, QString>>{});
            } catch (const ESoapHatasi &e) {
                fKod = e.Kod;
                throw;
            }
        });
        // Drops the closing "…" and compares the beginning; other rows must match in full.
        if (beklenen.endsWith(QStringLiteral("…")))
            QVERIFY2(m.startsWith(beklenen.chopped(1)), qPrintable(m));
        else
            QCOMPARE(m, beklenen);
        QCOMPARE(fKod, kod);
        // Well below the target's usual time-out of 10 seconds, so no row can pass by simply
        // waiting that long.
        QVERIFY(t.elapsed() < 5000);
    }

    // A stop asked while the request waits ends it within a second, as a stop.
    void durdur()
    {
        const QString yol = QStringLiteral("/servis/durdur");
        CannedServer::Answer a;
        a.silent = true;
        sunucu().setAnswer(yol, a);
        TSoapHedefi h = hedef(yol);
        // Far longer than the waits below, so the call cannot end by timing out and be taken for a
        // stop.
        h.ZamanAsimiMs = 60000;
        TSoapIstemci istemci(h);
        // Written in one thread and read in the other, hence atomic.
        std::atomic<bool> dur{false}, bitti{false}, durduruldu{false};
        // Set before the thread starts, because the client asks this function during the call.
        istemci.Durduruldu = [&dur] { return dur.load(); };
        const int once = sunucu().requestCount(yol);
        // The call blocks until it is answered or stopped, so it runs in a thread of its own while
        // the test sets the flag. Other exceptions are swallowed there, since one leaving the
        // thread would end the program; durduruldu then stays false and the check below fails.
        std::unique_ptr<QThread> is(QThread::create([&] {
            try {
                istemci.Cagir(QStringLiteral("urn:a"), QStringLiteral("getir"), QList<std::pair<QString, QString>>{});
            } catch (const ESoapDurduruldu &) {
                durduruldu = true;
            } catch (...) {
            }
            bitti = true;
        }));
        is->start();
        // Waits until the request has reached the server, so the stop hits a call that is really
        // waiting and not one that has yet to begin.
        QTRY_COMPARE_WITH_TIMEOUT(sunucu().requestCount(yol), once + 1, 10000);
        QElapsedTimer t;
        t.start();
        dur = true;
        // Waits longer than the second allowed, so a late stop is reported by the elapsed time and
        // not as a call that never ended.
        QTRY_VERIFY_WITH_TIMEOUT(bitti.load(), 2000);
        QVERIFY(t.elapsed() < 1000);
        QVERIFY(durduruldu.load());
        // bitti is set just before the thread's function returns, so the thread may still be
        // running; destroying a running QThread aborts the program.
        is->wait();
    }

    // The same answer under other prefixes (and the default namespace) reads
    // alike by namespace URI; an element of another namespace with the same
    // local name is not taken for it.
    void adAlaniIleOkuma_data()
    {
        QTest::addColumn<QByteArray>("govde");
        // In all rows the foreign Ticket comes first, so a reader that goes by local name gets
        // "yanlis".
        QTest::newRow("prefix a") << QByteArray("<a:cevap xmlns:a=\"urn:kalmora:deneme\"><b:Ticket xmlns:b=\"urn:baska\">yanlis</b:Ticket>"
                                                "<a:Ticket>dogru</a:Ticket></a:cevap>");
        // Here the prefix "a" stands for the foreign namespace, so a reader that relied on the
        // prefix of the row above would pick the wrong element.
        QTest::newRow("prefix z") << QByteArray("<z:cevap xmlns:z=\"urn:kalmora:deneme\" xmlns:a=\"urn:baska\"><a:Ticket>yanlis</a:Ticket>"
                                                "<z:Ticket>dogru</z:Ticket></z:cevap>");
        // Neither Ticket has a prefix; the inner xmlns alone separates them.
        QTest::newRow("default namespace") << QByteArray("<cevap xmlns=\"urn:kalmora:deneme\"><Ticket xmlns=\"urn:baska\">yanlis</Ticket>"
                                                         "<Ticket>dogru</Ticket></cevap>");
    }
    void adAlaniIleOkuma()
    {
        QFETCH(QByteArray, govde);
        // Turns the row's name into a path without spaces, for example "prefix a" into "prefix-a",
        // so each row has its own answer.
        const QString yol = QStringLiteral("/servis/ns/") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        sunucu().setAnswer(yol, cevap(200, "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>" + govde
                                               + "</e:Body></e:Envelope>"));
        const TSoapCevabi c =
            TSoapIstemci(hedef(yol)).Cagir(QStringLiteral("urn:a"), QStringLiteral("getir"), QList<std::pair<QString, QString>>{});
        const TXmlDugum *t = c.BulNs(kIslemNs, QStringLiteral("Ticket"));
        QVERIFY(t);
        QCOMPARE(t->Metin(), QStringLiteral("dogru"));
        // Both Tickets are still children of the answer; the lookup passes over the foreign one
        // without removing it.
        QCOMPARE(c.BulNs(kIslemNs, QStringLiteral("cevap"))->Cocuklar().size(), qsizetype(2));
        QVERIFY(!c.BulNs(QStringLiteral("urn:hicbiri"), QStringLiteral("Ticket")));
        // By local name alone the first one in document order.
        QCOMPARE(c.Bul(QStringLiteral("ticket"))->Metin(), QStringLiteral("yanlis"));
    }

    // Passwords and tickets never reach a diagnostic copy, whatever their
    // prefix or case; everything else stays as it was.
    void maskele_data()
    {
        QTest::addColumn<QByteArray>("girdi");
        QTest::addColumn<QStringList>("gizli");   // must not appear
        QTest::addColumn<QStringList>("kalan");   // must appear
        // No Id is given, so the default "UsernameToken-1" is expected to remain in the masked
        // copy.
        const TUsernameToken jeton{QStringLiteral("eczane"), QStringLiteral("S3cr3t")};
        QTest::newRow("WS-Security password")
            << TSoapIstemci::BelgeZarfi(TSoapSurumu::Soap11, kIslemNs, QStringLiteral("getir"),
                                        {{QStringLiteral("no"), QStringLiteral("F-1")}}, &jeton)
            << QStringList{QStringLiteral("S3cr3t")}
            << QStringList{QStringLiteral("eczane"), QStringLiteral("F-1"), QStringLiteral("UsernameToken-1"), QStringLiteral("#PasswordText"),
                           QStringLiteral("<wsse:Password"), QStringLiteral("***")};
        // The names are recognised by a part of them and in any case, as in "KullaniciSifresi" or
        // "PAROLA". The plain "kullanici" must stay, although it shares its beginning with a
        // masked name.
        QTest::newRow("fields of the body")
            << QByteArray("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><giris xmlns=\"urn:x\">"
                          "<KullaniciSifresi>abc123</KullaniciSifresi><userPassword>pw9</userPassword><PAROLA>p4</PAROLA>"
                          "<sessionTicket>TCK-77</sessionTicket><BinarySecurityToken>tok-5</BinarySecurityToken>"
                          "<kullanici>ali</kullanici><şifre>ş-1</şifre></giris></s:Body></s:Envelope>")
            << QStringList{QStringLiteral("abc123"), QStringLiteral("pw9"), QStringLiteral("p4"), QStringLiteral("TCK-77"),
                           QStringLiteral("tok-5"), QStringLiteral("ş-1")}
            << QStringList{QStringLiteral("<kullanici>ali</kullanici>"), QStringLiteral("<KullaniciSifresi>***</KullaniciSifresi>"),
                           QStringLiteral("<sessionTicket>***</sessionTicket>")};
        // Attributes are masked by local name, so "a:ticket" is covered, while the namespace
        // declaration has to survive unchanged.
        QTest::newRow("attributes")
            << QByteArray("<a:giris xmlns:a=\"urn:x\" a:ticket=\"T-9\" kod=\"K1\" sifre=\"x1\"/>")
            << QStringList{QStringLiteral("T-9"), QStringLiteral("x1")}
            << QStringList{QStringLiteral("kod=\"K1\""), QStringLiteral("a:ticket=\"***\""), QStringLiteral("xmlns:a=\"urn:x\"")};
        // The password is looked for both escaped and unescaped, and the harmless text must not
        // lose its escapes on the way.
        QTest::newRow("escaped text kept escaped")
            << QByteArray("<r><ad>A &amp; B &lt;C&gt;</ad><password>a&amp;b</password></r>")
            << QStringList{QStringLiteral("a&amp;b"), QStringLiteral("a&b")}
            << QStringList{QStringLiteral("<ad>A &amp; B &lt;C&gt;</ad>")};
        // Cannot be parsed as XML, so the masking has to work on the text itself: a name=value
        // pair, a quoted name with its value, and a tag that is never closed, where the rest is
        // hidden.
        QTest::newRow("not XML: pairs and tags")
            << QByteArray("HTTP hata: musterino=12&sifre=gizli9&takipno=5 {\"ticket\": \"jt-1\", \"ad\": \"v\"} <Password>yarim")
            << QStringList{QStringLiteral("gizli9"), QStringLiteral("jt-1"), QStringLiteral("yarim")}
            << QStringList{QStringLiteral("musterino=12"), QStringLiteral("takipno=5"), QStringLiteral("\"ad\": \"v\""),
                           QStringLiteral("sifre=***")};
    }
    void maskele()
    {
        QFETCH(QByteArray, girdi);
        QFETCH(QStringList, gizli);
        QFETCH(QStringList, kalan);
        const QString m = QString::fromUtf8(TSoapIstemci::Maskele(girdi));
        for (const QString &g : gizli)
            QVERIFY2(!m.contains(g), qPrintable(g + QStringLiteral(" in ") + m));
        for (const QString &k : kalan)
            QVERIFY2(m.contains(k), qPrintable(k + QStringLiteral(" not in ") + m));
    }

    // With the category on, each request and answer is logged masked: the
    // head's password, a password field of the body, a ticket of the answer
    // and a password in a GET's query.
    void taniKopyasi()
    {
        const QString yol = QStringLiteral("/servis/kopya");
        sunucu().setAnswer(yol, cevap(200, "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                           "<girisCevap xmlns=\"urn:x\"><Ticket>BILET-123</Ticket><durum>tamam</durum>"
                                           "</girisCevap></s:Body></s:Envelope>"));
        // Has to exist before the first call, since only messages arriving during its lifetime are
        // kept.
        TGunlukYakalayici y;
        TSoapHedefi h = hedef(yol);
        h.Guvenlik = TUsernameToken{QStringLiteral("eczane"), QStringLiteral("BasSifre9")};
        // One call brings two passwords, one in the security head and one as a field of the body,
        // and the answer adds a ticket.
        const TSoapCevabi c = TSoapIstemci(h).Cagir(QStringLiteral("urn:giris"), QStringLiteral("giris"),
                                                    {{QStringLiteral("sifre"), QStringLiteral("GovdeSifre8")}});
        QCOMPARE(c.Bul(QStringLiteral("Ticket"))->Metin(), QStringLiteral("BILET-123")); // the answer itself is whole
        // The server looks answers up by path and query together, so the query belongs to the key.
        sunucu().setAnswer(yol + QStringLiteral("?kullanici=ali&sifre=SorguSifre7"), cevap(200, "<liste/>"));
        // Getir() hands back the body as it came; unlike Cagir() it does not ask for an envelope.
        QCOMPARE(TSoapIstemci(hedef(yol)).Getir(QStringLiteral("kullanici=ali&sifre=SorguSifre7")), QByteArray("<liste/>"));
        const QString g = TGunlukYakalayici::Hepsi();
        for (const QString &s : {QStringLiteral("BasSifre9"), QStringLiteral("GovdeSifre8"), QStringLiteral("BILET-123"),
                                 QStringLiteral("SorguSifre7")})
            QVERIFY2(!g.contains(s), qPrintable(s + QStringLiteral(" in ") + g));
        // These must be present; without this check an empty log would pass the loop above.
        for (const QString &s : {QStringLiteral("urn:giris"), QStringLiteral("eczane"), QStringLiteral("<durum>tamam</durum>"),
                                 QStringLiteral("kullanici=ali"), QStringLiteral("<Ticket>***</Ticket>")})
            QVERIFY2(g.contains(s), qPrintable(s + QStringLiteral(" not in ") + g));
    }
};

// Network and XML need no display, so a core application is enough.
QTEST_GUILESS_MAIN(TestSoapIstemci)
#include "tst_soapistemci.moc"
