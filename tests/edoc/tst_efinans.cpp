// The eFinans client against a scripted stand-in on 127.0.0.1 over TLS:
// the envelopes as written (head line for line, Base64 layout, digest,
// escaped JSON), the send with its state poll (states 1, 1, 3; stuck at 1;
// stopped), the duplicate refusal with the same and another ETTN, faults,
// the user check with its ZIP answer and its failures, the incoming
// download and the UBL header reader. No real host is contacted.

#include "edoc/EntegratorAraclari.h"
#include "edoc/eFinans.h"

#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "edoc/ubl/UblYazici.h"
#include "tests/harness/WorkerThread.h"
#include "tests/harness/ZipArchive.h"

#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using kalmora::test::CannedServer;
using kalmora::test::onWorkerThread;
using kalmora::test::ServerThread;
using kalmora::test::TestCertificate;

namespace {

const QString kYol = QStringLiteral("/efatura/ws/connectorService");
const QString kEArsivYol = QStringLiteral("/earsiv/ws/EarsivWebService");
const QString kEttn = QStringLiteral("5E0C1C62-0B7A-4F34-9C1B-3D2A7F6E8B10");
// Holds & and < on purpose: written unescaped into the envelope it would break the XML. Its plain
// start is what sendPollsUntilProcessed searches the log for.
const QString kSifre = QStringLiteral("S1fre&<gizli");

// The content goes in as it is, so a caller must pass well-formed XML and escape its own text.
QByteArray zarf(const QString &aIcerik)
{
    return "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>" + aIcerik.toUtf8()
        + "</S:Body></S:Envelope>";
}

CannedServer::Answer soap(const QByteArray &aGovde, int aDurum = 200)
{
    CannedServer::Answer a;
    a.status = aDurum;
    a.body = aGovde;
    a.contentType = "text/xml; charset=utf-8";
    return a;
}

// Wraps the content in the operation's response element and binds the given prefix to the
// connector's namespace. All values go into one arg() call, so a percent sign followed by a digit
// inside the content is not taken for a placeholder.
CannedServer::Answer cevap(const QString &aIslem, const QString &aIcerik, const QString &aOnek = QStringLiteral("ns2"))
{
    return soap(zarf(QStringLiteral("<%1:%2Response xmlns:%1=\"http://service.connector.uut.cs.com.tr/\">%3</%1:%2Response>")
                         .arg(aOnek, aIslem, aIcerik)));
}

// A SOAP 1.1 fault travels with status 500, so the client has to read the body of a failed HTTP
// answer to find the text. The same text stands in faultstring and in the connector's own
// Exception detail.
CannedServer::Answer hata(const QString &aMetin)
{
    return soap(zarf(QStringLiteral("<S:Fault><faultcode>S:Server</faultcode><faultstring>%1</faultstring>"
                                    "<detail><ns2:Exception xmlns:ns2=\"http://service.connector.uut.cs.com.tr/\">"
                                    "<message>%1</message></ns2:Exception></detail></S:Fault>")
                         .arg(aMetin.toHtmlEscaped())),
                500);
}

// One state answer. aDurum is the state the send waits on: 1 keeps it polling, while 3 together
// with aGonderim 3 ends it. The ETTN is fixed to kEttn, so a case that needs another one writes
// its own answer.
QString durum(int aDurum, int aGonderim = 0, const QString &aBelgeNo = QStringLiteral("ABC2026000000001"))
{
    return QStringLiteral("<return><durum>%1</durum><gonderimDurumu>%2</gonderimDurumu><yanitDurumu>-1</yanitDurumu>"
                          "<gonderimCevabiKodu>0</gonderimCevabiKodu><gonderimCevabiDetayi>Alıcıya iletildi"
                          "</gonderimCevabiDetayi><belgeNo>%3</belgeNo><ettn>%4</ettn></return>")
        .arg(aDurum)
        .arg(aGonderim)
        .arg(aBelgeNo, kEttn);
}

// The stand-in: answers per operation (queued first, then a fixed one), the
// bodies recorded.
struct TStandin {
    // The server answers on its own thread while the test counts and reads, so calls take this
    // lock. The tests fill sirada and sabit without it, which holds only because they do so while
    // no client call is running.
    QMutex kilit;
    // Answers used up front to back, one per call, for an operation whose answers change from call
    // to call.
    QHash<QString, std::deque<CannedServer::Answer>> sirada;
    // The answer given when the queue of an operation is missing or used up. It is not consumed,
    // and a later insert replaces it.
    QHash<QString, CannedServer::Answer> sabit;
    QList<QPair<QString, QByteArray>> gelen;

    // Finds the operation by the exact bytes the client writes: the Body tag, a line break, then
    // the ser: prefix. "<soapenv:Body>\r\n<ser:belgeGonderExt>" gives "belgeGonderExt". A client
    // that laid out the body differently would get 404 answers, so this layout is part of what is
    // tested.
    static QString islem(const QByteArray &aGovde)
    {
        static const QByteArray bas = "<soapenv:Body>\r\n<ser:";
        const qsizetype b = aGovde.indexOf(bas);
        if (b < 0)
            return {};
        const qsizetype s = b + bas.size();
        qsizetype e = s;
        // Stops at the first character that cannot belong to a name, so attributes are left out:
        // "gelenBelgeleriIndir id=" gives gelenBelgeleriIndir.
        while (e < aGovde.size() && (QChar::isLetterOrNumber(aGovde[e]) || aGovde[e] == '_'))
            ++e;
        return QString::fromLatin1(aGovde.mid(s, e - s));
    }
    CannedServer::Answer operator()(const QByteArray &aGovde)
    {
        const QMutexLocker l(&kilit);
        const QString i = islem(aGovde);
        // Recorded before an answer is chosen, so a call that ends in the 404 is counted too and
        // "no call was made" can be relied on.
        gelen.append({i, aGovde});
        // find() and not operator[], so that asking does not create an empty queue for each
        // operation.
        if (auto q = sirada.find(i); q != sirada.end() && !q->empty()) {
            // Copied before pop_front(), which destroys the element a reference would point to.
            CannedServer::Answer a = q->front();
            q->pop_front();
            return a;
        }
        // An operation the test did not prepare gets a 404 and so surfaces as a failure in the
        // client.
        return sabit.value(i, soap("nope", 404));
    }
    int sayi(const QString &aIslem)
    {
        const QMutexLocker l(&kilit);
        int n = 0;
        for (const auto &g : gelen)
            n += g.first == aIslem;
        return n;
    }
    // Searches from the newest call backwards and gives an empty array when the operation was not
    // called. For a polled operation this is the last poll.
    QByteArray son(const QString &aIslem)
    {
        const QMutexLocker l(&kilit);
        for (auto i = gelen.crbegin(); i != gelen.crend(); ++i)
            if (i->first == aIslem)
                return i->second;
        return {};
    }
};

// One unbroken line, unlike the 76-column layout the client writes when it sends.
QString base64(const QByteArray &aZip)
{
    return QString::fromLatin1(aZip.toBase64());
}

} // namespace

class TestEFinans : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerThread> FSunucu;
    std::shared_ptr<TStandin> FStandin;
    QTemporaryDir FKlasor;

    CannedServer &sunucu() { return FSunucu->server(); }

    // Needs the running server for its address, so it must not be called before initTestCase().
    // The client code stands for a quote character too: ErpKodu has to be escaped once for XML in
    // the connector calls and for JSON and XML in the e-archive call.
    TeFinansAyari ayar(const QString &aYol = kYol)
    {
        TeFinansAyari a;
        a.WebAdres = sunucu().url(aYol) + QStringLiteral("?wsdl");
        a.Kullanici = QStringLiteral("eczane");
        a.Sifre = kSifre;
        a.VergiTcNo = QStringLiteral("1234567890");
        a.ErpKodu = QStringLiteral("KLM\"0001");
        // No pause between polls, so a send that polls up to the limit still ends quickly.
        // sendStoppedWhilePolling raises it.
        a.DurumSorguAraligiMs = 0;
        a.ZamanAsimiMs = 10000;
        return a;
    }
    // Always writes the same file and truncates it, so a second call replaces the invoice of the
    // first. The QFile closes when the function returns, so the content is on disk before the
    // client opens it.
    QString faturaDosyasi(const QByteArray &aIcerik)
    {
        const QString yol = FKlasor.filePath(QStringLiteral("fatura.xml"));
        QFile f(yol);
        // A QVERIFY cannot be used in a function that returns a value, and going on without the
        // file would only give misleading failures later.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the invoice file");
        f.write(aIcerik);
        return yol;
    }

private slots:
    void initTestCase()
    {
        FSunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
    }
    void init()
    {
        // Qt Test calls init() before each data row as well, so call counts start at zero and no
        // queued answer carries over.
        FStandin = std::make_shared<TStandin>();
        auto s = FStandin;
        sunucu().setResponder(kYol, [s](const QByteArray &b) { return (*s)(b); });
        sunucu().setResponder(kEArsivYol, [s](const QByteArray &b) { return (*s)(b); });
    }

    // The head line for line, empty user and password still written; the
    // Base64 layout at the line boundary; the digest.
    void envelopeHeadAndEncodings()
    {
        // User and password are null strings here, yet their elements must still be written,
        // empty. The expected lines include their trailing spaces, because the whole list is
        // compared.
        const QStringList bas = TeFinans::ZarfBasligi(false, QStringLiteral("urn:ns"), QString(), QString());
        const QStringList beklenen{
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>"),
            QStringLiteral("<soapenv:Envelope"),
            QStringLiteral(" xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "),
            QStringLiteral(" xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd\" "),
            QStringLiteral(" xmlns:wsu=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd\" "),
            QStringLiteral(" xmlns:ser=\"urn:ns\"> "),
            QStringLiteral("<soapenv:Header> "),
            QStringLiteral("  <wsse:Security> "),
            QStringLiteral("    <wsse:UsernameToken wsu:Id=\"SecurityToken-%1\"> ").arg(TeFinans::ConnectorTokenGuid),
            QStringLiteral("      <wsse:Username></wsse:Username> "),
            QStringLiteral("      <wsse:Password Type=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-"
                           "token-profile-1.0#PasswordText\"></wsse:Password> "),
            QStringLiteral("    </wsse:UsernameToken> "),
            QStringLiteral("  </wsse:Security> "),
            QStringLiteral("</soapenv:Header> "),
        };
        QCOMPARE(bas, beklenen);
        // Index 8 is the UsernameToken line. The first argument selects the e-archive token, and
        // the check after it makes sure that the two tokens differ at all.
        QVERIFY(TeFinans::ZarfBasligi(true, QStringLiteral("urn:ns"), {}, {})[8].contains(TeFinans::EArsivTokenGuid));
        QVERIFY(TeFinans::ConnectorTokenGuid != TeFinans::EArsivTokenGuid);
        // A password with XML characters does not break the head.
        QVERIFY(TeFinans::ZarfBasligi(false, QStringLiteral("urn:ns"), QStringLiteral("a"), kSifre)[10].contains(
            QStringLiteral(">S1fre&amp;&lt;gizli</wsse:Password>")));

        // 57 bytes give exactly 76 Base64 characters, one full line, and a full line is closed by
        // CR LF: 78 in all.
        const QString b57 = Entegrator::Base64Satirli(QByteArray(57, 'x'));
        QCOMPARE(b57.size(), 78);
        QVERIFY(b57.endsWith(QLatin1String("\r\n")));
        // One byte more starts a second line: 76 characters, CR LF, then four for the last byte,
        // 82 in all. The short last line gets no line break, so the text ends with the padding.
        const QString b58 = Entegrator::Base64Satirli(QByteArray(58, 'x'));
        QCOMPARE(b58.size(), 82);
        QCOMPARE(b58.mid(76, 2), QStringLiteral("\r\n"));
        QVERIFY(b58.endsWith(QLatin1String("==")));
        // Qt's decoder skips the line break, so the wrapped text must give back the same bytes.
        QCOMPARE(QByteArray::fromBase64(b58.toLatin1()), QByteArray(58, 'x'));
        // The digest is written in upper case hex, and the comparison depends on case.
        QCOMPARE(Entegrator::Md5Hex("abc"), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    }

    // States 1, 1, 3: three polls by object id, then the number; the request
    // carries the digest and the Base64; the diagnostic copy masks the password.
    void sendPollsUntilProcessed()
    {
        // 119 bytes, more than two full lines of 57, so the Base64 in the request really contains
        // line breaks.
        const QByteArray icerik = "<Invoice>" + QByteArray(100, 'a') + "</Invoice>";
        FStandin->sabit.insert(QStringLiteral("belgeGonderExt"),
                               cevap(QStringLiteral("belgeGonderExt"), QStringLiteral("<belgeOid>OID0000000000A1</belgeOid>")));
        // Only queued answers are set for the poll. A fourth poll would meet the 404, so the
        // client has to stop at state 3.
        for (int d : {1, 1})
            FStandin->sirada[QStringLiteral("gidenBelgeDurumSorgulaExt")].push_back(
                cevap(QStringLiteral("gidenBelgeDurumSorgulaExt"), durum(d)));
        FStandin->sirada[QStringLiteral("gidenBelgeDurumSorgulaExt")].push_back(
            cevap(QStringLiteral("gidenBelgeDurumSorgulaExt"), durum(3, 3)));

        // A Qt message handler is a plain function pointer, so its lambda cannot capture. The
        // target list and its lock are therefore static.
        QStringList gunluk;
        static QStringList *hedef = nullptr;
        hedef = &gunluk;
        static QMutex gunlukKilit;
        QLoggingCategory::setFilterRules(QStringLiteral("kalmora.soap.debug=true"));
        // The client logs from the worker thread, hence the lock. While this handler is installed,
        // messages of other categories are dropped.
        const QtMessageHandler onceki = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &c, const QString &m) {
            if (QLatin1String(c.category) == QLatin1String("kalmora.soap")) {
                const QMutexLocker l(&gunlukKilit);
                *hedef << m;
            }
        });
        const QString yol = faturaDosyasi(icerik);
        // The client is created inside the lambda so that it lives and blocks on the worker
        // thread; refusesGuiThread shows what happens otherwise.
        const TInvoiceResultDto r = onWorkerThread([&] {
            TeFinans c(ctEFatura, ayar());
            return c.SendEFaturaData(QStringLiteral("fatura.xml"), yol, kEttn);
        });
        // Put back before the first check: a failing QCOMPARE leaves the function, and a handler
        // still installed would write into the destroyed list.
        qInstallMessageHandler(onceki);
        QLoggingCategory::setFilterRules(QStringLiteral("kalmora.soap.debug=false"));

        QCOMPARE(r.Result, dpSuccessful);
        QCOMPARE(r.UUID, kEttn);
        // The number is known only from the poll; the answer to the send carries just an object
        // id.
        QCOMPARE(r.FaturaNo, QStringLiteral("ABC2026000000001"));
        QCOMPARE(FStandin->sayi(QStringLiteral("gidenBelgeDurumSorgulaExt")), 3);
        const QString gonderilen = QString::fromUtf8(FStandin->son(QStringLiteral("belgeGonderExt")));
        // The digest is taken over the file's bytes as they are, not over their Base64 form.
        QVERIFY(gonderilen.contains(QStringLiteral("<belgeHash>%1</belgeHash>").arg(Entegrator::Md5Hex(icerik))));
        QVERIFY(gonderilen.contains(QStringLiteral("<veri>%1</veri>").arg(Entegrator::Base64Satirli(icerik))));
        // When sending, the document number is the ETTN, since the invoice number is given by the
        // integrator later. Elements are separated by CR LF.
        QVERIFY(gonderilen.contains(QStringLiteral("<belgeNo>%1</belgeNo>\r\n<belgeTuru>FATURA_UBL</belgeTuru>\r\n"
                                                   "<belgeVersiyon>1.2</belgeVersiyon>").arg(kEttn)));
        QVERIFY(gonderilen.contains(QStringLiteral("<erpKodu>KLM&quot;0001</erpKodu>")));
        QVERIFY(gonderilen.contains(QStringLiteral(">S1fre&amp;&lt;gizli</wsse:Password>")));
        // The poll asks with the object id from the send's answer, not with the ETTN.
        const QString sorgu = QString::fromUtf8(FStandin->son(QStringLiteral("gidenBelgeDurumSorgulaExt")));
        QVERIFY(sorgu.contains(QStringLiteral("<belgeNo>OID0000000000A1</belgeNo>\r\n<belgeNoTipi>1.0</belgeNoTipi>")));
        // Sent envelopes were logged, never with the password.
        const QString hepsi = gunluk.join(QLatin1Char('\n'));
        // Shows first that the envelope was logged at all; without this the check on the password
        // would also pass on an empty log.
        QVERIFY(hepsi.contains(QStringLiteral("belgeGonderExt")));
        QVERIFY(!hepsi.contains(QStringLiteral("S1fre")));
    }

    // Stuck at 1 for every poll: success without a number after the last poll.
    void sendStuckAtReceived()
    {
        FStandin->sabit.insert(QStringLiteral("belgeGonderExt"),
                               cevap(QStringLiteral("belgeGonderExt"), QStringLiteral("<belgeOid>OID0000000000A1</belgeOid>")));
        // A fixed answer, so state 1 is returned however often the client asks.
        FStandin->sabit.insert(QStringLiteral("gidenBelgeDurumSorgulaExt"),
                               cevap(QStringLiteral("gidenBelgeDurumSorgulaExt"), durum(1)));
        const QString yol = faturaDosyasi("<Invoice/>");
        const TInvoiceResultDto r = onWorkerThread([&] {
            TeFinans c(ctEFatura, ayar());
            return c.SendEFaturaData(QStringLiteral("fatura.xml"), yol, kEttn);
        });
        // The document was accepted and only its processing is unfinished, so this is no error.
        // Empty UUID and FaturaNo tell the caller that the number still has to be asked for later.
        QCOMPARE(r.Result, dpSuccessful);
        QVERIFY(r.UUID.isEmpty());
        QVERIFY(r.FaturaNo.isEmpty());
        // The limit is 15 polls; with an interval of zero this takes no waiting time.
        QCOMPARE(FStandin->sayi(QStringLiteral("gidenBelgeDurumSorgulaExt")), 15);
    }

    // A stop asked during the poll ends the send at once.
    void sendStoppedWhilePolling()
    {
        FStandin->sabit.insert(QStringLiteral("belgeGonderExt"),
                               cevap(QStringLiteral("belgeGonderExt"), QStringLiteral("<belgeOid>OID0000000000A1</belgeOid>")));
        FStandin->sabit.insert(QStringLiteral("gidenBelgeDurumSorgulaExt"),
                               cevap(QStringLiteral("gidenBelgeDurumSorgulaExt"), durum(1)));
        const QString yol = faturaDosyasi("<Invoice/>");
        // Atomic, so the flag may be read from whichever thread the client calls the callback on.
        std::atomic<bool> dur = false;
        const bool durduruldu = onWorkerThread([&] {
            TeFinansAyari a = ayar();
            // With a minute between polls, a client that slept through the interval before looking
            // at the flag would hold the test up visibly.
            a.DurumSorguAraligiMs = 60000;
            TeFinans c(ctEFatura, a);
            c.Durduruldu = [&] { return dur.load(); };
            // The flag is set before the send starts, so the stop must be noticed before the first
            // poll, and the count below is zero.
            dur = true;
            try {
                c.SendEFaturaData(QStringLiteral("fatura.xml"), yol, kEttn);
            } catch (const ESoapDurduruldu &) {
                return true;
            }
            return false;
        });
        QVERIFY(durduruldu);
        QCOMPARE(FStandin->sayi(QStringLiteral("gidenBelgeDurumSorgulaExt")), 0);
    }

    void duplicateRefusal_data()
    {
        QTest::addColumn<QString>("oncekiEttn");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("aciklama");
        // The earlier document has the ETTN being sent, so the refusal only means that an earlier
        // attempt arrived, and the send counts as done.
        QTest::newRow("same invoice") << kEttn << int(dpSuccessful) << QString();
        // The earlier document is a different one, so the result is an error whose text names its
        // ETTN and number.
        QTest::newRow("another invoice") << QStringLiteral("11111111-2222-3333-4444-555555555555") << int(dpError)
                                         << QStringLiteral("Önce uuID = 11111111-2222-3333-4444-555555555555, "
                                                           "\"ABC2026000000001\" numaralı, fiş gönderilmelidir!");
    }
    // The integrator refuses a file it has had before and names the earlier
    // object id: the same invoice goes on with it, another one is named.
    void duplicateRefusal()
    {
        QFETCH(QString, oncekiEttn);
        QFETCH(int, sonuc);
        QFETCH(QString, aciklama);
        // The object id exists only inside the fault text. The client has to cut out
        // "OID00000000099" and leave the words that follow it.
        FStandin->sabit.insert(QStringLiteral("belgeGonderExt"),
                               hata(QStringLiteral("Bu dosya daha önce gönderilmiştir. OID: OID00000000099 ile kayıtlı.")));
        // The first query, the one that finds out whose document was sent before, gets the row's
        // ETTN. Later queries fall through to the fixed answer with kEttn.
        FStandin->sirada[QStringLiteral("gidenBelgeDurumSorgulaExt")].push_back(cevap(
            QStringLiteral("gidenBelgeDurumSorgulaExt"),
            QStringLiteral("<return><durum>3</durum><gonderimDurumu>3</gonderimDurumu><belgeNo>ABC2026000000001</belgeNo>"
                           "<ettn>%1</ettn></return>").arg(oncekiEttn)));
        FStandin->sabit.insert(QStringLiteral("gidenBelgeDurumSorgulaExt"),
                               cevap(QStringLiteral("gidenBelgeDurumSorgulaExt"), durum(3, 3)));
        const QString yol = faturaDosyasi("<Invoice/>");
        const TInvoiceResultDto r = onWorkerThread([&] {
            TeFinans c(ctEFatura, ayar());
            return c.SendEFaturaData(QStringLiteral("fatura.xml"), yol, kEttn);
        });
        QCOMPARE(int(r.Result), sonuc);
        QCOMPARE(r.ResultDescription, aciklama);
        // Proves that the query used the object id from the fault, since the send itself returned
        // none.
        QVERIFY(FStandin->son(QStringLiteral("gidenBelgeDurumSorgulaExt")).contains("<belgeNo>OID00000000099</belgeNo>"));
        if (sonuc == dpSuccessful)
            QCOMPARE(r.UUID, kEttn);
    }

    // The connector's Exception fault, an HTML page with status 200 and a
    // plain address: clear failures, nothing taken as sent.
    void sendFailures()
    {
        // Each part replaces the fixed answer or the settings of the one before and sends the same
        // file again.
        FStandin->sabit.insert(QStringLiteral("belgeGonderExt"), hata(QStringLiteral("Belge şemaya uygun değil")));
        const QString yol = faturaDosyasi("<Invoice/>");
        TInvoiceResultDto r = onWorkerThread([&] {
            TeFinans c(ctEFatura, ayar());
            return c.SendEFaturaData(QStringLiteral("fatura.xml"), yol, kEttn);
        });
        QCOMPARE(r.Result, dpError);
        // The integrator's text reaches the user as it is, with nothing put before or after it.
        QCOMPARE(r.ResultDescription, QStringLiteral("Belge şemaya uygun değil"));

        // Such a page arrives as an HTTP success, so the client must judge by the content and not
        // by the status.
        CannedServer::Answer html;
        html.body = "<html><body>Bakım çalışması</body></html>";
        html.contentType = "text/html; charset=utf-8";
        FStandin->sabit.insert(QStringLiteral("belgeGonderExt"), html);
        r = onWorkerThread([&] {
            TeFinans c(ctEFatura, ayar());
            return c.SendEFaturaData(QStringLiteral("fatura.xml"), yol, kEttn);
        });
        QCOMPARE(r.Result, dpError);
        QVERIFY2(r.ResultDescription.contains(QStringLiteral("SOAP cevabı değil")), qPrintable(r.ResultDescription));

        // The scheme is refused before the address is used. Names under .invalid never resolve, so
        // no host would be reached even if the client tried.
        r = onWorkerThread([&] {
            TeFinansAyari a = ayar();
            a.WebAdres = QStringLiteral("http://example.invalid/efatura/ws/connectorService?wsdl");
            TeFinans c(ctEFatura, a);
            return c.SendEFaturaData(QStringLiteral("fatura.xml"), yol, kEttn);
        });
        QCOMPARE(r.Result, dpError);
        QVERIFY2(r.ResultDescription.contains(QStringLiteral("https")), qPrintable(r.ResultDescription));

        // No address configured: no host is guessed.
        r = onWorkerThread([&] {
            TeFinansAyari a = ayar();
            // The message has to say that the address is missing, not that a connection failed.
            a.WebAdres.clear();
            TeFinans c(ctEFatura, a);
            return c.SendEFaturaData(QStringLiteral("fatura.xml"), yol, kEttn);
        });
        QCOMPARE(r.Result, dpError);
        QVERIFY2(r.ResultDescription.contains(QStringLiteral("adresi tanımlı değil")), qPrintable(r.ResultDescription));

        // An empty number is refused without a call.
        int kod = 99;
        // kod starts at 99 so that the last check can show that a refused call leaves it
        // untouched. The number passed is two blanks, which count as empty.
        QString izah, no, ref;
        const TEFinansResultBaseDto d = onWorkerThread([&] {
            TeFinans c(ctEFatura, ayar());
            return c.GidenBelgeDurumKontrolu_BOID(QStringLiteral("  "), false, kod, izah, no, ref, true);
        });
        QVERIFY(!d.Success);
        QCOMPARE(d.Description, QStringLiteral("e-Finans Belge Numarası bulunamadı!"));
        QCOMPARE(kod, 99);
    }

    // A call on the GUI thread is refused before anything is sent.
    void refusesGuiThread()
    {
        // Created and called directly on the test's main thread, without onWorkerThread. The zero
        // count shows that the exception comes before the request goes out.
        TeFinans c(ctEFatura, ayar());
        QVERIFY_THROWS_EXCEPTION(Exception, c.GetAvailableInvoices(0, {}, {}));
        QCOMPARE(FStandin->sayi(QStringLiteral("gelenBelgeleriListeleExt")), 0);
    }

    // Both rows bind their prefix to the same namespace, so a reader that searched for the text
    // "ns2:" would pass the first and fail the second.
    void checkCustomer_data()
    {
        QTest::addColumn<QString>("onek");
        QTest::newRow("ns2") << QStringLiteral("ns2");
        QTest::newRow("ns3") << QStringLiteral("ns3");
    }
    // Two aliases: two entries, the second with both; read by namespace
    // whatever the answer's prefix.
    void checkCustomer()
    {
        QFETCH(QString, onek);
        // One registered user with two active aliases. kayitZamani is year to second without
        // separators: 20240131101112 is read as 31 January 2024, 10:11:12.
        const QByteArray liste =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><liste><eFaturaKayitliKullanici><vknTckn>1234567890</vknTckn>"
            "<kayitZamani>20240131101112</kayitZamani><aktifEtiket><etiket>urn:mail:a@b.com</etiket></aktifEtiket>"
            "<aktifEtiket><etiket>urn:mail:c@d.com</etiket></aktifEtiket></eFaturaKayitliKullanici></liste>";
        // The list arrives as a file in a ZIP archive, the archive as Base64 inside the return
        // element.
        FStandin->sabit.insert(QStringLiteral("kayitliKullaniciListeleExtendedVknTckn"),
                               cevap(QStringLiteral("kayitliKullaniciListeleExtendedVknTckn"),
                                     QStringLiteral("<return>%1</return>").arg(base64(kalmora::test::zipArchive({{"liste.xml", liste}}))),
                                     onek));
        const TCustomerInfoResultDto r = onWorkerThread([&] {
            TeFinans c(ctEFatura, ayar());
            return c.CheckCustomer(QStringLiteral("1234567890"));
        });
        QCOMPARE(r.Result, dpSuccessful);
        // The entries build up: the first holds alias one, the second holds alias one and two
        // joined by a carriage return. Code that expects one alias per entry would misread the
        // second.
        QCOMPARE(r.CustomerList.size(), size_t(2));
        QCOMPARE(r.CustomerList[0].Alias, QStringLiteral("urn:mail:a@b.com"));
        QCOMPARE(r.CustomerList[1].Alias, QStringLiteral("urn:mail:a@b.com\rurn:mail:c@d.com"));
        QCOMPARE(r.CustomerList[1].RegisterTime, QDateTime(QDate(2024, 1, 31), QTime(10, 11, 12)));
        QVERIFY(r.CustomerList[0].IsExist);
        QVERIFY(FStandin->son(QStringLiteral("kayitliKullaniciListeleExtendedVknTckn"))
                    .contains("<vknTckn>1234567890</vknTckn>\r\n<urun>EFATURA</urun>"));
    }

    // tur picks the answer that checkCustomerFailures prepares: 0 a fault, 1 an HTTP error, 2 an
    // archive whose entry name leads out of its folder, 3 content that is no archive.
    void checkCustomerFailures_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("metin");
        // The expected text is the integrator's fault followed by the client's own sentence.
        QTest::newRow("fault") << 0 << QStringLiteral("Kayıt yok E-Fatura Mükellefi Değildir.");
        QTest::newRow("transport") << 1 << QStringLiteral("e-Fatura mükellefiyet sorgusu yapılamadı");
        QTest::newRow("entry ../x") << 2 << QStringLiteral("bir dosya adı değil");
        QTest::newRow("not zip") << 3 << QStringLiteral("ZIP arşivi okunamadı");
    }
    // Only the integrator's own fault says "not a registered user"; a check
    // that failed otherwise says so and lists nobody.
    void checkCustomerFailures()
    {
        QFETCH(int, tur);
        QFETCH(QString, metin);
        const QString islem = QStringLiteral("kayitliKullaniciListeleExtendedVknTckn");
        // Only this branch is an answer about the taxpayer. In the others the question stayed
        // open, and reporting "not registered" could lead to the wrong kind of document for that
        // customer.
        if (tur == 0)
            FStandin->sabit.insert(islem, hata(QStringLiteral("Kayıt yok")));
        else if (tur == 1)
            FStandin->sabit.insert(islem, soap("", 503));
        else if (tur == 2)
            FStandin->sabit.insert(islem, cevap(islem, QStringLiteral("<return>%1</return>")
                                                           .arg(base64(kalmora::test::zipArchive({{"../x", "<a/>"}})))));
        else
            FStandin->sabit.insert(islem, cevap(islem, QStringLiteral("<return>bm90IGEgemlw</return>")));
        const TCustomerInfoResultDto r = onWorkerThread([&] {
            TeFinans c(ctEFatura, ayar());
            return c.CheckCustomer(QStringLiteral("1234567890"));
        });
        QCOMPARE(r.Result, dpError);
        QVERIFY2(r.ResultDescription.contains(metin), qPrintable(r.ResultDescription));
        QVERIFY(r.CustomerList.empty());
        // The fault row is left out because its text is meant to contain these words.
        if (tur != 0)
            QVERIFY(!r.ResultDescription.contains(QStringLiteral("Mükellefi Değildir")));
    }

    void emptyAnswers_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("govde");
        QTest::addColumn<QString>("metin");
        // A valid envelope with an empty Body and status 200, so neither the XML reader nor the
        // HTTP status reports a problem.
        const QString bosZarf = QStringLiteral("<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body/></S:Envelope>");
        QTest::newRow("send, empty body") << "belgeGonderExt" << bosZarf << "belgeGonderExt cevabı boş";
        QTest::newRow("e-archive, empty body") << "faturaOlustur" << bosZarf << "faturaOlustur cevabı boş";
        // Here the response element is present but has no return inside, which must count as empty
        // just like the missing element.
        QTest::newRow("e-archive, answer without return")
            << "faturaOlustur"
            << "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:faturaOlusturResponse "
               "xmlns:ns2=\"http://service.earsiv.uut.cs.com.tr/\"/></S:Body></S:Envelope>"
            << "faturaOlustur cevabı boş";
        // A refusal code without text still has to give a usable message, so the code itself is
        // put into it.
        QTest::newRow("e-archive, other code without text")
            << "faturaOlustur"
            << "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:faturaOlusturResponse "
               "xmlns:ns2=\"http://service.earsiv.uut.cs.com.tr/\"><return><resultCode>AE00012</resultCode></return>"
               "</ns2:faturaOlusturResponse></S:Body></S:Envelope>"
            << "açıklama vermeden reddetti (sonuç kodu: AE00012)";
        QTest::newRow("e-archive cancel, empty body") << "faturaIptalEt" << bosZarf << "faturaIptalEt cevabı boş";
        QTest::newRow("user check, empty body") << "kayitliKullaniciListeleExtendedVknTckn" << bosZarf
                                                << "kayitliKullaniciListeleExtendedVknTckn cevabı boş";
        QTest::newRow("incoming list, empty body") << "gelenBelgeleriListeleExt" << bosZarf
                                                   << "gelenBelgeleriListeleExt cevabı boş";
    }
    // A well-formed answer that holds nothing is a failure with a text naming
    // the call: never a bare error, never a send, never "not a registered user".
    void emptyAnswers()
    {
        QFETCH(QString, islem);
        QFETCH(QString, govde);
        QFETCH(QString, metin);
        FStandin->sabit.insert(islem, soap(govde.toUtf8()));
        const QString yol = faturaDosyasi("<Invoice/>");
        // The calls return different result types, so the return type is spelled out and each
        // result is cut down to the shared base, which holds the two fields checked below.
        const TServiceResultBaseDto r = onWorkerThread([&]() -> TServiceResultBaseDto {
            // Chooses the client call that sends the operation named in the data row. An operation
            // without a branch here would end in CheckCustomer, so a new row may need a new
            // branch.
            if (islem == QLatin1String("belgeGonderExt"))
                return TeFinans(ctEFatura, ayar()).SendEFaturaData(QStringLiteral("fatura.xml"), yol, kEttn);
            if (islem == QLatin1String("faturaOlustur"))
                return TeFinans(ctEArsiv, ayar(kEArsivYol)).eArsiv_FaturaOlustur(yol, kEttn);
            if (islem == QLatin1String("faturaIptalEt"))
                return TeFinans(ctEArsiv, ayar(kEArsivYol)).eArsiv_FaturaIptal(QStringLiteral("EAR2026000000007"));
            if (islem == QLatin1String("gelenBelgeleriListeleExt"))
                return TeFinans(ctEFatura, ayar()).GetAvailableInvoices(0, {}, {});
            return TeFinans(ctEFatura, ayar()).CheckCustomer(QStringLiteral("1234567890"));
        });
        QCOMPARE(r.Result, dpError);
        QVERIFY2(r.ResultDescription.contains(metin), qPrintable(r.ResultDescription));
        QVERIFY(!r.ResultDescription.contains(QStringLiteral("Mükellefi Değildir")));
        // One call only: an empty answer is not retried.
        QCOMPARE(FStandin->sayi(islem), 1);
    }

    // The e-archive creation: JSON values escaped, the numbers from the answer.
    void eArchiveCreateAndCancel()
    {
        // Number and UUID are found by the key of each entry in resultExtra, not as elements of
        // their own.
        FStandin->sabit.insert(
            QStringLiteral("faturaOlustur"),
            soap(zarf(QStringLiteral("<ns2:faturaOlusturResponse xmlns:ns2=\"http://service.earsiv.uut.cs.com.tr/\"><return>"
                                     "<resultCode>AE00000</resultCode><resultText>İşlem başarılı</resultText><resultExtra>"
                                     "<entry><key>faturaNo</key><value>EAR2026000000007</value></entry>"
                                     "<entry><key>uuid</key><value>%1</value></entry></resultExtra></return>"
                                     "</ns2:faturaOlusturResponse>").arg(kEttn))));
        // A cancellation succeeds with a code different from that of a creation and without any
        // text. The client must accept it, although emptyAnswers expects code AE00012 without text
        // to be a refusal.
        FStandin->sabit.insert(
            QStringLiteral("faturaIptalEt"),
            soap(zarf(QStringLiteral("<ns2:faturaIptalEtResponse xmlns:ns2=\"http://service.earsiv.uut.cs.com.tr/\"><return>"
                                     "<resultCode>AE00091</resultCode></return></ns2:faturaIptalEtResponse>"))));
        const QString yol = faturaDosyasi("<Invoice/>");
        // The creation is a statement of its own, so it surely runs before the cancellation. Both
        // use one client, so the second call also shows that the client can be used again.
        const auto [olustur, iptal] = onWorkerThread([&] {
            TeFinans c(ctEArsiv, ayar(kEArsivYol));
            TInvoiceResultDto o = c.eArsiv_FaturaOlustur(yol, kEttn);
            return std::pair(std::move(o), c.eArsiv_FaturaIptal(QStringLiteral("EAR2026000000007")));
        });
        QCOMPARE(olustur.Result, dpSuccessful);
        QCOMPARE(olustur.FaturaNo, QStringLiteral("EAR2026000000007"));
        QCOMPARE(olustur.UUID, kEttn);
        QCOMPARE(iptal.Result, dpSuccessful);
        const QString istek = QString::fromUtf8(FStandin->son(QStringLiteral("faturaOlustur")));
        // The e-archive service has a token id of its own in the envelope head.
        QVERIFY(istek.contains(TeFinans::EArsivTokenGuid));
        // {"erpKodu":"KLM\"0001"} inside an element, XML-escaped in turn.
        QVERIFY2(istek.contains(QStringLiteral("&quot;erpKodu&quot;:&quot;KLM\\&quot;0001&quot;")), qPrintable(istek));
        QVERIFY(istek.contains(QStringLiteral("<belgeFormati>UBL</belgeFormati>\r\n<belgeIcerigi>")));
    }

    // The incoming list with its restriction, the download read from the
    // archive in memory, and a UUID that is no UUID names no file.
    void incomingListAndDownload()
    {
        // The second entry has a letter as its sequence and letters in its date. It must stay in
        // the list with sequence 0 and an invalid date, so one bad entry does not cost the others.
        FStandin->sabit.insert(QStringLiteral("gelenBelgeleriListeleExt"),
                               cevap(QStringLiteral("gelenBelgeleriListeleExt"),
                                     QStringLiteral("<return><ettn>%1</ettn><belgeNo>GLN2026000000001</belgeNo>"
                                                    "<gonderenVknTckn>9876543210</gonderenVknTckn><belgeSiraNo>41</belgeSiraNo>"
                                                    "<belgeTarihi>20260105</belgeTarihi></return><return><ettn>x</ettn>"
                                                    "<belgeSiraNo>a</belgeSiraNo><belgeTarihi>2026AB05</belgeTarihi></return>")
                                         .arg(kEttn)));
        const QByteArray ubl = "<Invoice/>";
        // The archive holds a single file named after the ETTN, the same name the download is
        // later read back under.
        FStandin->sabit.insert(QStringLiteral("gelenBelgeleriIndir"),
                               cevap(QStringLiteral("gelenBelgeleriIndir"),
                                     QStringLiteral("<return>%1</return>")
                                         .arg(base64(kalmora::test::zipArchive({{(kEttn + QStringLiteral(".xml")).toUtf8(), ubl}})))));
        // The folder is passed with its closing slash, and the file name is appended to it
        // directly.
        const QString klasor = FKlasor.path() + QLatin1Char('/');
        // Three calls on one client. The last passes "../x", which as part of a file name would
        // point outside the folder.
        const auto [liste, indir, kotu] = onWorkerThread([&] {
            TeFinans c(ctEFatura, ayar());
            TInvoiceInfoResultDto l = c.GetAvailableInvoices(40, {}, {});
            TEFinansResultBaseDto i = c.EFaturaIndir(klasor, kEttn);
            return std::tuple(std::move(l), std::move(i), c.EFaturaIndir(klasor, QStringLiteral("../x")));
        });
        QCOMPARE(liste.InvoiceList.size(), size_t(2));
        QCOMPARE(liste.InvoiceList[0].BelgeSiraNo, 41);
        QCOMPARE(liste.InvoiceList[0].FaturaTarih.date(), QDate(2026, 1, 5));
        QCOMPARE(liste.InvoiceList[1].BelgeSiraNo, 0);
        QVERIFY(!liste.InvoiceList[1].FaturaTarih.isValid());
        // The last known sequence goes out as given, 40, and the entry that comes back is 41.
        QVERIFY(FStandin->son(QStringLiteral("gelenBelgeleriListeleExt")).contains("<sonAlinanBelgeSiraNumarasi>40<"));
        QVERIFY(indir.Success);
        QFile f(klasor + kEttn + QStringLiteral(".xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ubl);
        QVERIFY(!kotu.Success);
        // Two downloads were asked for and one was sent, so the bad UUID was refused before the
        // request.
        QCOMPARE(FStandin->sayi(QStringLiteral("gelenBelgeleriIndir")), 1);
        QVERIFY(FStandin->son(QStringLiteral("gelenBelgeleriIndir")).contains("<ser:gelenBelgeleriIndir id=\"1\">"));

        // Neither a date nor a sequence: no restriction.
        onWorkerThread([&] { return TeFinans(ctEFatura, ayar()).GetAvailableInvoices(0, {}, {}).InvoiceList.size(); });
        // The newest listing request, the one without a date or sequence. An element sent with 0
        // or empty could be read as a restriction, so both have to be missing.
        const QByteArray son = FStandin->son(QStringLiteral("gelenBelgeleriListeleExt"));
        QVERIFY(!son.contains("sonAlinanBelgeSiraNumarasi") && !son.contains("gelisTarihi"));
    }

    // The full receive: every entry fetched and read, a commercial one with
    // its reply state, an entry without a document left out, progress told.
    void fullReceive()
    {
        const QString u1 = QStringLiteral("11111111-0000-0000-0000-000000000001");
        const QString u2 = QStringLiteral("22222222-0000-0000-0000-000000000002");
        const QString u3 = QStringLiteral("33333333-0000-0000-0000-000000000003");
        // A small invoice with just the header fields the receive needs. It has no sequence, so
        // BelgeSiraNo in the result can only come from the list entry.
        auto ubl = [](const QString &u, const QString &profil) {
            return QStringLiteral("<Invoice xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">"
                                  "<cbc:UUID>%1</cbc:UUID><cbc:ID>GLN%1</cbc:ID><cbc:IssueDate>2026-02-01</cbc:IssueDate>"
                                  "<cbc:ProfileID>%2</cbc:ProfileID></Invoice>").arg(u, profil).toUtf8();
        };
        auto zipli = [](const QString &u, const QByteArray &b) {
            return cevap(QStringLiteral("gelenBelgeleriIndir"),
                         QStringLiteral("<return>%1</return>")
                             .arg(base64(kalmora::test::zipArchive({{(u + QStringLiteral(".xml")).toUtf8(), b}}))));
        };
        FStandin->sabit.insert(QStringLiteral("gelenBelgeleriListeleExt"),
                               cevap(QStringLiteral("gelenBelgeleriListeleExt"),
                                     QStringLiteral("<return><ettn>%1</ettn><belgeSiraNo>7</belgeSiraNo><belgeNo>A</belgeNo></return>"
                                                    "<return><ettn>%2</ettn><belgeSiraNo>8</belgeSiraNo><belgeNo>B</belgeNo></return>"
                                                    "<return><ettn>%3</ettn><belgeSiraNo>9</belgeSiraNo><belgeNo>C</belgeNo></return>")
                                         .arg(u1, u2, u3)));
        // The reference stays valid only while no other key is added to sirada, because a QHash
        // may move its values on insert. The three answers are used in list order, so the client
        // has to fetch in that order too.
        auto &indir = FStandin->sirada[QStringLiteral("gelenBelgeleriIndir")];
        indir.push_back(zipli(u1, ubl(u1, QStringLiteral("TICARIFATURA"))));
        // The second document comes back empty. It is left out of the result, and the receive as a
        // whole still succeeds.
        indir.push_back(cevap(QStringLiteral("gelenBelgeleriIndir"), QStringLiteral("<return></return>")));
        indir.push_back(zipli(u3, ubl(u3, QStringLiteral("TEMELFATURA"))));
        // Answers the reply query for the commercial invoice; yanitDurumu 1 becomes code 6, a
        // refusal received.
        FStandin->sabit.insert(QStringLiteral("gelenBelgeDurumSorgula"),
                               cevap(QStringLiteral("gelenBelgeDurumSorgula"),
                                     QStringLiteral("<return><yanitDurumu>1</yanitDurumu></return>")));
        QStringList ilerleme;
        const TInvoiceInfoResultDto r = onWorkerThread([&] {
            TeFinans c(ctEFatura, ayar());
            // The callback gets the total first and the index second, and the text turns them
            // round: "0/3" for the first of three. It runs on the worker thread, and ilerleme is
            // read only after that work has ended.
            c.ProcOfServiceProgress = [&](int n, int i, const QString &m) { ilerleme << QStringLiteral("%1/%2 %3").arg(i).arg(n).arg(m); };
            return c.GetIncomingInvoicesByIssueDate(0, QDate(2026, 2, 1), QDate(2026, 2, 3));
        });
        QCOMPARE(r.Result, dpSuccessful);
        QCOMPARE(r.InvoiceList.size(), size_t(2));
        QCOMPARE(r.InvoiceList[0].UUID, u1);
        QCOMPARE(r.InvoiceList[0].BelgeSiraNo, 7);
        QCOMPARE(r.InvoiceList[0].DurumKodu, 6);
        QCOMPARE(r.InvoiceList[0].Durum, QStringLiteral("Red cevabı geldi."));
        QCOMPARE(r.InvoiceList[1].UUID, u3);
        // A basic invoice needs no reply, so its code 4 is set without a query. That is why the
        // query count below is 1 and not 2.
        QCOMPARE(r.InvoiceList[1].DurumKodu, 4);
        QCOMPARE(r.InvoiceList[1].Durum, QStringLiteral("Yanıt gerekmiyor."));
        QCOMPARE(FStandin->sayi(QStringLiteral("gelenBelgeDurumSorgula")), 1);
        // Progress counts from zero and includes B, the entry that is left out of the result.
        QCOMPARE(ilerleme, (QStringList{QStringLiteral("0/3 Fatura No : A"), QStringLiteral("1/3 Fatura No : B"),
                                        QStringLiteral("2/3 Fatura No : C")}));
        // The days are widened to whole ones: the start becomes midnight and the end 23:59:59,
        // written down to milliseconds without separators. 3 February turns into
        // 20260203235959000.
        const QByteArray liste = FStandin->son(QStringLiteral("gelenBelgeleriListeleExt"));
        QVERIFY(liste.contains("<gelisTarihiBaslangic>20260201000000000</gelisTarihiBaslangic>\r\n"
                               "<gelisTarihiBitis>20260203235959000</gelisTarihiBitis>\r\n<onayDurum>HEPSI</onayDurum>"));
        QVERIFY(liste.contains("<belgeTuru>FATURA</belgeTuru>\r\n<donusTipiVersiyon>2.0</donusTipiVersiyon>"));

        // No entry: success with the text.
        FStandin->sabit.insert(QStringLiteral("gelenBelgeleriListeleExt"), cevap(QStringLiteral("gelenBelgeleriListeleExt"), QString()));
        const TInvoiceInfoResultDto bos = onWorkerThread(
            [&] { return TeFinans(ctEFatura, ayar()).GetIncomingInvoicesByIssueDate(0, QDate(2026, 2, 1), QDate(2026, 2, 3)); });
        // A response element without entries means that nothing arrived and is a success. It
        // differs from the empty Body in emptyAnswers, where the answer itself is missing.
        QCOMPARE(bos.Result, dpSuccessful);
        QCOMPARE(bos.ResultDescription, QStringLiteral("Tarih arası gelen fatura bulunamadı."));
    }

    void ublHeader_data()
    {
        QTest::addColumn<QByteArray>("belge");
        // A template in which %1 is the prefix of the basic elements, %3 that of the aggregates
        // and %2 the UUID. The date has no leading zeros, and the TCKN stands before the VKN, so a
        // reader that takes the first identification fails.
        const QByteArray govde =
            "<%1UUID>%2</%1UUID><%1ID>ABC2026000000009</%1ID><%1IssueDate>2026-1-7</%1IssueDate>"
            "<%1ProfileID>TICARIFATURA</%1ProfileID><%1InvoiceTypeCode>SATIS</%1InvoiceTypeCode>"
            "<%3AccountingSupplierParty><%3Party><%3PartyIdentification><%1ID schemeID=\"TCKN\">11111111111</%1ID>"
            "</%3PartyIdentification><%3PartyIdentification><%1ID schemeID=\"VKN\">9876543210</%1ID>"
            "</%3PartyIdentification><%3PartyName><%1Name>Ecza Deposu Ş.&amp;Ğ.</%1Name></%3PartyName></%3Party>"
            "</%3AccountingSupplierParty><%3LegalMonetaryTotal><%1PayableAmount currencyID=\"TRY\">1180.50"
            "</%1PayableAmount></%3LegalMonetaryTotal>";
        // The argument order follows the placeholder numbers, so the UUID stands between the two
        // prefixes.
        auto yap = [&](const QString &b, const QString &a, const QByteArray &bas) {
            return bas + QString::fromUtf8(govde).arg(b, kEttn, a).toUtf8() + "</Invoice>";
        };
        // Binds both pairs of prefixes to the same two namespaces, so the first two rows differ
        // only in the prefix their elements use.
        const QByteArray ns = "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\" "
                              "xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\" "
                              "xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\" "
                              "xmlns:ns2=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\" "
                              "xmlns:ns3=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\">";
        QTest::newRow("cbc/cac") << yap(QStringLiteral("cbc:"), QStringLiteral("cac:"), ns);
        QTest::newRow("ns2/ns3") << yap(QStringLiteral("ns2:"), QStringLiteral("ns3:"), ns);
        // No namespace is declared at all, so the reader must also accept elements by their bare
        // names.
        QTest::newRow("no prefix") << yap(QString(), QString(), "<Invoice>");
        QByteArray iso = yap(QStringLiteral("cbc:"), QStringLiteral("cac:"), ns);
        // The text is encoded anew and the declaration put in front. Ş and Ğ are single bytes in
        // this encoding and not valid UTF-8, so the name comes out right only if the reader
        // follows the declaration.
        QStringEncoder turkce("ISO-8859-9");
        iso = "<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>" + QByteArray(turkce.encode(QString::fromUtf8(iso)));
        QTest::newRow("ISO-8859-9") << iso;
    }
    // The header of a received invoice whatever its prefixes and encoding;
    // the VKN wins over the TCKN.
    void ublHeader()
    {
        QFETCH(QByteArray, belge);
        TInvoiceInfoDto d;
        MapXMLToInvoiceDto(belge, d);
        QCOMPARE(d.UUID, kEttn);
        QCOMPARE(d.FaturaNo, QStringLiteral("ABC2026000000009"));
        // 2026-1-7 must be read as 7 January although month and day have one digit.
        QCOMPARE(d.FaturaTarih.date(), QDate(2026, 1, 7));
        QCOMPARE(d.Senaryo, QStringLiteral("TICARIFATURA"));
        QCOMPARE(d.FaturaTipi, QStringLiteral("SATIS"));
        QCOMPARE(d.GonderenVergiNo, QStringLiteral("9876543210"));
        QCOMPARE(d.Firma, QStringLiteral("Ecza Deposu Ş.&Ğ."));
        // The total stays text with a decimal point, the form AddUpdateFatura of the document
        // store accepts.
        QCOMPARE(d.ToplamTutar, QStringLiteral("1180.50"));
    }

    // The reply document line for line where it matters, its values escaped
    // so that it stays well formed, and its sending as an application response.
    void replyDocument()
    {
        // The prefixes are not declared in this invoice, so a strict namespace reader could not be
        // used on it. The line break before the customer's PartyName is there to show that the
        // party is taken over character for character.
        const QString fatura = QStringLiteral(
            "<Invoice><cac:AccountingSupplierParty><cac:Party><cac:PartyName><cbc:Name>DEPO</cbc:Name></cac:PartyName>"
            "</cac:Party></cac:AccountingSupplierParty><cac:AccountingCustomerParty><cac:Party>\r\n<cac:PartyName>"
            "<cbc:Name>ECZANE</cbc:Name></cac:PartyName></cac:Party></cac:AccountingCustomerParty></Invoice>");
        // The dates are the reply's own, 2 March, and the invoice's, 27 February; false makes it a
        // refusal. Note and district carry XML characters.
        const QStringList l = TeFinans::YanitBelgesi(fatura, QStringLiteral("YANIT-UUID"), kEttn,
                                                     QStringLiteral("Fiyat <yanlış> & \"eksik\""), QDate(2026, 3, 2),
                                                     QDate(2026, 2, 27), false, QStringLiteral("Kadıköy & Moda"),
                                                     QStringLiteral("İstanbul"));
        // The indexes below rely on this fixed number of lines, so adding or removing a line in
        // the reply moves all that follow it.
        QCOMPARE(l.size(), 73);
        QCOMPARE(l[1], QStringLiteral("<ApplicationResponse"));
        QVERIFY(l[4].contains(QStringLiteral("ApplicationResponse-2  ../xsdrt/maindoc/UBL-ApplicationResponse-2.1.xsd")));
        QVERIFY(l[9].endsWith(QLatin1String(" >")));
        QCOMPARE(l[16], QStringLiteral("</ext:UBLExtensions><cbc:UBLVersionID>2.1</cbc:UBLVersionID>"));
        QCOMPARE(l[21], QStringLiteral("<cbc:IssueDate>2026-03-02</cbc:IssueDate>"));
        QCOMPARE(l[22], QStringLiteral("<cbc:Note>Fiyat &lt;yanlış&gt; &amp; &quot;eksik&quot;</cbc:Note>"));
        QCOMPARE(l[30], QStringLiteral("<cbc:CitySubdivisionName>Kadıköy &amp; Moda</cbc:CitySubdivisionName>"));
        // The roles turn round in a reply: the invoice's customer, ECZANE, comes first as the one
        // who answers, and the supplier, DEPO, follows.
        QCOMPARE(l[44], QStringLiteral("\r\n<cac:PartyName><cbc:Name>ECZANE</cbc:Name></cac:PartyName>"));
        QCOMPARE(l[47], QStringLiteral("<cac:PartyName><cbc:Name>DEPO</cbc:Name></cac:PartyName>"));
        QCOMPARE(l[52], QStringLiteral("<cbc:ResponseCode>RED</cbc:ResponseCode>"));
        QCOMPARE(l[57], QStringLiteral("<cbc:IssueDate>2026-02-27</cbc:IssueDate>"));
        QCOMPARE(l.last(), QStringLiteral("</ApplicationResponse>"));
        // Well formed whatever the note held, and valid by the UBL 2.1 schema.
        QVERIFY_THROWS_NO_EXCEPTION(TXmlBelge::Oku(l.join(QStringLiteral("\r\n")).toUtf8()));
        // An empty text means that the document is valid; otherwise the text is the reason, and
        // QVERIFY2 prints it.
        const QString sema = UblYazici::YanitSemaHatasi(l.join(QStringLiteral("\r\n")).toUtf8());
        QVERIFY2(sema.isEmpty(), qPrintable(sema));
        // Without party elements the parties are empty.
        const QStringList yalin = TeFinans::YanitBelgesi(QStringLiteral("<Invoice/>"), QStringLiteral("U"), kEttn, {},
                                                         QDate(2026, 3, 2), QDate(2026, 2, 27), true, {}, {});
        // The party's line is kept but empty, so the response code is still found at index 52. The
        // schema accepts the reply even so.
        QCOMPARE(yalin[44], QString());
        QCOMPARE(yalin[52], QStringLiteral("<cbc:ResponseCode>KABUL</cbc:ResponseCode>"));
        QCOMPARE(UblYazici::YanitSemaHatasi(yalin.join(QStringLiteral("\r\n")).toUtf8()), QString());

        // KabulRedGonder gets a folder and a file name and reads the parties from that file, so
        // the invoice has to be written before the call.
        const QString yol = faturaDosyasi(fatura.toUtf8());
        FStandin->sabit.insert(QStringLiteral("belgeGonderExt"),
                               cevap(QStringLiteral("belgeGonderExt"), QStringLiteral("<belgeOid>OID0000000000B2</belgeOid>")));
        const TEFinansGidenBelgeDto r = onWorkerThread([&] {
            return TeFinans(ctEFatura, ayar()).KabulRedGonder(QStringLiteral("fatura.xml"), FKlasor.path() + QLatin1Char('/'),
                                                              kEttn, QStringLiteral("a & b"), QDate(2026, 2, 27), true);
        });
        QVERIFY(r.Success);
        QCOMPARE(r.BelgeOid, QStringLiteral("OID0000000000B2"));
        // The reply goes through the same operation as an invoice and is told apart by its
        // document type.
        const QByteArray istek = FStandin->son(QStringLiteral("belgeGonderExt"));
        QVERIFY(istek.contains("<belgeNo>" + kEttn.toUtf8() + "</belgeNo>\r\n<belgeTuru>UYGULAMA_YANITI_UBL</belgeTuru>"));
        // A reply refused as sent before says so.
        FStandin->sabit.insert(QStringLiteral("belgeGonderExt"),
                               hata(QStringLiteral("Bu dosya daha önce gönderilmiştir. OID: OID00000000099")));
        const TEFinansGidenBelgeDto tekrar = onWorkerThread([&] {
            return TeFinans(ctEFatura, ayar()).KabulRedGonder(QStringLiteral("fatura.xml"), FKlasor.path() + QLatin1Char('/'),
                                                              kEttn, QString(), QDate(2026, 2, 27), true);
        });
        // An invoice refused as a duplicate can go on with its earlier object id, but a repeated
        // reply is a failure with a text of its own.
        QVERIFY(!tekrar.Success);
        QCOMPARE(tekrar.Description, QStringLiteral("Bu belge daha önceden cevaplanmıştır. Durum sorgulama yapabilirsiniz"));
        // A reply the schema refuses (a party element UBL has not) is not sent.
        const QByteArray onceki = FStandin->son(QStringLiteral("belgeGonderExt"));
        // Replaces the invoice under the same name. Its party content is copied into the reply as
        // it is, so the unknown element gets there too and makes the schema check fail.
        faturaDosyasi("<Invoice><cac:AccountingSupplierParty><cac:Party><cbc:Hesap>DEPO</cbc:Hesap></cac:Party>"
                      "</cac:AccountingSupplierParty></Invoice>");
        const TEFinansGidenBelgeDto bozuk = onWorkerThread([&] {
            return TeFinans(ctEFatura, ayar()).KabulRedGonder(QStringLiteral("fatura.xml"), FKlasor.path() + QLatin1Char('/'),
                                                              kEttn, QString(), QDate(2026, 2, 27), false);
        });
        QVERIFY(!bozuk.Success);
        // Only the start is compared, because the rest of the text depends on what the schema
        // check reports.
        QVERIFY2(bozuk.Description.startsWith(QStringLiteral("Yanıt belgesi UBL 2.1 şemasına uymuyor")),
                 qPrintable(bozuk.Description));
        // The last request is still the earlier one. A reply built from the changed invoice would
        // have had a different body, so nothing new was sent.
        QCOMPARE(FStandin->son(QStringLiteral("belgeGonderExt")), onceki);
    }

    void ublHeaderRefusals()
    {
        TInvoiceInfoDto d;
        // Month 13 is an error here, while a bad date in the incoming list only leaves that
        // entry's date invalid.
        QVERIFY_THROWS_EXCEPTION(Exception, MapXMLToInvoiceDto("<Invoice><IssueDate>2026-13-40</IssueDate></Invoice>", d));
        // Text that is no XML at all must end in the same exception type, so a caller needs a
        // single handler for both.
        QVERIFY_THROWS_EXCEPTION(Exception, MapXMLToInvoiceDto("not xml", d));
    }
};

// Runs on a QCoreApplication without a display; its main thread is the one refusesGuiThread relies
// on. The moc include has to follow because the test class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestEFinans)
#include "tst_efinans.moc"
