#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// Finds and rewrites the clauses of one SQL statement held as text, without a
// grammar: every question walks the characters once, keeping track of quotes,
// comments and bracket depth, and recognises clause keywords by their spelling
// and the characters around them. Positions are 1-based character positions.
//
// PostgreSQL text is read as the server reads it: E'...' strings with
// backslash escapes, dollar-quoted strings ($$...$$, $tag$...$tag$) and nested
// block comments hide what they hold. The tail clauses LIMIT, OFFSET, FETCH and
// the locking clause FOR UPDATE/SHARE end a FROM list, a WHERE condition, a
// GROUP BY list and an ORDER BY list, so rewriting one of those keeps them in
// place; WINDOW and RETURNING end a FROM list and a WHERE condition too. A
// statement that begins with WITH has the kind of its main statement.
//
// A condition added to a UNION, INTERSECT or EXCEPT filters the whole result:
// the statement becomes a sub-select (its ORDER BY and row limit stay outside),
// so such a statement has no main WHERE of its own. Rewrites that would give
// SQL of another meaning raise Exception with a Turkish message: a clause that
// the statement's kind cannot hold, and section questions on brackets nested
// deeper than MaxBracketDepth.
class TSQLParser {
public:
    enum TParserState { sNormal, sQuote, sComment, sFBComment, sQuoteSingle };
    enum TSQLKind { skUnknown, skSelect, skUpdate, skInsert, skDelete, skExecuteProc, skDDL, skExecuteBlock };
    enum TSQLSection {
        stUnknown, stSelect, stFields, stUpdate, stInsert, stDelete, stExecute, stSet, stComment,
        stFrom, stWhere, stGroupBy, stHaving, stUnion, stPlan, stOrderBy, stForUpdate
    };
    using TSQLSections = QList<TSQLSection>;
    // Asked at a position of the text; setting StopScan ends the scan there.
    using TOnScanSQLText = std::function<void(int Position, bool &StopScan)>;
    // The section questions read at most this many nested brackets.
    static constexpr int MaxBracketDepth = 1000;

    TSQLParser();
    explicit TSQLParser(const QString &aSQLText);

    const QString &SQLText() const { return FSQLText; }
    void SetSQLText(const QString &Value);
    int Len() const { return FLen; }
    int FirstPos() const { return FFirstPos; }
    TSQLKind SQLKind() const { return FSQLKind; }
    bool CanParamsCheck() const { return FCanParamsCheck; }

    void ScanText(int FromPosition, const TOnScanSQLText &Proc);
    TSQLSections PosInSections(int Position);
    TSQLSections PosInSections(int ScanFrom, int Position, int &EndScan);

    QPoint DispositionMainFrom();
    QString MainFrom();
    QString ModifiedTables();

    QString OrderText(int &StartPos, int &EndPos);
    QString OrderClause();
    QString SetOrderClause(const QString &Value);
    // One row per ORDER BY item: field, ascending, nulls first. Empty when
    // there is no item; a row of invalid variants for an item without a name.
    QList<QVariantList> GetOrderInfo();

    QString GroupByText(int &StartPos, int &EndPos);
    QString GroupByClause();
    QString SetGroupClause(const QString &Value);

    QString GetFieldsClause();
    QString SetFieldsClause(const QString &NewFields);

    QString WhereClause(int N, int &StartPos, int &EndPos);
    QString SetWhereClause(int N, const QString &Value);
    int MainWhereIndex();
    QString MainWhereClause(int &StartPos, int &EndPos);
    QString SetMainWhereClause(const QString &Value);
    QString AddToMainWhere(const QString &NewClause, bool ForceCLRF);
    int WhereCount();

    int PlanCount();
    QString PlanText(int N, int &StartPos, int &EndPos);
    int MainPlanIndex();
    QString MainPlanText(int &StartPos, int &EndPos);
    QString GetMainPlan();
    QString SetMainPlan(const QString &Text);

    // A statement that counts the rows of a SELECT, empty for other kinds.
    QString RecCountSQLText();
    const QStringList &GetAllTables(bool WithSP);

private:
    QChar At(int pos) const;
    bool IsKeywordAt(int pos, QLatin1StringView keyword) const;
    bool IsTailKeywordAt(int pos) const;
    bool IsClauseEndAt(int pos) const;
    bool IsSetOperationAt(int pos) const;
    int SkipBlanksAndComments(int pos, int *brackets = nullptr) const;
    int FindAtDepth0(int from, const std::function<bool(int)> &test);
    void ReadOccurrences();
    void RefuseUnlessKind(std::initializer_list<TSQLKind> kinds, const QString &clause) const;
    int FindNth(int from, QLatin1StringView keyword, int n, bool depth0Only);
    int FindKeyword(int from, QLatin1StringView keyword, bool depth0Only);
    int FindMainTail(int from);
    int LineCommentStartAtEnd(int from, int to) const;
    QString ReadName(int &pos) const;
    int MainPlanKeywordPos();
    void DetermineKind();
    TSQLSections SectionsWalk(int from, int position, int &endScan, bool &reached, int level);

    // A keyword's position with its bracket depth counted from position 1.
    struct TOccurrence {
        int Pos;
        int Depth;
    };

    TParserState FState = sNormal;
    int FCurPos = 0;
    int FResultPos = 0;
    int FBracketOpened = 0;
    QString FSQLText;
    int FLen = 0;
    int FReserved = 0;
    int FReserved1 = 0;
    bool FScanInBrackets = false;
    int FFirstPos = 1;
    TSQLKind FSQLKind = skUnknown;
    bool FCanParamsCheck = true;
    QStringList FTables;
    int FBracketOpenedBeforeScan = 0;
    // Where the main statement begins: the first position, or after WITH's list.
    int FStatementPos = 1;
    // Opening brackets before the first position.
    int FLeadingBrackets = 0;
    // The WHERE and PLAN keywords and the first set operation at depth 0,
    // found in one pass when first asked and kept until the text changes.
    bool FOccurrencesRead = false;
    QList<TOccurrence> FWheres;
    QList<TOccurrence> FPlans;
    int FSetOperationPos = 0;
};

// Text helpers of the parser, also useful to code that edits SQL text.
namespace SqlText {
// True when every character has a code of 32 or less.
bool IsBlank(const QString &s);
// Upper-cases only the letters a to z.
QString UpperAZ(const QString &s);
// Position (1-based, 0 when none) of `word` in `text` from `from` as a whole
// word: the character before is in `before` or the word starts the text, the
// one after is in `after` or the word ends the text; letters a to z compare
// without case.
int WholeWordPos(const QString &word, const QString &text, int from, const QString &before, const QString &after);
// Drops line comments (ended by CR or LF) and block comments outside string
// literals and quoted names, each replaced by one space.
QString RemoveComments(const QString &s);

// A piece of SQL text that hides the keywords, brackets and quotes in it.
enum class TPieceKind { Sql, String, EscapeString, DollarString, QuotedName, LineComment, BlockComment };
struct TTextPiece {
    TPieceKind Kind;
    int End;     // index after the piece (0-based); after the character for Sql
    bool Closed; // false when the text ends inside the piece
};
// The piece that starts at index `i` (0-based) of `s`: a string ('...',
// E'...' with backslash escapes, $$...$$ or $tag$...$tag$), a quoted name, a
// line comment (up to the CR or LF) or a block comment (nested ones included);
// otherwise the single SQL character at `i`.
TTextPiece PieceAt(const QString &s, int i);

// A statement that counts the rows of `statement`, run as a sub-select so that
// DISTINCT, row limits, GROUP BY and UNION keep their meaning.
QString CountRowsSQL(const QString &statement);
} // namespace SqlText
