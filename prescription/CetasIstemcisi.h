#pragma once

// Cetas, the association's prescription system for prisoners: the records
// its client reads and writes, the client as the prescription windows and
// the invoice windows see it, and its registration point. The client itself
// lives in the channels' library (sgk) and is installed by the wiring; until
// then no client exists and the Cetas commands say so.
//
// Results: Status 1 is success; Aciklama carries the service's text or the
// failure's. 123456 is "no status or the exchange failed".

#include "common/Hook.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

inline constexpr int CetasDurumOkunamadi = 123456;

struct TRespBaseDto {
    int Status = 0;
    QString Aciklama;
};

struct TRespAuthenticateDto : TRespBaseDto {
    int EczaciId = 0;
    QString EczaciTckn, Ad, Soyad, Email;
    QString Parola; // kept in the record only: never stored, logged or shown
    double Iskonto = 0;
    QString CezaEvleri;
    QString Token;
    int Durum = 0;
};

struct TRespHukumluHakSahipligiDto : TRespBaseDto {
    QString TCKimlik, HukumluAd, HukumluSoyad, CezaEvi, Il, Ilce;
    int CezaEviId = 0; // the prison's Cetas id
    bool HakEdis = false;
};

struct TRespHukumluIlacHakedisDto : TRespBaseDto {
    QString TCKimlik, Barkod;
    int CezaEviId = 0, HakedisKod = 0;
    bool HakEdis = false; // the drug may be given
};

struct TRespUrunBilgisiDto : TRespBaseDto {
    QString Barkod, Adi, FiyatDetay, EsDegerKodu, OdenmeDurumu;
    double KamuOdenen = 0, Psf = 0, FiyatFarki = 0;
};

struct TRespReceteKaydetDto : TRespBaseDto {
    int ReceteId = 0; // Cetas's prescription id
    bool ReceteKayit = false, ReceteKontrol = false, ReceteIlacKayit = false, ReceteKarekodKayit = false,
         ReceteKayitSilme = false;
    QString SilmeAciklama;
};

struct TRespKarekodsuzUrunDto : TRespBaseDto {
    QStringList BarkodList;
};

struct TRespReceteIlacDto {
    int ReceteId = 0, Adet = 0, Periyot = 0, DozAdet = 0, FormTip = 0, FormMiktar = 0, Kdv = 0;
    QString Barkod, PeriyotTipi, EsDegerKod;
    double DozMiktar = 0, Psf = 0, Kdv2 = 0, FiyatFarki = 0, FiyatFarkiToplam = 0, Iskonto = 0, Iskontolu = 0,
           Odenen = 0;
    QDate AlimTarihi, BitisTarihi;
};

struct TRespReceteKarekodDto {
    int ReceteId = 0;
    QString Karekod, ItsYanitKodu, ITSBildirimID, ITSYanit, BildirimSekli;
};

// A prescription as Cetas holds it, with the amounts it settled.
struct TRespReceteDto : TRespBaseDto {
    int ReceteId = 0;
    QString CezaeviAdi;
    QDate ReceteTarih;
    QString HekimAdSoyad, Kurum;
    bool FaturaDurum = false, ReceteRapor = false;
    double Tutar = 0, ToplamKamuOdenen = 0, ToplamIskontoDusmus = 0, ToplamIskontoKdvDusmus = 0, ToplamIskonto = 0,
           ToplamKdv = 0, ToplamFiyatFarki = 0;
    std::vector<TRespReceteIlacDto> ReceteIlacDtoList;
    std::vector<TRespReceteKarekodDto> ReceteKarekodDtoList;
};

struct TRespReceteListesiDto : TRespBaseDto {
    std::vector<TRespReceteDto> ReceteList;
};

struct TRespReceteFaturaListesiItemDto {
    QString HukumluAdSoyad, HukumluTc;
    int ReceteId = 0;  // Cetas's id
    QString ReceteNo;  // the Medula transaction number
    QDate ReceteTarih;
    double ToplamFiyatFarki = 0, ToplamIskonto = 0, ToplamIskontoDusmus = 0, ToplamIskontoKdvDusmus = 0,
           ToplamKamuOdenen = 0, ToplamKdv = 0;
    bool IsExists = false; // set by the comparison with the pharmacy's own list
};

struct TRespReceteFaturaListesiDto : TRespBaseDto {
    std::vector<TRespReceteFaturaListesiItemDto> ReceteList;
};

struct TRespCezaeviItemDto {
    int Id = 0; // the prison's Cetas id
    QString Adi;
};

struct TRespCezaeviDto : TRespBaseDto {
    std::vector<TRespCezaeviItemDto> CezaeviList;
};

struct TRespFaturaKayitDto : TRespBaseDto {
    int FaturaId = 0; // Cetas's invoice id
    bool FaturaKayit = false, FaturaReceteKayit = false, FaturaTutarKayit = false, FaturaSilme = false;
    QString FaturaSilmeAciklama;
};

struct TRespFaturaItemDto {
    int FaturaId = 0;
    QDate FaturaTarih;
    QString Aciklama, CezaeviAdi;
    bool Onay = false;
    int OnayDurum = 0; // approval state at Cetas
    double ToplamFiyatFarki = 0, ToplamIskonto = 0, ToplamIskontoKdvDusmus = 0, ToplamKdv = 0, ToplamFaturaTutar = 0;
    int ReceteSayisi = 0;
    double ToplamHizmetKdv = 0, ToplamHizmet = 0, Kdv10 = 0, Kdv20 = 0;
};

struct TRespFaturaToplamListesiDto : TRespBaseDto {
    std::vector<TRespFaturaItemDto> FaturaList;
};

struct TRespGetFaturaDto : TRespBaseDto {
    TRespFaturaItemDto Fatura;
};

struct TRespFaturaToplamOnizlemeItemDto {
    int ReceteId = 0;
    double ToplamKamuOdenen = 0, ToplamIskontoDusmus = 0, ToplamIskontoKdvDusmus = 0, ToplamIskonto = 0,
           ToplamKdv = 0, ToplamFiyatFarki = 0, ToplamTutar = 0;
};

struct TRespFaturaToplamOnizlemeDto : TRespBaseDto {
    std::vector<TRespFaturaToplamOnizlemeItemDto> ReceteList;
};

struct TRespReceteToplamBilgisiDto : TRespBaseDto {
    double Iskonto = 0, FiyatFarki = 0, EczaciIskonto = 0, Kdv = 0, KdvHaricToplamTutar = 0, Toplam = 0;
};

// ---- requests -------------------------------------------------------------

struct TReqReceteKarekodDto {
    QString Karekod, ItsYanitKodu, ITSBildirimID, ITSYanit, BildirimSekli;
    bool KontrolEdildi = false;
};

struct TReqReceteIlacDto {
    QString Barkod, ReceteBarkod, PeriyotTipi; // "GUN", "HAFTA", "AY", "YIL"
    int Adet = 0, Periyot = 0, DozAdeti = 0, PeriyotTipId = 0;
    double DozMiktari = 0;
    std::vector<TReqReceteKarekodDto> ReceteKarekodDtoList;
};

struct TReqReceteDto {
    int OtomasyonId = 0;
    QString ReceteNo, HekimAdSoyad, Kurum, Tckn;
    QDateTime ReceteTarih;
    bool Rapor = false;
    std::vector<TReqReceteIlacDto> ReceteIlacDtoList;
};

// What the magistral-code window is given.
struct TCetasMajistralDto {
    QString TcKimlik, HastaAdSoyad, KurumAdi;
    QDate ReceteTarihi;
};

// ---- the client -----------------------------------------------------------

// Every call is synchronous and waits for the service: call it off the GUI
// thread (the windows run it as a job). It raises only when the account is
// not configured (or the call is made on the GUI thread); every answer of
// the service, and every failed exchange, comes back in the result record.
class ICetasService {
public:
    virtual ~ICetasService() = default;

    virtual std::unique_ptr<TRespAuthenticateDto> Authenticate() = 0;
    virtual std::unique_ptr<TRespHukumluHakSahipligiDto> HukumluHakSahipligi(const QString &aTckn,
                                                                             const QString &aBarkod) = 0;
    virtual std::unique_ptr<TRespHukumluIlacHakedisDto> HukumluIlacHakedis(const QString &aTckn,
                                                                           const QString &aBarkod) = 0;
    virtual std::unique_ptr<TRespUrunBilgisiDto> GetUrunBilgisi(const QString &aBarkod) = 0;
    virtual std::unique_ptr<TRespKarekodsuzUrunDto> GetKarekodsuzUrunList() = 0;
    virtual std::unique_ptr<TRespCezaeviDto> GetCalisilanCezaeviList() = 0;
    virtual std::unique_ptr<TRespCezaeviDto> GetSozlesmeliCezaeviList() = 0;
    virtual std::unique_ptr<TRespReceteKaydetDto> ReceteKaydet(const TReqReceteDto &aCetasReceteDto) = 0;
    virtual std::unique_ptr<TRespReceteKaydetDto> MajistralReceteKaydet(const TReqReceteDto &aCetasReceteDto,
                                                                        const QString &aKod) = 0;
    virtual std::unique_ptr<TRespReceteDto> ReceteSorgu(int aReceteId) = 0;
    virtual std::unique_ptr<TRespReceteListesiDto> ReceteListesi(const QDate &aStartDate, const QDate &aEndDate) = 0;
    virtual std::unique_ptr<TRespReceteFaturaListesiDto> ReceteFaturaListesi(const QDate &aStartDate,
                                                                             const QDate &aEndDate,
                                                                             int aCezaeviId) = 0;
    virtual std::unique_ptr<TRespReceteToplamBilgisiDto> ReceteToplamBilgisi(int aReceteId) = 0;
    virtual std::unique_ptr<TRespBaseDto> ReceteSil(int aReceteId) = 0;
    virtual std::unique_ptr<TRespFaturaKayitDto> FaturaKayit(const QList<int> &aReceteIdList, int aCezaeviId) = 0;
    virtual std::unique_ptr<TRespFaturaToplamOnizlemeDto> FaturaToplamOnizleme(const QList<int> &aReceteIdList,
                                                                               int aCezaeviId) = 0;
    virtual std::unique_ptr<TRespFaturaToplamListesiDto> FaturaListesi(const QDate &aStartDate, const QDate &aEndDate,
                                                                       int aCezaeviId) = 0;
    virtual std::unique_ptr<TRespBaseDto> FaturaSil(int aFaturaId) = 0;
    virtual std::unique_ptr<TRespGetFaturaDto> GetFaturaById(int aFaturaId, const QDate &aStartDate,
                                                             const QDate &aEndDate, int aCezaeviId) = 0;
};

namespace CetasIstemcisi {
// Makes a client for the calling thread (its own connection for the
// pharmacy parameters); installed by the wiring.
using TFactory = std::function<std::unique_ptr<ICetasService>()>;
inline THook<TFactory> Factory;
// A new client, or nullptr while none is installed.
std::unique_ptr<ICetasService> New();
// A new client; raises "CETAS servisi kurulu değil!" while none is installed.
std::unique_ptr<ICetasService> Kurulu();
// True when the staff password typed matches the program setting (a
// setting left empty matches nothing). Installed by the wiring.
using TPersonelSifresiDenetle = std::function<bool(const QString &aSifre)>;
inline THook<TPersonelSifresiDenetle> PersonelSifresiDenetle;
} // namespace CetasIstemcisi
