#pragma once

#include "data/CariService.h"
#include "data/SiparisService.h"

#include <QDateTime>
#include <memory>

// The placed purchase orders: one order per wholesaler account and moment of
// confirmation. Nothing is sent to the wholesaler and nothing moves stock.
class TSiparisService : public TServiceBase<TSiparis, TSiparisRepository> {
public:
    TSiparisService();
    explicit TSiparisService(kalmora::orm::ObjectManager &aManager);
    ~TSiparisService() override;

    // The order of the account at exactly aTarih, made when there is none; saved.
    TSiparis *AddUpdateSiparis(TCari *aCari, const QDateTime &aTarih);
    // The first order of the account whose moment is exactly aTarih; nullptr when none.
    TSiparis *GetSiparis(TCari *aCari, const QDateTime &aTarih);

private:
    std::unique_ptr<TServiceBase<TCari, TCariRepository>> FCariService;
};
