#pragma once

#include "common/ApplicationConsts.h"
#include "common/Hook.h"
#include "common/MessagePacket.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;

// The local socket "MedulaServer" through which a Medula-mode copy of the
// program tells the main copy of the same OS user what to do next.
namespace MedulaPipe {

// The socket's full path: "MedulaServer" in $XDG_RUNTIME_DIR when it is set,
// else in "<temp>/kalmora-<uid>", a folder made for this user alone. Raises
// Exception when that folder belongs to someone else, is a link, or others
// may enter it (another user could then listen in our place).
QString SocketPath();

// Time-out of the client's connect and write, in milliseconds.
constexpr int ConnectTimeoutMs = 2000;

} // namespace MedulaPipe

// Cuts the byte stream of one connection into packets, whatever pieces the
// bytes arrive in. Wire form as TMessagePacket writes it, read leniently:
// only the first byte is the kind (the next three are padding, ignored) and a
// length below 1 is an empty text. A text longer than
// TMessagePacket::MaxDataLength is refused: its bytes are skipped as they
// arrive, never buffered, and the next packet is read in step.
class TMessagePacketReader {
public:
    struct TResult {
        std::vector<TMessagePacket> Packets;
        QStringList Refused; // why, one text per refused packet
    };
    TResult Feed(const QByteArray &aBytes);

private:
    QByteArray FBuffer;
    qint64 FSkip = 0; // bytes of a refused text still to come
};

// The main copy's server. Inactive when made; SetActive(true) listens,
// SetActive(false) drops every connection and removes the socket. Packets are
// handed to the handler of their kind on the thread of the server, one at a
// time in the order they arrived (also when a handler runs an event loop).
class TMedulaServer : public QObject {
    Q_OBJECT
public:
    using THandler = std::function<void(const TMessagePacket &)>;
    // The handlers of the kinds, registered by the subsystems that act on
    // them (prescription, retail sale), for as long as the registration
    // lives. A kind without a handler is ignored.
    [[nodiscard]] static THookRegistration SetHandler(ApplicationConsts::TMessageIdTypes aId, THandler aHandler);

    explicit TMedulaServer(QObject *aParent = nullptr);
    ~TMedulaServer() override;

    bool Active() const;
    // A failure to listen (the folder unsafe, another copy of this user
    // already listening, a socket error) is shown as "Pipe Error" and leaves
    // the server inactive.
    void SetActive(bool aActive);
    QString SocketPath() const { return FSocketPath; }

private:
    struct TConnection;
    void Accept();
    void Read(TConnection &aConnection);
    void Drop(QLocalSocket *aSocket);
    void Dispatch();
    static void PipeError(int aErrorCode);

    std::unique_ptr<QLocalServer> FServer;
    QString FSocketPath;
    std::vector<std::unique_ptr<TConnection>> FConnections;
    std::deque<TMessagePacket> FQueue;
    bool FDispatching = false;
};

// The Medula-mode copy's side: connects when not connected (waiting up to
// MedulaPipe::ConnectTimeoutMs for the server) and writes one packet.
class TMedulaPipeClient {
public:
    TMedulaPipeClient();
    ~TMedulaPipeClient();
    // False when no server answered in time or the packet was not written
    // whole: the message is dropped and the caller goes on.
    bool Send(const TMessagePacket &aPacket);

private:
    std::unique_ptr<QLocalSocket> FSocket;
};
