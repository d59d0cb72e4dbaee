#pragma once

#include "ui/EditPropertiesRegistry.h"
#include "ui/GridModel.h"
#include "ui/NorvikDataLink.h"

#include <QHash>
#include <QSet>
#include <QTableView>
#include <functional>
#include <memory>

namespace kalmora::ui {

class TDevExpressGridProperties;
class TNorvik_cxGrid;
class TNorvik_cxPopupMenu;

// Asked before a row enters (aIsSelect) or leaves the multi-selection;
// aAccept starts true.
using TOnSelectRecordEvent = std::function<void(TNorvik_cxGrid *aGridView, const QList<int> &aSelectedRecords,
                                                int aRecord, bool aIsSelect, bool &aAccept)>;

// The grid of every document, list and selection window: a table view over
// a TGridModel that refuses to post a row whose required fields are empty,
// opens the editor on a newly inserted row, keeps the focused row around
// bulk changes, shows footer summaries and carries the grid properties
// (TDevExpressGridProperties) that give it the system's keys and
// multi-selection.
class TNorvik_cxGrid : public QTableView, public ICellColors {
    Q_OBJECT
public:
    explicit TNorvik_cxGrid(QWidget *aParent = nullptr);
    ~TNorvik_cxGrid() override;

    // Shows aModel and links to it (the link of a former model is given up).
    void SetDataSource(TGridModel *aModel);
    TGridModel *DataSource() const { return FModel; }
    // The edit-properties classes of the columns choose their editors again;
    // a column delegate with this property true is the column's own and stays.
    void ApplyColumnProperties();
    static constexpr const char *KeptColumnDelegate = "kalmoraKeptColumnDelegate";

    TOnSelectRecordEvent OnSelectRecord;
    // The "Satışa Aktar" button column's click.
    std::function<void(QObject *aSender)> OnAdviceColumnClick;
    // A window's own colours of a row (stock warnings, old records); the
    // focused row and the marks paint over them. False keeps the style's.
    std::function<bool(int aRow, QColor &aBackground, QColor &aText)> OnCustomDrawCell;
    // A window's rows written in bold.
    std::function<bool(int aRow)> OnCustomBoldRow;
    // A window's rows whose text is struck out.
    std::function<bool(int aRow)> OnCustomStrikeOutRow;
    int InsertModeFocusedColumn = -1;
    int EditModeFocusedColumn = -1;
    bool FInserting = true;
    // Attached by TDevExpressGridProperties::Prepare; owned by the grid.
    TDevExpressGridProperties *GridProperties = nullptr;
    // The grid's context menu (not owned); its data keys follow ChangeDataAction.
    TNorvik_cxPopupMenu *PopupMenu = nullptr;

    bool FocusFirstAvailableItem();
    // Posts the open editor, then the first required empty column of the row
    // being posted (or the focused row) is named in a message and gets the
    // focus with its editor open; false then.
    bool CheckRequiredFields();
    void ChangeDataAction(bool aInserting, bool aEditing, bool aDeleting);
    // Around bulk changes of the rows: the focused row is kept (aBookmark)
    // and focused again, limited to the last row, at the outermost EnableDataset.
    void DisableDataset(bool aBookmark);
    void EnableDataset();

    // Data options (the platform's appending, editing, deleting).
    bool Appending() const { return FAppending; }
    bool Editing() const { return FEditing; }
    bool Deleting() const { return FDeleting; }
    bool DeletingConfirmation() const { return FDeletingConfirmation; }
    void SetDataOptions(bool aAppending, bool aEditing, bool aDeleting, bool aDeletingConfirmation);

    // Editor helpers.
    QWidget *ActiveEditor() const;
    // Writes the open editor's value into the model (the editor stays open).
    void PostEditor();
    bool OpenEditor();
    // Cell selection on: the focused cell is shown apart from its row.
    void SetCellSelect(bool aValue);
    int FocusedRecordIndex() const { return FFocusedRecordIndex; }
    // The first focusable, editable column in visible order after / before aColumn; -1 for none.
    int NextEditableColumn(int aColumn, bool aForward) const;

    bool CellColors(const QModelIndex &aIndex, QColor &aBackground, QColor &aText) const override;
    bool HasFocusWithin() const;

signals:
    // Another row got the focus.
    void FocusedRowChanged(int aRow);

public:
    // The button columns at the right end of the rows ("Satışa Aktar" in
    // front of the delete button); a click focuses the row and runs the
    // grid properties' advice or delete action.
    void SetButtonColumns(bool aDelete, bool aAdvice);
    bool HasDeleteColumn() const { return FDeleteColumn; }
    bool HasAdviceColumn() const { return FAdviceColumn; }
    // The strip that holds them (named "GridButtons").
    QWidget *ButtonStrip() const { return FButtons; }

    // --- filter row ----------------------------------------------------------
    // A row of filter texts under the column captions: a row stays shown when
    // every filtered column's text contains its filter text (Turkish letters,
    // no case). Filtering reads every row first.
    void SetFilterRowVisible(bool aValue);
    bool FilterRowVisible() const;
    void SetColumnFilter(int aColumn, const QString &aText);
    QString ColumnFilter(int aColumn) const { return FFilters.value(aColumn); }
    void ClearFilters();
    // The filter edit of a column (named "Filter_" + field name), nullptr when none.
    QWidget *FilterEdit(int aColumn) const;
    // Rows left shown by the filters.
    int VisibleRowCount() const;
    // Whether the filters leave the row out (a row inside a folded group is not).
    bool FilteredOut(int aRow) const { return FFilteredOut.contains(aRow); }
    // The footer's figures over the rows the filters leave (a report's
    // totals of what it shows); off: over every row of the model.
    bool SummariesOfShownRows = false;
    // The figure the footer shows under a column.
    QString FooterText(int aColumn) const;

    // --- bands -------------------------------------------------------------------
    // Captions over groups of columns (named by field), in a row above the
    // column captions; an empty list shows none.
    struct TBand {
        QString Caption;
        QStringList Fields;
    };
    void SetBands(const QList<TBand> &aBands);
    const QList<TBand> &Bands() const;
    // A band's cells in header coordinates, one per run of adjacent shown columns.
    QList<QRect> BandRects(int aBand) const;

    // --- grouping ----------------------------------------------------------------
    // Rows grouped by a column's value: each group begins with a band
    // ("Caption : value (count)") that a click folds or unfolds. -1 ends it.
    // Offered in the header's context menu while AllowGrouping is on.
    void SetGroupColumn(int aColumn);
    int GroupColumn() const;
    bool AllowGrouping = false;
    struct TGroup {
        QString Value;  // the value as shown
        int FirstRow;   // the group's first row left shown by the filters
        int Count;      // rows left shown by the filters
    };
    const QList<TGroup> &Groups() const { return FGroups; }
    QString GroupCaption(int aGroup) const;
    bool GroupCollapsed(int aGroup) const;
    void SetGroupCollapsed(int aGroup, bool aCollapsed);
    // The group band's rectangle in the viewport (empty when not shown).
    QRect GroupBandRect(int aGroup) const;
    int CellTopInset(const QModelIndex &aIndex) const override;
    bool CellBold(const QModelIndex &aIndex) const override;
    bool CellStrikeOut(const QModelIndex &aIndex) const override;

    // --- stored layout ---------------------------------------------------------
    // The columns' order, widths and visibility and the sorted column as a
    // text to keep in the user's settings; columns are named by field, so a
    // layout survives columns added or removed later. A layout restored before
    // the columns exist is applied when they do.
    QString StoreLayout() const;
    void RestoreLayout(const QString &aLayout);

    // Columns sized to their captions and first rows within the grid's width:
    // names get the room that short numbers do not need. Fitting ends once a
    // column is sized by hand or by the window, or a column is set to stretch.
    void SetFitColumns(bool aValue);
    bool FitColumns() const { return FFitColumns; }

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
    void focusInEvent(QFocusEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *aEvent) override;
    void contextMenuEvent(QContextMenuEvent *aEvent) override;
    bool edit(const QModelIndex &aIndex, EditTrigger aTrigger, QEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    void currentChanged(const QModelIndex &aCurrent, const QModelIndex &aPrevious) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *aEvent) override;

private:
    friend class TDevExpressGridProperties;
    void dataSetChanged(TDataSetState aState);
    void updateFooter();
    void updateMargins();
    void showPageOf();
    TGridModel *FModel = nullptr;
    std::unique_ptr<TNorvik_GridDataLink> FDataLink;
    int FFocusedRecordIndex = -1;
    bool FAppending = true;
    bool FEditing = true;
    bool FDeleting = true;
    bool FDeletingConfirmation = true;
    bool FMovingBack = false;
    QWidget *FFooter = nullptr;  // child widget
    QWidget *FButtons = nullptr; // child widget
    bool FDeleteColumn = false;
    bool FAdviceColumn = false;
    QList<QMetaObject::Connection> FModelConnections;
    QHash<int, QString> FFilters;
    QString FPendingLayout;
    bool FApplyingFilters = false;
    bool FInGeometries = false;
    bool FRowsHidden = false; // some row was hidden by the last updateRows
    QSet<int> FFilteredOut;
    QList<TGroup> FGroups;
    QHash<int, int> FBandRows; // first row of a group -> the group
    QSet<QString> FCollapsed;  // values of folded groups
    void applyFilters();
    // Rows hidden by the filters or inside folded groups; bands sized.
    void updateRows();
    void headerMenu(const QPoint &aPos);
    void applyLayout(const QString &aLayout);
    void placeFilterEdits();
    void scheduleFit();
    void fitColumns();
    bool FFitColumns = false;
    bool FFitPending = false;
    bool FFitting = false;
    int FFitRoom = -1;
};

} // namespace kalmora::ui
