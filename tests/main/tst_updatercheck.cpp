// The start-up's look at the upgrade folder: when the updater is started,
// when the start goes on with a message, and that a newer updater that
// arrives alone is put in place.

#include "main/UpdaterCheck.h"
#include "tests/harness/RecordingInteraction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file without a version block, written at the given age in days.
void plainFile(const QString &aPath, int aAgeDays)
{
    // The content is the file's own path, so a test can tell from what it reads where a file was
    // first written. A failing QVERIFY leaves only this helper; the calling test goes on.
    QFile f(aPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(aPath.toUtf8());
    f.close();
    // Closed first so that no buffered write resets the time afterwards. Reopened with ReadWrite
    // because setFileTime needs an open file and WriteOnly alone would empty it.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-aAgeDays), QFileDevice::FileModificationTime));
}

// A real program file with its version block (this test program).
void versionedFile(const QString &aPath)
{
    // QFile::copy does not overwrite, so the target must not exist yet.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), aPath));
}

} // namespace

// Both tests build a program folder with "guncelleme/" inside it, call TUpdaterCheck::Run with a
// callback that notes the path it is given, and compare the result, the noted paths and the
// recorded messages. In run() the loose files decide; in installedRelease() the exit code of a
// release updater does.
class tst_UpdaterCheck : public QObject {
    Q_OBJECT

private slots:
    void run_data()
    {
        QTest::addColumn<QString>("program");        // in the program folder: "old", "" (none)
        QTest::addColumn<QString>("updater");        // in the program folder: "old", ""
        // Both waiting columns also take "fifo", for which run() makes a named pipe instead of a
        // file.
        QTest::addColumn<QString>("waitingProgram"); // in the upgrade folder: "versioned", "plain", ""
        QTest::addColumn<QString>("waitingUpdater"); // in the upgrade folder: "new", ""
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("updaterReplaced");

        // Compared as a whole string, so the space at the end counts.
        const QString download = QStringLiteral("Uyarı|Kalmora.exe yeni versiyon indirilirken sorun oluşmuş. Lütfen son "
                                                "sürümü kullandığınızdan emin olun. ");
        QTest::newRow("nothing waits") << "old" << "old" << "" << "" << false << "" << false;
        QTest::newRow("newer program: updater started") << "old" << "old" << "versioned" << "" << true << "" << false;
        QTest::newRow("newer program, no updater") << "old" << "" << "versioned" << "" << false
                                                   << "Uyarı|Updater.exe Bulunamadı!" << false;
        QTest::newRow("newer program without a version") << "old" << "old" << "plain" << "" << false << download
                                                         << false;
        // The updater is moved although nothing is started, and the message still appears because
        // no newer program came with it.
        QTest::newRow("newer updater alone: put in place") << "old" << "old" << "" << "new" << false << download
                                                           << true;
        QTest::newRow("newer updater and program") << "old" << "old" << "versioned" << "new" << true << "" << true;
        QTest::newRow("updater arrives where none was") << "old" << "" << "versioned" << "new" << true << "" << true;
        // The folder is writable by its group: a FIFO there is nothing waiting, and never waited at.
        QTest::newRow("waiting program is a FIFO") << "old" << "old" << "fifo" << "" << false << "" << false;
        QTest::newRow("waiting updater is a FIFO") << "old" << "old" << "" << "fifo" << false << "" << false;
    }
    void run()
    {
        QFETCH(QString, program);
        QFETCH(QString, updater);
        QFETCH(QString, waitingProgram);
        QFETCH(QString, waitingUpdater);
        QFETCH(bool, started);
        QFETCH(QString, message);
        QFETCH(bool, updaterReplaced);

        QTemporaryDir dir;
        const QString programPath = dir.path() + u'/';
        const QString upgradePath = programPath + QStringLiteral("guncelleme/");
        QVERIFY(QDir().mkpath(upgradePath));
        // Installed files are ten days old and waiting plain files are dated now, so what waits is
        // the newer one.
        if (!program.isEmpty())
            plainFile(programPath + TUpdaterCheck::ProgramFileName(), 10);
        if (!updater.isEmpty())
            plainFile(programPath + TUpdaterCheck::UpdaterFileName(), 10);
        // Stays empty in rows without a FIFO; the watching thread below relies on that to end
        // early.
        QString fifo;
        if (waitingProgram == QLatin1String("fifo"))
            fifo = upgradePath + TUpdaterCheck::ProgramFileName();
        if (waitingUpdater == QLatin1String("fifo"))
            fifo = upgradePath + TUpdaterCheck::UpdaterFileName();
        if (!fifo.isEmpty()) {
            QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0660) == 0);
            // QFETCH made local copies, so they can be changed. Without this, "fifo" would count
            // as a waiting updater below, and plainFile would block opening the pipe for writing
            // with no reader.
            waitingProgram.remove(QStringLiteral("fifo"));
            waitingUpdater.remove(QStringLiteral("fifo"));
        }
        if (waitingProgram == QLatin1String("versioned"))
            versionedFile(upgradePath + TUpdaterCheck::ProgramFileName());
        else if (waitingProgram == QLatin1String("plain"))
            plainFile(upgradePath + TUpdaterCheck::ProgramFileName(), 0);
        if (!waitingUpdater.isEmpty())
            plainFile(upgradePath + TUpdaterCheck::UpdaterFileName(), 0);
        // plainFile wrote this path into the waiting updater, so finding it in the program
        // folder's updater proves which file was put there.
        const QByteArray waitingUpdaterContent = (upgradePath + TUpdaterCheck::UpdaterFileName()).toUtf8();

        kalmora::test::TRecordedInteraction recorded;
        QStringList startedPrograms;
        // A check that waits at the FIFO is freed after a while (a writer
        // opens and closes it), so the test fails instead of hanging.
        std::atomic<bool> done{false}, stuck{false};
        // Gives the check about 10 seconds (1000 waits of 10 ms), then tries the FIFO until the
        // check returns. A non-blocking open for writing fails while nobody reads, so a valid
        // descriptor means the check has the pipe open; closing it gives that reader end of file.
        // In rows without a FIFO the thread ends after the first loop.
        std::thread watch([&] {
            for (int i = 0; i < 1000 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            while (!done && !fifo.isEmpty()) {
                const int w = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                if (w >= 0) {
                    stuck = true;
                    ::close(w);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        // Nothing between the thread's start and its join may return early, as a QVERIFY would:
        // destroying a joinable std::thread ends the program. The callback reports success without
        // launching anything.
        const auto result = TUpdaterCheck::Run(programPath, upgradePath, [&](const QString &aProgram) {
            startedPrograms << aProgram;
            return true;
        });
        // Must come before the join, or the FIFO loop would never end.
        done = true;
        watch.join();
        QVERIFY2(!stuck, "the check waited at the FIFO");
        QCOMPARE(result == TUpdaterCheck::UpdaterStarted, started);
        // The path is in the program folder even when the updater came from the upgrade folder, so
        // the move has to precede the start.
        QCOMPARE(startedPrograms,
                 started ? QStringList{programPath + TUpdaterCheck::UpdaterFileName()} : QStringList());
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 message.isEmpty() ? QStringList() : QStringList{message});
        if (updaterReplaced) {
            QFile placed(programPath + TUpdaterCheck::UpdaterFileName());
            QVERIFY(placed.open(QIODevice::ReadOnly));
            QCOMPARE(placed.readAll(), waitingUpdaterContent);
            // plainFile sets no execute permission, so the check itself has to add it when it
            // places the updater.
            QVERIFY(placed.permissions() & QFileDevice::ExeOwner);
            QVERIFY(!QFile::exists(upgradePath + TUpdaterCheck::UpdaterFileName()));
        }
    }

    // An installed release: its updater decides (exit 0 a verified release
    // waits, 3 none, 1 refused with the reason); loose files play no part.
    void installedRelease_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("message");
        QTest::newRow("verified release waits") << 0 << true << "";
        QTest::newRow("nothing newer") << 3 << false << "";
        // The message is a fixed lead-in followed by the line the script below writes to stderr.
        QTest::newRow("refused") << 1 << false
                                 << "Uyarı|Bekleyen güncelleme kurulmadı: Sürüm bilgisinin imzası geçersiz.";
    }
    void installedRelease()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, started);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString programPath = dir.path() + u'/';
        const QString upgradePath = programPath + QStringLiteral("guncelleme/");
        QVERIFY(QDir().mkpath(upgradePath));
        plainFile(programPath + TUpdaterCheck::ProgramFileName(), 10);
        // In run() such a waiting program leads to a start or a message; here exit code 3 must
        // lead to neither.
        versionedFile(upgradePath + TUpdaterCheck::ProgramFileName());
        const QString updater = programPath + TUpdaterCheck::ReleaseUpdaterFileName();
        QFile f(updater);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // arg() fills in both places of %1. For 1 the script prints the reason and exits 1; for 3
        // the test fails, nothing is printed and it exits 3. A call without --check exits 9, which
        // is none of the rows' codes.
        f.write(QStringLiteral("#!/bin/sh\n[ \"$1\" = --check ] || exit 9\n"
                               "[ %1 = 1 ] && echo 'Sürüm bilgisinin imzası geçersiz.' >&2\nexit %1\n")
                    .arg(exitCode)
                    .toUtf8());
        // Linux refuses to execute a file that is still open for writing, and closing also flushes
        // the script.
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

        kalmora::test::TRecordedInteraction recorded;
        QStringList startedPrograms;
        const auto result = TUpdaterCheck::Run(programPath, upgradePath, [&](const QString &aProgram) {
            startedPrograms << aProgram;
            return true;
        });
        QCOMPARE(result == TUpdaterCheck::UpdaterStarted, started);
        // The program to start is the same file that answered --check.
        QCOMPARE(startedPrograms, started ? QStringList{updater} : QStringList());
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 message.isEmpty() ? QStringList() : QStringList{message});
    }
};

// Creates the QCoreApplication that versionedFile needs for applicationFilePath().
QTEST_GUILESS_MAIN(tst_UpdaterCheck)
#include "tst_updatercheck.moc"
