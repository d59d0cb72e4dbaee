/*
 * Declares the service that creates, saves, finds and lists doctor cards, built on the generic
 * entity service. The object owns six group services and a number service, and makes them on its
 * own inherited FManager, so cards and their groups are handled through one object manager. Saving
 * without an argument goes to the overload that takes a card, with the current entity. Searches
 * give back entities or an open criteria, and the browse list is offered both as a query and as
 * rows.
 */
#pragma once

#include "data/DoktorService.h"
#include "data/KayitNumarasiService.h"
#include "prescription/CariKartSorgu.h"
#include "prescription/CariSecimDto.h"

#include <memory>

// The doctor card: the prescriber of a prescription, and a current account
// like every card.
class TDoktorService : public TServiceBase<TDoktor, TDoktorRepository> {
public:
    // The base's constructors; the services below are made on its object manager.
    using TServiceBase::TServiceBase;
    ~TDoktorService() override;

    void New() override;
    // Forwards the current entity to the overload below, so both ways of saving run the same code.
    void Save() override { Save(FEntity); }
    void Save(TDoktor *aEntity) override;

    // nullptr for an empty first name; a missing surname takes the diploma number.
    TDoktor *AddUpdateDoktor(TDoktor *aDoktor, const QString &aAdi, const QString &aSoyadi, const QString &aDiplomaNo);

    TDoktor *GetDoktorByDiplomaNo(const QString &aDiplomaNo);
    TDoktor *GetDoktorByDiplomaNoAndAdiSoyadi(const QString &aDiplomaNo, const QString &aAdi, const QString &aSoyadi);
    TDoktor *GetDoktorByFBID(int aFBID);
    TDoktor *GetFirstDoktor();
    // The last word is the surname, the words before it the first names.
    TDoktor *SearchByAdiSoyadiGetFirst(const QString &aAdiSoyadi);
    QList<TDoktor *> SearchByAdiSoyadiGetAll(const QString &aAdiSoyadi);
    // The result is a criteria and not a list, so a caller can narrow or order it before it is
    // run.
    kalmora::orm::Criteria<TDoktor> GetAllInDoktorBrans(const TDoktorBrans *aBrans);

    void GetBorcAlacak(const TDoktor *aDoktor, double &aBorc, double &aAlacak, const QDateTime &aBasTar = {},
                       const QDateTime &aBitTar = {});
    // Over all movements: the dates are not applied.
    double GetBakiye(const TDoktor *aDoktor, const QDateTime &aBasTar = {}, const QDateTime &aBitTar = {});
    // Id, Adi, Soyadi, No (diploma number), Brans, BAKIYE, by name.
    TBrowseSorgu GetBrowseListSorgusu(const TDoktorBrans *aBrans, const QString &aSearchText,
                                      const QString &aDurumTipi, TEntitySearchColumn aSearchColumn,
                                      TEntitySearchType aSearchType, bool aKolonlaraGoreAra) const;
    QList<kalmora::orm::ResultRow> GetBrowseListAsCursor(const TDoktorBrans *aBrans, const QString &aSearchText,
                                                         const QString &aDurumTipi, TEntitySearchColumn aSearchColumn,
                                                         TEntitySearchType aSearchType, bool aKolonlaraGoreAra);
    TCariSecimDtoList GetSecimListAll(const QString &aSearchText, TCariSecimDtoList *aInitialResultList = nullptr);

// Writes the four accessors of one group. For Brans they are GetBransById, GetBransAll,
// RefreshBransAll and BransService(). The service type is pasted together from the entity type,
// TDoktorBrans giving TDoktorBransService, so a new group needs a service class named that way.
#define KALMORA_DOKTOR_GRUP(Kind, Type, Field)                                               \
    Type *Get##Kind##ById(int aId) { return Field->GetById(aId); }                         \
    QList<Type *> Get##Kind##All() { return Field->GetAllList(); }                         \
    void Refresh##Kind##All() { Field->RefreshAllServiceEntities(); }                      \
    Type##Service &Kind##Service() const { return *Field; }
    KALMORA_DOKTOR_GRUP(Brans, TDoktorBrans, FBransService)
    KALMORA_DOKTOR_GRUP(Unite, TDoktorUnite, FUniteService)
    KALMORA_DOKTOR_GRUP(SaglikKurulus, TDoktorSaglikKurulus, FSaglikKurulusService)
    KALMORA_DOKTOR_GRUP(OzelGrup1, TDoktorOzelGrup1, FOzelGrup1Service)
    KALMORA_DOKTOR_GRUP(OzelGrup2, TDoktorOzelGrup2, FOzelGrup2Service)
    KALMORA_DOKTOR_GRUP(OzelGrup3, TDoktorOzelGrup3, FOzelGrup3Service)
#undef KALMORA_DOKTOR_GRUP

    void SetAllActive();

protected:
    // A new card starts as active.
    void AfterNew(TDoktor *aEntity) override { aEntity->SetDurum(true); }

private:
    // These initializers dereference FManager, which works because the base class is constructed
    // before the members. They also run under the inherited constructors, so no constructor of
    // this class has to repeat them. The unique pointers make the service the sole owner of its
    // helpers.
    std::unique_ptr<TDoktorBransService> FBransService = std::make_unique<TDoktorBransService>(*FManager);
    std::unique_ptr<TDoktorUniteService> FUniteService = std::make_unique<TDoktorUniteService>(*FManager);
    std::unique_ptr<TDoktorSaglikKurulusService> FSaglikKurulusService = std::make_unique<TDoktorSaglikKurulusService>(*FManager);
    std::unique_ptr<TDoktorOzelGrup1Service> FOzelGrup1Service = std::make_unique<TDoktorOzelGrup1Service>(*FManager);
    std::unique_ptr<TDoktorOzelGrup2Service> FOzelGrup2Service = std::make_unique<TDoktorOzelGrup2Service>(*FManager);
    std::unique_ptr<TDoktorOzelGrup3Service> FOzelGrup3Service = std::make_unique<TDoktorOzelGrup3Service>(*FManager);
    std::unique_ptr<TKayitNumarasiService> FKayitNumarasiService = std::make_unique<TKayitNumarasiService>(*FManager);
    const QString FKayitNumarasiAnahtari = QStringLiteral("TDoktor");
};
