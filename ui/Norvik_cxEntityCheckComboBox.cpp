/*
 * Shows a combo box whose rows carry check boxes, and a delegate that edits such ticks in a cell
 * as a string of 0s and 1s. The check states in the row model are the selection: queries scan them
 * and the combo's current index plays no part. LoadItems copies texts and object pointers from the
 * provider, which is later asked for the ids and texts of ticked rows. Changes from code, mouse or
 * keyboard end in SetChecked, and the model's signal then repaints the box and emits
 * CheckStatesChanged. Set the provider before the ticks, as loading starts with unticked rows.
 */
#include "ui/Norvik_cxEntityCheckComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

namespace {

// Holds the provider's object pointer as a number; 0 marks a row added by AddItems. The row does
// not own the object.
constexpr int ObjectRole = Qt::UserRole + 1;

} // namespace

TNorvik_cxEntityCheckComboBox::TNorvik_cxEntityCheckComboBox(QWidget *aParent)
    : QComboBox(aParent), FModel(new QStandardItemModel(this))
{
    CreateInput(this, true);
    setModel(FModel);
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    // The closed box shows text built from the check states, so each change needs a repaint. The
    // signal comes once per row that really changes: CheckAll on three rows with one already
    // ticked emits it twice.
    connect(FModel, &QStandardItemModel::itemChanged, this, [this] {
        update();
        emit CheckStatesChanged();
    });
}

bool TNorvik_cxEntityCheckComboBox::KeepsNavigationKeys() const
{
    return view() && view()->isVisible();
}

void TNorvik_cxEntityCheckComboBox::SetProvider(TEntityComboBoxProviderPtr aEntityProvider, bool)
{
    // The list is always fixed: only listed items can be checked.
    FEntityProvider = std::move(aEntityProvider);
    LoadItems();
}

void TNorvik_cxEntityCheckComboBox::LoadItems()
{
    FModel->clear();
    if (FEntityProvider) {
        const int count = FEntityProvider->GetItemCount();
        for (int pos = 0; pos < count; ++pos) {
            const TEntityComboBoxItem item = FEntityProvider->GetItemAtPos(pos);
            auto *row = new QStandardItem(item.itemText); // the model owns its items
            // Not selectable, so a row can be ticked but not selected. Flags, state and object are
            // set before appendRow, while the item has no model, so filling the list emits no
            // CheckStatesChanged.
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            row->setCheckState(Qt::Unchecked);
            row->setData(QVariant::fromValue(quintptr(item.itemObject)), ObjectRole);
            FModel->appendRow(row);
        }
    }
    // QComboBox may make the first row current as rows arrive; this undoes it.
    setCurrentIndex(-1);
    update();
}

// Appends a row that stands for no provider object, and does nothing while the provider is absent
// or empty. Such a row can be ticked and counted, but its object is null, so its id reads as 0.
// The next LoadItems removes it.
void TNorvik_cxEntityCheckComboBox::AddItems(const QString &Aciklama)
{
    if (!FEntityProvider || FEntityProvider->GetItemCount() == 0)
        return;
    auto *row = new QStandardItem(Aciklama);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    row->setCheckState(Qt::Unchecked);
    row->setData(QVariant::fromValue(quintptr(0)), ObjectRole);
    FModel->appendRow(row);
}

// An index outside the rows gives a null item and reads as unchecked; SetChecked ignores it in the
// same way.
bool TNorvik_cxEntityCheckComboBox::IsChecked(int aIndex) const
{
    const QStandardItem *row = FModel->item(aIndex);
    return row && row->checkState() == Qt::Checked;
}

void TNorvik_cxEntityCheckComboBox::SetChecked(int aIndex, bool aChecked)
{
    if (QStandardItem *row = FModel->item(aIndex))
        row->setCheckState(aChecked ? Qt::Checked : Qt::Unchecked);
}

int TNorvik_cxEntityCheckComboBox::GetSelectedCount() const
{
    int n = 0;
    for (int i = 0; i < FModel->rowCount(); ++i)
        n += IsChecked(i) ? 1 : 0;
    return n;
}

// Turns a position among the ticked rows into a row number, or -1 when there are not that many.
// With states 0110, position 1 skips row 0, counts row 1 as position 0 and returns row 2.
int TNorvik_cxEntityCheckComboBox::CheckedIndex(int aItemIndex) const
{
    if (aItemIndex < 0)
        return -1;
    int n = 0;
    // The counter moves only on ticked rows, since && skips n++ for the others.
    for (int i = 0; i < FModel->rowCount(); ++i)
        if (IsChecked(i) && n++ == aItemIndex)
            return i;
    return -1;
}

void *TNorvik_cxEntityCheckComboBox::GetSelectedItem(int aItemIndex) const
{
    const int index = CheckedIndex(aItemIndex);
    return index < 0 ? nullptr : reinterpret_cast<void *>(FModel->item(index)->data(ObjectRole).value<quintptr>());
}

int TNorvik_cxEntityCheckComboBox::GetSelectedItemId(int aItemIndex) const
{
    void *object = GetSelectedItem(aItemIndex);
    // 0 stands for a position out of range, a row without an object and a missing provider alike.
    return object && FEntityProvider ? FEntityProvider->GetItemId(object) : 0;
}

QString TNorvik_cxEntityCheckComboBox::GetSelectedItemText(int aItemIndex) const
{
    void *object = GetSelectedItem(aItemIndex);
    return object && FEntityProvider ? FEntityProvider->GetItemText(object) : QString();
}

QVariantList TNorvik_cxEntityCheckComboBox::GetSelectedItems() const
{
    QVariantList ids;
    const int count = GetSelectedCount();
    for (int i = 0; i < count; ++i)
        ids << GetSelectedItemId(i);
    return ids;
}

// Compares the whole text, case included, and stops at the first match, so of rows with equal
// texts only the first changes. A text that is not found changes nothing.
void TNorvik_cxEntityCheckComboBox::SetItemCheckedByText(const QString &aItemText, bool aChecked)
{
    for (int i = 0; i < FModel->rowCount(); ++i)
        if (FModel->item(i)->text() == aItemText) {
            SetChecked(i, aChecked);
            return;
        }
}

void TNorvik_cxEntityCheckComboBox::CheckItem(void *aItem)
{
    if (aItem && FEntityProvider)
        SetItemCheckedByText(FEntityProvider->GetItemText(aItem), true);
}

void TNorvik_cxEntityCheckComboBox::CheckItem(const QString &aItemText)
{
    SetItemCheckedByText(aItemText, true);
}

void TNorvik_cxEntityCheckComboBox::UnCheckItem(void *aItem)
{
    if (aItem && FEntityProvider)
        SetItemCheckedByText(FEntityProvider->GetItemText(aItem), false);
}

void TNorvik_cxEntityCheckComboBox::UnCheckItem(const QString &aItemText)
{
    SetItemCheckedByText(aItemText, false);
}

void TNorvik_cxEntityCheckComboBox::CheckAll()
{
    for (int i = 0; i < FModel->rowCount(); ++i)
        SetChecked(i, true);
}

void TNorvik_cxEntityCheckComboBox::UnCheckAll()
{
    for (int i = 0; i < FModel->rowCount(); ++i)
        SetChecked(i, false);
}

QString TNorvik_cxEntityCheckComboBox::StatesString() const
{
    QString states;
    for (int i = 0; i < FModel->rowCount(); ++i)
        states += IsChecked(i) ? u'1' : u'0';
    return states;
}

// States go by row position, so a string fits only the item order it was made with. "101" on four
// rows ticks rows 0 and 2; row 3 lies past the end and is cleared, and surplus characters are
// ignored.
void TNorvik_cxEntityCheckComboBox::SetStatesString(const QString &aStates)
{
    for (int i = 0; i < FModel->rowCount(); ++i)
        SetChecked(i, i < aStates.size() && aStates.at(i) == u'1');
}

void TNorvik_cxEntityCheckComboBox::SetEmptySelectionText(const QString &aText)
{
    FEmptySelectionText = aText;
    update();
}

// Ticked texts are joined in row order with semicolons; the empty-selection text appears only when
// no row is ticked.
QString TNorvik_cxEntityCheckComboBox::DisplayText() const
{
    QStringList texts;
    for (int i = 0; i < FModel->rowCount(); ++i)
        if (IsChecked(i))
            texts << FModel->item(i)->text();
    return texts.isEmpty() ? FEmptySelectionText : texts.join(u';');
}

void TNorvik_cxEntityCheckComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style would otherwise draw the current item's text and icon, and the current item is not
    // the selection here.
    option.currentText = DisplayText();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool TNorvik_cxEntityCheckComboBox::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // Ticking in the open list keeps it open.
    if (aWatched == view()->viewport() && aEvent->type() == QEvent::MouseButtonRelease) {
        const QModelIndex index = view()->indexAt(static_cast<QMouseEvent *>(aEvent)->position().toPoint());
        if (index.isValid())
            SetChecked(index.row(), !IsChecked(index.row()));
        // Consumed even when the release hits no row, so the combo's own handling neither closes
        // the list nor toggles the row a second time.
        return true;
    }
    if (aWatched == view() && aEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(aEvent)->key() == Qt::Key_Space) {
        const QModelIndex index = view()->currentIndex();
        if (index.isValid())
            SetChecked(index.row(), !IsChecked(index.row()));
        return true;
    }
    return QComboBox::eventFilter(aWatched, aEvent);
}

namespace kalmora::ui {

void TEntityCheckComboBoxDelegate::SetProvider(TEntityComboBoxProviderPtr aEntityProvider, bool aIsEnumeration)
{
    FEntityProvider = std::move(aEntityProvider);
    FIsEnumeration = aIsEnumeration;
}

QWidget *TEntityCheckComboBoxDelegate::createEditor(QWidget *aParent, const QStyleOptionViewItem &,
                                                    const QModelIndex &) const
{
    // Held by a unique_ptr until it is complete, so an exception while the items load does not
    // leak it.
    auto editor = std::make_unique<TNorvik_cxEntityCheckComboBox>(aParent);
    // The rows must exist before the view calls setEditorData: SetStatesString only touches rows
    // already there.
    editor->SetProvider(FEntityProvider, FIsEnumeration);
    return editor.release(); // the view owns and frees its editors
}

void TEntityCheckComboBoxDelegate::setEditorData(QWidget *aEditor, const QModelIndex &aIndex) const
{
    // The cast relies on createEditor, which makes no other type of editor.
    static_cast<TNorvik_cxEntityCheckComboBox *>(aEditor)->SetStatesString(aIndex.data(Qt::EditRole).toString());
}

void TEntityCheckComboBoxDelegate::setModelData(QWidget *aEditor, QAbstractItemModel *aModel,
                                                const QModelIndex &aIndex) const
{
    aModel->setData(aIndex, static_cast<TNorvik_cxEntityCheckComboBox *>(aEditor)->StatesString(), Qt::EditRole);
}

} // namespace kalmora::ui
