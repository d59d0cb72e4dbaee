#pragma once

#include "platform/orm/Connection.h"
#include "platform/orm/Criteria.h"
#include "platform/orm/Mapping.h"

#include <QList>
#include <QVariantMap>
#include <memory>

// The object manager: identity map of the objects it loaded or saved
// (keyed by class hierarchy and id), their old state, and the writes.
//
// Ownership: objects the manager loads are its own; an object handed to
// Save (a std::unique_ptr) or passed to Update becomes its own when the call
// succeeds. With OwnsObjects off the manager frees nothing when it goes.
// Evict hands an object back.
namespace kalmora::orm {

namespace detail {
struct ManagerImpl;
}

class ObjectManager {
public:
    explicit ObjectManager(Connection &connection, bool ownsObjects = true);
    ~ObjectManager();
    ObjectManager(const ObjectManager &) = delete;
    ObjectManager &operator=(const ObjectManager &) = delete;

    Connection &GetConnection() const;
    bool OwnsObjects() const;
    void SetOwnsObjects(bool owns);

    // --- finding ---------------------------------------------------------
    // The held object, else the row loaded from the database, else nullptr.
    template <class T>
    T *Find(int id) { return static_cast<T *>(Find(Model::Class<T>(), id)); }
    Entity *Find(const ClassMapping *cls, int id);
    // The held object of that class and id, or nullptr; never queries.
    template <class T>
    T *FindAttached(int id) const { return static_cast<T *>(FindAttached(Model::Class<T>(), id)); }
    Entity *FindAttached(const ClassMapping *cls, int id) const;
    // A new criteria on T.
    template <class T>
    Criteria<T> Find() { return Criteria<T>(*this, Model::Class<T>()); }
    CriteriaBase CreateCriteria(const ClassMapping *cls) { return CriteriaBase(*this, cls); }

    // --- writing ---------------------------------------------------------
    // Inserts a new object at once (INSERT … RETURNING ID), with its new
    // referenced objects and list children, and takes it: the manager holds
    // it from then on and returns it. When the insert fails the object
    // stays with the caller.
    template <class T>
    T &Save(std::unique_ptr<T> &&object)
    {
        T *held = object.get();
        SaveObject(held);
        (void)object.release();
        return *held;
    }
    // Attaches an object that has an id (a detached copy) for update at the
    // next flush; all its columns count as changed.
    void Update(Entity *object);
    // Save for a new object (id 0), Update otherwise; nothing for a held one.
    void SaveOrUpdate(Entity *object);
    // The same for an object that the caller hands over, as Save does.
    template <class T>
    T &SaveOrUpdate(std::unique_ptr<T> &&object)
    {
        T *held = object.get();
        SaveOrUpdate(static_cast<Entity *>(held));
        (void)object.release();
        return *held;
    }
    // Writes every pending change of every held object: updates of changed
    // columns only (versioned), new list children and referenced objects,
    // deletion of children removed from lists.
    void Flush();
    // Flush of one object (and what cascades from it).
    void Flush(Entity *object);
    // Deletes the row (versioned) and the rows of its lists; a held object
    // is freed afterwards. An object that is not held but has an id is
    // deleted by id and version and stays with the caller.
    void Remove(Entity *object);
    // Reloads a held object from the database, discarding unsaved changes.
    void Refresh(Entity *object);
    // Reloads only the object's own row: its lists and what they hold stay
    // as they are (unsaved changes of those too).
    void RefreshRow(Entity *object);
    // The same for many held objects at once: one statement per class and
    // level (and thousand rows) instead of one per object.
    void Refresh(const QList<Entity *> &objects);
    // Loads the list listName of every held owner whose list is not loaded
    // yet, in one statement per thousand owners (as if each list had been
    // read by itself).
    void LoadLists(const QList<Entity *> &owners, const QString &listName);
    template <class T>
    void LoadLists(const QList<T *> &owners, const QString &listName)
    {
        LoadLists(QList<Entity *>(owners.cbegin(), owners.cend()), listName);
    }
    // Loads the reference referenceName of every held object where it is
    // not loaded yet, the missing targets in one statement per class.
    void LoadReferences(const QList<Entity *> &objects, const QString &referenceName);
    template <class T>
    void LoadReferences(const QList<T *> &objects, const QString &referenceName)
    {
        LoadReferences(QList<Entity *>(objects.cbegin(), objects.cend()), referenceName);
    }
    // Detaches a held object (and, by cascade, its loaded references and
    // lists); the caller owns it from then on.
    void Evict(Entity *object);
    // Copies the state of a (detached) object into the held object of the
    // same id, loading that first when needed; returns the held object.
    Entity *Merge(const Entity *object);
    template <class T>
    T *Merge(const T *object) { return static_cast<T *>(Merge(static_cast<const Entity *>(object))); }
    // Holds a copy of an object that another manager holds, made from that
    // manager's record of its row (its unsaved changes stay there), without
    // a statement: a unit of work of its own takes what its caller read.
    // Its references and lists load from this manager when first used.
    // Returns the object of that id when this manager holds one already.
    Entity *AttachCopy(const ObjectManager &from, const Entity *object);
    template <class T>
    T *AttachCopy(const ObjectManager &from, const T *object)
    {
        return static_cast<T *>(AttachCopy(from, static_cast<const Entity *>(object)));
    }
    // Deletes all rows of a class with one statement, bypassing the
    // identity map: only the subclass's rows for a single-table subclass,
    // and the base rows too for a joined subclass. Returns the row count.
    int RemoveAll(const ClassMapping *cls);
    // Frees (or releases) every held object.
    void Clear();

    // --- state -----------------------------------------------------------
    bool IsAttached(const Entity *object) const;
    // Column name -> value recorded when the object was loaded or last
    // flushed (values in column form: 'T'/'F', ids of references …).
    // Empty for an object that is not held.
    QVariantMap OldValues(const Entity *object) const;
    // One old value by column name; false when missing or not held.
    bool OldValue(const Entity *object, const QString &column, QVariant *value) const;
    // Columns whose current value differs from the old state.
    QStringList ChangedColumns(const Entity *object) const;
    // Every object the manager holds, in the order they were attached.
    QList<Entity *> AttachedObjects() const;

    // Internal.
    detail::ManagerImpl &impl() const { return *d; }

private:
    void SaveObject(Entity *object);

    std::unique_ptr<detail::ManagerImpl> d;
};

} // namespace kalmora::orm
