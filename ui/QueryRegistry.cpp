/*
 * Keeps one program-wide map from query name to statement and builds query objects from it. A
 * query has to be registered before CreateQuery is asked for it; IsRegistered and CreateQuery both
 * look names up through Find.
 */
#include "ui/QueryRegistry.h"

#include "common/ApplicationExceptions.h"
#include "common/BUniQuery.h"

TQueryRegistry &TQueryRegistry::Instance()
{
    static TQueryRegistry registry;
    return registry;
}

QString TQueryRegistry::NotRegisteredMessage(const QString &aName)
{
    return QStringLiteral("\"%1\" sorgusu bu sürümde henüz yok.").arg(aName);
}

void TQueryRegistry::Register(const TRegisteredQuery &aQuery)
{
    m_queries[aQuery.Name] = aQuery;
}

bool TQueryRegistry::Unregister(const QString &aName)
{
    return m_queries.erase(aName) > 0;
}

bool TQueryRegistry::IsRegistered(const QString &aName) const
{
    return Find(aName) != nullptr;
}

// The pointer leads into the map itself: it holds until the name is unregistered, and registering
// the name again changes the entry behind it.
const TRegisteredQuery *TQueryRegistry::Find(const QString &aName) const
{
    const auto it = m_queries.find(aName);
    return it == m_queries.end() ? nullptr : &it->second;
}

// The map's order makes the names come out sorted.
QStringList TQueryRegistry::Names() const
{
    QStringList names;
    for (const auto &[name, query] : m_queries)
        names << name;
    return names;
}

std::unique_ptr<TBUniQuery> TQueryRegistry::CreateQuery(const QString &aName, const QSqlDatabase &aConnection) const
{
    const TRegisteredQuery *query = Find(aName);
    if (!query)
        throw Exception(NotRegisteredMessage(aName));
    auto result = std::make_unique<TBUniQuery>(aConnection);
    result->SetSQL(query->Sql);
    return result;
}
