#pragma once

#include "ui/EditPropertiesRegistry.h"
#include "ui/IEntityComboBoxProviderInterface.h"
#include "ui/InputProperties.h"

#include <QComboBox>
#include <QVariantList>

class QStandardItemModel;

// The multiple-choice pick list fed by a provider: one check item per
// provider item, its text as description, its object kept with it. The
// text shows the checked descriptions joined by ";", or the empty-selection
// text when nothing is checked. In the open list a click or the space bar
// ticks the focused item and the list stays open. Its edit value is the
// states string: '1' or '0' per item in list order.
class TNorvik_cxEntityCheckComboBox : public QComboBox, public TInputControl {
    Q_OBJECT
public:
    explicit TNorvik_cxEntityCheckComboBox(QWidget *aParent = nullptr);

    QWidget *InputWidget() override { return this; }
    QVariant EditValue() const override { return StatesString(); }
    void LoadDefaultText(const QString &aDefault) override { SetStatesString(aDefault); }
    std::optional<bool> IsFilled(TInputFieldType) const override { return GetSelectedCount() > 0; }
    bool KeepsNavigationKeys() const override;

    void SetProvider(TEntityComboBoxProviderPtr aEntityProvider, bool aIsEnumeration);
    TEntityComboBoxProviderPtr GetProvider() const { return FEntityProvider; }
    void LoadItems();
    // One more check item with the text and no object, when the list is not empty.
    void AddItems(const QString &Aciklama);

    int GetSelectedCount() const;
    // The object of the aItemIndex-th checked item (counting checked items
    // only, from 0, in list order); none when fewer items are checked.
    void *GetSelectedItem(int aItemIndex) const;
    // Its provider id (0 when there is none) and text (empty when none).
    int GetSelectedItemId(int aItemIndex) const;
    QString GetSelectedItemText(int aItemIndex) const;
    // The ids of all checked items in list order.
    QVariantList GetSelectedItems() const;

    // The first item whose description equals the text exactly (for an
    // object: the provider's text of it); nothing when none matches.
    void CheckItem(void *aItem);
    void CheckItem(const QString &aItemText);
    void UnCheckItem(void *aItem);
    void UnCheckItem(const QString &aItemText);
    void CheckAll();
    void UnCheckAll();

    bool IsChecked(int aIndex) const;
    void SetChecked(int aIndex, bool aChecked);
    QString StatesString() const;
    void SetStatesString(const QString &aStates);
    const QString &EmptySelectionText() const { return FEmptySelectionText; }
    void SetEmptySelectionText(const QString &aText);
    // The text shown: the checked descriptions, or the empty-selection text.
    QString DisplayText() const;

signals:
    void CheckStatesChanged();

protected:
    void paintEvent(QPaintEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void SetItemCheckedByText(const QString &aItemText, bool aChecked);
    int CheckedIndex(int aItemIndex) const;

    QStandardItemModel *FModel;
    TEntityComboBoxProviderPtr FEntityProvider;
    QString FEmptySelectionText = QStringLiteral("Hepsi");
};

namespace kalmora::ui {

// The cell editor of the "EntityCheckComboBox" grid columns: the column's
// provider is bound to each editor; the cell holds the states string.
class TEntityCheckComboBoxDelegate : public TGridItemDelegate {
    Q_OBJECT
public:
    using TGridItemDelegate::TGridItemDelegate;
    void SetProvider(TEntityComboBoxProviderPtr aEntityProvider, bool aIsEnumeration);

    QWidget *createEditor(QWidget *aParent, const QStyleOptionViewItem &aOption,
                          const QModelIndex &aIndex) const override;
    void setEditorData(QWidget *aEditor, const QModelIndex &aIndex) const override;
    void setModelData(QWidget *aEditor, QAbstractItemModel *aModel, const QModelIndex &aIndex) const override;

private:
    TEntityComboBoxProviderPtr FEntityProvider;
    bool FIsEnumeration = false;
};

} // namespace kalmora::ui
