// The Medula pipe: packets cut from the byte stream whatever pieces they
// arrive in, the server that hands them to the registered handlers, the
// client a Medula-mode copy sends with, and the socket kept to this OS user.
//
// Started as "<test> --send <id> <param1> <text>" the program is such a
// copy's client instead: exit code 0 when the packet was sent, 1 when not.

#include "common/MedulaPipe.h"
#include "common/ToolsMessages.h"
#include "tests/harness/RecordingInteraction.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace ApplicationConsts;

namespace {

// Gives the bytes a real sender would put on the pipe, with Param2 fixed at 0, so the tests feed
// the reader what SaveToStream writes.
QByteArray packetBytes(TMessageIdTypes id, qint32 p1, const QString &data)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Tools::BuildMessagePacket(id, p1, 0, data).SaveToStream(buffer);
    return buffer.data();
}

QByteArray int32le(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

// A header with the kind as one byte and the three padding bytes given.
QByteArray rawHeader(quint8 id, const QByteArray &padding, qint32 p1, qint32 n)
{
    // With three padding bytes this makes the 16-byte header. rawHeader(4, FF 12 80, 3, 1) gives
    // 04 FF 12 80, 03 00 00 00, four zero bytes, 01 00 00 00. Going round SaveToStream allows
    // non-zero padding and text lengths outside the valid range.
    return QByteArray(1, char(id)) + padding + int32le(p1) + int32le(0) + int32le(n);
}

QString describe(const TMessagePacket &p)
{
    // The text is filled in last, so a "%1" inside it is not taken for a placeholder by a later
    // arg call.
    return QStringLiteral("%1|%2|%3|%4").arg(p.Id).arg(p.Param1).arg(p.Param2).arg(p.Data);
}

mode_t modeOf(const QString &path)
{
    // lstat reports a link as itself instead of its target. The result holds the file type bits as
    // well as the permissions, and 0 stands for a path that cannot be examined, which then fails
    // S_ISSOCK.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// The child side of sendFromProcess. A wrong argument count ends with 2, so it cannot be mistaken
// for the 1 of a failed send.
int runClient(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 5)
        return 2;
    TMedulaPipeClient client;
    return client.Send(Tools::BuildMessagePacket(TMessageIdTypes(a[2].toInt()), a[3].toInt(), 0, a[4])) ? 0 : 1;
}

// Runs this program as a client, as the given user when one is named, and
// waits with the event loop running so the server in this process reads.
int sendFromProcess(TMessageIdTypes id, int p1, const QString &text, bool asNobody = false)
{
    // Returns the child's exit code, or -1 when it did not start, ran longer than 15 seconds or
    // crashed. The tests expect 0 or 1, so -1 fails them in either case.
    QProcess p;
    const QStringList args{QStringLiteral("--send"), QString::number(id), QString::number(p1), text};
    // setpriv changes to user and group 65534 and drops the extra groups, so no group membership
    // of the test's user can open the socket. Changing the user this way needs root.
    if (asNobody)
        p.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                       QStringLiteral("--clear-groups"),
                                                       QCoreApplication::applicationFilePath()} + args);
    else
        p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForStarted(5000))
        return -1;
    QElapsedTimer t;
    t.start();
    // waitForFinished would block the thread the server lives in, and the child's packet would
    // stay unread; qWait keeps the event loop turning while polling.
    while (p.state() != QProcess::NotRunning && t.elapsed() < 15000)
        QTest::qWait(10);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// The handlers are registered on the TMedulaServer class and not on one server, so each test can
// make its own short-lived server and still find its packets in m_got. The socket folder and the
// handlers are set up once, before any server starts.
class TestMedulaPipe : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    // Stands in for the user's runtime folder during the whole run and is deleted together with
    // the test object.
    QTemporaryDir m_runtime;
    QList<TMessagePacket> m_got;

    // Also called after a test has put its own handler on midCloseRecete, so that this kind is
    // recorded in m_got again.
    void recordKinds()
    {
        for (TMessageIdTypes id : {midLoadRecete, midCloseRecete, midLoadPerakende})
            m_kancalar << TMedulaServer::SetHandler(id, [this](const TMessagePacket &p) { m_got << p; });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        // Others may pass through the folder, so the socket's own mode is what keeps them out.
        QVERIFY(::chmod(QFile::encodeName(m_runtime.path()).constData(), 0711) == 0);
        // Has to come before the first server or client is made. Processes started by
        // sendFromProcess inherit the variable and so look for the socket in the same folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        recordKinds();
    }

    // Runs before each row too, so the expected sizes of m_got count from zero.
    void init() { m_got.clear(); }

    void reader_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("chunk"); // bytes fed at a time
        QTest::addColumn<QStringList>("packets");
        QTest::addColumn<int>("refused");

        const QByteArray ab = packetBytes(midLoadRecete, 15, QStringLiteral("AB"));
        const QString list = QStringLiteral("8699536090115=1,\"86 99\"=1");
        // The length field counts UTF-16 units, not bytes, which is why the rows below follow such
        // a header with 2 * tooLong bytes.
        const qint32 tooLong = TMessagePacket::MaxDataLength + 1;
        QTest::newRow("whole packet") << ab << ab.size() << QStringList{"1|15|0|AB"} << 0;
        // Feeding one byte at a time puts a break at each possible place: inside the header,
        // between header and text, and between the two packets.
        QTest::newRow("two packets byte by byte")
            << packetBytes(midLoadPerakende, 7, list) + packetBytes(midCloseRecete, 0, QStringLiteral("Çağrı İş")) << 1
            << QStringList{"4|7|0|" + list, QStringLiteral("2|0|0|Çağrı İş")} << 0;
        // 18 bytes in pieces of 3: the first piece ends inside the padding, and the sixth holds
        // the last header byte together with the whole text.
        QTest::newRow("padding after the kind ignored")
            << rawHeader(4, QByteArray("\xFF\x12\x80", 3), 3, 1) + QByteArray("Z\0", 2) << 3
            << QStringList{"4|3|0|Z"} << 0;
        // The packet is complete with the last header byte; a reader that waited for text first
        // would never deliver it.
        QTest::newRow("empty text") << packetBytes(midLoadPerakende, 0, {}) << 5 << QStringList{"4|0|0|"} << 0;
        // Nothing is skipped after the header here, so the next packet starts right behind it.
        // TMessagePacket::LoadFromStream is stricter and raises on a negative length.
        QTest::newRow("negative length is an empty text")
            << rawHeader(1, QByteArray(3, '\0'), 9, -5) + ab << 1 << QStringList{"1|9|0|", "1|15|0|AB"} << 0;
        // The text arrives in many pieces of 7 bytes, yet it counts as one refusal. Its bytes must
        // be skipped exactly, or the following packet would be read from the middle of the x's.
        QTest::newRow("over-long text skipped, next in step")
            << rawHeader(1, QByteArray(3, '\0'), 1, tooLong) + QByteArray(2 * tooLong, 'x') + ab << 7
            << QStringList{"1|15|0|AB"} << 1;
        // Exactly at the limit, so still accepted. The 16 header bytes push the stream past 32
        // full pieces, and a 33rd with 16 bytes finishes the text.
        QTest::newRow("longest text taken") << packetBytes(midLoadPerakende, 1, QString(TMessagePacket::MaxDataLength, u'9'))
                                            << 65536 << QStringList{"4|1|0|" + QString(TMessagePacket::MaxDataLength, u'9')}
                                            << 0;
    }

    void reader()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, chunk);
        QFETCH(QStringList, packets);
        QFETCH(int, refused);
        TMessagePacketReader reader;
        QStringList got;
        int refusedCount = 0;
        // One piece may complete several packets or none, so results are gathered over all calls.
        // mid shortens the last piece by itself when fewer than chunk bytes remain.
        for (qsizetype at = 0; at < stream.size(); at += chunk) {
            const TMessagePacketReader::TResult r = reader.Feed(stream.mid(at, chunk));
            for (const TMessagePacket &p : r.Packets)
                got << describe(p);
            refusedCount += int(r.Refused.size());
        }
        QCOMPARE(got, packets);
        QCOMPARE(refusedCount, refused);
        QVERIFY(reader.Feed({}).Packets.empty()); // nothing left half-read
    }

    void secondConnectionInPieces()
    {
        TMedulaServer server;
        server.SetActive(true);
        QVERIFY(server.Active());
        QLocalSocket s;
        s.connectToServer(server.SocketPath());
        QVERIFY(s.waitForConnected(2000));

        const QString list = QStringLiteral("8680001000011=1,8680001000028=1");
        const QByteArray bytes = packetBytes(midLoadPerakende, 42, list);
        // The packet has 78 bytes: 16 of header and 2 for each of the 31 characters. Until the
        // last one is written no handler may run; after the last one it may already have run
        // during the wait, so that step is left out of the check.
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            s.write(bytes.mid(i, 1));
            s.flush();
            QTest::qWait(2); // the server reads each byte on its own
            if (i + 1 < bytes.size())
                QVERIFY2(m_got.isEmpty(), qPrintable(QStringLiteral("handled after %1 bytes").arg(i + 1)));
        }
        QTRY_COMPARE(m_got.size(), 1);
        QCOMPARE(describe(m_got[0]), "4|42|0|" + list);

        // The same connection goes on in step.
        s.write(packetBytes(midLoadRecete, 15, QStringLiteral("x")));
        // A reader that kept leftovers of the first packet or lost a byte would misread this
        // header.
        QTRY_COMPARE(m_got.size(), 2);
        QCOMPARE(describe(m_got[1]), QStringLiteral("1|15|0|x"));
    }

    void overLongTextRefusedNextInStep()
    {
        TMedulaServer server;
        server.SetActive(true);
        QLocalSocket s;
        s.connectToServer(server.SocketPath());
        QVERIFY(s.waitForConnected(2000));
        const qint32 tooLong = TMessagePacket::MaxDataLength + 1;
        // The header alone announces the over-long text; no packet is expected from it, neither
        // whole nor cut.
        s.write(rawHeader(4, QByteArray(3, '\0'), 1, tooLong));
        // The text is sent as a real peer would; each piece is read and dropped.
        s.write(QByteArray(2 * tooLong, 'x'));
        s.write(packetBytes(midLoadRecete, 16, QStringLiteral("ok")));
        // Some 2 MB pass through an event loop shared by the sender and the server, hence a longer
        // limit than QTRY_COMPARE gives.
        QTRY_COMPARE_WITH_TIMEOUT(m_got.size(), 1, 10000);
        QCOMPARE(describe(m_got[0]), QStringLiteral("1|16|0|ok"));
        // Refusing one text must neither stop the server nor drop the peer's connection.
        QVERIFY(server.Active());
        QCOMPARE(s.state(), QLocalSocket::ConnectedState);
    }

    // A handler that waits in an event loop (a question to the user) lets the
    // next packet arrive; that one is handled after the first one finished.
    void handlersOneAtATime()
    {
        TMedulaServer server;
        server.SetActive(true);
        QLocalSocket s;
        s.connectToServer(server.SocketPath());
        QVERIFY(s.waitForConnected(2000));
        QStringList log;
        // This handler refers to the locals log and s, so recordKinds has to replace it before
        // they go out of scope.
        m_kancalar << TMedulaServer::SetHandler(midCloseRecete, [&](const TMessagePacket &p) {
            log << QStringLiteral("begin %1").arg(p.Param1);
            // Just the first packet sends another one, so the exchange ends after two.
            if (p.Param1 == 1) {
                s.write(packetBytes(midCloseRecete, 2, {}));
                s.flush();
                // The nested event loop lets the server read packet 2 while this handler is still
                // running. Were it handled at once, the log would read begin 1, begin 2, end 2,
                // end 1.
                QTest::qWait(100);
            }
            log << QStringLiteral("end %1").arg(p.Param1);
        });
        s.write(packetBytes(midCloseRecete, 1, {}));
        QTRY_COMPARE(log.size(), 4);
        recordKinds();
        QCOMPARE(log, (QStringList{"begin 1", "end 1", "begin 2", "end 2"}));
    }

    void medulaProcessReachesHandler_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("main copy listening") << true;
        QTest::newRow("no main copy: dropped") << false;
    }

    void medulaProcessReachesHandler()
    {
        QFETCH(bool, listening);
        TMedulaServer server;
        // With false the server object exists but does not listen, so the client finds nobody to
        // connect to.
        server.SetActive(listening);
        QElapsedTimer t;
        t.start();
        QCOMPARE(sendFromProcess(midLoadRecete, 15, QStringLiteral("Reçete")), listening ? 0 : 1);
        if (listening) {
            QTRY_COMPARE(m_got.size(), 1);
            QCOMPARE(describe(m_got[0]), QStringLiteral("1|15|0|Reçete"));
        } else {
            QVERIFY(m_got.isEmpty());
            // 10 seconds is below the 15 after which sendFromProcess kills the child, so this
            // checks the client's own time-out.
            QVERIFY2(t.elapsed() < 10000, "the client waits for a missing server only up to its time-out");
        }
    }

    void otherUserCannotConnect_data()
    {
        QTest::addColumn<bool>("openToAll");
        QTest::newRow("socket as made") << false;
        // Shows that the other user's client really reaches the socket when
        // its mode lets it: the refusal above comes from the mode.
        QTest::newRow("socket opened to everyone") << true;
    }

    void otherUserCannotConnect()
    {
        QFETCH(bool, openToAll);
        TMedulaServer server;
        server.SetActive(true);
        QVERIFY(server.Active());
        const mode_t mode = modeOf(server.SocketPath());
        QVERIFY(S_ISSOCK(mode));
        // 077 picks the group and other bits: 0755 & 077 would leave 055 and fail, while 0700 or
        // 0600 leaves 0.
        QCOMPARE(mode & 077, mode_t(0));
        if (::geteuid() != 0)
            QSKIP("a client of another OS user needs root; the socket's mode is checked above");
        // Connecting to a Unix socket needs write permission on it, which 0777 grants to the other
        // user; the folder's 0711 already lets that user reach the path.
        if (openToAll)
            QVERIFY(::chmod(QFile::encodeName(server.SocketPath()).constData(), 0777) == 0);
        QCOMPARE(sendFromProcess(midLoadRecete, 99, QStringLiteral("yabancı"), true), openToAll ? 0 : 1);
        if (openToAll)
            QTRY_COMPARE(m_got.size(), 1);
        else
            QVERIFY(m_got.isEmpty());
    }

    void socketFolderWithoutRuntimeDir_data()
    {
        QTest::addColumn<QString>("prepared"); // what stands at the folder's place
        QTest::addColumn<bool>("listens");
        QTest::newRow("made fresh") << "" << true;
        QTest::newRow("others may enter") << "0755" << false;
        QTest::newRow("another user's") << "nobody" << false;
        QTest::newRow("a link to our folder") << "link" << false;
    }

    void socketFolderWithoutRuntimeDir()
    {
        QFETCH(QString, prepared);
        QFETCH(bool, listens);
        if (prepared == QLatin1String("nobody") && ::geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        QTemporaryDir temp;
        // The later tests and their child processes depend on this variable. The guard below puts
        // it back even when a failing QVERIFY leaves the test early.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const auto restore = qScopeGuard([&] {
            qunsetenv("TMPDIR");
            qputenv("XDG_RUNTIME_DIR", runtime);
        });
        // For user id 1000 the expected folder is kalmora-1000 inside the temporary folder that
        // TMPDIR now names.
        const QString folder = temp.path() + QStringLiteral("/kalmora-") + QString::number(::geteuid());
        const QByteArray f = QFile::encodeName(folder);
        // The mode given to mkdir is trimmed by the umask, so chmod sets the exact 0755.
        if (prepared == QLatin1String("0755")) {
            QVERIFY(::mkdir(f.constData(), 0700) == 0 && ::chmod(f.constData(), 0755) == 0);
        } else if (prepared == QLatin1String("nobody")) {
            QVERIFY(::mkdir(f.constData(), 0700) == 0 && ::chown(f.constData(), 65534, 65534) == 0);
        } else if (prepared == QLatin1String("link")) {
            // The link's target is our own folder with mode 0700, so the link itself is the sole
            // ground for refusal; a check that followed links would accept it.
            QVERIFY(QDir().mkdir(temp.path() + QStringLiteral("/own"), QFile::ReadOwner | QFile::WriteOwner |
                                                                            QFile::ExeOwner));
            QVERIFY(::symlink(QFile::encodeName(temp.path() + QStringLiteral("/own")).constData(), f.constData()) == 0);
        }

        // Has to exist before SetActive, because the refusal is reported as a message while the
        // server starts.
        kalmora::test::TRecordedInteraction recorded;
        TMedulaServer server;
        server.SetActive(true);
        QCOMPARE(server.Active(), listens);
        if (listens) {
            QCOMPARE(server.SocketPath(), folder + QStringLiteral("/MedulaServer"));
            QCOMPARE(modeOf(folder) & 0777, mode_t(0700));
            // Client and server share this thread, so Send has to finish without the server having
            // read anything; QTRY_COMPARE then runs the loop that delivers the packet.
            TMedulaPipeClient client;
            QVERIFY(client.Send(Tools::BuildMessagePacket(midLoadRecete, 5, 0, {})));
            QTRY_COMPARE(m_got.size(), 1);
        } else {
            const QStringList messages = recorded.Record->Texts(QStringLiteral("message"));
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].startsWith(QStringLiteral("Pipe Error|Medula bağlantı klasörü güvenli değil")),
                     qPrintable(messages[0]));
            TMedulaPipeClient client; // nor does a client send into it
            QVERIFY(!client.Send(Tools::BuildMessagePacket(midLoadRecete, 5, 0, {})));
        }
    }

    void secondCopyKeepsTheFirstsSocket()
    {
        kalmora::test::TRecordedInteraction recorded;
        // Held by pointer so that it can be destroyed in the middle of the test while the second
        // server lives on.
        auto first = std::make_unique<TMedulaServer>();
        first->SetActive(true);
        TMedulaServer second;
        second.SetActive(true);
        QVERIFY(first->Active());
        QVERIFY(!second.Active());
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList{"Pipe Error|Error Code: 8"});
        // The packet arrives only if the second copy's failed start left the first one's socket
        // file in place.
        TMedulaPipeClient client;
        QVERIFY(client.Send(Tools::BuildMessagePacket(midLoadRecete, 1, 0, {})));
        QTRY_COMPARE(m_got.size(), 1);

        // Closing removes the socket; one left by a copy that crashed is taken over.
        const QString path = first->SocketPath();
        first.reset();
        QVERIFY(!QFile::exists(path));
        {
            // Binding creates the socket file, and closing the descriptor does not remove it. What
            // remains is a path nobody listens on, as after a crash.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            const QByteArray p = QFile::encodeName(path);
            // The extra byte copies the terminating NUL. The path has to fit into sun_path, which
            // holds 108 bytes on Linux.
            memcpy(addr.sun_path, p.constData(), size_t(p.size()) + 1);
            QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0);
            ::close(fd);
        }
        QVERIFY(QFile::exists(path));
        // The same object that failed before is started again, so a failed start must not leave it
        // unable to listen.
        second.SetActive(true);
        QVERIFY(second.Active());
        TMedulaPipeClient again;
        QVERIFY(again.Send(Tools::BuildMessagePacket(midLoadRecete, 2, 0, {})));
        QTRY_COMPARE(m_got.size(), 2);
    }
};

// Written out instead of using a QTEST macro because --send has to be recognised before Qt Test
// reads the arguments; otherwise each child would run the whole test instead of sending one
// packet.
int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--send") == 0)
        return runClient(argc, argv);
    QCoreApplication app(argc, argv);
    TestMedulaPipe test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_medulapipe.moc"
