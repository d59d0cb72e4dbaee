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
    virtual ~IRepositoryBase() = default;

    virtual QList<T *> FindAll() = 0;
    virtual T *FindById(int id) = 0;
    virtual T *FindByIdRefreshed(int id) = 0;
    virtual T *FindCachedById(int id) = 0;
    virtual T *FindByKod(const QString &kod) = 0;
    virtual void Save(T *aEntity) = 0;
    virtual void Remove(T *aEntity) = 0;
    virtual void RemoveAll() = 0;
    virtual void Flush() = 0;
    virtual void Refresh(T *aEntity) = 0;
    virtual void Evict(T *aEntity) = 0;
    virtual T *Merge(const T *aEntity) = 0;
    virtual kalmora::orm::Criteria<T> GetCriteria() = 0;
    virtual kalmora::orm::TypedCursor<T> GetCursor() = 0;
    virtual int Count() = 0;
    virtual int CountWithCriteria(const kalmora::orm::Condition &aCriterion) = 0;
    virtual int CountWithSubCriteria(const QString &subCriteriaName, const kalmora::orm::Condition &aCriterion) = 0;
    virtual bool IsCachedById(int aId) = 0;
    virtual QVariantMap GetOldValues(const T *aEntity) = 0;
    virtual void SetManager(kalmora::orm::ObjectManager *aManager) = 0;
    virtual T *FindFromCacheById(int aId) = 0;
    // One condition per name, chosen by the character of aExpressions at the
    // same position: '=', '!' (not equal), '<', '>'; joined with AND.
    virtual T *FindByProperty(const QStringList &aPropertyNames, const QString &aExpressions,
                              const QVariantList &aPropertyValues) = 0;
    virtual QString GetTableName() = 0;
    virtual QString GetTableName(const kalmora::orm::ClassMapping *aEntityType) = 0;
    virtual void SetTableName(const QString &aTableName) = 0;
    virtual void SetTableName(const kalmora::orm::ClassMapping *aEntityType, const QString &aTableName) = 0;
    virtual QString GetColumnName(const QString &aPropertyName) = 0;
    virtual QString GetColumnName(const kalmora::orm::ClassMapping *aEntityType, const QString &aPropertyName) = 0;
    virtual QString GetAssociationColumnName(const QString &aPropertyName) = 0;
    virtual QString GetAssociationColumnName(const kalmora::orm::ClassMapping *aEntityType,
                                             const QString &aPropertyName) = 0;
    // Every value a bound parameter; runs inside the connection's open transaction.
    virtual void ExecuteSqlStatement(const QString &aSqlStatement, const QVariantList &aParams = {}) = 0;
    virtual QVariant GetOldValue(const T *aEntity, const QString &aPropertyName) = 0;
    virtual QVariant GetNewValue(const T *aEntity, const QString &aPropertyName) = 0;
    virtual bool IsPropertyChanged(const T *aEntity, const QString &aPropertyName) = 0;
    virtual bool GetSkipFlushOnSave() = 0;
    virtual void SetSkipFlushOnSave(bool aValue) = 0;
};

// The untyped work of every repository.
class TRepositoryCore {
public:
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
    const kalmora::orm::ClassMapping *FClass;
    kalmora::orm::ObjectManager *FManager = nullptr;
    bool FSkipFlushOnSave = false;
    bool FHasKod = false;
};

template <class T>
class TRepositoryBase : public IRepositoryBase<T>, protected TRepositoryCore {
public:
    TRepositoryBase() : TRepositoryCore(kalmora::orm::Model::Class<T>()) { FHasKod = std::is_base_of_v<IHaveKod, T>; }
    explicit TRepositoryBase(kalmora::orm::ObjectManager *aManager) : TRepositoryBase() { FManager = aManager; }

    QList<T *> FindAll() override { return GetCriteria().List(); }
    T *FindById(int id) override { return static_cast<T *>(Manager().Find(FClass, id)); }
    T *FindByIdRefreshed(int id) override { return static_cast<T *>(TRepositoryCore::FindByIdRefreshed(id)); }
    T *FindCachedById(int id) override { return static_cast<T *>(FindCached(id)); }
    T *FindByKod(const QString &kod) override { return static_cast<T *>(TRepositoryCore::FindByKod(kod)); }
    void Save(T *aEntity) override { TRepositoryCore::Save(aEntity, Name()); }
    void Remove(T *aEntity) override { TRepositoryCore::Remove(aEntity, Name()); }
    void RemoveAll() override { Manager().RemoveAll(FClass); }
    void Flush() override { Manager().Flush(); }
    void Refresh(T *aEntity) override
    {
        if (aEntity && Manager().IsAttached(aEntity))
            Manager().Refresh(aEntity);
    }
    void Evict(T *aEntity) override { Manager().Evict(aEntity); }
    T *Merge(const T *aEntity) override { return static_cast<T *>(TRepositoryCore::Merge(aEntity, Name())); }
    kalmora::orm::Criteria<T> GetCriteria() override { return Manager().template Find<T>(); }
    kalmora::orm::TypedCursor<T> GetCursor() override { return GetCriteria().Open(); }
    int Count() override { return CountWith({}, {}); }
    int CountWithCriteria(const kalmora::orm::Condition &aCriterion) override { return CountWith({}, aCriterion); }
    int CountWithSubCriteria(const QString &subCriteriaName, const kalmora::orm::Condition &aCriterion) override
    {
        return CountWith(subCriteriaName, aCriterion);
    }
    bool IsCachedById(int aId) override { return FindCached(aId) != nullptr; }
    QVariantMap GetOldValues(const T *aEntity) override { return Manager().OldValues(aEntity); }
    void SetManager(kalmora::orm::ObjectManager *aManager) override { FManager = aManager; }
    T *FindFromCacheById(int aId) override { return static_cast<T *>(Manager().FindAttached(FClass, aId)); }
    T *FindByProperty(const QStringList &aPropertyNames, const QString &aExpressions,
                      const QVariantList &aPropertyValues) override
    {
        return static_cast<T *>(TRepositoryCore::FindByProperty(aPropertyNames, aExpressions, aPropertyValues));
    }
    QString GetTableName() override { return FClass->Table(); }
    QString GetTableName(const kalmora::orm::ClassMapping *aEntityType) override { return aEntityType->Table(); }
    void SetTableName(const QString &aTableName) override { SetTableName(FClass, aTableName); }
    void SetTableName(const kalmora::orm::ClassMapping *aEntityType, const QString &aTableName) override
    {
        kalmora::orm::Model::Instance().SetTableName(aEntityType, aTableName);
    }
    QString GetColumnName(const QString &aPropertyName) override { return ColumnName(FClass, aPropertyName); }
    QString GetColumnName(const kalmora::orm::ClassMapping *aEntityType, const QString &aPropertyName) override
    {
        return ColumnName(aEntityType, aPropertyName);
    }
    QString GetAssociationColumnName(const QString &aPropertyName) override
    {
        return AssociationColumnName(FClass, aPropertyName);
    }
    QString GetAssociationColumnName(const kalmora::orm::ClassMapping *aEntityType,
                                     const QString &aPropertyName) override
    {
        return AssociationColumnName(aEntityType, aPropertyName);
    }
    void ExecuteSqlStatement(const QString &aSqlStatement, const QVariantList &aParams = {}) override
    {
        TRepositoryCore::ExecuteSqlStatement(aSqlStatement, aParams);
    }
    QVariant GetOldValue(const T *aEntity, const QString &aPropertyName) override
    {
        return TRepositoryCore::GetOldValue(aEntity, aPropertyName);
    }
    QVariant GetNewValue(const T *aEntity, const QString &aPropertyName) override
    {
        return TRepositoryCore::GetNewValue(aEntity, aPropertyName);
    }
    bool IsPropertyChanged(const T *aEntity, const QString &aPropertyName) override
    {
        return TRepositoryCore::IsPropertyChanged(aEntity, aPropertyName);
    }
    bool GetSkipFlushOnSave() override { return FSkipFlushOnSave; }
    void SetSkipFlushOnSave(bool aValue) override { FSkipFlushOnSave = aValue; }

private:
    QString Name() const { return ClassNameOf(typeid(*this)); }
};
