// The release check against a small update server on 127.0.0.1: the list,
// the downloads with their digests, what is put in place and what is
// recorded, and the failures (server errors, malformed lists, wrong digests,
// broken and stalled transfers).

#include "common/TextCodec.h"
#include "data/AppManager.h"
#include "db/ReleaseCheck.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives 32 upper-case hexadecimal digits, the form in which the check reports digests, whatever
// case the list used.
QString md5(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper());
}

// The three helpers build on each other: the list is at /kalmora/YYYY/upgrade.inf and the file
// lib/b.so at /kalmora/YYYY/files/lib/b.so, with the current year for YYYY.
QString yearPath() { return QStringLiteral("/kalmora/%1/").arg(QDate::currentDate().year()); }
QString listPath() { return yearPath() + QStringLiteral("upgrade.inf"); }
QString filePath(const QString &name) { return yearPath() + QStringLiteral("files/") + name; }

// An update server that answers each path with its queued answers, in turn;
// the last one stays.
class UpdateServer : public QObject {
public:
    // Full and BreakOff close the connection from the server's side. Stall and Trickle leave it
    // open, so only the client's own timeout can end the transfer.
    enum Mode {
        Full,     // status, headers and the whole body
        Stall,    // accepts the request and never answers
        Trickle,  // headers and half the body, then nothing more
        BreakOff, // announces more than it sends, then closes
    };
    // The defaults let an answer be written as status and body alone, which then is sent in full.
    struct Answer {
        int status = 200;
        QByteArray body;
        Mode mode = Full;
    };

    UpdateServer()
    {
        // No port is given, so the system picks a free one; address() reads it back and is
        // meaningful only once listening has begun.
        if (!server.listen(QHostAddress::LocalHost))
            qFatal("cannot listen on 127.0.0.1");
        // One signal can stand for several waiting connections, hence the loop. A request may
        // arrive in pieces, so serve() can be called more than once for the same socket.
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
    // Replaces whatever was queued for the path, including answers not yet used.
    void set(const QString &path, const QList<Answer> &a) { answers[path] = a; }
    // Queues a single complete answer, which then serves each request for this path.
    void set(const QString &path, int status, const QByteArray &body) { answers[path] = {Answer{status, body}}; }
    int count(const QString &path) const { return int(requests.count(path)); }
    int fileRequests() const
    {
        return int(std::count_if(requests.cbegin(), requests.cend(),
                                 [](const QString &p) { return p.contains(QStringLiteral("/files/")); }));
    }

    // The paths in order of arrival. Stalled and unknown requests are listed too, because serve()
    // notes the path before it chooses the answer.
    QStringList requests;

private:
    // Collects the request head of one socket, notes its path and sends the next queued answer.
    // Only the head is read, so requests are expected to carry no body.
    void serve(QTcpSocket *s)
    {
        QByteArray &buffer = pending[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        // The blank line that ends the head has not come yet; the bytes stay in pending until the
        // next call.
        if (end < 0)
            return;
        // A line such as GET /a HTTP/1.1 splits into three parts, of which the second is the path.
        // It has to be copied out before the next line, because buffer refers to the entry removed
        // there.
        const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
        pending.remove(s);
        const QString path = QString::fromLatin1(first.value(1));
        requests << path;
        QList<Answer> &queue = answers[path];
        // With two answers queued, the first request takes the first and all later ones get the
        // second. A path nobody set has an empty queue and gets a 404.
        const Answer a = queue.isEmpty() ? Answer{404, "yok"} : queue.size() > 1 ? queue.takeFirst() : queue.first();
        if (a.mode == Stall)
            return;
        // For a body of 20000 bytes this announces 40010. The extra 10 makes the length too large
        // for an empty body as well.
        const qsizetype announced = a.mode == Full ? a.body.size() : a.body.size() * 2 + 10;
        s->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: application/octet-stream\r\n"
                 "Connection: close\r\nContent-Length: " + QByteArray::number(announced) + "\r\n\r\n");
        if (a.mode == Trickle) {
            // Sends half of the body and keeps the connection open, so the client sees neither an
            // end nor an error.
            s->write(a.body.left(a.body.size() / 2));
            return;
        }
        s->write(a.body);
        s->flush();
        // Closes only after the written data has gone out. In the BreakOff case the client thus
        // gets the whole body, yet fewer bytes than the header announced.
        s->disconnectFromHost();
    }

    QTcpServer server;
    QHash<QString, QList<Answer>> answers;
    // Request heads still incomplete, by socket; an entry goes as soon as its head is whole.
    QHash<QTcpSocket *, QByteArray> pending;
};

// One pop-up as the check asked for it. The display time is not kept, since it is compared on
// arrival.
struct Shown {
    TReleaseCheck::TNotificationKind kind;
    QString title;
    QString hint;
    int height;
};

} // namespace

// Each test runs a fresh check against a fresh server and a temporary program folder. The hooks
// collect pop-ups and messages, so tests can compare what was said with what lies on disk and what
// the server was asked for.
class TestReleaseCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<UpdateServer> server;
    std::unique_ptr<TReleaseCheck> rc;
    THookRegistrations hooks;
    QList<Shown> shown;
    QList<int> messages;

    QString programFile(const QString &name) const { return dir->filePath(name); }
    // The upgrade folder lies inside the program folder, so the two helpers give different places
    // for the same name.
    QString upgradeFile(const QString &name) const { return dir->filePath(QStringLiteral("guncelleme/") + name); }

    static void writeFile(const QString &path, const QByteArray &data)
    {
        // Creates missing folders first, so tests can name nested files and files in an upgrade
        // folder that does not exist yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        // A missing file reads as a marker text, which keeps it apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
    }
    // Every file below the upgrade folder, relative to it.
    QStringList upgradeFolderFiles() const
    {
        QStringList files;
        const QString root = dir->filePath(QStringLiteral("guncelleme"));
        // Hidden files and subfolders are included, so a temporary file left behind shows up. A
        // missing upgrade folder gives an empty list, the same as one without files.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(root).relativeFilePath(it.next());
        // The iterator promises no order, and the tests compare whole lists.
        files.sort();
        return files;
    }
    QStringList hints(TReleaseCheck::TNotificationKind kind) const
    {
        QStringList h;
        for (const Shown &s : shown) {
            if (s.kind == kind)
                h << s.hint;
        }
        return h;
    }

    void runCheck(bool force = true, bool notify = true)
    {
        // The check works through the event loop, which the next line keeps running until the
        // check is over. A check that refuses to start is not busy and returns at once. Three
        // passes over two files with a 300 ms timeout take about 1.8 s even one after another,
        // well within the limit.
        rc->CheckNewReleases(force, notify);
        QTRY_VERIFY_WITH_TIMEOUT(!rc->IsBusy(), 20000);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        TAppManager &app = TAppManager::GetInstance();
        // Both paths are set with a slash at the end. The application object is shared by all
        // tests, so each one must point it at its own folder again.
        app.SetApplicationPath(dir->path() + u'/');
        app.SetApplicationUpgradePath(dir->path() + QStringLiteral("/guncelleme/"));
        // Without this no check starts, as checksThatDoNotStart() shows.
        app.SetIsRunningFromLocalDrive(true);
        server = std::make_unique<UpdateServer>();
        rc = std::make_unique<TReleaseCheck>();
        rc->SetUpdateServerAddress(server->address() + u'/');
        // Tests in which a transfer hangs shorten this to keep their three passes brief.
        rc->SetTransferTimeout(2000);
        shown.clear();
        messages.clear();
        // Each pop-up must ask for a display time of 3, so that is checked here once for all
        // tests.
        hooks << rc->Notifier.Install([this](TReleaseCheck::TNotificationKind k, const QString &t, const QString &h,
                                             int timeOut, int height) {
            QCOMPARE(timeOut, 3);
            shown.append({k, t, h, height});
        });
        // Only the message number is kept; the two values that come with it are dropped.
        hooks << rc->MainFormMessage.Install([this](int m, qint64, qint64) { messages << m; });
    }

    void cleanup()
    {
        // Takes things down in the reverse order of init(): the hooks while the object they were
        // installed on exists, the check before the server it talks to, and the folder last.
        hooks.Reset();
        rc.reset();
        server.reset();
        dir.reset();
    }

    // Freed once at the end and not in cleanup(), since init() of the next test uses it again.
    void cleanupTestCase() { TAppManager::FreeInstance(); }

    void addressOfThisYearsReleaseFolder()
    {
        // Two slashes at the end must not yield an empty path segment: the result has exactly one
        // before kalmora.
        rc->SetUpdateServerAddress(QStringLiteral("https://guncelleme.example.test//"));
        QCOMPARE(rc->GetUpgradeUrl(), QStringLiteral("https://guncelleme.example.test/kalmora/%1/")
                                          .arg(QDate::currentDate().year()));
    }

    // Changed files wait in the upgrade folder, new ones are put in place,
    // current ones are left alone, and the list is recorded.
    void downloadsVerifiesAndPutsNewFilesInPlace()
    {
        const QByteArray newA = "yeni A içeriği", b = QByteArray(300000, 'b'), c = "C";
        // The three files cover the three cases: a.txt is installed with other content, lib/b.so
        // is not installed, and c.txt already matches.
        writeFile(programFile(QStringLiteral("a.txt")), "eski A");
        writeFile(programFile(QStringLiteral("c.txt")), c);
        // The second entry has a backslash in its name and a lower-case digest. It must still be
        // requested as lib/b.so and match.
        const QString list = QStringLiteral("a.txt=%1\r\nlib\\b.so=%2\r\nc.txt=%3\r\n")
                                 .arg(md5(newA), md5(b).toLower(), md5(c));
        server->set(listPath(), 200, list.toLatin1());
        server->set(filePath(QStringLiteral("a.txt")), 200, newA);
        server->set(filePath(QStringLiteral("lib/b.so")), 200, b);

        runCheck();

        // A file that is already installed is not overwritten by the check; its successor waits in
        // the upgrade folder.
        QCOMPARE(readFile(programFile(QStringLiteral("a.txt"))), QByteArray("eski A"));
        QCOMPARE(readFile(upgradeFile(QStringLiteral("a.txt"))), newA);
        QCOMPARE(readFile(programFile(QStringLiteral("lib/b.so"))), b);
        QCOMPARE(readFile(programFile(QStringLiteral("c.txt"))), c);
        // lib/b.so is missing here because it was moved on to the program folder, and no temporary
        // file remains.
        QCOMPARE(upgradeFolderFiles(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("upgrade.inf")}));
        // The list is recorded in Windows-1254 with one more line break added. As this list
        // already ends in one, the recorded file ends in two.
        QCOMPARE(readFile(upgradeFile(QStringLiteral("upgrade.inf"))), TextCodec::toWindows1254(list + "\r\n"));

        QCOMPARE(rc->downloadedFilesList(),
                 (QList<TDownloadFile>{{QStringLiteral("a.txt"), md5(newA)}, {QStringLiteral("lib/b.so"), md5(b)}}));
        QVERIFY(rc->downloadFilesList().isEmpty());
        // The counter includes the first pass, so a check that succeeds at once leaves it at 1.
        QCOMPARE(rc->downloadRetryCount(), 1);
        QCOMPARE(server->count(filePath(QStringLiteral("a.txt"))), 1);
        QCOMPARE(server->count(filePath(QStringLiteral("lib/b.so"))), 1);
        QCOMPARE(hints(TReleaseCheck::TNotificationKind::Info),
                 (QStringList{QStringLiteral("[a.txt]\r\nİndiriliyor!"), QStringLiteral("[lib/b.so]\r\nİndiriliyor!")}));
        QCOMPARE(shown.size(), 2); // no completion note: the program itself did not change
        QCOMPARE(messages.count(TReleaseCheck::MsgDownloadStart), 2);
        // One more than the two files that were started, so done messages cannot be paired with
        // starts one to one.
        QCOMPARE(messages.count(TReleaseCheck::MsgDownloadDone), 3);
        // Only the presence of progress is checked, since the number of such messages depends on
        // how the data is split on arrival.
        QVERIFY(messages.contains(TReleaseCheck::MsgDownloadProgress));

        // The same list again: nothing to do.
        shown.clear();
        // Forgets the first check's requests, so the comparison below sees the second one alone.
        server->requests.clear();
        runCheck();
        // The installed a.txt is still the old one, but its successor waits in the upgrade folder,
        // so it must not be fetched again.
        QCOMPARE(server->requests, QStringList{listPath()});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, TReleaseCheck::TNotificationKind::Success);
        QCOMPARE(shown[0].title, QStringLiteral("Güncelleme!"));
        QCOMPARE(shown[0].hint, QStringLiteral("Yeni Güncelleme Yok!"));
        QCOMPARE(shown[0].height, 80);
    }

    void theNewProgramFileIsAnnounced()
    {
        const QByteArray program = "yeni program";
        writeFile(programFile(QStringLiteral("Kalmora")), "eski program");
        // The list has no line break at its end; its last entry must count all the same.
        server->set(listPath(), 200, QStringLiteral("Kalmora=%1").arg(md5(program)).toLatin1());
        server->set(filePath(QStringLiteral("Kalmora")), 200, program);

        runCheck();

        QCOMPARE(readFile(upgradeFile(QStringLiteral("Kalmora"))), program);
        QCOMPARE(readFile(programFile(QStringLiteral("Kalmora"))), QByteArray("eski program"));
        // The last pop-up is taken because the download itself was announced before. With other
        // file names, as in the test above, this closing note does not come.
        QCOMPARE(shown.last().kind, TReleaseCheck::TNotificationKind::Success);
        QCOMPARE(shown.last().title, QStringLiteral("İndirme Tamamlandı!"));
        QCOMPARE(shown.last().hint, QStringLiteral("Yeni güncelleme bilgisayarınıza inmiştir.\r\nBütün norvik ve "
                                                   "sgkları kapatıp tekrar açtığınızda yenilenecektir."));
        QCOMPARE(shown.last().height, 80);
    }

    void currentProgramFolderRecordsTheListOnly()
    {
        writeFile(programFile(QStringLiteral("a.txt")), "A");
        writeFile(programFile(QStringLiteral("alt/b.txt")), "B");
        // Lines that end in a bare line feed are accepted as well as those with a carriage return.
        const QString list = QStringLiteral("a.txt=%1\nalt/b.txt=%2\n").arg(md5("A"), md5("B"));
        server->set(listPath(), 200, list.toLatin1());

        runCheck();

        QCOMPARE(server->fileRequests(), 0);
        QCOMPARE(upgradeFolderFiles(), QStringList{QStringLiteral("upgrade.inf")});
        QCOMPARE(hints(TReleaseCheck::TNotificationKind::Success), QStringList{QStringLiteral("Yeni Güncelleme Yok!")});
    }

    void filesAlreadyDownloadedGoStraightToInstallation()
    {
        writeFile(programFile(QStringLiteral("a.txt")), "eski A");
        // Both files lie in the upgrade folder with the right digests, but no list is recorded
        // there. The digests alone must decide that nothing needs fetching.
        writeFile(upgradeFile(QStringLiteral("a.txt")), "yeni A");
        writeFile(upgradeFile(QStringLiteral("yeni.txt")), "yeni dosya");
        server->set(listPath(), 200,
                    QStringLiteral("a.txt=%1\r\nyeni.txt=%2\r\n").arg(md5("yeni A"), md5("yeni dosya")).toLatin1());

        runCheck();

        QCOMPARE(server->fileRequests(), 0);
        // The new file is moved into place, while a.txt stays waiting because an older one is
        // installed.
        QCOMPARE(readFile(programFile(QStringLiteral("yeni.txt"))), QByteArray("yeni dosya"));
        QCOMPARE(readFile(programFile(QStringLiteral("a.txt"))), QByteArray("eski A"));
        QCOMPARE(upgradeFolderFiles(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("upgrade.inf")}));
        // This list holds what the check itself fetched, not what it found already waiting.
        QVERIFY(rc->downloadedFilesList().isEmpty());
        QVERIFY(shown.isEmpty());
    }

    void listAnswersOtherThanSuccess_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("notify");
        QTest::addColumn<QStringList>("said");
        // A 404 means there is nothing new, and is mentioned only when notes are wanted. The other
        // failures stay silent even then.
        QTest::newRow("404 with notes") << 404 << true << QStringList{QStringLiteral("Yeni Güncelleme Yok!")};
        QTest::newRow("404 without notes") << 404 << false << QStringList();
        QTest::newRow("server error") << 500 << true << QStringList();
        QTest::newRow("forbidden") << 403 << true << QStringList();
    }
    void listAnswersOtherThanSuccess()
    {
        QFETCH(int, status);
        QFETCH(bool, notify);
        QFETCH(QStringList, said);
        // The body is a well-formed list, so only the status can keep the check from parsing it
        // and asking for a.txt.
        server->set(listPath(), status, "a.txt=" + md5("A").toLatin1());
        runCheck(true, notify);
        QCOMPARE(server->requests, QStringList{listPath()});
        QStringList all;
        for (const Shown &s : std::as_const(shown))
            all << s.hint;
        QCOMPARE(all, said);
        QVERIFY(upgradeFolderFiles().isEmpty());
        QVERIFY(rc->upgradeInfos().isEmpty());
    }

    void malformedListsAreRefused_data()
    {
        const QString digest = md5("A");
        QTest::addColumn<QString>("list");
        QTest::newRow("no equals sign") << QStringLiteral("a.txt\r\n");
        QTest::newRow("no name") << QStringLiteral("=%1").arg(digest);
        QTest::newRow("short digest") << QStringLiteral("a.txt=%1").arg(digest.left(31));
        // Has the full length of 32, 31 digits and a Z, so a test of the length alone would let it
        // through.
        QTest::newRow("not hexadecimal") << QStringLiteral("a.txt=%1Z").arg(digest.left(31));
        QTest::newRow("html page") << QStringLiteral("<html><body>Bakımdayız</body></html>");
        // The first entry is valid and only the second leaves the folder. The whole list must be
        // refused, not just the bad entry.
        QTest::newRow("parent folder") << QStringLiteral("a.txt=%1\r\n../dışarı.txt=%1").arg(digest);
        // Backslashes are accepted as separators elsewhere, so they must not hide a step to the
        // parent folder.
        QTest::newRow("parent folder, backslashes") << QStringLiteral("..\\..\\dışarı.txt=%1").arg(digest);
        // Enters one folder and climbs two, so it ends outside although it does not begin with the
        // parent folder.
        QTest::newRow("inner parent folder") << QStringLiteral("alt/../../dışarı.txt=%1").arg(digest);
        QTest::newRow("absolute") << QStringLiteral("/tmp/dışarı.txt=%1").arg(digest);
        QTest::newRow("empty segment") << QStringLiteral("alt//a.txt=%1").arg(digest);
    }
    void malformedListsAreRefused()
    {
        QFETCH(QString, list);
        // Some of the names hold Turkish letters, so the list is sent in the encoding the check
        // reads.
        server->set(listPath(), 200, TextCodec::toWindows1254(list));
        // The file can be had with the right content, so it would end up in the program folder if
        // its entry were accepted.
        server->set(filePath(QStringLiteral("a.txt")), 200, "A");
        runCheck();
        QCOMPARE(server->requests, QStringList{listPath()});
        QCOMPARE(hints(TReleaseCheck::TNotificationKind::Error), QStringList{QStringLiteral("Güncelleme Listesi Hatalı!")});
        QVERIFY(upgradeFolderFiles().isEmpty());
        QVERIFY(!QFileInfo::exists(programFile(QStringLiteral("a.txt"))));
        QVERIFY(rc->downloadFilesList().isEmpty());
    }

    // A file whose content does not match its digest never reaches the
    // program folder nor stays in the upgrade folder; three passes, then
    // the check gives up and says so.
    void aWrongDigestIsNeverPutInPlace()
    {
        writeFile(programFile(QStringLiteral("a.txt")), "kurulu A");
        // A waiting file with a wrong digest must neither count as downloaded nor survive the
        // check.
        writeFile(upgradeFile(QStringLiteral("a.txt")), "bozuk eski indirme");
        server->set(listPath(), 200,
                    QStringLiteral("a.txt=%1\r\nyeni.txt=%2").arg(md5("yeni A"), md5("yeni dosya")).toLatin1());
        server->set(filePath(QStringLiteral("a.txt")), 200, "başka bir şey");
        server->set(filePath(QStringLiteral("yeni.txt")), 200, "yeni dosya, ama değişmiş");

        runCheck();

        QCOMPARE(server->count(filePath(QStringLiteral("a.txt"))), 3);
        QCOMPARE(server->count(filePath(QStringLiteral("yeni.txt"))), 3);
        // One pass leaves the counter at 1 and two leave it at 2. After three failed passes it is
        // 4, so giving up raises it once more.
        QCOMPARE(rc->downloadRetryCount(), 4);
        // A wrong digest has no pop-up of its own; there is a single one at the end for all files.
        QCOMPARE(hints(TReleaseCheck::TNotificationKind::Error),
                 QStringList{QStringLiteral("Güncellemeler İndirilemiyor!")});
        QCOMPARE(readFile(programFile(QStringLiteral("a.txt"))), QByteArray("kurulu A"));
        QVERIFY(!QFileInfo::exists(programFile(QStringLiteral("yeni.txt"))));
        QVERIFY(upgradeFolderFiles().isEmpty()); // no list recorded, no temporary files
        // Both files are still listed as outstanding after the check has given up.
        QCOMPARE(rc->downloadFilesList().size(), 2);
    }

    // A later pass picks up what an earlier one missed.
    void aFailedFileIsTriedAgainInTheNextPass()
    {
        const QByteArray a = "A sürüm 2";
        server->set(listPath(), 200, QStringLiteral("a.txt=%1").arg(md5(a)).toLatin1());
        // The first request gets a complete answer with the wrong content, the second and later
        // ones the right file.
        server->set(filePath(QStringLiteral("a.txt")),
                    {UpdateServer::Answer{200, "yarım"}, UpdateServer::Answer{200, a}});
        runCheck();
        QCOMPARE(server->count(filePath(QStringLiteral("a.txt"))), 2);
        QCOMPARE(rc->downloadRetryCount(), 2);
        QCOMPARE(readFile(programFile(QStringLiteral("a.txt"))), a); // new: put in place
        QCOMPARE(upgradeFolderFiles(), QStringList{QStringLiteral("upgrade.inf")});
        // A failure that a later pass makes good is not reported.
        QVERIFY(hints(TReleaseCheck::TNotificationKind::Error).isEmpty());
    }

    void aFileMissingOnTheServerIsNamed()
    {
        // No answer is set for the file itself, so the server replies to it with its default 404.
        server->set(listPath(), 200, QStringLiteral("alt/yok.txt=%1").arg(md5("x")).toLatin1());
        runCheck();
        const QString missing = QStringLiteral("[alt/yok.txt]\r\nDosyası Bulunamadı!");
        // The file is named once in each of the three passes, and the general message follows when
        // the check gives up.
        QCOMPARE(hints(TReleaseCheck::TNotificationKind::Error),
                 (QStringList{missing, missing, missing, QStringLiteral("Güncellemeler İndirilemiyor!")}));
        QVERIFY(upgradeFolderFiles().isEmpty());
    }

    // Broken and stalled transfers: an installed file is never replaced by a
    // part of its successor, and the check ends.
    void brokenTransfersLeaveNothingBehind_data()
    {
        QTest::addColumn<int>("mode");
        // The mode travels through the table as a plain int and is cast back where the answers are
        // built.
        QTest::newRow("connection closed early") << int(UpdateServer::BreakOff);
        QTest::newRow("transfer stalls") << int(UpdateServer::Trickle);
        QTest::newRow("no answer") << int(UpdateServer::Stall);
    }
    void brokenTransfersLeaveNothingBehind()
    {
        QFETCH(int, mode);
        rc->SetTransferTimeout(300);
        // When the connection closes early, all 20000 bytes arrive and their digest matches; only
        // the announced 40010 shows that the transfer broke. When it stalls, 10000 bytes arrive.
        const QByteArray a(20000, 'a');
        writeFile(programFile(QStringLiteral("a.txt")), "kurulu A");
        server->set(listPath(), 200,
                    QStringLiteral("a.txt=%1\r\nyeni.txt=%2").arg(md5(a), md5(a)).toLatin1());
        server->set(filePath(QStringLiteral("a.txt")), {UpdateServer::Answer{200, a, UpdateServer::Mode(mode)}});
        server->set(filePath(QStringLiteral("yeni.txt")), {UpdateServer::Answer{200, a, UpdateServer::Mode(mode)}});

        runCheck();

        // Each pass asks again, even after a timeout; the server counts a request also when it
        // never answers it.
        QCOMPARE(server->count(filePath(QStringLiteral("a.txt"))), 3);
        QCOMPARE(hints(TReleaseCheck::TNotificationKind::Error),
                 QStringList{QStringLiteral("Güncellemeler İndirilemiyor!")});
        QCOMPARE(readFile(programFile(QStringLiteral("a.txt"))), QByteArray("kurulu A"));
        QVERIFY(!QFileInfo::exists(programFile(QStringLiteral("yeni.txt"))));
        QVERIFY(upgradeFolderFiles().isEmpty());
    }

    void aListThatTimesOutEndsTheCheckQuietly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("no answer") << int(UpdateServer::Stall);
        QTest::newRow("list broken off") << int(UpdateServer::Trickle);
    }
    void aListThatTimesOutEndsTheCheckQuietly()
    {
        QFETCH(int, mode);
        rc->SetTransferTimeout(300);
        // A list recorded earlier, with a different digest from the one on the server, so
        // overwriting it would be noticed.
        writeFile(upgradeFile(QStringLiteral("upgrade.inf")), "a.txt=" + md5("A").toLatin1() + "\r\n");
        // The body has 38 bytes. In the broken-off case 19 of them are sent while 86 are
        // announced, so the line stops inside the digest.
        server->set(listPath(), {UpdateServer::Answer{200, "a.txt=" + md5("B").toLatin1(), UpdateServer::Mode(mode)}});
        runCheck();
        // Unlike a file, the list is asked for only once; a timeout ends the check without another
        // pass.
        QCOMPARE(server->requests, QStringList{listPath()});
        QVERIFY(shown.isEmpty());
        // The recorded list is kept as it was.
        QCOMPARE(readFile(upgradeFile(QStringLiteral("upgrade.inf"))), "a.txt=" + md5("A").toLatin1() + "\r\n");
    }

    // An installed release hands the download to its updater: the address
    // as one argument, and what it answered as the pop-up.
    void anInstalledReleaseFetchesThroughItsUpdater_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("hint");
        // The exit code of the updater picks the pop-up: 0 for success, 3 for nothing newer, 1 for
        // an error whose text ends with what the updater wrote to its error output.
        QTest::newRow("fetched") << 0 << int(TReleaseCheck::TNotificationKind::Success)
                                 << "Yeni sürüm indirildi ve doğrulandı; program yeniden başlatıldığında kurulacak.";
        QTest::newRow("nothing newer") << 3 << int(TReleaseCheck::TNotificationKind::Info) << "Yeni Güncelleme Yok!";
        QTest::newRow("refused") << 1 << int(TReleaseCheck::TNotificationKind::Error)
                                 << "Güncelleme indirilemedi: Sürüm bilgisinin imzası geçersiz.";
    }
    void anInstalledReleaseFetchesThroughItsUpdater()
    {
        QFETCH(int, exitCode);
        QFETCH(int, kind);
        QFETCH(QString, hint);
        // A file of this name in the program folder is what sets this test apart from the others,
        // where the check downloads by itself.
        const QString updater = dir->filePath(TReleaseCheck::ReleaseUpdaterName);
        const QString argsFile = dir->filePath(QStringLiteral("args"));
        writeFile(updater, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n"
                                          "[ %2 = 1 ] && echo 'Sürüm bilgisinin imzası geçersiz.' >&2\nexit %2\n")
                               .arg(argsFile)
                               .arg(exitCode)
                               .toUtf8());
        // The file was written without the right to execute, and could not be started as a program
        // otherwise.
        QVERIFY(QFile::setPermissions(updater, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        runCheck();
        QFile args(argsFile);
        QVERIFY(args.open(QIODevice::ReadOnly));
        // Two lines mean exactly two arguments, the option and the whole address.
        QCOMPARE(QString::fromUtf8(args.readAll()), QStringLiteral("--fetch\n") + rc->GetUpgradeUrl() + u'\n');
        QCOMPARE(hints(TReleaseCheck::TNotificationKind(kind)), QStringList{hint});
        // The check must leave all transfers to the updater and not ask the server itself.
        QVERIFY(server->requests.isEmpty());
    }

    void checksThatDoNotStart()
    {
        // The list is never answered, so a check that does start stays busy until its timeout and
        // cannot be mistaken for one that was refused.
        server->set(listPath(), {UpdateServer::Answer{200, "", UpdateServer::Stall}});
        // Not forced: the program parameters are not loaded, so NewVer is off.
        rc->CheckNewReleases(false, true);
        QVERIFY(!rc->IsBusy());
        // Not the main computer.
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(false);
        rc->CheckNewReleases(true, true);
        QVERIFY(!rc->IsBusy());
        // Allowed again, so that the next refusal can only come from the missing address.
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
        // No update server set.
        rc->SetUpdateServerAddress(QString());
        // Clearing the address need not leave it empty. The check is tried only if it does, so
        // that no request goes to some other server.
        if (rc->UpdateServerAddress().isEmpty()) {
            rc->CheckNewReleases(true, true);
            QVERIFY(!rc->IsBusy());
        }
        rc->SetUpdateServerAddress(server->address());
        // Gives the event loop time to deliver a request, so that the empty log below means
        // something.
        QTest::qWait(50);
        QVERIFY(server->requests.isEmpty());

        // A check while one runs is refused.
        rc->SetTransferTimeout(500);
        rc->CheckNewReleases(true, true);
        QVERIFY(rc->IsBusy());
        // The first check still waits for its answer. The second call must neither queue up nor
        // send a request, so the log shows the list once.
        rc->CheckNewReleases(true, true);
        QTRY_VERIFY(!rc->IsBusy());
        QCOMPARE(server->requests, QStringList{listPath()});
    }
};

// No windows are needed here, only an event loop for the network, the timers and the updater
// process.
QTEST_GUILESS_MAIN(TestReleaseCheck)
#include "tst_releasecheck.moc"
