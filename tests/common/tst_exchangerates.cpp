/*
 * Checks how the central bank's daily rates are fetched and read, and how a file is downloaded to
 * disk. Tests of the parsing alone hand XML straight to ReadTCMBGunlukKur; tests of the transfer
 * call GetTCMBGunlukKur or TFDownloadFile::Execute against a local test server, which gives the
 * answer set for a path. All slots share that server: initTestCase sets the rates file once, and
 * slots that need another answer use a path of their own. Failures are compared by their full
 * message, since that is the text a caller gets.
 */
#include "common/ApplicationExceptions.h"
#include "common/widgets/FDownloadFile.h"
#include "common/ToolsExchangeRates.h"
#include "tests/harness/CannedServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLocale>
#include <QMutex>
#include <QTcpServer>
#include <QThread>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using kalmora::test::CannedServer;
using kalmora::test::ServerThread;

// The central bank's daily file as it is published (shortened).
const QByteArray kTodayXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<?xml-stylesheet type="text/xsl" href="isokur.xsl"?>
<Tarih_Date Tarih="13.12.2024" Date="12/13/2024"  Bulten_No="2024/237" >
	<Currency CrossOrder="0" Kod="USD" CurrencyCode="USD">
			<Unit>1</Unit>
			<Isim>ABD DOLARI</Isim>
			<CurrencyName>US DOLLAR</CurrencyName>
			<ForexBuying>34.8735</ForexBuying>
			<ForexSelling>34.9363</ForexSelling>
	</Currency>
	<Currency CrossOrder="1" Kod="AUD" CurrencyCode="AUD">
			<Unit>1</Unit>
			<Isim>AVUSTRALYA DOLARI</Isim>
			<ForexBuying>22.2098</ForexBuying>
			<ForexSelling>22.3546</ForexSelling>
	</Currency>
	<Currency CrossOrder="9" Kod="EUR" CurrencyCode="EUR">
			<Unit>1</Unit>
			<Isim>EURO</Isim>
			<ForexBuying>36.6012</ForexBuying>
			<ForexSelling>36.6672</ForexSelling>
	</Currency>
	<Currency CrossOrder="12" Kod="JPY" CurrencyCode="JPY">
			<Unit>100</Unit>
			<Isim>JAPON YENİ</Isim>
			<ForexBuying>22.5858</ForexBuying>
			<ForexSelling>22.7353</ForexSelling>
	</Currency>
	<Currency CrossOrder="18" Kod="IRR" CurrencyCode="IRR">
			<Unit>100</Unit>
			<Isim>İRAN RİYALİ</Isim>
			<ForexBuying></ForexBuying>
			<ForexSelling></ForexSelling>
	</Currency>
	<Currency CrossOrder="20" Kod="XDR">
			<Isim>ÖZEL ÇEKME HAKKI (SDR)</Isim>
			<ForexSelling>45.8</ForexSelling>
	</Currency>
</Tarih_Date>)";


// A file that cannot be opened reads as empty. The contents compared with it in download() are
// never empty, so a missing file still fails there.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestExchangeRates : public QObject {
    Q_OBJECT

    ServerThread m_serverThread;
    // Must stay below m_serverThread: members are initialised in the order of their declaration,
    // and the reference needs the finished object.
    CannedServer &http = m_serverThread.server();

private slots:
    void initTestCase()
    {
        // The rates file is read with a fixed number format, not the user's.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // The third value is the announced body length; -1 is used where the body is to arrive
        // whole.
        http.setAnswer(QStringLiteral("/kurlar/today.xml"), {200, kTodayXml, -1});
    }

    void ratesByCode_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("error");
        const QString unknown = QStringLiteral("Merkez bankası kur bilgisinde bulunamayan döviz kodu: ");
        // The result follows the order of the file, not of the request: EUR is asked for first but
        // comes second. The values are the ForexSelling ones.
        QTest::newRow("two, in file order") << "EUR,USD" << QStringList{"USD", "EUR"} << QList<double>{34.9363, 36.6672}
                                            << "";
        QTest::newRow("blank after the comma") << "USD, EUR" << QStringList{"USD", "EUR"}
                                               << QList<double>{34.9363, 36.6672} << "";
        QTest::newRow("blanks around") << " EUR , USD " << QStringList{"USD", "EUR"} << QList<double>{34.9363, 36.6672}
                                       << "";
        // A repeated code is not merged; it yields one entry for each time it was asked for.
        QTest::newRow("code given twice") << "AUD,AUD" << QStringList{"AUD", "AUD"} << QList<double>{22.3546, 22.3546}
                                          << "";
        // The file quotes 22.7353 for a Unit of 100, so the rate for one unit is 22.7353 / 100 =
        // 0.227353.
        QTest::newRow("quoted per 100 units") << "JPY" << QStringList{"JPY"} << QList<double>{0.227353} << "";
        // An empty request means every usable currency. IRR is passed over because its selling
        // rate is empty, and XDR, which has a selling rate but no CurrencyCode attribute, is not
        // returned either.
        QTest::newRow("all with a selling rate") << "" << QStringList{"USD", "AUD", "EUR", "JPY"}
                                                 << QList<double>{34.9363, 22.3546, 36.6672, 0.227353} << "";
        QTest::newRow("unknown code") << "XYZ" << QStringList{} << QList<double>{} << unknown + "XYZ";
        // One unknown code fails the whole call, even though USD could be read. The message lists
        // the unknown codes in the order asked, and XYZ, given twice, is named once.
        QTest::newRow("unknown among known") << "USD, XYZ,ABC,XYZ" << QStringList{} << QList<double>{}
                                             << unknown + "XYZ, ABC";
        // Codes are matched with their case, and the message repeats the code as it was typed.
        QTest::newRow("code of another case") << "usd" << QStringList{} << QList<double>{} << unknown + "usd";
    }
    void ratesByCode()
    {
        QFETCH(QString, codes);
        QFETCH(QStringList, expected);
        QFETCH(QList<double>, values);
        QFETCH(QString, error);
        QList<Tools::TKurBilgisiDto> rates;
        // The error column decides which way is right. A return where an error was expected fails
        // inside the try block; an exception where none was expected fails in the handler, as its
        // message is compared with the empty string.
        try {
            rates = Tools::GetTCMBGunlukKur(codes, QUrl(http.url(QStringLiteral("/kurlar/today.xml"))));
            QVERIFY2(error.isEmpty(), "no error raised");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), error);
            return;
        }
        QStringList got;
        for (const auto &r : rates)
            got << r.CurrencyCode;
        // Comparing the codes first also fixes the number of rates, so the index below stays
        // inside the values list, which is as long as expected in each row.
        QCOMPARE(got, expected);
        for (int i = 0; i < rates.size(); ++i) {
            // QCOMPARE allows a tiny relative difference between doubles, so a rate divided by its
            // unit need not match the literal bit for bit.
            QCOMPARE(rates[i].CurrencyValue, values[i]);
            // The date is the bulletin's own Tarih at midnight, not the moment of the download.
            QCOMPARE(rates[i].CurrencyDate, QDateTime(QDate(2024, 12, 13), QTime(0, 0)));
        }
        // The name is taken from the Isim element; CurrencyName would give the English one.
        if (!rates.isEmpty() && rates[0].CurrencyCode == QStringLiteral("USD"))
            QCOMPARE(rates[0].CurrencyName, QStringLiteral("ABD DOLARI"));
    }

    // The download waits without an event loop of the caller's thread: a
    // timer due meanwhile (a job that could write into a transaction the
    // caller holds open) fires only afterwards.
    void downloadRunsNoEventsOfTheCaller()
    {
        bool fired = false;
        // A zero timer is due at once, so any event processing on this thread during the download
        // would fire it and set the flag.
        QTimer::singleShot(0, this, [&fired] { fired = true; });
        const auto rates = Tools::GetTCMBGunlukKur(QStringLiteral("USD"),
                                                   QUrl(http.url(QStringLiteral("/kurlar/today.xml"))));
        QCOMPARE(rates.size(), 1);
        // Has to come before QTRY_VERIFY, which runs the event loop itself. That later wait proves
        // the timer was really pending, and it keeps the captured local alive until the lambda has
        // run.
        QVERIFY(!fired);
        QTRY_VERIFY(fired);
    }

    void emptySellingRateAskedFor()
    {
        try {
            // IRR is in the file, but with an empty selling rate. Asked for by name it is an
            // error, and USD beside it does not save the call; when all rates are wanted, the same
            // entry is just left out.
            Tools::ReadTCMBGunlukKur(kTodayXml, QStringLiteral("USD,IRR"));
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Merkez bankası Satış kur bilgisi hatalı. Gelen bilgi içeriği \"\""));
        }
    }

    // A rate or unit that is there but does not read is reported with the
    // text received, whether the code was asked for or every rate was.
    void unreadableRate_data()
    {
        QTest::addColumn<QString>("selling");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("error");
        const QString rate = QStringLiteral("Merkez bankası Satış kur bilgisi hatalı. Gelen bilgi içeriği \"%1\"");
        const QString unit = QStringLiteral("Merkez bankası kur birimi hatalı. Gelen bilgi içeriği \"%1\"");
        // The text must be refused as a whole, not cut to 7 or read as 79073 with the comma taken
        // for a thousands separator.
        QTest::newRow("decimal comma") << "7,9073" << "1" << "USD" << rate.arg("7,9073");
        QTest::newRow("decimal comma, all") << "7,9073" << "1" << "" << rate.arg("7,9073");
        QTest::newRow("n/a") << "n/a" << "1" << "USD" << rate.arg("n/a");
        // Qt's number conversion accepts "inf" as a valid double, so a successful conversion is
        // not enough to accept a rate.
        QTest::newRow("not finite") << "inf" << "1" << "" << rate.arg("inf");
        // Zero reads as a number too, but it is no usable rate and is reported like unreadable
        // text.
        QTest::newRow("zero") << "0.0000" << "1" << "USD" << rate.arg("0.0000");
        QTest::newRow("unit not a number") << "34.93" << "yüz" << "USD" << unit.arg("yüz");
        // The rate is divided by the unit, so a zero must be caught before the division.
        QTest::newRow("unit zero") << "34.93" << "0" << "" << unit.arg("0");
        // A currency without a Unit element is accepted and its rate taken as it stands: 34.93
        // stays 34.93.
        QTest::newRow("no unit element") << "34.93" << "" << "USD" << "";
    }
    void unreadableRate()
    {
        QFETCH(QString, selling);
        QFETCH(QString, unit);
        QFETCH(QString, codes);
        QFETCH(QString, error);
        // An empty unit leaves the element out altogether instead of writing an empty one.
        const QString unitElement = unit.isEmpty() ? QString() : QStringLiteral("<Unit>%1</Unit>").arg(unit);
        const QByteArray xml = QStringLiteral("<Tarih_Date Tarih=\"13.12.2024\"><Currency CurrencyCode=\"USD\">%1"
                                              "<Isim>D</Isim><ForexSelling>%2</ForexSelling></Currency></Tarih_Date>")
                                   .arg(unitElement, selling)
                                   .toUtf8();
        try {
            const auto rates = Tools::ReadTCMBGunlukKur(xml, codes);
            QVERIFY2(error.isEmpty(), "no error raised");
            QCOMPARE(rates.size(), 1);
            // Only the row without a unit element gets here; the other rows expect an error and
            // end in the handler.
            QCOMPARE(rates[0].CurrencyValue, 34.93);
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), error);
        }
    }

    // A bulletin nested deeper than any is refused before Qt's DOM reads it.
    void deeplyNestedBulletinIsRefused()
    {
        // The 300000 opened elements are never closed, so the text is not well-formed either. The
        // message compared below shows that the depth limit of 256 answers before any complaint
        // about the syntax.
        const QByteArray derin = "<Tarih_Date Tarih=\"13.12.2024\">" + QByteArray("<Currency>").repeated(300000) + "</Tarih_Date>";
        try {
            Tools::ReadTCMBGunlukKur(derin, QStringLiteral("USD"));
            QFAIL("read");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Merkez bankası kur bilgisi 256 düzeyden derin iç içe yapı içeriyor; okunmadı."));
        }
    }

    // A bulletin whose date does not read is refused whole: its rates would
    // be stored under the empty date (30.12.1899).
    void unreadableDateIsRefused_data()
    {
        QTest::addColumn<QString>("tarih");
        // Has the right form but names a day that does not exist, so checking the pattern alone
        // would let it through.
        QTest::newRow("no such day") << QStringLiteral("31.02.2020");
        QTest::newRow("slashes") << QStringLiteral("13/12/2024");
        QTest::newRow("empty") << QString();
        QTest::newRow("month 13") << QStringLiteral("01.13.2024");
    }
    void unreadableDateIsRefused()
    {
        QFETCH(QString, tarih);
        const QByteArray xml = QStringLiteral("<Tarih_Date Tarih=\"%1\"><Currency CurrencyCode=\"USD\"><Isim>D</Isim>"
                                              "<ForexSelling>34.93</ForexSelling></Currency></Tarih_Date>")
                                   .arg(tarih)
                                   .toUtf8();
        // Runs with a named code and with the empty request, because the latter skips currencies
        // without a rate and must not pass over a bad date in the same way.
        for (const QString &codes : {QStringLiteral("USD"), QString()}) {
            try {
                Tools::ReadTCMBGunlukKur(xml, codes);
                QFAIL("an unreadable bulletin date must be refused");
            } catch (const Exception &e) {
                // A bad date is reported with the selling rate's message, and the quoted content
                // is the date text received.
                QCOMPARE(e.Message(),
                         QStringLiteral("Merkez bankası Satış kur bilgisi hatalı. Gelen bilgi içeriği \"%1\"").arg(tarih));
            }
        }
        // A date without leading zeros reads.
        const QByteArray kisa = "<Tarih_Date Tarih=\"3.2.2020\"><Currency CurrencyCode=\"USD\"><Isim>D</Isim>"
                                "<ForexSelling>34.93</ForexSelling></Currency></Tarih_Date>";
        // "3.2.2020" is read day first, giving 3 February. value(0) returns a default entry for an
        // empty list, so a missing rate fails the comparison instead of reading past the end.
        QCOMPARE(Tools::ReadTCMBGunlukKur(kisa, QStringLiteral("USD")).value(0).CurrencyDate.date(), QDate(2020, 2, 3));
    }

    void unreachableFile_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("error status") << http.url(QStringLiteral("/kurlar/missing.xml"));
        QTest::newRow("not XML") << http.url(QStringLiteral("/kurlar/broken.xml"));
    }
    void unreachableFile()
    {
        http.setAnswer(QStringLiteral("/kurlar/broken.xml"), {200, "<html>bakım", -1});
        QFETCH(QString, url);
        // Called twice on purpose: this line demands that an exception is raised, and the try
        // block below then compares its text. The block alone would pass if nothing were thrown.
        QVERIFY_THROWS_EXCEPTION(Exception, Tools::GetTCMBGunlukKur(QString(), QUrl(url)));
        try {
            Tools::GetTCMBGunlukKur(QString(), QUrl(url));
        } catch (const Exception &e) {
            // A failed request and an answer that is not XML give the caller the same message.
            QCOMPARE(e.Message(),
                     QStringLiteral("İnternet bağlantınızı kontrol edin. TCMB günlük kur bilgisine ulaşılamadı!"));
        }
    }

    void referencePaths()
    {
        // The folder name carries the current year, so the expectation is built from the clock
        // too. The second path is the same folder handed to the md5 query.
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(Tools::GetFLWebFiyat(), "/advertise/" + year + "_Kalmora/");
        QCOMPARE(Tools::FLWebFiyatMd5(), "/md5.php?filename=advertise/" + year + "_Kalmora/");
    }

    void download_data()
    {
        // A result of 1 stands for a saved file and 2 for a failed download. announced is the
        // length the server claims: with 400000 claimed and 200000 bytes sent, the transfer ends
        // halfway.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<bool>("previousCopy");
        QTest::addColumn<int>("result");
        const QByteArray big(200000, 'x');
        QTest::newRow("complete, new folder") << 200 << big << qint64(-1) << false << 1;
        QTest::newRow("complete replaces old copy") << 200 << big << qint64(-1) << true << 1;
        QTest::newRow("error page not saved") << 404 << QByteArray("Not Found") << qint64(-1) << false << 2;
        QTest::newRow("error page keeps old copy") << 500 << QByteArray("Hata") << qint64(-1) << true << 2;
        QTest::newRow("broken off halfway") << 200 << big << qint64(400000) << false << 2;
        QTest::newRow("broken off keeps old copy") << 200 << big << qint64(400000) << true << 2;
    }
    void download()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(qint64, announced);
        QFETCH(bool, previousCopy);
        QFETCH(int, result);
        QTemporaryDir dir;
        // Two folder levels that do not exist yet. Unless the row puts an old copy there, a
        // successful download has to create them itself.
        const QString folder = dir.filePath(QStringLiteral("indir/alt/"));
        const QString target = folder + QStringLiteral("paylasim.zip");
        if (previousCopy) {
            QVERIFY(QDir().mkpath(folder));
            // The file object ends with this block, which closes it and writes out its buffer
            // before the download touches the same path.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("eski sürüm");
        }
        http.setAnswer(QStringLiteral("/dosya/paylasim.zip"), {status, body, announced});
        // The arguments are a flat list in which each parameter name is followed by its value, so
        // an entry left out would shift the pairs after it.
        const int r = TFDownloadFile::Execute(
            nullptr, {QStringLiteral("DownloadFileUrl"), http.url(QStringLiteral("/dosya/paylasim.zip")),
                      QStringLiteral("DownloadedFilePath"), folder, QStringLiteral("DownloadedFileName"),
                      QStringLiteral("paylasim.zip")});
        QCOMPARE(r, result);
        // Success leaves the new body. A failure leaves the old copy byte for byte, or no file at
        // all if there was none, so a partial body must never appear under the target name.
        if (result == 1)
            QCOMPARE(readFile(target), body);
        else if (previousCopy)
            QCOMPARE(readFile(target), QByteArray("eski sürüm"));
        else
            QVERIFY(!QFile::exists(target));
        // nothing half-written is left beside the file
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), result == 1 || previousCopy ? 1 : 0);
        // Execute made the latest request, so the header checked here is that of this row's
        // download.
        QVERIFY(http.lastRequest().contains("User-Agent: Mozilla/3.0 (compatible)"));
    }
};

// Unlike a GUI-less main, this one creates an application object suited to the download class,
// which belongs to the widgets code.
QTEST_MAIN(TestExchangeRates)
#include "tst_exchangerates.moc"
