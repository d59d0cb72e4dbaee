#pragma once

#include "data/CariBaseService.h"
#include "data/KayitNumarasiService.h"
#include "invoice/CariService.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"

#include <memory>

// Any card without regard to its kind: the combined party picker, balance
// totals, state and e-invoice columns, and the e-archive portal limit.
class TCariBaseService : public TServiceBase<TCariBase, TCariBaseRepository> {
public:
    // The base's constructors; the services below are made on its object manager.
    using TServiceBase::TServiceBase;
    ~TCariBaseService() override;

    void New() override;
    void Save() override { Save(FEntity); }
    void Save(TCariBase *aEntity) override;

    // Patients, accounts, doctors and institutions as the group asks, in
    // that order for csgHepsi.
    TCariSecimDtoList GetBrowseList(TCariSecimGrubu aCariSecimGrubu, const QString &aSearchText);
    void GetBorcAlacak(const TCariBase *aCari, double &aBorc, double &aAlacak, const QDateTime &aBasTar = {},
                       const QDateTime &aBitTar = {});
    // The invoice total from which an invoice to the card goes through the
    // tax authority's e-archive portal.
    static double GetEArsivPortalCariLimit(const TCariBase *aCariBase);
    // aFuncName: a call of a database function over the card, such as
    // "dbo.GetCariUnvan({Id})"; refused unless it is a plain call.
    QString ExecScalarDbFunction(int aCariId, const QString &aFuncName);
    // Several such calls over one card in one statement, their values in
    // the order of aFuncNames (empty texts when the card is not found).
    QStringList ExecScalarDbFunctions(int aCariId, const QStringList &aFuncNames);
    void UpdateDurumById(int aCariId, bool aDurum);
    void UpdateEBelgeInfosById(int aCariId, const QString &aEFaturaAlias, const QDateTime &aEFaturaTarih,
                               bool aEFaturaKullanicisi);

    TCari *FindCariById(int aId) { return FCariService->GetById(aId); }
    THasta *FindHastaById(int aId) { return FHastaService->GetById(aId); }
    TDoktor *FindDoktorById(int aId) { return FDoktorService->GetById(aId); }
    TKurum *FindKurumById(int aId) { return FKurumService->GetById(aId); }
    TCari *SearchCariByHesapUnvani(const QString &aText) { return FCariService->SearchByHesapUnvaniGetFirst(aText); }
    THasta *SearchHastaByAdi(const QString &aText) { return FHastaService->SearchByAdiSoyadiGetFirst(aText); }
    TDoktor *SearchDoktorByAdi(const QString &aText) { return FDoktorService->SearchByAdiSoyadiGetFirst(aText); }
    TKurum *SearchKurumByAdi(const QString &aText) { return FKurumService->SearchByAdiGetFirst(aText); }

    THastaService &HastaService() const { return *FHastaService; }
    TCariService &CariService() const { return *FCariService; }
    TDoktorService &DoktorService() const { return *FDoktorService; }
    TKurumService &KurumService() const { return *FKurumService; }

protected:
    void AfterNew(TCariBase *aEntity) override { aEntity->SetDurum(true); }

private:
    std::unique_ptr<THastaService> FHastaService = std::make_unique<THastaService>(*FManager);
    std::unique_ptr<TCariService> FCariService = std::make_unique<TCariService>(*FManager);
    std::unique_ptr<TDoktorService> FDoktorService = std::make_unique<TDoktorService>(*FManager);
    std::unique_ptr<TKurumService> FKurumService = std::make_unique<TKurumService>(*FManager);
    std::unique_ptr<TKayitNumarasiService> FKayitNumarasiService = std::make_unique<TKayitNumarasiService>(*FManager);
    const QString FKayitNumarasiAnahtari = QStringLiteral("TCariBase");
};
