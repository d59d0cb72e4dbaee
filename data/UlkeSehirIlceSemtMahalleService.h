#pragma once

#include "data/ServiceBase.h"
#include "data/UlkeSehirIlceSemtMahalleRepository.h"

// Services of the five address levels. Districts and quarters are saved without a code, so the
// attribute checks of Kod and Aciklama (required, unique) are skipped for every level; the other
// validation steps still run.
template <class T, class R>
class TAdresSeviyeService : public TServiceBase<T, R> {
public:
    TAdresSeviyeService() { SkipKodAciklama(); }
    explicit TAdresSeviyeService(bool aOwnsObjects) : TServiceBase<T, R>(aOwnsObjects) { SkipKodAciklama(); }
    explicit TAdresSeviyeService(kalmora::orm::ObjectManager &aManager) : TServiceBase<T, R>(aManager)
    {
        SkipKodAciklama();
    }
    TAdresSeviyeService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects)
        : TServiceBase<T, R>(aManager, aOwnsObjects)
    {
        SkipKodAciklama();
    }

private:
    void SkipKodAciklama()
    {
        this->SetSkipSaveValidate([](const QString &aName) {
            return aName == QLatin1String("Kod") || aName == QLatin1String("Aciklama");
        });
    }
};

class TUlkeService : public TAdresSeviyeService<TUlke, TUlkeRepository> {
public:
    using TAdresSeviyeService<TUlke, TUlkeRepository>::TAdresSeviyeService;
};

class TSehirService : public TAdresSeviyeService<TSehir, TSehirRepository> {
public:
    using TAdresSeviyeService<TSehir, TSehirRepository>::TAdresSeviyeService;
};

class TIlceService : public TAdresSeviyeService<TIlce, TIlceRepository> {
public:
    using TAdresSeviyeService<TIlce, TIlceRepository>::TAdresSeviyeService;
};

class TSemtService : public TAdresSeviyeService<TSemt, TSemtRepository> {
public:
    using TAdresSeviyeService<TSemt, TSemtRepository>::TAdresSeviyeService;
};

class TMahalleService : public TAdresSeviyeService<TMahalle, TMahalleRepository> {
public:
    using TAdresSeviyeService<TMahalle, TMahalleRepository>::TAdresSeviyeService;
};

// The generic part, compiled once in data/UlkeSehirIlceSemtMahalleService.cpp.
extern template class IServiceBase<TUlke>;
extern template class TServiceBase<TUlke, TUlkeRepository>;
extern template class TAdresSeviyeService<TUlke, TUlkeRepository>;
extern template class IServiceBase<TSehir>;
extern template class TServiceBase<TSehir, TSehirRepository>;
extern template class TAdresSeviyeService<TSehir, TSehirRepository>;
extern template class IServiceBase<TIlce>;
extern template class TServiceBase<TIlce, TIlceRepository>;
extern template class TAdresSeviyeService<TIlce, TIlceRepository>;
extern template class IServiceBase<TSemt>;
extern template class TServiceBase<TSemt, TSemtRepository>;
extern template class TAdresSeviyeService<TSemt, TSemtRepository>;
extern template class IServiceBase<TMahalle>;
extern template class TServiceBase<TMahalle, TMahalleRepository>;
extern template class TAdresSeviyeService<TMahalle, TMahalleRepository>;
