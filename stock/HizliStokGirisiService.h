#pragma once

// The quick stock entry: stock corrections without a counterparty, one
// document per day and user (type 11). The day's document is found or made
// under a lock, so two workstations of one user never start two documents of
// the same day. Bulk callers write their lines with the fast writer, one
// transaction per document.

#include "data/HizliStokGirisiRepository.h"
#include "stock/StokDtos.h"
#include "stock/StokFisFastWriter.h"
#include "stock/StokFisService.h"

#include <QDate>
#include <memory>
#include <optional>
#include <vector>

class THizliStokGirisiService : public TStokFisService<THizliStokGirisi, THizliStokGirisiRepository> {
public:
    using Base = TStokFisService<THizliStokGirisi, THizliStokGirisiRepository>;

    THizliStokGirisiService() : THizliStokGirisiService(true) {}
    explicit THizliStokGirisiService(bool aOwnsObjects) : Base(aOwnsObjects) { Kur(); }
    explicit THizliStokGirisiService(kalmora::orm::ObjectManager &aManager) : Base(aManager) { Kur(); }
    THizliStokGirisiService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects) : Base(aManager, aOwnsObjects)
    {
        Kur();
    }

    // A new numbered quick-entry document.
    void New(TStokFisTipi aFisTipi, bool aGetKayitNumarasi) override;
    void New() override { New(sftHizliStokGirisi, true); }
    void Load(int aEntityId) override;

    // A document of that calendar day, by anybody (the lowest id); nullptr for none.
    THizliStokGirisi *GetHizliStokGirisiByTarih(const QDateTime &aTarih);
    // The document of that calendar day created by that user; nullptr for none.
    THizliStokGirisi *GetHizliStokGirisiByTarihAndUserId(int aCreatorUserId, const QDateTime &aTarih);
    // The product's latest carry-over line ("Devir") on or before the day.
    std::optional<TStokDevirDurumuDto> GetHizliStokGirisiDevirFisiByTarih(int aStokId, const QDateTime &aTarih);

    // Makes the active user's document of aTarih's day the current one:
    // loaded when it exists, else started with that date and saved at once.
    // Returns its id.
    int GunlukFisiAc(const QDateTime &aTarih);

    // One line (with its packs) into the active user's document of the
    // line's day, saved through the object manager: the card's opening
    // stock and the single entries.
    void HizliStokHareketiKaydet(TStokHareketiDto &aStokHareketiDto, const QList<TSeriMiadDto> &aSeriMiadDtoList = {});

    // Many lines of one day in one transaction of the own connection: all
    // of them or none. Returns the document's id.
    int HizliStokHareketleriKaydet(const QDateTime &aTarih, const std::vector<TStokFisFastWriter::TSatir> &aSatirlar);

    // Single direct writes on the own connection (the caller's transaction
    // there, when it opened one).
    int AddStokHareketNative(int aStokFisId, const TStokHareketiDto &aStokHareketiDto);
    void AddSeriMiadHareketNative(int aStokHareketId, int aSeriMiadId, TStokFisTipi aFisTipi,
                                  TStokHareketTipi aHareketTipi);
    int AddSeriMiadNative(int aStokId, const QString &aBarkod, const QDateTime &aMiadTarihi, const QString &aPartiNo,
                          const QString &aSeriNo);

private:
    void Kur();
    THizliStokGirisi *GununFisi(const QDateTime &aTarih, std::optional<int> aCreatorUserId);
};

extern template class TStokFisService<THizliStokGirisi, THizliStokGirisiRepository>;
