/*
 * Checks how connection settings are read from and written to files, how passwords in them are
 * protected, and how they become connection strings and endpoints. The deployment settings and the
 * machine key behind them are covered too. initTestCase first points an environment variable at a
 * deployment file in a temporary folder, and the settings classes take their values through it. Qt
 * Test runs the slots in declaration order, and the order matters: shippedDeploymentValues stores
 * the generated password in m_shipped, which later slots compare against. Slots that redirect an
 * environment variable restore it before comparing, because a failed comparison returns at once
 * and would leave the change to the slots after it.
 */
#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DeploymentSettings.h"
#include "db/connection/MachineProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// One object serves all slots, so files written by one slot are still there for the next; the
// slots therefore use file names of their own. m_shipped is empty until shippedDeploymentValues
// has run, so the slots that use it depend on that one.
class TestConnectionConfiguration : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // This run's secret, made in the temporary data folder on first use.
    QString m_shipped;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Makes a new object on each call, all over the same key file. A value protected through one
    // object and opened through another therefore shows that the key comes from the file and not
    // from the object. This file is not the one DeploymentSettings names, which lies under the
    // data folder.
    MachineProtection protection() const { return MachineProtection(path(QStringLiteral("keys/machine.key"))); }
    // Returns void because QVERIFY leaves the function with a plain return. The bytes go out
    // unchanged, so a "\r\n" in a test text reaches the file as it stands.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Gives an empty array when the file cannot be opened. A check that some text is absent would
    // pass on that alone, so the slots making such a check also look for text that must be present
    // or load the file again.
    QByteArray readFile(const QString &name)
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Qt Test calls this once before the other slots and skips them if it fails, so no slot runs
    // without the redirected data folder.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Keep the data folder and key file of this run inside the temporary folder.
        const QString ini = path(QStringLiteral("deployment.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The data folder is given as a full path and the key file as a relative one on purpose:
        // shippedDeploymentValues expects the relative path to be resolved against the data
        // folder, giving data/keys/machine.key.
        f.write(QStringLiteral("[Database]\nDataFolder=%1\nMachineKeyFile=keys/machine.key\n")
                    .arg(path(QStringLiteral("data")))
                    .toUtf8());
        f.close();
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini));
    }

    // No password is built in: the first use makes a random one of the
    // data folder's, private to the user, and every later use reads it.
    void shippedDeploymentValues()
    {
        const QString file = path(QStringLiteral("data/instance-password"));
        QCOMPARE(DeploymentSettings::InstanceSecretFile(), file);
        // Asking for the path must not create the file. This holds only before the first
        // DefaultInstancePassword call of the run, so a slot that needs the password cannot be
        // placed ahead of this one.
        QVERIFY(!QFileInfo::exists(file));
        m_shipped = DeploymentSettings::DefaultInstancePassword();
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{32}$")).match(m_shipped).hasMatch(), qPrintable(m_shipped));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        // st_mode also holds the file type, so the mask keeps just the permission bits: 0100600
        // for a regular file becomes 0600.
        QCOMPARE(int(st.st_mode & 0777), 0600);
        // A second call has to return the stored password, not another random one; otherwise an
        // instance set up with the first could not be opened later.
        QCOMPARE(DeploymentSettings::DefaultInstancePassword(), m_shipped);
        // Hidden files are listed as well, so a dot file left over from making the password would
        // fail the comparison. Subfolders are not listed.
        QCOMPARE(QDir(path(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("instance-password")});
        QCOMPARE(DeploymentSettings::DataFolder(), path(QStringLiteral("data")));
        QCOMPARE(DeploymentSettings::MachineKeyFile(), path(QStringLiteral("data/keys/machine.key")));
    }

    // The installed package's key is each user's own.
    void machineKeyOfEachUser()
    {
        const QByteArray before = qgetenv("KALMORA_DEPLOYMENT");
        const QString ini = path(QStringLiteral("per-user.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Database]\nMachineKeyFile=~/.config/Kalmora/machine.key\n");
        // The settings are read while f is still in scope, so the text has to be flushed to disk
        // here and not by the destructor.
        f.close();
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini));
        const QString key = DeploymentSettings::MachineKeyFile();
        qputenv("KALMORA_DEPLOYMENT", before);
        QCOMPARE(key, QDir::homePath() + QStringLiteral("/.config/Kalmora/machine.key"));
    }

    // A value the run's file lacks comes from the installation's file; the
    // suite names one that cannot exist, so a machine with the package
    // installed gives its tests nothing (its login and password least of all).
    void installationFileOfTheRun()
    {
        const QByteArray before = qgetenv("KALMORA_INSTALLATION_DEPLOYMENT");
        // A precondition of the slot and not a result: the variable must name a file, and that
        // file must not exist.
        QVERIFY2(!before.isEmpty() && !QFileInfo::exists(QString::fromLocal8Bit(before)),
                 "the harness names no installation file");
        // Neither file supplies the value at this point: the run's own file has no such line and
        // the installation's file is missing. The result is an empty text, not an error.
        QCOMPARE(DeploymentSettings::Value(QStringLiteral("DefaultInstancePassword")), QString());
        writeFile(QStringLiteral("installed.ini"), "[Database]\nDefaultInstancePassword=kurulu\n");
        qputenv("KALMORA_INSTALLATION_DEPLOYMENT", QFile::encodeName(path(QStringLiteral("installed.ini"))));
        const QString installed = DeploymentSettings::Value(QStringLiteral("DefaultInstancePassword"));
        qputenv("KALMORA_INSTALLATION_DEPLOYMENT", before);
        QCOMPARE(installed, QStringLiteral("kurulu"));
        // With the variable restored, the password comes from the data folder again, so the value
        // read from the installation's file a moment ago was not kept.
        QCOMPARE(DeploymentSettings::DefaultInstancePassword(), m_shipped);
    }

    // A file with a single member is accepted and the gaps are filled: the user becomes "sa" and
    // the password the data folder's own. Provider and database have no default and stay empty, so
    // the result is recognised as the instance but is not valid.
    void onlyServerMember()
    {
        writeFile(QStringLiteral("kalmora.json"), "{\"ServerAddress\":\"ECZANE\\\\KALMORA\"}\r\n");
        auto c = TConnectionConfiguration::LoadFromFile(path(QStringLiteral("kalmora.json")), protection());
        QVERIFY(c);
        QCOMPARE(c->ServerAddress(), QStringLiteral("ECZANE\\KALMORA"));
        QCOMPARE(c->Username(), QStringLiteral("sa"));
        QCOMPARE(c->Password(), m_shipped);
        QVERIFY(c->IsKalmoraInstance());
        QVERIFY(!c->IsValid());
        QVERIFY(c->ProviderName().isEmpty());
        QVERIFY(c->DatabaseName().isEmpty());
    }

    // The default password never reaches the file: it is saved as an empty text, and loading turns
    // the empty text back into the default. The comparison is of whole bytes, so it also fixes the
    // member order, the missing blanks and the single line feed at the end.
    void defaultPasswordWrittenEmpty()
    {
        TConnectionConfiguration c(QStringLiteral("SQL Server"), QStringLiteral("Kalmora"),
                                   QStringLiteral("ECZANE\\KALMORA"), QString(), QString());
        const QString file = path(QStringLiteral("default.json"));
        c.SaveToFile(file, protection());
        QCOMPARE(readFile(QStringLiteral("default.json")),
                 QByteArray("{\"ProviderName\":\"SQL Server\",\"DatabaseName\":\"Kalmora\",\"ServerAddress\":"
                            "\"ECZANE\\\\KALMORA\",\"Username\":\"sa\",\"Password\":\"\"}\n"));
        auto back = TConnectionConfiguration::LoadFromFile(file, protection());
        QCOMPARE(back->Password(), m_shipped);
        QVERIFY(back->IsKalmoraInstance());
        QVERIFY(back->IsValid());
    }

    void otherPasswordIsProtected()
    {
        // The secret mixes a semicolon, a quote and Turkish letters, so it only survives the round
        // trip if escaping and encoding are both right.
        const QString secret = QStringLiteral("Gizli;Şifre\"1");
        TConnectionConfiguration c(QStringLiteral("SQL Server"), QStringLiteral("Kalmora"),
                                   QStringLiteral("10.0.0.5,5433"), QStringLiteral("eczaci"), secret);
        const QString file = path(QStringLiteral("protected.json"));
        c.SaveToFile(file, protection());
        const QByteArray text = readFile(QStringLiteral("protected.json"));
        QVERIFY(text.contains("\"Username\":\"eczaci\""));
        QVERIFY(text.contains("\"Password\":\"KMP1:"));
        // Looks for the plain ASCII start of the secret, which would have the same bytes in UTF-8
        // and in Windows-1254.
        QVERIFY(!text.contains("Gizli"));

        auto back = TConnectionConfiguration::LoadFromFile(file, protection());
        QCOMPARE(back->Password(), secret);
        QCOMPARE(back->Username(), QStringLiteral("eczaci"));
        QVERIFY(!back->IsKalmoraInstance());

        // The save above needed the key, so the key file exists by now, and it has to be readable
        // by its owner alone.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(protection().KeyFile()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }

    // A password without the "KMP1:" mark is taken as it is written. The unknown member "Extra"
    // and the line break between members do not disturb loading.
    void plainPasswordOfOlderFile()
    {
        writeFile(QStringLiteral("plain.json"),
                  "{\"ProviderName\":\"SQL Server\",\"DatabaseName\":\"Kalmora\",\r\n\"ServerAddress\":\"PC\","
                  "\"Username\":\"sa\",\"Password\":\"eskiSifre\",\"Extra\":\"x\"}\r\n");
        auto c = TConnectionConfiguration::LoadFromFile(path(QStringLiteral("plain.json")), protection());
        QCOMPARE(c->Password(), QStringLiteral("eskiSifre"));
        QVERIFY(c->IsValid());
        // The next save writes it protected.
        c->SaveToFile(path(QStringLiteral("plain.json")), protection());
        QVERIFY(!readFile(QStringLiteral("plain.json")).contains("eskiSifre"));
        QCOMPARE(TConnectionConfiguration::LoadFromFile(path(QStringLiteral("plain.json")), protection())->Password(),
                 QStringLiteral("eskiSifre"));
    }

    // The value is made under a second key file, so this run's key cannot open it, and that must
    // raise an exception with a text. A value that was never protected is a different case: it
    // gives nullopt, which lets a caller tell a plain password from one it cannot open.
    void protectedValueOfAnotherComputer()
    {
        MachineProtection other(path(QStringLiteral("other/machine.key")));
        const QString foreign = other.Protect(QStringLiteral("x"));
        try {
            protection().Unprotect(foreign);
            QFAIL("a value protected under another key was opened");
        } catch (const Exception &e) {
            QVERIFY(!e.Message().isEmpty());
        }
        QCOMPARE(protection().Unprotect(QStringLiteral("düz")), std::nullopt);
    }

    // Protect comes first because it makes the key file; only then can its permissions be
    // loosened. The same object must then refuse its own value, so the permissions have to be
    // looked at on use and not just when the key is made.
    void keyFileOpenToOthersIsRefused()
    {
        MachineProtection p(path(QStringLiteral("loose/machine.key")));
        const QString value = p.Protect(QStringLiteral("x"));
        QVERIFY(QFile::setPermissions(p.KeyFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QVERIFY_THROWS_EXCEPTION(Exception, p.Unprotect(value));
    }

    // Three ways to be wrong: no JSON at all, valid JSON whose top level is not an object, and an
    // object that breaks off in the middle of a text. All of them must end in the same message.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not json") << QByteArray("ProviderName=SQL Server");
        QTest::newRow("array") << QByteArray("[\"SQL Server\"]");
        QTest::newRow("cut off") << QByteArray("{\"ProviderName\":\"SQL");
    }
    void badFiles()
    {
        QFETCH(QByteArray, text);
        writeFile(QStringLiteral("bad.json"), text);
        try {
            TConnectionConfiguration::LoadFromFile(path(QStringLiteral("bad.json")), protection());
            // QFAIL records the failure and returns from the slot, so it does not end up in the
            // handler below.
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Bağlantı Ayarları Hatalı!"));
        }
    }

    // A path that exists but cannot be read is an error, unlike a path that does not exist, for
    // which LoadFromFile returns null (see emptyAndMissingFiles).
    void unreadableFile()
    {
        // A folder in place of the file cannot be read, even by root.
        QVERIFY(QDir().mkpath(path(QStringLiteral("folder.json"))));
        try {
            TConnectionConfiguration::LoadFromFile(path(QStringLiteral("folder.json")), protection());
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Bağlantı Ayarları Hatalı!"));
        }
    }

    // A file holding just a line end counts as empty, not as broken JSON: it gives a configuration
    // with the default user and no server. A missing file gives a null pointer, so callers must
    // test the result before using it.
    void emptyAndMissingFiles()
    {
        writeFile(QStringLiteral("empty.json"), "\r\n");
        auto c = TConnectionConfiguration::LoadFromFile(path(QStringLiteral("empty.json")), protection());
        QVERIFY(c);
        QVERIFY(c->ServerAddress().isEmpty());
        QCOMPARE(c->Username(), QStringLiteral("sa"));
        QVERIFY(!TConnectionConfiguration::LoadFromFile(path(QStringLiteral("yok.json")), protection()));
    }

    // The file is stored in Windows-1254, where Ş is the single byte DE and İ the single byte DD,
    // while UTF-8 would need two bytes for each. The raw bytes are checked first, since a round
    // trip alone would also pass with another encoding.
    void turkishTextInCodePage()
    {
        TConnectionConfiguration c(QStringLiteral("SQL Server"), QStringLiteral("Kalmora"),
                                   QStringLiteral("ŞİRKET\\KALMORA"), QStringLiteral("sa"), QString());
        c.SaveToFile(path(QStringLiteral("tr.json")), protection());
        const QByteArray bytes = readFile(QStringLiteral("tr.json"));
        QVERIFY(bytes.contains(TextCodec::toWindows1254(QStringLiteral("ŞİRKET"))));
        QCOMPARE(TConnectionConfiguration::LoadFromFile(path(QStringLiteral("tr.json")), protection())->ServerAddress(),
                 QStringLiteral("ŞİRKET\\KALMORA"));
    }

    // A text the code page cannot hold would come back as '?': it is refused
    // with the field named, and the file already there stays as it was.
    void codePageRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // The list at the end names each missing character once, in the order it first appears:
        // "ЕЦЗАНЕ" has six letters but gives the five "Е Ц З А Н", as its first letter comes back
        // at the end.
        const QString tail = QStringLiteral(" Türkçe Windows karakter kümesinde (Windows-1254) olmayan karakter "
                                            "içeriyor: %1\r\nBu karakterler bağlantı ayarlarına yazılamaz.");
        QTest::newRow("database") << "database" << "eczane_Ωμέγα" << "Veritabanı adı" + tail.arg("Ω μ έ γ α");
        QTest::newRow("server") << "server" << "ЕЦЗАНЕ\\KALMORA" << "Sunucu adresi" + tail.arg("Е Ц З А Н");
        // The emoji takes two UTF-16 units in a QString, yet it must be reported as one character.
        QTest::newRow("user") << "user" << "eczacı_😀" << "Kullanıcı adı" + tail.arg("😀");
        // An empty error marks the row whose save has to succeed; the euro sign belongs to the
        // code page too.
        QTest::newRow("Turkish letters fit") << "database" << "Eczane_İĞŞÇÖÜığşçöü_€" << "";
    }
    void codePageRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        TConnectionConfiguration c(QStringLiteral("SQL Server"), QStringLiteral("Kalmora"), QStringLiteral("PC\\KALMORA"),
                                   QStringLiteral("eczaci"), QStringLiteral("parola"));
        if (field == QLatin1String("database"))
            c.SetDatabaseName(text);
        else if (field == QLatin1String("server"))
            c.SetServerAddress(text);
        else
            c.SetUsername(text);
        const QString file = path(QStringLiteral("codepage.json"));
        // Puts known content in place before each row, so that the handler can tell whether a
        // refused save touched the file.
        writeFile(QStringLiteral("codepage.json"), "{\"DatabaseName\":\"onceki\"}\n");
        try {
            c.SaveToFile(file, protection());
            QVERIFY2(error.isEmpty(), "no error raised");
            const auto back = TConnectionConfiguration::LoadFromFile(file, protection());
            QCOMPARE(back->DatabaseName(), c.DatabaseName());
        } catch (const Exception &e) {
            // Also covers the row that should fit: an exception there fails, because its message
            // differs from the empty expected text.
            QCOMPARE(e.Message(), error);
            QCOMPARE(readFile(QStringLiteral("codepage.json")), QByteArray("{\"DatabaseName\":\"onceki\"}\n"));
        }
    }

    void connectionString()
    {
        TConnectionConfiguration c(QStringLiteral("SQL Server"), QStringLiteral("Kalmora"),
                                   QStringLiteral("PC\\KALMORA"), QString(), QStringLiteral("a;b\"c"));
        const QString s = c.GetConnectionString();
        // The password contains a semicolon and a quote, so it is wrapped in quotes and the inner
        // quote is doubled: a;b"c becomes "a;b""c". The empty user name turns into "sa".
        QCOMPARE(s, QStringLiteral("Provider Name=SQL Server;Data Source=PC\\KALMORA;Database =Kalmora;"
                                   "User ID=sa;Password=\"a;b\"\"c\";"));
        const auto pairs = TConnectionConfiguration::ParseConnectionString(s);
        // The key is written as "Database " with a blank before the equals sign but is found as
        // "database", so parsing trims the keys and lowers their case.
        QCOMPARE(pairs.value(QStringLiteral("database")), QStringLiteral("Kalmora"));
        QCOMPARE(pairs.value(QStringLiteral("password")), QStringLiteral("a;b\"c"));
        QCOMPARE(pairs.value(QStringLiteral("data source")), QStringLiteral("PC\\KALMORA"));
        // The copy changes the database to "postgres", which a PostgreSQL server normally has from
        // the start, and keeps the password.
        QCOMPARE(c.MasterCopy()->DatabaseName(), QStringLiteral("postgres"));
        QCOMPARE(c.MasterCopy()->Password(), QStringLiteral("a;b\"c"));
    }

    void isLocalDatabase_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("local");
        QTest::newRow("own name") << QHostInfo::localHostName() + QStringLiteral("\\KALMORA") << true;
        QTest::newRow("own name other case") << QHostInfo::localHostName().toUpper() << true;
        QTest::newRow("loopback") << QStringLiteral("127.0.0.1") << true;
        QTest::newRow("other computer") << QStringLiteral("BASKABILGISAYAR\\KALMORA") << false;
        QTest::newRow("other address") << QStringLiteral("192.0.2.44") << false;
        QTest::newRow("socket folder") << QStringLiteral("/run/kalmora") << true;
    }
    void isLocalDatabase()
    {
        QFETCH(QString, server);
        QFETCH(bool, local);
        TConnectionConfiguration c;
        c.SetServerAddress(server);
        QCOMPARE(c.IsLocalDatabase(), local);
    }

    void resolveServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("local instance") << QHostInfo::localHostName() + QStringLiteral("\\KALMORA")
                                        << path(QStringLiteral("data/KALMORA")) << 5432;
        QTest::newRow("remote instance") << QStringLiteral("ANAMAKINE\\KALMORA") << QStringLiteral("ANAMAKINE") << 5432;
        QTest::newRow("address and port") << QStringLiteral("10.1.2.3,6543") << QStringLiteral("10.1.2.3") << 6543;
        QTest::newRow("socket folder") << QStringLiteral("/tmp/pg,5999") << QStringLiteral("/tmp/pg") << 5999;
    }
    void resolveServer()
    {
        QFETCH(QString, server);
        QFETCH(QString, host);
        QFETCH(int, port);
        const TServerEndpoint e = TConnectionConfiguration::ResolveServer(server);
        QCOMPARE(e.Host, host);
        QCOMPARE(e.Port, port);
    }

    // Both markers receive the password, but only the one after "pwd=" is removed. The lower-case
    // form is left alone, so the match depends on case.
    void clearKalmoraPass()
    {
        QCOMPARE(TConnectionConfiguration::ClearKalmoraPass(QStringLiteral("pwd=%1;x=%1").arg(m_shipped)),
                 QStringLiteral("pwd=;x=%1").arg(m_shipped));
        QCOMPARE(TConnectionConfiguration::ClearKalmoraPass(m_shipped.toLower() + u'x'), m_shipped.toLower() + u'x');
    }

    // A secret file others may read, or a link, is not used; an
    // installation's own password comes before the file.
    void unsafeOrConfiguredSecret_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("expected");
        // An empty expected text means that no password is returned: a file that fails the check
        // is neither used nor replaced by a new random one.
        QTest::newRow("readable by the group") << QByteArray() << 0640 << false << QString();
        QTest::newRow("readable by everyone") << QByteArray() << 0644 << false << QString();
        // The file behind the link has mode 0600, so the link itself is the only reason for
        // refusing it.
        QTest::newRow("a link") << QByteArray() << 0600 << true << QString();
        QTest::newRow("private") << QByteArray() << 0600 << false << QStringLiteral("DosyadakiParola1");
        // The secret file is readable by everyone in this row, which shows that a configured
        // password is taken without regard to the file.
        QTest::newRow("configured") << QByteArray("DefaultInstancePassword=KurulumunParolasi\n") << 0644 << false
                                    << QStringLiteral("KurulumunParolasi");
    }
    void unsafeOrConfiguredSecret()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, mode);
        QFETCH(bool, link);
        QFETCH(QString, expected);
        // Each row gets a folder of its own, so the password file behind m_shipped is not touched.
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("veri"));
        QVERIFY(QDir().mkpath(data));
        const QString real = dir.filePath(link ? QStringLiteral("gercek") : QStringLiteral("veri/instance-password"));
        QFile f(real);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The line end is not part of the password: the "private" row expects the text without it.
        f.write("DosyadakiParola1\n");
        f.close();
        QVERIFY(QFile::setPermissions(real, QFileDevice::Permissions()));
        // chmod sets the exact bits, whereas the mode of a newly created file also depends on the
        // process's umask.
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), mode_t(mode)), 0);
        if (link)
            QVERIFY(QFile::link(real, data + QStringLiteral("/instance-password")));
        const QString iniFile = dir.filePath(QStringLiteral("deployment.ini"));
        QFile i(iniFile);
        QVERIFY(i.open(QIODevice::WriteOnly));
        // The row's text follows DataFolder directly and so falls into the same [Database]
        // section.
        i.write("[Database]\nDataFolder=" + QFile::encodeName(data) + "\n" + ini);
        i.close();
        const QByteArray before = qgetenv("KALMORA_DEPLOYMENT");
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(iniFile));
        const QString got = DeploymentSettings::DefaultInstancePassword();
        qputenv("KALMORA_DEPLOYMENT", before);
        QCOMPARE(got, expected);
    }
};

// Starts a QCoreApplication without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestConnectionConfiguration)
#include "tst_connectionconfiguration.moc"
