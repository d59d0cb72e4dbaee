/*
 * Sockets live on a worker thread, where each connection gets a session of its own: read()
 * collects the bytes and cuts them into command lines or a message body, and command() answers a
 * line and sets the state that decides how the next input is taken. A finished message goes into a
 * list under a mutex, from which the test's thread takes copies. Constructor and destructor block
 * on the worker thread, so the port is known once construction ends.
 */
#pragma once

// A small SMTP server on the loopback address (127.0.0.1 only) for the mail
// clients' tests: offers STARTTLS when given a TLS configuration, accepts any
// AUTH PLAIN or LOGIN, and keeps what it was told. Runs in a thread of its own.

#include <QMutex>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

#include <optional>

namespace kalmora::test {

class SmtpServer {
public:
    struct Mail {
        QByteArray Credentials; // decoded AUTH PLAIN, or "user\0password" of AUTH LOGIN
        bool AuthOverTls = false;
        // From and To keep the argument as sent, angle brackets included; with several recipients
        // To holds the last one.
        QByteArray From, To, Data;
        bool DataOverTls = false;
    };

    explicit SmtpServer(std::optional<QSslConfiguration> aTls) : m_tls(std::move(aTls))
    {
        // Gives invokeMethod a target on the worker thread. The listener has to be created there,
        // so that it and its sockets are served by that thread's event loop.
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_server = new Listener(this);
                if (!m_server->listen(QHostAddress::LocalHost))
                    qFatal("cannot listen on 127.0.0.1");
                m_port = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~SmtpServer()
    {
        // The listener must be deleted on its own thread while the event loop still runs, so this
        // comes before quit(). The remaining sockets are its children and go with it.
        QMetaObject::invokeMethod(&m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    quint16 port() const { return m_port; }
    QList<Mail> mails() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_mails;
    }

private:
    struct Session {
        QSslSocket *Socket = nullptr;
        QByteArray Buffer;
        Mail Current;
        enum { Command, Data, AuthPlain, AuthUser, AuthPassword } State = Command;
    };

    class Listener : public QTcpServer {
    public:
        explicit Listener(SmtpServer *aOwner) : m_owner(aOwner) {}

    protected:
        void incomingConnection(qintptr aHandle) override
        {
            auto *s = new QSslSocket(this);
            s->setSocketDescriptor(aHandle);
            if (m_owner->m_tls)
                s->setSslConfiguration(*m_owner->m_tls);
            // The readyRead handler holds the session, so it is freed along with the socket.
            auto session = std::make_shared<Session>();
            session->Socket = s;
            connect(s, &QSslSocket::readyRead, s, [this, session] { m_owner->read(*session); });
            connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
            s->write("220 127.0.0.1 ESMTP\r\n");
        }

    private:
        SmtpServer *m_owner;
    };

    void read(Session &s)
    {
        s.Buffer += s.Socket->readAll();
        for (;;) {
            if (s.State == Session::Data) {
                // Searches the whole buffer, so an end marker split over two reads is still found.
                // For "Hi\r\n.\r\n" end is 2: Data becomes "Hi" and 7 bytes are removed.
                const qsizetype end = s.Buffer.indexOf("\r\n.\r\n");
                if (end < 0)
                    return;
                s.Current.Data = s.Buffer.left(end);
                s.Current.DataOverTls = s.Socket->isEncrypted();
                s.Buffer.remove(0, end + 5);
                {
                    const QMutexLocker lock(&m_mutex);
                    // Stored before the reply is written, so a client that has seen the 250 finds
                    // its mail in mails(). Current is not cleared: a second mail on the same
                    // connection still carries the login.
                    m_mails << s.Current;
                }
                s.State = Session::Command;
                s.Socket->write("250 OK\r\n");
                continue;
            }
            const qsizetype eol = s.Buffer.indexOf("\r\n");
            if (eol < 0)
                return;
            const QByteArray line = s.Buffer.left(eol);
            s.Buffer.remove(0, eol + 2);
            command(s, line);
        }
    }

    void command(Session &s, const QByteArray &aLine)
    {
        QSslSocket *k = s.Socket;
        switch (s.State) {
        case Session::AuthPlain:
            s.Current.Credentials = QByteArray::fromBase64(aLine);
            s.Current.AuthOverTls = k->isEncrypted();
            s.State = Session::Command;
            k->write("235 OK\r\n");
            return;
        case Session::AuthUser:
            // User "u" and password "p" end up as the three bytes u, NUL, p.
            s.Current.Credentials = QByteArray::fromBase64(aLine) + '\0';
            s.State = Session::AuthPassword;
            k->write("334 UGFzc3dvcmQ6\r\n");
            return;
        case Session::AuthPassword:
            s.Current.Credentials += QByteArray::fromBase64(aLine);
            s.Current.AuthOverTls = k->isEncrypted();
            s.State = Session::Command;
            k->write("235 OK\r\n");
            return;
        default:
            break;
        }
        const QByteArray upper = aLine.toUpper();
        if (upper.startsWith("EHLO") || upper.startsWith("HELO")) {
            // Once the connection is encrypted, the client's next EHLO no longer gets the STARTTLS
            // offer.
            const bool tls = m_tls && !k->isEncrypted();
            k->write(tls ? "250-127.0.0.1\r\n250-STARTTLS\r\n250 AUTH PLAIN LOGIN\r\n" : "250-127.0.0.1\r\n250 AUTH PLAIN LOGIN\r\n");
        } else if (upper == "STARTTLS" && m_tls) {
            k->write("220 Ready\r\n");
            // The go-ahead has to leave as plain text before the handshake starts.
            k->flush();
            k->startServerEncryption();
        } else if (upper.startsWith("AUTH PLAIN")) {
            // Cut from aLine, not from upper, because base64 is case-sensitive. When nothing
            // follows the command, the credentials come on the next line.
            const QByteArray rest = aLine.mid(10).trimmed();
            if (rest.isEmpty()) {
                s.State = Session::AuthPlain;
                k->write("334 \r\n");
            } else {
                s.Current.Credentials = QByteArray::fromBase64(rest);
                s.Current.AuthOverTls = k->isEncrypted();
                k->write("235 OK\r\n");
            }
        } else if (upper.startsWith("AUTH LOGIN")) {
            s.State = Session::AuthUser;
            k->write("334 VXNlcm5hbWU6\r\n");
        } else if (upper.startsWith("MAIL FROM:")) {
            s.Current.From = aLine.mid(10).trimmed();
            k->write("250 OK\r\n");
        } else if (upper.startsWith("RCPT TO:")) {
            s.Current.To = aLine.mid(8).trimmed();
            k->write("250 OK\r\n");
        } else if (upper == "DATA") {
            s.State = Session::Data;
            k->write("354 Go ahead\r\n");
        } else if (upper == "QUIT") {
            k->write("221 Bye\r\n");
            k->disconnectFromHost();
        } else if (upper == "RSET" || upper == "NOOP") {
            k->write("250 OK\r\n");
        } else {
            k->write("502 Unknown\r\n");
        }
    }

    std::optional<QSslConfiguration> m_tls;
    QThread m_thread;
    QObject m_context;
    Listener *m_server = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QList<Mail> m_mails;
};

} // namespace kalmora::test
