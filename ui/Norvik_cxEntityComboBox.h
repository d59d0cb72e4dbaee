#pragma once

#include "ui/EditPropertiesRegistry.h"
#include "ui/IEntityComboBoxProviderInterface.h"
#include "ui/Norvik_Edits.h"

#include <QPointer>

class TNorvik_cxEntityComboBox;
class QAction;

namespace kalmora::ui {
class TEntityComboBoxDelegate;
}

// What an entity combo knows of its provider: the provider (shared with the
// form that made it), whether the list is fixed, whether the items load at
// the first drop-down, and, when the properties serve a grid column, that
// column's delegate and the field that receives the chosen id. The combo
// carries one; a grid column carries one that its cell editors copy.
class TEntityComboBoxProperties {
public:
    // aEdit: the combo whose list these properties fill; none for a column's.
    explicit TEntityComboBoxProperties(TNorvik_cxEntityComboBox *aEdit = nullptr) : FEdit(aEdit) {}

    // Binds the provider: a fixed list for an enumeration, otherwise the
    // ellipsis button goes when the provider has no edit form; the items
    // load now, or at the first drop-down when aLoadItemOnInitPopup.
    void SetProvider(TEntityComboBoxProviderPtr aEntityProvider, bool aIsEnumeration, bool aLoadItemOnInitPopup,
                     kalmora::ui::TEntityComboBoxDelegate *aColumn = nullptr, const QString &aValueFieldName = {});
    TEntityComboBoxProviderPtr GetProvider() const { return FEntityProvider; }
    void LoadItems();
    // One more entry with the text and no object, when the list is not empty.
    void AddItems(const QString &Aciklama);
    void DetachEntities();
    // The column's settings and provider, so that a cell editor behaves like its column.
    void Assign(const TEntityComboBoxProperties &Source);

    bool IsEnumeration() const { return FIsEnumeration; }
    bool LoadItemOnInitPopup() const { return FLoadItemOnInitPopup; }
    kalmora::ui::TEntityComboBoxDelegate *Column() const { return FColumn; }
    const QString &ValueFieldName() const { return FValueFieldName; }
    const TFuncOfEditFormClosed &FuncOfEditFormClosed() const { return FFuncOfEditFormClosed; }
    void SetFuncOfEditFormClosed(TFuncOfEditFormClosed aFunc) { FFuncOfEditFormClosed = std::move(aFunc); }

private:
    TNorvik_cxEntityComboBox *FEdit;
    TEntityComboBoxProviderPtr FEntityProvider;
    TFuncOfEditFormClosed FFuncOfEditFormClosed;
    bool FIsEnumeration = false;
    bool FLoadItemOnInitPopup = false;
    QPointer<kalmora::ui::TEntityComboBoxDelegate> FColumn;
    QString FValueFieldName;
};

// The single-choice pick list fed by a provider. Button 0 drops the list
// down, button 1 (the ellipsis, only while the list is not fixed) opens the
// provider's edit form. A typed text is checked when the editor is left or
// Enter is pressed (ValidateDisplayValue).
class TNorvik_cxEntityComboBox : public TNorvik_cxComboBox {
    Q_OBJECT
public:
    explicit TNorvik_cxEntityComboBox(QWidget *aParent = nullptr);

    TEntityComboBoxProperties &Properties() { return FProperties; }
    const TEntityComboBoxProperties &Properties() const { return FProperties; }

    void SetProvider(TEntityComboBoxProviderPtr aEntityProvider, bool aIsEnumeration, bool aLoadItemOnInitPopup);
    TEntityComboBoxProviderPtr GetProvider() const { return FProperties.GetProvider(); }
    // The id of the current item; -1 when there is none or it is an entry
    // without object (AddItems).
    int GetSelectedItemId() const;
    // The item of the id becomes the current one; none when the provider
    // has no item of that id.
    void ChangeSelectedItem(int aItemId);
    void LoadItems() { FProperties.LoadItems(); }
    void AddItems(const QString &Aciklama) { FProperties.AddItems(Aciklama); }
    void DetachEntities() { FProperties.DetachEntities(); }

    // The object behind an entry of the list (none for an extra entry).
    void *ItemObject(int aIndex) const;
    // Makes the entry whose object is aItemObject current; -1 when none is.
    int SelectItemObject(const void *aItemObject);

    int ButtonCount() const;
    void ClickButton(int aIndex);
    // Checks the typed text against the list (asking to define a missing
    // entry when the provider can) and returns the id it stands for; false
    // in aAccepted when the user refused to define it.
    int ValidateDisplayValue(bool *aAccepted = nullptr);

    // A grid's cell editor checks its text once, when the cell is posted,
    // not again when it is left.
    void SetValidateOnLeave(bool aValue) { FValidateOnLeave = aValue; }

    // Internal, for the properties: the fixed-list style and the ellipsis button.
    void SetFixedList(bool aFixed);
    void SetEditButtonVisible(bool aVisible);

signals:
    void ButtonClick(int aIndex);

public:
    void showPopup() override;

private:
    void EditButtonClick();
    void UpdateEditButton();

    TEntityComboBoxProperties FProperties;
    bool FEditButtonWanted = true;
    QAction *FEditButton = nullptr;
    bool FValidating = false;
    bool FValidateOnLeave = true;
};

namespace kalmora::ui {

// The cell editor of the grid columns of the "EntityComboBox" class: the
// column's properties (SetProvider with the column and its value field) are
// copied into each editor. Posting a cell writes the chosen id into the
// value field and the shown text into the column's own field.
class TEntityComboBoxDelegate : public TGridItemDelegate {
    Q_OBJECT
public:
    explicit TEntityComboBoxDelegate(QObject *aParent = nullptr);
    TEntityComboBoxProperties &Properties() { return FProperties; }

    QWidget *createEditor(QWidget *aParent, const QStyleOptionViewItem &aOption,
                          const QModelIndex &aIndex) const override;
    void setEditorData(QWidget *aEditor, const QModelIndex &aIndex) const override;
    void setModelData(QWidget *aEditor, QAbstractItemModel *aModel, const QModelIndex &aIndex) const override;

private:
    TEntityComboBoxProperties FProperties;
};

} // namespace kalmora::ui
