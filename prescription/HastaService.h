#pragma once

#include "stock/StokHareketiDto.h"

#include <vector>

#include "data/HastaService.h"
#include "data/KayitNumarasiService.h"
#include "prescription/CariKartSorgu.h"
#include "prescription/CariSecimDto.h"
#include "prescription/KurumService.h"

#include <functional>
#include <memory>

// The patient card: record code, duplicate checks, the two short history
// lists on the card (e-prescription numbers and collectors' identity
// numbers), the family, and the balance, browse and selection queries.
class THastaService : public TServiceBase<THasta, THastaRepository> {
public:
    // The base's constructors; the services below are made on its object manager.
    using TServiceBase::TServiceBase;
    ~THastaService() override;

    static constexpr int EReceteNoSiniri = 10;
    static constexpr int TeslimTcSiniri = 3;

    void New() override;
    void Save() override { Save(FEntity); }
    void Save(THasta *aEntity) override;

    // The lines of the patient's prescriptions, oldest first: StokId,
    // Barkod, UrunAdi, IslemTarihi, FisTipi, Miktar, BrutFiyat,
    // IndirimliFiyat and Tutar of each.
    std::vector<TStokHareketiDto> GetHastaninAldigiIlaclar(int aHastaId);
    // Refuses a second patient with the same identity number, and a new
    // patient without one whose name is taken.
    void SaveValidate(THasta *aEntity) override;

    THasta *AddUpdateHasta(THasta *aHasta, const QString &aTCKimlikNo, const QString &aAdi, const QString &aSoyadi,
                           const QString &aGSM, const QString &aTelNo, TKurum *aKurum, TRecHastaTipi aHastatipi);
    // Change the entity only; nothing is saved.
    void HastaEReceteNoEkleDuzelt(THasta *aHasta, const QString &aEReceteNo, const QString &aReceteTarih);
    void HastaTeslimEkleDuzelt(THasta *aHasta, const QString &aTeslimTc, const QString &aReceteTarih);
    // Both lists, then the patient is saved.
    void SilinenHastaBilgisiEkleDuzelt(THasta *aHasta, const QString &aEReceteNo, const QString &aTeslimTc,
                                       const QString &aReceteTarih);
    // The entry "number|date" in a list of at most aSinir lines: appended,
    // or put over the line with the earliest date when the list is full.
    static QByteArray ListeyeEkle(const QByteArray &aListe, const QString &aNo, const QString &aTarih, int aSinir);

    // The first patient other than HID with the identity number, or without
    // one with that first name and surname. HID -1 searches all.
    THasta *HastaKartiBul(int HID, const QString &HAdi, const QString &HSAdi, const QString &HTCNo);
    THasta *GetHastaByTCNo(const QString &aTCNo);
    THasta *GetHastaByFBID(int aFBID);
    THasta *GetFirstHasta();
    THasta *SearchByAdiSoyadiGetFirst(const QString &aAdiSoyadi);
    QList<THasta *> SearchByAdiSoyadiGetAll(const QString &aAdiSoyadi);
    QList<THasta *> SearchByTCNoGetAll(const QString &aTCNo);
    QList<THasta *> SearchByTeslimTCNoGetAll(const QString &aTCNo);
    kalmora::orm::Criteria<THasta> GetAllInKurum(const TKurum *aKurum);
    // aSearchExpression 0 starts with, 1 contains, 2 ends with.
    kalmora::orm::Criteria<THasta> Search(int aKurumID, const QString &aSearchField, const QString &aSearchText,
                                          int aSearchExpression);

    // The patient, its members, its head and the head's members, each with
    // its balance. Empty without a patient.
    TCariSecimDtoList GetAileFertleri(const THasta *aHasta);
    int GetDoganHastaSayisi(const QDate &aDogumTarih);
    // The doctors of the patient's prescriptions: DoktorId, IslemTarih (the
    // latest prescription's date), DoktorIsmi; the latest first.
    QList<kalmora::orm::ResultRow> GetHastaninDoktorlari(int aHastaId);
    // The lines of the patient's prescriptions, retail sales and owed drugs
    // with a drug end date: StokId, stokHareketId, Barkod1, UrunAdi,
    // IlacBitimTarihi, Miktar, BrutFiyat, Tutar; the latest end date first.
    QList<kalmora::orm::ResultRow> GetHastaninIlacBitimBilgileri(int aHastaId);

    void GetBorcAlacak(const THasta *aHasta, double &aBorc, double &aAlacak, const QDateTime &aBasTar = {},
                       const QDateTime &aBitTar = {});
    double GetBakiye(const THasta *aHasta, const QDateTime &aBasTar = {}, const QDateTime &aBitTar = {});
    // Id, Adi, Soyadi, Unvani, No (identity number), DogumTarihi, Notlar,
    // KurumId, Kurum, BAKIYE, BORCBAKIYE, by name.
    TBrowseSorgu GetBrowseListSorgusu(const TKurum *aKurum, const QString &aSearchText, bool aOnlyAileReisleri,
                                      bool aOnlyBorcIlaciOlanlar, const QString &aDurumTipi,
                                      TEntitySearchColumn aSearchColumn, TEntitySearchType aSearchType,
                                      bool aKolonlaraGoreAra, bool aBakiyesiOlanlar) const;
    QList<kalmora::orm::ResultRow> GetBrowseListAsCursor(const TKurum *aKurum, const QString &aSearchText,
                                                         bool aOnlyAileReisleri, bool aOnlyBorcIlaciOlanlar,
                                                         const QString &aDurumTipi, TEntitySearchColumn aSearchColumn,
                                                         TEntitySearchType aSearchType, bool aKolonlaraGoreAra,
                                                         bool aBakiyesiOlanlar);
    TCariSecimDtoList GetSecimListAll(const QString &aSearchText, TCariSecimDtoList *aInitialResultList = nullptr);

#define KALMORA_HASTA_GRUP(Kind, Type, Field)                                                \
    Type *Get##Kind##ById(int aId) { return Field->GetById(aId); }                         \
    QList<Type *> Get##Kind##All() { return Field->GetAllList(); }                         \
    void Refresh##Kind##All() { Field->RefreshAllServiceEntities(); }                      \
    Type##Service &Kind##Service() const { return *Field; }
    KALMORA_HASTA_GRUP(Yakinlik, THastaYakinlik, FYakinlikService)
    KALMORA_HASTA_GRUP(MemurUnite, THastaMemurUnite, FMemurUniteService)
    KALMORA_HASTA_GRUP(OzelGrup1, THastaOzelGrup1, FOzelGrup1Service)
    KALMORA_HASTA_GRUP(OzelGrup2, THastaOzelGrup2, FOzelGrup2Service)
    KALMORA_HASTA_GRUP(OzelGrup3, THastaOzelGrup3, FOzelGrup3Service)
#undef KALMORA_HASTA_GRUP
    TKurumService &KurumService() const { return *FKurumService; }

    void SetAllActive();

    // --- merging duplicate cards -------------------------------------------------------
    // Moves everything that refers to aBirlestirilecekHasta (invoices, owed
    // drugs and their links, documents, prescriptions, account movements,
    // family members, SMS rows, the two history lists) onto aAnaHasta and
    // deletes it, in one transaction: a failure leaves both as they were.
    // 1 when merged, 0 without two different patients.
    int HastalariBirlestir(THasta *aAnaHasta, THasta *aBirlestirilecekHasta);
    // Each patient with an identity number that alone carries its name
    // absorbs one same-name patient without a number. The whole run is one
    // transaction: an error or the user's abort (the progress window's)
    // keeps nothing. The count merged, 0 for none, -1 when aborted.
    int AyniIsimliHastalariBirlestir();
    // Id, Adi, Soyadi, TcKimlikNo of the patients whose identity number
    // another patient holds too, by the number.
    QList<kalmora::orm::ResultRow> AyniTcKimlikNumaraliHastalariGetir();
    // For tests: called at each step of a merge; raising there must leave
    // everything as it was.
    std::function<void(const QString &aAdim)> BirlestirmeKancasi;

    void DeleteBorcIlacById(int aFisId);
    void DeleteStokFisById(int aFisId);

protected:
    void AfterNew(THasta *aEntity) override;

private:
    // A stored, held card whose columns all read as stored (after the save's
    // own clean-up): saving it would write nothing.
    bool DegisikligiYok(THasta *aHasta);

    std::unique_ptr<THastaYakinlikService> FYakinlikService = std::make_unique<THastaYakinlikService>(*FManager);
    std::unique_ptr<THastaMemurUniteService> FMemurUniteService = std::make_unique<THastaMemurUniteService>(*FManager);
    std::unique_ptr<THastaOzelGrup1Service> FOzelGrup1Service = std::make_unique<THastaOzelGrup1Service>(*FManager);
    std::unique_ptr<THastaOzelGrup2Service> FOzelGrup2Service = std::make_unique<THastaOzelGrup2Service>(*FManager);
    std::unique_ptr<THastaOzelGrup3Service> FOzelGrup3Service = std::make_unique<THastaOzelGrup3Service>(*FManager);
    std::unique_ptr<TKayitNumarasiService> FKayitNumarasiService = std::make_unique<TKayitNumarasiService>(*FManager);
    const QString FKayitNumarasiAnahtari = QStringLiteral("THasta");
    std::unique_ptr<TKurumService> FKurumService = std::make_unique<TKurumService>(*FManager);
};
