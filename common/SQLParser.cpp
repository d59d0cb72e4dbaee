/*
 * Locates the clauses of one SQL statement by scanning its text and builds changed copies of it.
 * SetSQLText stores the text, drops what was found in the previous one and determines the kind;
 * the readers then run ScanText with a callback that says where to stop. The scan leaves its
 * answer in FResultPos and the bracket depth in FBracketOpened, members shared by all searches, so
 * a method sets the depth and FScanInBrackets before it scans. Positions in the class count from 1
 * with 0 for "not found", while PieceAt counts from 0. The clause setters return the new statement
 * and leave FSQLText as it was.
 */
#include "common/SQLParser.h"

#include "common/ApplicationExceptions.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QChar CR = QLatin1Char('\r');
const QChar LF = QLatin1Char('\n');
const QString CRLF = QStringLiteral("\r\n");

// Before-set, after-set and blanks of the keyword tests.
const QString SetB = QStringLiteral("\t\n\r \")");
// What may follow a keyword is wider than what may precede it: WHERE(a=1) and FROM"Urun" count. An
// opening bracket is not in the before-set, so a keyword directly after one needs a test of its
// own, as in SectionsWalk.
const QString SetD = QString(QChar(0)) + QStringLiteral("\t\n\r \"(-/;");
const QString SetW = QStringLiteral("\t\n\r ");
// Characters skipped before a condition or between names.
const QString SkipCond = QString(QChar(0)) + QStringLiteral("\t\n\r ;");
const QString SkipCondBack = QString(QChar(0)) + QStringLiteral("\t\n\r -;");
const QString SkipPlan = QString(QChar(0)) + QStringLiteral("\t\n\r \"-/;");
// Holds the opening bracket, so that the first word of "(SELECT ..." is found.
const QString SkipLead = QString(QChar(0)) + QStringLiteral("\t\n\r (;");
const QString Squeeze = QString(QChar(0)) + QStringLiteral("\t\n\r -/;");

bool inSet(QChar c, const QString &set) { return set.contains(c); }

QChar upperAZ(QChar c)
{
    // Changes the 26 ASCII letters and nothing else. A full upper-casing would turn the dotless ı
    // into I, and a name such as lımıt would then match LIMIT.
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

// A character that continues an unquoted name ("$" does in PostgreSQL).
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The statement as a sub-select: `head`, then the statement in brackets. The
// line breaks keep a trailing line comment from swallowing the closing bracket.
QString subSelect(const QString &head, const QString &statement)
{
    // Trailing semicolons are cut along with the blanks, since one left before the closing bracket
    // would end the statement there.
    QString body = statement;
    while (!body.isEmpty() && (body.back().unicode() <= 32 || body.back() == QLatin1Char(';')))
        body.chop(1);
    return head + QStringLiteral("(\r\n") + body + QStringLiteral("\r\n) AS q");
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
    // Empty text is blank too. The clause setters use this to tell "remove the clause" from "write
    // it".
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 32; });
}

QString UpperAZ(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = upperAZ(c);
    return r;
}

// Returns a position from 1, or 0 when the word is not there or empty. The start and end of the
// text count as word limits: DESC in "AD DESC" is at 4, while DESC in "AD DESCENDING" is not found
// because an E follows. Quotes and comments have no meaning here.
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
    for (int i = 0; i < len;) {
        const TTextPiece piece = PieceAt(s, i);
        if (piece.Kind == TPieceKind::LineComment || piece.Kind == TPieceKind::BlockComment) {
            out += QLatin1Char(' ');
            // The line break after a line comment goes with it.
            int end = piece.End;
            if (piece.Kind == TPieceKind::LineComment && end < len)
                end += (s.at(end) == CR && end + 1 < len && s.at(end + 1) == LF) ? 2 : 1;
            i = end;
        } else {
            out += QStringView(s).mid(i, piece.End - i);
            i = piece.End;
        }
    }
    return out;
}

// The index i counts from 0, must be inside the text and must be where a piece begins, not the
// middle of a string. End is the index after the piece, so End + 1 is the next position counted
// from 1. In "a 'b''c' d" the piece at 2 has End 8. Closed is false when the text ends before the
// piece does.
TTextPiece PieceAt(const QString &s, int i)
{
    const int n = int(s.size());
    const QChar c = s.at(i);
    const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
    if (c == QLatin1Char('\'')) {
        // E'...' (any case) takes backslash escapes; a plain string does not.
        const bool escapes = i > 0 && (s.at(i - 1) == QLatin1Char('E') || s.at(i - 1) == QLatin1Char('e'))
            && (i < 2 || !isNameChar(s.at(i - 2)));
        for (int j = i + 1; j < n; ++j) {
            if (escapes && s.at(j) == QLatin1Char('\\')) {
                ++j;
            } else if (s.at(j) == QLatin1Char('\'')) {
                // Two quotes in a row are one quote of the content, so the string goes on.
                if (j + 1 < n && s.at(j + 1) == QLatin1Char('\'')) {
                    ++j;
                    continue;
                }
                return {escapes ? TPieceKind::EscapeString : TPieceKind::String, j + 1, true};
            }
        }
        return {escapes ? TPieceKind::EscapeString : TPieceKind::String, n, false};
    }
    if (c == QLatin1Char('"')) {
        // A doubled quote inside a name closes this piece and opens the next directly behind it,
        // so "a""b" is passed over as two adjacent pieces.
        const qsizetype close = s.indexOf(QLatin1Char('"'), i + 1);
        return {TPieceKind::QuotedName, close < 0 ? n : int(close) + 1, close >= 0};
    }
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
        int j = i + 2;
        while (j < n && s.at(j) != CR && s.at(j) != LF)
            ++j;
        return {TPieceKind::LineComment, j, j < n};
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
        int depth = 0;
        for (int j = i; j + 1 < n;) {
            if (s.at(j) == QLatin1Char('/') && s.at(j + 1) == QLatin1Char('*')) {
                ++depth;
                j += 2;
            } else if (s.at(j) == QLatin1Char('*') && s.at(j + 1) == QLatin1Char('/')) {
                j += 2;
                if (--depth == 0)
                    return {TPieceKind::BlockComment, j, true};
            } else {
                ++j;
            }
        }
        return {TPieceKind::BlockComment, n, false};
    }
    // $tag$ opens a string unless the dollar continues a name; "$1" is a
    // positional parameter, since a tag never begins with a digit.
    if (c == QLatin1Char('$') && (i == 0 || !isNameChar(s.at(i - 1)))) {
        int j = i + 1;
        if (j < n && (s.at(j).isLetter() || s.at(j) == QLatin1Char('_'))) {
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')))
                ++j;
        }
        if (j < n && s.at(j) == QLatin1Char('$')) {
            // The tag includes both dollar signs, so the shortest one is "$$". Only exactly the
            // same tag closes the string; quotes and other tags inside it are content.
            const QStringView tag = QStringView(s).mid(i, j - i + 1);
            const qsizetype close = QStringView(s).indexOf(tag, j + 1);
            return {TPieceKind::DollarString, close < 0 ? n : int(close + tag.size()), close >= 0};
        }
    }
    // Plain SQL comes back one character at a time, so a caller that steps from piece to piece
    // sees every position where a keyword may begin.
    return {TPieceKind::Sql, i + 1, true};
}

QString CountRowsSQL(const QString &statement)
{
    return subSelect(QStringLiteral("SELECT count(*) FROM "), statement);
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
    // Positions outside the text read as NUL, so the callers can look one character ahead or
    // behind without a check of their own.
    return (pos >= 1 && pos <= FLen) ? FSQLText.at(pos - 1) : QChar(0);
}

void TSQLParser::SetSQLText(const QString &Value)
{
    // The query wrapper hands its text over for every question: the same text
    // keeps what was already found in it.
    if (Value.size() == FSQLText.size() && Value == FSQLText)
        return;
    // The order matters: the lists and FSetOperationPos belong to the old text and must go, FLen
    // must be right before SkipBlanksAndComments reads through At, and DetermineKind starts from
    // FFirstPos.
    FSQLText = Value;
    FTables.clear();
    FOccurrencesRead = false;
    FWheres.clear();
    FPlans.clear();
    FSetOperationPos = 0;
    FLen = int(Value.size());
    FLeadingBrackets = 0;
    FFirstPos = SkipBlanksAndComments(1, &FLeadingBrackets);
    DetermineKind();
}

// Skips blanks, opening brackets, semicolons and comments; counts the brackets.
int TSQLParser::SkipBlanksAndComments(int pos, int *brackets) const
{
    for (;;) {
        while (pos <= FLen && inSet(At(pos), SkipLead)) {
            if (brackets && At(pos) == QLatin1Char('('))
                ++*brackets;
            ++pos;
        }
        if (pos > FLen)
            return pos;
        const TTextPiece piece = PieceAt(FSQLText, pos - 1);
        if (piece.Kind != TPieceKind::LineComment && piece.Kind != TPieceKind::BlockComment)
            return pos;
        pos = piece.End + 1;
    }
}

bool TSQLParser::IsKeywordAt(int pos, QLatin1StringView keyword) const
{
    // A keyword counts only with a character on both sides of it inside the text, so position 1
    // does not match and neither does a word that ends the text. Methods that must see the
    // statement's first word compare it themselves.
    const int n = int(keyword.size());
    if (pos <= 1 || pos + n > FLen || !inSet(At(pos - 1), SetB))
        return false;
    for (int i = 0; i < n; ++i)
        if (upperAZ(At(pos + i)) != QLatin1Char(keyword.at(i)))
            return false;
    return inSet(At(pos + n), SetD);
}

// A clause that follows ORDER BY: the row limit or the locking clause (FOR
// UPDATE, FOR SHARE, ...; at depth 0 of a query FOR begins nothing else).
bool TSQLParser::IsTailKeywordAt(int pos) const
{
    return IsKeywordAt(pos, QLatin1StringView("LIMIT")) || IsKeywordAt(pos, QLatin1StringView("OFFSET"))
        || IsKeywordAt(pos, QLatin1StringView("FETCH")) || IsKeywordAt(pos, QLatin1StringView("FOR"));
}

// Besides the tail, what ends a FROM list or a WHERE condition.
bool TSQLParser::IsClauseEndAt(int pos) const
{
    return IsTailKeywordAt(pos) || IsKeywordAt(pos, QLatin1StringView("WINDOW"))
        || IsKeywordAt(pos, QLatin1StringView("RETURNING")) || IsSetOperationAt(pos);
}

bool TSQLParser::IsSetOperationAt(int pos) const
{
    return IsKeywordAt(pos, QLatin1StringView("UNION")) || IsKeywordAt(pos, QLatin1StringView("INTERSECT"))
        || IsKeywordAt(pos, QLatin1StringView("EXCEPT"));
}

void TSQLParser::DetermineKind()
{
    // Unlike IsKeywordAt, this asks nothing of the character before the word and accepts the end
    // of the text after it, which the first word of a statement needs.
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

    // WITH's list of named sub-queries lies in brackets; the main statement
    // is the first statement keyword after it at depth 0.
    FStatementPos = FFirstPos;
    if (word(FFirstPos, "WITH")) {
        // The search starts after the four letters of WITH. In "WITH t AS (SELECT 1 FROM a) UPDATE
        // b SET c=1" the SELECT at 12 is at depth 1 and is passed over; UPDATE at 29 sets the
        // kind. If no statement keyword follows, the position stays on WITH and the kind is
        // skUnknown.
        const int main = FindAtDepth0(FFirstPos + 4, [this](int pos) {
            for (const char *kw : {"SELECT", "UPDATE", "DELETE", "INSERT", "MERGE", "VALUES"})
                if (IsKeywordAt(pos, QLatin1StringView(kw)))
                    return true;
            return false;
        });
        if (main != 0)
            FStatementPos = main;
    }
    // Everything before the statement's position is noise, so the keyword
    // there needs no particular character before it.
    const int p = FStatementPos;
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
        // Of the SET statements only SET GENERATOR counts as DDL; the others stay skUnknown.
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
    // FBracketOpened is not reset here: the caller decides what depth the start has, and a second
    // scan can go on with the depth the first one ended in. FromPosition must not lie inside a
    // string or comment, or the quotes would be paired wrongly.
    FState = sNormal;
    FResultPos = 0;
    FBracketOpenedBeforeScan = FBracketOpened;
    bool stop = false;
    for (FCurPos = std::max(FromPosition, 1); FCurPos <= FLen && !stop;) {
        const QChar c = At(FCurPos);
        if (c == QLatin1Char('(')) {
            ++FBracketOpened;
        } else if (c == QLatin1Char(')')) {
            // With FScanInBrackets set, the bracket that closes the part the scan began in ends
            // the search, and its position is the result. This keeps the condition of a sub-select
            // from running on into the outer statement.
            if (FScanInBrackets && FBracketOpened - 1 < FBracketOpenedBeforeScan) {
                stop = true;
                FResultPos = FCurPos;
            } else {
                --FBracketOpened;
            }
        } else {
            // Strings, quoted names and comments are passed over whole; the
            // callback is never asked inside them.
            const TTextPiece piece = PieceAt(FSQLText, FCurPos - 1);
            switch (piece.Kind) {
            case TPieceKind::Sql:
                if (c != QLatin1Char('*') && c != QLatin1Char('-')) {
                    Proc(FCurPos, stop);
                    if (stop)
                        FResultPos = FCurPos;
                }
                break;
            case TPieceKind::QuotedName:
                FState = sQuote;
                break;
            case TPieceKind::LineComment:
                FState = sFBComment;
                break;
            case TPieceKind::BlockComment:
                FState = sComment;
                break;
            default:
                FState = sQuoteSingle;
            }
            if (piece.Kind != TPieceKind::Sql) {
                // An unclosed string, quoted name or block comment leaves FState set, so the
                // closing call after the loop is left out and the result stays 0. No clause is
                // reported from a text whose end cannot be read.
                if (!piece.Closed) {
                    FCurPos = FLen + 1;
                    break;
                }
                // A line comment ends before its line break, which is a
                // blank of the statement again.
                FState = sNormal;
                FCurPos = piece.End + 1;
                continue;
            }
        }
        ++FCurPos;
    }
    // A line comment running to the end of the text ends there.
    if (FResultPos == 0 && (FState == sNormal || FState == sFBComment)) {
        FState = sNormal;
        stop = false;
        // The callback gets the last position here even when the text ends in a bracket, string or
        // comment, so a callback can test pos == FLen to recognise the end. It may be asked there
        // twice; keyword tests are false at FLen, so no occurrence is counted double.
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
    // With n of 0 or less the first occurrence stops the scan, otherwise the n-th. Depth 0 is
    // relative to the value FBracketOpened had when the caller started, so it has to be set before
    // a search with depth0Only.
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

// The first position from `from` at depth 0 where `test` holds, 0 when none.
int TSQLParser::FindAtDepth0(int from, const std::function<bool(int)> &test)
{
    // FScanInBrackets may still be set from reading a bracketed WHERE or PLAN; it is put aside for
    // this search and restored. The depth starts at 0 whatever it was, so `from` must lie outside
    // every bracket that is to count.
    const bool inBrackets = FScanInBrackets;
    FScanInBrackets = false;
    FBracketOpened = 0;
    ScanText(from, [&](int pos, bool &stop) { stop = FBracketOpened == 0 && test(pos); });
    FScanInBrackets = inBrackets;
    return FResultPos;
}

// The first LIMIT, OFFSET, FETCH or FOR at depth 0 from `from`.
int TSQLParser::FindMainTail(int from)
{
    return FindAtDepth0(from, [this](int pos) { return IsTailKeywordAt(pos); });
}

// One pass for every WHERE and PLAN and the first set operation at depth 0.
void TSQLParser::ReadOccurrences()
{
    if (FOccurrencesRead)
        return;
    FOccurrencesRead = true;
    // Runs once for each text. The scan starts at 1 and so counts leading brackets in the stored
    // depths, which is why WhereClause and PlanText subtract FLeadingBrackets. The lists are in
    // text order, and the number N of a clause is its place there.
    const bool inBrackets = FScanInBrackets;
    FScanInBrackets = false;
    FBracketOpened = 0;
    ScanText(1, [this](int pos, bool &) {
        if (IsKeywordAt(pos, QLatin1StringView("WHERE")))
            FWheres.append({pos, FBracketOpened});
        else if (IsKeywordAt(pos, QLatin1StringView("PLAN")))
            FPlans.append({pos, FBracketOpened});
        else if (FSetOperationPos == 0 && FBracketOpened == 0 && IsSetOperationAt(pos))
            FSetOperationPos = pos;
    });
    FScanInBrackets = inBrackets;
}

void TSQLParser::RefuseUnlessKind(std::initializer_list<TSQLKind> kinds, const QString &clause) const
{
    // Callers ask this only when there is text to insert, so removing a clause with a blank value
    // does not raise.
    if (std::find(kinds.begin(), kinds.end(), FSQLKind) == kinds.end())
        throw Exception(QStringLiteral("%1 bu tür bir SQL cümlesine eklenemez.").arg(clause));
}

// Start of a line comment that is still open at `to`, scanning from `from`.
int TSQLParser::LineCommentStartAtEnd(int from, int to) const
{
    for (int i = from; i <= to;) {
        const TTextPiece piece = PieceAt(FSQLText, i - 1);
        // End counted from 0 past the piece equals the piece's last position counted from 1, so
        // this asks whether the comment covers `to`. Going piece by piece keeps "--" inside a
        // string from being taken for a comment.
        if (piece.Kind == TPieceKind::LineComment && piece.End >= to)
            return i;
        i = piece.End + 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// FROM and the field list

QPoint TSQLParser::DispositionMainFrom()
{
    // The search starts behind the leading brackets, so the statement's own level is 0 even when
    // it is wrapped in brackets. The FROM of EXTRACT(YEAR FROM d) in the field list is at depth 1
    // and is not taken.
    FBracketOpened = 0;
    const int x = FindKeyword(FFirstPos, QLatin1StringView("FROM"), true);
    if (x == 0)
        return QPoint(0, 0);
    ScanText(x + 5, [&](int pos, bool &stop) {
        if (pos == FLen) {
            stop = true;
            return;
        }
        // Asked only at a blank of the list's own level: the WHERE of a derived table lies deeper
        // and does not end the list. The result is the blank before the next clause.
        if (FBracketOpened > FBracketOpenedBeforeScan || !inSet(At(pos), SetW))
            return;
        const int k = pos + 1;
        const bool blankAfter =
            ((IsKeywordAt(k, QLatin1StringView("FOR")) && inSet(At(k + 3), SetW))
             || (IsKeywordAt(k, QLatin1StringView("GROUP")) && inSet(At(k + 5), SetW)));
        stop = blankAfter || IsKeywordAt(k, QLatin1StringView("HAVING")) || IsKeywordAt(k, QLatin1StringView("ORDER"))
            || IsKeywordAt(k, QLatin1StringView("PLAN")) || IsKeywordAt(k, QLatin1StringView("WHERE"))
            || IsClauseEndAt(k);
    });
    const int y = FResultPos != 0 ? FResultPos : FLen;
    // For "SELECT a FROM t WHERE b=1" the result is (10, 16): the F of FROM and the blank before
    // WHERE. Without a following clause the second value is FLen; without FROM both are 0.
    return QPoint(x, y);
}

QString TSQLParser::MainFrom()
{
    const QPoint p = DispositionMainFrom();
    if (p.x() == 0)
        return {};
    const int from = p.x() + 5;
    // The end is either the last character of the text, which belongs to the list, or the blank
    // before the next clause, which does not.
    const int to = p.y() >= FLen ? FLen : p.y() - 1;
    return FSQLText.mid(from - 1, std::max(0, to - from + 1));
}

QString TSQLParser::GetFieldsClause()
{
    if (FSQLKind != skSelect)
        return {};
    const int x = DispositionMainFrom().x();
    // The fields begin after the six letters of SELECT and end before the main FROM, or at the end
    // of the text when there is none. DISTINCT and the like are returned as part of them.
    const int from = FStatementPos + 6;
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
    // Keeps everything up to and including SELECT, a WITH list too. The line breaks separate the
    // new fields from both keywords: "SELECT a FROM t" with b becomes SELECT, b and FROM t on
    // three lines.
    QString r = FSQLText.left(FStatementPos + 5) + CRLF + NewFields + CRLF;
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
    // The ORDER BY of a window, as in OVER (ORDER BY a), is in brackets and so is not the
    // statement's own.
    const int order = FindKeyword(FFirstPos, QLatin1StringView("ORDER"), true);
    if (order == 0)
        return {};
    StartPos = order;
    const int by = FindKeyword(order + 5, QLatin1StringView("BY"), false);
    if (by == 0)
        return {};
    const int tail = FindMainTail(by + 2);
    EndPos = tail != 0 ? tail - 1 : FLen;
    // In "SELECT a FROM t ORDER BY a LIMIT 5" StartPos is 17, BY is at 23 and LIMIT at 28, so
    // EndPos is 27 and the text is " a " with its blanks. mid counts from 0, so by + 1 is the
    // character right after BY.
    return FSQLText.mid(by + 1, std::max(0, EndPos - by - 1));
}

QString TSQLParser::OrderClause()
{
    int s = 0, e = 0;
    return OrderText(s, e);
}

QString TSQLParser::SetOrderClause(const QString &Value)
{
    // A blank value removes the clause, or changes nothing when there is none.
    if (!IsBlank(Value))
        RefuseUnlessKind({skSelect, skUnknown}, QStringLiteral("ORDER BY"));
    int s = 0, e = 0;
    OrderText(s, e);
    if (s != 0) {
        // Text after the ORDER BY list (a row limit) stays.
        const QString tail = (e > 0 && e < FLen) ? FSQLText.mid(e) : QString();
        // EndPos counted from 1 is also the number of characters up to the end of the list, so
        // mid(e) starts exactly behind it. "ORDER BY a LIMIT 5" set to b keeps LIMIT 5 on a line
        // of its own.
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
    // SQL wants ORDER BY before the row limit and the locking clause, so a new one goes in front
    // of the first of them.
    const int tail = FindMainTail(FFirstPos);
    if (tail != 0)
        return trimmed(FSQLText.left(tail - 1)) + CRLF + QStringLiteral("ORDER BY ") + Value + CRLF
            + FSQLText.mid(tail - 1);
    // The line break also ends a line comment that closes the statement, which would otherwise
    // swallow the new clause.
    return trimmed(FSQLText) + CRLF + QStringLiteral("ORDER BY ") + Value;
}

QList<QVariantList> TSQLParser::GetOrderInfo()
{
    const QStringList items =
        trimmed(RemoveComments(OrderClause())).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<QVariantList> rows;
    for (QString item : items) {
        // A row holds the name, whether the order is ascending, and whether nulls come first.
        // "t.ad DESC NULLS LAST, no" gives T.AD, false, false and then no, true, false: a name
        // with a table prefix is upper-cased unless quoted, a bare one stays as written.
        QVariantList row{QVariant(), QVariant(), QVariant()};
        item = trimmed(item);
        const QStringList parts = item.split(QLatin1Char('.'), Qt::SkipEmptyParts);
        if (parts.size() >= 2)
            item = upperUnlessQuoted(parts.at(0)) + QLatin1Char('.') + upperUnlessQuoted(trimmed(parts.at(1)));
        // An item without any name still gets its row, with three empty values.
        if (std::all_of(item.begin(), item.end(), [](QChar c) { return inSet(c, SetD); })) {
            rows.append(row);
            continue;
        }
        // The parts are cut off from the right in the order SQL writes them: NULLS, then the
        // direction, then COLLATE. What is left at the end is the name.
        const int nulls = WholeWordPos(QStringLiteral("NULLS"), item, 1, SetB, SetD);
        if (nulls == 0) {
            row[2] = false;
        } else {
            int q = nulls + 5;
            while (q <= item.size() && inSet(item.at(q - 1), SetD))
                ++q;
            // The first letter of the word after NULLS decides: F for FIRST gives true, anything
            // else false.
            if (q < item.size())
                row[2] = item.at(q - 1) == QLatin1Char('F') || item.at(q - 1) == QLatin1Char('f');
            item = item.left(nulls - 1);
        }
        int desc = WholeWordPos(QStringLiteral("DESC"), item, 1, SetB, SetD);
        // The long form needs a search of its own, since the whole-word test does not find DESC
        // inside DESCENDING.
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
    // The ends are tried in the order the clauses have in a statement, so the first one found is
    // the one next to the list. Without any of them the list runs to the row limit or to the end
    // of the text.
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
    if (!IsBlank(Value))
        RefuseUnlessKind({skSelect, skUnknown}, QStringLiteral("GROUP BY"));
    int s = 0, e = 0;
    GroupByText(s, e);
    if (s != 0) {
        // StartPos is the G of GROUP and EndPos the last character of the list, so `before` and
        // `after` hold everything else unchanged. A blank value joins the two.
        const QString before = FSQLText.left(s - 1);
        const QString after = FSQLText.mid(e);
        if (IsBlank(Value))
            return before + after;
        return before + (before.endsWith(LF) ? QString() : CRLF) + QStringLiteral("GROUP BY ") + Value + CRLF + after;
    }
    if (IsBlank(Value))
        return FSQLText;
    FBracketOpened = 0;
    // A new GROUP BY must stand before HAVING, PLAN, ORDER BY and the row limit; they are tried in
    // that order and the first one present gives the place. Otherwise the clause goes to the end.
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
    // N counts from 1 in text order and 0 is taken as 1. When there are fewer WHEREs, StartPos and
    // EndPos are not touched, so callers set them to 0 beforehand and read a 0 as "none".
    ReadOccurrences();
    const int index = std::max(N, 1) - 1;
    if (index >= FWheres.size())
        return {};
    const int where = FWheres.at(index).Pos;
    // The depth as a scan from the first position counts it.
    FBracketOpened = FWheres.at(index).Depth - FLeadingBrackets;
    StartPos = where;
    // For a WHERE inside brackets the closing bracket ends the condition. In "SELECT a FROM
    // (SELECT b FROM t WHERE c=1) x WHERE d=2" the first WHERE is at 32, the scan stops at the
    // bracket at 41 and EndPos is 40.
    FScanInBrackets = FBracketOpened > 0;
    int begin = where + 5;
    while (begin <= FLen && inSet(At(begin), SkipCond))
        ++begin;
    ScanText(begin, [&](int pos, bool &stop) {
        // Keywords in deeper brackets belong to a sub-select within the condition and do not end
        // it.
        if (FBracketOpened > FBracketOpenedBeforeScan)
            return;
        stop = pos == FLen || IsKeywordAt(pos, QLatin1StringView("GROUP")) || IsKeywordAt(pos, QLatin1StringView("HAVING"))
            || IsKeywordAt(pos, QLatin1StringView("ORDER")) || IsKeywordAt(pos, QLatin1StringView("PLAN"))
            || IsKeywordAt(pos, QLatin1StringView("START")) || IsClauseEndAt(pos);
    });
    // No end was found, as with a string that is not closed. StartPos goes back to 0, so
    // SetWhereClause returns the statement unchanged instead of cutting it at a guessed place.
    if (FResultPos == 0) {
        StartPos = 0;
        return {};
    }
    auto back = [&](int e) {
        while (e >= begin && inSet(At(e), SkipCondBack))
            --e;
        return e;
    };
    // A stop before the end of the text is on the first character of the next clause or on a
    // closing bracket, so the condition ends one earlier; at FLen the last character still belongs
    // to it. Blanks and semicolons are then trimmed.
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
    // Without the condition the word WHERE goes too. The line break keeps the text on both sides
    // apart.
    if (IsBlank(Value))
        return before + CRLF + after;
    // What follows EndPos is kept, a line comment behind the old condition included. The line
    // break is added unless one is already there, so that the next clause does not run into the
    // new condition.
    return before + (before.endsWith(LF) ? QString() : CRLF) + QStringLiteral("WHERE ") + Value
        + (after.startsWith(CR) ? QString() : CRLF) + after;
}

// A UNION, INTERSECT or EXCEPT has no main WHERE: the WHERE of a branch
// filters only that branch.
int TSQLParser::MainWhereIndex()
{
    // WhereClause leaves this set after a bracketed WHERE, and ReadOccurrences may return at once
    // without touching it. Cleared here, it cannot stop the caller's next scan at a bracket.
    FScanInBrackets = false;
    ReadOccurrences();
    if (FSetOperationPos != 0)
        return -1;
    // A WHERE inside any bracket, such as that of a sub-select in the field list, is not the main
    // one even when it comes first. The result is a number for WhereClause, counted from 1, or -1.
    for (int i = 0; i < FWheres.size(); ++i)
        if (FWheres.at(i).Depth == 0)
            return i + 1;
    return -1;
}

int TSQLParser::WhereCount()
{
    FScanInBrackets = false;
    ReadOccurrences();
    return int(FWheres.size());
}

QString TSQLParser::MainWhereClause(int &StartPos, int &EndPos)
{
    // Without a main WHERE the two positions stay as the caller set them, which is why they must
    // come in as 0.
    const int n = MainWhereIndex();
    if (n < 0)
        return {};
    return WhereClause(n, StartPos, EndPos);
}

QString TSQLParser::SetMainWhereClause(const QString &Value)
{
    const int n = MainWhereIndex();
    if (n > 0) {
        if (!IsBlank(Value))
            RefuseUnlessKind({skSelect, skUpdate, skDelete, skUnknown}, QStringLiteral("WHERE koşulu"));
        return SetWhereClause(n, Value);
    }
    // Also reached for a set operation, where the condition is put around the whole result and not
    // into a branch. A blank value returns the statement unchanged.
    return AddToMainWhere(Value, false);
}

QString TSQLParser::AddToMainWhere(const QString &NewClause, bool ForceCLRF)
{
    if (IsBlank(NewClause))
        return FSQLText;
    RefuseUnlessKind({skSelect, skUpdate, skDelete, skUnknown}, QStringLiteral("WHERE koşulu"));
    // With ForceCLRF the new condition starts on its own line, indented by four blanks.
    const QString f = ForceCLRF ? CRLF + QStringLiteral("    ") : QString();
    ReadOccurrences();
    if (FSetOperationPos != 0) {
        // The whole result is filtered; ORDER BY and the row limit that
        // follow the last branch apply to it and stay outside.
        const int tail = FindAtDepth0(1, [this](int pos) {
            return IsKeywordAt(pos, QLatin1StringView("ORDER")) || IsTailKeywordAt(pos);
        });
        const int cut = tail != 0 ? tail - 1 : FLen;
        // "SELECT a FROM t UNION SELECT a FROM u ORDER BY 1" becomes SELECT * FROM (the union) AS
        // q WHERE the condition, then ORDER BY 1. The condition therefore has to name columns of
        // the result, not those of a table in a branch.
        return subSelect(QStringLiteral("SELECT * FROM "), FSQLText.left(cut)) + CRLF + QStringLiteral(" WHERE ") + f
            + NewClause + CRLF + FSQLText.mid(cut);
    }
    int s = 0, e = 0;
    MainWhereClause(s, e);
    if (s == 0) {
        // A first condition goes right behind the FROM list and so before GROUP BY and ORDER BY. A
        // statement without FROM, such as "UPDATE t SET a=1", gets it at the end.
        const QPoint from = DispositionMainFrom();
        const int y = from.x() == 0 ? FLen : from.y();
        return FSQLText.left(y) + CRLF + QStringLiteral(" WHERE ") + f + NewClause + CRLF + FSQLText.mid(y);
    }
    // Both conditions are put in brackets because AND binds tighter than OR. "a=1 or b=2" with c=3
    // added becomes ( a=1 or b=2 ) and ( c=3 ); without brackets c=3 would restrict b=2 alone.
    return FSQLText.left(s + 4) + QStringLiteral("( ") + FSQLText.mid(s + 4, std::max(0, e - s - 4)) + f
        + QStringLiteral(" ) and ( ") + NewClause + QStringLiteral(" )") + f + FSQLText.mid(e);
}

// ---------------------------------------------------------------------------
// PLAN

int TSQLParser::PlanCount()
{
    FScanInBrackets = false;
    ReadOccurrences();
    return int(FPlans.size());
}

QString TSQLParser::PlanText(int N, int &StartPos, int &EndPos)
{
    if (N < 0) {
        StartPos = 0;
        return {};
    }
    ReadOccurrences();
    // Numbered like the WHEREs: from 1 in text order, with 0 taken as 1. StartPos and EndPos stay
    // untouched when there is no such PLAN.
    const int index = std::max(N, 1) - 1;
    if (index >= FPlans.size())
        return {};
    const int plan = FPlans.at(index).Pos;
    FBracketOpened = FPlans.at(index).Depth - FLeadingBrackets;
    FScanInBrackets = FBracketOpened > 0;
    int begin = plan + 4;
    while (begin <= FLen && inSet(At(begin), SkipPlan))
        ++begin;
    // Unlike in WhereClause, StartPos is the first character of the plan's text and not the
    // keyword. SetMainPlan relies on it to replace the text and keep the word PLAN.
    StartPos = begin;
    ScanText(begin, [&](int pos, bool &stop) {
        if (pos == FLen) {
            stop = true;
            return;
        }
        // The plan ends at the blank before an ORDER of its own level, or else at the end of the
        // text. An ORDER inside the plan's brackets is part of the plan.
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
    ReadOccurrences();
    for (int i = 0; i < FPlans.size(); ++i)
        if (FPlans.at(i).Depth == FLeadingBrackets)
            return i + 1;
    return -1;
}

int TSQLParser::MainPlanKeywordPos()
{
    const int n = MainPlanIndex();
    // The place of the word PLAN itself, or 0 when there is none. SetGroupClause inserts in front
    // of it, and SetMainPlan cuts from it.
    return n < 0 ? 0 : FPlans.at(n - 1).Pos;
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
        // A new plan goes before ORDER BY, the clause that PlanText takes as the plan's end, or to
        // the end of the statement when it has none.
        if (os != 0) {
            const QString before = FSQLText.left(os - 1);
            return before + (before.endsWith(LF) ? QString() : CRLF) + QStringLiteral("PLAN ") + Text + CRLF
                + FSQLText.mid(os - 1);
        }
        return FSQLText + (FSQLText.endsWith(LF) ? QString() : CRLF) + QStringLiteral("PLAN ") + Text;
    }
    // Removal has to start at the keyword, since s already lies behind it; cutting from s would
    // leave a bare PLAN.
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
    // The whole statement becomes a sub-select, so grouping, DISTINCT and a row limit all count:
    // with LIMIT 10 the answer is at most 10.
    return CountRowsSQL(FSQLText);
}

QString TSQLParser::ReadName(int &pos) const
{
    // pos is moved behind the name, so a second call reads the next word. A quoted name keeps its
    // quotes and its blanks: after UPDATE in 'UPDATE "Satis Fis" f SET' the calls give "Satis Fis"
    // with its quotes, then f. The result is empty at the end of the text.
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
        // The second word is an alias unless it is the keyword that follows the table: "UPDATE
        // urun u SET" gives "urun u", "UPDATE urun SET" gives "urun".
        if (next.isEmpty() || UpperAZ(next) == stopWord)
            return name;
        return name + QLatin1Char(' ') + next;
    };
    switch (FSQLKind) {
    case skUpdate:
        return nameAndAlias(FStatementPos + 6, QStringLiteral("SET"));
    case skInsert: {
        FBracketOpened = 0;
        const int into = FindKeyword(FStatementPos + 7, QLatin1StringView("INTO"), false);
        // An INSERT without INTO, like a DELETE without FROM below, reports the word Unknown as
        // its table; kinds that change no rows give an empty text.
        if (into == 0)
            return unknown;
        int pos = into + 4;
        return ReadName(pos);
    }
    case skDelete: {
        FBracketOpened = 0;
        const int from = FindKeyword(FStatementPos, QLatin1StringView("FROM"), false);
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
    // A list once found is kept until SetSQLText takes a different text.
    if (!FTables.isEmpty())
        return FTables;
    if (FSQLKind != skSelect) {
        const QString modified = ModifiedTables();
        if (!modified.isEmpty())
            FTables = modified.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
        return FTables;
    }
    // Only the main FROM is read: tables of sub-selects in the field list or the WHERE, and those
    // of later UNION branches, are not listed.
    QString from = MainFrom();
    if (from.isEmpty())
        return FTables;
    // Comments must go before the squeeze below. It turns dashes, slashes and line breaks into
    // spaces, after which the words of a comment could not be told from table names.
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
        // "siparis s LEFT JOIN musteri m ON m.no = s.no" becomes "siparis s , musteri m " through
        // the steps of this block and ends as SIPARIS S and MUSTERI M. The five characters are
        // JOIN and the one behind it.
        s.replace(join - 1, 5, QStringLiteral(", "));
        for (const char *w : {" LEFT ", " RIGHT ", " FULL ", " INNER ", " OUTER "})
            s.replace(QLatin1String(w), QStringLiteral(" "), Qt::CaseInsensitive);
        s.replace(QLatin1String(" JOIN "), QStringLiteral(" , "), Qt::CaseInsensitive);
        for (int on = WholeWordPos(QStringLiteral("ON"), s, 1, SetB, SetD); on != 0;
             on = WholeWordPos(QStringLiteral("ON"), s, 1, SetB, SetD)) {
            // The condition runs to the next comma, which by now stands where the next join began,
            // or to the end. Each round removes the ON it found, so the loop ends.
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
        // A bracket that is never closed stays in the text; going on would find the same one again
        // without end.
        if (close < 0)
            break;
        // With WithSP only the brackets and their content go, so "liste(1) l" stays as LISTE L.
        // Without it the whole item between the commas goes, name and alias included; the item
        // left empty is skipped below.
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
        // The search starts at 1 so that an opening quote at the start is not the one found.
        // '"Urun" u' is split before its closing quote: the first part stays as written, the
        // second has no further quote and is upper-cased, which gives '"Urun" U'. 'urun "U"' has
        // its first part upper-cased and its alias kept.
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
    // The walk writes EndScan only when it leaves by a closing bracket or by the end of the text.
    // When it reaches Position first, the caller's value stays.
    return SectionsWalk(std::max(ScanFrom, 1), Position, EndScan, reached, 0);
}

// One level of brackets per call: the depth is bounded so that no text can
// exhaust the stack.
TSQLParser::TSQLSections TSQLParser::SectionsWalk(int from, int position, int &endScan, bool &reached, int level)
{
    if (level > MaxBracketDepth)
        throw Exception(QStringLiteral("SQL cümlesi okunamadı: parantezler %1 düzeyden derin iç içe.")
                            .arg(MaxBracketDepth));
    TSQLSections out;
    // The statement's own first keyword and one that opens a bracket count too.
    auto keyword = [this](int pos, const char *kw) {
        const QLatin1StringView k(kw);
        if (IsKeywordAt(pos, k))
            return true;
        // IsKeywordAt refuses position 1 and a word directly after an opening bracket, so these
        // two places are compared here.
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
    // Last position of the string, quoted name or comment being walked: its
    // brackets do not count, while its words are still asked.
    int hiddenTo = 0;
    for (int i = from; i <= FLen; ++i) {
        const QChar c = At(i);
        if (i > hiddenTo) {
            const TTextPiece piece = PieceAt(FSQLText, i - 1);
            if (piece.Kind != TPieceKind::Sql)
                hiddenTo = piece.End;
        }
        const bool hidden = i <= hiddenTo;
        if (c == QLatin1Char('(') && !hidden) {
            int end = FLen + 1;
            bool inner = false;
            // If the position lies in the nested part, its sections are added to those already met
            // outside. For "SELECT a FROM (SELECT b FROM t)" and the position of b, 23, these are
            // select, fields and from, then select and fields. A nested part that ends before the
            // position adds nothing.
            const TSQLSections nested = SectionsWalk(i + 1, position, end, inner, level + 1);
            if (inner) {
                out += nested;
                reached = true;
                return out;
            }
            // `end` is the position after the closing bracket and the loop adds one, hence the
            // minus 1. With no closing bracket it is FLen + 1, and the loop stops.
            i = end - 1;
            continue;
        }
        if (c == QLatin1Char(')') && !hidden) {
            endScan = i + 1;
            // The closing bracket itself still belongs to the part it closes.
            if (i >= position)
                reached = true;
            return out;
        }
        if (c != QLatin1Char('"') && c != QLatin1Char('\'') && c != QLatin1Char('(') && c != QLatin1Char(')')
            && c != QLatin1Char('*') && c != QLatin1Char('-')) {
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
        // Tested after the keywords, so a position on the first letter of WHERE already counts as
        // the WHERE section.
        if (i >= position) {
            reached = true;
            return out;
        }
    }
    endScan = FLen + 1;
    return out;
}
