#pragma once

#include "platform/orm/Mapping.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// Criteria: queries over the model in terms of members, never raw names.
//
//     auto list = manager.Find<TStok>()
//                     .Where(Prop("Kod") == "A1" && Prop("Rafi.Kod").SameText("r"))
//                     .OrderBy("UrunAdi")
//                     .Take(10)
//                     .List();
//
// A member path is a property (or field or column) name of the queried
// class, optionally after association steps ("Cari.Kod") or an alias made
// by CreateAlias ("c.Kod"). Every value is bound as a parameter.
namespace kalmora::orm {

class ObjectManager;
class Cursor;

namespace detail {
struct ExprNode;
struct CondNode;
struct CriteriaData;
} // namespace detail

class Condition;

// A member (or an expression over one) in a condition or projection.
class Expr {
public:
    explicit Expr(const QString &path);

    Condition operator==(const QVariant &v) const;
    Condition operator!=(const QVariant &v) const;
    Condition operator<(const QVariant &v) const;
    Condition operator<=(const QVariant &v) const;
    Condition operator>(const QVariant &v) const;
    Condition operator>=(const QVariant &v) const;
    // upper(member) = upper(value): text compared without regard to case.
    Condition SameText(const QString &v) const;
    // LIKE with the pattern as given (the caller escapes % _ \ of user text).
    Condition Like(const QString &pattern) const;
    // LIKE without regard to case.
    Condition ILike(const QString &pattern) const;
    Condition IsNull() const;
    Condition IsNotNull() const;
    Condition In(const QVariantList &values) const;
    Condition Between(const QVariant &low, const QVariant &high) const;
    // Comparison with another member.
    Condition EqualsMember(const Expr &other) const;

    // The year of a date-time member (EXTRACT(YEAR FROM …)).
    Expr Year() const;
    // upper() of a text member.
    Expr Upper() const;

    std::shared_ptr<const detail::ExprNode> node() const { return m_node; }

private:
    explicit Expr(std::shared_ptr<const detail::ExprNode> n) : m_node(std::move(n)) {}
    std::shared_ptr<const detail::ExprNode> m_node;
};

// The member named by path ("Kod", or "Cari.Kod" through an association).
inline Expr Prop(const QString &path) { return Expr(path); }

// A boolean condition; combine with &&, || and !.
class Condition {
public:
    Condition(); // always true
    // Raw SQL condition for code-written fragments only: {Member} is replaced
    // by the member's column, ? by the next value. Never put user text in sql.
    static Condition Sql(const QString &sql, const QVariantList &values = {});

    bool IsEmpty() const { return !m_node; }
    std::shared_ptr<const detail::CondNode> node() const { return m_node; }

private:
    friend class Expr;
    friend Condition operator&&(const Condition &, const Condition &);
    friend Condition operator||(const Condition &, const Condition &);
    friend Condition operator!(const Condition &);
    explicit Condition(std::shared_ptr<const detail::CondNode> n) : m_node(std::move(n)) {}
    std::shared_ptr<const detail::CondNode> m_node;
};

Condition operator&&(const Condition &a, const Condition &b);
Condition operator||(const Condition &a, const Condition &b);
Condition operator!(const Condition &a);

// One column of a projected result.
class Projection {
public:
    static Projection Count();                              // COUNT(*)
    static Projection CountDistinct(const QString &path);
    static Projection Sum(const QString &path);
    static Projection Max(const QString &path);
    static Projection Min(const QString &path);
    static Projection Avg(const QString &path);
    static Projection Group(const QString &path);            // also GROUP BY
    static Projection Property(const QString &path);
    // Code-written SQL expression ({Member} replaced by its column).
    static Projection Sql(const QString &sql);
    Projection &As(const QString &alias);

    // Internal.
    enum class Kind { Count, CountDistinct, Sum, Max, Min, Avg, Group, Property, Sql };
    Kind kind = Kind::Count;
    QString path;
    QString alias;
};

// One row of a projected result.
class ResultRow {
public:
    // Column positions by name, built once per result and shared by its rows.
    using NameIndex = QHash<QString, int>;
    static std::shared_ptr<const NameIndex> BuildIndex(const QStringList &aliases);

    ResultRow() = default;
    ResultRow(QStringList aliases, QVariantList values) : m_aliases(std::move(aliases)), m_values(std::move(values)) {}
    ResultRow(QStringList aliases, QVariantList values, std::shared_ptr<const NameIndex> index)
        : m_aliases(std::move(aliases)), m_values(std::move(values)), m_index(std::move(index))
    {
    }
    // Value by alias (case-insensitive); invalid when the alias is unknown.
    QVariant Value(const QString &alias) const;
    QVariant Value(int index) const { return m_values.value(index); }
    int Count() const { return m_values.size(); }
    const QVariantList &Values() const { return m_values; }
    // The column names, in the order of the values.
    const QStringList &Aliases() const { return m_aliases; }

private:
    QStringList m_aliases;
    QVariantList m_values;
    std::shared_ptr<const NameIndex> m_index;
};

// Untyped criteria on one class (its subclasses included).
class CriteriaBase {
public:
    CriteriaBase(ObjectManager &manager, const ClassMapping *cls);
    ~CriteriaBase();
    CriteriaBase(const CriteriaBase &);
    CriteriaBase &operator=(const CriteriaBase &);

    // Adds a condition (AND). Where and Add are the same.
    CriteriaBase &Where(const Condition &c);
    CriteriaBase &Add(const Condition &c) { return Where(c); }
    // Adds a condition whose member paths start at the association at
    // associationPath (a sub-criteria on that association).
    CriteriaBase &Where(const QString &associationPath, const Condition &c);
    // Names an association path for use in member paths ("c.Kod").
    CriteriaBase &CreateAlias(const QString &associationPath, const QString &alias);
    CriteriaBase &OrderBy(const QString &path, bool ascending = true);
    CriteriaBase &Take(int count);
    CriteriaBase &Skip(int count);
    // SELECT DISTINCT (for projections).
    CriteriaBase &Distinct(bool on = true);
    CriteriaBase &SetProjections(const QList<Projection> &projections);
    CriteriaBase &AddProjection(const Projection &projection);
    // The entities' eager references are not read with them (one statement
    // for a row whose references the caller does not need); each is read
    // when first used.
    CriteriaBase &WithoutEagerReferences();

    // Entities (attached to the manager, which owns them).
    QList<Entity *> ListEntities() const;
    // The one matching entity, nullptr for none; NotUniqueResult for several.
    Entity *UniqueEntity() const;
    // Projected rows.
    QList<ResultRow> ListValues() const;
    // The one projected row; nullopt for none; NotUniqueResult for several.
    std::optional<ResultRow> UniqueValue() const;
    // Number of matching rows, counted on the server.
    int Count() const;
    // A forward cursor that fetches rows in batches.
    std::unique_ptr<Cursor> OpenCursor() const;

    // The SELECT this criteria runs and its values (tests, watcher).
    QString SqlText(QVariantList *params = nullptr) const;
    const ClassMapping *Class() const;
    ObjectManager &Manager() const;

protected:
    std::shared_ptr<detail::CriteriaData> d;
};

// Forward cursor over a criteria's entities; rows are fetched in batches,
// never all at once. Entities become attached as they are fetched.
class Cursor {
public:
    ~Cursor();
    // Moves to the next entity; false at the end.
    bool Next();
    Entity *Current() const { return m_current; }

    // Internal.
    Cursor(std::shared_ptr<detail::CriteriaData> d, QString name, quint64 txSerial, bool hold);

private:
    void fetch();
    std::shared_ptr<detail::CriteriaData> d;
    QString m_name;
    quint64 m_txSerial;
    bool m_hold;
    QList<Entity *> m_batch;
    int m_pos = 0;
    bool m_end = false;
    Entity *m_current = nullptr;
};

template <class T>
class TypedCursor {
public:
    explicit TypedCursor(std::unique_ptr<Cursor> c) : m_c(std::move(c)) {}
    bool Next() { return m_c->Next(); }
    T *Current() const { return static_cast<T *>(m_c->Current()); }

private:
    std::unique_ptr<Cursor> m_c;
};

// Criteria on T with typed results.
template <class T>
class Criteria : public CriteriaBase {
public:
    Criteria(ObjectManager &manager, const ClassMapping *cls) : CriteriaBase(manager, cls) {}

    Criteria &Where(const Condition &c) { CriteriaBase::Where(c); return *this; }
    Criteria &Add(const Condition &c) { CriteriaBase::Where(c); return *this; }
    Criteria &Where(const QString &associationPath, const Condition &c) { CriteriaBase::Where(associationPath, c); return *this; }
    Criteria &CreateAlias(const QString &path, const QString &alias) { CriteriaBase::CreateAlias(path, alias); return *this; }
    Criteria &OrderBy(const QString &path, bool ascending = true) { CriteriaBase::OrderBy(path, ascending); return *this; }
    Criteria &Take(int n) { CriteriaBase::Take(n); return *this; }
    Criteria &Skip(int n) { CriteriaBase::Skip(n); return *this; }
    Criteria &Distinct(bool on = true) { CriteriaBase::Distinct(on); return *this; }
    Criteria &WithoutEagerReferences() { CriteriaBase::WithoutEagerReferences(); return *this; }
    Criteria &SetProjections(const QList<Projection> &p) { CriteriaBase::SetProjections(p); return *this; }
    Criteria &AddProjection(const Projection &p) { CriteriaBase::AddProjection(p); return *this; }

    QList<T *> List() const
    {
        QList<T *> r;
        const QList<Entity *> all = ListEntities();
        r.reserve(all.size());
        for (Entity *e : all)
            r.append(static_cast<T *>(e));
        return r;
    }
    T *UniqueResult() const { return static_cast<T *>(UniqueEntity()); }
    TypedCursor<T> Open() const { return TypedCursor<T>(OpenCursor()); }
};

} // namespace kalmora::orm
