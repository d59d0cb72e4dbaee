#pragma once

#include "common/ApplicationExceptions.h"
#include "data/GrupBase.h"
#include "data/ServiceBase.h"

#include <memory>
#include <vector>

// How a window edits any lookup list without knowing its class: plain
// TGrupBase objects carrying Id, Kod and Aciklama.
class IGrupCommonService {
public:
    virtual ~IGrupCommonService() = default;
    // Copies of every row of the list; the caller owns them.
    virtual std::vector<std::unique_ptr<TGrupBase>> GetAllGrup() = 0;
    // Inserts (Id 0) or updates the row's code and description; writes the Id back.
    virtual void SaveGrup(TGrupBase *aGrup) = 0;
    virtual void DeleteGrup(TGrupBase *aGrup) = 0;
    // The attribute validation of the list's class; raises its exceptions.
    virtual void ValidateGrup(TGrupBase *aGrup) = 0;
};

// The one implementation, over the entity service S of lookup class T
// (members below the class, so that `extern template` users do not compile
// them again).
template <class T, class S = IServiceBase<T>>
class TGrupCommonServiceBase : public IGrupCommonService {
public:
    explicit TGrupCommonServiceBase(std::shared_ptr<S> aService) : FService(std::move(aService)) {}

    std::vector<std::unique_ptr<TGrupBase>> GetAllGrup() override;
    void SaveGrup(TGrupBase *aGrup) override;
    void DeleteGrup(TGrupBase *aGrup) override;
    void ValidateGrup(TGrupBase *aGrup) override;

    S &Service() const { return *FService; }

protected:
    std::shared_ptr<S> FService;

private:
    static QString KayitYok()
    {
        return QStringLiteral("Kayıt Bulunamadı! Başka Bir Kullanıcı Tarafından Silinmiş Olabilir.");
    }
    bool Exists(int aId);
};

template <class T, class S>
std::vector<std::unique_ptr<TGrupBase>> TGrupCommonServiceBase<T, S>::GetAllGrup()
{
    std::vector<std::unique_ptr<TGrupBase>> r;
    for (const T *row : FService->GetAllList()) {
        auto copy = std::make_unique<TGrupBase>(row->Kod(), row->Aciklama());
        copy->SetId(row->Id());
        r.push_back(std::move(copy));
    }
    return r;
}

template <class T, class S>
void TGrupCommonServiceBase<T, S>::SaveGrup(TGrupBase *aGrup)
{
    if (!aGrup)
        return;
    if (aGrup->Id() != 0) {
        // The row may have been deleted on another workstation since the list was read.
        if (!Exists(aGrup->Id()))
            throw Exception(KayitYok());
        FService->Load(aGrup->Id());
        if (!FService->Entity())
            throw Exception(KayitYok());
    } else {
        FService->New();
    }
    T *entity = FService->Entity();
    entity->SetId(aGrup->Id());
    entity->SetKod(aGrup->Kod());
    entity->SetAciklama(aGrup->Aciklama());
    FService->Save();
    aGrup->SetId(FService->Entity()->Id());
}

template <class T, class S>
void TGrupCommonServiceBase<T, S>::DeleteGrup(TGrupBase *aGrup)
{
    if (!aGrup)
        return;
    T *row = aGrup->Id() > 0 && Exists(aGrup->Id()) ? FService->GetById(aGrup->Id()) : nullptr;
    if (!row)
        throw Exception(KayitYok());
    FService->Delete(row);
}

template <class T, class S>
void TGrupCommonServiceBase<T, S>::ValidateGrup(TGrupBase *aGrup)
{
    if (!aGrup)
        return;
    // Checked as a row of the list's own class, so its rules and its rows apply.
    T copy(aGrup->Kod(), aGrup->Aciklama());
    copy.SetId(aGrup->Id());
    FService->ValidateEntity(&copy);
}

template <class T, class S>
bool TGrupCommonServiceBase<T, S>::Exists(int aId)
{
    return FService->GetAll().Where(kalmora::orm::Prop(QStringLiteral("Id")) == aId).Count() > 0;
}
