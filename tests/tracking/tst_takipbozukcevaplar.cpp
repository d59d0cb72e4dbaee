// Broken and hostile answers of drug and device tracking, served by a local
// HTTPS stand-in: every file of the corpus (corpus/its, corpus/uts: cut,
// deep, huge numbers, wrong types, bad encodings, binary garbage) and
// seeded mutations of each, as the answer of an operation and of the
// log-in (İTS) and of a movement, a paged and a single query (ÜTS). The
// client gives sound results or its Turkish failure; it never crashes and
// never takes a pack for answered without an answer (the sanitizer build,
// ./dev.sh sanitize, runs this program too).

#include "tracking/ItsIslemleriService.h"
#include "tracking/TakipHttp.h"
#include "tracking/UTSService.h"

#include "common/ApplicationExceptions.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/Mutasyon.h"
#include "tests/harness/TestCertificate.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::CannedServer;
using kalmora::test::ServerThread;

namespace {

// Mutations of each corpus file.
constexpr int kMutasyon = 8;

const QString kUtsYolu = QStringLiteral("/uts");

QList<QPair<QString, QByteArray>> derlem(const QString &aKlasor)
{
    QList<QPair<QString, QByteArray>> r;
    for (const QFileInfo &f : QDir(aKlasor).entryInfoList(QDir::Files, QDir::Name)) {
        QFile dosya(f.filePath());
        if (dosya.open(QIODevice::ReadOnly))
            r.append({f.fileName(), dosya.readAll()});
    }
    return r;
}

// Two packs whose serials the good answers name.
std::unique_ptr<TITSIslemleriDto> kayit()
{
    auto d = std::make_unique<TITSIslemleriDto>(sftAlisFaturasi, QStringLiteral("8680000000001"), QString(), true);
    for (int i = 0; i < 2; ++i)
        d->Add(std::make_unique<TSeriNoItemDto>(i, QString(), QStringLiteral("869000000001%1").arg(i + 1),
                                                QStringLiteral("S%1").arg(i), QStringLiteral("P1"),
                                                QDateTime(QDate(2028, 5, 31), QTime()), false, QStringLiteral("İlaç"),
                                                shrtGiris));
    return d;
}

CannedServer::Answer cevap(const QByteArray &aGovde)
{
    CannedServer::Answer a;
    a.body = aGovde;
    return a;
}

// A failure told in a line, never with the answer's bulk.
bool kisa(const QString &aMesaj) { return aMesaj.size() <= 400; }

} // namespace

class TestTakipBozukCevaplar : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    kalmora::test::TestCertificate m_cert;
    std::unique_ptr<ServerThread> m_sunucu;
    TItsAyarlari m_its;
    TUtsAyarlari m_uts;
    QStringList m_tokenler;

    CannedServer &sunucu() { return m_sunucu->server(); }

    TItsIslemleriService its()
    {
        TItsOrtami o;
        o.AyarlariYukle = [this] { return m_its; };
        o.TokenKaydet = [this](const QString &t) {
            m_tokenler << t;
            m_its.ItsToken = t;
        };
        o.GuvenilenSertifikalar = {m_cert.certificate};
        o.ZamanAsimiMs = 10000;
        return TItsIslemleriService(o);
    }
    TUTSService uts()
    {
        TUtsOrtami o;
        o.AyarlariYukle = [this] { return m_uts; };
        o.GuvenilenSertifikalar = {m_cert.certificate};
        o.ZamanAsimiMs = 10000;
        o.SayfaSiniri = 3;
        return TUTSService(o);
    }

    // One İTS answer as the operation's, then as the log-in's.
    void itsCevabi(const QByteArray &aCevap)
    {
        m_its.ItsToken = QStringLiteral("eski");
        sunucu().setAnswer(QStringLiteral("/alis"), cevap(aCevap));
        auto d = kayit();
        its().Alis_ITSOnay(*d);
        for (const auto &p : d->SeriItems) {
            // A pack without its own answer keeps its state.
            if (!p->Cevaplandi)
                QVERIFY(!p->ItsBildirim);
            QVERIFY(kisa(p->Aciklama));
        }
        QVERIFY(kisa(d->ExceptionMsg));

        m_its.ItsToken.clear();
        m_tokenler.clear();
        sunucu().setAnswer(QStringLiteral("/token/app/token"), cevap(aCevap));
        sunucu().setAnswer(QStringLiteral("/alis"), cevap(R"({"productList":[]})"));
        d = kayit();
        its().Alis_ITSOnay(*d);
        // Only a token fit for a header is stored.
        for (const QString &t : std::as_const(m_tokenler))
            QVERIFY(Takip::TokenGecerli(t));
        QVERIFY(kisa(d->ExceptionMsg));
    }

    // One ÜTS answer as a movement's, a paged query's and a single query's.
    void utsCevabi(const QByteArray &aCevap)
    {
        sunucu().setAnswer(kUtsYolu, cevap(aCevap));
        TUTSService u = uts();
        const auto tamam = [](const std::vector<std::unique_ptr<TMSJ>> &aMesajlar) {
            for (const auto &m : aMesajlar)
                if (!m)
                    return false;
            return true;
        };
        try {
            const auto r = u.AlmaBildirByUrunNumarasi(QStringLiteral("U1"), QStringLiteral("L1"), QString(), 1, QString());
            QVERIFY(r && tamam(r->MSJList));
        } catch (const Exception &e) {
            QVERIFY(kisa(e.Message()));
        }
        try {
            const auto r = u.AlmaBekleyenUrunler(QStringLiteral("G1"), 0);
            QVERIFY(r && tamam(r->MSJList));
        } catch (const Exception &e) {
            QVERIFY(kisa(e.Message()));
        }
        try {
            const auto r = u.TekilUrunSorgula(QStringLiteral("U1"), QStringLiteral("L1"), QStringLiteral("S1"));
            QVERIFY(r && tamam(r->MSJList));
        } catch (const Exception &e) {
            QVERIFY(kisa(e.Message()));
        }
    }

    // aOku over every file of aKlasor and kMutasyon mutations of each.
    void calistir(const char *aKlasor, quint32 aTohum, void (TestTakipBozukCevaplar::*aOku)(const QByteArray &))
    {
        const auto dosyalar = derlem(QFINDTESTDATA(QStringLiteral("corpus/") + QLatin1String(aKlasor)));
        QVERIFY(dosyalar.size() >= 10);
        QRandomGenerator rastgele(aTohum);
        for (const auto &[ad, icerik] : dosyalar)
            for (int i = 0; i <= kMutasyon; ++i) {
                (this->*aOku)(i == 0 ? icerik : kalmora::test::Bozulmus(icerik, rastgele));
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(QStringLiteral("%1, %2").arg(ad, i ? QStringLiteral("mutation %1").arg(i)
                                                                        : QStringLiteral("as it is"))));
            }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_cert = kalmora::test::TestCertificate::make(m_dir.path());
        QVERIFY2(!m_cert.certificate.isNull(), "openssl could not make the test certificate");
        m_sunucu = std::make_unique<ServerThread>(m_cert.serverTls);
        m_its.UserName = QStringLiteral("eczane");
        m_its.Password = QStringLiteral("gizli");
        m_its.GLN = QStringLiteral("8680000000099");
        m_its.ItsBaseUrl = sunucu().url(QStringLiteral("/"));
        m_its.Alis = QStringLiteral("alis");
        m_uts.UTSToken = QStringLiteral("tok");
        m_uts.BaseUrl = sunucu().url(QStringLiteral("/"));
        m_uts.AlmaBildirim = m_uts.AlmaBekleyenUrunSorgulama = m_uts.TekilUrunSorgulama = QStringLiteral("uts");
    }
    void cleanupTestCase() { m_sunucu.reset(); }

    void itsAnswers() { calistir("its", 1053, &TestTakipBozukCevaplar::itsCevabi); }
    void utsAnswers() { calistir("uts", 2053, &TestTakipBozukCevaplar::utsCevabi); }
};

QTEST_GUILESS_MAIN(TestTakipBozukCevaplar)
#include "tst_takipbozukcevaplar.moc"
