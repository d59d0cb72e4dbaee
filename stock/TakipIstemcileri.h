#pragma once

// What the stock documents call of the drug-tracking and device-tracking
// clients. The tracking library implements both interfaces and registers
// its factories at start-up; until then no client exists and the documents
// say so instead of notifying.

#include "common/Hook.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/UTSIslemleriDto.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class IProgress;

// Drug tracking. Each notification fills the record's results (per pack
// ItsBildirim, ResultCode, Aciklama; OperationFailed, ExceptionMsg,
// ErrorCount) and raises nothing for a remote error.
class IItsIslemleriService {
public:
    virtual ~IItsIslemleriService() = default;
    // True when the pharmacy's drug-tracking user name and password are set.
    virtual bool ITSKontrol() = 0;
    virtual void Alis_ITSOnay(TITSIslemleriDto &aDto) = 0;
    virtual void AlisIade_ITSOnay(TITSIslemleriDto &aDto) = 0;
    virtual void Satis_ITSOnay(TITSIslemleriDto &aDto) = 0;
    virtual void SatisIptal_ITSOnay(TITSIslemleriDto &aDto) = 0;
    virtual void DevirSatis_ITSOnay(TITSIslemleriDto &aDto) = 0;
    virtual void DevirIptal_ITSOnay(TITSIslemleriDto &aDto) = 0;
    // aItsTip: the deactivation reason code.
    virtual void Deaktivasyon_ITSOnay(TITSIslemleriDto &aDto, const QString &aItsTip) = 0;
    // Verification of the request's packs: their state in drug tracking
    // comes back in each item's result; nothing is notified.
    virtual void UrunDogrulama(TITSIslemleriDto &aDto) = 0;
    // Cancels the deactivation of the packs (aItsTip as given for it).
    virtual void DeaktivasyonIptal_ITSOnay(TITSIslemleriDto &aDto, const QString &aItsTip) = 0;
    // A new token for the pharmacy's account; failures go into the record.
    virtual void Login(TITSIslemleriDto &aDto) = 0;
    // Called after each answered request with the packs it answered, so that
    // the caller stores them before the next request goes out.
    using TCevapGeldi = std::function<void(TITSIslemleriDto &, const std::vector<TSeriNoItemDto *> &)>;
    virtual void SetCevapGeldi(TCevapGeldi aCevapGeldi) { (void)aCevapGeldi; }
    // Where the deactivation operations report their requests and learn of
    // a stop (between requests); nullptr: a progress window of their own.
    virtual void SetIlerleme(IProgress *aIlerleme) { (void)aIlerleme; }
};

// Device tracking: every operation answers with a new result record.
class IUTSService {
public:
    using TResult = std::unique_ptr<THareketBildirimResultDto>;
    virtual ~IUTSService() = default;
    virtual TResult AlmaBildirByUrunNumarasi(const QString &aUrunNumarasi, const QString &aLotNumarasi,
                                             const QString &aSeriNumarasi, int aAdet,
                                             const QString &aGonderenKurumKodu) = 0;
    virtual TResult AlmaBildirByEssizKimlik(const QString &aEssizKimlik, int aAdet,
                                            const QString &aGonderenKurumKodu) = 0;
    virtual TResult AlmaBildirByVermeBildirimId(const QString &aVermeBildirimId, int aAdet,
                                                const QString &aGonderenKurumKodu) = 0;
    virtual TResult TuketiciyeVermeBildirByUrunNumarasi(const QString &aUrunNumarasi, const QDate &aIslemTarihi,
                                                        const QString &aLotNumarasi, const QString &aSeriNumarasi,
                                                        int aAdet, const QString &aBedelsizNumune,
                                                        const TTuketiciBilgiDto &aTuketiciBilgiDto) = 0;
    virtual TResult TuketiciyeVermeBildirByEssizKimlik(const QString &aEssizKimlik, const QDate &aIslemTarihi,
                                                       int aAdet, const QString &aBedelsizNumune,
                                                       const TTuketiciBilgiDto &aTuketiciBilgiDto) = 0;
    virtual TResult VermeBildirByUrunNumarasi(const QString &aUrunNumarasi, const QString &aBelgeNumarasi,
                                              const QString &aKurumNumarasi, const QString &aLotNumarasi,
                                              const QString &aSeriNumarasi, int aAdet,
                                              const QString &aBedelsizNumune, const QDate &aGercekIslemTarihi) = 0;
    virtual TResult VermeBildirByEssizKimlik(const QString &aEssizKimlik, const QString &aKurumNo,
                                             const QString &aBelgeNumarasi, int aAdet) = 0;
    virtual TResult TuketicidenIadeAlmaBildirByUrunNumarasi(const QString &aUrunNumarasi,
                                                            const QString &aLotNumarasi, int aAdet) = 0;
    virtual TResult TuketicidenIadeAlmaBildirByEssizKimlik(const QString &aEssizKimlik, int aAdet) = 0;
    virtual TResult TuketicidenIadeAlmaBildirByBildirimId(const QString &aVermeBildirimId, int aAdet) = 0;
    virtual TResult IptalBildirByUrl(const QString &aBildirimId, const QString &aUrl) = 0;
    // Refuses a giving notification.
    virtual TResult AlmakIstemiyorum(const QString &aVermeBildirimId) = 0;
    // Queries; aAdet: rows per page.
    virtual std::unique_ptr<TAlimBekleyenRaporDto> AlmaBekleyenUrunler(const QString &aGonderenKurumKodu, int aAdet) = 0;
    virtual std::unique_ptr<TAskidakiUrunlerRaporDto> AskidakiUrunler(const QString &aGonderenKurumKodu,
                                                                      const QString &aUrunNumarasi,
                                                                      const QString &aLotNumarasi,
                                                                      const QString &aSeriNumarasi, int aAdet) = 0;
    virtual std::unique_ptr<TTekilUrunResultDto> TekilUrunSorgula(const QString &aUrunNumarasi,
                                                                  const QString &aLotNumarasi,
                                                                  const QString &aSeriNumarasi) = 0;
};

// The registration point of the two clients.
namespace TakipIstemcileri {
using TItsFactory = std::function<std::unique_ptr<IItsIslemleriService>()>;
using TUtsFactory = std::function<std::unique_ptr<IUTSService>()>;
inline THook<TItsFactory> ItsIslemleriServiceFactory;
inline THook<TUtsFactory> UTSServiceFactory;
// A new client, or nullptr while none is registered.
std::unique_ptr<IItsIslemleriService> NewItsIslemleriService();
// A new client; raises "İTS servisi kurulu değil!" while none is registered.
std::unique_ptr<IItsIslemleriService> KuruluItsIslemleriService();
std::unique_ptr<IUTSService> NewUTSService();
} // namespace TakipIstemcileri

// The windows that show tracking outcomes, installed by the tracking
// windows' library; the document windows and their services call them here.
namespace TakipSonuclari {
// The packs of a notification that came back with a result text, for the
// user to see, save or record as out of stock (modal). aOwner: the calling
// window (its class decides the commands offered), or nullptr.
using TItsSonucPenceresi = std::function<void(QObject *aOwner, TITSIslemleriDto &aDto)>;
inline THook<TItsSonucPenceresi> ItsSonucPenceresi;
// The giving notifications a rejected receipt offered: the one the user
// picked, or empty when he picked none.
using TUtsAlmaBildirimSecimi = std::function<QString(QObject *aOwner, THareketBildirimResultDto &aSonuc)>;
inline THook<TUtsAlmaBildirimSecimi> UtsAlmaBildirimSecimi;

// Opens the result window when the notification went through but packs
// were refused (no communication failure, ErrorCount above 0). True when
// it was shown; false when there was nothing to show or no window is
// installed.
bool ItsSonucunuGoster(QObject *aOwner, TITSIslemleriDto &aDto);
// The picked giving notification's id; empty without a window installed.
QString UtsAlmaBildirimiSec(QObject *aOwner, THareketBildirimResultDto &aSonuc);
} // namespace TakipSonuclari
