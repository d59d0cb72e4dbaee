/*
 * Passes questions about old values and held objects on to the ObjectManager, and compares an old
 * value with a new one. IsSameValue tests in a fixed order: emptiness, numbers, equal types, text
 * against another type, then whatever QVariant's own comparison says.
 */
#include "data/ObjectManagerHelper.h"

#include "common/ApplicationExceptions.h"

namespace {

bool isEmptyValue(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Booleans and numeric texts do not count as numbers here.
bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isInteger(const QVariant &v) { return isNumber(v) && v.metaType().id() != QMetaType::Double && v.metaType().id() != QMetaType::Float; }

} // namespace

QVariantMap TObjectManagerHelper::GetOldValues(const kalmora::orm::ObjectManager &aManager,
                                               const kalmora::orm::Entity *aEntity)
{
    return aManager.OldValues(aEntity);
}

void TObjectManagerHelper::GetOldValue(const kalmora::orm::ObjectManager &aManager, const kalmora::orm::Entity *aEntity,
                                       const QString &aColumnName, QVariant &aValue)
{
    if (!aManager.OldValue(aEntity, aColumnName, &aValue))
        throw Exception(QStringLiteral("Property Not Found!"));
}

bool TObjectManagerHelper::IsSameValue(const QVariant &aOld, const QVariant &aNew)
{
    const bool oldEmpty = isEmptyValue(aOld);
    const bool newEmpty = isEmptyValue(aNew);
    // If either side is empty the answer is settled here, so the conversions below never turn a
    // null into 0 or "" and call it equal to a real one.
    if (oldEmpty || newEmpty)
        return oldEmpty == newEmpty;
    if (isNumber(aOld) && isNumber(aNew)) {
        // Two integers are compared as 64-bit values, because a double cannot tell
        // 9007199254740993 from 9007199254740992.
        if (isInteger(aOld) && isInteger(aNew))
            return aOld.toLongLong() == aNew.toLongLong();
        return aOld.toDouble() == aNew.toDouble();
    }
    if (aOld.metaType() == aNew.metaType())
        return aOld == aNew;
    // Text against another type compares as text: "5" equals the integer 5, "5.0" does not.
    if (aOld.metaType().id() == QMetaType::QString || aNew.metaType().id() == QMetaType::QString)
        return aOld.toString() == aNew.toString();
    return aOld == aNew;
}

QList<kalmora::orm::Entity *> TObjectManagerHelper::GetAttachedObjects(const kalmora::orm::ObjectManager &aManager)
{
    return aManager.AttachedObjects();
}

kalmora::orm::Entity *TObjectManagerHelper::FindAttachedById(const kalmora::orm::ObjectManager &aManager,
                                                             const kalmora::orm::ClassMapping *aClass, int aId)
{
    return aManager.FindAttached(aClass, aId);
}
