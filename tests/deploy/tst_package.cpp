// The Debian package built from this tree (cpack -G DEB into a temporary
// folder), read with dpkg-deb and the Debian checkers, never installed on
// this computer: its fields and file list against golden files, the
// maintainer scripts, the menu entries, the service unit, the program of the
// extracted tree, and the package's life (install, purge keeping the data,
// reinstall) on a root of its own.
#include "common/DataVersion.h"
#include "platform/dbserver/LocalCluster.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

namespace {

struct Run {
    int exitCode = -1;
    QString out, err;
};

Run run(const QString &program, const QStringList &args, const QString &dir = {}, int timeoutMs = 120000)
{
    QProcess p;
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("%1 did not end in time").arg(program);
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString golden(const QString &name)
{
    QFile f(QStringLiteral(KALMORA_GOLDEN_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString need(const QString &tool)
{
    return QStandardPaths::findExecutable(tool);
}

// The extracted program started offscreen with the test driver loaded:
// its exit code and what it wrote (the driver's steps, the end of its errors).
std::pair<int, QString> startProgram(const QString &aProgram, QProcessEnvironment aEnv, const QString &aDir,
                                     const QStringList &aArgs)
{
    aEnv.insert("QT_QPA_PLATFORM", "offscreen");
    aEnv.insert("QT_QPA_GENERIC_PLUGINS", "kalmoradriver");
    aEnv.insert("QT_PLUGIN_PATH", KALMORA_DRIVER_PLUGIN_DIR);
    aEnv.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QProcess p;
    p.setProcessEnvironment(aEnv);
    p.setWorkingDirectory(aDir);
    p.start(aProgram, aArgs);
    const bool ended = p.waitForFinished(10 * 60 * 1000);
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    return {ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            out + QString::fromUtf8(p.readAllStandardError()).right(4000)};
}

// A user's own folders for one start: settings, data, runtime, home (the
// machine key), all below aBase.
QProcessEnvironment userEnvironment(const QString &aBase)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QDir().mkpath(aBase + "/run");
    QFile::setPermissions(aBase + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert("HOME", aBase);
    env.insert("XDG_CONFIG_HOME", aBase + "/config");
    env.insert("XDG_DATA_HOME", aBase + "/share");
    env.insert("XDG_RUNTIME_DIR", aBase + "/run");
    return env;
}

void writeExecutable(const QString &aPath, const QByteArray &aText)
{
    QDir().mkpath(QFileInfo(aPath).absolutePath());
    QFile f(aPath);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(aText);
    f.close();
    QFile::setPermissions(aPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

class TestPackage : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_deb, m_root, m_control;
    bool m_fromTree = false; // packed from this development tree

    QString field(const QString &name) const
    {
        return run("dpkg-deb", {"-f", m_deb, name}).out.trimmed();
    }

private slots:
    void initTestCase()
    {
        // KALMORA_DEB: a package made already, the release one of "./dev.sh
        // deb" (CI); else this tree packed the same way.
        m_deb = qEnvironmentVariable("KALMORA_DEB");
        m_fromTree = m_deb.isEmpty();
        if (m_fromTree) {
            const Run cpack = run("cpack", {"-G", "DEB", "--config", KALMORA_BUILD_DIR "/CPackConfig.cmake", "-B", m_dir.path()},
                                  KALMORA_BUILD_DIR, 30 * 60 * 1000);
            QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.out + cpack.err));
            const QStringList debs = QDir(m_dir.path()).entryList({"kalmora_*.deb"}, QDir::Files);
            QCOMPARE(debs.size(), 1);
            m_deb = m_dir.path() + u'/' + debs.first();
        }
        QVERIFY2(QFileInfo(m_deb).isFile(), qPrintable(m_deb));
        m_root = m_dir.path() + "/root";
        m_control = m_dir.path() + "/control";
        QCOMPARE(run("dpkg-deb", {"-x", m_deb, m_root}).exitCode, 0);
        QCOMPARE(run("dpkg-deb", {"-e", m_deb, m_control}).exitCode, 0);
    }

    void fieldsMatch()
    {
        QString text;
        for (const QString &name : {"Package", "Version", "Architecture", "Maintainer", "Section", "Priority", "Recommends"})
            text += name + ": " + field(name) + u'\n';
        QCOMPARE(text, golden("control.golden"));
        // The declared dependencies, and what shlibdeps found the programs need.
        const QStringList depends = field("Depends").split(QRegularExpression(",\\s*"));
        QStringList names;
        for (const QString &d : depends)
            names << d.section(u' ', 0, 0);
        for (const QString &n : {"postgresql-15", "postgresql-client-15", "libqt6sql6-psql", "qt6-translations-l10n",
                                 "fonts-liberation2", "fonts-dejavu-core", "pkexec", "libc6", "libqt6core6",
                                 "libqt6widgets6", "libssl3"})
            QVERIFY2(names.contains(n), qPrintable(field("Depends")));
        QCOMPARE(run("dpkg-deb", {"-I", m_deb}).exitCode, 0);
        const QStringList control = QDir(m_control).entryList(QDir::Files);
        for (const QString &f : {"conffiles", "config", "templates", "postinst", "prerm", "postrm", "md5sums"})
            QVERIFY2(control.contains(f), qPrintable(control.join(u' ')));
        QFile conffiles(m_control + "/conffiles");
        QVERIFY(conffiles.open(QIODevice::ReadOnly));
        QCOMPARE(conffiles.readAll(), QByteArray("/etc/kalmora/kalmora-deployment.ini\n"));
    }

    // Mode, owner, name and link target of every entry; the project's shared
    // libraries of a development tree are left out (a release tree links
    // them into the programs).
    void contentsMatch()
    {
        const Run list = run("dpkg-deb", {"-c", m_deb});
        QCOMPARE(list.exitCode, 0);
        static const QRegularExpression line(
            R"(^(\S+)\s+(\S+)\s+\d+\s+\S+\s+\S+\s+\./(.*)$)");
        QStringList rows;
        for (const QString &l : list.out.split(u'\n', Qt::SkipEmptyParts)) {
            const auto m = line.match(l);
            QVERIFY2(m.hasMatch(), qPrintable(l));
            const QString path = m.captured(3);
            static const QRegularExpression allowed(QStringLiteral("^(usr/|etc/|lib/$|lib/systemd/)"));
            QVERIFY2(allowed.match(path).hasMatch(), qPrintable(path));
            QVERIFY2(!path.contains(KALMORA_BUILD_DIR) && !path.contains("/work/"), qPrintable(path));
            if (path.contains(QRegularExpression("/libkalmora_[^/]*$")))
                continue;
            rows << m.captured(1) + u' ' + m.captured(2) + u' ' + path;
        }
        QCOMPARE(rows.join(u'\n') + u'\n', golden("contents.golden"));
        // No build folder in the programs' search paths.
        const QString release = m_root + "/usr/lib/kalmora/current";
        for (const QString &program : {"Kalmora", "kalmora-updater", "kalmora-cluster"}) {
            const Run dyn = run("readelf", {"-d", release + u'/' + program});
            QVERIFY(!dyn.out.contains(KALMORA_BUILD_DIR));
        }
    }

    // A release package carries the publisher's key it was built with
    // (./dev.sh deb's KALMORA_RELEASE_PUBLIC_KEY; none only in a test package).
    void releaseKeyIsShipped()
    {
        if (m_fromTree)
            QSKIP("a development tree's package is a test package");
        QSettings shipped(m_root + "/etc/kalmora/kalmora-deployment.ini", QSettings::IniFormat);
        const QString key = shipped.value("Database/ReleasePublicKey").toString();
        QCOMPARE(key, qEnvironmentVariable("KALMORA_RELEASE_PUBLIC_KEY"));
        if (!key.isEmpty())
            QCOMPARE(QByteArray::fromBase64(key.toLatin1()).size(), 32);
    }

    void debianCheckersPass()
    {
        if (need("lintian").isEmpty() || need("desktop-file-validate").isEmpty())
            QSKIP("lintian and desktop-file-utils are installed from .ci/packages.txt");
        // The development tree's package is not stripped, and its shared
        // libraries include ones with no code of their own yet (a window
        // library whose windows are still to come links no libc): a release
        // package links them statically into the programs.
        const QString devTags = QStringLiteral("unstripped-binary-or-object,library-not-linked-against-libc");
        const Run lintian = run("lintian", {"--fail-on", "error", "--suppress-tags",
                                            m_fromTree ? devTags : QStringLiteral("unstripped-binary-or-object"), m_deb},
                                {}, 10 * 60 * 1000);
        QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.out + lintian.err));
        for (const QString &desktop : {"kalmora.desktop", "kalmora-servis.desktop"}) {
            const Run v = run("desktop-file-validate", {m_root + "/usr/share/applications/" + desktop});
            QVERIFY2(v.exitCode == 0 && v.out.trimmed().isEmpty(), qPrintable(v.out + v.err));
        }
        const Run sc = run("shellcheck", {"-s", "sh", m_control + "/config", m_control + "/postinst", m_control + "/prerm",
                                          m_control + "/postrm"});
        QVERIFY2(sc.exitCode == 0, qPrintable(sc.out + sc.err));
        const Run unit = run("systemd-analyze", {"verify", "--man=no", m_root + "/lib/systemd/system/kalmora-db.service"});
        QVERIFY2(unit.exitCode == 0, qPrintable(unit.out + unit.err));
    }

    void menuEntriesAndUnit()
    {
        QFile desktop(m_root + "/usr/share/applications/kalmora.desktop");
        QVERIFY(desktop.open(QIODevice::ReadOnly));
        const QString main = QString::fromUtf8(desktop.readAll());
        QVERIFY(main.contains("\nName=Norvik Kalmora Eczane Programı\n"));
        QVERIFY(main.contains("\nExec=kalmora\n"));
        QFile servis(m_root + "/usr/share/applications/kalmora-servis.desktop");
        QVERIFY(servis.open(QIODevice::ReadOnly));
        const QString s = QString::fromUtf8(servis.readAll());
        QVERIFY(s.contains("\nName=Servis İşlemleri\n"));
        QVERIFY(s.contains("\nExec=kalmora /servis\n"));
        // The service runs the server as the program's own cluster code would.
        QFile unit(m_root + "/lib/systemd/system/kalmora-db.service");
        QVERIFY(unit.open(QIODevice::ReadOnly));
        const QString u = QString::fromUtf8(unit.readAll());
        QVERIFY(u.contains("\nUser=kalmora\n"));
        const kalmora::platform::LocalCluster cluster("/var/lib/kalmora/KalmoraData/KALMORA");
        QString options = cluster.serverOptions().join(u' ');
        options.replace("listen_addresses=", "listen_addresses=${KALMORA_LISTEN}");
        QVERIFY2(u.contains("\nExecStart=/usr/lib/postgresql/15/bin/postgres " + options + " -c unix_socket_group=kalmora "
                            "-c unix_socket_permissions=0770\n"),
                 qPrintable(u));
    }

    // The extracted program on a machine of its own (KALMORA_DEPLOYMENT):
    // its first start in set-up mode makes the local cluster and the
    // database and reaches the main window; a second, ordinary start logs
    // the initial user in through the login window. A driver plugin loaded
    // into the program (tests only) answers the windows it expects.
    void extractedProgramLogsIn()
    {
        if (kalmora::platform::LocalCluster::serverBinDir().isEmpty())
            QSKIP("PostgreSQL server programs are not installed");
        QTemporaryDir machine;
        QVERIFY(machine.isValid());
        // The cluster's server user (postgres, under root) must reach the data folder.
        QVERIFY(QFile::setPermissions(machine.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));
        const QString ini = machine.filePath("kalmora-deployment.ini");
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Database]\nDataFolder=" + QFile::encodeName(machine.filePath("data")) + "\n");
        f.close();
        const auto stopCluster = qScopeGuard([&] {
            kalmora::platform::LocalCluster cluster(machine.filePath("data/KALMORA"));
            if (cluster.status() == kalmora::platform::LocalCluster::State::Running)
                cluster.stop(60000);
        });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KALMORA_DEPLOYMENT", ini);
        env.insert("XDG_CONFIG_HOME", machine.filePath("config"));
        env.insert("XDG_DATA_HOME", machine.filePath("share"));
        QVERIFY(QDir().mkpath(machine.filePath("run")));
        QVERIFY(QFile::setPermissions(machine.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        env.insert("XDG_RUNTIME_DIR", machine.filePath("run"));
        const auto start = [&](const QStringList &aArgs) {
            return startProgram(m_root + "/usr/bin/kalmora", env, machine.path(), aArgs);
        };
        const auto [setupCode, setupOut] = start({"/setup"});
        QVERIFY2(setupCode == 0 && setupOut.contains("kalmora-driver: MAIN Norvik Kalmora - "), qPrintable(setupOut));
        QVERIFY2(setupOut.contains("kalmora-driver: ANSWERED Kurulum|"), qPrintable(setupOut));
        QVERIFY(QFileInfo::exists(machine.filePath("config/Kalmora/kalmora.json")));
        // No password of the tree: the login's is the data folder's own secret.
        QVERIFY(QFileInfo::exists(machine.filePath("data/instance-password")));
        const auto [code, out] = start({});
        QVERIFY2(code == 0 && out.contains("kalmora-driver: LOGIN ") && out.contains("kalmora-driver: MAIN Norvik Kalmora - "),
                 qPrintable(out));
        QVERIFY2(out.contains(" - norvik - "), qPrintable(out));
        QVERIFY2(!out.contains("ANSWERED"), qPrintable(out));
    }

    // The package's whole life on a root of its own (DPKG_ROOT; the
    // system's user, group, service and debconf commands played on PATH,
    // the cluster made as the server's user): installed, a user's first
    // start goes from the program to the login with no set-up window;
    // purged keeping the data and installed again, the same user and a
    // new one log in to the kept database.
    void purgeKeepingDataThenReinstallLogsIn()
    {
        if (kalmora::platform::LocalCluster::serverBinDir().isEmpty())
            QSKIP("PostgreSQL server programs are not installed");
        if (::geteuid() != 0 || !::getpwnam("postgres"))
            QSKIP("the maintainer scripts run as root, the cluster as the server's user postgres");
        QTemporaryDir machine;
        QVERIFY(machine.isValid());
        QVERIFY(QFile::setPermissions(machine.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));
        const QString root = machine.filePath("root");
        const QString stubs = machine.filePath("stubs");
        const QString state = machine.filePath("state");
        QVERIFY(QDir().mkpath(state));
        const QString ini = root + "/etc/kalmora/kalmora-deployment.ini";
        const QString cluster = root + "/var/lib/kalmora/KalmoraData/KALMORA";
        const auto stopCluster = qScopeGuard([&] {
            kalmora::platform::LocalCluster c(cluster);
            if (c.status() == kalmora::platform::LocalCluster::State::Running)
                c.stop(60000);
        });
        // The group kalmora is played by the server's group, so that the
        // server passes through the folders postinst makes; the system user
        // kalmora by the server's user, its home the data folder.
        const QByteArray logOnly = "#!/bin/sh\necho \"$(basename \"$0\") $*\" >>\"$STUB_STATE/log\"\n";
        writeExecutable(stubs + "/systemctl", logOnly);
        writeExecutable(stubs + "/chown", "#!/bin/sh\nowner=$1\nshift\ncase $owner in *:kalmora) owner=${owner%:kalmora}:postgres;; esac\n"
                                          "exec /bin/chown \"$owner\" \"$@\"\n");
        writeExecutable(stubs + "/getent", "#!/bin/sh\n[ -e \"$STUB_STATE/$1.$2\" ]\n");
        writeExecutable(stubs + "/addgroup", logOnly + "touch \"$STUB_STATE/group.kalmora\"\n");
        writeExecutable(stubs + "/adduser", logOnly + "touch \"$STUB_STATE/passwd.kalmora\"\n");
        writeExecutable(stubs + "/deluser", logOnly + "rm -f \"$STUB_STATE/passwd.kalmora\"\n");
        writeExecutable(stubs + "/delgroup", logOnly + "rm -f \"$STUB_STATE/group.kalmora\"\n");
        writeExecutable(stubs + "/runuser", "#!/bin/sh\nshift 3\nexec /usr/sbin/runuser -u postgres -- env HOME=\"$DPKG_ROOT/var/lib/kalmora\" \"$@\"\n");
        // debconf: every question its default (No).
        writeExecutable(stubs + "/confmodule",
                        "db_input() { :; }\ndb_go() { :; }\ndb_fset() { :; }\ndb_stop() { :; }\ndb_purge() { :; }\n"
                        "db_get() { RET=false; }\n");
        const auto script = [&](const QString &aName, const QStringList &aArgs) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("DPKG_ROOT", root);
            env.insert("PATH", stubs + ":" + env.value("PATH"));
            env.insert("KALMORA_CONFMODULE", stubs + "/confmodule");
            env.insert("STUB_STATE", state);
            env.insert("KALMORA_DEPLOYMENT", ini);
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.setWorkingDirectory(machine.path());
            p.start("/bin/sh", QStringList{m_control + u'/' + aName} + aArgs);
            if (!p.waitForFinished(5 * 60 * 1000)) {
                p.kill();
                p.waitForFinished();
                return QStringLiteral("%1 did not end in time").arg(aName);
            }
            const QString out = QString::fromUtf8(p.readAll());
            return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString() : aName + ": " + out;
        };
        // dpkg's unpack, with the data folder the shipped file names moved into this root.
        const auto install = [&] {
            QCOMPARE(run("dpkg-deb", {"-x", m_deb, root}).exitCode, 0);
            QFile f(ini);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray text = f.readAll();
            f.close();
            QVERIFY(text.contains("\nDataFolder=/var/lib/kalmora/KalmoraData\n"));
            text.replace("\nDataFolder=/var/lib/kalmora/KalmoraData\n",
                         "\nDataFolder=" + QFile::encodeName(root) + "/var/lib/kalmora/KalmoraData\n");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
            f.close();
            const QString problem = script("postinst", {"configure"});
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        };
        const auto logsIn = [&](const QString &aUser) {
            QProcessEnvironment env = userEnvironment(machine.filePath(aUser));
            env.insert("KALMORA_DEPLOYMENT", ini);
            const auto [code, out] = startProgram(root + "/usr/bin/kalmora", env, machine.path(), {});
            QVERIFY2(code == 0 && out.contains("kalmora-driver: LOGIN ") && out.contains("kalmora-driver: MAIN Norvik Kalmora - "),
                     qPrintable(out));
            QVERIFY2(!out.contains("ANSWERED"), qPrintable(out));
        };

        install();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFileInfo::exists(cluster + "/data/PG_VERSION"));
        logsIn("ayse");
        if (QTest::currentTestFailed())
            return;

        // dpkg --purge, the data kept: the scripts, the package's files and its conffile go.
        if (kalmora::platform::LocalCluster c(cluster); c.status() == kalmora::platform::LocalCluster::State::Running)
            c.stop(60000);
        QString problem = script("prerm", {"remove"});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        problem = script("postrm", {"remove"});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(QDir(root + "/usr").removeRecursively() && QDir(root + "/lib").removeRecursively());
        QVERIFY(QFile::remove(ini));
        problem = script("postrm", {"purge"});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(!QFileInfo::exists(root + "/etc/kalmora"));
        QVERIFY(QFileInfo::exists(cluster + "/data/PG_VERSION"));

        install();
        if (QTest::currentTestFailed())
            return;
        logsIn("ayse");
        logsIn("mehmet");
    }

    void extractedProgramPrintsItsVersion()
    {
        const Run version = run(m_root + "/usr/bin/kalmora", {"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QStringLiteral("Kalmora %1 (veri sürümü %2)\n").arg(KALMORA_PACKAGE_VERSION).arg(KALMORA_DATA_VERSION));
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
