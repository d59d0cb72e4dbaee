// A companion program's archive from a local HTTPS server on 127.0.0.1 (a
// certificate made for the test): extracted and started only when it came
// over verified HTTPS and matches its published digest; otherwise kept and
// not started.

#include "main/EkProgramIndirme.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/ZipArchive.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::CannedServer;

namespace {

// Gives 32 lowercase hex digits, the form in which the test server publishes the digest.
QByteArray md5(const QByteArray &b) { return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex(); }

} // namespace

// One certificate serves all rows: tls goes to the server, and cert to the downloader's list of
// trusted certificates when the row asks for it.
class TestEkProgramIndirme : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QSslConfiguration tls;
    QSslCertificate cert;

private Q_SLOTS:
    void initTestCase()
    {
        const auto t = kalmora::test::TestCertificate::make(dir.path());
        cert = t.certificate;
        tls = t.serverTls;
        QVERIFY(!cert.isNull());
    }

    // Each refused row differs from "verified" in a single input, so the refusal can be put down
    // to that input. The archive is gone after a successful start. With an untrusted certificate
    // it never arrives, as the TLS handshake fails first.
    void runsOnlyWhenVerified_data()
    {
        QTest::addColumn<bool>("https");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("digest"); // "ok", "wrong", "none"
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("archiveKept");
        QTest::newRow("verified") << true << true << "ok" << QByteArray("Paylasim") << true << false;
        QTest::newRow("plain http") << false << true << "ok" << QByteArray("Paylasim") << false << true;
        QTest::newRow("digest mismatch") << true << true << "wrong" << QByteArray("Paylasim") << false << true;
        QTest::newRow("no digest") << true << true << "none" << QByteArray("Paylasim") << false << true;
        QTest::newRow("untrusted certificate") << true << false << "ok" << QByteArray("Paylasim") << false << false;
        QTest::newRow("entry outside the folder") << true << true << "ok" << QByteArray("../Paylasim") << false << true;
    }
    void runsOnlyWhenVerified()
    {
        QFETCH(bool, https);
        QFETCH(bool, trusted);
        QFETCH(QString, digest);
        QFETCH(QByteArray, entry);
        QFETCH(bool, started);
        QFETCH(bool, archiveKept);
        QTemporaryDir work;
        const QByteArray archive = kalmora::test::zipArchive(work.filePath(QStringLiteral("kaynak.zip")), {{entry, "#!/bin/sh\n"}});
        kalmora::test::ServerThread thread(https ? std::optional(tls) : std::nullopt);
        CannedServer &srv = thread.server();
        srv.setAnswer(QStringLiteral("/paylasim.zip"), {200, archive, -1});
        // For "none" no answer is set for the digest's address. The wrong digest still has 32 hex
        // digits, so only its value is at fault and not its form.
        if (digest != QLatin1String("none"))
            srv.setAnswer(QStringLiteral("/paylasim.zip.md5"),
                          {200, digest == QLatin1String("ok") ? md5(archive) + "\r\n" : QByteArray(32, 'a'), -1});

        TEkProgramIndirme indirme(QUrl(srv.url(QStringLiteral("/paylasim.zip"))), 10000);
        if (trusted)
            indirme.SetGuvenilenSertifikalar({cert});
        QStringList run;
        // Stands in for starting the program: it notes the path and reports success, so the script
        // in the archive is never run.
        indirme.SetCalistirici([&](const QString &p) {
            run << p;
            return true;
        });
        const QString target = work.filePath(QStringLiteral("hedef"));
        // The folder "indirilen" does not exist yet; the rows that keep the archive pass only if
        // Indir creates it.
        const QString zip = work.filePath(QStringLiteral("indirilen/paylasim.zip"));
        const auto r = indirme.Indir(zip, target, QStringLiteral("Paylasim"));
        QCOMPARE(r.Calistirildi, started);
        // Compares the whole list, so a second start or a path outside the target folder would
        // fail as well.
        QCOMPARE(run, started ? QStringList{QDir(target).filePath(QStringLiteral("Paylasim"))} : QStringList{});
        QCOMPARE(r.Hata.isEmpty(), started);
        QCOMPARE(QFile::exists(zip), archiveKept);
        // This is where "../Paylasim" would land if it were unpacked as named: beside "hedef", in
        // the work folder.
        QVERIFY(!QFile::exists(work.filePath(QStringLiteral("Paylasim"))));
    }
};

QTEST_GUILESS_MAIN(TestEkProgramIndirme)
#include "tst_ekprogramindirme.moc"
