#pragma once

#include "data/RepositoryBase.h"

#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>

// Asked with a step name ("ValidateEntity", "SaveValidate", "DeleteValidate")
// or a property name; true skips that step or property.
using TFuncOfSkipValidate = std::function<bool(const QString &)>;

// What a service offers to windows and other services for entity class T.
template <class T>
class IServiceBase {
public:
    // Extends a criteria with the caller's own conditions.
    using TFuncOfGetCriteria = std::function<void(kalmora::orm::Criteria<T> &)>;

    virtual ~IServiceBase() = default;
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual kalmora::orm::Criteria<T> GetAll() = 0;
    virtual QList<T *> GetAllList() = 0;
    virtual QList<T *> GetAllListByCreatorUserId(int aUserId) = 0;
    virtual kalmora::orm::TypedCursor<T> GetCursor() = 0;
    virtual T *GetById(int id) = 0;
    virtual T *GetByIdRefreshed(int id) = 0;
    virtual T *GetByKod(const QString &kod) = 0;
    virtual void New() = 0;
    virtual void Save() = 0;
    virtual void Save(T *aEntity) = 0;
    virtual void Load(int aEntityId) = 0;
    virtual void Delete(T *aEntity) = 0;
    virtual void DeleteAll() = 0;
    virtual void Flush() = 0;
    virtual void Refresh() = 0;
    virtual void RefreshAllServiceEntities() = 0;
    virtual void Refresh(T *aEntity) = 0;
    virtual void Detach(T *aEntity) = 0;
    virtual void SaveValidate(T *aEntity) = 0;
    virtual void DeleteValidate(T *aEntity) = 0;
    virtual void ValidateEntity(T *aEntity) = 0;
    virtual T *GetNext(T *aEntity, const TFuncOfGetCriteria &aCriteriaFunc = {}) = 0;
    virtual T *GetPrior(T *aEntity, const TFuncOfGetCriteria &aCriteriaFunc = {}) = 0;
    virtual bool IsCachedById(int id) = 0;
    virtual T *GetFromCacheById(int id) = 0;
    virtual bool GetOldValue(T *aEntity, const QString &aPropertyName, QVariant &aValue) = 0;
    virtual T *Entity() const = 0;
    virtual void SetEntity(T *aEntity) = 0;
};

// The untyped work of every service.
class TServiceCore {
public:
    // Attribute validation of an entity against the rows of serviceClass.
    static void ValidateEntity(kalmora::orm::ObjectManager &manager, const kalmora::orm::ClassMapping *serviceClass,
                               const kalmora::orm::Entity *entity, const TFuncOfSkipValidate &skip);
    // Raises what a failed save ends in; sets concurrencyRaised.
    [[noreturn]] static void RaiseSaveFailure(std::exception_ptr failure, bool showConcurrency,
                                              bool &concurrencyRaised);
    [[noreturn]] static void RaiseDeleteFailure(std::exception_ptr failure);
    // Rolls back a transaction that the service began; a failing rollback
    // must not hide the error that caused it.
    static void RollbackQuietly(kalmora::orm::Transaction *transaction);
};

template <class T, class R>
class TServiceBase : public IServiceBase<T> {
public:
    using typename IServiceBase<T>::TFuncOfGetCriteria;

    // A new object manager of its own on the shared connection.
    TServiceBase() : TServiceBase(true) {}
    explicit TServiceBase(bool aOwnsObjects);
    // A manager handed in: shared, never freed here, and its owns-objects
    // setting left as it is (other services use it too).
    explicit TServiceBase(kalmora::orm::ObjectManager &aManager);
    TServiceBase(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects);
    ~TServiceBase() override;
    TServiceBase(const TServiceBase &) = delete;
    TServiceBase &operator=(const TServiceBase &) = delete;

    void StartTransaction() override
    {
        if (!FTransaction)
            FTransaction = FManager->GetConnection().BeginTransaction();
    }
    void Commit() override
    {
        if (auto t = std::move(FTransaction))
            t->Commit();
    }
    void Rollback() override
    {
        if (auto t = std::move(FTransaction))
            t->Rollback();
    }
    bool InTransaction() const { return FTransaction != nullptr; }

    kalmora::orm::Criteria<T> GetAll() override { return FRepository->GetCriteria(); }
    QList<T *> GetAllList() override { return FRepository->FindAll(); }
    QList<T *> GetAllListByCreatorUserId(int aUserId) override
    {
        return GetAll().Where(kalmora::orm::Prop(QStringLiteral("CreatorUserId")) == aUserId).List();
    }
    kalmora::orm::TypedCursor<T> GetCursor() override { return FRepository->GetCursor(); }
    T *GetById(int id) override { return FRepository->FindById(id); }
    T *GetByIdRefreshed(int id) override { return FRepository->FindByIdRefreshed(id); }
    T *GetByKod(const QString &kod) override { return FRepository->FindByKod(kod); }
    int Count() { return FRepository->Count(); }
    int CountWithCriteria(const kalmora::orm::Condition &aCriterion) { return FRepository->CountWithCriteria(aCriterion); }
    T *GetNext(T *aEntity, const TFuncOfGetCriteria &aCriteriaFunc = {}) override
    {
        return Neighbour(aEntity, aCriteriaFunc, true);
    }
    T *GetPrior(T *aEntity, const TFuncOfGetCriteria &aCriteriaFunc = {}) override
    {
        return Neighbour(aEntity, aCriteriaFunc, false);
    }

    void New() override;
    void Save() override { Save(FEntity); }
    void Save(T *aEntity) override;
    void Flush() override { FRepository->Flush(); }
    void Load(int aEntityId) override;
    void Delete(T *aEntity) override;
    void DeleteAll() override { FRepository->RemoveAll(); }
    void Refresh() override
    {
        if (FEntity && FManager->IsAttached(FEntity))
            FRepository->Refresh(FEntity);
    }
    void Refresh(T *aEntity) override { FRepository->Refresh(aEntity); }
    void RefreshEntity(T *aEntity) { FRepository->Refresh(aEntity); }
    void RefreshAllEntitiesInObjectManager()
    {
        for (kalmora::orm::Entity *e : FManager->AttachedObjects())
            FManager->Refresh(e);
    }
    void RefreshAllServiceEntities() override;
    void Detach(T *aEntity) override;
    void ValidateEntity(T *aEntity) override
    {
        TServiceCore::ValidateEntity(*FManager, kalmora::orm::Model::Class<T>(), aEntity, FSkipSaveValidate);
    }
    // Hooks of the concrete services; nothing here.
    void SaveValidate(T *) override {}
    void DeleteValidate(T *) override {}
    bool IsCachedById(int id) override { return FRepository->IsCachedById(id); }
    T *GetFromCacheById(int id) override { return FRepository->FindCachedById(id); }
    // aPropertyName is a column name of the old state (for example MIKTAR).
    bool GetOldValue(T *aEntity, const QString &aPropertyName, QVariant &aValue) override
    {
        if (!aEntity || !FManager->IsAttached(aEntity))
            return false;
        return FManager->OldValue(aEntity, aPropertyName, &aValue);
    }

    T *Entity() const override { return FEntity; }
    // Replaces the buffer without freeing the previous object.
    void SetEntity(T *aEntity) override { FEntity = aEntity; }
    kalmora::orm::ObjectManager &ObjectManager() const { return *FManager; }
    bool SkipFlushOnSave() const { return FRepository->GetSkipFlushOnSave(); }
    void SetSkipFlushOnSave(bool aValue) { FRepository->SetSkipFlushOnSave(aValue); }
    bool ConcurrencyExceptionRaised() const { return FConcurrencyExceptionRaised; }
    bool ShowConcurrencyException() const { return FShowConcurrencyException; }
    void SetShowConcurrencyException(bool aValue) { FShowConcurrencyException = aValue; }
    void SetSkipSaveValidate(TFuncOfSkipValidate aFunc) { FSkipSaveValidate = std::move(aFunc); }
    void SetSkipDeleteValidate(TFuncOfSkipValidate aFunc) { FSkipDeleteValidate = std::move(aFunc); }
    R &Repository() const { return static_cast<R &>(*FRepository); }

protected:
    virtual void AfterNew(T *) {}

    // Frees the buffer unless the manager holds it.
    void FreeEntity()
    {
        T *old = FEntity;
        FEntity = nullptr;
        if (old && !FManager->IsAttached(old))
            delete old;
    }
    bool Skips(const TFuncOfSkipValidate &f, const QString &step) const { return f && f(step); }
    T *Neighbour(T *aEntity, const TFuncOfGetCriteria &aCriteriaFunc, bool next);

    T *FEntity = nullptr;
    kalmora::orm::ObjectManager *FManager = nullptr;
    std::shared_ptr<IRepositoryBase<T>> FRepository;
    std::unique_ptr<kalmora::orm::Transaction> FTransaction;
    bool FIsManagerInjected = false;
    TFuncOfSkipValidate FSkipSaveValidate;
    TFuncOfSkipValidate FSkipDeleteValidate;
    bool FConcurrencyExceptionRaised = false;
    bool FShowConcurrencyException = true;

private:
    void Init();
    std::unique_ptr<kalmora::orm::ObjectManager> FOwnedManager;
};

// A manager of its own from the shared connection of TDBConnection.
std::unique_ptr<kalmora::orm::ObjectManager> CreateServiceObjectManager(bool aOwnsObjects);

template <class T, class R>
TServiceBase<T, R>::TServiceBase(bool aOwnsObjects) : FOwnedManager(CreateServiceObjectManager(aOwnsObjects))
{
    FManager = FOwnedManager.get();
    Init();
}

template <class T, class R>
TServiceBase<T, R>::TServiceBase(kalmora::orm::ObjectManager &aManager)
{
    FManager = &aManager;
    FIsManagerInjected = true;
    Init();
}

template <class T, class R>
TServiceBase<T, R>::TServiceBase(kalmora::orm::ObjectManager &aManager, bool)
    : TServiceBase(aManager)
{
}

template <class T, class R>
void TServiceBase<T, R>::Init()
{
    static_assert(std::is_base_of_v<IRepositoryBase<T>, R>, "R is the repository of T");
    FRepository = std::make_shared<R>();
    FRepository->SetManager(FManager);
    FEntity = new T();
}

template <class T, class R>
TServiceBase<T, R>::~TServiceBase()
{
    FreeEntity();
    FTransaction.reset(); // an unfinished transaction of ours rolls back
    FRepository.reset();
}

template <class T, class R>
void TServiceBase<T, R>::New()
{
    FreeEntity();
    FEntity = new T();
    AfterNew(FEntity);
}

template <class T, class R>
void TServiceBase<T, R>::Load(int aEntityId)
{
    FreeEntity();
    FEntity = FRepository->FindById(aEntityId);
}

template <class T, class R>
void TServiceBase<T, R>::Save(T *aEntity)
{
    FConcurrencyExceptionRaised = false;
    if (!Skips(FSkipSaveValidate, QStringLiteral("ValidateEntity")))
        ValidateEntity(aEntity);
    if (!Skips(FSkipSaveValidate, QStringLiteral("SaveValidate")))
        SaveValidate(aEntity);

    std::unique_ptr<kalmora::orm::Transaction> local;
    try {
        if (!FTransaction)
            local = FManager->GetConnection().BeginTransaction();
        if (aEntity && FManager->IsAttached(aEntity))
            FRepository->Flush();
        else
            FRepository->Save(aEntity);
        if (local)
            local->Commit();
    } catch (...) {
        TServiceCore::RollbackQuietly(local.get());
        TServiceCore::RaiseSaveFailure(std::current_exception(), FShowConcurrencyException,
                                       FConcurrencyExceptionRaised);
    }
}

template <class T, class R>
void TServiceBase<T, R>::Delete(T *aEntity)
{
    if (!Skips(FSkipDeleteValidate, QStringLiteral("DeleteValidate")))
        DeleteValidate(aEntity);
    const int id = aEntity ? aEntity->Id() : 0;
    const bool isBuffer = aEntity != nullptr && aEntity == FEntity;
    T *target = aEntity;
    if (!aEntity || !FManager->IsAttached(aEntity))
        target = id > 0 ? FRepository->FindById(id) : nullptr;

    std::unique_ptr<kalmora::orm::Transaction> local;
    try {
        if (!FTransaction)
            local = FManager->GetConnection().BeginTransaction();
        FRepository->Remove(target);
        if (local)
            local->Commit();
    } catch (...) {
        // The buffer keeps the entity: the user sees it still there.
        TServiceCore::RollbackQuietly(local.get());
        TServiceCore::RaiseDeleteFailure(std::current_exception());
    }
    if (isBuffer) {
        // A held object was freed by its manager with the removal.
        if (target == FEntity && FManager->OwnsObjects())
            FEntity = nullptr;
        New();
    }
}

template <class T, class R>
void TServiceBase<T, R>::Detach(T *aEntity)
{
    FRepository->Evict(aEntity);
    if (aEntity && aEntity == FEntity)
        FEntity = new T(); // the evicted object belongs to the caller
}

template <class T, class R>
void TServiceBase<T, R>::RefreshAllServiceEntities()
{
    kalmora::orm::ObjectManager temporary(FManager->GetConnection(), true);
    R repository;
    repository.SetManager(&temporary);
    const QList<T *> rows = repository.FindAll();
    for (T *row : rows)
        FRepository->Merge(row);
}

template <class T, class R>
T *TServiceBase<T, R>::Neighbour(T *aEntity, const TFuncOfGetCriteria &aCriteriaFunc, bool next)
{
    using kalmora::orm::Prop;
    const int id = aEntity ? aEntity->Id() : 0;
    kalmora::orm::Criteria<T> c = GetAll();
    c.Where(next ? Prop(QStringLiteral("Id")) > id : Prop(QStringLiteral("Id")) < id);
    if (aCriteriaFunc)
        aCriteriaFunc(c);
    c.OrderBy(QStringLiteral("Id"), next).Take(1);
    return c.UniqueResult();
}
