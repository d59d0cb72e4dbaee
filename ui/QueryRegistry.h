#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class TBUniQuery;

// A named browse or search query: its statement with named parameters
// (":name", always bound) and the column that holds a row's id.
struct TRegisteredQuery {
    QString Name;
    QString Sql;
    QString KeyField = QStringLiteral("ID");
    QString Caption;
};

// Browse and search queries by name: lists, search edits and lookups find
// the statements that the subsystems register, so that a control of ui/ need
// not know them. Asking for a query that is not registered raises an
// Exception with a plain Turkish message, never anything worse.
class TQueryRegistry {
public:
    static TQueryRegistry &Instance();

    // A second registration of a name replaces the first.
    void Register(const TRegisteredQuery &aQuery);
    bool Unregister(const QString &aName);
    bool IsRegistered(const QString &aName) const;
    const TRegisteredQuery *Find(const QString &aName) const;
    QStringList Names() const;

    // A query with the registered statement on aConnection, not yet open.
    std::unique_ptr<TBUniQuery> CreateQuery(const QString &aName, const QSqlDatabase &aConnection) const;

    static QString NotRegisteredMessage(const QString &aName);

private:
    std::map<QString, TRegisteredQuery> m_queries;
};
