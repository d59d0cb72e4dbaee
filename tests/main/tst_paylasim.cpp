// The sharing queue on a real database: queued rows, the sharing program's
// heartbeat, a report shared by two workstations at once, and the command
// menu from the sharing program's settings file. The test plays the sharing
// program's side (its application rows, its heartbeat, reading the queue).

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "data/EntityModel.h"
#include "data/SharingItemsService.h"
#include "data/PaylasimTools.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "platform/orm/ObjectManager.h"
#include "platform/orm/Statement.h"
#include "tests/harness/TestCluster.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>

using kalmora::orm::ObjectManager;

namespace {

// Queue() fills this by position, so the order of the members has to match the order of the values
// in its braces. The -1 can't be mistaken for a code read from the database, and an item without
// an application keeps it.
struct QueuedRow {
    int appCode = -1;
    int state = -1;
    int type = -1;
    QString phone;
    // Needed beside text, because a null column and an empty one both arrive as an empty byte
    // array.
    bool textIsNull = true;
    QByteArray text;
    QByteArray file;
    QString fileName;
};

// The \\n stands for two characters, a backslash and an n, and not for a line break. That is the
// form in which the menu is queued.
const QString Menu1to4 = QStringLiteral(
    "*1* : Bitim süresi dolan yazdırılacak ilacım var mı?\\n"
    "*2* : Borç yazdırdığım ilacım var mı?\\n"
    "*3* : Eczaneye cari borcum var mı?\\n"
    "*4* : Eczaneye cari borç ekstremi görebilir miyim?\\n"
    "\\n*Sayın müşterimiz eczaneye gelmeden hangi raporu istiyorsanız örneğin; sadece 1 yazıp gönder tusuna "
    "basarak o rapora WhatsApp üzerinden ulaşabilirsiniz.*\\n\\n*İyi günler dileriz.*");

// A failed check marks the running test as failed but returns from this function only, not from
// the test that called it.
void WriteFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
}

} // namespace

// The database is built once and its three sharing tables are emptied before each test and data
// row. The tests write applications and heartbeats by plain SQL, act through the service, and read
// the result by plain SQL again, so what they check doesn't pass through the service's own
// objects.
class TestPaylasim : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    // Kept for shareReport_twoAtOnce, whose threads open connections of their own to the same
    // database.
    QString dbName;
    // The manager is built on the connection and the service on the manager. Members are destroyed
    // in reverse order, so these three have to stay in this sequence.
    std::unique_ptr<kalmora::orm::Connection> connection;
    std::unique_ptr<ObjectManager> manager;
    std::unique_ptr<TSharingItemsService> service;

    void Exec(const QString &sql, const QVariantList &params = {}) { kalmora::orm::ExecuteStatement(db, sql, params); }

    void AddApp(int code, const QString &name)
    {
        // The row doesn't go through the ObjectManager, so the columns for creator, times and row
        // version are filled by hand.
        Exec(QStringLiteral("INSERT INTO SHARING_APPS (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                            "LAST_MODIFICATION_TIME, ROW_VERSION, APP_CODE, APP_NAME) "
                            "VALUES (0, LOCALTIMESTAMP, 0, LOCALTIMESTAMP, 1, ?, ?)"),
             {code, name});
    }

    // The sharing program's sign of life, ageSeconds old by the server's clock.
    void Beat(const QString &machine, int ageSeconds)
    {
        // The time is worked out in the database: an age of 600 gives a beat ten minutes before
        // the server's present time. A clock on the test machine that is off can't change the
        // result.
        Exec(QStringLiteral("INSERT INTO SHARING_HEARTBEAT (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                            "LAST_MODIFICATION_TIME, ROW_VERSION, MACHINE_NAME, LAST_BEAT) "
                            "VALUES (0, LOCALTIMESTAMP, 0, LOCALTIMESTAMP, 1, ?, "
                            "LOCALTIMESTAMP - make_interval(secs => ?))"),
             {machine, ageSeconds});
    }

    // What the sharing program reads from the queue, in queuing order.
    QList<QueuedRow> Queue()
    {
        // The left join keeps an item whose application is missing, so it shows up with the code
        // -1 instead of vanishing from the list. IDs rise as rows are added, which gives the
        // queuing order.
        QSqlQuery q = kalmora::orm::ExecuteStatement(
            db, QStringLiteral("SELECT a.APP_CODE, i.MESSAGE_STATE, i.MESSAGE_TYPE, i.PHONE_NUMBER, "
                               "i.MESSAGE_TEXT IS NULL, i.MESSAGE_TEXT, i.MESSAGE_FILE, i.MESSAGE_FILE_NAME "
                               "FROM SHARING_ITEMS i LEFT JOIN SHARING_APPS a ON a.ID = i.SHARING_APP_ID ORDER BY i.ID"));
        QList<QueuedRow> rows;
        while (q.next())
            rows.append({q.value(0).isNull() ? -1 : q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                         q.value(3).toString(), q.value(4).toBool(), q.value(5).toByteArray(),
                         q.value(6).toByteArray(), q.value(7).toString()});
        return rows;
    }

private slots:
    void initTestCase()
    {
        // The entity model has to be registered before BuildDatabase, which creates the tables
        // from it.
        RegisterEntityModel();
        db = kalmora::test::freshDatabase({}, &dbName);
        connection = std::make_unique<kalmora::orm::Connection>(db);
        kalmora::orm::DatabaseManager(*connection).BuildDatabase();
    }

    void init()
    {
        // Items refer to applications through SHARING_APP_ID, so they are deleted first.
        Exec(QStringLiteral("DELETE FROM SHARING_ITEMS"));
        Exec(QStringLiteral("DELETE FROM SHARING_APPS"));
        Exec(QStringLiteral("DELETE FROM SHARING_HEARTBEAT"));
        // The service works on the old manager, which the next line destroys. It therefore has to
        // go before the manager is replaced.
        service.reset();
        manager = std::make_unique<ObjectManager>(*connection, true);
        service = std::make_unique<TSharingItemsService>(*manager);
    }

    void cleanupTestCase()
    {
        // The same order as in init(): first the service, then the manager it uses, both while the
        // connection is still there.
        service.reset();
        manager.reset();
    }

    // ------------------------------------------------------------ queuing

    void addSharingItem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("textIsNull");
        QTest::addRow("text in Windows-1254") << QStringLiteral("İlacınız hazır, Şükrü Bey") << false << false;
        // Blanks and a tab count as no text, so the column gets null and not the blanks.
        QTest::addRow("blank text stores null") << QStringLiteral("  \t ") << false << true;
        QTest::addRow("file without folder") << QString() << true << true;
    }
    void addSharingItem()
    {
        QFETCH(QString, text);
        QFETCH(bool, withFile);
        QFETCH(bool, textIsNull);
        // Telegram is entered first, so a service that took the first application it found,
        // instead of looking for the code, would fail the check of appCode.
        AddApp(psaTelegram, QStringLiteral("Telegram"));
        AddApp(psaWhatsapp, QStringLiteral("WhatsApp"));
        QTemporaryDir dir;
        // The length is given because the content has a zero byte in it: without a length the
        // array would end after the 14 characters of "%PDF-1.4 rapor". The 17 bytes are those 14,
        // the \x00, the \xff and the literal's own closing zero.
        const QByteArray pdf("%PDF-1.4 rapor\x00\xff", 17);
        const QString path = dir.filePath(QStringLiteral("Hasta Raporu.pdf"));
        if (withFile)
            WriteFile(path, pdf);

        service->AddSharingItem(psaWhatsapp, withFile ? pmtFile : pmtText, QStringLiteral("05321234567"), QString(),
                                text, withFile ? path : QString());

        const QList<QueuedRow> rows = Queue();
        QCOMPARE(rows.size(), 1);
        const QueuedRow &r = rows.first();
        QCOMPARE(r.appCode, int(psaWhatsapp));
        QCOMPARE(r.state, int(msBekliyor));
        QCOMPARE(r.type, int(withFile ? pmtFile : pmtText));
        QCOMPARE(r.phone, QStringLiteral("05321234567"));
        QCOMPARE(r.textIsNull, textIsNull);
        // The column holds Windows-1254 bytes and not UTF-8, so the expected text goes through the
        // same conversion.
        if (!textIsNull)
            QCOMPARE(r.text, TextCodec::toWindows1254(text));
        QCOMPARE(r.file, withFile ? pdf : QByteArray());
        // The sharing program gets the bare file name. The folder belongs to the computer that
        // queued the item.
        QCOMPARE(r.fileName, withFile ? QStringLiteral("Hasta Raporu.pdf") : QString());
    }

    void addSharingItem_queuesNothing_data()
    {
        QTest::addColumn<bool>("appRegistered");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("raises");
        // No application with the code means there is nobody to queue for. The call returns
        // quietly and adds no row.
        QTest::addRow("no application of the code") << false << QString() << false;
        // The application is registered in this row, so the file is the one reason left for the
        // exception.
        QTest::addRow("file that cannot be read") << true << QStringLiteral("/nonexistent/rapor.pdf") << true;
    }
    void addSharingItem_queuesNothing()
    {
        QFETCH(bool, appRegistered);
        QFETCH(QString, fileName);
        QFETCH(bool, raises);
        if (appRegistered)
            AddApp(psaWhatsapp, QStringLiteral("WhatsApp"));
        bool raised = false;
        try {
            service->AddSharingItem(psaWhatsapp, pmtFile, QStringLiteral("05321234567"), QString(),
                                    QStringLiteral("metin"), fileName);
        } catch (const Exception &) {
            raised = true;
        }
        QCOMPARE(raised, raises);
        // Holds after the exception as well: an unreadable file must not leave a row without its
        // content.
        QVERIFY(Queue().isEmpty());
    }

    void whatsappUsable()
    {
        // The same service object is asked three times while rows are added behind its back, so
        // the answer has to come from the database on each call. Telegram alone doesn't make
        // WhatsApp usable.
        QVERIFY(!service->SharingAppsService().isWhatsappSharingUsable());
        AddApp(psaTelegram, QStringLiteral("Telegram"));
        QVERIFY(!service->SharingAppsService().isWhatsappSharingUsable());
        AddApp(psaWhatsapp, QStringLiteral("WhatsApp"));
        QVERIFY(service->SharingAppsService().isWhatsappSharingUsable());
    }

    // ---------------------------------------------------------- heartbeat

    void sharingProgramRunning_data()
    {
        // One entry for each computer, in seconds since its last beat.
        QTest::addColumn<QList<int>>("beatAges");
        QTest::addColumn<bool>("running");
        QTest::addRow("never started") << QList<int>{} << false;
        QTest::addRow("fresh beat from another computer") << QList<int>{5} << true;
        QTest::addRow("stopped: last beat too old") << QList<int>{600} << false;
        // The youngest beat decides: 10 seconds is within the limit of 60, so the old beat of the
        // other computer doesn't matter.
        QTest::addRow("one of two computers alive") << QList<int>{600, 10} << true;
    }
    void sharingProgramRunning()
    {
        QFETCH(QList<int>, beatAges);
        QFETCH(bool, running);
        int n = 0;
        // The counter gives each beat a machine name of its own: ECZANE-PC1, ECZANE-PC2.
        for (int age : beatAges)
            Beat(QStringLiteral("ECZANE-PC%1").arg(++n), age);
        QCOMPARE(service->SharingAppsService().isSharingProgramRunning(60), running);
    }

    void shareReport_refusedWhileSharingProgramStopped()
    {
        // With WhatsApp registered, the old heartbeat is the one thing that can cause the refusal.
        // It is 3600 seconds old, an hour.
        AddApp(psaWhatsapp, QStringLiteral("WhatsApp"));
        Beat(QStringLiteral("ECZANE-PC1"), 3600);
        QTemporaryDir dir;
        try {
            PaylasimTools::ShareReport(*service, dir.path(), QStringLiteral("Rapor"), "%PDF", QStringLiteral("0532"));
            QFAIL("shared while the sharing program was stopped");
        } catch (const Exception &e) {
            // The text is compared too, because an exception for another reason, such as a folder
            // that can't be written, must not pass as this refusal.
            QCOMPARE(e.Message(), PaylasimTools::NotRunningMessage);
        }
        QVERIFY(Queue().isEmpty());
        // The refusal has to leave no PDF behind in the shared folder.
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    }

    // --------------------------------------------------- two shares at once

    // Two workstations export the same report for two patients into the shared
    // folder before either has queued it: each file must survive for its own row.
    void shareFiles_interleavedKeepTheirOwnFile()
    {
        AddApp(psaWhatsapp, QStringLiteral("WhatsApp"));
        QTemporaryDir dir;
        const QByteArray pdfA("%PDF hasta A"), pdfB("%PDF hasta B");
        // Both calls use the same folder and base name, and both files are written before the
        // first is queued. If the names were the same, row A would be stored with the content of
        // patient B.
        const QString pathA = PaylasimTools::WriteShareFile(dir.path(), QStringLiteral("Rapor"), pdfA);
        const QString pathB = PaylasimTools::WriteShareFile(dir.path(), QStringLiteral("Rapor"), pdfB);
        QVERIFY(pathA != pathB);
        service->AddSharingItem(psaWhatsapp, pmtFile, QStringLiteral("A"), QString(), QString(), pathA);
        service->AddSharingItem(psaWhatsapp, pmtFile, QStringLiteral("B"), QString(), QString(), pathB);

        const QList<QueuedRow> rows = Queue();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].phone, QStringLiteral("A"));
        QCOMPARE(rows[0].file, pdfA);
        QCOMPARE(rows[1].phone, QStringLiteral("B"));
        QCOMPARE(rows[1].file, pdfB);
        QVERIFY(rows[0].fileName != rows[1].fileName);
    }

    void shareFile_baseNameCannotLeaveTheFolder()
    {
        QTemporaryDir dir;
        // The folder parts of the name are dropped and what is left, Rapor, becomes the start of
        // the file name. The underscore is followed by the part that tells two files apart.
        const QString path = PaylasimTools::WriteShareFile(dir.path(), QStringLiteral("../../etc/Rapor"), "x");
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("Rapor_")));
    }

    // Two workstations, each on its own connection, share at the same moment.
    void shareReport_twoAtOnce()
    {
        AddApp(psaWhatsapp, QStringLiteral("WhatsApp"));
        // An age of 0 is a beat at this moment, so neither thread is refused for a stopped sharing
        // program.
        Beat(QStringLiteral("ECZANE-SERVER"), 0);
        QTemporaryDir dir;
        const QList<QPair<QString, QByteArray>> shares = {{QStringLiteral("05320000001"), "%PDF hasta 1"},
                                                          {QStringLiteral("05320000002"), "%PDF hasta 2"}};
        // One place for each thread, made before the threads start, so the list doesn't have to
        // grow while they write to it.
        QStringList errors(shares.size());
        std::atomic<int> ready{0};
        std::vector<std::thread> workstations;
        for (int i = 0; i < shares.size(); ++i) {
            // i is captured by value because the loop changes it while the threads run. The rest
            // is shared by reference and stays alive until the joins below.
            workstations.emplace_back([&, i] {
                const QString name = QStringLiteral("workstation%1").arg(i);
                {
                    // A QSqlDatabase connection may be used only in the thread that made it, so
                    // each thread opens one under a name of its own. The block around it ends
                    // before removeDatabase, which needs everything that uses the connection to be
                    // gone.
                    QSqlDatabase own = kalmora::test::connect(dbName, name);
                    kalmora::orm::Connection c(own);
                    ObjectManager m(c, true);
                    TSharingItemsService s(m);
                    // Each thread reports after its connection is ready and then waits for the
                    // other. Without this the slow connecting could let one share finish before
                    // the second begins, and nothing would overlap.
                    ++ready;
                    while (ready < int(shares.size()))
                        std::this_thread::yield();
                    try {
                        PaylasimTools::ShareReport(s, dir.path(), QStringLiteral("Rapor"), shares[i].second,
                                                   shares[i].first);
                    } catch (const std::exception &e) {
                        // An exception that leaves a thread's function ends the whole process. The
                        // message is kept instead and compared after the joins, on the test's own
                        // thread.
                        errors[i] = QString::fromUtf8(e.what());
                    }
                }
                QSqlDatabase::removeDatabase(name);
            });
        }
        // Joining comes before errors and the queue are read, so both shares are finished by then.
        for (auto &t : workstations)
            t.join();
        QCOMPARE(errors, QStringList(shares.size()));

        const QList<QueuedRow> rows = Queue();
        QCOMPARE(rows.size(), 4); // a file and the command menu for each
        QStringList fileNames;
        // The rows are found by telephone number, since either thread may have queued first.
        for (const auto &[phone, pdf] : shares) {
            int files = 0, texts = 0;
            for (const QueuedRow &r : rows) {
                if (r.phone != phone)
                    continue;
                if (r.type == pmtFile) {
                    ++files;
                    QCOMPARE(r.file, pdf);
                    fileNames << r.fileName;
                } else {
                    ++texts;
                    // The temporary folder had no settings file, so the menu is the default one
                    // with commands 1 to 4.
                    QCOMPARE(TextCodec::fromWindows1254(r.text), Menu1to4);
                }
            }
            QCOMPARE(files, 1);
            QCOMPARE(texts, 1);
        }
        // One file was counted for each of the two numbers, so both entries exist.
        QVERIFY(fileNames[0] != fileNames[1]);
        // Once queued, the content is in the database, and the exported files are removed from the
        // shared folder.
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    }

    // ------------------------------------------------------- command menu

    void commandMenu_defaultsCreateTheFile()
    {
        QTemporaryDir dir;
        QCOMPARE(PaylasimTools::PrepareCommandListMessage(dir.path()), Menu1to4);
        QFile f(dir.filePath(PaylasimTools::ConfigurationFileName));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Latin-1 turns each byte into one character and can't fail. The keys searched for are
        // plain ASCII, so the file's own encoding doesn't matter here.
        const QString text = QString::fromLatin1(f.readAll());
        // The sharing program's key order, not the alphabetical one.
        const QStringList keys = {"\"Version\"", "\"Commands\"", "\"SatisFiyatTipleri\"", "\"RunStartUp\"",
                                  "\"OzellestirilmisBilgilendirmeKomutlari\"", "\"UsageInformationDisplayed\"",
                                  "\"OldNotificationDayCount\"", "\"AutoDeleteOldRecord\""};
        // Starting at -1 lets the first key stand at position 0 and still makes a missing key
        // fail, because indexOf returns -1 then and -1 is not greater than -1.
        qsizetype at = -1;
        for (const QString &k : keys) {
            const qsizetype next = text.indexOf(k);
            QVERIFY2(next > at, qPrintable(k));
            at = next;
        }
        // The exact text fixes the compact form, without blanks after colons and commas, and the
        // default of 7 days.
        QVERIFY(text.contains(QStringLiteral("\"AutoDeleteOldRecord\":{\"Active\":true,\"DayCount\":7}")));
    }

    void commandMenu_fromFile()
    {
        QTemporaryDir dir;
        // Windows-1254 bytes: "Ş" is 0xDE there; an inactive command is listed too.
        const QString json = QStringLiteral(
            "{\"Version\":0,\"Commands\":["
            "{\"Command\":\"cmdCariBakiye\",\"CommandText\":\"9\",\"DateFilterType\":\"dftNone\",\"Active\":false},"
            "{\"Command\":\"cmdBitimSuresi\",\"CommandText\":\"10\",\"DateFilterType\":\"dftSon6Ay\",\"Active\":true},"
            "{\"Command\":\"cmdNone\",\"CommandText\":\"0\",\"DateFilterType\":\"dftNone\",\"Active\":true},"
            "{\"Command\":\"cmdBorcIlac\",\"CommandText\":\"ŞB\",\"DateFilterType\":\"dftNone\",\"Active\":true}]}");
        WriteFile(dir.filePath(PaylasimTools::ConfigurationFileName), TextCodec::toWindows1254(json));
        // The lines are sorted by command text as text, so "10" comes before "9" although the file
        // has them the other way round. cmdNone gets no line. The closing sentence names the first
        // command listed, 10 here and 1 in the default menu.
        QCOMPARE(PaylasimTools::PrepareCommandListMessage(dir.path()),
                 QStringLiteral("*10* : Bitim süresi dolan yazdırılacak ilacım var mı?\\n"
                                "*9* : Eczaneye cari borcum var mı?\\n"
                                "*ŞB* : Borç yazdırdığım ilacım var mı?\\n"
                                "\\n*Sayın müşterimiz eczaneye gelmeden hangi raporu istiyorsanız örneğin; sadece 10 "
                                "yazıp gönder tusuna basarak o rapora WhatsApp üzerinden ulaşabilirsiniz.*\\n\\n"
                                "*İyi günler dileriz.*"));
    }

    void commandMenu_invalidFileRaises()
    {
        QTemporaryDir dir;
        WriteFile(dir.filePath(PaylasimTools::ConfigurationFileName), "{\"Commands\": [");
        // A damaged settings file raises. It is not treated like a missing one, for which the
        // defaults are written.
        QVERIFY_THROWS_EXCEPTION(Exception, PaylasimTools::PrepareCommandListMessage(dir.path()));
    }
};

// The tests need a database server but no display, so the main function without a GUI is enough.
QTEST_GUILESS_MAIN(TestPaylasim)
#include "tst_paylasim.moc"
