/*
 * Backs up and restores small databases on the test cluster, through the archive functions, the
 * backup and restore runs and the window that lists the backups. Each test marks its database with
 * a document number, dumps it, often changes the number, and then reads it back to tell whether
 * the data came from the file or from the live database. Settings, data folder and backups lie in
 * one temporary folder that the tests share, and cleanup() empties the backup places after each
 * test. Helpers close their connections before they return, since an open session would stand in
 * the way of dropping or replacing a database.
 */
#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "db/forms/FBackupDatabase.h"
#include "tests/harness/RecordingInteraction.h"
#include "db/PgArchive.h"
#include "db/forms/FRestoreDatabase.h"
#include "db/forms/YedekIslemleri.h"
#include "db/connection/DBConnection.h"
#include "tests/harness/TestCluster.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

TConnectionConfiguration settingsFor(const QString &database)
{
    const auto &c = kalmora::test::cluster();
    return TConnectionConfiguration(QStringLiteral("SQL Server"), database,
                                    QStringLiteral("%1,%2").arg(c.socketDir).arg(c.port), QStringLiteral("postgres"),
                                    c.password);
}

// A database holding one document row.
QString documentDatabase(const QString &belgeNo)
{
    // Filled in by freshDatabase; the caller needs only this name, as the connection is gone on
    // return.
    QString name;
    QSqlDatabase db = kalmora::test::freshDatabase(QString(), &name);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE STOK_FIS (ID INTEGER PRIMARY KEY, BELGE_NO VARCHAR(40) NOT NULL, "
                               "ACIKLAMA VARCHAR(255) NOT NULL)")))
        throw Exception(q.lastError().text());
    // The Turkish letters in the text show any damage to the encoding on the way through dump and
    // restore.
    q.prepare(QStringLiteral("INSERT INTO STOK_FIS VALUES (1, ?, 'Çağrı İğdır şube')"));
    q.addBindValue(belgeNo);
    if (!q.exec())
        throw Exception(q.lastError().text());
    // Qt wants no QSqlDatabase handle left when a connection is removed, so the name is saved
    // first, then the handle is closed and reset.
    const QString connection = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection);
    return name;
}

// Returns number and text in one string, such as "A-0001/Çağrı İğdır şube", so one comparison
// covers both. A missing table or row gives an empty string, which matches none of the expected
// values.
QString belgeNo(const QString &database)
{
    const QString cn = QStringLiteral("probe_%1").arg(database);
    QString value;
    {
        // The handle lives in this inner block so that it is destroyed before removeDatabase
        // below.
        QSqlDatabase db = kalmora::test::connect(database, cn);
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT BELGE_NO || '/' || ACIKLAMA FROM STOK_FIS WHERE ID = 1")) && q.next())
            value = q.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(cn);
    return value;
}

// Tests call this after taking a backup: from then on the file and the live database differ, and
// belgeNo() tells which of them the data came from.
void setBelgeNo(const QString &database, const QString &value)
{
    const QString cn = QStringLiteral("write_%1").arg(database);
    {
        QSqlDatabase db = kalmora::test::connect(database, cn);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE STOK_FIS SET BELGE_NO = ? WHERE ID = 1"));
        q.addBindValue(value);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(cn);
}

// The prefix is a LIKE pattern, so an underscore in it matches any one character. No match gives
// an empty list.
QStringList databasesLike(const QString &prefix)
{
    QStringList names;
    const QString cn = QStringLiteral("list_dbs");
    {
        // Connects to postgres, since the databases looked for may not exist.
        QSqlDatabase db = kalmora::test::connect(QStringLiteral("postgres"), cn);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE ? ORDER BY 1"));
        q.addBindValue(prefix + u'%');
        q.exec();
        while (q.next())
            names << q.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(cn);
    return names;
}

// Names what is left in the message, should anything be.
#define VERIFY_NO_DATABASES_LIKE(prefix)                                                                              \
    do {                                                                                                              \
        const QStringList kalan = databasesLike(prefix);                                                             \
        QVERIFY2(kalan.isEmpty(), qPrintable(kalan.join(u' ')));                                                     \
    } while (false)

// The children of this process that run the given program.
QList<int> childrenNamed(const QString &program)
{
    QList<int> pids;
    const QString self = QString::number(::getpid());
    // Entries that are not processes drop out below: they have no stat file, or its text does not
    // match the program name.
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ..."
        const QString line = QString::fromLocal8Bit(stat.readAll());
        // The program name may itself hold parentheses, so the last one closes it. For "812
        // (pg_dump) S 700 ..." comm becomes "pg_dump" and rest starts at "S", which puts the
        // parent's id, 700, at index 1.
        const qsizetype close = line.lastIndexOf(u')');
        const QString comm = line.mid(line.indexOf(u'(') + 1, close - line.indexOf(u'(') - 1);
        const QStringList rest = line.mid(close + 2).split(u' ');
        // value(1) gives an empty string when the line is too short, where an index would go out
        // of range. The kernel cuts comm to 15 characters, so a longer program name would not
        // match.
        if (comm == program && rest.value(1) == self)
            pids << entry.toInt();
    }
    return pids;
}

} // namespace

class TestBackupRestore : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    QTemporaryDir m_dir;

    QString backupFolder() const { return TDatabaseBackup::BackupFolder(); }

private slots:
    void initTestCase()
    {
        QFile ini(m_dir.filePath(QStringLiteral("deployment.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nDataFolder=%1\n").arg(m_dir.filePath(QStringLiteral("data"))).toUtf8());
        ini.close();
        // The variable has to be in place before CreateDataFolders, which works out its paths from
        // the deployment file. This keeps the backups of the tests inside the temporary folder.
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
        TDBConnection::SetConfigurationFileName(m_dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::CreateDataFolders();
    }

    // Qt Test runs this after each test and each data row, also after a failed one. Tests that
    // count backups rely on starting with empty folders.
    void cleanup()
    {
        m_kancalar.Reset();
        QDir(backupFolder()).removeRecursively();
        // The folder is made again at once because tests write files into it directly.
        QDir().mkpath(backupFolder());
        // The safety backups of restores lie in the data folder itself.
        QDir safety(TDatabaseBackup::SafetyBackupFolder());
        // Only files of this name pattern go; the backup folders below the data folder stay.
        for (const QString &file : safety.entryList({QStringLiteral("KALMORA_*.dump")}, QDir::Files))
            safety.remove(file);
    }

    void backupFileName_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("expected");
        // The name holds day, month, year and then the time, each padded with zeros: 5 March 2026,
        // 09:07:05 becomes 05032026_090705. An empty prefix stands for KALMORA.
        QTest::newRow("default prefix, leading zeros")
            << QString() << QDateTime(QDate(2026, 3, 5), QTime(9, 7, 5)) << QStringLiteral("KALMORA_05032026_090705.dump");
        QTest::newRow("service prefix") << QStringLiteral("SERVIS") << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58))
                                        << QStringLiteral("SERVIS_31122025_235958.dump");
    }
    void backupFileName()
    {
        QFETCH(QString, prefix);
        QFETCH(QDateTime, at);
        QFETCH(QString, expected);
        QCOMPARE(TDatabaseBackup::GenerateBackupFilename(prefix, at), expected);
    }

    void roundTripKeepsTheDocument()
    {
        const QString db = documentDatabase(QStringLiteral("A-0001"));
        const TConnectionConfiguration s = settingsFor(db);
        const QString file = backupFolder() + TDatabaseBackup::GenerateBackupFilename();
        QVERIFY(TFBackupDatabase::Execute(&s, file, false, true, true, false));
        QVERIFY(QFileInfo(file).size() > 0);
        // No half-written file may stay beside the finished backup.
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".part")));

        // From here A-0001 exists only in the backup file, so finding it later proves that the
        // restore replaced the data.
        setBelgeNo(db, QStringLiteral("B-0002"));
        int upgraded = 0;
        // Stands in for the program's upgrade step and reads the database under its normal name.
        // Were it called before the restored data is in place, it would find B-0002 and return
        // false, and the restore would report failure.
        m_kancalar << TDatabaseBackup::UpgradeDatabase.Install([&](const TConnectionConfiguration &restored) {
            ++upgraded;
            // The upgrade runs on the restored data in its final place.
            return belgeNo(TDataConnection::ServerDatabaseName(restored.DatabaseName())).startsWith(QStringLiteral("A-"));
        });
        const QStringList safetyBefore =
            QDir(TDatabaseBackup::SafetyBackupFolder()).entryList({QStringLiteral("KALMORA_*.dump")}, QDir::Files);
        QVERIFY(TFRestoreDatabase::Execute(&s, file, true, true, true));
        // The upgrade has to run exactly once for a restore.
        QCOMPARE(upgraded, 1);
        QCOMPARE(belgeNo(db), QStringLiteral("A-0001/Çağrı İğdır şube"));
        // The existing database was kept in a safety backup first.
        const QStringList safetyAfter =
            QDir(TDatabaseBackup::SafetyBackupFolder()).entryList({QStringLiteral("KALMORA_*.dump")}, QDir::Files);
        // Compared with the count taken before, so the test asks only for one more file, whatever
        // lay there already.
        QCOMPARE(safetyAfter.size(), safetyBefore.size() + 1);
        for (const QString &safety : safetyAfter)
            QCOMPARE(QFileInfo(QDir(TDatabaseBackup::SafetyBackupFolder()).filePath(safety)).permissions(),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
        // Databases under either prefix would be leftovers of the restore on the server.
        VERIFY_NO_DATABASES_LIKE(QStringLiteral("kalmora_yukleme_"));
        VERIFY_NO_DATABASES_LIKE(db + QStringLiteral("_eski_"));
    }

    // Backups hold every password verifier: their folders and files are the
    // program's user's alone, also folders an earlier version made open.
    void backupsAreTheProgramUsersAlone()
    {
        // For a file of the current user Qt reports the Owner and the User bits together, so an
        // exact comparison has to name both sets. In Unix terms this is mode 0700, and dosya below
        // is 0600.
        constexpr QFileDevice::Permissions klasor =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
            | QFileDevice::WriteUser | QFileDevice::ExeUser;
        constexpr QFileDevice::Permissions dosya =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
        const QString kurulum = TDatabaseBackup::SetupBackupFolder();
        // The two folders start out differently: this one is missing and has to be created
        // private, while the backup folder exists and is open to group and others, so it has to be
        // tightened.
        QDir(kurulum).removeRecursively();
        QVERIFY(QFile::setPermissions(backupFolder(), klasor | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));
        TDBConnection::CreateDataFolders();
        QCOMPARE(QFileInfo(backupFolder()).permissions(), klasor);
        QCOMPARE(QFileInfo(kurulum).permissions(), klasor);

        const QString db = documentDatabase(QStringLiteral("P-0016"));
        const TConnectionConfiguration s = settingsFor(db);
        // The backup window's, a set-up backup, one into a folder the backup makes.
        const QString yeniKlasor = m_dir.filePath(QStringLiteral("usb/yedekler"));
        // Neither level of the third folder exists yet, so the backup has to create the path and
        // make the folder private too.
        const QStringList yedekler{backupFolder() + QStringLiteral("KALMORA_ozel1.dump"),
                                   kurulum + QStringLiteral("KALMORA_ozel2.dump"),
                                   yeniKlasor + QStringLiteral("/KALMORA_ozel3.dump")};
        for (const QString &yedek : yedekler)
            QVERIFY(TFBackupDatabase::Execute(&s, yedek, false, true, true, false));
        QCOMPARE(QFileInfo(yeniKlasor).permissions(), klasor);
        for (const QString &yedek : yedekler) {
            QCOMPARE(QFileInfo(yedek).permissions(), dosya);
            // Each backup has a companion file with a name of its own, and it must be as private
            // as the archive.
            QCOMPARE(QFileInfo(TPgArchive::SetNameFileName(yedek)).permissions(), dosya);
        }
        // The archive of the plain dump too, also when it replaces an open file.
        const QString acik = m_dir.filePath(QStringLiteral("acik.dump"));
        {
            QFile f(acik);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A file written in place keeps its old mode, so an existing target that others may read
        // shows whether the dump really sets the permissions.
        QVERIFY(QFile::setPermissions(acik, dosya | QFileDevice::ReadOther));
        TPgArchive::Dump(s, acik, QString());
        QCOMPARE(QFileInfo(acik).permissions(), dosya);
    }

    // A running dump finds its password in a private file of its own, not in
    // its environment, which /proc/<pid>/environ shows; the file is gone after.
    void dumpKeepsThePasswordOutOfItsEnvironment()
    {
        const QString db = documentDatabase(QStringLiteral("P-0001"));
        TConnectionConfiguration s = settingsFor(db);
        // A login of its own whose password needs escaping in the file (the
        // cluster asks every role for its password).
        const QString password = QStringLiteral("Dump:Parola\\7");
        const QString role = QStringLiteral("dump_%1").arg(::getpid());
        // The C++ literal holds one backslash, so the password is Dump:Parola\7. The server takes
        // it as it stands, since a standard SQL string does not treat a backslash as an escape.
        kalmora::test::adminExec(QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD 'Dump:Parola\\7'").arg(role));
        // A failed check returns from the test at once; the guard drops the role then too.
        const auto dropRole = qScopeGuard([&] { kalmora::test::adminExec(QStringLiteral("DROP ROLE %1").arg(role)); });
        s.SetUsername(role);
        s.SetPassword(password);
        QByteArray environ;
        QString passFile;
        int passFileMode = -1;
        QByteArray passFileText;
        // The progress callback is the one place where the test gets to run while pg_dump does, so
        // the environment and the password file have to be read in it. Returning true lets the
        // dump go on.
        TPgArchive::Dump(s, m_dir.filePath(QStringLiteral("pgpass.dump")), QString(), [&](int, const QString &) {
            const QList<int> dumps = childrenNamed(QStringLiteral("pg_dump"));
            // Only the first look that finds the child counts; later calls leave the collected
            // values alone.
            if (environ.isEmpty() && !dumps.isEmpty()) {
                QFile f(QStringLiteral("/proc/%1/environ").arg(dumps.first()));
                if (f.open(QIODevice::ReadOnly))
                    environ = f.readAll();
                // The kernel separates the entries with zero bytes, and "PGPASSFILE=" is 11
                // characters long, so the rest of the entry is the path.
                for (const QByteArray &pair : environ.split('\0'))
                    if (pair.startsWith("PGPASSFILE="))
                        passFile = QFile::decodeName(pair.mid(11));
                QFile pass(passFile);
                if (pass.open(QIODevice::ReadOnly)) {
                    passFileText = pass.readAll();
                    passFileMode = int(pass.permissions());
                }
            }
            return true;
        });
        // Without this check the two below would pass on an empty environment and prove nothing.
        QVERIFY2(!environ.isEmpty(), "the running pg_dump was not seen");
        QVERIFY(!environ.contains("PGPASSWORD"));
        QVERIFY(!environ.contains(password.toUtf8()));
        QVERIFY(!passFile.isEmpty());
        // A password file has the fields host, port, database, user and password, separated by
        // colons; stars match anything. Within a field a colon or backslash needs a backslash
        // before it, so Dump:Parola\7 is written as Dump\:Parola\\7.
        QCOMPARE(passFileText, "*:*:*:" + role.toUtf8() + ":Dump\\:Parola\\\\7\n");
        QCOMPARE(passFileMode, int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                   | QFileDevice::WriteUser));
        QVERIFY(!QFile::exists(passFile));
    }

    void restoreIntoMissingDatabase()
    {
        const QString db = documentDatabase(QStringLiteral("C-0003"));
        const TConnectionConfiguration s = settingsFor(db);
        const QString file = backupFolder() + QStringLiteral("KALMORA_copy.dump");
        TPgArchive::Dump(s, file, QStringLiteral("norvik"));
        // The plain DROP works because documentDatabase() left no session open.
        kalmora::test::adminExec(QStringLiteral("DROP DATABASE \"%1\"").arg(db));
        QVERIFY(!TDBConnection::DatabaseExists(s));
        // There is no old database to keep or replace here, and the restore must still succeed and
        // create it under its own name.
        QVERIFY(TFRestoreDatabase::Execute(&s, file, true, true, true));
        QCOMPARE(belgeNo(db), QStringLiteral("C-0003/Çağrı İğdır şube"));
    }

    void failedRestoreLeavesTheOldDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not an archive") << QStringLiteral("garbage");
        QTest::newRow("truncated archive") << QStringLiteral("truncated");
        QTest::newRow("missing file") << QStringLiteral("missing");
    }
    // However the file is bad, the restore must report failure, leave the old row in place and
    // leave no database of its own on the server.
    void failedRestoreLeavesTheOldDatabase()
    {
        QFETCH(QString, kind);
        const QString db = documentDatabase(QStringLiteral("D-0004"));
        const TConnectionConfiguration s = settingsFor(db);
        QString file = backupFolder() + QStringLiteral("KALMORA_bad.dump");
        if (kind == QLatin1String("garbage")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bu bir yedek degil\n");
        } else if (kind == QLatin1String("missing")) {
            file = backupFolder() + QStringLiteral("KALMORA_yok.dump");
        } else {
            // The archive comes from another database, so any part of it that got through would
            // show as E-0005 in place of D-0004.
            const QString other = documentDatabase(QStringLiteral("E-0005"));
            TPgArchive::Dump(settingsFor(other), file, QString());
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Keeps the first two thirds, 2000 of 3000 bytes for instance. The file still begins
            // like a proper archive, and the damage shows only further in.
            QVERIFY(f.resize(f.size() * 2 / 3));
        }
        QVERIFY(!TFRestoreDatabase::Execute(&s, file, false, true, true));
        QCOMPARE(belgeNo(db), QStringLiteral("D-0004/Çağrı İğdır şube"));
        VERIFY_NO_DATABASES_LIKE(QStringLiteral("kalmora_yukleme_"));
    }

    // The counterpart of failedRestoreLeavesTheOldDatabase: once the data has been loaded, a
    // failing upgrade does not bring the old database back. Execute returns false, yet the row is
    // the one from the file.
    void failedUpgradeKeepsTheRestoredData()
    {
        const QString db = documentDatabase(QStringLiteral("G-0007"));
        const TConnectionConfiguration s = settingsFor(db);
        const QString other = documentDatabase(QStringLiteral("H-0008"));
        const QString file = backupFolder() + QStringLiteral("KALMORA_eski.dump");
        TPgArchive::Dump(settingsFor(other), file, QString());
        m_kancalar << TDatabaseBackup::UpgradeDatabase.Install([](const TConnectionConfiguration &) { return false; });
        // Reported as a failure, with the restored data in place for the next
        // start to upgrade; nothing left behind.
        QVERIFY(!TFRestoreDatabase::Execute(&s, file, false, true, true));
        QCOMPARE(belgeNo(db), QStringLiteral("H-0008/Çağrı İğdır şube"));
        VERIFY_NO_DATABASES_LIKE(QStringLiteral("kalmora_yukleme_"));
        VERIFY_NO_DATABASES_LIKE(db + QStringLiteral("_eski_"));
    }

    void unreachableServerIsAnError()
    {
        TConnectionConfiguration nowhere = settingsFor(QStringLiteral("kalmora"));
        nowhere.SetServerAddress(m_dir.filePath(QStringLiteral("nosocket")));
        QVERIFY_THROWS_EXCEPTION(Exception, TDBConnection::DatabaseExists(nowhere));
        // The restore stops before anything else happens.
        const QString file = backupFolder() + QStringLiteral("KALMORA_x.dump");
        // The file has to exist, or the restore could fail for want of it and the test would say
        // nothing about the server.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(!TFRestoreDatabase::Execute(&nowhere, file, true, true, true));
        // A partial file here would mean that a safety backup had been started.
        QVERIFY(QDir(TDatabaseBackup::SafetyBackupFolder()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
    }

    void listingSkipsUnreadableAndForeignFiles()
    {
        const QString db = documentDatabase(QStringLiteral("F-0006"));
        const TConnectionConfiguration s = settingsFor(db);
        const QString good = backupFolder() + QStringLiteral("KALMORA_01012026_000000.dump");
        TPgArchive::Dump(s, good, QStringLiteral("norvik"));
        // The copies have sound content but the wrong prefix or extension, while the file after
        // them has a proper name and broken content. Only the first backup may be listed.
        QFile::copy(good, backupFolder() + QStringLiteral("SERVIS_01012026_000000.dump"));
        QFile::copy(good, backupFolder() + QStringLiteral("KALMORA_01012026_000001.bak"));
        QFile bad(backupFolder() + QStringLiteral("KALMORA_02012026_000000.dump"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("PGDMP bozuk");
        bad.close();

        const QVector<TBackupRecord> list = TFBackupDatabase::GetBackupList(s);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().FileName, QFileInfo(good).absoluteFilePath());
        QCOMPARE(list.first().UserName, QStringLiteral("norvik"));
        // The file name says 1 January 2026, yet the listed time must be close to now: it is not
        // taken from the name.
        QVERIFY(qAbs(list.first().DateTime.secsTo(QDateTime::currentDateTime())) < 120);
    }

    void autoBackupRule()
    {
        const QString db = documentDatabase(QStringLiteral("G-0007"));
        const TConnectionConfiguration s = settingsFor(db);
        // The rule is filled in by hand, its date included, so the test can move the day on
        // without touching the clock.
        TFBackupDatabase::TAutoBackupRule rule;
        rule.IsMainComputer = true;
        rule.YedekSekli = ysklProgGiris;
        rule.YedekPeriyodu = 1;
        rule.YedekSayisi = 3;
        rule.YedekOtomatik = true;
        rule.Folder = backupFolder();
        // Counts what the listing shows, so a file that cannot be read as a backup would not
        // count.
        const auto count = [&] { return TFBackupDatabase::GetBackupList(s, rule.Folder).size(); };

        // The exit moment never takes one; an empty folder takes one at once.
        QVERIFY(TFBackupDatabase::CheckAutoBackup(ysklProgCikis, rule, &s));
        QCOMPARE(count(), 0);
        QVERIFY(TFBackupDatabase::CheckAutoBackup(ysklProgGiris, rule, &s));
        QCOMPARE(count(), 1);
        // Same day: none.
        QVERIFY(!TFBackupDatabase::CheckAutoBackup(ysklProgGiris, rule, &s));
        QCOMPARE(count(), 1);
        // Following days: one each, at most YedekSayisi kept.
        rule.Today = QDate::currentDate().addDays(1);
        // One backup exists already. The first two rounds bring the number to 2 and 3; the third
        // writes another and removes one, as YedekSayisi is 3.
        for (int expected : {2, 3, 3}) {
            // A second backup within the same second would get the same name, and the count would
            // not grow.
            QTest::qWait(1100); // file names have whole seconds
            QVERIFY(TFBackupDatabase::CheckAutoBackup(ysklProgGiris, rule, &s));
            QCOMPARE(count(), expected);
        }
        // Switched off or the "Hepsi" moment: nothing, enabled reported.
        rule.YedekPeriyodu = 0;
        QVERIFY(!TFBackupDatabase::CheckAutoBackup(ysklProgGiris, rule, &s));
        rule.YedekPeriyodu = 1;
        rule.YedekSekli = ysklHepsi;
        QVERIFY(!TFBackupDatabase::CheckAutoBackup(ysklHepsi, rule, &s));
        // Another computer's database: true, no backup.
        rule.YedekSekli = ysklProgGiris;
        TConnectionConfiguration remote = s;
        // The address is from a range reserved for documentation, so it cannot belong to this
        // computer.
        remote.SetServerAddress(QStringLiteral("192.0.2.10"));
        QVERIFY(TFBackupDatabase::CheckAutoBackup(ysklProgGiris, rule, &remote));
        QCOMPARE(count(), 3);
    }

    void refusedConfirmationWritesNothing()
    {
        const QString db = documentDatabase(QStringLiteral("J-0010"));
        const TConnectionConfiguration s = settingsFor(db);
        const QString file = backupFolder() + TDatabaseBackup::GenerateBackupFilename();
        {
            kalmora::test::TRecordedInteraction asked;
            // Answers are queued before the run, which takes them in place of a user's click.
            asked.Record->Answers.push_back(mrNo);
            const bool ok = TFBackupDatabase::Execute(&s, file, true, true, true, false);
            QVERIFY(!ok);
            // Recorded texts have the form title, bar, message. Comparing the whole list also
            // proves that nothing else was asked.
            QCOMPARE(asked.Record->Texts(QStringLiteral("question")),
                     QStringList{QStringLiteral("Onay|Veritabanınız sabit diskinize yedeklenecektir. Devam etmek "
                                                "istiyor musunuz?")});
            QVERIFY(!QFileInfo::exists(file));
        }

        // Restore: No to the safety question leaves the database untouched.
        TPgArchive::Dump(s, file, QString());
        setBelgeNo(db, QStringLiteral("K-0011"));
        {
            kalmora::test::TRecordedInteraction asked;
            asked.Record->Answers.push_back(mrNo);
            const bool restored = TFRestoreDatabase::Execute(&s, file, true, true, true);
            QVERIFY(!restored);
            QCOMPARE(asked.Record->Texts(QStringLiteral("question")),
                     QStringList{QStringLiteral("Onay|Güncel datanız korunarak yedek dosyası yüklenecektir. Devam "
                                                "etmek istiyor musunuz?")});
        }
        QCOMPARE(belgeNo(db), QStringLiteral("K-0011/Çağrı İğdır şube"));
    }

    void backupWindow()
    {
        const QString db = documentDatabase(QStringLiteral("L-0012"));
        const TConnectionConfiguration s = settingsFor(db);
        // The window is given no settings, so it has to find the database through the saved
        // configuration.
        TDBConnection::SaveConnectionConfiguration(s);
        const QString file = backupFolder() + QStringLiteral("KALMORA_01012026_101010.dump");
        TPgArchive::Dump(s, file, QStringLiteral("norvik"));
        setBelgeNo(db, QStringLiteral("M-0013"));

        TFYedekIslemleri window;
        window.show();
        QCOMPARE(window.Grid->rowCount(), 1);
        QCOMPARE(window.Grid->item(0, 1)->text(), QStringLiteral("norvik"));
        QCOMPARE(window.Grid->item(0, 2)->text(), QFileInfo(file).fileName());
        // Every text whole: no column narrower than its header or cell, and
        // the columns within the window.
        const QFontMetrics olcu = window.Grid->fontMetrics();
        int toplam = 0;
        for (int c = 0; c < window.Grid->columnCount(); ++c) {
            // The larger of header and cell text is the least width the column may have.
            const int gerekli = std::max(olcu.horizontalAdvance(window.Grid->item(0, c)->text()),
                                         olcu.horizontalAdvance(window.Grid->horizontalHeaderItem(c)->text()));
            QVERIFY2(window.Grid->columnWidth(c) >= gerekli, qPrintable(window.Grid->item(0, c)->text()));
            toplam += window.Grid->columnWidth(c);
        }
        // The columns may settle only after the window is shown, so the check is repeated while
        // events run. One pixel is allowed for rounding.
        QTRY_VERIFY2(toplam <= window.Grid->viewport()->width() + 1,
                 qPrintable(QStringLiteral("%1 > %2").arg(toplam).arg(window.Grid->viewport()->width())));
        QVERIFY(window.width() >= 640 && window.height() >= 400);

        // Nothing selected: nothing happens.
        window.Grid->clearSelection();
        window.btnGeriYukle->click();
        QVERIFY(window.isVisible());
        QCOMPARE(belgeNo(db), QStringLiteral("M-0013/Çağrı İğdır şube"));

        // The same click as before, now with a row selected, restores the file: the number goes
        // from M-0013 back to L-0012 and the dialog closes as accepted.
        window.Grid->selectRow(0);
        window.btnGeriYukle->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(belgeNo(db), QStringLiteral("L-0012/Çağrı İğdır şube"));
    }

    // The safety backup a restore took is listed beside the backups and
    // brings back what the restore replaced, also when restored within the
    // second it was taken (its own restore's safety backup takes another
    // name rather than writing over it); a backup taken in the window
    // ends with a word that it was taken.
    void backupWindowListsSafetyBackupsAndTellsOfABackup()
    {
        const QString db = documentDatabase(QStringLiteral("P-0016"));
        const TConnectionConfiguration s = settingsFor(db);
        TDBConnection::SaveConnectionConfiguration(s);
        const QString file = backupFolder() + QStringLiteral("KALMORA_01012026_101010.dump");
        TPgArchive::Dump(s, file, QStringLiteral("norvik"));
        setBelgeNo(db, QStringLiteral("R-0017"));
        // The safety backup taken here holds R-0017, the state just before the restore, while the
        // database goes back to P-0016. Restoring that backup further down must therefore bring
        // R-0017 back.
        QVERIFY(TFRestoreDatabase::Execute(&s, file, true, true, true));
        QCOMPARE(belgeNo(db), QStringLiteral("P-0016/Çağrı İğdır şube"));

        TFYedekIslemleri window;
        window.show();
        QCOMPARE(window.Grid->rowCount(), 2);
        // The test does not know the name of the safety backup, so it takes the row that is not
        // the known file and then checks that this file lies in the safety folder.
        int safetyRow = -1;
        for (int row = 0; row < 2; ++row)
            if (window.Grid->item(row, 2)->text() != QFileInfo(file).fileName())
                safetyRow = row;
        QVERIFY(safetyRow >= 0);
        QVERIFY(QFileInfo::exists(TDatabaseBackup::SafetyBackupFolder() + window.Grid->item(safetyRow, 2)->text()));
        window.Grid->selectRow(safetyRow);
        window.btnGeriYukle->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(belgeNo(db), QStringLiteral("R-0017/Çağrı İğdır şube"));

        // A new window, because the first one closed with its restore.
        TFYedekIslemleri again;
        again.show();
        const int before = again.Grid->rowCount();
        kalmora::test::TRecordedInteraction told;
        // Must be queued before the click below, which returns only after the backup window it
        // opens is done. The timer fires inside that window's event loop and presses its start
        // button.
        QTimer::singleShot(0, &again, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *run = qobject_cast<TFBackupDatabase *>(w); run && run->isVisible())
                    run->btnStart->click();
        });
        again.btnYedekAl->click();
        QCOMPARE(again.Grid->rowCount(), before + 1);
        const QStringList messages = told.Record->Texts(QStringLiteral("message"));
        // Exactly one message may appear, so a second notice or an error text would fail here.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(QStringLiteral("Bilgi|Yedek alındı: ")), qPrintable(messages.first()));
    }

    // A table held locked by another session: the dump gives up after its
    // lock wait with a plain Turkish message and leaves no file.
    void lockedTableGivesUp()
    {
        const QString db = documentDatabase(QStringLiteral("N-0014"));
        const TConnectionConfiguration s = settingsFor(db);
        const QString file = backupFolder() + QStringLiteral("KALMORA_kilitli.dump");
        const QString cn = QStringLiteral("lock_holder");
        {
            QSqlDatabase holder = kalmora::test::connect(db, cn);
            QVERIFY(holder.transaction());
            QSqlQuery q(holder);
            // This mode conflicts even with the light lock pg_dump takes to read a table, and the
            // open transaction holds it until the rollback.
            QVERIFY2(q.exec(QStringLiteral("LOCK TABLE STOK_FIS IN ACCESS EXCLUSIVE MODE")),
                     qPrintable(q.lastError().text()));
            QElapsedTimer clock;
            clock.start();
            try {
                TPgArchive::Dump(s, file, QString(), {}, {0, 300});
                QFAIL("the dump did not give up");
            } catch (const Exception &e) {
                QCOMPARE(e.Message(), TPgArchive::LockWaitFailedMessage);
            }
            // The bound is generous for slow machines; it only has to show that the dump did not
            // go on waiting for the lock.
            QVERIFY(clock.elapsed() < 60000);
            QVERIFY(!QFileInfo::exists(file));
            QVERIFY(!QFileInfo::exists(file + QStringLiteral(".part")));
            // Releases the lock, so the second dump below differs from the first in nothing else.
            holder.rollback();
            holder.close();
        }
        QSqlDatabase::removeDatabase(cn);
        // Without the lock the same dump goes through.
        TPgArchive::Dump(s, file, QString(), {}, {0, 300});
        QVERIFY(QFileInfo::exists(file));
    }

    // A caller whose progress step processes events takes in the tool's end
    // itself; the run must still see it (it used to wait for its time-out).
    void progressThatProcessesEventsEnds()
    {
        const QString db = documentDatabase(QStringLiteral("P-0015"));
        const TConnectionConfiguration s = settingsFor(db);
        const QString file = backupFolder() + QStringLiteral("KALMORA_olaylar.dump");
        int calls = 0;
        // With the fault the run waits for its time-out and raises.
        TPgArchive::Dump(
            s, file, QString(),
            [&calls](int, const QString &) {
                ++calls;
                // The pause gives the tool time to finish during the callback, so that
                // processEvents, not the run itself, receives the news of its end.
                QThread::msleep(300);
                QCoreApplication::processEvents();
                return true;
            },
            {30000, 60000});
        QVERIFY(QFileInfo::exists(file));
        // Without a call to the callback the test would not have tried the case at all.
        QVERIFY(calls > 0);
    }

    void timeoutSizedToTheData_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("rate");
        QTest::addColumn<qint64>("expected");
        // The expected value is ten minutes plus the time the data needs at the given rate, in
        // milliseconds. 10 GB at 1 MB/s are 10240 seconds, 1 GB at 256 KB/s are 4096; no data
        // leaves the ten minutes.
        QTest::newRow("empty: ten minutes") << qint64(0) << qint64(1 << 20) << qint64(600000);
        QTest::newRow("10 GB at 1 MB/s") << (qint64(10) << 30) << qint64(1 << 20) << qint64(600000 + 10240 * 1000);
        QTest::newRow("1 GB archive at 256 KB/s") << (qint64(1) << 30) << qint64(256 << 10)
                                                  << qint64(600000 + 4096 * 1000);
    }
    void timeoutSizedToTheData()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, rate);
        QFETCH(qint64, expected);
        QCOMPARE(TPgArchive::TimeoutFor(bytes, rate), expected);
    }

    void backupCopiesAndStop()
    {
        const QString db = documentDatabase(QStringLiteral("H-0008"));
        const TConnectionConfiguration s = settingsFor(db);
        QTemporaryDir copy2;
        const QString ini = TDatabaseBackup::YedekIniFileName();
        QDir().mkpath(QFileInfo(ini).absolutePath());
        {
            // The second folder exists and the third does not. The backup must succeed with these
            // settings, and the copy is checked in the second.
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[Settings]\nBackupDirectory2=%1\nBackupDirectory3=%2\n")
                        .arg(copy2.path(), m_dir.filePath(QStringLiteral("yok/klasor")))
                        .toUtf8());
        }
        const QString file = backupFolder() + TDatabaseBackup::GenerateBackupFilename();
        const bool ok = TFBackupDatabase::Execute(&s, file, false, true, true, true);
        // Removed before the result is checked, since a failed check returns at once and the copy
        // settings would stay for later runs.
        QFile::remove(ini);
        QVERIFY(ok);
        const QString copied = QDir(copy2.path()).filePath(QFileInfo(file).fileName());
        QVERIFY(QFileInfo::exists(copied));
        // Equal sizes show that the copy was not cut short.
        QCOMPARE(QFileInfo(copied).size(), QFileInfo(file).size());

        // Stopping the run ends it as failed and leaves no file behind. A
        // table held by another session keeps the dump waiting meanwhile: a
        // small database is otherwise dumped whole before a busy machine gets
        // to the stop button.
        const QString cn = QStringLiteral("stop_holder");
        {
            QSqlDatabase holder = kalmora::test::connect(db, cn);
            QVERIFY(holder.transaction());
            QSqlQuery q(holder);
            QVERIFY2(q.exec(QStringLiteral("LOCK TABLE STOK_FIS IN ACCESS EXCLUSIVE MODE")),
                     qPrintable(q.lastError().text()));
            // Set up by hand rather than through Execute, because the test needs the window while
            // the run is still going on.
            TFBackupDatabase form;
            form.FConnectionConfiguration = &s;
            form.FFileName = backupFolder() + QStringLiteral("KALMORA_durduruldu.dump");
            form.show();
            form.btnStart->click();
            // The dump runs in its own thread: the window answers the stop button meanwhile.
            QVERIFY(form.IsRunning());
            QVERIFY(form.btnAbort->isVisible());
            form.btnAbort->click();
            // The click only asks for the stop; events have to be processed until the dump thread
            // has ended. The other session still holds the lock, so the run cannot have ended by
            // finishing the dump.
            QTRY_VERIFY_WITH_TIMEOUT(!form.IsRunning(), 30000);
            QVERIFY(!form.Succeeded());
            QVERIFY(!QFileInfo::exists(form.FFileName));
            QVERIFY(!QFileInfo::exists(form.FFileName + QStringLiteral(".part")));
            QVERIFY(form.btnExit->isEnabled());
            // After a stop the window can only be left, not started again.
            QVERIFY(!form.btnStart->isEnabled());
            holder.rollback();
            holder.close();
        }
        // Comes after the block, when the handle that held the lock is gone.
        QSqlDatabase::removeDatabase(cn);
    }
};

// These tests open windows, so the main function has to set up a GUI application, unlike that of
// the connection tests.
QTEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
