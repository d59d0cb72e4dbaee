// The web API client against a canned server on 127.0.0.1, and the cloud
// backup program's job file.

#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "main/NorvikApiService.h"
#include "main/NorvikCloudAppConfig.h"
#include "main/NorvikApiRaporlari.h"
#include "common/ToolsSettings.h"
#include "common/ToolsDates.h"
#include "common/ApplicationConsts.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "common/ApplicationExceptions.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::CannedServer;
using kalmora::test::ServerThread;

namespace {
// The server keys its answers and request counts by full path, so the tests put this in front of a
// resource name both when they set an answer and when they count requests.
const QString kBase = QStringLiteral("/norvikapi/norvikapiservice/");

QByteArray requestBody(const QByteArray &aRequest)
{
    // The headers end at the first blank line, and the 4 skips the two line ends that form it.
    return aRequest.mid(aRequest.indexOf("\r\n\r\n") + 4);
}
} // namespace

// init() and cleanup() run around each test function and each data row, so every run starts with a
// new server without answers or counted requests. A test first sets the answer for a resource,
// then calls the client, then looks at the result and at the request the server received.
class TestNorvikApi : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerThread> FServer;

    // The reference is good from init() to cleanup(), because the server goes away with FServer.
    CannedServer &server() { return FServer->server(); }
    // The client begins with its production address. Redirecting it here, before a test gets hold
    // of it, keeps the tests' requests on the local server.
    TNorvikApiService client(const QString &aUser = QString(), const QString &aPassword = QString())
    {
        TNorvikApiService api(aUser, aPassword);
        api.SetBaseUrl(QUrl(server().url(kBase)));
        return api;
    }
    // The answer has to be in place before the client asks. It belongs to one path, so a test can
    // prepare several resources side by side.
    void answer(const QString &aResource, const QByteArray &aBody, int aStatus = 200)
    {
        server().setAnswer(kBase + aResource, {aStatus, aBody, -1});
    }

private slots:
    // The stand-in speaks https: the client talks to nothing else.
    void init() { FServer = std::make_unique<ServerThread>(kalmora::test::TestCertificate::processWide().serverTls); }
    void cleanup() { FServer.reset(); }

    // The user name and password go in every request: no plain address,
    // not even this machine's.
    void onlyHttps_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://api.example.com:443/norvikapi/norvikapiservice/" << true;
        // Loopback is no exception in either direction: it is accepted over https and refused over
        // http two rows further on.
        QTest::newRow("https loopback") << "https://127.0.0.1:8443/x/" << true;
        QTest::newRow("http loopback") << "http://127.0.0.1:8080/x/" << false;
        QTest::newRow("http other host") << "http://api.example.com/x/" << false;
        QTest::newRow("http localhost name") << "http://localhost:8080/x/" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/x/" << false;
        // The right scheme is not enough, the host must be there as well.
        QTest::newRow("no host") << "https:///x/" << false;
    }
    void onlyHttps()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        TNorvikApiService api;
        // Checked before SetBaseUrl is called, so it is the address that a client has from its
        // constructor.
        QCOMPARE(api.BaseUrl().scheme(), QStringLiteral("https")); // the production address
        bool threw = false;
        try {
            // A refusal is an exception of type Exception. One of another type would leave the
            // test instead of counting as a refusal.
            api.SetBaseUrl(QUrl(url));
        } catch (const Exception &) {
            threw = true;
        }
        QCOMPARE(!threw, accepted);
        // The port appears in the text although 443 is the default for https: it was set
        // explicitly, and QUrl keeps it.
        QCOMPARE(TNorvikApiService::BaseUrlForHost(QStringLiteral("api.example.com")).toString(),
                 QStringLiteral("https://api.example.com:443/norvikapi/norvikapiservice/"));
    }

    void activeAnnouncementIsReadAndTheRequestKeepsItsOrder()
    {
        answer(QStringLiteral("GetActiveDuyuru"),
               QJsonDocument(QJsonObject{{"Success", true}, {"StatusCode", 1}, {"StatusMessage", "Tamam"}, {"Id", 42},
                                         {"Tarih", "2023-12-29 10:15:00"}, {"Aciklama", "Yeni sürüm çıktı"},
                                         {"Link", "https://duyuru.example.com/42"}})
                   .toJson());
        TNorvikApiService api = client();
        // The constant for the application type arrives in the request as the number 1, as the
        // comparison at the end shows.
        const auto r = api.GetActiveDuyuru(QStringLiteral("12345"), QStringLiteral("ayşe"), KalmoraAppType);
        QVERIFY2(r->Success, qPrintable(r->StatusMessage));
        QCOMPARE(r->StatusCode, 1);
        QCOMPARE(r->StatusMessage, QStringLiteral("Tamam"));
        QCOMPARE(r->Id, 42);
        // The service sends the date as text, year first and with a blank before the time:
        // "2023-12-29 10:15:00".
        QCOMPARE(r->Tarih, QDateTime(QDate(2023, 12, 29), QTime(10, 15, 0)));
        QCOMPARE(r->Aciklama, QStringLiteral("Yeni sürüm çıktı"));
        QCOMPARE(r->Link, QStringLiteral("https://duyuru.example.com/42"));
        // The client keeps the text of the answer beside the object read from it.
        QVERIFY(api.ResultAsJson().contains(QStringLiteral("Yeni sürüm")));
        const QByteArray request = server().lastRequest();
        // The blank at the end of the expected text closes the path, so a longer resource name or
        // a query behind it would not match.
        QVERIFY(request.startsWith("POST " + kBase.toLatin1() + "GetActiveDuyuru "));
        // Header names may come in either case, so the request is put in lower case before the
        // search.
        QVERIFY(request.toLower().contains("content-type: application/json;charset=utf-8"));
        QCOMPARE(requestBody(request), QString::fromUtf8(R"({"SeriNo":"12345","KullaniciKod":"ayşe","AppType":1})").toUtf8());
    }

    void requestsCarryTheirMembersInOrder()
    {
        answer(QStringLiteral("AddUpdateInformation"), R"({"Success":true,"StatusCode":1,"StatusMessage":""})");
        answer(QStringLiteral("DuyuruCevapla"), R"({"Success":true,"StatusCode":1,"StatusMessage":"Teşekkürler"})");
        TNorvikApiService api = client();
        TReqAddUpdateInformationDto info;
        info.SeriNo = QStringLiteral("77");
        info.ParametreKey = QStringLiteral("Paylasim");
        // A list of plain texts here, but in the request each one becomes an object with the
        // single member Item.
        info.ParametreData = {{QStringLiteral("a")}, {QStringLiteral("b")}};
        QVERIFY(api.AddUpdateInformation(info)->Success);
        // AppType comes first in the body although the test never sets it.
        QCOMPARE(requestBody(server().lastRequest()),
                 QByteArray(R"({"AppType":1,"SeriNo":"77","ParametreKey":"Paylasim","ParametreData":[{"Item":"a"},{"Item":"b"}]})"));
        // The reply ends in a real line break. The expected text below is a raw string, so its
        // \r\n are the escapes that JSON requires and not the break itself.
        const auto reply = api.DuyuruCevapla({5, QStringLiteral("77"), QStringLiteral("ali"), QStringLiteral("Okudum Anladım.\r\n")});
        QCOMPARE(reply->StatusMessage, QStringLiteral("Teşekkürler"));
        QCOMPARE(requestBody(server().lastRequest()),
                 QString::fromUtf8(R"({"DuyuruId":5,"SeriNo":"77","KullaniciKod":"ali","Cevap":"Okudum Anladım.\r\n"})").toUtf8());
    }

    // The customer information goes once, until the maker confirms it;
    // never from the maker's own installation; an unconfirmed answer keeps
    // it due.
    void customerInformationOnce_data()
    {
        QTest::addColumn<QString>("eczane");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("gonderildi");
        // The number of requests that must reach the server.
        QTest::addColumn<int>("istek");
        QTest::newRow("confirmed") << "GÜNEŞ ECZANESİ" << QByteArray(R"({"Success":true,"StatusCode":1,"StatusMessage":""})") << true << 1;
        // Success alone doesn't confirm: with StatusCode 0 the call returns false and the
        // information stays due.
        QTest::newRow("not confirmed") << "GÜNEŞ ECZANESİ" << QByteArray(R"({"Success":true,"StatusCode":0,"StatusMessage":"x"})") << false << 1;
        // The blanks around the name must not hide it. The answer prepared here would confirm, so
        // the count of 0 shows that the client stopped before asking.
        QTest::newRow("the maker's own") << " NORVIK " << QByteArray(R"({"Success":true,"StatusCode":1,"StatusMessage":""})") << false << 0;
    }
    void customerInformationOnce()
    {
        QFETCH(QString, eczane);
        QFETCH(QByteArray, cevap);
        QFETCH(bool, gonderildi);
        QFETCH(int, istek);
        QTemporaryDir dir;
        // The file doesn't exist yet, which stands for information that has not been sent.
        const QString ini = dir.filePath(QStringLiteral("CusInfo.ini"));
        answer(QStringLiteral("AddUpdateInformation"), cevap);
        TEczaneParametreleri e;
        e.EczaneAdi = eczane;
        e.EczaciAdi = QStringLiteral("Ayşe");
        e.EczaciSoyadi = QStringLiteral("Işık");
        // The first telephone number stays empty on purpose, so that the second has to take its
        // place in the line checked below.
        e.Telefon2 = QStringLiteral("0312 000 00 00");
        e.Adres1 = QStringLiteral("Çarşı Cd. 5");
        e.Adres2 = QStringLiteral("Kızılay");
        TProgramParametreleri p;
        p.EFaturaKullanimTipi = efktEFinans;
        p.EFaturaTarih = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
        TNorvikApiService api = client();
        QCOMPARE(NorvikApiRaporlari::MusteriBilgisiGonder(api, e, p, QStringLiteral("77"), ini), gonderildi);
        const QString yol = kBase + QStringLiteral("AddUpdateInformation");
        QCOMPARE(server().requestCount(yol), istek);
        // The flag is written after a confirmed answer only. In the other two rows the key is
        // missing and reads as an empty text.
        QCOMPARE(Tools::ReadIni(ini, QStringLiteral("Config"), QStringLiteral("Gonderildi_1")), gonderildi ? QStringLiteral("1") : QString());
        if (istek) {
            const QJsonObject govde = QJsonDocument::fromJson(requestBody(server().lastRequest())).object();
            QCOMPARE(govde.value(QStringLiteral("ParametreKey")).toString(), QStringLiteral("keyEntegratorBilgileri"));
            QStringList satirlar;
            for (const QJsonValue &v : govde.value(QStringLiteral("ParametreData")).toArray())
                satirlar << v.toObject().value(QStringLiteral("Item")).toString();
            // The lines are found by position below, so a line added or moved in the message
            // changes these numbers too.
            QCOMPARE(satirlar.size(), 13);
            QCOMPARE(satirlar.at(0), QStringLiteral("EczaneAdi=GÜNEŞ ECZANESİ"));
            // First name and surname, joined by one blank. The two address lines are joined in the
            // same way further down.
            QCOMPARE(satirlar.at(2), QStringLiteral("TicariUnvani=Ayşe Işık"));
            QCOMPARE(satirlar.at(3), QStringLiteral("EntegratorFirma=") + EnumCaption(efktEFinans));
            QCOMPARE(satirlar.at(10), QStringLiteral("FaturaAdresi=Çarşı Cd. 5 Kızılay"));
            QCOMPARE(satirlar.at(11), QStringLiteral("Telefon=0312 000 00 00")); // the second when the first is empty
            QCOMPARE(satirlar.at(12), QStringLiteral("EFaturaBaslangicTarihi=") + Tools::DateTimeToSQL(p.EFaturaTarih));
        }
        // Sent and confirmed: never again.
        if (gonderildi) {
            // Client, server and data are the same as before and the server would confirm again.
            // The flag in the ini file is what stops the second call, so the request count stays
            // at 1.
            QVERIFY(!NorvikApiRaporlari::MusteriBilgisiGonder(api, e, p, QStringLiteral("77"), ini));
            QCOMPARE(server().requestCount(yol), 1);
        }
    }

    void failedAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Two codes tell the failures apart: 0 for an answer with status 200 whose body is no JSON
        // object, 3 for the other rows.
        QTest::addColumn<int>("statusCode");
        QTest::addColumn<QString>("message"); // empty: only checked to be non-empty
        const QString invalid = QStringLiteral("GetActiveDuyuru failed. GetActiveDuyuru servisinden dönen Json geçerli değil");
        // Valid JSON, but an array where an object is expected, so it gets the same message as the
        // html page.
        QTest::newRow("array") << 200 << QByteArray("[1,2]") << 0 << invalid;
        QTest::newRow("html page") << 200 << QByteArray("<html>bakım</html>") << 0 << invalid;
        // A missing member is an error and doesn't fall back to a default value. The next row does
        // the same with Success.
        QTest::newRow("no StatusCode") << 200 << QByteArray(R"({"Success":true,"StatusMessage":"x","Id":1,"Tarih":"2023-12-29 10:15:00"})") << 3 << QString();
        QTest::newRow("no Success") << 200 << QByteArray(R"({"StatusCode":1,"Id":1,"Tarih":"2023-12-29 10:15:00"})") << 3 << QString();
        // Text is refused for a number when it can't be read as one. The "4" in
        // customerInformationsAndPartnerAnswers is accepted.
        QTest::newRow("Id not a number") << 200 << QByteArray(R"({"Success":true,"StatusCode":1,"Id":"x","Tarih":"2023-12-29 10:15:00"})") << 3 << QString();
        // The same day in day-first form, which the client doesn't read.
        QTest::newRow("bad date") << 200 << QByteArray(R"({"Success":true,"StatusCode":1,"Id":1,"Tarih":"29.12.2023"})") << 3 << QString();
        QTest::newRow("server error") << 500 << QByteArray(R"({"Success":true,"StatusCode":1})") << 3 << QString();
        // "yok" is no JSON either, but the code is 3 and not 0, so the HTTP status counts before
        // the body is looked at.
        QTest::newRow("not found") << 404 << QByteArray("yok") << 3 << QString();
        // The brackets are balanced, so depth is the one thing wrong: about 600,000 bytes nested
        // 300,000 levels deep, against a limit of 256. Reading that level by level in nested calls
        // could use up the stack.
        QTest::newRow("nested 300,000 deep") << 200 << "{\"Success\":" + QByteArray(300000, '[') + QByteArray(300000, ']') + "}"
                                             << 3 << QStringLiteral("Web servisinin cevabı 256 düzeyden derin iç içe yapı "
                                                                    "içeriyor; okunmadı.");
    }
    void failedAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, statusCode);
        QFETCH(QString, message);
        answer(QStringLiteral("GetActiveDuyuru"), body, status);
        TNorvikApiService api = client();
        const auto r = api.GetActiveDuyuru(QStringLiteral("1"), QStringLiteral("ali"), KalmoraAppType);
        // The failure comes back as a result object with Success false. The client doesn't raise
        // here, so a caller has to look at Success before using the other members.
        QVERIFY(!r->Success);
        QCOMPARE(r->StatusCode, statusCode);
        if (message.isEmpty())
            QVERIFY(!r->StatusMessage.isEmpty());
        else
            QCOMPARE(r->StatusMessage, message);
    }

    void noServerIsAFailedAnswer()
    {
        TNorvikApiService api;
        // No service is expected to listen on port 1 of this machine, so the connection fails
        // without an answer. The server from init() plays no part here.
        api.SetBaseUrl(QUrl(QStringLiteral("https://127.0.0.1:1/x/")));
        const auto r = api.SetProductUsage({});
        QVERIFY(!r->Success);
        QCOMPARE(r->StatusCode, 3);
    }

    void tokenNeedsCredentials()
    {
        // The answer stands ready before the first attempt, so the count of 0 below proves that
        // the client refused by itself.
        answer(QStringLiteral("gettoken"), R"({"Success":true,"StatusCode":1,"StatusMessage":"","Token":"abc.def"})");
        TNorvikApiService empty = client(QStringLiteral("kod"), QString());
        const auto refused = empty.GetToken();
        QVERIFY(!refused->Success);
        QCOMPARE(refused->StatusCode, 3);
        QCOMPARE(refused->StatusMessage, QStringLiteral("Kodu ve şifre alanları boş olamaz."));
        QCOMPARE(server().requestCount(kBase + QStringLiteral("gettoken")), 0);

        TNorvikApiService api = client(QStringLiteral("kod"), QStringLiteral("gizli"));
        const auto r = api.GetToken();
        QVERIFY(r->Success);
        QCOMPARE(r->Token, QStringLiteral("abc.def"));
        // The client also keeps the token, so it is available after the result object is gone.
        QCOMPARE(api.Token(), QStringLiteral("abc.def"));
        QCOMPARE(requestBody(server().lastRequest()), QByteArray(R"({"Username":"kod","Password":"gizli"})"));
    }

    void customerInformationsAndPartnerAnswers()
    {
        // ParametreData comes as one text with line breaks and is split into items: "bir\r\niki"
        // gives two, and an empty text gives none, not one empty item. The second Id is sent as
        // the text "4" and still has to read as a number.
        answer(QStringLiteral("GetCustomerInformations"),
               R"({"Success":true,"StatusCode":1,"StatusMessage":"","Items":[)"
               R"({"Id":3,"AppType":1,"SeriNo":"77","ParametreKey":"K","ParametreData":"bir\r\niki"},)"
               R"({"Id":"4","AppType":1,"SeriNo":"78","ParametreKey":"L","ParametreData":""}]})");
        // The port is sent as text and the way of working as the number 2. The client turns them
        // into the number 21 and the value csHaftalik.
        answer(QStringLiteral("IsNielsenUser"),
               R"({"Success":true,"StatusCode":1,"StatusMessage":"","IsNielsenUser":true,"PerakendeciKodu":"P1",)"
               R"("CalismaSekli":2,"NielsenVersiyon":"3","FtpUser":"u","FtpSifre":"s","FtpAdres":"ftp.example.com","FtpPort":"21","FtpDestinationFolder":"/in"})");
        TNorvikApiService api = client();
        const auto info = api.GetCustomerInformations(KalmoraAppType);
        QVERIFY2(info->Success, qPrintable(info->StatusMessage));
        QCOMPARE(info->Items.size(), std::size_t(2));
        QCOMPARE(info->Items[0].ParametreData.size(), 2);
        QCOMPARE(info->Items[0].ParametreData[1].Item, QStringLiteral("iki"));
        QCOMPARE(info->Items[1].Id, 4);
        QVERIFY(info->Items[1].ParametreData.isEmpty());
        const auto nielsen = api.IsNielsenUser(QStringLiteral("77"), 3, true);
        QVERIFY(nielsen->IsNielsenUser);
        QCOMPARE(nielsen->CalismaSekli, csHaftalik);
        QCOMPARE(nielsen->FtpPort, 21);
        // The spelling of the members is part of the agreement with the service, including the
        // small first letter of the last one.
        QCOMPARE(requestBody(server().lastRequest()), QByteArray(R"({"SeriNo":"77","Versiyon":3,"isFromNielsenExe":true})"));
    }

    void cloudJobsReadByNameOrOrdinal()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("NorvikCloudServerAppConfigurations.json"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first job names its type and storage, the second gives them as ordinals. Ordinal 2
        // has to read as the same type as "jtFile".
        f.write(R"({"Jobs":[{"JobType":"jtFile","Name":"a","Guid":"g1","Active":false,"CloudConfig":{"StorageType":"stgFTP"}},)"
                R"({"JobType":2,"Name":"b","Guid":"g2","Active":true,"CloudConfig":{"StorageType":0}}]})");
        // Closing writes out what QFile still holds in its buffer. Without it, Load could find a
        // file that is empty or cut short.
        f.close();
        TNorvikCloudAppConfigDto config(file);
        config.Load();
        QCOMPARE(config.Jobs().size(), std::size_t(2));
        QCOMPARE(config.Jobs()[0].JobType, jtFile);
        QCOMPARE(config.Jobs()[1].JobType, jtFile);
        QCOMPARE(config.JobByGuid(QStringLiteral("g1"))->CloudConfig.StorageType, stgFTP);
        QVERIFY(config.HasActiveJob());
        QVERIFY(config.HasActiveFileJob());
        // The second job is active, but its storage type 0 doesn't count as cloud storage.
        QVERIFY(!config.HasActiveCloudStorage()); // the FTP job is inactive
        TJobDto copy;
        copy.AssignFromJSON(config.Jobs()[0].AsJSON());
        // A job written as JSON and read into a new object has to give the same JSON again. This
        // job was read by name, so names or ordinals may be written as long as both sides agree.
        QCOMPARE(copy.AsJSONObject(), config.Jobs()[0].AsJSONObject());
    }

    void missingCloudFileIsCreatedEmpty()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("c.json"));
        TNorvikCloudAppConfigDto config(file);
        // A missing file is no error: Load creates it and leaves the list of jobs empty.
        config.Load();
        QVERIFY(QFile::exists(file));
        QVERIFY(config.Jobs().empty());
        QVERIFY(!config.HasActiveJob());
    }

    void damagedCloudFileRaises_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated") << QByteArray(R"({"Jobs":[{"JobType":)");
        // An unknown name raises and is not replaced by a default type. The same holds for the
        // ordinal 7 in the next row.
        QTest::newRow("unknown job type") << QByteArray(R"({"Jobs":[{"JobType":"jtBulut"}]})");
        QTest::newRow("ordinal out of range") << QByteArray(R"({"Jobs":[{"JobType":7}]})");
    }
    void damagedCloudFileRaises()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("c.json"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        TNorvikCloudAppConfigDto config(file);
        // The constructor only takes the path. Reading, and so the exception, belongs to Load.
        QVERIFY_THROWS_EXCEPTION(Exception, config.Load());
    }
};

// The client's network work needs an event loop but no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestNorvikApi)
#include "tst_norvikapi.moc"
