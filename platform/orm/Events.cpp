/*
 * Keeps handlers by rising id in a sorted map, so Fire calls them in subscription order, and
 * counts them per kind so that events without handlers cost little.
 */
#include "platform/orm/Events.h"

namespace kalmora::orm {

ModelEvents &ModelEvents::Default()
{
    static ModelEvents events;
    return events;
}

int ModelEvents::Subscribe(EventKind kind, EntityEventHandler handler)
{
    const int id = m_next++;
    m_handlers.emplace(id, Entry{kind, std::move(handler)});
    ++m_counts[int(kind)];
    return id;
}

void ModelEvents::Unsubscribe(int id)
{
    auto it = m_handlers.find(id);
    if (it == m_handlers.end())
        return;
    --m_counts[int(it->second.kind)];
    m_handlers.erase(it);
}

bool ModelEvents::HasHandlers(EventKind kind) const { return m_counts[int(kind)] > 0; }

// A handler unsubscribed by an earlier one during this call still runs; one subscribed meanwhile
// waits for the next event.
void ModelEvents::Fire(EntityEventArgs &args) const
{
    if (!HasHandlers(args.Kind))
        return;
    // Copy: a handler may subscribe or unsubscribe.
    std::vector<EntityEventHandler> handlers;
    for (const auto &[id, e] : m_handlers)
        if (e.kind == args.Kind)
            handlers.push_back(e.handler);
    for (auto &h : handlers)
        h(args);
}

} // namespace kalmora::orm
