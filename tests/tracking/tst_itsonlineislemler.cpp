// The drug-tracking portal's rules: which pages get the credentials, the
// portal's table answers read (a request failed as a whole raises, never an
// empty list), the paging of long lists, the deactivation request of the
// chosen packs only, and the exit of expired packs to the day's wastage
// document in one transaction on a real database.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/stock/StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/YetkiManager.h"
#include "tracking/ItsOnlineIslemler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QtTest>

using namespace ItsOnlineIslemler;
using namespace stockfx;

namespace {

// The script's answer as the page gives it.
QString zarf(int aDurum, const QString &aGovde)
{
    // The body goes in as a JSON string inside the outer object, so a table answer is escaped once
    // more and has to be parsed twice: first the envelope, then the text under metin.
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"durum", aDurum}, {"metin", aGovde}}).toJson(QJsonDocument::Compact));
}

// The total is a QJsonValue so that a test can give it as a number, as numeric text or as text
// that is no number. Both counters get the same value, and it need not match the number of rows
// passed.
QString tablo(const QJsonValue &aToplam, const QJsonArray &aSatirlar)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"sEcho", 2},
                                                       {"iTotalRecords", aToplam},
                                                       {"iTotalDisplayRecords", aToplam},
                                                       {"aaData", aSatirlar}})
                                 .toJson(QJsonDocument::Compact));
}

// The address a request script asks for.
QUrl istenen(const QString &aBetik)
{
    // The capture runs to the next single quote, so an unencoded quote in a request value would
    // cut the address short and show up as a wrong query in the tests.
    static const QRegularExpression re(QStringLiteral("x\\.open\\('GET', '([^']*)'"));
    const auto m = re.match(aBetik);
    // Scripts ask for a path without a host. A host is put in front so that QUrl parses path and
    // query as usual; a script that does not match gives an empty, invalid QUrl.
    return m.hasMatch() ? QUrl(QStringLiteral("https://portal.test") + m.captured(1)) : QUrl();
}

// Answers each request of the read, as the page would, until none is left.
void oku(TPortalOkumasi &aOkuma, const std::function<QString(const QString &aBetik)> &aSayfa)
{
    // The next script is asked for again after each answer, because an answer can add requests to
    // the read, such as a second page. An error raised on the way passes straight to the caller of
    // this loop.
    while (!aOkuma.Bitti())
        aOkuma.Cevapla(aSayfa(aOkuma.SiradakiBetik()));
}

// Fills the fields by position: name, barcode, serial, batch P1 and expiry 31 March 2026. Tests
// that compare the pack's code or its expiry date rely on these fixed values.
TItsOnlineIslemlerSeriDto paket(const QString &aBarkod, const QString &aSeri, const QString &aAd = QStringLiteral("MİADI DOLAN"))
{
    return {aAd, aBarkod, aSeri, QStringLiteral("P1"), QDate(2026, 3, 31)};
}

} // namespace

// All test methods work on one database, and rows written by one stay for the next. New tests
// therefore need barcodes and days of their own, and whole-table counts have to be compared with a
// count taken just before.
class tst_ItsOnlineIslemler : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    StockDb d;

    // Reads a query's single value as a number, for counts, ids and enum columns alike.
    int sayi(const QString &aSql, const QVariantList &aParams = {}) { return d.Value(aSql, aParams).toInt(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The shared database has to be open first, since the stock fixture is opened on its
        // connection.
        m_db.Open();
        d.OpenOn(m_db.db);
        d.BelgeNumarasi(QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZY"));
        // Goes into the singleton, so this setting holds for every test method that runs
        // afterwards.
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
    }
    void cleanupTestCase()
    {
        // The reverse of the opening order: the fixture uses the connection that m_db owns.
        d.Close();
        m_db.Close();
    }

    // Each row is an address, the configured portal and whether the credentials may be filled in.
    // The refused rows come close to the accepted one, so that each part of the address is tested
    // on its own: scheme, host, port and path.
    void credentialsOnlyOnTheConfiguredHttpsHost_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("portal");
        QTest::addColumn<bool>("doldurulur");
        const QString portal = QStringLiteral("https://its.test");
        QTest::newRow("login page of the portal") << "https://its.test/hesap_yonetimi/giris" << portal << true;
        // Here the login part stands in the query and the path is /index.php, so a check of the
        // path alone would miss this page.
        QTest::newRow("login part anywhere in the address")
            << "https://its.test/index.php?r=hesap_yonetimi/giris&x=1" << portal << true;
        // Host names do not depend on case; QUrl turns the host into lower case when it parses the
        // address.
        QTest::newRow("host written in capitals") << "https://ITS.test/hesap_yonetimi/giris" << portal << true;
        // Only scheme, host and port of the setting count: /its-os/ is no prefix of the login
        // page's path, and the page is still accepted.
        QTest::newRow("portal address with a path") << "https://its.test/hesap_yonetimi/giris"
                                                    << "https://its.test/its-os/" << true;
        QTest::newRow("plain http on the portal's host") << "http://its.test/hesap_yonetimi/giris" << portal << false;
        QTest::newRow("another host") << "https://baska.test/hesap_yonetimi/giris" << portal << false;
        // A comparison by the end of the host name would let this one through.
        QTest::newRow("a host ending like the portal") << "https://kotu-its.test/hesap_yonetimi/giris" << portal << false;
        QTest::newRow("the portal's name as a subdomain") << "https://its.test.baska.test/hesap_yonetimi/giris" << portal
                                                          << false;
        // What stands before the @ is user info; the host that would receive the credentials is
        // baska.test.
        QTest::newRow("the portal's name as user info") << "https://its.test@baska.test/hesap_yonetimi/giris" << portal
                                                        << false;
        // The setting names no port, which for https means 443, so 8443 on the same host counts as
        // a different place.
        QTest::newRow("another port") << "https://its.test:8443/hesap_yonetimi/giris" << portal << false;
        QTest::newRow("the configured port") << "https://its.test:8443/hesap_yonetimi/giris"
                                             << "https://its.test:8443" << true;
        QTest::newRow("not the login page") << "https://its.test/urunler/liste" << portal << false;
        QTest::newRow("no portal configured") << "https://its.test/hesap_yonetimi/giris" << QString() << false;
        // Address and setting agree here, and the answer is still no: https is required in itself,
        // not just equality with the setting.
        QTest::newRow("portal configured over http") << "http://its.test/hesap_yonetimi/giris"
                                                     << "http://its.test" << false;
    }
    void credentialsOnlyOnTheConfiguredHttpsHost()
    {
        QFETCH(QString, adres);
        QFETCH(QString, portal);
        QFETCH(bool, doldurulur);
        QCOMPARE(GirisBilgileriDoldurulurMu(QUrl(adres), portal), doldurulur);
    }

    void fillScriptChecksThePageItself()
    {
        // The user name holds a single quote, and the password a double quote, a backslash and a
        // line break: the characters that could end or break a JavaScript string.
        const QString b = GirisDoldurmaBetigi(QStringLiteral("https://its.test:8443"), QStringLiteral("ecz'ane"),
                                              QStringLiteral("gi\"zli\\\n"));
        QVERIFY(b.contains(QStringLiteral("location.protocol !== 'https:'")));
        // The port is part of the comparison inside the page too, so the script's check is as
        // strict as the one made on the address.
        QVERIFY(b.contains(QStringLiteral("!== 'its.test:8443'")));
        QVERIFY(b.contains(QStringLiteral("k.value = 'ecz\\'ane'")));
        // Without the C++ escaping the script reads gi\"zli\\\n, that is an escaped quote, an
        // escaped backslash and an escaped line break. The password's real line break must not
        // reach the script, where it would end the line inside the string.
        QVERIFY(b.contains(QStringLiteral("s.value = 'gi\\\"zli\\\\\\n'")));
        // With no portal configured the whole script is the word false, so neither the user name
        // nor the password gets into the page.
        QCOMPARE(GirisDoldurmaBetigi(QString(), QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("false"));
    }

    // A value the portal gave goes into the next request's address encoded:
    // it cannot end the script's string.
    void requestValuesCannotBreakTheScript()
    {
        // The value tries to close the string and the call, then to start a comment, and it adds a
        // line break and a backslash. The number beside it checks that numeric parameters are
        // written as plain digits.
        const QString b = IstekBetigi(QStringLiteral("/ExpiredProduct/GetExpiredProductList"),
                                      {{QStringLiteral("gtin"), QStringLiteral("0869'); alert(1); //\n\\")},
                                       {QStringLiteral("iDisplayLength"), 12000}});
        const QUrl u = istenen(b);
        QVERIFY(u.isValid());
        // Full decoding must give back the very same text: the value is encoded, not stripped of
        // its awkward characters.
        QCOMPARE(QUrlQuery(u).queryItemValue(QStringLiteral("gtin"), QUrl::FullyDecoded),
                 QStringLiteral("0869'); alert(1); //\n\\"));
        QCOMPARE(QUrlQuery(u).queryItemValue(QStringLiteral("iDisplayLength")), QStringLiteral("12000"));
        // The script's own string delimiters only.
        QCOMPARE(b.count(u'\''), IstekBetigi(QStringLiteral("/x"), {{QStringLiteral("gtin"), QStringLiteral("1")}}).count(u'\''));
    }

    void readTableAnswer_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<int>("toplam");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("hata"); // the start of the error's text, empty: none
        const QJsonArray iki{QJsonArray{"08690000000011", "A", 3}, QJsonArray{"08690000000028", "B", 1}};
        QTest::newRow("rows and counts") << zarf(200, tablo(2, iki)) << 2 << 2 << QString();
        // The total and the rows are independent: the portal reports 12000 in all while this page
        // carries two rows, which is what paging relies on.
        QTest::newRow("counts as text") << zarf(200, tablo("12000", iki)) << 12000 << 2 << QString();
        // Status 200 with an empty body, or with null as in the next row, means a list with
        // nothing in it. It is told apart from the failures below, which must raise.
        QTest::newRow("empty body") << zarf(200, QString()) << 0 << 0 << QString();
        QTest::newRow("null body") << zarf(200, QStringLiteral("null")) << 0 << 0 << QString();
        QTest::newRow("no answer from the page") << QString() << 0 << 0 << QStringLiteral("İTS portalından cevap alınamadı");
        // Status 0 stands for a request that got no HTTP answer at all, and it gives the same text
        // as a missing envelope.
        QTest::newRow("request refused by the browser") << zarf(0, QString()) << 0 << 0
                                                         << QStringLiteral("İTS portalından cevap alınamadı");
        QTest::newRow("server error") << zarf(500, QStringLiteral("hata")) << 0 << 0
                                      << QStringLiteral("İTS portalı isteği kabul etmedi (HTTP 500)");
        // Status 200 alone is not enough: a login page also comes with 200, and reading it as an
        // empty list would hide that no data was given.
        QTest::newRow("login page instead of data") << zarf(200, QStringLiteral("<html>giriş</html>")) << 0 << 0
                                                    << QStringLiteral("İTS portalının cevabı okunamadı");
        // An object without aaData is an unreadable answer, not a list of zero rows.
        QTest::newRow("object without rows") << zarf(200, QStringLiteral("{\"iTotalRecords\":1}")) << 0 << 0
                                             << QStringLiteral("İTS portalının cevabı okunamadı");
        // The brackets are balanced, so the depth alone is the reason for the refusal: 300,000
        // levels against a limit of 256, with an error text of its own.
        QTest::newRow("nested 300,000 deep")
            << zarf(200, QStringLiteral("{\"aaData\":") + QString(300000, u'[') + QString(300000, u']') + u'}') << 0 << 0
            << QStringLiteral("İTS portalının cevabı 256 düzeyden derin iç içe yapı içeriyor; okunmadı.");
        // Text is accepted as a count when it converts, like "12000" above. This one does not, and
        // it must raise rather than become 0.
        QTest::newRow("count that does not convert") << zarf(200, tablo("on iki", iki)) << 0 << 0
                                                     << QStringLiteral("İTS portalının cevabındaki sayı okunamadı");
    }
    void readTableAnswer()
    {
        QFETCH(QString, cevap);
        QFETCH(int, toplam);
        QFETCH(int, satir);
        QFETCH(QString, hata);
        try {
            const TTabloCevabi c = CevabiOku(cevap);
            // Reached when nothing was raised, which is right just for the rows without an error
            // text.
            QVERIFY2(hata.isEmpty(), "no error was raised");
            QCOMPARE(c.TotalRecords, toplam);
            QCOMPARE(c.Satirlar.size(), satir);
        } catch (const Exception &e) {
            // The emptiness check is needed because every text starts with an empty one; without
            // it an unexpected error in a good row would pass.
            QVERIFY2(!hata.isEmpty() && e.Message().startsWith(hata), qPrintable(e.Message()));
        }
    }

    // 12 000 expired products: 10 000 first, the rest from 10 000 with the
    // total as length; each product's packs with its count as length.
    void pagingAndPacks()
    {
        QList<QUrl> istekler;
        TPortalOkumasi okuma;
        // The result is handed out before any request has been answered and is filled while the
        // answers come in. The reader itself is a temporary that is gone after this statement, so
        // the rest of the work runs through okuma.
        const auto urunler = TItsPortalOkuyucu(okuma).MiadiDolanUrunler();
        oku(okuma, [&istekler](const QString &aBetik) {
            const QUrl u = istenen(aBetik);
            istekler << u;
            const QUrlQuery q(u);
            const int bas = q.queryItemValue(QStringLiteral("iDisplayStart")).toInt();
            if (u.path() == QLatin1String("/ExpiredProduct/GetExpiredDrugList")) {
                QJsonArray satirlar;
                // Start 0 gives products 0 to 9999, and the second request, with start 10000,
                // gives 10000 to 11999. The total says 12000 both times.
                const int son = bas == 0 ? 10000 : 12000;
                // The barcode is 0869 and the index padded to ten digits, 14 in all: product 11999
                // becomes 08690000011999. The pack count alternates, 1 for an even index and 2 for
                // an odd one.
                for (int i = bas; i < son; ++i)
                    satirlar << QJsonArray{QStringLiteral("0869%1").arg(i, 10, 10, QLatin1Char('0')),
                                           QStringLiteral("İLAÇ %1").arg(i), i % 2 + 1};
                return zarf(200, tablo(12000, satirlar));
            }
            if (u.path() == QLatin1String("/ExpiredProduct/GetExpiredProductList")) {
                const QString gtin = q.queryItemValue(QStringLiteral("gtin"));
                QJsonArray satirlar;
                for (int i = 0; i < q.queryItemValue(QStringLiteral("iDisplayLength")).toInt(); ++i)
                    satirlar << QJsonArray{gtin, QStringLiteral("S%1-%2").arg(gtin.right(5)).arg(i), "L", "31-03-2026"};
                return zarf(200, tablo(int(satirlar.size()), satirlar));
            }
            return zarf(404, QString());
        });
        QCOMPARE(int(urunler->Items.size()), 12000);
        // Two pages and nothing else: reading the product list does not ask for the packs of any
        // product.
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(QUrlQuery(istekler[0]).queryItemValue(QStringLiteral("iDisplayStart")), QStringLiteral("0"));
        QCOMPARE(QUrlQuery(istekler[0]).queryItemValue(QStringLiteral("iDisplayLength")), QStringLiteral("10000"));
        QCOMPARE(QUrlQuery(istekler[1]).queryItemValue(QStringLiteral("iDisplayStart")), QStringLiteral("10000"));
        // The length of the second request is the full total, not the 2000 products that remain.
        QCOMPARE(QUrlQuery(istekler[1]).queryItemValue(QStringLiteral("iDisplayLength")), QStringLiteral("12000"));
        // The last index comes from the second page, so this also shows that its rows are appended
        // after those of the first and keep their order.
        QCOMPARE(urunler->Items[11999].UrunAdi, QStringLiteral("İLAÇ 11999"));
        QCOMPARE(urunler->Items[1].Adet, 2);
    }

    void expiredPacksCarryTheirProduct()
    {
        TPortalOkumasi okuma;
        TItsPortalOkuyucu(okuma).MiadiDolanPaketler(nullptr);
        // The page is strict: packs are given just for the barcode of the listed product and with
        // its count as length. The count arrives as the text "2" and has to come back as 2 in the
        // request.
        const auto sayfa = [](const QString &aBetik) {
            const QUrl u = istenen(aBetik);
            if (u.path() == QLatin1String("/ExpiredProduct/GetExpiredDrugList"))
                return zarf(200, tablo(1, QJsonArray{QJsonArray{"08690000000011", "PAROL", "2"}}));
            QUrlQuery q(u);
            if (q.queryItemValue(QStringLiteral("gtin")) != QLatin1String("08690000000011")
                || q.queryItemValue(QStringLiteral("iDisplayLength")) != QLatin1String("2"))
                return zarf(400, QString());
            // The second pack's date has month 13 and day 45, while the first one is a valid
            // day-month-year date.
            return zarf(200, tablo(2, QJsonArray{QJsonArray{"08690000000011", "S1", "L1", "31-03-2026"},
                                                 QJsonArray{"08690000000011", "S2", "L1", "2026-13-45"}}));
        };
        // A date that does not read ends the query with its error.
        QVERIFY_THROWS_EXCEPTION(Exception, oku(okuma, sayfa));
        // After the error the read counts as finished, so a loop like oku does not go on asking
        // for further scripts.
        QVERIFY(okuma.Bitti());
    }

    void deactivationSendsTheChosenPacksOnly()
    {
        // Two barcodes have 14 digits with a leading zero and the third has the 13 digits without
        // it, so both forms go through the request.
        const std::vector<TItsOnlineIslemlerSeriDto> liste = {paket("08690000000011", "S1"), paket("08690000000028", "S2"),
                                                              paket("8690000000035", "S3")};
        // The choice is made of pointers into liste, which has to stay alive and unchanged during
        // the call. S3 is named before S1 to show that the request keeps the order of the choice,
        // and S2 is left out.
        const auto dto = DeaktivasyonIstegi({&liste[2], &liste[0]});
        QCOMPARE(int(dto->SeriItems.size()), 2);
        QCOMPARE(dto->StokFisTipi, sftZayiat);
        QCOMPARE(dto->SeriItems[0]->SeriNo, QStringLiteral("S3"));
        QCOMPARE(dto->SeriItems[0]->Barkod, QStringLiteral("8690000000035"));
        // The leading zero is dropped, 08690000000011 becoming 8690000000011, while the 13-digit
        // barcode above goes through as it is.
        QCOMPARE(dto->SeriItems[1]->Barkod, QStringLiteral("8690000000011"));
        QCOMPARE(dto->SeriItems[1]->MiadTarihi.date(), QDate(2026, 3, 31));
        QVERIFY(!dto->SeriItems[1]->ItsBildirim);
        QCOMPARE(DeaktivasyonSorusu(Deaktivasyonlar()[1], 2),
                 QStringLiteral("Seçtiğiniz 2 karekod için İmha Bildirimi işlemi yapılacaktır.\r\nONAYLIYOR MUSUNUZ ?"));
        QCOMPARE(Deaktivasyonlar()[0].Sebep, QStringLiteral("40"));
        QCOMPARE(Deaktivasyonlar()[2].Sebep, QStringLiteral("10"));
    }

    void productNamesInOneLookUp()
    {
        // The card is stored under the 13-digit barcode while the packs below carry 14 digits, so
        // the look-up has to bring both to one form.
        d.Urun(QStringLiteral("8690000100012"), QStringLiteral("BİLİNEN İLAÇ"));
        std::vector<TItsOnlineIslemlerSeriDto> l = {paket("08690000100012", "Y1", QString()),
                                                     paket("08690000100029", "Y2", QString())};
        // Works in place: it writes the name and also replaces the barcode with the 13-digit form.
        // A product without a card gets a fixed text, so its name does not stay empty.
        UrunAdlariniYaz(*d.manager, l);
        QCOMPARE(l[0].UrunAdi, QStringLiteral("BİLİNEN İLAÇ"));
        QCOMPARE(l[0].Barkod, QStringLiteral("8690000100012"));
        QCOMPARE(l[1].UrunAdi, QStringLiteral("Ürün bulunamadı."));
    }

    // Two packs of a product the system lacks: one card, two lines with two
    // serial movements; the same pack again is reported and writes nothing;
    // a second transfer of the day goes to the same document.
    void wastageTransfer()
    {
        // The time is passed in and not taken from the clock, because the day decides which
        // document the packs go to.
        const QDateTime simdi(QDate(2026, 5, 4), QTime(10, 0));
        const std::vector<TItsOnlineIslemlerSeriDto> l = {paket("08690000200019", "Z1", QStringLiteral("YENİ İLAÇ")),
                                                           paket("08690000200019", "Z2", QStringLiteral("YENİ İLAÇ"))};
        const TZayiatAktarimi ilk = ZayiataAktar(*d.manager, {&l[0], &l[1]}, simdi, nullptr);
        QCOMPARE(ilk.Aktarilan, 2);
        QVERIFY(ilk.Aktarilamayanlar.isEmpty());
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = '8690000200019'")), 1);
        const int stok = sayi(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8690000200019'"));
        QCOMPARE(d.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = $1"), {stok}).toString(),
                 QStringLiteral("YENİ İLAÇ"));
        // Each pack has a line of its own with quantity 1, so two packs of one product make two
        // lines and not one line of 2.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1 AND STOK_ID = $2 "
                                     "AND FIS_TIPI = $3 AND HAREKET_TIPI = $4 AND MIKTAR = 1"),
                      {ilk.ZayiatId, stok, int(sftZayiat), int(shrtCikis)}),
                 2);
        // The join goes from the movement to the serial record, so it checks both at once: a
        // wastage movement exists, and the serial itself is marked as out.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET SMH JOIN SERI_MIAD SM ON SM.ID = "
                                     "SMH.SERI_MIAD_ID WHERE SM.STOK_ID = $1 AND SMH.HAREKET_FIS_TIPI = $2 AND "
                                     "SM.SON_DURUMU = $3"),
                      {stok, int(sftZayiat), int(smdtCikmis)}),
                 2);

        // Taken before the repeated transfer, so that the check after it shows no line was added.
        const int satirlar = sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET"));
        // Z2 already went out in the first transfer. An hour later is still the same day, so the
        // same document id comes back although nothing is transferred.
        const TZayiatAktarimi ikinci = ZayiataAktar(*d.manager, {&l[1]}, simdi.addSecs(3600), nullptr);
        QCOMPARE(ikinci.Aktarilan, 0);
        QCOMPARE(ikinci.ZayiatId, ilk.ZayiatId);
        QCOMPARE(ikinci.Aktarilamayanlar, QStringList{Karekod(l[1])});
        // The code joins four fields without separators: 01 and the 14-digit barcode, 21 and the
        // serial Z2, 17 and the expiry as 260331, 10 and the batch P1. The pieces of the literal
        // do not follow the fields; the 21 is split between the first two.
        QCOMPARE(ikinci.Aktarilamayanlar.first(), QStringLiteral("01086900002000192" "1Z2" "17260331" "10P1"));
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET")), satirlar);

        // An empty choice is no error; it reports zero packs.
        const TZayiatAktarimi ertesi = ZayiataAktar(*d.manager, {}, simdi.addDays(1), nullptr);
        QCOMPARE(ertesi.Aktarilan, 0);
        const std::vector<TItsOnlineIslemlerSeriDto> yarin = {paket("08690000200019", "Z3", QStringLiteral("YENİ İLAÇ"))};
        // The same call one day later opens a document of its own.
        QVERIFY(ZayiataAktar(*d.manager, {&yarin[0]}, simdi.addDays(1), nullptr).ZayiatId != ilk.ZayiatId);
    }

    // A pack held for a patient leaves the owed-drug line first (a unit
    // less there), so it is not out twice.
    void owedPackLeavesItsOwedLine()
    {
        // A day that no other transfer in this class uses, so the packs do not land in another
        // test's document.
        const QDateTime simdi(QDate(2026, 5, 20), QTime(11, 0));
        const int stok = d.Urun(QStringLiteral("8690000700014"), QStringLiteral("BORÇLU İLAÇ"));
        const int alis = d.Fis(sftAlisFaturasi, at(2026, 3, 1));
        const int alisSatir = d.Hareket(alis, stok, sftAlisFaturasi, shrtGiris, 2, at(2026, 3, 1));
        // The id comes from the fixture's own counter, so later fixture rows do not get the same
        // one. The patient is one record over two tables joined by this id, with the base row
        // written first.
        const int hasta = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", hasta}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("H%1").arg(hasta)},
                                                 {"DURUM", "T"}});
        d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", hasta}, {"ADI", "AYŞE"}, {"SOYADI", "BORÇLU"}});
        const int borcFis = d.Fis(sftBorcIlac, at(2026, 4, 1), hasta);
        d.Exec(QStringLiteral("INSERT INTO BORC_ILAC (STOK_FIS_ID) VALUES ($1)"), {borcFis});
        // Both packs stand on this one line with quantity 2, so taking one away has to lower the
        // quantity and not remove the line.
        const int borcSatir = d.Hareket(borcFis, stok, sftBorcIlac, shrtCikis, 2, at(2026, 4, 1));
        QList<int> seriler;
        // Each pack gets the history it would have in use: in on the purchase line, then out on
        // the owed-drug line, which leaves it marked as out with the owed-drug type as its last
        // movement.
        for (const char *no : {"SNB1", "SNB2"}) {
            const int id = d.Seri(stok, QString::fromLatin1(no), smdtCikmis, sftBorcIlac, at(2026, 4, 30),
                                  QStringLiteral("P1"), {{"BARKOD", "8690000700014"}});
            d.SeriHareket(id, alisSatir, sftAlisFaturasi, shrtGiris);
            d.SeriHareket(id, borcSatir, sftBorcIlac, shrtCikis);
            seriler << id;
        }
        const std::vector<TItsOnlineIslemlerSeriDto> l = {
            {QStringLiteral("BORÇLU İLAÇ"), QStringLiteral("08690000700014"), QStringLiteral("SNB1"), QStringLiteral("P1"),
             QDate(2026, 4, 30)}};
        // The pack is already marked as out, as Z2 was in its second transfer, yet it is accepted
        // here: what differs is that its last movement was an owed-drug one and not wastage.
        QCOMPARE(ZayiataAktar(*d.manager, {&l[0]}, simdi, nullptr).Aktarilan, 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {borcSatir}).toDouble(), 1.0);
        // SNB1's movement on the owed line is gone and that of SNB2 stays, which agrees with the
        // quantity of 1.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = $1"), {borcSatir}), 1);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = $1 AND HAREKET_FIS_TIPI = $2"),
                      {seriler.first(), int(sftZayiat)}),
                 1);
        QCOMPARE(sayi(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = $1"), {seriler.first()}),
                 int(sftZayiat));
        // The transfer uses the serial record that exists; a second one for SNB1 would make this
        // 3.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE STOK_ID = $1"), {stok}), 2);
    }

    // A failure half-way keeps nothing: no card, no document, no line.
    void wastageTransferIsOneTransaction()
    {
        // The database itself refuses the second pack, so the failure comes after the work on the
        // first has begun, which is the case a rollback has to cover.
        d.Exec(QStringLiteral("ALTER TABLE SERI_MIAD ADD CONSTRAINT test_bozuk_seri CHECK (SERI_NO <> 'BOZUK')"));
        const QDateTime simdi(QDate(2026, 6, 9), QTime(9, 0));
        const std::vector<TItsOnlineIslemlerSeriDto> l = {paket("08690000300016", "T1"), paket("08690000300023", "BOZUK")};
        // The documents and lines of other tests are in the same tables, so the counts before the
        // call are the reference and not zero.
        const int belgeler = sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS"));
        const int satirlar = sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET"));
        QVERIFY_THROWS_EXCEPTION(std::exception, ZayiataAktar(*d.manager, {&l[0], &l[1]}, simdi, nullptr));
        // Dropped before the checks, because a failed QCOMPARE leaves the method at once and the
        // constraint would stay in the shared database.
        d.Exec(QStringLiteral("ALTER TABLE SERI_MIAD DROP CONSTRAINT test_bozuk_seri"));
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 IN ('8690000300016', '8690000300023')")), 0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS")), belgeler);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET")), satirlar);
        // T1 has nothing wrong with it and would have gone through alone; it has to vanish
        // together with the pack that failed.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SERI_NO = 'T1'")), 0);
    }
};

// Makes the main function that runs the private slots. The class with Q_OBJECT is defined in a
// source file and not in a header, so the moc output has to be included after it.
QTEST_MAIN(tst_ItsOnlineIslemler)
#include "tst_itsonlineislemler.moc"
