#pragma once

#include "common/ChatMessage.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QWebSocket;

// A client of the chat gateway (TChatGateway): logs in with a TAuthInfo,
// creates or joins groups, sends and receives packets. The workstation's
// chat window uses one; the chat server relays through another.
class TChatClient : public QObject {
    Q_OBJECT
public:
    // The call id of chat packets.
    static constexpr int ChatCallId = 1;

    explicit TChatClient(QObject *aParent = nullptr);
    ~TChatClient() override;

    // Where the gateway is: a host name or address and its port.
    void SetGateAddress(const QString &aValue) { FGateAddress = aValue; }
    const QString &GateAddress() const { return FGateAddress; }
    void SetGatePort(quint16 aValue) { FGatePort = aValue; }
    quint16 GatePort() const { return FGatePort; }
    // Takes the address the chat server published ("Ip" and "Port" of
    // section Settings in Set/ProgramAyar.ini); false when they are missing
    // or the port is not a number from 1 to 65535.
    bool LoadGateFromSettings();

    // The login sent to the gateway; kept in memory only.
    void SetAuthInfo(const TAuthInfo &aValue) { FAuthInfo = aValue; }

    // On: connects and logs in now, and again a few seconds after a lost
    // connection. Off: logs out and stays out. A refused login turns it off.
    void SetAutoLogin(bool aValue);
    bool AutoLogin() const { return FAutoLogin; }
    bool IsLoggedIn() const { return FUserId > 0; }
    // The user id the gateway gave this client; -1 while logged out.
    int UserId() const { return FUserId; }
    // The group this client was added to and its owner; -1 while none.
    int JoinedGroupId() const { return FJoinedGroupId; }
    int JoinedGroupOwnerId() const { return FJoinedGroupOwnerId; }
    // Active members of a group this client owns (its user-group states).
    QList<int> GroupMembers(int aGroupId) const { return FGroupMembers.value(aGroupId); }

    // Asks for a new group owned by this client; GroupCreated tells its id.
    bool CreateGroup();
    // False while logged out.
    bool SendToUser(int aUserId, int aCallId, const QString &aData);
    bool SendToGroup(int aGroupId, int aCallId, const QString &aData);
    // Sends the chat line to the owner of the joined group, which relays it
    // to every member. False while logged out or in no group.
    bool SendChatMessage(const TChatMessage &aMessage);

    // Pause before logging in again after a lost connection; interval of
    // the keep-alive messages (well within the gateway's idle time).
    static constexpr int ReconnectDelayMs = 5000;
    static constexpr int KeepAliveMs = 60 * 1000;

signals:
    void LoggedIn(int aUserId);
    void LoginFailed(const QString &aError);
    void LoggedOut();
    void GroupCreated(int aGroupId);
    void GroupJoined(int aGroupId, int aOwnerId);
    void DataReceived(int aSenderId, int aCallId, const QString &aData);
    // A packet of call id 1 that reads as a chat line.
    void ChatMessageReceived(const TChatMessage &aMessage);
    // A request the gateway did not carry out.
    void InfoReceived(const QString &aText);

private:
    void Open();
    void Connected();
    void Received(const QString &aText);
    void Disconnected();
    bool SendRequest(const QJsonObject &aMessage);

    std::unique_ptr<QWebSocket> FSocket;
    QTimer FReconnectTimer;
    QTimer FKeepAliveTimer;
    QString FGateAddress = QStringLiteral("localhost");
    quint16 FGatePort = 8181;
    TAuthInfo FAuthInfo;
    bool FAutoLogin = false;
    int FUserId = -1;
    int FJoinedGroupId = -1;
    int FJoinedGroupOwnerId = -1;
    QMap<int, QList<int>> FGroupMembers;
};
