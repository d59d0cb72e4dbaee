#pragma once

#include "common/ChatMessage.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QWebSocket;
class QWebSocketServer;

// The message gateway of the chat server: authenticated users, groups
// owned by one user, and packets sent to a user or to every member of a
// group (the sender too, when it is a member). Speaks ChatProtocol over
// WebSockets. Runs on the thread that made it.
class TChatGateway : public QObject {
    Q_OBJECT
public:
    // Decides a login: an empty text accepts it, any other text is the
    // refusal sent to the client.
    using TLoginCheck = std::function<QString(const TAuthInfo &)>;

    explicit TChatGateway(QObject *aParent = nullptr);
    ~TChatGateway() override;

    // Port 0 takes any free port. False (ErrorString tells why) when the
    // address cannot be opened.
    bool Listen(const QHostAddress &aAddress, quint16 aPort);
    // Stops listening and drops every connection at once.
    void Close();
    bool IsListening() const;
    quint16 Port() const;
    QHostAddress Address() const;
    QString ErrorString() const;

    // A connection that sends nothing for this long is closed (clients
    // that are logged in send a ping well within it).
    void SetIdleTimeout(std::chrono::milliseconds aTimeout) { FIdleTimeout = aTimeout; }
    void SetBeforeUserLogin(TLoginCheck aCheck) { FBeforeUserLogin = std::move(aCheck); }

    // Adds a logged-in user to an existing group; tells the user and the
    // group's owner. False for an unknown group or user.
    bool AddUserToGroup(int aGroupId, int aUserId);
    QList<int> GroupMembers(int aGroupId) const;
    QList<int> Users() const;

signals:
    // A user has logged in (with the login it was accepted with).
    void UserReady(int aUserId, const TAuthInfo &aAuthInfo);
    // A logged-in user's connection has ended.
    void UserNotReady(int aUserId);

private:
    struct Connection;
    struct GroupInfo {
        int Owner = -1;
        QList<int> Members;
    };

    void Accept();
    void Received(QWebSocket *aSocket, const QString &aText);
    void Login(Connection &aConnection, const QJsonObject &aMessage);
    void SendPacket(Connection &aConnection, const QJsonObject &aMessage);
    void Disconnected(QWebSocket *aSocket);
    void SendTo(int aUserId, const QJsonObject &aMessage);
    static void Reply(QWebSocket *aSocket, const QJsonObject &aMessage);
    static void ReplyError(QWebSocket *aSocket, const QString &aText);
    int NextFreeGroupId() const;

    std::unique_ptr<QWebSocketServer> FServer;
    std::chrono::milliseconds FIdleTimeout{std::chrono::seconds(300)};
    TLoginCheck FBeforeUserLogin;
    QMap<QWebSocket *, std::shared_ptr<Connection>> FConnections;
    QMap<int, QWebSocket *> FUsers;
    QMap<int, GroupInfo> FGroups;
    int FLastUserId = 0;
};
