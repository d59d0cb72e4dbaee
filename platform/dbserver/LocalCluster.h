#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// A local PostgreSQL 15 cluster kept in one folder: the stand-in for the
// dedicated database instance and its service. The folder holds the data
// directory ("data") and the server's Unix socket; the server listens on no
// TCP address unless asked. When the program runs as root the server-side
// commands run as the unprivileged "postgres" user, since initdb and the
// server refuse root.
//
// A cluster made by create() asks every role for its password
// (scram-sha-256), and its folder and socket are closed to every other OS
// user; the throw-away clusters of test runs are made the same way.
namespace kalmora::platform {

class DbServerError : public std::runtime_error {
public:
    explicit DbServerError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

class LocalCluster {
public:
    enum class State { Missing, Stopped, Running };

    explicit LocalCluster(const QString &folder, int port = 5432);

    // Folder of the server programs; empty when the server package is missing.
    static QString serverBinDir();
    // User that runs the server commands ("" = the current user).
    static QString serverUser();

    const QString &folder() const { return m_folder; }
    QString dataDir() const;
    QString socketDir() const { return m_folder; }
    int port() const { return m_port; }
    QString logFile() const;

    // initdb with UTF-8 and the ICU tr-TR locale; superuser "postgres" with
    // the given password, scram-sha-256 for every role, folder and socket
    // for the server user alone. noSync skips flushing to disk.
    void create(const QString &superuserPassword, bool noSync = false);

    // Makes sure the login role exists: created with CREATEDB when missing
    // (with resetPassword, an existing one takes the password), the password
    // sent as a SCRAM verifier computed here, so the plain
    // password never reaches the server or its log. A login that exists as
    // a superuser is refused. Connects as "postgres" with superuserPassword.
    void ensureLogin(const QString &superuserPassword, const QString &login, const QString &password,
                     bool resetPassword = false) const;
    // Start and wait until the server accepts connections; a server that
    // does not come up within the bound is reported with its log's words.
    void start(int timeoutMs = 60000);
    void stop(int timeoutMs = 60000);
    State status() const;

    // Command line that runs the server in the foreground and ends it when
    // the calling process dies (for test harnesses).
    QStringList foregroundCommand() const;
    // Wait until the socket accepts a connection; false after the bound.
    bool waitReady(int timeoutMs) const;

    QStringList serverOptions() const;

private:
    struct Result {
        int exitCode = -1;
        QString output;
        bool finished = false;
    };
    Result run(const QString &program, const QStringList &args, int timeoutMs) const;
    void requireServer() const;
    void prepareFolder() const;
    QString explainStartFailure(const QString &output) const;
    void initialize(const QString &superuserPassword, bool noSync);

    QString m_folder;
    int m_port;
};

} // namespace kalmora::platform
