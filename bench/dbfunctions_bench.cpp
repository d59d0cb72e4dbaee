// Every database function on ten years of a pharmacy (see
// PharmacyDataGenerator), each against a query that gives the same whole
// result: a hand-written query that does the same work (fallbacks included),
// or else the function's own statement run directly with the call's values
// written in (marked "direct"; a list function's body becomes a SQL copy that
// the server inlines and plans for those values). The two are timed interleaved, call by
// call, on one connection with JIT off for both; every call's rows are
// compared column by column. The function is called the way the program calls
// it (one prepared statement, values bound), so a list function that fell
// back to a generic plan after its fifth call shows in its tenth call's time.
// Goals printed next to the figures:
//   GetStokBakiye for one product < 1 ms, the product list over all active
//   products < 300 ms, one account's statement < 100 ms, no function slower
//   than twice its query, and a list function's tenth call never slower:
//   the tenth call (generic plan possible from the sixth) at most the median
//   of calls one to five (custom plans) plus their spread (slowest less
//   fastest), the noise those calls show by themselves.
// Figures are printed, never asserted. The old program's tables stay empty.
//
//   dbfunctions_bench [--scale F] [--calls N] [--twice]
//     --scale F  F times the data (products, parties, documents, movements)
//     --calls N  calls of each scalar function (default 30); list functions
//                are called 10 times each
//     --twice    then the whole set again on a fresh pharmacy of 2F, and
//                each function's growth (goal <= 2.2x for a list function)
//                beside its ratio to the query at 2F (goal <= 2x) and the
//                query's own growth
//     --only T   only the cases whose name holds T (one or more, comma-separated)
//
// Runs on a private PostgreSQL cluster of the test harness.

#include "bench/PharmacyDataGenerator.h"
#include "tests/db/ObjectsDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using kalmora::test::rows;
using kalmora::test::scalar;

namespace {

// The one connection that every query, sample and timing goes through. measureAt assigns it before
// anything else here may run. The JIT setting belongs to this session, so a statement sent over
// another connection would be timed under other conditions.
QSqlDatabase g_db;
// main raises this to at least 2, so that the function and the query each go first at least once.
// With 10 or more calls a scalar function gets a tenth-call verdict as well; below that the column
// shows a dash.
int g_scalarCalls = 30;
// Matched as case-sensitive substrings of the case name, where one hit is enough to keep a case.
// An empty list keeps them all. The filter runs after addCases, so the samples are still picked
// and the direct statements still read for the cases that are dropped.
QStringList g_only; // --only: the cases whose name holds one of these
// The tenth-call verdict reads the function time at index 9, so a smaller number here would turn
// that column into a dash for the list functions.
constexpr int kListCalls = 10;

// Filled by position in addCases, in the order of the fields below: a field added in the middle
// shifts every initialiser there. In {typical}, {}, false, 1 the values are the function's
// parameters, the query's (the same), no list function, and a goal of 1 ms.
struct Case {
    std::string name;        // function and what it is asked
    // Its question marks are bound by position to params in measure, so both must agree in number.
    // The check for too few or too many values in withLiterals covers the query's side, not this
    // one.
    QString functionSql;
    QString handSql;         // the query, or the function's own statement (see directStatement)
    QVariantList params;
    // Needed where the query wants its values in another number or form. GetKurumFiyat takes a
    // product and a moment while its query names the product twice, and GetHastaIlaclari takes six
    // integers while its query takes two timestamps.
    QVariantList handParams; // empty: the same as params
    bool list = false;       // a list function: called kListCalls times
    // Compared with the median of the function's calls, which must be strictly below it. The goal
    // on the ratio to the query is printed for every case, with or without this one.
    double goalMs = 0;       // absolute goal, 0 for none
};

// Cleared and refilled for each scale, because the sampled IDs written into the cases belong to
// one generated database. printGrowth pairs the two runs by index, so addCases must give the same
// cases in the same order at both scales.
std::vector<Case> g_cases;

using Rows = QList<QVariantList>;

// Fetches every row and converts every value, and both sides are timed with this included. A
// function that returned its first row fast and the rest slowly would therefore show its full
// cost. The query must have been executed already.
Rows readAll(QSqlQuery &q)
{
    // The column count is taken once from the query's record, before the first row is fetched, and
    // sizes every row of the result. A query without rows gives an empty list, from which the
    // column count can no longer be told.
    Rows result;
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        result << row;
    }
    return result;
}

// The hand-written side runs as a one-off statement with its values written
// in, so that it is planned for them at every call, as the function is.
QString literal(const QVariant &v)
{
    // The value's type decides how it is written: the integer 42 becomes 42, a date
    // '2024-02-29'::date, and the text O'Neil 'O''Neil'. SQL NULL is not produced here, so a
    // statement that needs it must have it written in its own text.
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: return QString::number(v.toLongLong());
    // Seventeen significant digits bring any double back unchanged. The cast matters because
    // PostgreSQL reads a bare 2.5 as numeric, which would make the query calculate in another type
    // than the function does with its float8 argument.
    case QMetaType::Double: return QStringLiteral("(%1)::float8").arg(QString::number(v.toDouble(), 'g', 17));
    case QMetaType::QDateTime:
        return QLatin1Char('\'') + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("'::timestamp");
    case QMetaType::QDate: return QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QStringLiteral("'::date");
    default: {
        // Whatever has no case above is written as quoted text without a cast, so the server takes
        // its type from the place where it stands. Doubling the apostrophes keeps the value from
        // ending its own literal early.
        QString text = v.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

QString withLiterals(const QString &sql, const QVariantList &params)
{
    // Values go into a separate output and are not scanned again, so a question mark inside a
    // value stays as it is. One in the statement's own quoted texts would be taken for a
    // placeholder, so the queries here must not contain any.
    QString out;
    int next = 0;
    for (const QChar c : sql) {
        if (c != QLatin1Char('?')) {
            out += c;
            continue;
        }
        if (next >= params.size())
            throw std::runtime_error("too few values for: " + sql.toStdString());
        out += literal(params[next++]);
    }
    // A statement without any placeholder passes whatever params holds. That is needed for the
    // queries whose values were pasted in while they were built: the case keeps {busy, now} for
    // the function, and its query has nothing left to fill. Using up a part of the values is an
    // error.
    if (next != 0 && next != params.size())
        throw std::runtime_error("too many values for: " + sql.toStdString());
    return out;
}

// Empty when both results hold the same rows in the same order with the same
// values in every column (numbers to 1e-6), else where they first differ.
QString difference(const Rows &a, const Rows &b)
{
    // The counts are compared first, which makes every later index into b valid. Rows are then
    // paired by position, so a case's query needs an ORDER BY as strict as the function's: ties
    // left open could come back in another order and be reported as a difference.
    if (a.size() != b.size())
        return QStringLiteral("%1 rows against %2").arg(a.size()).arg(b.size());
    for (qsizetype r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size())
            return QStringLiteral("%1 columns against %2").arg(a[r].size()).arg(b[r].size());
        for (qsizetype c = 0; c < a[r].size(); ++c) {
            const QVariant &x = a[r][c];
            const QVariant &y = b[r][c];
            // NULL equals nothing but NULL. A function that answers 0 where its query gives NULL
            // is reported, which is how a missing coalesce on one side comes to light. Below this
            // block neither value is null.
            if (x.isNull() || y.isNull()) {
                if (x.isNull() != y.isNull())
                    return QStringLiteral("row %1 column %2: '%3' / '%4'").arg(r + 1).arg(c + 1).arg(x.toString(), y.toString());
                continue;
            }
            // Numbers are compared by value only when neither side is text. An int and a bigint
            // holding 5 are the same, while the texts '0123' and '123' differ, as two barcodes
            // should. Dates do not convert to a number and are compared as text.
            bool nx = false;
            bool ny = false;
            const double dx = x.toDouble(&nx);
            const double dy = y.toDouble(&ny);
            const bool numeric = x.typeId() != QMetaType::QString && y.typeId() != QMetaType::QString && nx && ny;
            // The tolerance is absolute up to 1 and relative above it: 0 and 0.0000005 are the
            // same, and so are 1000000 and 1000000.5, where 1 is allowed. Sums of floating-point
            // values need it, since adding the same rows in another order can change the last
            // digits.
            const bool same = numeric ? std::fabs(dx - dy) <= 1e-6 * std::max(1.0, std::fabs(dx)) : x.toString() == y.toString();
            if (!same)
                return QStringLiteral("row %1 column %2: '%3' / '%4'").arg(r + 1).arg(c + 1).arg(x.toString(), y.toString());
        }
    }
    return {};
}

// Reads one value over g_db. toInt gives 0 for what is not a number, so a sample that was not
// found tends to show as ID 0 in the printed line of samples, not as an error here.
int intValue(const QString &sql, const QVariantList &params = {})
{
    return scalar(g_db, sql, params).toInt();
}

// Six-integer date range (day, month, year twice).
QVariantList range(const QDate &from, const QDate &to)
{
    // February 2024 becomes 1, 2, 2024, 29, 2, 2024. The second date is the last day wanted. The
    // hand-written queries beside it are given midnight of the following day and compare with <,
    // so that the whole last day counts on both sides.
    return {from.day(), from.month(), from.year(), to.day(), to.month(), to.year()};
}

// A list function whose body is one statement gets a SQL copy in schema
// bench_direct: called with its values written in, the server inlines it and
// plans the statement for them -- the function's own work without the
// function.
void createDirectCopies()
{
    // Must run once the objects script is in place and before addCases, whose direct cases look
    // their copies up in this schema. Dropping it first, with everything in it, lets the copies be
    // built again from the functions as they stand now.
    kalmora::test::exec(g_db, QStringLiteral("DROP SCHEMA IF EXISTS bench_direct CASCADE"));
    kalmora::test::exec(g_db, QStringLiteral("CREATE SCHEMA bench_direct"));
    // The body has to go straight from BEGIN to RETURN QUERY. A DECLARE section or a statement
    // that prepares a value makes the match fail, and the function then gets no copy. Two
    // functions of that kind are handled by directStatement. The group captures the statement
    // without its closing semicolon.
    static const QRegularExpression body(QStringLiteral(
        "^\\s*#variable_conflict use_column\\s*BEGIN\\s*RETURN QUERY\\s*(.*);\\s*END;?\\s*$"),
        QRegularExpression::DotMatchesEverythingOption);
    // The catalog gives the argument list with names and defaults and the result type as text
    // ready for CREATE FUNCTION. A copy can so be called with the same arguments as the original,
    // and the names its body uses still resolve.
    const Rows functions = rows(g_db, QStringLiteral(
        "SELECT p.proname, pg_get_function_arguments(p.oid), pg_get_function_result(p.oid), p.prosrc "
        "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'dbo' AND p.proretset"));
    for (const QVariantList &f : functions) {
        const auto m = body.match(f[3].toString());
        if (!m.hasMatch())
            continue;
        // STABLE is required: PostgreSQL does not inline a volatile set-returning SQL function,
        // and the copy would then be run as a function too. The dollar quotes take the body with
        // its apostrophes unescaped. In an SQL function a column wins over an argument of the same
        // name, as use_column rules in the original. All four texts go in by one arg call, so a
        // percent sign in the body is not read as a marker.
        kalmora::test::exec(g_db, QStringLiteral("CREATE FUNCTION bench_direct.%1(%2) RETURNS %3 LANGUAGE sql STABLE "
                                                 "AS $direct$ %4 $direct$")
                                      .arg(f[0].toString(), f[1].toString(), f[2].toString(), m.captured(1)));
    }
}

// Replaces what matches outside the statement's quoted texts.
void replaceOutsideTexts(QString &sql, const QRegularExpression &what, const QString &with)
{
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    sql.remove(comment); // a comment's apostrophe would open a text
    // After the split the even parts lie outside quotes and the odd ones inside: a = 'x' AND b
    // gives a =, then x, then AND b. A doubled apostrophe adds an empty even part and keeps the
    // count right. Values put in must have balanced quotes, since the next call splits the new
    // text afresh and leaves their contents alone for that very reason.
    QStringList parts = sql.split(QLatin1Char('\''));
    for (qsizetype i = 0; i < parts.size(); i += 2)
        parts[i].replace(what, with);
    sql = parts.join(QLatin1Char('\''));
}

// The statement of a PL/pgSQL list function that prepares values before its
// one RETURN QUERY, with those values and the arguments written in: the
// function's own work without the function. values: name -> SQL literal.
QString directStatement(const QString &function, const QList<QPair<QString, QString>> &values)
{
    // PostgreSQL stores names written without quotes in lower case, so the mixed-case name used
    // here is lowered before the lookup. The text returned is the function's whole body, including
    // its declarations.
    QString src = scalar(g_db, QStringLiteral("SELECT p.prosrc FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                              "WHERE n.nspname = 'dbo' AND p.proname = '%1'").arg(function.toLower())).toString();
    // The statement runs from the first RETURN QUERY to the last END; of the body. Whatever the
    // function calculates before that is cut away, so the caller has to supply those results
    // through values. A size of 0 in the error text means that no body was read at all.
    const qsizetype from = src.indexOf(QLatin1String("RETURN QUERY"));
    const qsizetype to = src.lastIndexOf(QLatin1String("END;"));
    if (from < 0 || to < 0)
        throw std::runtime_error("no single statement in " + function.toStdString() + " (" + std::to_string(src.size()) + ")");
    // Twelve is the length of RETURN QUERY. After trimming, the last character is the semicolon,
    // which has to go because the text becomes a statement of its own.
    QString sql = src.mid(from + 12, to - from - 12).trimmed();
    sql.chop(1); // its semicolon
    // A name may stand qualified with the function's name or bare, and both forms are replaced.
    // The bare pattern refuses a dot or a word character in front and needs a word's end behind:
    // ft is replaced, but not the end of fbFt nor x.ft. A bare column with a listed name would be
    // replaced as well, so the list must not hold one.
    for (const auto &[name, value] : values) {
        replaceOutsideTexts(sql, QRegularExpression(QStringLiteral("\\b%1\\.%2\\b").arg(function, name),
                                                    QRegularExpression::CaseInsensitiveOption), value);
        replaceOutsideTexts(sql, QRegularExpression(QStringLiteral("(?<![.\\w])%1\\b").arg(name),
                                                    QRegularExpression::CaseInsensitiveOption), value);
    }
    return sql;
}

// The statement of a scalar function (a SQL body, or a PL/pgSQL body that
// returns one statement's value) with its arguments written in.
QString directScalar(const QString &function, const QVariantList &params)
{
    // Exactly one function may have the name. Overloads would give several bodies with no way to
    // tell which one the call picks, and an unknown name gives none; both end in the error below.
    const Rows found = rows(g_db, QStringLiteral(
        "SELECT p.prosrc, l.lanname, array_to_string(p.proargnames, ',') FROM pg_proc p "
        "JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_language l ON l.oid = p.prolang "
        "WHERE n.nspname = 'dbo' AND p.proname = '%1' AND NOT p.proretset").arg(function.toLower()));
    if (found.size() != 1)
        throw std::runtime_error("no single function " + function.toStdString());
    QString sql = found[0][0].toString().trimmed();
    // For PL/pgSQL only the form RETURN (…) is accepted, and what stands between the parentheses
    // becomes the statement. Anything with variables or branches throws, which ends the run, so a
    // function of that kind needs a hand-written query in addCases instead.
    if (found[0][1].toString() == QLatin1String("plpgsql")) {
        static const QRegularExpression body(QStringLiteral(
            "^#variable_conflict use_column\\s*BEGIN\\s*RETURN \\((.*)\\);\\s*END;?$"),
            QRegularExpression::DotMatchesEverythingOption);
        const auto m = body.match(sql);
        if (!m.hasMatch())
            throw std::runtime_error("not one statement: " + function.toStdString());
        sql = m.captured(1).trimmed();
    }
    // The statement is about to be put inside parentheses, where a closing semicolon would be a
    // syntax error.
    if (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    const QStringList names = found[0][2].toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Arguments appear as $1 or by name, and both are replaced. The check for a following digit
    // keeps $1 from matching the start of $12. A function without argument names has an empty
    // list, and then the numbered form alone is handled. Defaults are not written in, so a caller
    // must pass every argument the body reads.
    for (qsizetype i = params.size(); i >= 1; --i) {
        const QString value = literal(params[i - 1]);
        replaceOutsideTexts(sql, QRegularExpression(QStringLiteral("\\$%1(?!\\d)").arg(i)), value);
        if (i <= names.size())
            replaceOutsideTexts(sql, QRegularExpression(QStringLiteral("(?<![.\\w])%1\\b").arg(names[i - 1]),
                                                        QRegularExpression::CaseInsensitiveOption), value);
    }
    // The parentheses turn a body that begins with SELECT into a scalar subquery, so finding no
    // row gives one NULL, as the function would, and not an empty result. A plain expression works
    // in the same place.
    return QStringLiteral("SELECT (%1)").arg(sql);
}

// The weighted average cost (GetStokOrtalamaMaliyet) of product P at moment
// D, every branch included, as one statement.
QString averageCost(const QString &p, const QString &d)
{
    // p and d are pasted in as SQL text. The left join from a one-row table keeps one row even for
    // an unknown product. Movements of FIS_TIPI 11 and 7 count only when there is neither a
    // movement of type 1 nor an amount from the older table. MAL_FAZLASI adds to the quantity but
    // not to the amount: 10 at 11 plus 1 MAL_FAZLASI, with KDV 0, is 110 / 11 = 10.00. The whole
    // day of d counts.
    return QStringLiteral(
                           // older program's purchases, then this program's purchases, else quick entries and swaps
                           "SELECT CASE WHEN x.M IS NULL OR x.T IS NULL OR x.M = 0 THEN 0 ELSE round((x.T / x.M)::numeric, 2)::float8 END "
                           "FROM (SELECT o.M + CASE WHEN a.N > 0 OR o.T > 0 THEN a.M ELSE q.M END AS M, "
                           "             o.T + CASE WHEN a.N > 0 OR o.T > 0 THEN a.T ELSE q.T END / (1 + s.KDV / 100) AS T "
                           "      FROM (SELECT coalesce(st.KDV_ORANI, 0) AS KDV, coalesce(st.KAR_ORANI, 0) AS KAR, st.FB_ID "
                           "            FROM (SELECT 1) one LEFT JOIN STOK st ON st.ID = %1) s "
                           "      CROSS JOIN LATERAL (SELECT coalesce(sum(RAFAGIRENCIKAN), 0) AS M, "
                           "                 coalesce(sum(RAFAGIRENCIKAN * FIYAT / (1 + KDVORANI / 100)), 0) AS T FROM kalmora_fb.STOKHAR "
                           "                 WHERE URUNKARTID = s.FB_ID AND ISLEMYERI = 11 AND ISLEMTARIHI >= date_trunc('day', %2) - interval '100 years' "
                           "                 AND ISLEMTARIHI <= date_trunc('day', %2)) o "
                           "      CROSS JOIN LATERAL (SELECT count(*) AS N, coalesce(sum(MIKTAR + MAL_FAZLASI), 0) AS M, "
                           "                 coalesce(sum(MIKTAR * FIYAT), 0) AS T FROM STOK_HAREKET WHERE STOK_ID = %1 AND HAREKET_TIPI = 1 "
                           "                 AND FIS_TIPI = 1 AND ISLEM_TARIHI < date_trunc('day', %2) + interval '1 day') a "
                           "      CROSS JOIN LATERAL (SELECT coalesce(sum(MIKTAR), 0) AS M, "
                           "                 coalesce(sum(MIKTAR * (FIYAT - FIYAT * s.KAR / 100)), 0) AS T FROM STOK_HAREKET "
                           "                 WHERE NOT (a.N > 0 OR o.T > 0) AND STOK_ID = %1 AND HAREKET_TIPI = 1 AND FIS_TIPI IN (11, 7) "
                           "                 AND FIYAT <> 0 AND ISLEM_TARIHI < date_trunc('day', %2) + interval '1 day') q) x")
        .arg(p, d);
}

// The sale price of product P of price type T at moment D (GetStokFiyat).
QString priceAt(const QString &p, int type, const QString &d)
{
    // The latest price at or before the exact moment wins, the higher ID deciding between two of
    // the same time, and a product without one gets 0. The arg calls run one after another, so
    // neither p nor d may contain a percent marker such as %2: the next call would fill it.
    return QStringLiteral("coalesce((SELECT round(x.FIYAT::numeric, 2)::float8 FROM STOK_FIYAT x WHERE x.STOK_ID = %1 "
                          "AND x.FIYAT_TIPI = %2 AND x.ISLEM_TARIHI <= %3 ORDER BY x.ISLEM_TARIHI DESC, x.ID DESC LIMIT 1), 0)")
        .arg(p).arg(type).arg(d);
}

// The cost by the last purchase (GetStokSonAlisFiyatinaGoreMaliyet) of
// product P at moment D, every fallback included, as one expression.
QString costByLastPurchase(const QString &p, const QString &d)
{
    // Four sources are tried in turn, each giving NULL to pass on to the next, which is why a cost
    // of 0 is turned into NULL. The third counts only when the newest incoming movement is of
    // FIS_TIPI 11 or 7. The last uses today's sale price whatever d says: price 100 with KAR_ORANI
    // 20 and KDV 0 gives 80.00. p may be a column of the surrounding query, such as h.STOK_ID, so
    // no alias in here may be h.
    return QStringLiteral(
        "round(coalesce("
        " nullif((SELECT x.FIYAT / (1 + x.KDV_ORANI / 100) FROM STOK_HAREKET x WHERE x.STOK_ID = %1 AND x.HAREKET_TIPI = 1 "
        "         AND x.FIS_TIPI = 1 AND x.ISLEM_TARIHI < date_trunc('day', %2) + interval '1 day' "
        "         ORDER BY x.ISLEM_TARIHI DESC, x.ID DESC LIMIT 1), 0),"
        " (SELECT o.F FROM (SELECT (o.RAFAGIRENCIKAN * o.FIYAT / CASE WHEN o.RAFAGIRENCIKAN = 0 THEN 1 ELSE o.RAFAGIRENCIKAN END)"
        "                          / (1 + o.KDVORANI / 100) AS F"
        "                   FROM kalmora_fb.STOKHAR o JOIN STOK so ON so.ID = %1 WHERE o.URUNKARTID = so.FB_ID AND o.ISLEMYERI = 11"
        "                     AND o.ISLEMTARIHI >= date_trunc('day', %2) - interval '100 years' AND o.ISLEMTARIHI <= date_trunc('day', %2)"
        "                   ORDER BY o.ID DESC LIMIT 1) o WHERE o.F > 0),"
        " CASE WHEN (SELECT y.FIS_TIPI FROM STOK_HAREKET y WHERE y.STOK_ID = %1 AND y.HAREKET_TIPI = 1"
        "            AND y.ISLEM_TARIHI < date_trunc('day', %2) + interval '1 day' ORDER BY y.ISLEM_TARIHI DESC, y.ID DESC LIMIT 1) IN (11, 7)"
        "      THEN nullif(coalesce((SELECT (z.FIYAT - z.FIYAT * coalesce(sz.KAR_ORANI, 0) / 100) / (1 + coalesce(sz.KDV_ORANI, 0) / 100)"
        "                            FROM STOK_HAREKET z LEFT JOIN STOK sz ON sz.ID = z.STOK_ID WHERE z.STOK_ID = %1 AND z.HAREKET_TIPI = 1"
        "                            AND z.FIS_TIPI IN (11, 7) AND z.ISLEM_TARIHI < date_trunc('day', %2) + interval '1 day'"
        "                            ORDER BY z.ISLEM_TARIHI DESC, z.ID DESC LIMIT 1), 0), 0) END,"
        " (SELECT (f.F - f.F * coalesce(sf.KAR_ORANI, 0) / 100) / (1 + coalesce(sf.KDV_ORANI, 0) / 100)"
        "  FROM (SELECT coalesce((SELECT round(pf.FIYAT::numeric, 2)::float8 FROM STOK_FIYAT pf WHERE pf.STOK_ID = %1"
        "                         AND pf.FIYAT_TIPI = 2 AND pf.ISLEM_TARIHI <= localtimestamp"
        "                         ORDER BY pf.ISLEM_TARIHI DESC, pf.ID DESC LIMIT 1), 0) AS F) f LEFT JOIN STOK sf ON sf.ID = %1)"
        ")::numeric, 2)::float8").arg(p, d);
}

// Needs the generated data and the copies of createDirectCopies, and adds the cases in the order
// in which they are measured and printed. It also runs statements of its own to pick the samples,
// so an error in one of them ends the run before anything is timed.
void addCases()
{
    // Read once and used for all cases, so a function and its query work with the same moment. The
    // queries that use localtimestamp instead depend on the transaction that measure opens around
    // each case.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    const QDateTime yearAgo = now.addYears(-1);
    // The previous calendar month, whole: on 15 March 2024 it is 1 to 29 February. Going to the
    // first day before stepping back avoids the shift that a 31st would suffer, and a month
    // already over does not grow with the day of the run.
    const QDate monthStart = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);

    // Samples: the active product with the median number of movements, the
    // busiest product, the account with most movements, a recent prescription
    // with three lines and serials, a sold serial, a recent retail sale.
    const QList<QVariantList> products = rows(g_db, QStringLiteral(
        "SELECT h.STOK_ID, count(*) FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID AND s.DURUM = 'T' "
        "GROUP BY h.STOK_ID ORDER BY count(*), h.STOK_ID"));
    // The list is sorted by ascending count and then by ID, so equal counts give the same product
    // at every run on the same data. For an even length this is the upper of the two middle
    // entries. The list must not be empty: the generator has to have written movements for active
    // products.
    const int typical = products[products.size() / 2][0].toInt();
    const int busy = products.last()[0].toInt();
    const int account = intValue(QStringLiteral(
        "SELECT CARI_ID FROM CKBHAREKET WHERE CARI_ID IS NOT NULL GROUP BY CARI_ID ORDER BY count(*) DESC LIMIT 1"));
    // Takes the newest prescription of the last 60 days with at least two lines that have a serial
    // movement. The serial, document and profit functions below are all asked about it, and a
    // prescription without serials would leave them little to do.
    const int prescription = intValue(QStringLiteral(
        "SELECT r.STOK_FIS_ID FROM RECETE r JOIN STOK_HAREKET h ON h.STOK_FIS_ID = r.STOK_FIS_ID "
        "WHERE r.ALIS_TARIHI >= localtimestamp - interval '60 days' "
        "AND EXISTS (SELECT 1 FROM SERI_MIAD_HAREKET m WHERE m.STOK_HAREKET_ID = h.ID) "
        "GROUP BY r.STOK_FIS_ID HAVING count(*) >= 2 ORDER BY r.STOK_FIS_ID DESC LIMIT 1"));
    const int serial = intValue(QStringLiteral(
        "SELECT SERI_MIAD_ID FROM SERI_MIAD_HAREKET WHERE HAREKET_TIPI = 2 ORDER BY ID DESC LIMIT 1"));
    const int retail = intValue(QStringLiteral("SELECT max(ID) FROM STOK_FIS WHERE FIS_TIPI = 2"));
    std::printf("samples: typical product %d (%s movements), busiest product %d (%s movements), account %d "
                "(%d movements, %d in the last year), prescription %d, serial %d, retail sale %d\n",
                typical, qPrintable(products[products.size() / 2][1].toString()), busy,
                qPrintable(products.last()[1].toString()), account,
                intValue(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = ?"), {account}),
                intValue(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = ? AND ISLEM_TARIHI >= ?"),
                         {account, yearAgo}),
                prescription, serial, retail);

    const QString nowLiteral = QStringLiteral("'%1'::timestamp").arg(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    // Shared by the two cases that follow. Temporary movements are left out, and each sum has its
    // own coalesce so that a product without movements gives 0 and not NULL. The goal of 1 ms is
    // set for the typical product; the busiest one is timed without an absolute goal.
    const QString bakiyeHand = QStringLiteral(
        "SELECT coalesce(sum(GIREN), 0) - coalesce(sum(CIKAN), 0) FROM STOK_HAREKET WHERE STOK_ID = ? AND GECICI = 'F'");

    // --- stock quantity, price and cost ---------------------------------
    g_cases.push_back({"GetStokBakiye typical", QStringLiteral("SELECT dbo.GetStokBakiye(?)"), bakiyeHand, {typical}, {}, false, 1});
    g_cases.push_back({"GetStokBakiye busiest", QStringLiteral("SELECT dbo.GetStokBakiye(?)"), bakiyeHand, {busy}, {}, false, 0});
    // Both ends count as whole days: the first is cut back to midnight, the last is passed by
    // comparing with < against the next midnight. A movement late on the final day is therefore
    // included whatever time of day the benchmark runs.
    g_cases.push_back({"GetStokToplamGiris year", QStringLiteral("SELECT dbo.GetStokToplamGiris(?, ?, ?, '')"),
                       QStringLiteral("SELECT coalesce(sum(GIREN), 0) FROM STOK_HAREKET WHERE STOK_ID = ? AND GECICI = 'F' "
                                      "AND ISLEM_TARIHI >= date_trunc('day', ?::timestamp) "
                                      "AND ISLEM_TARIHI < date_trunc('day', ?::timestamp) + interval '1 day'"),
                       {busy, yearAgo, now}, {}, false, 0});
    // The text ',2,3,' given to the function selects the document types that the query spells as
    // IN (2, 3). Both must be changed together, or the results differ.
    g_cases.push_back({"GetStokToplamCikisTutar year", QStringLiteral("SELECT dbo.GetStokToplamCikisTutar(?, ?, ?, ',2,3,')"),
                       QStringLiteral("SELECT round(coalesce(sum(FIYAT * MIKTAR), 0)::numeric, 2)::float8 FROM STOK_HAREKET "
                                      "WHERE STOK_ID = ? AND GECICI = 'F' AND CIKAN <> 0 AND FIS_TIPI IN (2, 3) "
                                      "AND ISLEM_TARIHI >= date_trunc('day', ?::timestamp) "
                                      "AND ISLEM_TARIHI < date_trunc('day', ?::timestamp) + interval '1 day'"),
                       {busy, yearAgo, now}, {}, false, 0});
    g_cases.push_back({"GetStokHareketCount year", QStringLiteral("SELECT dbo.GetStokHareketCount(?, ?, ?)"),
                       QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = ? AND GECICI = 'F' "
                                      "AND ISLEM_TARIHI >= date_trunc('day', ?::timestamp) "
                                      "AND ISLEM_TARIHI < date_trunc('day', ?::timestamp) + interval '1 day'"),
                       {busy, yearAgo, now}, {}, false, 0});
    g_cases.push_back({"GetStokEldekiSeriSayisi", QStringLiteral("SELECT dbo.GetStokEldekiSeriSayisi(?)"),
                       QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE STOK_ID = ? AND SON_DURUMU = 1"),
                       {busy}, {}, false, 0});
    g_cases.push_back({"GetStokFiyat", QStringLiteral("SELECT dbo.GetStokFiyat(?, 2, ?)"),
                       QStringLiteral("SELECT coalesce((SELECT round(FIYAT::numeric, 2)::float8 FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2 "
                                      "AND ISLEM_TARIHI <= ? ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1), 0)"),
                       {typical, now}, {}, false, 0});
    // The price of type 1 less the product's KAMU_INDIRIMI in percent: 100 with 12 gives 88.00.
    // The price is rounded to two places before the deduction and the result again after it, and
    // the query has to do both to agree with the function.
    g_cases.push_back({"GetKurumFiyat", QStringLiteral("SELECT dbo.GetKurumFiyat(?, ?)"),
                       QStringLiteral("SELECT round((f.F - f.F * coalesce(s.KAMU_INDIRIMI, 0) / 100)::numeric, 2)::float8 "
                                      "FROM (SELECT coalesce((SELECT round(p.FIYAT::numeric, 2)::float8 FROM STOK_FIYAT p "
                                      "WHERE p.STOK_ID = ? AND p.FIYAT_TIPI = 1 AND p.ISLEM_TARIHI <= ? "
                                      "ORDER BY p.ISLEM_TARIHI DESC, p.ID DESC LIMIT 1), 0) AS F) f LEFT JOIN STOK s ON s.ID = ?"),
                       {typical, now}, {typical, now, typical}, false, 0});
    // The query's values are pasted in as text and it has no placeholders, so params serves the
    // function alone here. The same holds for the other cases built from averageCost,
    // costByLastPurchase and priceAt.
    g_cases.push_back({"GetStokSonAlisFiyatinaGoreMaliyet", QStringLiteral("SELECT dbo.GetStokSonAlisFiyatinaGoreMaliyet(?, ?)"),
                       QStringLiteral("SELECT ") + costByLastPurchase(QString::number(busy), nowLiteral),
                       {busy, now}, {}, false, 0});
    g_cases.push_back({"GetStokOrtalamaMaliyet", QStringLiteral("SELECT dbo.GetStokOrtalamaMaliyet(?, ?)"),
                       averageCost(QString::number(busy), nowLiteral),
                       {busy, now}, {}, false, 0});

    const QString busyText = QString::number(busy);
    // The sale price with KDV taken out, as a scalar subquery that the two profit cases below
    // share. The left join from one row gives a result even for a product that is not there, with
    // KDV counted as 0.
    const QString netPrice = QStringLiteral("(SELECT %1 / (1 + coalesce(s.KDV_ORANI, 0) / 100) FROM (SELECT 1) one "
                                            "LEFT JOIN STOK s ON s.ID = %2)").arg(priceAt(busyText, 2, nowLiteral), busyText);
    // Profit as a percentage of the net sale price, not of the cost: net price 100 and cost 80
    // give 20.00. A net price of 0 becomes NULL through nullif, which avoids a division by zero
    // and makes the whole result NULL.
    g_cases.push_back({"GetStokSonAlisFiyatinaGoreKar", QStringLiteral("SELECT dbo.GetStokSonAlisFiyatinaGoreKar(?, ?)"),
                       QStringLiteral("SELECT round(((n.N - %1) * 100 / nullif(n.N, 0))::numeric, 2)::float8 FROM (SELECT %2 AS N) n")
                           .arg(costByLastPurchase(busyText, nowLiteral), netPrice),
                       {busy, now}, {}, false, 0});
    // averageCost is a complete SELECT and needs the parentheses around %1 to serve as a value.
    // costByLastPurchase, used in the case above, is already an expression and does without them.
    g_cases.push_back({"GetStokOrtalamaKar", QStringLiteral("SELECT dbo.GetStokOrtalamaKar(?, ?)"),
                       QStringLiteral("SELECT round(((n.N - (%1)) * 100 / nullif(n.N, 0))::numeric, 2)::float8 FROM (SELECT %2 AS N) n")
                           .arg(averageCost(busyText, nowLiteral), netPrice),
                       {busy, now}, {}, false, 0});
    // The two moments lead through different branches. For a future one, a price differing from
    // today's gives 4. Otherwise the price at the moment is compared with that of one second
    // before: 12 after 10 gives 1, 10 after 12 gives 2, no change 3, and a product without any
    // price 0.
    for (const auto &[label, moment] : {std::pair{"past", yearAgo}, std::pair{"future", now.addYears(1)}}) {
        const QString t = literal(moment);
        g_cases.push_back({std::string("isStokZamAlan ") + label, QStringLiteral("SELECT dbo.isStokZamAlan(?, ?)"),
                           QStringLiteral(
                               "SELECT CASE WHEN %2 > localtimestamp AND EXISTS (SELECT 1 FROM STOK_FIYAT f WHERE f.STOK_ID = %1 "
                               "                                              AND f.FIYAT <> %3) THEN 4 "
                               "            WHEN EXISTS (SELECT 1 FROM STOK_FIYAT f WHERE f.STOK_ID = %1) "
                               "            THEN CASE WHEN %4 - %5 > 0 THEN 1 WHEN %4 - %5 < 0 THEN 2 ELSE 3 END ELSE 0 END")
                               .arg(busyText, t, priceAt(busyText, 2, QStringLiteral("localtimestamp")),
                                    priceAt(busyText, 2, t), priceAt(busyText, 2, t + QStringLiteral(" - interval '1 second'"))),
                           {busy, moment}, {}, false, 0});
    }

    // --- product lists ---------------------------------------------------
    QVariantList listeArgs = {QStringLiteral("F"), 0, 1, 0, 0, 0, -1, -1, 0.0, 0.0, QStringLiteral("T"), QStringLiteral("-1")};
    // The call has 27 values: the twelve above, twelve texts from this loop and three more after
    // it. The placeholders are then counted off the finished list, so a value added here gets its
    // question mark without further work.
    for (int i = 0; i < 12; ++i)
        listeArgs << QString(QLatin1String(""));
    listeArgs << QString(QLatin1String("")) << 0 << 0;
    QStringList marks;
    for (int i = 0; i < listeArgs.size(); ++i)
        marks << QStringLiteral("?");
    // The query goes through movements, prices and serials once each and joins the grouped
    // results, instead of looking them up product by product. DISTINCT ON keeps the first row per
    // product, which the sort makes the newest price. The ID after the name settles the order of
    // products with equal names, which the comparison by position needs.
    g_cases.push_back({"GetStokListesi active products",
                       QStringLiteral("SELECT * FROM dbo.GetStokListesi(%1)").arg(marks.join(QLatin1Char(','))),
                       QStringLiteral(
                           "SELECT s.ID, s.BARKOD_1, s.URUN_ADI, s.KAR_ORANI, coalesce(h.B, 0), coalesce(f.F, 0), s.KAMU_INDIRIMI, "
                           "coalesce(f.F, 0) * (1 - s.KAMU_INDIRIMI / 100), coalesce(h.B, 0) * coalesce(f.F, 0) * (1 - s.KAMU_INDIRIMI / 100), "
                           "coalesce(h.B, 0) * coalesce(f.F, 0), coalesce(sr.N, 0), ug.ADI, g1.ACIKLAMA, g2.ACIKLAMA, g3.ACIKLAMA, "
                           "g4.ACIKLAMA, g5.ACIKLAMA, g6.ACIKLAMA "
                           "FROM STOK s "
                           "LEFT JOIN (SELECT STOK_ID, sum(GIREN) - sum(CIKAN) AS B FROM STOK_HAREKET WHERE GECICI = 'F' GROUP BY STOK_ID) h ON h.STOK_ID = s.ID "
                           "LEFT JOIN (SELECT DISTINCT ON (STOK_ID) STOK_ID, round(FIYAT::numeric, 2)::float8 AS F FROM STOK_FIYAT "
                           "           WHERE FIYAT_TIPI = 2 AND ISLEM_TARIHI <= localtimestamp ORDER BY STOK_ID, ISLEM_TARIHI DESC, ID DESC) f ON f.STOK_ID = s.ID "
                           "LEFT JOIN (SELECT STOK_ID, count(*) AS N FROM SERI_MIAD WHERE SON_DURUMU = 1 GROUP BY STOK_ID) sr ON sr.STOK_ID = s.ID "
                           "LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID LEFT JOIN GRUP g1 ON g1.ID = s.FARMASOTIK_FORM_ID "
                           "LEFT JOIN GRUP g2 ON g2.ID = s.FARMASOTIK_SEKIL_ID LEFT JOIN GRUP g3 ON g3.ID = s.FARMAKOLOJIK_GRUP_ID "
                           "LEFT JOIN GRUP g4 ON g4.ID = s.KULLANIM_SEKLI_ID LEFT JOIN GRUP g5 ON g5.ID = s.FIRMA_ID "
                           "LEFT JOIN GRUP g6 ON g6.ID = s.RAFI_ID "
                           "WHERE s.DURUM = ? ORDER BY s.URUN_ADI, s.ID"),
                       listeArgs, {QStringLiteral("T")}, true, 300});
    // Both sides have their values in the text, so both parameter lists are empty. The prefix is
    // looked for in the name and in ten barcode columns. The balance here is the sum of FARK over
    // all movements, temporary ones included, unlike the balance in the product list above.
    g_cases.push_back({"GetStokSecimListesi 'PARO%'",
                       QStringLiteral("SELECT * FROM dbo.GetStokSecimListesi('PARO', 1, 0, -1, -1, -1, -1, -1, 'T')"),
                       QStringLiteral("SELECT s.ID, s.BARKOD_1, s.URUN_ADI, coalesce(b.B, 0) FROM STOK s "
                                      "LEFT JOIN LATERAL (SELECT sum(FARK) AS B FROM STOK_HAREKET h WHERE h.STOK_ID = s.ID) b ON true "
                                      "WHERE s.DURUM = 'T' AND (upper(s.URUN_ADI) LIKE 'PARO%' OR upper(s.BARKOD_1) LIKE 'PARO%' "
                                      "OR upper(s.BARKOD_2) LIKE 'PARO%' OR upper(s.BARKOD_3) LIKE 'PARO%' OR upper(s.BARKOD_4) LIKE 'PARO%' "
                                      "OR upper(s.BARKOD_5) LIKE 'PARO%' OR upper(s.BARKOD_6) LIKE 'PARO%' OR upper(s.BARKOD_7) LIKE 'PARO%' "
                                      "OR upper(s.BARKOD_8) LIKE 'PARO%' OR upper(s.BARKOD_9) LIKE 'PARO%' OR upper(s.BARKOD_10) LIKE 'PARO%') "
                                      "ORDER BY s.URUN_ADI, s.ID"),
                       {}, {}, true, 0});
    // The query names the product twice, once to keep the serial counts to its own movements,
    // hence the second parameter list. For the party's name coalesce takes the first table that
    // knows the account. A name joined with || is NULL when the left join found nothing, which
    // lets the next table have its turn.
    g_cases.push_back({"GetUrunEkstresi busiest product", QStringLiteral("SELECT * FROM dbo.GetUrunEkstresi(?, 0)"),
                       QStringLiteral(
                           "SELECT row_number() OVER (ORDER BY h.ISLEM_TARIHI DESC, h.ID DESC)::int, h.ID, 0, h.ISLEM_TARIHI, f.NO, "
                           "coalesce(ha.ADI || ' ' || ha.SOYADI, c.HESAP_UNVANI, d.ADI || ' ' || d.SOYADI, k.ADI, ''), "
                           "dbo.GetStokFisTipiName(h.FIS_TIPI), dbo.GetStokHareketTipiName(h.HAREKET_TIPI), '', "
                           "h.MIKTAR, h.FIYAT, h.TUTAR, h.KURUM_FIYAT, coalesce(sr.N, 0) "
                           "FROM STOK_HAREKET h LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
                           "LEFT JOIN HASTA ha ON ha.CARI_ID = f.CARI_ID LEFT JOIN CARI c ON c.CARI_ID = f.CARI_ID "
                           "LEFT JOIN DOKTOR d ON d.CARI_ID = f.CARI_ID LEFT JOIN KURUM k ON k.CARI_ID = f.CARI_ID "
                           "LEFT JOIN (SELECT m.STOK_HAREKET_ID, count(*) AS N FROM SERI_MIAD_HAREKET m "
                           "           JOIN STOK_HAREKET x ON x.ID = m.STOK_HAREKET_ID WHERE x.STOK_ID = ? GROUP BY 1) sr "
                           "       ON sr.STOK_HAREKET_ID = h.ID "
                           "WHERE h.STOK_ID = ? ORDER BY 1"),
                       {busy}, {busy, busy}, true, 0});

    // --- accounts --------------------------------------------------------
    g_cases.push_back({"GetCariEkstresi busiest account", QStringLiteral("SELECT * FROM dbo.GetCariEkstresi(?, 0, 'C')"),
                       QStringLiteral(
                           "SELECT row_number() OVER (ORDER BY m.ISLEM_TARIHI DESC, m.ID DESC)::int, m.ID, 0, m.ISLEM_TARIHI, m.ACIKLAMA, "
                           "dbo.GetCariFisTipiName(m.FIS_TIPI), dbo.GetCariHareketTipiName(m.HAREKET_TIPI), "
                           "CASE WHEN m.KAPALI = 'T' THEN 1 ELSE 0 END, m.BANKA_POS_NO, m.VADE_TARIHI, m.BORC, m.ALACAK, m.FARK "
                           "FROM CKBHAREKET m WHERE m.CARI_ID = ? ORDER BY m.ISLEM_TARIHI DESC, m.ID DESC"),
                       {account}, {}, true, 100});
    // BORC less ALACAK, rounded to two places: 150 and 40.5 give 109.5. Each sum falls back to 0,
    // so an account without movements has a balance of 0.
    g_cases.push_back({"GetCariBakiye busiest account", QStringLiteral("SELECT dbo.GetCariBakiye(?)"),
                       QStringLiteral("SELECT round((coalesce(sum(BORC), 0) - coalesce(sum(ALACAK), 0))::numeric, 2)::float8 "
                                      "FROM CKBHAREKET WHERE CARI_ID = ?"),
                       {account}, {}, false, 0});

    // --- documents, serials and prescriptions ----------------------------
    g_cases.push_back({"GetFaturaOdemeTip retail sale", QStringLiteral("SELECT dbo.GetFaturaOdemeTip(?)"),
                       QStringLiteral("SELECT CASE WHEN bool_or(FIS_TIPI = 3) AND bool_or(FIS_TIPI = 9) THEN 'Nakit + Kredi Kartı' "
                                      "WHEN bool_or(FIS_TIPI = 3) THEN 'Nakit' WHEN bool_or(FIS_TIPI = 9) THEN 'Kredi Kartı' ELSE '' END "
                                      "FROM CKBHAREKET WHERE STOK_FIS_ID = ?"),
                       {retail}, {}, false, 0});
    // The test for no serial movements must come first. Without any, the count of reported ones
    // equals the count of all, 0 = 0, and the next branch would answer 'Evet'.
    g_cases.push_back({"GetSeriHareketDurum prescription", QStringLiteral("SELECT dbo.GetSeriHareketDurum(3, ?)"),
                       QStringLiteral("SELECT CASE WHEN count(*) = 0 THEN 'Hayır' "
                                      "WHEN count(*) FILTER (WHERE m.ITSBILDIRIM = 'T') = count(*) THEN 'Evet' "
                                      "WHEN count(*) FILTER (WHERE m.ITSBILDIRIM = 'T') > 0 THEN 'Kısmen' ELSE 'Hayır' END "
                                      "FROM STOK_HAREKET h JOIN SERI_MIAD_HAREKET m ON m.HAREKET_FIS_TIPI = 3 AND m.STOK_HAREKET_ID = h.ID "
                                      "WHERE h.STOK_FIS_ID = ?"),
                       {prescription}, {}, false, 0});
    // The latest movement is found by the date of the stock movement, and the ID of the serial's
    // own row decides between two of the same time. Sorting by that ID alone could pick another
    // row when a movement was entered with an earlier date.
    g_cases.push_back({"GetSeriMiadSonHareketMiktar", QStringLiteral("SELECT dbo.GetSeriMiadSonHareketMiktar(?)"),
                       QStringLiteral("SELECT coalesce((SELECT h.MIKTAR FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET h ON h.ID = m.STOK_HAREKET_ID "
                                      "WHERE m.SERI_MIAD_ID = ? ORDER BY h.ISLEM_TARIHI DESC, m.ID DESC LIMIT 1), 0)"),
                       {serial}, {}, false, 0});
    // The cost is worked out for each line at the line's own date, by handing columns of h to
    // costByLastPurchase. For one line with FIYAT_FARKI 5, MIKTAR 2, KURUM_FIYAT 100, a deduction
    // of 10 percent, cost 70 and KDV 0 the result is 5 + 2 × 90 − 2 × 70 = 45.00. A line whose
    // prescription has no KURUM row gets 0 for the middle part.
    g_cases.push_back({"GetToplamKarTutariFromRecete", QStringLiteral("SELECT dbo.GetToplamKarTutariFromRecete(?)"),
                       QStringLiteral(
                           "SELECT round((sum(round(h.FIYAT_FARKI::numeric, 2)::float8) "
                           "+ sum(h.MIKTAR * CASE WHEN k.CARI_ID IS NULL THEN 0 ELSE round(coalesce(h.KURUM_FIYAT - h.KURUM_FIYAT "
                           "      * coalesce(k.ILAC_KURUMA_INDIRIM, 0) / 100, 0)::numeric, 2)::float8 END) "
                           "- sum(h.MIKTAR * %1 * (1 + h.KDV_ORANI / 100)))::numeric, 2)::float8 "
                           "FROM STOK_HAREKET h LEFT JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID "
                           "LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID "
                           "WHERE h.STOK_FIS_ID = ?").arg(costByLastPurchase(QStringLiteral("h.STOK_ID"), QStringLiteral("h.ISLEM_TARIHI"))),
                       {prescription}, {}, false, 0});

    // --- prescription and patient lists ----------------------------------
    const QDateTime from(monthStart, QTime(0, 0));
    // Midnight after the last day, to be compared with <. For February 2024 the two bounds are 1
    // February and 1 March, matching the function's range of 1 to 29 February.
    const QDateTime to(monthEnd.addDays(1), QTime(0, 0));
    // For FIS_TIPI 3 the patient is the document's account or, without one, the prescription's
    // patient; for FIS_TIPI 2 it is the account alone. The inner join to HASTA then drops the
    // sales whose account is not a patient. The amount uses the truncated quantity, so both the
    // count and the product need trunc.
    g_cases.push_back({"GetHastaIlaclari month",
                       QStringLiteral("SELECT * FROM dbo.GetHastaIlaclari(?, ?, ?, ?, ?, ?, -1, -1, -1, 'H', '', '', '', '')"),
                       QStringLiteral(
                           "SELECT row_number() OVER (ORDER BY f.TARIH, h.ID)::int, h.STOK_ID, 0, s.BARKOD_1, s.URUN_ADI, x.H, ha.ADI, "
                           "ha.SOYADI, ha.TC_KIMLIK_NO, CASE WHEN f.FIS_TIPI = 3 THEN r.KURUM_CARI_ID END, fi.ACIKLAMA, "
                           "trunc(h.MIKTAR)::int, h.FIYAT, trunc(h.MIKTAR) * h.FIYAT, "
                           "CASE WHEN f.FIS_TIPI = 3 THEN 'Reçeteli Satışlar' ELSE 'Perakende Satışlar' END, f.TARIH "
                           "FROM STOK_FIS f JOIN STOK_HAREKET h ON h.STOK_FIS_ID = f.ID JOIN STOK s ON s.ID = h.STOK_ID "
                           "LEFT JOIN RECETE r ON r.STOK_FIS_ID = f.ID "
                           "CROSS JOIN LATERAL (SELECT CASE WHEN f.FIS_TIPI = 3 THEN coalesce(f.CARI_ID, r.HASTA_CARI_ID) "
                           "                   ELSE f.CARI_ID END AS H) x "
                           "JOIN HASTA ha ON ha.CARI_ID = x.H LEFT JOIN GRUP fi ON fi.ID = s.FIRMA_ID "
                           "WHERE f.FIS_TIPI IN (2, 3) AND f.TARIH >= ? AND f.TARIH < ? ORDER BY 1"),
                       range(monthStart, monthEnd), {from, to}, true, 0});
    // Today and the seven days after it, eight days in all, since both ends of the function's
    // range count. The query's upper bound is therefore the midnight after this day.
    const QDate weekEnd = today.addDays(7);
    // The lateral count looks for the same patient's prescription lines with the same product,
    // from the day of this prescription up to today. The line itself is among them, so the flag
    // needs more than one. Without a prescription ALIS_TARIHI is NULL, the count is 0 and the flag
    // stays 0.
    g_cases.push_back({"GetBitimSuresiDolacakListesi week",
                       QStringLiteral("SELECT * FROM dbo.GetBitimSuresiDolacakListesi(?, ?, ?, ?, ?, ?, 0, 0, -1, -1, -1, -1, "
                                      "'H', '', '', '0', -1, '', '', '')"),
                       QStringLiteral(
                           "WITH a AS ("
                           "  SELECT h.ID, h.STOK_ID, h.MIKTAR, h.FIS_TIPI, h.ILAC_BITIM_TARIHI, r.ALIS_TARIHI, r.ERECETE_NO, r.ISLEM_NO, "
                           "         r.STOK_FIS_ID AS RECETE_ID, r.RECETE_TARIHI, "
                           "         CASE WHEN h.FIS_TIPI = 3 THEN r.HASTA_CARI_ID WHEN h.FIS_TIPI IN (2, 9) THEN f.CARI_ID END AS HASTA "
                           "  FROM STOK_HAREKET h LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
                           "  LEFT JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID "
                           "  WHERE h.ILAC_BITIM_TARIHI >= ? AND h.ILAC_BITIM_TARIHI < ? "
                           "    AND (r.STOK_FIS_ID IS NULL OR r.RAPORLU IS NULL OR h.RAPORLU_ILAC = 'T')) "
                           "SELECT row_number() OVER (ORDER BY s.URUN_ADI, a.ILAC_BITIM_TARIHI::date, a.ID)::int, a.STOK_ID, a.HASTA, 0, "
                           "s.BARKOD_1, s.URUN_ADI, a.ILAC_BITIM_TARIHI::date, "
                           "coalesce(nullif(ha.TELEFON_2, ''), ha.TELEFON_1), coalesce(nullif(ha.GSM, ''), ha.GSM_2), "
                           "coalesce(ha.ADI || ' ' || ha.SOYADI, c.HESAP_UNVANI, d.ADI || ' ' || d.SOYADI, k.ADI), ha.TC_KIMLIK_NO, "
                           "trunc(a.MIKTAR)::int, CASE a.FIS_TIPI WHEN 3 THEN 'Raporlu Reçete' WHEN 2 THEN 'Hasta Kartı Girişi' ELSE 'Bilinmiyor' END, "
                           "CASE WHEN g.N > 1 THEN 1 ELSE 0 END, a.ERECETE_NO, a.ISLEM_NO, a.RECETE_ID, a.RECETE_TARIHI "
                           "FROM a JOIN STOK s ON s.ID = a.STOK_ID JOIN CARIBASE cb ON cb.ID = a.HASTA AND cb.DURUM = 'T' "
                           "LEFT JOIN HASTA ha ON ha.CARI_ID = a.HASTA LEFT JOIN CARI c ON c.CARI_ID = a.HASTA "
                           "LEFT JOIN DOKTOR d ON d.CARI_ID = a.HASTA LEFT JOIN KURUM k ON k.CARI_ID = a.HASTA "
                           "CROSS JOIN LATERAL (SELECT count(*) AS N FROM STOK_HAREKET x JOIN RECETE rx ON rx.STOK_FIS_ID = x.STOK_FIS_ID "
                           "    WHERE x.STOK_ID = a.STOK_ID AND rx.HASTA_CARI_ID = a.HASTA "
                           "      AND rx.ALIS_TARIHI >= date_trunc('day', a.ALIS_TARIHI) "
                           "      AND rx.ALIS_TARIHI < date_trunc('day', localtimestamp) + interval '1 day') g "
                           "ORDER BY 1"),
                       range(today, weekEnd), {QDateTime(today, QTime(0, 0)), QDateTime(weekEnd.addDays(1), QTime(0, 0))},
                       true, 0});

    // --- every list function, against its own statement run directly -------
    const int doctor = intValue(QStringLiteral(
        "SELECT DOKTOR_CARI_ID FROM RECETE WHERE ALIS_TARIHI >= ? AND ALIS_TARIHI < ? "
        "GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1"), {from, to});
    // The patient with the most prescriptions, the lowest ID among equals. Grouping by 1 and the
    // final sort by 1 both refer to the selected column.
    const int patient = intValue(QStringLiteral(
        "SELECT HASTA_CARI_ID FROM RECETE GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1"));
    const int swapAccount = intValue(QStringLiteral("SELECT CARI_ID FROM STOK_FIS WHERE FIS_TIPI = 7 LIMIT 1"));
    const QDate monthAgo = today.addMonths(-1);
    // Adds a case whose two sides differ in the schema alone: the same arguments go to dbo bound,
    // and to the copy written in. Without a copy the function is named in the output and left out,
    // so g_cases can hold fewer cases than there are calls below.
    auto direct = [](const char *name, const QString &function, const QString &arguments, const QVariantList &params) {
        // A function whose body is more than one statement has no copy to compare with.
        // The name is lowered here, not by the server: under the database's
        // tr-TR collation lower('I') is a dotless 'ı' and no copy would match.
        if (intValue(QStringLiteral("SELECT count(*)::int FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                    "WHERE n.nspname = 'bench_direct' AND p.proname = ?"),
                     {function.toLower()}) == 0) {
            std::printf("  %s: no single-statement body to run directly\n", name);
            return;
        }
        g_cases.push_back({std::string(name) + " (direct)",
                           QStringLiteral("SELECT * FROM dbo.%1(%2)").arg(function, arguments),
                           QStringLiteral("SELECT * FROM bench_direct.%1(%2)").arg(function, arguments), params, {}, true, 0});
    };
    const QString six = QStringLiteral("?, ?, ?, ?, ?, ?");
    {
        // the tracked-drug report for a year, sales and prescriptions only
        const QDate bas = yearAgo.date();
        // The start date written as the function would have calculated it from the first three
        // integers. The list given to directStatement stands in for all that the function
        // prepares, so every value in it must suit the arguments of the call, such as ',2,3,' for
        // ft and for the bound parameter. A mismatch shows up as differing rows.
        const QString basLit = QStringLiteral("'%1'::date").arg(bas.toString(Qt::ISODate));
        const QString sonLit = QStringLiteral("'%1'::date").arg(today.toString(Qt::ISODate));
        g_cases.push_back({"GetTakibiZorunluIlacListesi year",
                           QStringLiteral("SELECT * FROM dbo.GetTakibiZorunluIlacListesi(?, ?, ?, ?, ?, ?, '', '', ?, '', 'F', 0, 0, 0)"),
                           directStatement(QStringLiteral("GetTakibiZorunluIlacListesi"),
                                           {{"bas", basLit}, {"son", sonLit}, {"rt", "''"}, {"fbRt", "''"}, {"ft", "',2,3,'"},
                                            {"fbFt", "''"}, {"GirisUyari", "'F'"}, {"RRUyariTipId", "0"},
                                            {"HareketiOlmayanlariGetir", "0"}, {"EskiDatadanGetir", "0"}}),
                           range(bas, today) << QStringLiteral(",2,3,"), {}, true, 0});
        // The cast gives the NULL a type. Written bare it would have none, and the server could
        // fail to choose an operator or function where the function's own variable had a declared
        // type.
        const QString nullText = QStringLiteral("NULL::varchar");
        // The names listed here are both the function's arguments and the variables it sets before
        // its statement; in the extracted text the server knows neither. A name left out would
        // reach it as an unknown column and stop the run with an error.
        g_cases.push_back({"GetSmsGonderimListesi week",
                           QStringLiteral("SELECT * FROM dbo.GetSmsGonderimListesi(?, ?, ?, ?, ?, ?, 0, 0, -1, -1, -1, -1, '', '0', '')"),
                           directStatement(QStringLiteral("GetSmsGonderimListesi"),
                                           {{"bas", QStringLiteral("'%1'::date").arg(today.toString(Qt::ISODate))},
                                            {"son", QStringLiteral("'%1'::date").arg(weekEnd.toString(Qt::ISODate))},
                                            {"tip", "'0'"}, {"urunBas", nullText}, {"urunBit", nullText}, {"hastaBas", nullText},
                                            {"hastaBit", nullText}, {"eskiHastaBas", nullText}, {"eskiHastaBit", nullText},
                                            {"fbBasTarih", "0::float8"}, {"fbBitTarih", "0::float8"},
                                            {"BaslangicUrunId", "-1"}, {"BitisUrunId", "-1"}, {"BaslangicCariId", "-1"},
                                            {"BitisCariId", "-1"}, {"FirmaIdList", "''::varchar"}, {"FisTipi", "'0'::varchar"},
                                            {"UrunGrubu", "''::varchar"}}),
                           range(today, weekEnd), {}, true, 0});
    }
    // --- every other function, against its own statement run directly -----
    const int institution = 1;
    const int purchase = intValue(QStringLiteral("SELECT max(ID) FROM STOK_FIS WHERE FIS_TIPI = 1"));
    // This value and the next three are read from the one sampled prescription, so that the
    // functions given a product, a patient and an end date together get a combination that exists
    // in the data. Picked separately, they would mostly find nothing to work on.
    const QString islemNo = scalar(g_db, QStringLiteral("SELECT ISLEM_NO FROM RECETE WHERE STOK_FIS_ID = %1").arg(prescription)).toString();
    const QDateTime bitim = scalar(g_db, QStringLiteral("SELECT max(ILAC_BITIM_TARIHI) FROM STOK_HAREKET WHERE STOK_FIS_ID = %1")
                                             .arg(prescription)).toDateTime();
    const int prescribed = intValue(QStringLiteral("SELECT min(STOK_ID) FROM STOK_HAREKET WHERE STOK_FIS_ID = %1").arg(prescription));
    const int prescriptionPatient = intValue(QStringLiteral("SELECT HASTA_CARI_ID FROM RECETE WHERE STOK_FIS_ID = %1").arg(prescription));
    // Adds a scalar case compared with the function's own body. directScalar runs at once, while
    // the cases are being collected, so a function that is missing or has more than one statement
    // stops the benchmark here and not in the middle of the timings.
    auto one = [](const char *name, const QString &function, const QVariantList &params) {
        QStringList marks;
        for (qsizetype i = 0; i < params.size(); ++i)
            marks << QStringLiteral("?");
        g_cases.push_back({std::string(name) + " (direct)",
                           QStringLiteral("SELECT dbo.%1(%2)").arg(function, marks.join(QStringLiteral(", "))),
                           directScalar(function, params), params, {}, false, 0});
    };
    const QDateTime twoYearsAgo = now.addYears(-2);
    one("EncodeDateTime", QStringLiteral("EncodeDateTime"), {2024, 2, 29});
    one("IsFirstDateLessOrEqualsThanSecond", QStringLiteral("IsFirstDateLessOrEqualsThanSecond"), {yearAgo, now});
    one("IsFirstDateGreaterOrEqualsThanSecond", QStringLiteral("IsFirstDateGreaterOrEqualsThanSecond"), {yearAgo, now});
    one("IsFirstDateEqualsSecond", QStringLiteral("IsFirstDateEqualsSecond"), {now, now});
    one("IsFirstDateLessThanSecond", QStringLiteral("IsFirstDateLessThanSecond"), {yearAgo, now});
    one("IsFirstDateGreaterThanSecond", QStringLiteral("IsFirstDateGreaterThanSecond"), {now, yearAgo});
    one("isEmptyString", QStringLiteral("isEmptyString"), {QStringLiteral(""), QStringLiteral("05321112233")});
    one("ifZero", QStringLiteral("ifZero"), {0.0, 2.5});
    one("PreparePhoneNumber", QStringLiteral("PreparePhoneNumber"), {QStringLiteral("+90 (532) 111 22 33")});
    one("DateToStrKarekodFormat", QStringLiteral("DateToStrKarekodFormat"), {today});
    one("KarekodOlustur", QStringLiteral("KarekodOlustur"),
        {QStringLiteral("8690000000017"), QStringLiteral("SN1"), QStringLiteral("P1"), today});
    for (const char *f : {"GetStokFisTipiName", "GetStokHareketTipiName", "GetReceteTuruName", "GetOkcStateName",
                          "GetCariHareketTipiName", "GetCariFisTipiName", "GetCKBTipiName", "GetCariSecimGrubuName",
                          "GetZamAlanFiyatDurumTipiName"})
        one(f, QLatin1String(f), {2});
    one("GetHastaTipiName", QStringLiteral("GetHastaTipiName"), {2, 1, QStringLiteral("F")});
    // The temporary string behind c_str() lives until the call returns, and one copies the name
    // into the case. Keeping the bare pointer there instead would leave it dangling.
    for (const char *f : {"GetCariHesapUnvani", "GetVergiDairesi", "GetCariVkn", "GetIl", "GetIlce", "GetCariAdres",
                          "GetCariEmail", "GetCariTelefon", "GetCariGsm", "GetKrediLimiti", "GetCariYetkili", "GetCariGlnNo",
                          "GetCariGrubu", "GetCariSecimGrubu", "GetCariToplamBorc", "GetCariToplamAlacak", "GetTakasBakiye"})
        one((std::string(f) + " account").c_str(), QLatin1String(f), {account});
    one("GetCariHesapUnvani patient", QStringLiteral("GetCariHesapUnvani"), {patient});
    one("GetCariTelefon patient", QStringLiteral("GetCariTelefon"), {patient});
    one("GetCariGsm patient", QStringLiteral("GetCariGsm"), {patient});
    one("GetCariSecimGrubu doctor", QStringLiteral("GetCariSecimGrubu"), {doctor});
    one("GetHastaKurumAdi", QStringLiteral("GetHastaKurumAdi"), {patient});
    one("GetKullaniciKodById", QStringLiteral("GetKullaniciKodById"), {1});
    one("GetCariHareketiVarMi year", QStringLiteral("GetCariHareketiVarMi"), {account, yearAgo, now});
    one("GetTakasBakiye pharmacy", QStringLiteral("GetTakasBakiye"), {swapAccount});
    one("KurumIndirimiHesapla", QStringLiteral("KurumIndirimiHesapla"), {institution, 100.0});
    one("GetStokBakiye busiest, dated", QStringLiteral("GetStokBakiye"), {busy, twoYearsAgo});
    one("GetStokBorcIlacHaricBakiye busiest", QStringLiteral("GetStokBorcIlacHaricBakiye"), {busy, now});
    one("GetStokToplamCikis year", QStringLiteral("GetStokToplamCikis"), {busy, yearAgo, now, QStringLiteral(",2,3,")});
    one("GetStokToplamGirisTutar year", QStringLiteral("GetStokToplamGirisTutar"), {busy, yearAgo, now, QStringLiteral("")});
    one("GetStokHareketiVarMi month", QStringLiteral("GetStokHareketiVarMi"), {typical, 0, now.addMonths(-1), now});
    one("GetStokAdi", QStringLiteral("GetStokAdi"), {typical});
    one("GetStokZamTarihi", QStringLiteral("GetStokZamTarihi"), {typical});
    // Takes KAR_ORANI percent off the sale price and then the KDV out of the rest: price 100 with
    // 25 and KDV 0 gives 75.00. As elsewhere, the left join keeps one row for a product that is
    // not found.
    g_cases.push_back({"GetStokSatisFiyatinaGoreMaliyet", QStringLiteral("SELECT dbo.GetStokSatisFiyatinaGoreMaliyet(?, ?)"),
                       QStringLiteral("SELECT round(((f.F - f.F * coalesce(s.KAR_ORANI, 0) / 100) / (1 + coalesce(s.KDV_ORANI, 0) / 100))"
                                      "::numeric, 2)::float8 FROM (SELECT %1 AS F) f LEFT JOIN STOK s ON s.ID = %2")
                           .arg(priceAt(QString::number(busy), 2, literal(now)), QString::number(busy)),
                       {busy, now}, {}, false, 0});
    one("GetStandartOrtalamaKar", QStringLiteral("GetStandartOrtalamaKar"), {busy, now});
    one("GetCariIdFromRecete", QStringLiteral("GetCariIdFromRecete"), {prescription, 3});
    one("GetStokSeriBilgileriIzah", QStringLiteral("GetStokSeriBilgileriIzah"), {prescription});
    one("GetFisSonKullaniciId", QStringLiteral("GetFisSonKullaniciId"), {purchase});
    one("GetFaturaOdendi", QStringLiteral("GetFaturaOdendi"), {purchase, QStringLiteral("fatura")});
    one("GetReceteKrediliSatisToplam", QStringLiteral("GetReceteKrediliSatisToplam"), {prescription});
    one("GetAlisTarihiFromRecete", QStringLiteral("GetAlisTarihiFromRecete"), {prescription});
    one("GetEReceteNo", QStringLiteral("GetEReceteNo"), {prescription});
    one("GetReceteSGKByIslemNo", QStringLiteral("GetReceteSGKByIslemNo"), {islemNo, 1, today.addYears(-1)});
    one("GetIlacBitimTarihindeGelen", QStringLiteral("GetIlacBitimTarihindeGelen"),
        {prescribed, prescriptionPatient, yearAgo, bitim});
    one("GetIlacBitimTarihindeGelenFb", QStringLiteral("GetIlacBitimTarihindeGelenFb"), {prescribed, prescriptionPatient, yearAgo, bitim});
    one("GetSeriMiadSonHareketCariId", QStringLiteral("GetSeriMiadSonHareketCariId"), {serial});
    one("GetSeriMiadSonHareketFiyat", QStringLiteral("GetSeriMiadSonHareketFiyat"), {serial});
    one("GetStokSeriMiktarEsitmi prescription", QStringLiteral("GetStokSeriMiktarEsitmi"), {3, prescription});
    one("GetEksikKarekodVarMi prescription", QStringLiteral("GetEksikKarekodVarMi"), {3, prescription});
    one("GetStokFisMuadilVarmi prescription", QStringLiteral("GetStokFisMuadilVarmi"), {3, prescription});
    // From here to GetStokFiyat the functions already have a case above with a hand-written query.
    // These time them against their own statement, which separates the cost of the function call
    // from that of the way the statement is written. The suffix added by the helper keeps the
    // names apart, and --only with the function's name selects both.
    one("GetStokToplamGiris year", QStringLiteral("GetStokToplamGiris"), {busy, yearAgo, now, QStringLiteral("")});
    one("GetStokToplamCikisTutar year", QStringLiteral("GetStokToplamCikisTutar"), {busy, yearAgo, now, QStringLiteral(",2,3,")});
    one("GetStokHareketCount year", QStringLiteral("GetStokHareketCount"), {busy, yearAgo, now});
    one("GetStokEldekiSeriSayisi busiest", QStringLiteral("GetStokEldekiSeriSayisi"), {busy});
    one("GetCariBakiye account", QStringLiteral("GetCariBakiye"), {account});
    one("GetFaturaOdemeTip retail sale", QStringLiteral("GetFaturaOdemeTip"), {retail});
    one("GetSeriHareketDurum prescription", QStringLiteral("GetSeriHareketDurum"), {3, prescription});
    one("GetSeriMiadSonHareketMiktar", QStringLiteral("GetSeriMiadSonHareketMiktar"), {serial});
    one("GetStokFiyat typical", QStringLiteral("GetStokFiyat"), {typical, 2, now});

    // In this block the argument text is shared by the two sides: fixed values stand in it
    // directly, the others as question marks. Their number must match the list that follows.
    direct("GetStokAylikListesi busiest, this month", QStringLiteral("GetStokAylikListesi"), QStringLiteral("?, ?, ?, 0"),
           {busy, today.month(), today.year()});
    direct("GetStokDetay typical", QStringLiteral("GetStokDetay"), QStringLiteral("?, 1, 1, 1, 2"), {typical});
    direct("GetFbStokSonAlisHareket typical", QStringLiteral("GetFbStokSonAlisHareket"),
           QStringLiteral("?, 1, 1, 2000, 31, 12, 2100, 11, -1"), {typical});
    direct("GetIMSStokHareketList week", QStringLiteral("GetIMSStokHareketList"), six, range(today.addDays(-7), today));
    direct("GetItsRaporListesi month", QStringLiteral("GetItsRaporListesi"), six + QStringLiteral(", 0, 0"),
           range(monthAgo, today));
    direct("GetFbUzlasilmamisTakasList pharmacy", QStringLiteral("GetFbUzlasilmamisTakasList"), QStringLiteral("?"),
           {swapAccount});
    // The product is appended after the six integers of the range, matching the seventh question
    // mark. The order in the list is the order of the function's arguments.
    direct("GetUrunuKullananHastalar typical, year", QStringLiteral("GetUrunuKullananHastalar"), six + QStringLiteral(", ?"),
           range(yearAgo.date(), today) << typical);
    direct("GetReceteKayitDefteri month", QStringLiteral("GetReceteKayitDefteri"), QStringLiteral("?, 1, 999999, ?, ?, 'H'"),
           {monthStart.year(), monthStart.month(), monthStart.month()});
    direct("GetKymtReceteListesi month", QStringLiteral("GetKymtReceteListesi"), six + QStringLiteral(", 6, -1, 'H'"),
           range(monthStart, monthEnd));
    direct("GetKurumHastaIlacList month", QStringLiteral("GetKurumHastaIlacList"), six + QStringLiteral(", 1"),
           range(monthStart, monthEnd));
    direct("GetHastaIlaclari month", QStringLiteral("GetHastaIlaclari"),
           six + QStringLiteral(", -1, -1, -1, 'H', '', '', '', ''"), range(monthStart, monthEnd));
    direct("GetHastaDoktorlari patient, year", QStringLiteral("GetHastaDoktorlari"), six + QStringLiteral(", ?"),
           range(yearAgo.date(), today) << patient);
    direct("GetDoktorIlaclari doctor, month", QStringLiteral("GetDoktorIlaclari"), six + QStringLiteral(", ?"),
           range(monthStart, monthEnd) << doctor);
    direct("GetDoktorHastalari doctor, month", QStringLiteral("GetDoktorHastalari"), six + QStringLiteral(", ?"),
           range(monthStart, monthEnd) << doctor);
    direct("GetReceteArkasi prescription", QStringLiteral("GetReceteArkasi"), QStringLiteral("?"), {prescription});
    direct("GetUrunEkstresi busiest product", QStringLiteral("GetUrunEkstresi"), QStringLiteral("?, 0"), {busy});
    direct("GetCariEkstresi busiest account", QStringLiteral("GetCariEkstresi"), QStringLiteral("?, 0, 'C'"), {account});
    direct("GetCariSonDurumListesi all parties", QStringLiteral("GetCariSonDurumListesi"),
           QStringLiteral("0, 0, 0, '', '', '', '', 'H', 'H', '', '', ?"), {0});
}

// One entry is added to each list per round, so both end up with the same length. check holds the
// first difference found or, when there was none, the size of the result that agreed.
struct Figures {
    std::vector<double> function; // ms per call, in call order
    std::vector<double> hand;
    QString check;
};

// Takes a copy, because sorting the caller's list would lose the call order that the figures of
// the first and tenth call depend on. An even count gives the mean of the middle two, so 1, 2, 3
// and 10 give 2.5; an empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// The function through one prepared statement with its values bound (as the
// program calls it), its query as a one-off statement; the two alternate
// call by call, each going first every other round. The query's untimed
// first answer (which also warms the cache) is the reference that every
// timed call of both sides is compared with, every row and column.
Rows runHand(const Case &c, const QString &hand, std::vector<double> *times)
{
    // A new query object runs the plain text at each call, with no prepared statement that could
    // keep a plan. The time measured covers sending, planning, running and reading all rows.
    QSqlQuery h(g_db);
    h.setForwardOnly(true);
    QElapsedTimer timer;
    timer.start();
    if (!h.exec(hand))
        throw std::runtime_error(c.name + ": " + h.lastError().text().toStdString());
    Rows result = readAll(h);
    // A null pointer marks the untimed first run. The time is taken after the last row is read and
    // before the caller compares anything.
    if (times)
        times->push_back(timer.nsecsElapsed() / 1e6);
    return result;
}

Figures measure(const Case &c)
{
    Figures fig;
    QSqlQuery f(g_db);
    f.setForwardOnly(true);
    // Prepared once, ahead of all calls. The server counts the executions of a prepared statement
    // when it decides between custom and generic plans, so preparing again at every call would
    // hide the change that the tenth call is there to show.
    if (!f.prepare(c.functionSql))
        throw std::runtime_error("cannot prepare: " + c.functionSql.toStdString());
    // The text with its values is built once and outside the timings; putting the literals in is
    // the benchmark's own work and not the query's.
    const QString hand = withLiterals(c.handSql, c.handParams.isEmpty() ? c.params : c.handParams);
    const int calls = c.list ? kListCalls : g_scalarCalls;
    // one transaction per case, so that columns holding the current time agree
    kalmora::test::exec(g_db, QStringLiteral("BEGIN"));
    const Rows reference = runHand(c, hand, nullptr);
    // Keeps the first difference alone, since later ones often follow from it. The comparison runs
    // after the clock has been read on both sides, so a large result costs time here without
    // changing a figure.
    auto check = [&](const Rows &result, int call, const char *side) {
        if (!fig.check.isEmpty())
            return;
        const QString d = difference(result, reference);
        if (!d.isEmpty())
            fig.check = QStringLiteral("DIFFER (%1 call %2: %3)").arg(QLatin1String(side)).arg(call).arg(d);
    };
    QElapsedTimer timer;
    for (int i = 0; i < calls; ++i) {
        // The pair of flags sets the order within a round: in round 0 it is false, true, so the
        // function goes first; in round 1 the query does. Neither side can so profit throughout
        // from pages that the other has just read.
        for (const bool handTurn : {i % 2 == 1, i % 2 == 0}) {
            if (handTurn) {
                check(runHand(c, hand, &fig.hand), i + 1, "query");
                continue;
            }
            // The values are bound again for every call but before the clock starts. What is timed
            // is the execution and the reading of all rows, the same span as for the query.
            for (int p = 0; p < c.params.size(); ++p)
                f.bindValue(p, c.params[p]);
            timer.start();
            if (!f.exec())
                throw std::runtime_error(c.name + ": " + f.lastError().text().toStdString());
            const Rows result = readAll(f);
            fig.function.push_back(timer.nsecsElapsed() / 1e6);
            check(result, i + 1, "function");
        }
    }
    kalmora::test::exec(g_db, QStringLiteral("COMMIT"));
    // Reached with an empty text only if every timed call of both sides agreed with the reference.
    // 'same 0 rows' means that the case compared two empty results: its times then say little
    // about the work with real rows.
    if (fig.check.isEmpty()) {
        const qsizetype columns = reference.isEmpty() ? 0 : reference.first().size();
        fig.check = QStringLiteral("same %1 rows x %2 columns").arg(reference.size()).arg(columns);
    }
    return fig;
}

// The whole set at one scale on a fresh database: generation, then every
// case's figures printed; the database dropped afterwards with dropAfter
// (room for the next one). Throws when a statement fails.
std::vector<Figures> measureAt(double scale, bool dropAfter)
{
    std::vector<Figures> figures;
    // The cases of an earlier scale hold IDs sampled from a database that has been dropped by
    // then, so they must go before new ones are added.
    g_cases.clear();
    QElapsedTimer timer;
    timer.start();
    QString database;
    // The name of the new database is kept because it is needed for dropping it at the end, when
    // the connection is already gone.
    g_db = kalmora::test::objectsDatabase(99, &database);
    std::printf("schema and objects script: %.1f s\n", timer.nsecsElapsed() / 1e9);
    timer.restart();
    // The factor applies to products, movements, documents, prescriptions, patients and doctors:
    // 0.1 gives 5,000 products and 200,000 movements. Institutions and accounts keep their number,
    // so the movements of one account or institution can grow faster than those of one product.
    kalmora::bench::GeneratePharmacyData(g_db, kalmora::bench::PharmacyVolume().scaled(scale),
                                         kalmora::bench::PrintedProgress());
    std::printf("generation at scale %.2f: %.1f s\n", scale, timer.nsecsElapsed() / 1e9);
    for (const char *t : {"STOK", "STOK_FIYAT", "STOK_FIS", "STOK_HAREKET", "RECETE", "HASTA", "SERI_MIAD",
                          "SERI_MIAD_HAREKET", "CKBHAREKET"})
        std::printf("  %-18s %9d rows\n", t, intValue(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))));
    std::printf("  sale lines %d (packs %d), purchase lines %d (packs %d), busiest product %d movements\n",
                intValue(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE FIS_TIPI IN (2, 3)")),
                intValue(QStringLiteral("SELECT sum(CIKAN)::int FROM STOK_HAREKET WHERE FIS_TIPI IN (2, 3)")),
                intValue(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE FIS_TIPI = 1")),
                intValue(QStringLiteral("SELECT sum(GIREN + MAL_FAZLASI)::int FROM STOK_HAREKET WHERE FIS_TIPI = 1")),
                intValue(QStringLiteral("SELECT max(n)::int FROM (SELECT count(*) AS n FROM STOK_HAREKET GROUP BY STOK_ID) x")));
    std::printf("  temporary movements %d, owed-drug movements %d, serials on hand %d\n",
                intValue(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE GECICI = 'T'")),
                intValue(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE FIS_TIPI = 9")),
                intValue(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SON_DURUMU = 1")));
    // the same setting for both sides: no JIT compilation in any timing
    kalmora::test::exec(g_db, QStringLiteral("SET jit = off"));
    // Has to come before addCases, which skips every direct case whose copy it cannot find.
    createDirectCopies();
    {
        // the product list's current sale prices: read in order from the
        // partial covering index, or sorted
        QString plan;
        // EXPLAIN plans the statement without running it and returns one row per line of the plan,
        // joined here for the search. The index name is looked for in lower case, as the server
        // stores it. The result is printed for information and changes nothing in the run.
        for (const QVariantList &line : rows(g_db, QStringLiteral(
                 "EXPLAIN SELECT DISTINCT ON (sf.STOK_ID) sf.STOK_ID, sf.FIYAT FROM STOK_FIYAT sf "
                 "WHERE sf.FIYAT_TIPI = 2 AND sf.ISLEM_TARIHI <= localtimestamp "
                 "ORDER BY sf.STOK_ID, sf.ISLEM_TARIHI DESC, sf.ID DESC")))
            plan += line.value(0).toString() + QLatin1Char('\n');
        std::printf("current sale prices: %s, %s\n",
                    plan.contains(QLatin1String("idx_stok_fiyat_satis")) ? "read from IDX_STOK_FIYAT_SATIS" : "NOT from the index",
                    plan.contains(QLatin1String("Sort")) ? "SORTED" : "no sort");
    }
    addCases();
    // A case stays when at least one of the given texts occurs in its name. When none fits, the
    // table is printed with its heading alone.
    if (!g_only.isEmpty())
        g_cases.erase(std::remove_if(g_cases.begin(), g_cases.end(),
                                     [](const Case &c) {
                                         return std::none_of(g_only.begin(), g_only.end(), [&](const QString &t) {
                                             return QString::fromStdString(c.name).contains(t);
                                         });
                                     }),
                      g_cases.end());

    std::printf("\nJIT off on both sides; calls interleaved; median of the calls; ratio = function / query\n");
    std::printf("%-46s %5s %11s %11s %11s %7s %9s %9s  %-34s %s\n", "function", "calls", "function ms", "slowest ms",
                "query ms", "ratio", "1st ms", "10th ms", "goal", "whole-result check");
    // The figures are added in the order of g_cases, which is what lets printGrowth find both runs
    // of a case under the same index.
    for (const Case &c : g_cases) {
        figures.push_back(measure(c));
        const Figures &fig = figures.back();
        const double fm = median(fig.function);
        const double hm = median(fig.hand);
        // A median of 3 ms against 2 ms for the query gives 1.50, within the goal of 2. The value
        // 0 stands for no ratio when the query's median is 0, and it avoids the division.
        const double ratio = hm > 0 ? fm / hm : 0;
        QString goal = QStringLiteral("ratio <= 2: %1").arg(ratio <= 2 ? QStringLiteral("met") : QStringLiteral("MISSED"));
        if (c.goalMs > 0)
            goal = QStringLiteral("< %1 ms: %2; ").arg(c.goalMs).arg(fm < c.goalMs ? QStringLiteral("met") : QStringLiteral("MISSED"))
                + goal;
        QString tenth = QStringLiteral("-");
        // Any case with at least ten calls gets this verdict, scalar functions included. Fewer
        // calls leave the dash and add nothing to the goal text.
        if (fig.function.size() >= 10) {
            tenth = QString::number(fig.function[9], 'f', 2);
            // the first five calls' own spread is their noise, not a change of plan
            const std::vector<double> ilkBes(fig.function.begin(), fig.function.begin() + 5);
            // With first calls of 4, 5, 5, 6 and 9 ms the median is 5 and the spread 5, so a tenth
            // call of up to 10 ms counts as kept. Very uneven first calls thus make the test more
            // lenient.
            const auto [enAz, enCok] = std::minmax_element(ilkBes.begin(), ilkBes.end());
            const bool kept = fig.function[9] <= median(ilkBes) + (*enCok - *enAz);
            goal += kept ? QStringLiteral("; 10th kept") : QStringLiteral("; 10th SLOWER");
        }
        const double slowest = fig.function.empty() ? 0 : *std::max_element(fig.function.begin(), fig.function.end());
        std::printf("%-46s %5zu %11.3f %11.3f %11.3f %7.2f %9.2f %9s  %-34s %s\n", c.name.c_str(), fig.function.size(), fm,
                    slowest, hm, ratio, fig.function.front(), qPrintable(tenth), qPrintable(goal), qPrintable(fig.check));
        // Output that goes to a file or a pipe is buffered, and a run can take long; flushing
        // shows each finished case at once and keeps it if the run breaks off later.
        std::fflush(stdout);
    }
    // The order matters. The connection's name is read while g_db still has it, and g_db is
    // emptied before removeDatabase, which Qt wants called with no object left using the
    // connection. PostgreSQL refuses to drop a database that still has sessions, so that comes
    // last. Without dropAfter the database and the connection stay.
    if (dropAfter) {
        const QString connection = g_db.connectionName();
        g_db.close();
        g_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        kalmora::test::adminExec(QStringLiteral("DROP DATABASE \"%1\"").arg(database));
    }
    return figures;
}

// The function's and the query's medians at 1x and 2x the data side by
// side: the growth of each list function (median at 2x / median at 1x) and
// its ratio to the query at 2x. Scalar functions read a few rows whatever
// the size; their growth is printed, judged only for list functions.
void printGrowth(double scale, const std::vector<Figures> &once, const std::vector<Figures> &twice)
{
    std::printf("\nGrowth from scale %.2f to %.2f (median of the calls; slowest at 2x beside it)\n", scale, 2 * scale);
    std::printf("%-46s %11s %11s %11s %7s %-16s %7s %-12s %s\n", "function", "1x ms", "2x ms", "2x slowest", "growth", "goal",
                "ratio", "goal", "query growth");
    // The shortest of the three lists sets the end, so an index is valid in all of them. The names
    // come from the cases of the second run, which are the ones still in g_cases.
    for (size_t i = 0; i < g_cases.size() && i < once.size() && i < twice.size(); ++i) {
        const Case &c = g_cases[i];
        const double m1 = median(once[i].function);
        const double m2 = median(twice[i].function);
        const double h1 = median(once[i].hand);
        const double h2 = median(twice[i].hand);
        // From 40 ms to 84 ms is a growth of 2.10 and meets the goal for a list function, while 92
        // ms, or 2.30, misses it. A first median of 0 gives 0 and not a division by zero.
        const double growth = m1 > 0 ? m2 / m1 : 0;
        // The query's own growth shows where a missed goal comes from. If it grows as much as the
        // function, the work itself grows with the data; if it grows clearly less, the cause lies
        // in how the function runs it.
        const double handGrowth = h1 > 0 ? h2 / h1 : 0;
        const double ratio = h2 > 0 ? m2 / h2 : 0;
        const double slowest = twice[i].function.empty() ? 0 : *std::max_element(twice[i].function.begin(), twice[i].function.end());
        const QString growthGoal = c.list ? QStringLiteral("<= 2.2x: %1").arg(growth <= 2.2 ? QStringLiteral("met") : QStringLiteral("MISSED"))
                                          : QStringLiteral("(scalar)");
        std::printf("%-46s %11.3f %11.3f %11.3f %7.2f %-16s %7.2f <= 2x: %-6s %.2f\n", c.name.c_str(), m1, m2, slowest,
                    growth, qPrintable(growthGoal), ratio, ratio <= 2 ? "met" : "MISSED", handGrowth);
    }
}

} // namespace

// Exit code 2 stands for wrong arguments, 1 for an exception during a run and 0 for a finished
// run. Missed goals and differing results do not change the code, so whoever runs this must read
// the table.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    double scale = 1;
    bool twice = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        // An option that needs a value is recognised only when another argument follows. As the
        // last word it falls through to the usage message. The value is consumed here by ++i, so
        // it is not read as an option itself.
        if (args[i] == QLatin1String("--scale") && i + 1 < args.size())
            scale = args[++i].toDouble();
        else if (args[i] == QLatin1String("--calls") && i + 1 < args.size())
            g_scalarCalls = std::max(2, args[++i].toInt());
        else if (args[i] == QLatin1String("--twice"))
            twice = true;
        else if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            g_only = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else {
            std::fprintf(stderr, "usage: dbfunctions_bench [--scale F] [--calls N] [--twice] [--only T]\n");
            return 2;
        }
    }
    if (!(scale > 0)) {
        std::fprintf(stderr, "--scale must be a positive number\n");
        return 2;
    }

    QElapsedTimer total;
    total.start();
    try {
        // With --twice the first database is dropped as soon as its figures are taken, so the two
        // generated pharmacies do not take up disk space together.
        const std::vector<Figures> once = measureAt(scale, twice);
        if (twice) {
            std::printf("\ntotal run time at scale %.2f: %.1f s\n\n", scale, total.nsecsElapsed() / 1e9);
            // A new database of twice the size, not the first one enlarged. The samples are picked
            // again from it, so a case may ask about another product or account than it did at the
            // first scale.
            const std::vector<Figures> doubled = measureAt(2 * scale, false);
            printGrowth(scale, once, doubled);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("\ntotal run time: %.1f s\n", total.nsecsElapsed() / 1e9);
    return 0;
}
