/*
 * Checks TSQLParser through QtTest tables: a slot ending in _data fills rows, and the slot of the
 * same name without that ending runs once per row, builds a parser from the sql text and compares
 * its answers. Positions are 1-based and count QString characters. The rewriting calls return a
 * new text and leave the parser's own text alone, so several questions can be put to one parser in
 * a row; SetSQLText is what gives it another text. Expected texts are compared character by
 * character, so blanks and line breaks are part of what is fixed here.
 */
#include "common/ApplicationExceptions.h"
#include "common/SQLParser.h"

#include <QtTest>

// Line breaks in the expected texts: the parser writes CR LF.
static QString L(const char *s) { return QString::fromUtf8(s); }

// QtTest finds the private slots through the meta-object, so Q_OBJECT is needed, and a data slot
// must keep the name of its test plus _data. The column names given to addColumn are looked up as
// strings at run time; a renamed column has to be changed in QFETCH and QTEST too.
class TestSQLParser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first position is that of the first character that is neither blank, opening bracket,
    // semicolon nor comment. The kind comes from the statement that starts there.
    void firstPosAndKind_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("firstPos");
        QTest::addColumn<int>("kind");
        QTest::newRow("plain") << L("SELECT 1") << 1 << int(TSQLParser::skSelect);
        // Six characters are skipped: blank, CR, LF, tab, bracket and semicolon. The statement
        // therefore starts at 7.
        QTest::newRow("blanks brackets semicolons") << L(" \r\n\t(;select a from t)") << 7 << int(TSQLParser::skSelect);
        // The comment has nine characters and its LF is the tenth, so UPDATE starts at 11. The two
        // Turkish letters count once each; a count in UTF-8 bytes would give 13.
        QTest::newRow("line comment LF") << L("-- başlık\nUPDATE T SET A=1") << 11 << int(TSQLParser::skUpdate);
        QTest::newRow("line comment CR LF") << L("--x\r\nDELETE FROM T") << 6 << int(TSQLParser::skDelete);
        QTest::newRow("block comment") << L("/* a\nb */ insert into T values (1)") << 11 << int(TSQLParser::skInsert);
        // One hyphen does not open a comment, so the position stops on it at 3 and no keyword is
        // recognised.
        QTest::newRow("lone hyphen") << L("  -1") << 3 << int(TSQLParser::skUnknown);
        // MERGE is put in the same kind as SELECT, so code that asks for skSelect also gets MERGE
        // statements.
        QTest::newRow("merge") << L("MERGE INTO T USING U ON 1=1") << 1 << int(TSQLParser::skSelect);
        // The word after EXECUTE decides between procedure and block. A comment, a line break or
        // several blanks may stand between the two words.
        QTest::newRow("execute procedure") << L("EXECUTE /*c*/ PROCEDURE P(1)") << 1 << int(TSQLParser::skExecuteProc);
        QTest::newRow("execute block") << L("execute\n block as begin end") << 1 << int(TSQLParser::skExecuteBlock);
        QTest::newRow("create") << L("CREATE TABLE T (A INT)") << 1 << int(TSQLParser::skDDL);
        // SET alone does not decide the kind: with GENERATOR after it the statement is DDL, with
        // another word, as in the next row, it is unknown.
        QTest::newRow("set generator") << L("SET  GENERATOR G TO 1") << 1 << int(TSQLParser::skDDL);
        QTest::newRow("set other") << L("SET search_path TO x") << 1 << int(TSQLParser::skUnknown);
        // Keywords must match as whole words; a name that merely begins with SELECT gives no kind.
        QTest::newRow("selected is no keyword") << L("SELECTED") << 1 << int(TSQLParser::skUnknown);
        // For WITH the two answers come from different places: the position is that of WITH
        // itself, the kind that of the statement after the bracketed queries. The DELETE and
        // UPDATE rows below also start at 1 but are not selects.
        QTest::newRow("with") << L("WITH q AS (SELECT 1) SELECT * FROM q") << 1 << int(TSQLParser::skSelect);
        QTest::newRow("with recursive, columns")
            << L("with recursive q(n) as (select 1 union all select n + 1 from q where n < 5)\nselect n from q") << 1
            << int(TSQLParser::skSelect);
        QTest::newRow("with delete")
            << L("WITH ids AS (SELECT ID FROM T) DELETE FROM U WHERE ID IN (SELECT ID FROM ids)") << 1
            << int(TSQLParser::skDelete);
        // The word between AS and the bracket must be stepped over, or the statement behind the
        // bracket would not be reached.
        QTest::newRow("with materialized update")
            << L("WITH x AS MATERIALIZED (SELECT 1 AS A) UPDATE T SET A = x.A FROM x") << 1 << int(TSQLParser::skUpdate);
        QTest::newRow("values") << L("VALUES (1), (2)") << 1 << int(TSQLParser::skUnknown);
    }
    void firstPosAndKind()
    {
        QFETCH(QString, sql);
        TSQLParser p(sql);
        // QTEST compares with the row's column of that name and needs the same type on both sides.
        // The kind is therefore cast to int here, as it was when the row was filled.
        QTEST(p.FirstPos(), "firstPos");
        QTEST(int(p.SQLKind()), "kind");
        // Checked for every row: parameters may be looked for in any kind but DDL, the unknown
        // kind included.
        QCOMPARE(p.CanParamsCheck(), p.SQLKind() != TSQLParser::skDDL);
    }

    // Field list: read and replaced, with sub-queries and modifiers.
    void fieldsClause_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("replaced");
        QTest::newRow("simple") << L("SELECT A, B FROM T") << L("A, B") << L("SELECT\r\ncount(*)\r\nFROM T");
        // DISTINCT and, in the next row, TOP 5 count as part of the field list. Replacing the list
        // therefore removes them as well, which matters when the new list is count(*).
        QTest::newRow("distinct") << L("SELECT DISTINCT A FROM T") << L("DISTINCT A") << L("SELECT\r\ncount(*)\r\nFROM T");
        // The keywords around the list keep the case they were written in; only the list and the
        // blanks beside it give way to CR LF, the new list and CR LF.
        QTest::newRow("top") << L("select top 5 A\nfrom T") << L("top 5 A") << L("select\r\ncount(*)\r\nfrom T");
        QTest::newRow("sub-query in fields")
            << L("SELECT A, (SELECT max(B) FROM U WHERE U.A = T.A) AS M FROM T WHERE A > 1")
            << L("A, (SELECT max(B) FROM U WHERE U.A = T.A) AS M") << L("SELECT\r\ncount(*)\r\nFROM T WHERE A > 1");
        // The FROM inside extract stands one bracket deeper than the SELECT, so it does not end
        // the field list.
        QTest::newRow("extract from") << L("SELECT extract(year FROM D) FROM T") << L("extract(year FROM D)")
                                      << L("SELECT\r\ncount(*)\r\nFROM T");
        QTest::newRow("keyword in literal") << L("SELECT 'x FROM y' AS S FROM T") << L("'x FROM y' AS S")
                                            << L("SELECT\r\ncount(*)\r\nFROM T");
        QTest::newRow("quoted name") << L("SELECT \"a FROM\" FROM \"T\"") << L("\"a FROM\"")
                                     << L("SELECT\r\ncount(*)\r\nFROM \"T\"");
        QTest::newRow("bracketed name") << L("SELECT [FROM_X], [B] FROM [T]") << L("[FROM_X], [B]")
                                        << L("SELECT\r\ncount(*)\r\nFROM [T]");
        // A comment between two fields is returned with them, its line break included. Without
        // that LF the second field would become part of the comment.
        QTest::newRow("comment in fields") << L("SELECT A -- FROM x\n, B FROM T") << L("A -- FROM x\n, B")
                                           << L("SELECT\r\ncount(*)\r\nFROM T");
        // With no FROM the list runs to the end of the text, and the CR LF after the new list is
        // written all the same.
        QTest::newRow("no from") << L("SELECT 1") << L("1") << L("SELECT\r\ncount(*)\r\n");
        // A statement that is no select has no field list: the read gives an empty string and the
        // replacement gives the text back unchanged.
        QTest::newRow("update unchanged") << L("UPDATE T SET A = 1") << QString() << L("UPDATE T SET A = 1");
        // The list is that of the main SELECT. The one inside the WITH query stays, as does
        // everything in front of the main SELECT.
        QTest::newRow("with") << L("WITH q AS (SELECT A FROM U) SELECT DISTINCT A FROM q") << L("DISTINCT A")
                              << L("WITH q AS (SELECT A FROM U) SELECT\r\ncount(*)\r\nFROM q");
    }
    void fieldsClause()
    {
        // QString treats a null and an empty string as equal, so the rows that expect QString()
        // here and in the other tests accept either one.
        QFETCH(QString, sql);
        TSQLParser p(sql);
        QTEST(p.GetFieldsClause(), "fields");
        QTEST(p.SetFieldsClause(QStringLiteral("count(*)")), "replaced");
    }

    // The main FROM ends at the next clause of its own level or at the end of the text. Blanks at
    // both ends are cut off, and the alias belongs to the result.
    void mainFrom_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("from");
        QTest::newRow("to end") << L("SELECT * FROM T t") << L("T t");
        QTest::newRow("before where") << L("SELECT * FROM T t WHERE 1=1") << L("T t");
        QTest::newRow("group") << L("SELECT A FROM T\nGROUP BY A") << L("T");
        QTest::newRow("limit") << L("SELECT A FROM T LIMIT 3") << L("T");
        // The set operator ends the FROM of the first branch; the table of the second branch is
        // not reported.
        QTest::newRow("union") << L("SELECT A FROM T UNION SELECT A FROM U") << L("T");
        // The inner WHERE lies in brackets and is passed over. The derived table comes back whole
        // with its alias, and the outer WHERE ends it.
        QTest::newRow("derived table") << L("SELECT * FROM (SELECT A FROM U WHERE B=1) q WHERE q.A=2")
                                       << L("(SELECT A FROM U WHERE B=1) q");
        // The WHERE in the comment ends nothing; the ORDER BY on the next line does. The comment
        // stays in the result, while the LF after it is cut off as a blank.
        QTest::newRow("comment hides where") << L("SELECT * FROM T -- WHERE x\nORDER BY 1") << L("T -- WHERE x");
        QTest::newRow("none") << L("SELECT 1") << QString();
    }
    void mainFrom()
    {
        QFETCH(QString, sql);
        TSQLParser p(sql);
        QTEST(p.MainFrom(), "from");
    }

    // The order column is the text after BY, with the blank in front of it and those before the
    // next clause. The result column is the full statement after SetOrderClause with the value
    // column.
    void orderClause_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("result");
        // An empty value removes the text from ORDER to the end of the clause. The blank before
        // ORDER is not part of the clause and stays.
        QTest::newRow("cleared") << L("SELECT * FROM T ORDER BY A") << L(" A") << QString() << L("SELECT * FROM T ");
        // The keyword goes on a line of its own. The CR LF is put in after the blank that stood
        // before the old ORDER.
        QTest::newRow("replaced") << L("SELECT * FROM T ORDER BY A") << L(" A") << L("B DESC")
                                  << L("SELECT * FROM T \r\nORDER BY B DESC");
        // The character before ORDER is already a line break, so no CR LF is added. The new
        // keywords are written in upper case whatever the old ones were.
        QTest::newRow("after LF") << L("SELECT * FROM T\norder by A") << L(" A") << L("B")
                                  << L("SELECT * FROM T\nORDER BY B");
        // When no ORDER BY exists, the blanks and line breaks at the end of the text are cut
        // first; then CR LF and the clause follow. This differs from replacing, where the blank
        // before the clause stays.
        QTest::newRow("added") << L("SELECT * FROM T  \r\n") << QString() << L("B")
                               << L("SELECT * FROM T\r\nORDER BY B");
        // A value of blanks alone counts as empty, so nothing is added to a statement that has no
        // ORDER BY.
        QTest::newRow("blank unchanged") << L("SELECT * FROM T") << QString() << L("  ") << L("SELECT * FROM T");
        // The ORDER BY of the derived table belongs to a deeper level: it is neither returned nor
        // replaced, and the new clause goes behind the closing bracket.
        QTest::newRow("sub-query order ignored")
            << L("SELECT * FROM (SELECT A FROM U ORDER BY A LIMIT 1) q") << QString() << L("A")
            << L("SELECT * FROM (SELECT A FROM U ORDER BY A LIMIT 1) q\r\nORDER BY A");
        // The clause ends where LIMIT begins, so its text is the A with a blank on each side. The
        // blank before LIMIT is replaced by CR LF.
        QTest::newRow("limit kept") << L("SELECT * FROM T ORDER BY A LIMIT 5") << L(" A ") << L("B")
                                    << L("SELECT * FROM T \r\nORDER BY B\r\nLIMIT 5");
        // On removal the text is joined at LIMIT. The single blank left is the one that stood
        // before ORDER, and it keeps T and LIMIT apart.
        QTest::newRow("limit kept on clear") << L("SELECT * FROM T ORDER BY A LIMIT 5 OFFSET 2") << L(" A ")
                                             << QString() << L("SELECT * FROM T LIMIT 5 OFFSET 2");
        // LIMIT must stay behind ORDER BY, so the clause is put in front of it rather than at the
        // end. The blank before LIMIT gives way to the line break.
        QTest::newRow("added before limit") << L("SELECT * FROM T LIMIT 5") << QString() << L("A")
                                            << L("SELECT * FROM T\r\nORDER BY A\r\nLIMIT 5");
        QTest::newRow("order in literal") << L("SELECT * FROM T WHERE N = 'x ORDER BY y'") << QString() << L("A")
                                          << L("SELECT * FROM T WHERE N = 'x ORDER BY y'\r\nORDER BY A");
        QTest::newRow("order in block comment") << L("SELECT * FROM T /* ORDER BY y */") << QString() << L("A")
                                                << L("SELECT * FROM T /* ORDER BY y */\r\nORDER BY A");
        // The CR LF is needed here: on the same line the new ORDER BY would belong to the comment
        // and have no effect.
        QTest::newRow("trailing line comment") << L("SELECT * FROM T -- son") << QString() << L("A")
                                               << L("SELECT * FROM T -- son\r\nORDER BY A");
        // An ORDER BY after the last branch sorts the whole union and is treated as the
        // statement's own.
        QTest::newRow("union") << L("SELECT A FROM T UNION SELECT A FROM U ORDER BY 1") << L(" 1") << L("2")
                               << L("SELECT A FROM T UNION SELECT A FROM U \r\nORDER BY 2");
        // The locking clause comes after ORDER BY and the row limit.
        QTest::newRow("for update kept") << L("SELECT * FROM T WHERE ID = 1 ORDER BY A FOR UPDATE") << L(" A ")
                                         << L("B") << L("SELECT * FROM T WHERE ID = 1 \r\nORDER BY B\r\nFOR UPDATE");
        // The LF before FOR belongs to the clause and goes with it, so the blank before ORDER is
        // what separates T from FOR.
        QTest::newRow("for update kept on clear") << L("SELECT * FROM T ORDER BY A\nFOR NO KEY UPDATE SKIP LOCKED")
                                                  << L(" A\n") << QString()
                                                  << L("SELECT * FROM T FOR NO KEY UPDATE SKIP LOCKED");
        QTest::newRow("added before for update") << L("SELECT ID FROM T WHERE ID = $1 FOR UPDATE") << QString() << L("A")
                                                 << L("SELECT ID FROM T WHERE ID = $1\r\nORDER BY A\r\nFOR UPDATE");
        // With a row limit and a locking clause both present, the new clause goes before the first
        // of them, and the rest of the text is kept as it was.
        QTest::newRow("added before limit and for share")
            << L("SELECT * FROM T LIMIT 1 FOR SHARE") << QString() << L("A")
            << L("SELECT * FROM T\r\nORDER BY A\r\nLIMIT 1 FOR SHARE");
        // FOR inside the brackets of substring must not end or hide the clause; the ORDER BY after
        // it is still read to the end of the text.
        QTest::newRow("for in brackets is no lock")
            << L("SELECT substring(A FROM 1 FOR 2) FROM T ORDER BY A") << L(" A") << L("B")
            << L("SELECT substring(A FROM 1 FOR 2) FROM T \r\nORDER BY B");
        QTest::newRow("with") << L("WITH q AS (SELECT A FROM U ORDER BY A) SELECT * FROM q ORDER BY A") << L(" A")
                              << L("A DESC") << L("WITH q AS (SELECT A FROM U ORDER BY A) SELECT * FROM q \r\nORDER BY A DESC");
    }
    void orderClause()
    {
        QFETCH(QString, sql);
        TSQLParser p(sql);
        QTEST(p.OrderClause(), "order");
        QFETCH(QString, value);
        QTEST(p.SetOrderClause(value), "result");
    }

    // OrderText writes both positions in any case checked here. A start of 0 means that no ORDER
    // was found; a start with an end of 0 means that the word was found without BY.
    void orderPositions()
    {
        TSQLParser p(QStringLiteral("SELECT * FROM T ORDER"));
        // Starting from -1 shows that the 0 checked below was written by the call and was not
        // there before.
        int s = -1, e = -1;
        // ORDER at the very end is no keyword (nothing follows it).
        QCOMPARE(p.OrderText(s, e), QString());
        QCOMPARE(s, 0);
        p.SetSQLText(QStringLiteral("SELECT * FROM T ORDER X"));
        QCOMPARE(p.OrderText(s, e), QString());
        QCOMPARE(s, 17);
        QCOMPARE(e, 0);
        // The 16 characters up to the blank put ORDER at 17. The end, 26, is the position of the
        // last character, the A, and not one past it.
        p.SetSQLText(QStringLiteral("SELECT * FROM T ORDER BY A"));
        QCOMPARE(p.OrderText(s, e), QStringLiteral(" A"));
        QCOMPARE(s, 17);
        QCOMPARE(e, 26);
    }

    // Each item of the list gives three values. The expected rows are flat, so two items make six
    // entries.
    void orderInfo_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("expected"); // triples: field, ascending, nulls first
        QTest::newRow("none") << L("SELECT * FROM T") << QVariantList();
        // Without a direction the order is ascending, and without NULLS FIRST the third value is
        // false. The unquoted parts of the dotted name come back in upper case.
        QTest::newRow("two items") << L("SELECT * FROM T ORDER BY t.ad DESC, KOD")
                                   << QVariantList{L("T.AD"), false, false, L("KOD"), true, false};
        // The collation is dropped from the field name, and DESCENDING is accepted like DESC. The
        // names here have no dot and come back as they were written.
        QTest::newRow("nulls and collate")
            << L("SELECT * FROM T ORDER BY ad COLLATE \"tr-TR\" ASC NULLS FIRST, b DESCENDING NULLS LAST")
            << QVariantList{L("ad"), true, true, L("b"), false, false};
        // The quoted part keeps its quotes and its case while the unquoted part goes to upper
        // case. The comment at the end is not taken into the name.
        QTest::newRow("quoted part") << L("SELECT * FROM T ORDER BY \"Tablo\".ad -- yorum\n")
                                     << QVariantList{L("\"Tablo\".AD"), true, false};
    }
    void orderInfo()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, expected);
        TSQLParser p(sql);
        const QList<QVariantList> rows = p.GetOrderInfo();
        // The sizes are compared first because a failed QCOMPARE leaves the function; the loops
        // below then cannot read past the end of expected. For two rows the size must be 6, and
        // value 1 of row 1 is entry 4.
        QCOMPARE(rows.size() * 3, expected.size());
        for (int i = 0; i < rows.size(); ++i)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(rows.at(i).at(c), expected.at(i * 3 + c));
    }

    // The clause text runs up to HAVING, ORDER BY, LIMIT or the end. As with ORDER BY, the blanks
    // beside it are part of what is read.
    void groupBy_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("result");
        // The blank before HAVING goes with the old clause, so the CR LF after the new one is
        // needed to keep B and HAVING apart.
        QTest::newRow("replaced before having")
            << L("SELECT A, count(*) FROM T GROUP BY A HAVING count(*) > 1") << L(" A ") << L("A, B")
            << L("SELECT A, count(*) FROM T \r\nGROUP BY A, B\r\nHAVING count(*) > 1");
        QTest::newRow("removed") << L("SELECT A FROM T GROUP BY A ORDER BY A") << L(" A ") << QString()
                                 << L("SELECT A FROM T ORDER BY A");
        // A new GROUP BY must stand after WHERE and before ORDER BY. The blank before ORDER is
        // replaced by the line breaks around the new clause.
        QTest::newRow("added before order") << L("SELECT A FROM T WHERE B=1 ORDER BY A") << QString() << L("A")
                                            << L("SELECT A FROM T WHERE B=1\r\nGROUP BY A\r\nORDER BY A");
        QTest::newRow("added at end") << L("SELECT A FROM T ") << QString() << L("A")
                                      << L("SELECT A FROM T\r\nGROUP BY A");
        QTest::newRow("to end, limit") << L("SELECT A FROM T GROUP BY A LIMIT 2") << L(" A ") << L("B")
                                       << L("SELECT A FROM T \r\nGROUP BY B\r\nLIMIT 2");
        // The inner GROUP BY is not the statement's own, and an empty value without an own clause
        // changes nothing.
        QTest::newRow("sub-query group ignored")
            << L("SELECT * FROM (SELECT A FROM U GROUP BY A) q") << QString() << QString()
            << L("SELECT * FROM (SELECT A FROM U GROUP BY A) q");
    }
    void groupBy()
    {
        QFETCH(QString, sql);
        TSQLParser p(sql);
        QTEST(p.GroupByClause(), "group");
        QFETCH(QString, value);
        QTEST(p.SetGroupClause(value), "result");
    }

    // The N-th WHERE with its condition, the main WHERE's number and count.
    void whereClause_data()
    {
        // WHERE clauses are numbered from 1 in the order they stand in the text, whatever their
        // bracket level. The main one can therefore have a number above 1.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("mainIndex");
        QTest::addColumn<int>("count");
        QTest::newRow("simple") << L("SELECT * FROM T WHERE A = 1") << 1 << L("A = 1") << 1 << 1;
        // The number 0 is taken as 1, while a negative number, as in the last row, finds nothing.
        QTest::newRow("zero means first") << L("SELECT * FROM T WHERE A = 1 ORDER BY A") << 0 << L("A = 1") << 1 << 1;
        // The CR LF and the two blanks before GROUP are cut from the condition, so a caller gets
        // text it can put in brackets.
        QTest::newRow("ends before group") << L("SELECT A FROM T WHERE A>1\r\n  GROUP BY A") << 1 << L("A>1") << 1 << 1;
        QTest::newRow("ends before limit") << L("SELECT A FROM T WHERE A>1 LIMIT 3") << 1 << L("A>1") << 1 << 1;
        // A semicolon ends the condition just as a clause keyword does.
        QTest::newRow("trailing semicolon") << L("SELECT A FROM T WHERE A>1;\n") << 1 << L("A>1") << 1 << 1;
        // The derived table stands before the main WHERE, so its condition is number 1 and the
        // main one is number 2 of 2. The next row reads number 2 of the same text.
        QTest::newRow("sub-query first")
            << L("SELECT * FROM (SELECT A FROM U WHERE B = 2) q WHERE q.A = 1") << 1 << L("B = 2") << 2 << 2;
        QTest::newRow("main after sub-query")
            << L("SELECT * FROM (SELECT A FROM U WHERE B = 2) q WHERE q.A = 1") << 2 << L("q.A = 1") << 2 << 2;
        // Here the sub-query lies inside the main condition, so the main WHERE comes first. Its
        // condition includes the whole bracket, and the word ORDER in the literal does not cut it
        // short.
        QTest::newRow("sub-query in where")
            << L("SELECT * FROM T WHERE A IN (SELECT A FROM U WHERE B = 'ORDER') ORDER BY A") << 1
            << L("A IN (SELECT A FROM U WHERE B = 'ORDER')") << 1 << 2;
        // The second WHERE ends at the bracket that closes its sub-query; the bracket itself is
        // not returned.
        QTest::newRow("inner where in brackets")
            << L("SELECT * FROM T WHERE A IN (SELECT A FROM U WHERE B = 2) ORDER BY A") << 2 << L("B = 2") << 1 << 2;
        // The doubled quote does not end the literal. If it did, the words after it would be read
        // as a clause and a comment.
        QTest::newRow("keywords in literal")
            << L("SELECT * FROM T WHERE N = 'it''s ORDER -- /* WHERE' AND M = 1") << 1
            << L("N = 'it''s ORDER -- /* WHERE' AND M = 1") << 1 << 1;
        QTest::newRow("quoted name") << L("SELECT * FROM T WHERE \"GROUP\" = 1 ORDER BY 1") << 1 << L("\"GROUP\" = 1")
                                     << 1 << 1;
        // A WHERE in a comment is not counted, and a line comment behind the condition is left out
        // of it. Text put after the condition on the same line would otherwise fall into the
        // comment.
        QTest::newRow("line comment to LF")
            << L("SELECT * FROM T -- no WHERE here\nWHERE A = 1 -- son\nORDER BY A") << 1 << L("A = 1") << 1 << 1;
        // Here the condition goes on after the comment, so the comment stays in it with its CR LF,
        // which keeps the second part outside the comment.
        QTest::newRow("line comment to CR")
            << L("SELECT * FROM T\r\nWHERE A = 1 -- ORDER\r\n  AND B = 2\r\nORDER BY A") << 1
            << L("A = 1 -- ORDER\r\n  AND B = 2") << 1 << 1;
        QTest::newRow("line comment to end") << L("SELECT * FROM T WHERE A = 1 -- son") << 1 << L("A = 1") << 1 << 1;
        QTest::newRow("block comment") << L("SELECT * FROM T WHERE /* ORDER BY */ A = 1") << 1
                                       << L("/* ORDER BY */ A = 1") << 1 << 1;
        // The block mark is part of the line comment and opens nothing; otherwise the rest of the
        // statement would be swallowed.
        QTest::newRow("block mark in line comment")
            << L("SELECT * FROM T -- eski /* not\nWHERE A = 1\nORDER BY A") << 1 << L("A = 1") << 1 << 1;
        QTest::newRow("ends before returning") << L("DELETE FROM T WHERE ID = 1 RETURNING ID") << 1 << L("ID = 1") << 1
                                               << 1;
        // WINDOW ends the condition. The ORDER BY in its brackets lies a level deeper and is not
        // the statement's.
        QTest::newRow("ends before window")
            << L("SELECT sum(A) OVER w FROM T WHERE A > 1 WINDOW w AS (ORDER BY B)") << 1 << L("A > 1") << 1 << 1;
        // The WHERE of a FILTER is not a query's WHERE: it gets no number, so the count is 1 and
        // number 1 is the main condition.
        QTest::newRow("filter in fields")
            << L("SELECT count(*) FILTER (WHERE A > 1) FROM T WHERE B = 2") << 1 << L("B = 2") << 1 << 1;
        // Without a WHERE the main number is -1, which keeps it apart from every valid number; the
        // count is 0.
        QTest::newRow("none") << L("SELECT * FROM T") << 1 << QString() << -1 << 0;
        QTest::newRow("negative") << L("SELECT * FROM T WHERE A = 1") << -1 << QString() << 1 << 1;
    }
    void whereClause()
    {
        QFETCH(QString, sql);
        QFETCH(int, n);
        TSQLParser p(sql);
        int s = 0, e = 0;
        QTEST(p.WhereClause(n, s, e), "condition");
        QTEST(p.MainWhereIndex(), "mainIndex");
        QTEST(p.WhereCount(), "count");
    }

    // The start is the position of the keyword, the end that of the last character of the
    // condition. WHERE stands at 17, the condition itself runs from 23 to 27.
    void wherePositions()
    {
        TSQLParser p(QStringLiteral("SELECT * FROM T WHERE A = 1 ORDER BY A"));
        int s = 0, e = 0;
        QCOMPARE(p.WhereClause(1, s, e), QStringLiteral("A = 1"));
        QCOMPARE(s, 17);
        QCOMPARE(e, 27);
        // Not found: the caller's positions stay.
        s = 5;
        // OrderText sets its positions to 0 when nothing is found, while WhereClause does not
        // touch them. A caller must test the returned text before it uses s and e.
        e = 6;
        QCOMPARE(p.WhereClause(2, s, e), QString());
        QCOMPARE(s, 5);
        QCOMPARE(e, 6);
        // After a WHERE inside brackets the statement's ORDER BY is still found.
        p.SetSQLText(QStringLiteral("SELECT * FROM T WHERE A IN (SELECT A FROM U WHERE B = 2) ORDER BY A"));
        QCOMPARE(p.WhereClause(2, s, e), QStringLiteral("B = 2"));
        QCOMPARE(p.OrderClause(), QStringLiteral(" A"));
    }

    void setWhere_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("main");   // SetMainWhereClause
        QTest::addColumn<QString>("added");  // AddToMainWhere, ForceCLRF false
        // When a condition is added, old and new each get their own brackets, so an OR in either
        // one cannot bind across the AND. Replacing keeps the blank before ORDER, as the old
        // condition ended before it.
        QTest::newRow("replaced")
            << L("SELECT * FROM T WHERE A = 1 ORDER BY A") << L("B = :b")
            << L("SELECT * FROM T \r\nWHERE B = :b\r\n ORDER BY A")
            << L("SELECT * FROM T WHERE(  A = 1 ) and ( B = :b ) ORDER BY A");
        // Without a WHERE there is nothing to join to, so both calls give the same text: a new
        // WHERE on its own line in front of ORDER BY.
        QTest::newRow("no where, order")
            << L("SELECT * FROM T ORDER BY A") << L("B = 2") << L("SELECT * FROM T \r\n WHERE B = 2\r\nORDER BY A")
            << L("SELECT * FROM T \r\n WHERE B = 2\r\nORDER BY A");
        QTest::newRow("no where, end")
            << L("SELECT * FROM T") << L("B = 2") << L("SELECT * FROM T\r\n WHERE B = 2\r\n")
            << L("SELECT * FROM T\r\n WHERE B = 2\r\n");
        QTest::newRow("no where, limit")
            << L("SELECT * FROM T LIMIT 1") << L("B = 2") << L("SELECT * FROM T \r\n WHERE B = 2\r\nLIMIT 1")
            << L("SELECT * FROM T \r\n WHERE B = 2\r\nLIMIT 1");
        // The comment behind the condition survives both calls. When a condition is added, the
        // brackets and the new part go before the comment, or they would be part of it.
        QTest::newRow("trailing line comment")
            << L("SELECT * FROM T WHERE A = 1 -- eski") << L("B = 2") << L("SELECT * FROM T \r\nWHERE B = 2\r\n -- eski")
            << L("SELECT * FROM T WHERE(  A = 1 ) and ( B = 2 ) -- eski");
        // The clause goes before ORDER BY, thus after the LF that ends the comment. CR LF is
        // written again although a line break is already there.
        QTest::newRow("comment line LF")
            << L("SELECT * FROM T -- not\nORDER BY A") << L("B = 2") << L("SELECT * FROM T -- not\n\r\n WHERE B = 2\r\nORDER BY A")
            << L("SELECT * FROM T -- not\n\r\n WHERE B = 2\r\nORDER BY A");
        QTest::newRow("only main where")
            << L("SELECT * FROM (SELECT A FROM U WHERE B = 2) q WHERE q.A = 1") << L("q.A = 3")
            << L("SELECT * FROM (SELECT A FROM U WHERE B = 2) q \r\nWHERE q.A = 3\r\n")
            << L("SELECT * FROM (SELECT A FROM U WHERE B = 2) q WHERE(  q.A = 1 ) and ( q.A = 3 )");
        // The inner WHERE filters the derived table alone. It does not serve as the main one, so a
        // new WHERE is added behind the alias.
        QTest::newRow("sub-query only")
            << L("SELECT * FROM (SELECT A FROM U WHERE B = 2) q") << L("q.A = 3")
            << L("SELECT * FROM (SELECT A FROM U WHERE B = 2) q\r\n WHERE q.A = 3\r\n")
            << L("SELECT * FROM (SELECT A FROM U WHERE B = 2) q\r\n WHERE q.A = 3\r\n");
        // The two calls differ on a blank value: SetMainWhereClause removes the WHERE and leaves a
        // CR LF in its place, while AddToMainWhere returns the text unchanged.
        QTest::newRow("blank value") << L("SELECT * FROM T WHERE A = 1 ORDER BY A") << L(" ")
                                     << L("SELECT * FROM T \r\n ORDER BY A") << L("SELECT * FROM T WHERE A = 1 ORDER BY A");
    }
    void setWhere()
    {
        QFETCH(QString, sql);
        QFETCH(QString, value);
        TSQLParser p(sql);
        // Both calls go to the same parser, and the second one still joins its condition to the
        // old one from sql. The first call thus returns the replaced text without storing it.
        QTEST(p.SetMainWhereClause(value), "main");
        QTEST(p.AddToMainWhere(value, false), "added");
    }

    void addToWhereForced()
    {
        // With the second argument true a line break and blanks come before the first closing
        // bracket and after the last one. Their exact number is part of the expected text.
        TSQLParser p(QStringLiteral("SELECT * FROM T WHERE A = 1"));
        QCOMPARE(p.AddToMainWhere(QStringLiteral("B = 2"), true),
                 QStringLiteral("SELECT * FROM T WHERE(  A = 1\r\n     ) and ( B = 2 )\r\n    "));
        // There is one WHERE, so number 3 does not exist, and the parser's own text must come back
        // as it is.
        QCOMPARE(p.SetWhereClause(3, QStringLiteral("X")), p.SQLText());
    }

    // The statement is wrapped as a derived table, which keeps DISTINCT and the like in force: the
    // rows of the result are counted, not those of the table.
    void recCount_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("count");
        // The semicolon and the blanks behind it must go, since a semicolon inside the brackets
        // would be a syntax error.
        QTest::newRow("select") << L("SELECT DISTINCT A FROM T;  \n")
                                << L("SELECT count(*) FROM (\r\nSELECT DISTINCT A FROM T\r\n) AS q");
        // The line break before the closing bracket ends the trailing comment; on the same line
        // the bracket and the alias would be lost in it.
        QTest::newRow("trailing comment") << L("SELECT A FROM T -- yorum")
                                          << L("SELECT count(*) FROM (\r\nSELECT A FROM T -- yorum\r\n) AS q");
        QTest::newRow("with") << L("WITH h AS (SELECT * FROM T) SELECT * FROM h")
                              << L("SELECT count(*) FROM (\r\nWITH h AS (SELECT * FROM T) SELECT * FROM h\r\n) AS q");
        // The kind is that of the statement after the WITH list, here an UPDATE, so there is
        // nothing to count and the result is empty.
        QTest::newRow("with update") << L("WITH h AS (SELECT 1 AS A) UPDATE T SET A = h.A FROM h") << QString();
        QTest::newRow("update") << L("UPDATE T SET A = 1") << QString();
    }
    void recCount()
    {
        QFETCH(QString, sql);
        TSQLParser p(sql);
        QTEST(p.RecCountSQLText(), "count");
    }

    // The name comes back as written, with quotes, schema and alias, and without any change of
    // case.
    void modifiedTables_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("tables");
        QTest::newRow("update") << L("UPDATE STOK SET AD = :ad") << L("STOK");
        QTest::newRow("update alias") << L("update STOK s set s.AD = 1") << L("STOK s");
        QTest::newRow("update quoted") << L("UPDATE \"Stok Kart\" SET A=1") << L("\"Stok Kart\"");
        QTest::newRow("insert") << L("INSERT INTO STOK_HAREKET (A) VALUES (1)") << L("STOK_HAREKET");
        // Comments around INTO are passed over, and the opening bracket of the column list ends
        // the name although no blank precedes it.
        QTest::newRow("insert comment") << L("INSERT /* x */ INTO -- y\n dbo.T(A) VALUES (1)") << L("dbo.T");
        // Without INTO, or without FROM in a DELETE, the table is not worked out and the word
        // Unknown is returned. A SELECT gives an empty string instead, so the two cases can be
        // told apart.
        QTest::newRow("insert without into") << L("INSERT T VALUES (1)") << L("Unknown");
        QTest::newRow("delete") << L("DELETE FROM T WHERE ID = 1") << L("T");
        QTest::newRow("delete alias") << L("DELETE FROM T x WHERE x.ID = 1") << L("T x");
        QTest::newRow("delete without from") << L("DELETE T") << L("Unknown");
        // The target is the table of the main DELETE. V is only read by the WITH query, and ids
        // only by the condition, so neither is reported.
        QTest::newRow("with delete") << L("WITH ids AS (SELECT ID FROM V) DELETE FROM T WHERE ID IN (SELECT ID FROM ids)")
                                     << L("T");
        QTest::newRow("with update") << L("WITH x AS (SELECT 1 AS A) UPDATE T SET A = x.A FROM x") << L("T");
        QTest::newRow("with insert") << L("WITH x AS (SELECT 1 AS A) INSERT INTO T (A) SELECT A FROM x") << L("T");
        QTest::newRow("select") << L("SELECT * FROM T") << QString();
    }
    void modifiedTables()
    {
        QFETCH(QString, sql);
        TSQLParser p(sql);
        QTEST(p.ModifiedTables(), "tables");
    }

    // Each entry is a name with its alias. Unquoted names go to upper case, while join words, ON
    // conditions and the clauses after FROM are left out.
    void allTables_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("withSP");
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("inner join") << L("SELECT * FROM Stok s INNER JOIN StokHareket h ON h.StokId = s.Id WHERE 1=1")
                                    << false << QStringList{L("STOK S"), L("STOKHAREKET H")};
        QTest::newRow("left joins")
            << L("select * from a x\n left outer join b y on y.id = x.id\n left join c on c.id=y.id order by 1") << false
            << QStringList{L("A X"), L("B Y"), L("C")};
        QTest::newRow("comma list with comments") << L("SELECT * FROM a /* x */, b -- y\n, c") << false
                                                  << QStringList{L("A"), L("B"), L("C")};
        // A derived table is left out with its alias, and the table read inside it is not listed
        // either. The comma after it still starts the next entry.
        QTest::newRow("derived table dropped")
            << L("SELECT * FROM a, (SELECT * FROM b) q, c") << false << QStringList{L("A"), L("C")};
        // With the flag set a table function stays in the list, with its alias but without its
        // arguments. The comma in the arguments does not split the entry.
        QTest::newRow("function kept") << L("SELECT * FROM dbo.GetStok(1, 2) g") << true << QStringList{L("DBO.GETSTOK G")};
        // A quoted name keeps its quotes and its case, Turkish letters included, while the schema
        // in front of it is put in upper case.
        QTest::newRow("quoted") << L("SELECT * FROM \"Tablo\" t, dbo.\"İlaç\" i") << false
                                << QStringList{L("\"Tablo\" T"), L("DBO.\"İlaç\" i")};
        QTest::newRow("update") << L("UPDATE T SET A=1") << false << QStringList{L("T")};
        QTest::newRow("no from") << L("SELECT 1") << false << QStringList();
    }
    void allTables()
    {
        QFETCH(QString, sql);
        QFETCH(bool, withSP);
        TSQLParser p(sql);
        // The first call after a text is set decides the list. The calls below pass the flag both
        // ways and must get the same list, so the flag has no effect on a list already built.
        QTEST(p.GetAllTables(withSP), "tables");
        // The list is kept until the text changes.
        QCOMPARE(p.GetAllTables(!withSP), p.GetAllTables(withSP));
        // A new text must drop the kept list; otherwise the tables of the old statement would be
        // returned here.
        p.SetSQLText(QStringLiteral("SELECT * FROM Z"));
        QCOMPARE(p.GetAllTables(withSP), QStringList{QStringLiteral("Z")});
    }

    // PostgreSQL string forms: a clause keyword, bracket or quote inside them
    // is text, not SQL.
    void postgresLiterals_data()
    {
        // Each text ends with ORDER BY A and reads the single table T, because the test slot
        // checks both for every row. The texts are C++ literals, so two backslashes here are one
        // in the SQL.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("count");
        // In an E string a backslash escapes the quote after it, so the literal goes on to the
        // quote after x. The ORDER BY inside it is text.
        QTest::newRow("E string") << L("SELECT * FROM T WHERE A = E'it\\'s ORDER BY x' AND B = 1 ORDER BY A")
                                  << L("A = E'it\\'s ORDER BY x' AND B = 1") << 1;
        // The two backslashes form one escaped backslash, so the quote after them is free to end
        // the string. Looking only at the character before the quote would miss the end.
        QTest::newRow("e string, escaped backslash") << L("SELECT * FROM T WHERE A = e'C:\\\\' ORDER BY A")
                                                     << L("A = e'C:\\\\'") << 1;
        // Both escapes in one string: a doubled quote, then an escaped backslash followed by
        // another doubled quote. The string ends after the word ORDER.
        QTest::newRow("E string, doubled quote") << L("SELECT * FROM T WHERE A = E'a''b \\\\'' ORDER' ORDER BY A")
                                                 << L("A = E'a''b \\\\'' ORDER'") << 1;
        // Without the E prefix a backslash is an ordinary character, so the quote behind it closes
        // the string and the ORDER BY after it is real.
        QTest::newRow("plain string keeps backslash") << L("SELECT * FROM T WHERE A = 'C:\\' ORDER BY A")
                                                      << L("A = 'C:\\'") << 1;
        // The E before the quote is the last letter of ELSE. Read as a prefix it would turn the
        // closing quote into an escaped one and hide the rest of the condition.
        QTest::newRow("E ending a word is no prefix")
            << L("SELECT * FROM T WHERE A = CASE WHEN B THEN 'x' ELSE'y\\' END ORDER BY A")
            << L("A = CASE WHEN B THEN 'x' ELSE'y\\' END") << 1;
        QTest::newRow("dollar quoted") << L("SELECT * FROM T WHERE A = $$it's ORDER BY x$$ ORDER BY A")
                                       << L("A = $$it's ORDER BY x$$") << 1;
        // Brackets in the quoted text must not raise the level, or the ORDER BY would seem to lie
        // inside brackets that never close.
        QTest::newRow("dollar quoted bracket") << L("SELECT * FROM T WHERE A = $$((($$ ORDER BY A")
                                               << L("A = $$((($$") << 1;
        // Only the same tag closes the text: the two dollar signs, the quote, the bracket and the
        // WHERE inside it have no meaning, and the count stays 1.
        QTest::newRow("tagged dollar quote") << L("SELECT * FROM T WHERE A = $q$ $$ ' ) WHERE $q$ ORDER BY A")
                                             << L("A = $q$ $$ ' ) WHERE $q$") << 1;
        // A dollar sign before a digit is a parameter and opens no quoted text; otherwise the
        // piece between the two parameters would be lost.
        QTest::newRow("positional parameters") << L("SELECT * FROM T WHERE A = $1 AND B = $2 ORDER BY A")
                                               << L("A = $1 AND B = $2") << 1;
        // A dollar sign inside a name belongs to the name, so the two in the middle of b$$c open
        // nothing.
        QTest::newRow("dollar in names") << L("SELECT * FROM T WHERE a$ = 1 AND b$$c = 'x' ORDER BY A")
                                         << L("a$ = 1 AND b$$c = 'x'") << 1;
        // Block comments nest in PostgreSQL: the first end mark closes the inner comment, and the
        // ORDER BY behind it is still comment text. The block comment stays in the condition,
        // unlike a trailing line comment.
        QTest::newRow("nested block comment")
            << L("SELECT * FROM T WHERE A = 1 /* x /* y */ ORDER BY z */ ORDER BY A")
            << L("A = 1 /* x /* y */ ORDER BY z */") << 1;
    }
    void postgresLiterals()
    {
        QFETCH(QString, sql);
        TSQLParser p(sql);
        int s = 0, e = 0;
        QTEST(p.WhereClause(1, s, e), "condition");
        QTEST(p.WhereCount(), "count");
        QCOMPARE(p.OrderClause(), QStringLiteral(" A"));
        // The last ORDER in each text is the real clause, so cutting there gives the part that
        // must stay. A blank stands before it, hence the added CR LF.
        QCOMPARE(p.SetOrderClause(QStringLiteral("B")), sql.left(sql.lastIndexOf(QLatin1String("ORDER"))) + L("\r\nORDER BY B"));
        // The last position must lie in the ORDER BY section. A literal or comment read wrongly
        // would leave it in WHERE or at a deeper level.
        QCOMPARE(p.PosInSections(p.Len()).last(), TSQLParser::stOrderBy);
        QCOMPARE(p.GetAllTables(false), QStringList{QStringLiteral("T")});
    }

    // A condition added to a UNION, INTERSECT or EXCEPT filters the whole
    // result: the statement becomes a sub-select; ORDER BY and the row limit
    // stay outside it.
    void whereOnSetOperations_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("result");
        // Put behind the text, the condition would filter the second branch alone and let rows of
        // T with A = 2 through. The WHERE of the first branch stays as it is.
        QTest::newRow("union, where in first branch")
            << L("SELECT A FROM T WHERE B = 1 UNION SELECT A FROM U")
            << L("SELECT * FROM (\r\nSELECT A FROM T WHERE B = 1 UNION SELECT A FROM U\r\n) AS q\r\n WHERE A > 2\r\n");
        // ORDER BY 1 keeps its meaning outside, as the select over q has the same columns in the
        // same order. The limit must stay outside too, so that it counts the rows left after the
        // filter.
        QTest::newRow("union all, order and limit")
            << L("SELECT A FROM T UNION ALL SELECT A FROM U ORDER BY 1 LIMIT 5")
            << L("SELECT * FROM (\r\nSELECT A FROM T UNION ALL SELECT A FROM U\r\n) AS q\r\n WHERE A > 2\r\nORDER BY 1 LIMIT 5");
        // The semicolon and the line break after it are cut before the text is wrapped. The
        // operator is recognised in lower case and on its own line.
        QTest::newRow("intersect") << L("select A from T\nintersect\nselect A from U;\n")
                                   << L("SELECT * FROM (\r\nselect A from T\nintersect\nselect A from U\r\n) AS q\r\n WHERE A > 2\r\n");
        // ORDER BY and LIMIT in the first bracket belong to that branch and are not moved out. The
        // statement starts with a bracket and is still recognised as a select.
        QTest::newRow("except, bracketed branches")
            << L("(SELECT A FROM T ORDER BY A LIMIT 3) EXCEPT (SELECT A FROM U WHERE B = 1)")
            << L("SELECT * FROM (\r\n(SELECT A FROM T ORDER BY A LIMIT 3) EXCEPT (SELECT A FROM U WHERE B = 1)\r\n) AS q\r\n"
                 " WHERE A > 2\r\n");
        // The WITH list moves into the sub-select with the union that uses it. The line break
        // after the comment keeps the closing bracket out of it.
        QTest::newRow("with, trailing comment")
            << L("WITH x AS (SELECT 1 AS A) SELECT A FROM x UNION SELECT A FROM U -- son")
            << L("SELECT * FROM (\r\nWITH x AS (SELECT 1 AS A) SELECT A FROM x UNION SELECT A FROM U -- son\r\n) AS q\r\n"
                 " WHERE A > 2\r\n");
        // The union lies in brackets and is no operation of the statement itself, so the condition
        // joins the existing WHERE without wrapping.
        QTest::newRow("union in sub-query only")
            << L("SELECT * FROM (SELECT A FROM T UNION SELECT A FROM U) q WHERE A > 0")
            << L("SELECT * FROM (SELECT A FROM T UNION SELECT A FROM U) q WHERE(  A > 0 ) and ( A > 2 )");
        QTest::newRow("union in literal") << L("SELECT A FROM T WHERE B = 'x UNION y'")
                                          << L("SELECT A FROM T WHERE(  B = 'x UNION y' ) and ( A > 2 )");
    }
    void whereOnSetOperations()
    {
        QFETCH(QString, sql);
        TSQLParser p(sql);
        QTEST(p.AddToMainWhere(QStringLiteral("A > 2"), false), "result");
    }

    // Rewrites that would give SQL of another meaning or none are refused.
    void refusedRewrites_data()
    {
        // The clause column names the setter to call. Each row pairs a statement with a clause
        // that cannot be added to it.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("clause"); // where, order, group
        QTest::newRow("where on insert") << L("INSERT INTO T (A) VALUES (1)") << L("where");
        QTest::newRow("where on DDL") << L("CREATE TABLE T (A INT)") << L("where");
        QTest::newRow("where on procedure") << L("EXECUTE PROCEDURE P(1)") << L("where");
        QTest::newRow("order on update") << L("UPDATE T SET A = 1") << L("order");
        QTest::newRow("order on delete") << L("DELETE FROM T WHERE A = 1") << L("order");
        // The SELECT that feeds the INSERT does not make the statement a select, so a GROUP BY is
        // refused.
        QTest::newRow("group on insert") << L("INSERT INTO T SELECT * FROM U") << L("group");
    }
    void refusedRewrites()
    {
        QFETCH(QString, sql);
        QFETCH(QString, clause);
        TSQLParser p(sql);
        // If the setter does not raise, the message stays empty and the check after the try block
        // fails, so a rewrite that goes through cannot pass unseen.
        QString message;
        try {
            if (clause == QLatin1String("where"))
                p.SetMainWhereClause(QStringLiteral("A > 2"));
            else if (clause == QLatin1String("order"))
                p.SetOrderClause(QStringLiteral("A"));
            else
                p.SetGroupClause(QStringLiteral("A"));
        } catch (const Exception &e) {
            message = e.Message();
        }
        // The message is in Turkish; this word says that the clause cannot be added. Changing the
        // wording of the exception breaks the check.
        QVERIFY2(message.contains(QStringLiteral("eklenemez")), qPrintable(message));
        // Removing a clause that is not there is no rewrite.
        QCOMPARE(p.SetOrderClause(QString()), sql);
    }

    // Sections are read by a walk that goes one level deeper per bracket: past
    // its bound it raises instead of exhausting the stack. The other
    // questions answer at any depth.
    void deepNesting_data()
    {
        // The first two rows stand on both sides of the bound: 1,000 brackets are still walked,
        // 1,001 raise. The last row would need far more stack if the walk were not stopped.
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("raises");
        QTest::newRow("1,000 levels") << 1000 << false;
        QTest::newRow("1,001 levels") << 1001 << true;
        QTest::newRow("100,000 levels") << 100000 << true;
    }
    void deepNesting()
    {
        QFETCH(int, levels);
        QFETCH(bool, raises);
        // The sub-query stands inside as many brackets as the row asks for. With 2 levels the
        // condition would read A IN ((SELECT B FROM U WHERE C = 1)).
        const QString sql = L("SELECT * FROM T WHERE A IN ") + QString(levels, QLatin1Char('('))
            + L("SELECT B FROM U WHERE C = 1") + QString(levels, QLatin1Char(')')) + L(" ORDER BY A");
        TSQLParser p(sql);
        // These questions come before the walk and must answer for 100,000 levels as well, so they
        // may not depend on the bound.
        QCOMPARE(p.WhereCount(), 2);
        QCOMPARE(p.MainWhereIndex(), 1);
        QCOMPARE(p.OrderClause(), QStringLiteral(" A"));
        int s = 0, e = 0;
        QCOMPARE(p.WhereClause(2, s, e), QStringLiteral("C = 1"));
        // indexOf counts from 0 and the parser from 1, hence the added 1. The position is that of
        // the C in the innermost condition.
        const int inner = int(sql.indexOf(QLatin1String("C = 1"))) + 1;
        QString message;
        TSQLParser::TSQLSections sections;
        try {
            sections = p.PosInSections(inner);
        } catch (const Exception &e) {
            message = e.Message();
        }
        if (raises) {
            QVERIFY2(message.contains(QStringLiteral("parantez")), qPrintable(message));
        } else {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            // The two entries are the outer WHERE and that of the sub-query. The plain brackets
            // between them go deeper but add no WHERE of their own.
            QCOMPARE(sections.count(TSQLParser::stWhere), 2);
            QCOMPARE(sections.last(), TSQLParser::stWhere);
        }
        // A literal full of brackets is no nesting.
        p.SetSQLText(L("SELECT '") + QString(levels, QLatin1Char('(')) + L("' FROM T ORDER BY A"));
        QCOMPARE(p.PosInSections(p.Len()).last(), TSQLParser::stOrderBy);
    }

    // Every WHERE of a statement with 4,001 of them, each read once: the
    // occurrences are found in one pass, not one pass per question.
    void everyWhereOfLongStatement()
    {
        QStringList fields;
        // arg replaces both places of %1 with the same number, so field 7 reads U.A = 7 and is
        // named F7. This makes each condition different and a wrong number visible.
        for (int i = 0; i < 4000; ++i)
            fields << QStringLiteral("(SELECT max(B) FROM U WHERE U.A = %1) AS F%1").arg(i);
        const QString sql = L("SELECT ") + fields.join(L(", ")) + L("\r\nFROM T WHERE T.A > 0 ORDER BY 1");
        TSQLParser p(sql);
        // The 4,000 sub-queries stand in the field list, before the main WHERE, so the main one is
        // the last and its number equals the count.
        QCOMPARE(p.WhereCount(), 4001);
        QCOMPARE(p.MainWhereIndex(), 4001);
        int s = 0, e = 0;
        // WHERE numbers start at 1 and the field numbers at 0: WHERE 1 holds U.A = 0, and WHERE
        // 4000 holds U.A = 3999.
        for (int n = 1; n <= 4000; ++n)
            QCOMPARE(p.WhereClause(n, s, e), QStringLiteral("U.A = %1").arg(n - 1));
        QCOMPARE(p.WhereClause(4001, s, e), QStringLiteral("T.A > 0"));
        QVERIFY(p.AddToMainWhere(QStringLiteral("T.B = 1"), false)
                    .endsWith(QStringLiteral("WHERE(  T.A > 0 ) and ( T.B = 1 ) ORDER BY 1")));
    }

    // PLAN follows the pattern of the other clauses: a count, the number of the main one, a read
    // and a replacement that returns the new text.
    void plan()
    {
        TSQLParser p(QStringLiteral("SELECT * FROM T PLAN (T NATURAL) ORDER BY A"));
        QCOMPARE(p.PlanCount(), 1);
        QCOMPARE(p.MainPlanIndex(), 1);
        QCOMPARE(p.GetMainPlan(), QStringLiteral("(T NATURAL)"));
        // An existing plan is replaced where it stands, without line breaks, and its brackets are
        // part of the value.
        QCOMPARE(p.SetMainPlan(QStringLiteral("(T INDEX (I))")),
                 QStringLiteral("SELECT * FROM T PLAN (T INDEX (I)) ORDER BY A"));
        // An empty value removes the word and its plan. The blanks on both sides stay, so two of
        // them stand before ORDER. The plan replaced above is not in this text, as that call did
        // not store its result.
        QCOMPARE(p.SetMainPlan(QString()), QStringLiteral("SELECT * FROM T  ORDER BY A"));
        p.SetSQLText(QStringLiteral("SELECT * FROM T ORDER BY A"));
        QCOMPARE(p.MainPlanIndex(), -1);
        // A new plan goes between FROM and ORDER BY, with CR LF on each side. At the end of the
        // text, as in the last check, there is one in front only.
        QCOMPARE(p.SetMainPlan(QStringLiteral("(T NATURAL)")),
                 QStringLiteral("SELECT * FROM T \r\nPLAN (T NATURAL)\r\nORDER BY A"));
        p.SetSQLText(QStringLiteral("SELECT * FROM T"));
        QCOMPARE(p.SetMainPlan(QStringLiteral("(T NATURAL)")), QStringLiteral("SELECT * FROM T\r\nPLAN (T NATURAL)"));
    }

    void sections()
    {
        // The list is the path to a position: the sections passed so far on the outer level, then
        // those of each sub-query still open around it. The last entry is the section the position
        // lies in.
        const QString sql = QStringLiteral("SELECT A FROM T WHERE B IN (SELECT C FROM U WHERE D = 1) ORDER BY A");
        TSQLParser p(sql);
        using S = TSQLParser;
        // The first A FROM is the field of the main SELECT, at position 8. The expected list
        // stands in brackets of its own because the macro would otherwise split it at its commas.
        QCOMPARE(p.PosInSections(int(sql.indexOf(QLatin1String("A FROM"))) + 1),
                 (S::TSQLSections{S::stSelect, S::stFields}));
        // Inside the sub-query the four sections of the outer query come first and the four of the
        // inner one follow, so the same names appear twice.
        QCOMPARE(p.PosInSections(int(sql.indexOf(QLatin1String("D = 1"))) + 1),
                 (S::TSQLSections{S::stSelect, S::stFields, S::stFrom, S::stWhere, S::stSelect, S::stFields, S::stFrom,
                                  S::stWhere}));
        // The closed sub-query adds nothing to what follows it.
        QCOMPARE(p.PosInSections(sql.size()),
                 (S::TSQLSections{S::stSelect, S::stFields, S::stFrom, S::stWhere, S::stOrderBy}));
    }

    // In this text the quotes are at 8 and 10, the letter between them at 9, and the final T at
    // 17.
    void scanStopsAndCallback()
    {
        TSQLParser p(QStringLiteral("SELECT 'a' FROM T"));
        QList<int> asked;
        // The callback leaves its second argument untouched, and the scan then goes on to the last
        // position.
        p.ScanText(1, [&](int pos, bool &) { asked << pos; });
        // Never at quotes or inside the literal; the last position is asked again.
        QVERIFY(!asked.contains(8));
        QVERIFY(!asked.contains(9));
        QVERIFY(!asked.contains(10));
        QCOMPARE(asked.last(), 17);
        // A callback that counts or collects must allow for the repeated last position; here 17 is
        // passed to it twice.
        QCOMPARE(asked.count(17), 2);
        // An empty callback is allowed: the call must return without raising, as an exception that
        // leaves the slot would fail the test.
        p.ScanText(1, {});
    }
};

// This main creates a QCoreApplication and needs no display. The moc file is included below
// because a class with Q_OBJECT that is declared in a cpp file has its meta-object code there.
QTEST_GUILESS_MAIN(TestSQLParser)
#include "tst_sqlparser.moc"
