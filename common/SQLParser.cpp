#include "common/SQLParser.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QChar CR = QLatin1Char('\r');
const QChar LF = QLatin1Char('\n');
const QString CRLF = QStringLiteral("\r\n");

// Before-set, after-set and blanks of the keyword tests.
const QString SetB = QStringLiteral("\t\n\r \")");
const QString SetD = QString(QChar(0)) + QStringLiteral("\t\n\r \"(-/;");
const QString SetW = QStringLiteral("\t\n\r ");
// Characters skipped before a condition or between names.
const QString SkipCond = QString(QChar(0)) + QStringLiteral("\t\n\r ;");
const QString SkipCondBack = QString(QChar(0)) + QStringLiteral("\t\n\r -;");
const QString SkipPlan = QString(QChar(0)) + QStringLiteral("\t\n\r \"-/;");
const QString SkipLead = QString(QChar(0)) + QStringLiteral("\t\n\r (;");
const QString Squeeze = QString(QChar(0)) + QStringLiteral("\t\n\r -/;");

bool inSet(QChar c, const QString &set) { return set.contains(c); }

QChar upperAZ(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
}

QString trimmed(const QString &s)
{
    int b = 0, e = int(s.size());
    while (b < e && s.at(b).unicode() <= 32) ++b;
    while (e > b && s.at(e - 1).unicode() <= 32) --e;
    return s.mid(b, e - b);
}

// Upper-cases a to z unless the text starts with a quoted name.
QString upperUnlessQuoted(const QString &s)
{
    return s.startsWith(QLatin1Char('"')) ? s : SqlText::UpperAZ(s);
}

} // namespace

namespace SqlText {

bool IsBlank(const QString &s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 32; });
}

QString UpperAZ(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = upperAZ(c);
    return r;
}

int WholeWordPos(const QString &word, const QString &text, int from, const QString &before, const QString &after)
{
    const int n = int(word.size());
    const int len = int(text.size());
    if (n == 0)
        return 0;
    for (int i = std::max(from, 1) - 1; i + n <= len; ++i) {
        bool same = true;
        for (int k = 0; k < n && same; ++k)
            same = upperAZ(text.at(i + k)) == upperAZ(word.at(k));
        if (!same)
            continue;
        if (i > 0 && !inSet(text.at(i - 1), before))
            continue;
        if (i + n < len && !inSet(text.at(i + n), after))
            continue;
        return i + 1;
    }
    return 0;
}

QString RemoveComments(const QString &s)
{
    QString out;
    out.reserve(s.size());
    const int len = int(s.size());
    QChar quote;
    for (int i = 0; i < len; ++i) {
        const QChar c = s.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('-') && i + 1 < len && s.at(i + 1) == QLatin1Char('-')) {
            while (i < len && s.at(i) != CR && s.at(i) != LF)
                ++i;
            if (i + 1 < len && s.at(i) == CR && s.at(i + 1) == LF)
                ++i;
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < len && s.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? len : int(end) + 1;
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

QString CountRowsSQL(const QString &statement)
{
    // The line breaks keep a trailing line comment from swallowing the
    // closing bracket.
    QString body = statement;
    while (!body.isEmpty() && (body.back().unicode() <= 32 || body.back() == QLatin1Char(';')))
        body.chop(1);
    return QStringLiteral("SELECT count(*) FROM (\r\n") + body + QStringLiteral("\r\n) AS q");
}

} // namespace SqlText

using namespace SqlText;

TSQLParser::TSQLParser() = default;

TSQLParser::TSQLParser(const QString &aSQLText)
{
    SetSQLText(aSQLText);
}

QChar TSQLParser::At(int pos) const
{
    return (pos >= 1 && pos <= FLen) ? FSQLText.at(pos - 1) : QChar(0);
}

void TSQLParser::SetSQLText(const QString &Value)
{
    FSQLText = Value;
    FTables.clear();
    FLen = int(Value.size());
    FFirstPos = SkipBlanksAndComments(1);
    DetermineKind();
}

// Skips blanks, opening brackets, semicolons and comments.
int TSQLParser::SkipBlanksAndComments(int pos) const
{
    for (;;) {
        while (pos <= FLen && inSet(At(pos), SkipLead))
            ++pos;
        if (At(pos) == QLatin1Char('-') && At(pos + 1) == QLatin1Char('-')) {
            while (pos <= FLen && At(pos) != LF && At(pos) != CR)
                ++pos;
        } else if (At(pos) == QLatin1Char('/') && At(pos + 1) == QLatin1Char('*')) {
            const qsizetype end = FSQLText.indexOf(QLatin1String("*/"), pos + 1);
            pos = end < 0 ? FLen + 1 : int(end) + 3;
        } else {
            return pos;
        }
    }
}

bool TSQLParser::IsKeywordAt(int pos, QLatin1StringView keyword) const
{
    const int n = int(keyword.size());
    if (pos <= 1 || pos + n > FLen || !inSet(At(pos - 1), SetB))
        return false;
    for (int i = 0; i < n; ++i)
        if (upperAZ(At(pos + i)) != QLatin1Char(keyword.at(i)))
            return false;
    return inSet(At(pos + n), SetD);
}

bool TSQLParser::IsTailKeywordAt(int pos) const
{
    return IsKeywordAt(pos, QLatin1StringView("LIMIT")) || IsKeywordAt(pos, QLatin1StringView("OFFSET"))
        || IsKeywordAt(pos, QLatin1StringView("FETCH"));
}

void TSQLParser::DetermineKind()
{
    // Everything before the first significant position is noise, so the
    // keyword there needs no particular character before it.
    const int p = FFirstPos;
    auto word = [this](int pos, const char *kw) {
        const QLatin1StringView k(kw);
        const int n = int(k.size());
        if (pos < 1 || pos + n - 1 > FLen)
            return false;
        for (int i = 0; i < n; ++i)
            if (upperAZ(At(pos + i)) != QLatin1Char(k.at(i)))
                return false;
        return pos + n > FLen || inSet(At(pos + n), SetD);
    };
    auto afterBlanks = [this](int pos) { return SkipBlanksAndComments(pos); };

    FSQLKind = skUnknown;
    if (word(p, "SELECT") || word(p, "MERGE"))
        FSQLKind = skSelect;
    else if (word(p, "UPDATE"))
        FSQLKind = skUpdate;
    else if (word(p, "DELETE"))
        FSQLKind = skDelete;
    else if (word(p, "INSERT"))
        FSQLKind = skInsert;
    else if (word(p, "EXECUTE") && word(afterBlanks(p + 7), "PROCEDURE"))
        FSQLKind = skExecuteProc;
    else if (word(p, "EXECUTE") && word(afterBlanks(p + 7), "BLOCK"))
        FSQLKind = skExecuteBlock;
    else if (word(p, "ALTER") || word(p, "CREATE") || word(p, "COMMENT") || word(p, "DROP")
             || word(p, "DECLARE") || word(p, "RECREATE")) {
        FSQLKind = skDDL;
    } else if (word(p, "SET")) {
        int q = p + 3;
        while (q <= FLen && inSet(At(q), SetW))
            ++q;
        if (q > p + 3 && word(q, "GENERATOR"))
            FSQLKind = skDDL;
    }
    FCanParamsCheck = FSQLKind != skDDL;
}

void TSQLParser::ScanText(int FromPosition, const TOnScanSQLText &Proc)
{
    if (!Proc)
        return;
    FState = sNormal;
    FResultPos = 0;
    FBracketOpenedBeforeScan = FBracketOpened;
    bool stop = false;
    for (FCurPos = std::max(FromPosition, 1); FCurPos <= FLen && !stop; ++FCurPos) {
        const QChar c = At(FCurPos);
        switch (c.unicode()) {
        case u'"':
            if (FState == sNormal)
                FState = sQuote;
            else if (FState == sQuote)
                FState = sNormal;
            break;
        case u'\'':
            if (FState == sNormal)
                FState = sQuoteSingle;
            else if (FState == sQuoteSingle)
                FState = sNormal;
            break;
        case u'(':
            if (FState == sNormal)
                ++FBracketOpened;
            break;
        case u')':
            if (FState == sNormal) {
                if (FScanInBrackets && FBracketOpened - 1 < FBracketOpenedBeforeScan) {
                    stop = true;
                    FResultPos = FCurPos;
                } else {
                    --FBracketOpened;
                }
            }
            break;
        case u'*':
            // "/*" inside a line comment is part of that comment.
            if (FState == sComment && At(FCurPos + 1) == QLatin1Char('/'))
                FState = sNormal;
            else if (FState == sNormal && At(FCurPos - 1) == QLatin1Char('/'))
                FState = sComment;
            break;
        case u'-':
            if (FState == sNormal && At(FCurPos + 1) == QLatin1Char('-'))
                FState = sFBComment;
            break;
        default:
            // A line comment ends at CR or LF; the line break itself is a
            // blank of the statement again.
            if (FState == sFBComment && (c == CR || c == LF))
                FState = sNormal;
            if (FState == sNormal) {
                Proc(FCurPos, stop);
                if (stop)
                    FResultPos = FCurPos;
            }
        }
    }
    // A line comment running to the end of the text ends there.
    if (FResultPos == 0 && (FState == sNormal || FState == sFBComment)) {
        FState = sNormal;
        stop = false;
        Proc(FLen, stop);
        if (stop)
            FResultPos = FLen;
    }
    FReserved = 0;
}

int TSQLParser::FindNth(int from, QLatin1StringView keyword, int n, bool depth0Only)
{
    FReserved = n;
    FReserved1 = 0;
    ScanText(from, [&](int pos, bool &stop) {
        if ((depth0Only && FBracketOpened != 0) || !IsKeywordAt(pos, keyword))
            return;
        ++FReserved1;
        stop = FReserved <= 0 || FReserved1 == FReserved;
    });
    return FResultPos;
}

int TSQLParser::FindKeyword(int from, QLatin1StringView keyword, bool depth0Only)
{
    return FindNth(from, keyword, 0, depth0Only);
}

// The first LIMIT, OFFSET or FETCH at depth 0 from `from`.
int TSQLParser::FindMainTail(int from)
{
    const bool inBrackets = FScanInBrackets;
    FScanInBrackets = false;
    ScanText(from, [&](int pos, bool &stop) { stop = FBracketOpened == 0 && IsTailKeywordAt(pos); });
    FScanInBrackets = inBrackets;
    return FResultPos;
}

// Start of a line comment that is still open at `to`, scanning from `from`.
int TSQLParser::LineCommentStartAtEnd(int from, int to) const
{
    TParserState st = sNormal;
    int start = 0;
    for (int i = from; i <= to; ++i) {
        const QChar c = At(i);
        if (st == sNormal) {
            if (c == QLatin1Char('\''))
                st = sQuoteSingle;
            else if (c == QLatin1Char('"'))
                st = sQuote;
            else if (c == QLatin1Char('-') && At(i + 1) == QLatin1Char('-')) {
                st = sFBComment;
                start = i;
            } else if (c == QLatin1Char('/') && At(i + 1) == QLatin1Char('*')) {
                st = sComment;
                ++i;
            }
        } else if (st == sQuoteSingle && c == QLatin1Char('\'')) {
            st = sNormal;
        } else if (st == sQuote && c == QLatin1Char('"')) {
            st = sNormal;
        } else if (st == sFBComment && (c == CR || c == LF)) {
            st = sNormal;
        } else if (st == sComment && c == QLatin1Char('*') && At(i + 1) == QLatin1Char('/')) {
            st = sNormal;
            ++i;
        }
    }
    return st == sFBComment ? start : 0;
}

// ---------------------------------------------------------------------------
// FROM and the field list

QPoint TSQLParser::DispositionMainFrom()
{
    FBracketOpened = 0;
    const int x = FindKeyword(FFirstPos, QLatin1StringView("FROM"), true);
    if (x == 0)
        return QPoint(0, 0);
    ScanText(x + 5, [&](int pos, bool &stop) {
        if (pos == FLen) {
            stop = true;
            return;
        }
        if (FBracketOpened > FBracketOpenedBeforeScan || !inSet(At(pos), SetW))
            return;
        const int k = pos + 1;
        const bool blankAfter =
            ((IsKeywordAt(k, QLatin1StringView("FOR")) && inSet(At(k + 3), SetW))
             || (IsKeywordAt(k, QLatin1StringView("GROUP")) && inSet(At(k + 5), SetW)));
        stop = blankAfter || IsKeywordAt(k, QLatin1StringView("HAVING")) || IsKeywordAt(k, QLatin1StringView("ORDER"))
            || IsKeywordAt(k, QLatin1StringView("PLAN")) || IsKeywordAt(k, QLatin1StringView("UNION"))
            || IsKeywordAt(k, QLatin1StringView("WHERE")) || IsTailKeywordAt(k);
    });
    const int y = FResultPos != 0 ? FResultPos : FLen;
    return QPoint(x, y);
}

QString TSQLParser::MainFrom()
{
    const QPoint p = DispositionMainFrom();
    if (p.x() == 0)
        return {};
    const int from = p.x() + 5;
    const int to = p.y() >= FLen ? FLen : p.y() - 1;
    return FSQLText.mid(from - 1, std::max(0, to - from + 1));
}

QString TSQLParser::GetFieldsClause()
{
    if (FSQLKind != skSelect)
        return {};
    const int x = DispositionMainFrom().x();
    const int from = FFirstPos + 6;
    const int to = x == 0 ? FLen : x - 1;
    QString s = FSQLText.mid(from - 1, std::max(0, to - from + 1));
    int b = 0, e = int(s.size());
    while (b < e && inSet(s.at(b), SetW)) ++b;
    while (e > b && inSet(s.at(e - 1), SetW)) --e;
    return s.mid(b, e - b);
}

QString TSQLParser::SetFieldsClause(const QString &NewFields)
{
    if (FSQLKind != skSelect)
        return FSQLText;
    const int x = DispositionMainFrom().x();
    QString r = FSQLText.left(FFirstPos + 5) + CRLF + NewFields + CRLF;
    if (x > 0)
        r += FSQLText.mid(x - 1);
    return r;
}

// ---------------------------------------------------------------------------
// ORDER BY and GROUP BY

QString TSQLParser::OrderText(int &StartPos, int &EndPos)
{
    StartPos = 0;
    EndPos = 0;
    FBracketOpened = 0;
    const int order = FindKeyword(FFirstPos, QLatin1StringView("ORDER"), true);
    if (order == 0)
        return {};
    StartPos = order;
    const int by = FindKeyword(order + 5, QLatin1StringView("BY"), false);
    if (by == 0)
        return {};
    const int tail = FindMainTail(by + 2);
    EndPos = tail != 0 ? tail - 1 : FLen;
    return FSQLText.mid(by + 1, std::max(0, EndPos - by - 1));
}

QString TSQLParser::OrderClause()
{
    int s = 0, e = 0;
    return OrderText(s, e);
}

QString TSQLParser::SetOrderClause(const QString &Value)
{
    int s = 0, e = 0;
    OrderText(s, e);
    if (s != 0) {
        // Text after the ORDER BY list (a row limit) stays.
        const QString tail = (e > 0 && e < FLen) ? FSQLText.mid(e) : QString();
        const QString before = FSQLText.left(s - 1);
        if (IsBlank(Value))
            return before + tail;
        QString r = before + (before.endsWith(LF) ? QString() : CRLF) + QStringLiteral("ORDER BY ") + Value;
        if (!tail.isEmpty())
            r += CRLF + tail;
        return r;
    }
    if (IsBlank(Value))
        return FSQLText;
    FBracketOpened = 0;
    const int tail = FindMainTail(FFirstPos);
    if (tail != 0)
        return trimmed(FSQLText.left(tail - 1)) + CRLF + QStringLiteral("ORDER BY ") + Value + CRLF
            + FSQLText.mid(tail - 1);
    return trimmed(FSQLText) + CRLF + QStringLiteral("ORDER BY ") + Value;
}

QList<QVariantList> TSQLParser::GetOrderInfo()
{
    const QStringList items =
        trimmed(RemoveComments(OrderClause())).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<QVariantList> rows;
    for (QString item : items) {
        QVariantList row{QVariant(), QVariant(), QVariant()};
        item = trimmed(item);
        const QStringList parts = item.split(QLatin1Char('.'), Qt::SkipEmptyParts);
        if (parts.size() >= 2)
            item = upperUnlessQuoted(parts.at(0)) + QLatin1Char('.') + upperUnlessQuoted(trimmed(parts.at(1)));
        if (std::all_of(item.begin(), item.end(), [](QChar c) { return inSet(c, SetD); })) {
            rows.append(row);
            continue;
        }
        const int nulls = WholeWordPos(QStringLiteral("NULLS"), item, 1, SetB, SetD);
        if (nulls == 0) {
            row[2] = false;
        } else {
            int q = nulls + 5;
            while (q <= item.size() && inSet(item.at(q - 1), SetD))
                ++q;
            if (q < item.size())
                row[2] = item.at(q - 1) == QLatin1Char('F') || item.at(q - 1) == QLatin1Char('f');
            item = item.left(nulls - 1);
        }
        int desc = WholeWordPos(QStringLiteral("DESC"), item, 1, SetB, SetD);
        if (desc == 0)
            desc = WholeWordPos(QStringLiteral("DESCENDING"), item, 1, SetB, SetD);
        if (desc != 0) {
            row[1] = false;
            item = item.left(desc - 1);
        } else {
            row[1] = true;
            int asc = WholeWordPos(QStringLiteral("ASC"), item, 1, SetB, SetD);
            if (asc == 0)
                asc = WholeWordPos(QStringLiteral("ASCENDING"), item, 1, SetB, SetD);
            if (asc != 0)
                item = item.left(asc - 1);
        }
        const int collate = WholeWordPos(QStringLiteral("COLLATE"), item, 1, SetB, SetD);
        if (collate != 0)
            item = item.left(collate - 1);
        row[0] = trimmed(item);
        rows.append(row);
    }
    return rows;
}

QString TSQLParser::GroupByText(int &StartPos, int &EndPos)
{
    StartPos = 0;
    EndPos = 0;
    FBracketOpened = 0;
    const int group = FindKeyword(FFirstPos, QLatin1StringView("GROUP"), true);
    if (group == 0)
        return {};
    StartPos = group;
    const int by = FindKeyword(group + 5, QLatin1StringView("BY"), false);
    if (by == 0)
        return {};
    int end = FindKeyword(group, QLatin1StringView("HAVING"), false);
    if (end == 0)
        end = FindKeyword(group, QLatin1StringView("PLAN"), false);
    if (end == 0)
        end = FindKeyword(group, QLatin1StringView("ORDER"), false);
    if (end == 0) {
        FBracketOpened = 0;
        end = FindMainTail(group);
    }
    EndPos = end != 0 ? end - 1 : FLen;
    return FSQLText.mid(by + 1, std::max(0, EndPos - by - 1));
}

QString TSQLParser::GroupByClause()
{
    int s = 0, e = 0;
    return GroupByText(s, e);
}

QString TSQLParser::SetGroupClause(const QString &Value)
{
    int s = 0, e = 0;
    GroupByText(s, e);
    if (s != 0) {
        const QString before = FSQLText.left(s - 1);
        const QString after = FSQLText.mid(e);
        if (IsBlank(Value))
            return before + after;
        return before + (before.endsWith(LF) ? QString() : CRLF) + QStringLiteral("GROUP BY ") + Value + CRLF + after;
    }
    if (IsBlank(Value))
        return FSQLText;
    FBracketOpened = 0;
    int at = FindKeyword(FFirstPos, QLatin1StringView("HAVING"), false);
    if (at == 0)
        at = MainPlanKeywordPos();
    if (at == 0) {
        FBracketOpened = 0;
        at = FindKeyword(FFirstPos, QLatin1StringView("ORDER"), true);
    }
    if (at == 0) {
        FBracketOpened = 0;
        at = FindMainTail(FFirstPos);
    }
    if (at != 0)
        return trimmed(FSQLText.left(at - 1)) + CRLF + QStringLiteral("GROUP BY ") + Value + CRLF + FSQLText.mid(at - 1);
    return trimmed(FSQLText) + CRLF + QStringLiteral("GROUP BY ") + Value;
}

// ---------------------------------------------------------------------------
// WHERE

QString TSQLParser::WhereClause(int N, int &StartPos, int &EndPos)
{
    if (N < 0) {
        StartPos = 0;
        EndPos = 0;
        return {};
    }
    FBracketOpened = 0;
    const int where = FindNth(FFirstPos, QLatin1StringView("WHERE"), N, false);
    if (where == 0)
        return {};
    StartPos = where;
    FScanInBrackets = FBracketOpened > 0;
    int begin = where + 5;
    while (begin <= FLen && inSet(At(begin), SkipCond))
        ++begin;
    ScanText(begin, [&](int pos, bool &stop) {
        if (FBracketOpened > FBracketOpenedBeforeScan)
            return;
        stop = pos == FLen || IsKeywordAt(pos, QLatin1StringView("FOR")) || IsKeywordAt(pos, QLatin1StringView("GROUP"))
            || IsKeywordAt(pos, QLatin1StringView("HAVING")) || IsKeywordAt(pos, QLatin1StringView("ORDER"))
            || IsKeywordAt(pos, QLatin1StringView("PLAN")) || IsKeywordAt(pos, QLatin1StringView("START"))
            || IsKeywordAt(pos, QLatin1StringView("UNION")) || IsTailKeywordAt(pos);
    });
    if (FResultPos == 0) {
        StartPos = 0;
        return {};
    }
    auto back = [&](int e) {
        while (e >= begin && inSet(At(e), SkipCondBack))
            --e;
        return e;
    };
    int end = back(FResultPos == FLen ? FResultPos : FResultPos - 1);
    // A line comment at the end of the condition is not part of it: an edit
    // that appends to the condition must not land inside the comment.
    if (const int comment = LineCommentStartAtEnd(begin, end); comment != 0)
        end = back(comment - 1);
    EndPos = end;
    return FSQLText.mid(begin - 1, std::max(0, end - begin + 1));
}

QString TSQLParser::SetWhereClause(int N, const QString &Value)
{
    int s = 0, e = 0;
    WhereClause(N, s, e);
    if (s == 0)
        return FSQLText;
    const QString before = FSQLText.left(s - 1);
    const QString after = FSQLText.mid(e);
    if (IsBlank(Value))
        return before + CRLF + after;
    return before + (before.endsWith(LF) ? QString() : CRLF) + QStringLiteral("WHERE ") + Value
        + (after.startsWith(CR) ? QString() : CRLF) + after;
}

int TSQLParser::MainWhereIndex()
{
    FScanInBrackets = false;
    FBracketOpened = 0;
    int from = 1;
    for (int count = 1;; ++count) {
        const int p = FindKeyword(from, QLatin1StringView("WHERE"), false);
        if (p == 0)
            return -1;
        if (FBracketOpened == 0)
            return count;
        from = p + 5;
    }
}

int TSQLParser::WhereCount()
{
    FScanInBrackets = false;
    FBracketOpened = 0;
    int count = 0;
    for (int from = 1;; ++count) {
        const int p = FindKeyword(from, QLatin1StringView("WHERE"), false);
        if (p == 0)
            return count;
        from = p + 5;
    }
}

QString TSQLParser::MainWhereClause(int &StartPos, int &EndPos)
{
    const int n = MainWhereIndex();
    if (n < 0)
        return {};
    return WhereClause(n, StartPos, EndPos);
}

QString TSQLParser::SetMainWhereClause(const QString &Value)
{
    const int n = MainWhereIndex();
    if (n > 0)
        return SetWhereClause(n, Value);
    return AddToMainWhere(Value, false);
}

QString TSQLParser::AddToMainWhere(const QString &NewClause, bool ForceCLRF)
{
    if (IsBlank(NewClause))
        return FSQLText;
    const QString f = ForceCLRF ? CRLF + QStringLiteral("    ") : QString();
    int s = 0, e = 0;
    MainWhereClause(s, e);
    if (s == 0) {
        const QPoint from = DispositionMainFrom();
        const int y = from.x() == 0 ? FLen : from.y();
        return FSQLText.left(y) + CRLF + QStringLiteral(" WHERE ") + f + NewClause + CRLF + FSQLText.mid(y);
    }
    return FSQLText.left(s + 4) + QStringLiteral("( ") + FSQLText.mid(s + 4, std::max(0, e - s - 4)) + f
        + QStringLiteral(" ) and ( ") + NewClause + QStringLiteral(" )") + f + FSQLText.mid(e);
}

// ---------------------------------------------------------------------------
// PLAN

int TSQLParser::PlanCount()
{
    FScanInBrackets = false;
    FBracketOpened = 0;
    int count = 0;
    for (int from = 1;; ++count) {
        const int p = FindKeyword(from, QLatin1StringView("PLAN"), false);
        if (p == 0)
            return count;
        from = p + 4;
    }
}

QString TSQLParser::PlanText(int N, int &StartPos, int &EndPos)
{
    if (N < 0) {
        StartPos = 0;
        return {};
    }
    FBracketOpened = 0;
    const int plan = FindNth(FFirstPos, QLatin1StringView("PLAN"), N, false);
    if (plan == 0)
        return {};
    FScanInBrackets = FBracketOpened > 0;
    int begin = plan + 4;
    while (begin <= FLen && inSet(At(begin), SkipPlan))
        ++begin;
    StartPos = begin;
    ScanText(begin, [&](int pos, bool &stop) {
        if (pos == FLen) {
            stop = true;
            return;
        }
        stop = FBracketOpened <= FBracketOpenedBeforeScan && inSet(At(pos), SetW)
            && IsKeywordAt(pos + 1, QLatin1StringView("ORDER"));
    });
    if (FResultPos == 0) {
        StartPos = 0;
        return {};
    }
    int end = FResultPos == FLen ? FResultPos : FResultPos - 1;
    while (end >= begin && inSet(At(end), SetD))
        --end;
    EndPos = end;
    return FSQLText.mid(begin - 1, std::max(0, end - begin + 1));
}

int TSQLParser::MainPlanIndex()
{
    FScanInBrackets = false;
    FBracketOpened = 0;
    int from = FFirstPos;
    for (int count = 1;; ++count) {
        const int p = FindKeyword(from, QLatin1StringView("PLAN"), false);
        if (p == 0)
            return -1;
        if (FBracketOpened == 0)
            return count;
        from = p + 4;
    }
}

int TSQLParser::MainPlanKeywordPos()
{
    const int n = MainPlanIndex();
    if (n < 0)
        return 0;
    FBracketOpened = 0;
    return FindNth(FFirstPos, QLatin1StringView("PLAN"), n, false);
}

QString TSQLParser::MainPlanText(int &StartPos, int &EndPos)
{
    const int n = MainPlanIndex();
    if (n < 0)
        return {};
    return PlanText(n, StartPos, EndPos);
}

QString TSQLParser::GetMainPlan()
{
    int s = 0, e = 0;
    return MainPlanText(s, e);
}

QString TSQLParser::SetMainPlan(const QString &Text)
{
    int s = 0, e = 0;
    MainPlanText(s, e);
    if (s == 0) {
        if (IsBlank(Text))
            return FSQLText;
        int os = 0, oe = 0;
        OrderText(os, oe);
        if (os != 0) {
            const QString before = FSQLText.left(os - 1);
            return before + (before.endsWith(LF) ? QString() : CRLF) + QStringLiteral("PLAN ") + Text + CRLF
                + FSQLText.mid(os - 1);
        }
        return FSQLText + (FSQLText.endsWith(LF) ? QString() : CRLF) + QStringLiteral("PLAN ") + Text;
    }
    if (IsBlank(Text))
        return FSQLText.left(MainPlanKeywordPos() - 1) + FSQLText.mid(e);
    return FSQLText.left(s - 1) + Text + FSQLText.mid(e);
}

// ---------------------------------------------------------------------------
// Counting and tables

QString TSQLParser::RecCountSQLText()
{
    if (FSQLKind != skSelect)
        return {};
    return CountRowsSQL(FSQLText);
}

QString TSQLParser::ReadName(int &pos) const
{
    pos = SkipBlanksAndComments(pos);
    QString name;
    bool quoted = false;
    while (pos <= FLen) {
        const QChar c = At(pos);
        if (quoted) {
            name += c;
            ++pos;
            if (c == QLatin1Char('"'))
                break;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            name += c;
            ++pos;
        } else if (inSet(c, SetD)) {
            break;
        } else {
            name += c;
            ++pos;
        }
    }
    return name;
}

QString TSQLParser::ModifiedTables()
{
    const QString unknown = QStringLiteral("Unknown");
    auto nameAndAlias = [this](int pos, const QString &stopWord) {
        const QString name = ReadName(pos);
        const QString next = ReadName(pos);
        if (next.isEmpty() || UpperAZ(next) == stopWord)
            return name;
        return name + QLatin1Char(' ') + next;
    };
    switch (FSQLKind) {
    case skUpdate:
        return nameAndAlias(FFirstPos + 6, QStringLiteral("SET"));
    case skInsert: {
        FBracketOpened = 0;
        const int into = FindKeyword(FFirstPos + 7, QLatin1StringView("INTO"), false);
        if (into == 0)
            return unknown;
        int pos = into + 4;
        return ReadName(pos);
    }
    case skDelete: {
        FBracketOpened = 0;
        const int from = FindKeyword(FFirstPos, QLatin1StringView("FROM"), false);
        if (from == 0)
            return unknown;
        return nameAndAlias(from + 4, QStringLiteral("WHERE"));
    }
    default:
        return {};
    }
}

const QStringList &TSQLParser::GetAllTables(bool WithSP)
{
    if (!FTables.isEmpty())
        return FTables;
    if (FSQLKind != skSelect) {
        const QString modified = ModifiedTables();
        if (!modified.isEmpty())
            FTables = modified.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
        return FTables;
    }
    QString from = MainFrom();
    if (from.isEmpty())
        return FTables;
    from = RemoveComments(from);

    // Blanks, comment marks and semicolons outside quoted names become one space.
    QString s;
    bool quoted = false;
    for (const QChar c : std::as_const(from)) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && inSet(c, Squeeze)) {
            if (!s.isEmpty() && !s.endsWith(QLatin1Char(' ')))
                s += QLatin1Char(' ');
        } else {
            s += c;
        }
    }
    if (s.endsWith(QLatin1Char(' ')))
        s.chop(1);

    // Joins become list items; their ON conditions go.
    const int join = WholeWordPos(QStringLiteral("JOIN"), s, 1, SetB, SetD);
    if (join != 0) {
        s.replace(join - 1, 5, QStringLiteral(", "));
        for (const char *w : {" LEFT ", " RIGHT ", " FULL ", " INNER ", " OUTER "})
            s.replace(QLatin1String(w), QStringLiteral(" "), Qt::CaseInsensitive);
        s.replace(QLatin1String(" JOIN "), QStringLiteral(" , "), Qt::CaseInsensitive);
        for (int on = WholeWordPos(QStringLiteral("ON"), s, 1, SetB, SetD); on != 0;
             on = WholeWordPos(QStringLiteral("ON"), s, 1, SetB, SetD)) {
            const qsizetype comma = s.indexOf(QLatin1Char(','), on - 1);
            s.remove(on - 1, (comma < 0 ? s.size() : comma) - (on - 1));
        }
    }

    // Bracketed parts: derived tables and procedure calls.
    for (qsizetype open = s.indexOf(QLatin1Char('(')); open >= 0; open = s.indexOf(QLatin1Char('('))) {
        qsizetype close = -1;
        int depth = 0;
        for (qsizetype i = open; i < s.size(); ++i) {
            if (s.at(i) == QLatin1Char('('))
                ++depth;
            else if (s.at(i) == QLatin1Char(')') && --depth == 0) {
                close = i;
                break;
            }
        }
        if (close < 0)
            break;
        if (WithSP) {
            s.remove(open, close - open + 1);
        } else {
            const qsizetype prev = s.lastIndexOf(QLatin1Char(','), open);
            const qsizetype next = s.indexOf(QLatin1Char(','), close);
            const qsizetype b = prev < 0 ? 0 : prev + 1;
            const qsizetype e = next < 0 ? s.size() : next;
            s.remove(b, e - b);
        }
    }

    const QStringList items = s.split(QLatin1Char(','));
    for (const QString &raw : items) {
        const QString item = trimmed(raw);
        if (item.isEmpty())
            continue;
        const qsizetype q = item.indexOf(QLatin1Char('"'), 1);
        if (q < 0) {
            FTables.append(UpperAZ(item));
            continue;
        }
        QString before = item.left(q);
        QString after = item.mid(q);
        if (!item.startsWith(QLatin1Char('"')))
            before = UpperAZ(before);
        if (after.indexOf(QLatin1Char('"'), 1) < 0)
            after = UpperAZ(after);
        FTables.append(before + after);
    }
    return FTables;
}

// ---------------------------------------------------------------------------
// Sections

TSQLParser::TSQLSections TSQLParser::PosInSections(int Position)
{
    int endScan = 0;
    return PosInSections(1, Position, endScan);
}

TSQLParser::TSQLSections TSQLParser::PosInSections(int ScanFrom, int Position, int &EndScan)
{
    bool reached = false;
    return SectionsWalk(std::max(ScanFrom, 1), Position, EndScan, reached);
}

TSQLParser::TSQLSections TSQLParser::SectionsWalk(int from, int position, int &endScan, bool &reached)
{
    TSQLSections out;
    TParserState st = sNormal;
    // The statement's own first keyword and one that opens a bracket count too.
    auto keyword = [this](int pos, const char *kw) {
        const QLatin1StringView k(kw);
        if (IsKeywordAt(pos, k))
            return true;
        if (pos != 1 && At(pos - 1) != QLatin1Char('('))
            return false;
        const int n = int(k.size());
        if (pos + n > FLen)
            return false;
        for (int i = 0; i < n; ++i)
            if (upperAZ(At(pos + i)) != QLatin1Char(k.at(i)))
                return false;
        return inSet(At(pos + n), SetD);
    };
    for (int i = from; i <= FLen; ++i) {
        const QChar c = At(i);
        switch (c.unicode()) {
        case u'"':
            if (st == sNormal)
                st = sQuote;
            else if (st == sQuote)
                st = sNormal;
            break;
        case u'\'':
            if (st == sNormal)
                st = sQuoteSingle;
            else if (st == sQuoteSingle)
                st = sNormal;
            break;
        case u'(':
            if (st == sNormal) {
                int end = FLen + 1;
                bool inner = false;
                const TSQLSections nested = SectionsWalk(i + 1, position, end, inner);
                if (inner) {
                    out += nested;
                    reached = true;
                    return out;
                }
                i = end - 1;
                continue;
            }
            break;
        case u')':
            if (st == sNormal) {
                endScan = i + 1;
                if (i >= position)
                    reached = true;
                return out;
            }
            break;
        case u'*':
            if (st == sComment && At(i + 1) == QLatin1Char('/'))
                st = sNormal;
            else if (st == sNormal && At(i - 1) == QLatin1Char('/'))
                st = sComment;
            break;
        case u'-':
            if (st == sNormal && At(i + 1) == QLatin1Char('-'))
                st = sFBComment;
            break;
        default:
            if (st == sFBComment && (c == CR || c == LF))
                st = sNormal;
            if (keyword(i, "SELECT") || keyword(i, "MERGE"))
                out << stSelect << stFields;
            else if (keyword(i, "UPDATE"))
                out << stUpdate << stSet;
            else if (keyword(i, "DELETE"))
                out << stDelete << stFrom;
            else if (keyword(i, "INSERT"))
                out << stInsert << stFrom;
            else if (keyword(i, "EXECUTE"))
                out << stExecute << stFrom;
            else if (keyword(i, "FROM"))
                out << stFrom;
            else if (keyword(i, "WHERE"))
                out << stWhere;
            else if (keyword(i, "ORDER"))
                out << stOrderBy;
            else if (keyword(i, "PLAN"))
                out << stPlan;
            else if (keyword(i, "GROUP"))
                out << stGroupBy;
        }
        if (i >= position) {
            reached = true;
            return out;
        }
    }
    endScan = FLen + 1;
    return out;
}
