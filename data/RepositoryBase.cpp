/*
 * Does the type-independent work behind the typed repositories: entities pass through as Entity
 * pointers, and FClass tells the object manager which mapping is meant. Calls that need the
 * manager get it through Manager(), which throws when none is set; the column name lookups and
 * GetNewValue need none. Save, Remove and Merge reject null before touching the manager.
 * IsPropertyChanged joins the two value readers, comparing what the manager remembers with what
 * the entity holds now.
 */
#include "data/RepositoryBase.h"

#include "common/ApplicationExceptions.h"
#include "data/ObjectManagerHelper.h"
#include "data/VeritabaniHatasi.h"
#include "platform/orm/Errors.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

using namespace kalmora::orm;

namespace {

// For TReceteRepository the text reads "Error: TReceteRepository with null reference".
[[noreturn]] void raiseNullReference(const QString &repositoryName)
{
    throw Exception(QStringLiteral("Error: %1 with null reference").arg(repositoryName));
}

} // namespace

QString TRepositoryCore::ClassNameOf(const std::type_info &type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must be released with std::free, not
    // delete.
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    QString name = status == 0 ? QString::fromLatin1(demangled.get()) : QString::fromLatin1(type.name());
    // Drop namespaces, but not those inside template arguments.
    const qsizetype angle = name.indexOf(u'<');
    // For a::B<c::D> the bracket is at 4, so the backward search starts there, finds the colons at
    // 1 and leaves B<c::D>. Without a bracket, -1 starts it at the end.
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"), angle < 0 ? -1 : angle);
    if (colons >= 0)
        name = name.mid(colons + 2);
    return name;
}

ObjectManager &TRepositoryCore::Manager() const
{
    if (!FManager)
        throw Exception(QStringLiteral("Repository has no object manager!"));
    return *FManager;
}

Entity *TRepositoryCore::FindByIdRefreshed(int id) const
{
    // An entity already held is refreshed in place, so the caller gets the same pointer back.
    // Otherwise there is no copy to refresh and a plain Find will do.
    if (Entity *held = Manager().FindAttached(FClass, id)) {
        Manager().Refresh(held);
        return held;
    }
    return Manager().Find(FClass, id);
}

Entity *TRepositoryCore::FindCached(int id) const
{
    // Answered before Manager() is called, so such ids yield null even when no manager is set.
    if (id < 1)
        return nullptr;
    return Manager().FindAttached(FClass, id);
}

Entity *TRepositoryCore::FindByKod(const QString &kod) const
{
    if (!FHasKod)
        throw Exception(QStringLiteral("IHaveKod desteklenmiyor!"));
    // Codes are compared without regard to case, as the earlier server did.
    return Manager().CreateCriteria(FClass).Where(Prop(QStringLiteral("KOD")).SameText(kod)).Take(1).UniqueEntity();
}

void TRepositoryCore::Save(Entity *aEntity, const QString &repositoryName) const
{
    if (!aEntity)
        raiseNullReference(repositoryName);
    Manager().SaveOrUpdate(aEntity);
    if (!FSkipFlushOnSave)
        Manager().Flush();
}

void TRepositoryCore::Remove(Entity *aEntity, const QString &repositoryName) const
{
    if (!aEntity)
        raiseNullReference(repositoryName);
    try {
        // Only errors thrown by this call are translated; those from Save or Merge reach the
        // caller unchanged. The first matching handler wins, so the general SqlError stays last.
        Manager().Remove(aEntity);
    } catch (const ForeignKeyError &) {
        throw EEntityInUse(ExceptionMessages::EntityInUse);
    } catch (const VersionedConcurrencyError &) {
        throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersRepository);
    } catch (const SqlError &e) {
        throw Exception(VeritabaniHataMesaji(e));
    }
}

Entity *TRepositoryCore::Merge(const Entity *aEntity, const QString &repositoryName) const
{
    if (!aEntity)
        raiseNullReference(repositoryName);
    return Manager().Merge(aEntity);
}

int TRepositoryCore::CountWith(const QString &subCriteriaName, const Condition &c) const
{
    CriteriaBase criteria = Manager().CreateCriteria(FClass);
    // An empty condition counts all rows of the class, and subCriteriaName is then ignored.
    if (!c.IsEmpty()) {
        if (subCriteriaName.isEmpty())
            criteria.Where(c);
        else
            criteria.Where(subCriteriaName, c);
    }
    return criteria.Count();
}

Entity *TRepositoryCore::FindByProperty(const QStringList &names, const QString &expressions,
                                        const QVariantList &values) const
{
    if (names.size() != values.size())
        throw Exception(QStringLiteral("PropertyNames and PropertyValues sizes cannot be different!"));
    CriteriaBase criteria = Manager().CreateCriteria(FClass);
    // Names A and B with "=>" and values 1 and 5 ask for A = 1 AND B > 5. Empty lists add no
    // condition, so the search covers the whole class.
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A name without its character gets a null QChar and ends in the default branch: A and B
        // with "=" throw for B. Surplus characters are ignored.
        const QChar op = i < expressions.size() ? expressions.at(i) : QChar();
        const Expr member = Prop(names.at(i));
        const QVariant &value = values.at(i);
        switch (op.unicode()) {
        case '=': criteria.Where(member == value); break;
        case '!': criteria.Where(!(member == value)); break;
        case '<': criteria.Where(member < value); break;
        case '>': criteria.Where(member > value); break;
        default:
            // Dropping the condition would widen the search without a word.
            throw Exception(QStringLiteral("Unknown comparison '%1' for property %2!")
                                .arg(op.isNull() ? QString() : QString(op), names.at(i)));
        }
    }
    // Several matches are cut to one; no order is set, so callers must not count on which.
    return criteria.Take(1).UniqueEntity();
}

QString TRepositoryCore::ColumnName(const ClassMapping *cls, const QString &propertyName)
{
    return cls->GetMember(propertyName).Column;
}

QString TRepositoryCore::AssociationColumnName(const ClassMapping *cls, const QString &propertyName)
{
    const Member &m = cls->GetMember(propertyName);
    if (m.Kind != MemberKind::Reference)
        throw PropertyNotFound(QStringLiteral("%1.%2 is not an association").arg(cls->ClassName(), propertyName));
    return m.Column;
}

void TRepositoryCore::ExecuteSqlStatement(const QString &sql, const QVariantList &params) const
{
    // Goes straight to the connection: this method neither flushes pending changes first nor
    // refreshes held entities afterwards.
    Manager().GetConnection().Execute(sql, params);
}

QVariant TRepositoryCore::GetOldValue(const Entity *aEntity, const QString &propertyName) const
{
    if (!aEntity || !Manager().IsAttached(aEntity))
        return {};
    const ClassMapping &cls = Model::Instance().ClassOf(*aEntity);
    const Member *m = cls.FindMember(propertyName);
    QVariant value;
    // An invalid QVariant means no answer: an unknown property, a member without a column, or no
    // old value from the manager.
    if (!m || m->Column.isEmpty() || !Manager().OldValue(aEntity, m->Column, &value))
        return {};
    return value;
}

QVariant TRepositoryCore::GetNewValue(const Entity *aEntity, const QString &propertyName)
{
    if (!aEntity)
        return {};
    const ClassMapping &cls = Model::Instance().ClassOf(*aEntity);
    const Member *wanted = cls.FindMember(propertyName);
    if (!wanted || wanted->Kind != MemberKind::Column)
        return {}; // references and lists give no column value here
    for (const Member *m : cls.Members()) {
        if (m != wanted)
            continue;
        // A lazy blob not yet loaded is reported as no value instead of being read here. The cast
        // serves only to reach its loaded flag.
        if (m->Type == ColumnType::Blob && m->LazyLoaded
            && !m->BlobOf(const_cast<Entity &>(*aEntity))->IsLoaded())
            return {};
        // As the object manager writes it: a nullable date's empty date is NULL.
        const QVariant v = m->ColumnValue(*aEntity);
        // The result is a null typed as QDateTime, distinct from the invalid QVariant that means
        // no answer. Dates that are not nullable pass unchanged.
        if (m->Type == ColumnType::DateTime && m->Nullable()
            && (!v.toDateTime().isValid() || v.toDateTime() == kalmora::orm::EmptyDateTime()))
            return QVariant(QMetaType::fromType<QDateTime>());
        return v;
    }
    return {};
}

bool TRepositoryCore::IsPropertyChanged(const Entity *aEntity, const QString &propertyName) const
{
    // With no old state to compare against, the entity counts as changed. Null is tested first, so
    // it needs no manager.
    if (!aEntity || !Manager().IsAttached(aEntity))
        return true;
    return !TObjectManagerHelper::IsSameValue(GetOldValue(aEntity, propertyName), GetNewValue(aEntity, propertyName));
}
