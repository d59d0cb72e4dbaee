// The Digital Planet client against a scripted stand-in on 127.0.0.1 over
// TLS: a login per call with the ticket first in every request, the SOAP
// action, the invoice already at the integrator (states 29 and 34, same and
// other UUID), an empty ticket, ServiceResult Error, two aliases, a
// transport failure, a document in ISO-8859-9, and password and ticket kept
// out of the diagnostic copies.

#include "edoc/DigitalPlanetService.h"

#include "tests/harness/DigitalPlanetCevabi.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/WorkerThread.h"
#include "tests/harness/ZipArchive.h"

#include <QMutex>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using kalmora::test::CannedServer;
using kalmora::test::onWorkerThread;
using kalmora::test::ServerThread;
using kalmora::test::TestCertificate;

namespace {

// Both sides use this path: ayar() builds the client's address from it and the scripted answers
// are registered under it. Every operation shares it, so answers are told apart by their SOAP
// action alone.
const QString kYol = QStringLiteral("/IntegrationService.asmx");
// Ends in a slash because the tests form the SOAP action by joining it directly to the operation
// name. The client gets the same text as AdAlani, so a change here moves both sides together.
const QString kNs = QStringLiteral("http://tempuri.org/");
const QString kUuid = QStringLiteral("5E0C1C62-0B7A-4F34-9C1B-3D2A7F6E8B10");

CannedServer::Answer cevap(const QString &aIslem, const QString &aIcerik)
{
    return kalmora::test::DigitalPlanetCevabi(aIslem, aIcerik);
}

// One InvoiceStateResult as found inside a send answer. Its own ServiceResult is Error whatever
// the code, so a row that expects success can reach it only through StatusCode and UUID. The
// chained arg calls fill %1, %2 and %3 in that order, although %3 stands first in the text.
QString durum(const QString &aUuid, int aKod, const QString &aAciklama = {})
{
    return QStringLiteral("<InvoiceStateResult><ServiceResult>Error</ServiceResult><ServiceResultDescription>%3"
                          "</ServiceResultDescription><UUID>%1</UUID><InvoiceId>DPF2026000000004</InvoiceId>"
                          "<StatusCode>%2</StatusCode></InvoiceStateResult>")
        .arg(aUuid)
        .arg(aKod)
        .arg(aAciklama);
}

} // namespace

// Each test row runs in the same order: script the answers, run the client on a worker thread,
// then check the result and the requests the server recorded. Request counts are meaningful only
// because init() gives each row a new server.
class TestDigitalPlanet : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerThread> FSunucu;
    // Lives as long as the test object, so files written by one row are still there in the next.
    // Tests that depend on the content therefore rewrite their file first.
    QTemporaryDir FKlasor;

    CannedServer &sunucu() { return FSunucu->server(); }
    // Must be called after init(), since the address is taken from the server of the current row.
    // The password holds an ampersand so that it has a plain and an XML-escaped form;
    // invoiceInItsEncoding looks for both in the log.
    TDigitalPlanetAyari ayar()
    {
        TDigitalPlanetAyari a;
        a.FirmaKodu = QStringLiteral("ECZ01");
        a.UserName = QStringLiteral("eczaci");
        a.Password = QStringLiteral("Gizli&Parola1");
        a.Adres = sunucu().url(kYol);
        a.AdAlani = kNs;
        a.ZamanAsimiMs = 10000;
        return a;
    }
    // Scripts the login and has to run before the client's first call. One registration answers
    // every login of the row: alreadyAtIntegrator counts two of them after a single giris().
    void giris(const QString &aBilet = QStringLiteral("BILET-42"))
    {
        sunucu().setSoapAnswer(kYol, kNs + QStringLiteral("GetFormsAuthenticationTicket"),
                               cevap(QStringLiteral("GetFormsAuthenticationTicket"), aBilet));
    }
    // Counts the requests the current server has received for one operation. Each comparison adds
    // 0 or 1, and an operation never called gives 0, which is how the tests prove that nothing was
    // sent.
    int sayi(const QString &aIslem)
    {
        int n = 0;
        for (const QByteArray &r : sunucu().rawRequests())
            n += CannedServer::soapAction(r) == kNs + aIslem;
        return n;
    }
    // Writes the same small invoice under the same name each time. The local QFile closes on
    // return, so the bytes are on disk before the client opens the path. A failure ends the run
    // with qFatal, because QVERIFY returns without a value and cannot be used in a function that
    // returns a string.
    QString faturaDosyasi()
    {
        const QString yol = FKlasor.filePath(QStringLiteral("f.xml"));
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write");
        f.write("<Invoice/>");
        return yol;
    }

private slots:
    void initTestCase() { FSunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls); }
    // Qt Test calls this before every test function and every data row, so recorded requests and
    // leftover queued answers do not pass from one row to the next.
    void init() { FSunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls); }

    void alreadyAtIntegrator_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("onlarin");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("aciklama");
        // The space and the tab around the UUID must not count as a difference: the row still
        // expects success, and the result carries the UUID without them.
        QTest::newRow("29 same") << 29 << (QStringLiteral(" ") + kUuid + QStringLiteral("\t")) << int(dpSuccessful)
                                 << QStringLiteral("Başarılı");
        QTest::newRow("34 same") << 34 << kUuid << int(dpSuccessful) << QStringLiteral("Başarılı");
        // The same state 29 under another UUID means that a different document is in the way. The
        // result is an error whose text names that document's UUID and number, both taken from the
        // nested state.
        QTest::newRow("29 other") << 29 << QStringLiteral("AAAAAAAA-0000-0000-0000-000000000000") << int(dpError)
                                  << QStringLiteral("Önce UUID = AAAAAAAA-0000-0000-0000-000000000000, "
                                                    "\"DPF2026000000004\" numaralı, fatura gönderilmelidir!");
        // State 12 is not one of the two states that mean the invoice is already there, so even a
        // matching UUID gives an error. The top description is empty, and the message must come
        // from the description inside the InvoiceStateResult.
        QTest::newRow("other state, empty top text") << 12 << kUuid << int(dpError) << QStringLiteral("Alıcı kapalı");
    }
    // The integrator holds this invoice already: its state gives the number.
    // One login per call, the ticket first in every request.
    void alreadyAtIntegrator()
    {
        QFETCH(int, kod);
        QFETCH(QString, onlarin);
        QFETCH(int, sonuc);
        QFETCH(QString, aciklama);
        giris();
        // The outer answer is an Error with an empty description in every row. Only the nested
        // state built by durum() differs, so the client has to read that to decide the outcome.
        sunucu().setSoapAnswer(kYol, kNs + QStringLiteral("SendUBLInvoice"),
                               cevap(QStringLiteral("SendUBLInvoice"),
                                     QStringLiteral("<Invoices>%1</Invoices><ServiceResult>Error</ServiceResult>"
                                                    "<ServiceResultDescription></ServiceResultDescription>")
                                         .arg(durum(onlarin, kod, QStringLiteral("Alıcı kapalı")))));
        // Registered for the error rows as well, so their count of 0 shows that the client chose
        // not to ask, not that it asked and got no answer.
        sunucu().setSoapAnswer(kYol, kNs + QStringLiteral("CheckInvoiceState"),
                               cevap(QStringLiteral("CheckInvoiceState"),
                                     QStringLiteral("<ServiceResult>Successful</ServiceResult><UUID>%1</UUID>"
                                                    "<InvoiceId>DPF2026000000004</InvoiceId><StatusCode>30</StatusCode>")
                                         .arg(kUuid)));
        const QString yol = faturaDosyasi();
        // The service is built, used and destroyed on the worker thread; only the finished result
        // comes back for the checks.
        const TInvoiceResultDto r = onWorkerThread([&] {
            TDigitalPlanetService s(ayar());
            return s.SendEFaturaData(yol, QStringLiteral("urn:mail:defaultpk@x.com"), kUuid);
        });
        QCOMPARE(int(r.Result), sonuc);
        QCOMPARE(r.ResultDescription, aciklama);
        if (sonuc == dpSuccessful) {
            QCOMPARE(r.UUID, kUuid);
            QCOMPARE(r.FaturaNo, QStringLiteral("DPF2026000000004"));
            // Two logins belong to two calls, one for SendUBLInvoice and one for
            // CheckInvoiceState. A ticket kept between calls would give 1 here.
            QCOMPARE(sayi(QStringLiteral("GetFormsAuthenticationTicket")), 2);
            QCOMPARE(sayi(QStringLiteral("CheckInvoiceState")), 1);
        } else {
            QCOMPARE(sayi(QStringLiteral("CheckInvoiceState")), 0);
        }
        // Request 0 is the login, so the send is request 1. If fewer requests arrived, value(1)
        // yields an empty array and the next comparison fails instead of reading past the end of
        // the list.
        const QByteArray gonder = sunucu().rawRequests().value(1);
        QCOMPARE(CannedServer::soapAction(gonder), kNs + QStringLiteral("SendUBLInvoice"));
        QVERIFY(gonder.contains("<Ticket>BILET-42</Ticket>"));
        QVERIFY(gonder.contains("<InvoiceRawData>" + QByteArray("<Invoice/>").toBase64() + "</InvoiceRawData>"));
        QVERIFY(gonder.contains("<ReceiverPostboxName>urn:mail:defaultpk@x.com</ReceiverPostboxName>"));
    }

    void sendAnswers_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("icerik");
        QTest::addColumn<bool>("gitti");
        QTest::addColumn<QString>("metin");
        // Both send operations go through the same answers, so e-invoice and e-archive are held to
        // one rule. The operation name leads each row name to keep the rows apart.
        for (const QString islem : {QStringLiteral("SendUBLInvoice"), QStringLiteral("SendEArchiveData")}) {
            const QByteArray ad = islem.toLatin1();
            QTest::newRow((ad + ", empty result").constData())
                << islem << QString() << false << QStringLiteral("Servise Gönderilemedi: Digital Planet servisinin %1 cevabı boş").arg(islem);
            // The UUID and InvoiceId elements are present but empty. Having the elements is not
            // enough: a Warning counts as sent only when they hold values.
            QTest::newRow((ad + ", Warning naming nothing").constData())
                << islem
                << QStringLiteral("<Invoices><InvoiceStateResult><UUID></UUID><InvoiceId></InvoiceId></InvoiceStateResult>"
                                  "</Invoices><ServiceResult>Warning</ServiceResult>")
                << false << QStringLiteral("beklenmeyen bir sonuç bildirdi (Warning)");
            // With no ServiceResult at all the outcome is unknown, so it counts as a failure and
            // the text says that the result is missing.
            QTest::newRow((ad + ", no state, nothing named").constData())
                << islem << QStringLiteral("<ServiceResultDescription>?</ServiceResultDescription>") << false
                << QStringLiteral("(sonuç yok)");
            QTest::newRow((ad + ", Error without any text").constData())
                << islem << QStringLiteral("<ServiceResult>Error</ServiceResult>") << false
                << QStringLiteral("%1 isteğini açıklama vermeden reddetti").arg(islem);
            // A Warning that carries the UUID and the number is an accepted document. The caller
            // sees the same success text as for Successful.
            QTest::newRow((ad + ", Warning naming the document").constData())
                << islem
                << QStringLiteral("<Invoices><InvoiceStateResult><UUID>%1</UUID><InvoiceId>DPA2026000000009</InvoiceId>"
                                  "</InvoiceStateResult></Invoices><ServiceResult>Warning</ServiceResult>")
                       .arg(kUuid)
                << true << QStringLiteral("Başarılı");
            QTest::newRow((ad + ", Successful").constData())
                << islem
                << QStringLiteral("<Invoices><InvoiceStateResult><UUID>%1</UUID><InvoiceId>DPA2026000000009</InvoiceId>"
                                  "</InvoiceStateResult></Invoices><ServiceResult>Successful</ServiceResult>")
                       .arg(kUuid)
                << true << QStringLiteral("Başarılı");
        }
    }
    // Sent only when the service says "Successful" or names the document;
    // anything else fails with a text that names the call.
    void sendAnswers()
    {
        QFETCH(QString, islem);
        QFETCH(QString, icerik);
        QFETCH(bool, gitti);
        QFETCH(QString, metin);
        giris();
        sunucu().setSoapAnswer(kYol, kNs + islem, cevap(islem, icerik));
        const QString yol = faturaDosyasi();
        // Both branches return the same result type, so one set of checks serves both. Only the
        // e-invoice call takes a receiver mailbox and a UUID; the e-archive call gets just the
        // file.
        const TInvoiceResultDto r = onWorkerThread([&] {
            TDigitalPlanetService s(ayar());
            return islem == QLatin1String("SendEArchiveData") ? s.SendEArchiveData(yol)
                                                               : s.SendEFaturaData(yol, QStringLiteral("urn:mail:pk@x.com"), kUuid);
        });
        QCOMPARE(r.Basarili(), gitti);
        // The expected text is only a part of the message in several rows, so this looks for it
        // inside the description and prints the whole description on failure.
        QVERIFY2(r.ResultDescription.contains(metin), qPrintable(r.ResultDescription));
        // A failed send must return neither UUID nor number, so that a caller cannot take the
        // document for one the service accepted.
        if (gitti)
            QCOMPARE(r.FaturaNo, QStringLiteral("DPA2026000000009"));
        else
            QVERIFY(r.UUID.isEmpty() && r.FaturaNo.isEmpty());
    }

    void emptyOtherAnswers_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("icerik");
        QTest::addColumn<QString>("metin");
        // The dash is only a filler for the column: the login row builds its answer without using
        // the content.
        QTest::newRow("login, no result element") << "GetFormsAuthenticationTicket" << "-"
                                                  << "GetFormsAuthenticationTicket cevabı boş";
        QTest::newRow("user check, empty result") << "CheckCustomerTaxId" << "" << "CheckCustomerTaxId cevabı boş";
        QTest::newRow("state, empty result") << "CheckInvoiceState" << "" << "CheckInvoiceState cevabı boş";
        QTest::newRow("list, empty result") << "GetAvailableInvoices" << "" << "GetAvailableInvoices cevabı boş";
        QTest::newRow("cancel, Warning") << "CancelEArchiveInvoice" << "<ServiceResult>Warning</ServiceResult>"
                                         << "CancelEArchiveInvoice cevabı beklenmeyen bir sonuç bildirdi (Warning)";
    }
    // An empty answer is no wrong password and no "not a registered user".
    void emptyOtherAnswers()
    {
        QFETCH(QString, islem);
        QFETCH(QString, icerik);
        QFETCH(QString, metin);
        if (islem == QLatin1String("GetFormsAuthenticationTicket")) {
            // Empty content gives an answer with an empty result element, which would be an empty
            // ticket. The replace cuts the element out, so the client sees a reply with no result
            // in it. The searched text must match what cevap() writes exactly, or the replace
            // changes nothing.
            CannedServer::Answer a = cevap(islem, QString());
            a.body.replace("<GetFormsAuthenticationTicketResult></GetFormsAuthenticationTicketResult>", "");
            sunucu().setSoapAnswer(kYol, kNs + islem, a);
        } else {
            giris();
            sunucu().setSoapAnswer(kYol, kNs + islem, cevap(islem, icerik));
        }
        QString mesaj;
        // Some of these calls report the problem in ResultDescription and others throw. Both ways
        // end in mesaj, so the checks below hold for either.
        try {
            mesaj = onWorkerThread([&] {
                TDigitalPlanetService s(ayar());
                if (islem == QLatin1String("CheckCustomerTaxId"))
                    return s.CheckCustomer(QStringLiteral("1234567890")).ResultDescription;
                if (islem == QLatin1String("CheckInvoiceState"))
                    return s.CheckInvoiceState(kUuid).ResultDescription;
                if (islem == QLatin1String("CancelEArchiveInvoice"))
                    return s.CancelEArchiveData(QStringLiteral("DPA2026000000009")).ResultDescription;
                // A list wrongly taken as successful returns an empty string here, and the check
                // for the expected text then fails.
                const TInvoiceInfoResultDto r = s.GetAvailableInvoices();
                return r.Basarili() ? QString() : r.ResultDescription;
            });
        } catch (const Exception &e) {
            mesaj = e.Message();
        }
        QVERIFY2(mesaj.contains(metin), qPrintable(mesaj));
        // These are the two wrong verdicts a user could be shown for an empty answer: bad login
        // data, or a customer who is not registered.
        QVERIFY(!mesaj.contains(QStringLiteral("Login bilgileri hatalıdır")));
        QVERIFY(!mesaj.contains(QStringLiteral("Mükellefi Değildir")));
    }

    // An empty ticket is a refused login: the message names the firm and the
    // user, never the password; nothing else is called.
    void emptyTicket()
    {
        // Two spaces instead of an empty string: a ticket of blanks alone has to count as no
        // ticket.
        giris(QStringLiteral("  "));
        QString mesaj;
        try {
            // The returned size is of no interest, since the call is expected to throw. If it does
            // not, mesaj stays empty and the startsWith check fails.
            onWorkerThread([&] { return TDigitalPlanetService(ayar()).GetAvailableInvoices().InvoiceList.size(); });
        } catch (const Exception &e) {
            mesaj = e.Message();
        }
        QVERIFY(mesaj.startsWith(QStringLiteral("Login bilgileri hatalıdır.")));
        QVERIFY(mesaj.contains(QStringLiteral("Firma Kodu : ECZ01")));
        // Looks for the part of the password before its ampersand, so the check works whether or
        // not the text was escaped.
        QVERIFY(!mesaj.contains(QStringLiteral("Gizli")));
        QCOMPARE(sayi(QStringLiteral("GetAvailableInvoices")), 0);
    }

    // Accepting or rejecting a received invoice: its UUID goes as written;
    // one that is not a UUID is refused before anything is sent.
    void acceptOrReject_data()
    {
        // gider tells whether the request is expected to leave the client at all. The two
        // malformed UUIDs, one for each operation, must stop before that.
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("kabul");
        QTest::addColumn<bool>("gider");
        QTest::newRow("accept") << "5E0C1C62-0B7A-4F34-9C1B-3D2A7F6E8B10" << true << true;
        QTest::newRow("reject") << "5E0C1C62-0B7A-4F34-9C1B-3D2A7F6E8B10" << false << true;
        QTest::newRow("accept, a path for a UUID") << "../5E0C1C62" << true << false;
        QTest::newRow("reject, markup for a UUID") << "<x/>" << false << false;
    }
    void acceptOrReject()
    {
        QFETCH(QString, uuid);
        QFETCH(bool, kabul);
        QFETCH(bool, gider);
        giris();
        const QString islem = kabul ? QStringLiteral("AcceptInvoice") : QStringLiteral("RejectInvoice");
        // Scripted for the refused rows too. A success there would come back as such, so a failed
        // result with a count of 0 can only be the client's own refusal.
        sunucu().setSoapAnswer(kYol, kNs + islem,
                               cevap(islem, QStringLiteral("<ServiceResult>Successful</ServiceResult>"
                                                           "<AcceptOrRejectInvoice>true</AcceptOrRejectInvoice>")));
        const TResponseStateDto r = onWorkerThread([&] {
            TDigitalPlanetService d(ayar());
            return kabul ? d.AcceptInvoice(uuid) : d.RejectInvoice(uuid, QStringLiteral("Fiyat & miktar"));
        });
        QCOMPARE(r.Basarili(), gider);
        // Expected true for a rejection as well: it tells that the service carried out the
        // operation, not which of the two was chosen.
        QCOMPARE(r.AcceptOrReject, gider);
        QCOMPARE(sayi(islem), gider ? 1 : 0);
        // A malformed UUID comes back as a failed result, not as an exception. On the reject row
        // the ampersand in the reason must reach the request escaped exactly once.
        if (!gider)
            QVERIFY2(r.ResultDescription.contains(QStringLiteral("UUID değeri geçersiz")), qPrintable(r.ResultDescription));
        else if (!kabul)
            QVERIFY(sunucu().lastRequest().contains("Fiyat &amp; miktar"));
    }

    // ServiceResult Error, two aliases, a transport failure, a missing setting.
    void customerCheck()
    {
        giris();
        // Queued answers go out in the order they were added: the first check gets this Error, the
        // second gets the list with two aliases.
        sunucu().enqueueSoap(kYol, kNs + QStringLiteral("CheckCustomerTaxId"),
                             cevap(QStringLiteral("CheckCustomerTaxId"),
                                   QStringLiteral("<ServiceResult>Error</ServiceResult><ServiceResultDescription>"
                                                  "Kayıt bulunamadı</ServiceResultDescription>")));
        // Only the first alias carries a RegisterTime, so one answer covers both a parsed time and
        // a missing one.
        sunucu().enqueueSoap(
            kYol, kNs + QStringLiteral("CheckCustomerTaxId"),
            cevap(QStringLiteral("CheckCustomerTaxId"),
                  QStringLiteral("<ServiceResult>Successful</ServiceResult><CustomerInfoList>"
                                 "<EInvoiceCustomerResult><TaxIdOrPersonalId>1234567890</TaxIdOrPersonalId>"
                                 "<Alias>urn:mail:a@b.com</Alias><RegisterTime>2024-01-31T10:11:12</RegisterTime>"
                                 "<IsExist>true</IsExist></EInvoiceCustomerResult><EInvoiceCustomerResult>"
                                 "<TaxIdOrPersonalId>1234567890</TaxIdOrPersonalId><Alias>urn:mail:c@d.com</Alias>"
                                 "<IsExist>true</IsExist></EInvoiceCustomerResult></CustomerInfoList>")));
        const auto [hata, iki] = onWorkerThread([&] {
            TDigitalPlanetService s(ayar());
            // The first check has a statement of its own so that it surely runs before the second.
            // The order matters because each call takes the next queued answer.
            TCustomerInfoResultDto ilk = s.CheckCustomer(QStringLiteral("1234567890"));
            return std::pair(std::move(ilk), s.CheckCustomer(QStringLiteral("1234567890")));
        });
        QCOMPARE(hata.Result, dpError);
        // The service's own description stays in front and the verdict is added after it, so the
        // user can read the reason as well.
        QCOMPARE(hata.ResultDescription, QStringLiteral("Kayıt bulunamadı E-Fatura Mükellefi Değildir"));
        QCOMPARE(iki.Result, dpSuccessful);
        QCOMPARE(iki.CustomerList.size(), size_t(2));
        QCOMPARE(iki.CustomerList[1].Alias, QStringLiteral("urn:mail:c@d.com"));
        QCOMPARE(iki.CustomerList[0].RegisterTime, QDateTime(QDate(2024, 1, 31), QTime(10, 11, 12)));
        // A missing time stays an invalid QDateTime; it must not turn into the current time or the
        // other alias's time.
        QVERIFY(!iki.CustomerList[1].RegisterTime.isValid());

        // Both queued answers are used up by now, so this one serves the next check. The login
        // still succeeds, which places the failure in the customer check itself.
        sunucu().setSoapAnswer(kYol, kNs + QStringLiteral("CheckCustomerTaxId"), [] {
            CannedServer::Answer a;
            a.status = 502;
            return a;
        }());
        // A transport failure has its own exception type, so a caller can tell it from an Error
        // verdict given by the service. The type has to survive the way back from the worker
        // thread.
        QVERIFY_THROWS_EXCEPTION(ESoapTasimaHatasi, onWorkerThread([&] {
                                     return TDigitalPlanetService(ayar()).CheckCustomer(QStringLiteral("1")).Result;
                                 }));
        // A missing password is refused by the constructor, before there is any request to send.
        TDigitalPlanetAyari bos = ayar();
        bos.Password.clear();
        QVERIFY_THROWS_EXCEPTION(Exception, TDigitalPlanetService{bos});
    }

    // A document in ISO-8859-9 keeps its Turkish letters; the password and
    // the ticket never reach a diagnostic copy.
    void invoiceInItsEncoding()
    {
        giris();
        QStringEncoder turkce("ISO-8859-9");
        // The declaration names the encoding and the bytes follow it: Ş is the single byte 0xDE
        // here, which is not valid UTF-8 in this place. Base64 carries the bytes unchanged through
        // the SOAP text, so the client must decode them by the document's own declaration.
        const QByteArray belge = "<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>\n<Invoice><Note>"
            + QByteArray(turkce.encode(QStringLiteral("Şişli Eczanesi ğüı"))) + "</Note></Invoice>";
        sunucu().setSoapAnswer(kYol, kNs + QStringLiteral("GetInvoice"),
                               cevap(QStringLiteral("GetInvoice"),
                                     QStringLiteral("<ServiceResult>Successful</ServiceResult><UUID>%1</UUID>"
                                                    "<ReturnValue>%2</ReturnValue><Partyname>Depo &amp; Ş</Partyname>")
                                         .arg(kUuid, QString::fromLatin1(belge.toBase64()))));
        // Static because the message handler must be a plain function pointer and its lambda can
        // capture nothing. The mutex is needed because log lines can come from the worker thread.
        static QMutex kilit;
        static QStringList satirlar;
        satirlar.clear();
        // Has to be switched on before the call, or no diagnostic copy is written and there is
        // nothing to search.
        QLoggingCategory::setFilterRules(QStringLiteral("kalmora.soap.debug=true"));
        const QtMessageHandler onceki = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &c, const QString &m) {
            if (QLatin1String(c.category) == QLatin1String("kalmora.soap")) {
                const QMutexLocker l(&kilit);
                satirlar << m;
            }
        });
        const TInvoiceInfoResultDto r = onWorkerThread([&] { return TDigitalPlanetService(ayar()).GetInvoice(kUuid); });
        // Put back before the first QCOMPARE, since a failing one leaves the function at once and
        // would keep this handler installed for later tests.
        qInstallMessageHandler(onceki);
        QLoggingCategory::setFilterRules(QStringLiteral("kalmora.soap.debug=false"));
        QCOMPARE(r.Result, dpSuccessful);
        QCOMPARE(r.InvoiceList.size(), size_t(1));
        QCOMPARE(r.InvoiceList[0].Firma, QStringLiteral("Depo & Ş"));
        QVERIFY(r.InvoiceList[0].FaturaXml.join(QLatin1Char('\n')).contains(QStringLiteral("Şişli Eczanesi ğüı")));
        const QString hepsi = satirlar.join(QLatin1Char('\n'));
        // Proves that the log was really captured. Without it the two checks for absent secrets
        // would pass on an empty text.
        QVERIFY(hepsi.contains(QStringLiteral("GetInvoice")));
        QVERIFY(!hepsi.contains(QStringLiteral("Gizli&")) && !hepsi.contains(QStringLiteral("Gizli&amp;")));
        QVERIFY(!hepsi.contains(QStringLiteral("BILET-42")));
    }

    // tur selects the answer that fullList() builds: 0 a good archive, 1 a refusal by the service,
    // 2 an archive whose entry name points outside the folder, 3 data that is no archive.
    void fullList_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("hata");
        QTest::newRow("list") << 0 << QString();
        QTest::newRow("ServiceResult Error") << 1 << QStringLiteral("Tüm Kullanıcılar dosyası alınamadı!\r\nYetki yok");
        QTest::newRow("entry ../x") << 2 << QStringLiteral("bir dosya adı değil");
        QTest::newRow("not a zip") << 3 << QStringLiteral("ZIP arşivi okunamadı");
    }
    // The full list streamed into its file; a failed one leaves the file as it was.
    void fullList()
    {
        QFETCH(int, tur);
        QFETCH(QString, hata);
        giris();
        // 2000 records of 145 bytes make about 290 KB. Each has its own number, from 1000000000 to
        // 1000001999, so a lost, doubled or swapped piece shows in the byte comparison.
        QByteArray liste = "<?xml version=\"1.0\"?><EInvoiceUsers>";
        for (int i = 0; i < 2000; ++i)
            liste += "<EInvoiceUser><vkntckn>" + QByteArray::number(1000000000 + i)
                + "</vkntckn><alias>urn:mail:defaultpk@x.com</alias><registertime>2024-01-31T10:11:12</registertime>"
                  "</EInvoiceUser>";
        liste += "</EInvoiceUsers>";
        QString icerik;
        if (tur == 0)
            icerik = QStringLiteral("<ServiceResult>Successful</ServiceResult><CompressedFile>%1</CompressedFile>")
                         .arg(QString::fromLatin1(kalmora::test::zipArchive({{"liste.xml", liste}}).toBase64()));
        else if (tur == 1)
            icerik = QStringLiteral("<ServiceResult>Error</ServiceResult><ServiceResultDescription>Yetki yok"
                                    "</ServiceResultDescription>");
        else if (tur == 2)
            icerik = QStringLiteral("<ServiceResult>Successful</ServiceResult><CompressedFile>%1</CompressedFile>")
                         .arg(QString::fromLatin1(kalmora::test::zipArchive({{"../x", liste}}).toBase64()));
        else
            icerik = QStringLiteral("<ServiceResult>Successful</ServiceResult><CompressedFile>bm90IGEgemlw</CompressedFile>");
        sunucu().setSoapAnswer(kYol, kNs + QStringLiteral("GetEInvoiceCustomerFullList"),
                               cevap(QStringLiteral("GetEInvoiceCustomerFullList"), icerik));
        const QString dosya = FKlasor.filePath(QStringLiteral("Kullanici_DP.xml"));
        {
            // Gives the target known old content. The inner block closes the file before the
            // download starts, so no open handle stands in the way of replacing it.
            QFile eski(dosya);
            QVERIFY(eski.open(QIODevice::WriteOnly | QIODevice::Truncate));
            eski.write("eski");
        }
        QString mesaj;
        try {
            onWorkerThread([&] {
                TDigitalPlanetService(ayar()).DownloadCustomerFullList(dosya);
                return 0;
            });
        } catch (const Exception &e) {
            mesaj = e.Message();
        }
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Success means the file equals the archive's entry byte for byte. After any failure the
        // old four bytes must still be there, so the target may not be emptied before the download
        // has proved good.
        if (tur == 0) {
            QVERIFY2(mesaj.isEmpty(), qPrintable(mesaj));
            QCOMPARE(f.readAll(), liste);
            QVERIFY(sunucu().lastRequest().contains("<Ticket>BILET-42</Ticket>"));
        } else {
            QVERIFY2(mesaj.contains(hata), qPrintable(mesaj));
            QCOMPARE(f.readAll(), QByteArray("eski"));
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDigitalPlanet)
#include "tst_digitalplanet.moc"
