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

    // initdb with UTF-8 and the ICU tr-TR locale; superuser "postgres",
    // local trust authentication (the socket is inside our own folder).
    // noSync skips flushing to disk: for throw-away clusters only.
    void create(bool noSync = false);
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

    QString m_folder;
    int m_port;
};

} // namespace kalmora::platform
