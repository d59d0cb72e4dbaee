/*
 * Holds one QPSQL connection under a Qt name of its own. The constructor only parses the connect
 * string and fills in the parameters; the server is first contacted by Connect, called directly or
 * through Orm, which then builds the ORM adapter over the same handle. Connect and Exec turn
 * driver and ORM errors into Exception with their text.
 */
#include "db/connection/DataConnection.h"

#include "common/ApplicationExceptions.h"
#include "db/connection/ConnectionConfiguration.h"
#include "platform/orm/Connection.h"
#include "platform/orm/Errors.h"
#include "platform/orm/Statement.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Makes every connection name different: addDatabase with a name already in use would replace the
// older connection.
QAtomicInt g_serial;
}

QString TDataConnection::ServerDatabaseName(const QString &databaseName)
{
    QString name = databaseName.trimmed();
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    // Unquoted names fold to lower case on the server; fold only ASCII letters
    // as it does.
    for (QChar &c : name) {
        // 'A' is 65 and becomes 97, 'a'; a letter outside A to Z, such as "İ", stays as it is.
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return name;
}

TDataConnection::TDataConnection(const QString &connectionString)
    : m_name(QStringLiteral("kalmora_data_%1").arg(g_serial.fetchAndAddRelaxed(1)))
{
    const auto pairs = TConnectionConfiguration::ParseConnectionString(connectionString);
    const TServerEndpoint endpoint = TConnectionConfiguration::ResolveServer(pairs.value(QStringLiteral("data source")));
    m_databaseName = ServerDatabaseName(pairs.value(QStringLiteral("database")));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    m_db.setHostName(endpoint.Host);
    m_db.setPort(endpoint.Port);
    m_db.setDatabaseName(m_databaseName);
    m_db.setUserName(pairs.value(QStringLiteral("user id")));
    m_db.setPassword(pairs.value(QStringLiteral("password")));
    m_db.setConnectOptions(QStringLiteral("connect_timeout=%1;application_name=Kalmora").arg(ConnectionTimeout));
}

TDataConnection::~TDataConnection()
{
    Disconnect();
    // Qt expects no handle to refer to a connection when it is removed, so the member is emptied
    // first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void TDataConnection::Connect()
{
    if (m_db.isOpen())
        return;
    if (!m_db.open())
        throw Exception(m_db.lastError().text());
    QSqlQuery q(m_db);
    // The server's notices ("... does not exist, skipping" of the objects
    // script's IF EXISTS) would reach the terminal through libpq: only
    // warnings and errors come back.
    for (const QString &setting : {QStringLiteral("SET lock_timeout = %1").arg(LockTimeout),
                                   QStringLiteral("SET client_min_messages = warning")}) {
        if (!q.exec(setting)) {
            const QString text = q.lastError().text();
            // Closed again so that Connected() gives false and the next Connect repeats both
            // settings, instead of returning early on a half-prepared session.
            m_db.close();
            throw Exception(text);
        }
    }
}

void TDataConnection::Disconnect()
{
    // The adapter goes before the connection it was built on. A reference taken from Orm() earlier
    // is invalid from here; the next Orm() builds a new one.
    m_orm.reset();
    if (m_db.isOpen())
        m_db.close();
}

bool TDataConnection::Connected() const { return m_db.isOpen(); }

kalmora::orm::Connection &TDataConnection::Orm()
{
    if (!m_orm) {
        Connect();
        m_orm = std::make_unique<kalmora::orm::Connection>(m_db);
    }
    return *m_orm;
}

void TDataConnection::Exec(const QString &sql, const QVariantList &values)
{
    try {
        // Unlike Orm, this does not connect first.
        kalmora::orm::ExecuteStatement(m_db, sql, values);
    } catch (const kalmora::orm::SqlError &e) {
        throw Exception(e.Message());
    }
}
