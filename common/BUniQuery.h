#pragma once

#include "common/SQLParser.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>

class QSqlQuery;

// One named parameter (":name" in the SQL text) with its value. Every value
// reaches the server as a bound parameter, never as part of the text.
class TBParam {
public:
    explicit TBParam(const QString &name = {}) : FName(name) {}
    const QString &Name() const { return FName; }
    const QVariant &Value() const { return FValue; }
    void SetValue(const QVariant &value) { FValue = value; }
    void Clear() { FValue = QVariant(); }
    bool IsNull() const { return FValue.isNull(); }

private:
    QString FName;
    QVariant FValue;
};

// One column of the current row.
class TBField {
public:
    TBField(const QString &name, const QVariant &value) : FFieldName(name), FValue(value) {}
    const QString &FieldName() const { return FFieldName; }
    const QVariant &Value() const { return FValue; }
    bool IsNull() const { return FValue.isNull(); }
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;

private:
    QString FFieldName;
    QVariant FValue;
};

// The system's query component for its own direct SQL: a statement with named
// parameters, opened or executed on a connection, read row by row with fields
// by name, and clause properties that read and rewrite the statement through
// TSQLParser. Statements go to the server as written; no table hints are added
// (PostgreSQL readers never wait for writers).
//
// Errors raise Exception with a Turkish text followed by the server's message.
class TBUniQuery {
public:
    explicit TBUniQuery(const QSqlDatabase &Connection = QSqlDatabase());
    ~TBUniQuery();
    TBUniQuery(const TBUniQuery &) = delete;
    TBUniQuery &operator=(const TBUniQuery &) = delete;

    QSqlDatabase Connection() const { return FConnection; }
    void SetConnection(const QSqlDatabase &Connection);

    // Changing the text closes the query and rebuilds the parameter list;
    // parameters whose name stays keep their value.
    const QString &SQL() const { return FSQL; }
    void SetSQL(const QString &Value);

    // A unidirectional query is read forward: its record count is the number
    // of rows read so far, and the server counts its rows.
    bool UniDirectional() const { return FUniDirectional; }
    void SetUniDirectional(bool Value);

    int ParamCount() const { return int(FParams.size()); }
    TBParam &Params(int Index) { return FParams[Index]; }
    // Raises when the statement has no parameter of that name (case-insensitive).
    TBParam &ParamByName(const QString &Name);
    TBParam *FindParam(const QString &Name);

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    // Runs the statement. One that returns rows leaves the query open on them.
    void Execute();
    int RowsAffected() const { return FRowsAffected; }

    bool Eof() const { return FEof; }
    void First();
    void Next();
    // Rows of the result; for a unidirectional query the rows read so far.
    int RecordCount() const;
    int FieldCount() const;
    TBField Fields(int Index) const;
    // Field names compare without case, so "STOK_ID" finds the folded stok_id.
    TBField FieldByName(const QString &Name) const;
    bool FindField(const QString &Name) const;

    // Clause properties: read from and written back into SQL.
    QString FieldsClause();
    void SetFieldsClause(const QString &Value);
    QString OrderClause();
    void SetOrderClause(const QString &Value);
    QString GroupByClause();
    void SetGroupByClause(const QString &Value);
    QString MainWhereClause();
    void SetMainWhereClause(const QString &Value);
    QString PlanClause();
    void SetPlanClause(const QString &Value);
    QString GetWhereClause(int Index);
    void SetWhereClause(int Index, const QString &Value);

    // The number of rows the statement returns, counted by the server over the
    // statement as a sub-select (an open bidirectional query counts its rows).
    int RecordCountFromServer();

    // Kept for callers of the original component. There is no first-row hint
    // on PostgreSQL: with the switch on, an open or execution only strips a
    // leftover "OPTION (FAST 1)" from the text.
    bool CheckSQLBeforeOpen() const { return FCheckSQLBeforeOpen; }
    void SetCheckSQLBeforeOpen(bool Value) { FCheckSQLBeforeOpen = Value; }
    void CheckFastFirstRow();
    // The dirty-read rewrite: on PostgreSQL a plain SELECT never waits for
    // writers, so the text is returned as it is.
    QString CheckSQLText(const QString &Text) const;

private:
    void Run();
    [[noreturn]] void RaiseError(const QString &what) const;

    QSqlDatabase FConnection;
    QString FSQL;
    QList<TBParam> FParams;
    std::unique_ptr<QSqlQuery> FQuery;
    TSQLParser FParser;
    bool FUniDirectional = false;
    bool FActive = false;
    bool FEof = true;
    int FRow = -1;
    int FRowsAffected = -1;
    bool FCheckSQLBeforeOpen = false;
};
