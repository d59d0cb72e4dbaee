#pragma once

// Internals shared by the ORM's own sources; not for callers.

#include "platform/orm/Entity.h"
#include "platform/orm/Mapping.h"

#include <QHash>
#include <QSqlQuery>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

namespace kalmora::orm {

class ObjectManager;

// Per class: the flattened columns and the load plan of queries on it.
struct ClassMapping::Cache {
    // Entity classes with a table, root first, down to this class (joined);
    // just the root for single-table and plain classes.
    QList<const ClassMapping *> chain;
    QStringList tables; // table of each chain entry
    QStringList keys;   // key column of each chain entry
    struct Col {
        const Member *member;
        int table; // index into chain
    };
    QVector<Col> columns; // every column member incl. id, version and references
    int idIndex = -1;
    int versionIndex = -1;
    QHash<QString, int> columnIndex; // column name -> index into columns
    QVector<const Member *> refs;
    QVector<const Member *> lists;
    QVector<const Member *> blobs; // lazily loaded blobs
    QVector<QVector<int>> tableColumns; // per chain table: column indices (no id)
    QStringList insertSql;              // per chain table
    // Joined classes: every table's INSERT in one statement (the first's id
    // taken by the others); parameters as the insertSql ones in chain order,
    // each later table's key left out.
    QString insertChainSql;

    // Load plan for queries on this class (subclasses included).
    QString from;       // "CARIBASE t0 JOIN CARI t1 ON …"
    QStringList select; // "t0.ID", …
    QHash<const ClassMapping *, QString> alias; // table-owning class -> alias
    struct Candidate {
        const ClassMapping *cls;
        QVector<int> sel; // per column of cls: index into select, -1 when not selected
        int keySel = -1;  // joined: select index of the class's own table key
    };
    QVector<Candidate> candidates; // deepest first
    int idSel = 0;
    int discriminatorSel = -1;
    QString discriminatorFilter; // WHERE part for single-table subclasses
};

namespace detail {

// Access to the private state of the lazy holders.
class Access {
public:
    static void setRef(LazyRef &r, int id, const ClassMapping *target, const std::shared_ptr<ManagerLink> &link)
    {
        r.m_id = id;
        r.m_value = nullptr;
        r.m_loaded = (id == 0);
        r.m_target = target;
        r.m_link = link;
    }
    static void linkRef(LazyRef &r, const ClassMapping *target, const std::shared_ptr<ManagerLink> &link)
    {
        if (!r.m_target)
            r.m_target = target;
        r.m_link = link;
    }
    static std::shared_ptr<ManagerLink> linkOf(const LazyRef &r) { return r.m_link; }
    static Entity *loadedValue(const LazyRef &r) { return r.m_loaded ? r.m_value : nullptr; }
    static int rawId(const LazyRef &r) { return r.m_id; }
    static bool isLoaded(const LazyRef &r) { return r.m_loaded; }
    // Points a reference that held obj back at its id (obj goes away).
    static void unloadIf(LazyRef &r, const Entity *obj, int id)
    {
        if (r.m_loaded && r.m_value == obj) {
            r.m_value = nullptr;
            r.m_id = id;
            r.m_loaded = (id == 0);
        }
    }
    static void setLoadedValue(LazyRef &r, Entity *v)
    {
        r.m_value = v;
        r.m_loaded = true;
    }

    static void linkList(ListRef &l, Entity *owner, const Member *m, const std::shared_ptr<ManagerLink> &link)
    {
        l.m_owner = owner;
        l.m_member = m;
        l.m_link = link;
    }
    static void resetList(ListRef &l, Entity *owner, const Member *m, const std::shared_ptr<ManagerLink> &link)
    {
        l.m_items.clear();
        l.m_orphans.clear();
        l.m_loaded = false;
        linkList(l, owner, m, link);
    }
    static bool listLoaded(const ListRef &l) { return l.m_loaded; }
    static void setListLoaded(ListRef &l) { l.m_loaded = true; }
    static QList<Entity *> &items(ListRef &l) { return l.m_items; }
    static QList<Entity *> &orphans(ListRef &l) { return l.m_orphans; }
    static std::vector<std::unique_ptr<Entity>> &owned(ListRef &l) { return l.m_owned; }

    static void setBlobUnloaded(LazyBlob &b, const Entity *owner, const Member *m, const std::shared_ptr<ManagerLink> &link)
    {
        b.m_data.clear();
        b.m_loaded = false;
        b.m_owner = owner;
        b.m_member = m;
        b.m_link = link;
    }
    static void linkBlob(LazyBlob &b, const Entity *owner, const Member *m, const std::shared_ptr<ManagerLink> &link)
    {
        b.m_owner = owner;
        b.m_member = m;
        b.m_link = link;
    }
};

// Hooks of the manager used by the lazy holders and the criteria.
QList<Entity *> LoadList(ObjectManager &m, Entity &owner, const Member &list);
QByteArray LoadBlob(ObjectManager &m, const Entity &owner, const Member &blob);
// Turns the rows of a query built on cls's load plan into attached entities.
// Without aEager the rows' eager references stay unread until used.
QList<Entity *> Materialize(ObjectManager &m, const ClassMapping *cls, QSqlQuery &q, bool aEager = true);

// Values equal as the old-state comparison sees them: two nulls are equal,
// null and non-null differ, numbers compare by value, texts exactly.
bool SameValue(const QVariant &a, const QVariant &b);

} // namespace detail
} // namespace kalmora::orm
