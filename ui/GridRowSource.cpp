/*
 * Feeds a grid with rows from mapped entities, an SQL statement or lists in memory, and keeps up
 * with the inserts, posts, deletes and new orders that a source supports. A reader calls Reopen
 * and then Fetch until AtEnd; each source remembers its read position between those calls. The SQL
 * source hands out a limited first page and opens a server cursor when more rows are asked for; an
 * order set on it takes effect with the next Reopen.
 */
#include "ui/GridRowSource.h"

#include "common/ApplicationExceptions.h"
#include "data/ValidationAttributes.h"
#include "platform/orm/Connection.h"
#include "platform/orm/Mapping.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace kalmora::ui {

using kalmora::orm::Entity;

// --- entities ----------------------------------------------------------------

TEntityRowSource::TEntityRowSource(const kalmora::orm::ClassMapping &aClass, const QStringList &aMembers,
                                   QList<Entity *> aEntities)
    : FClass(aClass), FEntities(std::move(aEntities))
{
    // FMembers and FFields are filled side by side, so index i means the same member in both and
    // in a row's values; Post relies on that. FMembers holds addresses of members of aClass, so
    // the mapping must outlive the source.
    for (const QString &name : aMembers) {
        const kalmora::orm::Member &m = aClass.GetMember(name);
        FMembers << &m;
        TGridField f;
        f.FieldName = m.Name;
        f.Required = m.FindAttribute(EntityAttributes::Required) != nullptr;
        f.AutoIncrement = m.IsId;
        f.ReadOnly = m.IsId || m.IsVersion || m.Kind == kalmora::orm::MemberKind::List;
        FFields << f;
    }
}

TEntityRowSource::~TEntityRowSource() = default;

QVariantList TEntityRowSource::read(const Entity &e) const
{
    QVariantList values;
    values.reserve(FMembers.size());
    for (const kalmora::orm::Member *m : FMembers)
        values << m->Value(e);
    return values;
}

QList<QVariantList> TEntityRowSource::Fetch(int aCount)
{
    QList<QVariantList> rows;
    for (; FFetched < FEntities.size() && rows.size() < aCount; ++FFetched)
        rows << read(*FEntities.at(FFetched));
    return rows;
}

void TEntityRowSource::InsertRow(int aRow)
{
    std::unique_ptr<Entity> e = FClass.CreateInstance();
    if (!e)
        throw Exception(QStringLiteral("%1 sınıfından yeni kayıt oluşturulamaz.").arg(FClass.ClassName()));
    FEntities.insert(aRow, e.get());
    FCreated.push_back(std::move(e));
    // The grid already has the new row, so the read position moves past it: with 50 rows read, an
    // insert at 3 makes it 51, and the next Fetch starts at the same entity as before.
    ++FFetched;
}

void TEntityRowSource::CancelInsert(int aRow)
{
    Delete(aRow);
}

QVariantList TEntityRowSource::Post(int aRow, const QVariantList &aValues)
{
    Entity &e = *FEntities.at(aRow);
    // Id, version and list members keep what the entity has, whatever aValues holds. If aValues is
    // shorter than the member list, the remaining members are given an invalid QVariant.
    for (int i = 0; i < FMembers.size(); ++i)
        if (!FFields.at(i).ReadOnly)
            FMembers.at(i)->SetValue(e, aValues.value(i));
    return read(e);
}

void TEntityRowSource::Delete(int aRow)
{
    Entity *e = FEntities.takeAt(aRow);
    if (aRow < FFetched)
        --FFetched;
    // A given entity merely leaves the list; one made by InsertRow is destroyed here. From then on
    // e may not be dereferenced.
    std::erase_if(FCreated, [e](const std::unique_ptr<Entity> &p) { return p.get() == e; });
}

void TEntityRowSource::Reorder(const QList<int> &aOldRows)
{
    QList<Entity *> ordered;
    ordered.reserve(aOldRows.size());
    for (int old : aOldRows)
        ordered << FEntities.at(old);
    ordered += FEntities.mid(aOldRows.size()); // rows not read yet keep their place
    FEntities = ordered;
}

std::vector<std::unique_ptr<Entity>> TEntityRowSource::TakeCreated()
{
    // FEntities keeps the pointers after the hand-over, so the new owner must keep the objects
    // alive while this source still reads them.
    return std::exchange(FCreated, {});
}

// --- SQL cursor --------------------------------------------------------------

TSqlCursorRowSource::TSqlCursorRowSource(kalmora::orm::Connection &aConnection, const QString &aSql,
                                         const QVariantList &aParams)
    : FConnection(aConnection), FSql(aSql), FParams(aParams)
{
}

TSqlCursorRowSource::~TSqlCursorRowSource()
{
    close();
}

void TSqlCursorRowSource::close()
{
    if (FCursor.isEmpty())
        return;
    // A cursor without hold ends with its transaction. The serial tells whether the open
    // transaction is still the one that declared it.
    const bool alive = FHold || (FConnection.InTransaction() && FConnection.TransactionSerial() == FTransactionSerial);
    const QString name = std::exchange(FCursor, QString());
    if (!alive)
        return;
    try {
        FConnection.Select(QStringLiteral("CLOSE ") + name);
    } catch (...) {
        // a failed transaction took the cursor with it
    }
}

QString TSqlCursorRowSource::statement() const
{
    return FOrder.isEmpty() ? FSql : QStringLiteral("SELECT * FROM (%1) kalmora_s ORDER BY %2").arg(FSql, FOrder);
}

bool TSqlCursorRowSource::SetOrder(int aField, bool aDescending)
{
    const QString field = FFields.value(aField).FieldName;
    if (!kalmora::orm::IsValidSqlName(field))
        return false;
    // Nulls first going up, as the grid shows them.
    FOrder = QStringLiteral("kalmora_s.\"%1\" %2").arg(field, aDescending ? QStringLiteral("DESC NULLS LAST")
                                                                            : QStringLiteral("ASC NULLS FIRST"));
    return true;
}

void TSqlCursorRowSource::Reopen(int aFirstRows)
{
    close();
    FPending.clear();
    FCursorOpened = false;
    FSkip = 0;
    FAtEnd = false;
    if (aFirstRows <= 0) {
        declare(0);
        FPending = fetchFromServer(500); // also gives the field list
        return;
    }
    // One row more than asked tells whether there is more to read.
    QSqlQuery q = FConnection.Select(QStringLiteral("SELECT * FROM (%1) kalmora_q LIMIT %2").arg(statement()).arg(aFirstRows + 1),
                                     FParams);
    FPending = readRows(q, aFirstRows + 1);
    // With aFirstRows 50 the limit is 51. If 51 rows come, the last is dropped and FSkip is 50, so
    // the cursor later starts with that 51st row; 50 or fewer mean the end, and no cursor is
    // needed.
    if (FPending.size() <= aFirstRows) {
        FAtEnd = true;
    } else {
        FPending.removeLast();
        FSkip = int(FPending.size());
    }
}

void TSqlCursorRowSource::declare(int aSkip)
{
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("kalmora_grid_cur_%1").arg(++counter);
    // Outside a transaction the cursor must outlive the statement's own one.
    FHold = !FConnection.InTransaction();
    FTransactionSerial = FConnection.TransactionSerial();
    // All three texts go in with one arg call, so a %1 inside the statement or its values is not
    // taken for a place marker.
    FConnection.Select(QStringLiteral("DECLARE %1 NO SCROLL CURSOR %2 FOR %3")
                           .arg(name, FHold ? QStringLiteral("WITH HOLD") : QString(),
                                FConnection.Inline(statement(), FParams)));
    FCursor = name;
    FCursorOpened = true;
    if (aSkip > 0)
        FConnection.Select(QStringLiteral("MOVE FORWARD %1 IN %2").arg(aSkip).arg(name));
}

QList<QVariantList> TSqlCursorRowSource::readRows(QSqlQuery &aQuery, int aMax)
{
    const QSqlRecord rec = aQuery.record();
    // The names come from the record, not from a row, so an empty result gives them too. Once
    // filled, the list is kept over later calls of Reopen.
    if (FFields.isEmpty())
        for (int i = 0; i < rec.count(); ++i)
            FFields << TGridField{.FieldName = rec.fieldName(i)};
    const int n = rec.count();
    QList<QVariantList> rows;
    while (rows.size() < aMax && aQuery.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << aQuery.value(i);
        rows << std::move(row);
    }
    return rows;
}

QList<QVariantList> TSqlCursorRowSource::fetchFromServer(int aCount)
{
    // At the end the cursor is closed and FCursor is empty; without this check the next call would
    // declare a new cursor and read rows again.
    if (FAtEnd)
        return {};
    if (FCursor.isEmpty())
        declare(FSkip);
    QSqlQuery q = FConnection.Select(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(aCount).arg(FCursor));
    QList<QVariantList> rows = readRows(q, aCount);
    // A short batch marks the end. When the count divides evenly it takes one more, empty batch:
    // 1000 rows read by 500 need three fetches.
    if (rows.size() < aCount) {
        FAtEnd = true;
        close();
    }
    return rows;
}

QList<QVariantList> TSqlCursorRowSource::Fetch(int aCount)
{
    QList<QVariantList> rows;
    // Rows already read go out first. With 50 pending, a call for 50 does not touch the server,
    // and a call for 80 fetches 30 more.
    if (!FPending.isEmpty()) {
        const int take = std::min<int>(aCount, FPending.size());
        rows = FPending.mid(0, take);
        FPending.remove(0, take);
    }
    if (rows.size() < aCount)
        rows += fetchFromServer(aCount - rows.size());
    return rows;
}

std::optional<QVariant> TSqlCursorRowSource::Aggregate(TSummaryKind aKind, int aField)
{
    const QString field = FFields.value(aField).FieldName;
    if (!kalmora::orm::IsValidSqlName(field))
        return std::nullopt;
    QString expr;
    switch (aKind) {
    case TSummaryKind::skSum: expr = QStringLiteral("sum(q.\"%1\")"); break;
    case TSummaryKind::skCount: expr = QStringLiteral("count(q.\"%1\")"); break;
    case TSummaryKind::skMin: expr = QStringLiteral("min(q.\"%1\")"); break;
    case TSummaryKind::skMax: expr = QStringLiteral("max(q.\"%1\")"); break;
    case TSummaryKind::skAverage: expr = QStringLiteral("avg(q.\"%1\")"); break;
    case TSummaryKind::skNone: return std::nullopt;
    }
    // Runs on FSql without the order, which these functions do not need. A sum over no rows is a
    // null value, not nullopt, so the model does not take it as a refusal.
    QSqlQuery q = FConnection.Select(QStringLiteral("SELECT %1 FROM (%2) q").arg(expr.arg(field), FSql), FParams);
    return q.next() ? q.value(0) : QVariant();
}

TFixedRowSource::TFixedRowSource(const QStringList &aFields, QList<QVariantList> aRows)
    : TFixedRowSource(TMemoryRowSource::FieldsNamed(aFields, true), std::move(aRows))
{
}

QList<QVariantList> TFixedRowSource::Fetch(int aCount)
{
    // mid stops at the end of the list, so the last page may be shorter and later ones are empty.
    const QList<QVariantList> rows = FRows.mid(FFetched, aCount);
    FFetched += int(rows.size());
    return rows;
}

QList<TGridField> TMemoryRowSource::FieldsNamed(const QStringList &aNames, bool aReadOnly)
{
    QList<TGridField> fields;
    for (const QString &name : aNames)
        fields.append({name, false, false, aReadOnly});
    return fields;
}

QList<QVariantList> TMemoryRowSource::Fetch(int)
{
    if (FRead)
        return {};
    FRead = true;
    return FRows;
}

QVariantList TMemoryRowSource::Post(int aRow, const QVariantList &aValues)
{
    FRows[aRow] = aValues;
    return FRows[aRow];
}

void TMemoryRowSource::Reorder(const QList<int> &aOldRows)
{
    // aOldRows must name every row: one left out would be lost, since no remainder is appended as
    // in the entity source.
    QList<QVariantList> rows;
    for (int old : aOldRows)
        rows << FRows.at(old);
    FRows = rows;
}

} // namespace kalmora::ui
