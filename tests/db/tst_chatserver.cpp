// The chat server of the main computer: logins, the relay through the admin
// client, the published address, and no server elsewhere. Everything runs on
// 127.0.0.1.

#include "common/ToolsMessages.h"
#include "common/ToolsSettings.h"
#include "common/ToolsVersion.h"
#include "data/AppManager.h"
#include "db/ChatProtocol.h"
#include "db/ChatServer.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>

#include <memory>

namespace {

const QString kPassword = QStringLiteral("Kq7mZr2W");

QString programAyarFile()
{
    return Tools::GetProgramConfigPath() + QStringLiteral("ProgramAyar.ini");
}

// A client of the test's server, logged in and in the admin's group.
struct Member {
    std::unique_ptr<TChatClient> client = std::make_unique<TChatClient>();
    QList<TChatMessage> received;
};

// A bare WebSocket that speaks the wire form directly.
struct RawSocket {
    QWebSocket socket;
    QList<QJsonObject> replies;
    RawSocket(quint16 port)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString &t) { replies << ChatProtocol::Decode(t); });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(port)));
    }
};

} // namespace

class TestChatServer : public QObject {
    Q_OBJECT

    QTemporaryDir FDeployment;
    std::unique_ptr<TChatServer> FServer;

    void writeDeployment(const QString &aPassword)
    {
        QFile f(FDeployment.filePath(QStringLiteral("kalmora-deployment.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[Database]\nChatServerPassword=%1\n").arg(aPassword).toUtf8());
    }

    // A started server on a free port of 127.0.0.1 whose admin client owns its group.
    std::unique_ptr<TChatServer> startServer()
    {
        auto server = std::make_unique<TChatServer>(0, QHostAddress(QHostAddress::LocalHost));
        if (!server->ActivateChatServer())
            return nullptr;
        if (!QTest::qWaitFor([&] { return server->adminGroupId() > 0; }, 5000))
            return nullptr;
        return server;
    }

    void logIn(Member &m, const TChatServer &server, const QString &name)
    {
        m.client->SetGateAddress(QStringLiteral("127.0.0.1"));
        m.client->SetGatePort(server.ServerPort());
        m.client->SetAuthInfo({name, kPassword});
        QObject::connect(m.client.get(), &TChatClient::ChatMessageReceived,
                         [&m](const TChatMessage &msg) { m.received << msg; });
        m.client->SetAutoLogin(true);
        QTRY_VERIFY(m.client->IsLoggedIn());
        QTRY_COMPARE(m.client->JoinedGroupId(), server.adminGroupId());
        QCOMPARE(m.client->JoinedGroupOwnerId(), server.adminUserId());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FDeployment.isValid());
        writeDeployment(kPassword);
        qputenv("KALMORA_DEPLOYMENT", FDeployment.filePath(QStringLiteral("kalmora-deployment.ini")).toLocal8Bit());
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
        FServer = startServer();
        QVERIFY(FServer);
        QCOMPARE(FServer->serverConfig().serverPassword, kPassword);
    }

    void cleanupTestCase()
    {
        FServer.reset();
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
    }

    void loginRefusals_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("error");
        const QString missing = QStringLiteral("100-You need username and password.");
        const QString wrong = QStringLiteral("103-Wrong password.");
        QTest::newRow("empty password") << QStringLiteral("Ayşe") << QString() << missing;
        QTest::newRow("blank password") << QStringLiteral("Ayşe") << QStringLiteral("  \t") << missing;
        QTest::newRow("empty user") << QString() << kPassword << missing;
        QTest::newRow("blank user") << QStringLiteral("   ") << kPassword << missing;
        QTest::newRow("both empty") << QString() << QString() << missing;
        QTest::newRow("wrong password") << QStringLiteral("Ayşe") << QStringLiteral("yanlis99") << wrong;
        QTest::newRow("other case") << QStringLiteral("Ayşe") << kPassword.toLower() << wrong;
        QTest::newRow("trailing blank") << QStringLiteral("Ayşe") << kPassword + u' ' << wrong;
        QTest::newRow("prefix") << QStringLiteral("Ayşe") << kPassword.left(7) << wrong;
        QTest::newRow("longer") << QStringLiteral("Admin") << kPassword + u'x' << wrong;
    }
    void loginRefusals()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, error);
        const QList<int> usersBefore = FServer->commGateway().Users();
        TChatClient client;
        client.SetGateAddress(QStringLiteral("127.0.0.1"));
        client.SetGatePort(FServer->ServerPort());
        client.SetAuthInfo({username, password});
        QSignalSpy failed(&client, &TChatClient::LoginFailed);
        QSignalSpy loggedIn(&client, &TChatClient::LoggedIn);
        client.SetAutoLogin(true);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), error);
        QVERIFY(!client.IsLoggedIn());
        QVERIFY(!client.AutoLogin());
        QCOMPARE(loggedIn.count(), 0);
        QCOMPARE(FServer->commGateway().Users(), usersBefore);
        QVERIFY(!FServer->commGateway().GroupMembers(FServer->adminGroupId()).contains(client.UserId()));
    }

    void rawRequestsBeforeLogin_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("replyType");
        QTest::addColumn<QString>("error");
        QTest::newRow("login that is not JSON")
            << QStringLiteral(R"({"type":"login","auth":"kullanici:parola"})") << QStringLiteral("loginFailed")
            << QStringLiteral("100-You need username and password.");
        QTest::newRow("login without auth") << QStringLiteral(R"({"type":"login"})") << QStringLiteral("loginFailed")
                                            << QStringLiteral("100-You need username and password.");
        QTest::newRow("send before login")
            << QStringLiteral(R"({"type":"send","to":1,"callId":1,"data":"{}"})") << QStringLiteral("error")
            << QStringLiteral("Önce oturum açılmalı.");
        QTest::newRow("not JSON") << QStringLiteral("merhaba") << QStringLiteral("error")
                                  << QStringLiteral("Önce oturum açılmalı.");
    }
    void rawRequestsBeforeLogin()
    {
        QFETCH(QString, request);
        QFETCH(QString, replyType);
        QFETCH(QString, error);
        const int membersBefore = FServer->commGateway().GroupMembers(FServer->adminGroupId()).size();
        RawSocket raw(FServer->ServerPort());
        QTRY_COMPARE(raw.socket.state(), QAbstractSocket::ConnectedState);
        QSignalSpy closed(&raw.socket, &QWebSocket::disconnected);
        raw.socket.sendTextMessage(request);
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(raw.replies.size(), 1);
        QCOMPARE(raw.replies[0].value(QStringLiteral("type")).toString(), replyType);
        QCOMPARE(raw.replies[0].value(QStringLiteral("error")).toString(), error);
        QCOMPARE(FServer->commGateway().GroupMembers(FServer->adminGroupId()).size(), membersBefore);
    }

    void messageIsRelayedBetweenTwoClients()
    {
        Member ayse, mehmet;
        logIn(ayse, *FServer, QStringLiteral("Ayşe"));
        logIn(mehmet, *FServer, QStringLiteral("Mehmet"));
        QVERIFY(ayse.client->UserId() != mehmet.client->UserId());
        // The admin client knows both as active members of its group.
        QTRY_VERIFY(FServer->adminServerClient().GroupMembers(FServer->adminGroupId()).contains(ayse.client->UserId()));
        QTRY_VERIFY(FServer->adminServerClient().GroupMembers(FServer->adminGroupId()).contains(mehmet.client->UserId()));

        QSignalSpy fromServer(mehmet.client.get(), &TChatClient::DataReceived);
        const TChatMessage sent{ayse.client->UserId(), QStringLiteral("Ayşe"), QStringLiteral("İlaçlar geldi \"acil\"\n2 kutu")};
        QVERIFY(ayse.client->SendChatMessage(sent));
        QTRY_COMPARE(mehmet.received.size(), 1);
        QTRY_COMPARE(ayse.received.size(), 1); // the sender sees its line when it comes back
        for (const Member *m : {&ayse, &mehmet}) {
            QCOMPARE(m->received[0].senderId, sent.senderId);
            QCOMPARE(m->received[0].senderName, sent.senderName);
            QCOMPARE(m->received[0].messageText, sent.messageText);
        }
        QCOMPARE(fromServer.at(0).at(0).toInt(), FServer->adminUserId());
        QCOMPARE(fromServer.at(0).at(1).toInt(), 1);

        // Other call ids and unreadable chat lines are not relayed.
        QVERIFY(ayse.client->SendToUser(FServer->adminUserId(), 2, Tools::chatMessageToJson(sent)));
        QTest::ignoreMessage(QtWarningMsg, "Sohbet sunucusu okunamayan bir mesajı iletmedi.");
        QVERIFY(ayse.client->SendToUser(FServer->adminUserId(), 1, QStringLiteral("{bozuk")));
        QTest::qWait(300);
        QCOMPARE(mehmet.received.size(), 1);
        QCOMPARE(ayse.received.size(), 1);

        // A client that leaves drops out of the admin's group states.
        const int mehmetId = mehmet.client->UserId();
        mehmet.client->SetAutoLogin(false);
        QTRY_VERIFY(!FServer->adminServerClient().GroupMembers(FServer->adminGroupId()).contains(mehmetId));
        QVERIFY(!FServer->commGateway().Users().contains(mehmetId));
    }

    void adminsOwnMessageIsNotRelayedAgain()
    {
        Member ayse;
        logIn(ayse, *FServer, QStringLiteral("Ayşe"));
        QSignalSpy adminGot(&FServer->adminServerClient(), &TChatClient::DataReceived);
        const TChatMessage line{FServer->adminUserId(), QStringLiteral("Admin"), QStringLiteral("Duyuru")};
        QVERIFY(FServer->adminServerClient().SendToGroup(FServer->adminGroupId(), 1, Tools::chatMessageToJson(line)));
        QTRY_COMPARE(ayse.received.size(), 1);
        QTRY_COMPARE(adminGot.count(), 1);
        QTest::qWait(300);
        // Relaying its own packet would send it round again.
        QCOMPARE(adminGot.count(), 1);
        QCOMPARE(ayse.received.size(), 1);
        QCOMPARE(ayse.received[0].messageText, QStringLiteral("Duyuru"));
    }

    void onlyMembersSendToAGroup()
    {
        Member ayse, mehmet;
        logIn(ayse, *FServer, QStringLiteral("Ayşe"));
        logIn(mehmet, *FServer, QStringLiteral("Mehmet"));
        QSignalSpy created(mehmet.client.get(), &TChatClient::GroupCreated);
        QVERIFY(mehmet.client->CreateGroup());
        QTRY_COMPARE(created.count(), 1);
        const int mehmetsGroup = created.at(0).at(0).toInt();
        QVERIFY(mehmetsGroup != FServer->adminGroupId());
        QCOMPARE(FServer->commGateway().GroupMembers(mehmetsGroup), QList<int>{mehmet.client->UserId()});

        QSignalSpy info(ayse.client.get(), &TChatClient::InfoReceived);
        QSignalSpy mehmetGot(mehmet.client.get(), &TChatClient::DataReceived);
        QVERIFY(ayse.client->SendToGroup(mehmetsGroup, 1, QStringLiteral("{}")));
        QVERIFY(ayse.client->SendToGroup(4711, 1, QStringLiteral("{}")));
        QVERIFY(ayse.client->SendToUser(4711, 1, QStringLiteral("{}")));
        QTRY_COMPARE(info.count(), 3);
        QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Bu grubun üyesi değilsiniz."));
        QCOMPARE(info.at(1).at(0).toString(), QStringLiteral("Grup bulunamadı."));
        QCOMPARE(info.at(2).at(0).toString(), QStringLiteral("Kullanıcı bulunamadı."));
        QCOMPARE(mehmetGot.count(), 0);
    }

    void adminLogoutClearsItsIds()
    {
        auto server = startServer();
        QVERIFY(server);
        const int firstGroup = server->adminGroupId();
        server->adminServerClient().SetAutoLogin(false);
        QTRY_COMPARE(server->adminUserId(), -1);
        QCOMPARE(server->adminGroupId(), -1);
        QTRY_VERIFY(server->commGateway().GroupMembers(firstGroup).isEmpty());
        server->loginToServer();
        QTRY_VERIFY_WITH_TIMEOUT(server->adminGroupId() > 0, 2000);
        QVERIFY(server->adminUserId() > 0);
    }

    void aClientLogsOutAndInAgainAtOnce()
    {
        Member ayse;
        logIn(ayse, *FServer, QStringLiteral("Ayşe"));
        const int firstId = ayse.client->UserId();
        QSignalSpy out(ayse.client.get(), &TChatClient::LoggedOut);
        ayse.client->SetAutoLogin(false);
        ayse.client->SetAutoLogin(true);
        QTRY_COMPARE(out.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(ayse.client->IsLoggedIn() && ayse.client->UserId() != firstId, 2000);
        QTRY_COMPARE(ayse.client->JoinedGroupId(), FServer->adminGroupId());
        ayse.client->SetAutoLogin(false);
    }

    void activatingAgainRestartsTheServer()
    {
        auto server = startServer();
        QVERIFY(server);
        Member ayse;
        logIn(ayse, *server, QStringLiteral("Ayşe"));
        QSignalSpy out(ayse.client.get(), &TChatClient::LoggedOut);
        QVERIFY(server->ActivateChatServer());
        QCOMPARE(server->adminUserId(), -1);
        QTRY_COMPARE(out.count(), 1);
        // The admin client is back well before a reconnect delay would bring it.
        QTRY_VERIFY_WITH_TIMEOUT(server->adminGroupId() > 0, 2000);
        QVERIFY(server->IsListening());
        ayse.client->SetAutoLogin(false);
    }

    void publishesItsAddress()
    {
        QFile::remove(programAyarFile());
        auto server = startServer();
        QVERIFY(server);
        const QString ip = Tools::ReadProgramAyarIni(QStringLiteral("Ip"));
        QCOMPARE(ip, Tools::GetLocalIP());
        if (!ip.isEmpty()) {
            const QHostAddress address(ip);
            QCOMPARE(address.protocol(), QAbstractSocket::IPv4Protocol);
            QVERIFY(!address.isLoopback());
        }
        QCOMPARE(Tools::ReadProgramAyarIni(QStringLiteral("Port")), QString::number(server->ServerPort()));
        QCOMPARE(server->serverConfig().commServerPort, QString::number(server->ServerPort()));

        TChatClient client;
        QVERIFY(client.LoadGateFromSettings());
        QCOMPARE(client.GateAddress(), ip);
        QCOMPARE(client.GatePort(), server->ServerPort());
        Tools::WriteProgramAyarIni(QStringLiteral("Port"), QStringLiteral("80a"));
        QVERIFY(!client.LoadGateFromSettings());
        Tools::WriteProgramAyarIni(QStringLiteral("Port"), QStringLiteral("70000"));
        QVERIFY(!client.LoadGateFromSettings());
        QFile::remove(programAyarFile());
    }

    void noServerOnAComputerThatIsNotTheMainOne()
    {
        QFile::remove(programAyarFile());
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(false);
        TChatServer server(0, QHostAddress(QHostAddress::LocalHost));
        const bool started = server.ActivateChatServer();
        TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
        QVERIFY(!started);
        QVERIFY(!server.IsListening());
        QTest::qWait(100);
        QCOMPARE(server.adminUserId(), -1);
        QVERIFY(!QFile::exists(programAyarFile()));
    }

    void aBusyPortIsReported()
    {
        QFile::remove(programAyarFile());
        QTcpServer occupier;
        QVERIFY(occupier.listen(QHostAddress::LocalHost, 0));
        TChatServer server(occupier.serverPort(), QHostAddress(QHostAddress::LocalHost));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Sohbet sunucusu %1 numaralı kapıyı açamadı: .+")
                                                    .arg(occupier.serverPort())));
        QVERIFY(!server.ActivateChatServer());
        QVERIFY(!server.IsListening());
        QVERIFY(!QFile::exists(programAyarFile()));
    }

    void noPasswordNoServer()
    {
        writeDeployment(QString());
        const bool shipped = !TChatServer::ConfiguredServerPassword().isEmpty();
        if (!shipped) {
            TChatServer server(0, QHostAddress(QHostAddress::LocalHost));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Sohbet sunucusu başlatılmadı")));
            QVERIFY(!server.ActivateChatServer());
            QVERIFY(!server.IsListening());
        }
        writeDeployment(kPassword);
        QCOMPARE(TChatServer::ConfiguredServerPassword(), kPassword);
        if (shipped)
            QSKIP("the shipped settings carry a chat password");
    }

    void idleConnectionsAreClosed()
    {
        auto server = startServer();
        QVERIFY(server);
        server->commGateway().SetIdleTimeout(std::chrono::milliseconds(200));
        RawSocket raw(server->ServerPort());
        QTRY_COMPARE(raw.socket.state(), QAbstractSocket::ConnectedState);
        QTRY_COMPARE_WITH_TIMEOUT(raw.socket.state(), QAbstractSocket::UnconnectedState, 3000);
    }

    void destructionStopsTheServer()
    {
        auto server = startServer();
        QVERIFY(server);
        const quint16 port = server->ServerPort();
        Member ayse;
        logIn(ayse, *server, QStringLiteral("Ayşe"));
        QSignalSpy out(ayse.client.get(), &TChatClient::LoggedOut);
        server.reset();
        QTRY_COMPARE(out.count(), 1);
        ayse.client->SetAutoLogin(false);
        QTcpServer again;
        QVERIFY(again.listen(QHostAddress::LocalHost, port));
    }
};

QTEST_MAIN(TestChatServer)
#include "tst_chatserver.moc"
