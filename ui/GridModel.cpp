/*
 * Holds the rows of one grid in memory and keeps them in step, index for index, with a row source
 * that reads and writes them. Open or Refresh reads the first page, or every row when grid mode is
 * off or a grouping is set; later pages come through fetchMore or LoadAll. An edit runs from Edit
 * or Insert through SetValue to Post or Cancel, with FEditRow and FState saying which row is open.
 * Insert, delete and reorder are passed to the source as well, because it is addressed by this
 * model's row indexes. Marks hang on row ids instead of indexes, so they survive sorting and
 * inserting.
 */
#include "ui/GridModel.h"

#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "data/VeritabaniHatasi.h"
#include "platform/orm/Errors.h"
#include "ui/DevExpressHelpers.h"

#include <QCollator>
#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <cmath>
#include <numeric>

namespace kalmora::ui {

namespace {

// Goes by the stored type alone: a number held as text does not count here, which matters for
// alignment and for figure columns.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

TGridModel::TGridModel(QObject *aParent) : QAbstractTableModel(aParent) {}

TGridModel::~TGridModel() = default;

// The source's fields decide which columns exist and in what order. A column set up beforehand
// keeps its caption, format and handlers when its name matches a field; one without a matching
// field is dropped.
void TGridModel::Open(std::unique_ptr<IGridRowSource> aSource)
{
    // Close runs a model reset and signals of its own, so it has to finish before the reset below
    // begins.
    Close();
    beginResetModel();
    FSource = std::move(aSource);
    // The source is told the page size in grid mode and 0 when everything will be read at once.
    FSource->Reopen(FGridMode ? FPageSize : 0);
    QList<TGridColumn> columns;
    for (const TGridField &f : FSource->Fields()) {
        const int existing = FindColumn(f.FieldName);
        TGridColumn c = existing >= 0 ? FColumns.at(existing) : TGridColumn::Of(f.FieldName, f.FieldName);
        // Required and ReadOnly can only be tightened by the source: a column set read-only stays
        // so even if the field is writable. AutoIncrement is simply taken from the field.
        c.Required = c.Required || f.Required;
        c.AutoIncrement = f.AutoIncrement;
        c.ReadOnly = c.ReadOnly || f.ReadOnly;
        columns << c;
    }
    // The columns must be in place before readFirst, which looks up the group and sort columns in
    // them.
    FColumns = columns;
    FState = TDataSetState::dsBrowse;
    readFirst();
    endResetModel();
    emit StateChanged(FState);
    emit DataSetOpened();
    emit SummariesChanged();
}

// Fills the empty row list after a Reopen. It sends no row signals, so it may only run between
// beginResetModel and endResetModel, as in Open and Refresh.
void TGridModel::readFirst()
{
    // A fresh read lets canFetchMore answer yes again after an earlier page had failed.
    FFetchFailed = false;
    appendRows(FSource->Fetch(FPageSize));
    if (!FGroupField.isEmpty() && GroupColumn() >= 0) {
        // Grouped: every row, in group order (no signals: inside a model reset).
        while (!FSource->AtEnd()) {
            const QList<QVariantList> rows = FSource->Fetch(5000);
            // An empty batch ends the loop even if the source does not report its end, so it
            // cannot spin forever.
            if (rows.isEmpty())
                break;
            appendRows(rows);
        }
        // The remembered sort column may lie beyond the columns of a newly opened source; -1 then
        // orders by the group alone.
        const QList<int> order = sortedOrder(FSortColumn < FColumns.size() ? FSortColumn : -1,
                                             FSortOrder == Qt::DescendingOrder);
        QList<TRow> rows;
        rows.reserve(FRows.size());
        for (int i : order)
            rows << FRows.at(i);
        FRows = rows;
        // The source gets the same permutation, since later Post and Delete calls name rows by
        // their new indexes.
        FSource->Reorder(order);
        return;
    }
    if (!FGridMode)
        while (!FSource->AtEnd()) {
            const QList<QVariantList> rows = FSource->Fetch(5000);
            if (rows.isEmpty())
                break;
            appendRows(rows);
        }
}

// FNextId is not set back, so an id from before a refresh is never given to a new row.
void TGridModel::clearRows()
{
    FRows.clear();
    FMarked.clear();
    FMarkOrder.clear();
    FEditRow = -1;
}

// Columns, grouping and sort column are kept for the next Open. Without a source nothing is
// signalled.
void TGridModel::Close()
{
    if (!FSource)
        return;
    beginResetModel();
    clearRows();
    FSource.reset();
    FState = TDataSetState::dsInactive;
    endResetModel();
    emit StateChanged(FState);
    emit DataSetClosed();
}

// Unlike Open it keeps the columns as they are and rereads through the same source, dropping an
// unposted edit without asking.
void TGridModel::Refresh()
{
    if (!FSource)
        return;
    beginResetModel();
    clearRows();
    FState = TDataSetState::dsBrowse;
    FSource->Reopen(FGridMode ? FPageSize : 0);
    readFirst();
    endResetModel();
    emit StateChanged(FState);
    emit DataSetOpened();
    emit SummariesChanged();
}

int TGridModel::FindColumn(const QString &aFieldName) const
{
    for (int i = 0; i < FColumns.size(); ++i)
        if (FColumns.at(i).FieldName.compare(aFieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The checks run from the cheapest and most explicit to sampling the values. Nulls are passed over
// and the first telling value decides: null, null, 12.5 gives true, while null, "abc", 12.5 gives
// false.
bool TGridModel::IsFigureColumn(int aColumn, int aSampleRows) const
{
    if (aColumn < 0 || aColumn >= FColumns.size())
        return false;
    const TGridColumn &c = FColumns.at(aColumn);
    if (c.Kind != TColumnKind::ckAuto)
        return c.Kind == TColumnKind::ckFigure;
    // A number format is a figure's even over values read as text (a
    // database's exact numbers come that way).
    if (!c.DisplayFormat.isEmpty())
        return true;
    static const QStringList figureEditors{QStringLiteral("CurrencyEditWithButtons"),
                                           QStringLiteral("SpinEditWithButtons"), QStringLiteral("DateEditEx")};
    if (figureEditors.contains(c.Properties))
        return true;
    const int rows = std::min<int>(int(FRows.size()), aSampleRows);
    for (int r = 0; r < rows; ++r) {
        const QVariant v = FRows.at(r).Values.value(aColumn);
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime:
            return true;
        default:
            if (isNumber(v))
                return true;
            if (v.typeId() == QMetaType::QString)
                return false;
        }
    }
    return false;
}

// Each row gets a new id here. Signals are left to the caller, because some calls happen inside a
// reset and others inside an insert.
void TGridModel::appendRows(const QList<QVariantList> &aRows)
{
    FRows.reserve(FRows.size() + aRows.size());
    for (const QVariantList &values : aRows)
        FRows.append(TRow{values, FNextId++});
}

// Switching grid mode on leaves the rows already read; paging applies from the next Open or
// Refresh.
void TGridModel::SetGridMode(bool aValue)
{
    FGridMode = aValue;
    if (!aValue)
        LoadAll();
}

void TGridModel::LoadAll()
{
    if (!FSource)
        return;
    while (!FSource->AtEnd()) {
        const QList<QVariantList> rows = FSource->Fetch(5000);
        if (rows.isEmpty())
            break;
        // The range is inclusive: with 100 rows present and 5000 read, it announces rows 100 to
        // 5099. The view must hear of it before the rows are added.
        beginInsertRows({}, int(FRows.size()), int(FRows.size() + rows.size() - 1));
        appendRows(rows);
        endInsertRows();
    }
    emit SummariesChanged();
}

// A row out of range gives a null value, and so does a column the row holds no value for, so
// FieldValue may pass on the -1 of an unknown field.
QVariant TGridModel::Value(int aRow, int aColumn) const
{
    if (aRow < 0 || aRow >= FRows.size())
        return {};
    return FRows.at(aRow).Values.value(aColumn);
}

QVariant TGridModel::FieldValue(int aRow, const QString &aFieldName) const
{
    return Value(aRow, FindColumn(aFieldName));
}

// --- states --------------------------------------------------------------------

void TGridModel::setState(TDataSetState aState)
{
    if (FState == aState)
        return;
    FState = aState;
    emit StateChanged(aState);
}

// Only one row can be open at a time. Asking for another row posts the open one first, and if that
// fails the old row stays open; callers can tell by comparing EditRow.
void TGridModel::Edit(int aRow)
{
    if (FState == TDataSetState::dsInactive || aRow < 0 || aRow >= FRows.size())
        return;
    if (FState != TDataSetState::dsBrowse) {
        if (aRow == FEditRow)
            return;
        if (!PostShown())
            return;
    }
    FEditRow = aRow;
    // Kept so that Cancel can put the row back as it was before the first change.
    FOldValues = FRows.at(aRow).Values;
    setState(TDataSetState::dsEdit);
}

int TGridModel::Append()
{
    // The remaining pages must be read first, or the new row would land in the middle of the list
    // once they arrive.
    LoadAll();
    return Insert(int(FRows.size()));
}

int TGridModel::Insert(int aRow)
{
    if (FState == TDataSetState::dsInactive)
        return -1;
    if (FState != TDataSetState::dsBrowse && !PostShown())
        return -1;
    aRow = std::clamp(aRow, 0, int(FRows.size()));
    // The source goes first: if it throws, the model has not announced or added a row yet.
    FSource->InsertRow(aRow);
    QVariantList values;
    for (int i = 0; i < FColumns.size(); ++i)
        values << QVariant();
    beginInsertRows({}, aRow, aRow);
    FRows.insert(aRow, TRow{values, FNextId++});
    endInsertRows();
    FEditRow = aRow;
    FOldValues.clear();
    setState(TDataSetState::dsInsert);
    return aRow;
}

void TGridModel::SetValue(int aColumn, const QVariant &aValue)
{
    if (FEditRow < 0 || aColumn < 0 || aColumn >= FColumns.size())
        return;
    QVariantList &values = FRows[FEditRow].Values;
    // A row may carry fewer values than there are columns; it is padded with nulls up to the one
    // being written.
    while (values.size() <= aColumn)
        values << QVariant();
    values[aColumn] = aValue;
    const QModelIndex i = index(FEditRow, aColumn);
    emit dataChanged(i, i);
}

// Outside edit and insert state there is nothing to write and the answer is true, so callers can
// use it as "no open row stands in the way".
bool TGridModel::Post()
{
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        return true;
    if (BeforePost && !BeforePost())
        return false;
    const int row = FEditRow;
    // The row takes over the values the source returns. If the source throws, the lines below do
    // not run and the row stays open with what the user typed.
    FRows[row].Values = FSource->Post(row, FRows.at(row).Values);
    FEditRow = -1;
    FOldValues.clear();
    setState(TDataSetState::dsBrowse);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit SummariesChanged();
    return true;
}

bool TGridModel::PostShown()
{
    try {
        return Post();
    } catch (...) {
        ShowHandlerException();
        return false;
    }
}

bool TGridModel::DeleteShown(int aRow)
{
    try {
        Delete(aRow);
        return true;
    } catch (...) {
        ShowHandlerException();
        return false;
    }
}

bool TGridModel::MayDeleteShown(int aRow)
{
    try {
        // A row out of range, or no source, raises no objection and gives true.
        if (FSource && aRow >= 0 && aRow < rowCount())
            FSource->CheckDelete(aRow);
        return true;
    } catch (...) {
        ShowHandlerException();
        return false;
    }
}

// An edited row gets its old values back and stays; an inserted row is removed from both source
// and model. In browse state nothing visible happens.
void TGridModel::Cancel()
{
    const int row = FEditRow;
    if (FState == TDataSetState::dsEdit) {
        FRows[row].Values = FOldValues;
        FEditRow = -1;
        setState(TDataSetState::dsBrowse);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    } else if (FState == TDataSetState::dsInsert) {
        FEditRow = -1;
        // Set directly instead of through setState, so that listeners hear of browse state only
        // after the row is gone.
        FState = TDataSetState::dsBrowse;
        // A view commits its open editor when the row goes: nothing may be written then.
        FRemoving = true;
        beginRemoveRows({}, row, row);
        FSource->CancelInsert(row);
        FRows.removeAt(row);
        endRemoveRows();
        FRemoving = false;
        emit StateChanged(FState);
    }
    FOldValues.clear();
}

// A row still being inserted is only cancelled and never reaches the source's Delete. An edited
// row is first restored, then deleted like the others.
void TGridModel::Delete(int aRow)
{
    if (aRow < 0 || aRow >= FRows.size())
        return;
    if (aRow == FEditRow && FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (aRow == FEditRow)
        Cancel();
    // Sent while the row is still in place, so a listener can read its values.
    emit RowAboutToBeDeleted(aRow);
    // Deleting in the source comes before any change here: if it throws, the row and its mark
    // remain.
    FSource->Delete(aRow);
    // While this is set, setData refuses values, so an editor closing with the row cannot reopen
    // an edit.
    FRemoving = true;
    beginRemoveRows({}, aRow, aRow);
    const quint64 id = FRows.takeAt(aRow).Id;
    endRemoveRows();
    FRemoving = false;
    FMarked.remove(id);
    FMarkOrder.removeAll(id);
    // Rows below the deleted one move up: with row 7 open and row 3 deleted, the open row becomes
    // 6.
    if (FEditRow > aRow)
        --FEditRow;
    emit SummariesChanged();
}

void TGridModel::ToggleCheck(int aRow, int aColumn)
{
    if (aColumn < 0 || aColumn >= FColumns.size())
        return;
    const TGridColumn &c = FColumns.at(aColumn);
    const QVariant next = Value(aRow, aColumn) == c.CheckedValue ? c.UncheckedValue : c.CheckedValue;
    // Going through setData applies the read-only check and opens the row for editing. The handler
    // runs only when the value was really written.
    if (!setData(index(aRow, aColumn), next, Qt::EditRole))
        return;
    if (c.OnValueChanged)
        c.OnValueChanged(aRow);
}

void TGridModel::NotifyCommitted()
{
    if (OnCommit)
        OnCommit();
}

// The scan stops at the first missing required column, so empty lookups to its right are filled
// only by a later call that gets past it.
int TGridModel::FirstEmptyRequired(bool aEmptyText, int aRow)
{
    const int row = aRow >= 0 ? aRow : FEditRow;
    if (row < 0 || row >= FRows.size())
        return -1;
    for (int c = 0; c < FColumns.size(); ++c) {
        const TGridColumn &col = FColumns.at(c);
        if (col.AutoIncrement)
            continue;
        const QVariant v = FRows.at(row).Values.value(c);
        const bool empty = v.isNull() || (aEmptyText && v.toString().isEmpty());
        if (!empty)
            continue;
        if (col.Required)
            return c;
        if (col.Properties == LookupComboBoxWithButtons) {
            FRows[row].Values[c] = -1;
            emit dataChanged(index(row, c), index(row, c));
        }
    }
    return -1;
}

void TGridModel::EnableControls()
{
    // A surplus call is ignored, so the counter cannot fall below zero.
    if (FDisableCount == 0)
        return;
    if (--FDisableCount == 0)
        emit ControlsEnabled();
}

// --- marks -------------------------------------------------------------------

int TGridModel::rowOfId(quint64 aId) const
{
    for (int i = 0; i < FRows.size(); ++i)
        if (FRows.at(i).Id == aId)
            return i;
    return -1;
}

bool TGridModel::IsMarked(int aRow) const
{
    return aRow >= 0 && aRow < FRows.size() && FMarked.contains(FRows.at(aRow).Id);
}

// The set answers IsMarked quickly and the list remembers the marking order; both must change
// together. Setting a mark that is already as wanted does nothing, so no id enters the list twice.
void TGridModel::SetMarked(int aRow, bool aMarked)
{
    if (aRow < 0 || aRow >= FRows.size() || IsMarked(aRow) == aMarked)
        return;
    const quint64 id = FRows.at(aRow).Id;
    if (aMarked) {
        FMarked.insert(id);
        FMarkOrder << id;
    } else {
        FMarked.remove(id);
        FMarkOrder.removeOne(id);
    }
    emit dataChanged(index(aRow, 0), index(aRow, columnCount() - 1), {MarkedRole, Qt::BackgroundRole});
}

// Turns ids into present row indexes: rows marked as 5 then 2 come back as 5, 2, and after a sort
// as wherever those two rows now stand.
QList<int> TGridModel::MarkedRows() const
{
    QList<int> rows;
    for (quint64 id : FMarkOrder)
        rows << rowOfId(id);
    return rows;
}

// --- summaries ----------------------------------------------------------------

QVariant TGridModel::Summary(int aColumn) const
{
    if (aColumn < 0 || aColumn >= FColumns.size())
        return {};
    const TSummaryKind kind = FColumns.at(aColumn).Summary;
    if (kind == TSummaryKind::skNone)
        return {};
    // With pages still unread the loaded rows would give a partial figure, so the source is asked
    // first. When it has no answer, the rows read so far are used.
    if (FSource && !FSource->AtEnd())
        if (const std::optional<QVariant> v = FSource->Aggregate(kind, aColumn))
            return *v;
    if (kind == TSummaryKind::skCount) {
        // Counts the values that are not null, not the rows.
        int n = 0;
        for (const TRow &r : FRows)
            n += r.Values.value(aColumn).isNull() ? 0 : 1;
        return n;
    }
    double sum = 0;
    int n = 0;
    // Empty until the first value, so that neither starts from a made-up 0 that would distort a
    // column of only positive or only negative numbers.
    std::optional<double> lo, hi;
    for (const TRow &r : FRows) {
        const QVariant v = r.Values.value(aColumn);
        if (v.isNull())
            continue;
        const double d = v.toDouble();
        sum += d;
        ++n;
        lo = lo ? std::min(*lo, d) : d;
        hi = hi ? std::max(*hi, d) : d;
    }
    // Nulls count neither in the sum nor in the divisor: 10, null, 20 gives sum 30 and average 15.
    // Without values the sum is 0 and the others are null, which SummaryText shows as blank.
    switch (kind) {
    case TSummaryKind::skSum: return sum;
    case TSummaryKind::skMin: return lo ? QVariant(*lo) : QVariant();
    case TSummaryKind::skMax: return hi ? QVariant(*hi) : QVariant();
    case TSummaryKind::skAverage: return n ? QVariant(sum / n) : QVariant();
    default: return {};
    }
}

QString TGridModel::SummaryText(int aColumn) const
{
    const QVariant v = Summary(aColumn);
    return v.isNull() ? QString() : FormatValue(aColumn, v);
}

// The value's type is looked at before the column's format: yes/no values and dates ignore
// DisplayFormat, which serves numbers only.
QString TGridModel::FormatValue(int aColumn, const QVariant &aValue) const
{
    if (aValue.isNull())
        return {};
    // A yes/no value reads in Turkish, never as the raw word.
    if (aValue.typeId() == QMetaType::Bool)
        return aValue.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    const QString format = FColumns.value(aColumn).DisplayFormat;
    if (aValue.typeId() == QMetaType::QDateTime || aValue.typeId() == QMetaType::QDate) {
        const QDateTime dt = aValue.toDateTime();
        // The program's empty date stands for "no date": shown as nothing.
        if (!dt.isValid() || dt.date() == Tools::EmptyDate())
            return {};
        // Midnight is taken as a date without a time, so the hours are left out.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    // canConvert also lets numbers held as text through, so they get the column's format too.
    if (format.isEmpty() || !(isNumber(aValue) || aValue.canConvert<double>()))
        return aValue.toString();
    // ",0.00": grouped, two decimals; ",0.##": up to two; ",0.": none.
    const int dot = format.indexOf(u'.');
    const QString decimals = dot >= 0 ? format.mid(dot + 1) : QString();
    QLocale locale(QLocale::Turkish);
    // Only a leading comma in the format asks for thousands separators.
    if (!format.startsWith(u','))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Writes the full number of decimals first and trims the optional ones after. With ",0.##",
    // 1234.5 becomes "1.234,50" and then "1.234,5"; 1234 becomes "1.234,00", then "1.234," and
    // finally "1.234".
    QString text = locale.toString(aValue.toDouble(), 'f', int(decimals.size()));
    const int optional = int(decimals.count(u'#'));
    if (optional > 0 && text.contains(locale.decimalPoint())) {
        for (int i = 0; i < optional && text.endsWith(u'0'); ++i)
            text.chop(1);
        if (text.endsWith(locale.decimalPoint()))
            text.chop(locale.decimalPoint().size());
    }
    return text;
}

// --- QAbstractTableModel ------------------------------------------------------

int TGridModel::rowCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : int(FRows.size());
}

int TGridModel::columnCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : int(FColumns.size());
}

// DisplayRole gives formatted text and EditRole the raw value. Picture columns give no text, only
// the icon.
QVariant TGridModel::data(const QModelIndex &aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    switch (aRole) {
    case Qt::DisplayRole:
        if (FColumns.at(aIndex.column()).Image)
            return {};
        return FormatValue(aIndex.column(), Value(aIndex.row(), aIndex.column()));
    case Qt::DecorationRole:
        if (const auto &image = FColumns.at(aIndex.column()).Image) {
            const QIcon icon = image(Value(aIndex.row(), aIndex.column()));
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        return {};
    case Qt::EditRole:
        return Value(aIndex.row(), aIndex.column());
    case MarkedRole:
        return IsMarked(aIndex.row());
    case CheckedRole:
        return Value(aIndex.row(), aIndex.column()) == FColumns.at(aIndex.column()).CheckedValue;
    case Qt::FontRole:
        if (FColumns.at(aIndex.column()).Bold) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::TextAlignmentRole:
        return isNumber(Value(aIndex.row(), aIndex.column())) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

// Entry point for a view's editors. Writing to a browsed row opens it; writing to another row than
// the open one makes Edit post that one first.
bool TGridModel::setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole)
{
    if (!aIndex.isValid() || aRole != Qt::EditRole || FColumns.at(aIndex.column()).ReadOnly || FRemoving)
        return false;
    if (FState == TDataSetState::dsBrowse || FEditRow != aIndex.row())
        Edit(aIndex.row());
    // Edit may have been refused, for instance because the other row could not be posted; the
    // value must not land in the wrong row.
    if (FEditRow != aIndex.row())
        return false;
    SetValue(aIndex.column(), aValue);
    return true;
}

Qt::ItemFlags TGridModel::flags(const QModelIndex &aIndex) const
{
    if (!aIndex.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const TGridColumn &c = FColumns.at(aIndex.column());
    if (c.Focusable)
        f |= Qt::ItemIsSelectable;
    if (!c.ReadOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TGridModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < FColumns.size())
        return FColumns.at(aSection).Caption;
    // Rows carry no numbers: the indicator beside them only marks the focused one.
    if (aOrientation == Qt::Vertical && aRole == Qt::DisplayRole)
        return QVariant();
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

// Exceptions stop here because a header click has no caller to handle them. SetGroupColumn uses
// sortRows directly, so there they reach its caller.
void TGridModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    // Called by a header click: what the database raises is shown here.
    try {
        sortRows(aColumn, aOrder);
    } catch (const kalmora::orm::Error &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Liste sıralanamadı: %1").arg(VeritabaniHataMesaji(e)));
    } catch (...) {
        ShowHandlerException();
    }
}

void TGridModel::sortRows(int aColumn, Qt::SortOrder aOrder)
{
    const int group = GroupColumn();
    if (!FSource || aColumn >= FColumns.size() || (aColumn < 0 && group < 0))
        return;
    // An open row is posted before anything moves, since a Refresh on the way would drop its
    // changes.
    if (FState != TDataSetState::dsBrowse && !Post())
        return;
    const bool descending = aOrder == Qt::DescendingOrder;
    // A negative column is allowed only with a grouping. It orders by group alone and leaves the
    // remembered sort column untouched.
    if (aColumn >= 0) {
        FSortColumn = aColumn;
        FSortOrder = aOrder;
    }
    if (!AllLoaded()) {
        // Groups need every row here; otherwise the server orders them.
        if (group < 0 && FSource->SetOrder(aColumn, descending)) {
            Refresh();
            return;
        }
        LoadAll();
    }
    const QList<int> order = sortedOrder(aColumn, descending);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after the layout announcement, so indexes that views save in response to it are
    // included.
    const QModelIndexList before = persistentIndexList();
    QList<int> newRowOf(FRows.size());
    QList<TRow> rows;
    rows.reserve(FRows.size());
    for (int i = 0; i < order.size(); ++i) {
        rows << FRows.at(order.at(i));
        // Inverts the permutation. With order 2, 0, 1 the old row 2 comes first, and newRowOf
        // becomes 1, 2, 0: old row 0 now stands at 1.
        newRowOf[order.at(i)] = i;
    }
    FRows = rows;
    if (FEditRow >= 0)
        FEditRow = newRowOf.value(FEditRow, FEditRow);
    QModelIndexList after;
    for (const QModelIndex &i : before)
        after << index(newRowOf.value(i.row(), i.row()), i.column());
    // Keeps selection and current cell on the same records instead of the same positions.
    changePersistentIndexList(before, after);
    FSource->Reorder(order);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Only computes the order and moves nothing; readFirst and sortRows apply it to the rows and hand
// it to the source.
QList<int> TGridModel::sortedOrder(int aColumn, bool aDescending) const
{
    QCollator collator{QLocale(QLocale::Turkish)};
    // Digits inside texts compare as numbers, so "Kalem 2" comes before "Kalem 10".
    collator.setNumericMode(true);
    const auto compare = [&](const TRow &a, const TRow &b, int aOn) {
        const QVariant x = a.Values.value(aOn), y = b.Values.value(aOn);
        // Nulls come before every value, and therefore last when the sort is descending.
        if (x.isNull() || y.isNull())
            return x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1);
        if (x.typeId() == QMetaType::QString || y.typeId() == QMetaType::QString)
            return collator.compare(x.toString(), y.toString());
        const QPartialOrdering o = QVariant::compare(x, y);
        return o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
    };
    const int group = GroupColumn();
    QList<int> order(FRows.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort leaves equal rows in their present order, so an earlier sort by another
    // column still shows within them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // The group column decides first and is always ascending; aDescending turns round only the
        // order within a group.
        if (group >= 0)
            if (const int g = compare(FRows.at(a), FRows.at(b), group); g != 0)
                return g < 0;
        if (aColumn < 0)
            return false;
        const int c = compare(FRows.at(a), FRows.at(b), aColumn);
        return aDescending ? c > 0 : c < 0;
    });
    return order;
}

void TGridModel::SetGroupColumn(int aColumn)
{
    // A column out of range counts as no grouping, the same as -1.
    const QString field = aColumn >= 0 && aColumn < FColumns.size() ? FColumns.at(aColumn).FieldName : QString();
    if (field == FGroupField)
        return;
    FGroupField = field;
    // With no source open the name is only remembered, and the next Open groups by it while
    // reading.
    if (field.isEmpty() || !FSource)
        return;
    sortRows(FSortColumn, FSortOrder);
}

// Looked up by name each time, so it follows a changed column order and gives -1 when the field is
// not among the columns.
int TGridModel::GroupColumn() const
{
    return FGroupField.isEmpty() ? -1 : FindColumn(FGroupField);
}

// After a failed page the answer stays no; otherwise the view would ask again at once and repeat
// the message.
bool TGridModel::canFetchMore(const QModelIndex &aParent) const
{
    return !aParent.isValid() && FSource && !FSource->AtEnd() && !FFetchFailed;
}

void TGridModel::fetchMore(const QModelIndex &aParent)
{
    if (!canFetchMore(aParent))
        return;
    // Called by the view as the user scrolls: a failed read is shown, and
    // the rows read so far stay.
    QList<QVariantList> rows;
    try {
        // Read before beginInsertRows, which needs the row count and must not be left open by an
        // exception.
        rows = FSource->Fetch(FPageSize);
    } catch (const kalmora::orm::Error &e) {
        FFetchFailed = true;
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Listenin devamı okunamadı: %1").arg(VeritabaniHataMesaji(e)));
        return;
    } catch (...) {
        FFetchFailed = true;
        ShowHandlerException();
        return;
    }
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(FRows.size()), int(FRows.size() + rows.size() - 1));
    appendRows(rows);
    endInsertRows();
    emit SummariesChanged();
}

} // namespace kalmora::ui
