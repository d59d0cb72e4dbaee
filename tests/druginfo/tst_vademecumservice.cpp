// The drug-information client against an HTTPS stand-in on 127.0.0.1.

#include "tests/druginfo/VademecumStandin.h"

#include "common/ApplicationExceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

using namespace kalmora::test;

// Most tests take the same path: answers are registered on S, a client is made from it, the call
// goes through isci, and then both the returned record and the requests the server kept are
// checked. isci is needed because a synchronous call made straight from the test's own thread is
// refused, as syncCallRefusesTheGuiThread shows. A path has to be registered exactly as the client
// will build it, query included, so a changed URL shows up as a missing answer.
class TestVademecumService : public QObject {
    Q_OBJECT

    std::unique_ptr<VademecumStandin> S;

private slots:
    // Qt Test runs this before every data row, not just once per test function. Request counts,
    // queued answers and stored tokens therefore start fresh in each row, and exact counts such as
    // sayfa + 1 can be compared.
    void init() { S = std::make_unique<VademecumStandin>(); }
    void cleanup() { S.reset(); }

    void tokenExpiry_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("expired");
        // Code 9001 means an expired token whatever the status is; this row and the next give it
        // 500 and an empty status to show that.
        QTest::newRow("9001 any") << "9001" << "500" << true;
        QTest::newRow("9001 empty") << "9001" << "" << true;
        // Code 0 counts only together with 401. The same code with 403 stays an ordinary refusal,
        // so the client must not log in again for it.
        QTest::newRow("0/401") << "0" << "401" << true;
        QTest::newRow("0/403") << "0" << "403" << false;
        QTest::newRow("12/401") << "12" << "401" << false;
        // An empty code is not read as 0. If it were converted to a number first, this row would
        // turn true and an answer without a code would set off a login.
        QTest::newRow("empty/401") << "" << "401" << false;
    }
    void tokenExpiry()
    {
        QFETCH(QString, code);
        QFETCH(QString, status);
        QFETCH(bool, expired);
        QCOMPARE(TVademecumService::isTokenExpired(code, status), expired);
    }

    void barcodeValidity_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<bool>("valid");
        QTest::newRow("13") << "8699514090017" << true;
        // Blanks around the digits do not count, so the text has to be trimmed before its length
        // is judged.
        QTest::newRow("13 blanks") << " 8699514090017 " << true;
        // This is the valid code of the first row with a zero in front, 14 characters in all. It
        // is refused rather than shortened to 13.
        QTest::newRow("14") << "08699514090017" << false;
        // The service can send the word null as text, so it is refused like an empty barcode, also
        // with blanks around it as in the next row.
        QTest::newRow("null") << "null" << false;
        QTest::newRow(" null ") << " null " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "   " << false;
    }
    void barcodeValidity()
    {
        QFETCH(QString, barkod);
        QFETCH(bool, valid);
        QCOMPARE(TVademecumService::CheckBarkodIsValid(barkod), valid);
    }

    // Every request carries the application id and the token as the basic user.
    void searchSendsHeadersAndParameter_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("ad");
        // The enum travels through the table as an int and is cast back at the call; ad is the
        // query parameter that value must turn into.
        QTest::newRow("ids") << int(TParameterType::ptIds) << "ids";
        QTest::newRow("names") << int(TParameterType::ptNames) << "names";
        QTest::newRow("barcodes") << int(TParameterType::ptBarcodes) << "barcodes";
    }
    void searchSendsHeadersAndParameter()
    {
        QFETCH(int, tip);
        QFETCH(QString, ad);
        // With a stored token the search needs no login, so the headers checked below belong to
        // the search itself.
        S->Parametreler.H.Token = QStringLiteral("tok-1");
        // QString::arg replaces only the lowest numbered marker, here %1, so %20 and %26 stay as
        // they are. The search text "a b&c" must arrive as a%20b%26c, because a bare & would begin
        // another parameter and the search would be for "a b" alone.
        S->cevap(QStringLiteral("products/search?%1=a%20b%26c").arg(ad),
                 R"({"success":true,"data":[{"id":7,"name":"ASPİRİN","barcode":"8699514090017","titckName":"T",
                    "barcodes":["null",""," ","86995140900170","8699514090024"]}]})");
        auto c = S->client();
        const auto l = isci([&] { return c->UrunArama(QStringLiteral("a b&c"), TParameterType(tip)); });
        QVERIFY(l.has_value());
        QCOMPARE(l->size(), size_t(1));
        QCOMPARE(l->front().Id, 7);
        QCOMPARE(l->front().Urunadi, QStringLiteral("ASPİRİN"));
        // Five alternative barcodes come in and one is left: "null", the empty text, the single
        // blank and the 14-digit code are dropped by the same rule barcodeValidity checks.
        QCOMPARE(l->front().AlternativeBarkodlar, QStringList{QStringLiteral("8699514090024")});
        // Header names may come in any case, so the whole block is lowered. The expected Base64
        // text is lowered too, or it could not match.
        const QByteArray h = S->server().lastHeaders().toLower();
        QVERIFY(h.contains("applicationid: " + VademecumStandin::AppId.toLatin1()));
        // Basic authentication joins user and password with a colon. The token stands as the user
        // and the password is empty, hence the colon at the end.
        QVERIFY(h.contains("authorization: basic " + QByteArray("tok-1:").toBase64().toLower()));
    }

    void refusedSearchRaisesTheServiceText()
    {
        // The refusal comes with HTTP status 400, yet its JSON body must still be read, or the
        // name and message of the error would be lost.
        S->cevap(QStringLiteral("products/search?barcodes=1"),
                 R"({"success":false,"error":{"name":"Bad","message":"olmadı","code":12,"status":400}})", 400);
        auto c = S->client();
        // Stays empty when nothing is thrown, so the comparison after the try block fails in that
        // case too. The other tests that expect an exception use the same pattern.
        QString hata;
        try {
            isci([&] { return c->UrunArama(QStringLiteral("1"), TParameterType::ptBarcodes); });
        } catch (const Exception &e) {
            hata = e.Message();
        }
        // Only name and message go into the text; code 12 and status 400 are left out.
        QCOMPARE(hata, QStringLiteral("Vademecum Error Name: Bad\r\nMessage : olmadı"));
    }

    // A refused token is renewed once, the new one stored, the call answered
    // from its second run; a token refused again stops there.
    void expiredTokenRenewsOnce_data()
    {
        QTest::addColumn<QByteArray>("hata");
        QTest::addColumn<bool>("herZaman");
        QTest::addColumn<int>("istek");
        // Three requests: the refused search, the login, and the search again.
        QTest::newRow("9001") << QByteArray(R"("code":9001,"status":500)") << false << 3;
        QTest::newRow("0/401") << QByteArray(R"("code":0,"status":401)") << false << 3;
        // Still three requests: the second refusal does not lead to a second login, otherwise a
        // service that refuses every token would keep the client in a loop.
        QTest::newRow("always refused") << QByteArray(R"("code":9001,"status":401)") << true << 3;
    }
    void expiredTokenRenewsOnce()
    {
        QFETCH(QByteArray, hata);
        QFETCH(bool, herZaman);
        QFETCH(int, istek);
        const QString yol = QStringLiteral("products/search?barcodes=1");
        // The row's code and status are spliced into the error object. The HTTP status is 401 in
        // each row, so the rows differ only in what the body says.
        const QByteArray red = R"({"success":false,"error":{"name":"Unauthorized","message":"token",)" + hata + "}}";
        // The queued answer serves the first request to this path; the one set with cevap below
        // serves the repeat. The order matters, since the refusal has to come before the login.
        S->sirala(yol, red, 401);
        if (herZaman)
            S->cevap(yol, red, 401);
        else
            S->cevap(yol, R"({"success":true,"data":[{"id":3,"name":"X","barcode":"1"}]})");
        S->cevap(QStringLiteral("auth-token"), R"({"success":true,"data":{"token":"yeni","iframe_token":"sayfa"}})");
        auto c = S->client();
        const auto l = isci([&] { return c->UrunArama(QStringLiteral("1"), TParameterType::ptBarcodes); });
        QCOMPARE(S->server().requestPaths().size(), istek);
        // Holds in the always refused row as well: the new token came from a login that succeeded,
        // so it is kept even though the search after it failed.
        QCOMPARE(S->Parametreler.H.Token, QStringLiteral("yeni"));
        QCOMPARE(S->Parametreler.H.IframeToken, QStringLiteral("sayfa"));
        // Both tokens of one login are stored in a single write. A value of 2 would mean that they
        // were written separately or that the client logged in twice.
        QCOMPARE(S->Parametreler.Yazilan, 1);
        // the token request authenticates with the account, not the token
        const QByteArray login = S->server().rawRequests().at(1).toLower();
        QVERIFY(login.contains("authorization: basic " + QByteArray("eczane:gizli").toBase64().toLower()));
        // No token was stored at the start, so the first request goes out with the placeholder as
        // its user. It is this request's refusal that brings the login about, not a check made
        // beforehand.
        QVERIFY(S->server().rawRequests().at(0).contains(QByteArray(TVademecumService::PlaceholderToken.toLatin1() + ":").toBase64()));
        // A token refused twice gives an empty optional and no exception, unlike the refusal in
        // refusedSearchRaisesTheServiceText. Callers have to test the result before using it.
        if (herZaman)
            QVERIFY(!l.has_value());
        else
            QCOMPARE(l->front().Id, 3);
    }

    // The data account keeps its own user and writes only its own token.
    void dataAccountUsesItsToken()
    {
        S->Parametreler.H.VeriToken = QStringLiteral("veri-tok");
        // This error has no name or message; code and status alone must be enough to start the
        // renewal.
        S->sirala(QStringLiteral("colors"), R"({"success":false,"error":{"code":9001,"status":401}})", 401);
        S->cevap(QStringLiteral("colors"), "{\"success\":true,\"data\":[{\"id\":1,\"name\":\"Kırmızı\",\"htmlCode\":\"#ff0000\",\"priority\":1}]}");
        S->cevap(QStringLiteral("auth-token"), R"({"success":true,"data":{"token":"veri-yeni","iframe_token":"x"}})");
        auto c = S->client();
        // Has to come before the request, since it decides which account and which stored token
        // the client uses from then on.
        c->VeriHesabiKullan();
        const auto l = isci([&] { return c->GetRenkListesi(); });
        QCOMPARE(l->front().RenkCode, QStringLiteral("#ff0000"));
        QVERIFY(S->server().rawRequests().at(0).contains(QByteArray("veri-tok:").toBase64()));
        // The renewal logs in with the data account's own user, so switching accounts affects the
        // login and not just the token that is sent.
        QVERIFY(S->server().rawRequests().at(1).contains(QByteArray("veri:vsifre").toBase64()));
        QCOMPARE(S->Parametreler.H.VeriToken, QStringLiteral("veri-yeni"));
        // The pharmacy's token was empty before and must stay so. Writing the new token here would
        // make later calls of the pharmacy account run as the data account.
        QCOMPARE(S->Parametreler.H.Token, QString());
        QCOMPARE(c->Username, QStringLiteral("veri"));
    }

    void missingCredentialsSendNothing()
    {
        // Without a user name no login is possible, so the call has to stop before anything is
        // sent, even though this test registers no answer that could refuse it.
        S->Parametreler.H.KullaniciAdi.clear();
        auto c = S->client();
        QString hata;
        try {
            isci([&] { return c->GetEtkilesimListesi({}, {}, {}, {}, {}, {}); });
        } catch (const Exception &e) {
            hata = e.Message();
        }
        // The text is compared with the client's own constant, so rewording it does not break the
        // test.
        QCOMPARE(hata, TVademecumService::KimlikMesaji);
        QVERIFY(S->server().requestPaths().isEmpty());
    }

    void loginRefusedKeepsTheStoredToken()
    {
        S->Parametreler.H.Token = QStringLiteral("eski");
        S->cevap(QStringLiteral("auth-token"), R"({"success":false,"error":{"code":1}})", 401);
        auto c = S->client();
        // A refused login is reported by the return value and not by an exception.
        QVERIFY(!isci([&] { return c->Login(); }));
        // The client forgets its token in memory while the stored one stays. One failed login,
        // perhaps a passing fault of the service, must not wipe what is saved.
        QCOMPARE(c->AuthorizationToken, QString());
        QCOMPARE(S->Parametreler.H.Token, QStringLiteral("eski"));
    }

    // n pages cost n + 1 requests at the service's own page size.
    void pagedDownload_data()
    {
        QTest::addColumn<int>("sayfa");
        QTest::newRow("none") << 0;
        QTest::newRow("three") << 3;
    }
    void pagedDownload()
    {
        QFETCH(int, sayfa);
        // The first request carries no page number and serves only to learn pageCount and perPage.
        // perPage comes as text here and pageCount as a number, while failedPageFailsTheDownload
        // sends both as text, so either form must be read.
        S->cevap(QStringLiteral("atc-indices"),
                 QStringLiteral(R"({"success":true,"_meta":{"pageCount":%1,"perPage":"2","totalCount":5},"data":[]})").arg(sayfa).toUtf8());
        // Pages count from 1, and per-page repeats the size the service gave, 2. For three pages
        // the requests are the bare path and then pages 1, 2 and 3, four in all.
        for (int i = 1; i <= sayfa; ++i)
            S->cevap(QStringLiteral("atc-indices?page=%1&per-page=2").arg(i),
                     QStringLiteral(R"({"success":true,"data":[{"code":"A%1","description":"d"}]})").arg(i).toUtf8());
        auto c = S->client();
        QList<QPair<int, int>> ilerleme;
        c->ProcOfServiceProgress = [&](int n, int p) { ilerleme.append({n, p}); };
        const auto l = isci([&] { return c->GetAtcListesi(); });
        // totalCount says 5 in both rows but one record per page comes back, so the result follows
        // pageCount and the data, not that total.
        QCOMPARE(int(l.size()), sayfa);
        QCOMPARE(S->server().requestPaths().size(), sayfa + 1);
        // Progress is reported once per page and not for the opening request, so an empty list
        // reports nothing.
        QCOMPARE(ilerleme.size(), sayfa);
        // The last record comes from page 3, which shows that pages are appended in order. The
        // guard is needed because back() on an empty list is undefined.
        if (sayfa)
            QCOMPARE(l.back().Kod, QStringLiteral("A3"));
    }

    // A page that fails fails the download; nothing reads as complete.
    void failedPageFailsTheDownload_data()
    {
        QTest::addColumn<QByteArray>("sayfa2");
        QTest::addColumn<int>("durum");
        // The HTTP status is 200, so only the success field in the body tells that the page
        // failed.
        QTest::newRow("refused") << QByteArray(R"({"success":false,"error":{"message":"bakım"}})") << 200;
        QTest::newRow("not json") << QByteArray("<html>hata</html>") << 502;
        // Success without a data array is an error and not an empty page, since otherwise the
        // records of that page would go missing unnoticed.
        QTest::newRow("no data") << QByteArray(R"({"success":true})") << 200;
    }
    void failedPageFailsTheDownload()
    {
        QFETCH(QByteArray, sayfa2);
        QFETCH(int, durum);
        S->cevap(QStringLiteral("all-product-prices"), R"({"success":true,"_meta":{"pageCount":"2","perPage":"1"},"data":[]})");
        // Page 1 is good and holds a record, so at the time page 2 fails there is a partial list
        // that must not be handed out.
        S->cevap(QStringLiteral("all-product-prices?page=1&per-page=1"),
                 R"({"success":true,"data":[{"id":1,"barcode":"1","publicPaidPrice":null,"passive":"false",
                     "effectiveDate":"2024-01-02","retail":"12,5","discountRate":null,"taxPercent":"10"}]})");
        S->cevap(QStringLiteral("all-product-prices?page=2&per-page=1"), sayfa2, durum);
        auto c = S->client();
        QString hata;
        try {
            // No date is given, so the paths registered above have no updated-at parameter.
            isci([&] { return c->GetFiyatListesi(nullptr, {}); });
        } catch (const Exception &e) {
            hata = e.Message();
        }
        // The text names the failed page and the page count, here 2/2. Only the beginning is
        // compared because the cause that follows differs from row to row.
        QVERIFY2(hata.startsWith(QStringLiteral("Vademecum listesi eksik kaldı: 2/2. sayfa")), qPrintable(hata));
    }

    // Decimals are read locale-free, a comma accepted, whatever the workstation.
    void pricesReadDecimalsAnyWay()
    {
        // Turkish writes decimals with a comma, so a conversion that used the default locale would
        // misread "11.25". The default locale belongs to the whole process.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Midnight of 2 January 1970 is sent as 24 * 3600 = 86400 seconds. The parameter has to
        // stay on the page requests as well, in front of page and per-page, or the pages would
        // come from the unfiltered list.
        S->cevap(QStringLiteral("all-product-prices?updated-at=86400"), R"({"success":true,"_meta":{"pageCount":1,"perPage":"50"},"data":[]})");
        S->cevap(QStringLiteral("all-product-prices?updated-at=86400&page=1&per-page=50"),
                 R"({"success":true,"data":[
                    {"id":1,"barcode":"8690000000001","publicPaidPrice":[{"groupCode":"E1"},{"groupCode":"E2"},{"groupCode":"E3"}],
                     "passive":"false","effectiveDate":"2024-01-02","retail":"12,5","discountRate":"11.25","taxPercent":10},
                    {"id":2,"barcode":" ","publicPaidPrice":null,"passive":"true","effectiveDate":"2024-01-02","retail":"1","discountRate":"1","taxPercent":"1"},
                    {"id":3,"barcode":"8690000000003","publicPaidPrice":null,"passive":"true","effectiveDate":"2024-03-04",
                     "retail":"null","discountRate":"null","taxPercent":"20"}]})");
        auto c = S->client();
        const auto l = isci([&] { return c->GetFiyatListesi(nullptr, QDateTime(QDate(1970, 1, 2), QTime(0, 0))); });
        // Put back before the comparisons, because a failing QCOMPARE returns from the function at
        // once and the Turkish default would then reach the tests that follow.
        QLocale::setDefault(QLocale::c());
        // Three records were sent; the one with the blank barcode is dropped.
        QCOMPARE(l.size(), size_t(2));
        // "12,5" with a comma and "11.25" with a point are both read, and taxPercent is accepted
        // as a bare number here and as text in the third record.
        QCOMPARE(l[0].Fiyat, 12.5);
        QCOMPARE(l[0].KamuIndirimi, 11.25);
        QCOMPARE(l[0].KdvOrani, 10.0);
        QVERIFY(l[0].GeriOdemeDurumu);
        // Of the three group codes E1, E2 and E3 the last one is kept. Any group at all makes the
        // product reimbursed, while null in the third record leaves that false.
        QCOMPARE(l[0].StokMuadilKodu, QStringLiteral("E3"));
        // The sense is turned round: passive "false" gives a true StokDurum.
        QVERIFY(l[0].StokDurum);
        QCOMPARE(l[0].FiyatTarih, QDate(2024, 1, 2));
        // A price sent as the text null is read as 0 and does not drop the record.
        QCOMPARE(l[1].Fiyat, 0.0);
        QVERIFY(!l[1].StokDurum);
        QVERIFY(!l[1].GeriOdemeDurumu);
    }

    void interactionFieldsInOrderAndAnswerRead()
    {
        S->cevap(QStringLiteral("interaction"), VademecumStandin::EtkilesimCevabi());
        auto c = S->client();
        const TEtkilesimJsonDto e = isci([&] {
            // Six texts of the same type follow one another, so swapping two would compile without
            // a warning. Each therefore has a different content, and the fifth is left empty on
            // purpose.
            return c->GetEtkilesimListesi(QStringLiteral("[{\"id\":1}]"), QStringLiteral("{\"pregnancy\": true}"),
                                          QStringLiteral("[{\"id\":3}]"), QStringLiteral("[{\"id\":4}]"), QString(),
                                          QStringLiteral("[{\"id\":6}]"));
        });
        QCOMPARE(VademecumStandin::alanAdlari(S->server().lastBody()),
                 (QStringList{"products", "patient-characteristics", "symptoms", "nutritions", "icdcodes", "diseases"}));
        const auto f = VademecumStandin::alanlar(S->server().lastBody());
        QCOMPARE(f.value("products"), QStringLiteral("[{\"id\":1}]"));
        QCOMPARE(f.value("patient-characteristics"), QStringLiteral("{\"pregnancy\": true}"));
        // An argument left empty is still sent as an empty field, which is why icdcodes is among
        // the six names above.
        QCOMPARE(f.value("icdcodes"), QString());
        QCOMPARE(e.StokUyariList.size(), size_t(1));
        QCOMPARE(e.StokEtkilesimiList.front().EtkilenenStok.Urunadi, QStringLiteral("B"));
        QCOMPARE(e.StokIcdEtkilesimiList.front().IcdKod.BrancOf, -1);
        QCOMPARE(e.StokIcdEtkilesimiList.front().IcdKod.Adi, QStringLiteral("J10.1"));
        QCOMPARE(e.StokBesinEtkilesimiList.front().Besin.Adi, QStringLiteral("Greyfurt"));
        QVERIFY(e.StokSemptomEtkilesimiList.empty());
    }

    // A refused, partial or damaged interaction answer is an error, never "nothing found".
    void interactionFailuresRaise_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("metin");
        QTest::newRow("refused") << QByteArray(R"({"success":false,"error":{"message":"kota doldu","code":5}})") << "kota doldu";
        // productWarning is there, so the message must name productInteraction, the array that is
        // missing. Each metin is only a fragment to look for in the message.
        QTest::newRow("missing array") << QByteArray(R"({"success":true,"data":{"productWarning":[]}})") << "productInteraction";
        QTest::newRow("null array") << QByteArray(R"({"success":true,"data":{"productWarning":null}})") << "productWarning";
        // An id sent as the text null is an error here, while the price list reads the same text
        // as 0: an interaction with no product id could not be matched to anything.
        QTest::newRow("null id") << QByteArray(R"({"success":true,"data":{"productWarning":[{"product":{"id":"null"},"color":{"id":1}}]}})") << "\"id\"";
        QTest::newRow("not json") << QByteArray("]]") << "JSON";
    }
    void interactionFailuresRaise()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, metin);
        S->cevap(QStringLiteral("interaction"), govde);
        auto c = S->client();
        QString hata;
        try {
            isci([&] { return c->GetEtkilesimListesi({}, {}, {}, {}, {}, {}); });
        } catch (const Exception &e) {
            hata = e.Message();
        }
        QVERIFY2(hata.contains(metin), qPrintable(hata));
    }

    void hugeAnswerIsRefused()
    {
        CannedServer::Answer a;
        // The blanks lie inside the array, so the body is valid JSON and only its size, 5 MB
        // against a limit of 4 MB, can cause the refusal.
        a.body = QByteArray(R"({"success":true,"data":[)") + QByteArray(5 * 1024 * 1024, ' ') + "]}";
        // Set on the server itself, so the path needs the Yol prefix.
        S->server().setAnswer(VademecumStandin::Yol + QStringLiteral("products"), a);
        auto c = S->client();
        QString hata;
        try {
            isci([&] { return c->GetUrunListesi(); });
        } catch (const Exception &e) {
            hata = e.Message();
        }
        QCOMPARE(hata, QStringLiteral("Vademecum servisinin cevabı çok büyük; en çok 4 MB alınır."));
    }

    void plainAddressIsRefused()
    {
        TVademecumAyarlari a = S->ayarlar();
        a.ApiAdresi = QStringLiteral("http://127.0.0.1:%1/v1/").arg(S->server().port);
        // Built by hand rather than by S->client(), so that it takes the changed address.
        TVademecumService c(a, S->Parametreler);
        QString hata;
        try {
            isci([&] { return c.GetUrunListesi(); });
        } catch (const Exception &e) {
            hata = e.Message();
        }
        QVERIFY2(hata.contains(QStringLiteral("https değil")), qPrintable(hata));
        // The refusal must come before the first request, since the user name and password would
        // otherwise travel unencrypted.
        QVERIFY(S->server().requestPaths().isEmpty());
    }

    void recommendationAndReportBodies()
    {
        S->cevap(QStringLiteral("recommendation"), VademecumStandin::OneriCevabi());
        S->cevap(QStringLiteral("report"), "{\"success\":true,\"data\":[{\"sgkCode\":\"04.01\",\"rapRecLink\":\"https://x/1\"}]}");
        auto c = S->client();
        const TStokOtcOneriDto o = isci([&] { return c->GetMultipleUrunOneriListesi({11, 12}); });
        QCOMPARE(VademecumStandin::alanlar(S->server().lastBody()).value("products"), QStringLiteral("[{\"id\":11},{\"id\":12}]"));
        QCOMPARE(o.OtcOneriList.size(), size_t(2));

        // With an empty request the three fields are still sent, each as empty text and not as
        // "[]".
        TRespReportJsonDto r = isci([&] { return c->GetReport({}); });
        QVERIFY(r.Success);
        auto f = VademecumStandin::alanlar(S->server().lastBody());
        QCOMPARE(VademecumStandin::alanAdlari(S->server().lastBody()), (QStringList{"products", "sgk-codes", "icd-codes"}));
        QCOMPARE(f.value("products"), QString());
        QCOMPARE(f.value("sgk-codes"), QString());
        TReqReportJsonDto istek;
        istek.Products = {{5}, {6}};
        istek.SgkCodes = {{QStringLiteral("04.01")}};
        istek.IcdCodes = {{QStringLiteral("J10")}};
        r = isci([&] { return c->GetReport(istek); });
        QCOMPARE(r.ReportLinks.front().RaporLink, QStringLiteral("https://x/1"));
        f = VademecumStandin::alanlar(S->server().lastBody());
        // The three lists take different forms: products are objects with an id, SGK codes are
        // plain strings, and ICD codes are objects with a name.
        QCOMPARE(f.value("products"), QStringLiteral("[{\"id\":5},{\"id\":6}]"));
        QCOMPARE(f.value("sgk-codes"), QStringLiteral("[\"04.01\"]"));
        QCOMPARE(f.value("icd-codes"), QStringLiteral("[{\"name\":\"J10\"}]"));

        // Registering the same path again replaces the earlier answer for the next request.
        S->cevap(QStringLiteral("report"), R"({"success":false,"error":{"message":"yok","code":4}})");
        r = isci([&] { return c->GetReport({}); });
        // A refused report comes back as a record with Success false and the message prefixed by
        // the service's name in brackets; nothing is thrown.
        QVERIFY(!r.Success);
        QCOMPARE(r.ErrorMessage, QStringLiteral("[report]yok"));
    }

    void salesBodyUnderATurkishLocale()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        S->cevap(QStringLiteral("sales"), R"({"success":true})");
        auto c = S->client();
        const TResultJsonDto r = isci([&] {
            // The leading 0 does not appear in the body; only barcode, name and amount are sent.
            return c->Sales(QStringLiteral("abc"), {{0, QStringLiteral("869"), QStringLiteral("A \"B\""), 1.5}}, TSalesType::stPerakendeSatis);
        });
        QLocale::setDefault(QLocale::c());
        QVERIFY(r.Success);
        QCOMPARE(r.Description, QStringLiteral("Vademecum Satış Kaydedildi."));
        const auto f = VademecumStandin::alanlar(S->server().lastBody());
        // Compared as text, so the blanks after the commas count. The quotes in the name must be
        // escaped and 1.5 must keep its point, since 1,5 would break the JSON.
        QCOMPARE(f.value("sold-products"), QStringLiteral("[{\"barcode\":\"869\", \"name\":\"A \\\"B\\\"\", \"amount\":1.5}]"));
        // The prescription number abc does not leave the machine as typed; 64 hex digits go in its
        // place. The value is fixed here because the same number must give the same text each
        // time.
        QCOMPARE(f.value("prescription-id"), QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        QCOMPARE(f.value("prescription-type"), QStringLiteral("2"));
    }

    void registrationSendsPhonesAndReadsTheAccount()
    {
        // This login answer has no iframe_token and must still be accepted.
        S->cevap(QStringLiteral("auth-token"), R"({"success":true,"data":{"token":"kayit-tok"}})");
        S->cevap(QStringLiteral("create-pharmacy-user"),
                 R"({"success":true,"data":{"id":44,"GLN":"8680001","username":"ecz44","password":"p44","subscriptionEndDate":0}})");
        auto c = S->client();
        // No answer in this test refuses a request, so the login has to be made by the client on
        // its own before create-pharmacy-user. The pharmacy account behaves differently and sends
        // its placeholder token first.
        c->KayitHesabiKullan();
        const TEczEkleJsonDto r = isci([&] {
            return c->EczaneEkle(QStringLiteral("8680001"), QStringLiteral("Eczane"), QStringLiteral("Adres"), QStringLiteral("Ali"),
                                 QStringLiteral("Veli"), QStringLiteral("a@b.c"), {QStringLiteral("5321112233"), QStringLiteral("2124445566")});
        });
        QVERIFY(!r.Error.has_value());
        QCOMPARE(r.UserName, QStringLiteral("ecz44"));
        // A subscription end of 0 is read as the start of 1970, not as a missing date. This
        // QDateTime constructor takes local time.
        QCOMPARE(r.SubscriptionEndDate, QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
        QCOMPARE(S->Parametreler.H.KayitToken, QStringLiteral("kayit-tok"));
        // Asked for by path, as the login also sent a request.
        const QByteArray govde = S->server().lastBody(VademecumStandin::Yol + QStringLiteral("create-pharmacy-user"));
        QCOMPARE(VademecumStandin::alanAdlari(govde),
                 (QStringList{"GLN", "name", "address", "phones", "pharmacist-name", "pharmacist-surname", "email"}));
        QCOMPARE(VademecumStandin::alanlar(govde).value("phones"), QStringLiteral(R"(["5321112233","2124445566"])"));
        QVERIFY(S->server().lastRequest().contains(QByteArray("kayit-tok:").toBase64()));
    }

    void productWithoutPrescriptionTypeGoesToTheDataFolder()
    {
        // perPage is 1 although each page below holds two records, so a page's records must all be
        // taken whatever the size says.
        S->cevap(QStringLiteral("all-products"), R"({"success":true,"_meta":{"pageCount":2,"perPage":"1"},"data":[]})");
        S->cevap(QStringLiteral("all-products?page=1&per-page=1"),
                 R"({"success":true,"data":[{"productId":1,"productName":"A","barcode":"111","barcodes":[],"prescriptionTypeId":null,"companyId":null},
                                             {"productId":2,"productName":"N","barcode":"null","barcodes":[],"prescriptionTypeId":null}]})");
        S->cevap(QStringLiteral("all-products?page=2&per-page=1"),
                 R"({"success":true,"data":[{"productId":3,"productName":"C","barcode":"333","barcodes":["333"],"prescriptionTypeId":""},
                                             {"productId":4,"productName":"D","barcode":"444","barcodes":[],"prescriptionTypeId":5}]})");
        // A file left by an earlier run could hide that this run wrote none.
        QFile::remove(TVademecumService::BosReceteTuruDosyasi());
        auto c = S->client();
        const auto l = isci([&] { return c->GetUrunListesiWithReceteTuru({}); });
        // Four products were sent; the one whose barcode is the text null is left out of the list
        // and of the file.
        QCOMPARE(l->size(), size_t(3));
        // A product without a prescription type gets 2, while one that has a type keeps it, here
        // 5.
        QCOMPARE(l->at(0).ReceteTuruId, 2);
        QCOMPARE(l->at(2).ReceteTuruId, 5);
        QFile f(TVademecumService::BosReceteTuruDosyasi());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Both the null and the empty type are listed, one product per line as barcode, blank,
        // name and CRLF. Product 444 has a type and product 2 has no barcode, so neither appears.
        QCOMPARE(f.readAll(), QByteArray("111 A\r\n333 C\r\n"));
    }

    // The async forms complete on the caller's thread, once, also when the
    // service stays silent; the GUI thread is never held meanwhile.
    void silentServerCompletesWithinTheBound()
    {
        CannedServer::Answer sessiz;
        sessiz.silent = true;
        S->server().setAnswer(VademecumStandin::Yol + QStringLiteral("products/search?barcodes=1"), sessiz);
        auto c = S->client();
        // Shortens the wait so that the test ends soon; the 10 seconds allowed below leave ample
        // room above these 1.5.
        c->ZamanAsimiMs = 1500;
        QObject guard;
        int tik = 0, cagri = 0;
        QTimer timer;
        // The timer can only tick while the event loop runs. In 1500 ms there is room for about 75
        // ticks of 20 ms, so more than 10 shows that the thread was not blocked, with slack for a
        // slow machine.
        connect(&timer, &QTimer::timeout, [&] { ++tik; });
        timer.start(20);
        std::vector<TStokJsonDto> sonuc;
        c->UrunAramaAsync(QStringLiteral("1"), TParameterType::ptBarcodes, &guard, [&](const std::vector<TStokJsonDto> &l, const QString &v) {
            ++cagri;
            sonuc = l;
            QCOMPARE(v, QStringLiteral("1"));
            QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
        });
        QTRY_COMPARE_WITH_TIMEOUT(cagri, 1, 10000);
        QVERIFY(tik > 10);
        // The timeout arrives as a single record with Id 0 and the message in its ErrorDto. A
        // caller of the async form has to look there, because an exception cannot reach it.
        QCOMPARE(sonuc.size(), size_t(1));
        QCOMPARE(sonuc.front().Id, 0);
        QVERIFY2(sonuc.front().ErrorDto.Messages.contains(QStringLiteral("cevap vermedi")), qPrintable(sonuc.front().ErrorDto.Messages));
    }

    void lateAnswerToAGoneCallerIsDropped()
    {
        // Holds the answer back until the test has destroyed the caller. The responder must run on
        // another thread than the test, which goes on to release it.
        QSemaphore bekle;
        S->server().setResponder(VademecumStandin::Yol + QStringLiteral("product-otc-recommendation/9"), [&bekle](const QByteArray &) {
            bekle.acquire();
            CannedServer::Answer a;
            a.body = R"({"success":true,"data":{"product":{"id":9,"name":"A","barcode":"1"},"otcRecommendation":[]}})";
            return a;
        });
        auto c = S->client();
        auto guard = std::make_unique<QObject>();
        int cagri = 0;
        c->GetSingleUrunOneriListesiAsync(9, guard.get(), [&](const TStokOtcOneriDto &) { ++cagri; });
        // The request must have reached the server before the guard goes, otherwise the test would
        // not cover a caller that vanishes in mid-call.
        QTRY_COMPARE(S->server().requestPaths().size(), 1);
        guard.reset();
        bekle.release();
        // First the worker has to end, then the events it may have posted are delivered. Without
        // these steps a count of 0 could merely mean that the callback had not come yet.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(cagri, 0);

        // the same call with its caller alive completes once
        QObject canli;
        // Code and status are sent as text here and as numbers in other tests. No auth-token
        // answer is registered, and the callback gets the code and status of the refusal itself.
        S->server().setAnswer(VademecumStandin::Yol + QStringLiteral("product-otc-recommendation/8"),
                              {200, R"({"success":false,"error":{"name":"N","message":"M","code":"9001","status":"401"}})"});
        TStokOtcOneriDto son;
        c->GetSingleUrunOneriListesiAsync(8, &canli, [&](const TStokOtcOneriDto &o) {
            ++cagri;
            son = o;
        });
        QTRY_COMPARE(cagri, 1);
        QCOMPARE(son.ErrorDto.Code, QStringLiteral("9001"));
        QCOMPARE(son.ErrorDto.Status, QStringLiteral("401"));
    }

    void asyncRecommendationReadsLabaSaba()
    {
        S->cevap(QStringLiteral("recommendation"), VademecumStandin::OneriCevabi());
        auto c = S->client();
        QObject guard;
        TRecommendationRequestDto istek;
        istek.StokDosageList = {{11, 1, 2, 3, 4}};
        istek.StokIcdCodeList = {{QStringLiteral("J10")}};
        // An optional tells a callback that has not come from one that came with empty lists.
        std::optional<TRecommendationDto> cevap;
        c->GetMultipleUrunOneriListesiAsync(istek, &guard, [&](const TRecommendationDto &r) { cevap = r; });
        QTRY_VERIFY(cevap.has_value());
        QCOMPARE(cevap->OtcOneriDtoList.size(), size_t(2));
        QCOMPARE(cevap->LabaSabaDtoList.size(), size_t(1));
        QCOMPARE(cevap->LabaSabaDtoList.front().StokList.size(), size_t(2));
        QCOMPARE(cevap->LabaSabaDtoList.front().StokList.back().Info, QStringLiteral("kural"));
        const auto f = VademecumStandin::alanlar(S->server().lastBody());
        // The five numbers go out in the order of the braces above: id 11, dosage 1, dosagePeriod
        // 2, period 3, periodAmount 4.
        QCOMPARE(f.value("products"), QStringLiteral(R"([{"id":11,"dosage":1,"dosagePeriod":2,"period":3,"periodAmount":4}])"));
        // This request spells the field icdcodes, the report request icd-codes. The two must not
        // be unified.
        QCOMPARE(f.value("icdcodes"), QStringLiteral(R"([{"name":"J10"}])"));
    }

    // Synchronous calls refuse the GUI thread: they would freeze the windows.
    void syncCallRefusesTheGuiThread()
    {
        auto c = S->client();
        // The test function runs on the application's main thread, so calling without isci is
        // exactly the case that must be refused.
        QVERIFY_THROWS_EXCEPTION(Exception, c->GetUrunListesi());
        QVERIFY(S->server().requestPaths().isEmpty());
    }

    void productPageAddress()
    {
        S->Parametreler.H.IframeToken = QStringLiteral("if tok");
        // Two products match the barcode and the last one, id 5, is used.
        S->cevap(QStringLiteral("products/search?barcodes=8690000000001"),
                 R"({"success":true,"data":[{"id":4,"name":"A","barcode":"1"},{"id":5,"name":"B","barcode":"1"}]})");
        S->cevap(QStringLiteral("products/search?barcodes=8690000000002"), R"({"success":true,"data":[]})");
        auto c = S->client();
        TIlacBilgisiUrlDto r = isci([&] { return c->GetIlacBilgisiUrl(QStringLiteral("8690000000001")); });
        QVERIFY(r.Success);
        QCOMPARE(r.VademecumId, 5);
        // The token's blank must become %20, since it stands inside a query.
        QCOMPARE(r.Url, QStringLiteral("https://urun.example.com/product/5?token=if%20tok&uid=") + VademecumStandin::AppId);
        r = isci([&] { return c->GetIlacBilgisiUrl(QStringLiteral("8690000000002")); });
        QVERIFY(!r.Success);
        // No match is an ordinary result with its own message and not an exception.
        QCOMPARE(r.ErrorMessage, QStringLiteral("Seçili Ürün Vademecumda Bulunamadı."));
    }
};

// Makes a QCoreApplication without a GUI, which still gives the async tests their event loop.
QTEST_GUILESS_MAIN(TestVademecumService)
#include "tst_vademecumservice.moc"
