#pragma once

#include "data/RepositoryBase.h"
#include "platform/orm/Errors.h"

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

// A manager of its own from the shared connection of TDBConnection.
std::unique_ptr<kalmora::orm::ObjectManager> CreateServiceObjectManager(bool aOwnsObjects);

// The untyped part of every service: its object manager, its transaction
// and the steps of saving and deleting that do not depend on the entity
// class. Compiled once, not once per entity.
class TServiceCore {
public:
    TServiceCore(const TServiceCore &) = delete;
    TServiceCore &operator=(const TServiceCore &) = delete;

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

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return FTransaction != nullptr; }
    kalmora::orm::ObjectManager &ObjectManager() const { return *FManager; }
    bool ConcurrencyExceptionRaised() const { return FConcurrencyExceptionRaised; }
    bool ShowConcurrencyException() const { return FShowConcurrencyException; }
    void SetShowConcurrencyException(bool aValue) { FShowConcurrencyException = aValue; }
    void SetSkipSaveValidate(TFuncOfSkipValidate aFunc) { FSkipSaveValidate = std::move(aFunc); }
    void SetSkipDeleteValidate(TFuncOfSkipValidate aFunc) { FSkipDeleteValidate = std::move(aFunc); }
    void RefreshAllEntitiesInObjectManager();

protected:
    // A new object manager of its own on the shared connection.
    explicit TServiceCore(bool aOwnsObjects);
    // A manager handed in: shared, never freed here, and its owns-objects
    // setting left as it is (other services use it too).
    explicit TServiceCore(kalmora::orm::ObjectManager &aManager);
    ~TServiceCore();

    bool Skips(const TFuncOfSkipValidate &f, const QString &step) const { return f && f(step); }
    // Runs write in the service's transaction, or in one of its own that it
    // commits; a failure rolls that back and raises the program's exception.
    void RunSave(const std::function<void()> &write);
    void RunDelete(const std::function<void()> &write);
    void RunWrite(const std::function<void()> &write, bool isDelete);
    // The condition and order of GetNext / GetPrior.
    static void NeighbourWhere(kalmora::orm::CriteriaBase &c, int id, bool next);
    static void NeighbourOrder(kalmora::orm::CriteriaBase &c, bool next);

    kalmora::orm::ObjectManager *FManager = nullptr;
    std::unique_ptr<kalmora::orm::Transaction> FTransaction;
    bool FIsManagerInjected = false;
    TFuncOfSkipValidate FSkipSaveValidate;
    TFuncOfSkipValidate FSkipDeleteValidate;
    bool FConcurrencyExceptionRaised = false;
    bool FShowConcurrencyException = true;

private:
    std::unique_ptr<kalmora::orm::ObjectManager> FOwnedManager;
};

// The service of entity class T with its repository R.
//
// The edit buffer (Entity()) has one of two owners, and the type says which:
// a new object made by New() or handed to SetEntity is the service's own
// (FNewEntity, a std::unique_ptr) until it is saved, when it moves into the
// object manager; an object loaded or saved belongs to the object manager
// and is never freed by the service.
//
// The generic part is compiled once per entity: each service header declares
// `extern template class TServiceBase<T, R>;` and one .cpp of its group
// instantiates it.
template <class T, class R>
class TServiceBase : public IServiceBase<T>, public TServiceCore {
public:
    using typename IServiceBase<T>::TFuncOfGetCriteria;

    TServiceBase() : TServiceBase(true) {}
    explicit TServiceBase(bool aOwnsObjects);
    explicit TServiceBase(kalmora::orm::ObjectManager &aManager);
    TServiceBase(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects);
    ~TServiceBase() override;

    void StartTransaction() override { TServiceCore::StartTransaction(); }
    void Commit() override { TServiceCore::Commit(); }
    void Rollback() override { TServiceCore::Rollback(); }

    kalmora::orm::Criteria<T> GetAll() override;
    QList<T *> GetAllList() override;
    QList<T *> GetAllListByCreatorUserId(int aUserId) override;
    kalmora::orm::TypedCursor<T> GetCursor() override;
    T *GetById(int id) override;
    T *GetByIdRefreshed(int id) override;
    T *GetByKod(const QString &kod) override;
    int Count();
    int CountWithCriteria(const kalmora::orm::Condition &aCriterion);
    T *GetNext(T *aEntity, const TFuncOfGetCriteria &aCriteriaFunc = {}) override;
    T *GetPrior(T *aEntity, const TFuncOfGetCriteria &aCriteriaFunc = {}) override;

    void New() override;
    void Save() override { Save(FEntity); }
    void Save(T *aEntity) override;
    void Flush() override;
    void Load(int aEntityId) override;
    void Delete(T *aEntity) override;
    void DeleteAll() override;
    void Refresh() override;
    void Refresh(T *aEntity) override;
    void RefreshEntity(T *aEntity) { Refresh(aEntity); }
    void RefreshAllServiceEntities() override;
    // Hands the object back to the caller: the manager lets it go, and a
    // buffer that was it becomes a new object.
    void Detach(T *aEntity) override;
    void ValidateEntity(T *aEntity) override;
    // Hooks of the concrete services; nothing here.
    void SaveValidate(T *) override {}
    void DeleteValidate(T *) override {}
    bool IsCachedById(int id) override;
    T *GetFromCacheById(int id) override;
    // aPropertyName is a column name of the old state (for example MIKTAR).
    bool GetOldValue(T *aEntity, const QString &aPropertyName, QVariant &aValue) override;

    T *Entity() const override { return FEntity; }
    // The buffer shows an object of the object manager (or nothing); a new
    // object of the service's own before it is freed. Raises for an object
    // that the manager does not hold: pass a new one as a std::unique_ptr.
    void SetEntity(T *aEntity) override;
    // The buffer becomes a new object that the service owns.
    void SetEntity(std::unique_ptr<T> aEntity);
    bool SkipFlushOnSave() const;
    void SetSkipFlushOnSave(bool aValue);
    R &Repository() const { return static_cast<R &>(*FRepository); }

protected:
    virtual void AfterNew(T *) {}
    // Empties the buffer; frees it only when it is the service's own.
    void FreeEntity()
    {
        FEntity = nullptr;
        FNewEntity.reset();
    }
    T *Neighbour(T *aEntity, const TFuncOfGetCriteria &aCriteriaFunc, bool next);

    T *FEntity = nullptr;                // the buffer, whoever owns it
    std::unique_ptr<T> FNewEntity;       // the buffer while it is the service's own
    std::shared_ptr<IRepositoryBase<T>> FRepository;

private:
    void Init();
};

template <class T, class R>
TServiceBase<T, R>::TServiceBase(bool aOwnsObjects) : TServiceCore(aOwnsObjects)
{
    Init();
}

template <class T, class R>
TServiceBase<T, R>::TServiceBase(kalmora::orm::ObjectManager &aManager) : TServiceCore(aManager)
{
    Init();
}

template <class T, class R>
TServiceBase<T, R>::TServiceBase(kalmora::orm::ObjectManager &aManager, bool) : TServiceCore(aManager)
{
    Init();
}

template <class T, class R>
void TServiceBase<T, R>::Init()
{
    static_assert(std::is_base_of_v<IRepositoryBase<T>, R>, "R is the repository of T");
    FRepository = std::make_shared<R>();
    FRepository->SetManager(FManager);
    FNewEntity = std::make_unique<T>();
    FEntity = FNewEntity.get();
}

template <class T, class R>
TServiceBase<T, R>::~TServiceBase()
{
    FreeEntity();
    FTransaction.reset(); // an unfinished transaction of ours rolls back
    FRepository.reset();
}

template <class T, class R>
kalmora::orm::Criteria<T> TServiceBase<T, R>::GetAll()
{
    return FRepository->GetCriteria();
}

template <class T, class R>
QList<T *> TServiceBase<T, R>::GetAllList()
{
    return FRepository->FindAll();
}

template <class T, class R>
QList<T *> TServiceBase<T, R>::GetAllListByCreatorUserId(int aUserId)
{
    return GetAll().Where(kalmora::orm::Prop(QStringLiteral("CreatorUserId")) == aUserId).List();
}

template <class T, class R>
kalmora::orm::TypedCursor<T> TServiceBase<T, R>::GetCursor()
{
    return FRepository->GetCursor();
}

template <class T, class R>
T *TServiceBase<T, R>::GetById(int id)
{
    return FRepository->FindById(id);
}

template <class T, class R>
T *TServiceBase<T, R>::GetByIdRefreshed(int id)
{
    return FRepository->FindByIdRefreshed(id);
}

template <class T, class R>
T *TServiceBase<T, R>::GetByKod(const QString &kod)
{
    return FRepository->FindByKod(kod);
}

template <class T, class R>
int TServiceBase<T, R>::Count()
{
    return FRepository->Count();
}

template <class T, class R>
int TServiceBase<T, R>::CountWithCriteria(const kalmora::orm::Condition &aCriterion)
{
    return FRepository->CountWithCriteria(aCriterion);
}

template <class T, class R>
T *TServiceBase<T, R>::GetNext(T *aEntity, const TFuncOfGetCriteria &aCriteriaFunc)
{
    return Neighbour(aEntity, aCriteriaFunc, true);
}

template <class T, class R>
T *TServiceBase<T, R>::GetPrior(T *aEntity, const TFuncOfGetCriteria &aCriteriaFunc)
{
    return Neighbour(aEntity, aCriteriaFunc, false);
}

template <class T, class R>
void TServiceBase<T, R>::New()
{
    FreeEntity();
    FNewEntity = std::make_unique<T>();
    FEntity = FNewEntity.get();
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
    if (aEntity && aEntity == FNewEntity.get()) {
        // The service's own new buffer moves into the manager once it is stored.
        RunSave([this] {
            FManager->SaveOrUpdate(std::move(FNewEntity));
            if (!FRepository->GetSkipFlushOnSave())
                FRepository->Flush();
        });
        return;
    }
    RunSave([this, aEntity] {
        if (aEntity && FManager->IsAttached(aEntity))
            FRepository->Flush();
        else
            FRepository->Save(aEntity);
    });
}

template <class T, class R>
void TServiceBase<T, R>::Flush()
{
    FRepository->Flush();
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
    RunDelete([this, target] { FRepository->Remove(target); });
    if (isBuffer) {
        // A removed object leaves the manager: an owning manager freed it,
        // one that owns nothing hands it back, and it is freed here.
        std::unique_ptr<T> removed(target == FEntity && !FManager->OwnsObjects() ? target : nullptr);
        FEntity = nullptr;
        New();
    }
}

template <class T, class R>
void TServiceBase<T, R>::DeleteAll()
{
    FRepository->RemoveAll();
}

template <class T, class R>
void TServiceBase<T, R>::Refresh()
{
    if (FEntity && FManager->IsAttached(FEntity))
        FRepository->Refresh(FEntity);
}

template <class T, class R>
void TServiceBase<T, R>::Refresh(T *aEntity)
{
    FRepository->Refresh(aEntity);
}

template <class T, class R>
void TServiceBase<T, R>::Detach(T *aEntity)
{
    FRepository->Evict(aEntity);
    if (aEntity && aEntity == FEntity) {
        if (aEntity == FNewEntity.get())
            (void)FNewEntity.release(); // the caller holds it from now on
        New();
    }
}

template <class T, class R>
void TServiceBase<T, R>::ValidateEntity(T *aEntity)
{
    TServiceCore::ValidateEntity(*FManager, kalmora::orm::Model::Class<T>(), aEntity, FSkipSaveValidate);
}

template <class T, class R>
bool TServiceBase<T, R>::IsCachedById(int id)
{
    return FRepository->IsCachedById(id);
}

template <class T, class R>
T *TServiceBase<T, R>::GetFromCacheById(int id)
{
    return FRepository->FindCachedById(id);
}

template <class T, class R>
bool TServiceBase<T, R>::GetOldValue(T *aEntity, const QString &aPropertyName, QVariant &aValue)
{
    if (!aEntity || !FManager->IsAttached(aEntity))
        return false;
    return FManager->OldValue(aEntity, aPropertyName, &aValue);
}

template <class T, class R>
void TServiceBase<T, R>::SetEntity(T *aEntity)
{
    if (aEntity && aEntity == FEntity)
        return;
    if (aEntity && !FManager->IsAttached(aEntity))
        throw kalmora::orm::StateError(
            QStringLiteral("Nesne yöneticisinde olmayan nesne düzenleme tamponu olamaz: yeni nesne std::unique_ptr ile verilir"));
    FreeEntity();
    FEntity = aEntity;
}

template <class T, class R>
void TServiceBase<T, R>::SetEntity(std::unique_ptr<T> aEntity)
{
    FreeEntity();
    FNewEntity = std::move(aEntity);
    FEntity = FNewEntity.get();
}

template <class T, class R>
bool TServiceBase<T, R>::SkipFlushOnSave() const
{
    return FRepository->GetSkipFlushOnSave();
}

template <class T, class R>
void TServiceBase<T, R>::SetSkipFlushOnSave(bool aValue)
{
    FRepository->SetSkipFlushOnSave(aValue);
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
    kalmora::orm::Criteria<T> c = GetAll();
    NeighbourWhere(c, aEntity ? aEntity->Id() : 0, next);
    if (aCriteriaFunc)
        aCriteriaFunc(c);
    NeighbourOrder(c, next);
    return c.UniqueResult();
}
