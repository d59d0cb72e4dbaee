// The drug-tracking client against a local HTTPS stand-in.

#include "tracking/ItsIslemleriService.h"

#include "common/Interaction.h"

#include "tests/harness/CannedServer.h"
#include "tests/tracking/ItsCevaplayici.h"
#include "tests/harness/TestCertificate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::CannedServer;
using kalmora::test::ServerThread;
using TIslem = TItsIslemleriService::TIslem;

namespace {

// The login's path. The tests count requests here to tell whether the client asked for a new
// token, so it must stay apart from the operation paths.
const QString Giris = QStringLiteral("/token/app/token");
// Purchases have a path of their own; init() points the other operations at /islem. A test that
// runs several kinds therefore picks the path from the operation before it sets a responder or
// reads bodies.
const QString AlisYolu = QStringLiteral("/alis");

using kalmora::test::ItsPaketKurali;
QJsonArray Urunler(const QByteArray &aGovde) { return kalmora::test::ItsUrunleri(aGovde); }
const auto PaketKurali = &ItsPaketKurali;

// Notes what the client reports; says "stopped" once aDurAdim steps were
// reported (0: never).
class TIlerlemeKaydi : public IProgress {
public:
    // The limit counts reports, not packs: with 1, Aborted() turns true as soon as one Update()
    // has come in, whatever position it carried.
    explicit TIlerlemeKaydi(int aDurAdim) : FDurAdim(aDurAdim) {}
    void SetCaption(const QString &, const QString &aInfo) override { Bilgi = aInfo; }
    void SetMax(int aMax) override { Azami = aMax; }
    void Update(int aPosition, const QString &) override { Adimlar << aPosition; }
    bool Aborted() const override { return FDurAdim > 0 && Adimlar.size() >= FDurAdim; }

    QString Bilgi;
    // Starts at -1 so that a client that leaves out SetMax() can't pass for one that announced 0
    // requests.
    int Azami = -1;
    // The positions in the order reported, so a test sees a skipped or repeated step as well as
    // their number.
    QList<int> Adimlar;

private:
    int FDurAdim;
};

} // namespace

// Runs the real client against a server that init() builds anew for each data row. The client
// reads its settings and stores its token through the callbacks of ortam(), which work on
// m_ayarlar; a test changes that member to set up its case. What went out is then read from the
// server's request log, and what came of it from the packs of the record.
class TestItsIslemleriService : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Made once for the whole run: the server presents it and ortam() gives it to the client as
    // trusted, so both ends must use this same one.
    kalmora::test::TestCertificate m_cert;
    // Holds a server only between init() and cleanup(); sunucu() dereferences it unchecked and
    // must not be used outside a test.
    std::unique_ptr<ServerThread> m_sunucu;
    // Filled again by init() for each row, so a test can spoil a field without touching the next
    // one.
    TItsAyarlari m_ayarlar;
    QStringList m_kaydedilenler; // tokens stored

    CannedServer &sunucu() { return m_sunucu->server(); }

    // The surroundings the client works in, bound to this fixture. The lambdas capture this, so a
    // service built from them must not outlive the test object. Tests that wait for silence pass a
    // short time-out to stay quick, the one with the large answer a long one.
    TItsOrtami ortam(int aZamanAsimiMs = 10000)
    {
        TItsOrtami o;
        // Hands out a copy of the settings as they stand at the moment of the call, so a token
        // stored in between is in the next copy.
        o.AyarlariYukle = [this] { return m_ayarlar; };
        // Does two things: keeps the list of stored tokens for the checks, and writes the token
        // back to the settings as a real store would. Without the second step a later load would
        // still give the old token.
        o.TokenKaydet = [this](const QString &t) {
            m_kaydedilenler << t;
            m_ayarlar.ItsToken = t;
        };
        // The certificate is generated for the run and no system store knows it; the client has to
        // be told to accept it.
        o.GuvenilenSertifikalar = {m_cert.certificate};
        o.ZamanAsimiMs = aZamanAsimiMs;
        return o;
    }

    // A record with aAdet packs whose serials count up from 0 behind the prefix: kayit(3) gives
    // S0, S1 and S2. The tests rely on this order to see where a request begins and which packs
    // were left out. The counterparty's GLN is fixed and returns as "to" in the sale bodies.
    static std::unique_ptr<TITSIslemleriDto> kayit(int aAdet, TStokFisTipi aTip = sftAlisFaturasi,
                                                   const QString &aSeriOnEki = QStringLiteral("S"))
    {
        auto d = std::make_unique<TITSIslemleriDto>(aTip, QStringLiteral("8680000000001"), QString(), true);
        for (int i = 0; i < aAdet; ++i)
            // Half the barcodes start with 0: they too go out with 14 digits.
            d->Add(std::make_unique<TSeriNoItemDto>(i, QString(), i % 2 ? QStringLiteral("0869%1").arg(i, 9, 10, QChar('0'))
                                                                        : QStringLiteral("869%1").arg(i, 10, 10, QChar('0')),
                                                    aSeriOnEki + QString::number(i), QStringLiteral("P1"),
                                                    QDateTime(QDate(2028, 5, 31), QTime()), false, QStringLiteral("İlaç"),
                                                    shrtCikis));
        return d;
    }

    // The bodies sent to one path in order of arrival, so element 0 is the first chunk. Logins and
    // requests to other paths are left out.
    QList<QByteArray> govdeler(const QString &aYol)
    {
        QList<QByteArray> r;
        for (const auto &[yol, govde] : sunucu().requestLog())
            if (yol == aYol)
                r << govde;
        return r;
    }

    // The paths of all requests in order of arrival, the login included; shows where in a run the
    // client logged in.
    QStringList yollar()
    {
        QStringList r;
        for (const auto &[yol, govde] : sunucu().requestLog())
            r << yol;
        return r;
    }

    // For runs that must leave no trace on the packs. A failed check returns from this helper
    // alone: the test counts as failed but goes on after the call.
    static void hepsiCevapsiz(const TITSIslemleriDto &d)
    {
        for (const auto &p : d.SeriItems) {
            QVERIFY(!p->Cevaplandi);
            QVERIFY(!p->ItsBildirim);
            QCOMPARE(p->ResultCode, 0);
        }
    }

private slots:
    // If openssl is missing the check fails here, and Qt Test then skips all the test functions
    // instead of letting each fail on its connection.
    void initTestCase()
    {
        m_cert = kalmora::test::TestCertificate::make(m_dir.path());
        QVERIFY2(!m_cert.certificate.isNull(), "openssl could not make the test certificate");
    }

    // Qt Test calls this before each data row, not just before each function. The server has to
    // come first, because the base address is asked from it.
    void init()
    {
        m_sunucu = std::make_unique<ServerThread>(m_cert.serverTls);
        m_kaydedilenler.clear();
        m_ayarlar = {};
        m_ayarlar.UserName = QStringLiteral("eczane");
        m_ayarlar.Password = QStringLiteral("gizli");
        // The spaces are on purpose: govde() expects the number without them in the body.
        m_ayarlar.GLN = QStringLiteral(" 8680000000099 ");
        m_ayarlar.EID = QStringLiteral("123");
        m_ayarlar.ItsBaseUrl = sunucu().url(QStringLiteral("/"));
        // With a token already there, a run starts with the operation itself; a login then shows
        // up in the log only when something made it necessary.
        m_ayarlar.ItsToken = QStringLiteral("eski");
        // One shared path for the lot keeps the tests short; the purchase address in this list is
        // replaced right after the loop.
        for (QString *k : {&m_ayarlar.Dogrulama, &m_ayarlar.Alis, &m_ayarlar.AlisIade, &m_ayarlar.Satis, &m_ayarlar.SatisIade,
                           &m_ayarlar.Devir, &m_ayarlar.DevirIptal, &m_ayarlar.Deaktivasyon, &m_ayarlar.DeaktivasyonIptal})
            *k = QStringLiteral("islem");
        m_ayarlar.Alis = QStringLiteral("alis");
        // The answer to a login, with a token that differs from the stored one so that the tests
        // can tell which of the two a request carried.
        sunucu().setAnswer(Giris, {200, R"({"token":"yeni"})"});
    }

    // Runs after a failed test too, so no server is left over for the next row.
    void cleanup() { m_sunucu.reset(); }

    // Requests are cut in chunks; every pack is answered by GTIN and serial.
    void parcalar_data()
    {
        QTest::addColumn<int>("islem");
        QTest::addColumn<int>("fisTipi");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QList<int>>("parcalar");
        // Exactly at the bound: 200 packs must make one request, with no empty second one behind
        // it.
        QTest::newRow("alış 200") << int(TIslem::Alis) << int(sftAlisFaturasi) << 200 << QList<int>{200};
        QTest::newRow("alış 201") << int(TIslem::Alis) << int(sftAlisFaturasi) << 201 << QList<int>{200, 1};
        // A deactivation takes 400 packs in a request, its cancellation 200; the same 401 packs
        // give two requests here and three in the next row.
        QTest::newRow("deaktivasyon 401") << int(TIslem::Deaktivasyon) << int(sftZayiat) << 401 << QList<int>{400, 1};
        QTest::newRow("deaktivasyon iptali 401") << int(TIslem::DeaktivasyonIptal) << int(sftZayiat) << 401
                                                 << QList<int>{200, 200, 1};
        // Sales on a prescription are not cut at 200: the 250 packs go in one piece, and so does
        // their cancellation. The last row sends the same 250 with the same call but as a retail
        // sale, and there the slip type alone makes it 200 and 50.
        QTest::newRow("reçeteli satış 250") << int(TIslem::Satis) << int(sftReceteliSatis) << 250 << QList<int>{250};
        QTest::newRow("reçete iptali 250") << int(TIslem::SatisIptal) << int(sftReceteliSatis) << 250 << QList<int>{250};
        QTest::newRow("perakende satış 250") << int(TIslem::Satis) << int(sftPerakendeSatis) << 250 << QList<int>{200, 50};
    }
    void parcalar()
    {
        QFETCH(int, islem);
        QFETCH(int, fisTipi);
        QFETCH(int, adet);
        QFETCH(QList<int>, parcalar);
        const QString yol = islem == int(TIslem::Alis) ? AlisYolu : QStringLiteral("/islem");
        sunucu().setResponder(yol, PaketKurali);
        TItsIslemleriService its(ortam());
        // Counts the packs handed to the callback over all chunks; the sum has to match the list,
        // so a chunk that isn't passed on or is passed on twice shows.
        int bildirilen = 0;
        its.SetCevapGeldi([&](TITSIslemleriDto &, const std::vector<TSeriNoItemDto *> &p) { bildirilen += int(p.size()); });
        auto d = kayit(adet, TStokFisTipi(fisTipi));
        switch (TIslem(islem)) {
        case TIslem::Alis: its.Alis_ITSOnay(*d); break;
        case TIslem::Satis: its.Satis_ITSOnay(*d); break;
        case TIslem::SatisIptal: its.SatisIptal_ITSOnay(*d); break;
        case TIslem::Deaktivasyon: its.Deaktivasyon_ITSOnay(*d, QStringLiteral("40")); break;
        case TIslem::DeaktivasyonIptal: its.DeaktivasyonIptal_ITSOnay(*d, QStringLiteral("40")); break;
        default: QFAIL("no such row");
        }
        QVERIFY2(!d->OperationFailed, qPrintable(d->ExceptionMsg));
        QCOMPARE(d->ErrorCount, 0);
        QList<int> gelen;
        // Runs on across the requests instead of starting again in each, so a gap, a repeat or a
        // swapped chunk breaks the comparison of serials.
        int sira = 0;
        for (const QByteArray &g : govdeler(yol)) {
            const QJsonArray u = Urunler(g);
            gelen << int(u.size());
            for (const QJsonValue &v : u) {
                QCOMPARE(v.toObject().value(QLatin1String("gtin")).toString().size(), 14);
                // In list order, each pack once.
                QCOMPARE(v.toObject().value(QLatin1String("sn")).toString(), QStringLiteral("S%1").arg(sira++));
            }
        }
        QCOMPARE(gelen, parcalar);
        QCOMPARE(bildirilen, adet);
        // After an accepted cancellation the pack no longer counts as notified, so the flag has to
        // be false although the answer was a success.
        const bool beklenen = TIslem(islem) != TIslem::DeaktivasyonIptal && TIslem(islem) != TIslem::SatisIptal;
        for (const auto &p : d->SeriItems) {
            QVERIFY(p->Cevaplandi);
            QCOMPARE(p->ItsBildirim, beklenen);
        }
    }

    // The deactivations report each request to the caller's progress and
    // stop between requests once it says so: the answered packs keep their
    // results, the rest are told as not sent (and count as errors).
    void deaktivasyonIlerlemesi_data()
    {
        QTest::addColumn<int>("islem");
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("durAdim");
        QTest::addColumn<QString>("bilgi");
        QTest::addColumn<int>("azami");
        QTest::addColumn<QList<int>>("adimlar");
        QTest::addColumn<int>("gonderilen");
        // 801 packs are 400, 400 and 1, hence three requests in the text. The count follows the
        // dots without a space, and the comparison is exact.
        const QString d801 = QStringLiteral("Deaktivasyon İşlemi Yapılıyor...801 adet karekod 3 parça halinde gönderiliyor.");
        QTest::newRow("hepsi") << int(TIslem::Deaktivasyon) << 801 << 0 << d801 << 3 << QList<int>{1, 2, 3} << 801;
        // Stopped after one step: the first 400 packs are out and the other 401 must be counted as
        // errors.
        QTest::newRow("ilkinden sonra durdu") << int(TIslem::Deaktivasyon) << 801 << 1 << d801 << 3 << QList<int>{1} << 400;
        // Stopped before the first request: the caption and the maximum are still reported, but
        // there is no step and nothing is sent.
        QTest::newRow("başlamadan durdu") << int(TIslem::Deaktivasyon) << 801 << -1 << d801 << 3 << QList<int>{} << 0;
        // A cancellation goes in 200s, so 401 packs are three requests; stopped after two of them,
        // 400 are out and one is left. Its caption carries no numbers.
        QTest::newRow("iptal ikincisinden sonra durdu")
            << int(TIslem::DeaktivasyonIptal) << 401 << 2 << QStringLiteral("Deaktivasyon İptal İşlemi Yapılıyor...") << 3
            << QList<int>{1, 2} << 400;
    }
    void deaktivasyonIlerlemesi()
    {
        QFETCH(int, islem);
        QFETCH(int, adet);
        QFETCH(int, durAdim);
        QFETCH(QString, bilgi);
        QFETCH(int, azami);
        QFETCH(QList<int>, adimlar);
        QFETCH(int, gonderilen);
        sunucu().setResponder(QStringLiteral("/islem"), PaketKurali);
        TItsIslemleriService its(ortam());
        // -1: stopped before anything went out.
        TIlerlemeKaydi ilerleme(durAdim < 0 ? 0 : durAdim);
        // A progress that says "stopped" from the start, which TIlerlemeKaydi can't do because its
        // 0 means never. It passes the reports on to the record, so the checks below read the same
        // object in all rows.
        struct TDurmus : IProgress {
            TIlerlemeKaydi &K;
            explicit TDurmus(TIlerlemeKaydi &k) : K(k) {}
            void SetCaption(const QString &c, const QString &i) override { K.SetCaption(c, i); }
            void SetMax(int m) override { K.SetMax(m); }
            void Update(int p, const QString &t) override { K.Update(p, t); }
            bool Aborted() const override { return true; }
        } durmus(ilerleme);
        // The cast gives the two branches a common type: both classes derive from IProgress but
        // not from each other, and the conditional would not compile without it.
        its.SetIlerleme(durAdim < 0 ? static_cast<IProgress *>(&durmus) : &ilerleme);
        auto d = kayit(adet, sftZayiat);
        if (TIslem(islem) == TIslem::Deaktivasyon)
            its.Deaktivasyon_ITSOnay(*d, QStringLiteral("40"));
        else
            its.DeaktivasyonIptal_ITSOnay(*d, QStringLiteral("40"));
        QCOMPARE(ilerleme.Bilgi, bilgi);
        QCOMPARE(ilerleme.Azami, azami);
        QCOMPARE(ilerleme.Adimlar, adimlar);
        // Counted from what the server received and not from the client's own record, so packs
        // marked as sent without a request would be noticed.
        int giden = 0;
        for (const QByteArray &g : govdeler(QStringLiteral("/islem")))
            giden += int(Urunler(g).size());
        QCOMPARE(giden, gonderilen);
        QCOMPARE(d->ErrorCount, adet - gonderilen);
        // Packs go out in list order, so the answered ones are exactly the first gonderilen; the
        // rest carry the text for a stopped run.
        for (int i = 0; i < adet; ++i) {
            const TSeriNoItemDto &p = *d->SeriItems[size_t(i)];
            QCOMPARE(p.Cevaplandi, i < gonderilen);
            QCOMPARE(p.Aciklama, i < gonderilen ? QString() : TItsIslemleriService::DurdurulduMetni());
        }
    }

    // The body's members go in the service's order.
    void govde_data()
    {
        QTest::addColumn<int>("islem");
        QTest::addColumn<QString>("islemNo");
        QTest::addColumn<QString>("itsTip");
        QTest::addColumn<QByteArray>("basi"); // the body up to the product list
        // Written with escapes: raw strings with unbalanced braces confuse moc.
        const QByteArray bugun = QDate::currentDate().toString(Qt::ISODate).toLatin1();
        // The expected start of a sale: "fr" is the pharmacy's own GLN with the spaces of the
        // settings removed, "to" the counterparty from kayit().
        const QByteArray satis = "{\"dt\":\"S\",\"fr\":\"8680000000099\",\"to\":\"8680000000001\",";
        // No transaction number, so no "document" member, even though govde() sets a patient's
        // identity number in every row.
        QTest::newRow("satış, belgesiz") << int(TIslem::Satis) << QString() << QString() << satis;
        // The number is given with spaces around it and must come out as 2ABC under "rkn". The
        // document also takes the patient's number, the "eid" from the settings and today's date.
        QTest::newRow("reçeteli satış") << int(TIslem::Satis) << QStringLiteral(" 2ABC ") << QString()
                                       << satis + "\"document\":{\"dd\":\"" + bugun
                                              + "\",\"dn\":\"\",\"dr\":\"\",\"cp\":\"11111111110\",\"eid\":\"123\",\"rkn\":\"2ABC\"},";
        const QByteArray deak = "{\"dt\":\"D\",\"frGln\":\"8680000000099\",";
        const QByteArray belge = "\"document\":{\"dd\":\"" + bugun + "\",\"dn\":\"\"},";
        // A reason the client knows is sent with its description; the next row has one it doesn't
        // know, and there the code goes out alone without a "description" member.
        QTest::newRow("deaktivasyon 40") << int(TIslem::Deaktivasyon) << QString() << QStringLiteral("40")
                                        << deak + "\"ds\":\"40\",\"description\":\"Miat Sebebiyle deaktivasyon\"," + belge;
        QTest::newRow("bilinmeyen sebep") << int(TIslem::Deaktivasyon) << QString() << QStringLiteral("99")
                                         << deak + "\"ds\":\"99\"," + belge;
        // A purchase has no head at all: the product list follows the opening brace directly.
        QTest::newRow("alış") << int(TIslem::Alis) << QString() << QString() << QByteArray("{");
    }
    void govde()
    {
        QFETCH(int, islem);
        QFETCH(QString, islemNo);
        QFETCH(QString, itsTip);
        QFETCH(QByteArray, basi);
        const QString yol = islem == int(TIslem::Alis) ? AlisYolu : QStringLiteral("/islem");
        sunucu().setResponder(yol, PaketKurali);
        TItsIslemleriService its(ortam());
        auto d = kayit(1, sftReceteliSatis);
        d->IslemNo = islemNo;
        d->HastaTcKimlik = QStringLiteral("11111111110");
        if (islem == int(TIslem::Satis))
            its.Satis_ITSOnay(*d);
        else if (islem == int(TIslem::Alis))
            its.Alis_ITSOnay(*d);
        else
            its.Deaktivasyon_ITSOnay(*d, itsTip);
        QVERIFY2(!d->OperationFailed, qPrintable(d->ExceptionMsg));
        // Compares the raw bytes, so the order of the members and the absence of spaces count too.
        // The pack is S0 of kayit(): its 13-digit barcode gets a leading 0 and the expiry goes out
        // as a plain date.
        QCOMPARE(sunucu().lastBody(yol),
                 basi + R"("productList":[{"gtin":"08690000000000","sn":"S0","bn":"P1","xd":"2028-05-31"}]})");
        // The stored token is used as it is; the run makes no login first.
        QVERIFY(sunucu().lastRequest().contains("\r\nAuthorization: Bearer eski\r\n"));
    }

    // Packs answered with an error code keep their state and count.
    void paketHatalari()
    {
        sunucu().setResponder(AlisYolu, PaketKurali);
        TItsIslemleriService its(ortam());
        auto d = kayit(3);
        d->SeriItems[1]->SeriNo = QStringLiteral("H1");
        d->SeriItems[2]->PartiNo.clear(); // not sent, not answered
        its.Alis_ITSOnay(*d);
        QVERIFY(!d->OperationFailed);
        // Only the refused pack counts as an error. The one without a batch number stays out of
        // the request and out of this count, and the run as a whole has not failed.
        QCOMPARE(d->ErrorCount, 1);
        QVERIFY(d->SeriItems[0]->ItsBildirim);
        QVERIFY(!d->SeriItems[1]->ItsBildirim);
        QVERIFY(d->SeriItems[1]->Cevaplandi);
        // A refused pack has been answered, so it keeps the code it was given; that sets it apart
        // from one without an answer, whose code stays 0.
        QCOMPARE(d->SeriItems[1]->ResultCode, 11);
        QVERIFY(!d->SeriItems[2]->Cevaplandi);
        QCOMPARE(Urunler(sunucu().lastBody(AlisYolu)).size(), 2);
        QCOMPARE(d->ITSBildirimID, QStringLiteral("N1"));
    }

    // An expired token: one login, and the run goes on at the chunk that got
    // the 401 with the new token; the chunk before is not sent again.
    void yenidenGirisKaldigiYerden()
    {
        // Chunk 1 accepted, then the token expires.
        sunucu().setResponder(AlisYolu, [n = std::make_shared<int>(0)](const QByteArray &b) {
            // The counter sits behind a shared_ptr because a lambda's call operator is const and
            // the responder may be copied; all copies then count together. The second request gets
            // the 401, the others the normal rule.
            return ++*n == 2 ? CannedServer::Answer{401, "{}"} : PaketKurali(b);
        });
        TItsIslemleriService its(ortam());
        auto d = kayit(600);
        its.Alis_ITSOnay(*d);
        QVERIFY2(!d->OperationFailed, qPrintable(d->ExceptionMsg));
        const QStringList beklenen{AlisYolu, AlisYolu, Giris, AlisYolu, AlisYolu};
        // 600 packs are three chunks: the first passes, the second is turned away, then come the
        // login, the second again and the third.
        QCOMPARE(yollar(), beklenen);
        QCOMPARE(m_kaydedilenler, QStringList{QStringLiteral("yeni")});
        const QList<QByteArray> g = govdeler(AlisYolu);
        QCOMPARE(Urunler(g.at(0)).first().toObject().value("sn").toString(), QStringLiteral("S0"));
        // The refused request and its repeat both begin at S200, which shows that the client kept
        // its place and neither skipped the chunk nor went back to S0.
        QCOMPARE(Urunler(g.at(1)).first().toObject().value("sn").toString(), QStringLiteral("S200"));
        QCOMPARE(Urunler(g.at(2)).first().toObject().value("sn").toString(), QStringLiteral("S200"));
        QCOMPARE(Urunler(g.at(3)).first().toObject().value("sn").toString(), QStringLiteral("S400"));
        QVERIFY(sunucu().lastRequest().contains("\r\nAuthorization: Bearer yeni\r\n"));
        QCOMPARE(d->ErrorCount, 0);
        for (const auto &p : d->SeriItems)
            QVERIFY(p->ItsBildirim && p->Cevaplandi);
    }

    // A time-out on chunk 2 of 3: chunk 1 stays answered (and was handed to
    // the caller), the rest is not sent and nothing of it marked.
    void zamanAsimiIkinciParcada()
    {
        sunucu().setResponder(AlisYolu, [n = std::make_shared<int>(0)](const QByteArray &b) {
            // The last member of the answer makes the server keep silent, so the second request
            // runs into the time-out.
            return ++*n == 2 ? CannedServer::Answer{200, {}, -1, true} : PaketKurali(b);
        });
        // Short, since the test has to wait this time out, yet long enough for the first chunk's
        // normal answer.
        TItsIslemleriService its(ortam(800));
        int saklanan = 0;
        its.SetCevapGeldi([&](TITSIslemleriDto &, const std::vector<TSeriNoItemDto *> &p) { saklanan += int(p.size()); });
        auto d = kayit(600);
        its.Alis_ITSOnay(*d);
        QVERIFY(d->OperationFailed);
        QVERIFY2(d->ExceptionMsg.contains(QStringLiteral("cevap vermedi")), qPrintable(d->ExceptionMsg));
        // The callback gets a chunk as soon as it is answered; a caller that stores results there
        // has the first 200 packs even though the run failed.
        QCOMPARE(saklanan, 200);
        // Two requests: the silent one is not repeated and the third chunk is not tried. A repeat
        // could notify packs that the service had already taken.
        QCOMPARE(sunucu().requestCount(AlisYolu), 2);
        for (int i = 0; i < 600; ++i) {
            QCOMPARE(d->SeriItems[i]->Cevaplandi, i < 200);
            QCOMPARE(d->SeriItems[i]->ItsBildirim, i < 200);
        }
    }

    // Every pack sent comes back with its own result: an answer that leaves
    // one out (an empty list, say) fails that pack, for every kind of
    // request; the packs it answered keep their results.
    void cevapsizPaketler_data()
    {
        QTest::addColumn<int>("islem");
        QTest::addColumn<int>("fisTipi");
        QTest::addColumn<bool>("hicbiri"); // the list empty, else the last pack left out
        // Each operation with a slip type that goes with it. Nine kinds with two sorts of answer
        // give 18 rows, so a kind that handles its answer differently would stand out by its row
        // name.
        const QList<QPair<TIslem, TStokFisTipi>> turler{
            {TIslem::Dogrulama, sftAlisFaturasi},   {TIslem::Alis, sftAlisFaturasi},
            {TIslem::AlisIade, sftAlisIadeFaturasi}, {TIslem::Satis, sftPerakendeSatis},
            {TIslem::SatisIptal, sftPerakendeSatis}, {TIslem::DevirSatis, sftDevir},
            {TIslem::DevirIptal, sftDevir},          {TIslem::Deaktivasyon, sftZayiat},
            {TIslem::DeaktivasyonIptal, sftZayiat}};
        for (const auto &[islem, tip] : turler)
            for (const bool hicbiri : {true, false})
                QTest::addRow("%d %s", int(islem), hicbiri ? "empty list" : "one left out")
                    << int(islem) << int(tip) << hicbiri;
    }
    void cevapsizPaketler()
    {
        QFETCH(int, islem);
        QFETCH(int, fisTipi);
        QFETCH(bool, hicbiri);
        const QString yol = islem == int(TIslem::Alis) ? AlisYolu : QStringLiteral("/islem");
        sunucu().setResponder(yol, [hicbiri](const QByteArray &b) {
            if (hicbiri)
                return CannedServer::Answer{200, R"({"notificationid":"N1","productList":[]})"};
            // Takes the normal answer and drops its last entry, so the first two packs keep a
            // valid result and S2 has none.
            QJsonObject o = QJsonDocument::fromJson(ItsPaketKurali(b).body).object();
            QJsonArray l = o.value(QLatin1String("productList")).toArray();
            l.removeLast();
            o.insert(QStringLiteral("productList"), l);
            return CannedServer::Answer{200, QJsonDocument(o).toJson(QJsonDocument::Compact)};
        });
        TItsIslemleriService its(ortam());
        auto d = kayit(3, TStokFisTipi(fisTipi));
        switch (TIslem(islem)) {
        case TIslem::Dogrulama: its.UrunDogrulama(*d); break;
        case TIslem::Alis: its.Alis_ITSOnay(*d); break;
        case TIslem::AlisIade: its.AlisIade_ITSOnay(*d); break;
        case TIslem::Satis: its.Satis_ITSOnay(*d); break;
        case TIslem::SatisIptal: its.SatisIptal_ITSOnay(*d); break;
        case TIslem::DevirSatis: its.DevirSatis_ITSOnay(*d); break;
        case TIslem::DevirIptal: its.DevirIptal_ITSOnay(*d); break;
        case TIslem::Deaktivasyon: its.Deaktivasyon_ITSOnay(*d, QStringLiteral("40")); break;
        case TIslem::DeaktivasyonIptal: its.DeaktivasyonIptal_ITSOnay(*d, QStringLiteral("40")); break;
        }
        QCOMPARE(Urunler(sunucu().lastBody(yol)).size(), 3);
        // An answer that is well formed but incomplete does not fail the run; the gap is told pack
        // by pack and in ErrorCount.
        QVERIFY2(!d->OperationFailed, qPrintable(d->ExceptionMsg));
        const int cevapsiz = hicbiri ? 3 : 1;
        QCOMPARE(d->ErrorCount, cevapsiz);
        for (int i = 0; i < 3; ++i) {
            const TSeriNoItemDto &p = *d->SeriItems[i];
            // With one pack left out this is i < 2: S0 and S1 are answered, S2 is not. With the
            // empty list it is i < 0, true for no pack.
            const bool cevapli = i < 3 - cevapsiz;
            QCOMPARE(p.Cevaplandi, cevapli);
            if (!cevapli) {
                QCOMPARE(p.Aciklama, QStringLiteral("İTS bu ürün için cevap vermedi."));
                QVERIFY(!p.ItsBildirim);
            }
        }
    }

    // An answer past the bound, announced or streamed without a length, is
    // broken off with a clear error; no pack is marked.
    void cokBuyukCevap_data()
    {
        QTest::addColumn<bool>("uzunlukVar");
        // Only the header claims this size, the body is a single byte; the client has to give up
        // on the announced length without waiting for the data.
        QTest::newRow("2 GB announced") << true;
        // Just over the 40 MB the client accepts. No length is announced, so the bound can be
        // noticed only by counting what arrives.
        QTest::newRow("41 MB without a length") << false;
    }
    void cokBuyukCevap()
    {
        QFETCH(bool, uzunlukVar);
        CannedServer::Answer a{200, "x"};
        if (uzunlukVar)
            a.announcedLength = qint64(2) * 1024 * 1024 * 1024;
        else
            a.streamBytes = qint64(41) * 1024 * 1024;
        sunucu().setAnswer(AlisYolu, a);
        // Time enough to stream 41 MB, so that the size ends the request and not the time-out,
        // which would give another message.
        TItsIslemleriService its(ortam(30000));
        auto d = kayit(2);
        its.Alis_ITSOnay(*d);
        QVERIFY(d->OperationFailed);
        QCOMPARE(d->ExceptionMsg, QStringLiteral("İTS servisinin cevabı çok büyük; en çok 40 MB alınır."));
        hepsiCevapsiz(*d);
    }

    // A plain address from the settings would carry the user name, the
    // password and the token in clear: nothing is sent, login included.
    void duzAdres_data()
    {
        QTest::addColumn<QString>("token");
        // With a token the purchase would be the first thing to go out, without one the login; the
        // two rows check that both ways are barred.
        QTest::newRow("with a token: the request") << "eski";
        QTest::newRow("without one: the login") << "";
    }
    void duzAdres()
    {
        QFETCH(QString, token);
        // Built without a TLS configuration, so it speaks plain http. It would answer both paths
        // properly, which means that the failure below comes from the client's own check.
        ServerThread duz;
        duz.server().setAnswer(Giris, {200, R"({"token":"yeni"})"});
        duz.server().setResponder(AlisYolu, PaketKurali);
        m_ayarlar.ItsBaseUrl = duz.server().url(QStringLiteral("/"));
        m_ayarlar.ItsToken = token;
        TItsIslemleriService its(ortam());
        auto d = kayit(2);
        its.Alis_ITSOnay(*d);
        QVERIFY(d->OperationFailed);
        // Compared by its beginning, because the port after the address changes from run to run.
        QVERIFY2(d->ExceptionMsg.startsWith(QStringLiteral("İTS servisinin adresi https değil (http://127.0.0.1:")),
                 qPrintable(d->ExceptionMsg));
        QCOMPARE(duz.server().requestLog().size(), 0);
        QVERIFY(m_kaydedilenler.isEmpty());
        hepsiCevapsiz(*d);
    }

    // Bad answers: a clear error, no pack marked.
    void kotuCevaplar_data()
    {
        QTest::addColumn<QList<int>>("durumlar");
        QTest::addColumn<QList<QByteArray>>("govdeler");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("girisSayisi");
        // The first pack has a valid code and the second a text in its place. No pack may be
        // marked, S0 included: one unreadable code makes the whole answer count for nothing.
        const QByteArray uc = R"({"productList":[{"gtin":"08690000000000","sn":"S0","uc":0},{"gtin":"0869000000001","sn":"S1","uc":"abc"}]})";
        QTest::newRow("HTML, durum 200") << QList<int>{200} << QList<QByteArray>{"<html><body>Bakım</body></html>"}
                                        << QStringLiteral("Alış ITS servisinden dönen json geçerli değil") << 0;
        QTest::newRow("uc sayı değil") << QList<int>{200} << QList<QByteArray>{uc} << QStringLiteral("\"abc\"") << 0;
        // The service can report an error of its own under HTTP 200, so the status alone does not
        // decide; code and text are passed on in the message.
        QTest::newRow("servis hatası") << QList<int>{200}
                                      << QList<QByteArray>{R"({"fc":"E1","fm":"Yetkisiz","status":"x"})"}
                                      << QStringLiteral("Hata Kodu : E1 Açıklama : Yetkisiz") << 0;
        // The new token is turned away as well: one login and one repeat, then the run ends
        // instead of logging in again and again.
        QTest::newRow("sürekli 401") << QList<int>{401, 401} << QList<QByteArray>{"{}", "{}"}
                                    << QStringLiteral("HTTP 401") << 1;
        // The redirect is not followed; it counts as a failed request like any other status that
        // isn't a success.
        QTest::newRow("yönlendirme") << QList<int>{302} << QList<QByteArray>{""} << QStringLiteral("HTTP 302") << 0;
        QTest::newRow("sunucu hatası") << QList<int>{500} << QList<QByteArray>{"hata"} << QStringLiteral("HTTP 500") << 0;
        // Balanced and valid as JSON but far too deep: it has to be turned down by its depth,
        // before recursion over the levels could exhaust the stack.
        QTest::newRow("300.000 düzey iç içe")
            << QList<int>{200} << QList<QByteArray>{"{\"productList\":" + QByteArray(300000, '[') + QByteArray(300000, ']') + "}"}
            << QStringLiteral("İTS cevabı 256 düzeyden derin iç içe yapı içeriyor; okunmadı.") << 0;
    }
    void kotuCevaplar()
    {
        QFETCH(QList<int>, durumlar);
        QFETCH(QList<QByteArray>, govdeler);
        QFETCH(QString, mesaj);
        QFETCH(int, girisSayisi);
        // One queued answer for each expected request, in order. The 302 also needs a Location, or
        // there would be nothing to follow and the row would prove nothing.
        for (int i = 0; i < durumlar.size(); ++i)
            sunucu().enqueue(AlisYolu, {durumlar[i], govdeler[i], -1, false,
                                        durumlar[i] == 302 ? QByteArray("Location: https://127.0.0.1:1/x\r\n") : QByteArray()});
        // Served once the queue is empty: a request too many gets a 500, and the count at the end
        // shows it.
        sunucu().setAnswer(AlisYolu, {500, "beklenmeyen"});
        TItsIslemleriService its(ortam());
        auto d = kayit(2);
        its.Alis_ITSOnay(*d);
        QVERIFY(d->OperationFailed);
        QVERIFY2(d->ExceptionMsg.contains(mesaj), qPrintable(d->ExceptionMsg));
        QCOMPARE(sunucu().requestCount(Giris), girisSayisi);
        QCOMPARE(sunucu().requestCount(AlisYolu), durumlar.size());
        hepsiCevapsiz(*d);
    }

    // No answer at all: the time-out ends the wait with a clear error.
    void sessizlik()
    {
        sunucu().setAnswer(AlisYolu, {200, {}, -1, true});
        // Half a second, as nothing is going to arrive and the test waits for all of it.
        TItsIslemleriService its(ortam(500));
        auto d = kayit(2);
        its.Alis_ITSOnay(*d);
        QVERIFY(d->OperationFailed);
        QVERIFY2(d->ExceptionMsg.contains(QStringLiteral("cevap vermedi")), qPrintable(d->ExceptionMsg));
        hepsiCevapsiz(*d);
    }

    // Tokens and credentials: nothing leaves without them, and a token that
    // would break the header is refused.
    void kimlikVeToken_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("eskiToken");
        QTest::addColumn<QByteArray>("girisCevabi");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("istekSayisi");
        // A stored token is there, but without a user name it isn't used either: not one request
        // goes out.
        QTest::newRow("kullanıcı yok") << QString() << QStringLiteral("eski") << QByteArray()
                                       << QStringLiteral("Kullanıcı adı veya şifre tanımlı değil") << 0;
        // In the raw string the line break is still a JSON escape; it becomes a real CR and LF
        // when the answer is parsed, and in the Authorization header it would start a line of its
        // own. The one request is the login.
        QTest::newRow("CR/LF'li yeni token") << QStringLiteral("eczane") << QString()
                                             << QByteArray(R"({"token":"abc\r\nX-Ek: 1"})")
                                             << QStringLiteral("token) geçersiz") << 1;
        // The login fails with HTTP 200 and an error in the body; both its code and its
        // description must reach the message.
        QTest::newRow("giriş hatası") << QStringLiteral("eczane") << QString()
                                      << QByteArray(R"({"error":"invalid_grant","error_description":"Şifre hatalı"})")
                                      << QStringLiteral("invalid_grant : Şifre hatalı") << 1;
    }
    void kimlikVeToken()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, eskiToken);
        QFETCH(QByteArray, girisCevabi);
        QFETCH(QString, mesaj);
        QFETCH(int, istekSayisi);
        m_ayarlar.UserName = kullanici;
        m_ayarlar.ItsToken = eskiToken;
        sunucu().setAnswer(Giris, {200, girisCevabi});
        sunucu().setResponder(AlisYolu, PaketKurali);
        TItsIslemleriService its(ortam());
        // Asks for the credentials and not for a token: the last two rows have no token and still
        // give true.
        QCOMPARE(its.ITSKontrol(), !kullanici.isEmpty());
        auto d = kayit(2);
        its.Alis_ITSOnay(*d);
        QVERIFY(d->OperationFailed);
        QVERIFY2(d->ExceptionMsg.contains(mesaj), qPrintable(d->ExceptionMsg));
        QCOMPARE(sunucu().requestLog().size(), istekSayisi);
        // A login without a usable token must not store anything, or the next run would start with
        // the bad one.
        QVERIFY(m_kaydedilenler.isEmpty());
        hepsiCevapsiz(*d);
    }

    // Without a base address of its own or the program's default nothing is
    // sent, login included: the public address is a setting, not built in.
    void adresYok()
    {
        m_ayarlar.ItsBaseUrl.clear();
        // Without a token the run would have to begin with the login, so this covers the login's
        // address along with the purchase's.
        m_ayarlar.ItsToken.clear();
        TItsIslemleriService its(ortam());
        auto d = kayit(2);
        its.Alis_ITSOnay(*d);
        QVERIFY(d->OperationFailed);
        QVERIFY2(d->ExceptionMsg.contains(QStringLiteral("servis adresi tanımlı değil")), qPrintable(d->ExceptionMsg));
        // Login is also called directly, with an empty record: it reports its failure through the
        // record's message, like the operations.
        TITSIslemleriDto giris;
        its.Login(giris);
        QVERIFY2(giris.ExceptionMsg.contains(QStringLiteral("servis adresi tanımlı değil")), qPrintable(giris.ExceptionMsg));
        QCOMPARE(sunucu().requestLog().size(), 0);
        hepsiCevapsiz(*d);
    }

    // A server that speaks only TLS 1.0 is not talked to.
    void eskiTls()
    {
        // A copy, so that the certificate and key stay the same and the protocol is the one
        // difference from the server the other tests use.
        QSslConfiguration tls = m_cert.serverTls;
        // Qt marks the old protocol's name as deprecated; the warning is switched off for this one
        // use.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        tls.setProtocol(QSsl::TlsV1_0);
        QT_WARNING_POP
        ServerThread eski(tls);
        eski.server().setResponder(AlisYolu, PaketKurali);
        m_ayarlar.ItsBaseUrl = eski.server().url(QStringLiteral("/"));
        TItsIslemleriService its(ortam());
        auto d = kayit(1);
        its.Alis_ITSOnay(*d);
        QVERIFY(d->OperationFailed);
        QVERIFY2(d->ExceptionMsg.contains(QStringLiteral("bağlanılamadı")), qPrintable(d->ExceptionMsg));
        // The handshake fails before HTTP begins, so the server's log has no request, and the
        // client reports a failed connection.
        QCOMPARE(eski.server().requestCount(AlisYolu), 0);
        hepsiCevapsiz(*d);
    }

    void gtin_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("gtin");
        QTest::newRow("13, 8 ile") << QStringLiteral("8690000000001") << QStringLiteral("08690000000001");
        // The leading 0 here is part of the 13 digits and another one is still put in front: the
        // length decides, not the first digit.
        QTest::newRow("13, 0 ile") << QStringLiteral("0869000000001") << QStringLiteral("00869000000001");
        // Already 14 digits long, so it stays as it is; a second pass through Gtin() would change
        // nothing.
        QTest::newRow("14") << QStringLiteral("08690000000001") << QStringLiteral("08690000000001");
        // The spaces have to go before the length is looked at; counted with them this barcode
        // would have 15 characters and get no 0.
        QTest::newRow("boşluklu") << QStringLiteral(" 8690000000001 ") << QStringLiteral("08690000000001");
    }
    void gtin()
    {
        QFETCH(QString, barkod);
        QFETCH(QString, gtin);
        QCOMPARE(TItsIslemleriService::Gtin(barkod), gtin);
    }
};

// Starts the tests with a QCoreApplication, which gives the network code its event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestItsIslemleriService)
#include "tst_itsislemleriservice.moc"
