#pragma once

#include "data/GrupBase.h"
#include "data/ServiceBase.h"
#include "platform/orm/Mapping.h"
#include "ui/IEntityComboBoxProviderInterface.h"
#include "ui/ProviderEditForms.h"

#include <QList>
#include <QString>

#include <memory>
#include <type_traits>
#include <vector>

// The part of every entity provider that does not depend on the class: the
// entities shown (not owned: they belong to the service's object manager or,
// after ImportExternalList, to their owner) and the reading of their id and
// display property by name through the class's mapping.
class TEntityComboBoxProviderCore : public IEntityComboBoxProviderInterface {
public:
    int GetItemCount() const override { return int(FEntityList.size()); }
    int GetItemIdAtPos(int aItemPos) const override;
    TEntityComboBoxItem GetItemAtPos(int aItemPos) const override;
    int GetItemId(const void *aItemObject) const override;
    QString GetItemText(const void *aItemObject) const override;
    IEntityComboBoxProviderInterface *GetProviderObject() override { return this; }

    const QString &DisplayFieldName() const { return FDisplayFieldName; }

protected:
    TEntityComboBoxProviderCore(const kalmora::orm::ClassMapping &aClass, const QString &aDisplayFieldName);

    // The item object of an entity (a pointer to the typed class, so that
    // forms cast it back to their class) and the entity of an item object.
    virtual void *ObjectOf(kalmora::orm::Entity *aEntity) const = 0;
    virtual const kalmora::orm::Entity *EntityOf(const void *aItemObject) const = 0;

    kalmora::orm::Entity *EntityAt(int aItemPos) const;
    TEntityComboBoxItem ItemOf(kalmora::orm::Entity *aEntity) const;
    // The value of a property by name (case ignored); raises
    // "Property [<name>] Bulunamadı!" when the class has none.
    QVariant PropertyValue(const kalmora::orm::Entity &aEntity, const QString &aName) const;
    void SetPropertyValue(kalmora::orm::Entity &aEntity, const QString &aName, const QVariant &aValue) const;

    const kalmora::orm::ClassMapping &FClass;
    QString FDisplayFieldName;
    std::vector<kalmora::orm::Entity *> FEntityList;
};

// The rows of entity class T through its service; the item id is the
// entity's Id, the text its display property. Lookup groups (T derived
// from TGrupBase) open the generic group list as their edit form.
template <class T, class R>
class TEntityComboBoxProviderBase : public TEntityComboBoxProviderCore {
public:
    // The service is the form's; it outlives the provider's use.
    TEntityComboBoxProviderBase(TServiceBase<T, R> &aService, const QString &aDisplayFieldName, bool aUseKod = false,
                                bool aUseAciklama = false);
    ~TEntityComboBoxProviderBase() override;

    // Every row of the entity's table; they stay the object manager's.
    void LoadList();
    TEntityComboBoxItem GetItemById(int aItemId) override;
    bool IsEditFormAvail() const override { return std::is_base_of_v<TGrupBase, T>; }
    // The generic group list of T as selector, offering a new group named
    // by the text when it is not blank; nothing for other classes.
    int ExecuteEditForm(const QString &aInitialCreateText) override;
    // Shows the given groups (a chosen city's districts) instead of the
    // table's rows. They stay their owner's: DetachEntities leaves them.
    void ImportExternalList(const QList<TGrupBase *> &aExternalList);
    // Hands the entities that LoadList took from the object manager back
    // and frees them; what ImportExternalList showed stays with its owner.
    void DetachEntities() override;

    bool UseKod() const { return FUseKod; }
    bool UseAciklama() const { return FUseAciklama; }

protected:
    void *ObjectOf(kalmora::orm::Entity *aEntity) const override;
    const kalmora::orm::Entity *EntityOf(const void *aItemObject) const override;

    TServiceBase<T, R> &FService;
    bool FUseKod;
    bool FUseAciklama;

private:
    // What LoadList took from the service: the only entities this provider
    // may detach and free.
    std::vector<T *> FLoadedEntities;
};

// The members are compiled once per entity where the provider is
// instantiated (EntityProviders.cpp), not in every file that makes one.

template <class T, class R>
TEntityComboBoxProviderBase<T, R>::TEntityComboBoxProviderBase(TServiceBase<T, R> &aService,
                                                               const QString &aDisplayFieldName, bool aUseKod,
                                                               bool aUseAciklama)
    : TEntityComboBoxProviderCore(*kalmora::orm::Model::Class<T>(), aDisplayFieldName), FService(aService),
      FUseKod(aUseKod), FUseAciklama(aUseAciklama)
{
    LoadList();
}

template <class T, class R>
TEntityComboBoxProviderBase<T, R>::~TEntityComboBoxProviderBase() = default;

template <class T, class R>
void TEntityComboBoxProviderBase<T, R>::LoadList()
{
    const QList<T *> rows = FService.GetAllList();
    FLoadedEntities.assign(rows.cbegin(), rows.cend());
    FEntityList.assign(rows.cbegin(), rows.cend());
}

template <class T, class R>
TEntityComboBoxItem TEntityComboBoxProviderBase<T, R>::GetItemById(int aItemId)
{
    T *entity = FService.GetById(aItemId);
    return entity ? ItemOf(entity) : TEntityComboBoxItem{};
}

template <class T, class R>
int TEntityComboBoxProviderBase<T, R>::ExecuteEditForm(const QString &aInitialCreateText)
{
    if constexpr (!std::is_base_of_v<TGrupBase, T>) {
        return -1;
    } else {
        std::unique_ptr<T> newObject;
        if (!aInitialCreateText.trimmed().isEmpty()) {
            newObject = std::make_unique<T>();
            SetPropertyValue(*newObject, FDisplayFieldName, aInitialCreateText);
        }
        const int id = TProviderEditForms::ResultId(
            TProviderEditForms::GenericGrupSecim(FClass, newObject.get(), FUseKod, FUseAciklama));
        LoadList();
        return id;
    }
}

template <class T, class R>
void TEntityComboBoxProviderBase<T, R>::ImportExternalList(const QList<TGrupBase *> &aExternalList)
{
    FEntityList.assign(aExternalList.cbegin(), aExternalList.cend());
}

template <class T, class R>
void TEntityComboBoxProviderBase<T, R>::DetachEntities()
{
    FEntityList.clear();
    std::vector<T *> loaded;
    loaded.swap(FLoadedEntities);
    for (T *entity : loaded) {
        if (!FService.ObjectManager().IsAttached(entity))
            continue; // freed with its manager or detached already
        FService.Detach(entity);
        std::unique_ptr<T> owned(entity);
    }
}

template <class T, class R>
void *TEntityComboBoxProviderBase<T, R>::ObjectOf(kalmora::orm::Entity *aEntity) const
{
    return static_cast<T *>(aEntity);
}

template <class T, class R>
const kalmora::orm::Entity *TEntityComboBoxProviderBase<T, R>::EntityOf(const void *aItemObject) const
{
    return static_cast<const T *>(aItemObject);
}

// The base of the providers written by hand for product groups,
// departments and users: each with its own selection dialog as edit form,
// reading the id from "id" and the text from its text property. The
// entities stay the object manager's; DetachEntities leaves them there.
template <class T, class R>
class TSecimDialogProviderBase : public TEntityComboBoxProviderCore {
public:
    ~TSecimDialogProviderBase() override;
    TEntityComboBoxItem GetItemById(int aItemId) override;
    bool IsEditFormAvail() const override { return true; }
    void DetachEntities() override {}

    // A reload refreshes every entity the service holds first, so that the
    // list shows what the dialog changed.
    void LoadList(bool aRefresh = true);

protected:
    TSecimDialogProviderBase(TServiceBase<T, R> &aService, const QString &aTextProperty);
    // The rows listed: every row of the table unless the provider says otherwise.
    virtual QList<T *> ListRows();

    void *ObjectOf(kalmora::orm::Entity *aEntity) const override;
    const kalmora::orm::Entity *EntityOf(const void *aItemObject) const override;

    TServiceBase<T, R> &FService;
};

template <class T, class R>
TSecimDialogProviderBase<T, R>::TSecimDialogProviderBase(TServiceBase<T, R> &aService, const QString &aTextProperty)
    : TEntityComboBoxProviderCore(*kalmora::orm::Model::Class<T>(), aTextProperty), FService(aService)
{
}

template <class T, class R>
TSecimDialogProviderBase<T, R>::~TSecimDialogProviderBase() = default;

template <class T, class R>
TEntityComboBoxItem TSecimDialogProviderBase<T, R>::GetItemById(int aItemId)
{
    T *entity = FService.GetById(aItemId);
    return entity ? ItemOf(entity) : TEntityComboBoxItem{};
}

template <class T, class R>
void TSecimDialogProviderBase<T, R>::LoadList(bool aRefresh)
{
    if (aRefresh)
        FService.RefreshAllServiceEntities();
    const QList<T *> rows = ListRows();
    FEntityList.assign(rows.cbegin(), rows.cend());
}

template <class T, class R>
QList<T *> TSecimDialogProviderBase<T, R>::ListRows()
{
    return FService.GetAllList();
}

template <class T, class R>
void *TSecimDialogProviderBase<T, R>::ObjectOf(kalmora::orm::Entity *aEntity) const
{
    return static_cast<T *>(aEntity);
}

template <class T, class R>
const kalmora::orm::Entity *TSecimDialogProviderBase<T, R>::EntityOf(const void *aItemObject) const
{
    return static_cast<const T *>(aItemObject);
}
