/*
 * Gives each entity class a typed repository on top of shared untyped code. IRepositoryBase is the
 * interface; TRepositoryBase implements it, passing T pointers down as Entity pointers and casting
 * results back to T, while TRepositoryCore or the object manager does the work between. A manager
 * must be set, by constructor or SetManager, before calls that search, save or remove, or
 * Manager() throws; table and column names come from the mapping alone. A save is flushed at once
 * unless SetSkipFlushOnSave turned that off.
 */
#pragma once

#include "data/HaveKod.h"
#include "platform/orm/Criteria.h"
#include "platform/orm/ObjectManager.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <type_traits>
#include <typeinfo>

// The repository of an entity class T: a thin, stateless layer over one
// object manager. It keeps no cache of its own; its cached finds look into
// the manager's identity map. Entities it returns belong to the manager.
template <class T>
class IRepositoryBase {
public:
    // Virtual so that a repository can be deleted through its interface. The manager survives
    // this, since the repository does not own it.
    virtual ~IRepositoryBase() = default;

    virtual QList<T *> FindAll() = 0;
    virtual T *FindById(int id) = 0;
    virtual T *FindByIdRefreshed(int id) = 0;
    // Looks only among entities the manager already holds: null means not held, not that the row
    // is missing.
    virtual T *FindCachedById(int id) = 0;
    virtual T *FindByKod(const QString &kod) = 0;
    // Null throws here, as in Remove and Merge, whereas Refresh ignores it.
    virtual void Save(T *aEntity) = 0;
    virtual void Remove(T *aEntity) = 0;
    virtual void RemoveAll() = 0;
    virtual void Flush() = 0;
    virtual void Refresh(T *aEntity) = 0;
    virtual void Evict(T *aEntity) = 0;
    // No flush follows here, unlike in Save. Work on with the returned entity; the argument is
    // const.
    virtual T *Merge(const T *aEntity) = 0;
    virtual kalmora::orm::Criteria<T> GetCriteria() = 0;
    virtual kalmora::orm::TypedCursor<T> GetCursor() = 0;
    virtual int Count() = 0;
    virtual int CountWithCriteria(const kalmora::orm::Condition &aCriterion) = 0;
    virtual int CountWithSubCriteria(const QString &subCriteriaName, const kalmora::orm::Condition &aCriterion) = 0;
    virtual bool IsCachedById(int aId) = 0;
    virtual QVariantMap GetOldValues(const T *aEntity) = 0;
    // The manager is borrowed and must outlive its use here. Entities obtained earlier still
    // belong to the previous manager, so the new one need not know them.
    virtual void SetManager(kalmora::orm::ObjectManager *aManager) = 0;
    virtual T *FindFromCacheById(int aId) = 0;
    // One condition per name, chosen by the character of aExpressions at the
    // same position: '=', '!' (not equal), '<', '>'; joined with AND.
    virtual T *FindByProperty(const QStringList &aPropertyNames, const QString &aExpressions,
                              const QVariantList &aPropertyValues) = 0;
    virtual QString GetTableName() = 0;
    virtual QString GetTableName(const kalmora::orm::ClassMapping *aEntityType) = 0;
    // The new name goes into the shared model, so its effect is not confined to this repository
    // object.
    virtual void SetTableName(const QString &aTableName) = 0;
    virtual void SetTableName(const kalmora::orm::ClassMapping *aEntityType, const QString &aTableName) = 0;
    virtual QString GetColumnName(const QString &aPropertyName) = 0;
    virtual QString GetColumnName(const kalmora::orm::ClassMapping *aEntityType, const QString &aPropertyName) = 0;
    // Throws PropertyNotFound when the property is mapped but is not a reference.
    virtual QString GetAssociationColumnName(const QString &aPropertyName) = 0;
    virtual QString GetAssociationColumnName(const kalmora::orm::ClassMapping *aEntityType,
                                             const QString &aPropertyName) = 0;
    // Every value a bound parameter; runs inside the connection's open transaction.
    virtual void ExecuteSqlStatement(const QString &aSqlStatement, const QVariantList &aParams = {}) = 0;
    // Gives an invalid QVariant for a null or detached entity, so that result alone does not prove
    // the old value was NULL.
    virtual QVariant GetOldValue(const T *aEntity, const QString &aPropertyName) = 0;
    virtual QVariant GetNewValue(const T *aEntity, const QString &aPropertyName) = 0;
    // Also true for a null or detached entity, which has no remembered state to match.
    virtual bool IsPropertyChanged(const T *aEntity, const QString &aPropertyName) = 0;
    virtual bool GetSkipFlushOnSave() = 0;
    virtual void SetSkipFlushOnSave(bool aValue) = 0;
};

// The untyped work of every repository.
class TRepositoryCore {
public:
    // Keeps only the pointer, so the mapping must outlive the repository.
    TRepositoryCore(const kalmora::orm::ClassMapping *cls) : FClass(cls) {}

    kalmora::orm::ObjectManager &Manager() const;
    kalmora::orm::Entity *FindByIdRefreshed(int id) const;
    kalmora::orm::Entity *FindCached(int id) const;
    kalmora::orm::Entity *FindByKod(const QString &kod) const;
    void Save(kalmora::orm::Entity *aEntity, const QString &repositoryName) const;
    void Remove(kalmora::orm::Entity *aEntity, const QString &repositoryName) const;
    kalmora::orm::Entity *Merge(const kalmora::orm::Entity *aEntity, const QString &repositoryName) const;
    int CountWith(const QString &subCriteriaName, const kalmora::orm::Condition &c) const;
    kalmora::orm::Entity *FindByProperty(const QStringList &names, const QString &expressions,
                                         const QVariantList &values) const;
    static QString ColumnName(const kalmora::orm::ClassMapping *cls, const QString &propertyName);
    static QString AssociationColumnName(const kalmora::orm::ClassMapping *cls, const QString &propertyName);
    void ExecuteSqlStatement(const QString &sql, const QVariantList &params) const;
    QVariant GetOldValue(const kalmora::orm::Entity *aEntity, const QString &propertyName) const;
    static QVariant GetNewValue(const kalmora::orm::Entity *aEntity, const QString &propertyName);
    bool IsPropertyChanged(const kalmora::orm::Entity *aEntity, const QString &propertyName) const;
    // "TStokRepository" of a repository object.
    static QString ClassNameOf(const std::type_info &type);

protected:
    // Must be the mapping of T: the unchecked casts to T * in TRepositoryBase rely on it.
    const kalmora::orm::ClassMapping *FClass;
    // Not owned, and null until set. Read it through Manager(), which turns null into an exception
    // instead of a null dereference.
    kalmora::orm::ObjectManager *FManager = nullptr;
    // Consulted by Save alone; Remove and Merge make no flush call whatever its value.
    bool FSkipFlushOnSave = false;
    // Tells this non-template class whether T derives from IHaveKod. While false, FindByKod throws
    // before building a query.
    bool FHasKod = false;
};

// The repository of T. Its members are defined below the class, not in it,
// so that a file using a repository whose generic part is compiled elsewhere
// (`extern template`) does not compile them again for inlining.
template <class T>
class TRepositoryBase : public IRepositoryBase<T>, protected TRepositoryCore {
public:
    // Leaves the manager unset, so SetManager has to follow before entities can be searched or
    // saved.
    TRepositoryBase();
    explicit TRepositoryBase(kalmora::orm::ObjectManager *aManager);

    QList<T *> FindAll() override;
    T *FindById(int id) override;
    T *FindByIdRefreshed(int id) override;
    T *FindCachedById(int id) override;
    T *FindByKod(const QString &kod) override;
    void Save(T *aEntity) override;
    void Remove(T *aEntity) override;
    void RemoveAll() override;
    void Flush() override;
    void Refresh(T *aEntity) override;
    void Evict(T *aEntity) override;
    T *Merge(const T *aEntity) override;
    kalmora::orm::Criteria<T> GetCriteria() override;
    kalmora::orm::TypedCursor<T> GetCursor() override;
    int Count() override;
    int CountWithCriteria(const kalmora::orm::Condition &aCriterion) override;
    int CountWithSubCriteria(const QString &subCriteriaName, const kalmora::orm::Condition &aCriterion) override;
    bool IsCachedById(int aId) override;
    QVariantMap GetOldValues(const T *aEntity) override;
    void SetManager(kalmora::orm::ObjectManager *aManager) override;
    T *FindFromCacheById(int aId) override;
    T *FindByProperty(const QStringList &aPropertyNames, const QString &aExpressions,
                      const QVariantList &aPropertyValues) override;
    QString GetTableName() override;
    QString GetTableName(const kalmora::orm::ClassMapping *aEntityType) override;
    void SetTableName(const QString &aTableName) override;
    void SetTableName(const kalmora::orm::ClassMapping *aEntityType, const QString &aTableName) override;
    QString GetColumnName(const QString &aPropertyName) override;
    QString GetColumnName(const kalmora::orm::ClassMapping *aEntityType, const QString &aPropertyName) override;
    QString GetAssociationColumnName(const QString &aPropertyName) override;
    QString GetAssociationColumnName(const kalmora::orm::ClassMapping *aEntityType,
                                     const QString &aPropertyName) override;
    // A default argument is taken from the static type of the call, not from the override that
    // runs, so this one must stay equal to the interface's.
    void ExecuteSqlStatement(const QString &aSqlStatement, const QVariantList &aParams = {}) override;
    QVariant GetOldValue(const T *aEntity, const QString &aPropertyName) override;
    QVariant GetNewValue(const T *aEntity, const QString &aPropertyName) override;
    bool IsPropertyChanged(const T *aEntity, const QString &aPropertyName) override;
    bool GetSkipFlushOnSave() override;
    void SetSkipFlushOnSave(bool aValue) override;

private:
    // typeid on a polymorphic object gives its dynamic type, so a TReceteRepository reports that
    // name, not TRepositoryBase<TRecete>.
    QString Name() const { return ClassNameOf(typeid(*this)); }
};

template <class T>
TRepositoryBase<T>::TRepositoryBase() : TRepositoryCore(kalmora::orm::Model::Class<T>())
{
    // Settled here because only the template knows T; the core sees nothing but the flag.
    FHasKod = std::is_base_of_v<IHaveKod, T>;
}

template <class T>
TRepositoryBase<T>::TRepositoryBase(kalmora::orm::ObjectManager *aManager) : TRepositoryBase()
{
    // The delegated constructor has already set FClass and FHasKod. A null manager is accepted and
    // shows up only at the first call to Manager().
    FManager = aManager;
}

template <class T>
QList<T *> TRepositoryBase<T>::FindAll()
{
    // No condition is added, so the list covers all entities of T. Its pointers belong to the
    // manager and must not be deleted by the caller.
    return GetCriteria().List();
}

template <class T>
T *TRepositoryBase<T>::FindById(int id)
{
    // The search uses T's own mapping, which is what justifies the static downcast.
    return static_cast<T *>(Manager().Find(FClass, id));
}

template <class T>
T *TRepositoryBase<T>::FindByIdRefreshed(int id)
{
    // The qualifier is needed: this member hides the core's one of the same name, so an
    // unqualified call would recurse without end.
    return static_cast<T *>(TRepositoryCore::FindByIdRefreshed(id));
}

template <class T>
T *TRepositoryBase<T>::FindCachedById(int id)
{
    // FindCached has no namesake in this class, so it needs no qualifier. Ids below 1 give null.
    return static_cast<T *>(FindCached(id));
}

template <class T>
T *TRepositoryBase<T>::FindByKod(const QString &kod)
{
    // Throws when T does not derive from IHaveKod; this is found out at run time, not when
    // compiling.
    return static_cast<T *>(TRepositoryCore::FindByKod(kod));
}

template <class T>
void TRepositoryBase<T>::Save(T *aEntity)
{
    // The name serves only the error text for a null entity.
    TRepositoryCore::Save(aEntity, Name());
}

template <class T>
void TRepositoryBase<T>::Remove(T *aEntity)
{
    // Foreign key and version conflicts come out as EEntityInUse and EEntityChangedByOthers, other
    // SQL errors as an Exception with a translated message.
    TRepositoryCore::Remove(aEntity, Name());
}

template <class T>
void TRepositoryBase<T>::RemoveAll()
{
    // Does not pass through Remove, so database errors keep their original type here.
    Manager().RemoveAll(FClass);
}

template <class T>
void TRepositoryBase<T>::Flush()
{
    // Needed after saves made with the skip flag set: 100 such saves can share this one flush
    // instead of making 100.
    Manager().Flush();
}

template <class T>
void TRepositoryBase<T>::Refresh(T *aEntity)
{
    // A null or detached entity is passed over in silence. Null is tested first, so it does not
    // even need a manager.
    if (aEntity && Manager().IsAttached(aEntity))
        Manager().Refresh(aEntity);
}

template <class T>
void TRepositoryBase<T>::Evict(T *aEntity)
{
    // The entity is handed on as it is, without the null and attachment checks that Refresh makes.
    Manager().Evict(aEntity);
}

template <class T>
T *TRepositoryBase<T>::Merge(const T *aEntity)
{
    // The name has to be taken here, where typeid still sees the repository object; the core's
    // Merge only receives the text.
    return static_cast<T *>(TRepositoryCore::Merge(aEntity, Name()));
}

template <class T>
kalmora::orm::Criteria<T> TRepositoryBase<T>::GetCriteria()
{
    // A new, unfiltered criteria on each call, so conditions added by one caller do not reach
    // another.
    return Manager().template Find<T>();
}

template <class T>
kalmora::orm::TypedCursor<T> TRepositoryBase<T>::GetCursor()
{
    // Starts from the same unfiltered criteria as FindAll, but opens a cursor instead of building
    // a list.
    return GetCriteria().Open();
}

template <class T>
int TRepositoryBase<T>::Count()
{
    // The braces make an empty name and an empty Condition, for which CountWith adds no filter.
    return CountWith({}, {});
}

template <class T>
int TRepositoryBase<T>::CountWithCriteria(const kalmora::orm::Condition &aCriterion)
{
    // The empty name puts the condition on T itself rather than on a sub-criteria.
    return CountWith({}, aCriterion);
}

template <class T>
int TRepositoryBase<T>::CountWithSubCriteria(const QString &subCriteriaName, const kalmora::orm::Condition &aCriterion)
{
    // The name matters only together with a condition: with an empty one, the result equals
    // Count().
    return CountWith(subCriteriaName, aCriterion);
}

template <class T>
bool TRepositoryBase<T>::IsCachedById(int aId)
{
    // False for ids below 1, and for a row that exists but is not held by the manager.
    return FindCached(aId) != nullptr;
}

template <class T>
QVariantMap TRepositoryBase<T>::GetOldValues(const T *aEntity)
{
    // Makes no check of its own for a null or detached entity, unlike GetOldValue.
    return Manager().OldValues(aEntity);
}

template <class T>
void TRepositoryBase<T>::SetManager(kalmora::orm::ObjectManager *aManager)
{
    // Takes effect from the next call, since nothing obtained from the old manager is kept here.
    // Null is accepted and makes later Manager() calls throw.
    FManager = aManager;
}

template <class T>
T *TRepositoryBase<T>::FindFromCacheById(int aId)
{
    // Ids below 1 are not filtered out here: without a manager, FindFromCacheById(0) throws while
    // FindCachedById(0) returns null.
    return static_cast<T *>(Manager().FindAttached(FClass, aId));
}

template <class T>
T *TRepositoryBase<T>::FindByProperty(const QStringList &aPropertyNames, const QString &aExpressions,
                                      const QVariantList &aPropertyValues)
{
    // Names and values must be equal in number, and each name needs its own comparison character,
    // or the core throws.
    return static_cast<T *>(TRepositoryCore::FindByProperty(aPropertyNames, aExpressions, aPropertyValues));
}

template <class T>
QString TRepositoryBase<T>::GetTableName()
{
    return FClass->Table();
}

template <class T>
QString TRepositoryBase<T>::GetTableName(const kalmora::orm::ClassMapping *aEntityType)
{
    // The mapping is dereferenced at once, so it must not be null. It may describe a class other
    // than T.
    return aEntityType->Table();
}

template <class T>
void TRepositoryBase<T>::SetTableName(const QString &aTableName)
{
    SetTableName(FClass, aTableName);
}

template <class T>
void TRepositoryBase<T>::SetTableName(const kalmora::orm::ClassMapping *aEntityType, const QString &aTableName)
{
    // Goes through the model because the mapping pointers held here are const.
    kalmora::orm::Model::Instance().SetTableName(aEntityType, aTableName);
}

template <class T>
QString TRepositoryBase<T>::GetColumnName(const QString &aPropertyName)
{
    return ColumnName(FClass, aPropertyName);
}

template <class T>
QString TRepositoryBase<T>::GetColumnName(const kalmora::orm::ClassMapping *aEntityType, const QString &aPropertyName)
{
    // Needs no manager, but the mapping must not be null, as the core dereferences it.
    return ColumnName(aEntityType, aPropertyName);
}

template <class T>
QString TRepositoryBase<T>::GetAssociationColumnName(const QString &aPropertyName)
{
    return AssociationColumnName(FClass, aPropertyName);
}

template <class T>
QString TRepositoryBase<T>::GetAssociationColumnName(const kalmora::orm::ClassMapping *aEntityType,
                                                     const QString &aPropertyName)
{
    // Same null precondition as GetColumnName, with the added demand that the property be a
    // reference.
    return AssociationColumnName(aEntityType, aPropertyName);
}

template <class T>
void TRepositoryBase<T>::ExecuteSqlStatement(const QString &aSqlStatement, const QVariantList &aParams)
{
    // Changes made by the statement are not carried over to held entities; use FindByIdRefreshed
    // or Refresh to re-read them.
    TRepositoryCore::ExecuteSqlStatement(aSqlStatement, aParams);
}

template <class T>
QVariant TRepositoryBase<T>::GetOldValue(const T *aEntity, const QString &aPropertyName)
{
    // Qualified because the core's method has the same name and parameters that fit; unqualified,
    // it would call itself.
    return TRepositoryCore::GetOldValue(aEntity, aPropertyName);
}

template <class T>
QVariant TRepositoryBase<T>::GetNewValue(const T *aEntity, const QString &aPropertyName)
{
    // Reads the entity's present state, so it works for detached entities and without a manager.
    return TRepositoryCore::GetNewValue(aEntity, aPropertyName);
}

template <class T>
bool TRepositoryBase<T>::IsPropertyChanged(const T *aEntity, const QString &aPropertyName)
{
    // Throws for a non-null entity when no manager is set, since attachment cannot then be tested.
    return TRepositoryCore::IsPropertyChanged(aEntity, aPropertyName);
}

template <class T>
bool TRepositoryBase<T>::GetSkipFlushOnSave()
{
    return FSkipFlushOnSave;
}

template <class T>
void TRepositoryBase<T>::SetSkipFlushOnSave(bool aValue)
{
    // Setting it back to false does not flush by itself: earlier saves wait for the next Save or
    // Flush().
    FSkipFlushOnSave = aValue;
}
