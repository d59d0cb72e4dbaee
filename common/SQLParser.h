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
// Besides the clauses of the original dialect the PostgreSQL tail clauses
// LIMIT, OFFSET and FETCH end a FROM list, a WHERE condition, a GROUP BY list
// and an ORDER BY list, so rewriting one of those keeps the row limit.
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
    int SkipBlanksAndComments(int pos) const;
    int FindNth(int from, QLatin1StringView keyword, int n, bool depth0Only);
    int FindKeyword(int from, QLatin1StringView keyword, bool depth0Only);
    int FindMainTail(int from);
    int LineCommentStartAtEnd(int from, int to) const;
    QString ReadName(int &pos) const;
    int MainPlanKeywordPos();
    void DetermineKind();
    TSQLSections SectionsWalk(int from, int position, int &endScan, bool &reached);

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
// A statement that counts the rows of `statement`, run as a sub-select so that
// DISTINCT, row limits, GROUP BY and UNION keep their meaning.
QString CountRowsSQL(const QString &statement);
} // namespace SqlText
