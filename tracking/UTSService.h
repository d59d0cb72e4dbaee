/*
 * Declares the client behind the IUTSService interface together with the settings and environment
 * it runs on. The environment is handed over once at construction and supplies a loader; each
 * operation calls it for a fresh set of settings and passes that set down through the private
 * methods. Replacing the loader, the certificates or the limits therefore changes the client's
 * surroundings without touching the operations.
 */
#pragma once

// The device-tracking (ÜTS) client: flat JSON objects of string values over
// HTTPS, the pharmacy's token in the header "utsToken". Every operation
// raises a plain exception for a missing setting or argument, an
// "errorCode" answer, a refusal by HTTP status, an unreadable answer and a
// transport failure; the service's business outcome comes back as messages.

#include "stock/TakipIstemcileri.h"

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <functional>

class QJsonObject;
class QJsonValue;

// One operation's snapshot of the settings. Members may be empty: the token is checked when the
// snapshot is loaded, BaseUrl when a request is sent, and the other addresses only by some of the
// operations that use them.
struct TUtsAyarlari {
    // The token goes into the request header, and BaseUrl is the base that goes with each of the
    // addresses below.
    QString UTSToken, BaseUrl;
    // The calls by product number and by unique identifier have separate addresses, so setting one
    // of a pair does not enable the other.
    QString VermeBildirim, VermeBildirimEssizKimlik, AlmaBildirim, AlmaBildirimEssizKimlik;
    QString TuketiciyeVermeBildirim, TuketiciyeVermeBildirimEssizKimlik;
    QString TuketicidenIadeAlmaBildirim, TuketicidenIadeAlmaBildirimEssizKimlik, AlmakIstemiyorum;
    QString AlmaBekleyenUrunSorgulama, AskidakiUrunSorgulama, TekilUrunSorgulama;
};

// What the client takes from its surroundings. A caller may fill it by hand, with its own loader
// and certificates, in place of Program.
struct TUtsOrtami {
    // Reloaded at the start of every operation, so a token changed on
    // another workstation is seen.
    std::function<TUtsAyarlari()> AyarlariYukle;
    // Handed on with each request; the list is empty unless the creator of the environment fills
    // it.
    QList<QSslCertificate> GuvenilenSertifikalar;
    // In milliseconds, so 60000 is one minute. It is given to each request and not to the
    // operation as a whole, so a query of many pages can take far longer.
    int ZamanAsimiMs = 60000;
    // A paged query stops after this many pages.
    int SayfaSiniri = 1000;

    // The environment that reads the pharmacy's stored parameters; the service's constructor uses
    // it when none is given.
    static TUtsOrtami Program();
};

class TUTSService : public IUTSService {
public:
    // AyarlariYukle must be set in the environment passed in: every operation calls it without a
    // test, and an empty std::function raises std::bad_function_call.
    explicit TUTSService(TUtsOrtami aOrtam = TUtsOrtami::Program());

    TResult VermeBildirByUrunNumarasi(const QString &aUrunNumarasi, const QString &aBelgeNumarasi,
                                      const QString &aKurumNumarasi, const QString &aLotNumarasi,
                                      const QString &aSeriNumarasi, int aAdet, const QString &aBedelsizNumune,
                                      const QDate &aGercekIslemTarihi) override;
    TResult VermeBildirByEssizKimlik(const QString &aEssizKimlik, const QString &aKurumNo,
                                     const QString &aBelgeNumarasi, int aAdet) override;
    TResult AlmaBildirByUrunNumarasi(const QString &aUrunNumarasi, const QString &aLotNumarasi,
                                     const QString &aSeriNumarasi, int aAdet,
                                     const QString &aGonderenKurumKodu) override;
    TResult AlmaBildirByEssizKimlik(const QString &aEssizKimlik, int aAdet, const QString &aGonderenKurumKodu) override;
    TResult AlmaBildirByVermeBildirimId(const QString &aVermeBildirimId, int aAdet,
                                        const QString &aGonderenKurumKodu) override;
    TResult AlmakIstemiyorum(const QString &aVermeBildirimId) override;
    TResult TuketiciyeVermeBildirByUrunNumarasi(const QString &aUrunNumarasi, const QDate &aIslemTarihi,
                                                const QString &aLotNumarasi, const QString &aSeriNumarasi, int aAdet,
                                                const QString &aBedelsizNumune,
                                                const TTuketiciBilgiDto &aTuketiciBilgiDto) override;
    TResult TuketiciyeVermeBildirByEssizKimlik(const QString &aEssizKimlik, const QDate &aIslemTarihi, int aAdet,
                                               const QString &aBedelsizNumune,
                                               const TTuketiciBilgiDto &aTuketiciBilgiDto) override;
    TResult TuketicidenIadeAlmaBildirByUrunNumarasi(const QString &aUrunNumarasi, const QString &aLotNumarasi,
                                                    int aAdet) override;
    TResult TuketicidenIadeAlmaBildirByEssizKimlik(const QString &aEssizKimlik, int aAdet) override;
    TResult TuketicidenIadeAlmaBildirByBildirimId(const QString &aVermeBildirimId, int aAdet) override;
    // The one notification whose address is an argument, so the caller must know which cancelling
    // address fits the notification.
    TResult IptalBildirByUrl(const QString &aBildirimId, const QString &aUrl) override;
    // Both list queries return what they have when they stop early and say so in the messages, so
    // a caller should show MSJList before treating the list as complete.
    std::unique_ptr<TAlimBekleyenRaporDto> AlmaBekleyenUrunler(const QString &aGonderenKurumKodu, int aAdet) override;
    std::unique_ptr<TAskidakiUrunlerRaporDto> AskidakiUrunler(const QString &aGonderenKurumKodu,
                                                              const QString &aUrunNumarasi, const QString &aLotNumarasi,
                                                              const QString &aSeriNumarasi, int aAdet) override;
    std::unique_ptr<TTekilUrunResultDto> TekilUrunSorgula(const QString &aUrunNumarasi, const QString &aLotNumarasi,
                                                          const QString &aSeriNumarasi) override;

    // The message kind of a reply's "TIP"; an unknown kind is a warning.
    static TUtsMesajTipi MesajTipi(const QString &aTip);

private:
    // Declared here and defined in the source file, so the form of the request bodies can change
    // without touching the users of this header.
    class TGovde;
    QJsonObject Gonder(const TUtsAyarlari &aAyarlar, const QString &aKaynak, const QByteArray &aGovde);
    TResult Hareket(const TUtsAyarlari &aAyarlar, const QString &aKaynak, const QByteArray &aGovde);
    // The definition stands in the source file, so the template can be used only there; that is
    // enough because it is private.
    template <class R>
    std::unique_ptr<R> Sayfali(const TUtsAyarlari &aAyarlar, const QString &aKaynak,
                               const std::function<void(TGovde &)> &aGovde,
                               const std::function<void(R &, const QJsonObject &)> &aSatir);
    // aTokenYokMesaji is the UTF-8 text for a missing token; null selects the default wording.
    TUtsAyarlari Ayarlar(const char *aTokenYokMesaji = nullptr);

    TUtsOrtami FOrtam;
};
