/*
 * Accepts WebSocket connections and routes JSON packets between logged-in users. Accept() gives
 * each socket a Connection with an idle timer; Received() restarts that timer and handles nothing
 * but a login until the connection has a user id. FConnections finds the connection of a socket,
 * FUsers the socket of a logged-in user, and FGroups the owner and members of a group; login,
 * disconnect and Close() must keep the three in step. They have no lock, so calls belong on the
 * object's own thread.
 */
#include "db/ChatGateway.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsMessages.h"
#include "db/ChatProtocol.h"

#include <QJsonObject>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace ChatProtocol;

// State of one socket, from Accept() until Disconnected() or Close(). It does not own the socket,
// which is a child of the gateway and is freed with deleteLater().
struct TChatGateway::Connection {
    QWebSocket *Socket = nullptr;
    int UserId = -1; // -1 until the login is accepted
    QTimer *IdleTimer = nullptr; // child of the socket
};

TChatGateway::TChatGateway(QObject *aParent)
    : QObject(aParent),
      FServer(std::make_unique<QWebSocketServer>(QStringLiteral("Kalmora"), QWebSocketServer::NonSecureMode))
{
    // A client that opens a connection and never completes the handshake.
    FServer->setHandshakeTimeout(50 * 1000);
    connect(FServer.get(), &QWebSocketServer::newConnection, this, &TChatGateway::Accept);
    connect(FServer.get(), &QWebSocketServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        qWarning("Sohbet sunucusu bağlantı kabul edemedi: %s", qPrintable(FServer->errorString()));
    });
}

TChatGateway::~TChatGateway()
{
    Close();
}

bool TChatGateway::Listen(const QHostAddress &aAddress, quint16 aPort)
{
    return FServer->listen(aAddress, aPort);
}

void TChatGateway::Close()
{
    FServer->close();
    // The sockets are copied out first because the maps are emptied before any socket is touched.
    // Disconnecting them from the gateway before abort() keeps Disconnected() from running, so
    // Close() emits no UserNotReady. FLastUserId is kept: ids go on rising after another Listen().
    const QList<QWebSocket *> sockets = FConnections.keys();
    FConnections.clear();
    FUsers.clear();
    FGroups.clear();
    for (QWebSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

bool TChatGateway::IsListening() const
{
    return FServer->isListening();
}

quint16 TChatGateway::Port() const
{
    return FServer->serverPort();
}

QHostAddress TChatGateway::Address() const
{
    return FServer->serverAddress();
}

QString TChatGateway::ErrorString() const
{
    return FServer->errorString();
}

bool TChatGateway::AddUserToGroup(int aGroupId, int aUserId)
{
    auto group = FGroups.find(aGroupId);
    if (group == FGroups.end() || !FUsers.contains(aUserId))
        return false;
    // Adding a member again leaves the list as it is, but the user and the owner are told again.
    if (!group->Members.contains(aUserId))
        group->Members.append(aUserId);
    const int owner = group->Owner;
    SendTo(aUserId, {{Type, Joined}, {Group, aGroupId}, {Owner, owner}});
    SendTo(owner, {{Type, MemberJoined}, {Group, aGroupId}, {UserId, aUserId}});
    return true;
}

QList<int> TChatGateway::GroupMembers(int aGroupId) const
{
    // An unknown group gives a default GroupInfo, hence an empty list.
    return FGroups.value(aGroupId).Members;
}

QList<int> TChatGateway::Users() const
{
    return FUsers.keys();
}

void TChatGateway::Accept()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is emptied
    // until it returns null.
    while (QWebSocket *socket = FServer->nextPendingConnection()) {
        // The server is the socket's parent at first; from here its life follows the gateway.
        socket->setParent(this);
        socket->setMaxAllowedIncomingMessageSize(MaxMessageSize);
        socket->setMaxAllowedIncomingFrameSize(MaxMessageSize);
        auto connection = std::make_shared<Connection>();
        connection->Socket = socket;
        connection->IdleTimer = new QTimer(socket);
        connection->IdleTimer->setSingleShot(true);
        connection->IdleTimer->start(FIdleTimeout);
        // The socket is the context object, so the connection ends with it. close() leads to the
        // disconnected signal, and the cleanup is done there.
        connect(connection->IdleTimer, &QTimer::timeout, socket,
                [socket] { socket->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("idle")); });
        FConnections.insert(socket, connection);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString &text) { Received(socket, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [socket](const QByteArray &) {
            socket->close(QWebSocketProtocol::CloseCodeDatatypeNotSupported);
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { Disconnected(socket); });
    }
}

void TChatGateway::Received(QWebSocket *aSocket, const QString &aText)
{
    // This copy of the shared pointer keeps the Connection alive even if its entry leaves
    // FConnections while the message is handled.
    const std::shared_ptr<Connection> connection = FConnections.value(aSocket);
    if (!connection)
        return;
    // Any text message counts as activity, an invalid one too. A changed FIdleTimeout reaches an
    // open connection here, with its next message.
    connection->IdleTimer->start(FIdleTimeout);
    const QJsonObject message = Decode(aText);
    const QString type = message.value(Type).toString();
    if (connection->UserId < 0) {
        if (type == ChatProtocol::Login) {
            Login(*connection, message);
        } else {
            ReplyError(aSocket, QStringLiteral("Önce oturum açılmalı."));
            aSocket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        }
        return;
    }
    if (type == Send) {
        SendPacket(*connection, message);
    } else if (type == CreateGroup) {
        const int id = NextFreeGroupId();
        FGroups.insert(id, GroupInfo{connection->UserId, {connection->UserId}});
        Reply(aSocket, {{Type, GroupCreated}, {Group, id}});
    } else if (type == Ping) {
        // the idle timer was restarted above
    } else if (type == ChatProtocol::Login) {
        ReplyError(aSocket, QStringLiteral("Oturum zaten açık."));
    } else {
        ReplyError(aSocket, QStringLiteral("Geçersiz mesaj."));
    }
}

void TChatGateway::Login(Connection &aConnection, const QJsonObject &aMessage)
{
    // An unreadable login is treated as one without name and password.
    TAuthInfo auth;
    try {
        auth = Tools::jsonToAuthInfo(aMessage.value(Auth).toString());
    } catch (const Exception &) {
    }
    // An empty refusal means accepted, which is also the result when no check is set.
    const QString refusal = FBeforeUserLogin ? FBeforeUserLogin(auth) : QString();
    if (!refusal.isEmpty()) {
        Reply(aConnection.Socket, {{Type, LoginFailed}, {Error, refusal}});
        aConnection.Socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        return;
    }
    // The first user gets 1, so an id is always above the -1 that stands for logged out. Ids are
    // not handed out again when a user leaves, so a packet for a departed user cannot reach a
    // newcomer.
    aConnection.UserId = ++FLastUserId;
    FUsers.insert(aConnection.UserId, aConnection.Socket);
    // Sent before UserReady, whose slots may add the user to a group: the client then learns its
    // own id before any joined message.
    Reply(aConnection.Socket, {{Type, LoggedIn}, {UserId, aConnection.UserId}});
    emit UserReady(aConnection.UserId, auth);
}

void TChatGateway::SendPacket(Connection &aConnection, const QJsonObject &aMessage)
{
    if (!aMessage.value(CallId).isDouble() || !aMessage.value(Data).isString()) {
        ReplyError(aConnection.Socket, QStringLiteral("Geçersiz mesaj."));
        return;
    }
    // The sender id comes from the connection, not from the message, so a client cannot give
    // another one.
    QJsonObject packet{{Type, Packet},
                       {From, aConnection.UserId},
                       {CallId, aMessage.value(CallId).toInt()},
                       {Data, aMessage.value(Data).toString()}};
    // A message that has both "group" and "to" is treated as a group packet.
    if (aMessage.contains(Group)) {
        const int groupId = aMessage.value(Group).toInt(-1);
        const auto group = FGroups.constFind(groupId);
        if (group == FGroups.constEnd()) {
            ReplyError(aConnection.Socket, QStringLiteral("Grup bulunamadı."));
        } else if (!group->Members.contains(aConnection.UserId)) {
            ReplyError(aConnection.Socket, QStringLiteral("Bu grubun üyesi değilsiniz."));
        } else {
            packet.insert(Group, groupId);
            // The sender is a member and gets its own copy: in a group of 1, 2 and 3, a packet
            // from 2 goes to all three with "from" 2.
            for (const int member : group->Members)
                SendTo(member, packet);
        }
        return;
    }
    // A missing or non-numeric "to" becomes -1, which is never a user id, and ends in the error
    // below.
    const int to = aMessage.value(To).toInt(-1);
    if (!FUsers.contains(to)) {
        ReplyError(aConnection.Socket, QStringLiteral("Kullanıcı bulunamadı."));
        return;
    }
    SendTo(to, packet);
}

void TChatGateway::Disconnected(QWebSocket *aSocket)
{
    // take() removes the entry as it reads it. A connection that never logged in has no user or
    // group entries, so it ends here without UserNotReady.
    const std::shared_ptr<Connection> connection = FConnections.take(aSocket);
    aSocket->deleteLater();
    if (!connection || connection->UserId < 0)
        return;
    const int userId = connection->UserId;
    FUsers.remove(userId);
    // The user's own groups end with it; the owners of the others learn that it left.
    for (auto it = FGroups.begin(); it != FGroups.end();) {
        // If user 2 owns group 1 and is a member of group 3, group 1 is erased and the owner of
        // group 3 gets memberLeft. erase() returns the next entry, so that branch must skip the
        // increment.
        if (it->Owner == userId) {
            it = FGroups.erase(it);
            continue;
        }
        if (it->Members.removeAll(userId) > 0)
            SendTo(it->Owner, {{Type, MemberLeft}, {Group, it.key()}, {UserId, userId}});
        ++it;
    }
    // Emitted last, when Users() and GroupMembers() no longer contain the user.
    emit UserNotReady(userId);
}

void TChatGateway::SendTo(int aUserId, const QJsonObject &aMessage)
{
    // An id without a connection gives null, and the message is dropped without notice.
    if (QWebSocket *socket = FUsers.value(aUserId))
        Reply(socket, aMessage);
}

void TChatGateway::Reply(QWebSocket *aSocket, const QJsonObject &aMessage)
{
    aSocket->sendTextMessage(Encode(aMessage));
}

void TChatGateway::ReplyError(QWebSocket *aSocket, const QString &aText)
{
    // Error serves twice, as the value of "type" and as the key of the text.
    Reply(aSocket, {{Type, Error}, {Error, aText}});
}

int TChatGateway::NextFreeGroupId() const
{
    // Takes the lowest free id: with 1 and 3 in use the result is 2. The id of an ended group can
    // thus come back for a new one.
    int id = 1;
    while (FGroups.contains(id))
        ++id;
    return id;
}
