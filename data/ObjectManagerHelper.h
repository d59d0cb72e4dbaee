#pragma once

#include "platform/orm/ObjectManager.h"

#include <QList>
#include <QVariant>
#include <QVariantMap>

// What the data layer reads of an object manager's state: the values an
// entity had when it was loaded or last flushed, and the objects it holds.
class TObjectManagerHelper {
public:
    // Column name → value; empty for an object the manager does not hold.
    static QVariantMap GetOldValues(const kalmora::orm::ObjectManager &aManager, const kalmora::orm::Entity *aEntity);
    // Raises Exception "Property Not Found!" when the old state lacks the column.
    static void GetOldValue(const kalmora::orm::ObjectManager &aManager, const kalmora::orm::Entity *aEntity,
                            const QString &aColumnName, QVariant &aValue);
    // Two empty or two null values are the same, a null and a value are
    // not, numbers compare by value whatever their type, texts exactly.
    static bool IsSameValue(const QVariant &aOld, const QVariant &aNew);
    static QList<kalmora::orm::Entity *> GetAttachedObjects(const kalmora::orm::ObjectManager &aManager);
    // The held object of that class and id; never queries the database.
    static kalmora::orm::Entity *FindAttachedById(const kalmora::orm::ObjectManager &aManager,
                                                  const kalmora::orm::ClassMapping *aClass, int aId);
    template <class T>
    static T *FindAttachedById(const kalmora::orm::ObjectManager &aManager, int aId)
    {
        return static_cast<T *>(FindAttachedById(aManager, kalmora::orm::Model::Class<T>(), aId));
    }
};
