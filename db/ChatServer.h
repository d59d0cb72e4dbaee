#pragma once

#include "common/ChatMessage.h"
#include "db/ChatClient.h"
#include "db/ChatGateway.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

// The chat between the workstations of one pharmacy. The main computer (the
// copy that runs from a local drive) hosts the gateway on port 8181 and
// publishes its address under "Ip" and "Port" of Set/ProgramAyar.ini; its
// own client, the admin client "Admin", owns the group every chat user
// joins and relays each chat line to all of them.
//
// The server password is the deployment setting "ChatServerPassword"
// (group Database, DeploymentSettings); the workstations' clients read it
// from the same place. Without one the server does not start. Main thread only.
class TChatServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 8181;
    static inline const QString AdminUserName = QStringLiteral("Admin");
    static inline const QString MissingLoginError = QStringLiteral("100-You need username and password.");
    static inline const QString WrongPasswordError = QStringLiteral("103-Wrong password.");

    // aPort 0 listens on any free port (tests).
    explicit TChatServer(quint16 aPort = DefaultPort, const QHostAddress &aListenAddress = QHostAddress::Any,
                         QObject *aParent = nullptr);
    // Turns the admin client's automatic login off, drops it and stops
    // listening at once.
    ~TChatServer() override;

    // The configured server password; empty when none is set.
    static QString ConfiguredServerPassword();

    // On the main computer only: (re)starts listening, publishes the address
    // and lets the admin client log in. False, with a warning in the log,
    // when this is not the main computer (nothing is started or written),
    // when no server password is configured, when the port cannot be opened
    // (the settings file is then left as it was) or when the address cannot
    // be written.
    bool ActivateChatServer();
    // The admin client logs in to the local gateway as "Admin".
    void loginToServer();

    const TServerConfiguration &serverConfig() const { return FServerConfig; }
    // -1 while the admin client is logged out (or has no group yet).
    int adminUserId() const { return FAdminUserId; }
    int adminGroupId() const { return FAdminGroupId; }
    bool IsListening() const { return FGateway.IsListening(); }
    quint16 ServerPort() const { return FGateway.Port(); }

    TChatGateway &commGateway() { return FGateway; }
    TChatClient &adminServerClient() { return FAdminClient; }

private:
    QString BeforeUserLogin(const TAuthInfo &aAuthInfo) const;
    void UserReady(int aUserId, const TAuthInfo &aAuthInfo);
    void AdminLoggedIn(int aUserId);
    void AdminGroupCreated(int aGroupId);
    void AdminLoggedOut();
    void AdminDataReceived(int aSenderId, int aCallId, const QString &aData);

    quint16 FPort;
    QHostAddress FListenAddress;
    TServerConfiguration FServerConfig;
    int FAdminUserId = -1;
    int FAdminGroupId = -1;
    TChatGateway FGateway;
    TChatClient FAdminClient;
};
