#pragma once

// A small HTTP server on the loopback address (127.0.0.1 only) answering
// each path (with its query) by a canned response, for the clients' tests.

#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>
#include <deque>
#include <memory>
#include <functional>
#include <optional>

namespace kalmora::test {

// A small HTTP server on the loopback address answering each path with a
// canned response. It runs in a thread of its own: the rate download waits
// without an event loop on the test's thread.
class CannedServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        qint64 announcedLength = -1; // more than the body: the connection breaks off early
        bool silent = false;         // never answers: the client's time-out must end the wait
        QByteArray headers;          // more header lines, each ending in CRLF (a Location, say)
        qint64 streamBytes = -1;     // the body repeated to this many bytes, sent in pieces, no length announced
        QByteArray contentType = "application/octet-stream"; // "text/html; charset=utf-8" for a page a browser shows
    };
    // Answers a request from its body (rules per item of the request, say).
    using Responder = std::function<Answer(const QByteArray &body)>;

    // With a TLS configuration (its certificate and key) the server speaks HTTPS.
    explicit CannedServer(const QSslConfiguration *tls = nullptr) : server(tls ? new QSslServer(this) : new QTcpServer(this))
    {
        if (tls)
            static_cast<QSslServer *>(server)->setSslConfiguration(*tls);
        if (!server->listen(QHostAddress::LocalHost))
            qFatal("cannot listen on 127.0.0.1");
        connect(server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = server->nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [this, s] { serve(s); });
        });
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(server->inherits("QSslServer") ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(port)
            .arg(path);
    }
    void setAnswer(const QString &path, const Answer &answer)
    {
        const QMutexLocker lock(&mutex);
        answers.insert(path, answer);
    }
    // Answers queued for the path go first, one per request, before the
    // responder or the fixed answer.
    void enqueue(const QString &path, const Answer &answer)
    {
        const QMutexLocker lock(&mutex);
        queued[path].push_back(answer);
    }
    void setResponder(const QString &path, Responder responder)
    {
        const QMutexLocker lock(&mutex);
        responders.insert(path, std::move(responder));
    }
    // The same for the requests of one SOAP action on the path (SOAPAction
    // header, or the action parameter of a SOAP 1.2 content type, without
    // quotes); they go before the path's own answers.
    static QString soapKey(const QString &path, const QString &action) { return path + QStringLiteral("\n#") + action; }
    // Drops the responder of one SOAP action; its fixed answer, if any, serves again.
    void removeSoapResponder(const QString &path, const QString &action)
    {
        const QMutexLocker lock(&mutex);
        responders.remove(soapKey(path, action));
    }
    void setSoapAnswer(const QString &path, const QString &action, const Answer &answer)
    {
        setAnswer(soapKey(path, action), answer);
    }
    void enqueueSoap(const QString &path, const QString &action, const Answer &answer)
    {
        enqueue(soapKey(path, action), answer);
    }
    void setSoapResponder(const QString &path, const QString &action, Responder responder)
    {
        setResponder(soapKey(path, action), std::move(responder));
    }
    // The SOAP action of a request as soapKey reads it.
    static QString soapAction(const QByteArray &request)
    {
        static const QRegularExpression header(QStringLiteral(R"re(\r\nsoapaction:\s*"?([^"\r\n]*)"?)re"),
                                               QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression type(QStringLiteral(R"re(\r\ncontent-type:[^\r\n]*action="([^"]*)")re"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QString head = QString::fromUtf8(request.left(request.indexOf("\r\n\r\n")));
        if (const auto m = header.match(head); m.hasMatch())
            return m.captured(1);
        if (const auto m = type.match(head); m.hasMatch())
            return m.captured(1);
        return {};
    }
    // The header lines of the last request (without its request line).
    QByteArray lastHeaders() const
    {
        const QByteArray r = lastRequest();
        return r.left(r.indexOf("\r\n\r\n"));
    }
    // The bodies of all requests, with their paths, in the order they came.
    QList<QPair<QString, QByteArray>> requestLog() const
    {
        const QMutexLocker lock(&mutex);
        QList<QPair<QString, QByteArray>> log;
        for (const QByteArray &r : requests) {
            const qsizetype end = r.indexOf("\r\n\r\n");
            log.append({QString::fromLatin1(r.split(' ').value(1)), end < 0 ? QByteArray() : r.mid(end + 4)});
        }
        return log;
    }
    // How many requests asked for the path (with its query).
    int requestCount(const QString &path) const
    {
        const QMutexLocker lock(&mutex);
        int n = 0;
        for (const QByteArray &r : requests)
            n += QString::fromLatin1(r.split(' ').value(1)) == path ? 1 : 0;
        return n;
    }
    // The paths (with their queries) asked for, in the order they came.
    QStringList requestPaths() const
    {
        const QMutexLocker lock(&mutex);
        QStringList paths;
        for (const QByteArray &r : requests)
            paths << QString::fromLatin1(r.split(' ').value(1));
        return paths;
    }
    // Every request as it came (request line, header, body).
    QList<QByteArray> rawRequests() const
    {
        const QMutexLocker lock(&mutex);
        return requests;
    }
    QByteArray lastRequest() const
    {
        const QMutexLocker lock(&mutex);
        return requests.isEmpty() ? QByteArray() : requests.last();
    }
    // The body of the last request (after its header).
    QByteArray lastBody() const
    {
        const QByteArray r = lastRequest();
        const qsizetype end = r.indexOf("\r\n\r\n");
        return end < 0 ? QByteArray() : r.mid(end + 4);
    }

    // The body of the last request for the path (with its query).
    QByteArray lastBody(const QString &path) const
    {
        const QMutexLocker lock(&mutex);
        for (qsizetype i = requests.size() - 1; i >= 0; --i)
            if (QString::fromLatin1(requests.at(i).split(' ').value(1)) == path) {
                const qsizetype end = requests.at(i).indexOf("\r\n\r\n");
                return end < 0 ? QByteArray() : requests.at(i).mid(end + 4);
            }
        return {};
    }

    QTcpServer *server;
    quint16 port = 0;
    // Plain answers keep the connection open for the next request (HTTP/1.1
    // keep-alive, as most servers do); off: every answer closes it. Set
    // before the first request.
    std::atomic<bool> keepAlive{false};

private:
    void serve(QTcpSocket *s)
    {
        QByteArray &buffer = pending[s];
        buffer += s->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // A request with a body is answered once the whole body is in.
        static const QRegularExpression lengthHeader(QStringLiteral("\r\ncontent-length:\\s*(\\d+)"),
                                                     QRegularExpression::CaseInsensitiveOption);
        const auto match = lengthHeader.match(QString::fromLatin1(buffer.left(headerEnd)));
        if (match.hasMatch() && buffer.size() < headerEnd + 4 + match.captured(1).toLongLong())
            return;
        QString path = QString::fromLatin1(buffer.split(' ').value(1));
        Answer a;
        Responder responder;
        {
            const QMutexLocker lock(&mutex);
            requests.append(buffer);
            const QString soap = soapKey(path, soapAction(buffer));
            if ((queued.contains(soap) && !queued[soap].empty()) || responders.contains(soap) || answers.contains(soap))
                path = soap;
            if (auto q = queued.find(path); q != queued.end() && !q->empty()) {
                a = q->front();
                q->pop_front();
            } else if (responders.contains(path))
                responder = responders.value(path);
            else {
                Answer notFound;
                notFound.status = 404;
                notFound.body = "yok";
                a = answers.value(path, notFound);
            }
        }
        if (responder)
            a = responder(buffer.mid(headerEnd + 4));
        pending.remove(s);
        if (a.silent)
            return;
        if (a.streamBytes >= 0) {
            stream(s, a);
            return;
        }
        const qint64 length = a.announcedLength >= 0 ? a.announcedLength : a.body.size();
        const bool keep = keepAlive && a.announcedLength < 0;
        s->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: " + a.contentType + "\r\n"
                 + (keep ? "Connection: keep-alive" : "Connection: close") + "\r\nContent-Length: "
                 + QByteArray::number(length) + "\r\n" + a.headers + "\r\n" + a.body);
        s->flush();
        if (keep) {
            if (!s->property("kalmoraKept").toBool()) {
                s->setProperty("kalmoraKept", true);
                // The server as context: no call once it is being destroyed.
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    pending.remove(s);
                    s->deleteLater();
                });
            }
            return;
        }
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        s->disconnectFromHost();
    }
    // A long body in pieces, each written once the one before has gone.
    void stream(QTcpSocket *s, const Answer &a)
    {
        s->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: text/xml\r\nConnection: close\r\n"
                 + a.headers + "\r\n");
        auto left = std::make_shared<qint64>(a.streamBytes);
        const QByteArray piece = a.body.isEmpty() ? QByteArray(64 * 1024, 'x') : a.body.repeated(qMax<qsizetype>(1, 65536 / a.body.size()));
        auto more = [s, left, piece] {
            if (s->bytesToWrite() > 256 * 1024)
                return;
            if (*left <= 0) {
                s->disconnectFromHost();
                return;
            }
            const qint64 n = qMin<qint64>(*left, piece.size());
            *left -= n;
            s->write(piece.constData(), n);
        };
        connect(s, &QTcpSocket::bytesWritten, s, more);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        more();
    }
    mutable QMutex mutex;
    QHash<QString, Answer> answers;
    QHash<QString, std::deque<Answer>> queued;
    QHash<QString, Responder> responders;
    QList<QByteArray> requests;
    QHash<QTcpSocket *, QByteArray> pending;
};

// The server made, run and freed in its own thread.
class ServerThread {
public:
    explicit ServerThread(std::optional<QSslConfiguration> tls = std::nullopt)
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_context,
            [this, &tls] {
                m_server = new CannedServer(tls ? &*tls : nullptr);
                m_server->port = m_server->server->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServerThread()
    {
        QMetaObject::invokeMethod(&m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    CannedServer &server() { return *m_server; }

private:
    QThread m_thread;
    QObject m_context;
    CannedServer *m_server = nullptr;
};

} // namespace kalmora::test
