// The device-tracking client against a local HTTPS stand-in.

#include "tracking/UTSService.h"

#include "common/ApplicationExceptions.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"

#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::CannedServer;
using kalmora::test::ServerThread;

namespace {
// Calls TUTSService against a local HTTPS server with prepared answers, then checks the bodies and
// headers it sent, the values it read and the errors it raised. init() starts a fresh server
// before each test row and points the operation paths at the single path Yol, so one answer or
// request count on Yol serves whichever operation a row calls. The client reads m_ayarlar through
// a callback, so a test may change the settings even after istemci(). The page cap is copied
// instead and must be set before istemci().
const QString Yol = QStringLiteral("/uts");
// The text "null" in SNC is read as no result, as cevap() checks. With no messages either, this
// answer lets an operation finish without raising.
const QByteArray Bos = R"({"SNC":"null","MSJ":[]})";
} // namespace

class TestUTSService : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Made once and shared by the servers of all rows; its files are made in m_dir, which lives as
    // long as the test object.
    kalmora::test::TestCertificate m_cert;
    // Replaced for each row, so request counts, queued answers and the log start empty.
    std::unique_ptr<ServerThread> m_sunucu;
    TUtsAyarlari m_ayarlar;
    int m_sayfaSiniri = 1000;

    CannedServer &sunucu() { return m_sunucu->server(); }

    TUTSService istemci()
    {
        TUtsOrtami o;
        // Captures this and returns the settings as they are at the moment of the call, so the
        // client must not outlive the test object.
        o.AyarlariYukle = [this] { return m_ayarlar; };
        // The certificate is made by the test and no system authority vouches for it, so without
        // this entry the TLS handshake would fail.
        o.GuvenilenSertifikalar = {m_cert.certificate};
        o.ZamanAsimiMs = 10000;
        o.SayfaSiniri = m_sayfaSiniri;
        return TUTSService(o);
    }

    // The message of what aIslem raised; empty when it raised nothing.
    template <class F>
    static QString hatasi(F aIslem)
    {
        // Another exception type passes through and fails the test. An exception with an empty
        // message would look like success, so callers compare with a non-empty text.
        try {
            aIslem();
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        m_cert = kalmora::test::TestCertificate::make(m_dir.path());
        // A failure here makes QtTest skip the remaining tests, which could not start a TLS
        // server.
        QVERIFY2(!m_cert.certificate.isNull(), "openssl could not make the test certificate");
    }

    void init()
    {
        // Must come before BaseUrl is set, because sunucu() dereferences this pointer and the
        // address belongs to the new server.
        m_sunucu = std::make_unique<ServerThread>(m_cert.serverTls);
        m_sayfaSiniri = 1000;
        // Clears what the previous row left, such as the unusable tokens of hatalar().
        m_ayarlar = {};
        m_ayarlar.UTSToken = QStringLiteral("tok");
        m_ayarlar.BaseUrl = sunucu().url(QStringLiteral("/"));
        // BaseUrl ending in "/" plus "uts" gives Yol. An operation whose path is left out of this
        // list would not reach the prepared answer.
        for (QString *k : {&m_ayarlar.VermeBildirim, &m_ayarlar.VermeBildirimEssizKimlik, &m_ayarlar.AlmaBildirim,
                           &m_ayarlar.AlmaBildirimEssizKimlik, &m_ayarlar.TuketiciyeVermeBildirim,
                           &m_ayarlar.TuketiciyeVermeBildirimEssizKimlik, &m_ayarlar.TuketicidenIadeAlmaBildirim,
                           &m_ayarlar.TuketicidenIadeAlmaBildirimEssizKimlik, &m_ayarlar.AlmakIstemiyorum,
                           &m_ayarlar.AlmaBekleyenUrunSorgulama, &m_ayarlar.AskidakiUrunSorgulama,
                           &m_ayarlar.TekilUrunSorgulama})
            *k = QStringLiteral("uts");
        sunucu().setAnswer(Yol, {200, Bos});
    }
    void cleanup() { m_sunucu.reset(); }

    // Flat bodies of strings, keys in order, "if set" keys left out.
    void govde_data()
    {
        // The number picks the case in govde(), so a new row with a new call needs a case there
        // too.
        QTest::addColumn<int>("islem");
        QTest::addColumn<QByteArray>("govde");
        // With lot A12, the serial "A12.7" is left out of the body, while "A127" in the next row
        // is sent. Beginning with the lot is therefore not enough to drop a serial.
        QTest::newRow("lot serisi gitmez") << 0 << QByteArray(R"({"UNO":"U1","LNO":"A12","ADT":"1"})");
        QTest::newRow("gerçek seri gider") << 1 << QByteArray(R"({"UNO":"U1","LNO":"A12","SNO":"A127","ADT":"1"})");
        // Receiving sends a zero count as "0"; giving, in the next row, leaves ADT out for the
        // same zero.
        QTest::newRow("alma adet 0") << 2 << QByteArray(R"({"UNO":"U1","ADT":"0","GKK":"K9"})");
        QTest::newRow("verme adet 0") << 3
                                      << QByteArray(R"({"UNO":"U1","BNO":"B1","KUN":"K1","LNO":"L1","BEN":"HAYIR","GIT":"2026-01-02"})");
        // The empty lot is still sent here, unlike the receiving row above, where the LNO key
        // disappears.
        QTest::newRow("iade boş lot") << 4 << QByteArray(R"({"UNO":"U1","ADT":"2","LNO":""})");
        QTest::newRow("tüketici, diğer") << 5
                                         << QByteArray(R"({"UNO":"U1","GIT":"2026-01-02","LNO":"L1","SNO":"S1","ADT":"1","BEN":"HAYIR","TUR":"DIGER","KTN":"20260102","DTA":"Kimlik Bilgisi Girilmemiş"})");
        // The sixth consumer argument becomes KTN in the row above, but for this kind the "X"
        // passed there is not sent. The empty BEN is left out too.
        QTest::newRow("tüketici, TC") << 6
                                      << QByteArray(R"({"UDI":"E1","GIT":"2026-01-02","ADT":"1","TKN":"11111111110","TUA":"Ali","TUS":"Can","TUR":"TC_KIMLIK_NUMARASI_VAR"})");
        QTest::newRow("almak istemiyorum") << 7 << QByteArray(R"({"BID":"V1"})");
    }
    void govde()
    {
        QFETCH(int, islem);
        QFETCH(QByteArray, govde);
        TUTSService uts = istemci();
        const QDate gun(2026, 1, 2);
        switch (islem) {
        case 0: uts.AlmaBildirByUrunNumarasi("U1", "A12", "A12.7", 1, ""); break;
        case 1: uts.AlmaBildirByUrunNumarasi("U1", "A12", "A127", 1, ""); break;
        case 2: uts.AlmaBildirByUrunNumarasi("U1", "", "", 0, "K9"); break;
        case 3: uts.VermeBildirByUrunNumarasi("U1", "B1", "K1", "L1", "", 0, "HAYIR", gun); break;
        case 4: uts.TuketicidenIadeAlmaBildirByUrunNumarasi("U1", "", 2); break;
        case 5:
            uts.TuketiciyeVermeBildirByUrunNumarasi("U1", gun, "L1", "S1", 1, "HAYIR",
                                                    TTuketiciBilgiDto("", "", "", "", "", "20260102", kbatDiger,
                                                                      QStringLiteral("Kimlik Bilgisi Girilmemiş")));
            break;
        case 6:
            uts.TuketiciyeVermeBildirByEssizKimlik("E1", gun, 1, "",
                                                   TTuketiciBilgiDto("Ali", "Can", "11111111110", "", "", "X",
                                                                     kbatTcKimlikVar, ""));
            break;
        case 7: uts.AlmakIstemiyorum("V1"); break;
        }
        // Compares bytes, so a changed key order or added spacing fails as well.
        QCOMPARE(sunucu().lastBody(Yol), govde);
        // The line breaks on both sides make this match the whole header line, not part of a
        // longer name or value.
        QVERIFY(sunucu().lastRequest().contains("\r\nutsToken: tok\r\n"));
    }

    // A reply's result, messages and offered giving notifications.
    void cevap()
    {
        // MPA mixes a string and a number on purpose; the 5 must come out as the text "5".
        sunucu().setAnswer(Yol, {200, R"({"SNC":"null","MSJ":[{"MET":"Red","KOD":"UTS-H171","TIP":"HATA","MPA":["a",5]},
            {"MET":"?","KOD":"K2","TIP":"YENI"}],"VBB":[{"VBI":"V1","ADT":"3","GKK":"G1","TRH":"2026-02-03","BNO":"B7"}]})"});
        TUTSService uts = istemci();
        const auto r = uts.AlmaBildirByUrunNumarasi("U1", "L1", "", 3, "");
        QVERIFY(r->SNC.isEmpty());
        QCOMPARE(r->MSJList.size(), size_t(2));
        QCOMPARE(r->MSJList[0]->KOD, QStringLiteral("UTS-H171"));
        QCOMPARE(r->MSJList[0]->TIP, mtUtsHata);
        QCOMPARE(r->MSJList[0]->MPAList, (QStringList{"a", "5"}));
        // An unknown kind is no success.
        QCOMPARE(r->MSJList[1]->TIP, mtUtsUyari);
        QCOMPARE(r->VBBList.size(), size_t(1));
        QCOMPARE(r->VBBList[0]->ADT, 3);
        QCOMPARE(r->VBBList[0]->TRH, QDate(2026, 2, 3));
        // The same client gets a new answer, and this call takes its path as an argument instead
        // of from the settings.
        sunucu().setAnswer(Yol, {200, R"({"SNC":"N-77","MSJ":[{"MET":"Tamam","KOD":"K","TIP":"BILGI"}]})"});
        QCOMPARE(uts.IptalBildirByUrl("N-1", "uts")->SNC, QStringLiteral("N-77"));
    }

    // Failures raise with a clear text; nothing is returned.
    void hatalar_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("vbiIle");
        QTest::addColumn<QString>("mesaj");
        // Expected number of requests: 0 means the client refused before sending, 1 that it asked
        // once and did not retry.
        QTest::addColumn<int>("istek");
        // An errorCode wins even over status 200 and a filled SNC.
        QTest::newRow("errorCode") << "tok" << 200 << QByteArray(R"({"errorCode":"Yetki yok","SNC":"1","MSJ":[]})") << false
                                   << "Yetki yok" << 1;
        QTest::newRow("4xx errorCode") << "tok" << 400 << QByteArray(R"({"errorCode":"Hatalı istek"})") << false
                                       << "Hatalı istek" << 1;
        // The body alone would pass as a result, so the status has to be checked too.
        QTest::newRow("4xx cevap gibi") << "tok" << 404 << QByteArray(R"({"SNC":"1","MSJ":[]})") << false << "HTTP 404" << 1;
        QTest::newRow("HTML 200") << "tok" << 200 << QByteArray("<html>bakım</html>") << false << "okunamadı" << 1;
        QTest::newRow("sunucu hatası") << "tok" << 503 << QByteArray("x") << false << "HTTP 503" << 1;
        // A parser recursing once per level could exhaust the stack at this depth, so the limit of
        // 256 must act before that.
        QTest::newRow("300.000 düzey iç içe") << "tok" << 200 << "{\"MSJ\":" + QByteArray(300000, '[') + QByteArray(300000, ']') + "}"
                                           << false << "ÜTS cevabı 256 düzeyden derin iç içe yapı içeriyor; okunmadı." << 1;
        // The server would answer this row with success, so the error can only come from the
        // client's own check.
        QTest::newRow("token yok") << "" << 200 << Bos << false << "Token boş olamaz!" << 0;
        // A token of one space counts as empty. This operation has its own wording, hence the
        // vbiIle column.
        QTest::newRow("token yok, VBI") << " " << 200 << Bos << true << "UTS Token Boş Olamaz" << 0;
        // Sent as it is, this token would end its header line and start a second header, "X: 1".
        QTest::newRow("CR/LF'li token") << "a\r\nX: 1" << 200 << Bos << false << "geçersiz karakter" << 0;
    }
    void hatalar()
    {
        QFETCH(QString, token);
        QFETCH(int, durum);
        QFETCH(QByteArray, cevap);
        QFETCH(bool, vbiIle);
        QFETCH(QString, mesaj);
        QFETCH(int, istek);
        m_ayarlar.UTSToken = token;
        sunucu().setAnswer(Yol, {durum, cevap});
        TUTSService uts = istemci();
        const QString hata = hatasi([&] {
            if (vbiIle)
                uts.AlmaBildirByVermeBildirimId("V1", 1, "");
            else
                uts.AlmaBildirByUrunNumarasi("U1", "L1", "", 1, "");
        });
        QVERIFY2(hata.contains(mesaj), qPrintable(hata));
        QCOMPARE(sunucu().requestCount(Yol), istek);
    }

    // Answers past the size bound (announced or streamed without a length),
    // counts no document may take, and a plain address that would carry the
    // token in clear: a clear error, nothing returned.
    void sinirlar_data()
    {
        // 0 announces a length, 1 streams bytes, 2 uses the plain address and 3 serves the row's
        // body.
        QTest::addColumn<int>("tur");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("2 GB announced") << 0 << QByteArray() << "ÜTS servisinin cevabı çok büyük; en çok 40 MB alınır.";
        // Just over the 40 MB bound; with no length to check beforehand, the client has to count
        // the bytes as they arrive.
        QTest::newRow("41 MB without a length") << 1 << QByteArray() << "ÜTS servisinin cevabı çok büyük";
        QTest::newRow("plain http") << 2 << QByteArray() << "ÜTS servisinin adresi https değil (http://127.0.0.1:";
        QTest::newRow("count below zero") << 3 << QByteArray(R"({"SNC":"null","VBB":[{"VBI":"V1","ADT":"-5"}]})")
                                          << "ÜTS cevabındaki \"ADT\" eksi olamaz: -5";
        // 2000000000 still fits a 32-bit int, whose largest value is 2147483647, so the refusal
        // comes from the client's bound and not from overflow.
        QTest::newRow("count past the bound") << 3 << QByteArray(R"({"SNC":"null","VBB":[{"VBI":"V1","ADT":"2000000000"}]})")
                                              << "ÜTS cevabı: \"ADT\" değeri geçersiz (2e+09)";
    }
    void sinirlar()
    {
        QFETCH(int, tur);
        QFETCH(QByteArray, cevap);
        QFETCH(QString, mesaj);
        // Built without the TLS settings, so it speaks plain HTTP; only the row with tur 2 points
        // the client at it.
        ServerThread duz;
        CannedServer::Answer a{200, "x"};
        if (tur == 0)
            a.announcedLength = qint64(2) * 1024 * 1024 * 1024;
        else if (tur == 1)
            a.streamBytes = qint64(41) * 1024 * 1024;
        else
            a.body = cevap;
        sunucu().setAnswer(Yol, a);
        duz.server().setAnswer(Yol, {200, Bos});
        if (tur == 2)
            m_ayarlar.BaseUrl = duz.server().url(QStringLiteral("/"));
        TUTSService uts = istemci();
        const QString hata = hatasi([&] { uts.AlmaBildirByUrunNumarasi("U1", "L1", "", 1, ""); });
        // Compares the beginning only, since the plain address goes on with a port that is not
        // known beforehand.
        QVERIFY2(hata.startsWith(mesaj), qPrintable(hata));
        // For the plain address this shows that the request carrying the token was never sent.
        QCOMPARE(duz.server().requestCount(Yol), 0);
    }

    // Paged queries follow the cursor, and stop on a repeated one or at the cap.
    void sayfalar_data()
    {
        // One cursor per page served, in order; uyari tells whether the last message must be a
        // warning that the list may be cut short.
        QTest::addColumn<QStringList>("imlecler");
        QTest::addColumn<int>("sinir");
        QTest::addColumn<int>("istek");
        QTest::addColumn<bool>("uyari");
        // Both the text "null" and, in the next row, an empty cursor mean there are no more pages.
        QTest::newRow("tek sayfa") << QStringList{"null"} << 1000 << 1 << false;
        QTest::newRow("üç sayfa") << QStringList{"c1", "c2", ""} << 1000 << 3 << false;
        // The third page names c1 again, so the client stops after three requests and the page
        // with c9 is never fetched.
        QTest::newRow("aynı imleç") << QStringList{"c1", "c2", "c1", "c9"} << 1000 << 3 << true;
        QTest::newRow("sayfa sınırı") << QStringList{"c1", "c2", "c3", "c4", "c5"} << 3 << 3 << true;
    }
    void sayfalar()
    {
        QFETCH(QStringList, imlecler);
        QFETCH(int, sinir);
        QFETCH(int, istek);
        QFETCH(bool, uyari);
        m_sayfaSiniri = sinir;
        for (const QString &c : imlecler)
            sunucu().enqueue(Yol, {200, QStringLiteral(R"({"SNC":{"OFF":"%1","LST":[{"UNO":"U","ADT":"2","GKK":"G","BZA":"2026-03-04 05:06:07"}],"MSJ":null}})")
                                            .arg(c)
                                            .toUtf8()});
        TUTSService uts = istemci();
        const auto r = uts.AlmaBekleyenUrunler("", 500);
        QCOMPARE(sunucu().requestCount(Yol), istek);
        // Each page holds one product, so the list must be as long as the number of requests, with
        // the pages before a stop kept.
        QCOMPARE(int(r->UrunList.size()), istek);
        QCOMPARE(r->UrunList[0]->BildirimZamani, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        QCOMPARE(!r->MSJList.empty() && r->MSJList.back()->TIP == mtUtsUyari, uyari);
        const auto log = sunucu().requestLog();
        QCOMPARE(log.first().second, QByteArray(R"({"ADT":"500"})"));
        // The log has a second entry only when a second page was asked for. That request repeats
        // the count and adds the first page's cursor.
        if (istek > 1)
            QCOMPARE(log.at(1).second, QByteArray(R"({"ADT":"500","OFF":"c1"})"));
    }

    // The token is read again for every operation.
    void tokenYenilenir()
    {
        // One client serves both calls, so the new token can reach the second request only if the
        // settings are read again.
        TUTSService uts = istemci();
        uts.AlmakIstemiyorum("V1");
        QVERIFY(sunucu().lastRequest().contains("\r\nutsToken: tok\r\n"));
        m_ayarlar.UTSToken = QStringLiteral("yeni");
        uts.AlmakIstemiyorum("V1");
        QVERIFY(sunucu().lastRequest().contains("\r\nutsToken: yeni\r\n"));
    }
};

// Runs the tests with a QCoreApplication, which gives networking its event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestUTSService)
#include "tst_utsservice.moc"
