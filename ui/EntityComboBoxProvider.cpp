/*
 * Reads the id and the display text of a combo's entities by property name through the ORM class
 * mapping, so that this code needs no knowledge of the entity class. The templates in the header
 * fill FEntityList and convert between entity and item object; the functions here work on that
 * list by position or on an item object handed back by the combo.
 */
#include "ui/EntityComboBoxProvider.h"

#include "common/ApplicationExceptions.h"

namespace {

const QString IdPropertyName = QStringLiteral("id");

} // namespace

TEntityComboBoxProviderCore::TEntityComboBoxProviderCore(const kalmora::orm::ClassMapping &aClass,
                                                         const QString &aDisplayFieldName)
    : FClass(aClass), FDisplayFieldName(aDisplayFieldName)
{
}

kalmora::orm::Entity *TEntityComboBoxProviderCore::EntityAt(int aItemPos) const
{
    // Valid positions run from 0 to size - 1. An empty list therefore refuses every position, 0
    // too.
    if (aItemPos < 0 || aItemPos >= int(FEntityList.size()))
        throw EListError(QStringLiteral("Liste indeksi sınırların dışında (%1)").arg(aItemPos));
    return FEntityList[std::size_t(aItemPos)];
}

QVariant TEntityComboBoxProviderCore::PropertyValue(const kalmora::orm::Entity &aEntity, const QString &aName) const
{
    const kalmora::orm::Member *member = FClass.FindMember(aName);
    if (!member)
        throw Exception(QStringLiteral("Property [%1] Bulunamadı!").arg(aName));
    return member->Value(aEntity);
}

void TEntityComboBoxProviderCore::SetPropertyValue(kalmora::orm::Entity &aEntity, const QString &aName,
                                                   const QVariant &aValue) const
{
    const kalmora::orm::Member *member = FClass.FindMember(aName);
    if (!member)
        throw Exception(QStringLiteral("Property [%1] Bulunamadı!").arg(aName));
    member->SetValue(aEntity, aValue);
}

TEntityComboBoxItem TEntityComboBoxProviderCore::ItemOf(kalmora::orm::Entity *aEntity) const
{
    // The entity must not be null: it is dereferenced here, and GetItemById tests for null before
    // it calls.
    return {PropertyValue(*aEntity, FDisplayFieldName).toString(), ObjectOf(aEntity)};
}

int TEntityComboBoxProviderCore::GetItemIdAtPos(int aItemPos) const
{
    return PropertyValue(*EntityAt(aItemPos), IdPropertyName).toInt();
}

TEntityComboBoxItem TEntityComboBoxProviderCore::GetItemAtPos(int aItemPos) const
{
    return ItemOf(EntityAt(aItemPos));
}

int TEntityComboBoxProviderCore::GetItemId(const void *aItemObject) const
{
    // A null item object means no selection and gives -1, to which GetItemText answers with an
    // empty text.
    return aItemObject ? PropertyValue(*EntityOf(aItemObject), IdPropertyName).toInt() : -1;
}

QString TEntityComboBoxProviderCore::GetItemText(const void *aItemObject) const
{
    return aItemObject ? PropertyValue(*EntityOf(aItemObject), FDisplayFieldName).toString() : QString();
}
