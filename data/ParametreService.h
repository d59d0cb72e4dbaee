#pragma once

#include "common/Hook.h"
#include "data/CariService.h"
#include "data/DoktorService.h"
#include "data/EArsivImzaParametreleri.h"
#include "data/EArsivParametreleri.h"
#include "data/EFaturaLogoParametreleri.h"
#include "data/EFaturaParametreleri.h"
#include "data/EczaneParametreleri.h"
#include "data/KurumService.h"
#include "data/ParametreRepository.h"
#include "data/ParametreSerializer.h"
#include "data/ProgramParametreleri.h"
#include "data/ServiceBase.h"
#include "data/StokGrupServices.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// The installation's parameter key (TParametreAnahtari), read when a value needs it.
QString ParametreAnahtari();

// Untyped work of every parameter service.
class TParametreServiceCore {
public:
    // Frees a row loaded by a manager that does not own its objects.
    static void ReleaseRow(kalmora::orm::ObjectManager &aManager, TParametre *aRow);

    // The comparable values of a JSON model's stored members: scalars as
    // read (secrets decrypted), lists as their JSON.
    using TDegerler = QHash<QString, QVariant>;
    static TDegerler Degerler(const TParametreClass &aClass, const void *aModel,
                              const TParametreSerializer::KeyFunc &aKey);
    // The members whose values differ.
    static QStringList DegisenUyeler(const TParametreClass &aClass, const TDegerler &aOnce,
                                     const TDegerler &aSonra);
    // The stored text aStored with the members aUyeler taken from aModel,
    // written again in the stored form.
    static QByteArray Birlestir(const TParametreClass &aClass, const QByteArray &aStored, const void *aModel,
                                const QStringList &aUyeler, void *aBosModel,
                                const TParametreSerializer::KeyFunc &aKey);
    // id > 0: the entity of that class and id, or null when there is none.
    template <class E>
    static E *FindEntity(kalmora::orm::ObjectManager &aManager, int aId)
    {
        return aId > 0 ? aManager.Find<E>(aId) : nullptr;
    }
};

// Loads and saves one parameter model T, stored in the PARAMETRE row named
// after its class: as JSON for the pharmacy and program models, as the bytes
// of the single member for the e-document models. LoadParametre returns a new
// model that the caller owns.
template <class T>
class TParametreService : public TServiceBase<TParametre, TParametreRepository> {
    using Base = TServiceBase<TParametre, TParametreRepository>;

public:
    TParametreService() : Base() { CreateAuxiliaryServices(); }
    explicit TParametreService(bool aOwnsObjects) : Base(aOwnsObjects) { CreateAuxiliaryServices(); }
    explicit TParametreService(kalmora::orm::ObjectManager &aManager) : Base(aManager) { CreateAuxiliaryServices(); }
    TParametreService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects) : Base(aManager, aOwnsObjects)
    {
        CreateAuxiliaryServices();
    }
    ~TParametreService() override = default;

    static QString ParametreId()
    {
        if constexpr (kIsJson)
            return T::ParametreClass().Name;
        else
            return T::ClassName();
    }

    // Brings members derived from others up to date before a save.
    virtual void PrepareSave(T &) {}

    virtual void SaveParametre(T &aModel)
    {
        PrepareSave(aModel);
        QByteArray data;
        if constexpr (kIsJson)
            data = TParametreSerializer::ToJson(aModel, &ParametreAnahtari);
        else
            data = aModel.Data();
        StoreRow(data);
    }

    virtual std::unique_ptr<T> LoadParametre()
    {
        TParametre *row = FindByParametreId(ParametreId());
        auto model = std::make_unique<T>();
        if (row) {
            Load(row->Id());
            if constexpr (kIsJson)
                TParametreSerializer::FromJson(*model, row->ParametreData(), &ParametreAnahtari);
            else
                model->SetData(row->ParametreData());
            if (!FManager->OwnsObjects())
                ReleaseCurrentRow();
        } else {
            SetDefaultParameters(*model);
        }
        return model;
    }

    virtual void SetDefaultParameters(T &aModel) = 0;

    // What a model held as it was loaded, for SaveChangedMembers.
    static TParametreServiceCore::TDegerler Snapshot(const T &aModel)
        requires(requires { T::ParametreClass(); })
    {
        return TParametreServiceCore::Degerler(T::ParametreClass(), &aModel, &ParametreAnahtari);
    }

    // Stores only the members in which aModel differs from aLoaded (its
    // Snapshot at load), into the row as it is stored now and under its row
    // version: a change another workstation stored meanwhile in other
    // members stays. A row changed between read and write is read again.
    void SaveChangedMembers(const TParametreServiceCore::TDegerler &aLoaded, T &aModel)
        requires(requires { T::ParametreClass(); })
    {
        PrepareSave(aModel);
        const TParametreClass &cls = T::ParametreClass();
        const QStringList changed =
            TParametreServiceCore::DegisenUyeler(cls, aLoaded, Snapshot(aModel));
        if (changed.isEmpty())
            return;
        constexpr int kDeneme = 5;
        for (int deneme = 1;; ++deneme) {
            TParametre *row = FindByParametreId(ParametreId());
            if (!row) {
                StoreRow(TParametreSerializer::ToJson(aModel, &ParametreAnahtari));
                return;
            }
            FManager->Refresh(row);
            Load(row->Id());
            T bos;
            FEntity->SetParametreData(TParametreServiceCore::Birlestir(cls, FEntity->ParametreData(), &aModel,
                                                                       changed, &bos, &ParametreAnahtari));
            const bool show = ShowConcurrencyException();
            SetShowConcurrencyException(deneme == kDeneme);
            try {
                Save();
            } catch (...) {
                SetShowConcurrencyException(show);
                if (!ConcurrencyExceptionRaised() || deneme == kDeneme)
                    throw;
                continue;
            }
            SetShowConcurrencyException(show);
            if (!FManager->OwnsObjects())
                ReleaseCurrentRow();
            return;
        }
    }

    // Loads the model, lets aChange alter it and stores what it changed.
    void UpdateParametre(const std::function<void(T &)> &aChange)
        requires(requires { T::ParametreClass(); })
    {
        std::unique_ptr<T> model = LoadParametre();
        PrepareSave(*model);
        const TParametreServiceCore::TDegerler loaded = Snapshot(*model);
        aChange(*model);
        SaveChangedMembers(loaded, *model);
    }

    // The row of that model, or null; two rows raise the ORM's error.
    TParametre *FindByParametreId(const QString &aParametreId)
    {
        return Repository()
            .GetCriteria()
            .Where(kalmora::orm::Prop(QStringLiteral("ParametreId")) == aParametreId)
            .UniqueResult();
    }

    // Look-ups of the pharmacy window's default cards.
    TCari *FindCariById(int aId) { return TParametreServiceCore::FindEntity<TCari>(*FManager, aId); }
    TCari *FindCariByKod(const QString &aKod) { return FCariService->GetByKod(aKod); }
    TCari *SearchCariByHesapUnvani(const QString &aHesapUnvani)
    {
        return FCariService->GetAll()
            .Where(kalmora::orm::Prop(QStringLiteral("HesapUnvani")) == aHesapUnvani)
            .OrderBy(QStringLiteral("Id"))
            .Take(1)
            .UniqueResult();
    }
    TKurum *FindKurumById(int aId) { return TParametreServiceCore::FindEntity<TKurum>(*FManager, aId); }
    TKurum *FindKurumByKod(const QString &aKod) { return FKurumService->GetByKod(aKod); }
    TKurum *GetKurumByFBID(int aFbId)
    {
        return FKurumService->GetAll()
            .Where(kalmora::orm::Prop(QStringLiteral("FbId")) == aFbId)
            .OrderBy(QStringLiteral("Id"))
            .Take(1)
            .UniqueResult();
    }
    TDoktor *FindDoktorById(int aId) { return TParametreServiceCore::FindEntity<TDoktor>(*FManager, aId); }
    TDoktor *FindDoktorByKod(const QString &aKod) { return FDoktorService->GetByKod(aKod); }

    TServiceBase<TStok, TStokRepository> &StokService() const { return *FStokService; }
    TServiceBase<TCari, TCariRepository> &CariService() const { return *FCariService; }
    TServiceBase<TKurum, TKurumRepository> &KurumService() const { return *FKurumService; }
    TServiceBase<TDoktor, TDoktorRepository> &DoktorService() const { return *FDoktorService; }

protected:
    static constexpr bool kIsJson = requires { T::ParametreClass(); };

    // Puts the data into the model's row (made when missing) and saves it.
    void StoreRow(const QByteArray &aData)
    {
        if (TParametre *row = FindByParametreId(ParametreId())) {
            Load(row->Id());
        } else {
            if (!FEntity || FManager->IsAttached(FEntity))
                New();
            FEntity->SetParametreId(ParametreId());
        }
        FEntity->SetParametreData(aData);
        Save();
        if (!FManager->OwnsObjects())
            ReleaseCurrentRow();
    }

    void ReleaseCurrentRow()
    {
        TParametre *row = FEntity;
        FEntity = nullptr;
        TParametreServiceCore::ReleaseRow(*FManager, row);
    }

private:
    void CreateAuxiliaryServices()
    {
        FStokService = std::make_unique<TServiceBase<TStok, TStokRepository>>(*FManager);
        FCariService = std::make_unique<TServiceBase<TCari, TCariRepository>>(*FManager);
        FKurumService = std::make_unique<TServiceBase<TKurum, TKurumRepository>>(*FManager);
        FDoktorService = std::make_unique<TServiceBase<TDoktor, TDoktorRepository>>(*FManager);
    }

    // The generic card services: the services proper are engines above this
    // layer.
    std::unique_ptr<TServiceBase<TStok, TStokRepository>> FStokService;
    std::unique_ptr<TServiceBase<TCari, TCariRepository>> FCariService;
    std::unique_ptr<TServiceBase<TKurum, TKurumRepository>> FKurumService;
    std::unique_ptr<TServiceBase<TDoktor, TDoktorRepository>> FDoktorService;
};

class TProgramParametreleriService : public TParametreService<TProgramParametreleri> {
public:
    using TParametreService<TProgramParametreleri>::TParametreService;

    // Resolves the units; a receipt limit of 0 or less reads as 4400.
    std::unique_ptr<TProgramParametreleri> LoadParametre() override;
    // The defaults of a database without the row; they are not stored.
    void SetDefaultParameters(TProgramParametreleri &aModel) override;
};

class TEczaneParametreleriService : public TParametreService<TEczaneParametreleri> {
public:
    using TParametreService<TEczaneParametreleri>::TParametreService;

    // Resolves the default cards and the set of wholesalers.
    std::unique_ptr<TEczaneParametreleri> LoadParametre() override;
    // Stores the set of wholesalers as CalisEczaDepolariStore first.
    void PrepareSave(TEczaneParametreleri &aModel) override;
    // The defaults, stored at once: the first load creates the row.
    void SetDefaultParameters(TEczaneParametreleri &aModel) override;

    // The drug-tracking addresses of the service-address list (lines 1-9,
    // 11-21, 40, 41; all required). Raises before saving when lines are missing.
    void ITSAdresGuncelle(const QStringList &aLines);
    // The device-tracking addresses of lines 22-39 that the list contains.
    void UTSAdresGuncelle(const QStringList &aLines);

    // Reloads the cached pharmacy parameters after the two updates above;
    // the application manager's reload unless replaced.
    // Default: the application manager reloads the pharmacy parameters.
    static inline THook<std::function<void()>> YenileHook;

private:
    void Yenile();
};

// The four e-document models: their single member is the row's bytes; the
// first load of a missing row stores it empty.
template <class T>
class TEBelgeParametreService : public TParametreService<T> {
public:
    using TParametreService<T>::TParametreService;

    void SetDefaultParameters(T &aModel) override
    {
        aModel.SetData(QByteArray());
        this->SaveParametre(aModel);
    }
};

using TEFaturaParametreleriService = TEBelgeParametreService<TEFaturaParametreleri>;
using TEArsivParametreleriService = TEBelgeParametreService<TEArsivParametreleri>;
using TEArsivImzaParametreleriService = TEBelgeParametreService<TEArsivImzaParametreleri>;
using TEFaturaLogoParametreleriService = TEBelgeParametreService<TEFaturaLogoParametreleri>;

// The generic part, compiled once in data/ParametreService.cpp.
extern template class IServiceBase<TParametre>;
extern template class TServiceBase<TParametre, TParametreRepository>;
extern template class TParametreService<TProgramParametreleri>;
extern template class TParametreService<TEczaneParametreleri>;
extern template class TParametreService<TEFaturaParametreleri>;
extern template class TParametreService<TEArsivParametreleri>;
extern template class TParametreService<TEArsivImzaParametreleri>;
extern template class TParametreService<TEFaturaLogoParametreleri>;
extern template class TEBelgeParametreService<TEFaturaParametreleri>;
extern template class TEBelgeParametreService<TEArsivParametreleri>;
extern template class TEBelgeParametreService<TEArsivImzaParametreleri>;
extern template class TEBelgeParametreService<TEFaturaLogoParametreleri>;
