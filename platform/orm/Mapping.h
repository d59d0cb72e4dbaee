#pragma once

#include "platform/orm/Entity.h"
#include "platform/orm/Errors.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaEnum>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

// The model: how entity classes map to tables and columns.
//
// Every entity class describes itself once:
//
//     class TStok : public TEntityBase {
//     public:
//         static void Map(kalmora::orm::ClassMap<TStok> &m)
//         {
//             m.Base<TEntityBase>();
//             ORM_VERSION(m, FRowVersion);
//             ORM_FIELD(m, FBarkod1);                      // BARKOD_1 VARCHAR(255)
//             ORM_FIELD(m, FRafi);                         // Lazy<TStokRaf> -> RAFI_ID
//             ORM_FIELD(m, FFotograf).Column("FOTOGRAF");  // LazyBlob
//             ORM_LIST(m, FHareketler, "Stok");            // List<TStokHareket>
//             m.Index("IDX_STOK_01", "BARKOD_1;URUN_ADI");
//         }
//     private:
//         int FRowVersion = 0; QString FBarkod1; ...
//     };
//
// Names follow the naming rule (class name without T, field name without F,
// an underscore before an upper-case letter or digit that follows a
// lower-case letter, upper-cased); the property name of a member is the
// field name without F unless .Property() says otherwise. Define Map in the
// class's .cpp when it refers to classes that are only forward-declared.
namespace kalmora::orm {

// The naming rule on a bare name: "StokHareket" -> "STOK_HAREKET".
QString NamingRule(const QString &name);
// Table of a class name ("TStokHareket" -> "STOK_HAREKET").
QString TableNameOf(const QString &className);
// Column of a field name ("FBarkod10" -> "BARKOD_10").
QString ColumnNameOf(const QString &fieldName);
// The empty date-time of the model: 30 December 1899, 00:00.
QDateTime EmptyDateTime();
// Strict pattern for spliced names: letters, digits, '_', not starting
// with a digit, at most 63 characters.
bool IsValidSqlName(const QString &name);
// A table or column name as it goes into SQL: a PostgreSQL reserved word
// ("LIMIT") is quoted in its folded lower-case form, so it stays the column
// that hand-written SQL reaches as "limit"; any other name is left as it is.
QString SqlName(const QString &name);

enum class ColumnType {
    String,          // VARCHAR(n) NOT NULL
    Integer,         // INTEGER NOT NULL
    SmallInt,        // SMALLINT NOT NULL
    NullableInteger, // INTEGER NULL (std::optional<int>)
    Double,          // DOUBLE PRECISION NOT NULL
    DateTime,        // TIMESTAMP NOT NULL, the empty date when unset
    Boolean,         // CHAR(1) NOT NULL, 'T' / 'F'
    Enumeration,     // INTEGER NOT NULL, the ordinal
    Blob,            // BYTEA NULL
    Reference,       // INTEGER NULL, foreign key
};

enum class MemberKind { Column, Reference, List };

enum class Inheritance { None, JoinedTables, SingleTable };

// A free attribute on a member (validation rules, the control a property
// is shown in …): read by the layers above, ignored by the ORM.
struct MemberAttribute {
    QString Name;
    QVariantList Arguments;
};

struct IndexMapping {
    QString Name;
    QStringList Columns;
    bool Unique = false;
};

// One mapped member of a class: a column, a many-to-one reference or a
// one-to-many list.
class Member {
public:
    virtual ~Member();

    MemberKind Kind = MemberKind::Column;
    QString Name;      // property name ("Barkod10")
    QString FieldName; // "FBarkod10"
    QString Column;    // "BARKOD_10"; for a reference its foreign-key column; empty for a list
    ColumnType Type = ColumnType::String;
    int Length = 255;        // VARCHAR length
    bool LazyLoaded = false; // blob loaded on first access
    bool IsId = false;
    bool IsVersion = false;
    bool Eager = false;   // reference loaded with its owner
    bool Cascade = true;  // save/merge/refresh/evict/flush pass to the target
    QString Inverse;      // list: name of the reference on the child class
    QMetaEnum Enumeration; // enumeration members with a Qt meta-enum
    QList<MemberAttribute> Attributes;
    const ClassMapping *Declarer = nullptr;

    bool Nullable() const;
    // Reference: the target class; list: the child class.
    const ClassMapping *Target() const;
    const MemberAttribute *FindAttribute(const QString &name) const;
    QList<MemberAttribute> AttributesNamed(const QString &name) const;

    // Generic access for the layers above (JSON, controls, validation).
    // Value: the property value (QString, int, qint16, int or null for an
    // optional int, double, QDateTime, bool, the ordinal as int, QByteArray;
    // for a reference the target's id or null, without loading it; invalid
    // for a list).
    virtual QVariant Value(const Entity &e) const = 0;
    virtual void SetValue(Entity &e, const QVariant &v) const = 0;
    // What the ORM writes into the column now ('T'/'F', the empty date for
    // an unset date-time, the target's id or null). Invalid for a list or an
    // unloaded lazy blob.
    virtual QVariant ColumnValue(const Entity &e) const = 0;
    // Reference members: the holder inside the entity; lists: the list.
    virtual LazyRef *RefOf(Entity &) const { return nullptr; }
    virtual ListRef *ListOf(Entity &) const { return nullptr; }

    // Internal: writes a value read from the database.
    virtual void LoadColumn(Entity &e, const QVariant &v) const = 0;
    virtual LazyBlob *BlobOf(Entity &) const { return nullptr; }
    virtual int *IntOf(Entity &) const { return nullptr; }

    const ClassMapping *(*TargetResolver)() = nullptr;
    QString ExplicitColumn; // set by .Column()/.JoinColumn()
    QString DefaultSql;     // database default other than the type's zero (.Default())
};

class MemberBuilder;

class ClassMapping {
public:
    ClassMapping() = default;
    ClassMapping(const ClassMapping &) = delete;
    ClassMapping &operator=(const ClassMapping &) = delete;
    ~ClassMapping();

    const QString &ClassName() const { return m_className; }
    // The table holding this class's own columns: the derived or explicit
    // name; the root's table for single-table subclasses; empty for an
    // abstract base (mapped superclass).
    QString Table() const;
    const ClassMapping *Parent() const { return m_parent; }
    // The nearest entity class above that has a table (nullptr at the root).
    const ClassMapping *EntityParent() const;
    bool IsAbstract() const { return m_abstract; }
    // Root of the inheritance hierarchy (the topmost non-abstract class).
    const ClassMapping *Root() const;
    // How the hierarchy below the root is stored.
    Inheritance Strategy() const;
    // Key column of this class's table: "ID", or the primary-join column of
    // a joined subclass ("CARI_ID").
    QString KeyColumn() const;
    QString DiscriminatorColumn() const;
    int DiscriminatorLength() const;
    const QString &DiscriminatorValue() const { return m_discriminatorValue; }
    // Discriminator values of this class and its subclasses (single table).
    QStringList DiscriminatorValues() const;

    // Members declared by this class, in declaration order.
    const QList<const Member *> &OwnMembers() const { return m_ownMembersConst; }
    // All members, inherited ones first.
    QList<const Member *> Members() const;
    // Look-up by property name, field name (with F) or column name, without
    // regard to case; nullptr when missing.
    const Member *FindMember(const QString &name) const;
    // The same, raising PropertyNotFound.
    const Member &GetMember(const QString &name) const;
    const Member *IdMember() const;
    const Member *VersionMember() const;

    const QList<IndexMapping> &Indexes() const { return m_indexes; }
    const QList<const ClassMapping *> &Subclasses() const { return m_subclasses; }
    bool IsA(const ClassMapping *other) const;

    // A new object of this class; nullptr for abstract classes.
    std::unique_ptr<Entity> CreateInstance() const;
    int IdOf(const Entity &e) const;

    // Internal state of the ORM: the flattened columns and the load plan,
    // built once on first use (under the model's lock) and shared by every
    // thread from then on. A plan that a later registration or table rename
    // replaces stays valid for the queries still using it.
    struct Cache;
    const Cache &cache() const;

private:
    template <class T>
    friend class ClassMap;
    friend class Model;
    friend MemberBuilder AddMember(ClassMapping &, std::shared_ptr<Member>, const char *);
    friend void SetExplicitTable(ClassMapping &, const QString &);
    friend void AddIndex(ClassMapping &, const QString &, const QString &, bool);
    QString m_className;
    QString m_table; // explicit
    const ClassMapping *m_parent = nullptr;
    bool m_abstract = false;
    Inheritance m_declaredStrategy = Inheritance::None;
    QString m_discriminatorColumn;
    int m_discriminatorLength = 30;
    QString m_discriminatorValue;
    QString m_primaryJoinColumn;
    QList<std::shared_ptr<Member>> m_ownMembers;
    QList<const Member *> m_ownMembersConst;
    QList<IndexMapping> m_indexes;
    QList<const ClassMapping *> m_subclasses;
    std::unique_ptr<Entity> (*m_factory)() = nullptr;
    const Cache &buildPlan() const;
    void dropPlan() const { m_plan.store(nullptr, std::memory_order_release); }
    mutable std::atomic<const Cache *> m_plan{nullptr}; // the current plan, null until built
    mutable std::vector<std::unique_ptr<Cache>> m_plans; // every plan built (under the model's lock)
};

// The registry of entity classes shared by every manager of the run and by
// every thread: registration, finalizing and the building of plans take one
// lock; a class's plan, once built, is read without it.
class Model {
public:
    static Model &Instance();

    // The mapping of T, registering it (and its bases) on first use.
    template <class T>
    static const ClassMapping *Class();
    // Registers T so that schema build and validation see it.
    template <class T>
    static void Register() { Class<T>(); }

    // The mapping of an object's run-time class; raises MappingError for an
    // unregistered class.
    const ClassMapping &ClassOf(const Entity &e) const;
    const ClassMapping *FindClassOf(const Entity &e) const;
    const ClassMapping *FindClass(const QString &className) const;
    // Every registered class, in registration order.
    QList<const ClassMapping *> Classes() const;
    // Classes that have a table (no abstract bases).
    QList<const ClassMapping *> EntityClasses() const;

    // Renames the table of a class for every manager (names are checked);
    // the plans are built anew. Not while other threads query.
    void SetTableName(const ClassMapping *cls, const QString &table);

    // Internal. Plain function pointers: Class<T>() is compiled in every
    // file that names an entity class, and std::function would add its
    // machinery there once per class.
    ClassMapping *Add(std::type_index type, const QString &className, void (*map)(ClassMapping &),
                      std::unique_ptr<Entity> (*factory)());
    void Finalize() const;
    static QString DemangledName(const char *mangled);

private:
    friend class ClassMapping;
    Model() = default;
    // Recursive: registering a class registers its base, and finalizing
    // registers the targets of references.
    mutable std::recursive_mutex m_mutex;
    QList<ClassMapping *> m_order;
    std::vector<std::unique_ptr<ClassMapping>> m_classes;
    QHash<std::type_index, ClassMapping *> m_byType;
    QHash<QString, ClassMapping *> m_byName;
    mutable std::atomic<bool> m_finalized{false};
    mutable qsizetype m_finalizedCount = 0; // classes of m_order whose reference columns are set
};

// ---------------------------------------------------------------------------
// Column traits: which C++ field types map to which column types.
namespace detail {

QVariant EmptyDateColumn();

template <class F, class Enable = void>
struct ColumnTraits; // unsupported field type

template <>
struct ColumnTraits<QString> {
    static constexpr ColumnType type = ColumnType::String;
    static QVariant toColumn(const QString &f) { return f; }
    static void fromColumn(QString &f, const QVariant &v) { f = v.toString(); }
    static QVariant toProperty(const QString &f) { return f; }
    static void fromProperty(QString &f, const QVariant &v) { f = v.toString(); }
};
template <>
struct ColumnTraits<int> {
    static constexpr ColumnType type = ColumnType::Integer;
    static QVariant toColumn(int f) { return f; }
    static void fromColumn(int &f, const QVariant &v) { f = v.toInt(); }
    static QVariant toProperty(int f) { return f; }
    static void fromProperty(int &f, const QVariant &v) { f = v.toInt(); }
};
template <>
struct ColumnTraits<qint16> {
    static constexpr ColumnType type = ColumnType::SmallInt;
    static QVariant toColumn(qint16 f) { return int(f); }
    static void fromColumn(qint16 &f, const QVariant &v) { f = qint16(v.toInt()); }
    static QVariant toProperty(qint16 f) { return QVariant::fromValue(f); }
    static void fromProperty(qint16 &f, const QVariant &v) { f = qint16(v.toInt()); }
};
template <>
struct ColumnTraits<std::optional<int>> {
    static constexpr ColumnType type = ColumnType::NullableInteger;
    static QVariant toColumn(const std::optional<int> &f) { return f ? QVariant(*f) : QVariant(QMetaType::fromType<int>()); }
    static void fromColumn(std::optional<int> &f, const QVariant &v)
    {
        if (v.isNull())
            f.reset();
        else
            f = v.toInt();
    }
    static QVariant toProperty(const std::optional<int> &f) { return toColumn(f); }
    static void fromProperty(std::optional<int> &f, const QVariant &v) { fromColumn(f, v); }
};
template <>
struct ColumnTraits<double> {
    static constexpr ColumnType type = ColumnType::Double;
    static QVariant toColumn(double f) { return f; }
    static void fromColumn(double &f, const QVariant &v) { f = v.toDouble(); }
    static QVariant toProperty(double f) { return f; }
    static void fromProperty(double &f, const QVariant &v) { f = v.toDouble(); }
};
template <>
struct ColumnTraits<QDateTime> {
    static constexpr ColumnType type = ColumnType::DateTime;
    static QVariant toColumn(const QDateTime &f) { return f.isValid() ? QVariant(f) : EmptyDateColumn(); }
    static void fromColumn(QDateTime &f, const QVariant &v) { f = v.toDateTime(); }
    static QVariant toProperty(const QDateTime &f) { return f; }
    static void fromProperty(QDateTime &f, const QVariant &v) { f = v.toDateTime(); }
};
template <>
struct ColumnTraits<bool> {
    static constexpr ColumnType type = ColumnType::Boolean;
    static QVariant toColumn(bool f) { return f ? QStringLiteral("T") : QStringLiteral("F"); }
    static void fromColumn(bool &f, const QVariant &v) { f = v.toString() == QLatin1String("T"); }
    static QVariant toProperty(bool f) { return f; }
    static void fromProperty(bool &f, const QVariant &v) { f = v.toBool(); }
};
template <>
struct ColumnTraits<QByteArray> {
    static constexpr ColumnType type = ColumnType::Blob;
    static QVariant toColumn(const QByteArray &f) { return f.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(f); }
    static void fromColumn(QByteArray &f, const QVariant &v) { f = v.toByteArray(); }
    static QVariant toProperty(const QByteArray &f) { return f; }
    static void fromProperty(QByteArray &f, const QVariant &v) { f = v.toByteArray(); }
};
template <class E>
struct ColumnTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr ColumnType type = ColumnType::Enumeration;
    static QVariant toColumn(E f) { return int(f); }
    static void fromColumn(E &f, const QVariant &v) { f = static_cast<E>(v.toInt()); }
    static QVariant toProperty(E f) { return int(f); }
    static void fromProperty(E &f, const QVariant &v) { f = static_cast<E>(v.toInt()); }
};

template <class T, class F>
class ColumnMember final : public Member {
public:
    explicit ColumnMember(F T::*ptr) : m_ptr(ptr) {}
    QVariant Value(const Entity &e) const override { return ColumnTraits<F>::toProperty(field(e)); }
    void SetValue(Entity &e, const QVariant &v) const override { ColumnTraits<F>::fromProperty(field(e), v); }
    QVariant ColumnValue(const Entity &e) const override { return ColumnTraits<F>::toColumn(field(e)); }
    void LoadColumn(Entity &e, const QVariant &v) const override { ColumnTraits<F>::fromColumn(field(e), v); }
    int *IntOf(Entity &e) const override
    {
        if constexpr (std::is_same_v<F, int>)
            return &field(e);
        else
            return nullptr;
    }

private:
    F &field(Entity &e) const { return static_cast<T &>(e).*m_ptr; }
    const F &field(const Entity &e) const { return static_cast<const T &>(e).*m_ptr; }
    F T::*m_ptr;
};

// Shared by lazy blobs and references: untyped helpers in Mapping.cpp.
QVariant BlobValue(const LazyBlob &b);
void SetBlob(LazyBlob &b, const QVariant &v);
QVariant BlobColumnValue(const LazyBlob &b);
void LoadBlob(LazyBlob &b, const QVariant &v);
QVariant RefValue(const LazyRef &r);
void SetRefValue(LazyRef &r, const QVariant &v, const Member &m);
void LoadRef(LazyRef &r, const QVariant &v, const Member &m);

template <class T>
class BlobMember final : public Member {
public:
    explicit BlobMember(LazyBlob T::*ptr) : m_ptr(ptr) {}
    QVariant Value(const Entity &e) const override { return BlobValue(field(e)); }
    void SetValue(Entity &e, const QVariant &v) const override { SetBlob(field(e), v); }
    QVariant ColumnValue(const Entity &e) const override { return BlobColumnValue(field(e)); }
    void LoadColumn(Entity &e, const QVariant &v) const override { LoadBlob(field(e), v); }
    LazyBlob *BlobOf(Entity &e) const override { return &field(e); }

private:
    LazyBlob &field(Entity &e) const { return static_cast<T &>(e).*m_ptr; }
    const LazyBlob &field(const Entity &e) const { return static_cast<const T &>(e).*m_ptr; }
    LazyBlob T::*m_ptr;
};

template <class T, class U>
class ReferenceMember final : public Member {
public:
    explicit ReferenceMember(Lazy<U> T::*ptr) : m_ptr(ptr) {}
    QVariant Value(const Entity &e) const override { return RefValue(field(e)); }
    void SetValue(Entity &e, const QVariant &v) const override { SetRefValue(field(e), v, *this); }
    QVariant ColumnValue(const Entity &e) const override { return RefValue(field(e)); }
    void LoadColumn(Entity &e, const QVariant &v) const override { LoadRef(field(e), v, *this); }
    LazyRef *RefOf(Entity &e) const override { return &field(e); }

private:
    Lazy<U> &field(Entity &e) const { return static_cast<T &>(e).*m_ptr; }
    const Lazy<U> &field(const Entity &e) const { return static_cast<const T &>(e).*m_ptr; }
    Lazy<U> T::*m_ptr;
};

template <class T, class U>
class ListMember final : public Member {
public:
    explicit ListMember(List<U> T::*ptr) : m_ptr(ptr) {}
    QVariant Value(const Entity &) const override { return {}; }
    void SetValue(Entity &, const QVariant &) const override {}
    QVariant ColumnValue(const Entity &) const override { return {}; }
    void LoadColumn(Entity &, const QVariant &) const override {}
    ListRef *ListOf(Entity &e) const override { return &(static_cast<T &>(e).*m_ptr); }

private:
    List<U> T::*m_ptr;
};

template <class X>
struct IsLazy : std::false_type {};
template <class U>
struct IsLazy<Lazy<U>> : std::true_type {
    using Target = U;
};

} // namespace detail

// Fluent settings of one member, returned by ClassMap's member functions.
class MemberBuilder {
public:
    explicit MemberBuilder(Member &m) : m_member(m) {}
    MemberBuilder &Property(const QString &name);   // property name when it differs from the field
    MemberBuilder &Column(const QString &name);     // explicit column name
    MemberBuilder &JoinColumn(const QString &name); // explicit foreign-key column of a reference
    MemberBuilder &Length(int length);
    MemberBuilder &Eager();     // reference loaded with its owner (at most three levels)
    MemberBuilder &NoCascade(); // reference passes nothing on
    MemberBuilder &LazyLoad();  // blob loaded on first access
    // Database default of the column as an SQL literal ("'T'"), where direct
    // SQL inserts that leave the column out need another value than the zero.
    MemberBuilder &Default(const QString &sqlLiteral);
    MemberBuilder &Attribute(const QString &name, const QVariantList &arguments = {});
    Member &member() const { return m_member; }

private:
    Member &m_member;
};

// Passed to T::Map to describe the class.
template <class T>
class ClassMap {
public:
    using Type = T;
    explicit ClassMap(ClassMapping &m) : m_map(m) {}

    // The base class (registered first). Call before anything else.
    template <class B>
    ClassMap &Base()
    {
        static_assert(std::is_base_of_v<B, T>);
        auto *parent = const_cast<ClassMapping *>(Model::Class<B>());
        m_map.m_parent = parent;
        parent->m_subclasses.append(&m_map);
        return *this;
    }
    // A base with mapped members but no table of its own (TEntityBase).
    ClassMap &Abstract()
    {
        m_map.m_abstract = true;
        return *this;
    }
    ClassMap &Table(const QString &name);
    // This class is the root of a joined-table hierarchy.
    ClassMap &JoinedTables()
    {
        m_map.m_declaredStrategy = Inheritance::JoinedTables;
        return *this;
    }
    // This class is the root of a single-table hierarchy.
    ClassMap &SingleTable(const QString &discriminatorColumn, int length = 30)
    {
        m_map.m_declaredStrategy = Inheritance::SingleTable;
        m_map.m_discriminatorColumn = discriminatorColumn;
        m_map.m_discriminatorLength = length;
        return *this;
    }
    ClassMap &DiscriminatorValue(const QString &value)
    {
        m_map.m_discriminatorValue = value;
        return *this;
    }
    // Key column of a joined subclass's table ("CARI_ID").
    ClassMap &PrimaryJoinColumn(const QString &column)
    {
        m_map.m_primaryJoinColumn = column;
        return *this;
    }
    // Columns separated by ';' or ',' (blanks ignored).
    ClassMap &Index(const QString &name, const QString &columns, bool unique = false);

    template <class F>
    MemberBuilder Field(const char *fieldName, F T::*ptr)
    {
        if constexpr (detail::IsLazy<F>::value) {
            using U = typename detail::IsLazy<F>::Target;
            auto m = std::make_shared<detail::ReferenceMember<T, U>>(ptr);
            m->Kind = MemberKind::Reference;
            m->Type = ColumnType::Reference;
            m->TargetResolver = &Model::Class<U>;
            return add(std::move(m), fieldName);
        } else if constexpr (std::is_same_v<F, LazyBlob>) {
            auto m = std::make_shared<detail::BlobMember<T>>(ptr);
            m->Type = ColumnType::Blob;
            m->LazyLoaded = true;
            return add(std::move(m), fieldName);
        } else {
            auto m = std::make_shared<detail::ColumnMember<T, F>>(ptr);
            m->Type = detail::ColumnTraits<F>::type;
            if constexpr (std::is_enum_v<F>) {
                if constexpr (QtPrivate::IsQEnumHelper<F>::Value)
                    m->Enumeration = QMetaEnum::fromType<F>();
            }
            return add(std::move(m), fieldName);
        }
    }
    // The identity: INTEGER GENERATED BY DEFAULT AS IDENTITY, primary key.
    MemberBuilder Id(const char *fieldName, int T::*ptr)
    {
        MemberBuilder b = Field(fieldName, ptr);
        b.member().IsId = true;
        return b;
    }
    // The row version: 1 on insert, +1 on every update, checked on update
    // and delete.
    MemberBuilder Version(const char *fieldName, int T::*ptr)
    {
        MemberBuilder b = Field(fieldName, ptr);
        b.member().IsVersion = true;
        return b;
    }
    // One-to-many list, the inverse of the reference `inverse` of U.
    template <class U>
    MemberBuilder ListOf(const char *fieldName, List<U> T::*ptr, const QString &inverse)
    {
        auto m = std::make_shared<detail::ListMember<T, U>>(ptr);
        m->Kind = MemberKind::List;
        m->Inverse = inverse;
        m->TargetResolver = &Model::Class<U>;
        return add(std::move(m), fieldName);
    }

private:
    MemberBuilder add(std::shared_ptr<Member> m, const char *fieldName);
    ClassMapping &m_map;
};

MemberBuilder AddMember(ClassMapping &cls, std::shared_ptr<Member> m, const char *fieldName);
void SetExplicitTable(ClassMapping &cls, const QString &name);
void AddIndex(ClassMapping &cls, const QString &name, const QString &columns, bool unique);

template <class T>
MemberBuilder ClassMap<T>::add(std::shared_ptr<Member> m, const char *fieldName)
{
    return AddMember(m_map, std::move(m), fieldName);
}
template <class T>
ClassMap<T> &ClassMap<T>::Table(const QString &name)
{
    SetExplicitTable(m_map, name);
    return *this;
}
template <class T>
ClassMap<T> &ClassMap<T>::Index(const QString &name, const QString &columns, bool unique)
{
    AddIndex(m_map, name, columns, unique);
    return *this;
}

template <class T>
const ClassMapping *Model::Class()
{
    static_assert(std::is_base_of_v<Entity, T>, "entity classes derive from kalmora::orm::Entity");
    // Not a guarded static: Add takes the model's lock, and a thread waiting
    // for T's guard while holding that lock (registering a subclass of T)
    // would deadlock against the thread inside the guard. Add returns the
    // class already registered to every later caller.
    static std::atomic<const ClassMapping *> mapping{nullptr};
    if (const ClassMapping *known = mapping.load(std::memory_order_acquire))
        return known;
    const ClassMapping *registered = Instance().Add(
        std::type_index(typeid(T)), DemangledName(typeid(T).name()),
        +[](ClassMapping &cm) {
            ClassMap<T> m(cm);
            T::Map(m);
        },
        +[]() -> std::unique_ptr<Entity> {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                return std::make_unique<T>();
            else
                return nullptr;
        });
    mapping.store(registered, std::memory_order_release);
    return registered;
}

} // namespace kalmora::orm

// Member declarations inside T::Map(ClassMap<T> &m); the field name gives the column.
#define ORM_FIELD(m, field) (m).Field(#field, &std::remove_reference_t<decltype(m)>::Type::field)
#define ORM_ID(m, field) (m).Id(#field, &std::remove_reference_t<decltype(m)>::Type::field)
#define ORM_VERSION(m, field) (m).Version(#field, &std::remove_reference_t<decltype(m)>::Type::field)
#define ORM_LIST(m, field, inverse) (m).ListOf(#field, &std::remove_reference_t<decltype(m)>::Type::field, inverse)
