#pragma once

#include "ui/GridRowSource.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QSet>
#include <functional>
#include <memory>

namespace kalmora::ui {

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// The edit-properties class of a lookup column: left empty and not required,
// it is posted as -1 (the system's "none" id).
inline const QString LookupComboBoxWithButtons = QStringLiteral("LookupComboBoxWithButtons");

// A column of a grid or tree list over the model.
// What a column holds, for sizing it: figures (money, quantities, dates)
// are shown whole, texts give way. Automatic: the column's format, editor or
// values decide.
enum class TColumnKind { ckAuto, ckText, ckFigure };

struct TGridColumn {
    static TGridColumn Of(const QString &aFieldName, const QString &aCaption, const QString &aProperties = {})
    {
        TGridColumn c;
        c.FieldName = aFieldName;
        c.Caption = aCaption;
        c.Properties = aProperties;
        return c;
    }

    QString FieldName;
    QString Caption;
    bool Required = false;
    bool AutoIncrement = false;
    bool ReadOnly = false;
    bool Visible = true;
    bool Focusable = true;
    // The edit-properties class that picks the column's editor (TEditPropertiesRegistry).
    QString Properties;
    // Number format as the platform writes it (",0.00"); empty: the value as it is.
    QString DisplayFormat;
    TSummaryKind Summary = TSummaryKind::skNone;
    TColumnKind Kind = TColumnKind::ckAuto;
    // Cells drawn in bold (a report's highlighted columns).
    bool Bold = false;
    // Check-box columns (properties "CheckBox"): the values of the two states
    // and the handler run when a click toggled the value of a row.
    QVariant CheckedValue = true;
    QVariant UncheckedValue = false;
    std::function<void(int aRow)> OnValueChanged;
    // Picture columns: the picture of a cell's value (a null icon: none);
    // the value itself is not written.
    std::function<QIcon(const QVariant &aValue)> Image;
};

// The edit-properties class of check-box columns.
inline const QString CheckBoxProperties = QStringLiteral("CheckBox");

// The one data model of every grid and tree list: rows from a row source
// (entities through the ORM's metadata, or an SQL cursor), fetched a page at
// a time in grid mode or all at once; the browse / edit / insert states of a
// data set with post and cancel; required-field checks; marks of the own
// multi-selection; footer summaries.
//
// Editing a cell of a browsed row puts it into edit state; the row stays in
// edit or insert state until Post or Cancel.
class TGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Rows marked by the multi-selection (for painting).
    static constexpr int MarkedRole = Qt::UserRole + 1;
    // A check-box column's cell holds its checked value.
    static constexpr int CheckedRole = Qt::UserRole + 2;

    explicit TGridModel(QObject *aParent = nullptr);
    ~TGridModel() override;

    // Opens the model on a source; the columns follow the source's fields
    // unless columns were set before with the same field names.
    void Open(std::unique_ptr<IGridRowSource> aSource);
    void Close();
    bool Active() const { return FState != TDataSetState::dsInactive; }
    IGridRowSource *Source() const { return FSource.get(); }
    // Reads the rows again from the first one (marks and edits are dropped).
    void Refresh();

    QList<TGridColumn> &Columns() { return FColumns; }
    const QList<TGridColumn> &Columns() const { return FColumns; }
    TGridColumn &Column(int aColumn) { return FColumns[aColumn]; }
    int FindColumn(const QString &aFieldName) const;
    // Whether the column holds figures (money, quantities, dates) rather than
    // texts: its kind when set, else a number format or a number or date
    // editor, else the values of its first aSampleRows rows.
    bool IsFigureColumn(int aColumn, int aSampleRows = 40) const;

    // Grid mode: rows are read a page of GridModeBufferCount at a time as the
    // view asks for them. Leaving it reads every row.
    bool GridMode() const { return FGridMode; }
    void SetGridMode(bool aValue);
    int GridModeBufferCount() const { return FPageSize; }
    void SetGridModeBufferCount(int aValue) { FPageSize = std::max(1, aValue); }
    void LoadAll();
    bool AllLoaded() const { return !FSource || FSource->AtEnd(); }

    QVariant Value(int aRow, int aColumn) const;
    QVariant FieldValue(int aRow, const QString &aFieldName) const;

    // --- data-set states --------------------------------------------------
    TDataSetState State() const { return FState; }
    bool IsEditing() const { return FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert; }
    // The row in edit or insert state, -1 in browse state.
    int EditRow() const { return FEditRow; }
    void Edit(int aRow);
    // A new row at the end / before aRow, in insert state; returns its index.
    int Append();
    int Insert(int aRow);
    // Sets a value of the row being edited or inserted.
    void SetValue(int aColumn, const QVariant &aValue);
    // Writes the row being edited or inserted: the BeforePost check first
    // (false aborts silently), then the source. False when nothing was posted.
    bool Post();
    // Drops the edit (old values back) or the inserted row.
    void Cancel();
    void Delete(int aRow);
    // The same from the user's keys and clicks, where nothing above catches:
    // what the source raises is shown and the row stays as it was.
    bool PostShown();
    bool DeleteShown(int aRow);
    // The source's CheckDelete; what it raises is shown, then false.
    bool MayDeleteShown(int aRow);
    // A click on a check-box cell: anything but the checked value becomes
    // checked, the checked value unchecked; the column's OnValueChanged runs.
    void ToggleCheck(int aRow, int aColumn);

    // The update-data step of the control linked to the model (its required
    // check); the data link sets and restores it.
    std::function<bool()> BeforePost;
    // The commit handler of the data set's transaction: called by
    // NotifyCommitted after the owner committed the rows' changes.
    std::function<void()> OnCommit;
    void NotifyCommitted();

    // --- required fields --------------------------------------------------
    // The first column whose field is required and empty in the row being
    // edited (or aRow), -1 when none. Empty is null, or with aEmptyText also
    // an empty text; auto-increment fields are skipped. Empty lookup columns
    // that are not required get -1 on the way.
    int FirstEmptyRequired(bool aEmptyText, int aRow = -1);

    // --- controls ---------------------------------------------------------
    // Nested: the outermost EnableControls ends a bulk change.
    void DisableControls() { ++FDisableCount; }
    void EnableControls();
    int DisableCount() const { return FDisableCount; }

    // --- marks of the multi-selection --------------------------------------
    bool IsMarked(int aRow) const;
    void SetMarked(int aRow, bool aMarked);
    // Marked rows in marking order.
    QList<int> MarkedRows() const;
    int MarkCount() const { return int(FMarkOrder.size()); }

    // --- footer summaries -------------------------------------------------
    // Over every row: the model's rows when all are read, else the source's
    // answer (an SQL source asks the server).
    QVariant Summary(int aColumn) const;
    QString SummaryText(int aColumn) const;
    // A value in the column's display format.
    QString FormatValue(int aColumn, const QVariant &aValue) const;

    // QAbstractTableModel
    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole) const override;
    bool setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole) override;
    Qt::ItemFlags flags(const QModelIndex &aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    // Rows all read: sorted here (Turkish order for texts, marks kept);
    // otherwise the source reads them again in that order. Grouped rows stay
    // together: they are sorted by the group column first.
    void sort(int aColumn, Qt::SortOrder aOrder) override;

    // --- grouping ---------------------------------------------------------
    // Rows with the same value in the column come together (every row is
    // read, then ordered by the group column and within it by the sorted
    // column); -1 ends the grouping and leaves the rows as they are. Kept
    // by field name, so it holds across a refresh.
    void SetGroupColumn(int aColumn);
    int GroupColumn() const;
    bool canFetchMore(const QModelIndex &aParent) const override;
    void fetchMore(const QModelIndex &aParent) override;

signals:
    void StateChanged(kalmora::ui::TDataSetState aState);
    void DataSetOpened();
    void DataSetClosed();
    void RowAboutToBeDeleted(int aRow);
    void SummariesChanged();
    void ControlsEnabled();

private:
    struct TRow {
        QVariantList Values;
        quint64 Id = 0;
    };
    void setState(TDataSetState aState);
    void readFirst();
    // Rows, marks and the edited row forgotten (inside a model reset).
    void clearRows();
    void sortRows(int aColumn, Qt::SortOrder aOrder);
    // The row order of a sort (with the grouping), as former row indexes.
    QList<int> sortedOrder(int aColumn, bool aDescending) const;
    QString FGroupField;
    int FSortColumn = -1;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
    void appendRows(const QList<QVariantList> &aRows);
    int rowOfId(quint64 aId) const;

    std::unique_ptr<IGridRowSource> FSource;
    QList<TGridColumn> FColumns;
    QList<TRow> FRows;
    quint64 FNextId = 1;
    TDataSetState FState = TDataSetState::dsInactive;
    int FEditRow = -1;
    QVariantList FOldValues; // of the row in edit state
    bool FGridMode = true;
    int FPageSize = 100;
    int FDisableCount = 0;
    bool FRemoving = false;
    bool FFetchFailed = false; // a page could not be read: no more until the next refresh
    QSet<quint64> FMarked;
    QList<quint64> FMarkOrder;
};

} // namespace kalmora::ui
