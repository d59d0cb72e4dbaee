#pragma once

#include "common/RttiTools.h"
#include "ui/IEntityComboBoxProviderInterface.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TBStringList;

// Decides per item id (the enumeration ordinal) whether the item is listed.
using TFuncOfIsItemInList = std::function<bool(int aItemId)>;

// One value of an enumeration in a combo: its ordinal and its caption.
class TEnumerationItem {
public:
    TEnumerationItem(int aId, const QString &aText) : FId(aId), FText(aText) {}
    int Id() const { return FId; }
    const QString &Text() const { return FText; }

private:
    int FId;
    QString FText;
};

// The part of every enumeration provider that does not depend on the type:
// the items, built from "<ordinal>=<caption>" pairs, and their look-ups.
class TEnumerationComboBoxProviderCore : public IEntityComboBoxProviderInterface {
public:
    int GetItemCount() const override { return int(FEntityList.size()); }
    int GetItemIdAtPos(int aItemPos) const override;
    TEntityComboBoxItem GetItemById(int aItemId) override;
    TEntityComboBoxItem GetItemAtPos(int aItemPos) const override;
    int GetItemId(const void *aItemObject) const override;
    QString GetItemText(const void *aItemObject) const override;
    bool IsEditFormAvail() const override { return false; }
    int ExecuteEditForm(const QString &) override { return -1; }
    IEntityComboBoxProviderInterface *GetProviderObject() override { return this; }
    void DetachEntities() override {}

    const QStringList &EnumNames() const { return FEnumNames; }
    bool SkipFirst() const { return FSkipFirst; }

protected:
    TEnumerationComboBoxProviderCore(const QStringList &aEnumNames, bool aSkipFirst, TFuncOfIsItemInList aIsItemInList);
    // Rebuilds the items from the pairs, in their order: the first pair left
    // out when SkipFirst, a pair the filter refuses left out.
    void LoadItems(const TBStringList &aPairs);

private:
    const TEnumerationItem &ItemAt(int aItemPos) const;

    std::vector<std::unique_ptr<TEnumerationItem>> FEntityList;
    QStringList FEnumNames;
    bool FSkipFirst;
    TFuncOfIsItemInList FIsItemInList;
};

// The values of enumeration T, each shown with the caption at its ordinal
// position; the item id is the ordinal. An enumeration with fewer captions
// than values lists only as many values as there are captions.
template <class T>
class TEnumerationComboBoxProviderBase : public TEnumerationComboBoxProviderCore {
public:
    explicit TEnumerationComboBoxProviderBase(const QStringList &aEnumNames, bool aSkipFirst = false,
                                              TFuncOfIsItemInList aIsItemInList = {});
    ~TEnumerationComboBoxProviderBase() override;
};

// Compiled once per enumeration (EnumerationProviders.cpp).
template <class T>
TEnumerationComboBoxProviderBase<T>::TEnumerationComboBoxProviderBase(const QStringList &aEnumNames, bool aSkipFirst,
                                                                      TFuncOfIsItemInList aIsItemInList)
    : TEnumerationComboBoxProviderCore(aEnumNames, aSkipFirst, std::move(aIsItemInList))
{
    LoadItems(*TRttiTools::EnumToStringList<T>(EnumNames()));
}

template <class T>
TEnumerationComboBoxProviderBase<T>::~TEnumerationComboBoxProviderBase() = default;
