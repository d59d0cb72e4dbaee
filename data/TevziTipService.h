#pragma once

#include "data/ServiceBase.h"
#include "data/TevziFirmaService.h"
#include "data/TevziTipRepository.h"

#include <memory>
#include <vector>

// A distribution type as the service answers it.
struct TTevziTipDto {
    int Id = 0;
    QString TransientId;
    int TipID = 0;
    QString Adi;
    bool IsSira = false;
    QString SiraKimde;
    QString SiraIletisim;
    int Limit = 0;
    double Toplam = 0;
};

// The prescription-distribution types kept in the database, and beside them
// the distribution firms on the same object manager.
class TTevziTipService : public TServiceBase<TTevziTip, TTevziTipRepository> {
public:
    TTevziTipService();
    explicit TTevziTipService(kalmora::orm::ObjectManager &aManager);
    ~TTevziTipService() override;

    // Every stored type by its type id; they stay the object manager's.
    QList<TTevziTip *> GetTevziTipList();
    // The same as rows for a list window (no objects made).
    QList<kalmora::orm::ResultRow> GetBrowseListAsCursor();
    // A new stored type from the record (every call inserts a row).
    TTevziTip *AddUpdateTevziTip(const TTevziTipDto &aTevziTipDto);
    // Deletes every stored type; true.
    bool TevziTipTumunuSil();
    // The stored type of the service id; nullptr below 1 or when none.
    TTevziTip *GetTevziTipByTipID(int aTipId);
    // The stored types replaced by aTipler in one transaction: on any
    // failure the earlier types stay.
    void TevziTipleriniDegistir(const std::vector<TTevziTipDto> &aTipler);
    TTevziFirmaService &FirmaService() const { return *FFirmaService; }

private:
    std::unique_ptr<TTevziFirmaService> FFirmaService;
};

// The generic part, compiled once in data/TevziTipService.cpp.
extern template class IServiceBase<TTevziTip>;
extern template class TServiceBase<TTevziTip, TTevziTipRepository>;
