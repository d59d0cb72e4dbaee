// The release download against a local HTTPS stand-in on 127.0.0.1 serving
// releases this test signs: nothing unsigned is fetched further or kept, a
// download that breaks off leaves nothing, a good one installs.
#include "ReleaseFixture.h"

#include "deploy/ReleaseFetch.h"
#include "deploy/ReleaseInstaller.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace kalmora::test;

// Signs a release with m_key, puts its files on the server thread, then lets a fetcher bring them
// into m_upgrade, the folder the installer reads. init() renews that folder before each test and
// data row, while the certificate, key and server last for the whole run. Answers and request
// counts therefore carry over between rows, so request checks compare with a count taken
// beforehand.
class TestReleaseFetch : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    TestCertificate m_cert;
    // Made in initTestCase(), because it needs the certificate's server settings; server() must
    // not be called before that.
    std::unique_ptr<ServerThread> m_thread;
    TestKey m_key = TestKey::make();
    QString m_upgrade, m_publish;

    CannedServer &server() { return m_thread->server(); }

    // Publishes the release under /rel/ (signature from aSigner).
    void publish(const TestRelease &r, const TestKey &aSigner, qint64 announcedArchiveLength = -1)
    {
        // Removes the files of the release published before. The server gets the bytes read back
        // below, not the folder itself.
        QDir(m_publish).removeRecursively();
        QDir().mkpath(m_publish);
        r.writeTo(m_publish, aSigner);
        for (const QString &name : {QStringLiteral("release.json"), QStringLiteral("release.json.sig"), r.archiveName()}) {
            CannedServer::Answer a{200, readAll(m_publish + u'/' + name)};
            if (name == r.archiveName())
                a.announcedLength = announcedArchiveLength;
            server().setAnswer("/rel/" + name, a);
        }
    }
    Deploy::TReleaseFetch fetcher(const QString &base = {})
    {
        // m_upgrade is handed over here, so a fetcher has to be made after init() has set it.
        Deploy::TReleaseFetch f(QUrl(base.isEmpty() ? server().url("/rel/") : base), m_upgrade, m_key.publicKey);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Replaces the list of accepted authorities instead of adding to it, so the test
        // certificate is the sole root this connection trusts.
        tls.setCaCertificates({m_cert.certificate});
        f.SetTls(tls);
        f.SetTimeout(10000);
        return f;
    }
    // Hidden files are listed too, so a leftover download under a dot name would also be seen.
    QStringList upgradeFiles() const { return QDir(m_upgrade).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void initTestCase()
    {
        m_cert = TestCertificate::make(m_dir.path());
        QVERIFY(!m_cert.certificate.isNull());
        m_thread = std::make_unique<ServerThread>(m_cert.serverTls);
        m_publish = m_dir.path() + "/published";
    }
    void init()
    {
        m_upgrade = m_dir.path() + "/guncelleme";
        // Clears what the previous test or row fetched. The chmod then fixes the mode whatever the
        // umask: full access for owner and group, none for others, and new files inherit the
        // folder's group.
        QDir(m_upgrade).removeRecursively();
        QVERIFY(QDir().mkpath(m_upgrade));
        ::chmod(QFile::encodeName(m_upgrade).constData(), 02770);
    }

    void goodReleaseIsFetchedAndInstalls()
    {
        const QString root = m_dir.path() + "/root";
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        Deploy::TReleaseInstaller installer(root, m_key.publicKey);
        publish(TestRelease::standard("1.0.0.0"), m_key);
        QVERIFY(fetcher().Fetch({}).has_value());
        installer.Install(m_upgrade);

        publish(TestRelease::standard("1.1.0.0"), m_key);
        const auto manifest = fetcher().Fetch(installer.CurrentVersion());
        QVERIFY(manifest.has_value());
        QCOMPARE(manifest->Version, QStringLiteral("1.1.0.0"));
        QCOMPARE(installer.Install(m_upgrade), QStringLiteral("1.1.0.0"));
        QCOMPARE(readAll(root + "/current/Kalmora"), QByteArray("program 1.1.0.0"));

        // Nothing newer on the server: no archive asked for.
        const int before = server().requestCount("/rel/kalmora-1.1.0.0.zip");
        QVERIFY(!fetcher().Fetch(installer.CurrentVersion()).has_value());
        QCOMPARE(server().requestCount("/rel/kalmora-1.1.0.0.zip"), before);
    }

    void badDownloadsLeaveNothing_data()
    {
        // The number picks how the release is spoilt; the text must appear in the error, so a row
        // refused for another reason fails.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("why");
        QTest::newRow("bad signature") << 0 << "imzası geçersiz";
        QTest::newRow("truncated download") << 1 << "indirilemedi";
        QTest::newRow("archive not the signed one") << 2 << "eksik ya da bozuk";
        QTest::newRow("plain http") << 3 << "https değil";
    }
    void badDownloadsLeaveNothing()
    {
        QFETCH(int, fault);
        QFETCH(QString, why);
        const TestRelease r = TestRelease::standard("2.0.0.0");
        const QString archivePath = "/rel/" + r.archiveName();
        publish(r, fault == 0 ? TestKey::make() : m_key, fault == 1 ? 1 << 20 : -1);
        // Done after publish(), which would overwrite it. The manifest and its signature stay
        // good, and just the archive's bytes differ from what was signed.
        if (fault == 2)
            server().setAnswer(archivePath, {200, "another archive"});
        // Row 3 uses the same archive path as rows 1 and 2, so the count need not be zero when it
        // starts.
        const int before = server().requestCount(archivePath);
        try {
            fetcher(fault == 3 ? QString(server().url("/rel/")).replace("https:", "http:") : QString()).Fetch("1.0.0.0");
            QFAIL("the release was fetched");
        } catch (const Deploy::EDeployError &e) {
            QVERIFY2(e.Message().contains(why), qPrintable(e.Message()));
        }
        QVERIFY2(upgradeFiles().isEmpty(), qPrintable(upgradeFiles().join(u' ')));
        // An unsigned manifest is never followed to its archive.
        if (fault == 0 || fault == 3)
            QCOMPARE(server().requestCount(archivePath), before);
    }
};

QTEST_GUILESS_MAIN(TestReleaseFetch)
#include "tst_releasefetch.moc"
