#pragma once

// The bridges of a stock document to drug tracking, device tracking and the
// cash register: which tracking operation a document type calls, the
// request records built from the document's lines and serial movements, the
// results stored back on the movements, the receipt record of a sale and
// the cash-register state written back to the document and its lines.
//
// The stock-voucher service owns one (its IStokFisKoprusu) and forwards its
// tracking and cash-register operations to it. Tracking results are written to the movements as soon as they are
// known, in a transaction of their own on the service's own connection: a
// notification that the remote system accepted stays recorded even when the
// document save that follows fails.

#include "common/ApplicationConsts.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokFisService.h"
#include "stock/OkcXmlDto.h"
#include "stock/TakipIstemcileri.h"
#include "stock/UTSIslemleriDto.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TCariBase;
class TStokFis;
class TSeriMiadHareket;

namespace kalmora::orm {
class Connection;
class ObjectManager;
} // namespace kalmora::orm

class TStokFisKoprusu : public IStokFisKoprusu {
public:
    // What the owning service gives the bridge.
    struct TBaglam {
        // The current document (the service's Entity); nullptr for none.
        std::function<TStokFis *()> Entity;
        // Saves the current document (the service's Save).
        std::function<void()> Save;
    };

    // The service's own connection, apart from the object manager's; asked
    // for only when a result is stored.
    using TBaglantiSaglayici = std::function<kalmora::orm::Connection &()>;

    // aManager: the service's object manager. The clients come from the
    // registered factories unless given.
    TStokFisKoprusu(kalmora::orm::ObjectManager &aManager, TBaglantiSaglayici aKendiBaglantisi, TBaglam aBaglam,
                    std::unique_ptr<IItsIslemleriService> aItsIslemleriService = TakipIstemcileri::NewItsIslemleriService(),
                    std::unique_ptr<IUTSService> aUtsService = TakipIstemcileri::NewUTSService());
    ~TStokFisKoprusu() override;
    TStokFisKoprusu(const TStokFisKoprusu &) = delete;
    TStokFisKoprusu &operator=(const TStokFisKoprusu &) = delete;

    IItsIslemleriService *ItsIslemleriService() const { return FItsIslemleriService.get(); }
    IUTSService *UtsService() const { return FUtsService.get(); }

    // The service's calls: the same operations on the document it hands over.
    bool CanDeleteSeriMiad(TStokFis &aFis, const QList<TSeriMiadHareket *> &aHareketler) override;
    void ItsOnayBildir(TStokFis &aFis, TITSIslemleriDto &aDto, const QString &aItsTip) override;
    void UtsBildir(TStokFis &aFis, TUTSIslemleriDto &aDto, bool aIsIptal) override;

    // --- drug tracking ---------------------------------------------------------
    // Notifies the packs by the document type (aItsTip: wastage reason, "40"
    // when empty); the results go into the record and onto the movements.
    void ItsOnayBildir(TITSIslemleriDto &aITSIslemleriDto, const QString &aItsTip);
    // Cancels the packs' notifications by the document type.
    void ItsIptalBildir(TITSIslemleriDto &aITSIslemleriDto);
    // Asks drug tracking about the request's packs (nothing is notified or
    // stored); without credentials the request is marked failed.
    void UrunDogrulama(TITSIslemleriDto &aITSIslemleriDto);
    // The drug-tracking GLN of a counterparty card: an account's or an
    // institution's; empty for other cards and none.
    static QString CariGlnNo(TCariBase *aCari);
    // Cancels the notifications of movements about to be removed; true when
    // every notified one could be cancelled (or none was notified).
    bool CanDeleteSeriMiad(const QList<TSeriMiadHareket *> &aSeriMiadHareketleri);
    // Marks movements notified or not and saves the document. aTip 0: the
    // movement of that transient id, 1: every movement of its line, 2: every
    // movement of the lines of direction aHareketTipi (shrtHepsi: all lines).
    void UpdateItsBildirim(bool aDurum, int aTip, const QString &aSeriMiadHareketiTransientId,
                           TStokHareketTipi aHareketTipi);
    // The same by direct SQL (aTip 0 by movement, 1 by line, 2 by document).
    void UpdateItsBildirimWithSql(bool aDurum, int aTip, int aStokFisId, int aStokHareketId, int aSeriMiadHareketId);
    void UpdateItsBildirimByStokFisId(bool aDurum, int aStokFisId);
    void UpdateItsBildirimByStokHareketId(bool aDurum, int aStokHareketId);
    void UpdateItsBildirimBySeriMiadHareketId(bool aDurum, int aSeriMiadHareketId);

    // --- device tracking -------------------------------------------------------
    // The request of the current document: one item per single device, one
    // per lot of generated serials with its number of units.
    std::unique_ptr<TUTSIslemleriDto> GetUtsIslemleriDto(bool aIsIptal);
    // Notifies (or cancels) each item; results into the record and onto the
    // movements. A cancel on a purchase invoice is refused. A swap notifies
    // the side the request names (TakasTipi): the given side gives to the
    // counterparty, the received side receives from it; each item's lot
    // stands only for its own line.
    void UtsBildir(TUTSIslemleriDto &aUTSIslemleriDto, bool aIsIptal);
    // Generated serials of a lot on the current document not yet notified
    // (aIsIptal false) or notified (true); 0 filters are not applied.
    int GetOlusturulanLotSayisi(int aStokId, const QString &aLotNo, int aStokHareketId,
                                TStokHareketTipi aStokHareketTipi, bool aIsIptal);
    QList<int> GetSeriMiadHareketIdList(const QString &aLotNumarasi, TStokHareketTipi aStokHareketTipi,
                                        int aStokHareketId);
    // The distinct device-tracking notification ids on the current document.
    QStringList GetFistekiUtsBildirimIdList();

    // --- cash register ---------------------------------------------------------
    std::unique_ptr<TOkcXmlDto> PrepareOkcXmlDto(TStokFis *aStokFis);
    // The state of a sale and, with it, whether its lines count in stock.
    void UpdateOkcStateById(int aStokFisId, TOkcState aOkcState);

private:
    struct TSonuc;
    class TBelgeKapsami;
    TStokFis *Belge() const;
    void BelgeyiKaydet();
    // Stores the packs that the service answered; the others keep what the
    // movements hold.
    void ItsSonuclariniYaz(const TITSIslemleriDto &aDto, const std::vector<TSeriNoItemDto *> &aCevaplananlar);
    // The drug-tracking client when it has credentials; otherwise the record
    // is marked failed with the missing-credentials text and null returned.
    IItsIslemleriService *ItsIstemcisi(TITSIslemleriDto &aDto);
    // One drug-tracking call of a document operation.
    using TItsCagrisi = std::function<void(IItsIslemleriService &, TITSIslemleriDto &)>;
    // The calls aCagrilar picks for the current document's type (none: the
    // type has no such operation), each one's results stored as soon as it
    // answered; the document is saved when none failed.
    void ItsBelgeIslemi(TITSIslemleriDto &aDto, const std::function<QList<TItsCagrisi>(TStokFis &)> &aCagrilar);
    void SonuclariKaydet(const QList<TSonuc> &aSonuclar);
    void UtsSonucunuIsle(TUTSIslemleriDto &aDto, TSeriItemsDto &aItem, THareketBildirimResultDto &aResult,
                         bool aIsIptal);
    QList<int> LotHareketleri(const TSeriItemsDto &aItem, bool aIsIptal);
    TSeriMiadHareket *BelgedekiHareket(int aId) const;
    TSeriMiadHareket *BelgedekiHareketByTransientId(const QString &aTransientId) const;
    void BelgeHareketleriniYenile();
    void GosterItsIptalSonucu(const TITSIslemleriDto &aDto);

    kalmora::orm::ObjectManager &FManager;
    TBaglantiSaglayici FKendiBaglantisi;
    TBaglam FBaglam;
    TStokFis *FIslenenFis = nullptr; // the document the service handed over, during its call
    std::unique_ptr<IItsIslemleriService> FItsIslemleriService;
    std::unique_ptr<IUTSService> FUtsService;
};
