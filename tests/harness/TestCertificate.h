#pragma once

// A self-signed certificate for 127.0.0.1 made with openssl in a folder of
// the test, for the local HTTPS servers of CannedServer.

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>

namespace kalmora::test {

struct TestCertificate {
    QSslCertificate certificate;  // trusted by the client under test
    QSslConfiguration serverTls;  // certificate and key for the server

    // Empty certificate when openssl failed.
    static TestCertificate make(const QString &folder)
    {
        const QString key = folder + QStringLiteral("/key.pem"), crt = folder + QStringLiteral("/cert.pem");
        TestCertificate t;
        if (QProcess::execute(QStringLiteral("openssl"),
                              {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                               "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", crt})
            != 0)
            return t;
        QFile k(key), c(crt);
        if (!k.open(QIODevice::ReadOnly) || !c.open(QIODevice::ReadOnly))
            return t;
        t.certificate = QSslCertificate(c.readAll());
        t.serverTls = QSslConfiguration::defaultConfiguration();
        t.serverTls.setLocalCertificate(t.certificate);
        t.serverTls.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa));
        return t;
    }

    // The certificate trusted by every request of this process that sets no
    // configuration of its own: for the clients that take no certificates,
    // so that their tests talk https to the local stand-ins.
    void trustInProcess() const
    {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(c);
    }

    // One certificate for the whole test process, made at the first call in
    // a folder of its own and trusted in the process (trustInProcess); the
    // https stand-ins of the clients that take no certificates use it.
    static const TestCertificate &processWide()
    {
        static QTemporaryDir folder;
        static const TestCertificate made = [] {
            TestCertificate t = make(folder.path());
            if (t.certificate.isNull())
                qFatal("openssl could not make the test certificate");
            t.trustInProcess();
            return t;
        }();
        return made;
    }
};

} // namespace kalmora::test
