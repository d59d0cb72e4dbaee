#pragma once

// OpenSSH's sshd on 127.0.0.1 and a free port, for the SFTP clients' tests:
// a temporary folder holds its configuration, a generated host key, the
// client's key pair (public key authorized for the user running the test)
// and the folder the uploads go to. Works as root (the CI) and
// as a plain user. NewHostKey() restarts it with another host key.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace kalmora::test {

class SftpServer {
public:
    SftpServer()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("root")));
        keygen(QStringLiteral("client_key"));
        QFile::copy(dir.filePath(QStringLiteral("client_key.pub")), dir.filePath(QStringLiteral("authorized_keys")));
        NewHostKey();
    }
    ~SftpServer() { stop(); }
    SftpServer(const SftpServer &) = delete;
    SftpServer &operator=(const SftpServer &) = delete;

    bool Ok() const { return sshd.state() == QProcess::Running && port != 0; }
    QString Error() const { return error; }
    quint16 Port() const { return port; }
    // The user the server lets in (the one running the test).
    static QString User()
    {
        const passwd *pw = ::getpwuid(::geteuid());
        return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
    }
    QString ClientKey() const { return dir.filePath(QStringLiteral("client_key")); }
    // The server's folder for the uploads (a chroot would need root-owned
    // parents all the way up, so clients are pointed at it instead).
    QString RemoteFolder() const { return dir.filePath(QStringLiteral("root")); }
    QString RemoteFile(const QString &name) const { return RemoteFolder() + u'/' + name; }

    // A fresh host key and a restart on the same port.
    void NewHostKey()
    {
        stop();
        QFile::remove(dir.filePath(QStringLiteral("host_key")));
        QFile::remove(dir.filePath(QStringLiteral("host_key.pub")));
        keygen(QStringLiteral("host_key"));
        start();
    }

private:
    void keygen(const QString &name)
    {
        QProcess p;
        p.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ecdsa"),
                                               QStringLiteral("-N"), QString(), QStringLiteral("-f"),
                                               dir.filePath(name)});
        if (!p.waitForFinished(20000) || p.exitCode() != 0)
            error = QStringLiteral("ssh-keygen failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    }
    static quint16 freePort()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        return s.serverPort();
    }
    void start()
    {
        if (port == 0)
            port = freePort();
        // sshd started by root needs its privilege-separation folder.
        if (::geteuid() == 0)
            QDir().mkpath(QStringLiteral("/run/sshd"));
        QFile cfg(dir.filePath(QStringLiteral("sshd_config")));
        cfg.open(QIODevice::WriteOnly | QIODevice::Truncate);
        cfg.write(QStringLiteral("ListenAddress 127.0.0.1\nPort %1\nHostKey %2\nPidFile %3\n"
                                 "AuthorizedKeysFile %4\nPubkeyAuthentication yes\nPasswordAuthentication no\n"
                                 "KbdInteractiveAuthentication no\nUsePAM no\nPermitRootLogin yes\nStrictModes no\n"
                                 "Subsystem sftp internal-sftp\nForceCommand internal-sftp\n"
                                 "LogLevel FATAL\nMaxStartups 50\n")
                      .arg(port)
                      .arg(dir.filePath(QStringLiteral("host_key")), dir.filePath(QStringLiteral("sshd.pid")),
                           dir.filePath(QStringLiteral("authorized_keys")))
                      .toLocal8Bit());
        cfg.close();
        sshd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A test that crashes takes its server along (ctest would wait for
        // the pipes an orphan holds).
        sshd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        sshd.start(QStringLiteral("/usr/sbin/sshd"),
                   {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), cfg.fileName()});
        if (!sshd.waitForStarted(10000)) {
            error = QStringLiteral("sshd did not start");
            return;
        }
        // Ready once it accepts a connection.
        for (int i = 0; i < 100; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port);
            if (s.waitForConnected(100))
                return;
            if (sshd.state() != QProcess::Running)
                break;
            QTest::qWait(50);
        }
        error = QStringLiteral("sshd is not listening on port %1").arg(port);
    }
    void stop()
    {
        if (sshd.state() == QProcess::NotRunning)
            return;
        sshd.terminate();
        if (!sshd.waitForFinished(5000)) {
            sshd.kill();
            sshd.waitForFinished(5000);
        }
    }

    QTemporaryDir dir;
    QProcess sshd;
    quint16 port = 0;
    QString error;
};

} // namespace kalmora::test
