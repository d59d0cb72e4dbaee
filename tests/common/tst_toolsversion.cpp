#include "common/ApplicationExceptions.h"
#include "common/DataVersion.h"
#include "common/ToolsVersion.h"
#include "common/widgets/ToolsWindows.h"
#include "platform/dbserver/LocalCluster.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using kalmora::platform::LocalCluster;

namespace {

// An executable-like file: some bytes, then a version block as programs carry it.
void writeProgram(const QString &path, const QString &fileVersion, const QString &dbVersion)
{
    QByteArray data("\x7F" "ELF some code \0\0 more", 22);
    if (!fileVersion.isNull() || !dbVersion.isNull()) {
        data += "@(#)KalmoraVersionBlock";
        if (!fileVersion.isNull())
            data += " FileVersion=" + fileVersion.toLatin1();
        if (!dbVersion.isNull())
            data += " dbVersion=" + dbVersion.toLatin1();
        data += ';';
    }
    data += QByteArray("\0trailing data", 14);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

void setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(when, QFileDevice::FileModificationTime))
        qFatal("cannot set time of %s", qPrintable(path));
}

} // namespace

class TestToolsVersion : public QObject {
    Q_OBJECT

private slots:
    void ownVersionBlock();
    void versionInfoOfFiles_data();
    void versionInfoOfFiles();
    void compareFiles_data();
    void compareFiles();
    void compareDatabaseVersions_data();
    void compareDatabaseVersions();
    void linkTime();
    void parameters_data();
    void parameters();
    void runningPrograms();
    void computer();
    void clipboard();
    void databaseService();
    void unknownService();

private:
    QTemporaryDir m_dir;
};

void TestToolsVersion::ownVersionBlock()
{
    QCOMPARE(Tools::GetApplicationDatabaseVersion(), Tools::DataVersion);
    const QString version = Tools::GetApplicationVersion();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch(),
             qPrintable(version));
    // The block is in the executable file itself, as copies in the upgrade folder are read.
    const QString self = QCoreApplication::applicationFilePath();
    QCOMPARE(Tools::GetFileVersion(self), version);
    QCOMPARE(Tools::GetFileDatabaseVersion(self), Tools::DataVersion);
}

void TestToolsVersion::versionInfoOfFiles_data()
{
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<QString>("dbVersion");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedDb");

    QTest::newRow("both") << QStringLiteral("2.5.13.400") << QStringLiteral("1139") << QStringLiteral("2.5.13.400")
                          << 1139;
    QTest::newRow("no dbVersion") << QStringLiteral("1.0.0.1") << QString() << QStringLiteral("1.0.0.1") << -1;
    QTest::newRow("dbVersion not a number") << QStringLiteral("1.0.0.1") << QStringLiteral("abc")
                                            << QStringLiteral("1.0.0.1") << -1;
    QTest::newRow("only dbVersion") << QString() << QStringLiteral("1100") << QString() << 1100;
    QTest::newRow("no block") << QString() << QString() << QString() << -1;
    QTest::newRow("part above 16 bits") << QStringLiteral("1.70000.0.0") << QStringLiteral("1") << QString() << 1;
    QTest::newRow("three parts") << QStringLiteral("1.2.3") << QStringLiteral("1") << QString() << 1;
}

void TestToolsVersion::versionInfoOfFiles()
{
    QFETCH(QString, fileVersion);
    QFETCH(QString, dbVersion);
    QFETCH(QString, expected);
    QFETCH(int, expectedDb);
    const QString path = m_dir.filePath(QStringLiteral("info.exe"));
    writeProgram(path, fileVersion, dbVersion);
    QCOMPARE(Tools::GetFileVersion(path), expected);
    QCOMPARE(Tools::GetFileDatabaseVersion(path), expectedDb);
    const TVersiyonInfo info = Tools::GetVersionInfo(path);
    QCOMPARE(info.Success, !expected.isEmpty());
    QCOMPARE(info.ErrMessage.isEmpty(), info.Success);

    const QString missing = m_dir.filePath(QStringLiteral("yok.exe"));
    QCOMPARE(Tools::GetFileDatabaseVersion(missing), -1);
    const TVersiyonInfo none = Tools::GetVersionInfo(missing);
    QVERIFY(!none.Success);
    QVERIFY(!none.ErrMessage.isEmpty());
}

void TestToolsVersion::compareFiles_data()
{
    // Versions: null = no block; target "-" = no target file. Times in
    // seconds after a fixed moment. Expected: targetNewer, sourceNewer,
    // equal, sourceEqualOrNewer, targetEqualOrNewer.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("sourceTime");
    QTest::addColumn<int>("targetTime");
    QTest::addColumn<QList<bool>>("expected");

    using L = QList<bool>;
    QTest::newRow("missing target") << QStringLiteral("1.0.0.0") << QStringLiteral("-") << 0 << 0
                                    << L{false, true, false, true, false};
    QTest::newRow("parts compare as numbers") << QStringLiteral("1.0.2.10") << QStringLiteral("1.0.10.1") << 100
                                              << 0 << L{true, false, false, false, true};
    QTest::newRow("source newer, older file") << QStringLiteral("2.0.0.0") << QStringLiteral("1.9.9.9") << 0 << 100
                                              << L{false, true, false, true, false};
    QTest::newRow("equal versions, other times") << QStringLiteral("1.2.3.4") << QStringLiteral("1.2.3.4") << 0
                                                 << 50 << L{false, false, true, true, true};
    QTest::newRow("minor beats release") << QStringLiteral("1.1.0.0") << QStringLiteral("1.0.65535.65535") << 0
                                         << 0 << L{false, true, false, true, false};
    QTest::newRow("no blocks, later target") << QString() << QString() << 0 << 60
                                             << L{true, false, false, false, true};
    QTest::newRow("no blocks, later source") << QString() << QString() << 60 << 0
                                             << L{false, true, false, true, false};
    QTest::newRow("no blocks, same time") << QString() << QString() << 30 << 30
                                          << L{false, false, true, true, true};
    QTest::newRow("one block only, times decide") << QStringLiteral("9.0.0.0") << QString() << 0 << 60
                                                  << L{true, false, false, false, true};
}

void TestToolsVersion::compareFiles()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(int, sourceTime);
    QFETCH(int, targetTime);
    QFETCH(QList<bool>, expected);

    QTemporaryDir dir;
    const QString s = dir.filePath(QStringLiteral("guncelleme/kalmora"));
    const QString t = dir.filePath(QStringLiteral("kalmora"));
    QDir().mkpath(dir.filePath(QStringLiteral("guncelleme")));
    const QDateTime base(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
    writeProgram(s, source, QStringLiteral("1139"));
    setModified(s, base.addSecs(sourceTime));
    if (target != QStringLiteral("-")) {
        writeProgram(t, target, QStringLiteral("1139"));
        setModified(t, base.addSecs(targetTime));
    }
    QCOMPARE(Tools::IsTargetNewer(s, t), expected[0]);
    QCOMPARE(Tools::IsSourceNewer(s, t), expected[1]);
    QCOMPARE(Tools::IsEqualVersions(s, t), expected[2]);
    QCOMPARE(Tools::IsSourceEqualOrNewer(s, t), expected[3]);
    QCOMPARE(Tools::IsTargetEqualOrNewer(s, t), expected[4]);
}

void TestToolsVersion::compareDatabaseVersions_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QList<bool>>("expected"); // sourceNewer, targetNewer, equal, sourceEqOrNewer, targetEqOrNewer

    using L = QList<bool>;
    QTest::newRow("no dbVersion vs 1139") << QString() << QStringLiteral("1139") << L{false, true, false, false, true};
    QTest::newRow("1140 vs 1139") << QStringLiteral("1140") << QStringLiteral("1139") << L{true, false, false, true, false};
    QTest::newRow("equal") << QStringLiteral("1139") << QStringLiteral("1139") << L{false, false, true, true, true};
    QTest::newRow("missing target") << QStringLiteral("1139") << QStringLiteral("-") << L{true, false, false, true, false};
    QTest::newRow("both missing values") << QString() << QString() << L{false, false, true, true, true};
}

void TestToolsVersion::compareDatabaseVersions()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QList<bool>, expected);
    QTemporaryDir dir;
    const QString s = dir.filePath(QStringLiteral("yeni"));
    const QString t = dir.filePath(QStringLiteral("eski"));
    writeProgram(s, QStringLiteral("1.0.0.0"), source);
    if (target != QStringLiteral("-"))
        writeProgram(t, QStringLiteral("1.0.0.0"), target);
    QCOMPARE(Tools::IsSourceDatabaseNewer(s, t), expected[0]);
    QCOMPARE(Tools::IsTargetDatabaseNewer(s, t), expected[1]);
    QCOMPARE(Tools::IsEqualDatabaseVersions(s, t), expected[2]);
    QCOMPARE(Tools::IsSourceDatabaseEqualOrNewer(s, t), expected[3]);
    QCOMPARE(Tools::IsTargetDatabaseEqualOrNewer(s, t), expected[4]);
}

void TestToolsVersion::linkTime()
{
    const QString path = m_dir.filePath(QStringLiteral("zaman.exe"));
    writeProgram(path, QStringLiteral("1.0.0.0"), QString());
    const QDateTime when(QDate(2023, 11, 5), QTime(8, 30, 15), Qt::UTC);
    setModified(path, when);
    QCOMPARE(Tools::LinkerTimeStamp(path), when.toLocalTime());
    QCOMPARE(Tools::LinkerTimeStamp(path).timeSpec(), Qt::LocalTime);
    QVERIFY_THROWS_EXCEPTION(Exception, Tools::LinkerTimeStamp(m_dir.filePath(QStringLiteral("yok.exe"))));

    const QString text = Tools::GetApplicationVersionAndDateTime();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\(\\d+\\.\\d+\\.\\d+\\.\\d+ - \\d{8}\\.\\d{6}\\)$"))
                 .match(text).hasMatch(),
             qPrintable(text));
}

void TestToolsVersion::parameters_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("param");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("value");

    const QStringList medula{QStringLiteral("/medula"), QStringLiteral("/USER:ayse")};
    QTest::newRow("prefix in other case") << medula << QStringLiteral("/user:") << false << QStringLiteral("ayse");
    QTest::newRow("switch") << medula << QStringLiteral("/medula") << true << QString();
    QTest::newRow("switch in capitals") << QStringList{QStringLiteral("/SETUP")} << QStringLiteral("/setup") << true
                                        << QString();
    QTest::newRow("prefix is not the switch") << QStringList{QStringLiteral("/servisx")} << QStringLiteral("/servis")
                                              << false << QStringLiteral("x");
    QTest::newRow("first match wins") << QStringList{QStringLiteral("/db:a"), QStringLiteral("/db:b")}
                                      << QStringLiteral("/db:") << false << QStringLiteral("a");
    QTest::newRow("none") << QStringList() << QStringLiteral("/aktarim") << false << QString();
}

void TestToolsVersion::parameters()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, param);
    QFETCH(bool, exists);
    QFETCH(QString, value);
    QCOMPARE(Tools::IsParamExists(param, arguments), exists);
    QCOMPARE(Tools::GetParamValue(param, arguments), value);
    // The running test program has no such switches.
    QVERIFY(!Tools::IsParamExists(QStringLiteral("/medula")));
}

void TestToolsVersion::runningPrograms()
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QVERIFY(Tools::UygulamaAcikMi(self));
    QVERIFY(Tools::UygulamaAcikMi(self.toUpper()));
    QVERIFY(Tools::UygulamaAcikMi(self + QStringLiteral(".EXE")));
    QVERIFY(Tools::UygulamaAcikMi(QCoreApplication::applicationFilePath()));
    QVERIFY(!Tools::UygulamaAcikMi(QStringLiteral("KalmoraPaylasimYok.exe")));
    QVERIFY(!Tools::UygulamaAcikMi(QString()));
}

void TestToolsVersion::computer()
{
    QVERIFY(!Tools::GetComputerName().isEmpty());
    QVERIFY(!Tools::GetComputerUserName().isEmpty());
    QVERIFY(Tools::IsLocalComputer(QStringLiteral("127.0.0.1")));
    QVERIFY(Tools::IsLocalComputer(QStringLiteral("localhost")));
    QVERIFY(!Tools::IsLocalComputer(QStringLiteral("192.0.2.1")));
    QCOMPARE(Tools::GetHostIP(QStringLiteral("127.0.0.1")), QStringLiteral("127.0.0.1"));
    for (const QString &address : Tools::GetLocalIPList()) {
        QVERIFY(Tools::IsLocalComputer(address));
        QVERIFY(!address.startsWith(QStringLiteral("127.")));
    }
    const QString local = Tools::GetLocalIP();
    QVERIFY(local.isEmpty() || !local.startsWith(QStringLiteral("127.")));
}

void TestToolsVersion::clipboard()
{
    Tools::CopyToMemory(QStringLiteral("Reçete No: 1A2B"));
    QCOMPARE(Tools::GetClipboardText(), QStringLiteral("Reçete No: 1A2B"));
    Tools::CopyToMemory(QString());
    QCOMPARE(Tools::GetClipboardText(), QStringLiteral("Reçete No: 1A2B"));
    QVERIFY(!Tools::IsControlKeyPressed());
}

// The database instance as a service: a cluster of its own in a temporary folder.
void TestToolsVersion::databaseService()
{
    if (LocalCluster::serverBinDir().isEmpty())
        QSKIP("PostgreSQL server programs are not installed");
    QTemporaryDir tmp;
    QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QString folder = tmp.path() + QStringLiteral("/KALMORA");
    const QString service = QStringLiteral("MSSQL$KALMORA");
    Tools::RegisterDatabaseService(service, folder, 5439);

    // Not created yet: it cannot be opened.
    QVERIFY(!Tools::ServiceRunning(QString(), service));
    TStartServiceResult r = Tools::StartNTService(service);
    QVERIFY(!r.Success);
    QVERIFY2(r.ErrMessage.startsWith(service + QStringLiteral(" isimli servis açılamadı. Hata: ")),
             qPrintable(r.ErrMessage));

    LocalCluster cluster(folder, 5439);
    cluster.create(QString::number(QRandomGenerator::system()->generate64(), 16), true);
    const auto stopAtEnd = qScopeGuard([&] {
        try {
            cluster.stop();
        } catch (...) {
        }
    });
    QVERIFY(!Tools::ServiceRunning(QString(), service));

    r = Tools::StartNTService(service);
    QVERIFY2(r.Success, qPrintable(r.ErrMessage));
    QVERIFY(r.ErrMessage.isEmpty());
    QVERIFY(Tools::ServiceRunning(QString(), service));
    QVERIFY(Tools::ServiceRunning(QStringLiteral("127.0.0.1"), QStringLiteral("mssql$kalmora")));
    QVERIFY(!Tools::ServiceRunning(QStringLiteral("192.0.2.1"), service));

    // Already running: no success and no message.
    r = Tools::StartNTService(service);
    QVERIFY(!r.Success);
    QVERIFY(r.ErrMessage.isEmpty());

    QVERIFY(Tools::StopNTService(service));
    QCOMPARE(cluster.status(), LocalCluster::State::Stopped);
    QVERIFY(!Tools::ServiceRunning(QString(), service));
    QVERIFY(!Tools::StopNTService(service));
}

void TestToolsVersion::unknownService()
{
    if (LocalCluster::serverBinDir().isEmpty())
        QSKIP("PostgreSQL server programs are not installed");
    const TStartServiceResult r = Tools::StartNTService(QStringLiteral("YokServis"));
    QVERIFY(!r.Success);
    QVERIFY2(r.ErrMessage.startsWith(QStringLiteral("YokServis isimli servis açılamadı. Hata: ")),
             qPrintable(r.ErrMessage));
    QVERIFY(!Tools::ServiceRunning(QString(), QStringLiteral("YokServis")));
    try {
        Tools::StopNTService(QStringLiteral("YokServis"));
        QFAIL("no exception");
    } catch (const Exception &e) {
        QVERIFY(e.Message().startsWith(QStringLiteral("YokServis isimli servis açılamadı. Hata: ")));
    }
}

QTEST_MAIN(TestToolsVersion)
#include "tst_toolsversion.moc"
