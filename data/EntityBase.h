#pragma once

#include "platform/orm/Mapping.h"

#include <QDateTime>
#include <QString>

// Base of every persistent class: identity and the four audit columns. It
// has no table of its own. Each entity class with a table declares its row
// version (ORM_VERSION) as its first own member.
class TEntityBase : public kalmora::orm::Entity {
public:
    TEntityBase();

    static void Map(kalmora::orm::ClassMap<TEntityBase> &m);

    int Id() const { return FId; }
    void SetId(int aValue) { FId = aValue; }
    // A new braced GUID; tells new objects apart before they have an Id. Never stored.
    const QString &TransientId() const { return FTransientId; }
    void SetTransientId(const QString &aValue) { FTransientId = aValue; }
    int CreatorUserId() const { return FCreatorUserId; }
    void SetCreatorUserId(int aValue) { FCreatorUserId = aValue; }
    const QDateTime &CreationTime() const { return FCreationTime; }
    void SetCreationTime(const QDateTime &aValue) { FCreationTime = aValue; }
    int LastModifierUserId() const { return FLastModifierUserId; }
    void SetLastModifierUserId(int aValue) { FLastModifierUserId = aValue; }
    const QDateTime &LastModificationTime() const { return FLastModificationTime; }
    void SetLastModificationTime(const QDateTime &aValue) { FLastModificationTime = aValue; }

private:
    QString FTransientId;
    int FId = 0;
    int FCreatorUserId = 0;
    QDateTime FCreationTime;
    int FLastModifierUserId = 0;
    QDateTime FLastModificationTime;
};
