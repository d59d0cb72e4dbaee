/*
 * Shows the rows of a flat TGridModel as a tree. TGridTreeModel holds no cell data, only which
 * source row lies under which, and passes reading and writing on to the source; when rows, keys or
 * parent values change there, the structure is built anew. TNorvik_cxDBTreeList owns that model
 * and takes its columns from the source in Bind, which SetDataSource calls and the rest relies on.
 * ChangeDataAction switches editing on and off, and with it the toggling of check cells. Mouse
 * input opens nodes by the expand button only.
 */
#include "ui/Norvik_cxDBTreeList.h"

#include "common/ToolsDialogs.h"
#include "ui/DevExpressHelpers.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QContextMenuEvent>

#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kalmora::ui {

// --- tree model -------------------------------------------------------------------

TGridTreeModel::TGridTreeModel(TGridModel *aSource, const QString &aKeyField, TParentOfKey aParentOfKey,
                               QObject *aParent)
    : TGridTreeModel(aSource, aKeyField, QString(), aParent)
{
    // The delegated constructor has already built the tree, but before this function was known, so
    // the tree is built a second time. The handlers connected there call rebuild later and then
    // use the function as well.
    FParentOfKey = std::move(aParentOfKey);
    beginResetModel();
    rebuild();
    endResetModel();
}

QVariant TGridTreeModel::ParentKey(int aSourceRow) const
{
    if (FParentOfKey)
        return FParentOfKey(FSource->Value(aSourceRow, FSource->FindColumn(FKeyField)));
    const int parentColumn = FSource->FindColumn(FParentField);
    return parentColumn < 0 ? QVariant() : FSource->Value(aSourceRow, parentColumn);
}

TGridTreeModel::TGridTreeModel(TGridModel *aSource, const QString &aKeyField, const QString &aParentField,
                               QObject *aParent)
    : QAbstractItemModel(aParent), FSource(aSource), FKeyField(aKeyField), FParentField(aParentField)
{
    // All rows must be in before rebuild: a child whose parent is not loaded yet would land among
    // the roots.
    FSource->LoadAll();
    rebuild();
    auto reset = [this] {
        beginResetModel();
        FSource->LoadAll();
        rebuild();
        endResetModel();
    };
    connect(FSource, &QAbstractItemModel::modelReset, this, reset);
    connect(FSource, &QAbstractItemModel::rowsInserted, this, reset);
    connect(FSource, &QAbstractItemModel::rowsRemoved, this, reset);
    connect(FSource, &QAbstractItemModel::layoutChanged, this, reset);
    connect(FSource, &QAbstractItemModel::dataChanged, this,
            [this, reset](const QModelIndex &aFrom, const QModelIndex &aTo, const QList<int> &aRoles) {
                const int key = FSource->FindColumn(FKeyField);
                const int parentColumn = FSource->FindColumn(FParentField);
                const auto within = [&](int c) { return c >= aFrom.column() && c <= aTo.column(); };
                // A changed key or parent can move nodes, which a dataChanged signal cannot
                // express. The reset used instead makes an attached view forget its expanded nodes
                // and its current cell.
                if (within(key) || within(parentColumn)) {
                    reset();
                    return;
                }
                // Rows next to each other in the source may sit under different parents, so each
                // is reported with its own pair of indexes.
                for (int row = aFrom.row(); row <= aTo.row(); ++row)
                    emit dataChanged(IndexOfRow(row, aFrom.column()), IndexOfRow(row, aTo.column()), aRoles);
            });
}

// Needs two passes, since a child may stand before its parent. Rows 0 to 2 with key/parent
// 10/none, 11/10 and 12/99 give the roots 0 and 2, with row 1 under row 0. A missing parent or a
// row naming itself makes a root; of rows with equal keys the last one gets the children. Outside
// the constructor, calls must stand between beginResetModel and endResetModel.
void TGridTreeModel::rebuild()
{
    FRoots.clear();
    FChildren.clear();
    FParentOf.clear();
    const int key = FSource->FindColumn(FKeyField);
    QHash<QString, int> rowOfKey;
    for (int row = 0; row < FSource->rowCount(); ++row)
        if (const QVariant v = FSource->Value(row, key); !v.isNull())
            rowOfKey.insert(v.toString(), row);
    for (int row = 0; row < FSource->rowCount(); ++row) {
        const QVariant p = ParentKey(row);
        const int parentRow = p.isNull() ? -1 : rowOfKey.value(p.toString(), -1);
        if (parentRow < 0 || parentRow == row) {
            FParentOf.insert(row, -1);
            FRoots << row;
        } else {
            FParentOf.insert(row, parentRow);
            FChildren[parentRow] << row;
        }
    }
}

// The internal id holds the source row plus one, so source row 4 travels as 5 and 0 stays unused.
// An invalid index gives -1.
int TGridTreeModel::SourceRow(const QModelIndex &aIndex) const
{
    return aIndex.isValid() ? int(aIndex.internalId()) - 1 : -1;
}

QModelIndex TGridTreeModel::IndexOfRow(int aSourceRow, int aColumn) const
{
    if (aSourceRow < 0 || !FParentOf.contains(aSourceRow))
        return {};
    const int parentRow = FParentOf.value(aSourceRow);
    const QList<int> &siblings = parentRow < 0 ? FRoots : FChildren[parentRow];
    return createIndex(int(siblings.indexOf(aSourceRow)), aColumn, quintptr(aSourceRow + 1));
}

QModelIndex TGridTreeModel::index(int aRow, int aColumn, const QModelIndex &aParent) const
{
    const QList<int> &rows = aParent.isValid() ? FChildren[SourceRow(aParent)] : FRoots;
    if (aRow < 0 || aRow >= rows.size() || aColumn < 0 || aColumn >= columnCount())
        return {};
    // The index's row is the position under the parent; the source row is carried in the internal
    // id alone.
    return createIndex(aRow, aColumn, quintptr(rows.at(aRow) + 1));
}

QModelIndex TGridTreeModel::parent(const QModelIndex &aChild) const
{
    if (!aChild.isValid())
        return {};
    return IndexOfRow(FParentOf.value(SourceRow(aChild), -1));
}

int TGridTreeModel::rowCount(const QModelIndex &aParent) const
{
    if (!aParent.isValid())
        return int(FRoots.size());
    // By Qt's convention only column 0 has children, which is why the tree list asks hasChildren
    // with siblingAtColumn(0).
    if (aParent.column() != 0)
        return 0;
    const auto it = FChildren.constFind(SourceRow(aParent));
    return it == FChildren.constEnd() ? 0 : int(it->size());
}

int TGridTreeModel::columnCount(const QModelIndex &) const
{
    return FSource->columnCount();
}

bool TGridTreeModel::hasChildren(const QModelIndex &aParent) const
{
    return rowCount(aParent) > 0;
}

QVariant TGridTreeModel::data(const QModelIndex &aIndex, int aRole) const
{
    return FSource->data(FSource->index(SourceRow(aIndex), aIndex.column()), aRole);
}

bool TGridTreeModel::setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole)
{
    return FSource->setData(FSource->index(SourceRow(aIndex), aIndex.column()), aValue, aRole);
}

Qt::ItemFlags TGridTreeModel::flags(const QModelIndex &aIndex) const
{
    // A flat table model can mark its cells as never having children, and a view would then treat
    // the node as a leaf.
    return FSource->flags(FSource->index(SourceRow(aIndex), aIndex.column())) & ~Qt::ItemNeverHasChildren;
}

QVariant TGridTreeModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    return FSource->headerData(aSection, aOrientation, aRole);
}

// --- tree list ---------------------------------------------------------------------

TNorvik_cxDBTreeList::TNorvik_cxDBTreeList(QWidget *aParent) : QTreeView(aParent)
{
    // Nodes expand by their button only.
    setExpandsOnDoubleClick(false);
    setItemsExpandable(true);
    setItemDelegate(new TGridItemDelegate(this));
    connect(this, &QTreeView::expanded, this, &TNorvik_cxDBTreeList::nodeExpanded);
}

TNorvik_cxDBTreeList::~TNorvik_cxDBTreeList()
{
    FDataLink.reset();
    // The view lets go of the tree model here, because FTreeModel, a member, is destroyed before
    // the QTreeView base that would still point to it.
    setModel(nullptr);
}

void TNorvik_cxDBTreeList::SetDataSource(TGridModel *aModel, const QString &aKeyField, const QString &aParentField)
{
    Bind(aModel, aModel ? std::make_unique<TGridTreeModel>(aModel, aKeyField, aParentField) : nullptr);
}

void TNorvik_cxDBTreeList::SetDataSource(TGridModel *aModel, const QString &aKeyField,
                                         TGridTreeModel::TParentOfKey aParentOfKey)
{
    Bind(aModel, aModel ? std::make_unique<TGridTreeModel>(aModel, aKeyField, std::move(aParentOfKey)) : nullptr);
}

// Takes the old binding apart before making the new one: first the data link, then the view's
// model, then the tree model itself, so that the view never points to a deleted model. A null
// aModel leaves the list empty. The header settings have to follow setModel, since the sections
// exist only once the model supplies columns.
void TNorvik_cxDBTreeList::Bind(TGridModel *aModel, std::unique_ptr<TGridTreeModel> aTreeModel)
{
    FDataLink.reset();
    setModel(nullptr);
    FTreeModel.reset();
    FModel = aModel;
    if (!aModel)
        return;
    FTreeModel = std::move(aTreeModel);
    setModel(FTreeModel.get());
    int treeColumn = -1;
    for (int c = 0; c < aModel->columnCount(); ++c) {
        setItemDelegateForColumn(c, TEditPropertiesRegistry::CreateDelegate(aModel->Column(c).Properties, this));
        setColumnHidden(c, !aModel->Column(c).Visible);
        if (treeColumn < 0 && aModel->Column(c).Visible)
            treeColumn = c;
    }
    // The expand buttons sit in the first shown column: a hidden key column
    // would take them out of sight.
    setTreePosition(std::max(treeColumn, 0));
    // The names of the tree take its width, deeper levels indented; a check
    // column needs only its box.
    header()->setStretchLastSection(false);
    for (int c = 0; c < aModel->columnCount(); ++c) {
        if (c == std::max(treeColumn, 0))
            header()->setSectionResizeMode(c, QHeaderView::Stretch);
        else if (aModel->Column(c).Properties == CheckBoxProperties)
            header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        else
            header()->setSectionResizeMode(c, QHeaderView::Interactive);
    }
    // The tree's commit step only passes on to the saved handler.
    FDataLink = std::make_unique<TNorvik_TreeDataLink>(this, aModel, [this] { return CheckRequiredFields(); },
                                                       std::function<void()>(), nullptr);
}

void TNorvik_cxDBTreeList::nodeExpanded(const QModelIndex &aIndex)
{
    // The user's clicks expand by the button only; the windows' own
    // expanding (expandAll, the first level) always goes through.
    if (FMouseInput && !FAllowExpand)
        collapse(aIndex);
}

// The button lies in the strip one indentation wide directly left of the cell: with the cell at 40
// and an indentation of 20, x from 20 to 39 counts. Rows without children have no button.
bool TNorvik_cxDBTreeList::onExpandButton(const QPoint &aPos) const
{
    const QModelIndex index = indexAt(aPos);
    const int column = std::max(treePosition(), 0);
    if (!index.isValid() || !model()->hasChildren(index.siblingAtColumn(0)))
        return false;
    const QRect item = visualRect(index.siblingAtColumn(column));
    return aPos.x() < item.left() && aPos.x() >= item.left() - indentation();
}

// Finds the check cell that an action on some cell of the row means: the cell itself, or else the
// one visible check cell of the row. Outside editing, or with two candidates, it returns an
// invalid index, which toggleCheck answers with false.
QModelIndex TNorvik_cxDBTreeList::rowCheckCell(const QModelIndex &aIndex) const
{
    if (!FModel || !FEditing || !aIndex.isValid())
        return {};
    if (IsCheckCell(FModel, aIndex))
        return aIndex;
    QModelIndex found;
    for (int c = 0; c < FModel->Columns().size(); ++c) {
        const QModelIndex cell = aIndex.siblingAtColumn(c);
        if (isColumnHidden(c) || !IsCheckCell(FModel, cell))
            continue;
        if (found.isValid())
            return {}; // which of two is meant is not clear
        found = cell;
    }
    return found;
}

bool TNorvik_cxDBTreeList::toggleCheck(const QModelIndex &aIndex)
{
    if (!aIndex.isValid())
        return false;
    // The toggle may rebuild the tree (a window reloading its rows): the
    // index is read before.
    const int row = FTreeModel->SourceRow(aIndex);
    const int column = aIndex.column();
    FModel->ToggleCheck(row, column);
    return true;
}

void TNorvik_cxDBTreeList::mousePressEvent(QMouseEvent *aEvent)
{
    const QPoint pos = aEvent->position().toPoint();
    const QModelIndex cell = indexAt(pos);
    if (aEvent->button() == Qt::LeftButton && FEditing && IsCheckCell(FModel, cell) && !onExpandButton(pos)) {
        setFocus(Qt::MouseFocusReason);
        setCurrentIndex(cell);
        // A handler of the current-cell change can put the focus elsewhere; the box is then left
        // as it is.
        if (currentIndex() == cell)
            toggleCheck(cell);
        aEvent->accept();
        return;
    }
    // Both flags hold only during the base call, where nodeExpanded reads them, so expanding from
    // code at other times passes.
    FAllowExpand = onExpandButton(pos);
    FMouseInput = true;
    QTreeView::mousePressEvent(aEvent);
    FMouseInput = false;
    FAllowExpand = false;
}

void TNorvik_cxDBTreeList::mouseDoubleClickEvent(QMouseEvent *aEvent)
{
    const QPoint pos = aEvent->position().toPoint();
    const QModelIndex cell = indexAt(pos);
    if (aEvent->button() == Qt::LeftButton && !onExpandButton(pos)) {
        // On the box itself the press has toggled it already; elsewhere on
        // the row the double click toggles the row's box.
        if (IsCheckCell(FModel, cell) && FEditing) {
            aEvent->accept();
            return;
        }
        if (const QModelIndex check = rowCheckCell(cell); check.isValid()) {
            toggleCheck(check);
            aEvent->accept();
            return;
        }
    }
    FMouseInput = true;
    QTreeView::mouseDoubleClickEvent(aEvent);
    FMouseInput = false;
}

void TNorvik_cxDBTreeList::keyPressEvent(QKeyEvent *aEvent)
{
    const QModelIndex current = currentIndex();
    const bool closedParent = current.isValid() && model()->hasChildren(current.siblingAtColumn(0)) &&
                              !isExpanded(current.siblingAtColumn(0));
    // While an editor is open, or when the row has no clear check cell, Space goes on to the base
    // class.
    if (aEvent->key() == Qt::Key_Space && (aEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        state() != QAbstractItemView::EditingState) {
        if (toggleCheck(rowCheckCell(current))) {
            aEvent->accept();
            return;
        }
    }
    switch (aEvent->key()) {
    // QTreeView would expand on these keys, and on Right at a closed node. Right elsewhere still
    // reaches the base class, as does Left, which collapses.
    case Qt::Key_Plus:
    case Qt::Key_Asterisk:
        return; // no expanding by keys
    case Qt::Key_Right:
        if (closedParent)
            return;
        break;
    default:
        break;
    }
    QTreeView::keyPressEvent(aEvent);
}

void TNorvik_cxDBTreeList::contextMenuEvent(QContextMenuEvent *aEvent)
{
    if (PopupMenu)
        PopupMenu->Popup(aEvent->globalPos().x(), aEvent->globalPos().y());
    else
        QTreeView::contextMenuEvent(aEvent);
}

void TNorvik_cxDBTreeList::UpdateValue()
{
    if (state() == QAbstractItemView::EditingState)
        if (QWidget *editor = indexWidget(currentIndex()))
            commitData(editor);
}

bool TNorvik_cxDBTreeList::CheckRequiredFields()
{
    if (!FModel)
        return true;
    // Brings a value still in the editor into the model first; otherwise a field just filled in
    // would count as empty.
    UpdateValue();
    // The row under edit has priority over the focused row, which can be a different one.
    const int row = FModel->EditRow() >= 0 ? FModel->EditRow() : FTreeModel->SourceRow(currentIndex());
    // Unlike the grid, a value with an empty text counts as filled.
    const int column = FModel->FirstEmptyRequired(false, row);
    if (column < 0)
        return true;
    Tools::MessageDialog(QStringLiteral("Uyarı"),
                         FModel->Column(column).Caption + QStringLiteral(" alanına geçerli bir değer girmelisiniz!"));
    setFocus();
    setCurrentIndex(FTreeModel->IndexOfRow(row, column));
    edit(currentIndex());
    return false;
}

void TNorvik_cxDBTreeList::ChangeDataAction(bool aInserting, bool aEditing, bool aDeleting)
{
    FInserting = aInserting;
    // Besides the edit triggers below, this flag decides whether a click, a double click or Space
    // toggles a check cell.
    FEditing = aInserting || aEditing;
    setEditTriggers(aInserting || aEditing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                 QAbstractItemView::AnyKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
    if (PopupMenu)
        PopupMenu->SetRecordActions(aInserting, aEditing, aDeleting);
}

// AFocusedItemIndex is a visual position, so moved columns are visited in the order shown; hidden
// and unfocusable ones are skipped. The move stays in the row: past the last column in that
// direction it returns false, whatever the cycle arguments say.
bool TNorvik_cxDBTreeList::FocusNextItem(int AFocusedItemIndex, bool AGoForward, bool AGoOnCycle,
                                         bool AGoToNextRecordOnCycle)
{
    Q_UNUSED(AGoOnCycle);
    Q_UNUSED(AGoToNextRecordOnCycle);
    if (!FModel || !currentIndex().isValid())
        return false;
    const QHeaderView *h = header();
    const int step = AGoForward ? 1 : -1;
    for (int visual = AFocusedItemIndex + step; visual >= 0 && visual < h->count(); visual += step) {
        const int c = h->logicalIndex(visual);
        if (isColumnHidden(c) || !FModel->Column(c).Focusable)
            continue;
        setCurrentIndex(currentIndex().siblingAtColumn(c));
        return currentIndex().column() == c;
    }
    return false;
}

void TNorvik_cxDBTreeList::FocusNextCell(bool AForward)
{
    FocusNextItem(header()->visualIndex(currentIndex().column()), AForward, false, false);
}

bool TNorvik_cxDBTreeList::FocusFirstAvailableItem()
{
    if (!FModel || !currentIndex().isValid())
        return false;
    const QHeaderView *h = header();
    for (int visual = 0; visual < h->count(); ++visual) {
        const int c = h->logicalIndex(visual);
        const TGridColumn &col = FModel->Column(c);
        // Read-only columns are passed over here, whereas FocusNextItem stops at them.
        if (!isColumnHidden(c) && col.Focusable && !col.ReadOnly) {
            setCurrentIndex(currentIndex().siblingAtColumn(c));
            return true;
        }
    }
    return false;
}

// Reads the source rows on each call instead of the built tree, so it costs up to one pass over
// them. Keys are compared as text, as in rebuild, and a row naming itself does not count as its
// own child.
bool TNorvik_cxDBTreeList::isNodeHasChildren(const QModelIndex &ANode) const
{
    if (!FModel || !FTreeModel || !ANode.isValid())
        return false;
    const int key = FModel->FindColumn(FTreeModel->KeyField());
    if (key < 0)
        return false;
    const int nodeRow = FTreeModel->SourceRow(ANode);
    const QVariant nodeKey = FModel->Value(nodeRow, key);
    if (nodeKey.isNull())
        return false;
    for (int row = 0; row < FModel->rowCount(); ++row)
        if (row != nodeRow && FTreeModel->ParentKey(row).toString() == nodeKey.toString())
            return true;
    return false;
}

void TNorvik_cxDBTreeList::FocusEditor()
{
    if (isEnabled() && isVisible())
        setFocus();
    if (currentIndex().isValid())
        edit(currentIndex());
}

// True means that aBackground was set; the second colour is left as it came. Without a valid
// FocusedCellColor no cell is recoloured.
bool TNorvik_cxDBTreeList::CellColors(const QModelIndex &aIndex, QColor &aBackground, QColor &) const
{
    if (!FocusedCellColor.isValid() || aIndex != currentIndex())
        return false;
    aBackground = FocusedCellColor;
    return true;
}

} // namespace kalmora::ui
