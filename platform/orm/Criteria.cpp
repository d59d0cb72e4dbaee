/*
 * Builds queries over mapped classes as data and turns them into SQL when they run. Expr and
 * Condition make small shared trees, CriteriaBase gathers them with aliases, orders, limits and
 * projections in one CriteriaData, and each run makes a new QueryBuilder that resolves member
 * paths to columns. Text and values go to the manager's Connection; rows come back as entities
 * through Materialize, as ResultRow values, or in batches through Cursor. Joins and bound values
 * are gathered while clauses are rendered, so clauses that name members must be rendered before
 * the FROM text is read.
 */
#include "platform/orm/Criteria.h"
#include "platform/orm/ObjectManager.h"
#include "platform/orm/OrmInternal.h"

#include <QRegularExpression>
#include <QSet>
#include <atomic>

namespace kalmora::orm {
namespace detail {

// A member path with at most one SQL function around it. Conditions share nodes through pointers
// to const, so a node is not changed once an Expr holds it.
struct ExprNode {
    enum Fn { None, Year, Upper };
    QString path;
    Fn fn = None;
};

// op decides which fields count: Cmp reads e, cmp and values[0], Between values[0] and values[1],
// In the whole list, MemberCmp e, cmp and e2, And and Or a and b, Not a alone, Sql the fields sql
// and values.
struct CondNode {
    enum Op { Cmp, SameText, Like, ILike, IsNull, IsNotNull, In, Between, MemberCmp, And, Or, Not, Sql };
    Op op = Cmp;
    QString cmp; // "=", "<>", …
    std::shared_ptr<const ExprNode> e, e2;
    QVariantList values;
    std::shared_ptr<const CondNode> a, b;
    QString sql;
};

// manager and cls are plain pointers, not owned, and must outlive the criteria and its cursors.
struct CriteriaData {
    ObjectManager *manager = nullptr;
    const ClassMapping *cls = nullptr;
    struct Cond {
        Condition c;
        // Association path put before the condition's member paths; empty means they start at the
        // queried class.
        QString base;
    };
    QList<Cond> conds;
    QList<QPair<QString, QString>> aliases; // alias, path
    QList<QPair<QString, bool>> orders;
    // Negative means no limit; 0 is a real limit and gives no rows.
    int take = -1;
    int skip = 0;
    bool distinct = false;
    bool eager = true;
    QList<Projection> projections;
};

// Turns member paths into joined columns and conditions into SQL.
class QueryBuilder {
public:
    // Files the queried class under the empty path, where the recursion in node() ends. A builder
    // serves one statement: a second SQL call on it would append the same values to params again.
    explicit QueryBuilder(const CriteriaData &d) : d(d), plan(d.cls->cache()), conn(d.manager->GetConnection())
    {
        Node root;
        root.cls = d.cls;
        root.isRoot = true;
        nodes.insert(QString(), root);
        // Upper case, as resolvePath looks them up; an alias given twice keeps the later path.
        for (const auto &[alias, path] : d.aliases)
            aliasPaths.insert(alias.toUpper(), path);
    }

    // The value of $n sits at index n - 1.
    QVariantList params;

    // Separate Where calls are joined with AND. render() brackets Or and raw SQL itself, so an OR
    // inside one condition cannot spill over into the next.
    QString whereClause()
    {
        QStringList parts;
        if (!plan.discriminatorFilter.isEmpty())
            parts.append(plan.discriminatorFilter);
        for (const auto &c : d.conds)
            if (!c.c.IsEmpty())
                parts.append(render(*c.c.node(), c.base));
        return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    }

    QString orderClause(const QStringList &projectionAliases = {})
    {
        QStringList parts;
        // A projection's name is tried first, without regard to case, so the sort can use an
        // output column such as a sum. Otherwise path is a member path and can add a join.
        for (const auto &[path, asc] : d.orders) {
            QString col;
            for (const QString &a : projectionAliases)
                if (a.compare(path, Qt::CaseInsensitive) == 0)
                    col = a;
            if (col.isEmpty())
                col = column(path, QString(), nullptr);
            parts.append(col + (asc ? QString() : QStringLiteral(" DESC")));
        }
        return parts.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
    }

    QString limitClause() const
    {
        // Take(20) with Skip(40) gives " LIMIT 20 OFFSET 40".
        QString r;
        if (d.take >= 0)
            r += QStringLiteral(" LIMIT %1").arg(d.take);
        if (d.skip > 0)
            r += QStringLiteral(" OFFSET %1").arg(d.skip);
        return r;
    }

    QString from() const { return plan.from + joins; }

    QString entitySql()
    {
        // Rendered into variables first: C++ does not fix the order in which the calls in one long
        // + expression run, and from() could miss joins that these two add.
        const QString where = whereClause();
        const QString order = orderClause();
        return QStringLiteral("SELECT ") + plan.select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from() + where + order + limitClause();
    }

    // aliases receives the column names in select order, which ListValues relies on when it reads
    // the rows by position.
    QString projectionSql(QStringList *aliases)
    {
        QStringList cols, groups;
        int i = 0;
        for (const Projection &p : d.projections) {
            QString expr;
            switch (p.kind) {
            case Projection::Kind::Count: expr = QStringLiteral("COUNT(*)"); break;
            case Projection::Kind::CountDistinct: expr = QStringLiteral("COUNT(DISTINCT %1)").arg(column(p.path, {}, nullptr)); break;
            case Projection::Kind::Sum: expr = QStringLiteral("SUM(%1)").arg(column(p.path, {}, nullptr)); break;
            case Projection::Kind::Max: expr = QStringLiteral("MAX(%1)").arg(column(p.path, {}, nullptr)); break;
            case Projection::Kind::Min: expr = QStringLiteral("MIN(%1)").arg(column(p.path, {}, nullptr)); break;
            case Projection::Kind::Avg: expr = QStringLiteral("AVG(%1)").arg(column(p.path, {}, nullptr)); break;
            case Projection::Kind::Group:
                // Only Group projections enter GROUP BY; the same column text serves the select
                // list and the grouping.
                expr = column(p.path, {}, nullptr);
                groups.append(expr);
                break;
            case Projection::Kind::Property: expr = column(p.path, {}, nullptr); break;
            // The SQL text travels in p.path. No values come with it, so a ? outside single quotes
            // raises an error.
            case Projection::Kind::Sql: expr = rawSql(p.path, {}, {}); break;
            }
            // Unnamed columns are named by position: Count, a Group named g, then Sum give col0, g
            // and col2.
            QString alias = p.alias.isEmpty() ? QStringLiteral("col%1").arg(i) : p.alias;
            // The name goes into the text without quotes, so it has to pass this check first.
            if (!IsValidSqlName(alias))
                throw MappingError(QStringLiteral("Geçersiz projeksiyon adı: %1").arg(alias));
            aliases->append(alias);
            cols.append(expr + QStringLiteral(" AS ") + alias);
            ++i;
        }
        const QString where = whereClause();
        const QString order = orderClause(*aliases);
        QString sql = QStringLiteral("SELECT ") + (d.distinct ? QStringLiteral("DISTINCT ") : QString()) + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from() + where;
        if (!groups.isEmpty())
            sql += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
        return sql + order + limitClause();
    }

    // With a limit, the rows are cut in a subquery before counting: 95 matches with skip 80 and
    // take 20 give 15. Directly on COUNT, the limit would act on the single result row. ORDER BY
    // is left out because it cannot change the number; projections and Distinct have no part in
    // it.
    QString countSql()
    {
        const QString where = whereClause();
        if (d.take >= 0 || d.skip > 0)
            return QStringLiteral("SELECT COUNT(*) FROM (SELECT t0.%1 FROM %2%3%4) s").arg(plan.keys[0], from(), where, limitClause());
        return QStringLiteral("SELECT COUNT(*) FROM ") + from() + where;
    }

private:
    // One class reached by the query and the aliases of its tables. The root node leaves tables
    // and keyAlias empty, since its aliases come from plan.
    struct Node {
        const ClassMapping *cls = nullptr;
        bool isRoot = false;
        QHash<const ClassMapping *, QString> tables; // association nodes: joined tables
        QString keyAlias;                            // alias of the target's own table
    };

    // Held by reference, so the criteria must stay alive and unchanged while the builder works.
    const CriteriaData &d;
    const ClassMapping::Cache &plan;
    Connection &conn;
    // A Node reference from node() holds only until the next insert, since QHash can move its
    // values.
    QHash<QString, Node> nodes; // upper-case association path -> node
    QHash<QString, QString> aliasPaths;
    QString joins;
    // Numbers all joins of the statement, so no two share an alias.
    int joinNo = 0;

    // The class whose table holds a member of cls (for joined hierarchies
    // the declaring class, the root for inherited abstract members).
    static const ClassMapping *tableOwner(const ClassMapping *cls, const Member *m)
    {
        // Without joined tables the hierarchy is treated as one table, the root's, so one alias
        // serves all its members.
        if (cls->Strategy() != Inheritance::JoinedTables)
            return cls->Root();
        if (m->Declarer->IsAbstract())
            return cls->Root();
        return m->Declarer;
    }

    // Finds a member on cls, or (root node) on one of its subclasses.
    static const Member *findMember(const ClassMapping *cls, const QString &name, bool searchSubclasses)
    {
        if (const Member *m = cls->FindMember(name))
            return m;
        // Depth first; when two subclasses declare the same name, the first one found wins.
        if (searchSubclasses)
            for (const ClassMapping *s : cls->Subclasses())
                if (const Member *m = findMember(s, name, true))
                    return m;
        return nullptr;
    }

    QString tableAlias(Node &n, const ClassMapping *owner)
    {
        // The root's tables already stand in plan.from and need no join; a class without an alias
        // there is reported as a missing property.
        if (n.isRoot) {
            const QString a = plan.alias.value(owner);
            if (a.isEmpty())
                throw PropertyNotFound(QStringLiteral("Property Not Found: %1").arg(owner->ClassName()));
            return a;
        }
        auto it = n.tables.constFind(owner);
        if (it != n.tables.constEnd())
            return it.value();
        const QString a = QStringLiteral("j%1").arg(joinNo++);
        // Joins a further table of the same object on equal keys, once; later members of that
        // table reuse the alias. LEFT JOIN keeps rows that have no partner.
        joins += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = %4.%5").arg(owner->Table(), a, owner->KeyColumn(), n.keyAlias, n.cls->KeyColumn());
        n.tables.insert(owner, a);
        return a;
    }

    // The node reached by an association path ("Cari", "Cari.Sehir").
    Node &node(const QString &path)
    {
        // Upper case, so "Cari" and "CARI" share one node and one join.
        const QString key = path.toUpper();
        auto it = nodes.find(key);
        if (it != nodes.end())
            return it.value();
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        const QString parentPath = dot < 0 ? QString() : path.left(dot);
        const QString step = dot < 0 ? path : path.mid(dot + 1);
        // Parents are joined first. On a fresh builder, with each member in its class's own table,
        // "Cari.Sehir" joins Cari as j0 on a root column, then Sehir as j1 on a column of j0.
        Node &parent = node(parentPath);
        const Member *m = findMember(parent.cls, step, parent.isRoot);
        if (!m)
            throw PropertyNotFound(QStringLiteral("Property Not Found: %1.%2").arg(parent.cls->ClassName(), step));
        if (m->Kind != MemberKind::Reference)
            throw MappingError(QStringLiteral("Sorgu yolu yalnızca referanslardan geçebilir: %1").arg(step));
        // Must run before the join below is written: tableAlias can append the table that fk
        // refers to, and an ON clause may name only tables that stand before it. It is also the
        // last use of parent, which the insert below can invalidate.
        const QString fk = tableAlias(parent, tableOwner(parent.cls, m)) + QLatin1Char('.') + SqlName(m->Column);
        Node n;
        n.cls = m->Target();
        n.keyAlias = QStringLiteral("j%1").arg(joinNo++);
        joins += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = %4").arg(n.cls->Table(), n.keyAlias, n.cls->KeyColumn(), fk);
        // Filed under the class that tableOwner() would name, so members of the target's own table
        // find keyAlias instead of joining again.
        n.tables.insert(n.cls->Strategy() == Inheritance::JoinedTables ? n.cls : n.cls->Root(), n.keyAlias);
        return nodes.insert(key, n).value();
    }

    // An alias in the first step wins over base. With c standing for Cari, "c.Sehir" becomes
    // "Cari.Sehir" whatever base is; with base "Cari" and no alias, "Ad" becomes "Cari.Ad". The
    // result is not looked up again, so an alias cannot build on another alias.
    QString resolvePath(const QString &path, const QString &base) const
    {
        QString p = path;
        const int dot = p.indexOf(QLatin1Char('.'));
        const QString first = (dot < 0 ? p : p.left(dot)).toUpper();
        if (aliasPaths.contains(first))
            return aliasPaths.value(first) + (dot < 0 ? QString() : p.mid(dot));
        return base.isEmpty() ? p : base + QLatin1Char('.') + p;
    }

public:
    // Column of a member path, joining what it passes through.
    QString column(const QString &rawPath, const QString &base, const Member **member)
    {
        const QString path = resolvePath(rawPath, base);
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        // All steps but the last are associations: "Cari.Ad" looks for Ad on the node Cari, "Ad"
        // alone on the root.
        Node &n = node(dot < 0 ? QString() : path.left(dot));
        const QString name = dot < 0 ? path : path.mid(dot + 1);
        const Member *m = findMember(n.cls, name, n.isRoot);
        if (!m)
            throw PropertyNotFound(QStringLiteral("Property Not Found: %1.%2").arg(n.cls->ClassName(), name));
        if (m->Kind == MemberKind::List)
            throw MappingError(QStringLiteral("Liste üyesi koşulda kullanılamaz: %1").arg(name));
        // Handed back so that columnForm can shape the compared values by the column's type.
        if (member)
            *member = m;
        // On the root the member may come from a subclass, so the table is chosen from its
        // declaring class. With an abstract declarer the choice starts from the queried class and
        // ends at its root.
        const ClassMapping *owner = n.isRoot ? tableOwner(m->Declarer->IsAbstract() ? n.cls : m->Declarer, m) : tableOwner(n.cls, m);
        if (!n.isRoot && n.cls->Strategy() == Inheritance::JoinedTables && m->Declarer->IsAbstract())
            owner = n.cls->Root();
        return tableAlias(n, owner) + QLatin1Char('.') + SqlName(m->Column);
    }

private:
    QString expr(const ExprNode &e, const QString &base, const Member **member)
    {
        const QString col = column(e.path, base, member);
        switch (e.fn) {
        case ExprNode::Year: return QStringLiteral("EXTRACT(YEAR FROM %1)").arg(col);
        case ExprNode::Upper: return QStringLiteral("upper(%1)").arg(col);
        default: return col;
        }
    }

    // A value in the form the member's column holds.
    static QVariant columnForm(const QVariant &v, const Member *m, ExprNode::Fn fn)
    {
        // A year is compared as a number whatever the column's type, so its value stays as given.
        // Null stays null because render() tests for it.
        if (!m || fn == ExprNode::Year || v.isNull())
            return v;
        switch (m->Type) {
        case ColumnType::Boolean:
            // Flags are compared as text: true is bound as 'T', false as 'F'.
            if (v.typeId() == QMetaType::Bool)
                return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
            return v;
        case ColumnType::Enumeration:
        case ColumnType::Integer:
        case ColumnType::SmallInt:
        case ColumnType::NullableInteger:
        case ColumnType::Reference:
            // Text passes unchanged; other values become int, so true turns into 1.
            return v.typeId() == QMetaType::QString ? v : QVariant(v.toInt());
        default:
            return v;
        }
    }

    // The value is appended before the size is read, so the first one gets $1. Each marker carries
    // its own number, so markers may appear in the text in another order than they were bound.
    QString bind(const QVariant &v)
    {
        params.append(v);
        return QStringLiteral("$%1").arg(params.size());
    }

    // Works in two passes: {path} parts become columns, with joins where needed, then each ?
    // outside single quotes takes the next value. With one value bound earlier, {Ad} = ? AND x <>
    // '?' gets $2 for the first mark and keeps the quoted one. Too few values raise an error.
    QString rawSql(const QString &sql, const QVariantList &values, const QString &base)
    {
        static const QRegularExpression memberRe(QStringLiteral("\\{([A-Za-z0-9_.]+)\\}"));
        QString out;
        int last = 0;
        auto it = memberRe.globalMatch(sql);
        QString withMembers;
        while (it.hasNext()) {
            const auto m = it.next();
            withMembers += sql.mid(last, m.capturedStart() - last);
            withMembers += column(m.captured(1), base, nullptr);
            last = m.capturedEnd();
        }
        // Adds the text after the last {path}, or all of it when there is none.
        withMembers += sql.mid(last);
        int vi = 0;
        QChar quote;
        for (QChar c : withMembers) {
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                out += c;
            } else if (c == QLatin1Char('\'')) {
                quote = c;
                out += c;
            } else if (c == QLatin1Char('?')) {
                if (vi >= values.size())
                    throw Error(QStringLiteral("SQL koşulunda değer eksik"));
                out += bind(values.at(vi++));
            } else {
                out += c;
            }
        }
        return out;
    }

    // Recurses through the tree. Where values are shaped by columnForm(), expr() must run first,
    // because it sets m, the member whose type decides the form.
    QString render(const CondNode &c, const QString &base)
    {
        const Member *m = nullptr;
        switch (c.op) {
        case CondNode::Cmp: {
            const QString l = expr(*c.e, base, &m);
            const QVariant v = columnForm(c.values.value(0), m, c.e->fn);
            // In SQL, = NULL is true for no row, so equality with null is written as IS NULL and
            // inequality as IS NOT NULL. The other operators bind the null and match nothing.
            if (v.isNull() && (c.cmp == QLatin1String("=") || c.cmp == QLatin1String("<>")))
                return l + (c.cmp == QLatin1String("=") ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"));
            return l + QLatin1Char(' ') + c.cmp + QLatin1Char(' ') + bind(v);
        }
        // The two arguments may be evaluated in either order: expr() binds no value and bind()
        // adds no join.
        case CondNode::SameText: return QStringLiteral("upper(%1) = upper(%2)").arg(expr(*c.e, base, &m), bind(c.values.value(0).toString()));
        // The pattern goes through as given, so % and _ act as wildcards.
        case CondNode::Like: return expr(*c.e, base, &m) + QStringLiteral(" LIKE ") + bind(c.values.value(0).toString());
        case CondNode::ILike: return QStringLiteral("upper(%1) LIKE upper(%2)").arg(expr(*c.e, base, &m), bind(c.values.value(0).toString()));
        case CondNode::IsNull: return expr(*c.e, base, &m) + QStringLiteral(" IS NULL");
        case CondNode::IsNotNull: return expr(*c.e, base, &m) + QStringLiteral(" IS NOT NULL");
        case CondNode::In: {
            const QString l = expr(*c.e, base, &m);
            // PostgreSQL rejects an empty IN list, and no value can be in one, hence FALSE. The
            // path was resolved above, so a wrong member name still raises.
            if (c.values.isEmpty())
                return QStringLiteral("FALSE");
            QStringList ps;
            for (const QVariant &v : c.values)
                ps.append(bind(columnForm(v, m, c.e->fn)));
            return l + QStringLiteral(" IN (") + ps.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        case CondNode::Between: {
            const QString l = expr(*c.e, base, &m);
            // Bound in a statement of its own, so the low value gets the lower number; as two
            // arguments of one call their order would not be fixed.
            const QString lo = bind(columnForm(c.values.value(0), m, c.e->fn));
            return QStringLiteral("%1 BETWEEN %2 AND %3").arg(l, lo, bind(columnForm(c.values.value(1), m, c.e->fn)));
        }
        // Both paths start from the same base, and no value is bound.
        case CondNode::MemberCmp: return expr(*c.e, base, nullptr) + QLatin1Char(' ') + c.cmp + QLatin1Char(' ') + expr(*c.e2, base, nullptr);
        // The brackets keep the tree's grouping: (a || b) && c gives ((a OR b) AND c), while bare
        // text would apply AND first.
        case CondNode::And: return QLatin1Char('(') + render(*c.a, base) + QStringLiteral(" AND ") + render(*c.b, base) + QLatin1Char(')');
        case CondNode::Or: return QLatin1Char('(') + render(*c.a, base) + QStringLiteral(" OR ") + render(*c.b, base) + QLatin1Char(')');
        case CondNode::Not: return QStringLiteral("NOT (") + render(*c.a, base) + QLatin1Char(')');
        case CondNode::Sql: return QLatin1Char('(') + rawSql(c.sql, c.values, base) + QLatin1Char(')');
        }
        // Each Op has its case above; this covers a value outside the enum.
        return QStringLiteral("TRUE");
    }
};

} // namespace detail

using detail::CondNode;
using detail::ExprNode;

// --- Expr / Condition -----------------------------------------------------------

Expr::Expr(const QString &path)
{
    auto n = std::make_shared<ExprNode>();
    n->path = path;
    m_node = n;
}

namespace {
// Builds the leaf nodes. render() reads the operator text for Cmp and MemberCmp only, so the other
// kinds pass an empty one.
std::shared_ptr<CondNode> cmpNode(const std::shared_ptr<const ExprNode> &e, const char *op, const QVariantList &values,
                                  CondNode::Op kind = CondNode::Cmp)
{
    auto n = std::make_shared<CondNode>();
    n->op = kind;
    n->cmp = QString::fromLatin1(op);
    n->e = e;
    n->values = values;
    return n;
}

std::shared_ptr<ExprNode> fnNode(const std::shared_ptr<const ExprNode> &e, ExprNode::Fn fn)
{
    // A copy, so the Expr it was called on keeps its meaning. fn holds one function: Year()
    // followed by Upper() leaves only Upper.
    auto n = std::make_shared<ExprNode>(*e);
    n->fn = fn;
    return n;
}
} // namespace

// The operators compare nothing here; they build nodes that are rendered when the query runs. A
// null value is allowed in == and !=, where render() writes a null test.
Condition Expr::operator==(const QVariant &v) const { return Condition(cmpNode(m_node, "=", {v})); }
Condition Expr::operator!=(const QVariant &v) const { return Condition(cmpNode(m_node, "<>", {v})); }
Condition Expr::operator<(const QVariant &v) const { return Condition(cmpNode(m_node, "<", {v})); }
Condition Expr::operator<=(const QVariant &v) const { return Condition(cmpNode(m_node, "<=", {v})); }
Condition Expr::operator>(const QVariant &v) const { return Condition(cmpNode(m_node, ">", {v})); }
Condition Expr::operator>=(const QVariant &v) const { return Condition(cmpNode(m_node, ">=", {v})); }
Condition Expr::SameText(const QString &v) const { return Condition(cmpNode(m_node, "", {v}, CondNode::SameText)); }
Condition Expr::Like(const QString &pattern) const { return Condition(cmpNode(m_node, "", {pattern}, CondNode::Like)); }
Condition Expr::ILike(const QString &pattern) const { return Condition(cmpNode(m_node, "", {pattern}, CondNode::ILike)); }
Condition Expr::IsNull() const { return Condition(cmpNode(m_node, "", {}, CondNode::IsNull)); }
Condition Expr::IsNotNull() const { return Condition(cmpNode(m_node, "", {}, CondNode::IsNotNull)); }
Condition Expr::In(const QVariantList &values) const { return Condition(cmpNode(m_node, "", values, CondNode::In)); }
Condition Expr::Between(const QVariant &low, const QVariant &high) const { return Condition(cmpNode(m_node, "", {low, high}, CondNode::Between)); }
Condition Expr::EqualsMember(const Expr &other) const
{
    auto n = cmpNode(m_node, "=", {}, CondNode::MemberCmp);
    n->e2 = other.m_node;
    return Condition(n);
}
Expr Expr::Year() const { return Expr(fnNode(m_node, ExprNode::Year)); }
Expr Expr::Upper() const { return Expr(fnNode(m_node, ExprNode::Upper)); }

// The empty condition means "no restriction": && drops it, || with it is empty again, and ! turns
// it into FALSE.
Condition::Condition() = default;

Condition Condition::Sql(const QString &sql, const QVariantList &values)
{
    auto n = std::make_shared<CondNode>();
    n->op = CondNode::Sql;
    n->sql = sql;
    n->values = values;
    return Condition(n);
}

// An overloaded && or || has no short circuit: both sides are built before the call, so a side
// that must not be evaluated needs an if around it.
Condition operator&&(const Condition &a, const Condition &b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    auto n = std::make_shared<CondNode>();
    n->op = CondNode::And;
    n->a = a.m_node;
    n->b = b.m_node;
    return Condition(n);
}

Condition operator||(const Condition &a, const Condition &b)
{
    // Anything OR true is true, so one empty side lifts the restriction of the other.
    if (a.IsEmpty() || b.IsEmpty())
        return Condition();
    auto n = std::make_shared<CondNode>();
    n->op = CondNode::Or;
    n->a = a.m_node;
    n->b = b.m_node;
    return Condition(n);
}

Condition operator!(const Condition &a)
{
    auto n = std::make_shared<CondNode>();
    if (a.IsEmpty())
        return Condition::Sql(QStringLiteral("FALSE"));
    n->op = CondNode::Not;
    n->a = a.m_node;
    return Condition(n);
}

// --- Projection / ResultRow -------------------------------------------------------

static Projection makeProjection(Projection::Kind k, const QString &path)
{
    Projection p;
    p.kind = k;
    p.path = path;
    return p;
}
Projection Projection::Count() { return makeProjection(Kind::Count, {}); }
Projection Projection::CountDistinct(const QString &path) { return makeProjection(Kind::CountDistinct, path); }
Projection Projection::Sum(const QString &path) { return makeProjection(Kind::Sum, path); }
Projection Projection::Max(const QString &path) { return makeProjection(Kind::Max, path); }
Projection Projection::Min(const QString &path) { return makeProjection(Kind::Min, path); }
Projection Projection::Avg(const QString &path) { return makeProjection(Kind::Avg, path); }
Projection Projection::Group(const QString &path) { return makeProjection(Kind::Group, path); }
Projection Projection::Property(const QString &path) { return makeProjection(Kind::Property, path); }
Projection Projection::Sql(const QString &sql) { return makeProjection(Kind::Sql, sql); }
// Lets a name follow the factory call, as in Projection::Count().As("n"). On such a temporary the
// returned reference lasts only to the end of the full expression, so store a copy.
Projection &Projection::As(const QString &a)
{
    alias = a;
    return *this;
}

// Built once per result and shared by its rows, so a lookup by name needs no scan of the aliases.
std::shared_ptr<const ResultRow::NameIndex> ResultRow::BuildIndex(const QStringList &aliases)
{
    auto index = std::make_shared<NameIndex>();
    index->reserve(aliases.size() * 2);
    // The first column of a name wins, as written and case-folded.
    for (int i = 0; i < aliases.size(); ++i) {
        index->insert(aliases.at(i), i);
        const QString folded = aliases.at(i).toCaseFolded();
        if (!index->contains(folded))
            index->insert(folded, i);
    }
    // A name written twice in different cases: the first column of its folded form.
    for (int i = aliases.size() - 1; i >= 0; --i)
        for (int k = 0; k < i; ++k)
            if (aliases.at(k).compare(aliases.at(i), Qt::CaseInsensitive) == 0) {
                // For the columns Ad and AD, the loop above leaves Ad at 0 but AD at 1. This pass
                // moves AD to 0, so every spelling gives the first column, as in the search
                // without an index.
                index->insert(aliases.at(i), k);
                break;
            }
    return index;
}

// The exact name is tried before the folded one. An unknown name gives an invalid QVariant, not an
// error, so a misspelt name looks like a missing value.
QVariant ResultRow::Value(const QString &alias) const
{
    if (m_index) {
        auto it = m_index->constFind(alias);
        if (it == m_index->cend())
            it = m_index->constFind(alias.toCaseFolded());
        return it == m_index->cend() ? QVariant() : m_values.value(*it);
    }
    for (int i = 0; i < m_aliases.size(); ++i)
        if (m_aliases.at(i).compare(alias, Qt::CaseInsensitive) == 0)
            return m_values.value(i);
    return {};
}

// --- CriteriaBase -------------------------------------------------------------------

CriteriaBase::CriteriaBase(ObjectManager &manager, const ClassMapping *cls) : d(std::make_shared<detail::CriteriaData>())
{
    // Checked before the class is stored, so the other methods use d->cls without a null test.
    if (!cls || cls->IsAbstract())
        throw MappingError(QStringLiteral("Sorgulanamayan sınıf: %1").arg(cls ? cls->ClassName() : QString()));
    d->manager = &manager;
    d->cls = cls;
}
CriteriaBase::~CriteriaBase() = default;
// Copies the data and not just the pointer, so adding to one criteria leaves the other alone. The
// condition nodes stay shared, which works because they are const.
CriteriaBase::CriteriaBase(const CriteriaBase &o) : d(std::make_shared<detail::CriteriaData>(*o.d)) {}
CriteriaBase &CriteriaBase::operator=(const CriteriaBase &o)
{
    // The copy is complete before the old data is let go, so assigning a criteria to itself works.
    d = std::make_shared<detail::CriteriaData>(*o.d);
    return *this;
}

CriteriaBase &CriteriaBase::Where(const Condition &c)
{
    d->conds.append({c, QString()});
    return *this;
}
CriteriaBase &CriteriaBase::Where(const QString &associationPath, const Condition &c)
{
    d->conds.append({c, associationPath});
    return *this;
}
CriteriaBase &CriteriaBase::CreateAlias(const QString &associationPath, const QString &alias)
{
    // Adds no join and checks nothing yet: the path is resolved when a member path uses the alias,
    // so a wrong one raises at that point.
    d->aliases.append({alias, associationPath});
    return *this;
}
CriteriaBase &CriteriaBase::OrderBy(const QString &path, bool ascending)
{
    // Calls add up, and the first path given is the main sort key.
    d->orders.append({path, ascending});
    return *this;
}
CriteriaBase &CriteriaBase::Take(int count)
{
    d->take = count;
    return *this;
}
CriteriaBase &CriteriaBase::Skip(int count)
{
    d->skip = count;
    return *this;
}
CriteriaBase &CriteriaBase::Distinct(bool on)
{
    // Read by projectionSql alone; entity lists and counts do not use it.
    d->distinct = on;
    return *this;
}
CriteriaBase &CriteriaBase::SetProjections(const QList<Projection> &projections)
{
    d->projections = projections;
    return *this;
}
CriteriaBase &CriteriaBase::AddProjection(const Projection &projection)
{
    d->projections.append(projection);
    return *this;
}

const ClassMapping *CriteriaBase::Class() const { return d->cls; }
ObjectManager &CriteriaBase::Manager() const { return *d->manager; }

// Builds the text without running it, for values when projections are set, else for entities.
// params may be null; it is filled last because rendering collects the values.
QString CriteriaBase::SqlText(QVariantList *params) const
{
    detail::QueryBuilder b(*d);
    QStringList aliases;
    const QString sql = d->projections.isEmpty() ? b.entitySql() : b.projectionSql(&aliases);
    if (params)
        *params = b.params;
    return sql;
}

// Ignores projections. The SQL is built before b.params is read, since rendering fills it.
QList<Entity *> CriteriaBase::ListEntities() const
{
    detail::QueryBuilder b(*d);
    const QString sql = b.entitySql();
    QSqlQuery q = d->manager->GetConnection().Select(sql, b.params);
    return detail::Materialize(*d->manager, d->cls, q, d->eager);
}

CriteriaBase &CriteriaBase::WithoutEagerReferences()
{
    d->eager = false;
    return *this;
}

// Loads the whole result and compares entity pointers, so several rows that yield the same entity
// count as one. No row gives null.
Entity *CriteriaBase::UniqueEntity() const
{
    const QList<Entity *> all = ListEntities();
    Entity *first = nullptr;
    for (Entity *e : all) {
        if (!first)
            first = e;
        else if (e != first)
            throw NotUniqueResult(QStringLiteral("Sorgu birden çok kayıt buldu: %1").arg(d->cls->ClassName()));
    }
    return first;
}

QList<ResultRow> CriteriaBase::ListValues() const
{
    if (d->projections.isEmpty())
        throw Error(QStringLiteral("Sorguda projeksiyon yok"));
    detail::QueryBuilder b(*d);
    QStringList aliases;
    const QString sql = b.projectionSql(&aliases);
    QSqlQuery q = d->manager->GetConnection().Select(sql, b.params);
    // One index serves all rows below; it is built even when the result is empty.
    const std::shared_ptr<const ResultRow::NameIndex> index = ResultRow::BuildIndex(aliases);
    QList<ResultRow> rows;
    while (q.next()) {
        QVariantList vals;
        vals.reserve(aliases.size());
        for (int i = 0; i < aliases.size(); ++i)
            vals.append(q.value(i));
        rows.append(ResultRow(aliases, std::move(vals), index));
    }
    return rows;
}

// Unlike in UniqueEntity, two rows with equal values already count as more than one.
std::optional<ResultRow> CriteriaBase::UniqueValue() const
{
    const QList<ResultRow> rows = ListValues();
    if (rows.isEmpty())
        return std::nullopt;
    if (rows.size() > 1)
        throw NotUniqueResult(QStringLiteral("Sorgu birden çok satır buldu: %1").arg(d->cls->ClassName()));
    return rows.first();
}

int CriteriaBase::Count() const
{
    detail::QueryBuilder b(*d);
    const QString sql = b.countSql();
    QSqlQuery q = d->manager->GetConnection().Select(sql, b.params);
    return q.next() ? q.value(0).toInt() : 0;
}

std::unique_ptr<Cursor> CriteriaBase::OpenCursor() const
{
    // Shared by the whole program, so cursors open at the same time have different names; atomic
    // because queries on several threads, each with its own connection, can open cursors at once.
    static std::atomic<int> counter{0};
    detail::QueryBuilder b(*d);
    const QString sql = b.entitySql();
    Connection &conn = d->manager->GetConnection();
    const QString name = QStringLiteral("kalmora_orm_cur_%1").arg(++counter);
    // With WITH HOLD the server stores the result when the DECLARE commits, so a large one takes
    // up space there until the cursor is closed.
    const bool hold = !conn.InTransaction();
    // A cursor outside a transaction must be WITH HOLD; inside one it lives
    // until the transaction ends.
    conn.Select(QStringLiteral("DECLARE %1 NO SCROLL CURSOR %2 FOR %3").arg(name, hold ? QStringLiteral("WITH HOLD") : QString(), conn.Inline(sql, b.params)));
    // The cursor shares d, so the data lives on if the criteria goes first; the manager must still
    // outlive the cursor.
    return std::make_unique<Cursor>(d, name, conn.TransactionSerial(), hold);
}

// --- Cursor -------------------------------------------------------------------------

Cursor::Cursor(std::shared_ptr<detail::CriteriaData> data, QString name, quint64 txSerial, bool hold)
    : d(std::move(data)), m_name(std::move(name)), m_txSerial(txSerial), m_hold(hold)
{
}

Cursor::~Cursor()
{
    Connection &conn = d->manager->GetConnection();
    // Without WITH HOLD the cursor ends with its own transaction. The serial shows whether the
    // open one is still that one; a CLOSE in a later transaction would fail.
    const bool alive = m_hold || (conn.InTransaction() && conn.TransactionSerial() == m_txSerial);
    if (!alive)
        return;
    try {
        conn.Select(QStringLiteral("CLOSE ") + m_name);
    } catch (...) {
        // the transaction may have failed meanwhile; the server drops the cursor with it
    }
}

// Replaces the batch. An empty one marks the end: 1200 entities come as 500, 500 and 200, and one
// more fetch finds nothing.
void Cursor::fetch()
{
    Connection &conn = d->manager->GetConnection();
    QSqlQuery q = conn.Select(QStringLiteral("FETCH FORWARD 500 FROM ") + m_name);
    m_batch = detail::Materialize(*d->manager, d->cls, q);
    m_pos = 0;
    if (m_batch.isEmpty())
        m_end = true;
}

bool Cursor::Next()
{
    // Once the end is reached no more is sent to the server, and m_current stays null.
    if (m_end)
        return false;
    // A new batch is fetched only when the last one is used up, so at most one batch is held here.
    if (m_pos >= m_batch.size())
        fetch();
    if (m_end) {
        m_current = nullptr;
        return false;
    }
    m_current = m_batch.at(m_pos++);
    return true;
}

} // namespace kalmora::orm
