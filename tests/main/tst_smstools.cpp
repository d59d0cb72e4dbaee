/*
 * Runs the SmsTools functions against a local server with canned answers and checks the returned
 * value, the request that reached the server and the messages shown to the user. Before a test row
 * runs, init() starts a server and hands its addresses to SmsTools, whose settings are shared
 * static state. A typical test sets the answer for a path, creates a TRecordedInteraction to catch
 * the messages, makes the call and then reads lastBody(). The answer and the recorder have to be
 * in place before the call, and lastBody() holds just the latest request, so it is read before the
 * next one goes out.
 */
#include "data/ProgramParametreleri.h"
#include "main/SmsTools.h"
#include "tests/harness/CannedServer.h"
#include "tests/main/SmsTestSupport.h"
#include "tests/harness/RecordingInteraction.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <QtTest>

using kalmora::test::CannedServer;
using kalmora::test::ServerThread;
using kalmora::test::TRecordedInteraction;
using namespace smsfx;

namespace {

// Puts the payload inside Response under a root whose default namespace is "SmsApi", so the
// elements within inherit that namespace without a prefix. The requests to this gateway carry the
// same namespace, which xmlEscaping() checks.
QByteArray smsApi(const QByteArray &response)
{
    return "<R xmlns=\"SmsApi\"><Response>" + response + "</Response></R>";
}

// Every text of the XML document in order, element names included: a
// well-formed check and the values the gateway would read.
QStringList xmlTexts(const QByteArray &body)
{
    QXmlStreamReader r(body);
    QStringList parts;
    while (!r.atEnd()) {
        // Element names get a leading "<" so that an element called p cannot be mistaken for the
        // text "p": <UserName>u</UserName> becomes "<UserName", "u". Closing tags, attributes,
        // namespaces and blank text are left out, so a test that cares about those looks at the
        // raw body or uses a reader of its own.
        r.readNext();
        if (r.isStartElement())
            parts << QLatin1Char('<') + r.name().toString();
        else if (r.isCharacters() && !r.isWhitespace())
            parts << r.text().toString();
    }
    // atEnd() also turns true after a parse error, so malformed XML ends the loop with a partial
    // list. Returning the error text in its place makes the caller's comparison fail and print the
    // reason.
    if (r.hasError())
        return {QStringLiteral("XML error: ") + r.errorString()};
    return parts;
}

// Gives each number a text of its own, "905320000001" becoming "msg 905320000001".
QList<TSmsDto> batch(const QStringList &numbers)
{
    QList<TSmsDto> list;
    for (const QString &n : numbers)
        list.append({n, QStringLiteral("msg ") + n});
    return list;
}

// Keeps order and duplicates, so comparing the result checks the sequence of the recipients as
// well as who is in the list.
QStringList numbersOf(const QList<TSmsDto> &list)
{
    QStringList n;
    for (const TSmsDto &s : list)
        n << s.PhoneNumber;
    return n;
}

} // namespace

class TstSmsTools : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerThread> thread;
    // Valid only between init() and cleanup(). QtTest calls a _data function before init(), so the
    // data tables must not use it.
    CannedServer &server() { return thread->server(); }

    // The settings stay in SmsTools until the next SetAyarlar(), beyond the end of a test. Because
    // init() comes through here with the default timeout, the 300 ms of timeout() and the refused
    // addresses of missingAddress() do not leak into the following test.
    void useSettings(int timeoutMs = 5000)
    {
        TSmsAyarlari a = gatewaySettings(server(), timeoutMs);
        a.ActionAdresi = server().url(actionPath);
        SmsTools::SetAyarlar(a);
    }

private slots:
    // Runs before each data row, so the request counts and paths a test reads belong to that row
    // alone. The server has to exist before useSettings(), which takes the addresses from it.
    void init()
    {
        thread = gatewayServer();
        useSettings();
    }
    void cleanup() { thread.reset(); }

    // The kind column picks the helper under test, so one table serves three functions.
    void textHelpers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fold all letters") << "fold" << "ÇÖÜçöüĞğİıŞş" << "COUcouGgIiSs";
        QTest::newRow("fold last letter") << "fold" << "İlacınız hazır, teşekkürler ş" << "Ilaciniz hazir, tesekkurler s";
        // The input holds twelve digits, 905321234567; the country code goes and ten remain.
        QTest::newRow("phone with +90") << "phone" << "+90 (532) 123 45 67" << "5321234567";
        // A number that is too short comes back as its bare digits, not as an empty string, so a
        // non-empty result does not mean that the number is complete.
        QTest::newRow("short phone") << "phone" << "532 12" << "53212";
        // The part before the first separator is returned and the rest stays in the argument: "a"
        // and "b;c". Without a separator the whole text is returned and the argument ends up
        // empty.
        QTest::newRow("split first") << "split" << "a;b;c" << "a|b;c";
        QTest::newRow("split without separator") << "split" << "abc" << "abc|";
    }
    void textHelpers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        if (kind == QLatin1String("fold"))
            QCOMPARE(SmsTools::TurkToEnglishStr(input), expected);
        else if (kind == QLatin1String("phone"))
            QCOMPARE(SmsTools::GetValidPhone(input), expected);
        else {
            // The helper takes its input by reference and shortens it. The call stands in a
            // statement of its own so that rest is read after that change when the two parts are
            // joined.
            QString rest = input;
            const QString first = SmsTools::ExtractFirstSperator(rest, QStringLiteral(";"));
            QCOMPARE(first + u'|' + rest, expected);
        }
    }

    void abortMessage_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString text = QStringLiteral("SMS almak istemiyorsanız #ANAHTAR# yazın");
        // #ANAHTAR# gives way to the keyword and the Turkish letters are folded. The result starts
        // with a blank, so it can be appended directly to the text of a message.
        QTest::newRow("active account") << int(smsMobilDev) << "RED" << text
                                        << " SMS almak istemiyorsaniz RED yazin";
        // The parameters hold one account, of type smsMobilDev; with smsMobilisim active no
        // account matches and there is no text to append.
        QTest::newRow("no active account") << int(smsMobilisim) << "RED" << text << "";
        // Keyword and text are both needed; if either is empty the result is empty, not a sentence
        // with a gap.
        QTest::newRow("no keyword") << int(smsMobilDev) << "" << text << "";
        QTest::newRow("no text") << int(smsMobilDev) << "RED" << "" << "";
    }
    void abortMessage()
    {
        QFETCH(int, active);
        QFETCH(QString, keyword);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TProgramParametreleri p;
        // The table carries the enum as a plain int, so it is cast back here.
        p.SMS_FirmaID = static_cast<TSmsFirmaTipi>(active);
        p.SMSFirma.append(TSMSFirma(smsMobilDev, QStringLiteral("u"), QStringLiteral("p"), QString(), keyword, text));
        QCOMPARE(SmsTools::GetAbortMessage(&p), expected);
        // A null parameter object is a permitted input and gives an empty text.
        QCOMPARE(SmsTools::GetAbortMessage(nullptr), QString());
    }

    // The batch document: valid JSON whatever the text holds, members in the
    // gateway's order, each recipient with its own text, the send id whole.
    void sendRequest()
    {
        // Letters followed by 22 digits, more than a 64-bit integer holds. An id that went through
        // a number on its way would not come back equal.
        const QByteArray longId = "SMS-2026121806354400012345";
        server().setAnswer(sendPath, ok("{\"MessageID\":\"" + longId + "\"," + status(200) + "}"));
        // Holds a quote, a backslash, a line feed and non-ASCII letters, the characters that break
        // a JSON text put together without escaping. Unlike in the XML gateways' requests, the
        // Turkish letters arrive unfolded here.
        const QString hostile = QStringLiteral("Say \"merhaba\" \\ yeni\nsatır ş");
        // Starts as true so that the check below proves the call cleared it.
        bool error = true;
        const QString id = SmsTools::SMSSendMulti(QStringLiteral("kul\"lanici"), QStringLiteral("gizli\\şifre"),
                                                  QStringLiteral("ECZANE"), QDateTime::currentDateTime(),
                                                  {{QStringLiteral("905321112233"), hostile},
                                                   {QStringLiteral("905324445566"), QStringLiteral("ikinci")}},
                                                  error);
        QVERIFY(!error);
        QCOMPARE(id, QString::fromLatin1(longId));

        const QByteArray body = server().lastBody();
        QJsonParseError parseError;
        const QJsonObject doc = QJsonDocument::fromJson(body, &parseError).object();
        QCOMPARE(parseError.error, QJsonParseError::NoError);
        // QJsonObject does not keep the order of its members, so order is checked on the raw bytes
        // and values on the parsed document.
        QVERIFY(body.startsWith("{\"Credential\":{\"Username\":"));
        const QJsonObject credential = doc.value("Credential").toObject();
        QCOMPARE(credential.value("Username").toString(), QStringLiteral("kul\"lanici"));
        QCOMPARE(credential.value("Password").toString(), QStringLiteral("gizli\\şifre"));
        // A JSON number in this request; the sender query in sendersAndCredit() carries the same
        // value as text. Comparing QJsonValue objects checks the type along with the value.
        QCOMPARE(credential.value("ResellerID"), QJsonValue(1234));
        const QJsonObject sms = doc.value("Sms").toObject();
        const QByteArray smsText = body.mid(body.indexOf("\"Sms\":"));
        // Each member has to stand further on than the one before it. A missing member fails too,
        // even the first: indexOf() gives -1, which is not greater than any value last can have.
        qsizetype last = -1;
        for (const char *member : {"SmsCoding", "SenderName", "Route", "ValidityPeriod", "Commercial", "SkipAhs",
                                   "DataCoding", "ToMsisdns", "ToGroups", "IsCreateFromTeplate", "SmsTitle",
                                   "SmsContent", "RequestGuid", "CanSendSmsToDuplicateMsisdn", "SmsSendingType",
                                   "ApprovedKey"}) {
            const qsizetype at = smsText.indexOf('"' + QByteArray(member) + "\":");
            QVERIFY2(at > last, member);
            last = at;
        }
        QCOMPARE(sms.value("SenderName").toString(), QStringLiteral("ECZANE"));
        // The shared content is just the placeholder [Mesaj1]. What a recipient reads comes from
        // its CustomField1, "[Mesaj1]:" followed by the text, which is how one request carries a
        // different text for each number.
        QCOMPARE(sms.value("SmsContent").toString(), QStringLiteral("[Mesaj1]"));
        QCOMPARE(sms.value("ToGroups").toArray(), QJsonArray{0});
        QCOMPARE(sms.value("IsCreateFromTeplate"), QJsonValue(true));
        QCOMPARE(sms.value("Commercial"), QJsonValue(false));
        const QJsonArray to = sms.value("ToMsisdns").toArray();
        QCOMPARE(to.size(), 2);
        QCOMPARE(to[0].toObject().value("Msisdn").toString(), QStringLiteral("905321112233"));
        QCOMPARE(to[0].toObject().value("CustomField1").toString(), QStringLiteral("[Mesaj1]:") + hostile);
        QCOMPARE(to[1].toObject().value("CustomField1").toString(), QStringLiteral("[Mesaj1]:ikinci"));
        QVERIFY(server().lastRequest().contains("Content-Type: application/json"));
    }

    void sendersAndCredit()
    {
        // Of two senders the last one is returned, without the surrounding blanks and the quotes
        // inside the value: " \"IKINCI\" " becomes IKINCI.
        server().setAnswer(sendersPath, ok("{" + status(200) + ",\"Senders\":[{\"SenderName\":\" BIRINCI \"},"
                                                                "{\"SenderName\":\" \\\"IKINCI\\\" \"}]}"));
        QCOMPARE(SmsTools::GetSenderNameMo(QStringLiteral("u"), QStringLiteral("p")), QStringLiteral("IKINCI"));
        QCOMPARE(QJsonDocument::fromJson(server().lastBody()).object().value("Credential").toObject().value("ResellerID"),
                 QJsonValue(QStringLiteral("1234")));

        server().setAnswer(creditPath, ok("{" + status(200) + ",\"Credit\":250}"));
        QCOMPARE(SmsTools::GetKontorMo(QStringLiteral("u"), QStringLiteral("p")), 250);
    }

    // Numbers of the answer that no integer holds are no credit (and are
    // never cast to one); whole numbers up to 2^63 keep every digit.
    void creditNumbers_data()
    {
        // The credit column is raw JSON, pasted into the answer as it stands, so a row can hold a
        // number that no C++ integer could supply.
        QTest::addColumn<QByteArray>("credit");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << QByteArray("250") << 250;
        QTest::newRow("huge") << QByteArray("1e300") << 0;
        QTest::newRow("huge negative") << QByteArray("-1e300") << 0;
        // This is 2^63, one more than the largest signed 64-bit integer.
        QTest::newRow("just past 2^63") << QByteArray("9223372036854775808") << 0;
        // 2^32 fits into 64 bits but not into the int that is returned.
        QTest::newRow("past int") << QByteArray("4294967296") << 0;
        // A fraction is refused here, not cut, whereas the XML balance in smsApiBalance() turns
        // 12.75 into 12. A whole value written as 40.0 passes.
        QTest::newRow("fraction") << QByteArray("12.5") << 0;
        QTest::newRow("whole as decimal") << QByteArray("40.0") << 40;
        // Credit may also arrive as a JSON string; the blanks around the digits are ignored.
        QTest::newRow("as text") << QByteArray("\" 77 \"") << 77;
    }
    void creditNumbers()
    {
        QFETCH(QByteArray, credit);
        QFETCH(int, expected);
        server().setAnswer(creditPath, ok("{" + status(200) + ",\"Credit\":" + credit + "}"));
        QCOMPARE(SmsTools::GetKontorMo(QStringLiteral("u"), QStringLiteral("p")), expected);
        // The status code too is such a number.
        server().setAnswer(creditPath, ok("{\"Status\":{\"Code\":1e300,\"Description\":\"x\"},\"Credit\":5}"));
        TRecordedInteraction recorded;
        // The answer does carry a Credit of 5, but its status code is not a usable 200, so the
        // credit is not taken and the result is 0.
        QCOMPARE(SmsTools::GetKontorMo(QStringLiteral("u"), QStringLiteral("p")), 0);
    }

    // Failures give the failure result and the right message, never an exception.
    void errorAnswers_data()
    {
        // Failure comes on two levels: the HTTP status, and the Status code inside a body
        // delivered with HTTP 200. The message column is the start of the expected "kind|text"; an
        // empty one means that the call fails without telling the user.
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << 200 << ("{" + status(401, "Unauthorized") + "}")
                                        << "Uyarı|Kullanıcı adı ve/veya şifre yanlış.";
        // Code 400 alone does not choose the message: this description gives the sender text,
        // while the unknown one in the next row stays silent.
        QTest::newRow("bad sender") << 200 << ("{" + status(400, "Source address (From) is invalid") + "}")
                                    << "Uyarı|İstemci hatası, gönderen adı geçersiz.";
        QTest::newRow("400 unknown text") << 200 << ("{" + status(400, "something else") + "}") << "";
        QTest::newRow("unknown code") << 200 << ("{" + status(499, "x") + "}") << "";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>bakım</html>") << "";
        // A credit without any Status counts as a failure, so the 5 must not be returned.
        QTest::newRow("no status") << 200 << QByteArray("{\"Credit\":5}") << "";
        QTest::newRow("http error") << 500 << QByteArray("oops") << "Hata|Hata ->";
        // A body nested far beyond the limit of 256 levels has to end in a message, not in an
        // exhausted stack.
        QTest::newRow("nested 300,000 deep") << 200 << "{\"Status\":" + QByteArray(300000, '[') + QByteArray(300000, ']') + "}"
                                             << "Hata|SMS servisinin cevabı 256 düzeyden derin iç içe yapı içeriyor; okunmadı.";
    }
    void errorAnswers()
    {
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // The four calls below use different paths but must treat the same answer alike, so it is
        // set on each of them.
        for (const QString &path : {creditPath, sendersPath, sendPath, detailPath})
            server().setAnswer(path, CannedServer::Answer{httpStatus, body, -1, false});
        const QString secret = QStringLiteral("cok-gizli-parola");
        TRecordedInteraction recorded;
        QCOMPARE(SmsTools::GetKontorMo(QStringLiteral("u"), secret), 0);
        QCOMPARE(SmsTools::GetSenderNameMo(QStringLiteral("u"), secret), QString());
        bool error = false;
        QCOMPARE(SmsTools::SMSSendMulti(QStringLiteral("u"), secret, QStringLiteral("S"), {}, batch({"905321112233"}),
                                        error),
                 QString());
        QVERIFY(error);
        // Reset so that the next call has to raise the flag itself and does not pass on the value
        // left by the send.
        error = false;
        QVERIFY(SmsTools::GetQueryMo(QStringLiteral("u"), {}, secret, QStringLiteral("77"), 100, error).isEmpty());
        QVERIFY(error);

        const QStringList shown = recorded.Record->Texts(QStringLiteral("message"));
        // One message per failing call: four calls give four, or none at all in the silent rows.
        QCOMPARE(shown.size(), message.isEmpty() ? 0 : 4);
        for (const QString &m : shown) {
            QVERIFY2(m.startsWith(message), qPrintable(m));
            QVERIFY(!m.contains(secret));
        }
    }

    void timeout()
    {
        // With 300 ms here against the usual 5000, the bound of 5000 ms further down shows that
        // the configured timeout is the one that ended the wait.
        useSettings(300);
        server().setAnswer(creditPath, CannedServer::Answer{200, {}, -1, true});
        TRecordedInteraction recorded;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(SmsTools::GetKontorMo(QStringLiteral("u"), QStringLiteral("p")), 0);
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Hata|Hata ->Zaman aşımı")});
    }

    // Without a usable address nothing is sent and the user is told why; a
    // plain http address would carry the password in clear.
    void missingAddress_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ftp") << "ftp" << "SMS sunucusunun adresi program ayarlarında girilmemiş ya da geçersiz.";
        // The expected text stops at the colon because the port of the local server follows it.
        QTest::newRow("plain http") << "http" << "SMS servisinin adresi https değil (http://127.0.0.1:";
    }
    void missingAddress()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, reason);
        ServerThread plain; // nothing may reach it
        TSmsAyarlari a = gatewaySettings(plain.server());
        // The addresses of this server start with "http:", so the ftp row swaps the scheme and the
        // plain http row leaves them as they are.
        a.JsonAdresi.replace(QStringLiteral("http:"), scheme + u':');
        a.SmsApiAdresi.replace(QStringLiteral("http:"), scheme + u':');
        a.ActionAdresi = plain.server().url(actionPath).replace(QStringLiteral("http:"), scheme + u':');
        SmsTools::SetAyarlar(a);
        TRecordedInteraction recorded;
        QCOMPARE(SmsTools::GetKontorMo(QStringLiteral("u"), QStringLiteral("p")), 0);
        bool error = false;
        SmsTools::SendSMS(QStringLiteral("u"), QStringLiteral("b"), QStringLiteral("p"), QStringLiteral("S"),
                          QStringLiteral("m"), error);
        QVERIFY(error);
        QVERIFY(SmsTools::SMS_GetMo(QStringLiteral("u"), QString(), QStringLiteral("p"), QStringLiteral("RED")).isEmpty());
        const QStringList shown = recorded.Record->Texts(QStringLiteral("message"));
        // The JSON gateway's, the action gateway's (and the send's own failure
        // after it), the SmsApi gateway's.
        QCOMPARE(shown.size(), 4);
        // The JSON gateway reports the bad address as "Hata", the two XML gateways as "Uyarı". The
        // third message, the send's own failure, is counted above but its text is not compared.
        QVERIFY2(shown.value(0).startsWith(QStringLiteral("Hata|Hata ->") + reason), qPrintable(shown.value(0)));
        QVERIFY2(shown.value(1).startsWith(QStringLiteral("Uyarı|Hata ->") + reason), qPrintable(shown.value(1)));
        QVERIFY2(shown.value(3).startsWith(QStringLiteral("Uyarı|Hata ->") + reason), qPrintable(shown.value(3)));
        // Both servers must have seen nothing: the one whose addresses were refused, and the one
        // from init(), which the current settings no longer name.
        QVERIFY(plain.server().requestPaths().isEmpty());
        QVERIFY(server().requestPaths().isEmpty());
    }

    void deliveryDetails()
    {
        // One Target is a string and the other a number, and both must be read. Each becomes a
        // line "id number state" in which 90 gives way to 0, so 905321234567 turns into
        // 05321234567.
        server().setAnswer(detailPath, ok("{" + status(200) + ",\"SmsHistoryDetails\":["
                                                              "{\"Target\":\"905321234567\",\"Status\":2},"
                                                              "{\"Target\":905339998877,\"Status\":3}]}"));
        bool error = true;
        const QStringList lines =
            SmsTools::GetQueryMo(QStringLiteral("u"), {}, QStringLiteral("p"), QStringLiteral("4711"), 500, error);
        QVERIFY(!error);
        QCOMPARE(lines, (QStringList{QStringLiteral("4711 05321234567 2"), QStringLiteral("4711 05339998877 3")}));
        const QJsonObject doc = QJsonDocument::fromJson(server().lastBody()).object();
        // The id is passed in as text but goes out as a JSON number.
        QCOMPARE(doc.value("SmsHistoryID"), QJsonValue(4711));
        QCOMPARE(doc.value("StartPage"), QJsonValue(0));
        QCOMPARE(doc.value("PageSize"), QJsonValue(500));
        QCOMPARE(doc.value("Credential").toObject().value("ResellerID"), QJsonValue(1234));
    }

    // The checked send: opted-out numbers get nothing, no more go than the
    // credit, and the result names the rest.
    void checkedSend_data()
    {
        QTest::addColumn<int>("credit");
        QTest::addColumn<QStringList>("optOut");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("optedOut");
        QTest::addColumn<QStringList>("overCredit");
        const QStringList four = {"905320000001", "905320000002", "905320000003", "905320000004"};
        QTest::newRow("enough credit") << 4 << QStringList() << four << four << QStringList() << QStringList();
        // The opt-out and the recipient are written differently, yet both come down to the ten
        // digits 5320000002; a plain string comparison would let the second number through.
        QTest::newRow("opt-out in another spelling")
            << 10 << QStringList{"0 (532) 000 00 02"} << four
            << QStringList{"905320000001", "905320000003", "905320000004"} << QStringList{"905320000002"}
            << QStringList();
        QTest::newRow("credit below the list") << 2 << QStringList() << four << four.mid(0, 2) << QStringList()
                                               << four.mid(2);
        // Opt-outs are taken out before the credit is counted. Of four numbers the first is opted
        // out, the credit of 2 covers the second and third, and the fourth is left over. Counting
        // credit first would spend one unit on the opted-out number and send a single message.
        QTest::newRow("opt-out before credit")
            << 2 << QStringList{"5320000001"} << four << QStringList{"905320000002", "905320000003"}
            << QStringList{"905320000001"} << QStringList{"905320000004"};
        QTest::newRow("no credit") << 0 << QStringList() << four << QStringList() << QStringList() << four;
        // With nobody left to send to, the credit plays no part: the numbers are reported as opted
        // out and not as over the credit.
        QTest::newRow("everyone opted out") << 10 << four << four << QStringList() << four << QStringList();
    }
    void checkedSend()
    {
        QFETCH(int, credit);
        QFETCH(QStringList, optOut);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, optedOut);
        QFETCH(QStringList, overCredit);
        server().setAnswer(creditPath, ok("{" + status(200) + ",\"Credit\":" + QByteArray::number(credit) + "}"));
        server().setAnswer(sendPath, ok("{\"MessageID\":\"99887766554433\"," + status(200) + "}"));
        TRecordedInteraction recorded;
        const TSmsGonderimSonucu r =
            SmsTools::SmsGonder(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("S"), batch(numbers), optOut);
        // The three lists together make up the input, so a number that is not sent is still named
        // in one of the other two.
        QCOMPARE(numbersOf(r.Gonderilenler), sent);
        QCOMPARE(numbersOf(r.IptalEdenler), optedOut);
        QCOMPARE(numbersOf(r.KontorYetmeyen), overCredit);
        // An empty list must not reach the gateway at all, and the others go out in a single
        // request.
        QCOMPARE(server().requestCount(sendPath), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) {
            QVERIFY(!r.Error);
            QCOMPARE(r.MessageId, QStringLiteral("99887766554433"));
            QStringList onTheWire;
            // The credit query precedes the send, so the last body is that of the send. Reading
            // the recipients from it proves what really left, independent of what the result
            // claims.
            for (const QJsonValue &v :
                 QJsonDocument::fromJson(server().lastBody()).object()["Sms"].toObject()["ToMsisdns"].toArray())
                onTheWire << v.toObject()["Msisdn"].toString();
            QCOMPARE(onTheWire, sent);
        }
        if (credit == 0)
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|SMS gönderimi için yeterli kontörünüz yok!")});
    }

    void provisionalIdsDiffer()
    {
        const QString a = SmsTools::GeciciGonderimId();
        QVERIFY(a.startsWith(QLatin1String("B-")));
        // The two calls follow each other at once, so an id made from a coarse clock alone would
        // repeat here.
        QVERIFY(a != SmsTools::GeciciGonderimId());
    }

    // The action gateway's account check.
    void actionCheckUser_data()
    {
        // The answer is plain text by lines: the credit first, then the sender names.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QStringList>("senders");
        QTest::addColumn<QString>("message");
        const QString account = QStringLiteral("Kullanıcı Adı, Şifre, Bayi Kodu bilgilerinizi BÜYÜK/küçük harf "
                                               "yazılışlarına dikkat ederek kontrol ediniz.");
        QTest::newRow("zero zero") << QByteArray("0\n0") << false << "0" << QStringList() << account;
        // A line "0" between the names is not a sender and is skipped.
        QTest::newRow("senders") << QByteArray("250\nECZANE\n0\nFIRMA") << true << "250"
                                 << QStringList{"ECZANE", "FIRMA"} << "";
        QTest::newRow("trailing line feed") << QByteArray("250\nECZANE\n") << true << "250" << QStringList{"ECZANE"}
                                            << "";
        // A two-digit code in place of a sender means an error with a text of its own; the credit
        // from the first line is still handed back.
        QTest::newRow("code 02") << QByteArray("5\n02") << false << "5" << QStringList() << "Yetersiz Kredi";
        QTest::newRow("code 13") << QByteArray("5\n13") << false << "5" << QStringList()
                                 << "Rapor istenen kullanıcı yok";
        // The check fails for lack of credit, yet the sender list is filled, so callers can find
        // names there even when the result is false.
        QTest::newRow("no credit") << QByteArray("0\nECZANE") << false << "0" << QStringList{"ECZANE"}
                                   << "SMS göndermek için yeterli kontörünüz yok!";
        // There is credit but no sender and no known code; the user is then shown the raw answer.
        QTest::newRow("no sender") << QByteArray("9\n0") << false << "9" << QStringList() << "9\n0";
    }
    void actionCheckUser()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, result);
        QFETCH(QString, credit);
        QFETCH(QStringList, senders);
        QFETCH(QString, message);
        server().setAnswer(actionPath, ok(answer));
        TRecordedInteraction recorded;
        QString kontur;
        // Starts with a stale entry: the rows that expect an empty list show that the call clears
        // it and does not append.
        QStringList originator{QStringLiteral("old")};
        QCOMPARE(SmsTools::CheckUser_MobilDev(QStringLiteral("u"), QStringLiteral("nv1"), QStringLiteral("p"), kontur,
                                              originator, true),
                 result);
        QCOMPARE(kontur, credit);
        QCOMPARE(originator, senders);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 message.isEmpty() ? QStringList() : QStringList{QStringLiteral("Uyarı|") + message});
        // User name and dealer code travel joined by a hyphen in one element: "u" and "nv1" become
        // "u-nv1".
        QCOMPARE(xmlTexts(server().lastBody()),
                 (QStringList{"<MainReportRoot", "<UserName", "u-nv1", "<PassWord", "p", "<Action", "4"}));
    }

    // Hostile text reaches the gateways escaped, in well-formed documents,
    // Turkish letters folded.
    void xmlEscaping()
    {
        // Contains the five characters XML reserves and the sequence ]]>, which may not stand
        // unescaped in text. Only the Turkish letters may change: Işık arrives as Isik.
        const QString hostile = QStringLiteral("A&B <c> \"d\" 'e' ]]> Işık");
        const QString folded = QStringLiteral("A&B <c> \"d\" 'e' ]]> Isik");
        server().setAnswer(actionPath, ok("ID:123456789012345"));
        bool error = true;
        QCOMPARE(SmsTools::SendSMS(hostile, QStringLiteral("b"), hostile, hostile, hostile, error),
                 QStringLiteral("ID:123456789012345"));
        QVERIFY(!error);
        QByteArray body = server().lastBody();
        QVERIFY(server().lastRequest().contains("Content-Type: text/xml"));
        // The raw bytes show that the markup was escaped; the parsed texts below then show that
        // the reader gets the same characters back, neither lost nor escaped twice.
        QVERIFY(!body.contains("<c>"));
        QVERIFY(body.contains("A&amp;B &lt;c&gt;"));
        QCOMPARE(xmlTexts(body), (QStringList{"<MainmsgBody", "<UserName", folded + "-b", "<PassWord", folded,
                                              "<Action", "1", "<Messages", folded, "<Originator", folded}));

        server().setAnswer(QStringLiteral("/v1/xml/syncreply/SubmitMulti"),
                           ok(smsApi("<Status><Code>200</Code></Status><MessageId>MID-1</MessageId>")));
        // The dealer code is empty here, and the user name then goes out without a hyphen or
        // suffix.
        QCOMPARE(SmsTools::SMSSubmitMulti(hostile, {}, hostile, hostile, {{QStringLiteral("905321112233"), hostile}},
                                          error),
                 QStringLiteral("MID-1"));
        QVERIFY(!error);
        body = server().lastBody();
        QCOMPARE(xmlTexts(body),
                 (QStringList{"<SubmitMulti", "<Credential", "<Password", folded, "<Username", folded, "<DataCoding",
                              "Default", "<Envelopes", "<Envelope", "<Message", folded, "<To", "905321112233",
                              "<Header", "<From", folded, "<ValidityPeriod", "0"}));
        // xmlTexts() lists local names only, so the namespace of the root element is read
        // separately.
        QXmlStreamReader r(body);
        r.readNextStartElement();
        QCOMPARE(r.namespaceUri().toString(), QStringLiteral("SmsApi"));
    }

    void actionReport()
    {
        // A bare two-digit answer is an error code, not a report line. It comes back with an R
        // appended, "02R", and sets the error flag. The same 02 means insufficient credit in the
        // account check, so the meaning of a code depends on the call.
        server().setAnswer(actionPath, ok("02"));
        TRecordedInteraction recorded;
        bool error = false;
        QCOMPARE(SmsTools::GetSMSInfo(QStringLiteral("u"), QStringLiteral("b"), QStringLiteral("p"),
                                      QStringLiteral("77"), error),
                 QStringList{QStringLiteral("02R")});
        QVERIFY(error);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Böyle bir Mesaj kodu (ID) yok, Paket işlenmemiş ya da Gateway "
                                            "tarafında beklemede")});
        QCOMPARE(SmsTools::GetSMSErrorMsg(QStringLiteral("99"), QLatin1Char(' ')), QStringLiteral("Tanımlanamayan hata!"));
        // The prefix nv is added once; a code that already has it stays as it is, so applying the
        // function again does no harm.
        QCOMPARE(SmsTools::CheckBayiKodu(QStringLiteral("123")), QStringLiteral("nv123"));
        QCOMPARE(SmsTools::CheckBayiKodu(QStringLiteral("nv123")), QStringLiteral("nv123"));

        // Lines may end in either style, and the final line feed adds no empty entry. The flag is
        // still true from the failed call above, so the last check proves that a good answer
        // clears it.
        server().setAnswer(actionPath, ok("905321112233 2\r\n905324445566 3\n"));
        QCOMPARE(SmsTools::GetSMSInfo(QStringLiteral("u"), QStringLiteral("b"), QStringLiteral("p"),
                                      QStringLiteral("77"), error),
                 (QStringList{"905321112233 2", "905324445566 3"}));
        QVERIFY(!error);
    }

    void smsApiBalance_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("message");
        // The fraction is cut and not rounded: 12.75 gives "12", not "13".
        QTest::newRow("fraction") << QByteArray("<Status><Code>200</Code></Status><Balance><Main>12.75</Main></Balance>")
                                  << true << "12" << "";
        // An accepted query with a balance of 0 still returns false, and without a message; the
        // credit text "0" is what tells it apart from a refused one, which leaves that text empty.
        QTest::newRow("zero") << QByteArray("<Status><Code>200</Code></Status><Balance><Main>0</Main></Balance>")
                              << false << "0" << "";
        QTest::newRow("refused")
            << QByteArray("<Status><Code>401</Code><Description>x</Description></Status>") << false << ""
            << "Uyarı|Kullanıcı adı ve/veya şifre yanlış.";
        QTest::newRow("nested 300,000 deep")
            << QByteArray("<a>").repeated(300000) + QByteArray("</a>").repeated(300000) << false << ""
            << "Hata|SMS servisinin cevabı 256 düzeyden derin iç içe yapı içeriyor; okunmadı.";
    }
    void smsApiBalance()
    {
        QFETCH(QByteArray, response);
        QFETCH(bool, result);
        QFETCH(QString, credit);
        QFETCH(QString, message);
        server().setAnswer(QStringLiteral("/v1/xml/syncreply/GetBalance"), ok(smsApi(response)));
        TRecordedInteraction recorded;
        QString kontur;
        QCOMPARE(SmsTools::SMSGetBlance(QStringLiteral("u"), {}, QStringLiteral("p"), kontur), result);
        QCOMPARE(kontur, credit);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 message.isEmpty() ? QStringList() : QStringList{message});
    }

    void smsApiLists()
    {
        // The sender with an empty Value must not show up in the list, and the "old" entry set
        // below must be gone after the call.
        server().setAnswer(QStringLiteral("/v1/xml/syncreply/GetSettings"),
                           ok(smsApi("<Status><Code>200</Code></Status><Settings><Balance><Main>40.5</Main></Balance>"
                                     "<Senders><Sender><Value>ECZANE</Value></Sender><Sender><Value></Value></Sender>"
                                     "<Sender><Value>FIRMA</Value></Sender></Senders></Settings>")));
        QString kontur;
        QStringList senders{QStringLiteral("old")};
        QVERIFY(SmsTools::CheckUser_Mobilisim(QStringLiteral("u"), {}, QStringLiteral("p"), kontur, senders));
        QCOMPARE(kontur, QStringLiteral("40"));
        QCOMPARE(senders, (QStringList{"ECZANE", "FIRMA"}));

        // The filter goes by the Text of a message: RED matches the wanted keyword, EVET does not,
        // and the first item's Keyword element K plays no part. The number is returned as ten
        // digits without 90.
        server().setAnswer(QStringLiteral("/v1/xml/syncreply/GetMo"),
                           ok(smsApi("<Status><Code>200</Code></Status><Message><List>"
                                     "<MessageItem><MSISDN>905321234567</MSISDN><Keyword>K</Keyword><Text>RED</Text></MessageItem>"
                                     "<MessageItem><MSISDN>905329999999</MSISDN><Text>EVET</Text></MessageItem>"
                                     "</List></Message>")));
        QCOMPARE(SmsTools::SMS_GetMo(QStringLiteral("u"), {}, QStringLiteral("p"), QStringLiteral("RED")),
                 QStringList{QStringLiteral("5321234567")});
        QCOMPARE(xmlTexts(server().lastBody()),
                 (QStringList{"<GetMo", "<Credential", "<Password", "p", "<Username", "u", "<Range", "<Begin", "<End",
                              "<Recipient", "4609", "<State", "All"}));
        // xmlTexts() shows Begin as an element without text and drops its attributes, so the nil
        // marker is looked up in the raw body.
        QVERIFY(server().lastBody().contains("<Begin i:nil=\"true\"/>"));

        // State words become the numbers used in the report lines: Accepted 1, Delivered 2,
        // Rejected 3. An unknown word such as Tuhaf gives 0 and does not fail the whole query. The
        // lines have the same form as those in deliveryDetails().
        server().setAnswer(QStringLiteral("/v1/xml/syncreply/Query"),
                           ok(smsApi("<Status><Code>200</Code></Status><ReportDetail><List>"
                                     "<ReportDetailItem><MSISDN>905321234567</MSISDN><State>Delivered</State></ReportDetailItem>"
                                     "<ReportDetailItem><MSISDN>905321234568</MSISDN><State>Accepted</State></ReportDetailItem>"
                                     "<ReportDetailItem><MSISDN>905321234569</MSISDN><State>Rejected</State></ReportDetailItem>"
                                     "<ReportDetailItem><MSISDN>905321234560</MSISDN><State>Tuhaf</State></ReportDetailItem>"
                                     "</List></ReportDetail>")));
        bool error = true;
        QCOMPARE(SmsTools::GetQuery(QStringLiteral("u"), {}, QStringLiteral("p"), QStringLiteral("M1"), error),
                 (QStringList{"M1 05321234567 2", "M1 05321234568 1", "M1 05321234569 3", "M1 05321234560 0"}));
        QVERIFY(!error);
    }
};

// Runs on QCoreApplication, so no display is needed. The moc file is included below because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstSmsTools)
#include "tst_smstools.moc"
