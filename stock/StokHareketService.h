#pragma once

#include "data/StokHareketRepository.h"
#include "data/ServiceBase.h"
#include "data/StokGrupServices.h"
#include "stock/StokDtos.h"

class TStok;
class TCariBase;

// Queries over the stock-movement lines (a product's lines, statement, last
// purchase and sale) and the card-to-card move of a product merge.
//
// Date ranges cover whole calendar days: from midnight of the first day to
// (not including) midnight after the last.
class TStokHareketService : public TServiceBase<TStokHareket, TStokHareketRepository> {
public:
    TStokHareketService();
    explicit TStokHareketService(kalmora::orm::ObjectManager &aManager);
    ~TStokHareketService() override;

    TStokHareket *FindStokHareketById(int aHarId) { return GetById(aHarId); }
    QList<TStokHareket *> GetListByStokId(int aStokId, const QDateTime &aBasTarih, const QDateTime &aBitTarih,
                                          TStokFisTipi aFisTip = sftHepsi, TStokHareketTipi aHareketTipi = shrtHepsi,
                                          TCariBase *aCari = nullptr);
    TStokHareket *GetLastHareketByStokId(int aStokId, const QDateTime &aTarih, TStokFisTipi aFisTip = sftHepsi,
                                         TStokHareketTipi aHareketTipi = shrtHepsi, TCariBase *aCari = nullptr);
    // A product's statement lines in date order, with the readable
    // description of each; the sums of the listed lines into aToplamlar
    // (its whole-product quantities are left alone). With aEnFazla only the
    // first that many lines (a window's first page; the server plans for
    // them alone).
    TOwningList<TStokEkstreHareketiDto> GetEkstreListByStokId(int aStokId, const QDateTime &aBasTarih,
                                                             const QDateTime &aBitTarih, TStokFisTipi aFisTip = sftHepsi,
                                                             TStokHareketTipi aHareketTipi = shrtHepsi,
                                                             TCariBase *aCari = nullptr,
                                                             TStokEkstreToplamlari *aToplamlar = nullptr,
                                                             int aEnFazla = 0);
    // The product's lines, latest first, with type names, document number,
    // account and number of serials.
    QList<kalmora::orm::ResultRow> GetStokHareketList(int aStokId);
    // nullptr when the product was never bought on an invoice.
    std::unique_ptr<TStokAlimBilgiDto> GetStokAlimBilgisi(int aStokId);
    // Date of the latest retail or prescription sale; invalid when none.
    QDateTime GetStokSonSatisTarihi(int aStokId);
    QList<kalmora::orm::ResultRow> GetStokHareketListTakas(TStokFisTipi aFisTip, int aFisId);
    double GetSeriHarCountByStokID(int aStokId, int aStokHarID);
    bool SeriHedefStoktaVarmi(TStok *aHedefStok, const QString &aSeriNo);
    // Moves every line, prescribed-product reference and serial row of the
    // source product to the target; a serial the target already has is
    // deleted from the source side and named in the merge report (a file in
    // aRaporKlasoru). Always true.
    bool StokKartHareketleriniDegistir(TStok *aKaynakStok, TStok *aHedefStok, bool &aSorunluSilinenSeriVar,
                                       const QString &aHedefBarkod, bool aIegmFiyat,
                                       const QString &aRaporKlasoru = QString());
    void DeleteSeriMiadById(int aSeriId);
    void DeleteSeriMiadHareketById(int aSeriMiadHareketId);

private:
    QString Kosullar(int aStokId, const QDateTime &aBasTarih, const QDateTime &aBitTarih, TStokFisTipi aFisTip,
                     TStokHareketTipi aHareketTipi, TCariBase *aCari, QVariantList &aParams) const;
};
