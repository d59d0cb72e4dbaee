/*
 * Finds or makes an account's purchase order for one exact moment, so the same account and time
 * lead back to the same order. Saving resolves the account first, then the order, and writes
 * through the base service's current entity. The account service runs on this service's object
 * manager, which keeps both objects in one manager.
 */
#include "stock/SiparisService.h"

#include "common/ApplicationExceptions.h"

using kalmora::orm::Prop;

TSiparisService::TSiparisService() : TServiceBase<TSiparis, TSiparisRepository>(true)
{
    FCariService = std::make_unique<TServiceBase<TCari, TCariRepository>>(*FManager);
}

TSiparisService::TSiparisService(kalmora::orm::ObjectManager &aManager)
    : TServiceBase<TSiparis, TSiparisRepository>(aManager)
{
    FCariService = std::make_unique<TServiceBase<TCari, TCariRepository>>(*FManager);
}

TSiparisService::~TSiparisService() = default;

TSiparis *TSiparisService::AddUpdateSiparis(TCari *aCari, const QDateTime &aTarih)
{
    // The account as this manager holds it: the caller's may belong to another.
    TCari *cari = aCari ? FCariService->GetById(aCari->Id()) : nullptr;
    if (!cari)
        throw Exception(QStringLiteral("Sipariş verilecek cari hesap bulunamadı!"));
    // Making the order found the current entity turns the save below into an update.
    if (TSiparis *mevcut = GetSiparis(cari, aTarih))
        SetEntity(mevcut);
    else
        New();
    Entity()->SetTarih(aTarih);
    Entity()->SetCari(cari);
    Save();
    return Entity();
}

TSiparis *TSiparisService::GetSiparis(TCari *aCari, const QDateTime &aTarih)
{
    if (!aCari)
        return nullptr;
    return GetAll()
        .Where(Prop(QStringLiteral("Cari.Id")) == aCari->Id() && Prop(QStringLiteral("Tarih")) == aTarih)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}
