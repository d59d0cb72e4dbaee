// Mailing a printout: over STARTTLS to a local SMTP server with the
// password sent only inside TLS; a server without STARTTLS or with an
// untrusted certificate refused; the password kept protected in the settings.

#include "common/ApplicationExceptions.h"
#include "common/ToolsSettings.h"
#include "db/connection/MachineProtection.h"
#include "report/RaporMail.h"
#include "tests/harness/SmtpServer.h"
#include "tests/harness/TestCertificate.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kalmora::test;

class TestRaporMail : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Serves both sides: serverTls configures the server, and certificate is what the client is
    // told to trust.
    TestCertificate m_cert;

    // With aTrusted false the trust list stays unset, so the same server certificate that startTls
    // accepts becomes an unknown one.
    TRaporMailAyarlari ayarlar(quint16 aPort, bool aTrusted) const
    {
        TRaporMailAyarlari a;
        a.Sunucu = QStringLiteral("127.0.0.1");
        a.Port = aPort;
        a.Kullanici = QStringLiteral("eczane@example.org");
        a.Sifre = QStringLiteral("gizli şifre");
        a.ZamanAsimiSn = 20;
        if (aTrusted)
            a.GuvenilenSertifikalar = m_cert.certificate.toPem();
        return a;
    }

private slots:
    void initTestCase()
    {
        m_cert = TestCertificate::make(m_dir.path());
        QVERIFY(!m_cert.certificate.isNull());
        // DataFolder points into the temporary directory, which is removed with the test object.
        // The file is closed before its path is published, so that a reader finds the text written
        // out and not still buffered.
        QFile ini(m_dir.filePath(QStringLiteral("deployment.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nDataFolder=%1\n").arg(m_dir.filePath(QStringLiteral("data"))).toUtf8());
        ini.close();
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
    }

    void startTls()
    {
        SmtpServer server(m_cert.serverTls);
        RaporMail::Gonder(ayarlar(server.port(), true), QStringLiteral("hasta@example.org"), QStringLiteral("Fiyat Listesi ₺"),
                          QStringLiteral("Ekte raporunuz var."), QStringLiteral("Fiyat Listesi.pdf"), "%PDF-1.4 deneme");
        const QList<SmtpServer::Mail> mails = server.mails();
        QCOMPARE(mails.size(), 1);
        const SmtpServer::Mail &m = mails.first();
        QVERIFY(m.AuthOverTls);
        QVERIFY(m.DataOverTls);
        // The expected value is NUL, user, NUL, password. The length 20 (1 + 18 + 1) has to be
        // given, because a QByteArray made from the bare literal would stop at the leading NUL and
        // be empty.
        QCOMPARE(m.Credentials, QByteArray("\0eczane@example.org\0", 20) + QStringLiteral("gizli şifre").toUtf8());
        QCOMPARE(m.To, QByteArray("<hasta@example.org>"));
        QVERIFY(m.Data.contains("Subject: =?UTF-8?B?" + QStringLiteral("Fiyat Listesi ₺").toUtf8().toBase64() + "?="));
        QVERIFY(m.Data.contains("Fiyat Listesi.pdf"));
        // The 15 bytes encode to 20 characters, short enough to stand unbroken on one line of the
        // mail.
        QVERIFY(m.Data.contains(QByteArray("%PDF-1.4 deneme").toBase64()));
    }

    void refused_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("alici");
        QTest::addColumn<int>("guvenlik");
        // The enum travels as int, a type QTest::addColumn already knows; refused() casts it back.
        const int startTls = int(TRaporMailAyarlari::TGuvenlik::StartTls);
        QTest::newRow("no STARTTLS offered") << false << true << "hasta@example.org" << startTls;
        QTest::newRow("untrusted certificate") << true << false << "hasta@example.org" << startTls;
        QTest::newRow("address with a line break") << true << true << "hasta@example.org>\r\nRCPT TO:<x@y.z" << startTls;
        // The password would go in clear: refused before connecting.
        QTest::newRow("no security with a password") << false << true << "hasta@example.org"
                                                     << int(TRaporMailAyarlari::TGuvenlik::Yok);
    }
    void refused()
    {
        QFETCH(bool, tls);
        QFETCH(bool, trusted);
        QFETCH(QString, alici);
        QFETCH(int, guvenlik);
        // Without a TLS configuration the server has no STARTTLS to offer.
        SmtpServer server(tls ? std::optional(m_cert.serverTls) : std::nullopt);
        TRaporMailAyarlari a = ayarlar(server.port(), trusted);
        a.Guvenlik = TRaporMailAyarlari::TGuvenlik(guvenlik);
        QVERIFY_THROWS_EXCEPTION(Exception, RaporMail::Gonder(a, alici, QStringLiteral("Konu"), QStringLiteral("Metin"),
                                                              QString(), QByteArray()));
        // An exception alone is not enough: nothing may have been delivered before it was thrown.
        QVERIFY(server.mails().isEmpty());
    }

    void passwordKeptProtected()
    {
        TRaporMailAyarlari a = ayarlar(2525, false);
        a.ProgramAyarlarinaYaz();
        // Read raw from the settings, so the stored form is seen; the next check goes through the
        // class and must get the plain password back.
        QVERIFY(MachineProtection::IsProtected(Tools::ReadProgramAyarIni(QStringLiteral("RaporMailSifre"))));
        QCOMPARE(TRaporMailAyarlari::ProgramAyarlarindan().Sifre, a.Sifre);
        // One written in plain by hand is protected at its first reading.
        Tools::WriteProgramAyarIni(QStringLiteral("RaporMailSifre"), QStringLiteral("elle yazılan"));
        // This read is also what protects the stored value, so the check after it depends on this
        // order.
        QCOMPARE(TRaporMailAyarlari::ProgramAyarlarindan().Sifre, QStringLiteral("elle yazılan"));
        QVERIFY(MachineProtection::IsProtected(Tools::ReadProgramAyarIni(QStringLiteral("RaporMailSifre"))));
    }
};

QTEST_GUILESS_MAIN(TestRaporMail)
#include "tst_rapormail.moc"
