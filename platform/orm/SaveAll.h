#pragma once

#include "platform/orm/ObjectManager.h"

#include <QList>

#include <memory>
#include <vector>

namespace kalmora::orm {

class Entity;

// Inserts new objects together, each as ObjectManager::Save inserts one:
// objects of one class kept in one table go thousands of rows to a
// statement, their ids drawn from the table's sequence in the order given.
// One failure stores none of them.
void SaveAllObjects(ObjectManager &manager, const QList<Entity *> &objects);

// The same for objects the caller hands over: the manager holds them from
// then on and the vector is emptied; when the insert fails they all stay
// with the caller.
template <class T>
void SaveAll(ObjectManager &manager, std::vector<std::unique_ptr<T>> &objects)
{
    QList<Entity *> held;
    held.reserve(qsizetype(objects.size()));
    for (const auto &o : objects)
        held.append(o.get());
    SaveAllObjects(manager, held);
    for (auto &o : objects)
        (void)o.release();
    objects.clear();
}

// Deletes held objects together, each as ObjectManager::Remove deletes one
// (versioned, with the rows of their lists): the rows of one class on one
// level go in one statement. One failure deletes none of them.
void RemoveAllObjects(ObjectManager &manager, const QList<Entity *> &objects);

} // namespace kalmora::orm
