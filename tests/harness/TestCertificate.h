#pragma once

// A self-signed certificate for 127.0.0.1 made with openssl in a folder of
// the test, for the local HTTPS servers of CannedServer.

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>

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
};

} // namespace kalmora::test
