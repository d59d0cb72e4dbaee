/*
 * Carries packets from one process to another of the same OS user over a local socket. Both sides
 * get the path from SocketPath, so they meet at the same file. On the server, Accept gives each
 * connection its own reader, Read moves the finished packets into one shared queue, and Dispatch,
 * started later from the event loop, passes them to handlers in a process-wide map. The client
 * keeps its socket between sends and gives it up after any failure.
 */
#include "common/MedulaPipe.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <map>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The map is made on first use, so a handler can be registered before any server exists.
std::map<int, TMedulaServer::THandler> &medulaHandlers()
{
    static std::map<int, TMedulaServer::THandler> handlers;
    return handlers;
}

// No group or other bits, owned by us, the kind asked for (not a link).
bool ownerOnly(const QString &aPath, bool aDirectory)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(aPath).constData(), &st) != 0)
        return false;
    const bool kindOk = aDirectory ? S_ISDIR(st.st_mode) : S_ISSOCK(st.st_mode);
    // The mask 077 covers the group and other bits: mode 0700 leaves 0 and passes, 0755 leaves 055
    // and fails.
    return kindOk && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

} // namespace

QString MedulaPipe::SocketPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/MedulaServer");
    const QString folder = QDir::tempPath() + QStringLiteral("/kalmora-") + QString::number(::geteuid());
    // A folder left by an earlier run is accepted here. mkdir does not change its owner or mode,
    // hence the check that follows.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        throw Exception(QStringLiteral("Medula bağlantı klasörü oluşturulamadı: %1").arg(folder));
    if (!ownerOnly(folder, true))
        throw Exception(QStringLiteral("Medula bağlantı klasörü güvenli değil (başka kullanıcıya ait ya da herkese "
                                       "açık): %1")
                            .arg(folder));
    return folder + QStringLiteral("/MedulaServer");
}

// Appends the bytes, then takes packets off the front until the rest is incomplete; that rest
// stays in FBuffer for the next call. One call can therefore yield no packet or several.
TMessagePacketReader::TResult TMessagePacketReader::Feed(const QByteArray &aBytes)
{
    TResult result;
    FBuffer.append(aBytes);
    for (;;) {
        if (FSkip > 0) {
            const qint64 dropped = qMin<qint64>(FSkip, FBuffer.size());
            FBuffer.remove(0, dropped);
            FSkip -= dropped;
            // The buffer is used up and refused text is still to come, so there is no header to
            // look at yet.
            if (FSkip > 0)
                break;
        }
        if (FBuffer.size() < TMessagePacket::HeaderSize)
            break;
        const char *p = FBuffer.constData();
        const qint32 n = qFromLittleEndian<qint32>(p + 12);
        if (n > TMessagePacket::MaxDataLength) {
            result.Refused << QStringLiteral("Medula mesajı reddedildi: metin %1 karakter (en çok %2).")
                                  .arg(n)
                                  .arg(TMessagePacket::MaxDataLength);
            FBuffer.remove(0, TMessagePacket::HeaderSize);
            // The text is counted in 64 bits because n comes from the wire and twice a large n
            // overflows 32 bits. With n = 1048577, one above the limit, 2097154 bytes are skipped.
            FSkip = 2 * qint64(n);
            continue;
        }
        const qint64 textBytes = n < 1 ? 0 : 2 * qint64(n);
        // The header stays in the buffer and is read again when more arrives: with n = 3 nothing
        // is taken before 16 + 6 = 22 bytes are there.
        if (FBuffer.size() < TMessagePacket::HeaderSize + textBytes)
            break;
        TMessagePacket packet;
        packet.Id = quint8(p[0]);
        packet.Param1 = qFromLittleEndian<qint32>(p + 4);
        packet.Param2 = qFromLittleEndian<qint32>(p + 8);
        if (textBytes > 0) {
            packet.Data.resize(n);
            qFromLittleEndian<char16_t>(p + TMessagePacket::HeaderSize, n, packet.Data.data());
        }
        // p points into FBuffer, so every field must be read before this removal.
        FBuffer.remove(0, TMessagePacket::HeaderSize + textBytes);
        result.Packets.push_back(std::move(packet));
    }
    return result;
}

struct TMedulaServer::TConnection {
    QLocalSocket *Socket = nullptr; // a child of the server object
    TMessagePacketReader Reader;
};

THookRegistration TMedulaServer::SetHandler(ApplicationConsts::TMessageIdTypes aId, THandler aHandler)
{
    return InstallInto(medulaHandlers(), aId, std::move(aHandler));
}

TMedulaServer::TMedulaServer(QObject *aParent) : QObject(aParent) {}

TMedulaServer::~TMedulaServer()
{
    SetActive(false);
}

bool TMedulaServer::Active() const
{
    return FServer && FServer->isListening();
}

void TMedulaServer::PipeError(int aErrorCode)
{
    Tools::MessageDialog(QStringLiteral("Pipe Error"), QStringLiteral("Error Code: ") + QString::number(aErrorCode));
}

void TMedulaServer::SetActive(bool aActive)
{
    // Asking for the present state does nothing, so past this point FServer is set when switching
    // off.
    if (aActive == Active())
        return;
    if (!aActive) {
        // Sockets and server may be inside one of their own signals here
        // (a handler that closes the main window): delete them later.
        for (const auto &c : FConnections) {
            // Disconnect first: abort can emit disconnected, and Drop would then erase from
            // FConnections while this loop walks it.
            c->Socket->disconnect(this);
            c->Socket->abort();
            c->Socket->deleteLater();
        }
        FConnections.clear();
        // Packets not yet handed out are discarded, and a Dispatch that is running finds the queue
        // empty and ends.
        FQueue.clear();
        FServer->disconnect(this);
        FServer->close();
        // release keeps the unique_ptr from deleting the server at once, and leaves FServer null
        // so that Active turns false.
        FServer.release()->deleteLater();
        return;
    }
    try {
        FSocketPath = MedulaPipe::SocketPath();
    } catch (const Exception &e) {
        qWarning().noquote() << e.Message();
        Tools::MessageDialog(QStringLiteral("Pipe Error"), e.Message());
        return;
    }
    {
        // Another copy of this user is listening: its socket stays its own.
        QLocalSocket probe;
        // The probe must come before removeServer, which would delete the socket file of a running
        // copy as readily as a stale one.
        probe.connectToServer(FSocketPath);
        if (probe.waitForConnected(500)) {
            probe.abort();
            qWarning().noquote() << "MedulaServer: bu kullanıcının başka bir Kalmora kopyası dinliyor:" << FSocketPath;
            PipeError(QAbstractSocket::AddressInUseError);
            return;
        }
    }
    // A socket file left by a copy that did not end normally.
    QLocalServer::removeServer(FSocketPath);
    // The server stays in a local variable until every check has passed; an early return destroys
    // it and FServer remains null.
    auto server = std::make_unique<QLocalServer>(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(FSocketPath)) {
        qWarning().noquote() << "MedulaServer:" << server->errorString();
        PipeError(server->serverError());
        return;
    }
    if (!ownerOnly(FSocketPath, false)) {
        server->close();
        qWarning().noquote() << "MedulaServer: soketin izinleri yalnızca sahibine açık değil:" << FSocketPath;
        PipeError(QAbstractSocket::SocketAccessError);
        return;
    }
    connect(server.get(), &QLocalServer::newConnection, this, &TMedulaServer::Accept);
    FServer = std::move(server);
}

void TMedulaServer::Accept()
{
    // One newConnection signal may stand for several waiting clients, so all are taken.
    while (QLocalSocket *socket = FServer->nextPendingConnection()) {
        auto connection = std::make_unique<TConnection>();
        connection->Socket = socket;
        TConnection *c = connection.get();
        FConnections.push_back(std::move(connection));
        // The lambda keeps a plain pointer to the connection. It stays valid when the vector
        // grows, because the vector holds unique_ptrs and the object itself does not move.
        connect(socket, &QLocalSocket::readyRead, this, [this, c] { Read(*c); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Drop(socket); });
        connect(socket, &QLocalSocket::errorOccurred, this, [](QLocalSocket::LocalSocketError aError) {
            if (aError != QLocalSocket::PeerClosedError)
                PipeError(aError);
        });
        // Bytes that came before readyRead was connected would otherwise wait for the next signal.
        if (socket->bytesAvailable() > 0)
            Read(*c);
    }
}

void TMedulaServer::Read(TConnection &aConnection)
{
    TMessagePacketReader::TResult result = aConnection.Reader.Feed(aConnection.Socket->readAll());
    for (const QString &reason : std::as_const(result.Refused))
        qWarning().noquote() << reason;
    if (result.Packets.empty())
        return;
    // All connections share this queue, which keeps the order of arrival across clients.
    for (TMessagePacket &packet : result.Packets)
        FQueue.push_back(std::move(packet));
    // Not from inside readyRead: a handler's event loop would get no further
    // readyRead of this socket, and its next packet would wait for more bytes.
    QMetaObject::invokeMethod(this, &TMedulaServer::Dispatch, Qt::QueuedConnection);
}

// Packets already queued are still dispatched; an unfinished one goes with its reader. The socket
// is deleted later because this runs inside its own disconnected signal.
void TMedulaServer::Drop(QLocalSocket *aSocket)
{
    for (auto it = FConnections.begin(); it != FConnections.end(); ++it)
        if ((*it)->Socket == aSocket) {
            aSocket->disconnect(this);
            aSocket->deleteLater();
            FConnections.erase(it);
            return;
        }
}

void TMedulaServer::Dispatch()
{
    // A handler that runs an event loop (a window's question) may let the
    // next packet arrive: it waits for the first to finish.
    if (FDispatching)
        return;
    FDispatching = true;
    // Clears the flag however the function is left, since a flag left set would block every later
    // Dispatch.
    struct TReset {
        bool &Flag;
        ~TReset() { Flag = false; }
    } reset{FDispatching};
    while (!FQueue.empty()) {
        // The packet leaves the queue before its handler runs, because the handler's event loop
        // may add to the queue or clear it.
        const TMessagePacket packet = std::move(FQueue.front());
        FQueue.pop_front();
        const auto found = medulaHandlers().find(packet.Id);
        if (found == medulaHandlers().end())
            continue;
        const THandler handler = found->second; // a copy: a handler may replace itself
        // EAbort ends a handler silently; another std::exception is logged and shown. Either way
        // the loop goes on with the next packet.
        try {
            handler(packet);
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            qWarning().noquote() << "MedulaServer:" << e.what();
            Tools::MessageDialog(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
        }
    }
}

// Defined here and not in the header, where QLocalSocket is only declared and unique_ptr could not
// delete it.
TMedulaPipeClient::TMedulaPipeClient() = default;
TMedulaPipeClient::~TMedulaPipeClient() = default;

// True means the bytes were handed to the operating system, not that a handler ran. The packet is
// serialized before the socket is touched, so one that is too long leaves the connection alone.
bool TMedulaPipeClient::Send(const TMessagePacket &aPacket)
{
    QByteArray bytes;
    QString path;
    try {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        aPacket.SaveToStream(buffer);
        path = MedulaPipe::SocketPath();
    } catch (const Exception &e) {
        qWarning().noquote() << "MedulaServer:" << e.Message();
        return false;
    }
    if (!FSocket)
        FSocket = std::make_unique<QLocalSocket>();
    if (FSocket->state() != QLocalSocket::ConnectedState) {
        FSocket->abort();
        FSocket->connectToServer(path);
        if (!FSocket->waitForConnected(MedulaPipe::ConnectTimeoutMs)) {
            qWarning().noquote() << "MedulaServer: bağlanılamadı:" << FSocket->errorString();
            FSocket->abort();
            return false;
        }
    }
    if (FSocket->write(bytes) != bytes.size()) {
        // Part of a packet may be out, and more data on this connection would be read out of step.
        // The next Send connects anew and meets a fresh reader.
        FSocket->abort();
        return false;
    }
    // One deadline covers all the waits of the write. Connecting has its own limit, so a call may
    // block for about 2000 + 2000 ms.
    const QDeadlineTimer deadline(MedulaPipe::ConnectTimeoutMs);
    while (FSocket->bytesToWrite() > 0)
        if (!FSocket->waitForBytesWritten(int(deadline.remainingTime()))) {
            qWarning().noquote() << "MedulaServer: yazılamadı:" << FSocket->errorString();
            FSocket->abort();
            return false;
        }
    return true;
}
