#pragma once

// The message types of the social-security institution's pharmacy
// stock-operations service ("eczaneStokIslemleriWS", operation
// gunlukStokBilgisiSorgulama), document/literal on the common SOAP carrier.
// A member marked optional by the service is a std::optional: assigning it
// is its "specified" flag, only a set member is written, and a member read
// from an answer is set. Other members are always written.

#include "common/SoapIstemci.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TXmlDugum;
class QXmlStreamWriter;

struct stokBilgisiSorgulamaDVO {
    std::optional<QString> receteSonIslemTarihi;
    int eczaneKodu = 0;
};

struct receteStokDVO {
    std::optional<QString> receteNo, receteTarihi, ilacAlimTarihi;
    int kapsamTuru = 0;
    int receteTuru = 0;
    std::optional<QString> karekodVar, siraliDagitimRecetesi;
    double eczaneIndirimTutari = 0, ilacKatilimPayiTutari = 0, toplamTutar = 0, odenecekTutar = 0;
};

struct receteIlacStokDVO {
    std::optional<QString> receteNo;
    qint64 barkod = 0;
    int adet = 0;
    std::optional<QString> raporlu;
    double toplamTutar = 0;
    std::optional<QString> ilacAdi;
};

struct receteMajistralIlacStokDVO {
    std::optional<QString> receteNo, raporlu;
    double genelTutar = 0;
};

struct receteSilinenStokDVO {
    std::optional<QString> receteNo;
};

struct receteKarekodStokDVO {
    std::optional<QString> receteNo;
    qint64 gtin = 0;
    std::optional<QString> sn, bn, xd;
};

struct stokBilgisiSorgulamaCevapDVO {
    std::optional<QString> sonucKodu, sonucMesaji, uyariMesaji;
    std::optional<std::vector<receteStokDVO>> receteListesi;
    std::optional<std::vector<receteIlacStokDVO>> receteIlacListesi;
    std::optional<std::vector<receteMajistralIlacStokDVO>> receteMajistralIlacListesi;
    std::optional<std::vector<receteSilinenStokDVO>> receteSilinenListesi;
    std::optional<std::vector<receteKarekodStokDVO>> receteKarekodListesi;
};

// The service's interface (EczaneStokIslemleri) on the common carrier: one
// request per call, document/literal, the target's namespace, security head
// and bounds.
class TEczaneStokIslemleriIstemcisi {
public:
    explicit TEczaneStokIslemleriIstemcisi(TSoapHedefi aHedef) : FHedef(std::move(aHedef)) {}
    const TSoapHedefi &Hedef() const { return FHedef; }
    // Asked while a request waits; true ends it (ESoapDurduruldu).
    std::function<bool()> Durduruldu;

    // Raises the carrier's errors (no answer, a fault, a stop) and on a
    // number of the answer that does not read.
    stokBilgisiSorgulamaCevapDVO gunlukStokBilgisiSorgulama(const stokBilgisiSorgulamaDVO &arg0) const;

private:
    TSoapHedefi FHedef;
};

namespace EczaneStokIslemleri {

inline const QString SoapEylemi = QStringLiteral("gunlukStokBilgisiSorgulama");
inline const QString Servis = QStringLiteral("EczaneStokIslemleriService");
inline const QString Port = QStringLiteral("EczaneStokIslemleriPort");

// Program settings: "MedulaEczaneSitesi" (the institution's pharmacy site,
// https) with the path "/medula/eczane/eczaneStokIslemleriWS", and the
// target namespace "MedulaStokAdAlani".
QUrl Adres();
QString AdAlani();

// The operation's content: the parameter "arg0" with an empty default
// namespace (the service reads its members unqualified).
void GovdeYaz(QXmlStreamWriter &w, const stokBilgisiSorgulamaDVO &aIstek);
// The request envelope (with the WS-Security head when given).
QByteArray IstekZarfi(const QString &aAdAlani, const stokBilgisiSorgulamaDVO &aIstek,
                      const TUsernameToken *aGuvenlik = nullptr);
// The answer read from the operation's response (its "return" element, or
// the response element itself); raises on a number that does not read.
stokBilgisiSorgulamaCevapDVO CevapOku(const TSoapCevabi &aCevap);

// The client on aHedef with its endpoint: aAdres, or the setting (Adres())
// when it is empty; with aHizmetTanimi the location that the service
// description (that address with "?wsdl") gives for the service and port
// above, which must be on the same server. aHedef's namespace, when empty,
// is the setting's. Raises in Turkish without an address, and the
// description's errors (SoapHizmetTanimi::Adres).
std::unique_ptr<TEczaneStokIslemleriIstemcisi> GetEczaneStokIslemleri(bool aHizmetTanimi, const QUrl &aAdres,
                                                                       TSoapHedefi aHedef);

} // namespace EczaneStokIslemleri
