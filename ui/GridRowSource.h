#pragma once

#include "platform/orm/Entity.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kalmora::orm {
class ClassMapping;
class Connection;
} // namespace kalmora::orm

class QSqlQuery;

namespace kalmora::ui {

// One field of the rows a source gives.
struct TGridField {
    QString FieldName;
    bool Required = false;      // a post needs a value
    bool AutoIncrement = false; // given by the database: never blocks a post
    bool ReadOnly = false;
};

enum class TSummaryKind { skNone, skSum, skCount, skMin, skMax, skAverage };

// Where the rows of a grid come from and where its posted rows go. The rows
// of a source and of the model over it stay in the same order: the model
// tells the source about every insert, post and delete by row index.
class IGridRowSource {
public:
    virtual ~IGridRowSource() = default;
    virtual QList<TGridField> Fields() const = 0;
    // Starts again at the first row (opening and refreshing); aFirstRows is
    // how many rows the first Fetch asks for (0: every row will be read).
    virtual void Reopen(int aFirstRows) = 0;
    // The next rows, at most aCount; an empty list at the end.
    virtual QList<QVariantList> Fetch(int aCount) = 0;
    virtual bool AtEnd() const = 0;
    // A new row is about to be inserted at aRow (before it is posted).
    virtual void InsertRow(int aRow) { Q_UNUSED(aRow); }
    // The row is given up before it was ever posted.
    virtual void CancelInsert(int aRow) { Q_UNUSED(aRow); }
    // Writes the posted values of aRow; returns the row as it now stands.
    virtual QVariantList Post(int aRow, const QVariantList &aValues) { Q_UNUSED(aRow); return aValues; }
    virtual void Delete(int aRow) { Q_UNUSED(aRow); }
    // Raises when aRow may not go (a missing right): asked before the user
    // is asked to confirm the delete.
    virtual void CheckDelete(int aRow) { Q_UNUSED(aRow); }
    // The rows were put in a new order by the model: aOldRows[i] is the
    // former index of the row now at i.
    virtual void Reorder(const QList<int> &aOldRows) { Q_UNUSED(aOldRows); }
    // Reads the rows again in the order of a field (the server sorts);
    // false when the source cannot (the model then sorts what it holds).
    virtual bool SetOrder(int aField, bool aDescending)
    {
        Q_UNUSED(aField);
        Q_UNUSED(aDescending);
        return false;
    }
    // A summary over every row of the source, rows not fetched yet included;
    // nullopt when the source cannot tell (the model then sums what it holds).
    virtual std::optional<QVariant> Aggregate(TSummaryKind aKind, int aField)
    {
        Q_UNUSED(aKind);
        Q_UNUSED(aField);
        return std::nullopt;
    }
};

// Rows over entities of one mapped class: each field is a member read and
// written through the model's metadata (Member::Value / SetValue); a member
// marked ValidationType_Required is a required field, the id is given by the
// database. New rows are new objects of the class, kept by the source until
// someone takes them (TakeCreated); the given entities stay their owner's.
class TEntityRowSource : public IGridRowSource {
public:
    TEntityRowSource(const kalmora::orm::ClassMapping &aClass, const QStringList &aMembers,
                     QList<kalmora::orm::Entity *> aEntities);
    ~TEntityRowSource() override;

    QList<TGridField> Fields() const override { return FFields; }
    void Reopen(int) override { FFetched = 0; }
    QList<QVariantList> Fetch(int aCount) override;
    bool AtEnd() const override { return FFetched >= FEntities.size(); }
    void InsertRow(int aRow) override;
    void CancelInsert(int aRow) override;
    QVariantList Post(int aRow, const QVariantList &aValues) override;
    void Delete(int aRow) override;
    void Reorder(const QList<int> &aOldRows) override;

    kalmora::orm::Entity *EntityAt(int aRow) const { return FEntities.value(aRow); }
    const QList<kalmora::orm::Entity *> &Entities() const { return FEntities; }
    // Objects created for new rows and not deleted since; the caller owns them then.
    std::vector<std::unique_ptr<kalmora::orm::Entity>> TakeCreated();

private:
    QVariantList read(const kalmora::orm::Entity &e) const;
    const kalmora::orm::ClassMapping &FClass;
    QList<const kalmora::orm::Member *> FMembers;
    QList<TGridField> FFields;
    QList<kalmora::orm::Entity *> FEntities;
    std::vector<std::unique_ptr<kalmora::orm::Entity>> FCreated;
    int FFetched = 0;
};

// Rows of an SQL statement read a page at a time, so a list of 50,000 rows
// shows its first page at once: the first page comes from the statement
// limited to it (the server computes no more rows than shown); the rest, once
// the user scrolls on, from a held server cursor over the whole statement
// that passes over the rows already read. Every value is a bound parameter.
// Posted rows stay in the grid (the statement is not written back); a form
// saves them through its service.
class TSqlCursorRowSource : public IGridRowSource {
public:
    TSqlCursorRowSource(kalmora::orm::Connection &aConnection, const QString &aSql, const QVariantList &aParams = {});
    ~TSqlCursorRowSource() override;

    QList<TGridField> Fields() const override { return FFields; }
    void Reopen(int aFirstRows) override;
    QList<QVariantList> Fetch(int aCount) override;
    bool AtEnd() const override { return FAtEnd && FPending.isEmpty(); }
    // Whether the rows after the first page needed the server cursor (tests).
    bool CursorOpened() const { return FCursorOpened; }
    std::optional<QVariant> Aggregate(TSummaryKind aKind, int aField) override;
    bool SetOrder(int aField, bool aDescending) override;

private:
    QString statement() const;
    void close();
    void declare(int aSkip);
    QList<QVariantList> readRows(QSqlQuery &aQuery, int aMax);
    QList<QVariantList> fetchFromServer(int aCount);
    kalmora::orm::Connection &FConnection;
    QString FSql;
    QVariantList FParams;
    QString FOrder; // ORDER BY of the whole statement, empty for its own order
    QString FCursor;
    bool FHold = false;
    quint64 FTransactionSerial = 0;
    bool FAtEnd = true;
    bool FCursorOpened = false;
    int FSkip = 0; // rows of the first page, passed over by the cursor
    QList<TGridField> FFields;
    QList<QVariantList> FPending; // rows read with the field list, not handed out yet
};

// Rows held in memory (a list built by a service or read from a query),
// handed out a page at a time as the model asks. Read-only unless a
// descendant posts.
class TFixedRowSource : public IGridRowSource {
public:
    TFixedRowSource(QList<TGridField> aFields, QList<QVariantList> aRows)
        : FFields(std::move(aFields)), FRows(std::move(aRows))
    {
    }
    // Read-only fields of these names.
    TFixedRowSource(const QStringList &aFields, QList<QVariantList> aRows);
    QList<TGridField> Fields() const override { return FFields; }
    void Reopen(int) override { FFetched = 0; }
    QList<QVariantList> Fetch(int aCount) override;
    bool AtEnd() const override { return FFetched >= FRows.size(); }

protected:
    QList<TGridField> FFields;
    QList<QVariantList> FRows;
    int FFetched = 0;
};

// Rows held in memory as values, handed over whole at the first fetch. A
// new row waits in them until it is posted (stored as given) or given up; a
// deleted row leaves them; a new order is kept. A descendant may read the
// rows in Reopen or write a posted row elsewhere first.
class TMemoryRowSource : public IGridRowSource {
public:
    explicit TMemoryRowSource(QList<TGridField> aFields, QList<QVariantList> aRows = {})
        : FFields(std::move(aFields)), FRows(std::move(aRows))
    {
    }
    // Fields of these names, each editable or read-only.
    static QList<TGridField> FieldsNamed(const QStringList &aNames, bool aReadOnly = false);

    QList<TGridField> Fields() const override { return FFields; }
    void Reopen(int) override { FRead = false; }
    QList<QVariantList> Fetch(int aCount) override;
    bool AtEnd() const override { return FRead; }
    void InsertRow(int aRow) override { FRows.insert(aRow, QVariantList()); }
    void CancelInsert(int aRow) override { FRows.removeAt(aRow); }
    QVariantList Post(int aRow, const QVariantList &aValues) override;
    void Delete(int aRow) override { FRows.removeAt(aRow); }
    void Reorder(const QList<int> &aOldRows) override;

protected:
    QList<TGridField> FFields;
    QList<QVariantList> FRows;
    bool FRead = false;
};

// Rows of objects the window holds (a card's branches, a patient's
// measurements) in row order, handed over whole at the first fetch; a row
// being inserted has no object (nullptr) until its post makes one. A
// descendant gives the fields, a row's values, the post and the delete.
template <class T>
class TNesneSatirlari : public IGridRowSource {
public:
    void Reopen(int) override { FRead = false; }
    QList<QVariantList> Fetch(int) override
    {
        if (FRead)
            return {};
        FRead = true;
        QList<QVariantList> rows;
        for (const T *nesne : std::as_const(FNesneler))
            rows.append(Satir(*nesne));
        return rows;
    }
    bool AtEnd() const override { return FRead; }
    void InsertRow(int aRow) override { FNesneler.insert(aRow, nullptr); }
    void CancelInsert(int aRow) override { FNesneler.removeAt(aRow); }

protected:
    virtual QVariantList Satir(const T &aNesne) const = 0;

    QList<T *> FNesneler; // row order; nullptr for a row being inserted

private:
    bool FRead = false;
};

} // namespace kalmora::ui
