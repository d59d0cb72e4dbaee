// The product pictures archive: only a complete 200 answer is kept (an error
// page, a broken-off transfer or a pause past its bound leaves no file), a
// stop leaves nothing, and only plain picture names are unpacked, inside the
// picture folder. The
// download runs against a local server on 127.0.0.1, on a worker thread: on
// the GUI thread it refuses to start.

#include "tests/harness/ZipArchive.h"

#include "common/ApplicationExceptions.h"
#include "stock/UrunResimleri.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/WorkerThread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::CannedServer;
using kalmora::test::onWorkerThread;

// Drives UrunResimleri in its two steps, Indir fetching the archive and Ac unpacking it, and
// checks after each what is left on disk. One local server and one temporary folder serve all
// tests, and each download has its own expected answer set on the server first. Downloads go
// through onWorkerThread, except in the test that expects the refusal. A failure is expected as an
// Exception, while a stop comes back as a plain false.
class TestUrunResimleri : public QObject {
    Q_OBJECT
    kalmora::test::ServerThread sunucu;
    // Shared by the whole class, so a file left by one test is still there for the next. Tests
    // that depend on an existing file write it themselves.
    QTemporaryDir dir;

    QString arsivYolu() const { return dir.filePath(QStringLiteral("images.zip")); }

private Q_SLOTS:
    void onlyACompleteAnswerIsKept_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<qint64>("duyurulan");
        QTest::addColumn<bool>("tutulur");
        const QByteArray zip = kalmora::test::zipArchive({{QByteArray("8690000000011.jpg"), "resim"}});
        QTest::newRow("tam") << 200 << zip << qint64(-1) << true;
        QTest::newRow("404 sayfası") << 404 << QByteArray("<html>Not Found</html>") << qint64(-1) << false;
        // The body is the valid archive, so the status code alone has to cause the refusal.
        QTest::newRow("sunucu hatası") << 500 << zip << qint64(-1) << false;
        // Announces 500 bytes more than are sent: the status is 200 and the bytes are good, but
        // the transfer ends short.
        QTest::newRow("yarıda kesildi") << 200 << zip << qint64(zip.size() + 500) << false;
    }
    void onlyACompleteAnswerIsKept()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(qint64, duyurulan);
        QFETCH(bool, tutulur);
        sunucu.server().setAnswer(QStringLiteral("/images.zip"), {durum, govde, duyurulan});
        // An older archive is already in place. In the failing rows it must be gone afterwards, or
        // it could be unpacked as if it were the new one; in the good row its content must be
        // replaced.
        QFile eski(arsivYolu());
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("önceki");
        eski.close();
        const std::atomic<bool> durdur = false;
        qint64 sonAlinan = 0;
        // An exception thrown inside the worker has to reach the caller of indir(), since the
        // failing rows expect it there.
        auto indir = [&] {
            return onWorkerThread([&] {
                return UrunResimleri::Indir(QUrl(sunucu.server().url(QStringLiteral("/images.zip"))), arsivYolu(),
                                            [&](qint64 aAlinan, qint64) { sonAlinan = aAlinan; }, durdur, 5000);
            });
        };
        if (tutulur) {
            QVERIFY(indir());
            QFile f(arsivYolu());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), govde);
            // The last progress report must have counted the whole body.
            QCOMPARE(sonAlinan, qint64(govde.size()));
        } else {
            QVERIFY_THROWS_EXCEPTION(Exception, indir());
            QVERIFY(!QFile::exists(arsivYolu()));
        }
    }

    void stopLeavesNoFile()
    {
        // The same answer runs into the time bound in pauseEndsTheDownload, so no data comes from
        // it. The stop flag is set before the call, and Indir must return false without throwing.
        sunucu.server().setAnswer(QStringLiteral("/sessiz.zip"), {200, {}, -1, true});
        const std::atomic<bool> durdur = true;
        QVERIFY(!onWorkerThread([&] {
            return UrunResimleri::Indir(QUrl(sunucu.server().url(QStringLiteral("/sessiz.zip"))), arsivYolu(), {},
                                        durdur, 5000);
        }));
        QVERIFY(!QFile::exists(arsivYolu()));
    }

    // A transfer that pauses longer than the bound ends with its cause and
    // leaves no file.
    void pauseEndsTheDownload()
    {
        sunucu.server().setAnswer(QStringLiteral("/durgun.zip"), {200, {}, -1, true});
        const std::atomic<bool> durdur = false;
        QElapsedTimer t;
        t.start();
        QString hata;
        // The exception is caught within the worker and its text carried out in hata, so the exact
        // wording can be compared.
        onWorkerThread([&] {
            try {
                UrunResimleri::Indir(QUrl(sunucu.server().url(QStringLiteral("/durgun.zip"))), arsivYolu(), {}, durdur, 300);
            } catch (const Exception &e) {
                hata = e.Message();
            }
            return true;
        });
        // The bound of 300 ms appears in the message as seconds with a decimal comma, 0,3.
        QCOMPARE(hata, QStringLiteral("Ürün resimleri indirilemedi (sunucu 0,3 saniye veri göndermedi)."));
        QVERIFY(t.elapsed() < 5000);
        QVERIFY(!QFile::exists(arsivYolu()));
    }

    // Its wait would run the windows' events under the caller: the GUI
    // thread is refused before anything is fetched or removed.
    void notOnTheGuiThread()
    {
        sunucu.server().setAnswer(QStringLiteral("/gui.zip"), {200, QByteArray("zip"), -1});
        // On the worker a failed download removes the old file; here it must survive, which shows
        // that the thread check comes before any clearing away.
        QFile eski(arsivYolu());
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("önceki");
        eski.close();
        const std::atomic<bool> durdur = false;
        QVERIFY_THROWS_EXCEPTION(Exception, UrunResimleri::Indir(QUrl(sunucu.server().url(QStringLiteral("/gui.zip"))),
                                                                 arsivYolu(), {}, durdur, 5000));
        QVERIFY(QFile::exists(arsivYolu()));
    }

    // Plain picture names land in the folder (one already there replaced);
    // entries with a folder part, "..", or of another kind are refused and
    // nothing is written outside the folder.
    void onlyPicturesInsideTheFolder()
    {
        // Two levels below the temporary folder, so that "../kacak.jpg" would land in resim and
        // "../../kacak2.jpg" in the temporary folder itself, where both can be looked for.
        const QString klasor = dir.filePath(QStringLiteral("resim/stok"));
        QDir().mkpath(klasor);
        QFile eski(QDir(klasor).filePath(QStringLiteral("8690000000011.jpg")));
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("eski resim");
        eski.close();
        // Nine entries: the first two are acceptable, one of them with its extension in capitals,
        // and the other seven must be refused. They cover parent folders, a subfolder, an absolute
        // path, a backslash path and two other file kinds.
        const QByteArray zip = kalmora::test::zipArchive({{QByteArray("8690000000011.jpg"), "yeni resim"},
                                               {QByteArray("8690000000028.PNG"), "png"},
                                               {QByteArray("../kacak.jpg"), "dışarı"},
                                               {QByteArray("../../kacak2.jpg"), "dışarı"},
                                               {QByteArray("alt/icerde.jpg"), "alt klasör"},
                                               {QByteArray("/mutlak.jpg"), "mutlak"},
                                               {QByteArray("..\\geri.jpg"), "geri"},
                                               {QByteArray("beni oku.txt"), "metin"},
                                               {QByteArray("calistir.sh"), "#!/bin/sh"}});
        QFile a(arsivYolu());
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write(zip);
        a.close();
        QList<int> adimlar;
        const std::atomic<bool> durdur = false;
        const auto sonuc = UrunResimleri::Ac(arsivYolu(), klasor, [&](int aSira, int) { adimlar << aSira; }, durdur);
        QCOMPARE(sonuc.Acilan, 2);
        QCOMPARE(sonuc.Reddedilen.size(), 7);
        QVERIFY(!sonuc.Durduruldu);
        QStringList dosyalar = QDir(klasor).entryList(QDir::Files);
        dosyalar.sort();
        QCOMPARE(dosyalar, QStringList({"8690000000011.jpg", "8690000000028.PNG"}));
        QFile yeni(QDir(klasor).filePath(QStringLiteral("8690000000011.jpg")));
        QVERIFY(yeni.open(QIODevice::ReadOnly));
        QCOMPARE(yeni.readAll(), QByteArray("yeni resim"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("resim/kacak.jpg"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("kacak2.jpg"))));
        QVERIFY(!QFile::exists(QStringLiteral("/mutlak.jpg")));
        // Not even the subfolder of a refused entry may be created.
        QVERIFY(!QDir(klasor).exists(QStringLiteral("alt")));
        QCOMPARE(adimlar.first(), 0);
        // Progress starts at 0 and ends at the number of entries, 2 unpacked + 7 refused = 9, so
        // refused ones count as steps too.
        QCOMPARE(adimlar.last(), 9);
    }

    void errorPageIsNoArchive()
    {
        QFile a(arsivYolu());
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write("<html>Not Found</html>");
        a.close();
        const std::atomic<bool> durdur = false;
        QVERIFY_THROWS_EXCEPTION(Exception, UrunResimleri::Ac(arsivYolu(), dir.filePath(QStringLiteral("bos")), {}, durdur));
        // QDir::isEmpty is also true for a folder that does not exist, so this holds whether or
        // not Ac creates the target before it fails.
        QVERIFY(QDir(dir.filePath(QStringLiteral("bos"))).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUrunResimleri)
#include "tst_urunresimleri.moc"
