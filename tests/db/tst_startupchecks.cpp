#include "common/ApplicationExceptions.h"
#include "common/DataVersion.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsVersion.h"
#include "data/AppManager.h"
#include "db/forms/FBackupDatabase.h"
#include "db/DBConnectionChecks.h"
#include "db/PgArchive.h"
#include "db/DM.h"
#include "db/DBFeeder.h"
#include "db/forms/FBaglantiAyarlari.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DeploymentSettings.h"
#include "db/connection/DataConnection.h"
#include "db/connection/LocalServerSecret.h"
#include "db/connection/MachineProtection.h"
#include "platform/dbserver/LocalCluster.h"
#include "tests/harness/TestCluster.h"

#include "tests/harness/DialogGuard.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString harnessAddress()
{
    const auto &c = kalmora::test::cluster();
    return QStringLiteral("%1,%2").arg(c.socketDir).arg(c.port);
}

TConnectionConfiguration harnessSettings(const QString &database, const QString &user = QStringLiteral("postgres"))
{
    return TConnectionConfiguration(QStringLiteral("SQL Server"), database, harnessAddress(), user,
                                    kalmora::test::cluster().password);
}

QString uniqueName(const char *what)
{
    static int serial = 0;
    // The process id may be an earlier test program's (ids wrap on a busy
    // machine, the cluster keeps its databases): a random part as well.
    return QStringLiteral("startup_%1_%2_%3_%4")
        .arg(QString::fromLatin1(what))
        .arg(::getpid())
        .arg(++serial)
        .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

// Runs SQL on a database of the settings (fixture changes).
QVariant sql(const TConnectionConfiguration &settings, const QString &statement)
{
    auto c = TDBConnection::CreateUniConnection(settings.GetConnectionString());
    c->Connect();
    QSqlQuery q(c->Database());
    if (!q.exec(statement))
        throw std::runtime_error(q.lastError().text().toStdString());
    return q.next() ? q.value(0) : QVariant();
}

int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Whether psql, run as the given OS user (empty: this one) with the given
// password (empty: none), gets into the local cluster as the role.
bool psqlConnects(const kalmora::platform::LocalCluster &cluster, const QString &osUser, const QString &role,
                  const QString &password, QString *output = nullptr)
{
    QStringList cmd{kalmora::platform::LocalCluster::serverBinDir() + QStringLiteral("/psql"), QStringLiteral("-w"),
                    QStringLiteral("-h"), cluster.socketDir(), QStringLiteral("-p"), QString::number(cluster.port()),
                    QStringLiteral("-U"), role, QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-c"),
                    QStringLiteral("select 1")};
    if (!osUser.isEmpty())
        cmd = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), osUser, QStringLiteral("--")} + cmd;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), password);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QStringLiteral("/"));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(cmd.first(), cmd.mid(1));
    const bool finished = p.waitForFinished(30000);
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestStartupChecks : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The program makes its main data module before the start-up checks.
    std::unique_ptr<TDM> m_dm;
    QStringList m_messages;          // "title|text"
    QStringList m_confirmations;     // texts asked
    QStringList m_confirmTitles;
    QList<bool> m_answers;           // answers to the next confirmations; then m_defaultAnswer
    bool m_defaultAnswer = true;
    QList<int> m_customAnswers;
    int m_differencesShown = 0;
    QStringList m_differenceActions;
    int m_schemeValid = -1;
    // The connection window when it opens modally: what to do with it.
    QString m_windowAction;          // "save" or "close"
    QString m_windowAddress;         // server address to type before saving (empty: keep)
    QString m_addressShown;
    int m_windowsOpened = 0;
    kalmora::test::TDialogAnswers m_driver; // the modal windows of the start-up, as they show

    void resetRun()
    {
        m_messages.clear();
        m_confirmations.clear();
        m_confirmTitles.clear();
        m_answers.clear();
        m_defaultAnswer = true;
        m_customAnswers.clear();
        m_differencesShown = 0;
        m_differenceActions.clear();
        m_schemeValid = -1;
        m_windowAction = QStringLiteral("close");
        m_windowAddress.clear();
        m_addressShown.clear();
        m_windowsOpened = 0;
        QFile::remove(TDBConnection::ConfigurationFileName());
        TDBConnection::FreeInstance();
        TAppManager::GetInstance().SetIsInSetupMode(false);
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
    }

    void installHooks()
    {
        TStartupServices &s = TStartupServices::Instance();
        s.Message = [this](const QString &title, const QString &text) { m_messages << title + u'|' + text; };
        s.Confirm = [this](const QString &title, const QString &text) {
            m_confirmTitles << title;
            m_confirmations << text;
            return m_answers.isEmpty() ? m_defaultAnswer : m_answers.takeFirst();
        };
        s.CustomDialog = [this](const QString &, const QString &text, const QStringList &) {
            m_messages << QStringLiteral("Onay|") + text;
            return m_customAnswers.isEmpty() ? int(mrNo) : m_customAnswers.takeFirst();
        };
        s.ShowSchemaDifferences = [this](const QStringList &, const QStringList &, const QStringList &actions,
                                         const QStringList &) {
            ++m_differencesShown;
            m_differenceActions = actions;
        };
        s.SetDatabaseSchemeIsValid = [this](bool valid) { m_schemeValid = valid ? 1 : 0; };
        s.EczaneParametreleriniYukle = [] {};
    }

    // Drives the modal connection window.
    void driveModals(QWidget *modal)
    {
        auto *form = qobject_cast<TFBaglantiAyarlari *>(modal);
        QVERIFY(form);
        if (form->property("driven").toBool()) {
            // A save that did not close the window: give up on it.
            QTest::mouseClick(form->btnKapat, Qt::LeftButton);
            return;
        }
        form->setProperty("driven", true);
        ++m_windowsOpened;
        m_addressShown = form->edtServerAddress->text();
        if (m_windowAction == QStringLiteral("save")) {
            if (!m_windowAddress.isEmpty()) {
                form->edtServerAddress->clear();
                QTest::keyClicks(form->edtServerAddress, m_windowAddress);
            }
            const QPointer<TFBaglantiAyarlari> shown(form);
            QTest::mouseClick(form->btnSakla, Qt::LeftButton);
            if (shown && shown->isVisible())
                driveModals(shown); // the save did not close it
        } else {
            QTest::mouseClick(form->btnKapat, Qt::LeftButton);
        }
    }

    bool saw(const QString &text) const
    {
        for (const QString &m : m_messages)
            if (m.section(u'|', 1) == text)
                return true;
        return false;
    }

    // A database at the program's data version with its initial data.
    TConnectionConfiguration currentDatabase(const char *what)
    {
        const TConnectionConfiguration s = harnessSettings(uniqueName(what));
        TDBConnectionChecks::CreateNewDatabase(s, true);
        return s;
    }

    void checkInitialData(const TConnectionConfiguration &s)
    {
        QCOMPARE(sql(s, QStringLiteral("SELECT DATA_VERSION FROM DBINFO")).toInt(), Tools::DataVersion);
        QCOMPARE(sql(s, QStringLiteral("SELECT count(*) FROM DBINFO")).toInt(), 1);
        QCOMPARE(sql(s, QStringLiteral("SELECT count(*) FROM KULLANICI WHERE KOD = 'norvik'")).toInt(), 1);
        QCOMPARE(sql(s, QStringLiteral("SELECT count(*) FROM ROL")).toInt(), 2);
        QCOMPARE(sql(s, QStringLiteral("SELECT count(*) FROM KAYIT_NUMARASI")).toInt(), int(TDBFeeder::KayitNumarasiTanimlari().size()));
        // The database functions came with it.
        QCOMPARE(sql(s, QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = 'dbo'")).toInt(), 1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The local cluster's server user must reach the data folder.
        QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) == 0);
        QFile ini(m_dir.filePath(QStringLiteral("deployment.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nDataFolder=%1\n").arg(m_dir.filePath(QStringLiteral("data"))).toUtf8());
        ini.close();
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
        TDBConnection::SetConfigurationFileName(m_dir.filePath(QStringLiteral("kalmora.json")));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("data"))));
        ::chmod(QFile::encodeName(m_dir.filePath(QStringLiteral("data"))).constData(), 0755);
        m_dm = std::make_unique<TDM>();
        installHooks();
        m_driver.expectEveryWindow<TFBaglantiAyarlari>(QStringLiteral("Bağlantı Ayarları"),
                                                       [this](QWidget *modal) { driveModals(modal); });
        // A backup or restore starts at once and closes by itself.
        for (const QString &title : {QStringLiteral("Yedek Alma"), QStringLiteral("Yedek Geri Yükleme")})
            m_driver.expectEveryWindow<TBackupRunForm>(title, [](QWidget *) {});
    }

    void cleanupTestCase()
    {
        TDBConnection::FreeInstance();
        kalmora::platform::LocalCluster cluster(m_dir.filePath(QStringLiteral("data/KALMORA")));
        try {
            cluster.stop(30000);
        } catch (const std::exception &) {
        }
    }

    void init() { resetRun(); }

    // The chain, one situation a row: what the settings file holds, what the
    // connection window (if it opens) does, the result and the message that
    // tells the user why.
    // The installed program's cluster is the system service's: checked only,
    // and a user outside its group is told the command that lets them in.
    void serviceClusterProblem()
    {
        QTemporaryDir folder;
        QCOMPARE(TDBConnectionChecks::ServiceClusterProblem(folder.path(), 5432, "ayse", false),
                 QStringLiteral("Kalmora veritabanını kullanmak için kullanıcınız (ayse) kalmora grubunda olmalıdır. Bir "
                                "yönetici şu komutu çalıştırsın, sonra oturumunuzu kapatıp yeniden açın:\n"
                                "sudo adduser ayse kalmora"));
        QVERIFY(TDBConnectionChecks::ServiceClusterProblem(folder.path(), 5432, "ayse", true)
                    .endsWith("sudo systemctl start kalmora-db"));
        QFile socket(folder.filePath(".s.PGSQL.5432"));
        QVERIFY(socket.open(QIODevice::WriteOnly));
        socket.close();
        QCOMPARE(TDBConnectionChecks::ServiceClusterProblem(folder.path(), 5432, "ayse", true), QString());
    }

    void chain_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("windowOpens");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("expectedMessage");

        // A first start explains the set-up instead of showing an error.
        QTest::newRow("no settings file") << "nofile" << true << false
                                          << "Bağlantı Ayarları Dosyası Bulunamadı!\r\nKalmora bu bilgisayarda ilk kez "
                                             "çalışıyor: açılan pencerede veritabanı sunucusunun adresini girip \"Sakla\" "
                                             "ile kaydedin.";
        QTest::newRow("not JSON") << "notjson" << true << false << "Bağlantı Ayarları Hatalı!";
        QTest::newRow("no provider") << "invalid" << true << false << "Bağlantı Ayarları Hatalı!";
        QTest::newRow("unknown login") << "login" << true << false << "Veritabanı Sunucusu Login Bilgileri Hatalı!";
        QTest::newRow("server unreachable") << "noserver" << true << false << "Veritabanı Sunucusuna Ulaşılamadı!";
        QTest::newRow("database missing, window closed") << "nodatabase" << true << false << "Veritabanı Bulunamadı!";
        QTest::newRow("no DBINFO, window closed") << "nodbinfo" << true << false << "Veritabanı Şeması Bulunamadı!";
        QTest::newRow("current database") << "current" << false << true << "";
        QTest::newRow("version 1140 refused") << "newer" << false << false
                                              << "Veritabanı Sürümü Program Sürümünden Daha Yeni! Programın Son Halini Yükleyin!";
        // From another drive the chain only compares the schema.
        QTest::newRow("version 1138 on another computer") << "olderremote" << false << true << "";
        QTest::newRow("version 1138 upgrade refused") << "olderrefused" << false << false << "";
    }

    void chain()
    {
        QFETCH(QString, situation);
        QFETCH(bool, windowOpens);
        QFETCH(bool, expected);
        QFETCH(QString, expectedMessage);

        const QString file = TDBConnection::ConfigurationFileName();
        auto writeFile = [&](const QByteArray &text) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        if (situation == QLatin1String("notjson")) {
            writeFile("ProviderName=SQL Server\n");
        } else if (situation == QLatin1String("invalid")) {
            writeFile("{\"ServerAddress\":\"x\"}\n");
        } else if (situation == QLatin1String("login")) {
            TDBConnection::SaveConnectionConfiguration(harnessSettings(uniqueName("login"), QStringLiteral("kimse_yok")));
        } else if (situation == QLatin1String("noserver")) {
            TConnectionConfiguration s = harnessSettings(uniqueName("noserver"));
            s.SetServerAddress(m_dir.filePath(QStringLiteral("nosocket")));
            TDBConnection::SaveConnectionConfiguration(s);
        } else if (situation == QLatin1String("nodatabase")) {
            TDBConnection::SaveConnectionConfiguration(harnessSettings(uniqueName("missing")));
        } else if (situation == QLatin1String("nodbinfo")) {
            const TConnectionConfiguration s = harnessSettings(uniqueName("empty"));
            QVERIFY(TDBConnection::CreateDatabase(s));
            TDBConnection::SaveConnectionConfiguration(s);
        } else if (situation != QLatin1String("nofile")) {
            const TConnectionConfiguration s = currentDatabase("chain");
            if (situation == QLatin1String("newer"))
                sql(s, QStringLiteral("UPDATE DBINFO SET DATA_VERSION = 1140"));
            if (situation.startsWith(QLatin1String("older")))
                sql(s, QStringLiteral("UPDATE DBINFO SET DATA_VERSION = 1138"));
            if (situation == QLatin1String("olderremote"))
                TAppManager::GetInstance().SetIsRunningFromLocalDrive(false);
            if (situation == QLatin1String("olderrefused"))
                m_defaultAnswer = false;
            TDBConnection::SaveConnectionConfiguration(s);
        }
        const QByteArray before = QFile::exists(file) ? [&] {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }() : QByteArray();

        const bool result = TFBaglantiAyarlari::CheckStartupDatabase();
        QCOMPARE(result, expected);
        QCOMPARE(m_windowsOpened > 0, windowOpens);
        if (!expectedMessage.isEmpty())
            QVERIFY2(saw(expectedMessage), qPrintable(m_messages.join(u'\n')));
        if (situation == QLatin1String("nofile")) {
            QCOMPARE(m_addressShown, Tools::GetComputerName() + QStringLiteral("\\KALMORA"));
            for (const QString &m : std::as_const(m_messages))
                QVERIFY2(!m.startsWith(QStringLiteral("Hata|")), qPrintable(m));
        }
        if (situation == QLatin1String("olderrefused")) {
            QVERIFY(m_confirmations.value(0).startsWith(QStringLiteral("Veritabanı Sürümü Eski!")));
            QVERIFY(!saw(QStringLiteral("Veritabanı Başarıyla Güncellendi!")));
        }
        if (situation == QLatin1String("olderremote")) {
            // The window's save step checks the version there too, and refuses.
            const auto s = TDBConnection::LoadConnectionConfiguration();
            QVERIFY(!TFBaglantiAyarlari::CheckVersionAndSchema(*s));
            QVERIFY(saw(QStringLiteral("Veritabanı Sürümü Uyumsuz!\r\nEczane Programını Ana Makineden Çalıştırınız!")));
        }
        if (situation == QLatin1String("current"))
            QCOMPARE(m_schemeValid, 1);
        // A window closed with "Kapat" writes no settings file.
        if (windowOpens) {
            QFile f(file);
            QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), before);
        }
    }

    // The save step of the window, one row a situation: what the fields
    // hold, the messages, whether it closes and whether the file is written.
    void saveStep_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("expectedMessages");
        QTest::addColumn<bool>("closes");

        QTest::newRow("no database name") << "" << harnessAddress() << QStringList{"Hata|Veritabanı Girilmemiş!"} << false;
        QTest::newRow("no server address") << "current" << "  " << QStringList{"Hata|Sunucu Adresi Girilmemiş!"} << false;
        QTest::newRow("server typed wrong")
            << "current" << m_dir.filePath(QStringLiteral("yanlis"))
            << QStringList{"Hata|Veritabanı Sunucusuna Ulaşılamadı!", "Hata|Veritabanı Şeması Oluşturulamadı!"} << false;
        QTest::newRow("database with schema") << "current" << harnessAddress() << QStringList{} << true;
        // Refused before the server is asked, so nothing is created either.
        QTest::newRow("database name outside the code page")
            << "eczane_Ωμέγα" << harnessAddress()
            << QStringList{"Hata|Veritabanı adı Türkçe Windows karakter kümesinde (Windows-1254) olmayan karakter "
                           "içeriyor: Ω μ έ γ α\r\nBu karakterler bağlantı ayarlarına yazılamaz."}
            << false;
    }

    void saveStep()
    {
        QFETCH(QString, database);
        QFETCH(QString, address);
        QFETCH(QStringList, expectedMessages);
        QFETCH(bool, closes);

        TConnectionConfiguration existing = harnessSettings(QStringLiteral("onceki"));
        if (database == QLatin1String("current"))
            existing = currentDatabase("window");
        TDBConnection::SaveConnectionConfiguration(harnessSettings(QStringLiteral("onceki")));
        TFBaglantiAyarlari form;
        form.ShowStep();
        QCOMPARE(form.edtProviderName->text(), QStringLiteral("SQL Server"));
        QVERIFY(form.edtDatabaseName->isReadOnly());
        form.edtDatabaseName->setText(database == QLatin1String("current") ? existing.DatabaseName() : database);
        form.edtServerAddress->setText(address);
        QTest::mouseClick(form.btnSakla, Qt::LeftButton);
        QCOMPARE(m_messages, expectedMessages);
        QCOMPARE(form.result() == mrOk, closes);
        const auto saved = TDBConnection::LoadConnectionConfiguration();
        QCOMPARE(saved->DatabaseName(), closes ? existing.DatabaseName() : QStringLiteral("onceki"));
    }

    // With the template backup in the data folder a missing database is
    // restored from it instead of being built.
    void templateBackupIsRestored()
    {
        const QString templateFile = TStartupServices::Instance().TemplateBackupFile();
        QVERIFY(QDir().mkpath(QFileInfo(templateFile).path()));
        const TConnectionConfiguration source = currentDatabase("template");
        sql(source, QStringLiteral("INSERT INTO ROL (KOD, ADI) VALUES ('sablon', 'Şablon')"));
        QVERIFY(TDatabaseBackup::BackupDatabase(&source, templateFile, false, true, true, false));

        const TConnectionConfiguration s = harnessSettings(uniqueName("restored"));
        TDBConnection::SaveConnectionConfiguration(s);
        m_windowAction = QStringLiteral("save");
        const bool ok = TFBaglantiAyarlari::CheckStartupDatabase();
        QFile::remove(templateFile);
        QVERIFY2(ok, qPrintable(m_messages.join(u'\n')));
        QVERIFY(m_confirmations.contains(QStringLiteral("Veritabanı Bulunamadı!\r\n Şimdi Oluşturmak İstermisiniz?")));
        QVERIFY(saw(QStringLiteral("Veritabanı dosyası ayarlandı!")));
        QVERIFY(!saw(QStringLiteral("Ayarlar Saklandı!")));
        // The template's content, not a newly built database.
        QCOMPARE(sql(s, QStringLiteral("SELECT count(*) FROM ROL WHERE KOD = 'sablon'")).toInt(), 1);
        QCOMPARE(sql(s, QStringLiteral("SELECT DATA_VERSION FROM DBINFO")).toInt(), Tools::DataVersion);
    }

    // Settings that point at a database that is not there: the window asks,
    // creates it with everything in one go, and the chain goes on.
    void databaseMissingIsCreated()
    {
        const TConnectionConfiguration s = harnessSettings(uniqueName("created"));
        TDBConnection::SaveConnectionConfiguration(s);
        m_windowAction = QStringLiteral("save");
        QVERIFY(TFBaglantiAyarlari::CheckStartupDatabase());
        QVERIFY(m_confirmations.contains(
            QStringLiteral("Veritabanı ve Veritabanı Şeması Bulunamadı!\r\n Şimdi Oluşturmak İstermisiniz?")));
        const qsizetype created = m_messages.indexOf(QStringLiteral("Mesaj|Veritabanı Şeması ve Nesneleri Oluşturuldu!"));
        const qsizetype saved = m_messages.indexOf(QStringLiteral("Uyarı|Ayarlar Saklandı!"));
        QVERIFY2(created >= 0 && saved > created, qPrintable(m_messages.join(u'\n')));
        checkInitialData(s);
        QCOMPARE(m_schemeValid, 1);
    }

    // The program's database missing beside what a cut transfer or restore
    // left (an older program renamed one at a time): the one copy is named
    // and offered in its place, several are listed; no empty database is
    // offered or made either way.
    void databaseMissingBesideLeftoverCopies_data()
    {
        QTest::addColumn<QStringList>("copies"); // suffixes of the copies, after the database's name
        QTest::addColumn<QString>("offered");    // the copy offered, empty when none is
        QTest::addColumn<bool>("accept");
        QTest::newRow("transfer's copy, taken") << QStringList{"_aktarim_20261229101010_1", "_eski_20261229101010"}
                                                << "_aktarim_20261229101010_1" << true;
        QTest::newRow("transfer's copy, declined") << QStringList{"_aktarim_20261229101010_2"}
                                                   << "_aktarim_20261229101010_2" << false;
        QTest::newRow("the old one put aside, taken") << QStringList{"_eski_20261229101011"} << "_eski_20261229101011"
                                                      << true;
        QTest::newRow("two copies") << QStringList{"_aktarim_20261229101010_3", "_aktarim_20261229101012_4"} << ""
                                    << false;
    }
    void databaseMissingBesideLeftoverCopies()
    {
        QFETCH(QStringList, copies);
        QFETCH(QString, offered);
        QFETCH(bool, accept);
        const TConnectionConfiguration s = harnessSettings(uniqueName("kayip"));
        const QString name = TDataConnection::ServerDatabaseName(s.DatabaseName());
        QStringList made;
        const auto drop = qScopeGuard([&] {
            for (const QString &db : std::as_const(made) + QStringList{name})
                kalmora::test::adminExec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(db));
        });
        for (const QString &suffix : std::as_const(copies)) {
            const QString copy = (suffix.startsWith(QLatin1String("_aktarim_")) ? name.left(30) : name.left(40)) + suffix;
            made << copy;
            if (suffix == offered && accept) {
                TDBConnectionChecks::CreateNewDatabase(harnessSettings(copy), true);
                sql(harnessSettings(copy), QStringLiteral("INSERT INTO ROL (KOD, ADI) VALUES ('kopya', 'Kopya')"));
            } else {
                QVERIFY(TDBConnection::CreateDatabase(harnessSettings(copy)));
            }
        }
        const QString offeredName = offered.isEmpty() ? QString() : made.at(copies.indexOf(offered));
        TDBConnection::SaveConnectionConfiguration(s);
        m_windowAction = QStringLiteral("save");
        m_answers = {accept};
        const bool ok = TFBaglantiAyarlari::CheckStartupDatabase();
        QCOMPARE(ok, accept);
        // Never the question that makes an empty one.
        for (const QString &asked : std::as_const(m_confirmations))
            QVERIFY2(!asked.contains(QStringLiteral("Oluşturmak")), qPrintable(asked));
        if (offered.isEmpty()) {
            QVERIFY(m_confirmations.isEmpty());
            const QString listed = m_messages.filter(QStringLiteral("yetkili firmadan yardım alın")).value(0);
            for (const QString &copy : std::as_const(made))
                QVERIFY2(listed.contains(u'[' + copy + u']'), qPrintable(m_messages.join(u'\n')));
        } else {
            QCOMPARE(m_confirmations.size(), 1);
            QVERIFY2(m_confirmations.first().contains(QStringLiteral("[%1] veritabanı [%2] adıyla yerine konsun mu?")
                                                          .arg(offeredName, name)),
                     qPrintable(m_confirmations.first()));
        }
        QCOMPARE(TDBConnection::DatabaseExists(s), accept);
        for (const QString &copy : std::as_const(made))
            QCOMPARE(TDBConnection::DatabaseExists(harnessSettings(copy)), !(accept && copy == offeredName));
        if (accept) {
            QCOMPARE(sql(s, QStringLiteral("SELECT count(*) FROM ROL WHERE KOD = 'kopya'")).toInt(), 1);
            QVERIFY(!saw(QStringLiteral("Veritabanı Şeması ve Nesneleri Oluşturuldu!")));
        }
    }

    // An existing database without DBINFO gets its schema after the question.
    void schemaMissingIsBuilt()
    {
        const TConnectionConfiguration s = harnessSettings(uniqueName("noschema"));
        QVERIFY(TDBConnection::CreateDatabase(s));
        TDBConnection::SaveConnectionConfiguration(s);
        m_windowAction = QStringLiteral("save");
        QVERIFY(TFBaglantiAyarlari::CheckStartupDatabase());
        QVERIFY(m_confirmations.contains(QStringLiteral("Veritabanı Şeması Bulunamadı!\r\n Şimdi Oluşturmak İstermisiniz?")));
        checkInitialData(s);
    }

    // A failure while writing the initial data: no database, no settings
    // file, and no "Ayarlar Saklandı!".
    void failedInitialDataLeavesNothing()
    {
        const TConnectionConfiguration s = harnessSettings(uniqueName("failing"));
        TStartupServices &svc = TStartupServices::Instance();
        const auto feeder = svc.CreateInitialEntities;
        svc.CreateInitialEntities = [feeder](const QString &name, TDataConnection &c) {
            feeder(name, c);
            throw Exception(QStringLiteral("yazılamadı"));
        };
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(false);
        // The file the window starts from (its login); it must stay as it is.
        TDBConnection::SaveConnectionConfiguration(harnessSettings(QStringLiteral("onceki")));
        QFile file(TDBConnection::ConfigurationFileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        {
            // Through the window's save step, as a user would fill it.
            TFBaglantiAyarlari form;
            form.ShowStep();
            form.edtDatabaseName->setText(s.DatabaseName());
            form.edtServerAddress->setText(harnessAddress());
            form.SaveStep();
            QVERIFY(form.result() != mrOk);
        }
        svc.CreateInitialEntities = feeder;
        QVERIFY2(saw(QStringLiteral("yazılamadı")), qPrintable(m_messages.join(u'\n')));
        QVERIFY(saw(QStringLiteral("Veritabanı Şeması Oluşturulamadı!")));
        QVERIFY(!saw(QStringLiteral("Ayarlar Saklandı!")));
        QVERIFY(!TDBConnection::DatabaseExists(s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();

        // The same in an existing empty database: it stays, empty.
        QVERIFY(TDBConnection::CreateDatabase(s));
        svc.CreateInitialEntities = [](const QString &, TDataConnection &) { throw Exception(QStringLiteral("yok")); };
        QVERIFY_THROWS_EXCEPTION(Exception, TDBConnectionChecks::CreateNewDatabase(s, false));
        svc.CreateInitialEntities = feeder;
        QVERIFY(TDBConnection::DatabaseExists(s));
        QCOMPARE(TDBConnectionChecks::CheckDatabaseSchema(s), dbcrDatabaseSchemaCannotBeFound);
        QCOMPARE(sql(s, QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = 'public'"))
                     .toInt(),
                 0);
    }

    // Version 1138 on the main computer: the confirmation is titled "Hata",
    // the ladder runs, the success message follows and the version is the program's.
    void olderDatabaseIsUpgraded()
    {
        const TConnectionConfiguration s = currentDatabase("older");
        sql(s, QStringLiteral("UPDATE DBINFO SET DATA_VERSION = 1138"));
        TDBConnection::SaveConnectionConfiguration(s);
        QVERIFY2(TFBaglantiAyarlari::CheckStartupDatabase(), qPrintable(m_messages.join(u'\n')));
        QVERIFY(m_confirmations.value(0).startsWith(QStringLiteral("Veritabanı Sürümü Eski!")));
        QCOMPARE(m_confirmTitles.value(0), QStringLiteral("Hata"));
        QVERIFY(saw(QStringLiteral("Veritabanı Başarıyla Güncellendi!")));
        QCOMPARE(sql(s, QStringLiteral("SELECT DATA_VERSION FROM DBINFO")).toInt(), Tools::DataVersion);
    }

    // A schema that differs from the model: the dialog repeats until
    // "&Devam", the differences are listed, and the start goes on.
    void schemaDriftIsListed()
    {
        const TConnectionConfiguration s = currentDatabase("drift");
        sql(s, QStringLiteral("ALTER TABLE KULLANICI DROP COLUMN ADI"));
        TDBConnection::SaveConnectionConfiguration(s);
        m_customAnswers = {mrYes, mrYes, mrNo};
        QVERIFY(TFBaglantiAyarlari::CheckStartupDatabase());
        QCOMPARE(m_differencesShown, 2);
        QVERIFY2(m_differenceActions.join(u'\n').contains(QStringLiteral("ADI"), Qt::CaseInsensitive),
                 qPrintable(m_differenceActions.join(u'\n')));
        QCOMPARE(m_schemeValid, 0);
        QCOMPARE(m_messages.count(QStringLiteral("Onay|Veritabanı [%1] Güncel Değil!").arg(s.DatabaseName())), 3);

        // Unattended (no window stack: the questions answer Yes at once) the
        // question is not repeated forever: the start goes on.
        TStartupServices::Reset();
        const bool unattended = TFBaglantiAyarlari::CheckVersionAndSchema(s);
        installHooks();
        QVERIFY(unattended);

        // From another computer only the flag is set.
        resetRun();
        TDBConnection::SaveConnectionConfiguration(s);
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(false);
        QVERIFY(TFBaglantiAyarlari::CheckStartupDatabase());
        QCOMPARE(m_schemeValid, 0);
        QVERIFY(m_messages.isEmpty());
    }

    // A first start on an empty machine in set-up mode: the local KALMORA
    // cluster and the database are created unseen; later the stopped server
    // is started; a wrong password is told apart from an unreachable server.
    void setupOnEmptyMachineThenServerDown()
    {
        if (kalmora::platform::LocalCluster::serverBinDir().isEmpty())
            QSKIP("PostgreSQL server programs are not installed");
        TAppManager::GetInstance().SetIsInSetupMode(true);
        QVERIFY2(TFBaglantiAyarlari::CheckStartupDatabase(), qPrintable(m_messages.join(u'\n')));
        QCOMPARE(m_windowsOpened, 0);
        QVERIFY(saw(QStringLiteral("Ayarlar Saklandı!")));
        auto settings = TDBConnection::LoadConnectionConfiguration();
        QVERIFY(settings);
        QCOMPARE(settings->ServerAddress(), Tools::GetComputerName() + QStringLiteral("\\KALMORA"));
        QCOMPARE(settings->Username(), QStringLiteral("sa"));
        QVERIFY(settings->IsKalmoraInstance());
        checkInitialData(*settings);
        // The program's login is no superuser.
        QCOMPARE(sql(*settings, QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool(),
                 false);

        // Server down: the next start starts it.
        resetRun();
        TDBConnection::SaveConnectionConfiguration(*settings);
        kalmora::platform::LocalCluster cluster(m_dir.filePath(QStringLiteral("data/KALMORA")));
        cluster.stop(30000);
        QCOMPARE(cluster.status(), kalmora::platform::LocalCluster::State::Stopped);
        QVERIFY2(TFBaglantiAyarlari::CheckStartupDatabase(), qPrintable(m_messages.join(u'\n')));
        QCOMPARE(cluster.status(), kalmora::platform::LocalCluster::State::Running);
        QCOMPARE(m_windowsOpened, 0);

        // Closed to everyone else: the folder is the server user's alone, the
        // superuser's random password is kept only in the protected file, and
        // no role gets in without its password.
        QCOMPARE(modeOf(cluster.folder()), 0700);
        const QString secretFile = TLocalServerSecret::FileName(cluster.folder());
        QCOMPARE(modeOf(secretFile), 0600);
        QFile secretText(secretFile);
        QVERIFY(secretText.open(QIODevice::ReadOnly));
        QVERIFY(MachineProtection::IsProtected(QString::fromLatin1(secretText.readAll())));
        const auto secret = TLocalServerSecret::Load(cluster.folder(), MachineProtection());
        QVERIFY(secret && secret->size() >= 32);
        QString output;
        QVERIFY2(psqlConnects(cluster, {}, QStringLiteral("postgres"), *secret, &output), qPrintable(output));
        QVERIFY2(!psqlConnects(cluster, {}, QStringLiteral("postgres"), {}, &output), qPrintable(output));
        QVERIFY2(!psqlConnects(cluster, {}, QStringLiteral("sa"), {}, &output), qPrintable(output));
        if (::geteuid() == 0 && ::getpwnam("nobody")) {
            // An unprivileged OS user gets nowhere, even knowing the passwords.
            QVERIFY2(!psqlConnects(cluster, QStringLiteral("nobody"), QStringLiteral("postgres"), *secret, &output),
                     qPrintable(output));
            QVERIFY2(!psqlConnects(cluster, QStringLiteral("nobody"), QStringLiteral("sa"), settings->Password(),
                                   &output),
                     qPrintable(output));
        }

        // A wrong password is a login failure, not a missing server.
        TConnectionConfiguration wrong = *settings;
        wrong.SetPassword(QStringLiteral("yanlis-parola"));
        QCOMPARE(TDBConnectionChecks::CheckDatabaseConnection(wrong), dbcrLoginFailed);
        QCOMPARE(TDBConnectionChecks::CheckDatabaseConnection(*settings), dbcrDatabaseFound);

        // No password is built in: the login's is the data folder's secret.
        // A cluster made before the secret changed lets the program in with
        // the new one at the next start (the old one then fails).
        const QString eskiSecret = DeploymentSettings::DefaultInstancePassword();
        QCOMPARE(settings->Password(), eskiSecret);
        const auto secretYaz = [](const QByteArray &aText) {
            QFile f(DeploymentSettings::InstanceSecretFile());
            return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(aText + '\n') == aText.size() + 1;
        };
        QVERIFY(secretYaz("YeniKurulumSirri0123456789abcdef"));
        TConnectionConfiguration yeni(settings->ProviderName(), settings->DatabaseName(), settings->ServerAddress(),
                                      settings->Username(), QString());
        QCOMPARE(yeni.Password(), QStringLiteral("YeniKurulumSirri0123456789abcdef"));
        QCOMPARE(TDBConnectionChecks::CheckDatabaseConnection(yeni), dbcrDatabaseFound);
        QVERIFY2(!psqlConnects(cluster, {}, QStringLiteral("sa"), eskiSecret, &output), qPrintable(output));
        QVERIFY(secretYaz(eskiSecret.toLatin1()));
        QCOMPARE(TDBConnectionChecks::CheckDatabaseConnection(*settings), dbcrDatabaseFound);

        // A set-up run on a machine that has the database: two Yes answers
        // back it up (through the backup piece) and build it anew.
        resetRun();
        TDBConnection::SaveConnectionConfiguration(*settings);
        TAppManager::GetInstance().SetIsInSetupMode(true);
        sql(*settings, QStringLiteral("INSERT INTO ROL (KOD, ADI) VALUES ('fazla', 'Fazla')"));
        QVERIFY2(TFBaglantiAyarlari::CheckStartupDatabase(), qPrintable(m_messages.join(u'\n')));
        // The old database went into the set-up backup folder first.
        const QFileInfoList backups = QDir(TDBConnection::DataFolder() + QStringLiteral("/SetupBackup"))
                                          .entryInfoList({QStringLiteral("*") + TPgArchive::Extension()}, QDir::Files);
        QCOMPARE(backups.size(), 1);
        QVERIFY(backups.first().size() > 0);
        QCOMPARE(m_confirmations.value(0), QStringLiteral("Kalmora veritabanı zaten var. Yeniden yüklensin mi?"));
        checkInitialData(*settings);
    }

    // The installed program's first word to a user outside its group is
    // the adduser command, and only there: a member, root's run (told as a
    // member), a program that is not the package's or a computer without
    // its service go on.
    void serviceGroupProblem_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("service");
        QTest::addColumn<bool>("member");
        QTest::addColumn<bool>("told");
        QTest::newRow("outside the group") << true << true << false << true;
        QTest::newRow("member") << true << true << true << false;
        QTest::newRow("development tree") << false << true << false << false;
        QTest::newRow("no database service") << true << false << false << false;
    }
    void serviceGroupProblem()
    {
        QFETCH(bool, installed);
        QFETCH(bool, service);
        QFETCH(bool, member);
        QFETCH(bool, told);
        const QString problem = TDBConnectionChecks::ServiceGroupProblem(installed, service, "ayse", member);
        QCOMPARE(problem, told ? TDBConnectionChecks::ServiceClusterProblem({}, 5432, "ayse", false) : QString());
        if (told)
            QVERIFY(problem.contains("kalmora grubunda olmalıdır") && problem.endsWith("sudo adduser ayse kalmora"));
        // A program in a build tree is never the package's.
        QCOMPARE(TDBConnectionChecks::ServiceGroupProblem(QCoreApplication::applicationDirPath()), QString());
    }

    // The first start of each user on a computer whose package made the
    // cluster and its login: no window and no question; the first one
    // makes the database, the next one finds it.
    void installationFirstStartAsksNothing()
    {
        if (kalmora::platform::LocalCluster::serverBinDir().isEmpty())
            QSKIP("PostgreSQL server programs are not installed");
        const QString data = m_dir.filePath(QStringLiteral("kurulum"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(::chmod(QFile::encodeName(data).constData(), 0755) == 0);
        const QString password = QStringLiteral("KurulumunParolasi0123456789abcdef");
        QFile ini(data + QStringLiteral(".ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nDataFolder=%1\nDefaultInstancePassword=%2\nMachineKeyFile=machine.key\n")
                      .arg(data, password)
                      .toUtf8());
        ini.close();
        const QByteArray previous = qgetenv("KALMORA_DEPLOYMENT");
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
        kalmora::platform::LocalCluster cluster(data + QStringLiteral("/KALMORA"));
        const auto restore = qScopeGuard([&] {
            qputenv("KALMORA_DEPLOYMENT", previous);
            try {
                cluster.stop(30000);
            } catch (const std::exception &) {
            }
        });
        QCOMPARE(TDBConnectionChecks::InstallationCluster(), QString());
        // What the package's set-up leaves: the cluster and the program's
        // login with the installation's password, no database.
        const QString secret = TLocalServerSecret::Create(cluster.folder(), MachineProtection());
        cluster.create(secret, true);
        cluster.start(60000);
        cluster.ensureLogin(secret, QStringLiteral("sa"), password, true);
        QCOMPARE(TDBConnectionChecks::InstallationCluster(), cluster.folder());

        for (const char *user : {"first", "second"}) {
            resetRun();
            QVERIFY2(TFBaglantiAyarlari::CheckStartupDatabase(),
                     qPrintable(QString::fromLatin1(user) + u'\n' + m_messages.join(u'\n')));
            QCOMPARE(m_windowsOpened, 0);
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
            QVERIFY2(m_confirmations.isEmpty(), qPrintable(m_confirmations.join(u'\n')));
            const auto settings = TDBConnection::LoadConnectionConfiguration();
            QVERIFY(settings);
            QCOMPARE(settings->ServerAddress(), Tools::GetComputerName() + QStringLiteral("\\KALMORA"));
            QCOMPARE(settings->Password(), password);
            checkInitialData(*settings);
            QCOMPARE(m_schemeValid, 1);
        }
        // The connection file keeps no copy of the installation's password.
        QFile file(TDBConnection::ConfigurationFileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(password.toLatin1()));
    }

    // A machine key that cannot be used is said, with its file, where it
    // stops the start: the cluster's own secret (so the login could not be
    // mended) or the connection file's stored password.
    void machineKeyProblemIsTold_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cluster, another key") << "cluster" << "b.key" << "ile çözülemedi";
        QTest::newRow("cluster, key open to others") << "cluster" << "a.key" << "yalnızca sahibi tarafından okunabilir";
        QTest::newRow("cluster, key missing") << "cluster" << "yok.key" << "bulunamadı";
        QTest::newRow("connection file, key missing") << "file" << "yok.key" << "bulunamadı";
    }
    void machineKeyProblemIsTold()
    {
        if (kalmora::platform::LocalCluster::serverBinDir().isEmpty())
            QSKIP("PostgreSQL server programs are not installed");
        QFETCH(QString, where);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QString data = m_dir.filePath(QStringLiteral("anahtar"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(::chmod(QFile::encodeName(data).constData(), 0755) == 0);
        const QString ini = data + QStringLiteral(".ini");
        const auto settingsFile = [&](const QString &aKey) {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QStringLiteral("[Database]\nDataFolder=%1\nMachineKeyFile=%2\nDefaultInstancePassword=%3\n")
                        .arg(data, aKey, QStringLiteral("AnahtarDenemesi0123456789abcdef"))
                        .toUtf8());
        };
        const QByteArray previous = qgetenv("KALMORA_DEPLOYMENT");
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini));
        kalmora::platform::LocalCluster cluster(data + QStringLiteral("/KALMORA"));
        const QString keyA = data + QStringLiteral("/a.key");
        const auto restore = qScopeGuard([&] {
            ::chmod(QFile::encodeName(keyA).constData(), 0600);
            qputenv("KALMORA_DEPLOYMENT", previous);
            try {
                cluster.stop(30000);
            } catch (const std::exception &) {
            }
        });
        // One cluster for the rows, its secret under key a, no login of the program's.
        settingsFile(QStringLiteral("a.key"));
        if (cluster.status() == kalmora::platform::LocalCluster::State::Missing) {
            cluster.create(TLocalServerSecret::Create(cluster.folder(), MachineProtection()), true);
            (void)MachineProtection(data + QStringLiteral("/b.key")).Protect(QStringLiteral("başka"));
        }
        if (cluster.status() != kalmora::platform::LocalCluster::State::Running)
            cluster.start(60000);
        // A typed password, protected in the connection file by key a.
        const TConnectionConfiguration settings(QStringLiteral("SQL Server"), QStringLiteral("kalmora_anahtar"),
                                                Tools::GetComputerName() + QStringLiteral("\\KALMORA"),
                                                QStringLiteral("eczaci"), QStringLiteral("YazilanParola123"));
        TDBConnection::SaveConnectionConfiguration(settings);
        settingsFile(key);
        if (key == QLatin1String("a.key"))
            QVERIFY(::chmod(QFile::encodeName(keyA).constData(), 0644) == 0);
        const QString keyFile = data + u'/' + key;
        if (where == QLatin1String("cluster")) {
            QCOMPARE(TDBConnectionChecks::CheckDatabaseConnection(settings), dbcrUnknown);
        } else {
            QVERIFY(!TFBaglantiAyarlari::CheckStartupDatabase());
            QVERIFY(!saw(QStringLiteral("Bağlantı Ayarları Hatalı!")));
        }
        QVERIFY2(!saw(QStringLiteral("Veritabanı Sunucusu Login Bilgileri Hatalı!")), qPrintable(m_messages.join(u'\n')));
        bool told = false;
        for (const QString &m : std::as_const(m_messages))
            told = told
                || (m.startsWith(QStringLiteral("Hata|Makine anahtarı kullanılamadı: ")) && m.contains(keyFile)
                    && m.contains(expected));
        QVERIFY2(told, qPrintable(m_messages.join(u'\n')));
    }

    // The connection window names the file each deployment value came from.
    void deploymentSourcesAreNamed()
    {
        const QString ini = m_dir.filePath(QStringLiteral("kaynak.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Database]\nDataFolder=%1\nMachineKeyFile=anahtar.key\nDefaultInstancePassword=GizliKalsin0123456789abcdefgh\n")
                    .arg(m_dir.filePath(QStringLiteral("kaynak")))
                    .toUtf8());
        f.close();
        const QByteArray previous = qgetenv("KALMORA_DEPLOYMENT");
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini));
        const auto restore = qScopeGuard([&] { qputenv("KALMORA_DEPLOYMENT", previous); });
        const QString text = TFBaglantiAyarlari::DagitimAyarlariMetni();
        QCOMPARE(text.split(u'\n'),
                 QStringList({QStringLiteral("Dağıtım ayarları:"),
                              QStringLiteral("Veri klasörü: %1 (%2)").arg(m_dir.filePath(QStringLiteral("kaynak")), ini),
                              QStringLiteral("Makine anahtarı: %1 (%2)")
                                  .arg(m_dir.filePath(QStringLiteral("kaynak/anahtar.key")), ini),
                              QStringLiteral("Veritabanı parolası: ayarlı (%1)").arg(ini)}));
        TFBaglantiAyarlari form;
        QCOMPARE(form.lblDagitimAyarlari->text(), text);
        QVERIFY(!text.contains(QStringLiteral("GizliKalsin")));
    }

    // A set-up cut off after it made the local cluster, before the program's
    // login existed: the next start (set-up run again, or a normal start
    // through the connection window) finishes the job.
    void halfDoneSetupIsCompleted_data()
    {
        QTest::addColumn<bool>("leftRunning");
        QTest::addColumn<bool>("setupAgain");
        QTest::newRow("stopped, set-up again") << false << true;
        QTest::newRow("running, normal start") << true << false;
    }
    void halfDoneSetupIsCompleted()
    {
        if (kalmora::platform::LocalCluster::serverBinDir().isEmpty())
            QSKIP("PostgreSQL server programs are not installed");
        QFETCH(bool, leftRunning);
        QFETCH(bool, setupAgain);
        // A machine of its own: another data folder.
        const QString data = m_dir.filePath(QStringLiteral("half_%1").arg(int(leftRunning)));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(::chmod(QFile::encodeName(data).constData(), 0755) == 0);
        QFile ini(data + QStringLiteral(".ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nDataFolder=%1\n").arg(data).toUtf8());
        ini.close();
        const QByteArray previous = qgetenv("KALMORA_DEPLOYMENT");
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
        kalmora::platform::LocalCluster cluster(data + QStringLiteral("/KALMORA"));
        const auto restore = qScopeGuard([&] {
            qputenv("KALMORA_DEPLOYMENT", previous);
            try {
                cluster.stop(30000);
            } catch (const std::exception &) {
            }
        });

        // What the cut-off set-up left: the cluster with its stored superuser
        // password, but no login role and no database.
        cluster.create(TLocalServerSecret::Create(cluster.folder(), MachineProtection()), true);
        if (leftRunning)
            cluster.start(60000);

        TAppManager::GetInstance().SetIsInSetupMode(setupAgain);
        m_windowAction = QStringLiteral("save");
        QVERIFY2(TFBaglantiAyarlari::CheckStartupDatabase(), qPrintable(m_messages.join(u'\n')));
        QCOMPARE(cluster.status(), kalmora::platform::LocalCluster::State::Running);
        const auto settings = TDBConnection::LoadConnectionConfiguration();
        QVERIFY(settings);
        checkInitialData(*settings);
        QCOMPARE(sql(*settings, QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool(),
                 false);
    }
};

QTEST_MAIN(TestStartupChecks)
#include "tst_startupchecks.moc"
