/*
 * Reads query results cell by cell, taking the text straight from libpq's PGresult where the
 * driver exposes one. ResultText covers a whole result by row and column; when the handle doesn't
 * fit, its constructor reads all rows into memory and the accessors answer from there. RowValues
 * follows the query's current row and falls back to the query cell by cell. Both borrow the
 * PGresult without freeing it, so the query must stay alive and must not be run again while they
 * are in use.
 */
#include "platform/orm/ResultText.h"

#include <QSqlRecord>
#include <QSqlResult>

#include <libpq-fe.h>

#include <charconv>

namespace kalmora::orm {

namespace {

const PGresult *pgResult(const void *aResult)
{
    return static_cast<const PGresult *>(aResult);
}

} // namespace

ResultText::ResultText(QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    // The PostgreSQL driver hands out its whole result ("pg_result*").
    const char *type = handle.typeName();
    if (type && (qstrcmp(type, "pg_result*") == 0 || qstrcmp(type, "PGresult*") == 0)) {
        // The variant's payload is itself a pointer, so constData() gives the address of that
        // pointer and needs one more dereference.
        const PGresult *r = *static_cast<PGresult *const *>(handle.constData());
        // The counts must agree before cells are addressed by row. A forward-only query reports
        // size -1, which no PQntuples matches, so it takes the loop below.
        if (r && PQntuples(r) == query.size() && PQnfields(r) == query.record().count()) {
            m_result = r;
            m_rows = PQntuples(r);
            return;
        }
    }
    const int columns = query.record().count();
    // This starts from the query's current position and leaves it after the last row, so rows
    // already passed would be missing.
    while (query.next()) {
        QVariantList row;
        QList<QByteArray> texts;
        row.reserve(columns);
        texts.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            row << query.value(c);
            // The text is stored beside the value because Bytes() returns a view, which needs
            // storage that outlives the call.
            texts << row.last().toString().toUtf8();
        }
        m_values.push_back(std::move(row));
        m_texts.push_back(std::move(texts));
    }
    m_rows = int(m_values.size());
}

bool ResultText::IsNull(int row, int column) const
{
    if (m_result)
        return PQgetisnull(pgResult(m_result), row, column) != 0;
    return m_values.at(size_t(row)).value(column).isNull();
}

QByteArrayView ResultText::Bytes(int row, int column) const
{
    if (m_result)
        return QByteArrayView(PQgetvalue(pgResult(m_result), row, column),
                              PQgetlength(pgResult(m_result), row, column));
    return m_texts.at(size_t(row)).at(column);
}

QString ResultText::String(int row, int column) const
{
    if (m_result) {
        if (IsNull(row, column))
            return QString();
        return QString::fromUtf8(Bytes(row, column));
    }
    return m_values.at(size_t(row)).value(column).toString();
}

int ResultText::Int(int row, int column) const
{
    if (!m_result)
        return m_values.at(size_t(row)).value(column).toInt();
    const QByteArrayView b = Bytes(row, column);
    int value = 0;
    // NULL has length 0, so from_chars finds no digits and the result is 0; a number beyond int's
    // range also gives 0.
    if (std::from_chars(b.data(), b.data() + b.size(), value).ec != std::errc())
        return 0;
    return value;
}

double ResultText::Double(int row, int column) const
{
    if (!m_result)
        return m_values.at(size_t(row)).value(column).toDouble();
    const QByteArrayView b = Bytes(row, column);
    if (b.isEmpty())
        return 0;
    double value = 0;
    // The server writes the shortest text that reads back exactly; infinity
    // and NaN as words, which from_chars reads too (any case).
    if (std::from_chars(b.data(), b.data() + b.size(), value).ec != std::errc())
        return 0;
    return value;
}

RowValues::RowValues(QSqlQuery &query) : m_query(query)
{
    const QSqlResult *result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    const char *type = handle.typeName();
    // Returning here leaves m_result null, which makes Value() pass each call to the query.
    if (!type || (qstrcmp(type, "pg_result*") != 0 && qstrcmp(type, "PGresult*") != 0))
        return;
    const PGresult *r = *static_cast<PGresult *const *>(handle.constData());
    // A whole result only (a forward-only query holds one row at a time).
    if (!r || query.isForwardOnly() || PQntuples(r) != query.size() || PQnfields(r) != query.record().count())
        return;
    m_result = r;
    m_rows = PQntuples(r);
    const int columns = PQnfields(r);
    m_kinds.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c) {
        // The cases are PostgreSQL type OIDs, looked up once per column so that Value() needn't
        // ask for each cell.
        switch (PQftype(r, c)) {
        case 16: m_kinds.push_back(Kind::Bool); break;               // bool
        case 21: case 23: m_kinds.push_back(Kind::Int); break;       // int2, int4
        case 700: case 701: m_kinds.push_back(Kind::Double); break;  // float4, float8
        case 25: case 1042: case 1043: m_kinds.push_back(Kind::Text); break; // text, bpchar, varchar
        default: m_kinds.push_back(Kind::Driver); break;
        }
    }
}

QVariant RowValues::Value(int column) const
{
    const int row = m_query.at();
    // at() is negative when the query isn't on a valid row; the query then answers, as it does for
    // a column out of range.
    if (!m_result || row < 0 || row >= m_rows || column < 0 || column >= int(m_kinds.size()))
        return m_query.value(column);
    const PGresult *r = pgResult(m_result);
    if (PQgetisnull(r, row, column))
        return m_query.value(column);
    const char *text = PQgetvalue(r, row, column);
    const int length = PQgetlength(r, row, column);
    switch (m_kinds[size_t(column)]) {
    case Kind::Bool: return QVariant(text[0] == 't');
    case Kind::Int: {
        int value = 0;
        const auto [end, error] = std::from_chars(text, text + length, value);
        // The whole cell must be consumed: "42" ends at text + 2 and returns 42, while leftover
        // characters or an overflow go to the query below.
        if (error == std::errc() && end == text + length)
            return QVariant(value);
        break;
    }
    case Kind::Double: {
        // The shortest text that reads back exactly; NaN and infinity
        // (words) as the driver reads them.
        double value = 0;
        const auto [end, error] = std::from_chars(text, text + length, value);
        if (error == std::errc() && end == text + length)
            return QVariant(value);
        break;
    }
    case Kind::Text: return QVariant(QString::fromUtf8(text, length));
    case Kind::Driver: break;
    }
    return m_query.value(column);
}

} // namespace kalmora::orm
