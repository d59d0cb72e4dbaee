// The package's maintainer scripts on a fake root (DPKG_ROOT), with stand-ins
// for the system's user, service and debconf commands on PATH: configure is
// idempotent, modes are right, remove keeps data, purge asks.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Runs the maintainer scripts with /bin/sh on a temporary folder that plays the file system's
// root, and judges them by exit code, error text, files, modes and a log of the commands they
// called. The stubs come first on PATH; the ones for users and groups also keep marker files that
// the getent stub looks up, so a user exists once adduser has run. init rebuilds root, stubs,
// answers and log before every test and data row, so tests do not depend on each other. Within a
// test the log grows over several script runs, so a count covers them together.
const QString kScripts = QStringLiteral(KALMORA_PACKAGING_DIR "/debian");

void writeExecutable(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    // Without the execute bit the shell would pass over the stub and take the system's own command
    // further along PATH.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A missing file reads as empty, so a log that nothing has written to yet counts no lines.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps the setuid, setgid and sticky bits beside the permissions and drops the file type: 0100640
// becomes 0640. A path that cannot be read gives -1, which equals no mode.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestMaintainerScripts : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_root, m_stubs, m_log, m_answers;
    QString m_stderr;

    // Returns the exit code, or -1 for a crash or a timeout. m_stderr holds the error text of the
    // last script that ended, so check it before the next run.
    int run(const QString &script, const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DPKG_ROOT", m_root);
        env.insert("PATH", m_stubs + ":" + env.value("PATH"));
        env.insert("KALMORA_CONFMODULE", m_stubs + "/confmodule");
        env.insert("STUB_LOG", m_log);
        env.insert("STUB_STATE", m_dir.path() + "/state");
        env.insert("STUB_ANSWERS", m_answers);
        p.setProcessEnvironment(env);
        p.start("/bin/sh", QStringList{kScripts + u'/' + script} + args);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        m_stderr = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Replaces the whole answers file, one question=value per line; earlier answers do not carry
    // over. The file closes on return, so the next script sees it complete.
    void answer(const QByteArray &lines)
    {
        QFile f(m_answers);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines);
    }
    // Counts the log lines in which the pattern is found anywhere; a pattern needs ^ and $ to
    // stand for a whole line.
    int logged(const QString &pattern) const
    {
        return QString::fromUtf8(readAll(m_log)).split(u'\n').filter(QRegularExpression(pattern)).size();
    }

    // What dpkg unpacks of the package, as far as the scripts use it.
    void unpackRelease()
    {
        const QString release = m_root + "/usr/lib/kalmora/releases/1.0.0.0";
        QVERIFY(QDir().mkpath(release));
        // The target is relative to the link's own folder, so it resolves inside the fake root.
        QVERIFY(QFile::link("releases/1.0.0.0", m_root + "/usr/lib/kalmora/current"));
        // The cluster's set-up as the program does it, reduced to its traces.
        writeExecutable(release + "/kalmora-cluster",
                        "#!/bin/sh\necho \"kalmora-cluster $*\" >>\"$STUB_LOG\"\n"
                        "if [ \"$1\" = create ]; then mkdir -p \"$DPKG_ROOT/var/lib/kalmora/KalmoraData/KALMORA/data\"; "
                        "echo 15 >\"$DPKG_ROOT/var/lib/kalmora/KalmoraData/KALMORA/data/PG_VERSION\"; fi\n");
    }

private slots:
    void init()
    {
        // This removes the temporary folder itself too, hence the mkpath after it.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        m_root = m_dir.path() + "/root";
        m_stubs = m_dir.path() + "/stubs";
        m_log = m_dir.path() + "/log";
        m_answers = m_dir.path() + "/answers";
        answer("");
        QVERIFY(QDir().mkpath(m_dir.path() + "/state"));
        QVERIFY(QDir().mkpath(m_root + "/etc/kalmora"));
        QVERIFY(QFile::copy(KALMORA_PACKAGING_DIR "/kalmora-deployment.ini",
                            m_root + "/etc/kalmora/kalmora-deployment.ini"));
        unpackRelease();
        // The name comes from $0, so one text serves several commands: chown called with two
        // arguments logs "chown" followed by both.
        const QByteArray logOnly = "#!/bin/sh\necho \"$(basename \"$0\") $*\" >>\"$STUB_LOG\"\n";
        for (const char *name : {"chown", "chgrp", "systemctl"})
            writeExecutable(m_stubs + u'/' + QString::fromLatin1(name), logOnly);
        // The exit status is that of the file test: "getent passwd kalmora" succeeds once
        // state/passwd.kalmora exists, which the adduser stub creates and the deluser stub
        // removes.
        writeExecutable(m_stubs + "/getent", "#!/bin/sh\n[ -e \"$STUB_STATE/$1.$2\" ]\n");
        writeExecutable(m_stubs + "/addgroup", logOnly + "touch \"$STUB_STATE/group.kalmora\"\n");
        writeExecutable(m_stubs + "/adduser", logOnly + "touch \"$STUB_STATE/passwd.kalmora\"\n");
        writeExecutable(m_stubs + "/deluser", logOnly + "rm -f \"$STUB_STATE/passwd.kalmora\"\n");
        writeExecutable(m_stubs + "/delgroup", logOnly + "rm -f \"$STUB_STATE/group.kalmora\"\n");
        // Drops three arguments, as in "-u user --", and runs the rest as the test's own user. The
        // cluster stub then logs its own line, which is the one the ^kalmora-cluster patterns
        // count.
        writeExecutable(m_stubs + "/runuser", logOnly + "shift 3\nexec \"$@\"\n");
        // debconf: answers from the test, else each question's default.
        writeExecutable(m_stubs + "/confmodule",
                        "db_input() { echo \"db_input $*\" >>\"$STUB_LOG\"; }\n"
                        "db_go() { :; }\ndb_fset() { :; }\ndb_stop() { :; }\n"
                        "db_purge() { echo db_purge >>\"$STUB_LOG\"; }\n"
                        "db_get() { RET=$(sed -n \"s|^$1=||p\" \"$STUB_ANSWERS\"); "
                        "if [ -z \"$RET\" ]; then case $1 in kalmora/serve-subnet|kalmora/purge-data) RET=false;; esac; fi; }\n");
    }

    void configureTwiceIsIdempotent()
    {
        QCOMPARE(run("postinst", {"configure"}), 0);
        const QString ini = m_root + "/etc/kalmora/kalmora-deployment.ini";
        const QRegularExpression password("^DefaultInstancePassword=([A-Za-z0-9]{32})$", QRegularExpression::MultilineOption);
        const auto first = password.match(QString::fromUtf8(readAll(ini)));
        QVERIFY2(first.hasMatch(), readAll(ini).constData());
        QCOMPARE(modeOf(ini), 0640);
        // The setgid bit (02000) makes new files and folders inside take over the folder's group.
        for (const QString &d : {"/var/lib/kalmora", "/var/lib/kalmora/KalmoraData", "/var/lib/kalmora/guncelleme"})
            QCOMPARE(modeOf(m_root + d), 02770);
        QCOMPARE(readAll(m_root + "/etc/kalmora/kalmora-db.env"), QByteArray("KALMORA_LISTEN=\n"));
        // Masked because a folder made below a setgid one inherits that bit on Linux: 02750 & 0777
        // is 0750.
        QCOMPARE(modeOf(m_root + "/var/lib/kalmora/KalmoraData/KALMORA") & 0777, 0750);
        // chown is a stub that changes nothing, so ownership can only be checked in the log.
        QCOMPARE(logged("^chown root:kalmora .*/etc/kalmora/kalmora-deployment.ini$"), 1);
        QCOMPARE(logged("^systemctl --root=.* enable kalmora-db.service$"), 1);

        QCOMPARE(run("postinst", {"configure"}), 0);
        const auto second = password.match(QString::fromUtf8(readAll(ini)));
        // The cluster was made with the first password; a new one in the ini would no longer open
        // it.
        QCOMPARE(second.captured(1), first.captured(1));
        QCOMPARE(logged("^adduser "), 1);
        QCOMPARE(logged("^addgroup "), 1);
        QCOMPARE(logged("^kalmora-cluster create$"), 1);
        QCOMPARE(modeOf(ini), 0640);
    }

    void subnetAnswer_data()
    {
        QTest::addColumn<QByteArray>("subnet");
        QTest::addColumn<QByteArray>("listen");
        QTest::newRow("private subnet") << QByteArray("192.168.1.0/24") << QByteArray("*");
        QTest::newRow("everything") << QByteArray("0.0.0.0/0") << QByteArray();
        QTest::newRow("public") << QByteArray("8.8.8.0/24") << QByteArray();
        // Begins with a valid private subnet, so the value has to be judged as a whole.
        QTest::newRow("injection") << QByteArray("10.0.0.0/8; touch /tmp/x") << QByteArray();
    }
    void subnetAnswer()
    {
        QFETCH(QByteArray, subnet);
        QFETCH(QByteArray, listen);
        answer("kalmora/serve-subnet=true\nkalmora/subnet=" + subnet + "\n");
        // A refused subnet does not fail the installation: configure still ends with 0, tells the
        // user on the error output and leaves the server without network access.
        QCOMPARE(run("postinst", {"configure"}), 0);
        QCOMPARE(readAll(m_root + "/etc/kalmora/kalmora-db.env"), "KALMORA_LISTEN=" + listen + "\n");
        if (listen.isEmpty()) {
            QVERIFY2(m_stderr.contains("yerel bir ağ değil"), qPrintable(m_stderr));
            // The blank before $ is the trace of an empty argument: serve was called with "",
            // which takes the subnet line away.
            QCOMPARE(logged("^kalmora-cluster serve $"), 1);
        } else {
            QCOMPARE(logged("^kalmora-cluster serve " + QRegularExpression::escape(QString::fromLatin1(subnet)) + "$"), 1);
        }
    }

    void removeRefusedWhileTheProgramRuns()
    {
        const QString program = m_root + "/usr/lib/kalmora/releases/1.0.0.0/Kalmora";
        // A copy of sleep under the program's path gives a running process whose executable is
        // that file, without starting the real program.
        QVERIFY(QFile::copy("/bin/sleep", program));
        QProcess running;
        running.start(program, {"60"});
        QVERIFY(running.waitForStarted());
        QCOMPARE(run("prerm", {"remove"}), 1);
        QVERIFY2(m_stderr.startsWith("Norvik Kalmora Eczane Programı programı çalışıyor.\n"
                                     "Bu programı kapatmadığınız sürece işleme devam edilmeyecektir !\n"),
                 qPrintable(m_stderr));
        // Only removal is refused while the program runs; an upgrade goes on.
        QCOMPARE(run("prerm", {"upgrade", "1.1.0.0"}), 0);
        running.kill();
        QVERIFY(running.waitForFinished());
        QCOMPARE(run("prerm", {"remove"}), 0);
        // One line over three prerm runs: neither the refused removal nor the upgrade disabled the
        // service.
        QCOMPARE(logged("^systemctl .*disable kalmora-db.service$"), 1);
    }

    void removeKeepsDataAndSettings()
    {
        QCOMPARE(run("postinst", {"configure"}), 0);
        // A release the updater put in place, with its links.
        QVERIFY(QDir().mkpath(m_root + "/usr/lib/kalmora/releases/1.1.0.0"));
        QVERIFY(QFile::link("releases/1.0.0.0", m_root + "/usr/lib/kalmora/previous"));
        QCOMPARE(run("postrm", {"remove"}), 0);
        QVERIFY(!QFileInfo::exists(m_root + "/usr/lib/kalmora"));
        QVERIFY(QFileInfo::exists(m_root + "/var/lib/kalmora/KalmoraData/KALMORA/data/PG_VERSION"));
        QVERIFY(QFileInfo::exists(m_root + "/etc/kalmora/kalmora-deployment.ini"));
        QCOMPARE(logged("^db_input "), 0);
    }

    // dpkg deletes the conffile on purge; the reinstall must open the kept
    // cluster with the password it was made for, and a purge of the data
    // leaves nothing of it behind.
    void reinstallAfterPurge_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("samePassword");
        QTest::newRow("data kept") << QByteArray("kalmora/purge-data=false\n") << true;
        QTest::newRow("data deleted") << QByteArray("kalmora/purge-data=true\n") << false;
    }
    void reinstallAfterPurge()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, samePassword);
        const QString ini = m_root + "/etc/kalmora/kalmora-deployment.ini";
        // The password is also kept beside the data, so it survives the ini's deletion and goes
        // when the data goes.
        const QString kept = m_root + "/var/lib/kalmora/veritabani-parolasi";
        const QRegularExpression password("^DefaultInstancePassword=([A-Za-z0-9]{32})$", QRegularExpression::MultilineOption);
        QCOMPARE(run("postinst", {"configure"}), 0);
        const QString first = password.match(QString::fromUtf8(readAll(ini))).captured(1);
        QVERIFY(!first.isEmpty());
        QCOMPARE(modeOf(kept), 0600);
        QCOMPARE(readAll(kept), first.toLatin1() + '\n');

        // this-> is needed because QFETCH's local variable hides the method of the same name.
        this->answer(answer);
        QVERIFY(QFile::remove(ini));
        QCOMPARE(run("postrm", {"purge"}), 0);
        QVERIFY(!QFileInfo::exists(m_root + "/etc/kalmora"));
        QCOMPARE(QFileInfo::exists(kept), samePassword);

        // QFile::link does not replace an existing name, so this step also relies on the purge
        // having cleared the old current link.
        unpackRelease();
        QVERIFY(QDir().mkpath(m_root + "/etc/kalmora"));
        QVERIFY(QFile::copy(KALMORA_PACKAGING_DIR "/kalmora-deployment.ini", ini));
        QCOMPARE(run("postinst", {"configure"}), 0);
        const QString second = password.match(QString::fromUtf8(readAll(ini))).captured(1);
        QVERIFY(!second.isEmpty());
        QCOMPARE(second == first, samePassword);
        QCOMPARE(readAll(kept), second.toLatin1() + '\n');
        QCOMPARE(modeOf(kept), 0600);
        // The kept cluster is not made again: its login keeps that password.
        QCOMPARE(logged("^kalmora-cluster create$"), samePassword ? 1 : 2);
    }

    void purgeAsks_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("yes") << QByteArray("kalmora/purge-data=true\n") << true;
        QTest::newRow("no") << QByteArray("kalmora/purge-data=false\n") << false;
        // With no answer the db_get stub gives false, so the data stays unless deletion is
        // confirmed.
        QTest::newRow("default") << QByteArray() << false;
    }
    void purgeAsks()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, deleted);
        QCOMPARE(run("postinst", {"configure"}), 0);
        this->answer(answer);
        QCOMPARE(run("postrm", {"purge"}), 0);
        QCOMPARE(logged("^db_input high kalmora/purge-data$"), 1);
        QCOMPARE(QFileInfo::exists(m_root + "/var/lib/kalmora"), !deleted);
        // The system user goes only together with the data, since kept files would otherwise
        // belong to a user that no longer exists.
        QCOMPARE(logged("^deluser --system kalmora$"), deleted ? 1 : 0);
        QVERIFY(!QFileInfo::exists(m_root + "/etc/kalmora/kalmora-db.env"));
        if (!deleted)
            QVERIFY(m_stderr.contains("/var/lib/kalmora olduğu gibi bırakıldı"));
    }
};

QTEST_GUILESS_MAIN(TestMaintainerScripts)
#include "tst_maintainerscripts.moc"
