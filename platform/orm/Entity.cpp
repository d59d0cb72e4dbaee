/*
 * Fetches referenced objects, child lists and blobs on first access and caches them in the holder.
 * Loading goes through the shared ManagerLink, whose manager pointer is tested first, so a holder
 * left without a manager returns what it has. List operations load before they change anything, so
 * edits apply on top of the stored children.
 */
#include "platform/orm/Entity.h"
#include "platform/orm/ObjectManager.h"
#include "platform/orm/OrmInternal.h"

namespace kalmora::orm {

Entity::~Entity() = default;

// --- LazyRef ----------------------------------------------------------------

int LazyRef::Id() const
{
    // A loaded target is asked for its id on each call, so an object saved after SetEntity reports
    // its new id.
    if (!m_loaded)
        return m_id;
    if (!m_value)
        return 0;
    const ClassMapping *c = Model::Instance().FindClassOf(*m_value);
    return c ? c->IdOf(*m_value) : 0;
}

bool LazyRef::IsNull() const { return m_loaded ? m_value == nullptr : m_id == 0; }

Entity *LazyRef::GetEntity() const
{
    if (!m_loaded) {
        if (m_link && m_link->manager && m_target)
            m_value = m_link->manager->Find(m_target, m_id);
        else
            return nullptr; // no manager to load through
        // Set even if Find gave nullptr, so a missing row is not searched for again.
        m_loaded = true;
    }
    return m_value;
}

void LazyRef::SetEntity(Entity *target)
{
    m_value = target;
    m_loaded = true;
    m_id = 0;
}

// --- ListRef ----------------------------------------------------------------

ListRef::~ListRef() = default;

void ListRef::EnsureLoaded() const
{
    if (m_loaded)
        return;
    if (m_link && m_link->manager && m_owner && m_member) {
        auto &self = const_cast<ListRef &>(*this);
        self.m_items = detail::LoadList(*m_link->manager, *m_owner, *m_member);
        m_loaded = true;
    }
}

const QList<Entity *> &ListRef::Entities() const
{
    EnsureLoaded();
    return m_items;
}

void ListRef::AddEntity(Entity *child)
{
    EnsureLoaded();
    if (!child || m_items.contains(child))
        return;
    m_items.append(child);
    // Adding a removed child back cancels its deletion at the next flush.
    m_orphans.removeAll(child);
}

Entity *ListRef::AddOwned(std::unique_ptr<Entity> child)
{
    EnsureLoaded();
    Entity *raw = child.get();
    if (!raw)
        return nullptr;
    m_owned.push_back(std::move(child));
    m_items.append(raw);
    return raw;
}

bool ListRef::RemoveEntity(Entity *child)
{
    EnsureLoaded();
    if (!m_items.removeOne(child))
        return false;
    for (auto it = m_owned.begin(); it != m_owned.end(); ++it)
        if (it->get() == child) {
            // Frees the child, so the caller's pointer is dead; no row exists, hence no orphan
            // entry.
            m_owned.erase(it); // a new child that was never saved
            return true;
        }
    m_orphans.append(child);
    return true;
}

void ListRef::Clear()
{
    EnsureLoaded();
    // A copy, because RemoveEntity changes m_items during the loop.
    const QList<Entity *> items = m_items;
    for (Entity *e : items)
        RemoveEntity(e);
}

// --- LazyBlob ---------------------------------------------------------------

QByteArray LazyBlob::Get() const
{
    if (!m_loaded && m_link && m_link->manager && m_owner && m_member) {
        m_data = detail::LoadBlob(*m_link->manager, *m_owner, *m_member);
        m_loaded = true;
    }
    return m_data;
}

} // namespace kalmora::orm
