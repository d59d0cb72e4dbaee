/*
 * Turns the described mappings of entity classes into table and column names, INSERT statements
 * and a SELECT plan. Model::Add registers a class and runs its map function; AddMember, AddIndex
 * and the builder calls fill the ClassMapping. Finalize then resolves reference targets and
 * completes their key column names, which must happen before those names are used, so GetMember,
 * Classes and buildPlan call it themselves. Plans are built on first use and dropped when a
 * subclass is registered or a table renamed. One recursive mutex guards registration and building,
 * while atomics let finished state be read without it.
 */
#include "platform/orm/Mapping.h"

#include <QRegularExpression>
#include <QSet>
#include "platform/orm/ObjectManager.h"
#include "platform/orm/OrmInternal.h"

#include <QRegularExpression>
#include <cxxabi.h>
#include <cstdlib>

namespace kalmora::orm {

// Puts an underscore before a capital or digit that follows a lowercase letter, then uppercases
// the whole: CariSube gives CARI_SUBE and Fiyat1 gives FIYAT_1. Runs of capitals stay together, so
// GLNNo gives GLNNO while GlnNo gives GLN_NO.
QString NamingRule(const QString &name)
{
    QString r;
    r.reserve(name.size() + 8);
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (i > 0 && (c.isUpper() || c.isDigit()) && name.at(i - 1).isLower())
            r += QLatin1Char('_');
        r += c;
    }
    return r.toUpper();
}

static QString stripPrefix(const QString &name, QChar prefix)
{
    // The size check keeps a name that is the prefix alone, which would otherwise become empty.
    if (name.size() > 1 && name.at(0) == prefix)
        return name.mid(1);
    return name;
}

QString TableNameOf(const QString &className) { return NamingRule(stripPrefix(className, QLatin1Char('T'))); }
QString ColumnNameOf(const QString &fieldName) { return NamingRule(stripPrefix(fieldName, QLatin1Char('F'))); }

QDateTime EmptyDateTime() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

// One ASCII letter or underscore plus up to 62 more characters makes 63, the default identifier
// limit of PostgreSQL. Names given explicitly for tables, columns and indexes are checked here,
// since identifiers cannot be bound as statement parameters.
bool IsValidSqlName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

QString SqlName(const QString &name)
{
    static const QSet<QString> reserved = [] {
        QSet<QString> r;
        for (const char *w : {"all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "authorization", "binary", "both", "case", "cast", "check", "collate", "collation", "column", "concurrently", "constraint", "create", "cross", "current_catalog", "current_date", "current_role", "current_schema", "current_time", "current_timestamp", "current_user", "default", "deferrable", "desc", "distinct", "do", "else", "end", "except", "false", "fetch", "for", "foreign", "freeze", "from", "full", "grant", "group", "having", "ilike", "in", "initially", "inner", "intersect", "into", "is", "isnull", "join", "lateral", "leading", "left", "like", "limit", "localtime", "localtimestamp", "natural", "not", "notnull", "null", "offset", "on", "only", "or", "order", "outer", "overlaps", "placing", "primary", "references", "returning", "right", "select", "session_user", "similar", "some", "symmetric", "table", "tablesample", "then", "to", "trailing", "true", "union", "unique", "user", "using", "variadic", "verbose", "when", "where", "window", "with"})
            r.insert(QString::fromLatin1(w));
        return r;
    }();
    // PostgreSQL folds unquoted names to lowercase but takes quoted ones literally, so the quoted
    // form must be lowercase to mean the same column: ORDER becomes "order", while STOK_ID comes
    // back unchanged.
    const QString lower = name.toLower();
    return reserved.contains(lower) ? QLatin1Char('"') + lower + QLatin1Char('"') : name;
}

namespace detail {

QVariant EmptyDateColumn() { return EmptyDateTime(); }

bool SameValue(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull(), bn = b.isNull();
    // Two nulls are the same whatever their types, and a null never equals a value, so NULL
    // against 0 counts as different.
    if (an || bn)
        return an && bn;
    const int ta = a.typeId(), tb = b.typeId();
    if (ta == tb) {
        switch (ta) {
        case QMetaType::QString: return *static_cast<const QString *>(a.constData()) == *static_cast<const QString *>(b.constData());
        case QMetaType::Int: return a.toInt() == b.toInt();
        case QMetaType::Double: return a.toDouble() == b.toDouble();
        default: return a == b;
        }
    }
    auto numeric = [](int t) {
        return t == QMetaType::Int || t == QMetaType::Double || t == QMetaType::LongLong || t == QMetaType::Short
            || t == QMetaType::UInt || t == QMetaType::ULongLong || t == QMetaType::UShort || t == QMetaType::Float;
    };
    // Lets a number match across types, such as an int 5 and a double 5.0, where only the
    // representation differs.
    if (numeric(ta) && numeric(tb))
        return a.toDouble() == b.toDouble();
    if (ta == QMetaType::QDateTime || tb == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    return a == b;
}

QVariant BlobValue(const LazyBlob &b) { return b.Get(); }
void SetBlob(LazyBlob &b, const QVariant &v) { b.Set(v.toByteArray()); }
// An unloaded blob gives an invalid QVariant, distinct from the typed null of a loaded blob
// without data. IsLoaded is tested first because Get would fetch the content.
QVariant BlobColumnValue(const LazyBlob &b)
{
    if (!b.IsLoaded())
        return {};
    const QByteArray d = b.Get();
    return d.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(d);
}
void LoadBlob(LazyBlob &b, const QVariant &v) { b.Set(v.toByteArray()); }

QVariant RefValue(const LazyRef &r)
{
    const int id = r.Id();
    // Id 0 becomes a null of type int. It covers a missing target and also a new one without an
    // id, so the reference yields a key only once its target has been saved.
    return id ? QVariant(id) : QVariant(QMetaType::fromType<int>());
}

void SetRefValue(LazyRef &r, const QVariant &v, const Member &m)
{
    // Setting a reference by id: the target is loaded on access.
    const int id = v.isNull() ? 0 : v.toInt();
    // An equal id leaves the holder as it is, together with a target already in memory.
    if (id == r.Id())
        return;
    Access::setRef(r, id, m.Target(), Access::linkOf(r));
}

void LoadRef(LazyRef &r, const QVariant &v, const Member &m)
{
    // Sets the id without comparing it to the current one, unlike SetRefValue.
    Access::setRef(r, v.isNull() ? 0 : v.toInt(), m.Target(), Access::linkOf(r));
}

} // namespace detail

// --- Member -----------------------------------------------------------------

Member::~Member() = default;

bool Member::Nullable() const
{
    // A date-time mapped with the attribute "NullDate" keeps the model's
    // empty date as NULL (a date nobody knows, not a day of 1899).
    return Type == ColumnType::NullableInteger || Type == ColumnType::Blob || Type == ColumnType::Reference
        || (Type == ColumnType::DateTime && FindAttribute(QStringLiteral("NullDate")));
}

// Calling the resolver may register the target class in passing. Members without a resolver give
// nullptr.
const ClassMapping *Member::Target() const { return TargetResolver ? TargetResolver() : nullptr; }

// Returns the first match as a pointer into Attributes, so it must not be kept while further
// attributes are added.
const MemberAttribute *Member::FindAttribute(const QString &name) const
{
    for (const MemberAttribute &a : Attributes)
        if (a.Name == name)
            return &a;
    return nullptr;
}

QList<MemberAttribute> Member::AttributesNamed(const QString &name) const
{
    QList<MemberAttribute> r;
    for (const MemberAttribute &a : Attributes)
        if (a.Name == name)
            r.append(a);
    return r;
}

// Changes only the name used for lookup; AddMember has already derived the column from the field
// name, and that stays.
MemberBuilder &MemberBuilder::Property(const QString &name)
{
    m_member.Name = name;
    return *this;
}
MemberBuilder &MemberBuilder::Column(const QString &name)
{
    if (!IsValidSqlName(name))
        throw MappingError(QStringLiteral("Geçersiz kolon adı: %1").arg(name));
    // A filled ExplicitColumn also tells Finalize to leave a reference's column alone instead of
    // appending the target's key name.
    m_member.ExplicitColumn = name.toUpper();
    m_member.Column = m_member.ExplicitColumn;
    return *this;
}
MemberBuilder &MemberBuilder::JoinColumn(const QString &name) { return Column(name); }

MemberBuilder &MemberBuilder::Default(const QString &sqlLiteral)
{
    // Only plain literals: a number or a quoted text without embedded quotes.
    static const QRegularExpression literal(QStringLiteral("^(-?[0-9]+(\\.[0-9]+)?|'[^']*')$"));
    // For example 12.50, -3 and 'TL' pass, while now(), 1e5 and 'it''s' throw.
    if (!literal.match(sqlLiteral).hasMatch())
        throw MappingError(QStringLiteral("Geçersiz varsayılan değer: %1").arg(sqlLiteral));
    m_member.DefaultSql = sqlLiteral;
    return *this;
}
MemberBuilder &MemberBuilder::Length(int length)
{
    m_member.Length = length;
    return *this;
}
MemberBuilder &MemberBuilder::Eager()
{
    m_member.Eager = true;
    return *this;
}
MemberBuilder &MemberBuilder::NoCascade()
{
    m_member.Cascade = false;
    return *this;
}
MemberBuilder &MemberBuilder::LazyLoad()
{
    m_member.LazyLoaded = true;
    return *this;
}
MemberBuilder &MemberBuilder::Attribute(const QString &name, const QVariantList &arguments)
{
    m_member.Attributes.append({name, arguments});
    return *this;
}

// A field FRafi becomes property Rafi with column RAFI, which Finalize turns into RAFI_ID when it
// is a reference to a class keyed by ID. A list keeps an empty Column, so the column pass of
// FindMember skips it.
MemberBuilder AddMember(ClassMapping &cls, std::shared_ptr<Member> m, const char *fieldName)
{
    m->FieldName = QString::fromLatin1(fieldName);
    m->Name = m->FieldName.size() > 1 && m->FieldName.at(0) == QLatin1Char('F') ? m->FieldName.mid(1) : m->FieldName;
    if (m->Kind != MemberKind::List)
        m->Column = ColumnNameOf(m->FieldName); // references get their key suffix when the model is finalized
    m->Declarer = &cls;
    // Taken before the move empties m. The mapping then owns the member, while the const list and
    // the returned builder merely point at it, so a builder must not outlive the mapping.
    Member &ref = *m;
    cls.m_ownMembers.append(std::move(m));
    cls.m_ownMembersConst.append(&ref);
    return MemberBuilder(ref);
}

void SetExplicitTable(ClassMapping &cls, const QString &name)
{
    if (!IsValidSqlName(name))
        throw MappingError(QStringLiteral("Geçersiz tablo adı: %1").arg(name));
    cls.m_table = name.toUpper();
}

// The text "cari_id; tarih" gives the columns CARI_ID and TARIH, and blank parts are dropped. The
// index joins the class only after its name and columns have passed, so a throw leaves the mapping
// unchanged.
void AddIndex(ClassMapping &cls, const QString &name, const QString &columns, bool unique)
{
    IndexMapping ix;
    ix.Name = name.toUpper();
    ix.Unique = unique;
    for (QString c : columns.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        c = c.trimmed().toUpper();
        if (!c.isEmpty())
            ix.Columns.append(c);
    }
    if (!IsValidSqlName(ix.Name) || ix.Columns.isEmpty())
        throw MappingError(QStringLiteral("Geçersiz indeks tanımı: %1").arg(name));
    for (const QString &c : ix.Columns)
        if (!IsValidSqlName(c))
            throw MappingError(QStringLiteral("Geçersiz indeks kolonu: %1").arg(c));
    cls.m_indexes.append(ix);
}

// --- ClassMapping -------------------------------------------------------------

ClassMapping::~ClassMapping() = default;

// Climbs until the next parent is missing or abstract, as an abstract class has no table. With an
// abstract base, a class under it and a subclass of that, the root of both lower classes is the
// middle one.
const ClassMapping *ClassMapping::Root() const
{
    const ClassMapping *r = this;
    while (r->m_parent && !r->m_parent->m_abstract)
        r = r->m_parent;
    return r;
}

const ClassMapping *ClassMapping::EntityParent() const
{
    return (m_parent && !m_parent->m_abstract) ? m_parent : nullptr;
}

// The root's declaration decides for the whole hierarchy below it; one made on a subclass is not
// consulted here.
Inheritance ClassMapping::Strategy() const { return Root()->m_declaredStrategy; }

// A single-table subclass shares the root's table even if a name was set on the subclass itself.
// Otherwise an explicit name wins over the derived one, such as STOK_RAF for TStokRaf. The
// recursion ends after one step because the root is its own root.
QString ClassMapping::Table() const
{
    if (m_abstract)
        return {};
    const ClassMapping *root = Root();
    if (root != this && root->m_declaredStrategy == Inheritance::SingleTable)
        return root->Table();
    if (!m_table.isEmpty())
        return m_table;
    return TableNameOf(m_className);
}

QString ClassMapping::KeyColumn() const
{
    // With joined tables a subclass table has a key column of its own that repeats the root row's
    // key value; it is ID unless the mapping names it.
    if (Root() != this && Strategy() == Inheritance::JoinedTables)
        return m_primaryJoinColumn.isEmpty() ? QStringLiteral("ID") : m_primaryJoinColumn;
    const Member *id = IdMember();
    return id ? id->Column : QStringLiteral("ID");
}

QString ClassMapping::DiscriminatorColumn() const { return Root()->m_discriminatorColumn; }
int ClassMapping::DiscriminatorLength() const { return Root()->m_discriminatorLength; }

// Gathers the value of this class and those of the classes below it, so that a filter on a class
// also admits rows of its subclasses. A class without a value adds nothing itself, but its
// subclasses still count.
QStringList ClassMapping::DiscriminatorValues() const
{
    QStringList r;
    if (!m_discriminatorValue.isEmpty())
        r.append(m_discriminatorValue);
    for (const ClassMapping *s : m_subclasses)
        r += s->DiscriminatorValues();
    return r;
}

// Inherited members come first, then own ones in declaration order. buildCache relies on this
// order being the same for each call, because it pairs columns and selections by position.
QList<const Member *> ClassMapping::Members() const
{
    QList<const Member *> r = m_parent ? m_parent->Members() : QList<const Member *>();
    r += m_ownMembersConst;
    return r;
}

// Makes three passes over the hierarchy: exact property or field name, the same ignoring case,
// then column name. Each pass starts at this class and climbs, so a subclass member hides a base
// member of the same name, yet an exact match in a base beats a match by case in the subclass.
const Member *ClassMapping::FindMember(const QString &name) const
{
    // Exact case first, so that FGLNNo and FGlnNo stay apart.
    for (const ClassMapping *c = this; c; c = c->m_parent)
        for (const Member *m : c->m_ownMembersConst)
            if (m->Name == name || m->FieldName == name)
                return m;
    for (const ClassMapping *c = this; c; c = c->m_parent)
        for (const Member *m : c->m_ownMembersConst)
            if (m->Name.compare(name, Qt::CaseInsensitive) == 0 || m->FieldName.compare(name, Qt::CaseInsensitive) == 0)
                return m;
    for (const ClassMapping *c = this; c; c = c->m_parent)
        for (const Member *m : c->m_ownMembersConst)
            if (!m->Column.isEmpty() && m->Column.compare(name, Qt::CaseInsensitive) == 0)
                return m;
    return nullptr;
}

const Member &ClassMapping::GetMember(const QString &name) const
{
    // Must come before the search: until then a reference field FStok has the column STOK, and a
    // lookup by STOK_ID would fail.
    Model::Instance().Finalize();
    const Member *m = FindMember(name);
    if (!m)
        throw PropertyNotFound(QStringLiteral("Property Not Found: %1.%2").arg(m_className, name));
    return *m;
}

const Member *ClassMapping::IdMember() const
{
    for (const ClassMapping *c = this; c; c = c->m_parent)
        for (const Member *m : c->m_ownMembersConst)
            if (m->IsId)
                return m;
    return nullptr;
}

// The nearest class wins; nullptr means that the class is not versioned.
const Member *ClassMapping::VersionMember() const
{
    for (const ClassMapping *c = this; c; c = c->m_parent)
        for (const Member *m : c->m_ownMembersConst)
            if (m->IsVersion)
                return m;
    return nullptr;
}

bool ClassMapping::IsA(const ClassMapping *other) const
{
    for (const ClassMapping *c = this; c; c = c->m_parent)
        if (c == other)
            return true;
    return false;
}

// Gives nullptr for a class registered without a factory; buildCache then leaves it out of the
// load candidates.
std::unique_ptr<Entity> ClassMapping::CreateInstance() const { return m_factory ? m_factory() : nullptr; }

int ClassMapping::IdOf(const Entity &e) const
{
    const Member *id = IdMember();
    // The const_cast only serves to reach IntOf, and the value is just read. A class without an id
    // member gives 0, like an object not saved yet.
    return id ? *id->IntOf(const_cast<Entity &>(e)) : 0;
}

// Builds the flattened columns and the load plan.
static void buildCache(const ClassMapping &cls, ClassMapping::Cache &c)
{
    c = ClassMapping::Cache();
    const ClassMapping *root = cls.Root();
    const bool joined = root->Strategy() == Inheritance::JoinedTables;
    // Joined tables give one chain entry per class from the root down to this one; otherwise the
    // chain is the root alone. The same index in chain, tables, keys, tableColumns and insertSql
    // means the same table.
    if (joined) {
        QList<const ClassMapping *> up;
        for (const ClassMapping *k = &cls; k && !k->IsAbstract(); k = k->Parent())
            up.prepend(k);
        c.chain = up;
    } else {
        c.chain = {root};
    }
    for (const ClassMapping *k : c.chain) {
        c.tables.append(k->Table());
        c.keys.append(k->KeyColumn());
    }
    c.tableColumns.resize(c.chain.size());
    c.insertSql.reserve(c.chain.size());
    // Columns, base first; members of an abstract base go to the root table.
    const QList<const Member *> all = cls.Members();
    for (const Member *m : all) {
        if (m->Kind == MemberKind::List) {
            c.lists.append(m);
            continue;
        }
        // Stays 0, the root table, without joined tables and for a member of an abstract base,
        // whose class is not in the chain.
        int table = 0;
        if (joined) {
            for (int i = 0; i < c.chain.size(); ++i)
                if (m->Declarer->IsA(c.chain[i]) && m->Declarer == c.chain[i])
                    table = i;
        }
        const int idx = c.columns.size();
        c.columns.append({m, table});
        c.columnIndex.insert(m->Column, idx);
        if (m->IsId)
            c.idIndex = idx;
        if (m->IsVersion)
            c.versionIndex = idx;
        if (m->Kind == MemberKind::Reference)
            c.refs.append(m);
        if (m->Type == ColumnType::Blob && m->LazyLoaded)
            c.blobs.append(m);
        // The id stays out of the value lists: the root INSERT gets it back through RETURNING, and
        // the subclass tables take it as their key.
        if (!m->IsId)
            c.tableColumns[table].append(idx);
    }
    if (c.idIndex < 0 && !cls.IsAbstract())
        throw MappingError(QStringLiteral("%1 sınıfının kimlik alanı yok").arg(cls.ClassName()));

    // INSERT statements.
    for (int t = 0; t < c.chain.size(); ++t) {
        QStringList cols, vals;
        // Numbering restarts for each table. A root with a discriminator and two columns uses $1
        // to $3; a subclass table uses $1 for the key and $2 for its first own column. Values must
        // be bound in this order.
        int n = 1;
        if (t > 0) {
            cols.append(c.keys[t]);
            vals.append(QStringLiteral("$%1").arg(n++));
        }
        if (t == 0 && !root->DiscriminatorColumn().isEmpty()) {
            cols.append(root->DiscriminatorColumn());
            vals.append(QStringLiteral("$%1").arg(n++));
        }
        for (int idx : c.tableColumns[t]) {
            cols.append(SqlName(c.columns[idx].member->Column));
            vals.append(QStringLiteral("$%1").arg(n++));
        }
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(c.tables[t], cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
        // The other tables need this key as a parameter, so the root statement has to run first.
        if (t == 0)
            sql += QStringLiteral(" RETURNING ") + c.keys[0];
        c.insertSql.append(sql);
    }
    if (c.chain.size() > 1) {
        // WITH k0 AS (INSERT INTO root … RETURNING key), k1 AS (INSERT INTO
        // sub (key, …) VALUES ((SELECT key FROM k0), …)) SELECT key FROM k0:
        // the values stay in VALUES lists, so each parameter takes its
        // column's type as in the single statements.
        QStringList parts;
        // Here the numbering runs on through all parts, and the key takes no parameter as it comes
        // from k0. After a root with a discriminator and two columns, $1 to $3, the first subclass
        // column is $4.
        int n = 1;
        for (int t = 0; t < c.chain.size(); ++t) {
            QStringList cols, vals;
            if (t > 0) {
                cols.append(c.keys[t]);
                vals.append(QStringLiteral("(SELECT %1 FROM k0)").arg(c.keys[0]));
            }
            if (t == 0 && !root->DiscriminatorColumn().isEmpty()) {
                cols.append(root->DiscriminatorColumn());
                vals.append(QStringLiteral("$%1").arg(n++));
            }
            for (int idx : c.tableColumns[t]) {
                cols.append(SqlName(c.columns[idx].member->Column));
                vals.append(QStringLiteral("$%1").arg(n++));
            }
            QString part = QStringLiteral("k%1 AS (INSERT INTO %2 (%3) VALUES (%4)")
                               .arg(t)
                               .arg(c.tables[t], cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
            if (t == 0)
                part += QStringLiteral(" RETURNING ") + c.keys[0];
            parts.append(part + QLatin1Char(')'));
        }
        c.insertChainSql = QStringLiteral("WITH ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" SELECT ")
                           + c.keys[0] + QStringLiteral(" FROM k0");
    }

    // Load plan: this class's chain joined, subclasses' tables left-joined.
    if (cls.IsAbstract())
        return;
    QList<const ClassMapping *> candidates; // deepest first
    std::function<void(const ClassMapping *)> collect = [&](const ClassMapping *k) {
        for (const ClassMapping *s : k->Subclasses())
            collect(s);
        candidates.append(k);
    };
    collect(&cls);
    // Order: a subclass before its base.
    std::stable_sort(candidates.begin(), candidates.end(), [](const ClassMapping *a, const ClassMapping *b) {
        int da = 0, db = 0;
        // Depth counts abstract parents too, which is enough for comparing classes. Classes of
        // equal depth keep the order in which they were collected, because the sort is stable.
        for (auto *k = a; k; k = k->Parent()) ++da;
        for (auto *k = b; k; k = k->Parent()) ++db;
        return da > db;
    });

    int aliasNo = 0;
    c.from = c.tables[0] + QStringLiteral(" t0");
    c.alias.insert(c.chain[0], QStringLiteral("t0"));
    ++aliasNo;
    const QString rootKey = QStringLiteral("t0.") + c.keys[0];
    for (int t = 1; t < c.chain.size(); ++t) {
        const QString a = QStringLiteral("t%1").arg(aliasNo++);
        c.alias.insert(c.chain[t], a);
        // Each table joins straight to the root key rather than to its parent's, since one key
        // value runs through the whole chain, as in CARI t0 JOIN FIRMA t1 ON t1.ID = t0.ID.
        c.from += QStringLiteral(" JOIN %1 %2 ON %2.%3 = %4").arg(c.tables[t], a, c.keys[t], rootKey);
    }
    if (joined) {
        // Left-join the tables of the subclasses, parents before children.
        QList<const ClassMapping *> below = candidates;
        std::reverse(below.begin(), below.end());
        for (const ClassMapping *k : below) {
            if (c.alias.contains(k) || k->IsAbstract())
                continue;
            const QString a = QStringLiteral("t%1").arg(aliasNo++);
            c.alias.insert(k, a);
            // An inner join would lose rows here: an object of one subclass has no row in the
            // tables of its siblings.
            c.from += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = %4").arg(k->Table(), a, k->KeyColumn(), rootKey);
        }
    }
    QHash<QString, int> selIndex;
    // Adds each expression once and returns its position, so candidates that share base columns
    // point at the same result column.
    auto sel = [&](const QString &expr) {
        auto it = selIndex.constFind(expr);
        if (it != selIndex.constEnd())
            return it.value();
        const int i = c.select.size();
        c.select.append(expr);
        selIndex.insert(expr, i);
        return i;
    };
    c.idSel = sel(rootKey);
    if (!root->DiscriminatorColumn().isEmpty()) {
        c.discriminatorSel = sel(QStringLiteral("t0.") + root->DiscriminatorColumn());
        // The root needs no filter, as its table holds the whole hierarchy. For a subclass the
        // values are quoted with inner quotes doubled; when there are none, IN (NULL) matches no
        // row, where an empty list would be a syntax error.
        if (&cls != root) {
            QStringList vals;
            for (const QString &v : cls.DiscriminatorValues())
                vals.append(QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
            c.discriminatorFilter = QStringLiteral("t0.%1 IN (%2)").arg(root->DiscriminatorColumn(), vals.isEmpty() ? QStringLiteral("NULL") : vals.join(QLatin1Char(',')));
        }
    }
    for (const ClassMapping *k : candidates) {
        // Builds a throwaway object to learn whether the class can be instantiated, so
        // constructors of entities run while a plan is built.
        if (k->IsAbstract() || !k->CreateInstance())
            continue;
        ClassMapping::Cache::Candidate cand;
        cand.cls = k;
        // Columns of k: the same flattening as k's own cache.
        QList<const ClassMapping *> kchain;
        if (joined) {
            for (const ClassMapping *x = k; x && !x->IsAbstract(); x = x->Parent())
                kchain.prepend(x);
            // With a left-joined table this key is NULL when the row has no part in the class,
            // which tells the candidates apart.
            cand.keySel = sel(c.alias.value(k) + QLatin1Char('.') + k->KeyColumn());
        } else {
            kchain = {root};
        }
        for (const Member *m : k->Members()) {
            if (m->Kind == MemberKind::List)
                continue;
            // Starting at the root sends members of an abstract base to t0, in line with the table
            // chosen for the INSERT.
            const ClassMapping *owner = kchain[0];
            if (joined)
                for (const ClassMapping *x : kchain)
                    if (m->Declarer == x)
                        owner = x;
            if (m->Type == ColumnType::Blob && m->LazyLoaded) {
                // The -1 holds the place of a blob that is not selected, so position i here still
                // means column i in that class's own cache.
                cand.sel.append(-1);
                continue;
            }
            cand.sel.append(sel(c.alias.value(owner) + QLatin1Char('.') + SqlName(m->Column)));
        }
        c.candidates.append(cand);
    }
}

const ClassMapping::Cache &ClassMapping::cache() const
{
    // Needs no lock once a plan exists: the acquire load pairs with the release store in
    // buildPlan, so a thread that sees the pointer also sees the filled plan.
    if (const Cache *plan = m_plan.load(std::memory_order_acquire))
        return *plan;
    return buildPlan();
}

const ClassMapping::Cache &ClassMapping::buildPlan() const
{
    const Model &model = Model::Instance();
    const std::lock_guard<std::recursive_mutex> lock(model.m_mutex);
    if (const Cache *plan = m_plan.load(std::memory_order_relaxed))
        return *plan; // another thread built it meanwhile
    // Column names must be final before they go into SQL text. Finalize takes the same mutex
    // again, which works because it is recursive.
    model.Finalize();
    auto c = std::make_unique<Cache>();
    buildCache(*this, *c);
    const Cache *plan = c.get();
    m_plans.push_back(std::move(c));
    // Published last, after m_plans has taken ownership. If buildCache throws, nothing is stored
    // and the next call tries again.
    m_plan.store(plan, std::memory_order_release);
    return *plan;
}

// --- Model --------------------------------------------------------------------

Model &Model::Instance()
{
    static Model model;
    return model;
}

QString Model::DemangledName(const char *mangled)
{
    int status = 0;
    char *d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = status == 0 && d ? QString::fromLatin1(d) : QString::fromLatin1(mangled);
    // The demangler allocates with malloc, so free is the matching release, and it accepts the
    // null of a failed call. In that case the mangled name is used; otherwise kalmora::orm::Entity
    // is cut to Entity.
    std::free(d);
    const int colon = name.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? name.mid(colon + 2) : name;
}

// Registering a type again returns the first mapping without running map a second time.
ClassMapping *Model::Add(std::type_index type, const QString &className, void (*map)(ClassMapping &),
                         std::unique_ptr<Entity> (*factory)())
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_byType.find(type);
    if (it != m_byType.end())
        return it.value();
    auto owned = std::make_unique<ClassMapping>();
    ClassMapping *cls = owned.get();
    cls->m_className = className;
    cls->m_factory = factory;
    m_classes.push_back(std::move(owned));
    // Entered before map runs, so a nested Add of the same type gets this mapping back instead of
    // recursing. It joins m_order only afterwards, so classes newly registered by map come before
    // it.
    m_byType.insert(type, cls);
    map(*cls);
    m_order.append(cls);
    m_byName.insert(className, cls);
    // Reference columns of the new class still lack their key suffix, so the next user has to
    // finalize again.
    m_finalized.store(false, std::memory_order_release);
    // The load plans of its bases gain a subclass.
    for (const ClassMapping *base = cls->m_parent; base; base = base->m_parent)
        base->dropPlan();
    return cls;
}

void Model::Finalize() const
{
    if (m_finalized.load(std::memory_order_acquire))
        return;
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Checked again under the lock, as another thread may have finished while this one waited.
    if (m_finalized.load(std::memory_order_relaxed))
        return;
    // Resolving reference targets may register further classes. Classes
    // finalized before are left alone: other threads read their members.
    qsizetype done = m_finalizedCount;
    while (done != m_order.size()) {
        const qsizetype from = done;
        done = m_order.size();
        // Goes by index up to an end fixed beforehand, because a resolver may append to m_order
        // and invalidate iterators. The next round takes the added classes, until a round adds
        // none.
        for (qsizetype i = from; i < done; ++i)
            for (const Member *m : m_order[i]->OwnMembers())
                if (m->TargetResolver)
                    m->TargetResolver();
    }
    for (qsizetype i = m_finalizedCount; i < m_order.size(); ++i) {
        for (const Member *cm : m_order[i]->OwnMembers()) {
            auto *m = const_cast<Member *>(cm);
            // Runs after all targets are registered because it needs the target's key column:
            // FStok pointing to a class keyed by ID becomes STOK_ID.
            if (m->Kind == MemberKind::Reference && m->ExplicitColumn.isEmpty())
                m->Column = ColumnNameOf(m->FieldName) + QLatin1Char('_') + m->Target()->KeyColumn();
        }
    }
    m_finalizedCount = m_order.size();
    // Stored last, with release, so a thread that passes the unlocked check at the top sees the
    // completed column names.
    m_finalized.store(true, std::memory_order_release);
}

// Looks up the run-time type, which typeid yields because Entity is polymorphic. The match is
// exact: an object of an unregistered subclass gives nullptr even when its base is registered.
const ClassMapping *Model::FindClassOf(const Entity &e) const
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_byType.value(std::type_index(typeid(e)), nullptr);
}

const ClassMapping &Model::ClassOf(const Entity &e) const
{
    const ClassMapping *c = FindClassOf(e);
    if (!c)
        throw MappingError(QStringLiteral("Sınıf modelde yok: %1").arg(DemangledName(typeid(e).name())));
    return *c;
}

const ClassMapping *Model::FindClass(const QString &className) const
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_byName.value(className, nullptr);
}

QList<const ClassMapping *> Model::Classes() const
{
    // Held across Finalize and the copying, so no class can be registered in between. The returned
    // list is a copy and can be walked without the lock.
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Finalize();
    QList<const ClassMapping *> r;
    for (ClassMapping *c : m_order)
        r.append(c);
    return r;
}

QList<const ClassMapping *> Model::EntityClasses() const
{
    QList<const ClassMapping *> r;
    for (const ClassMapping *c : Classes())
        if (!c->IsAbstract())
            r.append(c);
    return r;
}

void Model::SetTableName(const ClassMapping *cls, const QString &table)
{
    if (!IsValidSqlName(table))
        throw MappingError(QStringLiteral("Geçersiz tablo adı: %1").arg(table));
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Table() ignores this name on a single-table subclass, so such a hierarchy is renamed through
    // its root.
    const_cast<ClassMapping *>(cls)->m_table = table.toUpper();
    // Every plan that joins the table names it: the whole hierarchy's, and
    // a rename is rare enough to build them all anew.
    for (const ClassMapping *c : m_order)
        c->dropPlan();
}

} // namespace kalmora::orm
