#pragma once

#include <QSqlDatabase>
#include <QVariantList>
#include <QString>
#include <memory>

namespace kalmora::orm {
class Connection;
}

// One PostgreSQL connection of its own, made from a connect string of
// TConnectionConfiguration::GetConnectionString: not connected when created,
// disconnected and unregistered when destroyed. Orm() is the ORM adapter over
// it, owned by it.
class TDataConnection {
public:
    explicit TDataConnection(const QString &connectionString);
    ~TDataConnection();
    TDataConnection(const TDataConnection &) = delete;
    TDataConnection &operator=(const TDataConnection &) = delete;

    // Raises Exception with the driver's text when the server refuses.
    void Connect();
    void Disconnect();
    bool Connected() const;

    QSqlDatabase &Database() { return m_db; }
    // Runs one statement with bound values; raises Exception with the
    // server's text. Without values the text is sent as it is (statements
    // such as CREATE DATABASE cannot be prepared; names in it are quoted by
    // the caller).
    void Exec(const QString &sql, const QVariantList &values = {});
    const QString &DatabaseName() const { return m_databaseName; }
    // The ORM adapter; connects first when needed.
    kalmora::orm::Connection &Orm();

    // Seconds to wait for the server; milliseconds to wait for a lock.
    static constexpr int ConnectionTimeout = 120;
    static constexpr int LockTimeout = 15000;
    // The PostgreSQL name of a database of the settings ("Kalmora" → "kalmora",
    // brackets of the earlier notation removed).
    static QString ServerDatabaseName(const QString &databaseName);

private:
    QString m_name;
    QString m_databaseName;
    QSqlDatabase m_db;
    std::unique_ptr<kalmora::orm::Connection> m_orm;
};
