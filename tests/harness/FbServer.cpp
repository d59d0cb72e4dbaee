// kalmora_fbserver start|stop <base folder>: a Firebird 3 server of the test
// run (ctest fixtures "harness.firebird_start" / "harness.firebird_stop"),
// its state file "fbserver.json" in the run's own folder under the base
// (RunFolder.h), so two runs in one build tree never stop each other's.
//
// The server runs from a private root (FIREBIRD, FIREBIRD_LOCK): its own
// firebird.conf that binds 127.0.0.1 only, on a free port (not "-p", which
// binds every address), its own security3.fdb whose SYSDBA secret is made
// anew for each run, and its own copy of the character-set module (a
// symbolic link to the packaged one does not load, and remote DDL then says
// "CHARACTER SET WIN1254 is not installed"). As root it runs as the user
// "firebird". The state file (0600) names root, port, secret and process.

#include "tests/harness/RunFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString PaketKoku = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");

[[noreturn]] void hata(const QString &aMetin)
{
    std::fprintf(stderr, "kalmora_fbserver: %s\n", qPrintable(aMetin));
    std::exit(1);
}

QString gizli()
{
    static const char harfler[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < 24; ++i)
        s += QLatin1Char(harfler[QRandomGenerator::system()->bounded(int(sizeof harfler) - 1)]);
    return s;
}

int bosPort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        hata(QStringLiteral("no free port"));
    return s.serverPort();
}

void yaz(const QString &aDosya, const QByteArray &aIcerik)
{
    QFile f(aDosya);
    if (!f.open(QIODevice::WriteOnly) || f.write(aIcerik) != aIcerik.size())
        hata(QStringLiteral("cannot write ") + aDosya);
}

void sahiplen(const QString &aYol, uid_t aUid, gid_t aGid)
{
    if (::chown(QFile::encodeName(aYol).constData(), aUid, aGid) != 0)
        hata(QStringLiteral("chown ") + aYol);
    QDir d(aYol);
    if (!QFileInfo(aYol).isDir() || QFileInfo(aYol).isSymLink())
        return;
    for (const QFileInfo &f : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)) {
        if (f.isSymLink())
            continue;
        sahiplen(f.absoluteFilePath(), aUid, aGid);
    }
}

int baslat(const QString &aDurum)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    const QString sunucu = QStringLiteral("/usr/sbin/firebird");
    if (isql.isEmpty() || !QFile::exists(sunucu))
        hata(QStringLiteral("firebird3.0-server / firebird3.0-utils are not installed"));

    QTemporaryDir tmp(QDir::temp().filePath(QStringLiteral("kalmora-fbserver-XXXXXX")));
    if (!tmp.isValid())
        hata(QStringLiteral("no temporary folder"));
    tmp.setAutoRemove(false);
    const QString kok = tmp.path();
    QDir d(kok);
    for (const char *k : {"lock", "db", "intl"})
        d.mkpath(QString::fromLatin1(k));
    QFile::link(PaketKoku + QStringLiteral("/plugins"), d.filePath(QStringLiteral("plugins")));
    QFile::link(PaketKoku + QStringLiteral("/lib"), d.filePath(QStringLiteral("lib")));
    QFile::copy(PaketKoku + QStringLiteral("/firebird.msg"), d.filePath(QStringLiteral("firebird.msg")));
    QFile::copy(PaketKoku + QStringLiteral("/plugins.conf"), d.filePath(QStringLiteral("plugins.conf")));
    QFile::copy(PaketKoku + QStringLiteral("/intl/fbintl.conf"), d.filePath(QStringLiteral("intl/fbintl.conf")));
    QFile::copy(PaketKoku + QStringLiteral("/intl/libfbintl.so"), d.filePath(QStringLiteral("intl/libfbintl.so")));
    yaz(d.filePath(QStringLiteral("databases.conf")), "\n");
    const int port = bosPort();
    const QString sifre = gizli();
    yaz(d.filePath(QStringLiteral("firebird.conf")),
        QStringLiteral("RemoteBindAddress = 127.0.0.1\nRemoteServicePort = %1\nSecurityDatabase = %2/security3.fdb\n"
                       "ServerMode = Super\nAuthServer = Srp\nAuthClient = Srp\nUserManager = Srp\nWireCrypt = Enabled\n"
                       "DatabaseAccess = Restrict %2/db\nRemoteAuxPort = 0\n")
            .arg(port)
            .arg(kok)
            .toUtf8());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), kok);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), d.filePath(QStringLiteral("lock")));
    // The security database with this run's secret, made embedded.
    QTemporaryDir betikKlasoru;
    const QString betik = QDir(betikKlasoru.path()).filePath(QStringLiteral("guvenlik.sql"));
    yaz(betik, QStringLiteral("CREATE DATABASE '%1/security3.fdb' USER 'SYSDBA';\n"
                              "CREATE USER SYSDBA PASSWORD '%2' USING PLUGIN Srp;\nCOMMIT;\n")
                   .arg(kok, sifre)
                   .toUtf8());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(isql, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), betik});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        hata(QStringLiteral("security database: ") + QString::fromLocal8Bit(p.readAll()));

    QString program = sunucu;
    QStringList args;
    if (::geteuid() == 0) {
        const passwd *pw = ::getpwnam("firebird");
        if (!pw)
            hata(QStringLiteral("no user firebird"));
        ::chmod(QFile::encodeName(kok).constData(), 0750);
        sahiplen(kok, pw->pw_uid, pw->pw_gid);
        program = QStringLiteral("/usr/sbin/runuser");
        args = {QStringLiteral("-u"), QStringLiteral("firebird"), QStringLiteral("--"), sunucu};
    }
    QProcess server;
    server.setProcessEnvironment(env);
    server.setProgram(program);
    server.setArguments(args);
    server.setStandardOutputFile(d.filePath(QStringLiteral("server.log")));
    server.setStandardErrorFile(d.filePath(QStringLiteral("server.log")), QIODevice::Append);
    qint64 pid = 0;
    if (!server.startDetached(&pid))
        hata(QStringLiteral("cannot start the server"));

    // Bounded wait until the port answers.
    QDeadlineTimer sinir(20000);
    bool hazir = false;
    while (!sinir.hasExpired()) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (s.waitForConnected(200)) {
            hazir = true;
            break;
        }
        QThread::msleep(100);
    }
    if (!hazir) {
        ::kill(pid_t(pid), SIGKILL);
        hata(QStringLiteral("the server did not answer on port %1").arg(port));
    }
    QJsonObject o{{QStringLiteral("root"), kok}, {QStringLiteral("port"), port},
                  {QStringLiteral("password"), sifre}, {QStringLiteral("pid"), pid}};
    QFile durum(aDurum);
    if (!durum.open(QIODevice::WriteOnly) || !durum.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        hata(QStringLiteral("cannot write ") + aDurum);
    durum.write(QJsonDocument(o).toJson());
    return 0;
}

// The server's own processes: runuser's child, the server itself.
QList<pid_t> cocuklar(pid_t aPid)
{
    QList<pid_t> list;
    QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(aPid));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &s : f.readAll().split(' '))
            if (s.trimmed().toInt() > 0)
                list << pid_t(s.trimmed().toInt());
    return list;
}

int durdur(const QString &aDurum)
{
    QFile f(aDurum);
    if (!f.open(QIODevice::ReadOnly))
        return 0; // nothing started
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    pid_t pid = pid_t(o.value(QStringLiteral("pid")).toInteger());
    // A state a killed run left: its pid may since be another program's.
    QFile komut(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!komut.open(QIODevice::ReadOnly) || !komut.readAll().contains("firebird"))
        pid = 0;
    QList<pid_t> hepsi{pid};
    if (pid > 0)
        hepsi << cocuklar(pid);
    for (pid_t p : hepsi)
        if (p > 0)
            ::kill(p, SIGTERM);
    QDeadlineTimer sinir(10000);
    const auto yasiyor = [&] {
        for (pid_t p : hepsi)
            if (p > 0 && ::kill(p, 0) == 0 && QFile::exists(QStringLiteral("/proc/%1/cmdline").arg(p))) {
                QFile st(QStringLiteral("/proc/%1/stat").arg(p));
                if (st.open(QIODevice::ReadOnly) && !st.readAll().contains(") Z "))
                    return true;
            }
        return false;
    };
    while (yasiyor() && !sinir.hasExpired())
        QThread::msleep(100);
    for (pid_t p : hepsi)
        if (p > 0)
            ::kill(p, SIGKILL);
    const QString kok = o.value(QStringLiteral("root")).toString();
    if (kok.contains(QLatin1String("kalmora-fbserver-")))
        QDir(kok).removeRecursively();
    f.close();
    QFile::remove(aDurum);
    return 0;
}

} // namespace

const QString DurumAdi = QStringLiteral("fbserver.json");

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 3 || (a.at(1) != QLatin1String("start") && a.at(1) != QLatin1String("stop"))) {
        std::fprintf(stderr, "usage: kalmora_fbserver start|stop <base folder>\n");
        return 2;
    }
    // ctest runs the fixture: its parent names the run.
    const QString calisma = kalmora::test::runFolderOf(a.at(2), ::getppid());
    const QString durum = calisma + u'/' + DurumAdi;
    if (a.at(1) == QLatin1String("stop")) {
        const int sonuc = durdur(durum);
        QDir(calisma).removeRecursively();
        return sonuc;
    }
    // What a killed run left: its server stopped, its folder removed.
    for (const QString &olu : kalmora::test::deadRunFolders(a.at(2))) {
        durdur(olu + u'/' + DurumAdi);
        QDir(olu).removeRecursively();
    }
    durdur(durum);
    if (!QDir().mkpath(calisma))
        hata(QStringLiteral("cannot create ") + calisma);
    return baslat(durum);
}
