#include "ui/Norvik_cxEntityComboBox.h"

#include "common/ToolsDialogs.h"
#include "ui/GridModel.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace {

// The hourglass while a list loads, put back however the loading ends.
class TWaitCursor {
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

QVariant objectData(const void *aObject)
{
    return QVariant::fromValue(quintptr(aObject));
}

} // namespace

// --- properties ---------------------------------------------------------------

void TEntityComboBoxProperties::SetProvider(TEntityComboBoxProviderPtr aEntityProvider, bool aIsEnumeration,
                                            bool aLoadItemOnInitPopup, kalmora::ui::TEntityComboBoxDelegate *aColumn,
                                            const QString &aValueFieldName)
{
    FEntityProvider = std::move(aEntityProvider);
    FIsEnumeration = aIsEnumeration;
    FLoadItemOnInitPopup = aLoadItemOnInitPopup;
    FColumn = aColumn;
    FValueFieldName = aValueFieldName;
    if (!FEdit)
        return;
    if (aIsEnumeration)
        FEdit->SetFixedList(true);
    else if (!FEntityProvider || !FEntityProvider->IsEditFormAvail())
        FEdit->SetEditButtonVisible(false);
    if (aLoadItemOnInitPopup) {
        const QSignalBlocker blocker(FEdit);
        FEdit->clear();
    } else {
        LoadItems();
    }
}

void TEntityComboBoxProperties::LoadItems()
{
    if (!FEdit)
        return;
    const TWaitCursor wait;
    const QSignalBlocker blocker(FEdit);
    FEdit->clear();
    if (FEntityProvider) {
        const int count = FEntityProvider->GetItemCount();
        for (int pos = 0; pos < count; ++pos) {
            const TEntityComboBoxItem item = FEntityProvider->GetItemAtPos(pos);
            FEdit->addItem(item.itemText, objectData(item.itemObject));
        }
    }
    FEdit->setCurrentIndex(-1);
}

void TEntityComboBoxProperties::AddItems(const QString &Aciklama)
{
    if (FEdit && FEntityProvider && FEntityProvider->GetItemCount() > 0)
        FEdit->addItem(Aciklama, objectData(nullptr));
}

void TEntityComboBoxProperties::DetachEntities()
{
    if (FEntityProvider)
        FEntityProvider->DetachEntities();
}

void TEntityComboBoxProperties::Assign(const TEntityComboBoxProperties &Source)
{
    FFuncOfEditFormClosed = Source.FFuncOfEditFormClosed;
    SetProvider(Source.FEntityProvider, Source.FIsEnumeration, Source.FLoadItemOnInitPopup, Source.FColumn,
                Source.FValueFieldName);
}

// --- combo ----------------------------------------------------------------------

TNorvik_cxEntityComboBox::TNorvik_cxEntityComboBox(QWidget *aParent)
    : TNorvik_cxComboBox(aParent), FProperties(this)
{
    FEditButton = new QAction(EllipsisButtonIcon(), QString(), this);
    connect(FEditButton, &QAction::triggered, this, [this] { ClickButton(1); });
    SetFixedList(false);
}

void TNorvik_cxEntityComboBox::SetFixedList(bool aFixed)
{
    if (aFixed == !isEditable() && (aFixed || lineEdit()))
        return;
    setEditable(!aFixed);
    if (!aFixed) {
        setInsertPolicy(QComboBox::NoInsert);
        connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
            if (!FValidating && FValidateOnLeave)
                ValidateDisplayValue();
        });
        UpdateEditButton();
    }
}

void TNorvik_cxEntityComboBox::SetEditButtonVisible(bool aVisible)
{
    FEditButtonWanted = aVisible;
    UpdateEditButton();
}

void TNorvik_cxEntityComboBox::UpdateEditButton()
{
    QLineEdit *edit = lineEdit();
    if (!edit)
        return;
    if (FEditButtonWanted)
        edit->addAction(FEditButton, QLineEdit::TrailingPosition);
    else
        edit->removeAction(FEditButton);
}

void TNorvik_cxEntityComboBox::SetProvider(TEntityComboBoxProviderPtr aEntityProvider, bool aIsEnumeration,
                                           bool aLoadItemOnInitPopup)
{
    FProperties.SetProvider(std::move(aEntityProvider), aIsEnumeration, aLoadItemOnInitPopup);
}

void *TNorvik_cxEntityComboBox::ItemObject(int aIndex) const
{
    return aIndex < 0 || aIndex >= count() ? nullptr : reinterpret_cast<void *>(itemData(aIndex).value<quintptr>());
}

int TNorvik_cxEntityComboBox::SelectItemObject(const void *aItemObject)
{
    const int index = aItemObject ? findData(objectData(aItemObject)) : -1;
    setCurrentIndex(index);
    return index;
}

int TNorvik_cxEntityComboBox::GetSelectedItemId() const
{
    const TEntityComboBoxProviderPtr provider = GetProvider();
    const int index = currentIndex();
    // An extra entry (AddItems) has no object and no position in the provider.
    if (!provider || index < 0 || !ItemObject(index))
        return -1;
    return provider->GetItemIdAtPos(index);
}

void TNorvik_cxEntityComboBox::ChangeSelectedItem(int aItemId)
{
    const TEntityComboBoxProviderPtr provider = GetProvider();
    SelectItemObject(provider ? provider->GetItemById(aItemId).itemObject : nullptr);
}

int TNorvik_cxEntityComboBox::ButtonCount() const
{
    return lineEdit() && FEditButtonWanted ? 2 : 1;
}

void TNorvik_cxEntityComboBox::ClickButton(int aIndex)
{
    if (aIndex < 0 || aIndex >= ButtonCount())
        return;
    emit ButtonClick(aIndex);
    if (aIndex == 0)
        showPopup();
    else
        EditButtonClick();
}

void TNorvik_cxEntityComboBox::EditButtonClick()
{
    const TEntityComboBoxProviderPtr provider = GetProvider();
    if (!provider)
        return;
    const int id = provider->ExecuteEditForm(QString());
    if (FProperties.FuncOfEditFormClosed())
        FProperties.FuncOfEditFormClosed()(id);
    LoadItems();
    if (id >= 0)
        SelectItemObject(provider->GetItemById(id).itemObject);
}

void TNorvik_cxEntityComboBox::showPopup()
{
    if (FProperties.LoadItemOnInitPopup() && count() == 0)
        LoadItems();
    TNorvik_cxComboBox::showPopup();
}

int TNorvik_cxEntityComboBox::ValidateDisplayValue(bool *aAccepted)
{
    if (aAccepted)
        *aAccepted = true;
    const TEntityComboBoxProviderPtr provider = GetProvider();
    if (!provider || !lineEdit())
        return GetSelectedItemId();
    const QString text = lineEdit()->text();
    const int current = currentIndex();
    if (current >= 0 && itemText(current) == text)
        return GetSelectedItemId();
    const int listed = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (listed >= 0) {
        setCurrentIndex(listed);
        return GetSelectedItemId();
    }
    if (text.trimmed().isEmpty() || !provider->IsEditFormAvail()) {
        // Nothing chosen: a typed text that no entry has is not kept.
        setCurrentIndex(-1);
        return -1;
    }
    FValidating = true;
    const auto done = qScopeGuard([this] { FValidating = false; });
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[%1] Bulunamadı! Tanımlamak İstermisiniz?").arg(text))) {
        // Refused: nothing chosen, the text stays for the user to correct.
        setCurrentIndex(-1);
        lineEdit()->setText(text);
        if (aAccepted)
            *aAccepted = false;
        if (isEnabled() && isVisible())
            setFocus();
        return -1;
    }
    const int id = provider->ExecuteEditForm(text);
    if (FProperties.FuncOfEditFormClosed())
        FProperties.FuncOfEditFormClosed()(id);
    LoadItems();
    if (id >= 0)
        SelectItemObject(provider->GetItemById(id).itemObject);
    return id;
}

// --- grid column ---------------------------------------------------------------

namespace kalmora::ui {

TEntityComboBoxDelegate::TEntityComboBoxDelegate(QObject *aParent) : TGridItemDelegate(aParent)
{
}

QWidget *TEntityComboBoxDelegate::createEditor(QWidget *aParent, const QStyleOptionViewItem &,
                                               const QModelIndex &) const
{
    auto editor = std::make_unique<TNorvik_cxEntityComboBox>(aParent);
    editor->SetValidateOnLeave(false);
    editor->Properties().Assign(FProperties);
    return editor.release(); // the view owns and frees its editors
}

void TEntityComboBoxDelegate::setEditorData(QWidget *aEditor, const QModelIndex &aIndex) const
{
    auto *combo = static_cast<TNorvik_cxEntityComboBox *>(aEditor);
    const QString text = aIndex.data(Qt::EditRole).toString();
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index);
    if (index < 0 && combo->lineEdit())
        combo->lineEdit()->setText(text);
}

void TEntityComboBoxDelegate::setModelData(QWidget *aEditor, QAbstractItemModel *aModel,
                                           const QModelIndex &aIndex) const
{
    auto *combo = static_cast<TNorvik_cxEntityComboBox *>(aEditor);
    bool accepted = true;
    const int id = combo->ValidateDisplayValue(&accepted);
    if (!accepted)
        return;
    const TEntityComboBoxProperties &properties = combo->Properties();
    if (!properties.ValueFieldName().trimmed().isEmpty() && properties.Column()) {
        if (auto *grid = qobject_cast<TGridModel *>(aModel)) {
            const int valueColumn = grid->FindColumn(properties.ValueFieldName());
            // No entry chosen (also a dialog's -1000) is the system's -1.
            if (valueColumn >= 0)
                aModel->setData(aModel->index(aIndex.row(), valueColumn), id < 0 ? -1 : id, Qt::EditRole);
        }
    }
    aModel->setData(aIndex, combo->currentText(), Qt::EditRole);
}

} // namespace kalmora::ui
