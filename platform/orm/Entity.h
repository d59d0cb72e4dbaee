#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <vector>

// Building blocks of entity classes: the common base, lazy many-to-one
// references, lazy one-to-many lists and lazily loaded blobs.
//
// An entity is a plain C++ class derived (directly or not) from Entity that
// describes its mapping once in a static function
//     static void Map(kalmora::orm::ClassMap<TStok> &m);
// (see Mapping.h). Entities are owned by the object manager that loaded or
// saved them, or by the code that created them until they are saved.
namespace kalmora::orm {

class ObjectManager;
class ClassMapping;
class Member;

namespace detail {
// Shared by a manager and the lazy holders it filled; cleared when the
// manager goes, so a lazy holder never calls a dead manager.
struct ManagerLink {
    ObjectManager *manager = nullptr;
};
class Access;
} // namespace detail

class Entity {
public:
    Entity() = default;
    Entity(const Entity &) = delete;
    Entity &operator=(const Entity &) = delete;
    virtual ~Entity();
};

// Untyped part of Lazy<T>.
class LazyRef {
public:
    // Id of the referenced row; 0 when there is none or when the target is a
    // new object that has no id yet.
    int Id() const;
    // True when no object is referenced.
    bool IsNull() const;
    // True when the target is in memory (or there is none).
    bool IsLoaded() const { return m_loaded; }
    // The target, loaded through the manager on first access.
    Entity *GetEntity() const;
    // Replaces the target (nullptr clears it). A new target is saved with
    // its owner (cascade) and then belongs to the manager.
    void SetEntity(Entity *target);

private:
    friend class detail::Access;
    mutable Entity *m_value = nullptr;
    mutable bool m_loaded = true;
    int m_id = 0; // id of the target while it is not loaded
    const ClassMapping *m_target = nullptr;
    std::shared_ptr<detail::ManagerLink> m_link;
};

// Many-to-one reference. Declared as a field (Lazy<TStokRaf> FRafi;) and
// mapped with ORM_FIELD; add .Eager() in the mapping to load the target
// together with its owner.
template <class T>
class Lazy : public LazyRef {
public:
    T *Get() const { return static_cast<T *>(GetEntity()); }
    void Set(T *target) { SetEntity(target); }
    T *operator->() const { return Get(); }
    explicit operator bool() const { return !IsNull(); }
};

// Untyped part of List<T>.
class ListRef {
public:
    ListRef() = default;
    ListRef(const ListRef &) = delete;
    ListRef &operator=(const ListRef &) = delete;
    ~ListRef();

    // The children, loaded on first access.
    const QList<Entity *> &Entities() const;
    int Count() const { return Entities().size(); }
    bool IsLoaded() const { return m_loaded; }

    // Adds a child that someone already owns (an attached object).
    void AddEntity(Entity *child);
    // Adds a new child; the list owns it until it is saved with the owner.
    Entity *AddOwned(std::unique_ptr<Entity> child);
    // Removes a child; an attached child is deleted when the owner is
    // flushed (orphan removal), a new one is freed at once.
    bool RemoveEntity(Entity *child);
    void Clear();

private:
    friend class detail::Access;
    void EnsureLoaded() const;
    mutable QList<Entity *> m_items;
    mutable bool m_loaded = true;
    std::vector<std::unique_ptr<Entity>> m_owned; // new children not yet saved
    QList<Entity *> m_orphans;                    // attached children removed from the list
    Entity *m_owner = nullptr;
    const Member *m_member = nullptr;
    std::shared_ptr<detail::ManagerLink> m_link;
};

// One-to-many list, the inverse of a reference on the child class.
// Declared as a field (List<TCariSube> FSubeler;) and mapped with
// ORM_LIST(m, FSubeler, "Cari"). Saving, flushing and removing the owner
// pass to the children.
template <class T>
class List : public ListRef {
public:
    QList<T *> Items() const
    {
        QList<T *> r;
        r.reserve(Count());
        for (Entity *e : Entities())
            r.append(static_cast<T *>(e));
        return r;
    }
    T *At(int i) const { return static_cast<T *>(Entities().at(i)); }
    T *Add(std::unique_ptr<T> child) { return static_cast<T *>(AddOwned(std::move(child))); }
    void Add(T *child) { AddEntity(child); }
    bool Remove(T *child) { return RemoveEntity(child); }
};

// A blob column loaded on first access (pictures).
class LazyBlob {
public:
    QByteArray Get() const;
    void Set(const QByteArray &data)
    {
        m_data = data;
        m_loaded = true;
    }
    bool IsLoaded() const { return m_loaded; }

private:
    friend class detail::Access;
    mutable QByteArray m_data;
    mutable bool m_loaded = true;
    const Entity *m_owner = nullptr;
    const Member *m_member = nullptr;
    std::shared_ptr<detail::ManagerLink> m_link;
};

} // namespace kalmora::orm
