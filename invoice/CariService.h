#pragma once

#include "data/CariService.h"
#include "data/KayitNumarasiService.h"
#include "prescription/CariKartSorgu.h"
#include "prescription/CariSecimDto.h"

#include <memory>

// The current-account card: wholesalers, other pharmacies, expense and
// other accounts, with their branches and free groups.
class TCariService : public TServiceBase<TCari, TCariRepository> {
public:
    // The base's constructors; the services below are made on its object manager.
    using TServiceBase::TServiceBase;
    ~TCariService() override;

    void New() override;
    void Save() override { Save(FEntity); }
    void Save(TCari *aEntity) override;

    TCari *FindCariByID(int aCariID) { return GetById(aCariID); }
    TCari *SearchByHesapUnvaniGetFirst(const QString &aHesapUnvani);
    QList<TCari *> SearchByHesapUnvaniGetAll(const QString &aHesapUnvani);
    QList<TCari *> GetByHesapUnvani(const QString &aHesapUnvani);
    TCari *SearchByUtsKurumKoduGetFirst(const QString &aUtsKurumKodu);
    TCari *GetCariByFBID(int aFBID);
    TCari *GetCariByHesapUnvaniAndGlnNo(const QString &aHesapUnvani, const QString &aGlnNo);
    // Another account (not aID) whose own GLN is aGLN.
    TCari *GetCariByGLN(int aID, const QString &aGLN);
    TCariSube *GetCariSubeByGLNAdi(int aID, const QString &aGLN, const QString &aAdi);
    int GetCariIdByVkn(const QString &aVkn);
    TCari *GetPerakendeCari();
    int GetSubeCount(const TCari *aCari);
    int GetDoganCariSayisi(const QDate &aDogumTarih);
    kalmora::orm::Criteria<TCari> Search(TCariHesapTipi aHesapTipi, const QString &aSearchField,
                                         const QString &aSearchText, TEntitySearchType aSearchExpression);

    void DeleteCariSube(TCariSube *aCariSube);
    // The checks of a branch row of aCari before it is posted with the name
    // and GLN typed (aSube: the row's branch, nullptr for a new row). Raises
    // EEntityFieldCannotBeEmpty for an empty name or GLN or a GLN not of 13
    // characters, EEntityAlreadyExist for a name this card has, or a GLN that
    // a saved branch, another branch of this card or another account's own
    // GLN has.
    void CariSubeKontrol(TCari *aCari, const TCariSube *aSube, const QString &aAdi, const QString &aGLN);
    // Documents and e-invoice depot rows let go of the branch before it goes.
    void SetCariSubeIdNull(int aSubeId);
    void SetAllActive();

    void GetBorcAlacak(const TCari *aCari, double &aBorc, double &aAlacak, const QDateTime &aBasTar = {},
                       const QDateTime &aBitTar = {});
    double GetBakiye(const TCari *aCari, const QDateTime &aBasTar = {}, const QDateTime &aBitTar = {});
    // Id, HesapUnvani, Yetkili, No (GLN), HesapTipi, BAKIYE and, for
    // pharmacies, TakasBakiye; by title.
    TBrowseSorgu GetBrowseListSorgusu(TCariHesapTipi aHesapTipi, const QString &aSearchText,
                                      const QString &aDurumTipi, TEntitySearchColumn aSearchColumn,
                                      TEntitySearchType aSearchType, bool aKolonlaraGoreAra) const;
    QList<kalmora::orm::ResultRow> GetBrowseListAsCursor(TCariHesapTipi aHesapTipi, const QString &aSearchText,
                                                         const QString &aDurumTipi, TEntitySearchColumn aSearchColumn,
                                                         TEntitySearchType aSearchType, bool aKolonlaraGoreAra);
    TCariSecimDtoList GetSecimListAll(TCariHesapTipi aHesapTipi, const QString &aSearchText,
                                      TCariSecimDtoList *aInitialResultList = nullptr);

#define KALMORA_CARI_GRUP(N)                                                                          \
    TCariOzelGrup##N *GetOzelGrup##N##ById(int aId) { return FOzelGrup##N##Service->GetById(aId); } \
    QList<TCariOzelGrup##N *> GetOzelGrup##N##All() { return FOzelGrup##N##Service->GetAllList(); } \
    void RefreshOzelGrup##N##All() { FOzelGrup##N##Service->RefreshAllServiceEntities(); }            \
    TCariOzelGrup##N##Service &OzelGrup##N##Service() const { return *FOzelGrup##N##Service; }
    KALMORA_CARI_GRUP(1)
    KALMORA_CARI_GRUP(2)
    KALMORA_CARI_GRUP(3)
#undef KALMORA_CARI_GRUP
    TCariSubeService &SubeService() const { return *FCariSubeService; }

protected:
    void AfterNew(TCari *aEntity) override;

private:
    // The words of a browse text, each in the title, or each in the contact.
    static void KelimeAramasi(const QString &aSearchText, TBrowseSorgu &aSorgu);

    std::unique_ptr<TCariSubeService> FCariSubeService = std::make_unique<TCariSubeService>(*FManager);
    std::unique_ptr<TCariOzelGrup1Service> FOzelGrup1Service = std::make_unique<TCariOzelGrup1Service>(*FManager);
    std::unique_ptr<TCariOzelGrup2Service> FOzelGrup2Service = std::make_unique<TCariOzelGrup2Service>(*FManager);
    std::unique_ptr<TCariOzelGrup3Service> FOzelGrup3Service = std::make_unique<TCariOzelGrup3Service>(*FManager);
    std::unique_ptr<TKayitNumarasiService> FKayitNumarasiService = std::make_unique<TKayitNumarasiService>(*FManager);
    const QString FKayitNumarasiAnahtari = QStringLiteral("TCari");
};
