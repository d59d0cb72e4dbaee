#pragma once

#include "data/CariRepository.h"
#include "data/KayitNumarasiService.h"
#include "data/KurumService.h"
#include "prescription/CariKartSorgu.h"
#include "prescription/CariSecimDto.h"

#include <memory>

// The institution card: a payer of prescriptions with its discount and
// contribution rates, and a current account like every card.
class TKurumService : public TServiceBase<TKurum, TKurumRepository> {
public:
    // The base's constructors; the services below are made on its object manager.
    using TServiceBase::TServiceBase;
    ~TKurumService() override;

    // The GLN of the institution that pays without provision.
    static QString ProvizyonsuzKurumGLN() { return QStringLiteral("8680001001774"); }
    // The GLN of every prison institution made from a Cetas answer.
    static QString CezaeviKurumGLN() { return QStringLiteral("8680001001798"); }

    void New() override;
    void Save() override { Save(FEntity); }
    void Save(TKurum *aEntity) override;
    void SaveValidate(TKurum *aEntity) override;

    // Loads aKurum, or starts a new card named aAdi (nullptr for a blank
    // name); a new card takes the GLN, the flag and aHKP as all eight rates.
    TKurum *AddUpdateKurum(TKurum *aKurum, const QString &aAdi, const QString &aGLN, bool aFFKurumdanAl, double aHKP,
                           int aCetasId);
    static bool ProvizyonsuzKurum(const TKurum *aKurum);

    TKurum *GetKurumBySaymanlik(const QString &aSaymanlik);
    TKurum *GetKurumByGlnNoAndKurumAdi(const QString &aGlnNo, const QString &aKurumAdi);
    TKurum *GetKurumByCetasID(int aCetasID);
    TKurum *GetKurumByFBID(int aFBID);
    TKurum *GetKurumByKodu(const QString &aKodu);
    int GetKurumIdByVkn(const QString &aVkn);
    QList<TKurum *> GetByAdiGetAll(const QString &aAdi);
    TKurum *GetByAdiGetFirst(const QString &aAdi);
    QList<TKurum *> SearchByAdiGetAll(const QString &aAdi);
    TKurum *SearchByAdiGetFirst(const QString &aAdi);
    TKurum *SearchKurum();
    QList<TKurum *> SearchKurumAll();
    TKurum *GetFirstKurum();
    // Unopened criteria; aSearchExpression 0 starts with, 1 contains, 2 ends with.
    kalmora::orm::Criteria<TKurum> Search(const QString &aSearchField, const QString &aSearchText,
                                          int aSearchExpression);

    // The account side, through the plain account service on this manager.
    TCari *FindCariById(int aId);
    TCari *FindCariByKod(const QString &aKod);
    TCari *SearchCariByHesapUnvani(const QString &aHesapUnvani);

    void GetBorcAlacak(const TKurum *aKurum, double &aBorc, double &aAlacak, const QDateTime &aBasTar = {},
                       const QDateTime &aBitTar = {});
    // Over all movements: the dates are not applied.
    double GetBakiye(const TKurum *aKurum, const QDateTime &aBasTar = {}, const QDateTime &aBitTar = {});
    // Id, Adi, Yetkili, Telefon1, Gsm, No (GLN), BAKIYE, by name.
    TBrowseSorgu GetBrowseListSorgusu(const QString &aSearchText, const QString &aDurumTipi,
                                      TEntitySearchColumn aSearchColumn, TEntitySearchType aSearchType,
                                      bool aKolonlaraGoreAra) const;
    QList<kalmora::orm::ResultRow> GetBrowseListAsCursor(const QString &aSearchText, const QString &aDurumTipi,
                                                         TEntitySearchColumn aSearchColumn,
                                                         TEntitySearchType aSearchType, bool aKolonlaraGoreAra);
    // Appends to aInitialResultList when given and returns the whole list.
    TCariSecimDtoList GetSecimListAll(const QString &aSearchText, TCariSecimDtoList *aInitialResultList = nullptr);

#define KALMORA_KURUM_GRUP(N)                                                                          \
    TKurumOzelGrup##N *GetOzelGrup##N##ById(int aId) { return FOzelGrup##N##Service->GetById(aId); }  \
    QList<TKurumOzelGrup##N *> GetOzelGrup##N##All() { return FOzelGrup##N##Service->GetAllList(); }  \
    void RefreshOzelGrup##N##All() { FOzelGrup##N##Service->RefreshAllServiceEntities(); }             \
    TKurumOzelGrup##N##Service &OzelGrup##N##Service() const { return *FOzelGrup##N##Service; }
    KALMORA_KURUM_GRUP(1)
    KALMORA_KURUM_GRUP(2)
    KALMORA_KURUM_GRUP(3)
#undef KALMORA_KURUM_GRUP

    void SetAllActive();

protected:
    void AfterNew(TKurum *aEntity) override;

private:
    std::unique_ptr<TKurumOzelGrup1Service> FOzelGrup1Service = std::make_unique<TKurumOzelGrup1Service>(*FManager);
    std::unique_ptr<TKurumOzelGrup2Service> FOzelGrup2Service = std::make_unique<TKurumOzelGrup2Service>(*FManager);
    std::unique_ptr<TKurumOzelGrup3Service> FOzelGrup3Service = std::make_unique<TKurumOzelGrup3Service>(*FManager);
    std::unique_ptr<TKayitNumarasiService> FKayitNumarasiService = std::make_unique<TKayitNumarasiService>(*FManager);
    const QString FKayitNumarasiAnahtari = QStringLiteral("TKurum");
    std::unique_ptr<TServiceBase<TCari, TCariRepository>> FCariService = std::make_unique<TServiceBase<TCari, TCariRepository>>(*FManager);
};
