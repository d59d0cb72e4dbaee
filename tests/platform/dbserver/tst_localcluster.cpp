/*
 * Runs real PostgreSQL clusters in temporary folders and checks how LocalCluster creates, starts,
 * stops and guards them. A test gets a path from newFolder(), calls create() and then start(), and
 * looks at the result from outside: through psql on the cluster's socket, through file modes and
 * through the server log. Errors arrive as DbServerError, which messageOf() turns into text so
 * that a test can look for the words a user would need. The tests share no cluster, but they run
 * in one process, so a changed environment variable has to be put back.
 */
#include "platform/dbserver/LocalCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using kalmora::platform::DbServerError;
using kalmora::platform::LocalCluster;

class TestLocalCluster : public QObject {
    Q_OBJECT

    // A folder the server user can reach (QTemporaryDir is 0700).
    static QString newFolder(QTemporaryDir &tmp)
    {
        // Opens the temporary folder to 0755. The KALMORA folder below it is not made here, which
        // is why a new cluster's status is Missing until create() has run.
        QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                              | QFile::ReadOther | QFile::ExeOther
                                              | QFile::ReadGroup | QFile::ExeGroup);
        return tmp.path() + QStringLiteral("/KALMORA");
    }

    // Given to create() as the superuser's password; loginRole() searches the server log for this
    // exact text.
    static inline const QString kSuperPassword = QStringLiteral("Yonetici-Parola-7f3a");

    // exitCode stays -1 when psql does not start, crashes or runs out of time. That also passes a
    // "not 0" check, so tests of a refusal look at the output too.
    struct Run {
        int exitCode = -1;
        QString output;
    };
    // psql against the cluster's socket; asUser runs it as another OS user.
    static Run psql(const LocalCluster &c, const QString &role, const QString &password, const QString &sql,
                    const QString &asUser = {})
    {
        // -w forbids a password prompt, so a missing password fails instead of waiting for input.
        // A folder after -h selects the Unix socket in it. -At prints bare rows with fields joined
        // by "|", as in "f|t".
        QStringList cmd{LocalCluster::serverBinDir() + QStringLiteral("/psql"), QStringLiteral("-w"),
                        QStringLiteral("-h"), c.socketDir(), QStringLiteral("-p"), QString::number(c.port()),
                        QStringLiteral("-U"), role, QStringLiteral("-d"), QStringLiteral("postgres"),
                        QStringLiteral("-At"), QStringLiteral("-c"), sql};
        if (!asUser.isEmpty())
            cmd = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), asUser, QStringLiteral("--")} + cmd;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A password inherited from the caller's environment would let the test without a password
        // log in.
        env.remove(QStringLiteral("PGPASSWORD"));
        if (!password.isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), password);
        // The tests look for English words in what psql prints.
        env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
        p.setProcessEnvironment(env);
        // The command may run as another OS user, who might have no access to the test's own
        // working directory.
        p.setWorkingDirectory(QStringLiteral("/"));
        // Errors go to stderr; merged, they land in the same string as the rows.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(cmd.first(), cmd.mid(1));
        Run r;
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit)
            r.exitCode = p.exitCode();
        r.output = QString::fromUtf8(p.readAll()).trimmed();
        return r;
    }

    // Gives the permission bits, or -1 when stat fails. As -1 has all its bits set, a missing file
    // also fails a check such as "mode & 0077 is 0": the result is 077.
    static int modeOf(const QString &path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }

    // A file that cannot be opened reads as empty, so a caller has to find an expected text before
    // the absence of another one means anything.
    static QString readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Empty means that f returned without a DbServerError. Other exceptions pass through and fail
    // the test.
    static QString messageOf(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const DbServerError &e) {
            return e.message();
        }
        return {};
    }

private Q_SLOTS:
    void lifeCycle()
    {
        QTemporaryDir tmp;
        LocalCluster c(newFolder(tmp), 5433);
        QCOMPARE(c.status(), LocalCluster::State::Missing);
        c.create(kSuperPassword, true);
        QCOMPARE(c.status(), LocalCluster::State::Stopped);
        // A second create() on the same folder must be refused, not replace the data.
        QVERIFY(messageOf([&] { c.create(kSuperPassword, true); }).contains(QStringLiteral("zaten")));

        c.start(30000);
        QCOMPARE(c.status(), LocalCluster::State::Running);
        // PostgreSQL names the socket file after the port; psql finds it from the folder and the
        // port in the same way.
        QVERIFY(QFile::exists(c.socketDir() + QStringLiteral("/.s.PGSQL.5433")));

        // The cluster speaks Turkish collation and casing.
        const Run upper = psql(c, QStringLiteral("postgres"), kSuperPassword,
                               QStringLiteral("select upper('istanbul ığdır')"));
        QCOMPARE(upper.output, QStringLiteral("İSTANBUL IĞDIR"));

        c.stop(30000);
        QCOMPARE(c.status(), LocalCluster::State::Stopped);
        c.stop(); // stopping a stopped cluster is harmless
        c.start(30000);
        QCOMPARE(c.status(), LocalCluster::State::Running);
        c.stop(30000);
    }

    void missingServerPackage()
    {
        QTemporaryDir tmp;
        // Points the search for the server's programs at an empty folder. It is unset before the
        // check below, since a failed QVERIFY2 returns at once and the tests that follow would
        // inherit it.
        qputenv("KALMORA_PG_BINDIR", tmp.path().toLocal8Bit());
        LocalCluster c(newFolder(tmp));
        const QString msg = messageOf([&] { c.create(kSuperPassword); });
        qunsetenv("KALMORA_PG_BINDIR");
        QVERIFY2(msg.contains(QStringLiteral("postgresql-15")), qPrintable(msg));
    }

    void folderNotReachable()
    {
        QTemporaryDir tmp; // 0700: the server user cannot pass through it
        LocalCluster c(tmp.path() + QStringLiteral("/sub/KALMORA"));
        // Without root, taking away the write permission keeps create() from making "sub". Root is
        // not held back by modes, but the server user still cannot pass the 0700 folder.
        if (::geteuid() != 0) {
            QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::ExeOwner);
        }
        const QString msg = messageOf([&] { c.create(kSuperPassword, true); });
        // Restored before the checks, so that QTemporaryDir can remove the folder even when one
        // fails.
        QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(!msg.isEmpty(), "an unreachable folder must be reported");
        QVERIFY2(msg.contains(QStringLiteral("klasör"), Qt::CaseInsensitive), qPrintable(msg));
    }

    void startFailureNamesTheCause()
    {
        // Two clusters whose sockets land in one folder on one port.
        QTemporaryDir tmpA, tmpB;
        LocalCluster a(newFolder(tmpA), 5434);
        LocalCluster b(newFolder(tmpB), 5434);
        a.create(kSuperPassword, true);
        b.create(kSuperPassword, true);
        QFile conf(b.dataDir() + QStringLiteral("/postgresql.conf"));
        QVERIFY(conf.open(QIODevice::Append));
        // When a setting occurs more than once in postgresql.conf the last one counts, so
        // appending overrides what create() wrote. With port 5434 on both sides, both servers now
        // want the same socket file.
        conf.write("unix_socket_directories = '" + a.socketDir().toLocal8Bit() + "'\n");
        conf.close();
        // Has to run first, so that the socket is taken when b starts.
        a.start(30000);
        QElapsedTimer t;
        t.start();
        const QString msg = messageOf([&] { b.start(20000); });
        // start() is given 20 seconds; the limit of 40 leaves room for its clean-up on a slow
        // machine.
        QVERIFY2(t.elapsed() < 40000, "a failing start must not hang");
        // Stopped before the checks, because a failed one leaves the test at once.
        a.stop(30000);
        QVERIFY2(msg.contains(QStringLiteral("başlatılamadı")), qPrintable(msg));
        QVERIFY2(msg.contains(QStringLiteral("soket")), qPrintable(msg));
        // The server running on the shared socket belongs to a and must not make b look as if it
        // were running.
        QCOMPARE(b.status(), LocalCluster::State::Stopped);
    }

    void badSettingsGiveServerWords()
    {
        QTemporaryDir tmp;
        LocalCluster c(newFolder(tmp), 5435);
        c.create(kSuperPassword, true);
        QFile conf(c.dataDir() + QStringLiteral("/postgresql.conf"));
        QVERIFY(conf.open(QIODevice::Append));
        conf.write("shared_buffers = nonsense\n");
        conf.close();
        // The setting's name can reach the message only from the server's own complaint, so
        // finding it shows that the cause is passed on.
        const QString msg = messageOf([&] { c.start(20000); });
        QVERIFY2(msg.contains(QStringLiteral("shared_buffers")), qPrintable(msg));
    }

    // Nobody but the server user gets in: the folder (socket, log, data) is
    // closed to other OS users, and every role, the superuser included,
    // must give its password.
    void closedToOtherUsers()
    {
        QTemporaryDir tmp;
        LocalCluster c(newFolder(tmp), 5436);
        c.create(kSuperPassword, true);
        c.start(30000);
        // Declared after the cluster and its folder, so it runs before they are destroyed, also
        // when a check fails or the test is skipped.
        const auto stopAtEnd = qScopeGuard([&] { c.stop(30000); });

        QCOMPARE(modeOf(c.folder()), 0700);
        QCOMPARE(modeOf(c.dataDir()), 0700);
        QCOMPARE(modeOf(c.socketDir() + QStringLiteral("/.s.PGSQL.5436")) & 0077, 0);
        // initdb's password file is gone.
        QCOMPARE(QDir(c.folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("password")),
                 QStringList());

        // Counts the access rules that use another method than scram-sha-256; a single trust or
        // peer rule would make it 1.
        const Run rules = psql(c, QStringLiteral("postgres"), kSuperPassword,
                               QStringLiteral("select count(*) from pg_hba_file_rules "
                                              "where auth_method <> 'scram-sha-256'"));
        QCOMPARE(rules.output, QStringLiteral("0"));
        const Run noPassword = psql(c, QStringLiteral("postgres"), {}, QStringLiteral("select 1"));
        QVERIFY2(noPassword.exitCode != 0, qPrintable(noPassword.output));
        QVERIFY2(noPassword.output.contains(QStringLiteral("password")), qPrintable(noPassword.output));
        const Run wrong = psql(c, QStringLiteral("postgres"), QStringLiteral("tahmin"), QStringLiteral("select 1"));
        QVERIFY2(wrong.exitCode != 0 && wrong.output.contains(QStringLiteral("password authentication failed")),
                 qPrintable(wrong.output));

        // The checks above have already run by then; only those that need runuser are skipped.
        if (::geteuid() != 0 || !::getpwnam("nobody"))
            QSKIP("needs root and the user nobody to act as another OS user");
        // Another OS user reaches neither the socket (not even with the
        // password) nor the server's log.
        for (const QString &role : {QStringLiteral("postgres"), QStringLiteral("kalmora")}) {
            // The password is the right one, so the refusal must come from the folder's
            // permissions. "Permission denied" is the system's answer to the connection attempt,
            // given before the server sees any role.
            const Run outsider = psql(c, role, kSuperPassword, QStringLiteral("select 1"), QStringLiteral("nobody"));
            QVERIFY2(outsider.exitCode != 0, qPrintable(outsider.output));
            QVERIFY2(outsider.output.contains(QStringLiteral("Permission denied")), qPrintable(outsider.output));
        }
        QProcess cat;
        cat.start(QStringLiteral("runuser"), {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                                              QStringLiteral("cat"), c.logFile()});
        QVERIFY(cat.waitForFinished(10000));
        QVERIFY(cat.exitCode() != 0);
    }

    // The program's login: created once, no superuser, its password stored
    // as a verifier; a failed creation leaves no password in the server log.
    void loginRole()
    {
        QTemporaryDir tmp;
        LocalCluster c(newFolder(tmp), 5437);
        c.create(kSuperPassword, true);
        c.start(30000);
        const auto stopAtEnd = qScopeGuard([&] { c.stop(30000); });
        const QString secret = QStringLiteral("Giz1i-Eczane-Parola");

        c.ensureLogin(kSuperPassword, QStringLiteral("eczane"), secret);
        c.ensureLogin(kSuperPassword, QStringLiteral("eczane"), secret); // present: nothing to do
        // Only a superuser may read pg_authid. The expected "f|t|SCRAM-SHA-256$" means no
        // superuser, may create databases, and a password stored as a verifier, whose first 14
        // characters are that prefix.
        const Run role = psql(c, QStringLiteral("postgres"), kSuperPassword,
                              QStringLiteral("select rolsuper, rolcreatedb, left(rolpassword, 14) "
                                             "from pg_authid where rolname = 'eczane'"));
        QCOMPARE(role.output, QStringLiteral("f|t|SCRAM-SHA-256$"));
        QCOMPARE(psql(c, QStringLiteral("eczane"), secret, QStringLiteral("select current_user")).output,
                 QStringLiteral("eczane"));
        // Another password for the login that exists changes nothing unless
        // asked; asked, the old one stops working.
        const QString yeni = QStringLiteral("Yeni-Kurulum-Parolasi");
        // Without the fourth argument an existing login keeps its password, so logging in with the
        // new one must fail.
        c.ensureLogin(kSuperPassword, QStringLiteral("eczane"), yeni);
        QVERIFY(psql(c, QStringLiteral("eczane"), yeni, QStringLiteral("select current_user")).output
                != QStringLiteral("eczane"));
        c.ensureLogin(kSuperPassword, QStringLiteral("eczane"), yeni, true);
        QCOMPARE(psql(c, QStringLiteral("eczane"), yeni, QStringLiteral("select current_user")).output,
                 QStringLiteral("eczane"));
        QVERIFY(psql(c, QStringLiteral("eczane"), secret, QStringLiteral("select current_user")).output
                != QStringLiteral("eczane"));
        // Puts the first password back, which also takes secret through a password change before
        // the log is searched for it.
        c.ensureLogin(kSuperPassword, QStringLiteral("eczane"), secret, true);

        // The superuser is never the program's login.
        const QString superMsg =
            messageOf([&] { c.ensureLogin(kSuperPassword, QStringLiteral("postgres"), secret); });
        QVERIFY2(superMsg.contains(QStringLiteral("yönetici")), qPrintable(superMsg));
        // A wrong superuser password is refused.
        QVERIFY(!messageOf([&] { c.ensureLogin(QStringLiteral("tahmin"), QStringLiteral("yeni"), secret); })
                     .isEmpty());

        // The server refuses this name and logs the statement: the log holds
        // the verifier at most, never the password.
        const QString failed = messageOf([&] { c.ensureLogin(kSuperPassword, QStringLiteral("pg_eczane"), secret); });
        QVERIFY2(failed.contains(QStringLiteral("oluşturulamadı")), qPrintable(failed));
        QVERIFY(!failed.contains(secret));
        const QString log = readAll(c.logFile());
        // Finding the statement proves that the log was read and the failure logged; without it,
        // the two searches below would also pass on an empty text.
        QVERIFY2(log.contains(QStringLiteral("CREATE ROLE \"pg_eczane\"")), qPrintable(log));
        QVERIFY2(!log.contains(secret), qPrintable(log));
        QVERIFY(!log.contains(kSuperPassword));
    }
};

QTEST_GUILESS_MAIN(TestLocalCluster)
#include "tst_localcluster.moc"
