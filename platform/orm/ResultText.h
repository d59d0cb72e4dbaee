#pragma once

#include <QByteArrayView>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <vector>

namespace kalmora::orm {

// The cells of a whole result (a query from Connection::Select, not read
// yet) in the text the server sent them, read without a QVariant a value:
// for a reader of many thousand rows that turns each cell into its own type
// once. A driver that keeps no such text (not PostgreSQL) is read through
// the query's values instead, with the same answers.
class ResultText {
public:
    explicit ResultText(QSqlQuery &query);

    int RowCount() const { return m_rows; }
    bool IsNull(int row, int column) const;
    // The cell's bytes (UTF-8), empty for NULL; they live as long as this.
    QByteArrayView Bytes(int row, int column) const;
    QString String(int row, int column) const;
    // 0 for NULL, as QVariant's conversions give.
    int Int(int row, int column) const;
    double Double(int row, int column) const;

private:
    const void *m_result = nullptr; // the driver's PGresult
    int m_rows = 0;
    // The other drivers: the values, and each one's text for Bytes().
    std::vector<QVariantList> m_values;
    std::vector<QList<QByteArray>> m_texts;
};

// The values of a query's rows as QSqlQuery::value gives them, the common
// types (integers, floating point, texts, booleans) read from the driver's
// result without its text round trip; NULL and every other type through the
// query. For a reader of many objects of many columns: a row is read in
// place, never copied.
class RowValues {
public:
    // A query just run, not read yet; it reads the query's current row.
    explicit RowValues(QSqlQuery &query);

    QVariant Value(int column) const;

private:
    enum class Kind : char { Driver, Bool, Int, Double, Text };
    QSqlQuery &m_query;
    const void *m_result = nullptr; // the driver's whole PGresult
    int m_rows = 0;
    std::vector<Kind> m_kinds;
};

} // namespace kalmora::orm
