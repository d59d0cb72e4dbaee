/*
 * Drives one WebSocket to the gateway by signals: Open() starts the connection, Connected() sends
 * the login, Received() turns replies into state and signals, and Disconnected() clears that state
 * and arms the reconnect timer. FAutoLogin decides whether a lost connection is tried again, and
 * the public send methods need a positive FUserId. A send that returns true means the text was
 * handed to the socket; a refusal by the gateway comes later through InfoReceived. Set the gate
 * address and the login before SetAutoLogin(true), which may connect at once.
 */
#include "db/ChatClient.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsMessages.h"
#include "common/ToolsSettings.h"
#include "db/ChatProtocol.h"

#include <QJsonObject>
#include <QMetaMethod>
#include <QUrl>
#include <QWebSocket>

using namespace ChatProtocol;

TChatClient::TChatClient(QObject *aParent)
    : QObject(aParent), FSocket(std::make_unique<QWebSocket>())
{
    FSocket->setMaxAllowedIncomingMessageSize(MaxMessageSize);
    FSocket->setMaxAllowedIncomingFrameSize(MaxMessageSize);
    connect(FSocket.get(), &QWebSocket::connected, this, &TChatClient::Connected);
    connect(FSocket.get(), &QWebSocket::textMessageReceived, this, &TChatClient::Received);
    connect(FSocket.get(), &QWebSocket::disconnected, this, &TChatClient::Disconnected);
    // A failed connection attempt may end without a disconnected signal.
    connect(FSocket.get(), QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, [this](QAbstractSocket::SocketError) {
        // Errors on a socket that is not yet unconnected are left to Disconnected(). If both
        // handlers run, the second start() restarts the same timer, so one attempt follows.
        if (FSocket->state() == QAbstractSocket::UnconnectedState && FUserId < 0 && FAutoLogin)
            FReconnectTimer.start(ReconnectDelayMs);
    });
    FReconnectTimer.setSingleShot(true);
    connect(&FReconnectTimer, &QTimer::timeout, this, &TChatClient::Open);
    connect(&FKeepAliveTimer, &QTimer::timeout, this, [this] { SendRequest({{Type, Ping}}); });
}

TChatClient::~TChatClient()
{
    FAutoLogin = false;
    // The handlers are cut before abort(), which can emit disconnected: LoggedOut would otherwise
    // be emitted by an object being destroyed.
    FSocket->disconnect(this);
    FSocket->abort();
}

bool TChatClient::LoadGateFromSettings()
{
    const QString address = Tools::ReadProgramAyarIni(QStringLiteral("Ip")).trimmed();
    bool ok = false;
    const uint port = Tools::ReadProgramAyarIni(QStringLiteral("Port")).trimmed().toUInt(&ok);
    // Both values are checked before either is stored, so a false return leaves the former gate in
    // force. A port of 70000 parses as a number but would be cut to 4464 by the cast to quint16.
    if (address.isEmpty() || !ok || port < 1 || port > 65535)
        return false;
    FGateAddress = address;
    FGatePort = quint16(port);
    return true;
}

void TChatClient::SetAutoLogin(bool aValue)
{
    FAutoLogin = aValue;
    // Turning on replaces a pending wait with an attempt now; turning off cancels it. FAutoLogin
    // is set before close() so that Disconnected() does not arm the timer again.
    FReconnectTimer.stop();
    if (aValue)
        Open();
    else if (FSocket->state() != QAbstractSocket::UnconnectedState)
        FSocket->close();
}

bool TChatClient::CreateGroup()
{
    return IsLoggedIn() && SendRequest({{Type, ChatProtocol::CreateGroup}});
}

bool TChatClient::SendToUser(int aUserId, int aCallId, const QString &aData)
{
    return IsLoggedIn() && SendRequest({{Type, Send}, {To, aUserId}, {CallId, aCallId}, {Data, aData}});
}

bool TChatClient::SendToGroup(int aGroupId, int aCallId, const QString &aData)
{
    return IsLoggedIn() && SendRequest({{Type, Send}, {Group, aGroupId}, {CallId, aCallId}, {Data, aData}});
}

bool TChatClient::SendChatMessage(const TChatMessage &aMessage)
{
    // Goes to the owner, not to the group: the owner's side relays it. The owner id is -1 until a
    // joined message arrives.
    return FJoinedGroupOwnerId > 0 && SendToUser(FJoinedGroupOwnerId, ChatCallId, Tools::chatMessageToJson(aMessage));
}

void TChatClient::Open()
{
    // Reached from the timer as well as from SetAutoLogin(), so a call while connecting, connected
    // or closing must do nothing.
    if (!FAutoLogin || FSocket->state() != QAbstractSocket::UnconnectedState)
        return;
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(FGateAddress);
    url.setPort(FGatePort);
    url.setPath(Path);
    FSocket->open(url);
}

void TChatClient::Connected()
{
    // Has to be the first message on each connection: the gateway answers anything else with an
    // error and closes.
    SendRequest({{Type, Login}, {Auth, Tools::authInfoToJson(FAuthInfo)}});
}

void TChatClient::Received(const QString &aText)
{
    // Text that is not a JSON object decodes to an empty one; its type is then empty, matches no
    // branch and is ignored. The ChatProtocol:: prefix below is needed where a member of this
    // class has the same name, such as LoggedIn or UserId.
    const QJsonObject message = Decode(aText);
    const QString type = message.value(Type).toString();
    if (type == ChatProtocol::LoggedIn) {
        FUserId = message.value(ChatProtocol::UserId).toInt(-1);
        FKeepAliveTimer.start(KeepAliveMs);
        emit LoggedIn(FUserId);
    } else if (type == ChatProtocol::LoginFailed) {
        // The same login would be refused again.
        FAutoLogin = false;
        emit LoginFailed(message.value(Error).toString());
    } else if (type == ChatProtocol::GroupCreated) {
        const int group = message.value(Group).toInt(-1);
        // The gateway makes the owner a member without sending memberJoined for it, so it is
        // entered here.
        FGroupMembers.insert(group, {FUserId});
        emit GroupCreated(group);
    } else if (type == Joined) {
        FJoinedGroupId = message.value(Group).toInt(-1);
        FJoinedGroupOwnerId = message.value(Owner).toInt(-1);
        emit GroupJoined(FJoinedGroupId, FJoinedGroupOwnerId);
    } else if (type == MemberJoined) {
        QList<int> &members = FGroupMembers[message.value(Group).toInt(-1)];
        const int user = message.value(ChatProtocol::UserId).toInt(-1);
        // Adding a user twice makes the gateway send memberJoined twice; the list keeps one entry.
        if (!members.contains(user))
            members.append(user);
    } else if (type == MemberLeft) {
        FGroupMembers[message.value(Group).toInt(-1)].removeAll(message.value(ChatProtocol::UserId).toInt(-1));
    } else if (type == Packet) {
        const int from = message.value(From).toInt(-1);
        const int callId = message.value(CallId).toInt();
        const QString data = message.value(Data).toString();
        emit DataReceived(from, callId, data);
        static const QMetaMethod chatSignal = QMetaMethod::fromSignal(&TChatClient::ChatMessageReceived);
        // The text is parsed only when somebody listens for chat lines. A user of DataReceived
        // alone, such as the chat server, parses it itself.
        if (callId == ChatCallId && isSignalConnected(chatSignal)) {
            TChatMessage chat;
            try {
                chat = Tools::jsonToChatMessage(data);
            } catch (const Exception &) {
                qWarning("Okunamayan bir sohbet mesajı atlandı.");
                return;
            }
            emit ChatMessageReceived(chat);
        }
    } else if (type == Error) {
        emit InfoReceived(message.value(Error).toString());
    }
}

void TChatClient::Disconnected()
{
    // Read before the reset, so an attempt that never logged in emits no LoggedOut. The signal
    // goes out after the state is cleared, and slots see IsLoggedIn() as false.
    const bool wasLoggedIn = FUserId > 0;
    FUserId = -1;
    FJoinedGroupId = -1;
    FJoinedGroupOwnerId = -1;
    FGroupMembers.clear();
    FKeepAliveTimer.stop();
    if (wasLoggedIn)
        emit LoggedOut();
    // Tested after LoggedOut, so a slot that turns auto login off there is obeyed.
    if (FAutoLogin)
        FReconnectTimer.start(ReconnectDelayMs);
}

bool TChatClient::SendRequest(const QJsonObject &aMessage)
{
    if (FSocket->state() != QAbstractSocket::ConnectedState)
        return false;
    return FSocket->sendTextMessage(Encode(aMessage)) > 0;
}
