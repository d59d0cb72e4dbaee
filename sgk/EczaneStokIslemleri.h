#pragma once

// The message types of the social-security institution's pharmacy
// stock-operations service ("eczaneStokIslemleriWS", operation
// gunlukStokBilgisiSorgulama), document/literal on the common SOAP carrier.
// A member marked optional by the service is a std::optional: assigning it
// is its "specified" flag, only a set member is written, and a member read
// from an answer is set. Other members are always written.

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

struct TUsernameToken;
class TSoapCevabi;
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

namespace EczaneStokIslemleri {

inline const QString SoapEylemi = QStringLiteral("gunlukStokBilgisiSorgulama");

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

} // namespace EczaneStokIslemleri
