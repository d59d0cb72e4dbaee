#pragma once

#include "ui/EditPropertiesRegistry.h"
#include "ui/GridModel.h"
#include "ui/NorvikDataLink.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QTreeView>

#include <functional>
#include <memory>

namespace kalmora::ui {

class TNorvik_cxPopupMenu;

// The rows of a TGridModel as a tree: a row is the child of the row whose
// key field holds its parent field's value; rows whose parent is not found
// are roots. Every row of the model is read.
class TGridTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    TGridTreeModel(TGridModel *aSource, const QString &aKeyField, const QString &aParentField,
                   QObject *aParent = nullptr);
    // Keys that name their parent themselves (dotted codes): the parent's
    // key is computed from the row's own; null for a root.
    using TParentOfKey = std::function<QVariant(const QVariant &aKey)>;
    TGridTreeModel(TGridModel *aSource, const QString &aKeyField, TParentOfKey aParentOfKey,
                   QObject *aParent = nullptr);

    TGridModel *Source() const { return FSource; }
    int SourceRow(const QModelIndex &aIndex) const;
    QModelIndex IndexOfRow(int aSourceRow, int aColumn = 0) const;
    const QString &KeyField() const { return FKeyField; }
    const QString &ParentField() const { return FParentField; }
    // The key of the row's parent (null for none).
    QVariant ParentKey(int aSourceRow) const;

    QModelIndex index(int aRow, int aColumn, const QModelIndex &aParent = {}) const override;
    QModelIndex parent(const QModelIndex &aChild) const override;
    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole) const override;
    bool setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole) override;
    Qt::ItemFlags flags(const QModelIndex &aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    bool hasChildren(const QModelIndex &aParent = {}) const override;

private:
    void rebuild();
    TGridModel *FSource;
    QString FKeyField;
    QString FParentField;
    TParentOfKey FParentOfKey;
    QList<int> FRoots;
    QHash<int, QList<int>> FChildren; // source row -> child rows
    QHash<int, int> FParentOf;         // source row -> parent row (-1 root)
};

// The data-bound tree list (the news window's): the required check of the
// grid before a post, and nodes that expand only by a click on their
// expand button (double clicks and keys do not expand). A check-box cell
// toggles in place as in the grids: a click on it, and Space or a double
// click on its row (the row's one check-box column when the focused cell
// is another).
class TNorvik_cxDBTreeList : public QTreeView, public ICellColors {
    Q_OBJECT
public:
    explicit TNorvik_cxDBTreeList(QWidget *aParent = nullptr);
    ~TNorvik_cxDBTreeList() override;

    // Shows aModel as a tree by its key and parent fields and links to it.
    void SetDataSource(TGridModel *aModel, const QString &aKeyField, const QString &aParentField);
    void SetDataSource(TGridModel *aModel, const QString &aKeyField, TGridTreeModel::TParentOfKey aParentOfKey);
    TGridModel *DataSource() const { return FModel; }
    TGridTreeModel *TreeModel() const { return FTreeModel.get(); }

    bool FInserting = true;
    // True only while a click on a node's expand button is handled.
    bool FAllowExpand = false;
    TNorvik_cxPopupMenu *PopupMenu = nullptr;
    // Set by TDevExpressTreeProperties::Prepare.
    QColor FocusedCellColor;

    // Posts the open editor's value.
    void UpdateValue();
    bool CheckRequiredFields();
    void ChangeDataAction(bool aInserting, bool aEditing, bool aDeleting);
    bool FocusNextItem(int AFocusedItemIndex, bool AGoForward, bool AGoOnCycle, bool AGoToNextRecordOnCycle);
    void FocusNextCell(bool AForward);
    bool FocusFirstAvailableItem();
    // Whether some row has aNode's key as its parent.
    bool isNodeHasChildren(const QModelIndex &ANode) const;
    // Takes the focus and opens the focused cell's editor (posted by forms
    // once they are shown).
    Q_INVOKABLE void FocusEditor();

    bool CellColors(const QModelIndex &aIndex, QColor &aBackground, QColor &aText) const override;

protected:
    void mousePressEvent(QMouseEvent *aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;
    void contextMenuEvent(QContextMenuEvent *aEvent) override;

private:
    void Bind(TGridModel *aModel, std::unique_ptr<TGridTreeModel> aTreeModel);
    // The check-box cell of aIndex's row that Space or a double click
    // toggles: aIndex itself when it is one, else the row's only one shown.
    QModelIndex rowCheckCell(const QModelIndex &aIndex) const;
    // Toggles the check-box cell; false when aIndex is none.
    bool toggleCheck(const QModelIndex &aIndex);
    void nodeExpanded(const QModelIndex &aIndex);
    bool onExpandButton(const QPoint &aPos) const;
    bool FMouseInput = false;
    bool FEditing = true;
    TGridModel *FModel = nullptr;
    std::unique_ptr<TGridTreeModel> FTreeModel;
    std::unique_ptr<TNorvik_TreeDataLink> FDataLink;
};

} // namespace kalmora::ui
