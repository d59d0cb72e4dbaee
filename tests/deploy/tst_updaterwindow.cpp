// "Kalmora Güncelleme" and kalmora-updater on a temporary install root: the
// rows of the waiting release, the install run as a child without freezing
// the window, "KAPAT" after a success, "YENİDEN DENE" with the reason after a
// refusal, and the start-up check's exit codes.
#include "ReleaseFixture.h"

#include "deploy/ReleaseInstaller.h"
#include "deploy/forms/FUpdater.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace kalmora::test;

class TestUpdaterWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    TestKey m_key = TestKey::make();
    QString m_root, m_upgrade;

    // The signer is a parameter so that a test can offer a sound release under a key the settings
    // do not name.
    void offer(const TestRelease &r, const TestKey &signer)
    {
        QDir(m_upgrade).removeRecursively();
        QVERIFY(QDir().mkpath(m_upgrade));
        ::chmod(QFile::encodeName(m_upgrade).constData(), 02770);
        r.writeTo(m_upgrade, signer);
    }
    QStringList installCommand() const
    {
        // The program comes first and its arguments follow; the window runs this as its child
        // process.
        return {KALMORA_UPDATER_PROGRAM, "--install", "--root", m_root, "--upgrade-folder", m_upgrade};
    }
    int check()
    {
        QProcess p;
        p.start(KALMORA_UPDATER_PROGRAM, {"--check", "--root", m_root, "--upgrade-folder", m_upgrade});
        // False both when the program can't be started and when it runs past 60 seconds. -1
        // matches none of the expected codes, so either case fails the test.
        if (!p.waitForFinished(60000))
            return -1;
        return p.exitCode();
    }

private slots:
    void initTestCase()
    {
        const QString ini = m_dir.path() + "/kalmora-deployment.ini";
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Database]\nReleasePublicKey=" + m_key.publicKey + "\n");
        f.close();
        // Child processes inherit the environment, so this must be set before the first one
        // starts.
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini));
    }
    void init()
    {
        m_root = m_dir.path() + "/root";
        m_upgrade = m_dir.path() + "/guncelleme";
        QDir(m_root).removeRecursively();
        QVERIFY(QDir().mkpath(m_root));
        offer(TestRelease::standard("1.0.0.0"), m_key);
        Deploy::TReleaseInstaller(m_root, m_key.publicKey).Install(m_upgrade);
    }

    void checkTellsWhatWaits()
    {
        QCOMPARE(check(), 3); // the installed release itself: nothing newer
        offer(TestRelease::standard("1.1.0.0"), m_key);
        // 0 means a newer release is waiting and passed the checks.
        QCOMPARE(check(), 0);
        offer(TestRelease::standard("1.2.0.0"), TestKey::make());
        QCOMPARE(check(), 1);
        QDir(m_upgrade).removeRecursively();
        QVERIFY(QDir().mkpath(m_upgrade));
        // An empty folder gives the same 3 as an equal version, so neither looks like an error.
        QCOMPARE(check(), 3);
    }

    // Settings others may write could pin a key of their own: refused.
    void unsafeSettingsAreRefused()
    {
        // A newer release with a good signature, so the settings file is the one thing left to
        // object to.
        offer(TestRelease::standard("1.1.0.0"), m_key);
        const QString ini = qEnvironmentVariable("KALMORA_DEPLOYMENT");
        QVERIFY(QFile::setPermissions(ini, QFile::permissions(ini) | QFileDevice::WriteOther));
        QProcess p;
        p.start(KALMORA_UPDATER_PROGRAM, {"--install", "--root", m_root, "--upgrade-folder", m_upgrade});
        QVERIFY(p.waitForFinished(60000));
        // Restored before the results are checked, because a failing check returns at once and the
        // other tests use the same file.
        QVERIFY(QFile::setPermissions(ini, QFile::permissions(ini) & ~QFileDevice::WriteOther));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("başkaları değiştirebiliyor"));
        QCOMPARE(Deploy::TReleaseInstaller(m_root, m_key.publicKey).CurrentVersion(), QStringLiteral("1.0.0.0"));
    }

    void rowsAreTheChangedFiles()
    {
        TestRelease r = TestRelease::standard("1.1.0.0");
        r.entries[1].data = "updater 1.0.0.0"; // unchanged
        r.entries.append(ArchiveEntry{"yeni.txt", "new"});
        offer(r, m_key);
        Deploy::TReleaseInstaller installer(m_root, m_key.publicKey);
        const auto rows = installer.UpdateRows(installer.Verify(m_upgrade));
        QStringList text;
        for (const auto &row : rows)
            text << row.FileName + u'|' + row.InstalledVersion + u'|' + row.NewVersion;
        // yeni.txt is not in the installed release, so its installed version is empty and two bars
        // stand together.
        QCOMPARE(text, QStringList({"Kalmora|1.0.0.0|1.1.0.0", "lib/libkalmora_common.so|1.0.0.0|1.1.0.0", "yeni.txt||1.1.0.0"}));
    }

    void updateThenClose()
    {
        offer(TestRelease::standard("1.1.0.0"), m_key);
        Deploy::TReleaseInstaller installer(m_root, m_key.publicKey);
        int started = 0;
        // The callback counts its calls and returns true, since ++started is at least 1.
        TFUpdater window(installer.UpdateRows(installer.Verify(m_upgrade)), installCommand(), [&] { return ++started > 0; });
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Kalmora Güncelleme v." KALMORA_FILE_VERSION_TEXT));
        QTableWidget *grid = window.FileListGrid();
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Dosya Adı"));
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Durum"));
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("Bekliyor"));
        QCOMPARE(window.Button_OK()->text(), QStringLiteral("GÜNCELLE"));

        QTest::mouseClick(window.Button_OK(), Qt::LeftButton);
        // The wait keeps the event loop running, which the window needs to learn that its child
        // has ended; a plain sleep would block it.
        QTRY_COMPARE_WITH_TIMEOUT(window.State(), TFUpdater::TState::AllSucceeded, 30000);
        QCOMPARE(window.Button_OK()->text(), QStringLiteral("KAPAT"));
        QCOMPARE(grid->item(2, 3)->text(), QStringLiteral("Başarılı"));
        QCOMPARE(window.ResultLabel()->text(),
                 QStringLiteral("Güncelleme başarılı.\nGüncel uygulama ile çalışmaya devam edebilirsiniz."));
        // This installer was made before the child ran, yet it reports the child's work, so the
        // version is not remembered from construction.
        QCOMPARE(installer.CurrentVersion(), QStringLiteral("1.1.0.0"));
        // Success alone must not start the program; that waits for the click on the same button,
        // now labelled KAPAT.
        QCOMPARE(started, 0);
        QTest::mouseClick(window.Button_OK(), Qt::LeftButton);
        QCOMPARE(started, 1);
        QVERIFY(!window.isVisible());
    }

    void refusalThenRetry()
    {
        offer(TestRelease::standard("1.1.0.0"), m_key);
        Deploy::TReleaseInstaller installer(m_root, m_key.publicKey);
        // The rows are built while the folder is still in order. Its mode changes afterwards, so
        // the refusal has to come from the child's own check.
        TFUpdater window(installer.UpdateRows(installer.Verify(m_upgrade)), installCommand(), [] { return true; });
        window.show();
        // Someone opens the upgrade folder to everybody meanwhile.
        ::chmod(QFile::encodeName(m_upgrade).constData(), 0777);
        QTest::mouseClick(window.Button_OK(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window.State(), TFUpdater::TState::SomeFailed, 30000);
        QCOMPARE(window.Button_OK()->text(), QStringLiteral("YENİDEN DENE"));
        QCOMPARE(window.FileListGrid()->item(0, 3)->text(), QStringLiteral("Başarısız"));
        QVERIFY(window.ResultLabel()->text().startsWith(
            "Güncellenemeyen uyglamalar var.\nTüm terminallerin kapalı olduğundan emin olup yeniden deneyin.\n"));
        // The child's reason reaches the user below the fixed text.
        QVERIFY(window.ResultLabel()->text().contains("herkes yazabiliyor"));
        QCOMPARE(installer.CurrentVersion(), QStringLiteral("1.0.0.0"));

        ::chmod(QFile::encodeName(m_upgrade).constData(), 02770);
        // The same window and command are used again, so a failed run must leave the button and
        // the upgrade folder fit for another try.
        QTest::mouseClick(window.Button_OK(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window.State(), TFUpdater::TState::AllSucceeded, 30000);
        QCOMPARE(window.Button_OK()->text(), QStringLiteral("KAPAT"));
        QCOMPARE(installer.CurrentVersion(), QStringLiteral("1.1.0.0"));
    }
};

// Widgets need a QApplication, which this macro creates; the guiless variant would not.
QTEST_MAIN(TestUpdaterWindow)
#include "tst_updaterwindow.moc"
