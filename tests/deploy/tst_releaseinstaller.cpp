// The updater's engine on a temporary install root: a good signed release
// switches; every bad one leaves the running release as it was and says why.
#include "ReleaseFixture.h"

#include "deploy/ReleaseInstaller.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kalmora::test;
using Deploy::TReleaseInstaller;

class TestReleaseInstaller : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    TestKey m_key = TestKey::make();
    // Set in init(); offer(), currentFile() and expectUntouched() depend on them.
    QString m_root, m_upgrade;

    // A fresh upgrade folder holding the release.
    void offer(const TestRelease &r)
    {
        // Also clears the links and FIFOs an earlier data row put here.
        QDir(m_upgrade).removeRecursively();
        // A failing QVERIFY returns from this helper, not from the test that called it, so the
        // test still runs on.
        QVERIFY(QDir().mkpath(m_upgrade));
        ::chmod(QFile::encodeName(m_upgrade).constData(), 02770);
        r.writeTo(m_upgrade, m_key);
    }
    // Reads through the "current" link, so the answer follows a switch or a rollback without a
    // version in the path.
    QString currentFile(const QString &name) const { return m_root + QStringLiteral("/current/") + name; }
    void expectUntouched(const TReleaseInstaller &installer)
    {
        QCOMPARE(installer.CurrentVersion(), QStringLiteral("1.0.0.0"));
        QCOMPARE(readAll(currentFile("Kalmora")), QByteArray("program 1.0.0.0"));
        const QStringList left = QDir(m_root + "/releases").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(left, QStringList{"1.0.0.0"});
        QVERIFY(!QFileInfo::exists(m_root + "/current.new"));
    }

private slots:
    void init()
    {
        m_root = m_dir.path() + "/root";
        m_upgrade = m_dir.path() + "/guncelleme";
        QDir(m_root).removeRecursively();
        QVERIFY(QDir().mkpath(m_root));
        TReleaseInstaller installer(m_root, m_key.publicKey);
        offer(TestRelease::standard("1.0.0.0"));
        QCOMPARE(installer.Install(m_upgrade), QStringLiteral("1.0.0.0"));
    }

    void goodReleaseSwitchesWholeAndKeepsThePrevious()
    {
        TReleaseInstaller installer(m_root, m_key.publicKey);
        // A program of the old release runs on: its file stays readable.
        const int running = ::open(QFile::encodeName(currentFile("Kalmora")).constData(), O_RDONLY);
        QVERIFY(running >= 0);
        offer(TestRelease::standard("1.1.0.0"));
        // Verify alone must leave the folder usable, as Install reads the same one next.
        QCOMPARE(installer.Verify(m_upgrade).Version, QStringLiteral("1.1.0.0"));
        QCOMPARE(installer.Install(m_upgrade), QStringLiteral("1.1.0.0"));
        QCOMPARE(installer.CurrentVersion(), QStringLiteral("1.1.0.0"));
        QCOMPARE(installer.PreviousVersion(), QStringLiteral("1.0.0.0"));
        // symLinkTarget gives an absolute path even when the link holds a relative one, so either
        // form passes.
        QCOMPARE(QFile::symLinkTarget(m_root + "/current"), m_root + "/releases/1.1.0.0");
        QCOMPARE(readAll(currentFile("Kalmora")), QByteArray("program 1.1.0.0"));
        QCOMPARE(readAll(currentFile("lib/libkalmora_common.so")), QByteArray("library 1.1.0.0"));
        // Program and library come from the same install, so the executable bit has to be set file
        // by file.
        QVERIFY(QFileInfo(currentFile("Kalmora")).isExecutable());
        QVERIFY(!QFileInfo(currentFile("lib/libkalmora_common.so")).isExecutable());
        char buffer[64] = {};
        QCOMPARE(::pread(running, buffer, sizeof buffer - 1, 0), ssize_t(15));
        QCOMPARE(QByteArray(buffer), QByteArray("program 1.0.0.0"));
        ::close(running);
        QCOMPARE(readAll(m_root + "/releases/1.0.0.0/Kalmora"), QByteArray("program 1.0.0.0"));
        QVERIFY(QDir(m_root + "/releases").entryList({"*.partial*"}, QDir::AllEntries).isEmpty());
    }

    void badReleaseLeavesTheRunningOne_data()
    {
        // Faults 0 and 5 to 13 change the release before it is signed, in the switch; faults 1 to
        // 4 and 14 to 18 spoil the folder after offer(). A new row needs its number handled in the
        // right one of the two.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("why");
        QTest::newRow("tampered file") << 0 << "değiştirilmiş";
        QTest::newRow("foreign key") << 1 << "imzası geçersiz";
        QTest::newRow("truncated download") << 2 << "eksik ya da bozuk";
        QTest::newRow("world-writable upgrade folder") << 3 << "herkes yazabiliyor";
        QTest::newRow("symlinked manifest") << 4 << "bağlantı";
        QTest::newRow("downgrade") << 5 << "eski bir sürüme";
        QTest::newRow("same version") << 6 << "yeni değil";
        QTest::newRow("unknown field") << 7 << "bilinmeyen alan";
        QTest::newRow("entry with ..") << 8 << "güvensiz";
        QTest::newRow("absolute entry") << 9 << "güvensiz";
        QTest::newRow("symlink entry") << 10 << "bağlantı";
        QTest::newRow("file not in the manifest") << 11 << "olmayan bir dosya";
        QTest::newRow("file of the manifest missing") << 12 << "eksik";
        QTest::newRow("installed below the minimum") << 13 << "çok eski";
        QTest::newRow("manifest edited after signing") << 14 << "imzası geçersiz";
        QTest::newRow("symlinked upgrade folder") << 15 << "bağlantı";
        // The folder is writable by its group: a FIFO there must not hold the updater.
        QTest::newRow("manifest is a FIFO") << 16 << "düz bir dosya değil";
        QTest::newRow("signature is a FIFO") << 17 << "düz bir dosya değil";
        QTest::newRow("archive is a FIFO") << 18 << "düz bir dosya değil";
    }
    void badReleaseLeavesTheRunningOne()
    {
        QFETCH(int, fault);
        QFETCH(QString, why);
        TestRelease r = TestRelease::standard("1.1.0.0");
        QString upgrade = m_upgrade;
        QString fifo;
        switch (fault) {
        case 0: // the archive holds another file than the one signed
            // The digest listed for the library is that of "something else", while the archive
            // keeps its usual content. The manifest is signed as it stands, so the signature can't
            // be what refuses it.
            r.manifestFiles = {{"Kalmora", sha256("program 1.1.0.0")},
                               {"kalmora-updater", sha256("updater 1.1.0.0")},
                               {"lib/libkalmora_common.so", sha256("something else")}};
            break;
        case 5: r = TestRelease::standard("0.9.0.0"); break;
        case 6: r = TestRelease::standard("1.0.0.0"); break;
        case 7: r.extraFields.insert("postInstall", "rm -rf /"); break;
        case 8: r.entries.append(ArchiveEntry{"../escape", "x"}); break;
        case 9: r.entries.append(ArchiveEntry{"/etc/escape", "x"}); break;
        // 0120777 is the Unix mode of a symbolic link (0120000) with permissions 0777; for such an
        // entry the data is the link's target.
        case 10: r.entries.append(ArchiveEntry{"lib/link", "/etc/shadow", 0120777}); break;
        // Leaves the library out of the list although the archive still carries it. Fault 12 is
        // the reverse: "Extra" is listed but has no entry.
        case 11: r.manifestFiles = {{"Kalmora", sha256("program 1.1.0.0")}, {"kalmora-updater", sha256("updater 1.1.0.0")}};
            break;
        case 12: r.manifestFiles = {{"Kalmora", sha256("program 1.1.0.0")}, {"kalmora-updater", sha256("updater 1.1.0.0")},
                                    {"lib/libkalmora_common.so", sha256("library 1.1.0.0")}, {"Extra", sha256("x")}};
            break;
        case 13: r.minimumVersion = "1.0.5"; break;
        default: break;
        }
        // Comes after the switch so that the signature covers the changes made there.
        offer(r);
        if (fault == 1) {
            const TestKey other = TestKey::make();
            // Writes the same release again under the same names, now signed by a key the
            // installer was not given.
            r.writeTo(m_upgrade, other);
        } else if (fault == 2) {
            QFile f(m_upgrade + u'/' + r.archiveName());
            // Half the archive is cut off; manifest and signature stay whole, so the fault shows
            // in the archive.
            QVERIFY(f.resize(f.size() / 2));
        } else if (fault == 3) {
            ::chmod(QFile::encodeName(m_upgrade).constData(), 0777);
        } else if (fault == 4) {
            const QString real = m_dir.path() + "/elsewhere.json";
            // The data rows share m_dir, and QFile::rename does not overwrite an existing file.
            QFile::remove(real);
            QVERIFY(QFile::rename(m_upgrade + "/release.json", real));
            // The link leads to the unchanged signed manifest, so its content gives no ground for
            // refusal; being a link does.
            QVERIFY(QFile::link(real, m_upgrade + "/release.json"));
        } else if (fault == 14) {
            QByteArray json = readAll(m_upgrade + "/release.json");
            json.replace("\"minimumVersion\": \"0.1\"", "\"minimumVersion\": \"0.2\"");
            QFile f(m_upgrade + "/release.json");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(json);
        } else if (fault >= 16 && fault <= 18) {
            fifo = m_upgrade + u'/'
                + (fault == 16 ? Deploy::TReleaseManifest::ManifestFileName
                               : fault == 17 ? Deploy::TReleaseManifest::SignatureFileName : r.archiveName());
            // The regular file has to go first, since mkfifo fails on a name that exists.
            QVERIFY(QFile::remove(fifo));
            QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0660) == 0);
        } else if (fault == 15) {
            // The folder behind the link is a good one. Install gets this path instead of
            // m_upgrade, so the link itself is what is refused.
            upgrade = m_dir.path() + "/linked";
            QFile::remove(upgrade);
            QVERIFY(QFile::link(m_upgrade, upgrade));
        }
        // An updater that waits at the FIFO is freed after a while (a
        // writer opens and closes it), so the test fails instead of hanging.
        std::atomic<bool> bitti{false}, takildi{false};
        // Waits up to 1000 × 10 ms, about 10 seconds, and ends early once bitti is set. It reads
        // fifo by reference, so fifo must not change after this point.
        std::thread bekci([&] {
            for (int i = 0; i < 1000 && !bitti; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // In rows without a FIFO the name is empty and the thread ends here.
            while (!bitti && !fifo.isEmpty()) {
                // A non-blocking open for writing fails while no reader has the FIFO open. Success
                // therefore proves that somebody is at the reading end; the open releases a reader
                // blocked in its own open, and the close gives it end of file.
                const int w = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                if (w >= 0) {
                    takildi = true;
                    ::close(w);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        TReleaseInstaller installer(m_root, m_key.publicKey);
        QString hata;
        try {
            installer.Install(upgrade);
        } catch (const Deploy::EDeployError &e) {
            hata = e.Message();
        }
        // Must be set before the join: in a FIFO row the thread loops until it sees this.
        bitti = true;
        bekci.join();
        // Checked before the message, because an updater freed from the FIFO may then refuse for
        // some other reason and hide the wait.
        QVERIFY2(!takildi, "the updater waited at the FIFO");
        QVERIFY2(!hata.isEmpty(), "the release was installed");
        QVERIFY2(hata.contains(why), qPrintable(hata));
        expectUntouched(installer);
        // "../escape" unpacked straight into m_root or m_upgrade would land here. From a folder
        // under releases/ it would land in releases/, where expectUntouched() sees it.
        QVERIFY(!QFileInfo::exists(m_dir.path() + "/escape"));
    }

    // Killed after staging, before the switch: the old release runs; the
    // next run clears the leftovers and finishes.
    void crashBeforeTheSwitch()
    {
        offer(TestRelease::standard("1.1.0.0"));
        {
            TReleaseInstaller installer(m_root, m_key.publicKey);
            // The hook throws in place of a kill. Unlike a kill, an exception runs destructors on
            // its way out, so the leftovers of a real crash are made by hand below.
            installer.BeforeSwitch = [] { throw Deploy::EDeployError("crash"); };
            QVERIFY_THROWS_EXCEPTION(Deploy::EDeployError, installer.Install(m_upgrade));
            QCOMPARE(installer.CurrentVersion(), QStringLiteral("1.0.0.0"));
            QCOMPARE(readAll(currentFile("Kalmora")), QByteArray("program 1.0.0.0"));
        }
        // A half-unpacked folder and a stray link, as a power cut leaves them.
        QVERIFY(QDir().mkpath(m_root + "/releases/1.1.0.0.partial/lib"));
        // The relative target is resolved from the link's own folder, m_root.
        QVERIFY(QFile::link("releases/1.1.0.0.partial", m_root + "/current.new"));
        // A new installer without the hook, as the next run of the program would have. The upgrade
        // folder is the one the failed attempt used, so that attempt must not have consumed it.
        TReleaseInstaller installer(m_root, m_key.publicKey);
        QCOMPARE(installer.Install(m_upgrade), QStringLiteral("1.1.0.0"));
        QCOMPARE(readAll(currentFile("Kalmora")), QByteArray("program 1.1.0.0"));
        QVERIFY(!QFileInfo::exists(m_root + "/releases/1.1.0.0.partial"));
        // Asks about the link itself: its target is gone by now, and exists() follows links, so it
        // would miss a dangling one.
        QVERIFY(!QFileInfo(m_root + "/current.new").isSymLink());
    }

    // No upgrade folder at all: nothing waits (not a refusal to tell at
    // every start); the running release stays.
    void missingUpgradeFolderIsNothingWaiting()
    {
        QVERIFY(QDir(m_upgrade).removeRecursively());
        TReleaseInstaller installer(m_root, m_key.publicKey);
        // A class of its own lets a caller tell this case from a refusal. The macro also accepts
        // derived classes, so the looser check on Install leaves the exact type open.
        QVERIFY_THROWS_EXCEPTION(Deploy::ENothingNewer, installer.Verify(m_upgrade));
        QVERIFY_THROWS_EXCEPTION(Deploy::EDeployError, installer.Install(m_upgrade));
        expectUntouched(installer);
    }

    void rollbackSwitchesBackAndForth()
    {
        TReleaseInstaller installer(m_root, m_key.publicKey);
        // After the first install there is no previous release to go back to, so Rollback throws
        // and the current one stays.
        QVERIFY_THROWS_EXCEPTION(Deploy::EDeployError, installer.Rollback());
        QCOMPARE(installer.CurrentVersion(), QStringLiteral("1.0.0.0"));
        offer(TestRelease::standard("1.1.0.0"));
        installer.Install(m_upgrade);
        installer.Rollback();
        QCOMPARE(installer.CurrentVersion(), QStringLiteral("1.0.0.0"));
        QCOMPARE(installer.PreviousVersion(), QStringLiteral("1.1.0.0"));
        QCOMPARE(readAll(currentFile("Kalmora")), QByteArray("program 1.0.0.0"));
        installer.Rollback();
        QCOMPARE(installer.CurrentVersion(), QStringLiteral("1.1.0.0"));
    }

    void manifestReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("good");
        // A SHA-256 digest is 32 bytes, 64 hex digits, so this one is well formed although it
        // matches no file. The bad JSON rows each differ from the good one in a single field.
        const QByteArray digest(64, 'a');
        QTest::newRow("good") << QByteArray(R"({"version":"2.0","minimumVersion":"1.0","archive":"a.zip","archiveSha256":")"
                                            + digest + R"(","files":{"x":")" + digest + R"("}})")
                              << true;
        QTest::newRow("bad version") << QByteArray(R"({"version":"2.0-rc","minimumVersion":"1.0","archive":"a.zip","archiveSha256":")"
                                                   + digest + R"(","files":{"x":")" + digest + R"("}})")
                                     << false;
        // The archive must be a bare file name; a path could lead out of the upgrade folder.
        QTest::newRow("archive in a folder") << QByteArray(R"({"version":"2.0","minimumVersion":"1.0","archive":"../a.zip","archiveSha256":")"
                                                           + digest + R"(","files":{"x":")" + digest + R"("}})")
                                             << false;
        QTest::newRow("short digest") << QByteArray(R"({"version":"2.0","minimumVersion":"1.0","archive":"a.zip","archiveSha256":"abc","files":{"x":")"
                                                    + digest + R"("}})")
                                      << false;
        QTest::newRow("no files") << QByteArray(R"({"version":"2.0","minimumVersion":"1.0","archive":"a.zip","archiveSha256":")"
                                                + digest + R"(","files":{}})")
                                  << false;
        QTest::newRow("not json") << QByteArray("version=2.0") << false;
    }
    void manifestReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, good);
        bool parsed = true;
        try {
            // Parse gets the bytes alone, with no key or signature, so these rows test the form of
            // the manifest and nothing else.
            Deploy::TReleaseManifest::Parse(json);
        } catch (const Deploy::EDeployError &) {
            parsed = false;
        }
        QCOMPARE(parsed, good);
    }

    void versionsCompareByNumber()
    {
        // The second numbers decide, 10 against 9; compared as text, "1.10" would sort before
        // "1.9".
        QVERIFY(Deploy::CompareVersions("1.10.0", "1.9.9.9") > 0);
        QVERIFY(Deploy::CompareVersions("1.0", "1.0.0.0") == 0);
        QVERIFY(Deploy::CompareVersions("0.9.9", "1.0") < 0);
    }
};

QTEST_GUILESS_MAIN(TestReleaseInstaller)
#include "tst_releaseinstaller.moc"
