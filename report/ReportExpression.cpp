/*
 * Turns the expression texts of a report design into trees and evaluates them against the values
 * of the moment. TExpressionParser descends from or, and, not, comparison, sum, product and sign
 * to the primaries, resolving variable and field names to indexes through IReportNames on the way.
 * evaluate walks the finished tree and asks IReportValues for what changes between rows and pages,
 * so one compiled expression serves many evaluations. TReportText splits a memo into literals and
 * bracketed expressions and joins their results again. ReportFormat holds the Turkish number, date
 * and truth rules that evaluation and printing share.
 */
#include "report/ReportExpression.h"

#include "common/ApplicationExceptions.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The kind decides which fields of a TReportNode carry meaning. Const is the default, so a fresh
// node is a null constant until its kind is set.
enum class TKind { Const, Variable, Field, Page, TotalPages, Line, Negate, Not, Binary, Function, Aggregate };
enum class TOp { Add, Sub, Mul, Div, Eq, Ne, Lt, Gt, Le, Ge, And, Or };

// One shared locale, built on first use, so that results do not depend on the language of the
// system.
const QLocale &turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

// Bool does not count as a number, so + joins it as text, while asNumber still reads it as 1 or 0.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// The text of an operand inside an expression: no format applies, null becomes an empty text and
// 1.5 becomes 1,5.
QString asText(const QVariant &v)
{
    return ReportFormat::Value(v, QString());
}

// Reads any value as a number and does not fail: null and unreadable text count as 0.
double asNumber(const QVariant &v)
{
    if (isNumber(v) || v.typeId() == QMetaType::Bool)
        return v.toDouble();
    bool ok = false;
    const QString s = v.toString().trimmed();
    // The form with a decimal point is tried first, the Turkish one only when that fails: 1.5 is
    // one and a half, 12,5 fails the first reading and gives 12.5 in the second, and 1.234,50
    // gives 1234.5.
    double d = s.toDouble(&ok);
    if (!ok)
        d = turkish().toDouble(s, &ok);
    return ok ? d : 0.0;
}

// Returns a negative number, zero or a positive number. The order of the tests sets the rules: one
// number is enough for a numeric comparison, so the text '10' equals 10; two dates compare in
// time; one Bool turns both sides into truth values.
int compare(const QVariant &a, const QVariant &b)
{
    if (a.isNull() && b.isNull())
        return 0;
    if ((isNumber(a) || isNumber(b)) && !a.isNull() && !b.isNull()) {
        const double x = asNumber(a), y = asNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A plain date counts as the midnight it starts with, so a QDate equals a QDateTime of that
    // day at 00:00.
    if (isDate(a) && isDate(b)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return int(ReportFormat::IsTrue(a)) - int(ReportFormat::IsTrue(b));
    // The rest compares as text, case-sensitively and by character code. A lone null is an empty
    // text here, so it equals '' and comes before any number.
    return asText(a).compare(asText(b));
}

} // namespace

// One node of the tree. It owns its children, so dropping the root frees the whole tree, and that
// recurses as deep as the tree is high.
struct TReportNode {
    TKind Kind = TKind::Const;
    int Height = 1; // levels of the tree from here down: evaluation recurses as deep
    QVariant Value;
    // Variable: A is its index. Field: A is the dataset and B the field. Aggregate: A is the
    // TReportAggregate value.
    int A = 0, B = 0;
    TOp Op = TOp::Add;
    QString Name; // function name, upper case
    std::vector<std::unique_ptr<TReportNode>> Args;
    // Kept apart from Args because it is not evaluated with the tree: evaluate hands it to
    // IReportValues::Aggregate, and it stays null for a COUNT without argument.
    std::unique_ptr<TReportExpression> Argument; // aggregates
};

// The deepest expression a design may hold: nesting (parentheses, calls,
// signs) and chains of operators alike. Parsing, evaluation and freeing
// recurse that deep; a hostile design nested thousands of levels would
// overrun the stack.
constexpr int kMaxExpressionDepth = 256;

// A recursive descent parser for a single text. It holds references to the text, the names and the
// result, so it must not outlive them. Each parse method leaves FPos just behind what it consumed
// and either returns a node or throws.
class TExpressionParser {
public:
    TExpressionParser(const QString &aText, const IReportNames &aNames, TReportExpression &aOut)
        : FText(aText), FNames(aNames), FOut(aOut)
    {
    }

    std::unique_ptr<TReportNode> parseAll()
    {
        auto n = parseOr();
        skipSpace();
        // Whatever the grammar could not use is an error; without this test "1 2" would quietly
        // mean 1.
        if (FPos < FText.size())
            fail(QStringLiteral("beklenmeyen '%1'").arg(FText.mid(FPos, 10)));
        return n;
    }

private:
    [[noreturn]] void fail(const QString &aReason) const
    {
        // A long expression is named by its beginning.
        const QString shown = FText.size() > 200 ? FText.left(200) + QStringLiteral("…") : FText;
        throw Exception(QStringLiteral("Rapor ifadesi hatalı: %1\n%2").arg(shown, aReason));
    }
    [[noreturn]] void tooDeep() const
    {
        fail(QStringLiteral("ifade çok derin: en fazla %1 düzey iç içe olabilir").arg(kMaxExpressionDepth));
    }
    // One level of nesting while a nested part is parsed.
    class TLevel {
    public:
        // Counts while the parser goes down, so a deeply nested text is stopped before the
        // recursion itself grows too deep. The destructor gives the level back on return.
        explicit TLevel(TExpressionParser &aParser) : FParser(aParser)
        {
            if (++FParser.FDepth > kMaxExpressionDepth)
                FParser.tooDeep();
        }
        ~TLevel() { --FParser.FDepth; }
        TLevel(const TLevel &) = delete;
        TLevel &operator=(const TLevel &) = delete;

    private:
        TExpressionParser &FParser;
    };
    // A node over its arguments, one level above the highest of them.
    std::unique_ptr<TReportNode> over(std::unique_ptr<TReportNode> n)
    {
        for (const auto &a : n->Args)
            n->Height = std::max(n->Height, a->Height + 1);
        if (n->Argument && n->Argument->FRoot)
            n->Height = std::max(n->Height, n->Argument->FRoot->Height + 1);
        if (n->Height > kMaxExpressionDepth)
            tooDeep();
        return n;
    }
    void skipSpace()
    {
        while (FPos < FText.size() && FText.at(FPos).isSpace())
            ++FPos;
    }
    // Consumes the token when it comes next. Leading spaces are skipped even when the answer is
    // false, which is harmless because the other readers skip them as well.
    bool take(QStringView aToken)
    {
        skipSpace();
        if (QStringView(FText).mid(FPos).startsWith(aToken)) {
            FPos += aToken.size();
            return true;
        }
        return false;
    }
    bool takeWord(const char *aWord)
    {
        skipSpace();
        const QLatin1String w(aWord);
        if (FText.mid(FPos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = FPos + w.size();
        // The word must end here, otherwise "order" would be read as "or" followed by "der".
        if (end < FText.size() && (FText.at(end).isLetterOrNumber() || FText.at(end) == u'_'))
            return false;
        FPos = end;
        return true;
    }
    std::unique_ptr<TReportNode> binary(TOp aOp, std::unique_ptr<TReportNode> a, std::unique_ptr<TReportNode> b)
    {
        auto n = std::make_unique<TReportNode>();
        n->Kind = TKind::Binary;
        n->Op = aOp;
        n->Args.push_back(std::move(a));
        n->Args.push_back(std::move(b));
        return over(std::move(n));
    }
    // The lowest precedence and the entry for each nested part: parentheses and function arguments
    // come back here, so the level is counted here.
    std::unique_ptr<TReportNode> parseOr()
    {
        const TLevel level(*this);
        auto n = parseAnd();
        // The loop makes the operators left-associative: the tree so far becomes the left side of
        // the next node.
        while (takeWord("or"))
            n = binary(TOp::Or, std::move(n), parseAnd());
        return n;
    }
    std::unique_ptr<TReportNode> parseAnd()
    {
        auto n = parseNot();
        while (takeWord("and"))
            n = binary(TOp::And, std::move(n), parseNot());
        return n;
    }
    // Binds looser than a comparison: "not a = b" means not (a = b). It calls itself, so "not not
    // a" is allowed, and each repetition counts as a level.
    std::unique_ptr<TReportNode> parseNot()
    {
        if (takeWord("not")) {
            const TLevel level(*this);
            auto n = std::make_unique<TReportNode>();
            n->Kind = TKind::Not;
            n->Args.push_back(parseNot());
            return over(std::move(n));
        }
        return parseCompare();
    }
    std::unique_ptr<TReportNode> parseCompare()
    {
        auto n = parseAdd();
        // Tokens of two characters come first; otherwise "<" would match the start of "<>" or "<="
        // and leave the rest behind.
        static const std::pair<QStringView, TOp> ops[] = {{u"<>", TOp::Ne}, {u"<=", TOp::Le}, {u">=", TOp::Ge},
                                                         {u"=", TOp::Eq},  {u"<", TOp::Lt},  {u">", TOp::Gt}};
        // One comparison at most: in "a = b = c" the second "=" is left over and raises an error.
        // Parentheses make such a chain possible.
        for (const auto &[token, op] : ops)
            if (take(token))
                return binary(op, std::move(n), parseAdd());
        return n;
    }
    // Sums and differences share one level and group from the left: 10 - 3 - 2 is (10 - 3) - 2 =
    // 5.
    std::unique_ptr<TReportNode> parseAdd()
    {
        auto n = parseMul();
        for (;;) {
            if (take(u"+"))
                n = binary(TOp::Add, std::move(n), parseMul());
            else if (take(u"-"))
                n = binary(TOp::Sub, std::move(n), parseMul());
            else
                return n;
        }
    }
    std::unique_ptr<TReportNode> parseMul()
    {
        auto n = parseUnary();
        for (;;) {
            if (take(u"*"))
                n = binary(TOp::Mul, std::move(n), parseUnary());
            else if (take(u"/"))
                n = binary(TOp::Div, std::move(n), parseUnary());
            else
                return n;
        }
    }
    // The sign binds tighter than * and /, and it may be repeated; each minus adds a level. There
    // is no plus sign in front of a value.
    std::unique_ptr<TReportNode> parseUnary()
    {
        if (take(u"-")) {
            const TLevel level(*this);
            auto n = std::make_unique<TReportNode>();
            n->Kind = TKind::Negate;
            n->Args.push_back(parseUnary());
            return over(std::move(n));
        }
        return parsePrimary();
    }
    std::unique_ptr<TReportNode> constant(const QVariant &v)
    {
        auto n = std::make_unique<TReportNode>();
        n->Value = v;
        return n;
    }
    std::unique_ptr<TReportNode> parsePrimary()
    {
        skipSpace();
        if (FPos >= FText.size())
            fail(QStringLiteral("ifade eksik"));
        const QChar c = FText.at(FPos);
        if (c == u'(') {
            ++FPos;
            auto n = parseOr();
            if (!take(u")"))
                fail(QStringLiteral("')' eksik"));
            // Parentheses leave no node of their own; the shape of the tree already holds the
            // grouping.
            return n;
        }
        if (c == u'\'')
            return constant(parseString());
        if (c.isDigit()) {
            const qsizetype start = FPos;
            // Takes all digits and points in one go, so 1.2.3 is reported whole as a bad number.
            // The decimal mark is the point here, whatever the printed form.
            while (FPos < FText.size() && (FText.at(FPos).isDigit() || FText.at(FPos) == u'.'))
                ++FPos;
            bool ok = false;
            const QString s = FText.mid(start, FPos - start);
            // The point decides the type: 10 is a whole number and 10.0 a double, and this carries
            // through arithmetic and formatting. A whole number too large for 64 bits is an error.
            if (s.contains(u'.')) {
                const double d = s.toDouble(&ok);
                if (!ok)
                    fail(QStringLiteral("sayı hatalı: ") + s);
                return constant(d);
            }
            const qlonglong i = s.toLongLong(&ok);
            if (!ok)
                fail(QStringLiteral("sayı hatalı: ") + s);
            return constant(i);
        }
        if (c == u'{')
            return parseReference();
        if (c.isLetter() || c == u'_')
            return parseIdentifier();
        fail(QStringLiteral("beklenmeyen '%1'").arg(c));
    }
    // Called with FPos on the opening quote. A doubled quote stands for one quote inside the text:
    // 'a''b' gives a'b.
    QString parseString()
    {
        ++FPos; // opening quote
        QString s;
        for (;;) {
            if (FPos >= FText.size())
                fail(QStringLiteral("kapanmayan metin"));
            const QChar c = FText.at(FPos++);
            if (c == u'\'') {
                if (FPos < FText.size() && FText.at(FPos) == u'\'') {
                    s += u'\'';
                    ++FPos;
                    continue;
                }
                return s;
            }
            s += c;
        }
    }
    // Names are resolved now, so an undefined variable shows up when the design is compiled, and
    // evaluation works with indexes alone.
    std::unique_ptr<TReportNode> parseReference()
    {
        const qsizetype end = FText.indexOf(u'}', FPos);
        if (end < 0)
            fail(QStringLiteral("'}' eksik"));
        const QString name = FText.mid(FPos + 1, end - FPos - 1).trimmed();
        FPos = end + 1;
        auto n = std::make_unique<TReportNode>();
        // Variables are asked first, with the whole name including dots, so a variable hides a
        // dataset field written the same way.
        const int v = FNames.VariableIndex(name);
        if (v >= 0) {
            n->Kind = TKind::Variable;
            n->A = v;
            return n;
        }
        // The last dot separates the field, so a dataset name may contain dots: {A.B.C} is field C
        // of dataset A.B. No dot, or nothing before it, leaves only an undefined variable.
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot <= 0)
            throw Exception(QStringLiteral("Rapor tasarımındaki '%1' değişkeni tanımlı değil.").arg(name));
        const auto [ds, field] = FNames.FieldIndex(name.left(dot).trimmed(), name.mid(dot + 1).trimmed());
        n->Kind = TKind::Field;
        n->A = ds;
        n->B = field;
        return n;
    }
    std::unique_ptr<TReportNode> parseIdentifier()
    {
        const qsizetype start = FPos;
        while (FPos < FText.size() && (FText.at(FPos).isLetterOrNumber() || FText.at(FPos) == u'_'))
            ++FPos;
        // QString::toUpper ignores the locale, so "line" becomes LINE; Turkish rules would give a
        // dotted capital that matches no name.
        const QString word = FText.mid(start, FPos - start).toUpper();
        auto n = std::make_unique<TReportNode>();
        if (word == QLatin1String("TRUE") || word == QLatin1String("FALSE"))
            return constant(word == QLatin1String("TRUE"));
        skipSpace();
        const bool call = FPos < FText.size() && FText.at(FPos) == u'(';
        // These three are values, not calls: followed by a parenthesis they fall through and are
        // reported as unknown names.
        if (!call) {
            if (word == QLatin1String("PAGE")) {
                n->Kind = TKind::Page;
                return n;
            }
            if (word == QLatin1String("TOTALPAGES")) {
                n->Kind = TKind::TotalPages;
                // Noted on the expression being compiled, even when the word stands inside an
                // aggregate's argument.
                FOut.FTotalPages = true;
                return n;
            }
            if (word == QLatin1String("LINE")) {
                n->Kind = TKind::Line;
                return n;
            }
        }
        // The position in this list is cast to TReportAggregate during evaluation, so the order
        // must stay that of the enum.
        static const QStringList aggregates = {QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("AVG"),
                                               QStringLiteral("MIN"), QStringLiteral("MAX")};
        // Each name with the exact number of arguments it takes. evaluate indexes the arguments
        // without a check and relies on this table. DATE and NOW need none and may be written
        // without parentheses.
        static const QHash<QString, int> functions = {
            {QStringLiteral("LEFT"), 2},        {QStringLiteral("RIGHT"), 2},   {QStringLiteral("COPY"), 3},
            {QStringLiteral("LENGTH"), 1},      {QStringLiteral("POS"), 2},     {QStringLiteral("TRIM"), 1},
            {QStringLiteral("UPPERCASE"), 1},   {QStringLiteral("LOWERCASE"), 1}, {QStringLiteral("IIF"), 3},
            {QStringLiteral("FORMATFLOAT"), 2}, {QStringLiteral("FORMATDATETIME"), 2}, {QStringLiteral("STR"), 1},
            {QStringLiteral("DATE"), 0},        {QStringLiteral("NOW"), 0}};
        const int agg = int(aggregates.indexOf(word));
        if (agg < 0 && !functions.contains(word))
            fail(QStringLiteral("bilinmeyen ad: ") + FText.mid(start, FPos - start));
        std::vector<std::unique_ptr<TReportNode>> args;
        if (call) {
            ++FPos;
            if (!take(u")")) {
                do {
                    args.push_back(parseOr());
                } while (take(u","));
                if (!take(u")"))
                    fail(QStringLiteral("')' eksik"));
            }
        }
        if (agg >= 0) {
            // The argument is evaluated once a row by the aggregate's owner.
            if (args.size() > 1 || (args.empty() && agg != int(TReportAggregate::Count)))
                fail(QStringLiteral("%1 bir değer ister").arg(word));
            n->Kind = TKind::Aggregate;
            n->A = agg;
            FOut.FAggregate = true;
            if (!args.empty()) {
                n->Argument = std::make_unique<TReportExpression>();
                // The argument gets only its tree; flags found while parsing it were set on the
                // outer expression.
                n->Argument->FRoot = std::move(args.front());
            }
            return over(std::move(n));
        }
        // Also catches a function name written without parentheses when it needs arguments, since
        // args is then empty.
        if (int(args.size()) != functions.value(word))
            fail(QStringLiteral("%1 %2 değer ister").arg(word).arg(functions.value(word)));
        n->Kind = TKind::Function;
        n->Name = word;
        n->Args = std::move(args);
        return over(std::move(n));
    }

    const QString &FText;
    const IReportNames &FNames;
    TReportExpression &FOut;
    qsizetype FPos = 0;
    int FDepth = 0;
};

namespace {

QVariant evaluate(const TReportNode &n, IReportValues &aValues);

QVariant function(const TReportNode &n, IReportValues &aValues)
{
    // Arguments are evaluated on demand, so IIF computes its condition and just the branch it
    // returns.
    auto arg = [&](int i) { return evaluate(*n.Args[std::size_t(i)], aValues); };
    const QString &f = n.Name;
    if (f == QLatin1String("IIF"))
        return ReportFormat::IsTrue(arg(0)) ? arg(1) : arg(2);
    if (f == QLatin1String("LEFT"))
        return asText(arg(0)).left(std::max(0, int(asNumber(arg(1)))));
    if (f == QLatin1String("RIGHT"))
        return asText(arg(0)).right(std::max(0, int(asNumber(arg(1)))));
    if (f == QLatin1String("COPY"))
        return asText(arg(0)).mid(std::max(0, int(asNumber(arg(1))) - 1), std::max(0, int(asNumber(arg(2)))));
    if (f == QLatin1String("LENGTH"))
        return qlonglong(asText(arg(0)).size());
    if (f == QLatin1String("POS"))
        return qlonglong(asText(arg(1)).indexOf(asText(arg(0))) + 1);
    if (f == QLatin1String("TRIM"))
        return asText(arg(0)).trimmed();
    if (f == QLatin1String("UPPERCASE"))
        return turkish().toUpper(asText(arg(0)));
    if (f == QLatin1String("LOWERCASE"))
        return turkish().toLower(asText(arg(0)));
    if (f == QLatin1String("FORMATFLOAT")) {
        // The format is the first argument and the value the second. Null stays null and prints
        // empty instead of as a zero.
        const QVariant v = arg(1);
        return v.isNull() ? QVariant() : QVariant(ReportFormat::Number(asNumber(v), asText(arg(0))));
    }
    if (f == QLatin1String("FORMATDATETIME"))
        return ReportFormat::Value(arg(1), asText(arg(0)));
    if (f == QLatin1String("STR"))
        return asText(arg(0));
    if (f == QLatin1String("DATE"))
        return QDate::currentDate();
    // Reached by any name not tested above: a function added to the parser's table needs its own
    // branch here, or it returns the current time.
    return QDateTime::currentDateTime(); // NOW
}

QVariant binaryValue(TOp aOp, const QVariant &a, const QVariant &b)
{
    switch (aOp) {
    case TOp::Add:
        if (isNumber(a) && isNumber(b)) {
            // Whole numbers are added as integers and stay whole; one double makes the result a
            // double.
            if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double)
                return a.toLongLong() + b.toLongLong();
            return a.toDouble() + b.toDouble();
        }
        // A null beside a number counts as nothing, so adding an empty field keeps the number
        // instead of turning the sum into text.
        if (a.isNull() && isNumber(b))
            return b;
        if (b.isNull() && isNumber(a))
            return a;
        // Anything else is joined as text: 'No ' + 5 gives "No 5", and two nulls give an empty
        // text.
        return asText(a) + asText(b);
    case TOp::Sub:
        // Integers stay integers here and in Mul; other operands go through asNumber, so a numeric
        // text can take part and null counts as 0.
        if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double && isNumber(a) && isNumber(b))
            return a.toLongLong() - b.toLongLong();
        return asNumber(a) - asNumber(b);
    case TOp::Mul:
        if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double && isNumber(a) && isNumber(b))
            return a.toLongLong() * b.toLongLong();
        return asNumber(a) * asNumber(b);
    case TOp::Div: {
        const double d = asNumber(b);
        if (d == 0.0)
            return QVariant(); // printed empty rather than breaking the whole report
        // Division always gives a double, also for whole numbers: 7 / 2 is 3.5.
        return asNumber(a) / d;
    }
    case TOp::Eq:
        return compare(a, b) == 0;
    case TOp::Ne:
        return compare(a, b) != 0;
    case TOp::Lt:
        return compare(a, b) < 0;
    case TOp::Gt:
        return compare(a, b) > 0;
    case TOp::Le:
        return compare(a, b) <= 0;
    case TOp::Ge:
        return compare(a, b) >= 0;
    case TOp::And:
        return ReportFormat::IsTrue(a) && ReportFormat::IsTrue(b);
    case TOp::Or:
        return ReportFormat::IsTrue(a) || ReportFormat::IsTrue(b);
    }
    return {};
}

QVariant evaluate(const TReportNode &n, IReportValues &aValues)
{
    switch (n.Kind) {
    case TKind::Const:
        return n.Value;
    case TKind::Variable:
        return aValues.Variable(n.A);
    case TKind::Field:
        return aValues.Field(n.A, n.B);
    case TKind::Page:
        return aValues.Page();
    case TKind::TotalPages:
        return aValues.TotalPages();
    case TKind::Line:
        return aValues.Line();
    case TKind::Negate: {
        const QVariant v = evaluate(*n.Args[0], aValues);
        // A whole number stays whole under the sign; anything else becomes a double.
        if (v.typeId() != QMetaType::Double && isNumber(v))
            return -v.toLongLong();
        return -asNumber(v);
    }
    case TKind::Not:
        return !ReportFormat::IsTrue(evaluate(*n.Args[0], aValues));
    case TKind::Binary: {
        // When the left side alone decides the result, the right side is not evaluated.
        if (n.Op == TOp::And && !ReportFormat::IsTrue(evaluate(*n.Args[0], aValues)))
            return false;
        if (n.Op == TOp::Or && ReportFormat::IsTrue(evaluate(*n.Args[0], aValues)))
            return true;
        return binaryValue(n.Op, evaluate(*n.Args[0], aValues), evaluate(*n.Args[1], aValues));
    }
    case TKind::Function:
        return function(n, aValues);
    case TKind::Aggregate:
        // The value comes from the owner of the rows; the argument passed along is null for a bare
        // COUNT.
        return aValues.Aggregate(TReportAggregate(n.A), n.Argument.get());
    }
    return {};
}

} // namespace

// These are defined here because the pointer to the tree can only be destroyed where TReportNode
// is a complete type.
TReportExpression::TReportExpression() = default;
TReportExpression::TReportExpression(TReportExpression &&) noexcept = default;
TReportExpression &TReportExpression::operator=(TReportExpression &&) noexcept = default;
TReportExpression::~TReportExpression() = default;

TReportExpression TReportExpression::Compile(const QString &aText, const IReportNames &aNames)
{
    TReportExpression e;
    // A blank text is no error: the expression stays without a root and evaluates to null.
    if (aText.trimmed().isEmpty())
        return e;
    // The parser writes its flags straight into e and returns the tree. If it throws, e is
    // discarded with them.
    TExpressionParser parser(aText, aNames, e);
    e.FRoot = parser.parseAll();
    return e;
}

QVariant TReportExpression::Evaluate(IReportValues &aValues) const
{
    return FRoot ? evaluate(*FRoot, aValues) : QVariant();
}

// --- memo texts -------------------------------------------------------------------

TReportText TReportText::Compile(const QString &aText, const IReportNames &aNames)
{
    TReportText t;
    QString literal;
    qsizetype i = 0;
    while (i < aText.size()) {
        const QChar c = aText.at(i);
        // A doubled bracket stands for a literal "["; this must be tested before a single one
        // opens an expression. A "]" outside an expression is ordinary text.
        if (c == u'[' && i + 1 < aText.size() && aText.at(i + 1) == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        // The expression runs to its matching ']', skipping quoted texts and braces.
        qsizetype j = i + 1;
        int depth = 1;
        bool quoted = false, braced = false;
        for (; j < aText.size(); ++j) {
            const QChar d = aText.at(j);
            // Inside quotes or braces a bracket does not count, so [{A]B}] and ['x]'] end at their
            // last bracket. A doubled quote closes and reopens the quoted state, which leaves the
            // result right.
            if (quoted) {
                quoted = d != u'\'';
            } else if (braced) {
                braced = d != u'}';
            } else if (d == u'\'') {
                quoted = true;
            } else if (d == u'{') {
                braced = true;
            } else if (d == u'[') {
                ++depth;
            } else if (d == u']' && --depth == 0) {
                break;
            }
        }
        if (j >= aText.size())
            throw Exception(QStringLiteral("Rapor ifadesi hatalı: %1\n']' eksik").arg(aText));
        if (!literal.isEmpty()) {
            // A part with a null expression is a literal; the methods below tell the two apart by
            // that alone.
            t.FParts.emplace_back(literal, nullptr);
            literal.clear();
        }
        // The text between the brackets is compiled without them. The shared pointer can be
        // copied, while the expression itself can only be moved.
        t.FParts.emplace_back(QString(), std::make_shared<TReportExpression>(
                                             TReportExpression::Compile(aText.mid(i + 1, j - i - 1), aNames)));
        i = j + 1;
    }
    if (!literal.isEmpty())
        t.FParts.emplace_back(literal, nullptr);
    return t;
}

QString TReportText::Evaluate(IReportValues &aValues, const QString &aFormat) const
{
    QString out;
    // One format serves all expressions of the text, whatever their types; ReportFormat::Value
    // ignores a format that does not suit the value.
    for (const auto &[literal, expression] : FParts)
        out += expression ? ReportFormat::Value(expression->Evaluate(aValues), aFormat) : literal;
    return out;
}

QVariant TReportText::SingleValue(IReportValues &aValues) const
{
    // Gives the value with its type, before any formatting; a text mixed with literals has no
    // single value and gives null.
    return IsSingleExpression() ? FParts.front().second->Evaluate(aValues) : QVariant();
}

bool TReportText::UsesTotalPages() const
{
    for (const auto &part : FParts)
        if (part.second && part.second->UsesTotalPages())
            return true;
    return false;
}

bool TReportText::IsConstant() const
{
    // A text without parts, compiled from an empty string, is constant as well.
    for (const auto &part : FParts)
        if (part.second)
            return false;
    return true;
}

// --- formats ----------------------------------------------------------------------

namespace ReportFormat {

QString Number(double aValue, const QString &aFormat)
{
    // Infinity and NaN print empty.
    if (!std::isfinite(aValue))
        return QString();
    // Text before the first and after the last pattern character stays as it is.
    qsizetype first = 0, last = aFormat.size() - 1;
    auto pattern = [](QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; };
    while (first < aFormat.size() && !pattern(aFormat.at(first)))
        ++first;
    while (last >= first && !pattern(aFormat.at(last)))
        --last;
    // Without a pattern character the format is plain text and is returned as it stands, without
    // the number.
    if (first > last)
        return aFormat;
    // For 1234.5 and "#,##0.00 TL" the core is "#,##0.00": two characters after the point give two
    // decimals, the comma before it turns grouping on, and the result is "1.234,50 TL".
    const QString core = aFormat.mid(first, last - first + 1);
    const qsizetype point = core.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(core.size() - point - 1);
    const bool grouping = core.left(point < 0 ? core.size() : point).contains(u',');
    // A copy, so the number options do not change the shared locale.
    QLocale locale = turkish();
    locale.setNumberOptions(grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString s = locale.toString(aValue, 'f', decimals);
    // Only zeros and separators are left behind the sign, as when -0.004 is rounded to two
    // decimals.
    if (s.startsWith(u'-') && s.mid(1).remove(u'0').remove(u',').remove(u'.').isEmpty())
        s.remove(0, 1); // no "-0,00"
    return aFormat.left(first) + s + aFormat.mid(last + 1);
}

QString Value(const QVariant &aValue, const QString &aFormat)
{
    if (aValue.isNull() || !aValue.isValid())
        return QString();
    switch (aValue.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // A numeric format is recognised by containing a 0; any other, such as a date pattern, is
        // ignored for numbers.
        if (!aFormat.isEmpty() && aFormat.contains(u'0'))
            return Number(aValue.toDouble(), aFormat);
        {
            // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as 0,3. Exponent notation
            // keeps its point.
            QString s = QString::number(aValue.toDouble(), 'g', 15);
            return s.contains(u'e') ? s : s.replace(u'.', u',');
        }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        if (!aFormat.isEmpty() && aFormat.contains(u'0'))
            return Number(aValue.toDouble(), aFormat);
        return aValue.toString();
    case QMetaType::QDate: {
        const QDate d = aValue.toDate();
        // The reverse of the rule for numbers: a format with a 0 is meant for numbers, so the date
        // falls back to its usual form.
        return turkish().toString(d, aFormat.isEmpty() || aFormat.contains(u'0') ? QStringLiteral("dd.MM.yyyy") : aFormat);
    }
    case QMetaType::QDateTime: {
        const QDateTime d = aValue.toDateTime();
        // Without a date format of its own, a time of exactly midnight is left out and only the
        // day is printed.
        if (aFormat.isEmpty() || aFormat.contains(u'0'))
            return turkish().toString(d, d.time() == QTime(0, 0) ? QStringLiteral("dd.MM.yyyy")
                                                                   : QStringLiteral("dd.MM.yyyy HH:mm"));
        return turkish().toString(d, aFormat);
    }
    case QMetaType::Bool:
        return aValue.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    default:
        return aValue.toString();
    }
}

// Null is false and a number is true unless it is zero. A text is false when it is empty, "0" or
// "false" in any case; it is not trimmed or read as a number.
bool IsTrue(const QVariant &aValue)
{
    if (aValue.isNull())
        return false;
    if (aValue.typeId() == QMetaType::Bool)
        return aValue.toBool();
    if (isNumber(aValue))
        return aValue.toDouble() != 0;
    const QString s = aValue.toString();
    return !s.isEmpty() && s != QLatin1String("0") && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

} // namespace ReportFormat
