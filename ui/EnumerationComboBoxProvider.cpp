#include "ui/EnumerationComboBoxProvider.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"

TEnumerationComboBoxProviderCore::TEnumerationComboBoxProviderCore(const QStringList &aEnumNames, bool aSkipFirst,
                                                                   TFuncOfIsItemInList aIsItemInList)
    : FEnumNames(aEnumNames), FSkipFirst(aSkipFirst), FIsItemInList(std::move(aIsItemInList))
{
}

void TEnumerationComboBoxProviderCore::LoadItems(const TBStringList &aPairs)
{
    FEntityList.clear();
    for (int i = FSkipFirst ? 1 : 0; i < aPairs.Count(); ++i) {
        const int id = aPairs.Names(i).toInt();
        if (!FIsItemInList || FIsItemInList(id))
            FEntityList.push_back(std::make_unique<TEnumerationItem>(id, aPairs.ValueFromIndex(i)));
    }
}

const TEnumerationItem &TEnumerationComboBoxProviderCore::ItemAt(int aItemPos) const
{
    if (aItemPos < 0 || aItemPos >= int(FEntityList.size()))
        throw EListError(QStringLiteral("Liste indeksi sınırların dışında (%1)").arg(aItemPos));
    return *FEntityList[std::size_t(aItemPos)];
}

int TEnumerationComboBoxProviderCore::GetItemIdAtPos(int aItemPos) const
{
    return ItemAt(aItemPos).Id();
}

TEntityComboBoxItem TEnumerationComboBoxProviderCore::GetItemById(int aItemId)
{
    for (const auto &item : FEntityList)
        if (item->Id() == aItemId)
            return {item->Text(), item.get()};
    return {};
}

TEntityComboBoxItem TEnumerationComboBoxProviderCore::GetItemAtPos(int aItemPos) const
{
    const TEnumerationItem &item = ItemAt(aItemPos);
    return {item.Text(), const_cast<TEnumerationItem *>(&item)};
}

int TEnumerationComboBoxProviderCore::GetItemId(const void *aItemObject) const
{
    return aItemObject ? static_cast<const TEnumerationItem *>(aItemObject)->Id() : -1;
}

QString TEnumerationComboBoxProviderCore::GetItemText(const void *aItemObject) const
{
    return aItemObject ? static_cast<const TEnumerationItem *>(aItemObject)->Text() : QString();
}
