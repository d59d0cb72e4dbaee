#pragma once

#include <QString>

#include <functional>
#include <memory>

// One entry of an entity combo: the text shown and the object behind it (an
// enumeration item or an entity). The object belongs to the provider or to
// the object manager of the provider's service, never to the record or the
// control; an entry without object (a combo's extra "Hepsi" line) has none.
struct TEntityComboBoxItem {
    QString itemText;
    void *itemObject = nullptr;
};

// What an entity combo or check combo asks of the object that feeds it.
// The control never knows where its items come from. The form creates the
// provider and hands it over as a shared pointer; the control keeps its
// reference and releases it with itself.
class IEntityComboBoxProviderInterface {
public:
    virtual ~IEntityComboBoxProviderInterface() = default;

    // Number of items the provider holds now.
    virtual int GetItemCount() const = 0;
    // Id of the item at a 0-based position; a position outside the list
    // raises EListError.
    virtual int GetItemIdAtPos(int aItemPos) const = 0;
    // The item with that id; an empty item (no text, no object) when the
    // provider has none.
    virtual TEntityComboBoxItem GetItemById(int aItemId) = 0;
    // The item at a position; outside the list raises EListError.
    virtual TEntityComboBoxItem GetItemAtPos(int aItemPos) const = 0;
    // Id and text of the item whose object is given.
    virtual int GetItemId(const void *aItemObject) const = 0;
    virtual QString GetItemText(const void *aItemObject) const = 0;
    // Whether ExecuteEditForm opens a form.
    virtual bool IsEditFormAvail() const = 0;
    // Opens the provider's edit/selection form, with a new entry named
    // aInitialCreateText when that is not blank; returns the id to select or
    // a negative number for none, and reloads the provider's list.
    virtual int ExecuteEditForm(const QString &aInitialCreateText) = 0;
    // The provider itself, for callers that cast it to reach operations of
    // their own provider class.
    virtual IEntityComboBoxProviderInterface *GetProviderObject() = 0;
    // Frees the entities the provider loaded itself from its object manager;
    // the provider is not used afterwards.
    virtual void DetachEntities() = 0;
};

using TEntityComboBoxProviderPtr = std::shared_ptr<IEntityComboBoxProviderInterface>;

// Called after every edit-form run of a combo with the id the form returned.
using TFuncOfEditFormClosed = std::function<void(int aId)>;
