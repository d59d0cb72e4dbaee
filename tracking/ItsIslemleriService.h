#pragma once

// The drug-tracking (İTS) client: REST/JSON over HTTPS with a bearer token
// shared by the pharmacy's workstations through the parameters. Remote and
// transport errors never raise: they go into the record (OperationFailed,
// ExceptionMsg, ErrorCount) and the packs (ResultCode, Aciklama, ItsBildirim,
// Cevaplandi).

#include "stock/TakipIstemcileri.h"
#include "tracking/TakipHttp.h"

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <functional>

// What the client reads of the pharmacy parameters.
struct TItsAyarlari {
    QString UserName, Password, GLN, EID;
    QString ItsBaseUrl, ItsLoginUrl, ItsToken;
    QString Dogrulama, Alis, AlisIade, Satis, SatisIade, Devir, DevirIptal, Deaktivasyon, DeaktivasyonIptal;
};

// Where the client gets its settings and keeps its token.
struct TItsOrtami {
    // Reloaded at the start of every operation: a token or address changed
    // on another workstation is seen.
    std::function<TItsAyarlari()> AyarlariYukle;
    // Stores a new token for all workstations.
    std::function<void(const QString &)> TokenKaydet;
    // Trusted beside the system's authorities (the tests' own).
    QList<QSslCertificate> GuvenilenSertifikalar;
    // Bounds each request, connection included.
    int ZamanAsimiMs = 60000;
    // Used when ItsBaseUrl is blank: the program setting "ItsVarsayilanAdres"
    // (the service's public address); nothing is sent while both are empty.
    QString VarsayilanAdres;

    // The program's: the cached pharmacy parameters and their table.
    static TItsOrtami Program();
    // The same parameters read and written on a connection of the calling
    // thread's own, made at the first need from the stored connection
    // settings: for work on a worker thread (the day-end notification).
    static TItsOrtami KendiBaglantisiyla();
};

class TItsIslemleriService : public IItsIslemleriService {
public:
    static constexpr int ParcaBoyu = 200;
    static constexpr int DeaktivasyonParcaBoyu = 400;

    explicit TItsIslemleriService(TItsOrtami aOrtam = TItsOrtami::Program());

    bool ITSKontrol() override;
    void Login(TITSIslemleriDto &aDto) override;
    void UrunDogrulama(TITSIslemleriDto &aDto) override;
    void Alis_ITSOnay(TITSIslemleriDto &aDto) override;
    void AlisIade_ITSOnay(TITSIslemleriDto &aDto) override;
    void Satis_ITSOnay(TITSIslemleriDto &aDto) override;
    void SatisIptal_ITSOnay(TITSIslemleriDto &aDto) override;
    void DevirSatis_ITSOnay(TITSIslemleriDto &aDto) override;
    void DevirIptal_ITSOnay(TITSIslemleriDto &aDto) override;
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &aDto, const QString &aItsTip) override;
    void DeaktivasyonIptal_ITSOnay(TITSIslemleriDto &aDto, const QString &aItsTip) override;
    void SetCevapGeldi(TCevapGeldi aCevapGeldi) override { FCevapGeldi = std::move(aCevapGeldi); }
    void SetIlerleme(IProgress *aIlerleme) override { FIlerleme = aIlerleme; }

    // The text of a pack a stopped deactivation did not send.
    static QString DurdurulduMetni() { return QStringLiteral("Gönderilmedi: işlem durduruldu."); }

    // The 14-digit GTIN of a barcode (zeros in front); sent and matched alike.
    static QString Gtin(const QString &aBarkod);

    enum class TIslem { Dogrulama, Alis, AlisIade, Satis, SatisIptal, DevirSatis, DevirIptal, Deaktivasyon, DeaktivasyonIptal };

private:
    void Calistir(TIslem aIslem, TITSIslemleriDto &aDto, const QString &aItsTip);
    Takip::TCevap Gonder(const TItsAyarlari &aAyarlar, const QString &aKaynak, const QByteArray &aGovde, bool aYetkili);
    void Hata(TITSIslemleriDto &aDto, const QString &aMesaj);

    TItsOrtami FOrtam;
    TCevapGeldi FCevapGeldi;
    IProgress *FIlerleme = nullptr;
};
