#pragma once

#include <QHash>
#include <QVariant>
#include <QStringList>
#include <functional>
#include <map>

// Model events: handlers subscribed once for the whole run (the audit
// stamping plugs in here) and called by every object manager.
namespace kalmora::orm {

class Entity;
class ClassMapping;
class ObjectManager;

enum class EventKind { BeforeInsert, AfterInsert, BeforeUpdate, BeforeDelete };

struct EntityEventArgs {
    EventKind Kind;
    ObjectManager &Manager;
    Entity &Object;
    const ClassMapping &Class;
    // BeforeUpdate: the columns that differ from the old state.
    QStringList ChangedColumns;
    // BeforeUpdate: set by a handler that changed fields, so that the
    // changed columns are computed again and the new values go out with the
    // same UPDATE.
    bool RecalculateState = false;
    // BeforeUpdate: the old and new values of the changed columns, by column name.
    QHash<QString, QVariant> OldValues;
    QHash<QString, QVariant> NewValues;
};

using EntityEventHandler = std::function<void(EntityEventArgs &)>;

class ModelEvents {
public:
    // The events of the model that every manager uses.
    static ModelEvents &Default();

    // Returns an id for Unsubscribe.
    int Subscribe(EventKind kind, EntityEventHandler handler);
    void Unsubscribe(int id);
    bool HasHandlers(EventKind kind) const;

    // Internal: calls the handlers of args.Kind in subscription order.
    void Fire(EntityEventArgs &args) const;

private:
    struct Entry {
        EventKind kind;
        EntityEventHandler handler;
    };
    std::map<int, Entry> m_handlers;
    int m_next = 1;
    int m_counts[4] = {0, 0, 0, 0};
};

} // namespace kalmora::orm
