// The L'Oréal sell-out posting: the transaction texts, and the timer's
// posting against a small SOAP responder on 127.0.0.1 (https: the pharmacy's
// code and its sales go nowhere in clear).

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "db/LorealPosting.h"
#include "tests/harness/TestCertificate.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QFile>
#include <QPointer>
#include <QSslServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

struct Request {
    QByteArray path;
    QByteArray soapAction;
    QString operation; // namespace URI and name of the body's element
    QString strXml;    // the unescaped parameter
};

struct Response {
    int status = 200;
    QByteArray body;
};

QByteArray soapAnswer(const QByteArray &operation, const QByteArray &returnId)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<" + operation + "Response xmlns=\"http://tempuri.org/\">"
           "<intReturnID>" + returnId + "</intReturnID><strReturnMessage>mesaj</strReturnMessage>"
           "</" + operation + "Response></soap:Body></soap:Envelope>";
}

Response accepted() { return {200, soapAnswer("SendSelloutXml", "200")}; }

// A one-request-per-connection HTTP responder. The handler's answer goes
// back at once; no answer keeps the request waiting until Release().
class SoapResponder : public QObject {
public:
    std::function<std::optional<Response>(const Request &)> Handler = [](const Request &) {
        return std::optional<Response>(accepted());
    };
    QList<Request> Requests;

    SoapResponder()
    {
        FServer.setSslConfiguration(kalmora::test::TestCertificate::processWide().serverTls);
        QVERIFY(FServer.listen(QHostAddress::LocalHost));
        connect(&FServer, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = FServer.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
                if (s->bytesAvailable() > 0)
                    onData(s);
            }
        });
    }

    QString Address() const { return QStringLiteral("https://127.0.0.1:%1").arg(FServer.serverPort()); }

    int SellOutCount() const
    {
        int n = 0;
        for (const Request &r : Requests)
            n += r.path.endsWith("SellOutService.asmx");
        return n;
    }

    void Release(const Response &aResponse)
    {
        for (const QPointer<QTcpSocket> &s : std::exchange(FHeld, {})) {
            if (s)
                reply(s, aResponse);
        }
    }

private:
    void onData(QTcpSocket *s)
    {
        QByteArray &buf = FBuffers[s];
        buf += s->readAll();
        const qsizetype headerEnd = buf.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buf.left(headerEnd).split('\n');
        qsizetype length = 0;
        Request req;
        req.path = lines.value(0).split(' ').value(1);
        for (const QByteArray &l : lines) {
            const qsizetype colon = l.indexOf(':');
            const QByteArray name = l.left(colon).trimmed().toLower();
            const QByteArray value = l.mid(colon + 1).trimmed();
            if (name == "content-length")
                length = value.toLongLong();
            else if (name == "soapaction")
                req.soapAction = value;
        }
        if (buf.size() < headerEnd + 4 + length)
            return;
        QXmlStreamReader r(buf.mid(headerEnd + 4, length));
        bool inBody = false;
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (inBody && req.operation.isEmpty())
                req.operation = r.namespaceUri().toString() + r.name().toString();
            if (r.name() == QLatin1String("Body") && r.namespaceUri() == QLatin1String("http://schemas.xmlsoap.org/soap/envelope/"))
                inBody = true;
            else if (r.name() == QLatin1String("strXml") && r.namespaceUri() == QLatin1String("http://tempuri.org/"))
                req.strXml = r.readElementText();
        }
        FBuffers.remove(s);
        Requests.append(req);
        if (const std::optional<Response> answer = Handler(req))
            reply(s, *answer);
        else
            FHeld.append(s);
    }

    static void reply(QTcpSocket *s, const Response &r)
    {
        s->write("HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Type: text/xml; charset=utf-8\r\n"
                 "Content-Length: " + QByteArray::number(r.body.size()) + "\r\nConnection: close\r\n\r\n" + r.body);
        s->disconnectFromHost();
    }

    QSslServer FServer;
    QHash<QTcpSocket *, QByteArray> FBuffers;
    QList<QPointer<QTcpSocket>> FHeld;
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray line(const QString &no, const QString &kind = QStringLiteral("Perakende Satış"))
{
    return TextCodec::toWindows1254(no + QStringLiteral("|01.02.2024|01.02.2024|8690000000001|Krem 50 ml|-2|10,5|7|")
                                    + kind + QStringLiteral("|Ekleme\r\n"));
}

} // namespace

class TestLorealPosting : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    std::unique_ptr<SoapResponder> FServer;

    TLorealSettings settings() const
    {
        TLorealSettings s;
        s.ServiceAddress = FServer->Address();
        s.PharmacyCode = QStringLiteral("ECZ-42");
        s.Folder = FDir.path();
        s.TimeoutMs = 400;
        return s;
    }

    QString file(const QString &name) const { return FDir.filePath(name); }

    // One tick, then wait until its call has ended.
    static void tick(TLorealPosting &p)
    {
        p.TimerLorealTimer();
        QTRY_COMPARE_WITH_TIMEOUT(p.BusyState(), TLorealPosting::Idle, 10000);
    }

    std::unique_ptr<TLorealPosting> checkedPosting()
    {
        auto p = std::make_unique<TLorealPosting>(settings());
        tick(*p);
        return p;
    }

private slots:
    void init()
    {
        QVERIFY(FDir.isValid());
        for (const QString &n : QDir(FDir.path()).entryList(QDir::Files))
            QFile::remove(file(n));
        FServer = std::make_unique<SoapResponder>();
    }
    void cleanup() { FServer.reset(); }

    void sellOutXml_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        const QString head = QStringLiteral("<Transaction>  <strPharmacyCode>ECZ-42</strPharmacyCode>");
        const QString tail = QStringLiteral("  <blnTest>0</blnTest>  <blnTransferType>0</blnTransferType></Transaction>");
        QTest::newRow("negative quantity, decimal comma")
            << QStringLiteral("T1|02.01.2024|01.01.2024|8690000000001|Krem|-2|10,5|7|Perakende Satış|Ekleme")
            << head + QStringLiteral("  <intProcessType>0</intProcessType>  <strTransactionNo>T1</strTransactionNo>"
                                     "  <intRecordSource>0</intRecordSource>  <strBarcode>8690000000001</strBarcode>"
                                     "  <strProductName>Krem</strProductName>  <intQuantity>2</intQuantity>"
                                     "  <fltProductUnitPrice>10,5</fltProductUnitPrice>"
                                     "  <fltProductTotalPrice>21</fltProductTotalPrice>"
                                     "  <dtReceiptDate>01.01.2024</dtReceiptDate>  <dtProcessDate>02.01.2024</dtProcessDate>"
                                     "  <intLastBalance>7</intLastBalance>")
                   + tail;
        // The empty field between two separators does not count: the
        // receipt date is missing and everything after it moves left.
        QTest::newRow("empty field shifts the rest")
            << QStringLiteral("T2|02.01.2024||8690000000001|Krem|3|1,25|7|Takas|Silme")
            << head + QStringLiteral("  <intProcessType></intProcessType>  <strTransactionNo>T2</strTransactionNo>"
                                     "  <intRecordSource></intRecordSource>  <strBarcode>Krem</strBarcode>"
                                     "  <strProductName>3</strProductName>  <intQuantity>1,25</intQuantity>"
                                     "  <fltProductUnitPrice>7</fltProductUnitPrice>"
                                     "  <fltProductTotalPrice>8,75</fltProductTotalPrice>"
                                     "  <dtReceiptDate>8690000000001</dtReceiptDate>"
                                     "  <dtProcessDate>02.01.2024</dtProcessDate>"
                                     "  <intLastBalance>Takas</intLastBalance>")
                   + tail;
        QTest::newRow("short line, unreadable numbers, escaping")
            << QStringLiteral("T<3>|d|r|b&c|\"Ruj\" <kırmızı>|x|9")
            << head + QStringLiteral("  <intProcessType></intProcessType>  <strTransactionNo>T&lt;3&gt;</strTransactionNo>"
                                     "  <intRecordSource></intRecordSource>  <strBarcode>b&amp;c</strBarcode>"
                                     "  <strProductName>&quot;Ruj&quot; &lt;kırmızı&gt;</strProductName>"
                                     "  <intQuantity>x</intQuantity>  <fltProductUnitPrice>9</fltProductUnitPrice>"
                                     "  <fltProductTotalPrice>0</fltProductTotalPrice>  <dtReceiptDate>r</dtReceiptDate>"
                                     "  <dtProcessDate>d</dtProcessDate>  <intLastBalance></intLastBalance>")
                   + tail;
        QTest::newRow("empty line")
            << QString()
            << head + QStringLiteral("  <intProcessType></intProcessType>  <strTransactionNo></strTransactionNo>"
                                     "  <intRecordSource></intRecordSource>  <strBarcode></strBarcode>"
                                     "  <strProductName></strProductName>  <intQuantity></intQuantity>"
                                     "  <fltProductUnitPrice></fltProductUnitPrice>"
                                     "  <fltProductTotalPrice>0</fltProductTotalPrice>  <dtReceiptDate></dtReceiptDate>"
                                     "  <dtProcessDate></dtProcessDate>  <intLastBalance></intLastBalance>")
                   + tail;
    }
    void sellOutXml()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(TLorealPosting::BuildSellOutXml(line, QStringLiteral("ECZ-42")), expected);
    }

    void codesOfDocumentAndProcessKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("process");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("processCode");
        QTest::newRow("Perakende") << "Perakende Satış" << "Ekleme" << "0" << "0";
        QTest::newRow("Borç İlaç") << "Borç İlaç" << "Düzeltme" << "1" << "1";
        QTest::newRow("Satış İade") << "Satış İade Faturası" << "Silme" << "2" << "2";
        QTest::newRow("Alış") << "Alış Faturası" << "ekleme" << "3" << "";
        QTest::newRow("Alış İade") << "Alış İade Faturası" << "Ekleme" << "4" << "0";
        QTest::newRow("Takas") << "Takas" << "Ekleme" << "5" << "0";
        QTest::newRow("Hızlı") << "Hızlı Stok Girişi" << "Ekleme" << "6" << "0";
        QTest::newRow("Reçeteli") << "Reçeteli Satış" << "Ekleme" << "8" << "0";
        QTest::newRow("Zayiat") << "Zayiat/Miadı Dolan Stok Çıkışı" << "Ekleme" << "10" << "0";
        QTest::newRow("Devir") << "Devir Giriş" << "Ekleme" << "11" << "0";
        QTest::newRow("Stok Sayım has no code") << "Stok Sayım" << "Ekleme" << "" << "0";
        QTest::newRow("Stok Girişi has no code") << "Stok Girişi" << "Ekleme" << "" << "0";
    }
    void codesOfDocumentAndProcessKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, process);
        QFETCH(QString, source);
        QFETCH(QString, processCode);
        const QString xml =
            TLorealPosting::BuildSellOutXml(QStringLiteral("1|2|3|4|5|6|7|8|") + kind + u'|' + process, {});
        QVERIFY2(xml.contains(QStringLiteral("<intRecordSource>%1</intRecordSource>").arg(source)), qPrintable(xml));
        QVERIFY2(xml.contains(QStringLiteral("<intProcessType>%1</intProcessType>").arg(processCode)), qPrintable(xml));
    }

    void connectionXml()
    {
        QCOMPARE(TLorealPosting::BuildConnectionXml(QStringLiteral("A&B")),
                 QStringLiteral("<Transaction>   <strUserName></strUserName>   <strPassword></strPassword>"
                                "   <strPharmacyCode>A&amp;B</strPharmacyCode>   <blnTest>0</blnTest></Transaction>"));
    }

    void firstLineOfFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("CR LF, later lines ignored") << QByteArray("a|b\r\nc|d\r\n") << "a|b";
        QTest::newRow("LF") << QByteArray("a|b\nc") << "a|b";
        QTest::newRow("no line break") << QByteArray("a|b") << "a|b";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("Turkish code page") << TextCodec::toWindows1254(QStringLiteral("Reçeteli Satış|Düzeltme\r\n"))
                                           << "Reçeteli Satış|Düzeltme";
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + QStringLiteral("Hızlı|Ş\r\n").toUtf8()
                                         << "Hızlı|Ş";
    }
    void firstLineOfFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        writeFile(file(QStringLiteral("x.txt")), bytes);
        QString read = QStringLiteral("stale");
        QVERIFY(TLorealPosting::ReadFirstLine(file(QStringLiteral("x.txt")), read));
        QCOMPARE(read, expected);
        QVERIFY(!TLorealPosting::ReadFirstLine(file(QStringLiteral("missing.txt")), read));
    }

    // The connection is tried once before anything is posted, and posting
    // starts after it whatever the service answered.
    void connectionCheckComesFirst_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("accepted") << 200 << soapAnswer("ValidateConnection", "200");
        QTest::newRow("refused") << 200 << soapAnswer("ValidateConnection", "401");
        QTest::newRow("server error") << 500 << QByteArray("<soap:Fault/>");
        QTest::newRow("malformed") << 200 << QByteArray("<<<");
    }
    void connectionCheckComesFirst()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        writeFile(file(QStringLiteral("1.txt")), line(QStringLiteral("T1")));
        FServer->Handler = [&](const Request &r) -> std::optional<Response> {
            if (r.path.endsWith("ConnectionService.asmx"))
                return Response{status, body};
            return accepted();
        };
        TLorealPosting p(settings());
        QVERIFY(!p.ConnectionChecked());
        tick(p);
        QVERIFY(p.ConnectionChecked());
        QCOMPARE(FServer->Requests.size(), 1);
        const Request check = FServer->Requests.at(0);
        QCOMPARE(check.path, QByteArray("/SellOutWebService/ConnectionService.asmx"));
        QCOMPARE(check.soapAction, QByteArray("\"http://tempuri.org/ValidateConnection\""));
        QCOMPARE(check.operation, QStringLiteral("http://tempuri.org/ValidateConnection"));
        QCOMPARE(check.strXml, TLorealPosting::BuildConnectionXml(QStringLiteral("ECZ-42")));
        QVERIFY(QFile::exists(file(QStringLiteral("1.txt"))));

        tick(p);
        QCOMPARE(FServer->Requests.size(), 2);
        QVERIFY(!QFile::exists(file(QStringLiteral("1.txt"))));
    }

    void acceptedFileIsPostedAndDeleted()
    {
        const QString name = file(QStringLiteral("a.txt"));
        writeFile(name, line(QStringLiteral("T<1>&")));
        auto p = checkedPosting();
        tick(*p);
        QCOMPARE(FServer->SellOutCount(), 1);
        const Request posted = FServer->Requests.last();
        QCOMPARE(posted.path, QByteArray("/SellOutWebService/SellOutService.asmx"));
        QCOMPARE(posted.soapAction, QByteArray("\"http://tempuri.org/SendSelloutXml\""));
        QCOMPARE(posted.operation, QStringLiteral("http://tempuri.org/SendSelloutXml"));
        QCOMPARE(posted.strXml,
                 TLorealPosting::BuildSellOutXml(
                     QStringLiteral("T<1>&|01.02.2024|01.02.2024|8690000000001|Krem 50 ml|-2|10,5|7|Perakende Satış|Ekleme"),
                     QStringLiteral("ECZ-42")));
        QVERIFY(posted.strXml.contains(QStringLiteral("<strTransactionNo>T&lt;1&gt;&amp;</strTransactionNo>")));
        QVERIFY(posted.strXml.contains(QStringLiteral("<intRecordSource>0</intRecordSource>")));
        QVERIFY(!QFile::exists(name));
        QCOMPARE(p->CurrentFile(), name);

        // Nothing left: a tick posts nothing.
        tick(*p);
        QCOMPARE(FServer->SellOutCount(), 1);
    }

    // Every failure keeps the file for a later tick.
    void failedPostingKeepsTheFile_data()
    {
        QTest::addColumn<std::optional<Response>>("answer");
        QTest::newRow("refused by the service")
            << std::optional<Response>(Response{200, soapAnswer("SendSelloutXml", "500")});
        QTest::newRow("server error") << std::optional<Response>(Response{500, soapAnswer("SendSelloutXml", "200")});
        QTest::newRow("malformed answer") << std::optional<Response>(Response{200, "<a><intReturnID>200</a>"});
        QTest::newRow("return id not a number")
            << std::optional<Response>(Response{200, soapAnswer("SendSelloutXml", "ok")});
        QTest::newRow("no return id") << std::optional<Response>(Response{200, "<ok/>"});
        // Only a SOAP answer counts, and a fault is one whatever its status.
        QTest::newRow("return id outside an envelope")
            << std::optional<Response>(Response{200, "<a><intReturnID>200</intReturnID></a>"});
        QTest::newRow("fault with status 200")
            << std::optional<Response>(Response{200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                                     "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode>"
                                                     "<faultstring>meşgul</faultstring><detail><intReturnID>200</intReturnID>"
                                                     "</detail></soap:Fault></soap:Body></soap:Envelope>"});
        QTest::newRow("time-out") << std::optional<Response>();
    }
    void failedPostingKeepsTheFile()
    {
        QFETCH(std::optional<Response>, answer);
        const QString name = file(QStringLiteral("a.txt"));
        writeFile(name, line(QStringLiteral("T1")));
        auto p = checkedPosting();
        FServer->Handler = [&](const Request &) { return answer; };
        tick(*p);
        QCOMPARE(FServer->SellOutCount(), 1);
        QVERIFY(QFile::exists(name));

        // Retried at the next tick, and gone once accepted.
        FServer->Handler = [](const Request &) { return std::optional<Response>(accepted()); };
        tick(*p);
        QCOMPARE(FServer->SellOutCount(), 2);
        QVERIFY(!QFile::exists(name));
    }

    void oneFilePerTickInNameOrder()
    {
        writeFile(file(QStringLiteral("b.txt")), line(QStringLiteral("B")));
        writeFile(file(QStringLiteral("a.txt")), line(QStringLiteral("A")));
        writeFile(file(QStringLiteral("c.dat")), line(QStringLiteral("C")));
        auto p = checkedPosting();
        tick(*p);
        QCOMPARE(FServer->SellOutCount(), 1);
        QVERIFY(!QFile::exists(file(QStringLiteral("a.txt"))));
        QVERIFY(QFile::exists(file(QStringLiteral("b.txt"))));
        tick(*p);
        QCOMPARE(FServer->SellOutCount(), 2);
        QVERIFY(!QFile::exists(file(QStringLiteral("b.txt"))));
        tick(*p);
        QCOMPARE(FServer->SellOutCount(), 2);
        QVERIFY(QFile::exists(file(QStringLiteral("c.dat"))));
    }

    void refusedFileDoesNotBlockTheNext()
    {
        writeFile(file(QStringLiteral("a.txt")), line(QStringLiteral("A")));
        writeFile(file(QStringLiteral("b.txt")), line(QStringLiteral("B")));
        auto p = checkedPosting();
        FServer->Handler = [](const Request &r) -> std::optional<Response> {
            if (r.strXml.contains(QStringLiteral("<strTransactionNo>A<")))
                return Response{200, soapAnswer("SendSelloutXml", "500")};
            return accepted();
        };
        QStringList sent;
        for (int i = 0; i < 3; ++i) {
            tick(*p);
            const QString x = FServer->Requests.last().strXml;
            sent << x.mid(x.indexOf(QStringLiteral("<strTransactionNo>")) + 18, 1);
        }
        QCOMPARE(sent, QStringList({"A", "B", "A"}));
        QVERIFY(QFile::exists(file(QStringLiteral("a.txt"))));
        QVERIFY(!QFile::exists(file(QStringLiteral("b.txt"))));

        // A file that arrives later still gets its turn.
        writeFile(file(QStringLiteral("0.txt")), line(QStringLiteral("Z")));
        tick(*p);
        tick(*p);
        QVERIFY(!QFile::exists(file(QStringLiteral("0.txt"))));
        QVERIFY(QFile::exists(file(QStringLiteral("a.txt"))));
    }

    void secondTickWhileBusyDoesNothing()
    {
        writeFile(file(QStringLiteral("a.txt")), line(QStringLiteral("A")));
        writeFile(file(QStringLiteral("b.txt")), line(QStringLiteral("B")));
        TLorealSettings s = settings();
        s.TimeoutMs = 20000;
        TLorealPosting p(s);
        FServer->Handler = [](const Request &) { return std::optional<Response>(); };
        p.TimerLorealTimer();
        QTRY_COMPARE(FServer->Requests.size(), 1);
        p.TimerLorealTimer();
        QTest::qWait(300);
        QCOMPARE(FServer->Requests.size(), 1); // no second connection check
        QCOMPARE(p.BusyState(), TLorealPosting::Running);
        FServer->Release({200, soapAnswer("ValidateConnection", "200")});
        QTRY_COMPARE(p.BusyState(), TLorealPosting::Idle);

        p.TimerLorealTimer();
        QTRY_COMPARE(FServer->SellOutCount(), 1);
        p.TimerLorealTimer();
        p.TimerLorealTimer();
        QTest::qWait(300);
        QCOMPARE(FServer->SellOutCount(), 1);
        QCOMPARE(p.CurrentFile(), file(QStringLiteral("a.txt")));
        FServer->Release(accepted());
        QTRY_COMPARE(p.BusyState(), TLorealPosting::Idle);
        QVERIFY(!QFile::exists(file(QStringLiteral("a.txt"))));
        QVERIFY(QFile::exists(file(QStringLiteral("b.txt"))));
    }

    void timerRunsTheTicks()
    {
        writeFile(file(QStringLiteral("a.txt")), line(QStringLiteral("A")));
        TLorealPosting p(settings());
        QVERIFY(!p.TimerLoreal()->isActive());
        QCOMPARE(p.TimerLoreal()->interval(), 1000);
        p.TimerLoreal()->setInterval(20);
        p.TimerLoreal()->start();
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(file(QStringLiteral("a.txt"))), 10000);
        QVERIFY(p.TimerLoreal()->isActive());
        QCOMPARE(FServer->Requests.size(), 2);
        QCOMPARE(FServer->SellOutCount(), 1);
    }

    void noServiceAddressPostsNothing()
    {
        writeFile(file(QStringLiteral("a.txt")), line(QStringLiteral("A")));
        TLorealSettings s = settings();
        s.ServiceAddress = QStringLiteral("  ");
        TLorealPosting p(s);
        tick(p);
        tick(p);
        QVERIFY(!p.ConnectionChecked());
        QVERIFY(FServer->Requests.isEmpty());
        QVERIFY(QFile::exists(file(QStringLiteral("a.txt"))));
    }

    // A plain address would carry the pharmacy's code in clear: nothing is
    // sent, not even the connection check, and the file stays.
    void plainAddressPostsNothing()
    {
        writeFile(file(QStringLiteral("a.txt")), line(QStringLiteral("A")));
        QTcpServer plain;
        QVERIFY(plain.listen(QHostAddress::LocalHost));
        TLorealSettings s = settings();
        s.ServiceAddress = QStringLiteral("http://127.0.0.1:%1").arg(plain.serverPort());
        TLorealPosting p(s);
        tick(p);
        QVERIFY(p.ConnectionChecked());
        tick(p);
        QCoreApplication::processEvents();
        QVERIFY(!plain.hasPendingConnections());
        QVERIFY(QFile::exists(file(QStringLiteral("a.txt"))));
        QVERIFY_THROWS_EXCEPTION(Exception, GetSelloutServiceSoap(s)->SendSelloutXml(QStringLiteral("<x/>")));
    }

    // A host written without a scheme is taken for https.
    void hostWithoutSchemeMeansHttps()
    {
        const QString name = file(QStringLiteral("a.txt"));
        writeFile(name, line(QStringLiteral("A")));
        TLorealSettings s = settings();
        s.ServiceAddress.remove(QStringLiteral("https://"));
        TLorealPosting p(s);
        tick(p);
        tick(p);
        QCOMPARE(FServer->SellOutCount(), 1);
        QVERIFY(!QFile::exists(name));
    }

    void unreachableServerKeepsTheFile()
    {
        writeFile(file(QStringLiteral("a.txt")), line(QStringLiteral("A")));
        TLorealSettings s = settings();
        FServer.reset(); // nothing listens on that port any more
        TLorealPosting p(s);
        tick(p);
        QVERIFY(p.ConnectionChecked());
        tick(p);
        QVERIFY(QFile::exists(file(QStringLiteral("a.txt"))));
        FServer = std::make_unique<SoapResponder>();
    }

    // Closing the program during a call ends the call within a second
    // instead of waiting out its time-out.
    void destroyedWhileCallRuns()
    {
        TLorealSettings s = settings();
        s.TimeoutMs = 60000;
        FServer->Handler = [](const Request &) { return std::optional<Response>(); };
        QElapsedTimer clock;
        {
            TLorealPosting p(s);
            p.TimerLorealTimer();
            QTRY_COMPARE(FServer->Requests.size(), 1);
            clock.start();
        }
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // A service call waits in an event loop of its own: on the GUI thread
    // it is refused before anything is sent.
    void serviceCallRefusesTheGuiThread()
    {
        QVERIFY_THROWS_EXCEPTION(Exception, GetSelloutServiceSoap(settings())->SendSelloutXml(QStringLiteral("<x/>")));
        QVERIFY_THROWS_EXCEPTION(Exception, GetConnectionServiceSoap(settings())->ValidateConnection(QStringLiteral("<x/>")));
        QCoreApplication::processEvents();
        QVERIFY(FServer->Requests.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLorealPosting)
#include "tst_lorealposting.moc"
