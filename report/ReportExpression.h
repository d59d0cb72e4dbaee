#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

// The expressions of a design. No scripts and no input or output: literals
// ('text' with '' for a quote, numbers, true, false), references in braces
// ({Rapor Baslik} a variable, {Rapor Hareketleri.Fiyat} a field: the whole
// name is a variable when one has it, else the part after the last point is
// the field), + - * / = <> < > <= >= and or not, parentheses, the built-ins
// Page, TotalPages and Line, and the functions Left, Right, Copy, Length, Pos,
// Trim, UpperCase, LowerCase, IIf, FormatFloat, FormatDateTime, Str, Date,
// Now and the aggregates Sum, Count, Avg, Min, Max. A division by 0 is empty.

enum class TReportAggregate { Sum, Count, Avg, Min, Max };

class TReportExpression;

// Names known while compiling: variables by name, fields by dataset and field.
class IReportNames {
public:
    virtual ~IReportNames() = default;
    // -1 when there is no such variable.
    virtual int VariableIndex(const QString &aName) const = 0;
    // Raises with a clear message for a missing dataset or field.
    virtual std::pair<int, int> FieldIndex(const QString &aDataSet, const QString &aField) const = 0;
};

// Values while evaluating.
class IReportValues {
public:
    virtual ~IReportValues() = default;
    virtual QVariant Variable(int aIndex) const = 0;
    virtual QVariant Field(int aDataSet, int aField) const = 0;
    virtual int Page() const = 0;
    virtual int TotalPages() const = 0;
    virtual int Line() const = 0;
    virtual QVariant Aggregate(TReportAggregate aKind, const TReportExpression *aArgument) = 0;
};

struct TReportNode;

class TReportExpression {
public:
    TReportExpression();
    TReportExpression(TReportExpression &&) noexcept;
    TReportExpression &operator=(TReportExpression &&) noexcept;
    ~TReportExpression();

    // Raises Exception naming the expression and what is wrong in it.
    static TReportExpression Compile(const QString &aText, const IReportNames &aNames);

    bool IsEmpty() const { return !FRoot; }
    QVariant Evaluate(IReportValues &aValues) const;
    bool UsesTotalPages() const { return FTotalPages; }
    bool UsesAggregate() const { return FAggregate; }

private:
    std::unique_ptr<TReportNode> FRoot;
    bool FTotalPages = false;
    bool FAggregate = false;
    friend class TExpressionParser;
};

// A memo's text: literal parts and [expression] parts ("[[" is a plain "[").
class TReportText {
public:
    static TReportText Compile(const QString &aText, const IReportNames &aNames);
    // The text with each expression's value, formatted with aFormat.
    QString Evaluate(IReportValues &aValues, const QString &aFormat) const;
    // The value of a text that is one expression alone (for spreadsheets).
    QVariant SingleValue(IReportValues &aValues) const;
    bool IsSingleExpression() const { return FParts.size() == 1 && FParts.front().second; }
    bool UsesTotalPages() const;
    bool IsConstant() const;

private:
    std::vector<std::pair<QString, std::shared_ptr<TReportExpression>>> FParts;
};

namespace ReportFormat {
// "#,##0.00", "0.00", "#,##0", with text before or after ("#,##0.00 ₺"),
// in Turkish notation (1.234,50).
QString Number(double aValue, const QString &aFormat);
// A value as the report prints it: numbers Turkish, dates dd.MM.yyyy unless a
// format says otherwise (Qt's date patterns).
QString Value(const QVariant &aValue, const QString &aFormat);
bool IsTrue(const QVariant &aValue);
} // namespace ReportFormat
