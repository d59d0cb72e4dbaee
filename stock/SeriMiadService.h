/*
 * Splits the questions about a product's serial rows in two: those on the rows themselves are
 * declared here as queries, while the last movement and the movement list of one serial are
 * forwarded inline to a movement service held as a member. The forwards use that member unchecked,
 * so both constructors have to leave it set before they can be called. Two of the product lists
 * are also offered as typed cursors.
 */
#pragma once

#include "data/SeriMiadRepository.h"
#include "data/ServiceBase.h"
#include "data/StokGrupServices.h"
#include "stock/SeriMiadHareketService.h"
#include "stock/StokDtos.h"

#include <memory>

// The serial, lot and expiry rows of the products: look-ups, the packs on
// hand, lot numbering and the movement questions. Their states are written
// by the stock-voucher service; this service writes nothing but deletions.
class TSeriMiadService : public TServiceBase<TSeriMiad, TSeriMiadRepository> {
public:
    TSeriMiadService();
    // explicit keeps an ObjectManager from being turned silently into a service where one is
    // expected.
    explicit TSeriMiadService(kalmora::orm::ObjectManager &aManager);
    ~TSeriMiadService() override;

    TSeriMiad *FindSeriByStokIdSeriNo(int aStokId, const QString &aSeriNo);
    // The earliest expiry after today (only packs on hand with the flag).
    TSeriMiad *GetEnYakinMiad(int aStokId, bool aSadeceEldeOlanlar);
    QList<TSeriMiad *> GetEldekilerListByStokId(int aStokId);
    kalmora::orm::TypedCursor<TSeriMiad> GetEldekilerListByStokIdAsCursor(int aStokId);
    int GetEldekiSeriSayisi(int aStokId);
    int GetEldekiTumSeriSayisi();
    QList<TSeriMiad *> GetTumEldekilerListByHareketBolum(TStokFisTipi aSonHareketBolumu);
    QList<TSeriMiad *> GetPerakendedenCikanlarListByStokId(int aStokId);
    kalmora::orm::TypedCursor<TSeriMiad> GetPerakendedenCikanlarListByStokIdAsCursor(int aStokId);
    TOwningList<TTopluGirisDto> GetGeciciLotlar(int aStokId, const QString &aLotNo);
    TOwningList<TTopluCikisDto> GetEldekiLotlarByStokId(int aStokId);
    double GetEldekiOlusturulanLotSayisi(int aStokId, const QString &aLotNo);
    // Highest and lowest running number of the lot's generated serials; 0 for none.
    int GetSonSeriNumarasi(int aStokId, const QString &aLotNo, const QString &aSeperator,
                           TSeriMiadDurumTipi aSonDurumu);
    int GetIlkSeriNumarasi(int aStokId, const QString &aLotNo, const QString &aSeperator,
                           TSeriMiadDurumTipi aSonDurumu);
    bool IsMiadiDolacakUrunlerAy(int aAy, bool isBorcIlac);

    bool IsHareketExists(int aSeriMiadId);
    bool IsHareketExistsOtherThanThis(int aSeriMiadId, int aSeriMiadHareketId);
    bool IsSerininBuHarekettenSonraHareketiVarMi(int aSeriMiadId, int aSeriMiadHareketId);

    TSeriMiadHareket *GetSonHareket(int aSeriMiadId) { return FSeriMiadHareketService->GetSonHareket(aSeriMiadId); }
    // The answer comes back through the two reference arguments. Nothing is set here, so what they
    // hold for a serial without movements is settled by the movement service.
    void GetSonHareketBolumu(int aSeriMiadId, TStokFisTipi &aSonHareketFisTipi, TStokHareketTipi &aSonHareketHareketTipi)
    {
        FSeriMiadHareketService->GetSonHareketBolumu(aSeriMiadId, aSonHareketFisTipi, aSonHareketHareketTipi);
    }
    // aSeriId is the id of the serial row, the same key the neighbouring calls name aSeriMiadId,
    // not the serial number printed on the pack.
    QList<TSeriMiadHareket *> GetHareketListBySeriId(int aSeriId)
    {
        return FSeriMiadHareketService->GetListBySeriMiadId(aSeriId);
    }
    QList<TSeriMiadHareket *> GetSonHareketListByStokId(int aStokId, TStokFisTipi aStokFisTipi,
                                                        TSeriMiadDurumTipi aSeriSonDurumu);
    QString GetSonHareketBilgisi(int aSeriMiadId, const QString &aMsg);

    void DeleteSeriMiadById(int aSeriMiadId);

private:
    // Takes the arguments of GetSonSeriNumarasi and GetIlkSeriNumarasi with a function text in
    // front.
    int SeriNumarasi(const QString &aFonksiyon, int aStokId, const QString &aLotNo, const QString &aSeperator,
                     TSeriMiadDurumTipi aSonDurumu);
    int Say(const QString &aSql, const QVariantList &aParams);

    // Owned by this service and destroyed with it. The inline forwards above call its methods, so
    // this header needs its full definition and a forward declaration would not do.
    std::unique_ptr<TSeriMiadHareketService> FSeriMiadHareketService;
};
