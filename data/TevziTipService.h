#pragma once

#include "data/ServiceBase.h"
#include "data/TevziFirmaService.h"
#include "data/TevziTipRepository.h"

#include <memory>

// The prescription-distribution types kept in the database, and beside them
// the distribution firms on the same object manager.
class TTevziTipService : public TServiceBase<TTevziTip, TTevziTipRepository> {
public:
    TTevziTipService();
    explicit TTevziTipService(kalmora::orm::ObjectManager &aManager);
    ~TTevziTipService() override;

    // Every stored type by its type id; they stay the object manager's.
    QList<TTevziTip *> GetTevziTipList();
    TTevziFirmaService &FirmaService() const { return *FFirmaService; }

private:
    std::unique_ptr<TTevziFirmaService> FFirmaService;
};

// The generic part, compiled once in data/TevziTipService.cpp.
extern template class IServiceBase<TTevziTip>;
extern template class TServiceBase<TTevziTip, TTevziTipRepository>;
